/*
 * Checks that ShortDate writes a date in a locale's short form with a four-digit year, and that
 * WithFullYear widens year fields and nothing else in a format. The first test also parses the
 * shown text back with ShortDateFormat, so display and input have to agree on one format.
 */
#include "base/short_date.h"

#include <gtest/gtest.h>

using namespace kinsheet;

// Several of these locales write two-digit years in their own short format; the output never
// does, and keeps each locale's order and separators.
TEST(ShortDate, EveryLocaleShowsTheWholeYear)
{
    // Day and month differ and are both below ten, so a swapped order or a lost leading zero shows
    // up in the text.
    const QDate date(2027, 1, 2);
    const struct
    {
        const char *locale, *shown;
    } cases[] = {
        {"en_US", "1/2/2027"},   {"de_DE", "02.01.2027"},  {"da_DK", "02.01.2027"},
        {"nb_NO", "02.01.2027"}, {"sv_SE", "2027-01-02"},  {"en_GB", "02/01/2027"},
        {"fr_FR", "02/01/2027"}, {"ko_KR", "2027. 1. 2."},
    };
    for (const auto &c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        const QString shown = ShortDate(date, locale);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.locale;
        // The year is taken out first because 2027 itself ends in 27.
        EXPECT_FALSE(QString(shown).remove(QStringLiteral("2027")).contains(QStringLiteral("27")))
            << c.locale << ": " << qPrintable(shown);
        EXPECT_EQ(locale.toDate(shown, ShortDateFormat(locale)), date) << c.locale;
    }
}

TEST(ShortDate, OnlyYearFieldsAreWidened)
{
    const struct
    {
        // Quoted text is literal: the yy inside 'o''clock yy' stays, as the doubled quote does not
        // end the literal. A '' outside a literal is one quote character, so the yy after it is
        // still a field.
        const char *format, *widened;
    } cases[] = {
        {"d.M.yy", "d.M.yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"dd/MM/y", "dd/MM/yyyy"},
        {"'year' yy", "'year' yyyy"},
        {"d 'o''clock yy' yy", "d 'o''clock yy' yyyy"},
        {"''yy", "''yyyy"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithFullYear(QString::fromLatin1(c.format)), QString::fromLatin1(c.widened))
            << c.format;
}
