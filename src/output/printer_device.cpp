// QPrinter as a page device and as the printer of the page-setup checks.
#include "printer_device.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace kinsheet {

namespace {

// Lets a page loop draw on a QPrinter and lets the page-setup checks question it.
// PrinterPageDevice runs a document with its own painter, from beginDocument through newPage to
// endDocument or abortDocument, and keeps a text for the last failure. QPrinterQuery and
// ConfigurePrinter share setPaper and valuesOf, so the widths that are checked and those used for
// printing are worked out the same way. Both classes refer to the printer without owning it, so it
// must outlive them.
qint32 tenths(double millimetres)
{
    return qint32(std::lround(millimetres * 10));
}

// The page size is given upright and the orientation set separately, so the shorter side becomes
// the width: 2970 x 2100 gives 210 x 297 mm. FuzzyMatch lets a size slightly off a standard one
// count as that standard.
QPageSize pageSizeOf(const PaperSize &oriented)
{
    const QSizeF portrait(std::min(oriented.Width, oriented.Height) / 10.0,
                          std::max(oriented.Width, oriented.Height) / 10.0);
    return QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

bool sameSize(const QSizeF &mm, const PaperSize &paper)
{
    // The two must be less than 5 tenths apart, that is half a millimetre: 215.9 mm matches 2160
    // but not 2165.
    const auto near = [](double a, qint32 b) { return std::abs(a * 10 - b) < 5; };
    return (near(mm.width(), paper.Width) && near(mm.height(), paper.Height))
        || (near(mm.width(), paper.Height) && near(mm.height(), paper.Width));
}

double millimetresPerUnit(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter:
        return 1.0;
    case QPageLayout::Inch:
        return 25.4;
    case QPageLayout::Pica:
        return 25.4 / 6;
    case QPageLayout::Didot:
        return 0.375;
    case QPageLayout::Cicero:
        return 4.5;
    case QPageLayout::Point:
        break;
    }
    return 25.4 / 72;
}

void setPaper(QPrinter &printer, const ChartSettings &settings, bool keepOrientation)
{
    printer.setPageSize(pageSizeOf(OrientedPaper(settings)));
    if (!keepOrientation)
        printer.setPageOrientation(settings.Portrait ? QPageLayout::Portrait
                                                     : QPageLayout::Landscape);
}

DeviceValues valuesOf(const QPrinter &printer)
{
    DeviceValues v;
    v.DpiX = printer.logicalDpiX();
    v.DpiY = printer.logicalDpiY();
    // Qt reports these margins in the layout's own unit, so they are converted: 12 points are 12 *
    // 25.4 / 72 = 4.23 mm, stored as 42 tenths.
    const QMarginsF m = printer.pageLayout().minimumMargins();
    const double toMm = millimetresPerUnit(printer.pageLayout().units());
    v.NonPrintLeft = tenths(m.left() * toMm);
    v.NonPrintTop = tenths(m.top() * toMm);
    v.NonPrintRight = tenths(m.right() * toMm);
    v.NonPrintBottom = tenths(m.bottom() * toMm);
    return v;
}

} // namespace

QPainter *PrinterPageDevice::beginDocument()
{
    if (!m_painter.begin(&m_printer)) {
        m_error = QStringLiteral("the printer did not start the document");
        return nullptr;
    }
    return &m_painter;
}

bool PrinterPageDevice::newPage()
{
    if (m_printer.newPage())
        return true;
    m_error = QStringLiteral("the printer did not start a new page");
    return false;
}

bool PrinterPageDevice::endDocument()
{
    if (m_painter.end() && m_printer.printerState() != QPrinter::Error)
        return true;
    m_error = QStringLiteral("the printer reported an error at the end of the document");
    return false;
}

void PrinterPageDevice::abortDocument()
{
    // The abort comes before the painter is ended, because ending it first would finish the
    // document normally.
    m_printer.abort();
    if (m_painter.isActive())
        m_painter.end();
}

double PrinterPageDevice::dpiX() const
{
    return m_printer.logicalDpiX();
}

double PrinterPageDevice::dpiY() const
{
    return m_printer.logicalDpiY();
}

bool PrinterPageDevice::supportsCopies() const
{
    return m_printer.supportsMultipleCopies();
}

void PrinterPageDevice::setCopyCount(int copies)
{
    m_printer.setCopyCount(copies);
    // With collation off the device repeats each page in turn instead of the whole set.
    m_printer.setCollateCopies(false);
}

QString QPrinterQuery::printerName() const
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return m_printer.outputFileName();
    return m_printer.printerName();
}

PaperFit QPrinterQuery::acceptsPaper(const PaperSize &paper) const
{
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return PaperFit::Accepted;
    const QPrinterInfo info(m_printer);
    // Nothing is known about such a printer, so no paper can be ruled out.
    if (info.isNull())
        return PaperFit::Accepted;
    for (const QPageSize &size : info.supportedPageSizes()) {
        if (sameSize(size.size(QPageSize::Millimeter), paper))
            return PaperFit::Accepted;
    }
    if (!info.supportsCustomPageSizes())
        return PaperFit::Refused;
    const QSizeF low = info.minimumPhysicalPageSize().size(QPageSize::Millimeter);
    const QSizeF high = info.maximumPhysicalPageSize().size(QPageSize::Millimeter);
    // The limits are compared upright, short side against width and long side against height, with
    // half a millimetre of tolerance.
    const double w = std::min(paper.Width, paper.Height) / 10.0;
    const double h = std::max(paper.Width, paper.Height) / 10.0;
    if (low.isValid() && w < low.width() - 0.5)
        return PaperFit::WidthBelowMinimum;
    // QSizeF counts a zero size as valid, so a maximum of 0 is read as no limit; otherwise it
    // would refuse every paper.
    if (high.isValid() && high.width() > 0 && w > high.width() + 0.5)
        return PaperFit::WidthAboveMaximum;
    if (low.isValid() && h < low.height() - 0.5)
        return PaperFit::HeightBelowMinimum;
    if (high.isValid() && high.height() > 0 && h > high.height() + 0.5)
        return PaperFit::HeightAboveMaximum;
    return PaperFit::Accepted;
}

bool QPrinterQuery::deviceValues(const ChartSettings &settings, DeviceValues &values) const
{
    if (!m_printer.isValid())
        return false;
    // Asked on the printer itself, which gets its own layout back afterwards.
    const QPageLayout saved = m_printer.pageLayout();
    // The minimum margins depend on paper and orientation, so both are set before the values are
    // read.
    setPaper(m_printer, settings, false);
    values = valuesOf(m_printer);
    m_printer.setPageLayout(saved);
    return values.DpiX > 0 && values.DpiY > 0;
}

bool PrinterAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool PrinterIsPortrait(const QPrinter &printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Portrait;
}

DeviceValues ConfigurePrinter(QPrinter &printer, const ChartSettings &settings,
                              bool keepOrientation, const QString &documentName)
{
    printer.setFullPage(false);
    setPaper(printer, settings, keepOrientation);
    // Needs the paper and orientation set above, because the minimum margins read here belong to
    // them.
    printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
    printer.setDocName(documentName);
    return valuesOf(printer);
}

} // namespace kinsheet
