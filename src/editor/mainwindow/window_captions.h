// The captions and hints of the windows as tables, in English and German: the windows take
// their English texts from them, and the language files are written from them, so the two
// cannot drift apart.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace kinsheet {

struct CaptionText
{
    QString Component; // the object name
    QString Text;
};

struct WindowCaptions
{
    QString Window; // the window's object name: its section in the language file
    QString FormCaption; // empty: the window makes its own caption
    std::vector<CaptionText> Captions;
    std::vector<CaptionText> Hints;
};

// The German captions and hints of the main window's commands and menus, by object name.
struct GermanCommandText
{
    const char *Name;
    const char *Caption;
    const char *Hint; // null for a menu
};
const std::vector<GermanCommandText> &GermanMainFormTexts();

// Every window with caption tables, in the order the language file is applied; German or
// English.
std::vector<WindowCaptions> CaptionTables(bool german);

// A language file with the tables' texts: Windows-1252, lines ending in CR LF.
QByteArray LanguageFileText(bool german);

} // namespace kinsheet
