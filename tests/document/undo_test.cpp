// Chart states: snapshots, undo, redo, levels and clearing.
#include "document/chart_image.h"
#include "document/chart_json.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Takes the snapshot before adding the box, so the stored state is the chart without that box.
// Each call adds exactly one element whatever word its code stands for, which lets the tests below
// tell from the element count which state is live: n edits on an empty chart give states holding 0
// to n boxes.
void Edit(ChartDocument &doc, const MessageTables &tables, int code)
{
    doc.TakeSnapshot(tables, code, QStringLiteral("rectangle"));
    AddBox(doc, 0, 0, 5, 5);
}

} // namespace

TEST(Undo, LevelsBoundTheStepsAndTheOldestActionIsDropped)
{
    MessageTables tables;
    ChartDocument doc;
    doc.History().SetUndoLevels(3);
    Edit(doc, tables, 63); // add
    Edit(doc, tables, 64); // move
    Edit(doc, tables, 67); // delete
    Edit(doc, tables, 68); // group
    // Three levels keep four states: the live one and three to go back to. The four edits would
    // have made five, so the empty chart at the front was discarded.
    EXPECT_EQ(doc.History().States().size(), 4u);
    // The front state has nothing before it, so the word "add" went with the step that was
    // dropped.
    EXPECT_TRUE(doc.History().States().front()->Action.isEmpty());
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("group"));
    int steps = 0;
    while (doc.Undo(nullptr))
        ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(doc.Elements().size(), 1u); // the first box stays: its step was dropped
    EXPECT_FALSE(doc.History().UndoEnabled());
    // The live state is now the one with one box, and "move" is the action that led from one box
    // to two.
    EXPECT_EQ(doc.History().RedoWord(), QStringLiteral("move"));
}

TEST(Undo, AnEditAfterUndoDropsTheRedoStates)
{
    MessageTables tables;
    ChartDocument doc;
    Edit(doc, tables, 63);
    Edit(doc, tables, 64);
    Edit(doc, tables, 67);
    ASSERT_TRUE(doc.Undo(nullptr));
    ASSERT_TRUE(doc.Undo(nullptr));
    EXPECT_TRUE(doc.History().RedoEnabled());
    // The live state here is the one with a single box. The new edit discards the states with two
    // and three boxes and appends its own, which leaves three: empty, one box, and the new live
    // chart.
    Edit(doc, tables, 70);
    EXPECT_FALSE(doc.History().RedoEnabled());
    EXPECT_EQ(doc.History().States().size(), 3u);
    EXPECT_FALSE(doc.Redo(nullptr));
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("font"));
    ASSERT_TRUE(doc.Undo(nullptr));
    // After one more undo there is a step on either side, so both captions carry a word. The menu
    // forms have the mnemonic sign and the hints do not.
    const UndoCaptions c = CaptionsOf(doc.History(), tables);
    EXPECT_EQ(c.UndoMenu, QStringLiteral("Und&o add"));
    EXPECT_EQ(c.UndoHint, QStringLiteral("Undo add"));
    EXPECT_EQ(c.RedoMenu, QStringLiteral("&Redo font"));
    EXPECT_EQ(c.RedoHint, QStringLiteral("Redo font"));
}

TEST(Undo, RestoresJoinsGroupsTextsPicturesAndTheNextId)
{
    TestEnv t;
    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 10, 10);
    AddLine(doc, {5, 10}, {5, 50}, box, nullptr);
    auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
    auto image = std::make_unique<TChartImage>(doc.CreateId(0));
    image->setPictureImage(QImage(4, 4, QImage::Format_ARGB32));
    group->AddMember(std::move(image));
    group->AddMember(std::make_unique<TChartText>(doc.CreateId(0)));
    group->RecalcBounds();
    doc.AddElement(std::move(group));
    AddText(doc, QStringLiteral("Before"), 0, 100);
    // The JSON is taken before the snapshot and the edits, as the reference for the state Undo has
    // to bring back.
    const QJsonObject before = ChartToJson(doc, 430);
    const qint32 nextBefore = doc.NextElementId;

    box->Select(t.ctx, true);
    doc.TakeSnapshot(t.tables, 64, QStringLiteral("rectangle"));
    // The live objects stay live: the selection still points at them.
    EXPECT_EQ(t.selection.SelectionList().front()->Element, box);
    box->Left = 300;
    doc.DeleteElement(doc.Elements()[1].get()); // the line
    // The text is still the last element here. This has to run before AddBox, which puts a box
    // behind it and would make the cast wrong.
    static_cast<TChartText &>(*doc.Elements().back()).Text = QStringLiteral("After");
    AddBox(doc, 1, 1, 1, 1);
    ASSERT_TRUE(doc.Undo(&t.selection));
    EXPECT_TRUE(t.selection.isEmpty());
    EXPECT_EQ(ChartToJson(doc, 430), before);
    EXPECT_EQ(doc.NextElementId, nextBefore);
    auto &line = static_cast<TChartLine &>(*doc.Elements()[1]);
    // The join must point into the restored chart: at the box now in the list, not at the one from
    // the state that was left.
    EXPECT_EQ(line.StartElement, doc.Elements()[0].get());

    ASSERT_TRUE(doc.Redo(&t.selection));
    EXPECT_EQ(doc.Elements()[0]->Left, 300);
    // Only the added box drew an id in that step, and deleting the line gave none back, so redo
    // ends one above the restored counter.
    EXPECT_EQ(doc.NextElementId, nextBefore + 1);
}

TEST(Undo, ClearingKeepsTheLiveChartOnly)
{
    MessageTables tables;
    ChartDocument doc;
    Edit(doc, tables, 63);
    Edit(doc, tables, 64);
    doc.Undo(nullptr);
    // One undo has left a state on either side of the live one. Clearing drops both and keeps the
    // chart with one box.
    doc.ClearUndoCache();
    EXPECT_EQ(doc.History().States().size(), 1u);
    EXPECT_EQ(doc.Elements().size(), 1u);
    EXPECT_FALSE(doc.History().UndoEnabled());
    EXPECT_FALSE(doc.History().RedoEnabled());
}

TEST(Undo, LevelZeroTakesNoSnapshots)
{
    MessageTables tables;
    ChartDocument doc;
    doc.History().SetUndoLevels(0);
    Edit(doc, tables, 63);
    // The edit itself still happens. Only the live state exists, so there is nothing to go back
    // to.
    EXPECT_EQ(doc.History().States().size(), 1u);
    EXPECT_FALSE(doc.History().UndoEnabled());
    EXPECT_FALSE(doc.Undo(nullptr));
}

TEST(Undo, CancellingAPasteLeavesNoRedoStep)
{
    MessageTables tables;
    ChartDocument doc;
    Edit(doc, tables, 72); // paste
    // With true as second argument the state being left is discarded rather than kept for Redo, so
    // only the empty chart remains.
    ASSERT_TRUE(doc.Undo(nullptr, true));
    EXPECT_TRUE(doc.Elements().empty());
    EXPECT_FALSE(doc.History().RedoEnabled());
    EXPECT_EQ(doc.History().States().size(), 1u);
}

TEST(Undo, MakeLiveJumpsSeveralSteps)
{
    MessageTables tables;
    ChartDocument doc;
    for (int i = 0; i < 4; ++i)
        Edit(doc, tables, 63);
    // The index counts states from the oldest, and state i holds i boxes. The jump goes from 4
    // back to 1 and then forward to 3, and state 4 is still there to redo.
    ASSERT_TRUE(doc.History().MakeLive(1, doc.NextElementId));
    EXPECT_EQ(doc.Elements().size(), 1u);
    ASSERT_TRUE(doc.History().MakeLive(3, doc.NextElementId));
    EXPECT_EQ(doc.Elements().size(), 3u);
    EXPECT_TRUE(doc.History().RedoEnabled());
}

TEST(Undo, LoweringTheLevelsDiscardsTheOldestStepsAtOnce)
{
    MessageTables tables;
    ChartDocument doc;
    doc.History().SetUndoLevels(50);
    for (int slot : {63, 64, 67, 68})
        Edit(doc, tables, slot); // add, move, delete, group
    ASSERT_TRUE(doc.Undo(nullptr)); // the group step becomes a redo step
    // Only the steps behind the live state count against the limit. Three lie behind it, so "add"
    // goes, while the redo step "group" is kept.
    doc.History().SetUndoLevels(2);
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("delete"));
    EXPECT_EQ(doc.History().RedoWord(), QStringLiteral("group"));
    int steps = 0;
    while (doc.Undo(nullptr))
        ++steps;
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(doc.History().UndoEnabled());
    int redone = 0;
    while (doc.Redo(nullptr))
        ++redone;
    // The two steps just undone plus the "group" step that was already waiting.
    EXPECT_EQ(redone, 3);
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("group"));
}
