/*
 * Translates between language codes, tags, display names and desktop locales. Lookups by code
 * index one constant table directly, while the lookup by tag searches it. An unknown tag or locale
 * gives 0, which the lookups by code answer with an empty string.
 */
#include "languages.h"

namespace kinsheet {

namespace {

// Rows must stay in code order, because code - 1 is the index.
constexpr LanguageInfo kLanguages[5] = {
    {LangEnglish, "en", "English"}, {LangGerman, "de", "Deutsch"},  {LangDanish, "da", "Dansk"},
    {LangNorwegian, "no", "Norsk"}, {LangSwedish, "sv", "Svenska"},
};

} // namespace

const LanguageInfo (&Languages())[5]
{
    return kLanguages;
}

int LanguageFromTag(QStringView tag)
{
    // Only a whole tag matches, after trimming and lowering case: " DE " gives German, but "de-AT"
    // gives 0.
    const QString folded = tag.trimmed().toString().toLower();
    if (folded == QLatin1String("nb") || folded == QLatin1String("nn"))
        return LangNorwegian;
    for (const LanguageInfo &l : kLanguages)
        if (folded == QLatin1String(l.tag))
            return l.code;
    return 0;
}

QString LanguageTag(int code)
{
    return IsLanguageCode(code) ? QString::fromLatin1(kLanguages[code - 1].tag) : QString();
}

QString LanguageName(int code)
{
    return IsLanguageCode(code) ? QString::fromUtf8(kLanguages[code - 1].name) : QString();
}

int LanguageFromLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::English:
        return LangEnglish;
    case QLocale::German:
        return LangGerman;
    case QLocale::Danish:
        return LangDanish;
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk:
        return LangNorwegian;
    case QLocale::Swedish:
        return LangSwedish;
    default:
        return 0;
    }
}

} // namespace kinsheet
