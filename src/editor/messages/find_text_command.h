// View > Find text...: the find dialog, the checks before each search and what the window does
// with the outcome.
#pragma once

#include "find_text.h"

#include "base/help_topics.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace kinsheet {

class FindTextDialog;
class MessagePresenter;
class MessageTables;

// What the search needs from the main window.
class FindTextHost
{
public:
    virtual ~FindTextHost() = default;
    virtual bool IsBusy() const = 0;
    virtual void Beep() = 0;
    // Ends in-place text editing, so that the search sees the text as typed.
    virtual void FinishTextEditing() = 0;
    virtual const ElementList &Elements() const = 0;
    // Centres the view on a found box (CentredScrollOrigin, then the view's own clamping and a
    // full repaint); the element is not selected.
    virtual void CentreViewOn(const FoundBox &box) = 0;
};

class FindTextCommand final : public QObject
{
    Q_OBJECT

public:
    // The dialog is made on first use as a child of the dialog parent (the main window).
    FindTextCommand(FindTextHost &host, MessagePresenter &presenter, const MessageTables &tables,
                    QWidget *dialogParent);
    ~FindTextCommand() override;

    // Find text...: shows the dialog and starts the search at the first element.
    void ShowDialog();
    // A long operation starts: the dialog goes away.
    void CloseDialog();
    FindTextDialog *Dialog() const { return m_dialog; }
    // What the dialog's Help opens.
    void SetHelp(HelpHook help) { m_help = std::move(help); }

    // The dialog's Find Next.
    void FindNext(const QString &text, bool matchCase);

    const TextFinder &Finder() const { return m_finder; }

private:
    FindTextHost &m_host;
    MessagePresenter &m_presenter;
    const MessageTables &m_tables;
    QWidget *m_dialogParent;
    QPointer<FindTextDialog> m_dialog;
    HelpHook m_help;
    TextFinder m_finder;
};

} // namespace kinsheet
