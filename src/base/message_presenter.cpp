// Formatting of message texts and showing one slot of the message tables.
#include "message_presenter.h"

#include "message_tables.h"

namespace kinsheet {

QString FormatMessage(const QString &text, std::initializer_list<QString> args)
{
    QString out;
    out.reserve(text.size());
    auto arg = args.begin();
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0 || arg == args.end())
            break;
        out += QStringView(text).mid(from, at - from);
        out += *arg++;
        from = at + 2;
    }
    out += QStringView(text).mid(from);
    return out;
}

int ShowMessageSlot(MessagePresenter &presenter, const MessageTables &tables, int slot,
                    std::initializer_list<QString> textArgs, std::initializer_list<QString> whyArgs,
                    int buttons, int kind, int helpTopic)
{
    return presenter.ShowHelpMessage(FormatMessage(tables.MsgText(slot), textArgs),
                                     FormatMessage(tables.MsgWhy(slot), whyArgs),
                                     tables.MsgDo(slot), helpTopic, buttons, kind);
}

QString NotEnoughMemoryText(const MessageTables &tables, const QString &operation)
{
    return FormatMessage(tables.MsgText(MsgNotEnoughMemory), {operation});
}

void ShowNotEnoughMemory(MessagePresenter &presenter, const MessageTables &tables,
                         const QString &operation)
{
    ShowMessageSlot(presenter, tables, MsgNotEnoughMemory, {operation}, {operation}, BtnOk,
                    MsgError);
}

} // namespace kinsheet
