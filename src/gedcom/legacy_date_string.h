// Genealogical dates as the date strings and sort dates of Legacy family files, so that records
// kept with a TGenDate can be read like those of a family file.
#pragma once

#include "dates.h"

#include <QString>

namespace kinsheet {

// The Legacy date string of a date: qualifier code, era, day, month and year (0 for a part not
// known), an empty second date, and a phrase as free text from the 20th character on. An empty
// text for a date with no year and no phrase. Legacy strings read AD years 1-99 that have a day
// or month as years of the 1900s; such dates cannot be written otherwise.
QString ToLegacyDateString(const TGenDate &date, const CalendarChange &calendar);

// The sort date Legacy keeps beside a date string: YYYYMMDD (unknown parts 0), BC dates as
// -(YYYY * 10000) + MMDD, and -99999999 for no date or a phrase.
qint64 ToLegacySortDate(const TGenDate &date, const CalendarChange &calendar);

} // namespace kinsheet
