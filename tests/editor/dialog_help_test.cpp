// Every dialog's Help, clicked with the mouse, shows the dialog's page in the help window, and the
// help contents come in the language in force.
#include "editor/messages/find_dialog.h"
#include "editor/messages/help_viewer.h"
#include "editor_window.h"

#include "base/message_tables.h"
#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "output/page_grid.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

QString ShownHelpPage()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *viewer = qobject_cast<HelpViewer *>(w); viewer && viewer->isVisible())
            return viewer->CurrentPage();
    }
    return {};
}

// The dialog the command opened: the modal one, or the find dialog, which is modeless.
QDialog *OpenDialog()
{
    if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        return modal;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *find = qobject_cast<FindTextDialog *>(w); find && find->isVisible())
            return find;
    }
    return nullptr;
}

// Runs the command, clicks Help in the dialog it opens and closes the dialog; the page the help
// window then shows.
QString HelpPageAfterClick(const std::function<void()> &open)
{
    QObject guard; // ends the polling with the function
    QString page;
    bool clicked = false;
    std::function<void()> poll = [&] {
        if (QDialog *dialog = OpenDialog(); dialog && !clicked) {
            if (auto *help = dialog->findChild<QPushButton *>(QStringLiteral("help"))) {
                QTest::mouseClick(help, Qt::LeftButton);
                clicked = true;
                page = ShownHelpPage();
            }
            dialog->reject();
        }
        if (!clicked)
            QTimer::singleShot(20, &guard, poll);
    };
    QTimer::singleShot(0, &guard, poll);
    open();
    if (!QTest::qWaitFor([&] { return clicked; }, 5000))
        ADD_FAILURE() << "no dialog with a Help button opened";
    return page;
}

TEST(DialogHelp, EachDialogsHelpButtonOpensItsTopic)
{
    QTemporaryDir dir;
    test::TestEnv t;
    ChartDocument doc;
    test::AddBox(doc, 40, 40, 200, 100);
    test::AddText(doc, QStringLiteral("Anna Hoff"), 60, 60);
    const QString chart = dir.filePath(QStringLiteral("sample.ksc"));
    ASSERT_TRUE(SaveChart(chart, doc, t.env));

    EditorWindow editor(test::FoldersIn(dir), {chart});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    // An undo state for the undo history, and pages to export.
    form.Action(Command::SelectAll)->trigger();
    form.Action(Command::Delete)->trigger();
    form.Action(Command::Undo)->trigger();
    SelectAllPages(form.Document().Settings, form.Document().Elements());
    auto command = [&form](Command c) { return [&form, c] { form.Action(c)->trigger(); }; };

    const struct
    {
        const char *dialog;
        std::function<void()> open;
        const char *page;
    } cases[] = {
        {"undo history", command(Command::UndoHistory), "editing.html#undo"},
        {"page setup", command(Command::PageSetup), "printing.html#page-setup"},
        {"PDF export", command(Command::ExportPdf), "printing.html#pdf"},
        {"scale to fit", command(Command::ScaleToFit), "printing.html#scale-to-fit"},
        {"find", command(Command::FindText), "editing.html#find"},
        {"line style", command(Command::LineStyle), "editing.html#line-style"},
        {"text rotation", command(Command::TextRotation), "editing.html#text"},
        {"button bar", command(Command::CustomiseButtonBar), "editing.html#button-bar"},
        {"chart options",
         [&editor] {
             editor.ImportChart(qEnvironmentVariable("KINSHEET_TEST_DATA")
                                    + QStringLiteral("/family-v8.fdb"),
                                ChartKind::Descendant);
         },
         "charts.html#options"},
        {"GEDCOM tree question",
         [&form] { form.HandleDroppedFiles({QStringLiteral("/nowhere/family.ged")}, QPoint()); },
         "gedcom_import.html#chart"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        EXPECT_EQ(HelpPageAfterClick(c.open).toStdString(), c.page);
    }
}

} // namespace

namespace {

// The help the window opens follows the language in force when it is asked for, not the one of
// the moment the window was made.
TEST(DialogHelp, HelpContentsOpenTheGermanPagesWhileTheLanguageIsGerman)
{
    QTemporaryDir dir;
    EditorWindow editor(test::FoldersIn(dir), {});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    auto shownViewer = [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *viewer = qobject_cast<HelpViewer *>(w); viewer && viewer->isVisible())
                return viewer;
        }
        return static_cast<HelpViewer *>(nullptr);
    };
    form.CurrentOptions().Prefs.Language = LangGerman;
    QTest::keyClick(&form, Qt::Key_F1);
    HelpViewer *viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->HelpFolder().endsWith(QStringLiteral("/help/de/")))
        << viewer->HelpFolder().toStdString();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Kinsheet-Hilfe"));

    form.CurrentOptions().Prefs.Language = LangEnglish;
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_TRUE(viewer->HelpFolder().endsWith(QStringLiteral("/help/")));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Kinsheet Help"));
    viewer->close();
}

} // namespace
