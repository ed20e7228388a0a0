// libFuzzer target: any bytes sent through the picture helper, alone or in a session, end in a
// checked ARGB32 image or in a reason, never in a crash of this process, and give the same
// pixels as the decoder run in-process.
#include "document/picture_apart.h"
#include "document/picture_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The same bytes as a file, decoded by a helper that serves one input after another.
void ThroughSession(const QByteArray &bytes, const QString &hint)
{
    using namespace kinsheet;
    static QTemporaryDir dir;
    static PictureDecoderSession session;
    const QString path = dir.filePath(hint.isEmpty() ? QStringLiteral("picture") : hint);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    QString error, here;
    const QImage image = session.Load(path, &error);
    const QImage expected = LoadPictureHere(path, &here);
    if (image != expected || (image.isNull() && error.isEmpty()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kinsheet;
    // The helper is found beside this program.
    static int argc = 1;
    static char name[] = "picture_apart_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app
        = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString hint = size % 2 ? QStringLiteral("picture.tga") : QString();
    ThroughSession(bytes, hint);
    QString error;
    const QImage image = LoadPictureDataApart(bytes, hint, &error);
    if (image.isNull()) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (!error.isEmpty() || image.format() != QImage::Format_ARGB32
        || image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        std::abort();
    // The same pixels as the decoder gives in this process.
    if (LoadPictureData(bytes, hint) != image)
        std::abort();
    return 0;
}
