// The window's Image from file, Image from scanner (on SANE's test driver) and Prepare to send:
// a picture follows the mouse as a dropped one does until a click places it; a file or scanner
// that fails leaves the chart as it was with its message.
#include "editor_window.h"

#include "document/chart_file.h"
#include "document/chart_image.h"
#include "editor/editor_test_support.h"
#include "editor/view/drawing_view.h"
#include "output/ui/prepare_send_dialog.h"
#include "scanning/sane_test_backend.h"
#include "scanning/ui/scan_dialog.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// The folder comes from the KINSHEET_TEST_DATA environment variable. When it is unset Qt returns
// an empty string, so the path would start at "/pics/" and the files would not be found there.
// Messages that quote the path are compared with this same string.
QString pictureFixture(const char *name)
{
    return qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/pics/")
        + QLatin1String(name);
}

// Each test starts from a saved chart holding one box, so an element count of 1 means nothing was
// added and 2 means one picture came in. The editor is declared after the presenter and the folder
// and is therefore destroyed before them, while both still exist.
struct PictureWindow : ::testing::Test
{
    QTemporaryDir dir;
    test::ScriptedPresenter presenter;
    std::unique_ptr<EditorWindow> editor;
    QString chart;

    void SetUp() override
    {
        test::TestEnv t;
        ChartDocument doc;
        test::AddBox(doc, 40, 40, 200, 100);
        chart = dir.filePath(QStringLiteral("sample.ksc"));
        // The chart has to be on disk before the window is made, because the window is given only
        // its path. A failed assertion here makes gtest skip the test body.
        ASSERT_TRUE(SaveChart(chart, doc, t.env));
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir), QStringList {chart});
        form().SetPresenter(&presenter);
        ASSERT_TRUE(test::ShowAndStart(form(), QSize(800, 600)));
    }
    TMainForm &form() { return editor->Form(); }
    DrawingView &view() { return *editor->View(); }
    size_t elementCount() { return form().Document().Elements().size(); }
    // Image from scanner, with Scan pressed in its dialog; false when no dialog came.
    bool scanWithTheDialog()
    {
        return test::AnswerDialog<ScanDialog>(
            [&] { form().Action(Command::ImageFromScanner)->trigger(); },
            [](ScanDialog &dialog) {
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("scan")),
                                  Qt::LeftButton);
            });
    }
    // Relies on a new picture being the last element. The type is checked before the cast, so the
    // result is null when the last element is of another kind. The list must not be empty; the box
    // from SetUp sees to that.
    TChartImage *lastImage()
    {
        TChartElement &e = *form().Document().Elements().back();
        return e.ElementType == TChartElement::ImageType ? static_cast<TChartImage *>(&e) : nullptr;
    }
    // A click drops the pasted picture: its top-left corner goes where the mouse is.
    void dropAt(QPoint at)
    {
        // The move comes first so that the picture is already carried to the point when the click
        // places it.
        QTest::mouseMove(&view(), at);
        QTest::mouseClick(&view(), Qt::LeftButton, {}, at);
    }
    // Looks through the whole undo history instead of its last state, so later steps do not
    // matter. Action and details must match in the same state; the details are "< " and the name
    // of the file or scanner.
    bool labelled(const QString &details)
    {
        for (const auto &state : form().Document().History().States())
            if (state->Action == QStringLiteral("import image") && state->Details == details)
                return true;
        return false;
    }
};

} // namespace

TEST_F(PictureWindow, ImageFromFileFollowsTheMouseLikeADrop)
{
    QString offeredFolder;
    form().Hooks().AskPictureFile = [&](const QString &folder) {
        // The hook takes the place of the file dialog: it is handed the folder the dialog would
        // start in and returns the path chosen.
        offeredFolder = folder;
        return pictureFixture("greta_hoff.jpg");
    };
    form().Action(Command::ImageFromFile)->trigger();
    // The picture is already an element of the chart while it still follows the mouse; the click
    // later only places it.
    ASSERT_EQ(elementCount(), 2u);
    ASSERT_TRUE(editor->Pasting());
    TChartImage *image = lastImage();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->PictureFile.isEmpty()); // it prints from the picture it holds
    EXPECT_EQ(image->Width, 90);
    EXPECT_EQ(image->Height, 120);
    EXPECT_EQ(image->pictureImage().size(), QSize(90, 120));
    EXPECT_TRUE(labelled(QStringLiteral("< greta_hoff.jpg")));
    EXPECT_TRUE(form().Modified());

    dropAt(QPoint(400, 300));
    EXPECT_FALSE(editor->Pasting());
    EXPECT_NE(image->Left, 0);
    // The next dialog starts in the folder the picture came from.
    form().Hooks().AskPictureFile = [&](const QString &folder) {
        offeredFolder = folder;
        // An empty path stands for a cancelled dialog, which is why the element count below stays
        // at 2.
        return QString();
    };
    form().Action(Command::ImageFromFile)->trigger();
    // Compared as QDir and not as text, so that two spellings of the same folder, such as one with
    // a trailing slash, count as equal.
    EXPECT_EQ(QDir(offeredFolder), QDir(QFileInfo(pictureFixture("greta_hoff.jpg")).path()));
    EXPECT_EQ(elementCount(), 2u);
}

TEST_F(PictureWindow, UnreadablePictureFileLeavesTheChartAsItWas)
{
    form().Hooks().AskPictureFile = [](const QString &) {
        return pictureFixture("marta_berg.png"); // text, whatever its name says
    };
    form().Action(Command::ImageFromFile)->trigger();
    EXPECT_EQ(elementCount(), 1u);
    EXPECT_FALSE(editor->Pasting());
    EXPECT_FALSE(form().Modified());
    // Exactly one message must have come, and the assertion also guards the index used next.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text,
              QStringLiteral("Could not import image file \"%1\".")
                  .arg(pictureFixture("marta_berg.png")));
}

TEST_F(PictureWindow, ScannedPictureFollowsTheMouse)
{
    // Declared first and kept to the end of the test, because the scanner dialog is opened twice
    // and both times needs the test driver.
    test::SaneTestBackend backend;
    const bool answered = test::AnswerDialog<ScanDialog>(
        [&] { form().Action(Command::ImageFromScanner)->trigger(); },
        [](ScanDialog &dialog) {
            // The second device, not the first, so that the check for index 1 further down can
            // tell a remembered choice from a list that just starts at its top.
            dialog.findChild<QComboBox *>(QStringLiteral("device"))->setCurrentIndex(1);
            dialog.findChild<QComboBox *>(QStringLiteral("mode"))
                ->setCurrentText(QStringLiteral("Color"));
            dialog.findChild<QSpinBox *>(QStringLiteral("resolution"))->setValue(30);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("scan")),
                              Qt::LeftButton);
        });
    ASSERT_TRUE(answered);
    // The text after << is evaluated only when the assertion fails, and then there is a first
    // message to print.
    ASSERT_TRUE(presenter.shown.empty()) << qPrintable(presenter.shown[0].text);
    ASSERT_EQ(elementCount(), 2u);
    ASSERT_TRUE(editor->Pasting());
    TChartImage *image = lastImage();
    ASSERT_TRUE(image);
    // 80 / 25.4 * 30 is 94.5 pixels, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(image->Width, 94, 1); // 80 mm at 30 dots per inch
    EXPECT_TRUE(labelled(QStringLiteral("< Noname frontend-tester")));
    dropAt(QPoint(300, 300));
    EXPECT_FALSE(editor->Pasting());

    // The scanner chosen is offered first the next time; cancelling adds nothing.
    int offered = -1;
    // The result is not needed: if no dialog came, offered would keep its -1 and the check below
    // would fail.
    test::AnswerDialog<ScanDialog>(
        [&] { form().Action(Command::ImageFromScanner)->trigger(); },
        [&](ScanDialog &dialog) {
            offered = dialog.findChild<QComboBox *>(QStringLiteral("device"))->currentIndex();
            dialog.reject();
        });
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(elementCount(), 2u);
}

TEST_F(PictureWindow, NoScannerOrAFailingOneLeavesTheChartAsItWas)
{
    {
        // The command is triggered without a dialog helper, as it is expected to answer with a
        // message alone. The block ends this backend before the failing one is made.
        test::SaneTestBackend none({}, false);
        form().Action(Command::ImageFromScanner)->trigger();
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].text, QStringLiteral("No scanner was found."));
    }
    {
        // The driver fails its reads once the scan has begun.
        test::SaneTestBackend failing("read-status-code \"SANE_STATUS_IO_ERROR\"\n");
        const bool answered = scanWithTheDialog();
        ASSERT_TRUE(answered);
        // The presenter still holds the message of the first block, so this one is the second, at
        // index 1.
        ASSERT_EQ(presenter.shown.size(), 2u);
        EXPECT_EQ(presenter.shown[1].text, QStringLiteral("Error during device I/O"));
    }
    EXPECT_EQ(elementCount(), 1u);
    EXPECT_FALSE(form().Modified());
    EXPECT_FALSE(form().Busy());
}

TEST_F(PictureWindow, AScannerFailingTimeAfterTimeLeavesTheWindowGoing)
{
    // Every failing scan stops the driver's reader just after it started: a reader stopped
    // inside the memory allocator never ends, and neither would a scan that waits for it.
    test::SaneTestBackend failing("read-status-code \"SANE_STATUS_IO_ERROR\"\n");
    // The messages are never cleared, so i is also the number expected after each round: 1 after
    // the first scan, 20 after the last.
    for (size_t i = 1; i <= 20; ++i) {
        const bool answered = scanWithTheDialog();
        ASSERT_TRUE(answered);
        ASSERT_EQ(presenter.shown.size(), i);
        EXPECT_EQ(presenter.shown.back().text, QStringLiteral("Error during device I/O"));
        EXPECT_FALSE(form().Busy());
    }
    EXPECT_EQ(elementCount(), 1u);
    EXPECT_FALSE(form().Modified());
}

TEST_F(PictureWindow, PrepareToSendLeavesTheOpenChartAlone)
{
    // Added straight to the document and not saved, so the open chart holds a picture that the
    // file on disk lacks. The pointer is moved away on adding; the picture is found again through
    // lastImage.
    auto image = std::make_unique<TChartImage>(-1);
    image->PictureFile = pictureFixture("hoff_smithy.png");
    form().Document().AddElement(std::move(image));
    // The test does not create this folder, so the files found in it later show that the command
    // made it.
    const QString folder = dir.filePath(QStringLiteral("send"));
    const bool answered = test::AnswerDialog<PrepareSendDialog>(
        [&] { form().Action(Command::PrepareToSend)->trigger(); },
        [&](PrepareSendDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("folder"))->setText(folder);
            dialog.findChild<QCheckBox *>(QStringLiteral("copyChart"))->setChecked(true);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok")),
                              Qt::LeftButton);
        });
    ASSERT_TRUE(answered);
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/sample.ksc")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/hoff_smithy.png")));
    // The copy must not take over the window: the chart keeps its own file name and the picture
    // still points to its original file. Only the folder chosen is remembered, in the options.
    EXPECT_EQ(form().CurrentFileName(), chart);
    EXPECT_EQ(lastImage()->PictureFile, pictureFixture("hoff_smithy.png"));
    EXPECT_EQ(form().CurrentOptions().Prefs.PrepareFolder, folder);
}
