// The three-part message box as an interface: the GUI shows a dialog, the CLI prints, tests script.
#pragma once

#include <QString>

namespace kinsheet {

class MessageTables;

enum MessageKind { MsgWarning = 0, MsgError = 1, MsgInformation = 2, MsgConfirm = 3 };

// Button bits and the results a box returns.
enum MessageButton {
    BtnYes = 1 << 0,
    BtnNo = 1 << 1,
    BtnOk = 1 << 2,
    BtnCancel = 1 << 3,
    BtnAction = 1 << 5,
};
enum MessageResult { ResultOk = 1, ResultCancel = 2, ResultAction = 4, ResultYes = 6, ResultNo = 7 };

class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    virtual int ShowHelpMessage(const QString &message, const QString &moreInformation,
                                const QString &whatToDo, int helpTopic, int buttons, int kind)
        = 0;
    // The same box with an Action button of the given caption (bit 5 is added to the buttons);
    // a presenter that cannot label buttons shows the plain box.
    virtual int ShowHelpMessageAction(const QString &message, const QString &moreInformation,
                                      const QString &whatToDo, int helpTopic, int buttons,
                                      int kind, const QString &actionCaption)
    {
        Q_UNUSED(actionCaption);
        return ShowHelpMessage(message, moreInformation, whatToDo, helpTopic, buttons | BtnAction,
                               kind);
    }
};

// Replaces each "%s" in turn with the next argument, as the message texts expect.
QString FormatMessage(const QString &text, std::initializer_list<QString> args);

// Shows the three texts of one message slot, each formatted with its own arguments.
int ShowMessageSlot(MessagePresenter &presenter, const MessageTables &tables, int slot,
                    std::initializer_list<QString> textArgs, std::initializer_list<QString> whyArgs,
                    int buttons, int kind, int helpTopic = 0);

// An allocation that failed ends the operation it happened in, not the program: the operation is
// named in the words of the message ("open the chart", "import the GEDCOM file").
constexpr int MsgNotEnoughMemory = 67;
QString NotEnoughMemoryText(const MessageTables &tables, const QString &operation);
void ShowNotEnoughMemory(MessagePresenter &presenter, const MessageTables &tables,
                         const QString &operation);

} // namespace kinsheet
