// Writing dates: the thirteen patterns, Legacy triples, pattern detection, and typed dates that
// read back as what was written.
#include "gedcom/dates.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Changes only the format of a default DateSettings, so the names, qualifier words and calendar
// change in use are the built-in ones unless a test edits the returned copy.
DateSettings display(int pattern, char separator = ' ', bool zeros = false)
{
    DateSettings s;
    s.Format = TDateFormat{pattern, QLatin1Char(separator), zeros};
    return s;
}

// Uses EXPECT because ASSERT cannot appear in a function that returns a value. After a failed
// parse the record is still returned, and the caller's checks run on whatever ParseDate left in
// it.
TGenDate parsed(const char *text, const DateSettings &settings)
{
    TGenDate d;
    const DateResult r = ParseDate(d, QString::fromUtf8(text), settings, false);
    EXPECT_TRUE(r.Ok) << text << ": " << qPrintable(r.Message);
    return d;
}

// Typed input is read with pattern 1 (day, short month name, year) whatever pattern the output
// uses, because patterns such as 6 and 12 can be written but not parsed.
const DateSettings kEntry = display(1);

} // namespace

TEST(FormatDate, ExamplesOfTheEnglishDisplay)
{
    const TGenDate christmas = parsed("25 Dec 1999", kEntry);
    EXPECT_EQ(FormatDate(christmas, display(6)), QStringLiteral("25 December 1999"));
    EXPECT_EQ(FormatDate(christmas, display(1)), QStringLiteral("25 Dec 1999"));
    EXPECT_EQ(FormatDate(christmas, display(8)), QStringLiteral("Saturday 25 December 1999"));
    EXPECT_EQ(FormatDate(parsed("AFT Dec 1999", kEntry), GedcomDateSettings(CalendarChange())),
              QStringLiteral("AFT DEC 1999"));
    EXPECT_EQ(FormatDate(parsed("AFT Dec 1999", kEntry), display(1)),
              QStringLiteral("AFT Dec 1999"));
    EXPECT_EQ(FormatDate(parsed("1850", kEntry), display(0)), QStringLiteral("1850"));
    // A known day with an unknown month needs the question mark. Without it, 12 1850 would read
    // back as December 1850, since two parts are taken as month and year.
    EXPECT_EQ(FormatDate(parsed("12 ? 1850", kEntry), display(0)), QStringLiteral("12 ? 1850"));
}

TEST(FormatDate, EveryPatternForFullAndPartialDates)
{
    const TGenDate full = parsed("5 Mar 1850", kEntry);
    const TGenDate monthYear = parsed("Mar 1850", kEntry);
    const TGenDate dayYear = parsed("12 ? 1850", kEntry);
    const TGenDate year = parsed("1850", kEntry);
    // Leading zeros pad the day and leave the month number alone, so 5 March is 05/3/1850 in
    // pattern 0. Partial dates get no weekday in patterns 8 and 9. Patterns 10 and 11 have no
    // place for a day, so 12 ? 1850 shrinks to the bare year there.
    struct Case
    {
        int pattern;
        const char *full, *monthYear, *dayYear, *year;
    } cases[] = {
        {0, "05/3/1850", "3/1850", "12/?/1850", "1850"},
        {1, "05/Mar/1850", "Mar/1850", "12/?/1850", "1850"},
        {2, "3/05/1850", "3/1850", "?/12/1850", "1850"},
        {3, "Mar/05/1850", "Mar/1850", "?/12/1850", "1850"},
        {4, "1850/3/05", "1850/3", "1850/?/12", "1850"},
        {5, "1850/Mar/05", "1850/Mar", "1850/?/12", "1850"},
        {6, "05/March/1850", "March/1850", "12/?/1850", "1850"},
        {7, "March/05/1850", "March/1850", "?/12/1850", "1850"},
        {8, "Tuesday/05/March/1850", "March/1850", "12/?/1850", "1850"},
        {9, "Tuesday/March/05/1850", "March/1850", "?/12/1850", "1850"},
        {10, "Mar/1850", "Mar/1850", "1850", "1850"},
        {11, "1850/Mar", "1850/Mar", "1850", "1850"},
        {12, "1850", "1850", "1850", "1850"},
    };
    for (const Case &c : cases) {
        const DateSettings s = display(c.pattern, '/', true);
        EXPECT_EQ(FormatDate(full, s), QString::fromLatin1(c.full)) << c.pattern;
        EXPECT_EQ(FormatDate(monthYear, s), QString::fromLatin1(c.monthYear)) << c.pattern;
        EXPECT_EQ(FormatDate(dayYear, s), QString::fromLatin1(c.dayYear)) << c.pattern;
        EXPECT_EQ(FormatDate(year, s), QString::fromLatin1(c.year)) << c.pattern;
    }
    // Without leading zeros the day stands as it is.
    EXPECT_EQ(FormatDate(full, display(0, '.')), QStringLiteral("5.3.1850"));
    EXPECT_EQ(FormatDate(parsed("15 Mar 1850", kEntry), display(0, '.', true)),
              QStringLiteral("15.3.1850"));
}

TEST(FormatDate, QualifiersErasPhrasesAndErrors)
{
    // The era closes the text even when the year comes first, as in EST 9999 1 1 BC. The weekday
    // belongs to the typed day: AFT 31 Dec 1 BC is stored as count 4383001, a Saturday, and must
    // be moved back to 4383000 to give Friday.
    struct Case
    {
        const char *typed;
        int pattern;
        const char *shown;
    } cases[] = {
        {"ABT 1850", 6, "ABT 1850"},
        {"BEF 15 Mar 44 BC", 6, "BEF 15 March 44 BC"},
        {"44 BC", 12, "44 BC"},
        {"EST 1 Jan 9999 BC", 4, "EST 9999 1 1 BC"},
        {"AFT 31 Dec 1 BC", 8, "AFT Friday 31 December 1 BC"},
        {"'in his youth", 6, "in his youth"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDate(parsed(c.typed, kEntry), display(c.pattern)),
                  QString::fromUtf8(c.shown))
            << c.typed;

    TGenDate noYear;
    EXPECT_EQ(FormatDate(noYear, display(6)), QStringLiteral("**Error"));
    TGenDate empty;
    // Empty text parses without complaint when no entry is required, but the record then has no
    // known year, so formatting it gives the error text and not an empty string.
    ASSERT_TRUE(ParseDate(empty, QString(), kEntry, false));
    EXPECT_EQ(FormatDate(empty, display(1)), QStringLiteral("**Error"));
    EXPECT_EQ(FormatDate(parsed("1850", kEntry), display(13)), QStringLiteral("**Error"));

    // The display qualifier words are the caller's; a word left empty writes no blank.
    DateSettings words = display(6);
    words.Qualifiers[QualAbout] = QStringLiteral("ca.");
    words.Qualifiers[QualBefore].clear();
    EXPECT_EQ(FormatDate(parsed("ABT 1850", kEntry), words), QStringLiteral("ca. 1850"));
    EXPECT_EQ(FormatDate(parsed("BEF 1850", kEntry), words), QStringLiteral("1850"));
}

TEST(FormatDate, PhraseLengthAndQuoting)
{
    const TGenDate phrase = parsed("'Sometime in the spring", kEntry);
    EXPECT_EQ(FormatDate(phrase, display(6), 8), QStringLiteral("Sometime"));
    EXPECT_EQ(FormatDate(phrase, display(6), 255), QStringLiteral("Sometime in the spring"));
    EXPECT_EQ(FormatDateText(phrase, display(6), false), QStringLiteral("Sometime in the spring"));
    // Quoting puts one apostrophe in front and none behind. That mark is how ParseDate knows a
    // phrase; without it the text would be parsed as a date and could not give an equal record.
    const QString quoted = FormatDateText(phrase, display(6), true);
    EXPECT_EQ(quoted, QStringLiteral("'Sometime in the spring"));
    TGenDate back;
    ASSERT_TRUE(ParseDate(back, quoted, kEntry, false));
    EXPECT_EQ(back, phrase);
    // Dates are never quoted.
    EXPECT_EQ(FormatDateText(parsed("1850", kEntry), display(6), true), QStringLiteral("1850"));
}

TEST(FormatDate, LongWordsAreCutToSixtyCharacters)
{
    // Uncut, this text would have 85 characters: 30 for the qualifier, 21 for the weekday, 21 for
    // the month, 2 for the day, 4 for the year, 2 for BC and 5 blanks. The cut falls at the end,
    // so the qualifier survives whole.
    DateSettings s = display(9);
    s.DayNames.fill(QString(21, QLatin1Char('w')));
    for (TMonthEntry &m : s.Months)
        m.Name = QString(21, QLatin1Char('m'));
    s.Qualifiers[QualEstimated] = QString(30, QLatin1Char('q'));
    const QString text = FormatDate(parsed("EST 12 Mar 1850 BC", kEntry), s);
    EXPECT_EQ(text.size(), 60);
    EXPECT_TRUE(text.startsWith(QString(30, QLatin1Char('q')) + QLatin1Char(' ')));
}

TEST(FormatDate, HostileRecordsStayInBounds)
{
    for (std::int32_t n : {std::int32_t(-2147483647 - 1), -1, 0, 2147483646}) {
        // There are five qualifier words, indexed 0 to 4, so 200 would reach far past the table if
        // it were used as an index unchecked.
        for (std::uint8_t q : {std::uint8_t(0), std::uint8_t(4), std::uint8_t(200)}) {
            TGenDate d;
            d.DayNumber = n;
            d.Qualifier = q;
            d.DayUnknown = d.MonthUnknown = d.YearUnknown = false;
            for (int pattern = 0; pattern < kDatePatternCount; ++pattern)
                EXPECT_LE(FormatDate(d, display(pattern)).size(), 60);
        }
    }
}

TEST(FormatDate, TypedDatesReadBackInEveryParsablePattern)
{
    // The list holds the step from 1 BC to 1 AD, the Julian leap day of 1700, both sides of the
    // September 1752 change and the outermost years. AFT 31 Dec 1 BC is stored on the count of 1
    // Jan 1, so its era survives only if the shift is undone first.
    const char *dates[] = {"12 Mar 1850",    "Mar 1850",       "1850",          "12 ? 1850",
                           "ABT 1 Jan 1",    "AFT 31 Dec 1 BC", "BEF Feb 44 BC", "EST 9999",
                           "29 Feb 1700",    "2 Sep 1752",     "14 Sep 1752",   "AFT 14 Sep 1752",
                           "1 Jan 9999 BC"};
    const char separators[] = {' ', '-', '.', '/'};
    for (int pattern = 0; pattern < kParsablePatternCount; ++pattern) {
        for (char sep : separators) {
            for (bool zeros : {false, true}) {
                const DateSettings s = display(pattern, sep, zeros);
                for (const char *typed : dates) {
                    const TGenDate d = parsed(typed, kEntry);
                    const QString text = FormatDate(d, s);
                    TGenDate back;
                    const DateResult r = ParseDate(back, text, s, false);
                    ASSERT_TRUE(r.Ok) << typed << " as " << qPrintable(text) << ": "
                                      << qPrintable(r.Message);
                    EXPECT_EQ(back, d) << typed << " as " << qPrintable(text);
                }
            }
        }
    }
}

TEST(FormatDateParts, LegacyTriples)
{
    // Zero means unknown for the day and the month, while a zero year gives the error text even if
    // the rest is known. Month 13 is treated as unknown. The triple is not checked as a date: 31
    // February is written as it stands and merely loses its weekday.
    struct Case
    {
        int day, month, year;
        bool ad;
        int pattern;
        const char *shown;
    } cases[] = {
        {5, 3, 1850, true, 6, "5 March 1850"},
        {0, 3, 1850, true, 6, "March 1850"},
        {12, 0, 1850, true, 6, "12 ? 1850"},
        {0, 0, 1850, true, 1, "1850"},
        {0, 0, 0, true, 6, "**Error"},
        {12, 3, 0, true, 6, "**Error"},
        {25, 12, 1999, true, 8, "Saturday 25 December 1999"},
        {25, 12, 1999, true, 9, "Saturday December 25 1999"},
        {0, 12, 1999, true, 8, "December 1999"},
        {15, 3, 44, false, 6, "15 March 44 BC"},
        {0, 0, 44, false, 12, "44 BC"},
        {31, 12, 1, false, 8, "Friday 31 December 1 BC"},
        {12, 13, 1850, true, 6, "12 ? 1850"},
        // A day the calendar change dropped gets no weekday.
        {5, 9, 1752, true, 8, "5 September 1752"},
        {31, 2, 1850, true, 8, "31 February 1850"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateParts(c.day, c.month, c.year, c.ad, display(c.pattern)),
                  QString::fromLatin1(c.shown))
            << c.day << "." << c.month << "." << c.year << " pattern " << c.pattern;
}

TEST(FormatDateParts, WritesTheEraOnceOrLeavesItToTheCaller)
{
    for (int pattern = 0; pattern < kDatePatternCount; ++pattern) {
        const QString text = FormatDateParts(15, 3, 44, false, display(pattern));
        EXPECT_TRUE(text.endsWith(QLatin1String(" BC"))) << qPrintable(text);
        EXPECT_EQ(text.count(QLatin1String("BC")), 1) << qPrintable(text);
        // With the last argument false the era is left out. As it is written last in the
        // year-first patterns too, the caller can add it at the end.
        const QString bare = FormatDateParts(15, 3, 44, false, display(pattern), false);
        EXPECT_FALSE(bare.contains(QLatin1String("BC"))) << qPrintable(bare);
        EXPECT_EQ(bare + QLatin1String(" BC"), text);
    }
}

TEST(FormatDateParts, AgreesWithFormattingTheParsedDate)
{
    struct Triple
    {
        int day, month, year;
        bool ad;
    } triples[] = {{5, 3, 1850, true},  {0, 3, 1850, true},  {12, 0, 1850, true},
                   {0, 0, 1850, true},  {2, 9, 1752, true},  {14, 9, 1752, true},
                   {29, 2, 1700, true}, {15, 3, 44, false},  {31, 12, 1, false}};
    for (const Triple &t : triples) {
        QString typed = QString::number(t.day ? t.day : 0);
        // Unknown parts are typed as question marks because ParseDate refuses a day or month of 0.
        // The triple 12, 0, 1850 becomes 12 ? 1850, which pattern 0 reads back.
        typed = (t.day ? QString::number(t.day) : QStringLiteral("?")) + QLatin1Char(' ')
            + (t.month ? QString::number(t.month) : QStringLiteral("?")) + QLatin1Char(' ')
            + QString::number(t.year) + (t.ad ? QString() : QStringLiteral(" BC"));
        TGenDate d;
        ASSERT_TRUE(ParseDate(d, typed, display(0), false)) << qPrintable(typed);
        for (int pattern = 0; pattern < kDatePatternCount; ++pattern) {
            const DateSettings s = display(pattern, '-', pattern % 3 == 0);
            EXPECT_EQ(FormatDateParts(t.day, t.month, t.year, t.ad, s), FormatDate(d, s))
                << qPrintable(typed) << " pattern " << pattern;
        }
    }
}

TEST(DatePattern, TextsAndDetection)
{
    // The leading-zeros setting leaves no trace in the pattern text, which is why detection below
    // reports it as off.
    EXPECT_EQ(DatePattern(TDateFormat{0, QLatin1Char('.'), true}), QStringLiteral("DD.MM.YYYY"));
    EXPECT_EQ(DatePattern(TDateFormat{8, QLatin1Char(' '), false}),
              QStringLiteral("WWWW DD MMMM YYYY"));
    EXPECT_EQ(DatePattern(TDateFormat{11, QLatin1Char('-'), false}), QStringLiteral("YYYY-MMM"));
    EXPECT_EQ(DatePattern(TDateFormat{12, QLatin1Char('-'), false}), QStringLiteral("YYYY"));
    EXPECT_TRUE(DatePattern(TDateFormat{13, QLatin1Char(' '), false}).isEmpty());
    EXPECT_TRUE(DatePattern(TDateFormat{-1, QLatin1Char(' '), false}).isEmpty());

    for (int pattern = 0; pattern < kDatePatternCount; ++pattern) {
        // A separator may be one of the pattern's own letters: pattern 0 with D gives DDDMMDYYYY,
        // which must still come apart into DD, D, MM, D and YYYY.
        for (char sep : {' ', '-', '.', '?', 'D'}) {
            const TDateFormat f{pattern, QLatin1Char(sep), false};
            const std::optional<TDateFormat> found = DetectDatePattern(DatePattern(f));
            ASSERT_TRUE(found) << qPrintable(DatePattern(f));
            EXPECT_EQ(found->Pattern, pattern) << qPrintable(DatePattern(f));
            // Pattern 12 is just YYYY, with no separator in the text to recover.
            if (pattern != 12) {
                EXPECT_EQ(found->Separator, QLatin1Char(sep)) << qPrintable(DatePattern(f));
            }
            EXPECT_FALSE(found->LeadingZeros);
        }
    }
    // The whole text has to match: a short year, lower case, a fifth Y, or a blank or separator
    // left at the end makes detection fail.
    for (const char *text : {"", "DD MM YY", "dd mm yyyy", "DD MM YYYY ", "YYYYY", "MMM-YYYY-"})
        EXPECT_FALSE(DetectDatePattern(QString::fromLatin1(text))) << text;
}
