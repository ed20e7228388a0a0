// The built-in tables of the four languages besides English: every slot the English fills is
// filled, with the same arguments and line breaks, and the date words fit their fields.
#include "base/languages.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <map>

using namespace kinsheet;

namespace {

struct SlotTexts
{
    std::map<int, std::array<QString, 3>> messages; // text, why, what
    std::map<int, QString> ui;
};

// Turns the two flat arrays of a table into maps keyed by slot, so that languages can be compared
// slot by slot whatever the order of their entries.
SlotTexts textsOf(const LanguageTableData &t)
{
    SlotTexts out;
    for (int i = 0; i < t.messageCount; ++i) {
        const MessageSlotText &m = t.messages[i];
        // Checked before the assignment, because operator[] would silently replace the earlier
        // entry. The expectation does not stop the loop, so one run reports every duplicate.
        EXPECT_EQ(out.messages.count(m.slot), 0u) << "message slot " << m.slot << " twice";
        out.messages[m.slot]
            = {QString::fromUtf8(m.text), QString::fromUtf8(m.why), QString::fromUtf8(m.what)};
    }
    for (int i = 0; i < t.uiTextCount; ++i) {
        EXPECT_EQ(out.ui.count(t.uiTexts[i].slot), 0u)
            << "ui slot " << t.uiTexts[i].slot << " twice";
        out.ui[t.uiTexts[i].slot] = QString::fromUtf8(t.uiTexts[i].text);
    }
    return out;
}

// A translated text must keep what the program fills in and how the lines fall.
void expectSameShape(const QString &english, const QString &other, const std::string &where)
{
    // A slot the English leaves empty asks nothing of the translation, not even that it is empty
    // too.
    if (english.isEmpty())
        return;
    EXPECT_FALSE(other.trimmed().isEmpty()) << where << " is empty";
    // Only the number of placeholders is compared. FormatMessage fills them in turn, so a
    // translation also has to keep the order of its arguments, which this check cannot see.
    EXPECT_EQ(other.count(QLatin1String("%s")), english.count(QLatin1String("%s"))) << where;
    EXPECT_EQ(other.count(QLatin1String("\r\n")), english.count(QLatin1String("\r\n"))) << where;
    // This count includes the line feeds of the "\r\n" pairs. Together the two checks catch a lost
    // carriage return: "a\r\nb" counts 1 and 1, but "a\nb" counts 0 and 1.
    EXPECT_EQ(other.count(QLatin1Char('\n')), english.count(QLatin1Char('\n'))) << where;
    EXPECT_EQ(other.startsWith(QLatin1Char(' ')), english.startsWith(QLatin1Char(' '))) << where;
    EXPECT_EQ(other.endsWith(QLatin1Char(' ')), english.endsWith(QLatin1Char(' '))) << where;
}

QSet<QString> fieldNames(const QString &line)
{
    // Matches from "<" to the next ">" with no bracket between. "b. <BirthD> <'LocationBirth>"
    // gives "<BirthD>" and "<'LocationBirth>", the quote included; the words around them are
    // dropped, as they differ by language.
    static const QRegularExpression field(QStringLiteral("<[^<>]*>"));
    QSet<QString> names;
    for (const QRegularExpressionMatch &m : field.globalMatch(line))
        names.insert(m.captured());
    return names;
}

// The parameter is a language code, one of those listed in the instantiation below.
class LanguageTables : public ::testing::TestWithParam<int>
{
};

} // namespace

// Compares in both directions: first every English slot is looked up in the other language, then
// every slot of the other language in the English. English is among the parameters and is then
// compared with itself, which still checks it for duplicate slots.
TEST_P(LanguageTables, FillEverySlotTheEnglishFillsWithTheSameShape)
{
    const SlotTexts english = textsOf(*BuiltInTables(LangEnglish));
    const SlotTexts other = textsOf(*BuiltInTables(GetParam()));
    const std::string lang = LanguageTag(GetParam()).toStdString();
    static const char *const parts[] = {"MsgText", "MsgWhy", "MsgDo"};
    for (const auto &[slot, texts] : english.messages) {
        const auto found = other.messages.find(slot);
        // Has to be an ASSERT: the lines below dereference the iterator, which is not allowed for
        // end(). The first missing slot therefore ends the test for this language.
        ASSERT_NE(found, other.messages.end()) << lang << " lacks message slot " << slot;
        for (int p = 0; p < 3; ++p)
            expectSameShape(texts[p], found->second[p],
                            lang + " " + parts[p] + " " + std::to_string(slot));
    }
    for (const auto &[slot, text] : english.ui) {
        const auto found = other.ui.find(slot);
        ASSERT_NE(found, other.ui.end()) << lang << " lacks UiText " << slot;
        expectSameShape(text, found->second, lang + " UiText " + std::to_string(slot));
    }
    // The default templates name the same fields; the address lines may order them as the
    // language's addresses are written.
    auto fieldsOf = [](const std::map<int, QString> &ui, int from, int to) {
        // Collects the fields of all slots from first to last into one set, so a field may move
        // between the slots of a range. A field used twice counts once, and an absent slot adds
        // nothing.
        QSet<QString> names;
        for (int s = from; s <= to; ++s)
            names += fieldNames(ui.count(s) ? ui.at(s) : QString());
        QStringList sorted(names.begin(), names.end()); // a set's order changes from run to run
        sorted.sort();
        return sorted.join(QLatin1Char(' ')).toStdString();
    };
    for (const auto &[from, to] : {std::pair {132, 132},
                                   {133, 133},
                                   {134, 134},
                                   {135, 135},
                                   {136, 136},
                                   {137, 137},
                                   {138, 138},
                                   {139, 139},
                                   {145, 145},
                                   {146, 149}})
        EXPECT_EQ(fieldsOf(other.ui, from, to), fieldsOf(english.ui, from, to))
            << lang << " template slots " << from << "-" << to;
    // Nothing outside the slots the program reads.
    for (const auto &[slot, texts] : other.messages)
        EXPECT_TRUE(english.messages.count(slot)) << lang << " message slot " << slot;
    // Presence in the table is what counts here, so a slot listed in English with an empty text is
    // still accepted.
    for (const auto &[slot, text] : other.ui)
        EXPECT_TRUE(english.ui.count(slot)) << lang << " UiText " << slot;
}

// Works on a loaded MessageTables instead of the raw table, so it sees the words as the rest of
// the program gets them.
TEST_P(LanguageTables, DateWordsFitTheirFields)
{
    MessageTables t;
    t.LoadMessageTables(GetParam());
    QSet<QString> qualifiers;
    for (int q = 0; q < 4; ++q) {
        EXPECT_FALSE(t.DateQualifiers()[q].isEmpty()) << q;
        // Upper case makes words that differ only in case collide, which would leave the set with
        // fewer than four entries.
        qualifiers.insert(t.DateQualifiers()[q].toUpper());
    }
    EXPECT_EQ(qualifiers.size(), 4); // a date can be read back to its qualifier
    EXPECT_TRUE(t.DateQualifiers()[4].isEmpty());
    QSet<QString> abbreviations;
    // Months are numbered from 1, as are the days below.
    for (int m = 1; m <= 12; ++m) {
        const QString &name = t.MonthNames()[m];
        EXPECT_FALSE(name.isEmpty()) << m;
        // QString counts UTF-16 units, not bytes, so a letter such as "ö" takes one of the 20
        // places.
        EXPECT_LE(name.size(), 20) << name.toStdString();
        // June and July, for example, differ only from the third letter on, as JUN and JUL; two
        // equal abbreviations would shrink the set below twelve.
        abbreviations.insert(name.left(3).toUpper());
    }
    EXPECT_EQ(abbreviations.size(), 12); // months are read by their first three letters
    for (int d = 1; d <= 7; ++d) {
        EXPECT_FALSE(t.DayNames()[d].isEmpty()) << d;
        EXPECT_LE(t.DayNames()[d].size(), 20) << t.DayNames()[d].toStdString();
    }
    // The two day numbers must be in order and close together. For English they are 5022799 and
    // 5022787, a difference of 12.
    EXPECT_GT(t.FirstGregorianDay(), t.LastJulianDay());
    EXPECT_LE(t.FirstGregorianDay() - t.LastJulianDay(), 20);
    EXPECT_EQ(t.Language(), GetParam());
}

// The lambda names each instance after its language tag. GoogleTest accepts only unique, non-empty
// names of letters, digits and underscores, so a tag with a hyphen could not be used here.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageTables,
                         ::testing::Values(LangEnglish, LangGerman, LangDanish, LangNorwegian,
                                           LangSwedish),
                         [](const auto &info) { return LanguageTag(info.param).toStdString(); });

TEST(LanguageTablesSwitch, EachLanguageBringsItsWordsAndBackToEnglishRestoresAll)
{
    struct Case
    {
        int code;
        // Expected values for PersonDetails entry 0, MonthNames()[1], DayNames()[1],
        // DateQualifiers()[0] and UiText(140), in that order.
        const char *birth, *month1, *sunday, *about, *pageWord;
        int firstGregorian;
    };
    const Case cases[] = {
        {LangGerman, "geb. <BirthD> <'LocationBirth>", "Januar", "Sonntag", "CIR", "Seite",
         4960870},
        {LangDanish, "f. <BirthD> <'LocationBirth>", "Januar", "Søndag", "OMK", "Side", 5003611},
        {LangNorwegian, "f. <BirthD> <'LocationBirth>", "Januar", "Søndag", "OMK", "Side", 5003611},
        {LangSwedish, "f. <BirthD> <'LocationBirth>", "Januari", "Söndag", "OMK", "Sida", 5022967},
    };
    // Never switched to another language, so it serves as the reference for what a return to
    // English must restore.
    const MessageTables english;
    for (const Case &c : cases) {
        MessageTables t;
        t.LoadMessageTables(c.code);
        // value(0) yields an empty string if the list is empty, so a missing template fails the
        // comparison instead of reading out of bounds.
        EXPECT_EQ(t.Templates().PersonDetails.value(0), QString::fromUtf8(c.birth)) << c.code;
        EXPECT_EQ(t.MonthNames()[1], QString::fromUtf8(c.month1));
        EXPECT_EQ(t.DayNames()[1], QString::fromUtf8(c.sunday));
        EXPECT_EQ(t.DateQualifiers()[0], QString::fromUtf8(c.about));
        EXPECT_EQ(t.UiText(140), QString::fromUtf8(c.pageWord));
        EXPECT_EQ(t.FirstGregorianDay(), c.firstGregorian);
        t.LoadMessageTables(LangEnglish);
        // Runs over all slots, including those English does not fill, so that a text left behind
        // by the other language is noticed.
        for (int s = 0; s < MessageTables::MessageSlots; ++s) {
            EXPECT_EQ(t.MsgText(s), english.MsgText(s)) << s;
            EXPECT_EQ(t.MsgWhy(s), english.MsgWhy(s)) << s;
            EXPECT_EQ(t.MsgDo(s), english.MsgDo(s)) << s;
        }
        for (int s = 1; s < MessageTables::UiSlots; ++s)
            EXPECT_EQ(t.UiText(s), english.UiText(s)) << s;
        EXPECT_EQ(t.Templates(), english.Templates());
        EXPECT_EQ(t.MonthNames(), english.MonthNames());
        EXPECT_EQ(t.FirstGregorianDay(), english.FirstGregorianDay());
    }
}

TEST(Languages, TagsAndLocalesNameTheFiveLanguages)
{
    EXPECT_EQ(LanguageFromTag(u"de"), LangGerman);
    EXPECT_EQ(LanguageFromTag(u"SV"), LangSwedish);
    EXPECT_EQ(LanguageFromTag(u"nb"), LangNorwegian);
    // An unknown tag gives 0, which therefore cannot be used as the code of a language.
    EXPECT_EQ(LanguageFromTag(u"fr"), 0);
    EXPECT_EQ(LanguageFromTag(u""), 0);
    // Every listed language must survive the round trip from code to tag and back.
    for (const LanguageInfo &l : Languages())
        EXPECT_EQ(LanguageFromTag(LanguageTag(l.code)), l.code);
    EXPECT_EQ(LanguageFromLocale(QLocale(QStringLiteral("da_DK"))), LangDanish);
    // The language part decides and the country does not matter: Austria gives German here, and
    // Finland Swedish below.
    EXPECT_EQ(LanguageFromLocale(QLocale(QStringLiteral("de_AT"))), LangGerman);
    EXPECT_EQ(LanguageFromLocale(QLocale(QStringLiteral("nb_NO"))), LangNorwegian);
    EXPECT_EQ(LanguageFromLocale(QLocale(QStringLiteral("sv_FI"))), LangSwedish);
    EXPECT_EQ(LanguageFromLocale(QLocale(QStringLiteral("fr_FR"))), 0);
    EXPECT_EQ(LanguageName(LangNorwegian), QStringLiteral("Norsk"));
    EXPECT_TRUE(LanguageTag(9).isEmpty());
}

// The out-of-memory message names the operation in the message's own language.
TEST(LanguageTablesSwitch, TheOperationOfTheOutOfMemoryMessageIsInTheLanguage)
{
    // One object goes through all five languages without a reset, so each load must replace the
    // words of the one before.
    MessageTables tables;
    const struct
    {
        int language;
        const char *text;
    } cases[] = {{LangEnglish, "Not enough memory to open the chart."},
                 {LangGerman, "Nicht genug Arbeitsspeicher, um die Tafel zu öffnen."},
                 {LangDanish, "Ikke nok hukommelse til at åbne tavlen."},
                 {LangNorwegian, "Ikke nok minne til å åpne tavlen."},
                 {LangSwedish, "Inte tillräckligt med minne för att öppna tavlan."}};
    for (const auto &c : cases) {
        tables.LoadMessageTables(c.language);
        // The operation is passed in English in every row and must come out translated, as "die
        // Tafel zu öffnen" does in German; inserting the argument as it stands would fail.
        EXPECT_EQ(NotEnoughMemoryText(tables, QStringLiteral("open the chart")).toStdString(),
                  c.text);
    }
}
