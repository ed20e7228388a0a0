// A plain QMessageBox stands in for the three-part message box until the main window has its own.
#include "widget_presenter.h"

#include <QMessageBox>
#include <QPushButton>

namespace kinsheet {

// Shows a modal QMessageBox and turns the button pressed into a result code. Both public methods
// end in show(), which maps kind to title and icon, the bit set to standard buttons, and the
// answer back. The help topic is not used, so its parameter has no name here.
int WidgetPresenter::ShowHelpMessage(const QString &message, const QString &moreInformation,
                                     const QString &whatToDo, int, int buttons, int kind)
{
    return show(message, moreInformation, whatToDo, buttons, kind, QString());
}

// Sets BtnAction whatever the caller passed, since show() adds the captioned button only with that
// bit and a caption that isn't empty.
int WidgetPresenter::ShowHelpMessageAction(const QString &message, const QString &moreInformation,
                                           const QString &whatToDo, int, int buttons, int kind,
                                           const QString &actionCaption)
{
    return show(message, moreInformation, whatToDo, buttons | BtnAction, kind, actionCaption);
}

int WidgetPresenter::show(const QString &message, const QString &moreInformation,
                          const QString &whatToDo, int buttons, int kind,
                          const QString &actionCaption)
{
    // Both arrays are indexed by kind, 0 to 3, and must keep the same order and length; a new kind
    // also needs the bound in known raised.
    static const char *const captions[] = {"Warning", "ERROR", "Information", "Confirm"};
    static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Information, QMessageBox::Question};
    QMessageBox box(m_parent);
    const bool known = kind >= 0 && kind <= 3;
    box.setWindowTitle(known ? QString::fromLatin1(captions[kind]) : QString());
    box.setIcon(known ? icons[kind] : QMessageBox::NoIcon);
    QString text = message;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(text);
    // The explanation and the advice are parted by a blank line only when both are there.
    QString details = moreInformation;
    if (!whatToDo.isEmpty())
        details += (details.isEmpty() ? QString() : QStringLiteral("\n\n")) + whatToDo;
    if (!details.isEmpty())
        box.setInformativeText(details);
    QMessageBox::StandardButtons shown;
    if (buttons & BtnOk)
        shown |= QMessageBox::Ok;
    if (buttons & BtnYes)
        shown |= QMessageBox::Yes;
    if (buttons & BtnNo)
        shown |= QMessageBox::No;
    if (buttons & BtnCancel)
        shown |= QMessageBox::Cancel;
    // A set without standard buttons gets Ok, unless the action bit is present.
    box.setStandardButtons(shown || (buttons & BtnAction) ? shown : QMessageBox::Ok);
    QPushButton *action = nullptr;
    if ((buttons & BtnAction) && !actionCaption.isEmpty()) {
        action = box.addButton(actionCaption, QMessageBox::ActionRole);
    }
    // The first match wins: Yes with No and Cancel makes Yes the default.
    box.setDefaultButton(buttons & BtnOk           ? QMessageBox::Ok
                             : buttons & BtnYes    ? QMessageBox::Yes
                             : buttons & BtnCancel ? QMessageBox::Cancel
                                                   : QMessageBox::No);
    const int pressed = box.exec();
    // The action button is no standard button, so exec()'s return value can't identify it; the
    // clicked button has to be compared before the switch.
    if (action && box.clickedButton() == action)
        return ResultAction;
    switch (pressed) {
    case QMessageBox::Yes:
        return ResultYes;
    case QMessageBox::No:
        return ResultNo;
    case QMessageBox::Cancel:
        return ResultCancel;
    default:
        return ResultOk;
    }
}

} // namespace kinsheet
