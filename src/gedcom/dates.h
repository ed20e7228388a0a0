// Genealogical dates: the date record and its 70-byte image, the continuous day count across
// BC/AD and the calendar change, parsing, the thirteen display patterns and GEDCOM dates.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

namespace kinsheet {

class MessageTables;

// The texts ParseDate reports. They have no message slot: callers that show them supply the
// information and what-to-do texts that fit where the date was typed.
namespace datemsg {
constexpr const char *kEntryRequired = "Date entry required";
constexpr const char *kPhraseEmpty = "Date phrase empty";
constexpr const char *kInvalidDate = "Invalid date";
constexpr const char *kTooManyBefore = "Too many"; // then the quoted separator, then kTooManyAfter
constexpr const char *kTooManyAfter = "separators";
constexpr const char *kNothingBetween = "Nothing between separators";
constexpr const char *kFormatInvalid = "Date format invalid";
constexpr const char *kYearMissing = "Year missing";
constexpr const char *kYearInvalid = "Year invalid";
constexpr const char *kMonthInvalid = "Month invalid";
constexpr const char *kDayInvalid = "Day invalid";
constexpr const char *kCalendarGap
    = "Date does not exist. It is between the Julian/Gregorian calendar change";
} // namespace datemsg

enum DateQualifier : std::uint8_t {
    QualAbout = 0,
    QualAfter = 1,
    QualBefore = 2,
    QualEstimated = 3,
    QualNone = 4,
};

constexpr int kPhraseDayNumber = 2147483647;
constexpr int kMaxPhraseLength = 60;
constexpr int kDateImageSize = 70;
constexpr int kMaxDateText = 60;

struct TGenDate
{
    std::int32_t DayNumber = 0; // adjusted by the qualifier; kPhraseDayNumber for a phrase
    QString Phrase; // at most 60 characters; empty: no phrase
    std::uint8_t Qualifier = QualNone;
    bool DayUnknown = true;
    bool MonthUnknown = true;
    bool YearUnknown = true;

    bool IsPhrase() const { return !Phrase.isEmpty(); }
    bool operator==(const TGenDate &) const = default;
};

void InitDate(TGenDate &date);

// The stored image: day number (little-endian), phrase as a length byte and 60 Windows-1252
// bytes, qualifier, the three unknown flags and a zero pad byte. A phrase with a character
// Windows-1252 lacks is written as UTF-8 instead, and the last byte is kPhraseInUtf8.
constexpr char kPhraseInUtf8 = 1;
QByteArray ToImage(const TGenDate &date);
// False, leaving date untouched, unless the bytes are exactly one image with a phrase length of
// at most 60 and a qualifier of at most 4.
bool FromImage(QByteArrayView image, TGenDate &date);

struct TDateFormat
{
    int Pattern = 6; // 0-12, see DatePattern
    QChar Separator = QLatin1Char(' ');
    bool LeadingZeros = false;
    bool operator==(const TDateFormat &) const = default;
};
constexpr int kDatePatternCount = 13;
constexpr int kParsablePatternCount = 6;

// The three bytes as they are kept together: pattern, separator (Latin-1), leading zeros.
std::uint32_t PackDateFormat(const TDateFormat &format);
TDateFormat UnpackDateFormat(std::uint32_t packed);

struct TMonthEntry
{
    int Days = 31; // February's 28 grows by one in a leap year
    QString Name; // at most 21 characters
    bool operator==(const TMonthEntry &) const = default;
};
using TMonthTable = std::array<TMonthEntry, 12>;
using TDayNames = std::array<QString, 7>; // Sunday first in the display tables
using TQualifierWords = std::array<QString, 5>; // indexed by DateQualifier; the last stays empty

// Month tables always get the fixed month lengths; the names are cut to 21 characters.
TMonthTable MakeMonthTable(const std::array<QString, 12> &names);

// Both values are Gregorian-reckoned day counts of calendar labels: the first date written in
// the Gregorian calendar and the last one written in the Julian calendar.
struct CalendarChange
{
    std::int32_t FirstGregorianDay = 5022799; // 14 September 1752
    std::int32_t LastJulianDay = 5022787; // 2 September 1752
    bool operator==(const CalendarChange &) const = default;
};
// Everything reckoned in the Gregorian calendar, as the calendar-change entry boxes need.
constexpr CalendarChange kAllGregorian{1, 0};
// The defaults of a user-interface language (LanguageCode); unknown codes get the English ones.
CalendarChange DefaultCalendarChange(int language);

// Everything the date routines read besides the date itself. The caller owns it: the display
// settings, the GEDCOM tables and the calendar-change entry format are three such objects.
struct DateSettings
{
    TQualifierWords Qualifiers;
    TDayNames DayNames;
    TMonthTable Months;
    TDateFormat Format;
    CalendarChange Calendar;

    // The English display settings: English names, "ABT" to "EST", pattern 6.
    DateSettings();
};

// The display settings of the language loaded into the tables, with the given format.
DateSettings DateSettingsFromTables(const MessageTables &tables, const TDateFormat &format);
// The tables GEDCOM values are read with: "ABT" to "EST", "JAN" to "DEC", pattern 1.
DateSettings GedcomDateSettings(const CalendarChange &calendar);

struct DateResult
{
    bool Ok = true;
    QString Message; // empty on success
    explicit operator bool() const { return Ok; }
};

// Reads at most 60 characters of text. Only patterns 0-5 can be read.
DateResult ParseDate(TGenDate &date, QStringView text, const DateSettings &settings,
                     bool required);

// At most 60 characters; a phrase is cut to maxPhrase first.
QString FormatDate(const TGenDate &date, const DateSettings &settings,
                   int maxPhrase = kMaxPhraseLength);
// With quotePhrase a phrase gets its leading apostrophe back, so that it reads as a phrase.
QString FormatDateText(const TGenDate &date, const DateSettings &settings, bool quotePhrase,
                       int maxPhrase = kMaxPhraseLength);

// Formats a Legacy day/month/year triple (0: not given) by the rules of FormatDate. A BC date
// gets its one " BC" here unless appendEra is false, for a caller that writes the era itself
// once after a range of two dates.
QString FormatDateParts(int day, int month, int year, bool ad, const DateSettings &settings,
                        bool appendEra = true);

struct DateParts
{
    int Day = 1;
    int Month = 1;
    int Year = 1;
    bool Ad = true;
    bool operator==(const DateParts &) const = default;
};

// The day count of a calendar label, unknown parts given as 1. The calendar change decides
// which reckoning the label is read in; julian, when given, says which one it was.
std::int64_t DayCount(const DateParts &parts, const CalendarChange &calendar,
                      bool *julian = nullptr);
bool IsLeapYear(int year, bool ad, bool julian);

// Nothing for a phrase.
std::optional<DateParts> DateToParts(const TGenDate &date, const CalendarChange &calendar);
// 1 (Sunday) to 7.
int DayOfWeek(const TGenDate &date);
// 1-12 by the first three characters, ignoring case; -1 when no name matches.
int MonthFromName(QStringView text, const TMonthTable &months);

// The pattern text with every blank replaced by the separator; empty for an unknown index.
QString DatePattern(const TDateFormat &format);
// The first pattern the text spells out, with the separator it uses; leading zeros stay off.
std::optional<TDateFormat> DetectDatePattern(QStringView text);

// A GEDCOM DATE value rewritten into the form ParseDate reads with the GEDCOM tables.
QString NormaliseGedcomDate(QStringView value);
DateResult ParseGedcomDate(TGenDate &date, QStringView value, const CalendarChange &calendar);
// The same with the GEDCOM tables built once by the caller (GedcomDateSettings), for imports.
DateResult ParseGedcomDate(TGenDate &date, QStringView value, const DateSettings &gedcomSettings);

} // namespace kinsheet
