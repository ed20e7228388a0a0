/*
 * Builds the caption and hint tables of the windows in one language and writes them out as the
 * text of a language file. CaptionTables gathers the main window's table, the message box's table
 * and then those of the dialogs. LanguageFileText walks that result and turns each window into one
 * section of captions and one of hints. The language flag given to either function is passed down
 * to the builders, so a whole table set is made for a single language.
 */
#include "window_captions.h"

#include "commands.h"
#include "dialog_captions.h"

#include "base/win1252.h"

#include <QHash>

namespace kinsheet {

namespace {

WindowCaptions mainFormCaptions(bool german)
{
    // The values point into the vector GermanMainFormTexts returns by reference, so they hold only
    // while that vector is unchanged. Should a name occur twice, the later entry wins.
    QHash<QString, const GermanCommandText *> de;
    for (const GermanCommandText &t : GermanMainFormTexts())
        de.insert(QString::fromLatin1(t.Name), &t);
    // English is used in three cases: English was asked for, the name has no German entry, or the
    // entry's wanted text is null, as a menu's hint is.
    auto text = [&](const char *name, const char *english, bool hint) {
        const GermanCommandText *g = german ? de.value(QString::fromLatin1(name)) : nullptr;
        const char *chosen = g ? (hint ? g->Hint : g->Caption) : english;
        return QString::fromUtf8(chosen ? chosen : english);
    };
    WindowCaptions w;
    w.Window = QStringLiteral("MainForm");
    for (const MenuInfo &m : MenuTable())
        w.Captions.push_back({QString::fromLatin1(m.Name), text(m.Name, m.Caption, false)});
    for (const CommandInfo &c : CommandTable()) {
        w.Captions.push_back({QString::fromLatin1(c.Name), text(c.Name, c.Caption, false)});
        w.Hints.push_back({QString::fromLatin1(c.Name), text(c.Name, c.Hint, true)});
    }
    return w;
}

// The message box: the small buttons (captions and hints), the two groups and the row of buttons.
// The Action button takes the caption its message gives.
struct BoxText
{
    const char *component, *english, *german;
    bool hint;
};
constexpr BoxText kErrorHelpTexts[] = {
    {"BeepButton", "Beep", "Ton", false},
    {"MoreInfoButton", "More info", "Mehr Info", false},
    {"HelpButton", "Help", "Hilfe", false},
    {"MoreInfoGroup", "More information", "Weitere Informationen", false},
    {"WhatToDoGroup", "What you should do", "Was Sie tun sollten", false},
    {"OKButton", "OK", "OK", false},
    {"YesButton", "&Yes", "&Ja", false},
    {"NoButton", "&No", "&Nein", false},
    {"CancelButton", "Cancel", "Abbrechen", false},
    {"BeepButton", "Beep", "Ton", true},
    {"MoreInfoButton", "More info", "Mehr Info", true},
    {"HelpButton", "Help", "Hilfe", true},
};

WindowCaptions errorHelpCaptions(bool german)
{
    WindowCaptions w;
    w.Window = QStringLiteral("ErrorHelpForm");
    // A button with a hint has two rows: BeepButton's row with false goes to Captions, its row
    // with true to Hints.
    for (const BoxText &t : kErrorHelpTexts) {
        CaptionText c {QString::fromLatin1(t.component),
                       QString::fromUtf8(german ? t.german : t.english)};
        (t.hint ? w.Hints : w.Captions).push_back(std::move(c));
    }
    return w;
}

void appendLine(QByteArray &out, const QString &line)
{
    // Texts outside Windows-1252 would not survive the file; the tables hold none.
    out += EncodeWin1252(line);
    out += "\r\n";
}

} // namespace

std::vector<WindowCaptions> CaptionTables(bool german)
{
    std::vector<WindowCaptions> tables {mainFormCaptions(german), errorHelpCaptions(german)};
    for (WindowCaptions &w : DialogCaptionTables(german))
        tables.push_back(std::move(w));
    return tables;
}

QByteArray LanguageFileText(bool german)
{
    QByteArray out;
    appendLine(out,
               german ? QStringLiteral("; Kinsheet - Deutsch")
                      : QStringLiteral("; Kinsheet - English"));
    for (const WindowCaptions &w : CaptionTables(german)) {
        // An empty line goes before each section. The message box, for example, gives an empty
        // line, "[ErrorHelpForm]", "BeepButton=Beep" and so on, then another empty line and
        // "[ErrorHelpForm_hints]".
        appendLine(out, QString());
        appendLine(out, QLatin1Char('[') + w.Window + QLatin1Char(']'));
        if (!w.FormCaption.isEmpty())
            appendLine(out, QStringLiteral("Form_Caption=") + w.FormCaption);
        for (const CaptionText &c : w.Captions)
            appendLine(out, c.Component + QLatin1Char('=') + c.Text);
        appendLine(out, QString());
        // The hints header is written even when the window has no hints.
        appendLine(out, QLatin1Char('[') + w.Window + QStringLiteral("_hints]"));
        for (const CaptionText &h : w.Hints)
            appendLine(out, h.Component + QLatin1Char('=') + h.Text);
    }
    return out;
}

} // namespace kinsheet
