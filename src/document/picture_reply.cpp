// The picture helper's answer: written by the helper, checked by the program.
#include "picture_reply.h"

#include "picture_loader.h"

#include <QtEndian>

#include <cstring>

namespace kinsheet {

namespace {

// Turns a decoded picture or an error text into a byte stream, and such a stream back into a
// QImage. The writer sends its fields in strict sequence and stops at the first short write, so a
// failed call can leave a partial answer behind. The reader bounds each number before using it and
// allocates pixels only once the limits and the exact length agree. Both sides rely on the same
// fixed offsets, so a layout change has to be made in both.
constexpr char kMarker[4] = {'K', 'S', 'P', 'X'};
constexpr qsizetype kHeader = 4 + 4 + 8; // marker, status, two numbers

bool WriteNumber(std::FILE *out, quint32 value)
{
    uchar bytes[4];
    qToLittleEndian(value, bytes);
    return std::fwrite(bytes, 1, 4, out) == 4;
}

// Does no bounds check: the caller must already know that at + 4 bytes are there.
quint32 NumberAt(const QByteArray &reply, qsizetype at)
{
    return qFromLittleEndian<quint32>(reply.constData() + at);
}

QString DamagedAnswer()
{
    return QStringLiteral("The picture could not be decoded: the picture helper gave no usable "
                          "answer.");
}

} // namespace

bool WritePictureReply(std::FILE *out, const QImage &image, const QString &error)
{
    if (std::fwrite(kMarker, 1, 4, out) != 4)
        return false;
    // The null image alone selects the failure form; an empty error is sent as length 0.
    if (image.isNull()) {
        const QByteArray text = error.toUtf8();
        return WriteNumber(out, 1) && WriteNumber(out, quint32(text.size()))
            && std::fwrite(text.constData(), 1, size_t(text.size()), out) == size_t(text.size())
            && std::fflush(out) == 0;
    }
    const QImage argb = image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32);
    if (!WriteNumber(out, 0) || !WriteNumber(out, quint32(argb.width()))
        || !WriteNumber(out, quint32(argb.height())))
        return false;
    // Rows go out one by one because a QImage's stride may be larger than width * 4.
    const size_t row = size_t(argb.width()) * 4;
    for (int y = 0; y < argb.height(); ++y) {
        if (std::fwrite(argb.constScanLine(y), 1, row, out) != row)
            return false;
    }
    return std::fflush(out) == 0;
}

QImage ReadPictureReply(const QByteArray &reply, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    // 12 bytes is the shortest valid answer, a failure with empty text, and makes the reads at 4
    // and 8 safe.
    if (reply.size() < 12 || std::memcmp(reply.constData(), kMarker, 4) != 0)
        return fail(DamagedAnswer());
    const quint32 status = NumberAt(reply, 4);
    if (status == 1) {
        const quint32 length = NumberAt(reply, 8);
        // Both cut-off and surplus bytes are refused: a 20-byte answer must state a length of 8.
        if (qsizetype(length) != reply.size() - 12)
            return fail(DamagedAnswer());
        const QString why = QString::fromUtf8(reply.constData() + 12, qsizetype(length));
        return fail(why.isEmpty() ? QStringLiteral("The picture could not be decoded.") : why);
    }
    if (status != 0 || reply.size() < kHeader)
        return fail(DamagedAnswer());
    const qint64 width = NumberAt(reply, 8), height = NumberAt(reply, 12);
    // The sides are limited before they are multiplied, in 64 bits; a 2 x 3 picture must then be
    // exactly 16 + 24 = 40 bytes.
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide
        || width * height > MaxPicturePixels || reply.size() - kHeader != width * height * 4)
        return fail(DamagedAnswer());
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull())
        return fail(QStringLiteral("The picture is %1 x %2 pixels, too large to be loaded.")
                        .arg(width)
                        .arg(height));
    const char *pixels = reply.constData() + kHeader;
    for (int y = 0; y < image.height(); ++y, pixels += width * 4)
        std::memcpy(image.scanLine(y), pixels, size_t(width) * 4);
    if (error)
        error->clear();
    return image;
}

} // namespace kinsheet
