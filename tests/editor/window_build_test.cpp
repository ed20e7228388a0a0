// A chart built in the assembled window: the progress bar moves while the family file is walked
// and while the tree goes into the chart, and Esc stops the build in either phase.
#include "base/message_presenter.h"
#include "editor/view/drawing_view.h"
#include "editor_window.h"

#include "editor/editor_test_support.h"
#include "support/test_support.h"

#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace kinsheet;

namespace {

class AnswerYes final : public GridQuestion
{
public:
    int AskGridSpacing(const QString &, const QString &, bool &) override { return ResultYes; }
};

enum class StopAt { Never, Walk, Emission };

struct BarValue
{
    int value;
    size_t elements; // top-level elements in the chart at that moment
};

struct Build
{
    std::vector<BarValue> values;
    int maximum = 0;
    size_t before = 0, after = 0;
    bool modified = false;
    QString undoWord;
};

// Builds the descendant chart of person 1 in a window whose chart holds one box; Esc is pressed
// at the bar's fourth move, or at its first move once the chart has received new elements.
Build BuildIn(const QTemporaryDir &dir, StopAt stop)
{
    EditorWindow editor(test::FoldersIn(dir), {});
    TMainForm &form = editor.Form();
    Build b;
    if (!test::ShowAndStart(form, QSize(800, 600))) {
        ADD_FAILURE() << "the window did not start";
        return b;
    }
    AnswerYes grid;
    form.Hooks().Grid = &grid;
    form.Hooks().ChooseRoot
        = [](FamilySource &, ChartKind, qint64) { return std::optional<qint64>(1); };
    test::AddBox(form.Document(), 10, 10, 40, 40);
    b.before = form.Document().Elements().size();
    bool pressed = false;
    QObject::connect(form.ProgressBar(), &QProgressBar::valueChanged, [&](int value) {
        if (!form.Busy())
            return;
        b.maximum = form.ProgressBar()->maximum();
        const size_t elements = form.Document().Elements().size();
        b.values.push_back({value, elements});
        const bool now = (stop == StopAt::Walk && b.values.size() == 4)
            || (stop == StopAt::Emission && elements > b.before);
        if (now && !pressed) {
            pressed = true;
            QTest::keyClick(editor.View(), Qt::Key_Escape);
        }
    });
    editor.ImportChart(qEnvironmentVariable("KINSHEET_TEST_DATA")
                           + QStringLiteral("/family-v8.fdb"),
                       ChartKind::Descendant);
    EXPECT_FALSE(form.Busy());
    EXPECT_EQ(pressed, stop != StopAt::Never);
    b.after = form.Document().Elements().size();
    b.modified = form.Modified();
    b.undoWord = form.Document().History().UndoWord();
    // The build is one undo step: undone, the chart holds the box alone.
    if (b.after != b.before) {
        EXPECT_TRUE(form.Document().Undo(&form.SelectionState()));
        EXPECT_EQ(form.Document().Elements().size(), b.before);
    }
    return b;
}

TEST(WindowChartBuild, TheBarMovesInEveryPhaseAndEscStopsTheBuild)
{
    QTemporaryDir dir;
    const Build full = BuildIn(dir, StopAt::Never);
    ASSERT_GT(full.after, full.before + 20);
    EXPECT_TRUE(full.modified);
    EXPECT_GT(full.maximum, 2) << "the bar has a range to move in";
    // The bar moves while the family file is walked (nothing new in the chart yet) and while
    // the tree goes into the chart.
    std::set<int> walkValues;
    bool duringEmission = false;
    for (const BarValue &v : full.values) {
        if (v.elements == full.before)
            walkValues.insert(v.value);
        else
            duringEmission = true;
    }
    EXPECT_GE(walkValues.size(), 3u);
    EXPECT_TRUE(duringEmission);

    // Stopped in the walk, the chart is finished with the part walked so far.
    const Build walk = BuildIn(dir, StopAt::Walk);
    EXPECT_GT(walk.after, walk.before);
    EXPECT_LT(walk.after, full.after);

    // Stopped while the tree goes into the chart, the chart is as it was before.
    const Build emission = BuildIn(dir, StopAt::Emission);
    EXPECT_EQ(emission.after, emission.before);
    EXPECT_FALSE(emission.modified);
    EXPECT_TRUE(emission.undoWord.isEmpty()) << "no undo step is left of the build";
}

} // namespace
