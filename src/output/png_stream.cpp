// The banded PNG writer.
#include "png_stream.h"

#include "base/busy_monitor.h"
#include "base/rounding.h"
#include "base/save_file_stream.h"
#include "document/chart_group.h"
#include "document/joins.h"

#include <QImage>
#include <QPainter>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>

namespace kinsheet {

namespace {

// libpng hands the encoded bytes here; a failed write is kept and the rest is ignored, so that
// libpng never has to jump out of the middle of a row.
void pngWrite(png_structp png, png_bytep data, size_t size)
{
    auto *file = static_cast<SaveFileStream *>(png_get_io_ptr(png));
    file->write(reinterpret_cast<const char *>(data), qint64(size));
}

void pngFlush(png_structp) { }

// libpng's errors (a setting it refuses) end up here through longjmp.
[[noreturn]] void pngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) { }

// The calls into libpng, each guarded by its own setjmp; only plain data lives in these frames,
// so jumping back out of libpng skips no destructor.
bool startPng(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
              png_uint_32 pixelsPerMetre, int level)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_compression_level(png, level);
    // Sub and Up alone: charts are flat areas and lines, where the other filters gain little
    // and cost much.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    // The band's pixels are 32-bit words 0xffRRGGBB: in memory B, G, R, A on little-endian
    // machines, A, R, G, B on big-endian ones; the fourth byte is dropped.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    return true;
}

bool writeRows(png_structp png, const QImage &band, int rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int i = 0; i < rows; ++i)
        png_write_row(png, band.constScanLine(i));
    return true;
}

bool endPng(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

// libpng's write structures, freed whatever happens.
struct PngWriter
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngWriter()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// How far beyond its box an element may draw (half its pen, a text's overhang), in logical
// units, so that a band also draws what reaches into it from an element just outside.
qint32 drawingReach(const ElementList &elements, double zoom)
{
    qint64 pen = 0;
    ForEachElement(elements, [&pen](const TChartElement &e) {
        pen = std::max(pen, std::abs(qint64(e.Pen.PenWidth)));
    });
    return SaturatingAdd(qint32(std::min<qint64>(pen, MaxCoord)), qint64(std::ceil(16 * zoom)) + 2);
}

// Draws the band of the picture that starts at row top.
void drawBand(const ElementList &elements, const ScreenRenderOptions &o, QImage &band, qint64 top,
              int rows, const PictureSize &size, qint32 reach)
{
    band.fill(Qt::white);
    QPainter painter(&band);
    // The band is drawn as the whole picture would be and shifted by whole rows, so that its
    // pixels are exactly those of the same rows of the whole picture.
    painter.translate(0, -double(top));
    ViewTransform view;
    view.ZoomDivisor = o.zoomDivisor;
    view.ScrollOrigin = {o.area.left, o.area.top};
    RenderContext rc;
    rc.painter = &painter;
    rc.mapping = DeviceMapping::screen(view);
    // Lines are cut at the whole picture, not at the band: a line cut at the band's edge would
    // end at a rounded point and lean by a pixel.
    rc.clip = QRect(0, 0, int(size.Width), int(size.Height));
    rc.patternedLines = o.thickLines;
    rc.displayImages = o.displayImages;
    rc.imageFolder = o.imageFolder;
    const double zoom = double(o.zoomDivisor);
    auto logicalY = [&](qint64 row) {
        return SaturatingAdd(o.area.top, qint64(std::llround(double(row) * zoom)));
    };
    const TRect covered {
        SaturatingAdd(o.area.left, -qint64(reach)), SaturatingAdd(logicalY(top), -qint64(reach)),
        SaturatingAdd(o.area.left, qint64(std::llround(size.Width * zoom)) + reach),
        SaturatingAdd(logicalY(top + rows), reach)};
    DrawElements(rc, elements, covered);
    painter.end();
}

} // namespace

PictureSize ChartPictureSize(const ScreenRenderOptions &o)
{
    const double zoom = double(o.zoomDivisor);
    PictureSize s;
    s.Width = std::max<qint64>(1, std::llround((double(o.area.right) - o.area.left) / zoom));
    s.Height = std::max<qint64>(1, std::llround((double(o.area.bottom) - o.area.top) / zoom));
    return s;
}

int BandRows(qint64 width, qint64 height, qint64 bandBytes)
{
    const qint64 rows = bandBytes / std::max<qint64>(1, width * 4);
    return int(std::clamp<qint64>(rows, 1, std::min<qint64>(height, 1 << 20)));
}

bool WriteChartPng(const ElementList &elements, const ChartPngRequest &r, const QString &path,
                   BusyMonitor &busy, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const PictureSize size = ChartPictureSize(r.render);
    if (size.Width > MaxPngSide || size.Height > MaxPngSide)
        return fail(QStringLiteral("a PNG picture holds at most %1 pixels a side; this one would "
                                   "be %2 by %3")
                        .arg(MaxPngSide)
                        .arg(size.Width)
                        .arg(size.Height));
    if (size.Width * 4 > MaxRowBytes)
        return fail(QStringLiteral("one row of %1 pixels would take %2 GB of memory, more than "
                                   "one band may take (1 GB); choose a smaller zoom or area")
                        .arg(size.Width)
                        .arg(double(size.Width) * 4 / (1 << 30), 0, 'f', 1));
    const int rows = BandRows(size.Width, size.Height, r.bandBytes);
    // Rows beyond what QImage addresses in one go (about 2^31 bytes a picture) cannot be drawn.
    QImage band(int(size.Width), rows, QImage::Format_ARGB32_Premultiplied);
    if (band.isNull())
        return fail(QStringLiteral("there is not enough memory for a band of %1 by %2 pixels")
                        .arg(size.Width)
                        .arg(rows));

    SaveFileStream file(path);
    if (!file.open())
        return fail(file.errorString());
    PngWriter writer;
    if (!writer.png || !writer.info)
        return fail(QStringLiteral("the PNG writer could not start"));
    png_set_write_fn(writer.png, &file, pngWrite, pngFlush);
    const auto pixelsPerMetre = png_uint_32(std::lround(r.dotsPerInch / 0.0254));
    if (!startPng(writer.png, writer.info, png_uint_32(size.Width), png_uint_32(size.Height),
                  pixelsPerMetre, std::clamp(r.compressionLevel, 0, 9)))
        return fail(QStringLiteral("the PNG writer refused the picture"));

    const qint64 bands = (size.Height + rows - 1) / rows;
    const qint32 reach = drawingReach(elements, double(r.render.zoomDivisor));
    BusyScope progress(busy, int(std::min<qint64>(bands, 1 << 30)), r.progressText, true);
    for (qint64 b = 0; b < bands; ++b) {
        const qint64 top = b * rows;
        const int height = int(std::min<qint64>(rows, size.Height - top));
        drawBand(elements, r.render, band, top, height, size, reach);
        if (!writeRows(writer.png, band, height))
            return fail(QStringLiteral("the PNG writer failed"));
        if (file.failed())
            return fail(file.errorString());
        if (!progress.step(int(std::min<qint64>(b + 1, 1 << 30))))
            return fail(QString());
    }
    if (!endPng(writer.png, writer.info))
        return fail(QStringLiteral("the PNG writer failed"));
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace kinsheet
