// The assembled editor: a chart named on the command line is drawn by the view, zoom reaches
// the status bar, and the clipboard and delete commands go through the window's undo states.
#include "editor_window.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "document/chart_text.h"
#include "editor/view/drawing_view.h"

#include "document/chart_file.h"
#include "support/test_support.h"
#include "editor/editor_test_support.h"

#include <QAction>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include "charts/ui/root_selection_dialog.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

QString SampleChart(const QTemporaryDir &dir)
{
    test::TestEnv t;
    ChartDocument doc;
    test::AddBox(doc, 40, 40, 200, 100);
    // The text lies within the box and comes after it in the document. A click on the text must
    // therefore find the text and not the box behind it.
    test::AddText(doc, QStringLiteral("Anna Hoff"), 60, 60);
    const QString path = dir.filePath(QStringLiteral("sample.ksc"));
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

// Counts dark points on every second row and column, a quarter of the image: 800 x 600 gives 400 x
// 300 samples. A point is dark when its grey value is below 128; an empty image gives 0.
int InkPixels(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

TEST(EditorWindow, DrawsZoomsAndEditsThroughTheClipboard)
{
    QTemporaryDir dir;
    EditorWindow editor(test::FoldersIn(dir), {SampleChart(dir)});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    ASSERT_NE(editor.View(), nullptr);
    ASSERT_EQ(form.Document().Elements().size(), 2u);
    // Lets the event loop run for a moment before the view is grabbed.
    QTest::qWait(50);
    EXPECT_GT(InkPixels(editor.View()->grab().toImage()), 20) << "the chart is drawn";

    form.Action(Command::ZoomIn)->trigger();
    EXPECT_GT(editor.View()->zoomPercent(), 100.0);
    EXPECT_TRUE(form.StatusPanel(1)->text().startsWith(QStringLiteral("Zoom:"))) << qPrintable(form.StatusPanel(1)->text());

    form.Action(Command::SelectAll)->trigger();
    EXPECT_EQ(form.SelectionState().SelectedTopLevel().size(), 2u);
    ASSERT_TRUE(form.Action(Command::Copy)->isEnabled());
    form.Action(Command::Copy)->trigger();
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->formats().isEmpty());

    form.Action(Command::Delete)->trigger();
    EXPECT_TRUE(form.Document().Elements().empty());
    EXPECT_TRUE(form.Modified());
    // A paste follows the mouse until a click drops it; Esc takes it back.
    DrawingView &view = *editor.View();
    // Copy was done before Delete, so the clipboard still holds both elements although the chart
    // is now empty. The paste is not settled until the click, so Escape can take it back.
    form.Action(Command::Paste)->trigger();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(form.Document().Elements().empty()) << "Esc cancels the paste";
    form.Action(Command::Paste)->trigger();
    // The mouse is moved first because the pasted elements hang on it; the click then drops them
    // where it stands.
    QTest::mouseMove(&view, QPoint(300, 200));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_EQ(form.Document().Elements().size(), 2u) << "pasted back";
    // Two undos reach back past the delete, which holds only if the paste cancelled with Escape
    // left no state of its own. Otherwise the second one would stop short and the chart would
    // still be empty.
    form.Action(Command::Undo)->trigger();
    EXPECT_TRUE(form.Document().Elements().empty()) << "the paste is one undo step";
    form.Action(Command::Undo)->trigger();
    EXPECT_EQ(form.Document().Elements().size(), 2u) << "and the delete another";
}

TEST(EditorWindow, ClickSelectsAndDoubleClickEditsATextInPlace)
{
    QTemporaryDir dir;
    EditorWindow editor(test::FoldersIn(dir), {SampleChart(dir)});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    DrawingView &view = *editor.View();
    auto *text = static_cast<TChartText *>(form.Document().Elements()[1].get());
    // The point is 5 units inside the text's corner, turned into view pixels with the view's own
    // transform. It is used for both the click and the later double click, so nothing may scroll,
    // zoom or move the text in between.
    const QPoint onText(view.transform().ToScreenX(text->Left + 5), view.transform().ToScreenY(text->Top + 5));

    QTest::mouseClick(&view, Qt::LeftButton, {}, onText);
    ASSERT_EQ(form.SelectionState().SelectedTopLevel().size(), 1u);
    EXPECT_EQ(form.SelectionState().SelectedTopLevel().front(), text);
    // A rubber band around everything selects both.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(&view, QPoint(600, 400));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_EQ(form.SelectionState().SelectedTopLevel().size(), 2u);

    QTest::mouseDClick(&view, Qt::LeftButton, {}, onText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.findChild<TKinsheetEdit *>()->isEditing(); }, 1000));
    TKinsheetEdit &edit = *view.findChild<TKinsheetEdit *>();
    // With everything selected, the typed name replaces the old one instead of being put into it.
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("Anna Maria Hoff"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_FALSE(edit.isEditing());
    EXPECT_EQ(text->Text, QStringLiteral("Anna Maria Hoff"));
    EXPECT_TRUE(form.Modified());
    form.Action(Command::Undo)->trigger();
    // Undo may put other objects in the document, so the text is fetched again here and the
    // earlier pointer is no longer used.
    EXPECT_EQ(static_cast<TChartText &>(*form.Document().Elements()[1]).Text, QStringLiteral("Anna Hoff"));
}

TEST(EditorWindow, CopiesFromOneWindowIntoAnother)
{
    QTemporaryDir dirA, dirB;
    // The windows have separate folders and so separate options files. What passes between them
    // goes over the system clipboard.
    EditorWindow a(test::FoldersIn(dirA), {SampleChart(dirA)});
    EditorWindow b(test::FoldersIn(dirB), {});
    for (EditorWindow *w : {&a, &b}) {
        ASSERT_TRUE(test::ShowAndStart(w->Form(), QSize(640, 480)));
    }
    a.Form().Action(Command::SelectAll)->trigger();
    a.Form().Action(Command::Copy)->trigger();
    // Nothing was copied in the second window, so its Paste can only be enabled by noticing that
    // the clipboard changed.
    ASSERT_TRUE(b.Form().Action(Command::Paste)->isEnabled()) << "the clipboard watch enables Paste";
    b.Form().Action(Command::Paste)->trigger();
    QTest::mouseClick(b.View(), Qt::LeftButton, {}, QPoint(200, 200));
    ASSERT_EQ(b.Form().Document().Elements().size(), 2u);
    // The order survives the copy: the text is still the second element, after the box, which the
    // cast relies on.
    EXPECT_EQ(static_cast<const TChartText &>(*b.Form().Document().Elements()[1]).Text, QStringLiteral("Anna Hoff"));
    EXPECT_EQ(a.Form().Document().Elements().size(), 2u) << "copying leaves the first chart alone";
}

TEST(EditorWindow, BuildsAChartFromAFamilyFileThroughTheChartOptions)
{
    QTemporaryDir dir;
    EditorWindow editor(test::FoldersIn(dir), {});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    // The chart options dialog opens over the family file; the test picks person 40 and lets
    // the grid follow the fonts.
    // The timer goes with the test, so that no answer outlives it.
    bool answered = false;
    // ImportChart does not return until its dialogs are closed, so the answers have to come from a
    // timer that fires inside their event loops. It repeats, because more than one dialog may
    // appear, and does nothing while none is open.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The chart options are recognised by type and get person 40. A message box gets Yes where
        // it has that button and is otherwise just accepted, so no question can stall the import.
        if (auto *dialog = qobject_cast<TRootSelForm *>(QApplication::activeModalWidget())) {
            dialog->CodeBox()->setText(QStringLiteral("40"));
            dialog->accept();
            answered = true;
        } else if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        }
    });
    poll.start(20);
    editor.ImportChart(qEnvironmentVariable("KINSHEET_TEST_DATA")
                           + QStringLiteral("/family-v8.fdb"),
                       ChartKind::Ancestral);
    // Without this check, an import that never showed the options would go unnoticed; the element
    // count alone would not tell whether person 40 was asked for.
    EXPECT_TRUE(answered);
    EXPECT_GT(form.Document().Elements().size(), 20u);
    EXPECT_TRUE(form.Modified());
    // A finished import becomes the one to repeat: the command is enabled and its text names the
    // kind of chart and the file without its folder.
    EXPECT_TRUE(form.Action(Command::PreviousImport)->isEnabled());
    EXPECT_EQ(form.Action(Command::PreviousImport)->text(), QStringLiteral("Ancestral tree from family-v8.fdb"));
}

TEST(EditorWindow, TheTextToolStartsAWrappedTextAtTheDefaultWidth)
{
    QTemporaryDir dir;
    EditorWindow editor(test::FoldersIn(dir), {});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    // These two are what the rest depends on: wrapping is on and the width is 300 in a new user's
    // options. If a default changes, the test stops here and not at a puzzling line break below.
    ASSERT_TRUE(form.CurrentOptions().Graphics.Wrap);
    ASSERT_EQ(form.CurrentOptions().Prefs.DefaultTextWidth, 300);
    DrawingView &view = *editor.View();
    form.Action(Command::ToolText)->trigger();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(100, 100));
    // The reference is taken before editing is known to have begun, so the wait on the next line
    // comes before any typing.
    TKinsheetEdit &edit = *view.findChild<TKinsheetEdit *>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.isEditing(); }, 1000));
    QTest::keyClicks(&edit, QStringLiteral("Hello world"));
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_EQ(form.Document().Elements().size(), 1u);
    const auto &text = static_cast<const TChartText &>(*form.Document().Elements().front());
    EXPECT_TRUE(text.WordWrap);
    // 300 units hold both words on one line.
    EXPECT_EQ(text.Lines, QStringList{QStringLiteral("Hello world")});
}

// Carl, the third person of the file, is the son of Anders and Birgit.
QString WriteGedcom(const QString &path)
{
    // The file object closes when the function returns, which puts the data on disk before the
    // caller imports the path.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // Each link is written from both sides: the parents name the family with FAMS, the child with
    // FAMC, and the family names all three. The order of the INDI records makes Anders 1, Birgit 2
    // and Carl 3, the numbers the test picks.
    f.write("0 HEAD\n1 CHAR UTF-8\n"
            "0 @A@ INDI\n1 NAME Anders /Holm/\n1 SEX M\n1 FAMS @F1@\n"
            "0 @B@ INDI\n1 NAME Birgit /Vik/\n1 SEX F\n1 FAMS @F1@\n"
            "0 @C@ INDI\n1 NAME Carl /Holm/\n1 SEX M\n1 FAMC @F1@\n"
            "0 @F1@ FAM\n1 HUSB @A@\n1 WIFE @B@\n1 CHIL @C@\n0 TRLR\n");
    return path;
}

// Answers the question about grid spacing with no at once, so no dialog for it gets in among those
// the test counts.
class NoGridChange final : public GridQuestion
{
public:
    int AskGridSpacing(const QString &, const QString &, bool &) override { return ResultNo; }
};

// Lets an import go ahead with the settings exactly as they were passed in, and shows no
// statistics. Like the grid answer, it keeps the root person dialog the one that matters to the
// polling timer.
class RunningImport final : public GedcomImportUi
{
public:
    bool ConfirmOptions(const QStringList &, const QString &, bool, GedcomImportSettings &) override
    {
        return true;
    }
    void ShowStatistics(const GedcomImportResult &) override { }
};

TEST(EditorWindow, PreviousImportOffersTheLastRootPerson)
{
    QTemporaryDir dir;
    // The GEDCOM grammar is not among the test's temporary folders, so its path is worked out from
    // the test data folder and handed to FoldersIn, which otherwise keeps the program's usual one.
    const QString grammar
        = QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
              .filePath(QStringLiteral("GED55.GMR"));
    EditorWindow editor(test::FoldersIn(dir, grammar), {});
    TMainForm &form = editor.Form();
    NoGridChange grid;
    RunningImport importUi;
    // Both hooks are in place before the window starts and before the first import can ask
    // anything.
    form.Hooks().Grid = &grid;
    form.Hooks().ImportUi = &importUi;
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));

    // Each time the chart options open, the test notes the RIN they offer and picks its own.
    QStringList offered;
    // Read at the moment the dialog opens, so it must be set before the import it is meant for. It
    // keeps its value until changed, and a repeated import without a new value picks the same
    // person again.
    QString pick;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<TRootSelForm *>(QApplication::activeModalWidget())) {
            // The offered number is noted before the next line overwrites it.
            offered << dialog->CodeBox()->text();
            dialog->CodeBox()->setText(pick);
            dialog->accept();
        } else if (QWidget *box = QApplication::activeModalWidget()) {
            // Asked whether the GEDCOM data already imported is to be used again: yes.
            for (auto *button : box->findChildren<QPushButton *>())
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Yes"))
                    button->click();
        }
    });
    poll.start(20);
    auto pressF3 = [&] {
        // A shortcut reaches only the active window, so the test waits for activation before
        // pressing the key. A failed wait leaves just this function, and the missing entry then
        // shows in the final comparison.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F3);
    };

    const QString ged = WriteGedcom(dir.filePath(QStringLiteral("Holm.ged")));
    // First import of this file: nothing is offered and Carl, 3, is picked. F3 then offers 3 and
    // the test picks 1.
    pick = QStringLiteral("3");
    editor.ImportChart(ged, ChartKind::Ancestral);
    ASSERT_GT(form.Document().Elements().size(), 3u);
    pick = QStringLiteral("1");
    pressF3();
    // Dropped, the file offers its last root too and is the import that F3 repeats.
    pick = QStringLiteral("2");
    // Dropping a GEDCOM file asks which kind of chart to build; the hook answers at once, so no
    // dialog opens for that.
    form.Hooks().AskGedcomChartKind = [] { return std::optional<int>(0); };
    form.HandleDroppedFiles({ged}, QPoint(10, 10));
    pressF3();

    // This is another file, not yet imported in this window, so it must offer nothing rather than
    // the 2 left by the first one. The F3 after it then offers 40.
    pick = QStringLiteral("40");
    editor.ImportChart(qEnvironmentVariable("KINSHEET_TEST_DATA")
                           + QStringLiteral("/family-v8.fdb"),
                       ChartKind::Descendant);
    pressF3();
    // One entry for each opening, in order: first import "", F3 "3", drop "1", F3 "2", the second
    // file "", F3 "40". Each number is the pick of the import before it, and a dialog too many or
    // too few changes the length of the list.
    EXPECT_EQ(offered, (QStringList {"", "3", "1", "2", "", "40"}));
}

} // namespace
