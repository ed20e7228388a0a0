// Stands in for the scan helper in the tests of its supervision: it behaves as the device it is
// asked to open says. "stuck-after-error" gives the device's reason and then never ends, as the
// helper does when the driver never comes back from sending the device to idle; "stuck-reading"
// reports progress and then waits for ever, as with a driver whose read never returns;
// "crash", "silent" (ends without an answer), "garbage" and "oversized" (an image larger than
// any picture may be) break the helper's side of the conversation.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

[[noreturn]] void waitForEver()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

} // namespace

int main(int argc, char **argv)
{
    const char *mode = argc >= 3 && std::strcmp(argv[1], "--") == 0 ? argv[2] : "";
    if (std::strcmp(mode, "stuck-after-error") == 0) {
        std::fputs("progress 0\nerror Error%20during%20device%20I%2FO\n", stdout);
        std::fflush(stdout);
        waitForEver();
    }
    if (std::strcmp(mode, "stuck-reading") == 0) {
        std::fputs("progress 0\nprogress 30\n", stdout);
        std::fflush(stdout);
        waitForEver();
    }
    if (std::strcmp(mode, "crash") == 0) {
        std::fputs("progress 10\n", stdout);
        std::fflush(stdout);
        std::abort();
    }
    if (std::strcmp(mode, "garbage") == 0)
        std::fputs("progress 10\nnot an answer at all\n", stdout);
    if (std::strcmp(mode, "oversized") == 0)
        std::fputs("image 99999999999999\n", stdout);
    return 0;
}
