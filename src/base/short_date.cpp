/*
 * Formats dates by the locale's short format after rewriting its year field to four digits;
 * ShortDate goes through ShortDateFormat, which goes through WithFullYear.
 */
#include "short_date.h"

namespace kinsheet {

QString WithFullYear(const QString &format)
{
    QString out;
    out.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted; // a doubled quote, a literal one, toggles twice
            out += c;
        } else if (!quoted && c == QLatin1Char('y')) {
            // The whole run of y is consumed at once, so dd/MM/yy and dd/MM/yyyy both come out as
            // dd/MM/yyyy.
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('y'))
                ++i;
            out += QLatin1String("yyyy");
        } else {
            out += c;
        }
    }
    return out;
}

QString ShortDateFormat(const QLocale &locale)
{
    return WithFullYear(locale.dateFormat(QLocale::ShortFormat));
}

QString ShortDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, ShortDateFormat(locale));
}

} // namespace kinsheet
