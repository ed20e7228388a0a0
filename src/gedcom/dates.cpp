// The date record and its image, the day count and its inverse, and the reading of dates typed
// by the user or found in GEDCOM files.
#include "gedcom/dates.h"

#include "base/message_tables.h"
#include "base/win1252.h"

#include <QList>
#include <algorithm>

namespace kinsheet {

namespace {

// February has 28 days here; ParseDate adds the leap day, since it depends on the year and the
// calendar.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kMaxNameLength = 21;

constexpr const char *kEnglishMonths[12]
    = {"January", "February", "March",     "April",   "May",      "June",
       "July",    "August",   "September", "October", "November", "December"};
constexpr const char *kEnglishDays[7]
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char *kGedcomMonths[12]
    = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Never displayed; kept in the order the GEDCOM tables have always had.
constexpr const char *kGedcomDays[7]
    = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char *kGedcomQualifiers[5] = {"ABT", "AFT", "BEF", "EST", ""};

struct LanguageCalendar
{
    int Language;
    CalendarChange Change;
};
// Each pair holds the first Gregorian day count and the last Julian date as the Gregorian formula
// counts it. For English, 14 September 1752 counts 5022799 and 2 September 1752 counts 5022787 by
// that formula; written dates between the two do not exist.
constexpr LanguageCalendar kLanguageCalendars[] = {
    {LangEnglish, {5022799, 5022787}},   {LangDanish, {5003611, 5003598}},
    {LangNorwegian, {5003611, 5003598}}, {LangSwedish, {5022967, 5022955}},
    {LangGerman, {4960870, 4960859}},
};

// Rounds towards minus infinity, where C++ division rounds towards zero: -1 by 4 gives -1, not 0.
// The day formulas need this for shifted years below zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Blanks are every control character as well as the space, as typed dates and GEDCOM lines
// may carry tabs and stray line ends.
bool isBlank(QChar c) { return c.unicode() <= 0x20; }

// The result is a view into the same text, so that text must outlive it.
QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool endsWithNoCase(QStringView s, const char *tail)
{
    return s.endsWith(QLatin1String(tail), Qt::CaseInsensitive);
}

// Decimal integer with an optional sign; anything else, or a value beyond 32 bits, is no number.
std::optional<int> toNumber(QStringView s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    // An empty text or a sign alone is no number.
    if (i == s.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Testing after each digit keeps the 64-bit value from overflowing however long the text
        // is. As the size is tested without its sign, -2147483648 is refused as well.
        if (value > 2147483647)
            return std::nullopt;
    }
    return int(negative ? -value : value);
}

// An empty piece is not a question mark, so it goes on to be read as a number or name and fails
// there.
bool allQuestionMarks(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c != QLatin1Char('?'))
            return false;
    return true;
}

DateResult fail(const QString &message) { return DateResult{false, message}; }
DateResult fail(const char *message) { return fail(QString::fromLatin1(message)); }

// The sum of the whole March-based years before "year" c in each reckoning.
std::int64_t julianYears(std::int64_t c) { return floorDiv(1461 * c, 4); }
// Starts from a leap day every fourth year, takes one away per century and gives one back every
// 400 years.
std::int64_t gregorianYears(std::int64_t c)
{
    return julianYears(c) + floorDiv(c, 400) - floorDiv(c, 100);
}

// Offset of month a (March 0) as the forward formula adds it.
std::int64_t monthOffset(int a) { return (153 * a + 297) / 5; }

// Inverts count = years(c) + monthOffset(a) + d - base for the reckoning given.
DateParts invert(std::int64_t count, bool julian)
{
    // These are the constants of DayCount: the Julian count subtracts 365, and the Gregorian one
    // adds 92 to that, leaving 273.
    const std::int64_t base = julian ? 365 : 273;
    // k counts the days from the start of March-year 0: years(c) + days since 1 March.
    const std::int64_t k = count + base - monthOffset(0) - 1;
    // A first estimate from the mean length of a year. It can miss near the turn of a year, so the
    // two loops move c until day k lies within it.
    std::int64_t c = julian ? floorDiv(4 * k + 3, 1461) : floorDiv(k * 400, 146097);
    auto years = [julian](std::int64_t y) { return julian ? julianYears(y) : gregorianYears(y); };
    while (years(c) > k)
        --c;
    while (years(c + 1) <= k)
        ++c;
    const std::int64_t r = k - years(c); // 0 ... 365
    // Takes the last month that starts on or before day r. For count 5022799 in Gregorian
    // reckoning c is 13752 and r is 197; September starts at 184 and October at 214, so a is 6 and
    // the day is 14.
    int a = 11;
    while (a > 0 && monthOffset(a) - monthOffset(0) > r)
        --a;
    DateParts p;
    p.Day = int(r - (monthOffset(a) - monthOffset(0)) + 1);
    // Months 0 to 9 are March to December; 10 and 11 are January and February, which belong to the
    // next calendar year.
    p.Month = a < 10 ? a + 3 : a - 9;
    const std::int64_t calendarC = c + (p.Month <= 2 ? 1 : 0);
    // Shifted year 12001 is AD 1 and 12000 is 1 BC, so there is no year 0 between them.
    p.Ad = calendarC > 12000;
    const std::int64_t year = p.Ad ? calendarC - 12000 : 12001 - calendarC;
    p.Year = int(std::clamp<std::int64_t>(year, -2147483647, 2147483647));
    return p;
}

// "After" is stored one day later and "before" one day earlier, so they sort around the plain
// date. Whatever reads the day number back must subtract this first.
int adjustment(std::uint8_t qualifier)
{
    return qualifier == QualAfter ? 1 : qualifier == QualBefore ? -1 : 0;
}

QString cutName(const QString &name) { return name.left(kMaxNameLength); }

// The phrase bytes of an image and whether they are UTF-8: Windows-1252 whenever every
// character has a byte there, so that such images stay as they always were; otherwise UTF-8,
// cut whole characters at a time to the bytes the image holds.
QByteArray phraseBytes(const QString &phrase, bool &utf8)
{
    utf8 = false;
    for (const QChar c : phrase) {
        if (Win1252Byte(c.unicode()) < 0) {
            utf8 = true;
            break;
        }
    }
    // Windows-1252 takes one byte per character, so cutting characters also cuts to the byte
    // limit.
    if (!utf8)
        return EncodeWin1252(phrase.left(kMaxPhraseLength));
    QByteArray bytes = phrase.toUtf8();
    if (bytes.size() > kMaxPhraseLength) {
        // Position end is the first byte to be dropped. If it is a continuation byte, the cut
        // would split a character, so it moves back to that character's first byte and drops it
        // whole.
        qsizetype end = kMaxPhraseLength;
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        bytes.truncate(end);
    }
    return bytes;
}

} // namespace

// DayNumber is left as it was; the caller has to set it.
void InitDate(TGenDate &date)
{
    date.Qualifier = QualNone;
    date.Phrase.clear();
    date.DayUnknown = date.MonthUnknown = date.YearUnknown = true;
}

// Bytes 0 to 3 hold the day number, lowest byte first, 4 the phrase length, 5 onwards the phrase,
// 65 the qualifier, 66 to 68 the unknown flags and 69 the phrase encoding. FromImage reads the
// same offsets, so both must change together.
QByteArray ToImage(const TGenDate &date)
{
    QByteArray image(kDateImageSize, '\0');
    const auto n = std::uint32_t(date.DayNumber);
    for (int i = 0; i < 4; ++i)
        image[i] = char((n >> (8 * i)) & 0xff);
    bool utf8 = false;
    const QByteArray phrase = phraseBytes(date.Phrase, utf8);
    // The length counts bytes, not characters, which differ for a UTF-8 phrase.
    image[4] = char(phrase.size());
    for (qsizetype i = 0; i < phrase.size(); ++i)
        image[5 + i] = phrase[i];
    image[65] = char(date.Qualifier);
    image[66] = char(date.DayUnknown ? 1 : 0);
    image[67] = char(date.MonthUnknown ? 1 : 0);
    image[68] = char(date.YearUnknown ? 1 : 0);
    image[69] = char(utf8 ? kPhraseInUtf8 : 0);
    return image;
}

bool FromImage(QByteArrayView image, TGenDate &date)
{
    if (image.size() != kDateImageSize)
        return false;
    // Going through an unsigned byte keeps values above 127 from becoming negative in the shifts
    // and comparisons.
    const auto byte = [&image](int i) { return std::uint8_t(image[i]); };
    const int length = byte(4);
    // All checks come before the first assignment, so a refused image leaves the date untouched.
    if (length > kMaxPhraseLength || byte(65) > QualNone)
        return false;
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= std::uint32_t(byte(i)) << (8 * i);
    date.DayNumber = std::int32_t(n);
    // Any mark other than the UTF-8 one, zero included, is read as Windows-1252.
    date.Phrase = byte(69) == kPhraseInUtf8 ? QString::fromUtf8(image.data() + 5, length)
                                            : DecodeWin1252(image.data() + 5, length);
    date.Qualifier = byte(65);
    date.DayUnknown = byte(66) != 0;
    date.MonthUnknown = byte(67) != 0;
    date.YearUnknown = byte(68) != 0;
    return true;
}

// The pattern takes bits 0 to 7, the separator 8 to 15 and the leading zeros flag bit 16. Pattern
// 1 with a space and no zeros packs to 0x2001. A separator above 0xFF would lose its high byte.
std::uint32_t PackDateFormat(const TDateFormat &format)
{
    return std::uint32_t(format.Pattern & 0xff)
        | (std::uint32_t(format.Separator.unicode() & 0xff) << 8)
        | (std::uint32_t(format.LeadingZeros ? 1 : 0) << 16);
}

TDateFormat UnpackDateFormat(std::uint32_t packed)
{
    TDateFormat f;
    f.Pattern = int(packed & 0xff);
    f.Separator = QChar(char16_t((packed >> 8) & 0xff));
    f.LeadingZeros = ((packed >> 16) & 0xff) != 0;
    return f;
}

TMonthTable MakeMonthTable(const std::array<QString, 12> &names)
{
    TMonthTable table;
    for (int i = 0; i < 12; ++i)
        table[i] = TMonthEntry{kMonthDays[i], cutName(names[i])};
    return table;
}

CalendarChange DefaultCalendarChange(int language)
{
    for (const LanguageCalendar &l : kLanguageCalendars)
        if (l.Language == language)
            return l.Change;
    // A language not in the table gets the default calendar change.
    return CalendarChange();
}

DateSettings::DateSettings()
{
    for (int i = 0; i < 12; ++i)
        Months[i] = TMonthEntry{kMonthDays[i], QString::fromLatin1(kEnglishMonths[i])};
    for (int i = 0; i < 7; ++i)
        DayNames[i] = QString::fromLatin1(kEnglishDays[i]);
    for (int i = 0; i < 5; ++i)
        Qualifiers[i] = QString::fromLatin1(kGedcomQualifiers[i]);
}

DateSettings DateSettingsFromTables(const MessageTables &tables, const TDateFormat &format)
{
    DateSettings s;
    std::array<QString, 12> months;
    // The month and day names in the tables count from 1, the arrays here from 0.
    for (int i = 0; i < 12; ++i)
        months[i] = tables.MonthNames()[i + 1];
    s.Months = MakeMonthTable(months);
    for (int i = 0; i < 7; ++i)
        s.DayNames[i] = cutName(tables.DayNames()[i + 1]);
    for (int i = 0; i < 4; ++i)
        s.Qualifiers[i] = tables.DateQualifiers()[i];
    s.Qualifiers[QualNone].clear();
    s.Format = format;
    s.Calendar = CalendarChange{tables.FirstGregorianDay(), tables.LastJulianDay()};
    return s;
}

DateSettings GedcomDateSettings(const CalendarChange &calendar)
{
    DateSettings s;
    for (int i = 0; i < 12; ++i)
        s.Months[i] = TMonthEntry{kMonthDays[i], QString::fromLatin1(kGedcomMonths[i])};
    for (int i = 0; i < 7; ++i)
        s.DayNames[i] = QString::fromLatin1(kGedcomDays[i]);
    // Pattern 1 is day, month name, year, so "14 SEP 1752" reads directly. The qualifier words are
    // those the constructor has set.
    s.Format = TDateFormat{1, QLatin1Char(' '), false};
    s.Calendar = calendar;
    return s;
}

bool IsLeapYear(int year, bool ad, bool julian)
{
    // 1 BC is astronomical year 0, 5 BC year -4: the rules apply to year - 1 of a BC year.
    const std::int64_t y = ad ? std::int64_t(year) : std::int64_t(year) - 1;
    // The remainder is zero for negative multiples of 4 too, so the test also holds for BC years.
    if (y % 4 != 0)
        return false;
    // 1900 is a leap year in the Julian calendar but not in the Gregorian one, while 2000 is one
    // in both.
    return julian || y % 100 != 0 || y % 400 == 0;
}

// Counts days on one unbroken scale over both calendars; julian may be null. With the English
// change, 2 September 1752 counts 5022798 as a Julian date and 14 September 1752 counts 5022799 as
// a Gregorian one, so neighbouring days stay neighbours.
std::int64_t DayCount(const DateParts &p, const CalendarChange &calendar, bool *julian)
{
    const std::int64_t m = p.Month;
    // Counting months from March puts the leap day at the end of the year, so the month offsets
    // need no leap case. January becomes 10 and February 11, and b moves both to the year before.
    const std::int64_t a = ((m + 9) % 12 + 12) % 12;
    const std::int64_t b = (m == 1 || m == 2) ? 1 : 0;
    const std::int64_t c
        = p.Ad ? 12000 + std::int64_t(p.Year) - b : 12001 - std::int64_t(p.Year) - b;
    const std::int64_t j = julianYears(c) + floorDiv(153 * a + 297, 5) + p.Day - 365;
    const std::int64_t g = j + floorDiv(c, 400) - floorDiv(c, 100) + 92;
    // The Gregorian count of the written date decides the calendar, even where the Julian count is
    // then returned.
    const bool isJulian = g < calendar.FirstGregorianDay;
    if (julian)
        *julian = isJulian;
    return isJulian ? j : g;
}

// Reads in a fixed order: phrase, qualifier, era, then the pieces between separators. The flags
// and qualifier are set only at the end, so after a failure the date still says unknown.
DateResult ParseDate(TGenDate &date, QStringView text, const DateSettings &settings, bool required)
{
    InitDate(date);
    const TDateFormat &format = settings.Format;
    QStringView s = trimBlanks(text.left(kMaxDateText));
    DateParts parts; // unknown parts count as 1

    if (s.isEmpty()) {
        // An empty text still gets a day number, with day, month and year as 1, even when an entry
        // is required and the call fails.
        date.DayNumber = std::int32_t(DayCount(parts, settings.Calendar));
        if (required)
            return fail(datemsg::kEntryRequired);
        return DateResult();
    }
    // A leading apostrophe marks free text. It is handled before the pattern check, so phrases
    // work even with a pattern that cannot be parsed.
    if (s[0] == QLatin1Char('\'')) {
        if (s.size() == 1)
            return fail(datemsg::kPhraseEmpty);
        date.Phrase = s.mid(1, kMaxPhraseLength).toString();
        date.DayNumber = kPhraseDayNumber;
        return DateResult();
    }
    if (format.Pattern < 0 || format.Pattern >= kParsablePatternCount)
        return fail(datemsg::kFormatInvalid);

    std::uint8_t qualifier = QualNone;
    for (int q = 0; q < QualNone; ++q) {
        const QString &word = settings.Qualifiers[q];
        if (!word.isEmpty() && s.startsWith(word, Qt::CaseInsensitive)) {
            qualifier = std::uint8_t(q);
            s = trimBlanks(s.mid(word.size()));
            break;
        }
    }

    // The length test leaves something in front of the mark: "BC" alone is not stripped and later
    // fails as a number. The blank left over from "44 BC" is trimmed below.
    if (s.size() > 2 && endsWithNoCase(s, "BC")) {
        parts.Ad = false;
        s.chop(2);
    } else if (s.size() > 4 && endsWithNoCase(s, "B.C.")) {
        parts.Ad = false;
        s.chop(4);
    } else if (s.size() > 2 && endsWithNoCase(s, "AD")) {
        s.chop(2);
    } else if (s.size() > 4 && endsWithNoCase(s, "A.D.")) {
        s.chop(4);
    }
    s = trimBlanks(s);
    if (s.isEmpty())
        return fail(datemsg::kInvalidDate);

    const QChar sep = format.Separator;
    const qsizetype separators = s.count(sep);
    if (separators >= 3) {
        return fail(QString::fromLatin1(datemsg::kTooManyBefore) + QLatin1String(" \"") + sep
                    + QLatin1String("\" ") + QString::fromLatin1(datemsg::kTooManyAfter));
    }
    if (s[0] == sep)
        return fail(datemsg::kNothingBetween);
    // With two separators each of the three pieces must hold something, so "12//1900" and "12/3/"
    // are refused.
    if (separators == 2) {
        const qsizetype first = s.indexOf(sep);
        const qsizetype second = s.indexOf(sep, first + 1);
        if (second == first + 1 || second == s.size() - 1)
            return fail(datemsg::kNothingBetween);
    }

    QList<QStringView> pieces;
    qsizetype from = 0;
    // The loop runs one step past the end so that the last piece is added too. At most three
    // pieces result, since three separators were refused above.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            pieces.append(s.mid(from, i - from));
            from = i + 1;
        }
    }

    bool dayKnown = false, monthKnown = false, yearKnown = false;
    int day = 1, month = 1, year = 1;
    const bool monthNames = format.Pattern % 2 == 1;
    // Which piece holds what, per pattern; -1: not in this many pieces.
    int dayAt = -1, monthAt = -1, yearAt = 0;
    // Two pieces are month and year and one piece is the year alone; the day then stays unknown
    // and counts as 1. With pattern 0 and a slash, "3/1900" is March 1900.
    if (pieces.size() == 2) {
        const bool yearFirst = format.Pattern >= 4;
        yearAt = yearFirst ? 0 : 1;
        monthAt = yearFirst ? 1 : 0;
    } else if (pieces.size() == 3) {
        switch (format.Pattern) {
        case 0:
        case 1:
            dayAt = 0, monthAt = 1, yearAt = 2;
            break;
        case 2:
        case 3:
            monthAt = 0, dayAt = 1, yearAt = 2;
            break;
        default:
            yearAt = 0, monthAt = 1, dayAt = 2;
            break;
        }
    }

    // Question marks leave the value at 1 and the part unknown.
    if (dayAt >= 0 && !allQuestionMarks(pieces[dayAt])) {
        const std::optional<int> n = toNumber(pieces[dayAt]);
        if (!n)
            return fail(datemsg::kInvalidDate);
        day = *n;
        dayKnown = true;
    }
    if (monthAt >= 0 && !allQuestionMarks(pieces[monthAt])) {
        if (monthNames) {
            // An unknown name gives -1, which the range check below turns into the invalid month
            // message.
            month = MonthFromName(pieces[monthAt], settings.Months);
        } else {
            const std::optional<int> n = toNumber(pieces[monthAt]);
            if (!n)
                return fail(datemsg::kInvalidDate);
            month = *n;
        }
        monthKnown = true;
    }
    {
        const std::optional<int> n = toNumber(pieces[yearAt]);
        if (!n)
            return fail(datemsg::kInvalidDate);
        year = *n;
        yearKnown = true;
    }

    if (!yearKnown)
        return fail(datemsg::kYearMissing);
    if (year < 1 || year > 9999)
        return fail(datemsg::kYearInvalid);
    if (month < 1 || month > 12)
        return fail(datemsg::kMonthInvalid);
    // Only a rough limit. The exact month length has to wait until DayCount has told which
    // calendar applies, as 29 February 1700 exists only in the Julian one.
    if (day < 1 || day > 31)
        return fail(datemsg::kDayInvalid);

    parts.Day = day;
    parts.Month = month;
    parts.Year = year;
    bool julian = false;
    const std::int64_t count = DayCount(parts, settings.Calendar, &julian);
    int length = settings.Months[month - 1].Days;
    if (month == 2 && IsLeapYear(year, parts.Ad, julian))
        ++length;
    if (day > length)
        return fail(datemsg::kDayInvalid);
    if (julian) {
        // Catches dates skipped by the change of calendar. In English settings 3 September 1752
        // counts 5022788 here, above the last Julian day 5022787, and is refused; 2 September
        // passes.
        const std::int64_t gregorian = DayCount(parts, kAllGregorian);
        if (gregorian > settings.Calendar.LastJulianDay)
            return fail(datemsg::kCalendarGap);
    }

    date.DayNumber = std::int32_t(count + adjustment(qualifier));
    date.Qualifier = qualifier;
    date.DayUnknown = !dayKnown;
    date.MonthUnknown = !monthKnown;
    date.YearUnknown = !yearKnown;
    return DateResult();
}

// Gives back the written date. Unknown parts come out as 1, so callers must look at the flags of
// the date as well.
std::optional<DateParts> DateToParts(const TGenDate &date, const CalendarChange &calendar)
{
    if (date.IsPhrase())
        return std::nullopt;
    // Without undoing the shift, "after 31 December" would read as 1 January of the next year.
    const std::int64_t count = std::int64_t(date.DayNumber) - adjustment(date.Qualifier);
    return invert(count, count < calendar.FirstGregorianDay);
}

// Answers 1 for Sunday to 7 for Saturday. The count runs unbroken across the change of calendar,
// so one formula serves both: 5022799 gives 5, a Thursday. The double remainder keeps negative
// counts in range.
int DayOfWeek(const TGenDate &date)
{
    const std::int64_t count = std::int64_t(date.DayNumber) - adjustment(date.Qualifier);
    return int(((count - 1) % 7 + 7) % 7) + 1;
}

// Only the first three characters are compared, so "Sept" and "September" both match, while "Ma"
// matches no longer name. If two names begin alike, the earlier month wins.
int MonthFromName(QStringView text, const TMonthTable &months)
{
    const QStringView head = text.left(3);
    if (head.isEmpty())
        return -1;
    for (int i = 0; i < 12; ++i) {
        const QStringView name = QStringView(months[i].Name).left(3);
        if (!name.isEmpty() && head.compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return -1;
}

// Rewrites a GEDCOM value into the form ParseDate reads with the GEDCOM settings.
QString NormaliseGedcomDate(QStringView value)
{
    // Text in parentheses becomes a phrase, marked by the apostrophe ParseDate looks for, and
    // everything outside them is dropped. Without a closing parenthesis the value is read as a
    // date.
    const qsizetype open = value.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const qsizetype close = value.indexOf(QLatin1Char(')'), open + 1);
        if (close > open)
            return QLatin1Char('\'') + value.mid(open + 1, close - open - 1).toString();
    }

    QStringView s = value;
    QString qualifier;
    for (int q = 0; q < QualNone; ++q) {
        const QLatin1String word(kGedcomQualifiers[q]);
        if (s.startsWith(word, Qt::CaseInsensitive)) {
            qualifier = word;
            s = s.mid(word.size());
            break;
        }
    }
    while (!s.isEmpty() && isBlank(s[0]))
        s = s.mid(1);
    bool bc = false;
    const qsizetype era = s.indexOf(QLatin1String("B.C."), 0, Qt::CaseInsensitive);
    if (era >= 0) {
        bc = true;
        s = s.left(era);
    }
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    // A slash followed by a digit starts the second half of a double year, which is cut off: "11
    // FEB 1699/00" becomes "11 FEB 1699".
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == QLatin1Char('/') && s[i + 1].isDigit()) {
            s = s.left(i);
            break;
        }
    }

    int words = 0;
    bool inWord = false;
    for (QChar c : s) {
        const bool blank = c == QLatin1Char(' ');
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    const char *prefix = words == 1 ? "?? ??? " : words == 2 ? "?? " : "";
    QString out = qualifier + QLatin1String(prefix) + s.toString();
    if (bc)
        out += QLatin1String(" BC");
    return out;
}

DateResult ParseGedcomDate(TGenDate &date, QStringView value, const CalendarChange &calendar)
{
    return ParseGedcomDate(date, value, GedcomDateSettings(calendar));
}

// An empty value is no error here: it succeeds with day, month and year all unknown.
DateResult ParseGedcomDate(TGenDate &date, QStringView value, const DateSettings &gedcomSettings)
{
    return ParseDate(date, NormaliseGedcomDate(value), gedcomSettings, false);
}

} // namespace kinsheet
