// Stands in for the picture helper in the tests of its supervision: it misbehaves as the name
// hint says ("crash", "hang", "garbage", "oversized", "short", "exit3", "chatter"), as a helper
// could after a hostile picture took it over.
#include <QByteArray>
#include <QtEndian>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

void Number(quint32 value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    std::fwrite(bytes, 1, 4, stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 2 && std::strcmp(argv[1], "--name") == 0 ? argv[2] : "";
    if (mode == "crash")
        std::abort();
    if (mode == "hang") {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (mode == "exit3")
        return 3;
    if (mode == "garbage") {
        std::fputs("not an answer at all", stdout);
        return 0;
    }
    std::fwrite("KSPX", 1, 4, stdout);
    Number(0);
    if (mode == "oversized") { // a claim beyond the limits, with no pixels behind it
        Number(100000);
        Number(100000);
        return 0;
    }
    Number(2);
    Number(2);
    if (mode == "short") { // three pixels of four
        const quint32 pixels[3] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u};
        std::fwrite(pixels, 4, 3, stdout);
        return 0;
    }
    const quint32 pixels[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xffffffffu};
    std::fwrite(pixels, 4, 4, stdout);
    if (mode == "chatter") // an answer followed by more than it said
        std::fputs("and more", stdout);
    return 0;
}
