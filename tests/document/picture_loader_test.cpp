// Picture loading: formats and their row order, recognition by content, damaged and oversized
// files, rescaling, and where the full-sized file of a picture element is found.
#include "document/chart_image.h"
#include "document/picture_loader.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// All of these are opaque, as qRgb sets alpha to 255, and all are entries of the GIF palette
// below. Gif depends on the latter.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Grey = qRgb(128, 128, 128);

// 5 x 3, so that 24-bit rows need padding, with a different colour in each corner: a picture
// turned upside down or mirrored cannot pass for itself.
QImage Corners()
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Grey);
    image.setPixel(0, 0, Red);
    image.setPixel(4, 0, Green);
    image.setPixel(0, 2, Blue);
    image.setPixel(4, 2, Yellow);
    return image;
}

// 32 x 32 in 16-pixel quadrants, so that a JPEG's blocks keep their colours.
QImage Quadrants()
{
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, y < 16 ? (x < 16 ? Red : Green) : (x < 16 ? Blue : Yellow));
    return image;
}

// The fixed seed gives the same picture on every run. Noise hardly compresses, so a file cut in
// half is certain to lose pixel data. The multiplication wraps as unsigned arithmetic, and the
// empty top byte after the shift does no harm in an RGB32 image.
QImage Noise(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            seed = seed * 1103515245 + 12345;
            image.setPixel(x, y, seed >> 8);
        }
    return image;
}

// A quality of -1 leaves the choice to Qt. A format that cannot be written is reported here by
// name, so later failures on empty bytes are easy to trace.
QByteArray Encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes;
}

// A 24-bit BMP with the 40-byte info header or the 124-byte one (BITMAPV5HEADER), rows
// bottom-up unless topDown (a negative height).
QByteArray Bmp(const QImage &image, int infoSize, bool topDown = false)
{
    const int w = image.width(), h = image.height();
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) / 4 *
    // 4 gives 16.
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    Bytes b;
    // The second size is the offset of the pixels. For the 5 x 3 picture with the short header,
    // they start at 14 + 40 = 54 and the file is 54 + 48 = 102 bytes long.
    b.raw("BM").i32(14 + infoSize + rowBytes * h).i32(0).i32(14 + infoSize);
    b.i32(infoSize).i32(w).i32(topDown ? -h : h).i16(1).i16(24).i32(0).i32(rowBytes * h);
    b.i32(2835).i32(2835).i32(0).i32(0);
    // The extra fields add 16 + 4 + 48 + 16 = 84 bytes, which brings the 40-byte header to 124.
    // Its declared size must match, because the pixel offset is computed from it.
    if (infoSize == 124) {
        b.i32(0).i32(0).i32(0).i32(0); // channel masks: unused without bit fields
        b.i32(0x73524742); // 'sRGB'
        b.raw(QByteArray(36 + 12, '\0')); // end points and gamma
        b.i32(4).i32(0).i32(0).i32(0); // intent, profile offset and size, reserved
    }
    for (int i = 0; i < h; ++i) {
        // Row i of the file comes from the bottom of the picture unless the height is negative, so
        // both variants describe the same picture.
        const int y = topDown ? i : h - 1 - i;
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            b.i8(quint8(qBlue(c))).i8(quint8(qGreen(c))).i8(quint8(qRed(c)));
        }
        b.raw(QByteArray(rowBytes - w * 3, '\0'));
    }
    return b.data;
}

// A Targa of 24 or 15 bits a pixel, rows bottom-up, without the footer that would identify it;
// run-length coded with packets that run on across rows, as Targa 1 allows.
QByteArray Tga(const QImage &image, int bits = 24, bool runLength = false)
{
    Bytes b;
    // The third byte is the image type: 2 for plain and 10 for run-length coded true colour. The
    // header is 18 bytes, and a last byte of 0 means rows start at the bottom.
    b.i8(0).i8(0).i8(runLength ? 10 : 2).raw(QByteArray(5, '\0')).i16(0).i16(0);
    b.i16(qint16(image.width())).i16(qint16(image.height())).i8(quint8(bits)).i8(0);
    // The pixels are laid out in file order first, without row boundaries, which lets a run
    // continue into the next row.
    std::vector<QRgb> pixels;
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(image.pixel(x, y));
    for (size_t i = 0; i < pixels.size();) {
        size_t run = 1;
        // A packet stores its length less one in seven bits, so a run ends at 128 pixels. Single
        // pixels are also written as runs, of length 1.
        while (runLength && run < 128 && i + run < pixels.size() && pixels[i + run] == pixels[i])
            ++run;
        if (runLength)
            b.i8(quint8(0x80 | (run - 1)));
        const QRgb c = pixels[i];
        // Each channel keeps its upper five bits. Grey 128 becomes 16, which expands to about 132
        // on reading, so a comparison needs a tolerance of 4.
        if (bits == 15)
            b.i16(qint16((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3));
        else
            b.i8(quint8(qBlue(c))).i8(quint8(qGreen(c))).i8(quint8(qRed(c)));
        i += run;
    }
    return b.data;
}

// The palette of the GIFs below; Grey is entry 4.
const QRgb GifPalette[8] = {Red, Green, Blue, Yellow, Grey, 0, 0, 0};

// Offset of the image descriptor in a GIF without extensions: header, screen, 8-entry palette.
constexpr int GifDescriptor = 6 + 7 + 8 * 3;

// A GIF of the palette colours above. The LZW stream sends a clear code before every second
// pixel, so that every code stays 4 bits wide and needs no compressor.
QByteArray Gif(const QImage &image, int transparentIndex = -1)
{
    const int w = image.width(), h = image.height();
    Bytes b;
    // The flags byte announces a global palette, and its low three bits, 2, mean 2 to the power 2
    // + 1 = 8 entries. That must agree with the size of GifPalette.
    b.raw("GIF89a").i16(qint16(w)).i16(qint16(h)).i8(0xF2).i8(0).i8(0);
    for (QRgb c : GifPalette)
        b.i8(quint8(qRed(c))).i8(quint8(qGreen(c))).i8(quint8(qBlue(c)));
    if (transparentIndex >= 0)
        b.i8(0x21).i8(0xF9).i8(4).i8(1).i16(0).i8(quint8(transparentIndex)).i8(0);
    b.i8(0x2C).i16(0).i16(0).i16(qint16(w)).i16(qint16(h)).i8(0).i8(3);
    // With 3-bit pixels the clear code is 8 and the end code 9, so codes start out 4 bits wide.
    // Clearing the table after every two pixels keeps it too small to need a fifth bit.
    constexpr int clear = 8, end = 9;
    std::vector<int> codes;
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            codes.push_back(clear);
        const QRgb c = image.pixel(i % w, i / w);
        // The code is the position of the colour in the palette. A colour that is not there would
        // give 8, which is the clear code, and spoil the stream.
        codes.push_back(int(std::find(std::begin(GifPalette), std::end(GifPalette), c)
                            - std::begin(GifPalette)));
    }
    codes.push_back(end);
    // Two 4-bit codes share a byte, the earlier one in the low half; an odd last code is padded
    // with zero. The 5 x 3 picture has 8 clear codes, 15 pixels and an end code, 24 in all, and so
    // takes 12 bytes.
    QByteArray packed;
    for (size_t i = 0; i < codes.size(); i += 2)
        packed.append(char(codes[i] | (i + 1 < codes.size() ? codes[i + 1] << 4 : 0)));
    // GIF data is split into blocks of at most 255 bytes, each led by its length. A block of
    // length 0 ends the data, and 0x3B ends the file.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        b.i8(quint8(block.size())).raw(block);
    }
    b.i8(0).i8(0x3B);
    return b.data;
}

// The checksum that PNG chunks use, worked out bit by bit. The expression 0 - (crc & 1) is either
// all ones or zero, so the polynomial is applied only when the lowest bit is set.
quint32 Crc32(const char *data, int size)
{
    quint32 crc = 0xFFFFFFFF;
    for (int i = 0; i < size; ++i) {
        crc ^= quint8(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A real PNG whose IHDR claims another size, with its checksum made good again.
QByteArray PngClaiming(quint32 width, quint32 height)
{
    QByteArray png = Encode(Corners(), "PNG");
    // The name IHDR is followed by the width and then the height, four bytes each. The checksum
    // covers the name and its 13 data bytes, 17 in all, and is stored right behind them. It is
    // computed last, since both sizes feed into it; otherwise a reader could refuse the file for
    // its checksum and not for its size.
    const qsizetype type = png.indexOf("IHDR");
    qToBigEndian(width, png.data() + type + 4);
    qToBigEndian(height, png.data() + type + 8);
    qToBigEndian(Crc32(png.constData() + type, 17), png.data() + type + 17);
    return png;
}

// A real JPEG whose frame header claims another size.
QByteArray JpegClaiming(quint16 width, quint16 height)
{
    QByteArray jpeg = Encode(Quadrants(), "JPEG");
    // The walk starts behind the two-byte start marker. Each segment has a two-byte marker and a
    // length that counts itself but not the marker, so the next one is 2 + length further on.
    qsizetype at = 2;
    while (at + 9 < jpeg.size() && quint8(jpeg[at]) == 0xFF) {
        const quint8 marker = quint8(jpeg[at + 1]);
        // These markers are frame headers. After marker, length and one byte of precision come the
        // height at offset 5 and the width at offset 7, in that order.
        if (marker >= 0xC0 && marker <= 0xC2) {
            qToBigEndian(height, jpeg.data() + at + 5);
            qToBigEndian(width, jpeg.data() + at + 7);
            return jpeg;
        }
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    // Without a frame header the bytes are returned unchanged, so the test is marked as failed
    // here and cannot go on quietly with an ordinary picture.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// Nothing but the headers and 12 bytes of pixels, whatever size is claimed. A negative height
// stands for top-down rows.
QByteArray BmpClaiming(qint32 width, qint32 height)
{
    Bytes b;
    b.raw("BM").i32(14 + 40 + 12).i32(0).i32(14 + 40).i32(40).i32(width).i32(height);
    b.i16(1).i16(24).i32(0).i32(0).i32(2835).i32(2835).i32(0).i32(0).raw(QByteArray(12, '\0'));
    return b.data;
}

QByteArray GifClaiming(quint16 width, quint16 height)
{
    QByteArray gif = Gif(Corners());
    // Inside the descriptor, one byte of marker and four of position come before the frame's width
    // and height. The logical screen keeps its 5 x 3.
    qToLittleEndian(width, gif.data() + GifDescriptor + 5);
    qToLittleEndian(height, gif.data() + GifDescriptor + 7);
    return gif;
}

// The tolerance applies to the colours only. Alpha must match exactly, so a picture that turned
// transparent cannot pass.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance && qAlpha(a) == qAlpha(b);
}

// The size is asserted before any pixel is read. A failed assertion leaves only this helper, and
// the calling test carries on with its next case. The loader is expected to deliver ARGB32
// whatever the file held.
void ExpectCorners(const QImage &image, int tolerance = 0)
{
    ASSERT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    const QImage expected = Corners();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_TRUE(Near(image.pixel(x, y), expected.pixel(x, y), tolerance))
                << "pixel " << x << "," << y << ": " << std::hex << image.pixel(x, y);
}

// The file is closed when the function returns, so the bytes are on disk before the caller loads
// the path.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

// No name is passed, so each format has to be recognised by its bytes alone. A successful load
// must also leave the error empty.
TEST(PictureLoaderFormats, LosslessFormatsKeepEveryPixelTheRightWayUp)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"PNG", Encode(Corners(), "PNG")},
        {"BMP, 40-byte header", Bmp(Corners(), 40)},
        {"BMP, 40-byte header, top-down rows", Bmp(Corners(), 40, true)},
        {"BMP, 124-byte header", Bmp(Corners(), 124)},
        {"BMP written for chart streams", EncodeBmp(Corners())},
        {"GIF", Gif(Corners())},
        {"ICO", Encode(Corners(), "ICO")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ExpectCorners(LoadPictureData(c.bytes, QString(), &error));
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    }
}

// JPEG loses detail, so the sample points lie well inside the 16-pixel quadrants, away from the
// colour borders, and each channel may be off by 24.
TEST(PictureLoaderFormats, JpegKeepsItsQuadrants)
{
    QString error;
    const QImage image = LoadPictureData(Encode(Quadrants(), "JPEG", 95), QString(), &error);
    ASSERT_EQ(image.size(), QSize(32, 32)) << qPrintable(error);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_TRUE(Near(image.pixel(4, 4), Red, 24)) << std::hex << image.pixel(4, 4);
    EXPECT_TRUE(Near(image.pixel(27, 4), Green, 24)) << std::hex << image.pixel(27, 4);
    EXPECT_TRUE(Near(image.pixel(4, 27), Blue, 24)) << std::hex << image.pixel(4, 27);
    EXPECT_TRUE(Near(image.pixel(27, 27), Yellow, 24)) << std::hex << image.pixel(27, 27);
}

TEST(PictureLoaderFormats, TargaIsKnownByItsHeaderOrElseByItsName)
{
    ExpectCorners(LoadPictureData(Tga(Corners())));
    // FreeImage does not recognise 15-bit Targas by their header: only the name tells.
    const QByteArray fifteen = Tga(Corners(), 15);
    // The path is only a hint and need not exist, as the bytes are passed in directly. Its ending
    // is enough to pick the format.
    ExpectCorners(LoadPictureData(fifteen, QStringLiteral("C:\\Scans\\granny.tga")), 4);
    QString error;
    EXPECT_TRUE(LoadPictureData(fifteen, QString(), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PictureLoaderFormats, RunLengthTargaDecodes)
{
    ExpectCorners(LoadPictureData(Tga(Corners(), 24, true)));
    // Two pixels wide and 300 rows high, nearly all one run: five packets for 600 pixels.
    QImage strip(2, 300, QImage::Format_RGB32);
    // In file order the first 598 pixels are blue, coded as four packets of 128 and one of 86. The
    // red pixel and its blue neighbour in the top row come last. Each packet of 128 covers 64
    // rows, so a tiny file can rightly hold a tall picture, and a plausibility check has to allow
    // for that.
    strip.fill(Blue);
    strip.setPixel(0, 0, Red);
    QString error;
    const QImage image = LoadPictureData(Tga(strip, 24, true), QString(), &error);
    ASSERT_EQ(image.size(), strip.size()) << qPrintable(error);
    EXPECT_EQ(image.pixel(0, 0), Red);
    EXPECT_EQ(image.pixel(1, 0), Blue);
    EXPECT_EQ(image.pixel(1, 299), Blue);
}

// The wrong endings cover formats with a clear signature and the Targa ending, which is otherwise
// used to choose a format. One name has no ending at all.
TEST(PictureLoaderFormats, ContentWinsOverAFileNameThatLies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"portrait.jpg", Encode(Corners(), "PNG")}, {"portrait.png", Bmp(Corners(), 40)},
        {"portrait.bmp", Gif(Corners())},           {"portrait.tga", Encode(Corners(), "PNG")},
        {"portrait", Bmp(Corners(), 124)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ExpectCorners(LoadPicture(WriteFile(dir, QString::fromLatin1(c.name), c.bytes), &error));
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    }
}

TEST(PictureLoaderAlpha, AlphaIsKeptWhereThePictureHasIt)
{
    QImage translucent = Corners().convertToFormat(QImage::Format_ARGB32);
    translucent.setPixel(2, 1, qRgba(10, 20, 30, 128));
    translucent.setPixel(4, 2, qRgba(255, 255, 0, 0));

    const QImage png = LoadPictureData(Encode(translucent, "PNG"));
    ASSERT_EQ(png.size(), QSize(5, 3));
    EXPECT_EQ(png.pixel(2, 1), qRgba(10, 20, 30, 128));
    // Only the alpha is compared for this pixel, as the colour beneath full transparency is of no
    // interest.
    EXPECT_EQ(qAlpha(png.pixel(4, 2)), 0);
    EXPECT_EQ(png.pixel(0, 0), Red);

    // The 32-bit BMP of a chart stream carries alpha too.
    const QImage stored = LoadPictureData(EncodeBmp(translucent));
    ASSERT_EQ(stored.size(), QSize(5, 3));
    EXPECT_EQ(stored.pixel(2, 1), qRgba(10, 20, 30, 128));
    EXPECT_EQ(stored.pixel(0, 0), Red);

    // A GIF's transparent palette entry becomes alpha 0; the other entries stay opaque.
    const QImage gif = LoadPictureData(Gif(Corners(), 4));
    ASSERT_EQ(gif.size(), QSize(5, 3));
    EXPECT_EQ(qAlpha(gif.pixel(2, 1)), 0);
    EXPECT_EQ(gif.pixel(0, 0), Red);
    EXPECT_EQ(gif.pixel(4, 2), Yellow);
}

TEST(PictureLoaderAlpha, UnusedFourthByteOfA32BitBmpIsNotTransparency)
{
    // Many writers leave the fourth byte of 32-bit BMP pixels zero: taken as alpha, the whole
    // picture would vanish.
    QImage zeroAlpha(5, 3, QImage::Format_ARGB32);
    const QImage corners = Corners();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            zeroAlpha.setPixel(x, y, corners.pixel(x, y) & 0x00FFFFFF);
    // ExpectCorners also compares alpha, so this passes only if a picture whose alpha is zero
    // throughout is read as opaque. The test above shows the other side: where alpha values vary,
    // they are kept.
    ExpectCorners(LoadPictureData(EncodeBmp(zeroAlpha)));
}

TEST(PictureLoaderDamage, TruncatedAndGarbageFilesFailWithAReason)
{
    const QByteArray png = Encode(Noise(64), "PNG");
    const QByteArray bmp = Bmp(Noise(64), 40);
    const QByteArray gif = Gif(Corners());
    const QByteArray jpeg = Encode(Quadrants(), "JPEG");
    // Bytes from a fixed seed, so that a failure can be repeated.
    QByteArray random(3000, '\0');
    quint32 seed = 99;
    for (char &c : random) {
        seed = seed * 1664525 + 1013904223;
        c = char(seed >> 24);
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The cuts fall at different stages of reading. Twenty bytes of PNG end after the width in the
    // header. The overwritten PNG keeps its 12-byte end chunk, so it looks complete from both
    // ends. The second GIF cut stops right after the length byte of its first data block.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"PNG signature only", png.left(8)},
        {"PNG cut inside its header", png.left(20)},
        {"PNG cut inside its pixels", png.left(png.size() / 2)},
        {"PNG with its pixels overwritten", png.left(60) + random + png.right(12)},
        {"JPEG cut before its frame", jpeg.left(24)},
        {"BMP file header only", bmp.left(14)},
        {"BMP cut inside its pixels", bmp.left(bmp.size() / 2)},
        {"GIF cut inside its header", gif.left(10)},
        {"GIF cut inside its pixels", gif.left(GifDescriptor + 12)},
        {"random bytes", random},
        {"zeros", QByteArray(500, '\0')},
        {"text", QByteArray("This is not a picture, it only has a picture's name.\n")},
        // FreeImage lets the number overflow and then writes through a wild pointer.
        {"PBM whose width no int holds",
         "P4\n" + QByteArray(40, '9') + " 26\n" + QByteArray(200, '\xff')},
    };
    for (const Case &c : cases) {
        // Each file is tried under every name, because a name can lead the loader to a format that
        // the content alone would not suggest. A misleading ending must not turn damaged bytes
        // into a picture.
        for (const char *hint : {"", "x.png", "x.jpg", "x.bmp", "x.gif", "x.tga", "x.pcd"}) {
            SCOPED_TRACE(std::string(c.name) + " named \"" + hint + "\"");
            QString error;
            const QImage image = LoadPictureData(c.bytes, QString::fromLatin1(hint), &error);
            EXPECT_TRUE(image.isNull()) << image.width() << " x " << image.height();
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

// Headers that claim far more pixels than the file holds (all within the size limits), as the
// fuzzer found them: each would have had a bitmap of that size allocated and filled with black.
TEST(PictureLoaderDamage, FilesThatCannotHoldThePixelsTheyClaimAreRefused)
{
    Bytes topDownBmp; // 124-byte header, read by Qt; a negative height is a top-down picture
    // The height follows the 14-byte file header, the header size and the width, so it sits at
    // offset 22. It is replaced there, and the rest of the file is taken from offset 26.
    topDownBmp.raw(Bmp(Corners(), 124).left(14 + 8)).i32(-16777213);
    topDownBmp.raw(Bmp(Corners(), 124).mid(14 + 12));
    Bytes tga;
    // At three bytes a pixel, 8000 x 8000 needs 192 million bytes, and only 60 follow the header.
    tga.i8(0).i8(0).i8(2).raw(QByteArray(5, '\0')).i16(0).i16(0).i16(8000).i16(8000).i8(24).i8(0);
    tga.raw(QByteArray(60, '\x7f'));
    Bytes rleTga = tga;
    // Byte 2 is the image type, and 10 makes the same data run-length coded. Even at best, with
    // 128 pixels to a 4-byte packet, 60 bytes hold 15 packets or 1920 pixels.
    rleTga.data[2] = 10;
    QByteArray gif = Gif(Corners());
    qToLittleEndian<quint16>(16000, gif.data() + GifDescriptor + 5);
    qToLittleEndian<quint16>(8000, gif.data() + GifDescriptor + 7);
    // The screen size is at offsets 6 and 8, right behind the signature, and is separate from the
    // size of the frame. A frame without width supplies no pixels for that screen.
    QByteArray emptyFrame = Gif(Corners()); // a 10000 x 10000 screen showing a 0 x 3 frame
    qToLittleEndian<quint16>(10000, emptyFrame.data() + 6);
    qToLittleEndian<quint16>(10000, emptyFrame.data() + 8);
    qToLittleEndian<quint16>(0, emptyFrame.data() + GifDescriptor + 5);
    // The binary picture would need 192 million bytes and the text one 16 million numbers; each
    // has 300 bytes.
    const QByteArray ppm = QByteArray("P6\n8000 8000\n255\n") + QByteArray(300, '\x40');
    const QByteArray pgmText = QByteArray("P2\n4000 4000\n255\n") + QByteArray(300, '7');

    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString hint;
    };
    const Case cases[] = {
        {"BMP, 16777213 rows top-down", topDownBmp.data, QString()},
        {"Targa, 8000 square", tga.data, QStringLiteral("x.tga")},
        {"Targa, 8000 square, run-length coded", rleTga.data, QStringLiteral("x.tga")},
        {"GIF, a 16000 x 8000 frame", gif, QString()},
        {"GIF, an empty frame on a large screen", emptyFrame, QString()},
        {"binary PPM, 8000 square", ppm, QString()},
        {"text PGM, 4000 square", pgmText, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_TRUE(LoadPictureData(c.bytes, c.hint, &error).isNull());
        // The word in the message tells this refusal apart from the one for sizes over the limit,
        // which quotes the claimed size.
        EXPECT_TRUE(error.contains(QLatin1String("damaged"))) << qPrintable(error);
    }
}

TEST(PictureLoaderDamage, BrokenGifIsNotPaintedOntoItsLogicalScreen)
{
    // A sound first frame on a 10000 x 10000 screen, then a block of no known kind where the
    // trailer should be: FreeImage refuses it, and Qt would return the whole screen.
    QByteArray gif = Gif(Corners());
    qToLittleEndian<quint16>(10000, gif.data() + 6);
    qToLittleEndian<quint16>(10000, gif.data() + 8);
    // The last byte written by Gif is the trailer, so the frame before it stays intact.
    gif.back() = '\x99';
    QString error;
    const QImage image = LoadPictureData(gif, QString(), &error);
    EXPECT_TRUE(image.isNull()) << image.width() << " x " << image.height();
    EXPECT_FALSE(error.isEmpty());
}

TEST(PictureLoaderDamage, IconWhoseBitmapDisagreesWithItsDirectoryDoesNotCrash)
{
    // The directory says 2 x 2 at 32 bits; the bitmap inside claims 8227 bits a pixel.
    Bytes ico;
    // The directory takes 6 bytes and its single entry 16, which is why the bitmap is said to
    // start at 22. The bitmap gives its height as 4 because an icon stores the colour rows and the
    // mask rows together.
    ico.i16(0).i16(1).i16(1).i8(2).i8(2).i8(0).i8(0).i16(1).i16(32).i32(64).i32(22);
    ico.i32(40).i32(2).i32(4).i16(1).i16(0x2023).i32(0).i32(0x18).raw(QByteArray(16, '\0'));
    ico.raw(QByteArray::fromHex("ff0000ff00ffffa6a6a6a6a6a6a6a6a6a6a6a6a6a6a6a6a6a664"));
    QString error;
    const QImage image = LoadPictureData(ico.data, QStringLiteral("x.ico"), &error);
    // Either outcome is accepted as long as the two agree: a picture comes without an error, and a
    // missing picture comes with one.
    EXPECT_EQ(image.isNull(), !error.isEmpty());
}

TEST(PictureLoaderDamage, MissingFileFailsWithAReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(LoadPicture(dir.filePath(QStringLiteral("nothing.png")), &error).isNull());
    // The message has to name the file, so that a user can tell which picture is missing.
    EXPECT_TRUE(error.contains(QStringLiteral("nothing.png"))) << qPrintable(error);
    EXPECT_TRUE(LoadPicture(dir.path(), &error).isNull()); // a folder is no picture
    EXPECT_FALSE(error.isEmpty());
}

TEST(PictureLoaderLimits, OversizedPicturesAreRefusedFromTheirHeaders)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *claimed;
    };
    // The limit for a side is 16384, as the expected texts show. At 12000 x 12000 both sides are
    // allowed, but the 144 million pixels are not, so the area is limited separately. A top-down
    // BMP is reported with its height as a positive number.
    const Case cases[] = {
        {"PNG, 100000 square", PngClaiming(100000, 100000), "100000 x 100000"},
        {"PNG, too wide", PngClaiming(MaxPictureSide + 1, 1), "16385 x 1"},
        {"PNG, too tall", PngClaiming(1, MaxPictureSide + 1), "1 x 16385"},
        {"PNG, sides allowed but too many pixels", PngClaiming(12000, 12000), "12000 x 12000"},
        {"JPEG", JpegClaiming(60000, 60000), "60000 x 60000"},
        {"BMP", BmpClaiming(100000, 100000), "100000 x 100000"},
        {"BMP, top-down", BmpClaiming(100000, -100000), "100000 x 100000"},
        {"GIF", GifClaiming(65535, 65535), "65535 x 65535"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_TRUE(LoadPictureData(c.bytes, QString(), &error).isNull());
        // The size in the reason shows that the header refused it, not a failed decoding.
        EXPECT_TRUE(error.contains(QLatin1String(c.claimed))) << qPrintable(error);
    }
}

// The limit itself is still allowed; one pixel more is refused above. Checking both ends of the
// row shows that nothing was cut off.
TEST(PictureLoaderLimits, PictureAtTheSideLimitLoads)
{
    QImage strip(int(MaxPictureSide), 1, QImage::Format_RGB32);
    strip.fill(Blue);
    strip.setPixel(0, 0, Red);
    QString error;
    const QImage image = LoadPictureData(Encode(strip, "PNG"), QString(), &error);
    ASSERT_EQ(image.size(), strip.size()) << qPrintable(error);
    EXPECT_EQ(image.pixel(0, 0), Red);
    EXPECT_EQ(image.pixel(int(MaxPictureSide) - 1, 0), Blue);
}

TEST(PictureLoaderRescale, GivesTheRequestedSize)
{
    const struct
    {
        // The pairs cover shrinking, enlarging, an unchanged size, a single source pixel, and one
        // that shrinks in width while it grows in height.
        QSize from, to;
    } cases[] = {
        {{64, 64}, {16, 16}}, {{3, 3}, {10, 7}}, {{5, 3}, {1, 1}},
        {{5, 3}, {5, 3}},     {{1, 1}, {40, 2}}, {{200, 10}, {20, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 to %3x%4")
                         .arg(c.from.width())
                         .arg(c.from.height())
                         .arg(c.to.width())
                         .arg(c.to.height())
                         .toStdString());
        QImage solid(c.from, QImage::Format_RGB32);
        solid.fill(qRgb(40, 120, 200));
        const QImage scaled = RescalePicture(solid, c.to);
        ASSERT_EQ(scaled.size(), c.to);
        // The source is RGB32, so the format changes even when the size stays the same.
        EXPECT_EQ(scaled.format(), QImage::Format_ARGB32);
        // A cubic filter leaves an even colour even.
        for (const QPoint p : {QPoint(0, 0), QPoint(c.to.width() - 1, c.to.height() - 1),
                               QPoint(c.to.width() / 2, c.to.height() / 2)})
            EXPECT_TRUE(Near(scaled.pixel(p), qRgb(40, 120, 200), 1))
                << std::hex << scaled.pixel(p);
    }
}

TEST(PictureLoaderRescale, KeepsOrientationAndDoesNotBleedTransparentColour)
{
    const QImage corners = RescalePicture(Quadrants(), QSize(64, 64));
    ASSERT_EQ(corners.size(), QSize(64, 64));
    // Doubling the size moves the quadrant borders to 32. Points 2 and 61 are far enough from them
    // for the filter not to mix in a neighbouring colour.
    EXPECT_TRUE(Near(corners.pixel(2, 2), Red, 8));
    EXPECT_TRUE(Near(corners.pixel(61, 2), Green, 8));
    EXPECT_TRUE(Near(corners.pixel(2, 61), Blue, 8));

    // Left half fully transparent red, right half opaque blue: no visible pixel may turn red.
    QImage half(32, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            half.setPixel(x, y, x < 16 ? qRgba(255, 0, 0, 0) : Blue);
    // One size shrinks the picture and the other enlarges it, since both can mix pixels across the
    // border between the halves.
    for (const QSize size : {QSize(12, 3), QSize(80, 20)}) {
        const QImage scaled = RescalePicture(half, size);
        ASSERT_EQ(scaled.size(), size);
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = scaled.pixel(x, size.height() / 2);
            // Almost invisible pixels are left out: at such low alpha a colour is stored too
            // coarsely to judge. All others may hold at most a trace of red.
            if (qAlpha(p) > 16) {
                EXPECT_LE(qRed(p), 8) << "x " << x << ": " << std::hex << p;
            }
        }
        // Far from the border both halves must come through exactly, one still transparent and the
        // other still opaque blue.
        EXPECT_EQ(qAlpha(scaled.pixel(0, 0)), 0);
        EXPECT_EQ(scaled.pixel(size.width() - 1, 0), Blue);
    }
}

// A missing source, a side of zero, a negative side and a side over the limit all give a null
// image. There is no error text, so callers have to check the result.
TEST(PictureLoaderRescale, RefusesWhatCannotBeScaled)
{
    EXPECT_TRUE(RescalePicture(QImage(), QSize(4, 4)).isNull());
    EXPECT_TRUE(RescalePicture(Corners(), QSize(0, 4)).isNull());
    EXPECT_TRUE(RescalePicture(Corners(), QSize(4, -1)).isNull());
    EXPECT_TRUE(RescalePicture(Corners(), QSize(int(MaxPictureSide) + 1, 1)).isNull());
}

TEST(PictureLoaderSource, LoadsFilesAndTellsWhyNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FreeImagePictureSource source;
    // Loading goes through the general interface, while the error text is read from the concrete
    // class.
    PictureSource &pictures = source;
    ExpectCorners(pictures.load(WriteFile(dir, QStringLiteral("a.png"), Encode(Corners(), "PNG"))));
    EXPECT_TRUE(source.lastError().isEmpty());
    EXPECT_TRUE(pictures.load(WriteFile(dir, QStringLiteral("b.png"), "not a picture")).isNull());
    EXPECT_FALSE(source.lastError().isEmpty());
    // The good file is loaded again right after a failure to show that a success clears the
    // earlier error.
    ExpectCorners(pictures.load(dir.filePath(QStringLiteral("a.png"))));
    EXPECT_TRUE(source.lastError().isEmpty());
}

TEST(PictureLoaderFullSize, FindsTheFileInTheImageFolderOrWhereItWasStored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sent")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("own/photos")));
    const QString sent = dir.filePath(QStringLiteral("sent"));
    // The files hold a single letter and are no pictures, because the search depends only on
    // whether a file exists.
    const QString inSent = WriteFile(dir, QStringLiteral("sent/granny.jpg"), "x");
    const QString own = WriteFile(dir, QStringLiteral("own/photos/grandad.jpg"), "x");
    const QString ownWindows = QString(own).replace(u'/', u'\\');
    const QString missingOwn = dir.filePath(QStringLiteral("own/photos/missing.jpg"));

    struct Case
    {
        const char *name;
        QString pictureFile, imageFolder, expected;
    };
    // With an image folder, only the last part of the stored path counts, whether it was written
    // with slashes or backslashes. The folder is then the only place searched, even if the stored
    // file exists. Without a folder the stored path is used as it is, with Windows separators
    // accepted, and it must lead to a file, not a directory.
    const Case cases[] = {
        {"folder and Windows path", QStringLiteral("C:\\Photos\\Family\\granny.jpg"), sent, inSent},
        {"folder and slashed path", QStringLiteral("/home/me/pics/granny.jpg"), sent, inSent},
        {"folder with trailing slash", QStringLiteral("D:\\granny.jpg"), sent + u'/', inSent},
        {"folder and bare name", QStringLiteral("granny.jpg"), sent, inSent},
        {"folder without the file", QStringLiteral("C:\\Photos\\nobody.jpg"), sent, QString()},
        {"folder wins over the stored file", own, sent, QString()},
        {"folder and a path ending in a separator", QStringLiteral("C:\\Photos\\"), sent,
         QString()},
        {"no folder, stored file exists", own, QString(), own},
        {"no folder, stored with Windows separators", ownWindows, QString(), own},
        {"no folder, stored file missing", missingOwn, QString(), QString()},
        {"no folder, Windows path elsewhere", QStringLiteral("C:\\Photos\\granny.jpg"), QString(),
         QString()},
        {"no folder, stored path is a folder", sent, QString(), QString()},
        {"no picture file", QString(), sent, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleaning both paths removes differences that do not matter, such as a doubled slash
        // after a folder given with a trailing one. An empty path stays empty, so "not found" can
        // be compared in the same way.
        EXPECT_EQ(QDir::cleanPath(FullSizePicturePath(c.pictureFile, c.imageFolder)),
                  QDir::cleanPath(c.expected));
    }
}
