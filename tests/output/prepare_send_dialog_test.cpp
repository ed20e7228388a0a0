// The Prepare to send dialog: the question before the folder is cleared, its "Don't warn me"
// box, and the folder and archive the command makes.
#include "output/ui/prepare_send_dialog.h"

#include "document/chart_image.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Answers the clearing question once it shows, ticking "Don't warn me" when asked to; counts
// the questions seen. It looks for the question for a second at most.
void answerClearQuestion(QMessageBox::StandardButton button, bool dontWarn, int *asked,
                         int tries = 100)
{
    // The click that opens the question does not return while the question is up, so the answer
    // must be queued before that click; the timer then fires inside the question's own event loop.
    // With 10 ms a try, 100 further tries make about a second.
    QTimer::singleShot(10, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The active modal widget can also be the dialog itself, so the object name has to match
        // as well.
        if (!box || box->objectName() != QLatin1String("confirmClear")) {
            if (tries > 0)
                answerClearQuestion(button, dontWarn, asked, tries - 1); // not up yet
            return;
        }
        ++*asked;
        if (dontWarn)
            box->checkBox()->setChecked(true);
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

// Starts each test with a folder that already holds old.txt, a chart with one attached picture,
// and preferences that clear the folder after a question.
class PrepareSendDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = work.filePath(QStringLiteral("send"));
        QDir().mkpath(folder);
        QFile old(folder + QStringLiteral("/old.txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.close();
        picture = work.filePath(QStringLiteral("smithy.png"));
        // Works on a copy inside the temporary directory. KINSHEET_TEST_DATA has to name the test
        // data folder, or the set-up fails here.
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("KINSHEET_TEST_DATA")
                                    + QStringLiteral("/pics/hoff_smithy.png"),
                                picture));
        auto image = std::make_unique<TChartImage>(-1);
        image->PictureFile = picture;
        doc.AddElement(std::move(image));
        prefs.PrepareFolder = folder;
        prefs.PrepareCopy = true;
        // The two similar names differ: PrepareClear empties the folder, ClearPrepare asks before
        // doing so.
        prefs.PrepareClear = true;
        prefs.ClearPrepare = true;
    }

    // Runs the command; inDialog acts in the dialog once it is up.
    bool run(const std::function<void(PrepareSendDialog &)> &inDialog)
    {
        PrepareSendHooks hooks;
        // The chart is passed with an empty file name, so the command asks for one; this answer
        // becomes hoff.ksc.
        hooks.AskChartName = [] { return QStringLiteral("hoff"); };
        hooks.Opened = inDialog;
        return RunPrepareSendDialog(nullptr, doc, QString(), prefs, t.env, {}, hooks);
    }

    QTemporaryDir work;
    TestEnv t;
    ChartDocument doc;
    Preferences prefs;
    QString folder, picture;
};

} // namespace

TEST_F(PrepareSendDialogTest, RefusingTheQuestionKeepsTheDialogOpen)
{
    int asked = 0;
    QString countText;
    // Runs while the dialog is up, and run returns only after the dialog has closed, so the locals
    // captured by reference are still there.
    const bool prepared = run([&](PrepareSendDialog &dialog) {
        countText = dialog.findChild<QLabel *>(QStringLiteral("count"))->text();
        dialog.findChild<QCheckBox *>(QStringLiteral("zip"))->setChecked(true);
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("ok"));
        answerClearQuestion(QMessageBox::Cancel, false, &asked);
        QTest::mouseClick(ok, Qt::LeftButton);
        // Still open after the refusal: OK again, this time going on and asking never again.
        EXPECT_TRUE(dialog.isVisible());
        // Each answer serves one question, so the second click needs its own.
        answerClearQuestion(QMessageBox::Ok, true, &asked);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(countText, QStringLiteral("This chart has 1 images attached to full-sized files."));
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(prepared);
    // The ticked box is written back to the preferences, so the next run would not ask.
    EXPECT_FALSE(prefs.ClearPrepare);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/old.txt")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/hoff.ksc")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/smithy.png")));
    // The archive lies beside the folder and takes its name, here send.zip.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral(".zip")));
    // The picture was copied, but the open chart must go on pointing at the original file.
    EXPECT_EQ(static_cast<TChartImage &>(*doc.Elements()[0]).PictureFile, picture);
}

TEST_F(PrepareSendDialogTest, NoQuestionWhenTheWarningIsOffOrClearingIsNot)
{
    // Each pass switches off one of the two preferences and leaves the other on; either is enough
    // to prevent the question.
    for (const bool warningOff : {true, false}) {
        SCOPED_TRACE(warningOff ? "warning off" : "clearing off");
        prefs.ClearPrepare = !warningOff;
        prefs.PrepareClear = warningOff;
        // Made anew because the pass with clearing on deletes it.
        QFile old(folder + QStringLiteral("/old.txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.close();
        int asked = 0;
        answerClearQuestion(QMessageBox::Ok, false, &asked); // would answer a question
        const bool prepared = run([](PrepareSendDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok")),
                              Qt::LeftButton);
        });
        EXPECT_TRUE(prepared);
        // Lets timers that are already due run before the count is checked.
        QTest::qWait(50);
        EXPECT_EQ(asked, 0);
        // Without the warning the folder is still cleared; with clearing off the old file stays.
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("/old.txt")), !warningOff);
    }
}

TEST_F(PrepareSendDialogTest, UnnamedChartWithoutANameStops)
{
    // Builds its own hooks because run always supplies a name.
    PrepareSendHooks hooks;
    hooks.AskChartName = [] { return QString(); };
    hooks.Opened = [](PrepareSendDialog &dialog) { dialog.accept(); };
    prefs.ClearPrepare = false;
    EXPECT_FALSE(RunPrepareSendDialog(nullptr, doc, QString(), prefs, t.env, {}, hooks));
    // Clearing is still switched on here, so the surviving file shows that the command stops for
    // the missing name before it empties the folder.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/old.txt")));
}
