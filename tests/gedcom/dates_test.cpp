// Reading dates: the day count across BC/AD and the calendar changes, the parser and its
// messages, the stored image, and GEDCOM values.
#include "base/message_tables.h"
#include "gedcom/dates.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// A default DateSettings holds pattern 6, which ParseDate refuses with kFormatInvalid, so parser
// tests cannot run on plain defaults. This helper switches to pattern 1 with blanks, the "12 Mar
// 1850" order. Without an argument the calendar behaves like the English one: 5 Sep 1752 then
// falls in the gap.
DateSettings entrySettings(const CalendarChange &calendar = CalendarChange())
{
    DateSettings s;
    s.Format = TDateFormat{1, QLatin1Char(' '), false};
    s.Calendar = calendar;
    return s;
}

// Starts from entrySettings so that only pattern and separator differ between table rows; month
// names and qualifier words keep their defaults. QLatin1Char widens the plain char, so separators
// here must be Latin-1.
DateSettings withFormat(int pattern, char separator, const CalendarChange &calendar = {})
{
    DateSettings s = entrySettings(calendar);
    s.Format = TDateFormat{pattern, QLatin1Char(separator), false};
    return s;
}

// Parses text that must succeed and also checks that success leaves no message behind. The checks
// are EXPECT because the fatal ASSERT macros return without a value and so compile only in void
// functions. After a failed parse d is still returned, and the caller's own comparisons run on it.
// Some tests call this for its checks alone and drop the result.
TGenDate parsed(const QString &text, const DateSettings &settings)
{
    TGenDate d;
    const DateResult r = ParseDate(d, text, settings, false);
    EXPECT_TRUE(r.Ok) << qPrintable(text) << ": " << qPrintable(r.Message);
    EXPECT_TRUE(r.Message.isEmpty());
    return d;
}

// The counterpart of parsed(): the text must be refused, and the message is handed back for the
// caller to compare. The required argument matters for blank text, which is accepted when no entry
// is demanded and refused with kEntryRequired when one is.
QString failure(const QString &text, const DateSettings &settings, bool required = false)
{
    TGenDate d;
    const DateResult r = ParseDate(d, text, settings, required);
    EXPECT_FALSE(r.Ok) << qPrintable(text);
    return r.Message;
}

// The first number is FirstGregorianDay, the second LastJulianDay. Both are counted by Gregorian
// rules, even the Julian label: 2 Sep 1752 gives 5022787 that way, though its true Julian count is
// 5022798. The labels whose Gregorian counts lie strictly between the two, 5022788 to 5022798, are
// the eleven dropped days from 3 to 13 September.
constexpr CalendarChange kEnglish{5022799, 5022787};
constexpr CalendarChange kGerman{4960870, 4960859};
// The two numbers are 13 apart while the reckonings differ by only 10 days before this change, so
// the last Julian day and the first Gregorian day are not neighbours in the count. The Danish test
// below relies on this.
constexpr CalendarChange kDanish{5003611, 5003598};
constexpr CalendarChange kSwedish{5022967, 5022955};
// The papal change: Thursday 4 October 1582 (Julian) was followed by Friday 15 October.
constexpr CalendarChange kPapal{4960738, 4960727};

} // namespace

TEST(DayCount, FixedPointsOfTheCount)
{
    // Each row gives a label, the calendar to read it under, and the expected count and reckoning.
    // 2 Sep 1752 appears twice: 5022798 as a Julian label under the English change, 5022787 when
    // read as Gregorian, 11 days apart. The rows for 31 Dec 1 BC and 1 Jan 1 AD have neighbouring
    // counts, which shows that there is no year 0 between them.
    struct Case
    {
        int day, month, year;
        bool ad;
        CalendarChange calendar;
        std::int64_t count;
        bool julian;
    } cases[] = {
        {1, 1, 2000, true, kEnglish, 5113122, false},
        {31, 12, 1, false, kEnglish, 4383000, true},
        {1, 1, 1, true, kEnglish, 4383001, true},
        {4, 10, 1582, true, kEnglish, 4960737, true},
        {15, 10, 1582, true, kAllGregorian, 4960738, false},
        {14, 9, 1752, true, kEnglish, 5022799, false},
        {2, 9, 1752, true, kEnglish, 5022798, true},
        {2, 9, 1752, true, kAllGregorian, 5022787, false},
        {1, 1, 1900, true, kEnglish, 5076598, false},
    };
    for (const Case &c : cases) {
        // Starting from the opposite of the expected value makes the check below fail if DayCount
        // leaves its output argument unwritten.
        bool julian = !c.julian;
        EXPECT_EQ(DayCount(DateParts{c.day, c.month, c.year, c.ad}, c.calendar, &julian), c.count)
            << c.day << "." << c.month << "." << c.year << (c.ad ? "" : " BC");
        EXPECT_EQ(julian, c.julian) << c.day << "." << c.month << "." << c.year;
    }
}

TEST(DayCount, LeapYearsOfBothReckoningsAndBothEras)
{
    // BC years are shifted by one before the usual rules apply, because 1 BC directly precedes 1
    // AD. 1 BC acts as year 0 and 5 BC as -4, both leap; 4 BC acts as -3 and is not. In the
    // Gregorian rows 101 BC acts as -100, a century without a leap day, while 401 BC acts as -400
    // and has one. Julian 101 BC is leap, since that reckoning has no century exception.
    struct Case
    {
        int year;
        bool ad, julian, leap;
    } cases[] = {
        {1996, true, false, true},  {1900, true, false, false}, {2000, true, false, true},
        {1900, true, true, true},   {1700, true, true, true},   {1701, true, true, false},
        {1, false, true, true},     {5, false, true, true},     {2, false, true, false},
        {4, false, true, false},    {1, false, false, true},    {101, false, false, false},
        {401, false, false, true},  {101, false, true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsLeapYear(c.year, c.ad, c.julian), c.leap)
            << c.year << (c.ad ? " AD" : " BC") << (c.julian ? " Julian" : " Gregorian");
}

// Runs count to label and back to count over nearly 20,000 years, once for each of three
// calendars. The assertions are fatal, so the first bad day ends the test instead of flooding the
// output with failures from the rest of the loop.
TEST(DayCount, InverseRecoversEveryLabelAcrossErasAndTheChange)
{
    for (const CalendarChange &calendar : {kEnglish, kGerman, kAllGregorian}) {
        const std::int64_t first = DayCount(DateParts{1, 1, 9999, false}, calendar);
        const std::int64_t last = DayCount(DateParts{31, 12, 9999, true}, calendar);
        std::optional<DateParts> previous;
        // Steps of 13 keep the roughly 7.3 million days affordable. Between 4960000 and 5030000
        // every day is visited, since the German change at 4960870 and the English one at 5022799
        // both lie there. A further calendar added to the list needs its change inside this
        // stretch to be checked day by day.
        for (std::int64_t n = first; n <= last; n += (n > 4960000 && n < 5030000) ? 1 : 13) {
            TGenDate d;
            d.DayNumber = std::int32_t(n);
            d.YearUnknown = false;
            const std::optional<DateParts> p = DateToParts(d, calendar);
            ASSERT_TRUE(p);
            ASSERT_EQ(DayCount(*p, calendar), n) << p->Day << "." << p->Month << "." << p->Year;
            ASSERT_GE(p->Day, 1);
            ASSERT_LE(p->Month, 12);
            // Within the dense stretch each count is the day after the one before, except
            // where the calendar change skips labels.
            if (previous && n - 1 == DayCount(*previous, calendar) && p->Day != 1
                && n != calendar.FirstGregorianDay) {
                ASSERT_EQ(p->Day, previous->Day + 1) << p->Month << "/" << p->Year;
            }
            previous = p;
        }
    }
}

// Checks both sides of the era boundary, where the count moves from 4383000 to 4383001 and the
// label from 31 Dec 1 BC to 1 Jan 1 AD. The date keeps its unknown flags as constructed, and the
// conversion works regardless; a phrase, by contrast, makes DateToParts return nothing.
TEST(DayCount, EraComesBackFromTheCount)
{
    TGenDate d;
    d.DayNumber = 4383000;
    EXPECT_EQ(DateToParts(d, kEnglish), (DateParts{31, 12, 1, false}));
    d.DayNumber = 4383001;
    EXPECT_EQ(DateToParts(d, kEnglish), (DateParts{1, 1, 1, true}));
    // The qualifier adjustment is undone before converting.
    d.Qualifier = QualAfter;
    // An "after" date is stored one day late, so 4383002 stands for 1 Jan 1 AD, whose own count is
    // 4383001.
    d.DayNumber = 4383002;
    EXPECT_EQ(DateToParts(d, kEnglish), (DateParts{1, 1, 1, true}));
    d.Phrase = QStringLiteral("sometime");
    EXPECT_FALSE(DateToParts(d, kEnglish));
}

TEST(DayCount, ExtremeCountsConvertWithoutOverflow)
{
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int and
    // the minus sign is not part of the literal. At these ends any sum done in 32 bits could
    // overflow, which is undefined for signed integers. Only the ranges of month and day are
    // checked, as the years lie far outside what the parser accepts.
    for (std::int32_t n : {std::int32_t(-2147483647 - 1), -1, 0, 1, 2147483646}) {
        TGenDate d;
        d.DayNumber = n;
        const std::optional<DateParts> p = DateToParts(d, kEnglish);
        ASSERT_TRUE(p);
        EXPECT_GE(p->Month, 1);
        EXPECT_LE(p->Month, 12);
        EXPECT_GE(p->Day, 1);
        EXPECT_LE(p->Day, 31);
    }
}

TEST(CalendarChange, DroppedDaysOfEachLanguage)
{
    // Each row names the two labels that meet at the change and one label from between them. The
    // dropped label must be refused with the gap message, not moved to a nearby day.
    struct Case
    {
        const char *name;
        CalendarChange calendar;
        const char *lastJulian, *firstGregorian, *dropped;
    } cases[] = {
        {"English", kEnglish, "2 Sep 1752", "14 Sep 1752", "5 Sep 1752"},
        {"German", kGerman, "13 Feb 1583", "24 Feb 1583", "14 Feb 1583"},
        {"Swedish", kSwedish, "17 Feb 1753", "1 Mar 1753", "18 Feb 1753"},
        {"papal", kPapal, "4 Oct 1582", "15 Oct 1582", "10 Oct 1582"},
    };
    for (const Case &c : cases) {
        const DateSettings s = entrySettings(c.calendar);
        const TGenDate last = parsed(QString::fromLatin1(c.lastJulian), s);
        const TGenDate first = parsed(QString::fromLatin1(c.firstGregorian), s);
        // The count has to run on without a hole although the labels jump: 2 Sep 1752 is 5022798
        // and 14 Sep is 5022799. Intervals and weekdays across the change depend on this.
        EXPECT_EQ(first.DayNumber, last.DayNumber + 1) << c.name;
        EXPECT_EQ(first.DayNumber, c.calendar.FirstGregorianDay) << c.name;
        EXPECT_EQ(failure(QString::fromLatin1(c.dropped), s),
                  QString::fromLatin1(datemsg::kCalendarGap))
            << c.name;
    }
}

TEST(CalendarChange, DanishChangeLeavesTwoLabelsUnwritten)
{
    // The Danish defaults name 3 March as the first Gregorian day, so 1 and 2 March 1700 are
    // read as Julian labels past the last Julian day.
    const DateSettings s = entrySettings(kDanish);
    // 18 Feb, as a Julian label, counts 5003608 and 3 March counts 5003611, so 5003609 and 5003610
    // have no label that the parser accepts. That is why this language has its own test and is
    // absent from the table above, which expects the two days to be adjacent.
    EXPECT_EQ(parsed(QStringLiteral("18 Feb 1700"), s).DayNumber, 5003608);
    EXPECT_EQ(parsed(QStringLiteral("3 Mar 1700"), s).DayNumber, 5003611);
    for (const char *text : {"19 Feb 1700", "29 Feb 1700", "1 Mar 1700", "2 Mar 1700"})
        EXPECT_EQ(failure(QString::fromLatin1(text), s), QString::fromLatin1(datemsg::kCalendarGap))
            << text;
}

TEST(CalendarChange, LeapDayFollowsTheReckoningInForce)
{
    // The reckoning is chosen before the length of the month is judged. 1700 is still Julian for
    // the English change and has a 29 February. After the German change of 1583 it is Gregorian
    // and has none, so the answer is kDayInvalid and not kCalendarGap. Under the Danish change the
    // same label passes as a Julian leap day and then fails as a gap.
    EXPECT_TRUE(parsed(QStringLiteral("29 Feb 1700"), entrySettings(kEnglish)).DayUnknown == false);
    EXPECT_EQ(failure(QStringLiteral("29 Feb 1700"), entrySettings(kGerman)),
              QString::fromLatin1(datemsg::kDayInvalid));
    EXPECT_EQ(failure(QStringLiteral("29 Feb 1700"), entrySettings(kAllGregorian)),
              QString::fromLatin1(datemsg::kDayInvalid));
    // Under the whole-Gregorian reckoning nothing falls in a gap.
    parsed(QStringLiteral("5 Sep 1752"), entrySettings(kAllGregorian));
}

TEST(CalendarChange, LanguageDefaults)
{
    EXPECT_EQ(DefaultCalendarChange(LangEnglish), kEnglish);
    EXPECT_EQ(DefaultCalendarChange(LangGerman), kGerman);
    EXPECT_EQ(DefaultCalendarChange(LangDanish), kDanish);
    EXPECT_EQ(DefaultCalendarChange(LangNorwegian), kDanish);
    EXPECT_EQ(DefaultCalendarChange(LangSwedish), kSwedish);
    // A language number that is not in the table falls back to the English change.
    EXPECT_EQ(DefaultCalendarChange(99), kEnglish);
    // The defaults name the labels the table says they do.
    EXPECT_EQ(DayCount(DateParts{24, 2, 1583, true}, kAllGregorian), kGerman.FirstGregorianDay);
    // The last Julian day is recomputed with kAllGregorian on purpose, because the stored value is
    // a Julian label counted by Gregorian rules. Counting it under its own calendar would give a
    // number 10 days higher for this label.
    EXPECT_EQ(DayCount(DateParts{13, 2, 1583, true}, kAllGregorian), kGerman.LastJulianDay);
    EXPECT_EQ(DayCount(DateParts{1, 3, 1753, true}, kAllGregorian), kSwedish.FirstGregorianDay);
    EXPECT_EQ(DayCount(DateParts{18, 2, 1700, true}, kAllGregorian), kDanish.LastJulianDay);
}

TEST(ParseDate, PartsOfEachParsablePattern)
{
    // Pattern decides the order of the parts and whether the month is a number or a name. When
    // parts are missing the day goes first and then the month, so "3/1850" under pattern 2 is
    // March 1850. A question mark leaves out one part in place, which allows a known day in an
    // unknown month, as in "12 ? 1850".
    struct Case
    {
        int pattern;
        char sep;
        const char *text;
        int day, month, year; // 0: unknown
        bool ad;
    } cases[] = {
        {1, ' ', "12 Mar 1850", 12, 3, 1850, true},
        {1, ' ', "12 MARCH 1850", 12, 3, 1850, true},
        {1, ' ', "12 march 1850", 12, 3, 1850, true},
        {1, ' ', "Mar 1850", 0, 3, 1850, true},
        {1, ' ', "1850", 0, 0, 1850, true},
        {1, ' ', "  1850  ", 0, 0, 1850, true},
        {1, ' ', "?? ??? 1850", 0, 0, 1850, true},
        {1, ' ', "12 ? 1850", 12, 0, 1850, true},
        {1, ' ', "? Mar 1850", 0, 3, 1850, true},
        {1, ' ', "44 BC", 0, 0, 44, false},
        {1, ' ', "44BC", 0, 0, 44, false},
        {1, ' ', "15 Mar 44 b.c.", 15, 3, 44, false},
        {1, ' ', "1850 AD", 0, 0, 1850, true},
        {1, ' ', "1850 a.d.", 0, 0, 1850, true},
        {0, ' ', "12 3 1850", 12, 3, 1850, true},
        {0, '.', "12.03.1850", 12, 3, 1850, true},
        {0, '.', "03.1850", 0, 3, 1850, true},
        {2, '/', "3/12/1850", 12, 3, 1850, true},
        {2, '/', "3/1850", 0, 3, 1850, true},
        {3, ' ', "Mar 12 1850", 12, 3, 1850, true},
        {4, '-', "1850-03", 0, 3, 1850, true},
        {4, '-', "1850-03-12", 12, 3, 1850, true},
        {4, '-', "1850", 0, 0, 1850, true},
        {5, ' ', "1850 Mar 12", 12, 3, 1850, true},
        {5, ' ', "1850 Mar", 0, 3, 1850, true},
        {5, '-', "1850-?-12", 12, 0, 1850, true},
        {1, ' ', "1 Jan 9999", 1, 1, 9999, true},
        {1, ' ', "31 Dec 9999 BC", 31, 12, 9999, false},
    };
    for (const Case &c : cases) {
        const DateSettings s = withFormat(c.pattern, c.sep);
        const TGenDate d = parsed(QString::fromLatin1(c.text), s);
        EXPECT_EQ(d.DayUnknown, c.day == 0) << c.text;
        EXPECT_EQ(d.MonthUnknown, c.month == 0) << c.text;
        EXPECT_FALSE(d.YearUnknown) << c.text;
        EXPECT_EQ(d.Qualifier, QualNone) << c.text;
        EXPECT_TRUE(d.Phrase.isEmpty()) << c.text;
        // Unknown parts are counted as 1, and only the flags tell them from real ones. "Mar 1850"
        // is stored with the count of 1 Mar 1850, and "12 ? 1850" with that of 12 Jan 1850 plus
        // MonthUnknown. Code that shows a date must therefore look at the flags as well as the
        // parts.
        const DateParts expected{c.day ? c.day : 1, c.month ? c.month : 1, c.year, c.ad};
        EXPECT_EQ(d.DayNumber, DayCount(expected, s.Calendar)) << c.text;
        EXPECT_EQ(DateToParts(d, s.Calendar), expected) << c.text;
    }
}

// BEF and AFT move the stored count by one day, so "BEF 1900" becomes 5076597 and "AFT 1900"
// 5076599, and the three sort in their natural order around the plain 5076598. DayOfWeek and
// DateToParts both take the shift back, so each of them still reports Monday, 1 Jan 1900. The rows
// also show that case and the blanks after the word do not matter.
TEST(ParseDate, QualifiersShiftTheCountAroundTheSameDay)
{
    const DateSettings s = entrySettings();
    const TGenDate plain = parsed(QStringLiteral("1900"), s);
    EXPECT_EQ(plain.DayNumber, 5076598);
    struct Case
    {
        const char *text;
        std::uint8_t qualifier;
        int shift;
    } cases[] = {
        {"ABT 1900", QualAbout, 0}, {"abt1900", QualAbout, 0},   {"AFT 1900", QualAfter, 1},
        {"BEF 1900", QualBefore, -1}, {"Est  1900", QualEstimated, 0},
    };
    for (const Case &c : cases) {
        const TGenDate d = parsed(QString::fromLatin1(c.text), s);
        EXPECT_EQ(d.Qualifier, c.qualifier) << c.text;
        EXPECT_EQ(d.DayNumber, plain.DayNumber + c.shift) << c.text;
        EXPECT_EQ(DayOfWeek(d), 2) << c.text; // Monday
        EXPECT_EQ(DateToParts(d, s.Calendar), (DateParts{1, 1, 1900, true})) << c.text;
    }
}

TEST(ParseDate, QualifierWordsComeFromTheCaller)
{
    DateSettings s = entrySettings();
    // The position in the list is the qualifier value: about, after, before, estimated, none. Two
    // words sharing a beginning are given on purpose; with "ca" tried first, "ca. 1850" would
    // become an estimate with a stray dot left in front of the year.
    s.Qualifiers = {QStringLiteral("ca."), QStringLiteral("nach"), QStringLiteral("vor"),
                    QStringLiteral("ca"), QString()};
    // Words are tried in order, so "ca." wins over "ca" for about.
    EXPECT_EQ(parsed(QStringLiteral("ca. 1850"), s).Qualifier, QualAbout);
    // Without the dot the first word does not match, so the search goes on to "ca" in the fourth
    // place.
    EXPECT_EQ(parsed(QStringLiteral("CA 1850"), s).Qualifier, QualEstimated);
    EXPECT_EQ(parsed(QStringLiteral("Vor 1850"), s).Qualifier, QualBefore);
    // Unknown words are no qualifier: ABT reads as the month of a month and year.
    EXPECT_EQ(failure(QStringLiteral("ABT 1850"), s), QString::fromLatin1(datemsg::kMonthInvalid));
    // A word left blank in the preferences never matches.
    s.Qualifiers[QualAfter].clear();
    // An empty word is a prefix of any text, so without a guard this bare year would turn into an
    // "after" date.
    EXPECT_EQ(parsed(QStringLiteral("1850"), s).Qualifier, QualNone);
}

TEST(ParseDate, EmptyTextAndPhrases)
{
    const DateSettings s = entrySettings();
    TGenDate d;
    // The old count and phrase are there to show that blank input resets the whole date and does
    // not merely return early. The reset count is 4383001, that of 1 Jan 1 AD, with all three
    // parts flagged unknown.
    d.DayNumber = 7;
    d.Phrase = QStringLiteral("old");
    EXPECT_TRUE(ParseDate(d, QStringLiteral("   "), s, false).Ok);
    EXPECT_TRUE(d.Phrase.isEmpty());
    EXPECT_EQ(d.DayNumber, 4383001);
    EXPECT_TRUE(d.DayUnknown && d.MonthUnknown && d.YearUnknown);

    const TGenDate phrase = parsed(QStringLiteral("'Sometime in the spring"), s);
    EXPECT_EQ(phrase.Phrase, QStringLiteral("Sometime in the spring"));
    EXPECT_EQ(phrase.DayNumber, kPhraseDayNumber);
    // Nothing after the apostrophe is checked, and the pattern does not matter.
    EXPECT_EQ(parsed(QStringLiteral("'12  Mar ;; 1850"), withFormat(8, ' ')).Phrase,
              QStringLiteral("12  Mar ;; 1850"));
    // Only the first 60 characters are read.
    const QString longPhrase = QLatin1Char('\'') + QString(80, QLatin1Char('x'));
    // The apostrophe takes up one of the 60 characters read, which leaves 59 for the phrase.
    EXPECT_EQ(parsed(longPhrase, s).Phrase.size(), 59);
    // The date has 11 characters and 60 blanks follow, so "junk" starts well past the limit and is
    // cut off before parsing. Within the limit it would be an error.
    EXPECT_EQ(parsed(QStringLiteral("12 Mar 1850") + QString(60, QLatin1Char(' ')) + "junk", s)
                  .DayNumber,
              parsed(QStringLiteral("12 Mar 1850"), s).DayNumber);
}

TEST(ParseDate, MessagesForBadDates)
{
    // This message is built with the separator in use, which is why the row with pattern 4 expects
    // a dash between the quotes.
    const QString tooManyBlank = QStringLiteral("Too many \" \" separators");
    // Several rows fix which message wins when a text breaks more than one rule. "12  Mar 1850"
    // has three separators and is reported as too many, although it also has an empty part;
    // "1850--03" has only two and gets kNothingBetween. A year too large for an integer is
    // kInvalidDate, while 10000 can be read and is kYearInvalid. "BEF 13 Sep 1752" shows that the
    // gap is judged on the label as typed, before the qualifier moves the count.
    struct Case
    {
        int pattern;
        char sep;
        const char *text;
        QString message;
    } cases[] = {
        {1, ' ', "'", QString::fromLatin1(datemsg::kPhraseEmpty)},
        {1, ' ', "  '  ", QString::fromLatin1(datemsg::kPhraseEmpty)},
        {1, ' ', "ABT", QString::fromLatin1(datemsg::kInvalidDate)},
        {1, ' ', "ABT BC", QString::fromLatin1(datemsg::kInvalidDate)},
        {1, ' ', "BC", QString::fromLatin1(datemsg::kInvalidDate)},
        {1, ' ', "12 Mar", QString::fromLatin1(datemsg::kInvalidDate)},
        {1, ' ', "x12 Mar 1850", QString::fromLatin1(datemsg::kInvalidDate)},
        {1, ' ', "12 Mar 18x0", QString::fromLatin1(datemsg::kInvalidDate)},
        {1, ' ', "????", QString::fromLatin1(datemsg::kInvalidDate)},
        {1, ' ', "12 Mar 99999999999", QString::fromLatin1(datemsg::kInvalidDate)},
        {0, ' ', "x 3 1850", QString::fromLatin1(datemsg::kInvalidDate)},
        {4, '-', "1850-", QString::fromLatin1(datemsg::kInvalidDate)},
        {1, ' ', "12  Mar 1850", tooManyBlank},
        {1, ' ', "12 Mar 1850 x", tooManyBlank},
        {4, '-', "1850-03-12-1", QStringLiteral("Too many \"-\" separators")},
        {4, '-', "-1850", QString::fromLatin1(datemsg::kNothingBetween)},
        {4, '-', "1850--03", QString::fromLatin1(datemsg::kNothingBetween)},
        {4, '-', "1850-03-", QString::fromLatin1(datemsg::kNothingBetween)},
        {6, ' ', "12 March 1850", QString::fromLatin1(datemsg::kFormatInvalid)},
        {12, ' ', "1850", QString::fromLatin1(datemsg::kFormatInvalid)},
        {1, ' ', "0", QString::fromLatin1(datemsg::kYearInvalid)},
        {1, ' ', "10000", QString::fromLatin1(datemsg::kYearInvalid)},
        {1, ' ', "10000 BC", QString::fromLatin1(datemsg::kYearInvalid)},
        {1, ' ', "12 Mrz 1850", QString::fromLatin1(datemsg::kMonthInvalid)},
        {1, ' ', "12 Ma 1850", QString::fromLatin1(datemsg::kMonthInvalid)},
        {0, ' ', "12 13 1850", QString::fromLatin1(datemsg::kMonthInvalid)},
        {0, ' ', "12 0 1850", QString::fromLatin1(datemsg::kMonthInvalid)},
        {0, ' ', "32 1 1850", QString::fromLatin1(datemsg::kDayInvalid)},
        {0, ' ', "0 1 1850", QString::fromLatin1(datemsg::kDayInvalid)},
        {0, ' ', "31 4 1850", QString::fromLatin1(datemsg::kDayInvalid)},
        {0, ' ', "29 2 1900", QString::fromLatin1(datemsg::kDayInvalid)},
        {0, ' ', "29 2 2 BC", QString::fromLatin1(datemsg::kDayInvalid)},
        // The range checks run year, month, day.
        {0, ' ', "32 13 0", QString::fromLatin1(datemsg::kYearInvalid)},
        {0, ' ', "32 13 1850", QString::fromLatin1(datemsg::kMonthInvalid)},
        {1, ' ', "5 Sep 1752", QString::fromLatin1(datemsg::kCalendarGap)},
        {1, ' ', "BEF 13 Sep 1752", QString::fromLatin1(datemsg::kCalendarGap)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(failure(QString::fromLatin1(c.text), withFormat(c.pattern, c.sep)), c.message)
            << c.text;
    // Empty text and text of blanks and tabs must give the same answer when an entry is demanded.
    EXPECT_EQ(failure(QString(), entrySettings(), true),
              QString::fromLatin1(datemsg::kEntryRequired));
    EXPECT_EQ(failure(QStringLiteral(" \t"), entrySettings(), true),
              QString::fromLatin1(datemsg::kEntryRequired));
}

TEST(ParseDate, LeapDaysOfBothEras)
{
    const DateSettings s = entrySettings();
    // The day after 29 Feb 2000 must be 1 March, so the leap day takes up exactly one count.
    EXPECT_EQ(parsed(QStringLiteral("29 Feb 2000"), s).DayNumber + 1,
              parsed(QStringLiteral("1 Mar 2000"), s).DayNumber);
    // 1 BC is a leap year of 366 days.
    EXPECT_EQ(parsed(QStringLiteral("1 Jan 1 AD"), s).DayNumber
                  - parsed(QStringLiteral("1 Jan 1 BC"), s).DayNumber,
              366);
    EXPECT_EQ(parsed(QStringLiteral("31 Dec 1 BC"), s).DayNumber, 4383000);
    EXPECT_EQ(parsed(QStringLiteral("1 Jan 1"), s).DayNumber, 4383001);
    parsed(QStringLiteral("29 Feb 5 BC"), s);
}

TEST(DayOfWeek, KnownWeekdays)
{
    // Weekdays run from 1 for Sunday to 7 for Saturday. They follow from the count modulo 7, with
    // 0 read as 7: 5076598 leaves 2, a Monday, and 5113122 leaves 0, a Saturday. Wednesday 2 Sep
    // 1752 is followed by Thursday 14 Sep, since the week ran on through the change. The AFT and
    // BEF rows give the weekday of the date as typed, not of the shifted count.
    struct Case
    {
        const char *text;
        int weekday;
    } cases[] = {
        {"1 Jan 1900", 2},    {"25 Dec 1999", 7}, {"1 Jan 2000", 7}, {"14 Sep 1752", 5},
        {"2 Sep 1752", 4},    {"4 Oct 1582", 5},  {"AFT 5 Mar 1850", 3},
        {"BEF 5 Mar 1850", 3}, {"1 Jan 1", 7},     {"31 Dec 1 BC", 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DayOfWeek(parsed(QString::fromLatin1(c.text), entrySettings())), c.weekday)
            << c.text;
    TGenDate d;
    // In C++ the remainder of a negative number is zero or negative, so -6 and the lowest value
    // would leave the range 1 to 7 if the result were not folded back.
    for (std::int32_t n : {std::int32_t(-2147483647 - 1), -6, 0, 1, 2147483647}) {
        d.DayNumber = n;
        EXPECT_GE(DayOfWeek(d), 1);
        EXPECT_LE(DayOfWeek(d), 7);
    }
}

TEST(MonthFromName, FirstThreeLettersIgnoringCase)
{
    const TMonthTable english = DateSettings().Months;
    std::array<QString, 12> german
        = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    const TMonthTable germanTable = MakeMonthTable(german);
    // Only three letters count, so "Decimal" is December, while "Ma" is too short to choose
    // between March and May and fails. "MÄRZ" needs case folding beyond ASCII. "Oct" fails against
    // the German names because they have "Okt", so a table serves one language only.
    struct Case
    {
        QString text;
        const TMonthTable *table;
        int month;
    } cases[] = {
        {"Mar", &english, 3},       {"MARCH", &english, 3},     {"march", &english, 3},
        {"Dec.", &english, 12},     {"Decimal", &english, 12},  {"sEp", &english, 9},
        {"Ma", &english, -1},       {"", &english, -1},         {"Mrz", &english, -1},
        {"13", &english, -1},       {"MÄRZ", &germanTable, 3},  {"Okt", &germanTable, 10},
        {"Oct", &germanTable, -1},  {"mai", &germanTable, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MonthFromName(c.text, *c.table), c.month) << qPrintable(c.text);
    // A name left empty matches nothing, not even empty text.
    TMonthTable blank = english;
    blank[0].Name.clear();
    // Comparing two empty strings would succeed, and blank input would then become January.
    EXPECT_EQ(MonthFromName(QString(), blank), -1);
    EXPECT_EQ(MonthFromName(QStringLiteral("Jan"), blank), -1);
}

// Names of 30 characters are cut to 21. February is 28 in the table, which knows no year; the 29th
// has to come from the leap year rule when a date is checked.
TEST(MonthTable, FixedLengthsAndCutNames)
{
    std::array<QString, 12> names;
    names.fill(QString(30, QLatin1Char('n')));
    const TMonthTable t = MakeMonthTable(names);
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(t[i].Days, days[i]);
        EXPECT_EQ(t[i].Name.size(), 21);
    }
}

TEST(DateSettings, TablesOfTheLanguageAndOfGedcom)
{
    const MessageTables tables;
    // Freshly made message tables and a default DateSettings must agree, so that code using either
    // one reads the same month, day and qualifier words.
    const DateSettings fromTables
        = DateSettingsFromTables(tables, TDateFormat {6, QLatin1Char(' '), false});
    const DateSettings defaults;
    EXPECT_EQ(fromTables.Months, defaults.Months);
    EXPECT_EQ(fromTables.DayNames, defaults.DayNames);
    EXPECT_EQ(fromTables.Qualifiers, defaults.Qualifiers);
    EXPECT_EQ(fromTables.Calendar, kEnglish);
    EXPECT_EQ(defaults.Format, (TDateFormat{6, QLatin1Char(' '), false}));
    EXPECT_EQ(defaults.DayNames[0], QStringLiteral("Sunday"));

    // The GEDCOM settings use fixed words and pattern 1, which the parser can read, unlike the
    // default pattern 6. Only the calendar comes from the caller.
    const DateSettings g = GedcomDateSettings(kGerman);
    EXPECT_EQ(g.Months[0].Name, QStringLiteral("JAN"));
    EXPECT_EQ(g.Months[11].Name, QStringLiteral("DEC"));
    EXPECT_EQ(g.Qualifiers[QualEstimated], QStringLiteral("EST"));
    EXPECT_TRUE(g.Qualifiers[QualNone].isEmpty());
    EXPECT_EQ(g.Format, (TDateFormat{1, QLatin1Char(' '), false}));
    EXPECT_EQ(g.Calendar, kGerman);
}

// Fixes the stored layout byte by byte: the count in bytes 0 to 3, lowest byte first, the phrase
// length in byte 4, the phrase in 5 to 64 padded with zeros, the qualifier in 65, the unknown
// flags for day, month and year in 66 to 68, and a last byte at 69. Moving any field makes images
// already stored unreadable.
TEST(DateImage, LayoutOfTheSeventyBytes)
{
    TGenDate d;
    d.DayNumber = 5113122; // 0x004E0522
    d.Qualifier = QualBefore;
    d.DayUnknown = false;
    d.MonthUnknown = true;
    d.YearUnknown = false;
    const QByteArray image = ToImage(d);
    ASSERT_EQ(image.size(), 70);
    // The length is passed explicitly because the data contains a zero byte, at which a plain C
    // string would end.
    EXPECT_EQ(image.left(4), QByteArray("\x22\x05\x4e\x00", 4));
    EXPECT_EQ(image[4], '\0');
    EXPECT_EQ(image.mid(5, 60), QByteArray(60, '\0'));
    EXPECT_EQ(image.mid(65), QByteArray("\x02\x00\x01\x00\x00", 5));

    TGenDate p;
    // A negative count is written in two's complement, so -2 becomes fe ff ff ff. The phrase is
    // stored one byte per character here, with ü as fc.
    p.DayNumber = -2;
    p.Phrase = QStringLiteral("Frühjahr");
    const QByteArray phrase = ToImage(p);
    EXPECT_EQ(phrase.left(4), QByteArray("\xfe\xff\xff\xff", 4));
    EXPECT_EQ(phrase[4], '\x08');
    EXPECT_EQ(phrase.mid(5, 8), QByteArray("Fr\xfchjahr"));
    EXPECT_EQ(phrase[13], '\0');
    EXPECT_EQ(phrase.mid(65), QByteArray("\x04\x01\x01\x01\x00", 5));
}

TEST(DateImage, RoundTripsParsedDates)
{
    const DateSettings s = entrySettings();
    // The phrase row has 60 characters after its apostrophe, so the parser has already cut it to
    // 59 and it fits the image whole. The other rows cover the shifted counts, a BC date and an
    // unknown day.
    for (const char *text : {"12 Mar 1850", "ABT 1850", "AFT Mar 44 BC", "BEF 1 Jan 1",
                             "'Sometime in the spring of the year of the great flood, or so",
                             "EST ? Dec 9999"}) {
        const TGenDate d = parsed(QString::fromUtf8(text), s);
        TGenDate back;
        // A value that no row produces, so a FromImage that returned true without filling the date
        // would be noticed.
        back.DayNumber = 99;
        ASSERT_TRUE(FromImage(ToImage(d), back)) << text;
        EXPECT_EQ(back, d) << text;
    }
    // A phrase longer than the record holds is cut, never written past its 60 bytes.
    TGenDate big;
    big.Phrase = QString(100, QLatin1Char('a'));
    const QByteArray image = ToImage(big);
    ASSERT_EQ(image.size(), 70);
    EXPECT_EQ(image[4], char(60));
    EXPECT_EQ(image[65], char(QualNone));
}

TEST(DateImage, PhrasesBeyondWindows1252AreKept)
{
    // The expected cuts follow the UTF-8 widths. 40 letters of two bytes are cut to 30, exactly 60
    // bytes. One letter and 20 characters of three bytes would need 61, so the last character is
    // dropped whole and 58 bytes are used.
    const struct
    {
        QString phrase, back;
    } cases[] = {
        {QStringLiteral("około 1850, Łódź"), QStringLiteral("około 1850, Łódź")},
        {QStringLiteral("весной 1900"), QStringLiteral("весной 1900")},
        {QStringLiteral("光绪年间 😀"), QStringLiteral("光绪年间 😀")},
        // Cut to the 60 bytes the image holds, never in the middle of a character.
        {QString(40, QChar(0x0416)), QString(30, QChar(0x0416))},
        {QStringLiteral("a") + QString(20, QChar(0x738B)),
         QStringLiteral("a") + QString(19, QChar(0x738B))},
    };
    for (const auto &c : cases) {
        TGenDate d;
        d.Phrase = c.phrase;
        TGenDate back;
        ASSERT_TRUE(FromImage(ToImage(d), back)) << c.phrase.toStdString();
        EXPECT_EQ(back.Phrase, c.back);
    }
    // A Windows-1252 phrase is written as it always was.
    TGenDate d;
    d.Phrase = QStringLiteral("Frühjahr €");
    // The slice holds the length byte, ten phrase bytes and the first padding zero. The literal is
    // split after \x0a because the F that follows would otherwise be read as another hex digit.
    EXPECT_EQ(ToImage(d).mid(4, 12),
              QByteArray("\x0a"
                         "Fr\xfchjahr \x80\0",
                         12));
    // For a phrase that fits Windows-1252 the last byte stays zero.
    EXPECT_EQ(ToImage(d)[69], '\0');
}

TEST(DateImage, HostileImagesAreRefused)
{
    TGenDate good;
    good.DayNumber = 5113122;
    good.DayUnknown = good.MonthUnknown = good.YearUnknown = false;
    const QByteArray valid = ToImage(good);
    // Each row changes one thing in a valid image. Size, phrase length and qualifier are strict:
    // at most 60 and at most 4 are accepted. Flag bytes and the last byte may hold other values.
    // The QByteArray(valid) copies are needed because replace() works in place and would otherwise
    // spoil the later rows.
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool accepted;
    } cases[] = {
        {"empty", QByteArray(), false},
        {"short", valid.left(69), false},
        {"long", valid + '\0', false},
        {"phrase length 61", QByteArray(valid).replace(4, 1, "\x3d", 1), false},
        {"phrase length 255", QByteArray(valid).replace(4, 1, "\xff", 1), false},
        {"qualifier 5", QByteArray(valid).replace(65, 1, "\x05", 1), false},
        {"qualifier 255", QByteArray(valid).replace(65, 1, "\xff", 1), false},
        {"phrase length 60", QByteArray(valid).replace(4, 1, "\x3c", 1), true},
        {"flag byte 2", QByteArray(valid).replace(66, 1, "\x02", 1), true},
        {"pad byte set", QByteArray(valid).replace(69, 1, "\x7f", 1), true},
        {"all ones", QByteArray(70, '\xff'), false},
    };
    for (const Case &c : cases) {
        TGenDate d;
        d.DayNumber = 42;
        EXPECT_EQ(FromImage(c.bytes, d), c.accepted) << c.what;
        // A refused image must leave the caller's date as it was, so the 42 set before the call
        // has to survive.
        if (!c.accepted) {
            EXPECT_EQ(d.DayNumber, 42) << c.what;
        }
    }
    TGenDate flagged;
    // A flag byte of 2 has to be turned into true by comparison with zero. Copying it straight
    // into a bool would be undefined behaviour.
    ASSERT_TRUE(FromImage(QByteArray(valid).replace(66, 1, "\x02", 1), flagged));
    EXPECT_TRUE(flagged.DayUnknown);
    TGenDate control;
    // Sets a phrase of length 1 holding byte 81, which Windows-1252 leaves unassigned. It must
    // come out again unchanged, so that reading and saving a record does not alter its phrase.
    ASSERT_TRUE(FromImage(QByteArray(valid).replace(4, 2, "\x01\x81", 2), control));
    EXPECT_EQ(ToImage(control).mid(4, 2), QByteArray("\x01\x81", 2));
}

TEST(DateFormatBytes, PackedThreeBytes)
{
    // The lowest byte is the pattern, the next the separator and the third the flag: 0, 2e for the
    // dot and 1 give 0x012e00. Pattern 12 with a slash packs to 0x002f0c.
    const TDateFormat german{0, QLatin1Char('.'), true};
    EXPECT_EQ(PackDateFormat(german), 0x012e00u);
    EXPECT_EQ(UnpackDateFormat(0x012e00u), german);
    EXPECT_EQ(UnpackDateFormat(PackDateFormat(TDateFormat{12, QLatin1Char('/'), false})),
              (TDateFormat{12, QLatin1Char('/'), false}));
}

TEST(GedcomDates, NormalisedValues)
{
    struct Case
    {
        const char *value, *normalised;
    } cases[] = {
        {"ABT 1850", "ABT?? ??? 1850"},
        {"MAR 1802", "?? MAR 1802"},
        {"12 MAR 1802", "12 MAR 1802"},
        {"abt 12 MAR 1802", "ABT12 MAR 1802"},
        {"bef   1900  ", "BEF?? ??? 1900"},
        {"INT 1850 (in his youth)", "'in his youth"},
        {"(a (nested) phrase)", "'a (nested"},
        {"()", "'"},
        {"(unclosed", "?? ??? (unclosed"},
        {")reversed(", "?? ??? )reversed("},
        {"44 B.C.", "?? ??? 44 BC"},
        {"ABT 10 JAN 44 B.C.", "ABT10 JAN 44 BC"},
        {"44 B.C. (or so", "?? ??? 44 BC"},
        {"1750/51", "?? ??? 1750"},
        {"EST 11 FEB 1750/51", "EST11 FEB 1750"},
        {"1850/", "?? ??? 1850/"},
        {"", ""},
        {"BET 1850 AND 1860", "BET 1850 AND 1860"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormaliseGedcomDate(QString::fromLatin1(c.value)),
                  QString::fromLatin1(c.normalised))
            << c.value;
}

TEST(GedcomDates, ParsedWithTheGedcomTables)
{
    // The AFT row sits on the edge of the English change: 2 Sep 1752 counts 5022798 and is stored
    // as 5022799, which is also the count of 14 Sep. It comes back as 2 Sep only because the shift
    // is undone before the label is looked up.
    struct Case
    {
        const char *value;
        std::uint8_t qualifier;
        int day, month, year; // 0: unknown
        bool ad;
    } cases[] = {
        {"ABT 1850", QualAbout, 0, 0, 1850, true},
        {"MAR 1802", QualNone, 0, 3, 1802, true},
        {"12 mar 1802", QualNone, 12, 3, 1802, true},
        {"AFT 2 SEP 1752", QualAfter, 2, 9, 1752, true},
        {"EST 11 FEB 1750/51", QualEstimated, 11, 2, 1750, true},
        {"ABT 10 JAN 44 B.C.", QualAbout, 10, 1, 44, false},
    };
    for (const Case &c : cases) {
        TGenDate d;
        const DateResult r = ParseGedcomDate(d, QString::fromLatin1(c.value), kEnglish);
        ASSERT_TRUE(r.Ok) << c.value << ": " << qPrintable(r.Message);
        EXPECT_EQ(d.Qualifier, c.qualifier) << c.value;
        EXPECT_EQ(d.DayUnknown, c.day == 0) << c.value;
        EXPECT_EQ(d.MonthUnknown, c.month == 0) << c.value;
        EXPECT_EQ(DateToParts(d, kEnglish),
                  (DateParts{c.day ? c.day : 1, c.month ? c.month : 1, c.year, c.ad}))
            << c.value;
    }
    TGenDate phrase;
    ASSERT_TRUE(ParseGedcomDate(phrase, QStringLiteral("INT 1850 (in his youth)"), kEnglish));
    EXPECT_EQ(phrase.Phrase, QStringLiteral("in his youth"));
    EXPECT_EQ(phrase.DayNumber, kPhraseDayNumber);

    TGenDate empty;
    // An empty value is accepted and gives a date with nothing known, so a GEDCOM date is never
    // treated as a required entry.
    ASSERT_TRUE(ParseGedcomDate(empty, QString(), kEnglish));
    EXPECT_TRUE(empty.YearUnknown);

    TGenDate bad;
    // Ranges are not split up: the text passes through normalising unchanged, and its three blanks
    // are one more than the pattern has room for.
    EXPECT_EQ(ParseGedcomDate(bad, QStringLiteral("BET 1850 AND 1860"), kEnglish).Message,
              QStringLiteral("Too many \" \" separators"));
    // Only the exact GEDCOM word counts as a qualifier, so "ABOUT" is taken for a month name and
    // refused as one.
    EXPECT_EQ(ParseGedcomDate(bad, QStringLiteral("ABOUT 1850"), kEnglish).Message,
              QString::fromLatin1(datemsg::kMonthInvalid));
    // The empty brackets normalise to a lone apostrophe, which the parser reports as an empty
    // phrase.
    EXPECT_EQ(ParseGedcomDate(bad, QStringLiteral("()"), kEnglish).Message,
              QString::fromLatin1(datemsg::kPhraseEmpty));
    EXPECT_EQ(ParseGedcomDate(bad, QStringLiteral("5 SEP 1752"), kEnglish).Message,
              QString::fromLatin1(datemsg::kCalendarGap));
}
