// QPrinter (through Qt's print support, CUPS on Linux) as a page device and as the printer that
// the page-setup checks ask.
#pragma once

#include "page_loop.h"
#include "printer_checks.h"

#include <QPainter>

class QPrinter;

namespace kinsheet {

class PrinterPageDevice final : public PageDevice
{
public:
    explicit PrinterPageDevice(QPrinter &printer)
        : m_printer(printer)
    {
    }
    QPainter *beginDocument() override;
    bool newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    QString errorString() const override { return m_error; }
    double dpiX() const override;
    double dpiY() const override;
    bool supportsCopies() const override;
    void setCopyCount(int copies) override;

private:
    QPrinter &m_printer;
    QPainter m_painter;
    QString m_error;
};

class QPrinterQuery final : public PrinterQuery
{
public:
    explicit QPrinterQuery(QPrinter &printer)
        : m_printer(printer)
    {
    }
    QString printerName() const override;
    PaperFit acceptsPaper(const PaperSize &paper) const override;
    bool deviceValues(const ChartSettings &settings, DeviceValues &values) const override;

private:
    QPrinter &m_printer;
};

bool PrinterIsPortrait(const QPrinter &printer);
// Whether any printer is set up (PrinterAvailable): the print commands are enabled by it.
bool PrinterAvailable();

// Sets the printer's paper from the setup (keeping its own orientation when keepOrientation),
// with the printer's non-printing widths as margins: the painter's origin is then the corner of
// the printable area, as the output transform expects. Returns the device values.
DeviceValues ConfigurePrinter(QPrinter &printer, const ChartSettings &settings,
                              bool keepOrientation, const QString &documentName);

} // namespace kinsheet
