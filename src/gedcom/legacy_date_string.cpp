/*
 * Turns a TGenDate into a fixed-width date string and a sortable number. Both conversions deal
 * with a phrase first, take the calendar parts from DateToParts, and write 0 for an unknown day or
 * month. They keep no state between calls, so either can be used without the other.
 */
#include "legacy_date_string.h"

namespace kinsheet {

namespace {

constexpr qint64 kNoSortDate = -99999999;

// The qualifier codes of the date string for the qualifiers a TGenDate can carry.
QChar QualifierCode(std::uint8_t qualifier)
{
    switch (qualifier) {
    case QualAbout:
        return QLatin1Char('1');
    case QualBefore:
        return QLatin1Char('3');
    case QualAfter:
        return QLatin1Char('4');
    case QualEstimated:
        return QLatin1Char('g'); // "Est" on a full string
    default:
        return QLatin1Char('0');
    }
}

QString Digits(int value, int width)
{
    // Clamping keeps the digits within the width, so the later fields stay at their positions:
    // 12345 at width 4 gives 9999, and a negative value gives zeros.
    return QStringLiteral("%1").arg(qBound(0, value, width == 2 ? 99 : 9999), width, 10, QLatin1Char('0'));
}

} // namespace

QString ToLegacyDateString(const TGenDate &date, const CalendarChange &calendar)
{
    static const QString kNoDates = QStringLiteral("000000000000000000");
    if (date.IsPhrase())
        return kNoDates + QLatin1Char(' ') + date.Phrase;
    const std::optional<DateParts> parts = DateToParts(date, calendar);
    if (!parts || date.YearUnknown)
        return {};
    QString text;
    text.reserve(18);
    text += QualifierCode(date.Qualifier);
    text += parts->Ad ? QLatin1Char('0') : QLatin1Char('1');
    text += Digits(date.DayUnknown ? 0 : parts->Day, 2);
    text += Digits(date.MonthUnknown ? 0 : parts->Month, 2);
    text += Digits(parts->Year, 4);
    text += QStringLiteral("00000000");
    return text;
}

qint64 ToLegacySortDate(const TGenDate &date, const CalendarChange &calendar)
{
    if (date.IsPhrase() || date.YearUnknown)
        return kNoSortDate;
    const std::optional<DateParts> parts = DateToParts(date, calendar);
    if (!parts)
        return kNoSortDate;
    const qint64 monthDay = (date.MonthUnknown ? 0 : parts->Month) * 100 + (date.DayUnknown ? 0 : parts->Day);
    const qint64 year = qBound(0, parts->Year, 9999);
    // Month and day are added for BC years too, so dates within such a year still ascend: 15 March
    // 44 BC gives -440000 + 315 = -439685.
    return parts->Ad ? year * 10000 + monthDay : -(year * 10000) + monthDay;
}

} // namespace kinsheet
