// Picture elements and the BMP files they are stored as. A BMP in a chart stream has no length
// field of its own, so its extent is computed from its headers and checked against the stream.
#include "chart_image.h"

#include "chart_io.h"

#include <QtEndian>
#include <cstring>
#include <limits>

namespace kinsheet {

// Carries a picture through a chart as raw BMP bytes and decodes it only when an image is asked
// for. Loading uses BmpExtent to find where the embedded file ends, keeps exactly those bytes and
// moves the reader past them; saving writes them back unchanged. EncodeBmp produces such bytes
// from an image, and also the pixel-less file that stands for a missing picture.
TChartImage::TChartImage(qint32 id) : TChart2D(ImageType, id) { }

QImage TChartImage::pictureImage() const
{
    if (Picture.isEmpty())
        return {};
    QImage image;
    image.loadFromData(Picture, "BMP");
    return image;
}

void TChartImage::setPictureImage(const QImage &image)
{
    Picture = EncodeBmp(image);
}

bool TChartImage::SaveToStream(ChartWriter &out, bool selectionOnly) const
{
    saveBase(out, selectionOnly);
    out.string(PictureFile);
    // An empty picture still has to be written as a BMP, since the loader rejects anything else.
    // The null image gives 54 header bytes, so after a reload Picture holds those and is no longer
    // empty.
    out.raw(Picture.isEmpty() ? EncodeBmp(QImage()) : Picture);
    return true;
}

bool TChartImage::LoadFromStream(ChartReader &in)
{
    if (!loadBase(in))
        return false;
    PictureFile = in.string();
    if (!in.ok())
        return false;
    const qint64 extent = BmpExtent(in.current(), in.remaining());
    if (extent < 0)
        return false;
    Picture = QByteArray(in.current(), qsizetype(extent));
    in.skip(qsizetype(extent));
    Changed(in.ctx);
    return in.ok();
}

std::unique_ptr<TChartElement> TChartImage::Clone(CloneXRefList *xref) const
{
    auto copy = std::make_unique<TChartImage>(Id);
    copyBaseTo(*copy, xref);
    copy->Picture = Picture;
    copy->PictureFile = PictureFile;
    return copy;
}

namespace {

void put16(QByteArray &b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}
void put32(QByteArray &b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

} // namespace

// A 2 by 2 image gives 16 pixel bytes and a file of 54 + 16 = 70. Rows of 4-byte pixels need no
// padding.
QByteArray EncodeBmp(const QImage &source)
{
    const QImage image = source.isNull() ? QImage() : source.convertToFormat(QImage::Format_ARGB32);
    const quint32 w = image.isNull() ? 0 : quint32(image.width());
    const quint32 h = image.isNull() ? 0 : quint32(image.height());
    const quint32 pixelBytes = w * h * 4;
    QByteArray b;
    b.reserve(int(54 + pixelBytes));
    b.append("BM", 2);
    put32(b, 54 + pixelBytes);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, w);
    put32(b, h);
    put16(b, 1);
    put16(b, 32);
    put32(b, 0); // uncompressed
    put32(b, pixelBytes);
    put32(b, 3780); // 96 dots per inch in pixels per metre
    put32(b, 3780);
    put32(b, 0);
    put32(b, 0);
    // Rows go out last to first because a positive height in the header means bottom-up. Testing
    // before the decrement lets the unsigned y reach row 0 and stop there.
    for (quint32 y = h; y-- > 0;) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(int(y)));
        for (quint32 x = 0; x < w; ++x)
            put32(b, line[x]); // ARGB32 in memory is B, G, R, A: the BMP order
    }
    return b;
}

} // namespace kinsheet
