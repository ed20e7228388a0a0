// The Print command: the page selection, the print dialog, the page-setup and printer checks,
// the orientation question and the page loop on a QPrinter.
#pragma once

#include "page_request.h"
#include "page_setup.h"

#include <functional>

class QPrinter;

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;

// What the program around the command supplies; an empty hook is skipped (the CLI has no
// dialogs: it prints with the values it was given).
struct PrintCommandHooks
{
    // Shows the print dialog for the printer (copies and collation preset on it); false when
    // the user cancels.
    std::function<bool(QPrinter &)> showPrintDialog;
    std::function<void()> openPageSetup;
    // Turns the page-break display on and takes up the page selection tool.
    std::function<void()> selectPages;
};

struct PrintRequest : PageRequest
{
    // Remembered from one print to the next.
    int copies = 1;
    bool collate = false;
};

enum class PrintOutcome { Printed, Stopped, Aborted, Failed };

struct PrintCommandResult
{
    PrintOutcome Outcome = PrintOutcome::Stopped;
    int Sheets = 0;
    QString Error;
};

PrintCommandResult RunPrintCommand(QPrinter &printer, PrintRequest &request,
                                   const PrintCommandHooks &hooks, BusyMonitor &busy,
                                   MessagePresenter &presenter, const MessageTables &tables);

} // namespace kinsheet
