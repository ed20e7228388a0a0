// The GEDCOM import dialogs driven as a user would: clicks and typing in the modal dialogs the
// import shows, and what the import gets back from them.
#include "base/file_choice.h"
#include "base/message_tables.h"
#include "gedcom/ui/gedcom_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdexcept>
#include <tuple>

using namespace kinsheet;

namespace {

// Looks a widget up by object name anywhere below parent. A null parent, a missing name and a
// widget of another type all end in an exception, so callers can use the reference without a
// check. Inside whenModal the exception is turned into a test failure.
template<class W> W &child(QWidget *parent, const char *name)
{
    W *w = parent ? parent->findChild<W *>(QLatin1String(name)) : nullptr;
    if (!w)
        throw std::runtime_error(std::string("no widget ") + name);
    return *w;
}

// Where a click lands on the button itself: check boxes and radio buttons only take clicks on
// their indicator and text, which a wide layout may not have under the widget's centre.
QPoint clickPoint(QAbstractButton &button)
{
    // The style works out the indicator's place from the button's actual size and state, so these
    // must be copied into the option first.
    QStyleOptionButton option;
    option.initFrom(&button);
    if (qobject_cast<QRadioButton *>(&button))
        return button.style()
            ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button)
            .center();
    if (qobject_cast<QCheckBox *>(&button))
        return button.style()
            ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &button)
            .center();
    // Plain push buttons take clicks over their whole area, so the centre will do.
    return button.rect().center();
}

// Looking for QAbstractButton lets one helper serve push buttons, radio buttons and check boxes.
// The mouse events are delivered before this returns, so the next line of an interaction already
// sees their effect.
void click(QWidget *dialog, const char *name)
{
    auto &button = child<QAbstractButton>(dialog, name);
    QTest::mouseClick(&button, Qt::LeftButton, {}, clickPoint(button));
}

void clickRow(QWidget *dialog, const char *listName, int row)
{
    auto &list = child<QListWidget>(dialog, listName);
    // The click goes to the viewport because that is the widget on which an item view takes mouse
    // input, and visualItemRect gives its answer in viewport coordinates. The row counts from 0
    // and must exist in the list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

// Runs interact on the modal dialog that the code under test is about to show. A dialog the
// interaction leaves open is a failure, and is closed so that the test ends.
void whenModal(std::function<void(QWidget *)> interact)
{
    // A zero timer fires once an event loop runs, and here that is the loop of the modal dialog.
    // So whenModal has to be called before the function that shows the dialog, which then blocks
    // until the interaction has closed it.
    QTimer::singleShot(0, [interact = std::move(interact)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog shown";
            return;
        }
        // An exception must not travel up through Qt's event loop, so it ends here as a failure.
        // One thrown by child also skips the rest of the interaction, including the click that
        // would have closed the dialog, which is why the check for an open dialog comes after this
        // block.
        try {
            interact(dialog);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        // Asks again for the active modal widget instead of using the earlier pointer: after a
        // normal close there is none, and the cast of null gives null.
        if (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "dialog left open: " << open->windowTitle().toStdString();
            open->reject();
        }
    });
}

// Dropping empty parts means a final line break adds no extra entry: "a\nb\n" gives two lines.
// Blank lines in between go unnoticed too.
QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Lets two settings be compared in a single EXPECT_EQ. A field that is not listed here is not
// compared by the tests that use this.
auto asTuple(const GedcomImportSettings &s)
{
    return std::tuple(s.FirstOccurrence, s.Notes, s.ErrorFile, s.Dates, s.SpaceConc, s.Capitals,
                      s.Statistics, s.CodePage);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TEST(GedcomDialogsTreeQuestion, ShowsTheQuestionWithDescendantTreePreselected)
{
    GedcomTreeQuestionDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("GEDCOM file import"));
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    // This has to be an ASSERT, since the next check indexes the list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(),
              QStringLiteral("You have dropped a GEDCOM file into Kinsheet. "
                             "Select the type of tree that you want to "
                             "create."));
    // text() returns the caption with its ampersand, which marks the keyboard shortcut letter, so
    // the expected strings contain it as well.
    EXPECT_EQ(child<QRadioButton>(&dialog, "descendantTree").text(),
              QStringLiteral("&Descendant tree"));
    EXPECT_EQ(child<QRadioButton>(&dialog, "ancestralTree").text(),
              QStringLiteral("&Ancestral tree"));
    EXPECT_EQ(child<QRadioButton>(&dialog, "wheelChart").text(), QStringLiteral("&Wheel chart"));
    EXPECT_TRUE(child<QRadioButton>(&dialog, "descendantTree").isChecked());
    EXPECT_EQ(child<QAbstractButton>(&dialog, "ok").text(), QStringLiteral("OK"));
    EXPECT_EQ(child<QAbstractButton>(&dialog, "cancel").text(), QStringLiteral("Cancel"));
    EXPECT_EQ(child<QAbstractButton>(&dialog, "help").text(), QStringLiteral("&Help"));
}

TEST(GedcomDialogsTreeQuestion, ReturnsTheChosenKindOnOk)
{
    const struct
    {
        const char *button; // nullptr: the preselected choice
        int kind;
    } cases[] = {{nullptr, 0}, {"descendantTree", 0}, {"ancestralTree", 1}, {"wheelChart", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button ? c.button : "preselected");
        // Capturing the case by reference works because the callback runs inside
        // AskGedcomChartKind, before this pass of the loop ends.
        whenModal([&c](QWidget *dialog) {
            if (c.button) {
                // Wheel chart first, so that choosing the descendant tree is a change too.
                click(dialog, "wheelChart");
                click(dialog, c.button);
            }
            click(dialog, "ok");
        });
        // Comparing with an optional keeps kind 0 apart from a cancelled dialog. For example, the
        // second case clicks the wheel chart, then the descendant tree, then OK, and must give 0
        // and not 2 or nothing.
        EXPECT_EQ(AskGedcomChartKind(nullptr), std::optional<int>(c.kind));
    }
}

TEST(GedcomDialogsTreeQuestion, CancelGivesNothingAndHelpOpensItsTopic)
{
    std::vector<int> topics;
    whenModal([](QWidget *dialog) {
        // Moves the selection first, so that a dialog which returned its choice on Cancel would
        // give 1 here instead of nothing.
        click(dialog, "ancestralTree");
        click(dialog, "help");
        EXPECT_TRUE(dialog->isVisible()) << "Help must not close the dialog";
        click(dialog, "cancel");
    });
    EXPECT_EQ(AskGedcomChartKind(nullptr, [&topics](int topic) { topics.push_back(topic); }),
              std::nullopt);
    // One entry exactly: Help reports its topic once, and Cancel reports none.
    EXPECT_EQ(topics, std::vector<int> {TopicGedcomTreeQuestion});
}

// ---------------------------------------------------------------------------------------------

TEST(GedcomDialogsOptions, SettingsRoundTripThroughTheControls)
{
    MessageTables tables;
    // The two sets differ in every field, so a control that is not updated between them shows up
    // in at least one of the passes.
    GedcomImportSettings allOn;
    allOn.FirstOccurrence = true;
    allOn.Notes = allOn.ErrorFile = allOn.Dates = allOn.SpaceConc = allOn.Capitals = true;
    allOn.Statistics = true;
    allOn.CodePage = 4;
    GedcomImportSettings allOff;
    allOff.FirstOccurrence = false;
    allOff.Notes = allOff.ErrorFile = allOff.Dates = allOff.SpaceConc = allOff.Capitals = false;
    allOff.Statistics = false;
    allOff.CodePage = 2;

    // Pairs each check box's object name with the field it stands for, so that one loop can
    // compare them all. A new check box needs a row here and a field in asTuple.
    const struct
    {
        const char *name;
        bool GedcomImportSettings::*field;
    } boxes[] = {{"notes", &GedcomImportSettings::Notes},
                 {"errorFile", &GedcomImportSettings::ErrorFile},
                 {"dates", &GedcomImportSettings::Dates},
                 {"spaceConc", &GedcomImportSettings::SpaceConc},
                 {"capitals", &GedcomImportSettings::Capitals},
                 {"statistics", &GedcomImportSettings::Statistics}};

    GedcomImportOptionsDialog dialog(tables);
    dialog.setCodePageChoice(true);
    // The same dialog takes all three sets in turn, so each pass also shows that nothing is left
    // over from the one before: every box goes from ticked to cleared between the first and the
    // second.
    for (const GedcomImportSettings &s : {allOn, allOff, GedcomImportSettings()}) {
        SCOPED_TRACE(s.CodePage);
        dialog.setSettings(s);
        EXPECT_EQ(asTuple(dialog.settings()), asTuple(s));
        // The controls are checked as well as settings(), because a setter and getter that mixed
        // up two boxes in the same way would still give back equal settings.
        EXPECT_EQ(child<QRadioButton>(&dialog, "firstOccurrence").isChecked(), s.FirstOccurrence);
        EXPECT_EQ(child<QRadioButton>(&dialog, "lastOccurrence").isChecked(), !s.FirstOccurrence);
        for (const auto &box : boxes)
            EXPECT_EQ(child<QCheckBox>(&dialog, box.name).isChecked(), s.*box.field) << box.name;
        // CodePage is the row in the list, counted from 0, so 4 means the fifth entry.
        EXPECT_EQ(child<QListWidget>(&dialog, "codePages").currentRow(), s.CodePage);
    }
}

TEST(GedcomDialogsOptions, ShowsTheFileAndReturnsWhatTheUserChanged)
{
    MessageTables tables;
    GedcomImportDialogs dialogs(nullptr, tables);
    dialogs.SetImportPath(QStringLiteral("/home/ann/family.ged"));
    const QStringList header = {QStringLiteral("Source: PAF"), QStringLiteral("Version: 5.2")};
    const QString warning = QStringLiteral("This GEDCOM file uses the ANSEL character set.");
    GedcomImportSettings settings; // the defaults: first occurrence, all on but capitals

    whenModal([&](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(),
                  QStringLiteral("Import GEDCOM file - /home/ann/family.ged"));
        auto &details = child<QPlainTextEdit>(dialog, "headerDetails");
        EXPECT_TRUE(details.isReadOnly());
        EXPECT_EQ(details.toPlainText(), QStringLiteral("Source: PAF\nVersion: 5.2"));
        EXPECT_EQ(child<QLabel>(dialog, "charsetWarning").text(), warning);
        // isVisible is true only while the parents are shown too, which holds here because the
        // dialog is running.
        EXPECT_TRUE(child<QLabel>(dialog, "charsetWarning").isVisible());
        EXPECT_EQ(child<QAbstractButton>(dialog, "ok").text(), QStringLiteral("Continue"));
        // Each click changes a value away from its default: notes and statistics go off, capitals
        // goes on, and row 3 becomes the code page.
        click(dialog, "lastOccurrence");
        click(dialog, "notes");
        click(dialog, "capitals");
        click(dialog, "statistics");
        clickRow(dialog, "codePages", 3);
        click(dialog, "ok");
    });
    // The settings go in as the dialog's starting values and come back changed after OK.
    ASSERT_TRUE(dialogs.ConfirmOptions(header, warning, true, settings));

    // Starts from the defaults, so the fields that were not clicked (ErrorFile, Dates and
    // SpaceConc) must come back as they went in.
    GedcomImportSettings expected;
    expected.FirstOccurrence = false;
    expected.Notes = false;
    expected.Capitals = true;
    expected.Statistics = false;
    expected.CodePage = 3;
    EXPECT_EQ(asTuple(settings), asTuple(expected));
}

TEST(GedcomDialogsOptions, CodePageListLockedWithoutTheChoiceAndFirstEntryWhenNoneChosen)
{
    MessageTables tables;
    GedcomImportDialogs dialogs(nullptr, tables);
    GedcomImportSettings settings;
    // -1 matches no row, so the dialog has to fall back to row 0, and OK then returns 0 even
    // though the list is disabled.
    settings.CodePage = -1;

    whenModal([](QWidget *dialog) {
        auto &list = child<QListWidget>(dialog, "codePages");
        EXPECT_FALSE(list.isEnabled());
        EXPECT_EQ(list.currentRow(), 0);
        EXPECT_EQ(list.item(0)->text(), QStringLiteral("437 - English"));
        EXPECT_EQ(list.item(4)->text(), QStringLiteral("865 - Nordic"));
        EXPECT_TRUE(child<QLabel>(dialog, "charsetWarning").isHidden());
        clickRow(dialog, "codePages", 2); // a locked list takes no clicks
        click(dialog, "ok");
    });
    // The false passed here is what locks the list; an empty warning is what hides its label.
    ASSERT_TRUE(dialogs.ConfirmOptions({}, QString(), false, settings));
    EXPECT_EQ(settings.CodePage, 0);
    // Without a path the caption is the plain title.
    GedcomImportOptionsDialog plain(tables);
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Import GEDCOM file"));
}

TEST(GedcomDialogsOptions, CancelReturnsFalseAndKeepsTheSettings)
{
    MessageTables tables;
    std::vector<int> topics;
    GedcomImportDialogs dialogs(nullptr, tables, [&topics](int topic) { topics.push_back(topic); });
    GedcomImportSettings settings;
    settings.CodePage = 1;

    whenModal([](QWidget *dialog) {
        // Changes a box and the row before cancelling. If the dialog wrote its values back anyway,
        // Dates would be false and CodePage 4.
        click(dialog, "dates");
        clickRow(dialog, "codePages", 4);
        click(dialog, "help");
        EXPECT_TRUE(dialog->isVisible()) << "Help must not close the dialog";
        click(dialog, "cancel");
    });
    EXPECT_FALSE(dialogs.ConfirmOptions({}, QString(), true, settings));
    EXPECT_TRUE(settings.Dates);
    EXPECT_EQ(settings.CodePage, 1);
    EXPECT_EQ(topics, std::vector<int> {TopicGedcomImport});
}

// ---------------------------------------------------------------------------------------------

namespace {

// Shared input for the statistics tests. The NOTE entry with a count of 0 is there to show that
// record types without new records are left out of the list.
GedcomImportResult sampleResult(const QString &errorLog)
{
    GedcomImportResult result;
    result.Read = true;
    result.LinesRead = 12345;
    result.TagsProcessed = 12001;
    result.ErrorsFound = 7;
    result.NewRecords = {{QStringLiteral("FAM"), 3},
                         {QStringLiteral("INDI"), 9},
                         {QStringLiteral("NOTE"), 0},
                         {QStringLiteral("SOUR"), 1}};
    result.SubmitterLines = {QStringLiteral("Ann Smith"), QStringLiteral("12 High Street")};
    result.ErrorLog = errorLog;
    return result;
}

// Catches the files the dialogs hand to the desktop, instead of starting an editor.
class FileOpenRecorder : public QObject
{
    Q_OBJECT
public:
    // Qt finds the handler by the name "open" through the meta-object, which is why the class
    // needs Q_OBJECT, the method Q_INVOKABLE and the file its moc include at the end. The
    // registration covers the whole application and lasts until the destructor removes it, so Qt
    // keeps no pointer to a destroyed recorder.
    FileOpenRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileOpenRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

    Q_INVOKABLE void open(const QUrl &url) { opened << url; }
};

} // namespace

TEST(GedcomDialogsStatistics, ShowsSubmitterLinesCountsAndNewRecords)
{
    MessageTables tables;
    GedcomImportDialogs dialogs(nullptr, tables);
    whenModal([](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("GEDCOM import complete"));
        EXPECT_EQ(child<QPlainTextEdit>(dialog, "submitters").toPlainText(),
                  QStringLiteral("Ann Smith\n12 High Street"));
        EXPECT_EQ(
            lines(child<QLabel>(dialog, "counts").text()),
            QStringList({QStringLiteral("12345 lines read"), QStringLiteral("12001 tags processed"),
                         QStringLiteral("7 errors found")}));
        // Four record types go in and three lines come out, as NOTE has a count of 0. The wording
        // stays plural for a count of 1.
        EXPECT_EQ(lines(child<QLabel>(dialog, "records").text()),
                  QStringList({QStringLiteral("3 FAM records"), QStringLiteral("9 INDI records"),
                               QStringLiteral("1 SOUR records")}));
        EXPECT_EQ(child<QAbstractButton>(dialog, "errors").text(), QStringLiteral("&Errors"));
        click(dialog, "ok");
    });
    dialogs.ShowStatistics(sampleResult(QString()));

    // Each count is a line of its own, the last one ended too.
    EXPECT_EQ(GedcomStatisticsCounts(sampleResult(QString()), tables),
              QStringLiteral("12345 lines read\n12001 tags processed\n7 errors found\n"));
}

TEST(GedcomDialogsStatistics, ErrorsButtonOpensTheLogAndCloses)
{
    MessageTables tables;
    // Must exist before the click on Errors, or the log's address would go to the real desktop.
    FileOpenRecorder recorder;
    const QString log = QStringLiteral("/home/ann/Documents/GedErr.txt");
    GedcomStatisticsDialog dialog(tables);
    dialog.setResult(sampleResult(log));
    // Shown without a modal loop, so the test can click directly and needs no whenModal.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    click(&dialog, "errors");
    EXPECT_FALSE(dialog.isVisible());
    // The handler is registered for the "file" scheme, which fromLocalFile produces. The
    // comparison also proves that the log was opened just once.
    EXPECT_EQ(recorder.opened, QList<QUrl>({QUrl::fromLocalFile(log)}));
}

// ---------------------------------------------------------------------------------------------

TEST(GedcomDialogsNextVolume, ShowsTheMissingFileAndReturnsTheFolderTyped)
{
    MessageTables tables;
    GedcomImportDialogs dialogs(nullptr, tables);
    whenModal([](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Next GEDCOM file required"));
        auto &name = child<QLineEdit>(dialog, "fileName");
        EXPECT_EQ(name.text(), QStringLiteral("FAMILY.G00"));
        EXPECT_TRUE(name.isReadOnly());
        // Gathers the text of every label, so the two messages are found whatever their order or
        // object names.
        QStringList texts;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        EXPECT_TRUE(
            texts.contains(QStringLiteral("Unable to find this file in current drive/folder.")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Please insert the next disk in the drive or "
                                                  "enter the drive/folder where this file can "
                                                  "be found.")));
        auto &folder = child<QLineEdit>(dialog, "folder");
        EXPECT_EQ(folder.text(), QStringLiteral("/media/disk1"));
        // Typing replaces the selected text. Without the selection the new path would be added to
        // the old one, giving "/media/disk1/media/disk2".
        folder.selectAll();
        QTest::keyClicks(&folder, QStringLiteral("/media/disk2"));
        click(dialog, "ok");
    });
    EXPECT_EQ(
        dialogs.AskForVolumeFolder(QStringLiteral("FAMILY.G00"), QStringLiteral("/media/disk1")),
        std::optional<QString>(QStringLiteral("/media/disk2")));

    // The same object serves a second request. Cancel must give nothing, although the folder field
    // was filled with a usable path.
    whenModal([](QWidget *dialog) { click(dialog, "cancel"); });
    EXPECT_EQ(
        dialogs.AskForVolumeFolder(QStringLiteral("FAMILY.G01"), QStringLiteral("/media/disk2")),
        std::nullopt);
}

// Browsing for the folder never starts in the program's folder: an empty or vanished folder
// gives the user's documents.
TEST(GedcomDialogsNextVolume, BrowseStartsInTheFolderTypedElseInTheDocuments)
{
    // A real folder, since the first case needs one that exists. The third names an entry in it
    // that is not created, and so stands for a vanished folder.
    QTemporaryDir dir;
    const struct
    {
        QString typed, start;
    } cases[] = {{QDir::toNativeSeparators(dir.path()), dir.path()},
                 {QString(), UserDocumentsFolder()},
                 {dir.filePath(QStringLiteral("gone")), UserDocumentsFolder()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        GedcomNextVolumeDialog dialog;
        dialog.setFolder(c.typed);
        QString start;
        // Takes the place of the folder chooser, so no further window opens: it records where
        // browsing would start and answers with a fixed folder.
        dialog.askFolder = [&start](const QString &from) {
            start = from;
            return QStringLiteral("/media/disk2");
        };
        dialog.show();
        QTest::mouseClick(&child<QAbstractButton>(&dialog, "browse"), Qt::LeftButton);
        EXPECT_EQ(start, c.start);
        // The chosen folder replaces the typed one and is shown with the platform's separators,
        // for example "\media\disk2" on Windows.
        EXPECT_EQ(dialog.folder(), QDir::toNativeSeparators(QStringLiteral("/media/disk2")));
    }
}

#include "gedcom_dialogs_test.moc"
