/*
 * Checks the texts a MessageTables object holds from construction, with no language loaded, and
 * the function that fills in their placeholders. Lookups by slot return the stored text with its
 * "%s" still in place, and FormatMessage then puts the arguments in. The tests compare exact
 * wording, so a change to one of the English texts quoted here has to be made here as well.
 */
#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <gtest/gtest.h>

using namespace kinsheet;

TEST(MessageTables, EnglishSlotsHoldTheirTexts)
{
    MessageTables t;
    EXPECT_EQ(t.MsgText(2), QStringLiteral("The current Kinsheet chart has been modified.\r\nDo you "
                                           "want to save it?"));
    EXPECT_TRUE(t.MsgWhy(2).startsWith(QStringLiteral("Changes have been made to the current chart.")));
    EXPECT_TRUE(t.MsgDo(2).startsWith(QStringLiteral("Click \"Yes\" to save the chart")));
    EXPECT_EQ(t.MsgText(20), QStringLiteral("Not a valid Kinsheet file."));
    EXPECT_EQ(t.MsgWhy(16),
              QStringLiteral("The current chart could not be saved as %s for the reason given above."));
    EXPECT_EQ(t.UiText(1), QStringLiteral("Information"));
    EXPECT_EQ(t.UiText(168), QStringLiteral("multiple elements"));
    EXPECT_EQ(t.UiText(204), QStringLiteral("Get vertical spacing from selection (%s)"));
    // Slots the tables do not use, and slots out of range, are empty.
    EXPECT_TRUE(t.MsgText(18).isEmpty());
    EXPECT_TRUE(t.UiText(0).isEmpty());
    EXPECT_EQ(t.UiText(207), QStringLiteral("Loaded profile: %s"));
    // UiSlots is one past the last valid index.
    EXPECT_TRUE(t.UiText(MessageTables::UiSlots).isEmpty());
    EXPECT_TRUE(t.MsgText(-1).isEmpty());
}

TEST(MessageTables, DefaultTemplatesFollowTheTable)
{
    MessageTables t;
    const DefaultTemplates &d = t.Templates();
    EXPECT_EQ(d.Name, QStringList{QStringLiteral("<GivenName> <Surname>")});
    // An ASSERT, because the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(d.PersonDetails.size(), 4);
    EXPECT_EQ(d.PersonDetails[0], QStringLiteral("b. <BirthD> <'LocationBirth>"));
    EXPECT_EQ(d.PersonDetails[3], QStringLiteral("bur. <BuriedD> <'LocationBuried>"));
    EXPECT_EQ(d.MarriageIndicator, QStringList{QStringLiteral("m.")});
    EXPECT_EQ(d.Address.size(), 4);
}

TEST(MessageTables, LanguageWithoutTablesKeepsTheTextsLoadedBefore)
{
    MessageTables t;
    // One past the last language code, so there is no table to load; texts, month names and day
    // numbers must all stay as constructed.
    t.LoadMessageTables(LastLanguage + 1);
    EXPECT_EQ(t.UiText(168), QStringLiteral("multiple elements"));
    EXPECT_EQ(t.MonthNames()[1], QStringLiteral("January"));
    EXPECT_EQ(t.FirstGregorianDay(), 5022799);
    EXPECT_EQ(t.LastJulianDay(), 5022787);
}

TEST(FormatMessage, ReplacesEachPlaceholderInTurn)
{
    EXPECT_EQ(FormatMessage(QStringLiteral("%s from %s"), {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("a from b"));
    // With no argument left, a placeholder stays in the text as it is.
    EXPECT_EQ(FormatMessage(QStringLiteral("no args %s"), {}), QStringLiteral("no args %s"));
    // Inserted text is not searched again: the "%s" that came in with the argument is kept
    // literally.
    EXPECT_EQ(FormatMessage(QStringLiteral("%s"), {QStringLiteral("%s!")}), QStringLiteral("%s!"));
}
