// The Print command.
#include "print_command.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "pdf_export.h"
#include "print_spool.h"
#include "printer_device.h"

#include <QDir>
#include <QPrinter>

namespace kinsheet {

namespace {

constexpr int MsgOrientation = 34;
constexpr int MsgPrinterError = 35;
constexpr int MsgPdfNotWritten = 36;
// The same number as MsgPdfNotWritten, but looked up with UiText() and not as a message.
constexpr int UiPageSetup = 36;
constexpr int UiDocumentTitle = 173; // "Kinsheet chart"

enum class OrientationAnswer { Keep, Change, Stop, PageSetup };

OrientationAnswer askOrientation(MessagePresenter &presenter, const MessageTables &t)
{
    const int answer = presenter.ShowHelpMessageAction(
        t.MsgText(MsgOrientation), t.MsgWhy(MsgOrientation), t.MsgDo(MsgOrientation), 0,
        BtnYes | BtnNo | BtnCancel, MsgConfirm, t.UiText(UiPageSetup));
    switch (answer) {
    case ResultYes:
        return OrientationAnswer::Change;
    case ResultNo:
        return OrientationAnswer::Keep;
    case ResultAction:
        return OrientationAnswer::PageSetup;
    // Cancel and any other result end the command, so nothing is printed without a clear answer.
    default:
        return OrientationAnswer::Stop;
    }
}

PrintCommandResult stopped()
{
    // The defaults of PrintCommandResult already mean this: Outcome Stopped, no sheets and no
    // error.
    return {};
}

} // namespace

// The checks run from the cheapest to undo to the printing itself, and each can end the command
// before a page is sent. The dialog comes before the printer checks because they must see the
// printer as the user left it.
PrintCommandResult RunPrintCommand(QPrinter &printer, PrintRequest &r,
                                   const PrintCommandHooks &hooks, BusyMonitor &busy,
                                   MessagePresenter &presenter, const MessageTables &tables)
{
    // Preset for the dialog; a stored count of 0 becomes 1.
    printer.setCopyCount(std::max(1, r.copies));
    printer.setCollateCopies(r.collate);
    switch (CheckPageSelection(r.settings, false, presenter, tables)) {
    case PageSelectionCheck::Selected:
        break;
    case PageSelectionCheck::SelectPages:
        if (hooks.selectPages)
            hooks.selectPages();
        return stopped();
    case PageSelectionCheck::Stop:
        return stopped();
    }
    if (hooks.showPrintDialog) {
        if (!hooks.showPrintDialog(printer))
            return stopped();
        // Written back into the caller's request, so the choice is remembered even when a later
        // check stops the command.
        r.copies = std::max(1, printer.copyCount());
        r.collate = printer.collateCopies();
    }

    static const PaperList builtIn;
    const PaperList &papers = r.papers ? *r.papers : builtIn;
    // From here on the validated setup.Settings are used for the printer and the page loop, not
    // r.settings.
    const PageSetupValidation setup = ValidateStoredPageSetup(r.settings, papers, r.screenDpiX,
                                                              r.screenDpiY, &presenter, tables);
    if (!setup.Valid)
        return stopped();
    const LengthUnit unit = r.page.Inches ? LengthUnit::Inches : LengthUnit::Millimetres;
    DeviceValues values;
    const QPrinterQuery query(printer);
    switch (SetPrinterDependant(setup.Settings, query, unit, presenter, tables, values)) {
    case PrinterCheck::Continue:
        break;
    case PrinterCheck::OpenPageSetup:
        if (hooks.openPageSetup)
            hooks.openPageSetup();
        return stopped();
    case PrinterCheck::Stop:
        return stopped();
    }

    bool keepOrientation = false;
    // Asked only when the two differ, for example a portrait page setup on a printer set to
    // landscape. Yes leaves keepOrientation false, No sets it, and ConfigurePrinter() receives the
    // result.
    if (PrinterIsPortrait(printer) != setup.Settings.Portrait) {
        switch (askOrientation(presenter, tables)) {
        case OrientationAnswer::Change:
            break;
        case OrientationAnswer::Keep:
            keepOrientation = true;
            break;
        case OrientationAnswer::PageSetup:
            if (hooks.openPageSetup)
                hooks.openPageSetup();
            return stopped();
        case OrientationAnswer::Stop:
            return stopped();
        }
    }

    PrintJob job = PageJobOf(r, OutputKind::Printer);
    job.Copies = r.copies;
    job.Collate = r.collate;
    const DeviceValues device = ConfigurePrinter(printer, setup.Settings, keepOrientation,
                                                 tables.UiText(UiDocumentTitle));
    // Must come before the page device: the spool changes the printer's output file name, which
    // has to be in place before painting starts.
    PdfPrintSpool spool(printer);
    PrintResult printed;
    if (spool.Problem().isEmpty()) {
        // The block destroys the page device before Commit() reads the printed file.
        PrinterPageDevice output(printer);
        printed = PrintSelectedPages(*r.elements, setup.Settings, device, job, output, busy,
                                     tables);
    } else {
        // Nothing is printed without a working spool; the reason takes the same way to the user as
        // any other failure.
        printed.Outcome = PrintResult::Failed;
        printed.Error = spool.Problem();
    }
    // Only a finished job is committed, so an aborted or failed one leaves the target PDF as it
    // was. A reason returned by Commit() turns the finished job into a failed one.
    if (printed.Outcome == PrintResult::Done && spool.Active()) {
        printed.Error = spool.Commit();
        if (!printed.Error.isEmpty())
            printed.Outcome = PrintResult::Failed;
    }
    PrintCommandResult result;
    // Passed on for every outcome, so an aborted job also tells the sheets counted so far.
    result.Sheets = printed.Sheets;
    result.Error = printed.Error;
    switch (printed.Outcome) {
    case PrintResult::Done:
        result.Outcome = PrintOutcome::Printed;
        break;
    case PrintResult::Aborted:
        result.Outcome = PrintOutcome::Aborted;
        break;
    case PrintResult::Failed:
        result.Outcome = PrintOutcome::Failed;
        // Printing into a file fails for the file's reasons, not the printer's.
        if (spool.Active())
            ShowMessageSlot(presenter, tables, MsgPdfNotWritten, {printed.Error},
                            {QDir::toNativeSeparators(spool.Target())}, BtnOk, MsgError);
        else
            ShowMessageSlot(presenter, tables, MsgPrinterError, {query.printerName()},
                            {printed.Error}, BtnOk, MsgError);
        break;
    }
    return result;
}

} // namespace kinsheet
