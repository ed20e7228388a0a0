// Stands in for the picture helper in the tests of its supervision: it misbehaves as the name
// hint says ("crash", "hang", "garbage", "oversized", "short", "exit3", "chatter"), as a helper
// could after a hostile picture took it over. With --serve it answers requests as the helper
// does, each as the requested file's base name says.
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

// Answers one picture the way the mode says.
void Answer(const std::string &mode)
{
    if (mode == "crash")
        std::abort();
    if (mode == "hang") {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (mode == "exit3")
        std::exit(3);
    if (mode == "garbage") {
        std::fputs("not an answer at all", stdout);
        return;
    }
    std::fwrite("KSPX", 1, 4, stdout);
    Number(0);
    if (mode == "oversized") { // a claim beyond the limits, with no pixels behind it
        Number(100000);
        Number(100000);
        return;
    }
    Number(2);
    Number(2);
    if (mode == "short") { // three pixels of four
        const quint32 pixels[3] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u};
        std::fwrite(pixels, 4, 3, stdout);
        return;
    }
    const quint32 pixels[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xffffffffu};
    std::fwrite(pixels, 4, 4, stdout);
    if (mode == "chatter") // an answer followed by more than it said
        std::fputs("and more", stdout);
}

int Serve()
{
    for (;;) {
        unsigned char length[4];
        if (std::fread(length, 1, 4, stdin) != 4)
            return 0;
        std::string path(qFromLittleEndian<quint32>(length), '\0');
        if (std::fread(path.data(), 1, path.size(), stdin) != path.size())
            return 0;
        const std::string base = path.substr(path.find_last_of('/') + 1);
        Answer(base.substr(0, base.find('.')));
        std::fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0)
        return Serve();
    // The mode is the name hint, else the picture file's base name.
    std::string mode = argc > 2 && std::strcmp(argv[1], "--name") == 0 ? argv[2] : "";
    if (mode.empty() && argc > 1) {
        const std::string path = argv[argc - 1];
        const std::string base = path.substr(path.find_last_of('/') + 1);
        mode = base.substr(0, base.find('.'));
    }
    Answer(mode);
    return 0;
}
