// Dates kept as TGenDate written as Legacy date strings and read back as a family file's are.
#include "familydata/template_text.h"
#include "gedcom/legacy_date_string.h"
#include "settings/options.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Takes GEDCOM dates through the whole chain: the text is parsed to a TGenDate, written as a
// legacy string, decoded to display words and turned into a sort number. The decoder gets the
// string just produced, so this is a round trip. An unset date gives an empty string and the same
// sort number as a date of mere words.
TEST(LegacyDateString, GedcomDatesReadBackAsTheyWereWritten)
{
    const struct
    {
        // In 001204184200000000 the leading 0 is the modifier, the next 0 the era, then day 12,
        // month 04, year 1842 and eight zeros; 753 B.C. has era 1.
        const char *gedcom, *legacy, *decoded;
        // Year * 10000 + month * 100 + day, a missing part counting as 0: BEF MAR 1850 gives
        // 18500300.
        qint64 sort;
    } cases[] = {
        {"12 APR 1842", "001204184200000000", "12 April 1842", 18420412},
        {"ABT 1900", "100000190000000000", "Abt 1900", 19000000},
        {"BEF MAR 1850", "300003185000000000", "Bef March 1850", 18500300},
        {"AFT 2 JAN 1901", "400201190100000000", "After 2 January 1901", 19010102},
        {"EST 1777", "g00000177700000000", "Est 1777", 17770000},
        {"753 B.C.", "010000075300000000", "753 BC", -7530000},
        {"(lost in the war)", "000000000000000000 lost in the war", "lost in the war", -99999999},
    };
    const CalendarChange calendar;
    const DateSettings display;
    for (const auto &c : cases) {
        TGenDate date;
        ASSERT_TRUE(ParseGedcomDate(date, QString::fromLatin1(c.gedcom), calendar)) << c.gedcom;
        const QString legacy = ToLegacyDateString(date, calendar);
        EXPECT_EQ(legacy, QString::fromLatin1(c.legacy)) << c.gedcom;
        EXPECT_EQ(DecodeLegacyDate(legacy, DefaultDateModifierWords(), display), QString::fromLatin1(c.decoded))
                << c.gedcom;
        EXPECT_EQ(ToLegacySortDate(date, calendar), c.sort) << c.gedcom;
    }
    TGenDate none;
    EXPECT_EQ(ToLegacyDateString(none, calendar), QString());
    EXPECT_EQ(ToLegacySortDate(none, calendar), -99999999);
}

} // namespace
