// Writing dates in the thirteen display patterns, and telling a pattern back from its text.
#include "gedcom/dates.h"

namespace kinsheet {

namespace {

// The parts a pattern is built from: writeDate walks them in order and partText turns one into
// text. TokYear is treated apart, because the separators are placed around it.
enum Token { TokDay, TokMonthNumber, TokMonthAbbrev, TokMonthName, TokWeekday, TokYear };

// One display pattern in two forms that must agree: Text serves DatePattern and DetectDatePattern,
// while Tokens and Count serve writeDate.
struct PatternDef
{
    const char *Text;
    Token Tokens[4];
    // Slots of Tokens beyond Count are zero, which is TokDay, so a loop must stop at Count.
    int Count;
};

// The year-first patterns are 4, 5, 11 and 12; every other pattern ends with the year.
constexpr PatternDef kPatterns[kDatePatternCount] = {
    {"DD MM YYYY", {TokDay, TokMonthNumber, TokYear}, 3},
    {"DD MMM YYYY", {TokDay, TokMonthAbbrev, TokYear}, 3},
    {"MM DD YYYY", {TokMonthNumber, TokDay, TokYear}, 3},
    {"MMM DD YYYY", {TokMonthAbbrev, TokDay, TokYear}, 3},
    {"YYYY MM DD", {TokYear, TokMonthNumber, TokDay}, 3},
    {"YYYY MMM DD", {TokYear, TokMonthAbbrev, TokDay}, 3},
    {"DD MMMM YYYY", {TokDay, TokMonthName, TokYear}, 3},
    {"MMMM DD YYYY", {TokMonthName, TokDay, TokYear}, 3},
    {"WWWW DD MMMM YYYY", {TokWeekday, TokDay, TokMonthName, TokYear}, 4},
    {"WWWW MMMM DD YYYY", {TokWeekday, TokMonthName, TokDay, TokYear}, 4},
    {"MMM YYYY", {TokMonthAbbrev, TokYear}, 2},
    {"YYYY MMM", {TokYear, TokMonthAbbrev}, 2},
    {"YYYY", {TokYear}, 1},
};

// What a date shows, whether it came from a record or from a Legacy triple.
struct Shown
{
    int Day = 0, Month = 0, Year = 0;
    bool DayKnown = false, MonthKnown = false, YearKnown = false;
    bool Ad = true;
    int Weekday = 0; // 1-7, 0 when there is none to write
};

// An empty result means the part is left out, and writeDate then leaves out its separator too.
QString partText(Token token, const Shown &d, const DateSettings &settings, int pattern)
{
    switch (token) {
    case TokDay:
        if (!d.DayKnown)
            return QString();
        // Zeros are put before the day alone: 5 March reads "05 3", not "05 03".
        if (settings.Format.LeadingZeros && d.Day >= 0 && d.Day < 10)
            return QLatin1Char('0') + QString::number(d.Day);
        return QString::number(d.Day);
    case TokMonthNumber:
    case TokMonthAbbrev:
    case TokMonthName:
        if (!d.MonthKnown || d.Month < 1 || d.Month > 12) {
            // A lone "?" keeps a known day from being read as the month; the month-year
            // patterns never show the day, so they need none.
            if (d.DayKnown && pattern != 10 && pattern != 11)
                return QStringLiteral("?");
            return QString();
        }
        if (token == TokMonthNumber)
            return QString::number(d.Month);
        if (token == TokMonthAbbrev)
            return settings.Months[d.Month - 1].Name.left(3);
        return settings.Months[d.Month - 1].Name;
    case TokWeekday:
        // A weekday needs the full date: an unknown day counts as 1 and would name the weekday of
        // a day nobody gave.
        if (!d.DayKnown || !d.MonthKnown || !d.YearKnown || d.Weekday < 1 || d.Weekday > 7)
            return QString();
        return settings.DayNames[d.Weekday - 1];
    case TokYear:
        return QString::number(d.Year);
    }
    return QString();
}

// Writes each separator together with a day, month or weekday, so that a missing part leaves no
// stray one: with "-" and no day, pattern 0 gives "3-1900" and pattern 4 gives "1900-3".
QString writeDate(const Shown &d, const DateSettings &settings, const QString &qualifierWord,
                  bool appendEra)
{
    if (!d.YearKnown)
        return QStringLiteral("**Error");
    const int pattern = settings.Format.Pattern;
    // UnpackDateFormat does not check the pattern it reads, so the range is tested before it
    // indexes kPatterns.
    if (pattern < 0 || pattern >= kDatePatternCount)
        return QStringLiteral("**Error");
    const PatternDef &def = kPatterns[pattern];
    const QChar sep = settings.Format.Separator;

    QString out = qualifierWord;
    if (!out.isEmpty())
        out += QLatin1Char(' ');
    const bool yearFirst = def.Tokens[0] == TokYear;
    for (int i = 0; i < def.Count; ++i) {
        const Token t = def.Tokens[i];
        const QString text = partText(t, d, settings, pattern);
        if (t == TokYear) {
            out += text;
        } else if (!text.isEmpty()) {
            if (yearFirst)
                out += sep + text;
            else
                out += text + sep;
        }
    }
    if (!d.Ad && appendEra)
        out += QLatin1String(" BC");
    return out.left(kMaxDateText);
}

} // namespace

// Phrases are answered first, since DateToParts returns nothing for them and its result is
// dereferenced below.
QString FormatDate(const TGenDate &date, const DateSettings &settings, int maxPhrase)
{
    if (date.IsPhrase())
        return date.Phrase.left(qBound(0, maxPhrase, kMaxDateText));
    if (date.YearUnknown)
        return QStringLiteral("**Error");
    const std::optional<DateParts> parts = DateToParts(date, settings.Calendar);
    Shown d;
    d.Day = parts->Day;
    d.Month = parts->Month;
    d.Year = parts->Year;
    d.Ad = parts->Ad;
    d.DayKnown = !date.DayUnknown;
    d.MonthKnown = !date.MonthUnknown;
    d.YearKnown = true;
    // DayOfWeek takes off the qualifier's one-day shift itself, so the weekday fits the day shown.
    d.Weekday = DayOfWeek(date);
    const QString word
        = date.Qualifier < QualNone ? settings.Qualifiers[date.Qualifier] : QString();
    return writeDate(d, settings, word, true);
}

QString FormatDateText(const TGenDate &date, const DateSettings &settings, bool quotePhrase,
                       int maxPhrase)
{
    const QString text = FormatDate(date, settings, maxPhrase);
    // The leading quote is what ParseDate knows a phrase by; it comes on top of maxPhrase.
    if (quotePhrase && date.IsPhrase())
        return QLatin1Char('\'') + text;
    return text;
}

// Takes plain numbers where 0 means not given: day 0, month 3, year 1900 shows month and year,
// while year 0 gives "**Error".
QString FormatDateParts(int day, int month, int year, bool ad, const DateSettings &settings,
                        bool appendEra)
{
    Shown d;
    d.Day = day;
    d.Month = month;
    d.Year = year;
    d.Ad = ad;
    d.DayKnown = day > 0;
    d.MonthKnown = month >= 1 && month <= 12;
    d.YearKnown = year > 0;
    const int pattern = settings.Format.Pattern;
    // Patterns 8 and 9 are the ones with a weekday, so the others skip the parsing.
    if ((pattern == 8 || pattern == 9) && d.DayKnown && d.MonthKnown && d.YearKnown) {
        // Read back the way the date would be typed, so that the weekday follows the same
        // calendar change as every other date.
        DateSettings numeric = settings;
        // Pattern 0 with a blank fits the text built below and needs no month names; Calendar
        // stays that of the caller.
        numeric.Format = TDateFormat{0, QLatin1Char(' '), false};
        QString text = QString::number(day) + QLatin1Char(' ') + QString::number(month)
            + QLatin1Char(' ') + QString::number(year);
        if (!ad)
            text += QLatin1String(" BC");
        TGenDate parsed;
        // A date that ParseDate refuses, such as 31 2 1900, keeps Weekday 0 and is written without
        // a weekday.
        if (ParseDate(parsed, text, numeric, false))
            d.Weekday = DayOfWeek(parsed);
    }
    return writeDate(d, settings, QString(), appendEra);
}

QString DatePattern(const TDateFormat &format)
{
    if (format.Pattern < 0 || format.Pattern >= kDatePatternCount)
        return QString();
    QString text = QString::fromLatin1(kPatterns[format.Pattern].Text);
    text.replace(QLatin1Char(' '), format.Separator);
    return text;
}

// Compares the text with each pattern in turn, "?" marking the places of separators: "DD/MM/YYYY"
// gives pattern 0 with "/". LeadingZeros cannot be seen in such a text and comes back false.
std::optional<TDateFormat> DetectDatePattern(QStringView text)
{
    for (int i = 0; i < kDatePatternCount; ++i) {
        const QString pattern = DatePattern(TDateFormat{i, QLatin1Char('?'), false});
        if (pattern.size() != text.size())
            continue;
        // The blank stays for "YYYY", which has no separator to take over.
        TDateFormat found{i, QLatin1Char(' '), false};
        bool separatorSeen = false, matches = true;
        for (qsizetype k = 0; k < pattern.size() && matches; ++k) {
            if (pattern[k] == QLatin1Char('?')) {
                if (!separatorSeen)
                    found.Separator = text[k];
                separatorSeen = true;
            } else {
                matches = pattern[k] == text[k];
            }
        }
        if (matches)
            return found;
    }
    return std::nullopt;
}

} // namespace kinsheet
