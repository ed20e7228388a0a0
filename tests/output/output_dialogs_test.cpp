// The output dialogs: page setup with its user papers, Scale to fit and PDF export.
#include "output/ui/page_setup_dialog.h"
#include "output/ui/pdf_export_dialog.h"
#include "output/ui/scale_to_fit_dialog.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

// Tests drive the dialogs as a user would. They load a dialog with setSettings, setOptions or
// setFolder, type into fields or click buttons, call accept(), and read the result back. Messages
// go to a ScriptedPresenter, which records them in its shown list, so a refused accept() appears
// as a recorded message with the dialog still visible. The list keeps growing for as long as the
// presenter lives, so loops that count messages create a new presenter for each case. Settings
// hold lengths in tenths of a millimetre while the fields show inches or millimetres, so many
// expected values are conversions between the two.
TEST(PageSetupDialog, FooterAndPageNumberNeverShareAnAlignment)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    PageSetupDialog dialog(tables, presenter);
    ChartSettings s; // footer right, page number left
    dialog.setSettings(s, PageOptions(), {});
    dialog.show();
    // Index 0 is left, 1 is the centre and 2 is right. Each group blocks the position that the
    // other one holds, so the number loses right and the footer loses left.
    EXPECT_FALSE(dialog.numberAlignment(2)->isEnabled());
    EXPECT_FALSE(dialog.footerAlignment(0)->isEnabled());
    // Moving the footer from right to centre must free right for the number and block centre in
    // the same step.
    QTest::mouseClick(dialog.footerAlignment(1), Qt::LeftButton);
    EXPECT_TRUE(dialog.numberAlignment(2)->isEnabled());
    EXPECT_FALSE(dialog.numberAlignment(1)->isEnabled());
}

TEST(PageSetupDialog, RefusedFieldKeepsTheDialogOpenWithFocus)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    PageSetupDialog dialog(tables, presenter);
    dialog.setSettings(ChartSettings(), PageOptions(), {});
    dialog.show();
    dialog.field(PageField::RightMargin)->setText(QStringLiteral("-2"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the value a QDialog starts with, so this only shows that accept() did not
    // succeed. The visibility check above shows that it did not close either.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // QWidget::focusWidget() gives the child that last received setFocus, even when the window is
    // not active, so the check does not depend on the desktop activating the test window.
    EXPECT_EQ(dialog.focusWidget(), dialog.field(PageField::RightMargin));
    // ASSERT rather than EXPECT, because shown[0] is read next and must exist.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text,
              QStringLiteral("This field must contain a positive number."));

    dialog.field(PageField::RightMargin)->setText(QStringLiteral("0.5"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    // 0.5 in is 12.7 mm, held as 127 tenths.
    EXPECT_EQ(dialog.settings().RightMargin, 127);
    EXPECT_EQ(dialog.pageSize(), ComputePageSize(dialog.settings(), 96, 96));
}

// The overlap of tiled sheets is typed in the dialog's unit like the margins, refused when it is
// not a positive number and held at 20 mm; the cut marks are a check box; both come back in the
// page options.
TEST(PageSetupDialog, TiledSheetsOverlapAndCutMarks)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    PageSetupDialog dialog(tables, presenter);
    PageOptions page;
    // The overlap typed below is therefore read in millimetres until the inches button is clicked.
    page.Inches = false;
    dialog.setSettings(ChartSettings(), page, {});
    dialog.show();
    EXPECT_EQ(dialog.overlapField()->text(), QStringLiteral("0"));
    EXPECT_FALSE(dialog.cutMarksBox()->isChecked());
    dialog.overlapField()->setText(QStringLiteral("-5"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.overlapField());
    ASSERT_EQ(presenter.shown.size(), 1u);

    dialog.overlapField()->setText(QStringLiteral("6.5"));
    // On the box itself: the check box spans the row, its text only part of it.
    QTest::mouseClick(dialog.cutMarksBox(), Qt::LeftButton, {},
                      QPoint(6, dialog.cutMarksBox()->height() / 2));
    // The switch rewrites the typed text: 6.5 mm / 25.4 is 0.256 in, shown with two decimals as
    // 0.26.
    QTest::mouseClick(dialog.inchesButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.overlapField()->text(), QStringLiteral("0.26"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    // The value comes from the rounded text: 0.26 * 254 is 66.04, so 66 and not the 65 that 6.5 mm
    // would have given. Changing the unit can move a length by a tenth.
    EXPECT_EQ(dialog.pageOptions().Overlap, 66); // 0.26 in
    EXPECT_TRUE(dialog.pageOptions().CutMarks);

    // The local page options still say millimetres, so loading them again undoes the switch to
    // inches. The 50 typed next is 500 tenths and comes back as the 200 limit, without keeping the
    // dialog open.
    dialog.setSettings(ChartSettings(), page, {});
    dialog.show();
    dialog.overlapField()->setText(QStringLiteral("50"));
    dialog.accept();
    EXPECT_EQ(dialog.pageOptions().Overlap, 200);
}

TEST(PageSetupDialog, UnitsReformatTheLengthsAndCustomSizeIsTyped)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    PageSetupDialog dialog(tables, presenter);
    dialog.setSettings(ChartSettings(), PageOptions(), {}); // inches
    dialog.show();
    EXPECT_EQ(dialog.field(PageField::LeftMargin)->text(), QStringLiteral("1.00"));
    EXPECT_FALSE(dialog.field(PageField::PaperWidth)->isEnabled()); // A4 from the list
    // The button is found by its text, and text() includes the ampersand of the mnemonic.
    for (QRadioButton *b : dialog.findChildren<QRadioButton *>())
        if (b->text() == QStringLiteral("&Millimetres"))
            QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(dialog.field(PageField::LeftMargin)->text(), QStringLiteral("25.4"));
    // The listed A4 is 2101 tenths wide, hence 210.1 and not 210.0.
    EXPECT_EQ(dialog.field(PageField::PaperWidth)->text(), QStringLiteral("210.1"));

    // Choosing the custom entry is what unlocks the width field; for a listed paper the field only
    // shows the size.
    dialog.paperList()->setCurrentIndex(PaperList::CustomEntry);
    EXPECT_TRUE(dialog.field(PageField::PaperWidth)->isEnabled());
    dialog.field(PageField::PaperWidth)->setText(QStringLiteral("5080.1"));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, QStringLiteral("Page width must be less than 5.081m"));
    dialog.field(PageField::PaperWidth)->setText(QStringLiteral("300"));
    dialog.accept();
    EXPECT_EQ(dialog.settings().PaperIndex, PaperList::CustomEntry);
    // 300 mm is 3000 tenths. The paper index stays on the custom entry, and the size travels
    // beside it in the settings.
    EXPECT_EQ(dialog.settings().PaperWidth, 3000);
    EXPECT_FALSE(dialog.pageOptions().Inches);
}

TEST(PageSetupDialog, UserPapersAreListedWithAStarAndCheckedWhenEdited)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    PageSetupDialog dialog(tables, presenter);
    ChartSettings s;
    const std::vector<PaperEntry> mine {{QStringLiteral("Poster"), 6000, 9000, true}};
    PaperList papers;
    papers.addUserPaper(mine[0].Name, mine[0].Width, mine[0].Height);
    // Index 24 is the last of the 25 entries, the user paper just appended. The settings hold only
    // an index, so this list must have the same order as the one the dialog builds from the same
    // paper.
    s.selectPaper(papers, 24, 0, 0);
    dialog.setSettings(s, PageOptions(), mine);
    EXPECT_EQ(dialog.paperList()->count(), 25);
    // The star is added for display; the paper's own name is still "Poster". A name that itself
    // contains a star is refused below.
    EXPECT_EQ(dialog.paperList()->currentText(), QStringLiteral("*Poster"));

    // The second case differs from the listed A4 only in its capital letter, so names are compared
    // without regard to case. 3276.8 mm is 32768 tenths and is refused, while 1000 mm is accepted
    // as 10000. The height is left as the dialog starts it.
    const struct
    {
        const char *name, *width;
        const char *message; // empty: accepted
    } cases[] = {
        {"Big*", "10", "Paper name must not contain any \"*\"."},
        {"a4 210x297mm", "10", "Paper name already exists."},
        {"Banner", "x", "This field must contain a positive whole number."},
        {"Banner", "3276.8", "Page width must be less than 3.277m"},
        {"Banner", "1000", ""},
    };
    for (const auto &c : cases) {
        ScriptedPresenter answers;
        // The editor checks for duplicates against this list of names, not against the page setup
        // dialog above.
        UserPaperDialog editor(tables, answers, LengthUnit::Millimetres,
                               {QStringLiteral("A4 210x297mm"), QStringLiteral("Poster")});
        editor.show();
        editor.nameField()->setText(QString::fromUtf8(c.name));
        editor.widthField()->setText(QString::fromUtf8(c.width));
        editor.accept();
        // An empty message starts with the terminating null, so the test is false for the accepted
        // case.
        if (*c.message) {
            EXPECT_TRUE(editor.isVisible()) << c.name;
            ASSERT_EQ(answers.shown.size(), 1u) << c.name;
            EXPECT_EQ(answers.shown[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_FALSE(editor.isVisible());
            EXPECT_EQ(editor.paper().Width, 10000);
            EXPECT_TRUE(editor.paper().UserDefined);
        }
    }
}

// The user paper dialog opens from page setup and asks for help through the same hook.
TEST(PageSetupDialog, UserPaperDialogOpenedFromItHasItsOwnHelpTopic)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    PageSetupDialog dialog(tables, presenter);
    std::vector<int> topics;
    dialog.setHelp([&topics](int topic) { topics.push_back(topic); });
    dialog.setSettings(ChartSettings(), PageOptions(), {});
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("help")), Qt::LeftButton);
    QObject guard;
    // addUserPaper() runs a modal dialog and does not return until that closes, so the steps
    // inside it must be queued first. The zero timer fires in the modal dialog's own event loop,
    // when the user paper dialog is the active modal widget. The guard object ties the timer to
    // this test's scope.
    QTimer::singleShot(0, &guard, [] {
        auto *paper = qobject_cast<UserPaperDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(paper, nullptr);
        QTest::mouseClick(paper->findChild<QPushButton *>(QStringLiteral("help")), Qt::LeftButton);
        // Closing the dialog here is what lets addUserPaper() return.
        paper->reject();
    });
    dialog.addUserPaper();
    EXPECT_EQ(topics, (std::vector<int> {TopicPageSetup, TopicUserPaperSize}));
}

TEST(ScaleToFitDialog, OptionsRoundTripAndSelectionNeedsSelectedElements)
{
    ScaleToFitOptions o;
    o.ScaleMode = ScaleToFitOptions::FitInto;
    o.PagesWide = 3;
    o.PagesTall = 7;
    o.KeepAspectRatio = false;
    o.SelectionOnly = true;
    ScaleToFitDialog withSelection(true);
    withSelection.setOptions(o);
    EXPECT_EQ(withSelection.options(), o);
    // Built without selected elements, the dialog drops SelectionOnly even when the options ask
    // for it.
    ScaleToFitDialog without(false);
    without.setOptions(o);
    EXPECT_FALSE(without.options().SelectionOnly);
}

TEST(PdfExportDialog, FileNameIsRequiredAndGetsItsExtension)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    QTemporaryDir dir;
    PdfExportDialog dialog(tables, presenter);
    dialog.setFolder(dir.path());
    dialog.show();
    // Starts on another tab, so the later check proves that the refusal brings the user back to
    // the first tab.
    dialog.tabs()->setCurrentIndex(2);
    dialog.accept(); // the initial "*.pdf"
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, QStringLiteral("Filename required."));
    EXPECT_EQ(presenter.shown[0].why,
              QStringLiteral("You have not entered a file name for the new PDF file."));

    dialog.fileName()->setText(QStringLiteral("chart"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.targetPath(), QDir(dir.path()).filePath(QStringLiteral("chart.pdf")));
}

TEST(PdfExportDialog, ExistingFileIsOverwrittenOnlyWhenConfirmed)
{
    MessageTables tables;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("chart.pdf"));
    // Only the file's existence matters. The temporary QFile closes at the end of the statement
    // and leaves an empty file behind.
    QFile(path).open(QIODevice::WriteOnly);
    // No and Cancel both give Rejected and differ only in visibility: No keeps the dialog open for
    // another name, Cancel closes it.
    const struct
    {
        int answer;
        bool open;
        int result;
    } cases[] = {{ResultNo, true, QDialog::Rejected},
                 {ResultYes, false, QDialog::Accepted},
                 {ResultCancel, false, QDialog::Rejected}};
    for (const auto &c : cases) {
        ScriptedPresenter presenter;
        presenter.answers = {c.answer};
        PdfExportDialog dialog(tables, presenter);
        dialog.setFolder(dir.path());
        dialog.fileName()->setText(QStringLiteral("chart.pdf"));
        dialog.show();
        dialog.accept();
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(
            presenter.shown[0].text,
            QStringLiteral("File \"%1\" already exists. Do you want to overwrite it?").arg(path));
        EXPECT_EQ(dialog.isVisible(), c.open);
        EXPECT_EQ(dialog.result(), c.result);
    }
}

TEST(PdfExportDialog, SettingsRoundTripAndSecurityFollowsEncryption)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    PdfExportDialog dialog(tables, presenter);
    PdfSettings s;
    s.Title = QStringLiteral("T");
    s.Author = QStringLiteral("A");
    s.Compression = 2;
    s.Encode = 3;
    s.JpegQuality = 0;
    s.PageMode = 3;
    s.FontMode = 5;
    s.Thumbnails = s.Launch = true;
    s.Encrypt = true;
    s.Bits128 = s.Permission2 = true;
    s.OwnerPassword = QStringLiteral("o");
    s.UserPassword = QStringLiteral("u");
    dialog.setSettings(s);
    // The settings are read back from the widgets without showing or accepting the dialog.
    EXPECT_EQ(dialog.settings(), s);
    EXPECT_TRUE(dialog.securityGroup()->isEnabled());
    dialog.encrypt()->setChecked(false);
    EXPECT_FALSE(dialog.securityGroup()->isEnabled());
    EXPECT_FALSE(dialog.fontsMode()->toolTip().isEmpty()); // says that only subsets are made
    for (QLineEdit *e : dialog.findChildren<QLineEdit *>()) {
        // text() returns the real characters even in password mode, so the owner password's field
        // can be found by its value.
        if (e->text() == QStringLiteral("o")) {
            EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        }
    }
}

TEST(PdfExportDialog, BrowseChoosesNameFolderAndTypeInTheDesktopDialog)
{
    MessageTables tables;
    QTemporaryDir dir;
    const QString other = QDir(dir.path()).filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    // The chosen type decides the extension: the PDF filter turns "report" into "report.pdf",
    // while "All files" leaves the name as it is.
    const struct
    {
        const char *filter;
        const char *written;
    } cases[] = {{"Adobe PDF files (*.pdf)", "report.pdf"}, {"All files (*)", "report"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        ScriptedPresenter presenter;
        PdfExportDialog dialog(tables, presenter);
        dialog.setFolder(dir.path());
        dialog.fileName()->setText(QStringLiteral("chart"));
        QString start;
        // Stands in for the desktop's file dialog and runs during the click below, so start is
        // already filled when it is checked. value(0) gives an empty string for an empty list,
        // which fails the check instead of reading out of range.
        dialog.askFile = [&](const QString &from, const QStringList &filters) {
            start = from;
            EXPECT_EQ(filters.value(0), QStringLiteral("Adobe PDF files (*.pdf)"));
            return SaveFileChoice(QDir(other).filePath(QStringLiteral("report")),
                                  QString::fromLatin1(c.filter));
        };
        dialog.show();
        QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
        // The dialog is offered the current folder with the name as typed, before an extension is
        // added.
        EXPECT_EQ(start, QDir(dir.path()).filePath(QStringLiteral("chart")));
        EXPECT_EQ(dialog.fileName()->text(), QStringLiteral("report"));
        EXPECT_EQ(dialog.fileType()->currentText(), QString::fromLatin1(c.filter));
        // The field shows the platform's separators, while folder() below keeps Qt's forward
        // slashes.
        EXPECT_EQ(dialog.folderField()->text(), QDir::toNativeSeparators(other));
        dialog.accept();
        EXPECT_EQ(dialog.targetPath(), QDir(other).filePath(QString::fromLatin1(c.written)));
        EXPECT_EQ(dialog.folder(), other); // remembered for the next export
    }
}

TEST(PdfExportDialog, AFolderThatIsGoneGivesTheDocumentsFolder)
{
    MessageTables tables;
    ScriptedPresenter presenter;
    QTemporaryDir dir;
    PdfExportDialog dialog(tables, presenter);
    // This folder is never created, so the path is well formed but does not exist.
    dialog.setFolder(QDir(dir.path()).filePath(QStringLiteral("gone")));
    EXPECT_EQ(dialog.folder(), UserDocumentsFolder());
}
