// libFuzzer target: any bytes given to the picture loader end in an ARGB32 image or in a reason,
// never a crash, and whatever decodes can be rescaled.
#include "document/picture_loader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kinsheet;
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // Inputs of odd length also carry a Targa name, so that the formats known only by their
    // name are reached too.
    const QString name = size % 2 ? QStringLiteral("picture.tga") : QString();
    QString error;
    const QImage image = LoadPictureData(bytes, name, &error);
    if (image.isNull()) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (!error.isEmpty() || image.format() != QImage::Format_ARGB32
        || image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        std::abort();
    const QImage scaled = RescalePicture(image, QSize(7, 5));
    if (scaled.size() != QSize(7, 5))
        std::abort();
    return 0;
}
