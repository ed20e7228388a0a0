// The page loop that printing and PDF export share: the selected pages of the grid, one device
// page per chart page, in either print order, with copies, footer and page numbers, drawn through
// any paged device (a printer, the PDF writer, an image per page).
#pragma once

#include "document/chart_element.h"
#include "document/chart_settings.h"
#include "document/render_context.h"
#include "page_grid.h"
#include "page_setup.h"

#include <QDate>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;
class QPaintDevice;

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;
class PictureSource;

// A paged output device.
class PageDevice
{
public:
    virtual ~PageDevice() = default;
    // Starts the document; the painter of its first page, or null when the device failed.
    virtual QPainter *beginDocument() = 0;
    // Ends the current page and starts the next on the same painter; false when the device failed.
    virtual bool newPage() = 0;
    // Ends the document (written, or sent to the printer); false when the device failed.
    virtual bool endDocument() = 0;
    // Ends the document without output.
    virtual void abortDocument() = 0;
    virtual QString errorString() const { return {}; }
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    // Whether the device can make copies itself, and how many it is to make.
    virtual bool supportsCopies() const { return false; }
    virtual void setCopyCount(int copies) { Q_UNUSED(copies); }
};

// Where the pages go on the device (OutputTransform without its origin, which is each page's).
struct OutputLayout
{
    double ScaleX = 1, ScaleY = 1; // logical units per device dot
    QPoint Offset; // device dots
    QRect Clip; // the printable part of the page, device dots
    qint32 FooterY = 0; // top of the footer line
    qint32 FooterLeft = 0, FooterRight = 0;
};
OutputLayout ComputeOutputLayout(const ChartSettings &settings, const DeviceValues &device,
                                 double screenDpiX, double screenDpiY);

struct PrintJob
{
    OutputKind Kind = OutputKind::Printer; // or Pdf
    int Copies = 1;
    bool Collate = false;
    bool AcrossThenDown = true; // else down then across
    bool BlankPages = false;
    FontRecord FooterFont;
    QDate Today; // the footer's date
    double ScreenDpiX = LogicalDpi, ScreenDpiY = LogicalDpi;
    bool FullSizeImages = false; // PDF: pictures from their full-sized files
    PictureSource *Pictures = nullptr; // loads full-sized picture files
    // Tiled printing: a sheet also shows this much of the pages to its right and below, in its
    // margins (tenths of a millimetre, at most MaxTileOverlap), and marks at its page's corners.
    qint32 Overlap = 0;
    bool CutMarks = false;
};

// The widest overlap of tiled sheets (20 mm), and the cut marks' length, gap and line width.
constexpr qint32 MaxTileOverlap = 200;
constexpr qint32 CutMarkLength = 50, CutMarkGap = 20, CutMarkWidth = 2; // tenths of a mm

// The page number as the footer shows it: the column number for a selection one row high, the
// row number for one a column wide, else column-row (both counted from 1 in the selection).
QString PageNumberLabel(const QString &text, int column, int row, const PageRange &selection);
// The footer text, with " " and the date in the short format when the date is wanted.
QString FooterLabel(const ChartSettings &settings, const QDate &today);

// The footer font of the preferences as the pages use it (points; from the height when the
// record has no size).
QFont FooterQFont(const FontRecord &record);
// Draws the footer line of a page: the revision footer and the page number as the setup asks,
// each at its alignment between the layout's footer edges.
void DrawPageFooter(QPainter &painter, const ChartSettings &settings, const QFont &font,
                    const FontRecord &record, const OutputLayout &layout, const QString &footer,
                    const QString &number);

// The most sheets one run may make: a chart file can name any page selection, and a run of
// billions of pages would never end.
constexpr qint64 MaxPrintedSheets = 100000;

// The pages of a selection in print order, as (column, row).
std::vector<QPoint> PagesInPrintOrder(const PageRange &selection, bool acrossThenDown);

struct PrintResult
{
    enum Status { Done, Aborted, Failed };
    Status Outcome = Failed;
    int Sheets = 0; // device pages that were used
    QString Error;
};

// Prints the selected pages of a chart (PrintSelectedPages): copies made by the device when it
// can and collation is off, otherwise the whole run once per copy (collated) or each page the
// copies times in a row. A page without content is skipped (no footer, no sheet) unless blank
// pages are wanted; a new sheet is started only when the next page has something to put on it,
// so no empty sheet is left at the end. An abort from the monitor aborts the document.
PrintResult PrintSelectedPages(const ElementList &elements, const ChartSettings &settings,
                               const DeviceValues &device, const PrintJob &job, PageDevice &output,
                               BusyMonitor &busy, const MessageTables &tables);

// The answer to a request without a page selection: the message "You must first select the
// pages you want to %s." with the "Page select" button. A selection of more than
// MaxPagesWithoutQuestion pages is asked about first (Yes goes on, No stops).
enum class PageSelectionCheck { Selected, Stop, SelectPages };
PageSelectionCheck CheckPageSelection(const ChartSettings &settings, bool forExport,
                                      MessagePresenter &presenter, const MessageTables &tables);

} // namespace kinsheet
