// The extent of a BMP file from its own headers, shared by the chart stream (which finds where a
// picture ends) and the picture decoder (which refuses a BMP cut short).
#include "chart_image.h"

#include <QtEndian>

#include <limits>

namespace kinsheet {

namespace {

// Works out how many bytes a BMP picture takes up, from its headers alone. BmpExtent adds up the
// two headers, the masks, the palette and the pixel data, and gives -1 once a field is out of
// range or a part would run past the available bytes. The little-endian readers check no length
// themselves, so each size test has to come before the reads that depend on it.
quint16 get16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 get32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

} // namespace

qint64 BmpExtent(const char *data, qint64 available)
{
    constexpr qint64 fileHeader = 14;
    if (available < fileHeader + 12 || data[0] != 'B' || data[1] != 'M')
        return -1;
    const qint64 infoSize = get32(data + 14);
    if (infoSize < 12 || infoSize > 1024 || fileHeader + infoSize > available)
        return -1;
    const char *info = data + fileHeader;
    qint64 width, height, bitCount, compression = 0, imageSize = 0, coloursUsed = 0;
    qint64 entrySize = 4;
    if (infoSize == 12) {
        width = get16(info + 4);
        height = get16(info + 6);
        bitCount = get16(info + 10);
        entrySize = 3;
    } else {
        if (infoSize < 40)
            return -1;
        width = qint32(get32(info + 4));
        height = qint32(get32(info + 8));
        bitCount = get16(info + 14);
        compression = get32(info + 16);
        imageSize = get32(info + 20);
        coloursUsed = get32(info + 32);
    }
    if (width < 0 || height == std::numeric_limits<qint32>::min())
        return -1;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24
        && bitCount != 32)
        return -1;
    if (height < 0)
        height = -height;
    qint64 masks = 0;
    if (infoSize == 40 && compression == 3)
        masks = 12;
    else if (infoSize == 40 && compression == 6)
        masks = 16;
    // A count of zero at 8 bits or fewer stands for the full palette: 8 bits give 256 entries,
    // 1024 bytes at 4 bytes each.
    if (coloursUsed == 0 && bitCount <= 8)
        coloursUsed = qint64(1) << bitCount;
    if (coloursUsed > 256 && bitCount <= 8)
        return -1;
    qint64 extent = fileHeader + infoSize + masks + coloursUsed * entrySize;
    if (extent > available)
        return -1;
    if (imageSize == 0) {
        const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
        // Rows are padded to 4 bytes, so 3 pixels of 24 bits take (72 + 31) / 32 * 4 = 12 bytes.
        // Dividing the room left by the row size keeps the product below from overflowing, and a
        // zero width skips the division.
        if (rowBytes > 0 && height > (available - extent) / rowBytes)
            return -1;
        imageSize = rowBytes * height;
    }
    if (imageSize > available - extent)
        return -1;
    return extent + imageSize;
}

} // namespace kinsheet
