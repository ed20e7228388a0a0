// The page setup: lengths in the dialog's units, the validation of a setup with its messages, the
// page size in logical units, and the values of the output device (printer or PDF writer).
#pragma once

#include "document/chart_settings.h"
#include "document/chart_types.h"

#include <QString>

namespace kinsheet {

class MessagePresenter;
class MessageTables;

enum class LengthUnit { Inches, Millimetres };

// A length in tenths of a millimetre as the dialog shows it: inches with two decimals,
// millimetres with at most one. With the suffix, inches end in '"', millimetres in "mm", and
// millimetre lengths of 10000 or more are shown in metres with three decimals.
QString FormatLength(qint32 tenthsMm, LengthUnit unit, bool withSuffix = false);
// The text of a length field as tenths of a millimetre: round(x * 254) or round(x * 10). False
// for text that is not a number, a negative number or one too large to hold.
bool ParseLength(const QString &text, LengthUnit unit, qint32 &tenthsMm);

// The largest custom paper side, and the limit the refusal names.
constexpr qint32 MaxPaperSide = 50800;
constexpr qint32 PaperLimitShown = 50810;

// The paper of a setup turned to its orientation (landscape swaps the sides).
struct PaperSize
{
    qint32 Width = 0, Height = 0;
};
PaperSize OrientedPaper(const ChartSettings &settings);

// The page of the grid in logical units; 700 by 700 before any setup.
struct PageSize
{
    qint32 Width = 700, Height = 700;
    bool operator==(const PageSize &) const = default;
};
// PW = round((paper width - left - right) / 254 * pixels per inch), PH likewise.
PageSize ComputePageSize(const ChartSettings &settings, double dpiX, double dpiY);

// The fields of the page setup dialog that hold lengths, as typed.
struct PageSetupFields
{
    QString LeftMargin, TopMargin, RightMargin, BottomMargin, FooterDistance;
    QString PaperWidth, PaperHeight; // read for the custom paper only
};
enum class PageField {
    None,
    LeftMargin,
    TopMargin,
    RightMargin,
    BottomMargin,
    FooterDistance,
    PaperWidth,
    PaperHeight
};

struct PageSetupValidation
{
    bool Valid = false;
    PageField Field = PageField::None; // the field to give the focus to
    ChartSettings Settings; // the accepted setup
    PageSize Size;
};

// Checks the dialog's lengths against the rest of the setup (paper entry, orientation, the
// footer and page-number switches in base) and computes the page size (SetNonPrinterDependant).
// Every refusal is shown through the presenter unless it is null (while a chart is loaded).
PageSetupValidation ValidatePageSetup(const PageSetupFields &fields, const ChartSettings &base,
                                      const PaperList &papers, LengthUnit unit, double screenDpiX,
                                      double screenDpiY, MessagePresenter *presenter,
                                      const MessageTables &tables);

// What the output device adds to the setup: its resolution and the widths of the paper it cannot
// print on (tenths of a millimetre).
struct DeviceValues
{
    double DpiX = LogicalDpi, DpiY = LogicalDpi;
    qint32 NonPrintLeft = 0, NonPrintTop = 0, NonPrintRight = 0, NonPrintBottom = 0;
    bool operator==(const DeviceValues &) const = default;
};
// The PDF writer's values: the screen's resolution and no non-printing areas
// (SetPrinterDependantPDF).
DeviceValues PdfDeviceValues(double screenDpiX = LogicalDpi, double screenDpiY = LogicalDpi);

// A length in tenths of a millimetre as device dots: value / 254 * dots per inch, rounded.
qint32 TenthsToDots(qint64 tenthsMm, double dpi);

} // namespace kinsheet
