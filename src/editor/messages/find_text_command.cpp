// Find Next from the dialog to the view, or to the not-found message.
#include "find_text_command.h"

#include "base/message_presenter.h"
#include "find_dialog.h"

namespace kinsheet {

namespace {
constexpr int NotFoundSlot = 5;
}

FindTextCommand::FindTextCommand(FindTextHost &host, MessagePresenter &presenter,
                                 const MessageTables &tables, QWidget *dialogParent)
    : m_host(host)
    , m_presenter(presenter)
    , m_tables(tables)
    , m_dialogParent(dialogParent)
{
}

FindTextCommand::~FindTextCommand()
{
    // The parent may have deleted the dialog already; the QPointer is then null and the delete
    // does nothing.
    delete m_dialog.data();
}

void FindTextCommand::ShowDialog()
{
    // A closed dialog is reused. The help lambda reads m_help when called, so a later SetHelp
    // still takes effect.
    if (!m_dialog) {
        m_dialog = new FindTextDialog(m_dialogParent);
        connect(m_dialog, &FindTextDialog::FindNextRequested, this, &FindTextCommand::FindNext);
        m_dialog->SetHelp([this](int topic) { RequestHelp(m_help, topic); });
    }
    // Done on each call, even with the dialog already open.
    m_finder.Reset();
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

void FindTextCommand::CloseDialog()
{
    if (m_dialog)
        m_dialog->close();
}

void FindTextCommand::FindNext(const QString &text, bool matchCase)
{
    // Returning before the finder is called leaves the search position where it was.
    if (m_host.IsBusy()) {
        m_host.Beep();
        return;
    }
    // Must come before Elements() is searched, or text still being edited could be missed.
    m_host.FinishTextEditing();
    const TextFinder::Result result = m_finder.FindNext(m_host.Elements(), text, matchCase);
    // The third outcome, NothingToFind for an empty text, neither moves the view nor shows a
    // message.
    if (result.outcome == TextFinder::Found)
        m_host.CentreViewOn(result.box);
    else if (result.outcome == TextFinder::NotFound)
        ShowMessageSlot(m_presenter, m_tables, NotFoundSlot, {text}, {}, BtnOk, MsgInformation);
}

} // namespace kinsheet
