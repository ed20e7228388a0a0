// The print dialogs: Qt's print dialog for the Print command (copies and collation preset from
// the last print) and Qt's page setup dialog for "P&rint setup...".
#pragma once

#include "output/print_command.h"

class QWidget;

namespace kinsheet {

// The hooks of the Print command with Qt's print dialog; the page setup and page selection
// hooks are the main window's.
PrintCommandHooks PrintDialogHooks(QWidget *parent, std::function<void()> openPageSetup,
                                   std::function<void()> selectPages);

// The Print command with its dialogs. The remembered copies and collation live in request.
PrintCommandResult RunPrintDialogCommand(QWidget *parent, QPrinter &printer, PrintRequest &request,
                                         std::function<void()> openPageSetup,
                                         std::function<void()> selectPages, BusyMonitor &busy,
                                         MessagePresenter &presenter, const MessageTables &tables);

// "P&rint setup...": the platform's printer setup (paper, orientation) for the printer.
bool ShowPrintSetupDialog(QWidget *parent, QPrinter &printer);

} // namespace kinsheet
