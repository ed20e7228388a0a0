// The checks of a page setup against the printer (SetPrinterDependant): the paper size, the
// margins against the non-printing areas and the footer's place, with the question to go on.
#pragma once

#include "page_setup.h"

#include <QStringList>

namespace kinsheet {

class MessagePresenter;
class MessageTables;

// What a printer says about a paper (oriented, tenths of a millimetre).
enum class PaperFit {
    Accepted,
    Refused,
    WidthBelowMinimum,
    WidthAboveMaximum,
    HeightBelowMinimum,
    HeightAboveMaximum
};

// The printer as the checks see it; the print library answers for a QPrinter.
class PrinterQuery
{
public:
    virtual ~PrinterQuery() = default;
    virtual QString printerName() const = 0;
    virtual PaperFit acceptsPaper(const PaperSize &paper) const = 0;
    // The resolution and non-printing widths for the setup's paper and orientation; the
    // printer's own settings are left as they were.
    virtual bool deviceValues(const ChartSettings &settings, DeviceValues &values) const = 0;
};

// The warning lines for a setup on a device (empty when there is nothing to say).
QStringList PrinterWarnings(const ChartSettings &settings, PaperFit fit, const QString &printerName,
                            const DeviceValues &values, LengthUnit unit,
                            const MessageTables &tables);

enum class PrinterCheck { Continue, OpenPageSetup, Stop };

// Reads the device values and asks "Continue?" when there are warnings: Yes continues, the
// "Page setup" button asks for the page setup dialog, anything else stops. A printer whose
// values cannot be read stops the job.
PrinterCheck SetPrinterDependant(const ChartSettings &settings, const PrinterQuery &printer,
                                 LengthUnit unit, MessagePresenter &presenter,
                                 const MessageTables &tables, DeviceValues &values);

} // namespace kinsheet
