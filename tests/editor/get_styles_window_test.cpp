// Format > Get styles in the assembled window, and the visual styles dialog: the boxes the
// selection can fill are the ones that can be ticked, and OK takes those styles.
#include "editor_window.h"

#include "charts/ui/get_styles_dialog.h"
#include "document/chart_file.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "editor/editor_test_support.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Only the middle byte is set, so the value is green whether red or blue comes first.
constexpr Colour Green = 0x00FF00;

// Maps the object name of each check box to its enabled state. Comparing the whole map also
// catches a box that is missing or was added, which single lookups would not.
std::map<QString, bool> EnabledBoxes(QDialog &dialog)
{
    std::map<QString, bool> out;
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        out[box->objectName()] = box->isEnabled();
    return out;
}

TEST(GetStylesWindow, TakesTheDefaultsFromTheSelection)
{
    QTemporaryDir dir;
    test::TestEnv t;
    ChartDocument doc;
    TChartShape *box = test::AddBox(doc, 40, 40, 100, 60);
    // The box supplies pattern, fill colour and line, and the text below supplies font and
    // alignment, so the two together can fill the whole dialog.
    box->Brush.Style = BrushCross;
    box->FillColour = Green;
    box->Pen = {PenDash, 1, Green};
    TChartText *text = test::AddText(doc, QStringLiteral("Anna"), 200, 40);
    text->Font.Name = QStringLiteral("Liberation Serif");
    text->Font.setSize(14);
    text->Alignment = 1;
    const QString chart = dir.filePath(QStringLiteral("styles.ksc"));
    ASSERT_TRUE(SaveChart(chart, doc, t.env));

    EditorWindow editor(test::FoldersIn(dir), {chart});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(900, 700)));
    EXPECT_FALSE(form.Action(Command::GetStyles)->isEnabled()) << "nothing selected";
    form.Action(Command::SelectAll)->trigger();
    ASSERT_TRUE(form.Action(Command::GetStyles)->isEnabled());

    bool answered = false;
    // Queued before the trigger, since the trigger blocks while the dialog is open. The dialog's
    // event loop then runs the lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TGetStylesForm *>(QApplication::activeModalWidget());
        // A fatal check leaves only this lambda, so the flag stays false and the check after the
        // trigger ends the test.
        ASSERT_NE(dialog, nullptr);
        answered = true;
        const std::map<QString, bool> expected {{"FontBox", true},       {"AlignmentBox", true},
                                                {"WrapBox", true},       {"LineStyleBox", true},
                                                {"LineColourBox", true}, {"PatternBox", true},
                                                {"FillColourBox", true}};
        EXPECT_EQ(EnabledBoxes(*dialog), expected);
        // One style is deliberately left out, to show that an unticked box keeps the old default
        // even though the selection could fill it.
        dialog->findChild<QCheckBox *>(QStringLiteral("WrapBox"))->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OKButton")),
                          Qt::LeftButton);
    });
    // Read before the trigger, because OK writes into the current options.
    const bool wrapBefore = form.CurrentOptions().Graphics.Wrap;
    form.Action(Command::GetStyles)->trigger();
    ASSERT_TRUE(answered);
    const Options &o = form.CurrentOptions();
    EXPECT_EQ(o.TextFont.Name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(o.TextFont.Size, 14);
    // The options number the alignments differently from the text: the 1 set on the text arrives
    // here as 3.
    EXPECT_EQ(o.Graphics.Alignment, 3) << "right";
    EXPECT_EQ(o.Graphics.Wrap, wrapBefore) << "left unticked";
    EXPECT_EQ(o.Graphics.DefaultLine, (PenRecord {PenDash, 1, Green}));
    EXPECT_EQ(o.Graphics.BrushStyle, 2) << "cross";
    EXPECT_EQ(o.Graphics.BrushColour, Green);
    EXPECT_TRUE(form.Document().History().UndoWord().isEmpty())
        << "the chart itself is not changed";
}

TEST(GetVisualStylesDialog, OffersWhatTheSelectionGives)
{
    ChartDocument doc;
    test::TestEnv t;
    TChartLine *line = test::AddLine(doc, {0, 0}, {50, 0});
    line->Pen = {PenDot, 2, Green};
    // The selection is one line, which has a pen but no font, alignment or fill. So just the three
    // line boxes below can be ticked.
    SelectionStyles lines = CollectSelectionStyles({line}, t.ctx);
    // The dialog is never run here: its boxes are set directly and Choice() is read from them, so
    // no timer is needed.
    TGetVisualsForm dialog(lines);
    const std::map<QString, bool> expected {
        {"NamesBox", false},       {"DetailsBox", false}, {"MarriageBox", false},
        {"AlignmentBox", false},   {"WrapBox", false},    {"NormalBox", true},
        {"MarriageLineBox", true}, {"ProbableBox", true}, {"BoxStyleBox", false}};
    EXPECT_EQ(EnabledBoxes(dialog), expected);
    dialog.findChild<QCheckBox *>(QStringLiteral("ProbableBox"))->setChecked(false);
    ImportOptions visuals;
    ApplyVisualStyles(lines, dialog.Choice(), visuals);
    EXPECT_EQ(visuals.NormalLine, (PenRecord {PenDot, 2, Green}));
    EXPECT_EQ(visuals.MarriageLine, (PenRecord {PenDot, 2, Green}));
    // The unticked line has to equal that of freshly made options. The other two both take the pen
    // of the single line, dotted and 2 wide.
    EXPECT_EQ(visuals.ProbableLine, ImportOptions().ProbableLine);
}

} // namespace
