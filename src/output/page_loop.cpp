// The page loop of printing and PDF export.
#include "page_loop.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/rounding.h"
#include "base/short_date.h"
#include "document/element_rendering.h"
#include "document/font_mapping.h"
#include "page_index.h"
#include "tiled_sheets.h"

#include <QPainter>
#include <algorithm>

namespace kinsheet {

namespace {

// Runs a print or PDF export from the selected pages to the finished device. The selection is
// turned into an ordered list of sheets with copies included, and for each sheet the loop maps the
// page's logical area to device dots, draws the elements that meet it, then the cut marks and the
// footer. One render context and one painter serve the whole run, so the mapping and clip are set
// afresh for each page. Progress is reported along the way, and its answer is what stops the run.
constexpr int MsgSelectPages = 0, MsgManyPages = 66;
constexpr int UiPrint = 94, UiExport = 95, UiPageSelect = 96;
constexpr int UiExportingPdf = 97, UiPrintingChart = 98;

// Progress counted in 64 bits and shown in the monitor's int range.
class PrintProgress
{
public:
    // The monitor gets the true total while that fits under Range, and otherwise Range itself, to
    // which advanceTo then scales.
    PrintProgress(BusyMonitor &busy, qint64 total, const QString &message)
        : m_scope(busy, int(std::min<qint64>(total, Range)), message, true)
        , m_total(total)
    {
    }
    bool step() { return advanceTo(m_done + 1); }
    // Moves on to a count of steps done (never back); false when the monitor asked to abort.
    bool advanceTo(qint64 done)
    {
        // The count is held at the total and never falls, so a late or repeated report cannot move
        // the bar back.
        m_done = std::max(m_done, std::min(done, m_total));
        // With a total of 2147483648, twice Range, a count of 1073741824 is shown as 536870912,
        // which is half of Range.
        const qint64 position = m_total <= Range ? m_done : m_done * Range / m_total;
        return m_scope.step(int(position));
    }

private:
    static constexpr qint64 Range = 1 << 30;
    BusyScope m_scope;
    qint64 m_total;
    qint64 m_done = 0;
};

qint32 alignedX(int alignment, int width, const OutputLayout &layout)
{
    // 1 centres the text, 2 sets it to the right, and other values set it to the left. Between 100
    // and 900, a text 200 wide starts at 400, 700 or 100.
    switch (alignment) {
    case 1:
        return RoundHalfAway((layout.FooterLeft + layout.FooterRight) / 2.0 - width / 2.0);
    case 2:
        return layout.FooterRight - width;
    default:
        return layout.FooterLeft;
    }
}

void drawFooterText(QPainter &p, const QString &text, int alignment, const OutputLayout &layout)
{
    if (text.isEmpty())
        return;
    // Measuring for the painter's own device gives widths in its dots, the unit of the layout.
    const QFontMetrics metrics(p.font(), p.device());
    const int x = alignedX(alignment, metrics.horizontalAdvance(text), layout);
    // FooterY is the top of the text, but drawText takes the baseline, so the ascent is added.
    p.drawText(QPoint(x, layout.FooterY + metrics.ascent()), text);
}

} // namespace

QFont FooterQFont(const FontRecord &record)
{
    QFont font = ToQFont(record);
    // The sign of the size is ignored. A size of 0 falls back on the height, converted from
    // logical pixels to points at 72 to the inch.
    double points = qAbs(double(record.Size));
    if (points == 0)
        points = qAbs(double(record.Height)) * 72 / LogicalDpi;
    // Qt does not accept a point size of zero or less, so a record with neither size nor height
    // gets 1 point.
    font.setPointSizeF(std::max(1.0, points));
    return font;
}

void DrawPageFooter(QPainter &p, const ChartSettings &settings, const QFont &font,
                    const FontRecord &record, const OutputLayout &layout, const QString &footer,
                    const QString &number)
{
    if (!settings.IncludeRevision && !settings.IncludePageNumbers)
        return;
    p.save();
    p.setFont(font);
    p.setPen(ToQColor(record.FontColour));
    if (settings.IncludeRevision)
        drawFooterText(p, footer, settings.FooterAlignment, layout);
    if (settings.IncludePageNumbers)
        drawFooterText(p, number, settings.PageNumberAlignment, layout);
    p.restore();
}

namespace {

// The state of one run. It is filled as an aggregate, so the order of the fields must match the
// list in PrintSelectedPages. The index is built from the elements, grid and selection and must
// stay declared after them. The references require the caller's objects to outlive the loop.
struct PageLoop
{
    const ElementList &elements;
    const ChartSettings &settings;
    const PrintJob &job;
    const OutputLayout &layout;
    const PageGrid grid;
    const PageRange selection;
    const DeviceValues &device;
    PrintProgress &progress;
    RenderContext rc;
    QFont font;
    QString footer;
    PageIndex index {elements, grid, selection};
    qint64 sheetsDone = 0; // the progress counts every element once per sheet

    // Whether anything of the chart meets the page, by the test that decides what is drawn.
    bool hasContent(QPoint page) const
    {
        // The index narrows the search to elements whose boxes come near the page, and
        // IntersectsRect then decides.
        const TRect area = grid.page(page.x(), page.y());
        const std::vector<size_t> near = index.candidates(page.x(), page.y());
        return std::any_of(near.begin(), near.end(),
                           [&](size_t i) { return elements[i]->IntersectsRect(area, true); });
    }

    // Passes over a page that is not printed; false when the monitor asked to abort.
    bool skipPage() { return finishSheet(); }

    // Drawing steps only through the candidates of a page, so the rest of its share is made up
    // here. With 50 elements and 3 candidates, the count goes to 3 and then jumps to 50. A skipped
    // page takes its whole share at once, and an empty chart counts as one element.
    bool finishSheet()
    {
        ++sheetsDone;
        return progress.advanceTo(sheetsDone * qint64(std::max<size_t>(elements.size(), 1)));
    }

    // Draws one chart page; false when the monitor asked to abort.
    bool drawPage(QPainter &p, QPoint page)
    {
        // With an overlap, the page goes on into the margins towards its neighbours.
        const TiledPage tile = TiledPageOf(layout, grid.page(page.x(), page.y()), page, selection,
                                           job, settings, device);
        const TRect &area = tile.Area;
        OutputTransform out;
        // The tile's top-left logical point lands on the layout's offset. Using the tile's area
        // rather than the plain page keeps the drawing in place when an overlap widens it.
        out.OriginX = area.left;
        out.OriginY = area.top;
        out.ScaleX = layout.ScaleX;
        out.ScaleY = layout.ScaleY;
        out.OffsetX = layout.Offset.x();
        out.OffsetY = layout.Offset.y();
        rc.mapping = DeviceMapping::output(out);
        rc.clip = tile.Clip;
        p.save();
        // Elements that cross the page's edge are cut at its printable area, whatever the size
        // of the device.
        p.setClipRect(tile.Clip);
        bool aborted = false;
        // The candidates come in drawing order, so elements later in the list cover earlier ones
        // as usual.
        for (const size_t i : index.candidates(page.x(), page.y())) {
            // Asking before each element lets an abort take effect in the middle of a crowded
            // page. The loop is left by break, not return, so that the painter's state is still
            // restored below.
            if (!progress.step()) {
                aborted = true;
                break;
            }
            // The candidates are chosen by box and reach one page further left and up, so some of
            // them do not meet this area.
            if (elements[i]->IntersectsRect(area, true))
                elements[i]->Draw(rc);
        }
        p.restore();
        // Cut marks come after the restore because the clip to the tile would otherwise cut them
        // off.
        if (job.CutMarks && !aborted)
            DrawCutMarks(p, layout, settings, device);
        return !aborted && finishSheet();
    }

    void drawFooter(QPainter &p, QPoint page)
    {
        // Numbers count from the first selected page, not from the origin: if the selection starts
        // at column 3, column 4 is numbered 2.
        const QString number
            = PageNumberLabel(settings.PageNumberText, page.x() - selection.Left + 1,
                              page.y() - selection.Top + 1, selection);
        DrawPageFooter(p, settings, font, job.FooterFont, layout, footer, number);
    }
};

} // namespace

OutputLayout ComputeOutputLayout(const ChartSettings &s, const DeviceValues &d, double screenDpiX,
                                 double screenDpiY)
{
    const PaperSize paper = OrientedPaper(s);
    OutputLayout l;
    // The scale is logical units per device dot: a 96 dpi screen and a 600 dpi device give 0.16.
    l.ScaleX = screenDpiX / d.DpiX;
    l.ScaleY = screenDpiY / d.DpiY;
    // Margins are measured from the edge of the paper, but the device's origin is the corner of
    // its printable area, so the unprintable strip is taken off. A margin of 100 with a strip of
    // 42 leaves 58 tenths of a millimetre, about 137 dots at 600 dpi.
    l.Offset = QPoint(TenthsToDots(qint64(s.LeftMargin) - d.NonPrintLeft, d.DpiX),
                      TenthsToDots(qint64(s.TopMargin) - d.NonPrintTop, d.DpiY));
    // The 1 makes right and bottom exclusive, so the differences below are widths. FooterRight
    // takes it off again.
    const qint32 right
        = TenthsToDots(qint64(paper.Width) - s.RightMargin - d.NonPrintLeft, d.DpiX) + 1;
    const qint32 bottom
        = TenthsToDots(qint64(paper.Height) - s.BottomMargin - d.NonPrintTop, d.DpiY) + 1;
    // Margins that together exceed the paper give an empty clip rather than a negative size.
    l.Clip = QRect(l.Offset.x(), l.Offset.y(), std::max(0, right - l.Offset.x()),
                   std::max(0, bottom - l.Offset.y()));
    // The footer distance is measured up from the lower edge of the paper.
    l.FooterY = TenthsToDots(qint64(paper.Height) - s.FooterDistance - d.NonPrintTop, d.DpiY);
    l.FooterLeft = l.Offset.x();
    l.FooterRight = right - 1;
    return l;
}

QString PageNumberLabel(const QString &text, int column, int row, const PageRange &selection)
{
    const QString prefix = text.isEmpty() ? QString() : text + QLatin1Char(' ');
    // One row needs only the column and one column only the row; a single page is simply 1. In a
    // wider selection, column 2 and row 3 with the text Page give Page 2-3.
    if (selection.rows() == 1)
        return prefix + QString::number(column);
    if (selection.columns() == 1)
        return prefix + QString::number(row);
    return prefix + QString::number(column) + QLatin1Char('-') + QString::number(row);
}

QString FooterLabel(const ChartSettings &s, const QDate &today)
{
    if (!s.WithDate)
        return s.FooterText;
    const QString date = ShortDate(today);
    return s.FooterText.isEmpty() ? date : s.FooterText + QLatin1Char(' ') + date;
}

std::vector<QPoint> PagesInPrintOrder(const PageRange &sel, bool acrossThenDown)
{
    std::vector<QPoint> pages;
    // The product is taken in double because two large 64-bit counts could overflow. A selection
    // over the limit gives an empty list before memory is reserved.
    if (sel.isEmpty() || double(sel.columns()) * double(sel.rows()) > MaxPrintedSheets)
        return pages;
    pages.reserve(size_t(sel.columns()) * size_t(sel.rows()));
    if (acrossThenDown) {
        for (int r = sel.Top; r <= sel.Bottom; ++r)
            for (int c = sel.Left; c <= sel.Right; ++c)
                pages.emplace_back(c, r);
    } else {
        for (int c = sel.Left; c <= sel.Right; ++c)
            for (int r = sel.Top; r <= sel.Bottom; ++r)
                pages.emplace_back(c, r);
    }
    return pages;
}

PrintResult PrintSelectedPages(const ElementList &elements, const ChartSettings &settings,
                               const DeviceValues &device, const PrintJob &job, PageDevice &output,
                               BusyMonitor &busy, const MessageTables &tables)
{
    PrintResult result;
    const PageRange selection = SelectedPages(settings);
    // A copy count of zero or less still prints once.
    const int copies = std::max(1, job.Copies);
    if (selection.isEmpty()) {
        result.Error = QStringLiteral("no pages are selected");
        return result;
    }
    // Copies count towards the limit too, and the check comes before the page list is built.
    if (double(selection.columns()) * double(selection.rows()) * copies > MaxPrintedSheets) {
        result.Error = QStringLiteral("the selection of %1 by %2 pages is too large to print")
                           .arg(selection.columns())
                           .arg(selection.rows());
        return result;
    }
    const std::vector<QPoint> pages = PagesInPrintOrder(selection, job.AcrossThenDown);
    // The device makes the copies only when they are not collated; collated runs are repeated in
    // the sheet list here.
    const bool deviceCopies = output.supportsCopies() && !job.Collate;
    // The count is set before the document begins, and set to 1 when the copies are made here,
    // since otherwise they could be multiplied twice.
    output.setCopyCount(deviceCopies ? copies : 1);
    const int copiesHere = deviceCopies ? 1 : copies;

    // The sheets in order: the whole run per copy when collated, else each page repeated.
    std::vector<QPoint> sheets;
    sheets.reserve(pages.size() * size_t(copiesHere));
    // Two copies of pages A and B become A B A B when collated and A A B B when not.
    if (job.Collate || copiesHere == 1) {
        for (int i = 0; i < copiesHere; ++i)
            sheets.insert(sheets.end(), pages.begin(), pages.end());
    } else {
        for (const QPoint &page : pages)
            sheets.insert(sheets.end(), size_t(copiesHere), page);
    }

    const OutputLayout layout
        = ComputeOutputLayout(settings, device, job.ScreenDpiX, job.ScreenDpiY);
    const bool pdf = job.Kind == OutputKind::Pdf;
    // Every sheet counts for all elements, the same measure finishSheet advances by, so the bar
    // reaches its end whether pages are drawn or skipped.
    PrintProgress progress(busy,
                           qint64(sheets.size()) * qint64(std::max<size_t>(elements.size(), 1)),
                           tables.UiText(pdf ? UiExportingPdf : UiPrintingChart));
    QPainter *painter = output.beginDocument();
    if (!painter) {
        result.Error = output.errorString();
        return result;
    }
    painter->setRenderHint(QPainter::LosslessImageRendering, true);

    PageLoop loop {elements,
                   settings,
                   job,
                   layout,
                   PageGrid {ComputePageSize(settings, job.ScreenDpiX, job.ScreenDpiY)},
                   selection,
                   device,
                   progress,
                   RenderContext(),
                   FooterQFont(job.FooterFont),
                   FooterLabel(settings, job.Today)};
    // These values hold for the whole run, while drawPage replaces the mapping and clip for each
    // page.
    loop.rc.painter = painter;
    loop.rc.clip = layout.Clip;
    loop.rc.patternedLines = true;
    loop.rc.kind = job.Kind;
    loop.rc.fullSizeImages = job.FullSizeImages;
    loop.rc.imageFolder = settings.ImageFolder;
    loop.rc.pictures = job.Pictures;

    // A sheet is started only for a page that goes on paper, so that skipped pages at the end
    // leave no empty sheet behind.
    auto aborted = [&] {
        // The device drops what it has so far before the result is returned, so every abort in the
        // loop ends the document in the same way.
        output.abortDocument();
        result.Outcome = PrintResult::Aborted;
        return result;
    };
    for (const QPoint &page : sheets) {
        if (!job.BlankPages && !loop.hasContent(page)) {
            if (!loop.skipPage())
                return aborted();
            continue;
        }
        // beginDocument has already provided the first page, so a new one is asked for only once a
        // sheet has been drawn. Sheets counts drawn pages, so blank pages skipped at the start do
        // not trigger it.
        if (result.Sheets > 0 && !output.newPage()) {
            result.Error = output.errorString();
            output.abortDocument();
            return result;
        }
        if (!loop.drawPage(*painter, page))
            return aborted();
        loop.drawFooter(*painter, page);
        ++result.Sheets;
    }
    // Other kinds of output go on to endDocument, so a PDF without content still becomes a
    // finished document with the page that beginDocument opened.
    if (result.Sheets == 0 && job.Kind == OutputKind::Printer) {
        // Nothing had content: no sheet of paper is wasted on an empty page.
        output.abortDocument();
        result.Outcome = PrintResult::Done;
        return result;
    }
    if (!output.endDocument()) {
        result.Error = output.errorString();
        return result;
    }
    result.Outcome = PrintResult::Done;
    return result;
}

PageSelectionCheck CheckPageSelection(const ChartSettings &settings, bool forExport,
                                      MessagePresenter &presenter, const MessageTables &t)
{
    const QString verb = t.UiText(forExport ? UiExport : UiPrint);
    const PageRange selection = SelectedPages(settings);
    // An empty selection counts 0 pages and passes on to the message further down.
    if (PageCount(selection) > MaxPagesWithoutQuestion) {
        const int answer = presenter.ShowHelpMessage(
            FormatMessage(t.MsgText(MsgManyPages), {QString::number(PageCount(selection)), verb}),
            t.MsgWhy(MsgManyPages), t.MsgDo(MsgManyPages), 0, BtnYes | BtnNo, MsgConfirm);
        // Only a clear yes goes on; any other answer stops the command.
        return answer == ResultYes ? PageSelectionCheck::Selected : PageSelectionCheck::Stop;
    }
    if (!selection.isEmpty())
        return PageSelectionCheck::Selected;
    const int answer = presenter.ShowHelpMessageAction(
        FormatMessage(t.MsgText(MsgSelectPages), {verb}), t.MsgWhy(MsgSelectPages),
        t.MsgDo(MsgSelectPages), 0, BtnOk, MsgInformation, t.UiText(UiPageSelect));
    // The extra button asks the caller to switch to page selection, and any other way out of the
    // message simply stops.
    return answer == ResultAction ? PageSelectionCheck::SelectPages : PageSelectionCheck::Stop;
}

} // namespace kinsheet
