// Showing a message in the message box and keeping its toggles' states.
#include "error_help_presenter.h"

#include "error_help_form.h"
#include "settings/options.h"

namespace kinsheet {

// Tables and preferences are held by reference and used again for each message, so they must
// outlive the presenter.
ErrorHelpPresenter::ErrorHelpPresenter(QWidget *owner, const MessageTables &tables,
                                       Preferences &preferences, HelpHandler *help,
                                       AlertSound *sound)
    : m_owner(owner)
    , m_tables(tables)
    , m_preferences(preferences)
    , m_help(help)
    , m_sound(sound)
{
}

int ErrorHelpPresenter::ShowHelpMessage(const QString &message, const QString &moreInformation,
                                        const QString &whatToDo, int helpTopic, int buttons,
                                        int kind)
{
    // An empty caption gives the Action button none of its own.
    return ShowHelpMessageAction(message, moreInformation, whatToDo, helpTopic, buttons, kind, {});
}

int ErrorHelpPresenter::ShowHelpMessageAction(const QString &message,
                                              const QString &moreInformation,
                                              const QString &whatToDo, int helpTopic, int buttons,
                                              int kind, const QString &actionCaption)
{
    // The box lives for one message only; what the user toggled survives through the preferences.
    // The language's texts go on before Prepare, so that what Prepare sets for this message, such
    // as the Action caption, comes after them.
    TErrorHelpForm box(m_tables, m_help, m_sound, m_owner);
    if (m_windowTexts)
        m_windowTexts(box);
    box.SetBeep(m_preferences.ErrorSound);
    box.SetMoreInfo(m_preferences.ErrorInfo);
    box.Prepare(message, moreInformation, whatToDo, helpTopic, buttons, kind, actionCaption);
    const int result = box.exec();
    // Written back whichever button closed the box, Cancel included.
    m_preferences.ErrorSound = box.Beep();
    // A box without details cannot say whether the user wants them.
    if (box.HasDetails())
        m_preferences.ErrorInfo = box.MoreInfo();
    // Closing the box with Escape or its frame gives QDialog::Rejected, which callers receive as
    // ResultCancel; other results pass unchanged.
    return result == QDialog::Rejected ? ResultCancel : result;
}

} // namespace kinsheet
