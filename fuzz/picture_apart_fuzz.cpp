// libFuzzer target: any bytes sent through the picture helper end in a checked ARGB32 image or
// in a reason, never in a crash of this process, and agree with the decoder run in-process on
// whether they decode at all.
#include "document/picture_apart.h"
#include "document/picture_loader.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
