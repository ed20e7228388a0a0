// kinsheet-picture: decodes one picture for the program, which starts it as a child process with
// a time and a memory limit, so that a picture that brings a decoder down costs only itself.
// The answer goes to the standard output in the form of picture_reply.h.
#include "document/picture_loader.h"
#include "document/picture_reply.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *kUsage
    = "Usage: kinsheet-picture [--name NAME] [--] FILE\n"
      "       kinsheet-picture --serve\n"
      "Decodes the picture FILE (\"-\": the standard input; NAME then gives the file name that\n"
      "formats known only by their name need) and writes the bitmap, or the reason it cannot be\n"
      "decoded, to the standard output for Kinsheet. Exit status: 0 an answer was written, 1 it\n"
      "could not be written, 2 wrong usage. With --serve it reads requests from the standard\n"
      "input (the length of a path in UTF-8 as a 32-bit little-endian number, then the path)\n"
      "and answers each in turn, until the input ends.\n";

QByteArray ReadInput(QString *error)
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        *error = QStringLiteral("The picture cannot be read: %1").arg(in.errorString());
        return {};
    }
    // One byte beyond the limit is enough to know the picture is too large.
    QByteArray bytes = in.read(kinsheet::MaxPictureFileBytes + 1);
    if (in.error() != QFileDevice::NoError)
        *error = QStringLiteral("The picture cannot be read: %1").arg(in.errorString());
    return bytes;
}

// Answers the requests of a session until the input ends (exit 0) or an answer cannot be
// written (exit 1).
int Serve()
{
    for (;;) {
        unsigned char length[4];
        if (std::fread(length, 1, 4, stdin) != 4)
            return 0;
        const quint32 size = qFromLittleEndian<quint32>(length);
        if (size > 65536)
            return 1;
        QByteArray name(qsizetype(size), Qt::Uninitialized);
        if (std::fread(name.data(), 1, size, stdin) != size)
            return 0;
        QString error;
        const QImage image = kinsheet::LoadPictureHere(QString::fromUtf8(name), &error);
        if (!kinsheet::WritePictureReply(stdout, image, error))
            return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && (args[0] == u"--version" || args[0] == u"-v")) {
        std::printf("kinsheet-picture %s\n", KINSHEET_VERSION);
        return 0;
    }
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == u"--serve")
        return Serve();
    QString name;
    if (args.size() >= 2 && args[0] == u"--name") {
        name = args[1];
        args = args.mid(2);
    }
    if (!args.isEmpty() && args[0] == u"--")
        args.removeFirst();
    if (args.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    QString error;
    QImage image;
    if (args[0] == u"-") {
        const QByteArray bytes = ReadInput(&error);
        if (error.isEmpty())
            image = kinsheet::LoadPictureData(bytes, name, &error);
    } else {
        image = kinsheet::LoadPictureHere(args[0], &error);
    }
    return kinsheet::WritePictureReply(stdout, image, error) ? 0 : 1;
}
