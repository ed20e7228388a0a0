// The print dialogs.
#include "print_dialog.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace kinsheet {

// Connects the print command to Qt's own dialogs: the hooks built here let RunPrintCommand show
// the print dialog, open the page setup or select pages when it needs to. The parent is captured
// as a plain pointer, so it must outlive the hooks.
PrintCommandHooks PrintDialogHooks(QWidget *parent, std::function<void()> openPageSetup,
                                   std::function<void()> selectPages)
{
    PrintCommandHooks hooks;
    hooks.showPrintDialog = [parent](QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        // Selection, page range and current page are switched off, so the dialog doesn't offer its
        // own choice of pages.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
    };
    hooks.openPageSetup = std::move(openPageSetup);
    hooks.selectPages = std::move(selectPages);
    return hooks;
}

PrintCommandResult RunPrintDialogCommand(QWidget *parent, QPrinter &printer, PrintRequest &request,
                                         std::function<void()> openPageSetup,
                                         std::function<void()> selectPages, BusyMonitor &busy,
                                         MessagePresenter &presenter, const MessageTables &tables)
{
    return RunPrintCommand(
        printer, request,
        PrintDialogHooks(parent, std::move(openPageSetup), std::move(selectPages)), busy, presenter,
        tables);
}

// Qt's dialog works on the given printer directly, so accepted changes are found there afterwards.
bool ShowPrintSetupDialog(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kinsheet
