// Picture files to QImage: FreeImage first, Qt's readers when FreeImage cannot, with the size a
// picture claims checked before anything the size of its pixels is allocated. This is the
// decoder that the picture helper runs; the program itself decodes through picture_apart.cpp.
#include "picture_loader.h"

#include "chart_image.h" // BmpExtent

#include "base/input_file.h"

#include <FreeImage.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace kinsheet {

namespace {

struct BitmapDeleter
{
    void operator()(FIBITMAP *bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

struct MemoryDeleter
{
    void operator()(FIMEMORY *memory) const { FreeImage_CloseMemory(memory); }
};
using Memory = std::unique_ptr<FIMEMORY, MemoryDeleter>;

// FreeImage reports decoding errors only through its message hook. The first message of a load
// is kept: later ones tend to be consequences of it.
thread_local std::string t_freeImageMessage;

void CollectFreeImageMessage(FREE_IMAGE_FORMAT, const char *message)
{
    if (t_freeImageMessage.empty() && message)
        t_freeImageMessage = message;
}

// The hook is one for the whole process: it is installed once and only ever writes to the
// calling thread's own string. Should another part of the process install its own hook, our
// errors merely lose their detail.
void ListenToFreeImage()
{
    static const bool installed = [] {
        FreeImage_SetOutputMessage(&CollectFreeImageMessage);
        return true;
    }();
    (void)installed;
    t_freeImageMessage.clear();
}

QString TakeFreeImageMessage()
{
    QString message = QString::fromUtf8(t_freeImageMessage).trimmed();
    t_freeImageMessage.clear();
    return message;
}

// The formats FreeImage decodes for us, in the order they are tried on content. Asking each
// plugin in turn, rather than FreeImage_GetFileTypeFromMemory, keeps unrecognised data away from
// the camera-raw plugin, which parses anything it is offered at length. All of these give their
// size from the header alone (GIF through our own reading of it). Targa comes last: without its
// optional footer it is recognised only by plausible header values.
//
// Icons are left to Qt: FreeImage trusts the bitmap headers inside them and writes past its
// buffers when they disagree with the icon directory.
constexpr FREE_IMAGE_FORMAT ContentFormats[] = {
    FIF_PNG, FIF_JPEG, FIF_GIF, FIF_BMP,    FIF_TIFF,   FIF_PSD,    FIF_WEBP, FIF_RAS,
    FIF_PBM, FIF_PGM,  FIF_PPM, FIF_PBMRAW, FIF_PGMRAW, FIF_PPMRAW, FIF_PCX,  FIF_TARGA,
};

bool DecodedByFreeImage(FREE_IMAGE_FORMAT fif)
{
    // Photo CD has no signature: it is known only by its file name.
    return fif == FIF_PCD
        || std::find(std::begin(ContentFormats), std::end(ContentFormats), fif)
        != std::end(ContentFormats);
}

quint16 Le16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// Targa has no signature, and FreeImage's own test takes all kinds of data for one: the header
// must also be one that Targa writers produce.
bool PlausibleTarga(const QByteArray &bytes)
{
    if (bytes.size() < 18)
        return false;
    const int mapType = quint8(bytes[1]), type = quint8(bytes[2]), mapBits = quint8(bytes[7]);
    const int bits = quint8(bytes[16]), descriptor = quint8(bytes[17]);
    const int kind = type & ~8; // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length coded
    if (mapType > 1 || kind < 1 || kind > 3 || (type & ~11) || (descriptor & 0xC0))
        return false;
    if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
        return false;
    if (kind == 1)
        return mapType == 1 && (bits == 8 || bits == 16);
    if (kind == 2)
        return bits == 15 || bits == 16 || bits == 24 || bits == 32;
    return bits == 8 || bits == 16;
}

// FreeImage reads the numbers of a Netpbm header skipping whatever is not a digit, and lets
// them overflow: the header must be the plain one of the format, with numbers an int can hold.
bool PlausibleNetpbm(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    if (size < 2 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6')
        return false;
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const bool bitmap = bytes[1] == '1' || bytes[1] == '4';
    qsizetype at = 2;
    for (int field = 0; field < (bitmap ? 2 : 3); ++field) {
        const qsizetype start = at;
        while (at < size && (space(bytes[at]) || bytes[at] == '#')) {
            if (bytes[at] == '#') { // a comment runs to the end of its line
                while (at < size && bytes[at] != '\n' && bytes[at] != '\r')
                    ++at;
            } else {
                ++at;
            }
        }
        if (at == start)
            return false;
        qint64 value = 0;
        int digits = 0;
        for (; at < size && bytes[at] >= '0' && bytes[at] <= '9' && digits <= 9; ++at, ++digits)
            value = value * 10 + (bytes[at] - '0');
        if (digits == 0 || digits > 9 || value == 0 || (field == 2 && value > 65535))
            return false;
    }
    return at < size && space(bytes[at]);
}

// The end of the base picture of a Photo CD image pack, the one FreeImage reads.
constexpr qsizetype PhotoCdBaseEnd = 0x30000 + 768 * 512 * 3 / 2;

// For the formats recognised by weak evidence: whether the data bears it out.
bool Plausible(FREE_IMAGE_FORMAT fif, const QByteArray &bytes)
{
    switch (fif) {
    case FIF_TARGA:
        return PlausibleTarga(bytes);
    case FIF_PBM:
    case FIF_PGM:
    case FIF_PPM:
    case FIF_PBMRAW:
    case FIF_PGMRAW:
    case FIF_PPMRAW:
        return PlausibleNetpbm(bytes);
    case FIF_PCD: // known only by its file name: an image pack carries this at its second sector
        return bytes.mid(0x800, 7) == "PCD_IPI";
    default:
        return true;
    }
}

FREE_IMAGE_FORMAT DetectFormat(FIMEMORY *memory, const QByteArray &bytes, const QString &nameHint)
{
    for (const FREE_IMAGE_FORMAT fif : ContentFormats) {
        FreeImage_SeekMemory(memory, 0, SEEK_SET);
        if (FreeImage_ValidateFromMemory(fif, memory) && Plausible(fif, bytes))
            return fif;
    }
    if (nameHint.isEmpty())
        return FIF_UNKNOWN;
    const QByteArray name = QFile::encodeName(QFileInfo(nameHint).fileName());
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(name.constData());
    return DecodedByFreeImage(fif) && Plausible(fif, bytes) ? fif : FIF_UNKNOWN;
}

int LoadFlags(FREE_IMAGE_FORMAT fif)
{
    switch (fif) {
    case FIF_JPEG:
        return JPEG_ACCURATE | JPEG_EXIFROTATE; // photos appear the way up the camera held them
    default:
        return 0;
    }
}

// The size of a picture before decoding.
struct DeclaredSize
{
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 32; // of the decoder's own bitmap
    bool damaged = false; // found so by our own reading of the header
};

// Empty when the size can be loaded, else why not.
QString CheckSize(const DeclaredSize &size)
{
    if (size.width <= 0 || size.height <= 0)
        return QStringLiteral("The picture has no pixels.");
    // Sides first: the products below cannot overflow once they hold.
    if (size.width > MaxPictureSide || size.height > MaxPictureSide
        || size.width * size.height > MaxPicturePixels
        || (size.width * size.bitsPerPixel + 31) / 32 * 4 * size.height > MaxPictureBytes)
        return QStringLiteral("The picture is %1 x %2 pixels, too large to be loaded.")
            .arg(size.width)
            .arg(size.height);
    return {};
}

// FreeImage cannot read a GIF's header alone, so the blocks are walked up to the end of the
// first image: FreeImage allocates the size of its frame, Qt that of the logical screen. The
// GIF is damaged when that image has no pixels, its data is cut off, or the data is too little
// for the frame: the n-th LZW code after a clear stands for n pixels at most (4096 once the
// table is full), and no code is shorter than 2 bits.
std::optional<DeclaredSize> GifSize(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    if (size < 13)
        return std::nullopt;
    DeclaredSize declared;
    declared.width = Le16(bytes, 6);
    declared.height = Le16(bytes, 8);
    declared.bitsPerPixel = 8;
    declared.damaged = true;
    // The data bytes of a run of sub-blocks, or -1 when it has no end.
    const auto subBlocks = [&](qsizetype &at) -> qint64 {
        qint64 data = 0;
        while (at < size) {
            const qsizetype length = quint8(bytes[at]);
            at += 1 + length;
            data += length;
            if (length == 0)
                return at <= size ? data : -1;
        }
        return -1;
    };
    const quint8 flags = quint8(bytes[10]);
    qsizetype at = 13;
    if (flags & 0x80)
        at += qsizetype(3) << ((flags & 7) + 1);
    while (at < size) {
        const quint8 block = quint8(bytes[at]);
        if (block == 0x2C) {
            if (at + 10 > size)
                return declared;
            const qint64 frameWidth = Le16(bytes, at + 5), frameHeight = Le16(bytes, at + 7);
            declared.width = std::max(declared.width, frameWidth);
            declared.height = std::max(declared.height, frameHeight);
            const quint8 local = quint8(bytes[at + 9]);
            at += 10;
            if (local & 0x80)
                at += qsizetype(3) << ((local & 7) + 1);
            ++at; // the LZW code size
            const qint64 codes = subBlocks(at) * 4;
            const qint64 mostPixels = codes < 8192 ? codes * (codes + 1) / 2 : codes * 4096;
            declared.damaged = codes <= 0 || frameWidth * frameHeight == 0
                || frameWidth * frameHeight > mostPixels;
            return declared;
        }
        if (block != 0x21)
            return declared; // a trailer or a broken block before any image
        at += 2; // the introducer and the label
        if (subBlocks(at) < 0)
            return declared;
    }
    return declared;
}

std::optional<DeclaredSize> FreeImageSize(FIMEMORY *memory, FREE_IMAGE_FORMAT fif,
                                          const QByteArray &bytes)
{
    if (fif == FIF_GIF)
        return GifSize(bytes);
    if (!FreeImage_FIFSupportsNoPixels(fif))
        return std::nullopt;
    FreeImage_SeekMemory(memory, 0, SEEK_SET);
    const Bitmap header(FreeImage_LoadFromMemory(fif, memory, LoadFlags(fif) | FIF_LOAD_NOPIXELS));
    if (!header)
        return std::nullopt;
    DeclaredSize declared;
    declared.width = FreeImage_GetWidth(header.get());
    declared.height = FreeImage_GetHeight(header.get());
    declared.bitsPerPixel = FreeImage_GetBPP(header.get());
    return declared;
}

// A Targa as FreeImage is given it: its pixels uncompressed, followed by nothing that could be
// taken for a footer; nothing when its data falls short. FreeImage's run-length reader reads
// past its buffer when the packets are dense, and it copies the postage stamp named in a footer
// without checking its size against the file.
std::optional<QByteArray> PlainTarga(const QByteArray &bytes)
{
    const qsizetype mapBytes = bytes[1] ? Le16(bytes, 5) * ((quint8(bytes[7]) + 7) / 8) : 0;
    const qsizetype start = 18 + quint8(bytes[0]) + mapBytes;
    const qsizetype pixels = qsizetype(Le16(bytes, 12)) * Le16(bytes, 14);
    const qsizetype pixelBytes = (quint8(bytes[16]) + 7) / 8;
    const qsizetype length = start + pixels * pixelBytes;
    constexpr qsizetype footer = 26;
    const bool packed = quint8(bytes[2]) & 8;
    if (bytes.size() < (packed ? start : length))
        return std::nullopt;
    QByteArray plain(length + footer, '\0');
    char *out = plain.data();
    std::memcpy(out, bytes.constData(), packed ? start : length);
    out[2] = char(quint8(bytes[2]) & ~8);
    if (!packed)
        return plain;
    out += start;
    qsizetype at = start;
    for (qsizetype done = 0; done < pixels;) {
        if (at >= bytes.size())
            return std::nullopt;
        const int packet = quint8(bytes[at++]);
        const qsizetype count = std::min<qsizetype>((packet & 0x7F) + 1, pixels - done);
        const qsizetype stored = packet & 0x80 ? pixelBytes : ((packet & 0x7F) + 1) * pixelBytes;
        if (bytes.size() - at < stored)
            return std::nullopt;
        for (qsizetype i = 0; i < count && packet & 0x80; ++i, out += pixelBytes)
            std::memcpy(out, bytes.constData() + at, pixelBytes);
        if (!(packet & 0x80)) {
            std::memcpy(out, bytes.constData() + at, count * pixelBytes);
            out += count * pixelBytes;
        }
        at += stored;
        done += count;
    }
    return plain;
}

// Neither FreeImage nor Qt notices a BMP cut short: its pixels must start inside the file, and
// uncompressed rows must all be there. (Run-length data can skip any distance in four bytes, so
// it has no such bound.)
bool BmpHoldsItsPixels(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    if (BmpExtent(data, size) < 0)
        return false;
    const qint64 offset = qFromLittleEndian<quint32>(data + 10);
    qint64 width, height, bits, compression = 0;
    if (qFromLittleEndian<quint32>(data + 14) == 12) {
        width = qFromLittleEndian<quint16>(data + 18);
        height = qFromLittleEndian<quint16>(data + 20);
        bits = qFromLittleEndian<quint16>(data + 24);
    } else {
        width = qFromLittleEndian<qint32>(data + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(data + 22)));
        bits = qFromLittleEndian<quint16>(data + 28);
        compression = qFromLittleEndian<quint32>(data + 30);
    }
    if (offset > size)
        return false;
    if (compression != 0 && compression != 3 && compression != 6)
        return true;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return rowBytes == 0 || height <= (size - offset) / rowBytes;
}

QString Damaged()
{
    return QStringLiteral("The picture file is damaged or incomplete.");
}

QString CouldNotDecode(QString detail)
{
    while (detail.endsWith(u'.'))
        detail.chop(1);
    if (detail.isEmpty())
        return QStringLiteral("The picture could not be decoded.");
    return QStringLiteral("The picture could not be decoded: %1.").arg(detail);
}

// FreeImage decodes most pictures that are cut short without complaint, the missing pixels
// black. A file too short for the pixels it claims is taken as damaged before a bitmap that
// size is allocated: uncompressed data must be all there, and run-length codes repeat a value
// some hundred times at most.
bool HoldsItsPixels(FREE_IMAGE_FORMAT fif, const DeclaredSize &size, const QByteArray &bytes)
{
    const qint64 pixelBytes = (size.width * size.bitsPerPixel + 7) / 8 * size.height;
    switch (fif) {
    case FIF_BMP:
        return BmpHoldsItsPixels(bytes);
    case FIF_PCD:
        return bytes.size() >= PhotoCdBaseEnd;
    case FIF_PBMRAW:
    case FIF_PGMRAW:
    case FIF_PPMRAW:
        return bytes.size() >= pixelBytes;
    case FIF_PBM:
    case FIF_PGM:
    case FIF_PPM: // written out in digits: one character a sample at the least
        return bytes.size() >= size.width * size.height * (size.bitsPerPixel >= 24 ? 3 : 1);
    case FIF_PCX: // a run of 63 bytes at most in two
        return bytes.size() >= pixelBytes / 63 * 2;
    case FIF_PSD: // PackBits: 128 bytes at most in two
        return bytes.size() >= pixelBytes / 64;
    case FIF_RAS: // 256 bytes at most in three
        return bytes.size() >= pixelBytes / 256 * 3;
    case FIF_GIF:
        return !size.damaged;
    default:
        return true;
    }
}

// A 32-bit FreeImage bitmap as Format_ARGB32 (or premultiplied, as the caller says), rows turned
// top first. FreeImage's byte order follows FI_RGBA_*, which is not the same on every platform.
QImage ToImage(FIBITMAP *rgba, bool keepAlpha, QImage::Format format = QImage::Format_ARGB32)
{
    const int width = int(FreeImage_GetWidth(rgba));
    const int height = int(FreeImage_GetHeight(rgba));
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        const BYTE *in = FreeImage_GetScanLine(rgba, height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 4) {
            const int alpha = keepAlpha ? in[FI_RGBA_ALPHA] : 255;
            int red = in[FI_RGBA_RED], green = in[FI_RGBA_GREEN], blue = in[FI_RGBA_BLUE];
            if (format == QImage::Format_ARGB32_Premultiplied) {
                // A cubic filter can overshoot the alpha of premultiplied colours.
                red = std::min(red, alpha);
                green = std::min(green, alpha);
                blue = std::min(blue, alpha);
            }
            out[x] = qRgba(red, green, blue, alpha);
        }
    }
    return image;
}

// Any decoded bitmap (palette, grey, 16-bit or floating-point channels) as Format_ARGB32.
QImage FromDecoded(FIBITMAP *decoded)
{
    Bitmap standard;
    FIBITMAP *source = decoded;
    if (FreeImage_GetImageType(decoded) != FIT_BITMAP) {
        standard.reset(FreeImage_ConvertToStandardType(decoded, TRUE));
        if (!standard)
            return {};
        source = standard.get();
    }
    const Bitmap rgba(FreeImage_ConvertTo32Bits(source));
    if (!rgba)
        return {};
    // Transparency of palette pictures has become alpha by now. A 32-bit picture whose alpha
    // bytes are all zero has left the fourth byte unused, as many BMP and Targa writers do.
    bool translucent = false, anyAlpha = false;
    const unsigned width = FreeImage_GetWidth(rgba.get()), height = FreeImage_GetHeight(rgba.get());
    for (unsigned y = 0; y < height && !(translucent && anyAlpha); ++y) {
        const BYTE *in = FreeImage_GetScanLine(rgba.get(), int(y));
        for (unsigned x = 0; x < width; ++x, in += 4) {
            translucent |= in[FI_RGBA_ALPHA] != 255;
            anyAlpha |= in[FI_RGBA_ALPHA] != 0;
        }
    }
    const bool keepAlpha = translucent && (anyAlpha || FreeImage_GetBPP(source) != 32);
    return ToImage(rgba.get(), keepAlpha);
}

struct Attempt
{
    QImage image;
    QString why;
    bool refused = false; // no other decoder is to try it
};

Attempt LoadWithFreeImage(const QByteArray &bytes, const QString &nameHint)
{
    Attempt attempt;
    ListenToFreeImage();
    // FreeImage only reads from a memory stream whose buffer it was given.
    const auto open = [](const QByteArray &data) {
        return Memory(FreeImage_OpenMemory(
            reinterpret_cast<BYTE *>(const_cast<char *>(data.constData())), DWORD(data.size())));
    };
    Memory memory = open(bytes);
    if (!memory)
        return attempt;
    const FREE_IMAGE_FORMAT fif = DetectFormat(memory.get(), bytes, nameHint);
    if (fif == FIF_UNKNOWN)
        return attempt;
    // A Targa is read from its plain copy, made once its size is known to be loadable.
    QByteArray plainTarga;
    if (fif == FIF_TARGA) {
        attempt.why = CheckSize({Le16(bytes, 12), Le16(bytes, 14), quint8(bytes[16])});
        if (attempt.why.isEmpty()) {
            std::optional<QByteArray> plain = PlainTarga(bytes);
            if (plain)
                plainTarga = std::move(*plain);
            else
                attempt.why = Damaged();
        }
        if (!attempt.why.isEmpty()) {
            attempt.refused = true;
            return attempt;
        }
        memory = open(plainTarga);
        if (!memory)
            return attempt;
    }
    const QByteArray &data = fif == FIF_TARGA ? plainTarga : bytes;
    // A picture whose size cannot be learnt beforehand is left to Qt, which enforces an
    // allocation limit of its own.
    const std::optional<DeclaredSize> declared = FreeImageSize(memory.get(), fif, data);
    if (!declared) {
        attempt.why = TakeFreeImageMessage();
        return attempt;
    }
    attempt.why = CheckSize(*declared);
    if (!attempt.why.isEmpty()) {
        attempt.refused = true;
        return attempt;
    }
    if (!HoldsItsPixels(fif, *declared, data)) {
        attempt.why = Damaged();
        attempt.refused = true;
        return attempt;
    }
    FreeImage_SeekMemory(memory.get(), 0, SEEK_SET);
    const Bitmap decoded(FreeImage_LoadFromMemory(fif, memory.get(), LoadFlags(fif)));
    if (decoded && FreeImage_HasPixels(decoded.get())) {
        // Decoders may allocate differently from what the header said (an Exif rotation, for one).
        const DeclaredSize actual {FreeImage_GetWidth(decoded.get()),
                                   FreeImage_GetHeight(decoded.get())};
        attempt.why = CheckSize(actual);
        if (!attempt.why.isEmpty()) {
            attempt.refused = true;
            return attempt;
        }
        attempt.image = FromDecoded(decoded.get());
    }
    if (attempt.image.isNull()) {
        attempt.why = TakeFreeImageMessage();
        // Qt would paint whatever it can decode onto a canvas the size of the logical screen,
        // which a broken GIF of a few bytes may make a hundred million pixels.
        if (fif == FIF_GIF) {
            attempt.why = CouldNotDecode(attempt.why);
            attempt.refused = true;
        }
    }
    return attempt;
}

Attempt LoadWithQt(const QByteArray &bytes)
{
    Attempt attempt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // By content alone: the formats that need their name are FreeImage's.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)));
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return attempt;
    // A drawing has no size of its own and may take any time to render: not a picture here.
    if (format == "svg" || format == "svgz")
        return attempt;
    // Qt, too, takes a BMP cut short for a whole one, and reads a GIF's logical screen even
    // when its frames are empty or cut off.
    const std::optional<DeclaredSize> gif = format == "gif" ? GifSize(bytes) : std::nullopt;
    if ((format == "bmp" && !BmpHoldsItsPixels(bytes))
        || (format == "gif" && (!gif || gif->damaged))) {
        attempt.why = Damaged();
        attempt.refused = true;
        return attempt;
    }
    // Qt gives a top-down BMP a negative height.
    const QSize size = reader.size();
    if (size != QSize()) {
        attempt.why = CheckSize({qAbs(qint64(size.width())), qAbs(qint64(size.height()))});
        if (!attempt.why.isEmpty()) {
            attempt.refused = true;
            return attempt;
        }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        attempt.why = reader.errorString();
        return attempt;
    }
    attempt.why = CheckSize({image.width(), image.height()});
    if (!attempt.why.isEmpty()) {
        attempt.refused = true;
        return attempt;
    }
    attempt.image = image.convertToFormat(QImage::Format_ARGB32);
    return attempt;
}

QImage Decode(const QByteArray &bytes, const QString &nameHint, QString *why)
{
    if (bytes.isEmpty()) {
        *why = QStringLiteral("The picture file is empty.");
        return {};
    }
    if (bytes.size() > MaxPictureFileBytes) {
        *why = QStringLiteral("The picture file is too large to be loaded.");
        return {};
    }
    const Attempt first = LoadWithFreeImage(bytes, nameHint);
    if (!first.image.isNull())
        return first.image;
    if (first.refused) {
        *why = first.why;
        return {};
    }
    // Qt reads some files FreeImage refuses, BMPs with the newer (124-byte) header among them.
    const Attempt second = LoadWithQt(bytes);
    if (!second.image.isNull())
        return second.image;
    if (second.refused)
        *why = second.why;
    else if (!first.why.isEmpty() || !second.why.isEmpty())
        *why = CouldNotDecode(first.why.isEmpty() ? second.why : first.why);
    else
        *why = QStringLiteral("The file is not a picture in a supported format.");
    return {};
}

} // namespace

QImage LoadPictureData(const QByteArray &bytes, const QString &nameHint, QString *error)
{
    QString why;
    QImage image = Decode(bytes, nameHint, &why);
    if (error)
        *error = image.isNull() ? why : QString();
    return image;
}

QImage LoadPictureHere(const QString &path, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(QStringLiteral("The picture file \"%1\" does not exist.")
                        .arg(QDir::toNativeSeparators(path)));
    if (info.size() > MaxPictureFileBytes)
        return fail(QStringLiteral("The picture file is too large to be loaded."));
    QByteArray bytes;
    QString why;
    if (!ReadInputFile(path, MaxPictureFileBytes, bytes, &why,
                       QStringLiteral("The picture file is too large to be loaded.")))
        return fail(QStringLiteral("The picture file \"%1\" cannot be read: %2")
                        .arg(QDir::toNativeSeparators(path), why));
    return LoadPictureData(bytes, path, error);
}

QImage RescalePicture(const QImage &image, QSize size)
{
    if (image.isNull() || size.isEmpty() || !CheckSize({size.width(), size.height()}).isEmpty())
        return {};
    // Premultiplied, so that the colour of transparent pixels does not bleed into their
    // neighbours.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (size == source.size())
        return source.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width(), height = source.height();
    const Bitmap bitmap(FreeImage_Allocate(width, height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                           FI_RGBA_BLUE_MASK));
    if (bitmap) {
        for (int y = 0; y < height; ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            BYTE *out = FreeImage_GetScanLine(bitmap.get(), height - 1 - y);
            for (int x = 0; x < width; ++x, out += 4) {
                out[FI_RGBA_RED] = BYTE(qRed(in[x]));
                out[FI_RGBA_GREEN] = BYTE(qGreen(in[x]));
                out[FI_RGBA_BLUE] = BYTE(qBlue(in[x]));
                out[FI_RGBA_ALPHA] = BYTE(qAlpha(in[x]));
            }
        }
        const Bitmap scaled(
            FreeImage_Rescale(bitmap.get(), size.width(), size.height(), FILTER_BICUBIC));
        if (scaled) {
            const QImage result = ToImage(scaled.get(), true, QImage::Format_ARGB32_Premultiplied);
            if (!result.isNull())
                return result.convertToFormat(QImage::Format_ARGB32);
        }
    }
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace kinsheet
