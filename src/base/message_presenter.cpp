// Formatting of message texts and showing one slot of the message tables.
#include "message_presenter.h"

#include "message_tables.h"

namespace kinsheet {

// Fills the placeholders of stored message texts and passes the result to a presenter.
// ShowMessageSlot formats the main text and the explanation separately, so each starts at its own
// first argument, and it returns the presenter's answer unchanged. The out-of-memory functions
// first put the operation into the loaded language and then format it the same way. Nothing here
// loads a language, so the tables must already hold the wanted one.
QString FormatMessage(const QString &text, std::initializer_list<QString> args)
{
    QString out;
    out.reserve(text.size());
    auto arg = args.begin();
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        // Placeholders left over when the arguments run out stay in the text as "%s"; arguments
        // left over are dropped.
        if (at < 0 || arg == args.end())
            break;
        out += QStringView(text).mid(from, at - from);
        out += *arg++;
        // The search goes on in the template and not in the inserted argument, so a file name that
        // itself contains "%s" does not use up the next argument.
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

namespace {

// The operations the window names when memory runs out, in the words each language's message
// ("... to %s") takes; an operation not listed stays as it was given.
struct OperationWords
{
    const char *english;
    const char *words[4]; // German, Danish, Norwegian, Swedish
};
const OperationWords kOperations[] = {
    {"finish the command",
     {"den Befehl abzuschließen", "afslutte kommandoen", "fullføre kommandoen",
      "slutföra kommandot"}},
    {"open the chart",
     {"die Tafel zu öffnen", "åbne tavlen", "åpne tavlen", "öppna tavlan"}},
    {"save the chart",
     {"die Tafel zu speichern", "gemme tavlen", "lagre tavlen", "spara tavlan"}},
    {"import the GEDCOM file",
     {"die GEDCOM-Datei zu importieren", "importere GEDCOM-filen", "importere GEDCOM-filen",
      "importera GEDCOM-filen"}},
    {"build the chart",
     {"die Tafel aufzubauen", "opbygge tavlen", "bygge tavlen", "bygga upp tavlan"}},
};

QString operationIn(const MessageTables &tables, const QString &operation)
{
    const int language = tables.Language();
    // English, code 1, lies below the range and keeps the operation as given. The bounds also keep
    // the index below within the four words.
    if (language < LangGerman || language > LangSwedish)
        return operation;
    for (const OperationWords &o : kOperations) {
        // The match is exact, case included. Danish, code 3, gives index 3 - 2 = 1, so "open the
        // chart" becomes "åbne tavlen".
        if (operation == QLatin1String(o.english))
            return QString::fromUtf8(o.words[language - LangGerman]);
    }
    return operation;
}

} // namespace

QString NotEnoughMemoryText(const MessageTables &tables, const QString &operation)
{
    return FormatMessage(tables.MsgText(MsgNotEnoughMemory), {operationIn(tables, operation)});
}

void ShowNotEnoughMemory(MessagePresenter &presenter, const MessageTables &tables,
                         const QString &operation)
{
    // Looked up once but passed twice, because the text and the explanation both name the
    // operation and each is formatted from its own list.
    const QString words = operationIn(tables, operation);
    ShowMessageSlot(presenter, tables, MsgNotEnoughMemory, {words}, {words}, BtnOk, MsgError);
}

} // namespace kinsheet
