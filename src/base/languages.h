// The five user-interface languages: their codes, the short tags of the command line, the names
// they give themselves, and which of them a desktop locale asks for.
#pragma once

#include "message_tables.h"

#include <QLocale>
#include <QString>
#include <QStringView>

namespace kinsheet {

struct LanguageInfo
{
    int code; // LanguageCode
    const char *tag; // "en", "de", "da", "no", "sv"
    const char *name; // in the language itself: "English", "Deutsch", ...
};

// The five languages in code order.
const LanguageInfo (&Languages())[5];

constexpr bool IsLanguageCode(int code)
{
    return code >= FirstLanguage && code <= LastLanguage;
}
// The code of a tag ("nb" and "nn" count as Norwegian), 0 for any other text.
int LanguageFromTag(QStringView tag);
QString LanguageTag(int code); // empty for codes outside the five
QString LanguageName(int code);
// The language of a desktop locale when it is one of the five, else 0.
int LanguageFromLocale(const QLocale &locale);

} // namespace kinsheet
