// Legacy date strings, quoted field names, replace-text rules and the check of typed templates:
// the template pieces that read no family file.
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "familydata/template_text.h"
#include "settings/options.h"

#include <gtest/gtest.h>

#include <string>

using namespace kinsheet;

namespace {

// Shapes only the date format and leaves the other settings at their defaults. Pattern is an index
// below kDatePatternCount; zeros asks for days padded to two digits.
DateSettings display(int pattern, char separator = ' ', bool zeros = false)
{
    DateSettings s;
    s.Format = TDateFormat {pattern, QLatin1Char(separator), zeros};
    return s;
}

// Texts are compared as UTF-8 so that a failure shows them as text.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A field list as one text, one name a line.
std::string lines(const QStringList &names)
{
    return utf8(names.join(QLatin1Char('\n')));
}

// Decodes with the built-in modifier words. Without settings it uses the default pattern, which
// writes months in full, so most expected texts below read "25 December 1999".
std::string decode(const char *text, const DateSettings &settings = DateSettings())
{
    return utf8(DecodeLegacyDate(QString::fromUtf8(text), DefaultDateModifierWords(), settings));
}

// The literals hold letters such as "ö" and "Ł" as UTF-8 bytes; read as Latin-1, each would become
// two wrong characters.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The person table of the Legacy family files, in stored order.
TableSchema personTable()
{
    const QStringList columns
        = {"ID",          "IDIR",    "Surname",   "GivenName",  "Title",    "Prefix",
           "Suffix",      "Gender",  "Living",    "Private",    "BirthD",   "BirthSD",
           "IDLRBirth",   "ChrisD",  "ChrisSD",   "IDLRChris",  "DeathD",   "DeathSD",
           "IDLRDeath",   "BuriedD", "BuriedSD",  "IDLRBuried", "BaptismD", "IDTRBaptism",
           "BaptismKind", "EndowD",  "IDTREndow", "IDAR",       "Notes",    "~Soundex",
           "LastUpdate"};
    // One flag for each column, in the same order as the names.
    std::vector<bool> memo(size_t(columns.size()), false);
    // indexOf gives -1 for a name that is not there, which as size_t would write far outside the
    // vector. "Notes" must therefore stay in the list above.
    memo[size_t(columns.indexOf("Notes"))] = true;
    return TableSchema(QStringLiteral("tblIR"), columns, memo);
}

// Has columns such as IDType and IDIDOwner that begin with ID but have no quoted name, which the
// round trip between column and display names needs to cover. The memo list is left empty.
TableSchema eventTable()
{
    const QStringList columns
        = {"IDER",    "IDType",    "IDIR", "IDIDOwner", "IDET",        "EventD",
           "EventSD", "IDLREvent", "IDAR", "Desc",      "Description", "Order"};
    return TableSchema(QStringLiteral("tblER"), columns, {});
}

} // namespace

// ---- Legacy date strings ----

struct FixtureDate
{
    // Eighteen characters: a qualifier, an era, then two dates of day, month and four-digit year.
    // "500502186920021869" is qualifier 5, era 0, 05 02 1869 and 20 02 1869. Zeros mean a part is
    // not given.
    const char *text;
    const char *monthAbbreviated; // display pattern 1, "DD MMM YYYY"
    const char *monthWritten; // display pattern 6, the default
};

// Carries no state; it exists so that the test below can run once for each FixtureDate.
class TemplateTextFixtureDates : public ::testing::TestWithParam<FixtureDate>
{
};

TEST_P(TemplateTextFixtureDates, DecodesAsTheFamilyFileMeansIt)
{
    // Each string is decoded twice, because a qualifier or free text must come out the same
    // whichever way the month is written. A year alone or "Unknown" gives equal texts; 12 Apr 1842
    // does not.
    const FixtureDate &c = GetParam();
    EXPECT_EQ(decode(c.text, display(1)), c.monthAbbreviated) << c.text;
    EXPECT_EQ(decode(c.text), c.monthWritten) << c.text;
}

// The date strings stored in the family fixture files.
INSTANTIATE_TEST_SUITE_P(
    TemplateTextFamilyFile, TemplateTextFixtureDates,
    ::testing::Values(
        FixtureDate {"001204184200000000", "12 Apr 1842", "12 April 1842"},
        FixtureDate {"000003191900000000", "Mar 1919", "March 1919"},
        FixtureDate {"100000191900000000", "Abt 1919", "Abt 1919"},
        FixtureDate {"100000190700000000", "Abt 1907", "Abt 1907"},
        FixtureDate {"100000187000000000", "Abt 1870", "Abt 1870"},
        FixtureDate {"100000189800000000", "Abt 1898", "Abt 1898"},
        FixtureDate {"200000184500000000", "Cir 1845", "Cir 1845"},
        FixtureDate {"300000193000000000", "Bef 1930", "Bef 1930"},
        FixtureDate {"400000195000000000", "After 1950", "After 1950"},
        FixtureDate {"400000189000000000", "After 1890", "After 1890"},
        FixtureDate {"500502186920021869", "Between 5 Feb 1869 and 20 Feb 1869",
                     "Between 5 February 1869 and 20 February 1869"},
        FixtureDate {"500000199000001995", "Between 1990 and 1995", "Between 1990 and 1995"},
        FixtureDate {"800000198100000000", "WFT Est 1981", "WFT Est 1981"},
        FixtureDate {"?", "Unknown", "Unknown"},
        FixtureDate {"?00000199000000000", "1990 ?", "1990 ?"},
        FixtureDate {"|00000186500001866", "1865 or 1866", "1865 or 1866"},
        FixtureDate {"b00006187600000000", "Jun Q 1876", "June Q 1876"},
        FixtureDate {"d00000187700000000", "Infant 1877", "Infant 1877"},
        FixtureDate {"g00000191700000000", "Est 1917", "Est 1917"},
        FixtureDate {"M00000187000001919", "1870 to 1919", "1870 to 1919"},
        FixtureDate {"F00000191400001918", "From 1914-1918", "From 1914-1918"},
        FixtureDate {"T00000193400000000", "To 1934", "To 1934"},
        FixtureDate {"010000001800000000", "18 BC", "18 BC"},
        FixtureDate {"000000002100000000", "21", "21"},
        FixtureDate {"000000196800000000 Lost at sea, winter 1968", "Lost at sea, winter 1968",
                     "Lost at sea, winter 1968"},
        FixtureDate {"000000192300000000 Spring 1923 (per family letters)",
                     "Spring 1923 (per family letters)", "Spring 1923 (per family letters)"},
        FixtureDate {"", "", ""}));

TEST(TemplateTextLegacyDate, EveryQualifierCodeOnAFullString)
{
    // A qualifier can add a word in front ("Abt"), wrap the date ("<...>"), follow it ("?"), join
    // two dates ("or", "to"), or, with code 6, put BC at the end. Code 7 and the unknown codes w
    // and X add nothing. Code b also switches to the quarter form, where the month comes before
    // the word.
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"102512199900000000", "Abt 25 December 1999"},
        {"202512199900000000", "Cir 25 December 1999"},
        {"302512199900000000", "Bef 25 December 1999"},
        {"402512199900000000", "After 25 December 1999"},
        {"502512199926121999", "Between 25 December 1999 and 26 December 1999"},
        {"600000075300000000", "753 BC"},
        {"700000187000000000", "1870"},
        {"802512199900000000", "WFT Est 25 December 1999"},
        {"<02512199900000000", "<25 December 1999>"},
        {"?02512199900000000", "25 December 1999 ?"},
        {"F00000191400000000", "From 1914"},
        {"T00000191400000000", "To 1914"},
        {"M00000187000001919", "1870 to 1919"},
        {"|00000186500001866", "1865 or 1866"},
        {"a00000190000000000", "Dead 1900"},
        {"b00003190000000000", "March Q 1900"},
        {"c00000190000000000", "Child 1900"},
        {"d00000190000000000", "Infant 1900"},
        {"e00000190000000000", "Stillborn 1900"},
        {"f00000190000000000", "Young 1900"},
        {"g00000190000000000", "Est 1900"},
        {"h00000190000000000", "Cal 1900"},
        {"i00000190000000000", "Uncleared 1900"},
        {"j00000190000000000", "Completed 1900"},
        {"k00000190000000000", "Cancelled 1900"},
        {"l00000190000000000", "BIC 1900"},
        {"m00000190000000000", "DNS 1900"},
        {"n00000190000000000", "DNS/CAN 1900"},
        {"o00000190000000000", "See notes 1900"},
        {"p00000190000000000", "Pre-1970 1900"},
        {"q00000190000000000", "Done 1900"},
        {"r00000190000000000", "Private 1900"},
        {"s00000190000000000", "Banns 1900"},
        {"t00000190000000000", "Lic 1900"},
        {"u00000190000000000", "Not married 1900"},
        {"v00000190000000000", "Never married 1900"},
        {"w00000190000000000", "1900"},
        {"X00000190000000000", "1900"},
        // Without a joiner of its own a range is written with a hyphen.
        {"100000190000001910", "Abt 1900-1910"},
        {"<00000190000001910", "<1900-1910>"},
        {"?00000190000001910", "1900 ?-1910"},
    };
    // EXPECT and not ASSERT, so one failing string does not hide those after it; the text streamed
    // at the end names the case.
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.text), c.expected) << c.text;
}

TEST(TemplateTextLegacyDate, ShortStringsGiveTheQualifierWordAlone)
{
    // Below eighteen characters there are no dates to read, so just the qualifier's word is left.
    // Some codes have a different word when they stand quite alone: "b" is "Deceased", while
    // "b0000" takes the "Q" of the quarter form. A code without a word gives an empty text.
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"?", "Unknown"},
        {"b", "Deceased"},
        {"g", "Submitted"},
        {"h", "Cleared"},
        {"1", "Abt"},
        {"5", "Between"},
        {"<", "<"},
        {"0", ""},
        {"x", ""},
        {"v", "Never married"},
        // Longer than one character but still short of the two dates: the long-string word.
        {"?0", "?"},
        {"b0000", "Q"},
        {"g0", "Est"},
        {"h0", "Cal"},
        {"10000019190000000", "Abt"}, // seventeen characters
        {"6", ""},
        {"01", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.text), c.expected) << c.text;
}

TEST(TemplateTextLegacyDate, NonNumericPartsShowTheStringFromItsSecondCharacter)
{
    // One unreadable character in either date gives up the whole decoding, even where the other
    // date is good. In "10120418x200000000" the first year is "18x2", so the string is shown less
    // its qualifier, and "Abt" does not appear. A space among the digits counts as unreadable too.
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"1000ab184200000000", "000ab184200000000"},
        {"10120418x200000000", "0120418x200000000"},
        {"1012041842000000x0", "012041842000000x0"},
        {"10120418420000 000", "0120418420000 000"},
        // The free text does not rescue a string whose dates cannot be read.
        {"1000ab184200000000 Some text", "000ab184200000000 Some text"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.text), c.expected) << c.text;
}

TEST(TemplateTextLegacyDate, FreeTextFromTheTwentiethCharacterReplacesTheDate)
{
    // The text must be at least twenty characters long for the free text to win; it is then taken
    // as it stands, qualifier and date dropped, spaces kept. Two spaces after the digits give one
    // space: the first is the nineteenth character, the second is the text.
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"102512199900000000", "Abt 25 December 1999"},
        {"102512199900000000 In the war", "In the war"},
        // The nineteenth character is never read.
        {"102512199900000000xIn the war", "In the war"},
        {"102512199900000000 X", "X"},
        {"102512199900000000  ", " "},
        // Exactly nineteen characters: nothing from the twentieth on, so the date stands.
        {"102512199900000000 ", "Abt 25 December 1999"},
        {"102512199900000000x", "Abt 25 December 1999"},
        {"610000075300000000 ", "753 BC"},
        {"<02512199900000000?", "<25 December 1999>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.text), c.expected) << c.text;
}

TEST(TemplateTextLegacyDate, TwoDigitAdYearsAreReadAsTheNineteenHundreds)
{
    // A year below 100 gets 1900 added if its date has a day or a month: 01 01 0044 becomes 1944,
    // and 10 00 0005 becomes 1905. Year 0100 is not below 100 and stays. A second year takes the
    // century of a four-digit first year, 1850 and 52 giving 1852; after 44 or 999 it falls back
    // to 1900, so 12 becomes 1912.
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"000101004400000000", "1 January 1944"},
        {"000001009900000000", "January 1999"},
        {"001000000500000000", "10 ? 1905"},
        {"000101010000000000", "1 January 100"},
        // A bare year stays as written, so does a second bare year's first year.
        {"000000004400000000", "44"},
        {"500000004400000050", "Between 44 and 1950"},
        // The second year takes the first year's century.
        {"500000185000000052", "Between 1850 and 1852"},
        {"500000199001010095", "Between 1990 and 1 January 1995"},
        {"500101005000000060", "Between 1 January 1950 and 1960"},
        {"500000099900000012", "Between 999 and 1912"},
        {"500000185000000100", "Between 1850 and 100"},
        // Code 7 says AD: the rule applies.
        {"700101004400000000", "1 January 1944"},
        // BC years are never widened, whether the code or the era character says BC.
        {"010101004400000000", "1 January 44 BC"},
        {"600101004400000000", "1 January 44 BC"},
        {"600000075000000044", "750-44 BC"},
        {"610101004400000000", "1 January 44 BC"},
        // An era character other than "0" leaves the years alone.
        {"020101004400000000", "1 January 44"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.text), c.expected) << c.text;
}

TEST(TemplateTextLegacyDate, BcIsWrittenOnceAfterTheWholeDate)
{
    // BC comes from era character 1 or from code 6, and both together still write it once. It goes
    // after the joined range and after the question mark, but inside the angle brackets: "753 ?
    // BC", "<753 BC>".
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"610000075300000000", "753 BC"},
        {"010000075300000000", "753 BC"},
        {"710000075300000000", "753 BC"}, // the era character wins over code 7
        {"600000075300000000", "753 BC"},
        {"610000075300000700", "753-700 BC"},
        {"510000075300000700", "Between 753 and 700 BC"},
        {"M10000075300000700", "753 to 700 BC"},
        {"<10000075300000000", "<753 BC>"},
        {"?10000075300000000", "753 ? BC"},
        {"b10003075300000000", "March Q 753 BC"},
        {"112503075300000000", "Abt 25 March 753 BC"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.text), c.expected) << c.text;

    // Both dates of this range are BC and have a day and a month, so a pattern that wrote the era
    // for each date would show it twice. Going through the patterns also covers those that drop
    // the day or the month.
    for (int pattern = 0; pattern < kDatePatternCount; ++pattern) {
        const QString text = QString::fromStdString(decode("512503075326030700", display(pattern)));
        EXPECT_EQ(text.count(QStringLiteral("BC")), 1) << pattern << ": " << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QStringLiteral(" BC"))) << qPrintable(text);
    }
}

TEST(TemplateTextLegacyDate, QuarterFormFollowsTheDisplayPattern)
{
    // The month as each pattern writes it, by pattern number: a number, a short name or a full
    // name. A new pattern needs its entry here, as a place without one would be a null pointer.
    const char *months[kDatePatternCount]
        = {"6", "Jun", "6", "Jun", "6", "Jun", "June", "June", "June", "June", "Jun", "Jun", "Jun"};
    for (int pattern = 0; pattern < kDatePatternCount; ++pattern) {
        // The slash and the padding are set on purpose: neither may reach the quarter form, which
        // stays "6 Q 1876" and not "06/1876".
        const DateSettings s = display(pattern, '/', true);
        EXPECT_EQ(decode("b00006187600000000", s), months[pattern] + std::string(" Q 1876"))
            << pattern;
        // The year is 0000 here, and a quarter without a year shows four question marks instead of
        // a zero or a gap.
        EXPECT_EQ(decode("b00006000000000000", s), months[pattern] + std::string(" Q ????"))
            << pattern;
    }
    // The day is not part of the quarter form; a month not given is a question mark.
    EXPECT_EQ(decode("b01506187600000000"), "June Q 1876");
    EXPECT_EQ(decode("b00000187600000000"), "? Q 1876");
    // Only the first date takes the quarter form; the second follows the hyphen as an ordinary
    // date, here a bare year.
    EXPECT_EQ(decode("b00006187600001877"), "June Q 1876-1877");
}

TEST(TemplateTextLegacyDate, WeekdayPatternsNameTheDayOfTheDateItself)
{
    // The weekday belongs to the date and so stands after the modifier: "Abt Tuesday 12 April
    // 1842". In a range each date has its own, Friday and Saturday here. It needs day, month and
    // year; with the day missing, patterns 8 and 9 show what is left without a weekday.
    struct Case
    {
        const char *text;
        int pattern;
        const char *expected;
    } cases[] = {
        {"001204184200000000", 8, "Tuesday 12 April 1842"},
        {"001204184200000000", 9, "Tuesday April 12 1842"},
        {"101204184200000000", 8, "Abt Tuesday 12 April 1842"},
        {"301204184200000000", 9, "Bef Tuesday April 12 1842"},
        {"?01204184200000000", 8, "Tuesday 12 April 1842 ?"},
        {"500502186920021869", 8, "Between Friday 5 February 1869 and Saturday 20 February 1869"},
        {"000004184200000000", 8, "April 1842"},
        {"000000184200000000", 9, "1842"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode(c.text, display(c.pattern)), c.expected) << c.text;
}

TEST(TemplateTextLegacyDate, DisplaySettingsShapeBothDates)
{
    // The format applies to both ends of the range, while "Between" and "and" keep their plain
    // spaces. Zeros pad the day but not the month: 05 02 1869 becomes "05/2/1869". Patterns 10 and
    // 12 leave parts out, so both ends can read the same, and the range is still written with
    // both.
    struct Case
    {
        int pattern;
        char separator;
        bool zeros;
        const char *expected;
    } cases[] = {
        {0, '/', true, "Between 05/2/1869 and 20/2/1869"},
        {0, '.', false, "Between 5.2.1869 and 20.2.1869"},
        {3, ' ', false, "Between Feb 5 1869 and Feb 20 1869"},
        {4, '-', true, "Between 1869-2-05 and 1869-2-20"},
        {10, ' ', false, "Between Feb 1869 and Feb 1869"},
        {12, ' ', false, "Between 1869 and 1869"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode("500502186920021869", display(c.pattern, c.separator, c.zeros)),
                  c.expected)
            << c.pattern;
}

TEST(TemplateTextLegacyDate, ModifierWordsComeFromTheList)
{
    // The words are found by their place in the list: 0 for "Abt", 4 and 5 for "Between" and its
    // "and", 32 for the quarter. Changing the order of the list would change the meaning of stored
    // dates.
    QStringList words = DefaultDateModifierWords();
    words[0] = QStringLiteral("um");
    words[4] = QStringLiteral("zwischen");
    words[5] = QStringLiteral("und");
    words[32] = QStringLiteral("Quartal");
    const DateSettings s;
    EXPECT_EQ(utf8(DecodeLegacyDate(u"100000191900000000", words, s)), "um 1919");
    EXPECT_EQ(utf8(DecodeLegacyDate(u"500000199000001995", words, s)), "zwischen 1990 und 1995");
    EXPECT_EQ(utf8(DecodeLegacyDate(u"b00006187600000000", words, s)), "June Quartal 1876");

    // Missing words read as empty: no prefix, so the date stands alone.
    const QStringList none;
    EXPECT_EQ(utf8(DecodeLegacyDate(u"100000191900000000", none, s)), "1919");
    EXPECT_EQ(utf8(DecodeLegacyDate(u"?", none, s)), "");
    EXPECT_EQ(utf8(DecodeLegacyDate(u"?00000199000000000", none, s)), "1990");
    // The joiner's two spaces remain when its word is empty, hence the double space. The quarter
    // form differs: an empty word there takes its space with it, giving "June 1876".
    EXPECT_EQ(utf8(DecodeLegacyDate(u"M00000187000001919", none, s)), "1870  1919");
    EXPECT_EQ(utf8(DecodeLegacyDate(u"b00006187600000000", none, s)), "June 1876");
    // A list that is too short must not be read past its end. Entries 0 to 3 are still used, so
    // "um" works, while 4 and 5 count as empty.
    const QStringList firstFour = words.mid(0, 4);
    EXPECT_EQ(utf8(DecodeLegacyDate(u"100000191900000000", firstFour, s)), "um 1919");
    EXPECT_EQ(utf8(DecodeLegacyDate(u"500000199000001995", firstFour, s)), "1990  1995");
}

// ---- Quoted field names ----

TEST(TemplateTextQuotedField, MapsTheTableWordToTheIdPrefix)
{
    // The table word after the quote becomes an ID prefix and the rest is kept: "'LocationBirth"
    // gives IDLR and Birth. The longer word has to win, or "'EventTypeX" would be taken as
    // "'Event" and become "IDERTypeX" instead of "IDETX". Case does not matter in the table word.
    struct Case
    {
        const char *name, *column;
    } cases[] = {
        {"'LocationBirth", "IDLRBirth"},
        {"'LocationEvent", "IDLREvent"},
        {"'EventType", "IDET"},
        {"'Event", "IDER"},
        {"'EventTypeX", "IDETX"},
        {"'Address", "IDAR"},
        {"'Person", "IDIR"},
        {"'PersonHusb", "IDIRHusb"},
        {"'Marriage", "IDMR"},
        {"'MarrStatus", "IDMS"},
        {"'TempleBaptism", "IDTRBaptism"},
        {"'locationBirth", "IDLRBirth"},
        // A quoted name that names no table names no column.
        {"'Nowhere", ""},
        {"'", ""},
        {"'Loc", ""},
        {"''LocationBirth", ""},
        // Without the quote the name is a column name already.
        {"GivenName", "GivenName"},
        {"LocationBirth", "LocationBirth"},
        {"IDLRBirth", "IDLRBirth"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8(MapQuotedField(u8(c.name))), c.column) << c.name;
}

TEST(TemplateTextQuotedField, DisplayNamesOfIdColumns)
{
    // The reverse of MapQuotedField, but exact about case: "idlrBirth" is left alone. Beginning
    // with ID is not enough; the letters after it must be a known prefix, so IDType, IDIDOwner and
    // IDCR keep their names.
    struct Case
    {
        const char *column, *shown;
    } cases[] = {
        {"IDLRBirth", "'LocationBirth"},
        {"IDET", "'EventType"},
        {"IDER", "'Event"},
        {"IDIR", "'Person"},
        {"IDIRHusb", "'PersonHusb"},
        {"IDAR", "'Address"},
        {"IDMR", "'Marriage"},
        {"IDMS", "'MarrStatus"},
        {"IDTREndow", "'TempleEndow"},
        // These stay as they are.
        {"IDType", "IDType"},
        {"ID", "ID"},
        {"IDIDOwner", "IDIDOwner"},
        {"IDBPPic", "IDBPPic"},
        {"IDCR", "IDCR"},
        {"IDX", "IDX"},
        {"idlrBirth", "idlrBirth"},
        {"Surname", "Surname"},
        {"~Soundex", "~Soundex"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8(FieldDisplayName(u8(c.column))), c.shown) << c.column;
}

// Whatever name the user is shown must lead back to the same column. Columns without a quoted name
// pass as well, since MapQuotedField returns a name without a quote unchanged.
TEST(TemplateTextQuotedField, DisplayNamesMapBackToTheirColumns)
{
    for (const TableSchema &schema : {personTable(), eventTable()}) {
        for (const QString &column : schema.Columns)
            EXPECT_EQ(utf8(MapQuotedField(FieldDisplayName(column))), utf8(column))
                << qPrintable(column);
    }
}

TEST(TemplateTextQuotedField, FieldListsSkipTildeColumns)
{
    // The order is that of the table, with ID columns under their quoted names. Of the 31 columns
    // 30 remain, as "~Soundex" is left out.
    const QStringList person = {"ID",
                                "'Person",
                                "Surname",
                                "GivenName",
                                "Title",
                                "Prefix",
                                "Suffix",
                                "Gender",
                                "Living",
                                "Private",
                                "BirthD",
                                "BirthSD",
                                "'LocationBirth",
                                "ChrisD",
                                "ChrisSD",
                                "'LocationChris",
                                "DeathD",
                                "DeathSD",
                                "'LocationDeath",
                                "BuriedD",
                                "BuriedSD",
                                "'LocationBuried",
                                "BaptismD",
                                "'TempleBaptism",
                                "BaptismKind",
                                "EndowD",
                                "'TempleEndow",
                                "'Address",
                                "Notes",
                                "LastUpdate"};
    EXPECT_EQ(lines(TemplateFieldList(personTable(), true)), lines(person));
    // The flag makes no difference here, because the one tilde in this table is the first
    // character of its name.
    EXPECT_EQ(lines(TemplateFieldList(personTable(), false)), lines(person));

    // Tells the two settings apart: with true a tilde anywhere in the name drops the column, with
    // false only a leading one does. "Name~Sort" is therefore in the second list alone.
    const TableSchema mixed(QStringLiteral("tblXX"), {"~Soundex", "Name~Sort", "IDLRHome", "Plain"},
                            {});
    EXPECT_EQ(lines(TemplateFieldList(mixed, true)), "'LocationHome\nPlain");
    EXPECT_EQ(lines(TemplateFieldList(mixed, false)), "Name~Sort\n'LocationHome\nPlain");
    EXPECT_TRUE(TemplateFieldList(TableSchema(), true).isEmpty());
}

// ---- Replacements ----

TEST(TemplateTextReplacements, RulesApplyInOrder)
{
    // A rule is find-text, put-text and whether case must match. Each runs through the text once
    // from left to right, going on behind what it put in. With "aabb" and "ab" removed, the match
    // at position 1 leaves "ab" and the search goes on at 1, where only "b" is left, so the newly
    // formed "ab" stays.
    struct Case
    {
        const char *text;
        std::vector<ReplacementRule> rules;
        const char *expected;
    } cases[] = {
        {"St. Marien, st. Paul, ST. Olav",
         {{"st.", "Saint", false}},
         "Saint Marien, Saint Paul, Saint Olav"},
        {"St. Marien, st. Paul, ST. Olav",
         {{"St.", "Saint", true}},
         "Saint Marien, st. Paul, ST. Olav"},
        {"Göteborg, GÖTALAND", {{"ö", "oe", false}}, "Goeteborg, GoeTALAND"},
        {"Göteborg, GÖTALAND", {{"ö", "oe", true}}, "Goeteborg, GÖTALAND"},
        // The search goes on after the inserted text, so a put-text holding the find-text
        // does not loop.
        {"banana", {{"a", "aa", false}}, "baanaanaa"},
        {"aAa", {{"a", "A", false}}, "AAA"},
        {"Co", {{"co", "County Co", false}}, "County Co"},
        // The search goes on from the place of the replacement, not from the start.
        {"aabb", {{"ab", "", false}}, "ab"},
        {"xxxx", {{"xx", "x", false}}, "xx"},
        // Every rule works on the result of the one before.
        {"ab", {{"a", "b", true}, {"b", "c", true}}, "cc"},
        {"Abt 1900", {{"Abt", "about", true}, {"ABOUT", "circa", false}}, "circa 1900"},
        // An empty find-text is never searched for.
        {"Berlin", {{"", "x", false}}, "Berlin"},
        {"Berlin", {{"", "x", true}, {"Ber", "", true}}, "lin"},
        {"Berlin", {}, "Berlin"},
        {"", {{"a", "b", false}}, ""},
        {"Hamburg", {{"Hamburger", "x", false}}, "Hamburg"},
        // Letters whose upper case is longer keep the positions in step.
        {"Fuß a", {{"A", "b", false}}, "Fuß b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8(ApplyReplacements(u8(c.text), c.rules)), c.expected) << c.text;
}

TEST(TemplateTextReplacements, NonAsciiFindTextsMatchInEitherCase)
{
    // Each rule has its capitals on the other side from the text, "łukasz" against "Łukasz" and
    // "ZOË" against "zoë", so case has to be ignored both ways. The put-text goes in exactly as
    // written.
    const std::vector<ReplacementRule> rules
        = {{u8("łukasz"), u8("Lukas"), false}, {u8("ZOË"), u8("Zoe"), false}};
    EXPECT_EQ(utf8(ApplyReplacements(u8("Łukasz und zoë"), rules)), "Lukas und Zoe");
}

// ---- Template validation ----

class TemplateTextValidation : public ::testing::Test
{
protected:
    MessageTables tables;
    // GoogleTest makes a new fixture object for each test, so each starts with its own tables and
    // schema.
    TableSchema person = personTable();

    // Checks against the person table, so a field that exists only in another table counts as
    // unknown. Notes fields with a tilde are refused unless a test asks for them.
    TemplateCheck check(const char *text, bool acceptNotes = false) const
    {
        return ValidateTemplate(u8(text), person, tables, acceptNotes);
    }
};

TEST_F(TemplateTextValidation, AcceptsTemplatesNamingColumnsOfTheTable)
{
    // Field names match in any case, quoted names are mapped to their column first, and text
    // without any field is valid, even when empty. "<~Soundex>" passes because the column exists,
    // although TemplateFieldList does not offer it.
    const char *valid[] = {
        "<GivenName> <Surname>",
        ("b. <BirthD> <'LocationBirth>\r\nc. <ChrisD> <'LocationChris>\r\n"
         "d. <DeathD> <'LocationDeath>\r\nbur. <BuriedD> <'LocationBuried>"),
        "b. <BirthD> <'LocationBirth>\r\n",
        "<givenname> <SURNAME>",
        "<'Address>",
        "<'Person>",
        "<'TempleBaptism> <'TempleEndow>",
        "<Notes>",
        "<~Soundex>",
        "m.",
        "",
        "\r\n",
    };
    for (const char *text : valid) {
        const TemplateCheck r = check(text);
        EXPECT_TRUE(r.Ok) << text << ": " << qPrintable(r.Message);
        // A valid template must bring no message, so a caller can show Message without asking for
        // the reason first.
        EXPECT_TRUE(r.Message.isEmpty()) << text;
    }
}

TEST_F(TemplateTextValidation, ReportsTheFirstFault)
{
    // The excerpt starts up to four characters before the wrong bracket and is at most ten long.
    // In the first case the bracket is at position 11, so it runs from 7: "thD <'Loca". Near
    // either end of the text it is shorter. Faults are found from left to right: "<Nickname> <<"
    // names the unknown field, not the doubled bracket behind it.
    struct Case
    {
        const char *text, *message;
    } cases[] = {
        {"b. <BirthD <'LocationBirth>", "Unexpected \"<\" found in \"thD <'Loca\""},
        {"<<GivenName>", "Unexpected \"<\" found in \"<<GivenNam\""},
        {"<Given<Name>", "Unexpected \"<\" found in \"iven<Name>\""},
        {"Name> <Surname>", "Unexpected \">\" found in \"Name> <Sur\""},
        {"<GivenName> x> y", "Unexpected \">\" found in \"e> x> y\""},
        {">", "Unexpected \">\" found in \">\""},
        {"<GivenName> <Nickname>", "Unknown field \"<Nickname>\""},
        {"<givenName> <'Nowhere>", "Unknown field \"<'Nowhere>\""},
        {"<'EventType>", "Unknown field \"<'EventType>\""},
        {"<IDLRbirth> <'Locationbirthplace>", "Unknown field \"<'Locationbirthplace>\""},
        {"<>", "Unknown field \"<>\""},
        {"<~Notes>", "Unknown field \"<~Notes>\""},
        {"<Nickname> <<", "Unknown field \"<Nickname>\""},
        {"<Given\r\nName>", "Unknown field \"<Given\r\nName>\""},
    };
    for (const Case &c : cases) {
        const TemplateCheck r = check(c.text);
        EXPECT_FALSE(r.Ok) << c.text;
        // The result is also used directly as a condition, which must agree with Ok.
        EXPECT_FALSE(bool(r)) << c.text;
        EXPECT_EQ(utf8(r.Message), c.message) << c.text;
    }
}

// A template that ends inside a field is refused, but Message stays empty. Callers must therefore
// test Ok; an empty message does not mean that the template is valid.
TEST_F(TemplateTextValidation, AFieldLeftOpenFailsWithoutAMessage)
{
    for (const char *text : {"<GivenName> <Surname", "<", "b. <BirthD\r\n", "x <"}) {
        const TemplateCheck r = check(text);
        EXPECT_FALSE(r.Ok) << text;
        EXPECT_TRUE(r.Message.isEmpty()) << text << ": " << qPrintable(r.Message);
    }
}

TEST_F(TemplateTextValidation, TheLinkDialogAlsoAcceptsNotes)
{
    // The flag admits this one extra name, in any case, though the table has no such column. Other
    // names with a tilde are still looked up, so "<~Remarks>" fails even with the flag set.
    EXPECT_TRUE(check("<~Notes>", true).Ok);
    EXPECT_TRUE(check("<GivenName>\r\n<~notes>", true).Ok);
    EXPECT_FALSE(check("<~Notes>", false).Ok);
    EXPECT_EQ(utf8(check("<~Remarks>", true).Message), "Unknown field \"<~Remarks>\"");
}

TEST_F(TemplateTextValidation, MessagesComeFromTheTables)
{
    // The expected texts are built from the same tables, so the test holds if the wording there
    // changes. Text 199 is for a stray ">", 197 for a stray "<", both with the excerpt; 198 takes
    // the field name without its brackets. These inputs are short enough for the excerpt to be the
    // whole text.
    EXPECT_EQ(utf8(check("a > b").Message), utf8(FormatMessage(tables.UiText(199), {u8("a > b")})));
    EXPECT_EQ(utf8(check("<X>").Message), utf8(FormatMessage(tables.UiText(198), {u8("X")})));
    EXPECT_EQ(utf8(check("<a<").Message), utf8(FormatMessage(tables.UiText(197), {u8("<a<")})));
}

TEST(TemplateTextTrim, RemovesOneLastEmptyLine)
{
    // At most one line break goes, "\r\n" or "\n", and only at the very end: "A\r\n\r\n" keeps its
    // first break. A lone "\r" is not a line break here, and a space after the break means that
    // the last line is not empty, so both texts stay whole.
    struct Case
    {
        const char *text, *expected;
    } cases[] = {
        {"A\r\nB\r\n", "A\r\nB"},
        {"A\r\nB", "A\r\nB"},
        {"A\nB\n", "A\nB"},
        {"A\r\n\r\n", "A\r\n"},
        {"", ""},
        {"\r\n", ""},
        {"\n", ""},
        {"A\r", "A\r"},
        {"A\r\n ", "A\r\n "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8(TrimTemplateLastLine(u8(c.text))), c.expected) << c.text;
}
