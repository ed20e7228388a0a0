// The format commands over a real chart and selection: the rotation dial's arithmetic, Repeat
// format, the defaults changed with nothing selected, mixed selections, undo, and fonts the
// system does not have.
#include "editor/commands/format.h"
#include "editor/commands/ui/line_style_dialog.h"
#include "editor/commands/ui/text_rotation_dialog.h"

#include "document/chart_group.h"
#include "document/font_mapping.h"
#include "document/text_layout.h"
#include "settings/options.h"
#include "support/test_support.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include "editor/test_chart_edit.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// A choice with the remaining values unset. An unset value means that a text keeps its own, so a
// test can change the face without touching colour or style.
FontChoice FaceAndSize(const QString &face, std::optional<qint32> size = std::nullopt)
{
    FontChoice c;
    c.Face = face;
    c.Size = size;
    return c;
}

using FakeEdit = test::TestChartEdit;

// A box, two texts and a group of a text and an ellipse.
class FormatCommands : public testing::Test
{
protected:
    FakeEdit edit;
    RememberedFormat memory;
    // The document owns these elements. Undo puts other objects in their place, so a test that
    // undoes must fetch the pointers again by index before using them.
    TChartShape *box = nullptr;
    TChartText *first = nullptr, *second = nullptr, *member = nullptr;
    TChartGroup *group = nullptr;

    // Fixes the order that the tests rely on when they fetch elements again: box 0, first 1,
    // second 2 and group 3, whose members are the text and then the ellipse.
    void SetUp() override
    {
        box = test::AddBox(edit.doc, 10, 10, 80, 40);
        first = test::AddText(edit.doc, QStringLiteral("Anna Hoff"), 10, 100);
        second = test::AddText(edit.doc, QStringLiteral("Jon Hoff"), 200, 100);
        auto g = std::make_unique<TChartGroup>(edit.doc.CreateId(0));
        auto t = std::make_unique<TChartText>(edit.doc.CreateId(0));
        t->Text = QStringLiteral("Ida");
        // The text is built by hand, without AddText, so its lines and bounds have to be filled in
        // here.
        t->Lines = {t->Text};
        t->Left = 300, t->Top = 300, t->Width = 50, t->Height = 20;
        // Taken before the move below. Moving a unique_ptr leaves the object where it is, so the
        // pointer stays good while the group holds it.
        member = t.get();
        auto e = std::make_unique<TChartShape>(edit.doc.CreateId(0), TChartShape::Ellipse);
        e->Left = 300, e->Top = 330, e->Width = 60, e->Height = 30;
        g->Members.push_back(std::move(t));
        g->Members.push_back(std::move(e));
        // Has to follow the adding of both members, as the group's bounds come from theirs.
        g->RecalcBounds();
        group = static_cast<TChartGroup *>(edit.doc.AddElement(std::move(g)));
        for (const auto &el : edit.doc.Elements())
            el->Layout(edit.t.ctx);
    }
};

TEST(FormatRules, RotationDialConvertsStoredTenthsAndChosenDegrees)
{
    // The stored angle runs the other way round in tenths of a degree: shown = (3600 - stored) /
    // 10, brought into 0 to 359. So 900 gives 270, and -900 gives 450, which is 90. A half degree
    // goes down: 905 leaves 269.5, shown as 269, and 3595 leaves 0.5, shown as 0.
    const struct
    {
        int stored, shown;
    } shown[]
        = {{0, 0}, {900, 270}, {2700, 90}, {-900, 90}, {3600, 0}, {905, 269}, {3595, 0}, {10, 359}};
    for (const auto &c : shown)
        EXPECT_EQ(DialDegreesFromRotation(c.stored), c.shown) << c.stored;
    // The way back, (360 - chosen) * 10, as in 359 to 10. Zero has to stay 0 and not become 3600.
    const struct
    {
        int chosen, stored;
    } stored[] = {{0, 0}, {90, 2700}, {270, 900}, {359, 10}, {180, 1800}};
    for (const auto &c : stored)
        EXPECT_EQ(RotationFromDialDegrees(c.chosen), c.stored) << c.chosen;
}

TEST(FormatRules, DialSnapsToEighthsWithHalvesToTheEvenMultiple)
{
    // The angle is divided by 45 and rounded, with a half going to the even neighbour: 22.5 is 0.5
    // steps and goes down to 0, 67.5 is 1.5 and goes up to 2, which is 90, and 112.5 is 2.5 and
    // goes down to 2 as well. 337.5 becomes 8 steps, a full turn, and so 0.
    const struct
    {
        double angle;
        int degrees;
    } snaps[] = {{22.5, 0},  {67.5, 90}, {112.5, 90},  {157.5, 180}, {337.5, 0},
                 {359.9, 0}, {44.0, 45}, {-45.0, 315}, {200.0, 180}};
    for (const auto &c : snaps)
        EXPECT_EQ(SnapDialDegrees(c.angle), c.degrees) << c.angle;
    // Screen axes: y grows downwards, so straight down is a quarter turn clockwise.
    const struct
    {
        double dx, dy;
        std::optional<int> degrees;
    } clicks[] = {{30, 0, 0},   {0, 30, 90}, {-30, 0, 180},         {0, -30, 270},
                  {20, 20, 45}, {60, 0, 0},  {61, 0, std::nullopt}, {43, 43, std::nullopt}};
    // A click counts up to 60 from the centre, the edge included. (43, 43) lies about 60.8 away
    // and so gives no angle, though neither coordinate passes 60.
    for (const auto &c : clicks)
        EXPECT_EQ(DialDegreesAt(c.dx, c.dy), c.degrees) << c.dx << "," << c.dy;
}

TEST(FormatRules, AlignmentPatternAndCaptionCodes)
{
    const struct
    {
        int stored;
        quint8 element;
    } aligns[]
        = {{1, TChartText::AlignLeft}, {2, TChartText::AlignCentre}, {3, TChartText::AlignRight}};
    for (const auto &c : aligns) {
        EXPECT_EQ(ElementAlignmentFromStored(c.stored), c.element);
        EXPECT_EQ(StoredAlignmentFromElement(c.element), c.stored);
    }
    // A number outside 1 to 3, as a damaged options file might hold, falls back to left.
    EXPECT_EQ(ElementAlignmentFromStored(7), TChartText::AlignLeft);
    // Every pattern number must survive the way to a brush style and back, since the options keep
    // the number and the elements keep the style.
    for (int p = 1; p <= PatternCount; ++p)
        EXPECT_EQ(PatternForBrushStyle(BrushStyleForPattern(p)), p);
    EXPECT_EQ(BrushStyleForPattern(7), BrushClear);
    EXPECT_EQ(BrushStyleForPattern(8), BrushSolid);

    // Tables with nothing loaded, so the captions are the built-in English ones. Kinds 4 and 5
    // share a caption on purpose of this table: both rows must read the same.
    MessageTables tables;
    const struct
    {
        int kind;
        const char *caption;
    } captions[]
        = {{0, "&Repeat format"},     {1, "&Repeat font"},        {2, "&Repeat text align"},
           {3, "&Repeat wrap"},       {4, "&Repeat style"},       {5, "&Repeat style"},
           {6, "&Repeat pattern"},    {7, "&Repeat line colour"}, {8, "&Repeat fill colour"},
           {9, "&Repeat text rotate"}};
    for (const auto &c : captions)
        EXPECT_EQ(RepeatCaption(c.kind, tables).toStdString(), c.caption);
}

TEST(FormatRules, MixedFontValuesStartUnsetAndKeepEachTextsOwn)
{
    // How a mixed selection is described: an empty name or MixedColour means that the texts
    // differ, and of the counters 1 means that the texts agree and 2 that they do not. A value
    // that differs must come out unset, so that the dialog shows no choice for it.
    FontInfo info;
    info.Name.clear(); // faces differ
    info.Size = 12;
    info.FontColour = MixedColour;
    info.Bold = 2; // two combinations occur
    info.Regular = 1;
    info.Underline = 1;
    info.StrikeOut = 2;
    const FontChoice c = FontChoiceFromInfo(info);
    EXPECT_FALSE(c.Face);
    EXPECT_EQ(c.Size, 12);
    EXPECT_FALSE(c.FontColour);
    EXPECT_FALSE(c.Weight);
    EXPECT_EQ(c.Underline, true);
    EXPECT_FALSE(c.StrikeOut);

    FontRecord own = MakeFont(QStringLiteral("Times New Roman"), 9, FontItalic | FontStrikeOut);
    own.FontColour = 0x0000FF;
    const FontRecord after = ApplyFontChoice(own, c);
    EXPECT_EQ(after.Name, own.Name);
    EXPECT_EQ(after.Size, 12);
    EXPECT_EQ(after.FontColour, own.FontColour);
    // Underline is added because the choice sets it. Italic and strike-out stay because weight and
    // strike-out are unset in the choice.
    EXPECT_EQ(after.Style, FontItalic | FontStrikeOut | FontUnderline);

    // A text without a font name, given a face of blanks, must still end up with some name.
    FontRecord nameless = own;
    nameless.Name.clear();
    EXPECT_FALSE(ApplyFontChoice(nameless, FaceAndSize(QStringLiteral("  "))).Name.isEmpty());
}

TEST_F(FormatCommands, RepeatFormatAppliesEachKindToAnotherSelection)
{
    const struct
    {
        const char *name;
        // These capture the fixture, not the elements, so they read first, second and box at the
        // time of the call and see the pointers fetched again after the undo.
        std::function<void()> apply; // on the first text, with the box
        std::function<bool()> repeated; // on the second text
    } kinds[] = {
        {"font",
         [&] {
             ApplyFont(edit, memory,
                       FontChoiceFromRecord(MakeFont(QStringLiteral("Courier New"), 14, FontBold)));
         },
         [&] {
             return second->Font.Name == QStringLiteral("Courier New") && second->Font.Size == 14
                 && second->Font.Style == FontBold;
         }},
        {"align", [&] { ApplyTextAlignment(edit, memory, TChartText::AlignCentre); },
         [&] { return second->Alignment == TChartText::AlignCentre; }},
        {"wrap", [&] { ApplyWordWrap(edit, memory, true); }, [&] { return second->WordWrap; }},
        {"style", [&] { ApplyLineStyle(edit, memory, PenDashDot, 3, std::nullopt); },
         [&] { return second->Pen.PenStyle == PenDashDot && second->Pen.PenWidth == 3; }},
        {"style and colour", [&] { ApplyLineStyle(edit, memory, PenDouble, 4, Colour(0x00FF00)); },
         [&] { return second->Pen.PenColour == 0x00FF00 && second->Font.FontColour == 0; }},
        {"pattern", [&] { ApplyPattern(edit, memory, 2); },
         [&] { return second->Brush.Style == BrushCross; }},
        {"line colour",
         [&] {
             // The colour kinds are set up through the memory and the last format, without an
             // edit. Repeating the line colour recolours the text's font as well, whereas the
             // colour given with a line style above reaches the pen and leaves the font at 0.
             memory.LineColour = 0x0000FF;
             edit.SetLastFormat(FormatLineColour);
         },
         [&] { return second->Pen.PenColour == 0x0000FF && second->Font.FontColour == 0x0000FF; }},
        {"fill colour",
         [&] {
             memory.FillColour = 0x123456;
             edit.SetLastFormat(FormatFillColour);
         },
         [&] { return second->FillColour == 0x123456; }},
        {"rotation", [&] { ApplyRotation(edit, memory, 2700); },
         [&] { return second->Rotation == 2700; }},
    };
    const QByteArray untouched = edit.bytes();
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.name);
        // Remembers how many edits there were, as the kinds differ in how many they make: the
        // colour kinds only set the memory before the repeat. The loop at the end undoes exactly
        // the edits made since.
        const int start = edit.edits;
        edit.select({first, box});
        k.apply();
        // The second text must not have the format yet, or the check after the repeat would prove
        // nothing.
        EXPECT_FALSE(k.repeated());
        edit.select({second});
        // Taken after apply, so the count below covers the repeat alone, which must be a single
        // edit.
        const int before = edit.edits;
        ASSERT_TRUE(RepeatFormat(edit, memory));
        EXPECT_TRUE(k.repeated());
        EXPECT_EQ(edit.edits, before + 1);
        EXPECT_EQ(edit.undoWord(), QStringLiteral("format"));
        // Back to the start for the next kind: the steps undone restore the chart exactly.
        for (int i = start; i < edit.edits; ++i)
            edit.doc.Undo(&edit.t.selection);
        // Undo has replaced the elements, so the pointers used by the next pass are fetched again
        // by their place in the chart.
        second = static_cast<TChartText *>(edit.doc.Elements()[2].get());
        first = static_cast<TChartText *>(edit.doc.Elements()[1].get());
        box = static_cast<TChartShape *>(edit.doc.Elements()[0].get());
        EXPECT_EQ(edit.bytes(), untouched);
    }
}

TEST_F(FormatCommands, RepeatFormatNeedsAKindAndASelection)
{
    // Two refusals in turn: first a selection but no format remembered yet, then a format
    // remembered but nothing selected.
    edit.select({first});
    EXPECT_FALSE(RepeatFormat(edit, memory));
    ApplyWordWrap(edit, memory, true);
    edit.t.selection.DeselectAll();
    // Counted after the word wrap, which adds a state of its own, so that just the refused repeat
    // is measured.
    const size_t before = edit.states();
    EXPECT_FALSE(RepeatFormat(edit, memory));
    EXPECT_EQ(edit.states(), before);
}

TEST_F(FormatCommands, WithNothingSelectedTheDefaultsChangeAndAreKeptInTheOptionsFile)
{
    const QByteArray chart = edit.bytes();
    // Nothing is selected, so each of these six calls goes to the options and leaves the chart
    // alone.
    ApplyFont(edit, memory,
              FontChoiceFromRecord(MakeFont(QStringLiteral("Times New Roman"), 11, FontItalic)));
    ApplyTextAlignment(edit, memory, TChartText::AlignRight);
    ApplyWordWrap(edit, memory, false);
    ApplyRotation(edit, memory, RotationFromDialDegrees(90));
    ApplyLineStyle(edit, memory, PenDash, 2, Colour(0x0000FF));
    ApplyPattern(edit, memory, 5);
    EXPECT_EQ(edit.bytes(), chart);
    // The one state is the chart as it was at the start.
    EXPECT_EQ(edit.states(), 1u); // no undo step
    EXPECT_EQ(edit.defaultsChanged, 6);
    const Options &o = edit.options;
    EXPECT_EQ(o.TextFont.Name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(o.TextFont.Style, FontItalic);
    // The options hold the stored code, where right is 3, and not the element's own alignment
    // value.
    EXPECT_EQ(o.Graphics.Alignment, 3);
    EXPECT_FALSE(o.Graphics.Wrap);
    // 90 on the dial is stored as (360 - 90) * 10 = 2700.
    EXPECT_EQ(o.Graphics.TextRotation, 2700);
    EXPECT_EQ(o.Graphics.DefaultLine, (PenRecord {PenDash, 2, 0x0000FF}));
    // The pattern's number is kept here, not the brush style that it stands for.
    EXPECT_EQ(o.Graphics.BrushStyle, 5);
    EXPECT_EQ(edit.lastFormat, FormatPattern);

    // The defaults go out with the options and come back unchanged.
    test::TestEnv env;
    QTemporaryDir dir;
    ProgramFolders folders;
    folders.DataFolder = dir.path() + QLatin1Char('/');
    const OptionsContext ctx {env.tables, folders, ScreenMetrics(), nullptr};
    IniFile ini;
    // Written to and read from the same IniFile with the same context, so a difference can come
    // only from the writing or the reading.
    WriteOptions(ini, o, ctx);
    const Options back = ReadOptions(ini, ctx);
    EXPECT_EQ(back.Graphics, o.Graphics);
    EXPECT_EQ(back.TextFont.Name, o.TextFont.Name);
    EXPECT_EQ(back.TextFont.Style, o.TextFont.Style);
}

TEST_F(FormatCommands, MixedSelectionChangesWhatEachSupportsInOneStep)
{
    // A box without text, a text, and a group holding both a text and an ellipse: the text
    // commands must reach the group's member but pass over the shapes.
    edit.select({box, first, group});
    const PenRecord pen = box->Pen;
    const BrushRecord brush = box->Brush;
    const qint32 left = box->Left, width = box->Width;
    const size_t before = edit.states();
    FontChoice bold;
    // Just the weight is set, so the face must come through unchanged.
    bold.Weight = quint8(FontBold);
    ApplyFont(edit, memory, bold);
    ApplyWordWrap(edit, memory, true);
    ApplyTextAlignment(edit, memory, TChartText::AlignRight);
    // One state for each of the three commands, however many elements a command touches.
    EXPECT_EQ(edit.states(), before + 3);
    EXPECT_EQ(edit.undoWord(), QStringLiteral("text align"));
    // The member is not selected itself; it is reached through its group.
    for (TChartText *t : {first, member}) {
        EXPECT_EQ(t->Font.Style, FontBold);
        EXPECT_EQ(t->Font.Name, QStringLiteral("Arial")); // the unset face stays
        EXPECT_TRUE(t->WordWrap);
        EXPECT_EQ(t->Alignment, TChartText::AlignRight);
    }
    EXPECT_FALSE(second->WordWrap); // not selected
    // The text commands have nothing to change in the box, so its place and drawing must be as
    // before.
    EXPECT_EQ(box->Left, left);
    EXPECT_EQ(box->Width, width);
    EXPECT_EQ(box->Pen, pen);
    EXPECT_EQ(box->Brush, brush);

    // A pattern does apply to shapes, so now the box and the ellipse in the group both change, and
    // CheckedPattern can report the one number they share.
    ApplyPattern(edit, memory, 3);
    EXPECT_EQ(box->Brush.Style, BrushDiagCross);
    EXPECT_EQ(group->Members[1]->Brush.Style, BrushDiagCross);
    EXPECT_EQ(CheckedPattern(edit), 3);
    EXPECT_EQ(edit.undoWord(), QStringLiteral("pattern"));
}

TEST_F(FormatCommands, UndoRestoresTheChartExactly)
{
    const struct
    {
        const char *name;
        std::function<void()> apply;
    } commands[] = {
        {"font",
         [&] {
             ApplyFont(edit, memory,
                       FontChoiceFromRecord(MakeFont(QStringLiteral("Courier New"), 20)));
         }},
        {"align", [&] { ApplyTextAlignment(edit, memory, TChartText::AlignCentre); }},
        {"wrap", [&] { ApplyWordWrap(edit, memory, true); }},
        {"rotation", [&] { ApplyRotation(edit, memory, 900); }},
        {"line style", [&] { ApplyLineStyle(edit, memory, PenBullet, 5, Colour(0xFF00FF)); }},
        {"pattern", [&] { ApplyPattern(edit, memory, 7); }},
    };
    const QByteArray before = edit.bytes();
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        // Selected again on each pass, as the undo at the end of the last one replaced the
        // elements.
        edit.select({box, first, group});
        c.apply();
        // Without a visible change first, the comparison after the undo would pass for a command
        // that did nothing.
        EXPECT_NE(edit.bytes(), before);
        ASSERT_TRUE(edit.doc.Undo(&edit.t.selection));
        EXPECT_EQ(edit.bytes(), before);
        box = static_cast<TChartShape *>(edit.doc.Elements()[0].get());
        first = static_cast<TChartText *>(edit.doc.Elements()[1].get());
        group = static_cast<TChartGroup *>(edit.doc.Elements()[3].get());
    }
}

TEST_F(FormatCommands, AFaceTheSystemLacksFallsBackToOneItShows)
{
    const QString missing = QStringLiteral("Kinsheet Nowhere Face");
    // The test means something only if the system really lacks the face.
    ASSERT_FALSE(QFontDatabase::hasFamily(missing));
    edit.select({first});
    ApplyFont(edit, memory, FaceAndSize(missing, 12));
    EXPECT_FALSE(first->Font.Name.isEmpty());
    EXPECT_NE(first->Font.Name, missing);
    EXPECT_TRUE(QFontDatabase::hasFamily(first->Font.Name)) << first->Font.Name.toStdString();
    // The text must still be laid out to some width with the face that took its place.
    EXPECT_GT(first->Width, 0);
    // A face with a metric twin is kept by its own name: charts name the fonts they were made with.
    ApplyFont(edit, memory, FaceAndSize(QStringLiteral("Arial")));
    EXPECT_EQ(first->Font.Name, QStringLiteral("Arial"));
}

TEST_F(FormatCommands, DialogsStartFromTheCollectedValues)
{
    first->Font = MakeFont(QStringLiteral("Arial"), 10, FontBold);
    second->Font = MakeFont(QStringLiteral("Courier New"), 10, FontBold);
    first->Rotation = 900;
    // The order matters: first is selected last, so its rotation is the one the dialog starts
    // from. Its 900 is shown as 270.
    edit.select({second, first});
    const FontChoice f = FontChoiceFor(edit);
    // The faces differ and come out unset, while the size and weight, the same in both texts, are
    // kept.
    EXPECT_FALSE(f.Face);
    EXPECT_EQ(f.Size, 10);
    EXPECT_EQ(f.Weight, quint8(FontBold));
    EXPECT_EQ(DialDegreesFromRotation(RotationFor(edit)), 270); // the last selected text's

    box->Pen = {PenDash, 2, 0};
    first->Pen = {PenDot, 1, 0};
    edit.select({box, group});
    EXPECT_FALSE(PenChoiceFrom(edit).Style); // the ellipse's pen differs from the box's
    edit.select({box});
    EXPECT_EQ(PenChoiceFrom(edit).Style, PenDash);
    EXPECT_EQ(PenChoiceFrom(edit).Width, 2);
    // With nothing selected, the dialogs start from the defaults in the options instead.
    edit.t.selection.DeselectAll();
    edit.options.Graphics.DefaultLine = {PenSquare, 6, 0};
    EXPECT_EQ(PenChoiceFrom(edit).Style, PenSquare);
    EXPECT_EQ(RotationFor(edit), edit.options.Graphics.TextRotation);
}

TEST(FormatDialogs, RotationDialClickAndLineStyleChoice)
{
    TextRotationDialog rotation(QStringLiteral("Text rotation"), 270, {});
    rotation.show();
    RotationDial *dial = rotation.Dial();
    const QPoint centre = dial->rect().center();
    QTest::mouseClick(dial, Qt::LeftButton, {}, centre + QPoint(0, 40)); // straight down
    EXPECT_EQ(rotation.Degrees(), 90);
    // 65 up is beyond the radius of 60, so the angle stays. Inside the circle this direction would
    // have given 270.
    QTest::mouseClick(dial, Qt::LeftButton, {}, centre + QPoint(0, -65)); // outside the circle
    EXPECT_EQ(rotation.Degrees(), 90);
    // The point is one pixel off the horizontal, about 178.6 degrees, and snaps to 180. The double
    // click sets the angle and also accepts the dialog.
    QTest::mouseDClick(dial, Qt::LeftButton, {}, centre + QPoint(-40, 1));
    EXPECT_EQ(rotation.result(), QDialog::Accepted);
    EXPECT_EQ(rotation.Degrees(), 180);

    TextRotationDialog typed(QStringLiteral("Text rotation (default)"), 0, {});
    typed.show();
    // A typed number is taken as it is: 33 is not snapped to a multiple of 45 as a click would be.
    typed.NumberBox()->setValue(33);
    QTest::keyClick(typed.NumberBox(), Qt::Key_Return);
    EXPECT_EQ(typed.result(), QDialog::Accepted);
    EXPECT_EQ(typed.Degrees(), 33);

    int helpTopic = 0;
    // Opened for a mixed selection: no style, width 0 and colour 0. The style must stay unset
    // until a row is picked.
    LineStyleDialog style(QStringLiteral("Selection line style"), std::nullopt, 0, 0,
                          [&helpTopic](int topic) { helpTopic = topic; });
    EXPECT_FALSE(style.Style());
    EXPECT_EQ(style.StyleList()->count(), 8);
    style.StyleList()->setCurrentRow(5);
    EXPECT_EQ(style.Style(), PenDouble);
    // Far over the limit; the box holds it to 1000.
    style.WidthBox()->setValue(12345);
    EXPECT_EQ(style.Width(), 1000);
    EXPECT_FALSE(style.ChosenColour());
    // A colour counts as chosen only while it differs from the one the dialog opened with, here 0.
    style.ChooseColour(0x00FF00);
    EXPECT_EQ(style.ChosenColour(), Colour(0x00FF00));
    style.ChooseColour(0);
    EXPECT_FALSE(style.ChosenColour()); // back to where it started: unchanged
    // Without a button of this name the click is skipped and helpTopic keeps its 0 for the check
    // below.
    if (auto *help = style.findChild<QPushButton *>(QStringLiteral("help")))
        QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(helpTopic, TopicLineStyle);
}

} // namespace
