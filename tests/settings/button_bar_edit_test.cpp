// Tests of the customisation lists: what the dialog starts with, the drops between the lists, the
// spare separators behind the single "<space>" entry, and the bar that OK makes of them.
#include "settings/button_bar_edit.h"

#include <gtest/gtest.h>

#include <QHash>
#include <algorithm>

using namespace kinsheet;

void PrintTo(const QList<QString> &list, std::ostream *os)
{
    *os << '[' << list.join(", ").toStdString() << ']';
}

namespace {

// Hints that sort differently from the names, so that the available order shows which is used.
QString HintOf(const QString &name)
{
    static const QHash<QString, QString> hints = {
        {"OpenBtn", "Open chart"}, {"SaveBtn", "Save chart"},
        {"HelpBtn", "Help"},       {"CloseBtn", "Close"},
        {"UndoBtn", "Undo"},       {"RedoBtn", "Redo"},
        {"NewBtn", "New chart"},   {"CutBtn", "Cut to clipboard"},
    };
    return hints.value(name, name);
}

ButtonBarLayout Bar(std::initializer_list<ButtonBarEntry> entries)
{
    ButtonBarLayout layout;
    layout.Buttons = entries;
    return layout;
}

ButtonBarEdit Edit(const ButtonBarLayout &layout)
{
    return ButtonBarEdit(layout, HintOf, QStringLiteral("<space>"));
}

// A bar of four buttons and two gaps, with two extras and one spare separator.
ButtonBarLayout SmallBar()
{
    return Bar({{"OpenBtn", true},
                {"Space0", true},
                {"SaveBtn", true},
                {"Space1", true},
                {"HelpBtn", true},
                {"CutBtn", true},
                {"RedoBtn", false},
                {"Space9", false},
                {"CloseBtn", false}});
}

} // namespace

TEST(ButtonBarEdit, StartsWithTheBarInOrderAndTheExtrasSortedByHint)
{
    const ButtonBarEdit edit = Edit(SmallBar());
    EXPECT_EQ(edit.BarList(),
              QStringList({"OpenBtn", "Space0", "SaveBtn", "Space1", "HelpBtn", "CutBtn"}));
    // "<" sorts before the letters.
    EXPECT_EQ(edit.Available(), QStringList({"", "CloseBtn", "RedoBtn"}));
    EXPECT_EQ(edit.SparePool(), QStringList({"Space9"}));
    EXPECT_EQ(edit.TextOf(""), "<space>");
    EXPECT_EQ(edit.TextOf("Space0"), "<space>");
    EXPECT_EQ(edit.TextOf("CloseBtn"), "Close");

    // Without a spare separator there is no "<space>" entry.
    const ButtonBarEdit noSpare = Edit(Bar({{"OpenBtn", true}, {"UndoBtn", false}}));
    EXPECT_EQ(noSpare.Available(), QStringList({"UndoBtn"}));
}

TEST(ButtonBarEdit, TwoGapsDraggedAwayLeaveOneSpaceAndComeBackOneByOne)
{
    ButtonBarEdit edit = Edit(Bar({{"OpenBtn", true},
                                   {"Space0", true},
                                   {"SaveBtn", true},
                                   {"Space1", true},
                                   {"HelpBtn", true}}));
    ASSERT_FALSE(edit.Available().contains(""));
    edit.DropOnAvailable({1, 3});
    EXPECT_EQ(edit.BarList(), QStringList({"OpenBtn", "SaveBtn", "HelpBtn"}));
    EXPECT_EQ(edit.Available(), QStringList({""}));
    EXPECT_EQ(edit.SparePool(), QStringList({"Space0", "Space1"}));

    edit.DropOnBar({0}, 1);
    EXPECT_EQ(edit.Available(), QStringList({""})) << "one separator is still spare";
    edit.DropOnBar({0}, 3);
    EXPECT_EQ(edit.BarList(), QStringList({"OpenBtn", "Space0", "SaveBtn", "Space1", "HelpBtn"}));
    EXPECT_TRUE(edit.Available().isEmpty());
    EXPECT_TRUE(edit.SparePool().isEmpty());
    // A stale "<space>" row dropped again changes nothing.
    edit.DropOnBar({0}, 0);
    EXPECT_EQ(edit.BarList().size(), 5);
}

TEST(ButtonBarEdit, MovesWithinTheBarKeepTheOrderOfTheMovedEntries)
{
    const struct
    {
        std::vector<int> rows;
        int insertAt;
        QStringList expected;
    } cases[] = {
        // The first two below the fourth.
        {{0, 1}, 4, {"SaveBtn", "Space1", "OpenBtn", "Space0", "HelpBtn", "CutBtn"}},
        {{1, 0}, 4, {"SaveBtn", "Space1", "OpenBtn", "Space0", "HelpBtn", "CutBtn"}},
        // Up to the top, from both sides of nothing.
        {{2, 4}, 0, {"SaveBtn", "HelpBtn", "OpenBtn", "Space0", "Space1", "CutBtn"}},
        // To the end; an index past the end counts as the end.
        {{0}, 99, {"Space0", "SaveBtn", "Space1", "HelpBtn", "CutBtn", "OpenBtn"}},
        // Onto itself.
        {{2}, 2, {"OpenBtn", "Space0", "SaveBtn", "Space1", "HelpBtn", "CutBtn"}},
        {{2}, 3, {"OpenBtn", "Space0", "SaveBtn", "Space1", "HelpBtn", "CutBtn"}},
        // Rows that do not exist are left out.
        {{-1, 7, 5}, 0, {"CutBtn", "OpenBtn", "Space0", "SaveBtn", "Space1", "HelpBtn"}},
    };
    for (const auto &c : cases) {
        ButtonBarEdit edit = Edit(SmallBar());
        edit.MoveWithinBar(c.rows, c.insertAt);
        EXPECT_EQ(edit.BarList(), c.expected) << c.insertAt;
    }
}

TEST(ButtonBarEdit, ButtonsGoToTheirSortedPlaceAndComeBackAtTheDropRow)
{
    ButtonBarEdit edit = Edit(SmallBar());
    edit.DropOnAvailable({0, 4}); // Open chart, Help
    EXPECT_EQ(edit.Available(), QStringList({"", "CloseBtn", "HelpBtn", "OpenBtn", "RedoBtn"}));
    // Two buttons and the "<space>" entry, inserted one after another in list order.
    edit.DropOnBar({0, 1, 4}, 1);
    EXPECT_EQ(
        edit.BarList(),
        QStringList({"Space0", "Space9", "CloseBtn", "RedoBtn", "SaveBtn", "Space1", "CutBtn"}));
    EXPECT_EQ(edit.Available(), QStringList({"HelpBtn", "OpenBtn"}));
}

TEST(ButtonBarEdit, ResultShowsTheBarListThenHidesSparesAndExtras)
{
    ButtonBarEdit edit = Edit(SmallBar());
    edit.DropOnAvailable({1});
    const ButtonBarLayout r = edit.Result("LEFT", false);
    EXPECT_EQ(r.Position, "left");
    EXPECT_FALSE(r.SmallIcons);
    const std::vector<ButtonBarEntry> expected
        = {{"OpenBtn", true}, {"SaveBtn", true},   {"Space1", true},
           {"HelpBtn", true}, {"CutBtn", true},    {"Space9", false},
           {"Space0", false}, {"CloseBtn", false}, {"RedoBtn", false}};
    EXPECT_EQ(r.Buttons, expected);

    // Nothing moved: the same buttons, the hidden ones regrouped after the shown ones.
    const ButtonBarLayout same = Edit(DefaultButtonBarLayout()).Result("top", true);
    ButtonBarLayout defaults = DefaultButtonBarLayout();
    std::stable_partition(defaults.Buttons.begin(), defaults.Buttons.end(),
                          [](const ButtonBarEntry &b) { return b.Visible; });
    ASSERT_EQ(same.Buttons.size(), defaults.Buttons.size());
    for (size_t i = 0; i < same.Buttons.size(); ++i)
        EXPECT_EQ(same.Buttons[i].Visible, defaults.Buttons[i].Visible) << i;
}

TEST(ButtonBarEdit, InsertionIndexIsTheNearestGapFromTheFirstVisibleRow)
{
    const struct
    {
        int y, height, first, count, expected;
    } cases[] = {
        {0, 20, 0, 5, 0},  {9, 20, 0, 5, 0},   {10, 20, 0, 5, 1},  {31, 20, 0, 5, 2},
        {30, 20, 3, 9, 5}, {500, 20, 0, 5, 5}, {-40, 20, 0, 5, 0}, {10, 0, 0, 5, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListInsertionIndex(c.y, c.height, c.first, c.count), c.expected) << c.y;
}
