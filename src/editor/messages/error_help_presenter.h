// The message presenter of the GUI: every subsystem's messages in the program's message box,
// with the box's sound and "More info" states kept in the preferences.
#pragma once

#include "base/message_presenter.h"

#include <functional>

class QWidget;

namespace kinsheet {

class AlertSound;
class HelpHandler;
class MessageTables;
class TErrorHelpForm;
struct Preferences;

class ErrorHelpPresenter final : public MessagePresenter
{
public:
    // The owner is the main window the box is modal to. The tables, preferences, help handler
    // and sound stay the caller's; help and sound may be none.
    ErrorHelpPresenter(QWidget *owner, const MessageTables &tables, Preferences &preferences,
                       HelpHandler *help, AlertSound *sound);

    int ShowHelpMessage(const QString &message, const QString &moreInformation,
                        const QString &whatToDo, int helpTopic, int buttons, int kind) override;
    // The same with an Action button of the given caption added to the buttons.
    int ShowHelpMessageAction(const QString &message, const QString &moreInformation,
                              const QString &whatToDo, int helpTopic, int buttons, int kind,
                              const QString &actionCaption) override;

    void SetOwner(QWidget *owner) { m_owner = owner; }
    // Puts the texts of the language in use on each box before it is shown (its buttons and
    // groups); none: the box's own English texts.
    void SetWindowTexts(std::function<void(QWidget &)> apply) { m_windowTexts = std::move(apply); }

private:
    QWidget *m_owner;
    const MessageTables &m_tables;
    Preferences &m_preferences;
    HelpHandler *m_help;
    AlertSound *m_sound;
    std::function<void(QWidget &)> m_windowTexts;
};

} // namespace kinsheet
