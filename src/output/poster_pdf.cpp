// The poster PDF: one page holding the whole chart.
#include "poster_pdf.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/save_file.h"
#include "page_devices.h"
#include "scale_to_fit.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kinsheet {

namespace {

// Measures the chart, turns the result into a page layout in logical units, and draws chart and
// footer onto a single PDF page. The same layout feeds the size check, the size text, the page
// drawing and the optional thumbnail, so they all agree. The document is built and finished in
// memory, and the target path is written only as the last step, so a refusal, a stop or an earlier
// failure leaves it alone.
constexpr int MsgPdfWriteError = 36;
constexpr int UiExportingPdf = 97;
constexpr int ThumbnailSide = 128;

// The footer line's height at 96 dots per inch, as the PDF draws it.
qint64 footerLineHeight(const FontRecord &record)
{
    // The one-pixel image only gives the font metrics a device with the right resolution; nothing
    // is drawn on it.
    QImage measuring(1, 1, QImage::Format_RGB32);
    measuring.setDotsPerMeterX(3780);
    measuring.setDotsPerMeterY(3780);
    return QFontMetrics(FooterQFont(record), &measuring).height();
}

// Draws the poster on a painter whose device has dpi dots per inch; false when the monitor
// asked to stop.
bool drawPoster(QPainter &painter, const PdfExportRequest &r, const PosterLayout &layout,
                double dpi, BusyScope *progress)
{
    const double scale = LogicalDpi / dpi; // logical units per dot
    OutputTransform out;
    // Starting one margin outside the chart's bounds puts the chart's top left corner one margin
    // into the page.
    out.OriginX = double(layout.Chart.left) - layout.Margin;
    out.OriginY = double(layout.Chart.top) - layout.Margin;
    out.ScaleX = out.ScaleY = scale;
    RenderContext rc;
    rc.painter = &painter;
    rc.mapping = DeviceMapping::output(out);
    // Rounded up so that a last, partly covered dot is not cut off.
    rc.clip
        = QRect(0, 0, int(std::ceil(layout.Width / scale)), int(std::ceil(layout.Height / scale)));
    rc.patternedLines = true;
    rc.kind = OutputKind::Pdf;
    rc.fullSizeImages = r.pdf.BigImages;
    rc.imageFolder = r.settings.ImageFolder;
    rc.pictures = r.pictures;
    // Keeps Qt from storing pictures as lossy JPEG here; whether they become JPEG is left to the
    // JpegQuality given to FinishPdf.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    int done = 0;
    for (const auto &e : *r.elements) {
        // The step comes before the drawing, so a stop takes effect before the next element.
        // Without a progress scope the drawing cannot be stopped, which is why the thumbnail
        // ignores the result.
        if (progress && !progress->step(++done))
            return false;
        e->Draw(rc);
    }
    if (layout.FooterHeight > 0) {
        OutputLayout footer;
        // FooterHeight already includes one margin. With a chart 1000 high, a margin of 38 and a
        // line of 15, FooterHeight is 53 and the page 1129, so the footer starts at 1076, one
        // margin below the chart's end at 1038.
        footer.FooterY = int(std::lround((layout.Height - layout.FooterHeight) / scale));
        footer.FooterLeft = int(std::lround(layout.Margin / scale));
        footer.FooterRight = int(std::lround((layout.Width - layout.Margin) / scale));
        const PageRange one {0, 0, 0, 0};
        const QDate today = r.today.isValid() ? r.today : QDate::currentDate();
        DrawPageFooter(painter, r.settings, FooterQFont(r.footerFont), r.footerFont, footer,
                       FooterLabel(r.settings, today),
                       PageNumberLabel(r.settings.PageNumberText, 1, 1, one));
    }
    return true;
}

// The miniature of the poster for the thumbnail, its longer side ThumbnailSide pixels.
QImage posterThumbnail(const PdfExportRequest &r, const PosterLayout &layout)
{
    const double longer = double(std::max(layout.Width, layout.Height)) / LogicalDpi;
    // The resolution follows from the longer side: a poster of 2 m by 1 m is 78.7 inches long,
    // giving about 1.63 dots per inch and 128 by 64 pixels. The lower bound of 0.01 inch avoids
    // dividing by zero.
    const double dpi = ThumbnailSide / std::max(longer, 0.01);
    // A very narrow poster could round to 0 pixels, and an image needs at least one.
    const QSize size(std::max(1, int(std::lround(layout.Width / double(LogicalDpi) * dpi))),
                     std::max(1, int(std::lround(layout.Height / double(LogicalDpi) * dpi))));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPoster(painter, r, layout, dpi, nullptr);
    return image;
}

// The question before a poster above the limit is written.
bool confirmedSize(const PosterLayout &layout, MessagePresenter &presenter)
{
    const int answer = presenter.ShowHelpMessage(
        QStringLiteral("The poster page would be %1. Write it?").arg(PosterSizeText(layout)),
        QStringLiteral("The page is as large as the chart's elements reach. A chart damaged on "
                       "disk can hold one element far away from the rest, which makes the page "
                       "far larger than the chart looks."),
        QStringLiteral("Click \"Yes\" to write the page at this size, or \"No\" to look for "
                       "elements far from the chart first."),
        0, BtnYes | BtnNo, MsgConfirm);
    // Any answer other than Yes counts as a refusal.
    return answer == ResultYes;
}

} // namespace

bool ComputePosterLayout(const ElementList &elements, const ChartSettings &settings,
                         const FontRecord &footerFont, qint32 marginTenths, PosterLayout &layout)
{
    std::vector<TChartElement *> all;
    all.reserve(elements.size());
    for (const auto &e : elements)
        all.push_back(e.get());
    // Without bounds there is no page to lay out, and the other layout fields are left unset.
    if (!ElementBounds(all, layout.Chart))
        return false;
    const qint32 margin = std::clamp(marginTenths, 0, MaxPosterMargin);
    // The margin comes in tenths of a millimetre, 254 to the inch: at 96 units per inch, 100 (10
    // mm) becomes 38 units.
    layout.Margin = std::llround(margin / 254.0 * LogicalDpi);
    const bool footer = settings.IncludeRevision || settings.IncludePageNumbers;
    layout.FooterHeight = footer ? footerLineHeight(footerFont) + layout.Margin : 0;
    // Widened to 64 bits before subtracting, since elements far apart can span more than 32 bits
    // hold.
    layout.Width = qint64(layout.Chart.right) - layout.Chart.left + 2 * layout.Margin;
    layout.Height
        = qint64(layout.Chart.bottom) - layout.Chart.top + 2 * layout.Margin + layout.FooterHeight;
    // A chart without extent and with no margin would otherwise give an empty page.
    layout.Width = std::max<qint64>(layout.Width, 1);
    layout.Height = std::max<qint64>(layout.Height, 1);
    return true;
}

PosterSizeCheck CheckPosterSize(const PosterLayout &layout)
{
    const QSizeF points = layout.points();
    // Tested first because no confirmation can lift this limit, while the next one may be
    // overridden.
    if (std::max(points.width(), points.height()) > MaxPosterPoints)
        return PosterSizeCheck::BeyondPdf;
    if (std::max(layout.widthMetres(), layout.heightMetres()) > PosterLimitMetres)
        return PosterSizeCheck::AboveLimit;
    return PosterSizeCheck::Fits;
}

QString PosterSizeText(const PosterLayout &layout)
{
    // The longer side picks the unit for both, giving "2.500 m by 0.840 m" or "420 mm by 297 mm".
    const bool metres = std::max(layout.widthMetres(), layout.heightMetres()) >= 1;
    auto side = [metres](double m) {
        return metres ? QString::number(m, 'f', 3) + QStringLiteral(" m")
                      : QString::number(m * 1000, 'f', 0) + QStringLiteral(" mm");
    };
    return side(layout.widthMetres()) + QStringLiteral(" by ") + side(layout.heightMetres());
}

PdfExportResult ExportPosterPdf(const PdfExportRequest &r, qint32 marginTenths, const QString &path,
                                OversizePoster oversize, BusyMonitor &busy,
                                MessagePresenter &presenter, const MessageTables &tables,
                                PosterLayout *layoutOut)
{
    PdfExportResult result;
    // Records the failure, shows it to the user and returns the result, so callers can return it
    // directly.
    auto failed = [&](const QString &why) {
        result.Outcome = PdfExportResult::Failed;
        result.Error = why;
        ShowMessageSlot(presenter, tables, MsgPdfWriteError, {why}, {path}, BtnOk, MsgError);
        return result;
    };
    PosterLayout layout;
    if (!ComputePosterLayout(*r.elements, r.settings, r.footerFont, marginTenths, layout))
        return failed(QStringLiteral("the chart has nothing to put on a poster"));
    // Filled before the size check, so the caller also gets the measurements of a poster that is
    // then refused.
    if (layoutOut)
        *layoutOut = layout;
    switch (CheckPosterSize(layout)) {
    case PosterSizeCheck::Fits:
        break;
    case PosterSizeCheck::BeyondPdf:
        failed(QStringLiteral("a page of %1 is larger than a PDF page can be")
                   .arg(PosterSizeText(layout)));
        // The message has been shown by now; only the outcome changes, from Failed to TooLarge.
        result.Outcome = PdfExportResult::TooLarge;
        return result;
    case PosterSizeCheck::AboveLimit:
        // The question is asked only in Ask mode. Refusal here shows no error message; the reason
        // travels in the result.
        if (oversize == OversizePoster::Refuse
            || (oversize == OversizePoster::Ask && !confirmedSize(layout, presenter))) {
            result.Outcome = PdfExportResult::TooLarge;
            result.Error = QStringLiteral("the page would be %1").arg(PosterSizeText(layout));
            return result;
        }
        break;
    }

    // The device runs at LogicalDpi, so one dot is one logical unit and the drawing scale is 1.
    PdfWriterDevice device(layout.points(), LogicalDpi, r.pdf.Title);
    QPainter *painter = device.beginDocument();
    if (!painter)
        return failed(device.errorString());
    {
        BusyScope progress(busy, int(std::min<size_t>(r.elements->size(), 1 << 30)),
                           tables.UiText(UiExportingPdf), true);
        // A stop is not an error: the document is dropped and no message appears.
        if (!drawPoster(*painter, r, layout, LogicalDpi, &progress)) {
            device.abortDocument();
            result.Outcome = PdfExportResult::Aborted;
            return result;
        }
    }
    if (!device.endDocument())
        return failed(device.errorString());

    PdfFinishOptions options = FinishOptionsOf(r.pdf);
    // One image, matching the single page.
    if (r.pdf.Thumbnails)
        options.Thumbnails = {posterThumbnail(r, layout)};
    QByteArray finished;
    QString error;
    if (!FinishPdf(device.bytes(), options, finished, &error))
        return failed(error);
    if (!SaveFileBytes(path, finished, &error))
        return failed(error);
    result.Outcome = PdfExportResult::Written;
    result.Pages = 1;
    return result;
}

} // namespace kinsheet
