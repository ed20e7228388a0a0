// The message presenter of the GUI: a message box with the explanation and the advice in its
// details, and the buttons of the bit set.
#pragma once

#include "base/message_presenter.h"

class QWidget;

namespace kinsheet {

class WidgetPresenter final : public MessagePresenter
{
public:
    explicit WidgetPresenter(QWidget *parent)
        : m_parent(parent)
    {
    }
    int ShowHelpMessage(const QString &message, const QString &moreInformation,
                        const QString &whatToDo, int helpTopic, int buttons, int kind) override;
    int ShowHelpMessageAction(const QString &message, const QString &moreInformation,
                              const QString &whatToDo, int helpTopic, int buttons, int kind,
                              const QString &actionCaption) override;

private:
    int show(const QString &message, const QString &moreInformation, const QString &whatToDo,
             int buttons, int kind, const QString &actionCaption);
    QWidget *m_parent;
};

} // namespace kinsheet
