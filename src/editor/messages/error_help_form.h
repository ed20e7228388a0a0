// The program's message box: the message with its icon, "More information" and "What you should
// do" sections that open on request, a Help button for the message's topic and the buttons the
// caller asks for.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kinsheet {

class AlertSound;
class HelpHandler;
class MessageTables;

class TErrorHelpForm final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 424;
    static constexpr int ButtonWidth = 75;
    static constexpr int ButtonHeight = 25;
    static constexpr int ButtonGap = 16;
    // A message of this many lines or more gets a scroll bar.
    static constexpr int ScrollLines = 8;

    // The help handler and the sound are not owned; either may be none.
    TErrorHelpForm(const MessageTables &tables, HelpHandler *help, AlertSound *sound,
                   QWidget *owner = nullptr);

    // Prepares the box for one message. The Action button takes its caption when one is given.
    void Prepare(const QString &message, const QString &moreInformation, const QString &whatToDo,
                 int helpTopic, int buttons, int kind, const QString &actionCaption = {});

    // The states of the "Beep" and "More info" toggles, which the preferences keep.
    void SetBeep(bool on);
    bool Beep() const;
    void SetMoreInfo(bool on);
    bool MoreInfo() const;
    // Whether this message has the "More info" toggle at all.
    bool HasDetails() const;

    int Kind() const { return m_kind; }
    QPushButton *DefaultButton() const { return m_default; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWidgets();
    QPushButton *addButton(const char *name, const QString &caption, int result);
    void setExpanded(bool expanded);
    void layoutButtons(int buttons);
    int messageLineCount(const QString &message) const;

    const MessageTables &m_tables;
    HelpHandler *m_help;
    AlertSound *m_sound;
    int m_kind = -1;
    int m_helpTopic = 0;
    int m_clientWidth = ClientWidth;
    QPushButton *m_default = nullptr;

    QLabel *m_icon = nullptr;
    QPlainTextEdit *m_message = nullptr;
    QToolButton *m_beep = nullptr;
    QToolButton *m_moreInfo = nullptr;
    QToolButton *m_helpButton = nullptr;
    QGroupBox *m_moreGroup = nullptr;
    QPlainTextEdit *m_moreMemo = nullptr;
    QGroupBox *m_whatGroup = nullptr;
    QPlainTextEdit *m_whatMemo = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_action = nullptr;
};

} // namespace kinsheet
