// Tests of the button-bar layout: the default bar, writing and reading it back, the conversion of
// the older "Buttons" section, and damaged or hand-edited "ToolBarBtns" sections.
#include "settings/button_bar.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

using namespace kinsheet;

namespace kinsheet {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ButtonBarEntry and not move to the unnamed one below. Failed comparisons then print entries,
// also those inside vectors, as "HelpBtn shown" instead of raw bytes.
void PrintTo(const ButtonBarEntry &e, std::ostream *os)
{
    *os << e.Name.toStdString() << (e.Visible ? " shown" : " hidden");
}
} // namespace kinsheet

namespace {

IniFile Parse(const QString &text)
{
    IniFile ini;
    ini.parse(text.toUtf8());
    return ini;
}

// Reduces a layout to its names in bar order, for checks where visibility does not matter.
QStringList Names(const ButtonBarLayout &layout)
{
    QStringList out;
    for (const ButtonBarEntry &b : layout.Buttons)
        out << b.Name;
    return out;
}

// The buttons handed to ReadButtonBar as the bar's existing ones when a test has no need of a
// special set.
std::vector<ButtonBarEntry> DefaultBar()
{
    return DefaultButtonBarLayout().Buttons;
}

// Every default button exactly once, whatever the order.
void ExpectEveryButtonOnce(const ButtonBarLayout &layout)
{
    QStringList names = Names(layout);
    QStringList expected = DefaultButtonOrder();
    // Sorting keeps duplicates, so a button that is missing and one that occurs twice both make
    // the lists differ.
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

// The buttons from index `from` on: all hidden and in case-insensitive order of their names, as
// the stored texts of added buttons differ only in the name.
void ExpectHiddenSortedTail(const ButtonBarLayout &layout, size_t from)
{
    // A failed ASSERT leaves only this helper, and the calling test goes on. `from` may equal the
    // size, which is an empty tail and passes.
    ASSERT_LE(from, layout.Buttons.size());
    for (size_t i = from; i < layout.Buttons.size(); ++i) {
        EXPECT_FALSE(layout.Buttons[i].Visible) << layout.Buttons[i].Name.toStdString();
        if (i > from) {
            // The comparison is strict, so two equal names next to each other fail as well.
            EXPECT_LT(
                layout.Buttons[i - 1].Name.compare(layout.Buttons[i].Name, Qt::CaseInsensitive), 0)
                << layout.Buttons[i].Name.toStdString();
        }
    }
}

} // namespace

TEST(ButtonBarDefaults, SixtyOneButtonsWithTheFirstThirtyEightShown)
{
    const ButtonBarLayout layout = DefaultButtonBarLayout();
    ASSERT_EQ(layout.Buttons.size(), 61u);
    EXPECT_EQ(QSet<QString>(DefaultButtonOrder().begin(), DefaultButtonOrder().end()).size(), 61);
    EXPECT_EQ(Names(layout), DefaultButtonOrder());
    EXPECT_EQ(layout.Buttons[0].Name, "Space6");
    EXPECT_EQ(layout.Buttons[4].Name, "OpenBtn");
    EXPECT_EQ(layout.Buttons[37].Name, "HelpBtn");
    EXPECT_EQ(layout.Buttons[38].Name, "CloseBtn");
    EXPECT_EQ(layout.Buttons[49].Name, "Space9");
    EXPECT_EQ(layout.Buttons[55].Name, "Space15");
    EXPECT_EQ(layout.Buttons[59].Name, "RedoBtn");
    EXPECT_EQ(layout.Buttons[60].Name, "ZoomFitBtn");
    for (size_t i = 0; i < layout.Buttons.size(); ++i) {
        EXPECT_EQ(layout.Buttons[i].Visible, i < 38) << i;
        EXPECT_EQ(ButtonShownByDefault(layout.Buttons[i].Name), i < 38) << i;
    }
    EXPECT_FALSE(ButtonShownByDefault("helpbtn"));
    EXPECT_FALSE(ButtonShownByDefault("NoSuchBtn"));
    EXPECT_EQ(layout.Position, "top");
    EXPECT_TRUE(layout.SmallIcons);
}

TEST(ButtonBarWrite, StoresPositionFlagAndNameInBarOrder)
{
    IniFile ini;
    ButtonBarLayout layout = DefaultButtonBarLayout();
    layout.Position = "Left";
    layout.SmallIcons = false;
    WriteButtonBar(ini, layout);

    EXPECT_EQ(ini.keys("ToolBarBtns").size(), 61);
    EXPECT_EQ(ini.keys("ToolBarBtns").front(), "Btn0");
    EXPECT_EQ(ini.value("ToolBarBtns", "Btn0"), "00YSpace6");
    EXPECT_EQ(ini.value("ToolBarBtns", "Btn4"), "04YOpenBtn");
    EXPECT_EQ(ini.value("ToolBarBtns", "Btn38"), "38NCloseBtn");
    EXPECT_EQ(ini.value("ToolBarBtns", "Btn59"), "59NRedoBtn");
    EXPECT_EQ(ini.value("ToolBarBtns", "Btn60"), "60NZoomFitBtn");
    EXPECT_EQ(ini.value("ToolBar", "Position"), "left");
    EXPECT_EQ(ini.value("ToolBar", "SmallIcons"), "N");
}

TEST(ButtonBarWrite, RoundTripKeepsOrderVisibilityAndPosition)
{
    for (const char *position : {"top", "bottom", "left", "right"}) {
        SCOPED_TRACE(position);
        ButtonBarLayout layout = DefaultButtonBarLayout();
        // Reversing puts the 22 hidden buttons first. Changing each third entry then flips flags
        // both ways: index 0 (RedoBtn) becomes shown and index 24 becomes hidden, so neither order
        // nor flags can match the defaults by chance.
        std::reverse(layout.Buttons.begin(), layout.Buttons.end());
        for (size_t i = 0; i < layout.Buttons.size(); i += 3)
            layout.Buttons[i].Visible = !layout.Buttons[i].Visible;
        layout.Position = position;
        layout.SmallIcons = false;

        IniFile written;
        WriteButtonBar(written, layout);
        IniFile ini;
        // Goes through the serialized text and not the same object, so that the file format is
        // tested along with the layout.
        ini.parse(written.serialize());
        EXPECT_EQ(ReadButtonBar(ini, DefaultBar()), layout);
    }
}

TEST(ButtonBarWrite, ReplacesButtonKeysLeftFromAnotherLayout)
{
    // Stale keys that, if kept, would be read back ahead of the written ones.
    IniFile ini = Parse("[ToolBarBtns]\n"
                        "Btn70=00YRedoBtn\n"
                        "btn007=00YCloseBtn\n"
                        "Note=kept\n"
                        "Btn0=99NSpace6\n");
    WriteButtonBar(ini, DefaultButtonBarLayout());

    EXPECT_FALSE(ini.hasKey("ToolBarBtns", "Btn70"));
    EXPECT_FALSE(ini.hasKey("ToolBarBtns", "Btn007"));
    EXPECT_EQ(ini.value("ToolBarBtns", "Note"), "kept");
    EXPECT_EQ(ini.value("ToolBarBtns", "Btn0"), "00YSpace6");
    // The stale values "00YCloseBtn" and "00YRedoBtn" sort before "00YSpace6" and would have moved
    // those buttons to the front. The kept "Note" does no harm: read as an entry, "kept" would
    // have the name "t", which is no button.
    EXPECT_EQ(ReadButtonBar(ini, DefaultBar()), DefaultButtonBarLayout());
}

TEST(ButtonBarRead, WithoutStoredLayoutTheBarKeepsItsButtons)
{
    std::vector<ButtonBarEntry> bar = {{"HelpBtn", false}, {"OpenBtn", true}, {"Space0", true}};
    IniFile ini = Parse("[ToolBar]\nPosition=bottom\nSmallIcons=y\n");
    const ButtonBarLayout layout = ReadButtonBar(ini, bar);
    // With no stored buttons the given bar comes back unchanged: its own order and flags, and no
    // default buttons added to the three.
    EXPECT_EQ(layout.Buttons, bar);
    EXPECT_EQ(layout.Position, "bottom");
    EXPECT_FALSE(layout.SmallIcons); // only "Y" is true

    IniFile empty;
    // An empty file also yields the default position "top" and small icons, since whole layouts
    // are compared.
    EXPECT_EQ(ReadButtonBar(empty, DefaultBar()), DefaultButtonBarLayout());
}

TEST(ButtonBarRead, PositionIsNormalised)
{
    // The whole word must match, whatever its case; anything else, such as "lefty" or an empty
    // value, becomes "top".
    const struct
    {
        const char *stored, *expected;
    } cases[] = {
        {"top", "top"},     {"bottom", "bottom"}, {"left", "left"}, {"right", "right"},
        {"RIGHT", "right"}, {"middle", "top"},    {"", "top"},      {"lefty", "top"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(NormalisedBarPosition(c.stored), c.expected);
        IniFile ini = Parse(QStringLiteral("[ToolBar]\nPosition=%1\n").arg(c.stored));
        EXPECT_EQ(ReadButtonBar(ini, DefaultBar()).Position, c.expected);
    }
}

TEST(ButtonBarCurrent, ReorderedSubsetKeepsItsOrderAndTheRestFollowHidden)
{
    // The key does not matter, only the value; the flag is the third character.
    IniFile ini = Parse("[ToolBarBtns]\n"
                        "Btn0=00YHelpBtn\n"
                        "Btn1=01NOpenBtn\n"
                        "Whatever=02YSpace3\n"
                        "Btn3=03YRedoBtn\n");
    const ButtonBarLayout layout = ReadButtonBar(ini, DefaultBar());
    ASSERT_EQ(layout.Buttons.size(), 61u);
    EXPECT_EQ(layout.Buttons[0], (ButtonBarEntry {"HelpBtn", true}));
    EXPECT_EQ(layout.Buttons[1], (ButtonBarEntry {"OpenBtn", false}));
    EXPECT_EQ(layout.Buttons[2], (ButtonBarEntry {"Space3", true}));
    EXPECT_EQ(layout.Buttons[3], (ButtonBarEntry {"RedoBtn", true}));
    ExpectHiddenSortedTail(layout, 4);
    ExpectEveryButtonOnce(layout);
}

TEST(ButtonBarCurrent, StoredPositionsOrderTheBarNotTheFileOrder)
{
    IniFile ini = Parse("[ToolBarBtns]\n"
                        "Btn0=02YSaveBtn\n"
                        "Btn1=00YOpenBtn\n"
                        "Btn2=01yCutBtn\n");
    const ButtonBarLayout layout = ReadButtonBar(ini, DefaultBar());
    ASSERT_GE(layout.Buttons.size(), 3u);
    // The leading digits decide: SaveBtn stands first in the file, but its 02 puts it third.
    EXPECT_EQ(layout.Buttons[0], (ButtonBarEntry {"OpenBtn", true}));
    EXPECT_EQ(layout.Buttons[1], (ButtonBarEntry {"CutBtn", false})); // lower-case flag: hidden
    EXPECT_EQ(layout.Buttons[2], (ButtonBarEntry {"SaveBtn", true}));
}

TEST(ButtonBarCurrent, NamesMatchExactlyAndTheFirstEntryWins)
{
    // Duplicates are dropped in file order, before the positions are sorted. In "later duplicate
    // hidden flag ignored" the file starts with 05YOpenBtn, so 01NOpenBtn is dropped although its
    // position is lower; sorting then leaves 03 HelpBtn and 05 OpenBtn, both shown. A value needs
    // at least one character after the flag, so "00Y" is skipped.
    const struct
    {
        const char *name;
        const char *section;
        QStringList expectedStart; // shown buttons at the start of the bar
        const char *hiddenAtEnd; // a button expected among the hidden tail, or null
    } cases[] = {
        {"unknown name ignored", "00YNoSuchBtn\n01YHelpBtn\n", {"HelpBtn"}, nullptr},
        {"other case ignored", "00Yopenbtn\n01YHelpBtn\n", {"HelpBtn"}, "OpenBtn"},
        {"other case before exact",
         "00Yopenbtn\n01YHelpBtn\n02YOpenBtn\n",
         {"HelpBtn", "OpenBtn"},
         nullptr},
        {"duplicate ignored",
         "00YHelpBtn\n01NHelpBtn\n02YOpenBtn\n99YHelpBtn\n",
         {"HelpBtn", "OpenBtn"},
         nullptr},
        {"later duplicate hidden flag ignored",
         "05YOpenBtn\n01NOpenBtn\n03YHelpBtn\n",
         {"HelpBtn", "OpenBtn"},
         nullptr},
        {"too short", "0\n00\n00Y\n01YHelpBtn\n", {"HelpBtn"}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = "[ToolBarBtns]\n";
        int n = 0;
        // Keys are numbered by line, so they follow the file order and not the positions inside
        // the values.
        for (const QString &line : QString(c.section).split('\n', Qt::SkipEmptyParts))
            text += QStringLiteral("Btn%1=%2\n").arg(n++).arg(line);
        IniFile ini = Parse(text);
        const ButtonBarLayout layout = ReadButtonBar(ini, DefaultBar());
        ExpectEveryButtonOnce(layout);
        const qsizetype shown = c.expectedStart.size();
        // Guards the indexing in the loop below, which would otherwise run past a short bar.
        ASSERT_GE(layout.Buttons.size(), size_t(shown));
        for (qsizetype i = 0; i < shown; ++i)
            EXPECT_EQ(layout.Buttons[size_t(i)], (ButtonBarEntry {c.expectedStart[i], true}));
        ExpectHiddenSortedTail(layout, size_t(shown));
        if (c.hiddenAtEnd) {
            // indexOf() gives -1 for a name that is absent, so this also fails if the button was
            // lost altogether.
            EXPECT_GE(Names(layout).indexOf(c.hiddenAtEnd), shown);
        }
    }
}

TEST(ButtonBarCurrent, OnlyBarButtonsAreKept)
{
    // A bar that lacks some stored buttons: their entries name no button and are ignored.
    const std::vector<ButtonBarEntry> bar = {{"OpenBtn", true}, {"SaveBtn", true}};
    IniFile ini = Parse("[ToolBarBtns]\nBtn0=00YHelpBtn\nBtn1=01NSaveBtn\n");
    const ButtonBarLayout layout = ReadButtonBar(ini, bar);
    // OpenBtn was passed in as shown, but once a layout is stored, a button that it does not list
    // is hidden and placed after the listed ones.
    const std::vector<ButtonBarEntry> expected = {{"SaveBtn", false}, {"OpenBtn", false}};
    EXPECT_EQ(layout.Buttons, expected);
}

TEST(ButtonBarOlder, ConvertsByCoordinateAlongTheBarAndIsErased)
{
    // Each entry has both coordinates; the one along the bar decides.
    const struct
    {
        const char *position;
        const char *alongKey;
        const char *acrossKey;
    } cases[] = {
        {"top", "BtnLeft", "BtnTop"},
        {"bottom", "BtnLeft", "BtnTop"},
        {"left", "BtnTop", "BtnLeft"},
        {"right", "BtnTop", "BtnLeft"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        QString text = QStringLiteral("[Buttons]\nQty=4\nPosition=%1\n").arg(c.position);
        const struct
        {
            const char *name;
            int along, across;
            const char *visible;
        } entries[] = {
            {"SaveBtn", 50, 1, "Y"},
            {"OpenBtn", 20, 90, nullptr}, // missing BtnVis: shown
            {"HelpBtn", 5, 3, "N"},
            {"CutBtn", 10, 2, "y"}, // only "Y" is shown
        };
        int n = 1;
        for (const auto &e : entries) {
            // One multi-argument arg(), so that a substituted number cannot form a new marker.
            text += QStringLiteral("BtnName%1=%2\n%3%1=%4\n%5%1=%6\n")
                        .arg(QString::number(n), e.name, c.alongKey, QString::number(e.along),
                             c.acrossKey, QString::number(e.across));
            if (e.visible)
                text += QStringLiteral("BtnVis%1=%2\n").arg(n).arg(e.visible);
            ++n;
        }
        // The older section wins over the current ones, position included.
        text += "[ToolBarBtns]\nBtn0=00YRedoBtn\n[ToolBar]\nPosition=middle\n";
        IniFile ini = Parse(text);

        const ButtonBarLayout layout = ReadButtonBar(ini, DefaultBar());
        ASSERT_EQ(layout.Buttons.size(), 61u);
        EXPECT_EQ(layout.Buttons[0], (ButtonBarEntry {"OpenBtn", true}));
        EXPECT_EQ(layout.Buttons[1], (ButtonBarEntry {"SaveBtn", true}));
        EXPECT_EQ(layout.Buttons[2], (ButtonBarEntry {"HelpBtn", false}));
        EXPECT_EQ(layout.Buttons[3], (ButtonBarEntry {"CutBtn", false}));
        ExpectHiddenSortedTail(layout, 4);
        ExpectEveryButtonOnce(layout);
        EXPECT_EQ(layout.Position, c.position);
        EXPECT_FALSE(ini.hasSection("Buttons"));
        EXPECT_FALSE(ini.serialize().contains("BtnName"));
    }
}

TEST(ButtonBarOlder, NextWriteStoresTheConvertedLayout)
{
    IniFile ini = Parse("[Buttons]\nQty=2\nPosition=left\n"
                        "BtnName1=PrintBtn\nBtnTop1=40\n"
                        "BtnName2=NewBtn\nBtnTop2=10\n");
    const ButtonBarLayout converted = ReadButtonBar(ini, DefaultBar());
    WriteButtonBar(ini, converted);
    // For a left bar BtnTop decides, so NewBtn at 10 precedes PrintBtn at 40. Neither has a BtnVis
    // key, which makes both shown and gives the flag Y.
    EXPECT_EQ(ini.value("ToolBarBtns", "Btn0"), "00YNewBtn");
    EXPECT_EQ(ini.value("ToolBarBtns", "Btn1"), "01YPrintBtn");
    EXPECT_EQ(ini.value("ToolBar", "Position"), "left");
    // The older section is gone by now, so this read takes the current one and must arrive at the
    // same layout.
    EXPECT_EQ(ReadButtonBar(ini, DefaultBar()), converted);
}

TEST(ButtonBarOlder, CoordinatesOrderAsFourDigitsEvenWhenOutOfRange)
{
    // 7 comes before 10 because the coordinates are compared as four-digit texts; a damaged
    // coordinate of six digits must still come after 2000, and a negative one first.
    IniFile ini = Parse("[Buttons]\nQty=5\n"
                        "BtnName1=SaveBtn\nBtnLeft1=2000\n"
                        "BtnName2=OpenBtn\nBtnLeft2=7\n"
                        "BtnName3=CutBtn\nBtnLeft3=-500\n"
                        "BtnName4=CopyBtn\nBtnLeft4=123456\n"
                        "BtnName5=PasteBtn\nBtnLeft5=10\n");
    const ButtonBarLayout layout = ReadButtonBar(ini, DefaultBar());
    ASSERT_GE(layout.Buttons.size(), 5u);
    // As plain text "10" would sort before "7", but "0007" sorts before "0010". No position is
    // stored here, and BtnLeft is the coordinate used.
    EXPECT_EQ(Names(layout).mid(0, 5),
              QStringList({"CutBtn", "OpenBtn", "PasteBtn", "SaveBtn", "CopyBtn"}));
}

TEST(ButtonBarRead, DamagedCountsAreBounded)
{
    // A count of two billion is read only as far as the bound, and quickly.
    IniFile older = Parse("[Buttons]\nQty=2000000000\nBtnName1=HelpBtn\nBtnLeft1=3\n");
    const ButtonBarLayout fromOlder = ReadButtonBar(older, DefaultBar());
    ASSERT_EQ(fromOlder.Buttons.size(), 61u);
    EXPECT_EQ(fromOlder.Buttons[0], (ButtonBarEntry {"HelpBtn", true}));
    // The entries without a name, all "A0000", come first but attach to nothing.
    EXPECT_FALSE(fromOlder.Buttons[1].Visible);

    // Values past the bound are not read.
    QString text = "[ToolBarBtns]\n";
    for (int i = 0; i < MaxButtonBarEntries; ++i)
        text += QStringLiteral("Junk%1=50YNoSuchBtn\n").arg(i);
    text += "Btn0=00YHelpBtn\n";
    IniFile current = Parse(text);
    const ButtonBarLayout fromCurrent = ReadButtonBar(current, DefaultBar());
    ExpectEveryButtonOnce(fromCurrent);
    ExpectHiddenSortedTail(fromCurrent, 0);
}
