// Dates the program writes into charts and onto printed pages: the user's short date, always
// with the whole year, since a chart outlives the century its two-digit year would guess.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace kinsheet {

// The format with every year field widened to four digits; quoted text is left as it stands.
QString WithFullYear(const QString &format);

// The locale's short date format with a four-digit year.
QString ShortDateFormat(const QLocale &locale = QLocale());

QString ShortDate(const QDate &date, const QLocale &locale = QLocale());

} // namespace kinsheet
