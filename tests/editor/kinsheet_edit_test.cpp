// The in-place editor driven by keys, and the chart changes that finishing it makes.
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/clipboard/text_editing.h"

#include "document/font_mapping.h"
#include "document/text_layout.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// GoogleTest builds a new fixture for every test, so each one starts with an empty document, an
// empty history and an editor that has not been opened. A test opens the editor with BeginNewText
// or BeginTextEdit, sends it keys, and then calls FinishTextEdit itself to turn the result into a
// chart change.
class EditorTest : public ::testing::Test
{
protected:
    EditorTest()
    {
        // Members are built in declaration order, so layouter exists by the time this body runs,
        // although t is declared before it.
        t.ctx.Layouter = &layouter;
        area.resize(800, 600);
    }

    // The font size has to be set before Layout, because the measured lines and extents come from
    // the font.
    TChartText *addLaidOutText(const QString &text, qint32 left, qint32 top)
    {
        TChartText *element = AddText(doc, text, left, top);
        element->Font.setSize(12);
        element->Layout(t.ctx);
        return element;
    }
    // The key events go straight to the editor, so it needs neither the focus nor a window on
    // screen.
    void type(const char *text) { QTest::keyClicks(editor, QString::fromLatin1(text)); }

    TestEnv t;
    FontTextLayouter layouter;
    ChartDocument doc;
    QWidget area;
    // The area is the parent and deletes the editor. It must stay declared above this member,
    // whose initialiser takes its address.
    TKinsheetEdit *editor = new TKinsheetEdit(&area);
};

// Enter ends the edit keeping the text, Ctrl+Enter is a line break, Esc discards.
TEST_F(EditorTest, EnterCtrlEnterAndEscape)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int commits, cancels;
        const char *text;
    } cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, 1, 0, "Anna"},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1, 0, "Anna"},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, 1, 0, "Anna"},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, 0, 0, "Anna\r\n"},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, 0, 1, "Anna"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every round opens the editor anew; otherwise "Anna" would be appended to the text of the
        // round before.
        editor->BeginNewText({100, 50}, FontRecord(), false, 0, 300, 1.0f);
        QSignalSpy commits(editor, &TKinsheetEdit::commitRequested);
        QSignalSpy cancels(editor, &TKinsheetEdit::cancelRequested);
        type("Anna");
        QTest::keyClick(editor, c.key, c.modifiers);
        // The keys merely ask for the end of the edit through a signal. The editor stays open with
        // its text, which is why ElementText can still be read below, even after Esc.
        EXPECT_EQ(commits.count(), c.commits);
        EXPECT_EQ(cancels.count(), c.cancels);
        EXPECT_EQ(editor->ElementText(), QString::fromLatin1(c.text));
        editor->EndEdit();
    }
}

TEST_F(EditorTest, EditorGrowsWithItsLines)
{
    editor->BeginNewText({100, 50}, FontRecord(), false, 0, 300, 1.0f);
    const int oneLine = editor->height();
    EXPECT_EQ(oneLine, editor->LineHeight() + 4);
    // With nothing typed the width is the minimum plus one letter.
    EXPECT_EQ(editor->width(), editor->MinimumTextWidth() + editor->LetterWidth());
    type("Anna");
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(editor->height(), oneLine + editor->LineHeight()); // the caret's empty line counts
    type("Berg");
    // Typing on the second line adds no height, since that line was counted as soon as the caret
    // stood on it.
    EXPECT_EQ(editor->height(), oneLine + editor->LineHeight());
    type(" and a line much longer than ten letters W");
    // Word wrap is off here, so a long line widens the editor.
    EXPECT_GT(editor->width(), editor->MinimumTextWidth() + editor->LetterWidth());
}

TEST_F(EditorTest, ZoomedFontIsTheStoredHeightOverTheZoomDivisor)
{
    FontRecord font;
    font.Height = -16;
    struct Case
    {
        float zoom;
        int pixels;
    } cases[] = {{1.0f, 16}, {2.0f, 8}, {3.0f, 5}, {40.0f, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        editor->SetFont(font, c.zoom, false);
        EXPECT_EQ(editor->font().pixelSize(), c.pixels);
        EXPECT_EQ(editor->Font().Height, -16); // the stored record stays as it is
    }
}

TEST_F(EditorTest, EditingAnExistingTextHidesItAndEnterWritesItBack)
{
    TChartText *text = addLaidOutText(QStringLiteral("Anna"), 100, 80);
    editor->BeginTextEdit(*text, t.ctx.View);
    EXPECT_FALSE(text->Visible);
    // The area itself is not shown, so isVisible() would be false; isVisibleTo leaves the
    // ancestors' state out of it.
    EXPECT_TRUE(editor->isVisibleTo(&area));
    // The whole text starts out selected, so the first key typed replaces it: "Carl" takes the
    // place of "Anna" instead of joining it.
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("Anna"));

    type("Carl");
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    type("Berg");
    QTest::keyClick(editor, Qt::Key_Return);
    const TextEditOutcome outcome = FinishTextEdit(*editor, doc, t.ctx, t.tables, false, 0);
    EXPECT_EQ(outcome.kind, TextEditOutcome::Edited);
    EXPECT_EQ(text->Text, QStringLiteral("Carl\r\nBerg"));
    // Two lines show that the text was laid out again after the new string was stored.
    EXPECT_EQ(text->Lines.size(), 2);
    EXPECT_TRUE(text->Visible);
    EXPECT_TRUE(text->isSelected());
    EXPECT_FALSE(editor->isVisibleTo(&area));
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("edit"));
    EXPECT_EQ(doc.History().Live().Details, QStringLiteral("\"Anna\""));

    ASSERT_TRUE(doc.Undo(&t.selection));
    // The element is fetched from the document again, so the check does not depend on the old
    // pointer surviving the undo.
    EXPECT_EQ(static_cast<TChartText &>(*doc.Elements().front()).Text, QStringLiteral("Anna"));
    EXPECT_TRUE(doc.Elements().front()->Visible);
}

TEST_F(EditorTest, EscapeLeavesTheTextAsItWas)
{
    TChartText *text = addLaidOutText(QStringLiteral("Anna"), 100, 80);
    editor->BeginTextEdit(*text, t.ctx.View);
    type("Carl");
    QTest::keyClick(editor, Qt::Key_Escape);
    // The true tells FinishTextEdit that the edit was cancelled. The typed "Carl" is dropped and
    // the history stays at position 0.
    EXPECT_EQ(FinishTextEdit(*editor, doc, t.ctx, t.tables, true, 0).kind,
              TextEditOutcome::Discarded);
    EXPECT_EQ(text->Text, QStringLiteral("Anna"));
    EXPECT_TRUE(text->Visible);
    EXPECT_EQ(doc.History().Current(), 0);
}

TEST_F(EditorTest, EmptiedTextIsDeletedAfterAnEditStep)
{
    TChartText *text = addLaidOutText(QStringLiteral("Anna"), 100, 80);
    editor->BeginTextEdit(*text, t.ctx.View);
    // One Delete is enough to empty the editor because BeginTextEdit selected everything.
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(FinishTextEdit(*editor, doc, t.ctx, t.tables, false, 0).kind,
              TextEditOutcome::Deleted);
    EXPECT_TRUE(doc.Elements().empty());
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("edit"));
    ASSERT_TRUE(doc.Undo(&t.selection));
    EXPECT_EQ(doc.Elements().size(), 1u);
}

TEST_F(EditorTest, TextToolAddsANewTextOnlyWhenSomethingWasTyped)
{
    t.ctx.View.ZoomDivisor = 2.0f;
    t.ctx.View.ScrollOrigin = {1000, 0};
    editor->BeginNewText({100, 50}, FontRecord(), true, TChartText::AlignCentre, 300, 2.0f);
    // The editor lies 4 pixels left of and 2 above the press point. Its width is the 300 units
    // divided by the zoom divisor: 300 / 2 = 150.
    EXPECT_EQ(editor->pos(), QPoint(96, 48));
    EXPECT_EQ(editor->width(), 150);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(FinishTextEdit(*editor, doc, t.ctx, t.tables, false, 0).kind,
              TextEditOutcome::NothingTyped);
    EXPECT_EQ(doc.History().Current(), 0);

    editor->BeginNewText({100, 50}, FontRecord(), true, TChartText::AlignCentre, 300, 2.0f);
    type("Anna");
    QTest::keyClick(editor, Qt::Key_Return);
    const TextEditOutcome outcome = FinishTextEdit(*editor, doc, t.ctx, t.tables, false, 900);
    ASSERT_EQ(outcome.kind, TextEditOutcome::Added);
    TChartText &added = *outcome.element;
    EXPECT_EQ(added.Text, QStringLiteral("Anna"));
    // The pixel distance is multiplied by the zoom divisor and the scroll origin is added
    // unscaled: 1000 + 100 * 2 = 1200 across, 0 + 50 * 2 = 100 down.
    EXPECT_EQ(added.Left, 1000 + 200); // the press point, in logical units
    EXPECT_EQ(added.Top, 100);
    EXPECT_EQ(added.Alignment, TChartText::AlignCentre);
    EXPECT_TRUE(added.WordWrap);
    EXPECT_EQ(added.Rotation, 900);
    EXPECT_EQ(added.Id, 1);
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("add"));
}

TEST(EditorPlacementTest, LiesOverTheTextAtTheZoom)
{
    FontTextLayouter layouter;
    ElementContext ctx;
    ctx.Layouter = &layouter;
    for (const char *content : {"Anna Berg", ""}) {
        SCOPED_TRACE(content);
        TChartText text(1);
        text.Font.setSize(12);
        text.Text = QString::fromLatin1(content);
        text.Left = 200;
        text.Top = 100;
        text.Layout(ctx);
        for (float zoom : {1.0f, 2.0f}) {
            SCOPED_TRACE(zoom);
            ViewTransform view;
            view.ZoomDivisor = zoom;
            const QRect r = EditorRectOverText(text, view);
            // The widest character is measured with the font already zoomed, since the margins in
            // the rectangle are derived from that size.
            const int maxChar
                = QFontMetrics(ToQFont(text.Font, zoom), &MeasuringDevice()).maxWidth();
            // With a maxChar of 17, for example, the left edge at zoom 1 is 200 - 2 - 1 = 197, and
            // at zoom 2 it starts from 100 instead.
            EXPECT_EQ(r.left(), RoundHalfAway(200 / zoom) - RoundHalfAway(maxChar / 8.5) - 1);
            // The top margin shrinks with the zoom: 100 - 2 = 98 at zoom 1, 50 - 1 = 49 at zoom 2.
            EXPECT_EQ(r.top(), RoundHalfAway(100 / zoom) - RoundHalfAway(2 / zoom));
            EXPECT_EQ(r.height(), RoundHalfAway(text.Height / zoom) + 4);
            // Wide enough for the text at this zoom, and no wider than the zoom explains.
            EXPECT_GE(r.width(), RoundHalfAway(text.TextWidth / zoom));
            EXPECT_LE(r.width(), RoundHalfAway((text.TextWidth + 9) / zoom) + maxChar + 4);
        }
    }
}

} // namespace
