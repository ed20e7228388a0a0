// kinsheet-scan: scans one picture for the program, which starts it as a child process once the
// scanner dialog is answered. Progress and the outcome go to the standard output in the form of
// scanning/scan_apart.cpp; anything on the standard input, or its end, stops the scan.
#include "scanning/scan_apart.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

constexpr const char *kUsage
    = "Usage: kinsheet-scan [--] DEVICE [OPTION=VALUE]...\n"
      "Opens the SANE device DEVICE, sets each OPTION to VALUE in turn and scans one picture,\n"
      "writing its progress and the picture, or the reason there is none, to the standard\n"
      "output for Kinsheet. Anything on the standard input, or its end, stops the scan. Exit\n"
      "status: 0 an answer was written, 1 it could not be written, 2 wrong usage.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && (args[0] == u"--version" || args[0] == u"-v")) {
        std::printf("kinsheet-scan %s\n", KINSHEET_VERSION);
        return 0;
    }
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!args.isEmpty() && args[0] == u"--")
        args.removeFirst();
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    kinsheet::ScanRequest request;
    request.Device = args.takeFirst();
    for (const QString &option : args) {
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        request.Options.emplace_back(option.left(equals), option.mid(equals + 1));
    }
    return kinsheet::ServeScanRequest(request, stdin, stdout);
}
