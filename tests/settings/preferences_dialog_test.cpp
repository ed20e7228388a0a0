// The Preferences dialog driven through its controls: the help topic of each page, the ranges of
// its number boxes, the date sample and the calendar checks, the template check and the field
// drop, the replacement rules, and the profile commands with their messages.
#include "settings/ui/preferences_dialog.h"

#include "base/message_tables.h"
#include "editor/editor_test_support.h"
#include "familydata/family_source.h"
#include "settings/import_profiles.h"
#include "settings/ui/fields_page.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <deque>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Works a shown PreferencesDialog with mouse and key events and compares three things: the options
// in its state, the text on its controls and the messages the scripted presenter recorded. A test
// first changes start, the hooks or the stored profiles, then calls open(), and only afterwards
// looks up controls by name. TypeInto replaces the text of a field and leaves the focus in it,
// because several checks run only when the focus moves on; the next click elsewhere sets them off.
// FieldsPageTest adds a pretended family file and opens its page before each test.
void TypeInto(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Four columns and one false flag for each; the tests on the Fields page count these four names
// and use Nickname as one that is not among them.
std::shared_ptr<const TableSchema> PeopleTable()
{
    const QStringList columns {QStringLiteral("IDIR"), QStringLiteral("GivenName"),
                               QStringLiteral("Surname"), QStringLiteral("BirthD")};
    return std::make_shared<TableSchema>(QStringLiteral("tblIR"), columns,
                                         std::vector<bool>(size_t(columns.size()), false));
}

// The order of the members matters. Initializers run from top to bottom, so profiles and start may
// use the folders and tables declared above them. dialog stands last and is therefore destroyed
// first, while the tables, presenter and profiles handed to it still exist.
struct PreferencesDialogTest : ::testing::Test
{
    QTemporaryDir dir;
    ProgramFolders folders = test::FoldersIn(dir);
    MessageTables tables;
    test::ScriptedPresenter presenter;
    ImportProfiles profiles {folders.DataFolder, presenter, tables};
    PreferencesState start {DefaultOptions(OptionsContext {tables, folders, {}, nullptr}), {}};
    PreferencesHooks hooks;
    std::vector<int> topics;
    std::deque<std::optional<QString>> typedNames; // the answers to the name questions
    std::vector<QString> prompts;
    std::unique_ptr<PreferencesDialog> dialog;

    // Installs the help and name hooks just before the dialog is built, replacing ones a test may
    // have set itself; other hooks and start must be ready by then. The ASSERT leaves only this
    // function, so a test goes on after a window that never became active.
    void open(PreferencesPage page)
    {
        hooks.help = [this](int topic) { topics.push_back(topic); };
        hooks.askText = [this](QWidget *, const QString &title, const QString &prompt,
                               const QString &) -> std::optional<QString> {
            prompts.push_back(title + QLatin1Char('|') + prompt);
            // No answer left counts as a cancelled question.
            if (typedNames.empty())
                return std::nullopt;
            auto answer = typedNames.front();
            typedNames.pop_front();
            return answer;
        };
        dialog
            = std::make_unique<PreferencesDialog>(start, tables, presenter, &profiles, hooks, page);
        dialog->show();
        // Keyboard input and focus checks need the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // A missing or renamed control is reported by its name, but the null pointer is still
    // returned, as an ASSERT cannot be used in a function with a result.
    template<typename W> W *find(const char *name)
    {
        W *w = dialog->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    const Options &edited() { return dialog->state().options; }
    // Hands over the messages and empties the list, so the next call reports only what came after
    // this one. Keep the result if it is needed twice.
    QStringList shownTexts()
    {
        QStringList texts;
        for (const test::ShownMessage &m : presenter.shown)
            texts << m.text;
        presenter.shown.clear();
        return texts;
    }
};

TEST_F(PreferencesDialogTest, HelpOpensTheTopicOfThePageInFront)
{
    open(PreferencesPage::Appearance);
    for (int i = 0; i < PreferencesPageCount; ++i) {
        dialog->pages()->setCurrentIndex(i);
        click("help");
    }
    // One topic for each page in tab order; a new page needs its number here, and the last two do
    // not follow on from 15.
    EXPECT_EQ(topics, (std::vector<int> {9, 10, 11, 12, 13, 14, 15, 23, 28}));
}

TEST_F(PreferencesDialogTest, NumberBoxesHoldNothingBeyondTheirRange)
{
    struct Case
    {
        PreferencesPage page;
        const char *box;
        int highest;
    };
    const Case cases[] = {
        {PreferencesPage::Appearance, "handleSize", 21},
        {PreferencesPage::Appearance, "enlargeZoom", 999},
        {PreferencesPage::Appearance, "textWidth", 10000},
        {PreferencesPage::Appearance, "gridX", 999},
        {PreferencesPage::Appearance, "gridY", 999},
        {PreferencesPage::Appearance, "gridKill", 999},
        {PreferencesPage::ImportVisuals, "importTextWidth", 10000},
        {PreferencesPage::ImportVisuals, "linkLength", 10000},
        {PreferencesPage::General, "undoLevels", 9999},
    };
    open(PreferencesPage::Appearance);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        // A control must be on the page in front to receive the click.
        dialog->showPage(c.page);
        auto *spin = find<QSpinBox>(c.box);
        // One digit too many: for 21 the keys are 2, 1, 9, and 219 is above the limit, so the 9 is
        // refused and 21 stays. The spin box keeps its text in an inner QLineEdit, which takes the
        // keys.
        TypeInto(spin->findChild<QLineEdit *>(), QString::number(c.highest) + QLatin1Char('9'));
        QTest::keyClick(spin, Qt::Key_Tab);
        EXPECT_EQ(spin->value(), c.highest);
    }
    const Options &o = edited();
    EXPECT_EQ(o.Prefs.HandleSize, 21);
    EXPECT_EQ(o.Prefs.UndoLevels, 9999);
    EXPECT_EQ(o.Import.LinkLength, 10000);
    EXPECT_EQ(dialog->state().chart.GridY, 999);
}

TEST_F(PreferencesDialogTest, TheDateSampleFollowsPatternSeparatorZerosAndNames)
{
    open(PreferencesPage::Dates);
    auto *sample = find<QLabel>("dateSample");
    EXPECT_EQ(sample->text().toStdString(), "Samples: September 1998\n1 December 1998");
    auto *patterns = find<QListWidget>("datePatterns");
    // Item views receive mouse events on their viewport, and the item's rectangle is in the same
    // coordinates as the click.
    QTest::mouseClick(patterns->viewport(), Qt::LeftButton, {},
                      patterns->visualItemRect(patterns->item(0)).center());
    EXPECT_EQ(sample->text().toStdString(), "Samples: 9 1998\n1 12 1998");
    TypeInto(find<QLineEdit>("dateSeparator"), QStringLiteral("/"));
    EXPECT_EQ(patterns->item(0)->text().toStdString(), "DD/MM/YYYY");
    EXPECT_EQ(sample->text().toStdString(), "Samples: 9/1998\n1/12/1998");
    auto *zeros = find<QCheckBox>("leadingZeros");
    // A click at the centre of a wide check box may miss both box and label, so it is aimed 6
    // pixels from the left edge.
    QTest::mouseClick(zeros, Qt::LeftButton, {}, QPoint(6, zeros->height() / 2));
    // Only the full date gets its zero: 1/12 becomes 01/12, while the 9 of the month sample stays
    // single.
    EXPECT_EQ(sample->text().toStdString(), "Samples: 9/1998\n01/12/1998");
    QTest::mouseClick(patterns->viewport(), Qt::LeftButton, {},
                      patterns->visualItemRect(patterns->item(6)).center());
    auto *months = find<QTableWidget>("monthNames");
    months->item(11, 0)->setText(QStringLiteral("Dezember"));
    EXPECT_EQ(sample->text().toStdString(), "Samples: September/1998\n01/Dezember/1998");
    EXPECT_EQ(edited().Import.DatePattern, 6);
    EXPECT_EQ(edited().Import.DateSeparator, QLatin1Char('/'));
    EXPECT_TRUE(edited().Import.LeadingZeros);
    EXPECT_EQ(edited().Dates.Months[11], QStringLiteral("Dezember"));
}

TEST_F(PreferencesDialogTest, ABlankSeparatorIsRefusedWhenTheBoxIsLeft)
{
    open(PreferencesPage::Dates);
    auto *separator = find<QLineEdit>("dateSeparator");
    // Typing an empty text just clears the field; nothing is checked until the click below takes
    // the focus away.
    TypeInto(separator, QString());
    QTest::mouseClick(find<QCheckBox>("leadingZeros"), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(shownTexts(), QStringList {QStringLiteral("Separator must not be blank.")});
    EXPECT_TRUE(separator->hasFocus());
    EXPECT_EQ(edited().Import.DateSeparator, QLatin1Char(' '));
}

TEST_F(PreferencesDialogTest, TheCalendarChangeIsCheckedWhenItsGroupIsLeft)
{
    struct Case
    {
        const char *lastJulian, *firstGregorian;
        const char *message; // empty: accepted
        const char *faultyBox;
    };
    // The gaps decide: 2 to 30 September is 28 days and over the limit of 20, 4 to 15 October is
    // 11 and accepted. Dates without a day or with "abt" are not exact. The faulty box named in
    // each refused row is the one the focus must return to.
    const Case cases[] = {
        {"2 Sep 1752", "30 Sep 1752",
         "First Gregorian date must not be more than 20 days after last Julian date", "lastJulian"},
        {"14 Sep 1752", "2 Sep 1752", "Last Julian date must be less than first Gregorian date",
         "lastJulian"},
        {"2 Sep 1752", "Sep 1752", "This date must be exact", "firstGregorian"},
        {"abt 2 Sep 1752", "14 Sep 1752", "This date must be exact", "lastJulian"},
        {"2 Sep 1752", "31 Sep 1752", "Day invalid", "firstGregorian"},
        {"4 Oct 1582", "15 Oct 1582", "", ""},
        {"2 Sep 1752", "14 Sep 1752", "", ""},
    };
    open(PreferencesPage::Dates);
    const DateDisplay before = start.options.Dates;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstGregorian);
        TypeInto(find<QLineEdit>("lastJulian"), QString::fromLatin1(c.lastJulian));
        TypeInto(find<QLineEdit>("firstGregorian"), QString::fromLatin1(c.firstGregorian));
        // Going from one calendar box to the other stays inside the group. The separator field
        // lies outside it, so this click starts the check.
        QTest::mouseClick(find<QLineEdit>("dateSeparator"), Qt::LeftButton);
        const QStringList shown = shownTexts();
        if (*c.message) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].toStdString(), c.message);
            EXPECT_TRUE(find<QLineEdit>(c.faultyBox)->hasFocus());
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char(';')).toStdString();
            EXPECT_NE(edited().Dates.FirstGregorian, 0);
        }
    }
    // The last accepted change is the default one again.
    EXPECT_EQ(edited().Dates.FirstGregorian, before.FirstGregorian);
    EXPECT_EQ(edited().Dates.LastJulian, before.LastJulian);
    TypeInto(find<QLineEdit>("firstGregorian"), QStringLiteral("16 Sep 1752"));
    QTest::mouseClick(find<QLineEdit>("dateSeparator"), Qt::LeftButton);
    // 16 - 2 = 14 days with the last Julian date still at 2 Sep 1752, again below the limit of 20.
    EXPECT_EQ(edited().Dates.FirstGregorian - edited().Dates.LastJulian, 14);
}

struct FieldsPageTest : PreferencesDialogTest
{
    void SetUp() override
    {
        // The hooks stand in for an open family file and must be set before open(). Just tblIR has
        // a schema; other tables give a null pointer.
        hooks.currentDatabase = [] { return QStringLiteral("/family/Smith.fdb"); };
        hooks.tableSchema = [](const QString &table) {
            return table == QLatin1String("tblIR") ? PeopleTable()
                                                   : std::shared_ptr<const TableSchema>();
        };
        open(PreferencesPage::ImportFields);
    }
    QPlainTextEdit *format() { return find<QPlainTextEdit>("format"); }
    // Selects all and types over it, then clicks a check box so that the format field loses the
    // focus, which is when the template is checked and stored. The click can also switch
    // ignoreBlank, so the state of that box is not to be relied on afterwards.
    void typeFormat(const QString &text)
    {
        QTest::mouseClick(format()->viewport(), Qt::LeftButton);
        QTest::keyClick(format(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(format(), text);
        QTest::mouseClick(find<QCheckBox>("ignoreBlank"), Qt::LeftButton, {}, QPoint(6, 6));
    }
};

TEST_F(FieldsPageTest, ATemplateValidateTemplateRefusesShowsItsMessageAndIsNotTaken)
{
    struct Case
    {
        const char *typed, *detail;
    };
    // The message quotes up to ten characters, starting four before the fault. In the first row
    // the second opening bracket is at index 11, so the quote runs from 7. In the second row the
    // closing bracket is at 9 and the text ends early, leaving seven characters from 5 on.
    const Case cases[] = {
        {"<GivenName <Surname>", "Unexpected \"<\" found in \"ame <Surna\""},
        {"b. BirthD> x", "Unexpected \">\" found in \"rthD> x\""},
        {"<GivenName> <Nickname>", "Unknown field \"<Nickname>\""},
    };
    const QStringList stored = edited().Import.Templates[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        typeFormat(QString::fromLatin1(c.typed));
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].text.toStdString(),
                  std::string("Format invalid\r\n") + c.detail);
        EXPECT_EQ(presenter.shown[0].why, tables.MsgWhy(39));
        presenter.shown.clear();
        EXPECT_TRUE(format()->hasFocus());
        EXPECT_EQ(edited().Import.Templates[0], stored);
    }
    // The same way of leaving the field, now with a valid template: no message, and the text is
    // stored.
    typeFormat(QStringLiteral("<Surname>, <GivenName>"));
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(edited().Import.Templates[0], QStringList {QStringLiteral("<Surname>, <GivenName>")});
}

TEST_F(FieldsPageTest, EachTypeShowsItsTemplateAndDefaultRestoresIt)
{
    auto *types = find<QListWidget>("dataTypes");
    ASSERT_EQ(types->count(), 6);
    EXPECT_EQ(types->item(2)->text().toStdString(), "Person details");
    typeFormat(QStringLiteral("<Surname>"));
    // Switching the type loads another template into the same field; the one just typed must be
    // found again on the way back.
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                      types->visualItemRect(types->item(2)).center());
    EXPECT_EQ(format()->toPlainText().split(QLatin1Char('\n')).size(), 4); // b., c., d., bur.
    EXPECT_EQ(find<FieldNameList>("fields")->count(), 4); // the people's table again
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {},
                      types->visualItemRect(types->item(0)).center());
    EXPECT_EQ(format()->toPlainText().toStdString(), "<Surname>");
    click("formatDefault");
    EXPECT_EQ(format()->toPlainText().toStdString(), "<GivenName> <Surname>");
    EXPECT_EQ(edited().Import.Templates[0], QStringList {QStringLiteral("<GivenName> <Surname>")});
}

TEST_F(PreferencesDialogTest, WithoutAFamilyFileTheTypesAndFieldsAreDisabled)
{
    // This test leaves the database and schema hooks unset, which stands for no open file.
    open(PreferencesPage::ImportFields);
    EXPECT_FALSE(find<QListWidget>("dataTypes")->isEnabled());
    EXPECT_FALSE(find<QListWidget>("fields")->isEnabled());
    EXPECT_TRUE(find<QLabel>("currentDatabase")->text().isEmpty());
}

TEST_F(PreferencesDialogTest, CalendarDefaultPutsTheLanguagesDatesBack)
{
    // Moves both dates back by about 170 * 365 = 62,050 days. The gap of 11 keeps them a pair the
    // calendar check would accept.
    start.options.Dates.LastJulian = start.options.Dates.LastJulian - 170 * 365;
    start.options.Dates.FirstGregorian = start.options.Dates.LastJulian + 11;
    open(PreferencesPage::Dates);
    EXPECT_NE(find<QLineEdit>("lastJulian")->text().toStdString(), "2 Sep 1752");
    click("calendarDefault");
    EXPECT_EQ(find<QLineEdit>("lastJulian")->text().toStdString(), "2 Sep 1752");
    EXPECT_EQ(find<QLineEdit>("firstGregorian")->text().toStdString(), "14 Sep 1752");
    EXPECT_NE(edited().Dates.FirstGregorian, tables.FirstGregorianDay()); // not taken yet
    // Leaving the group runs the check for dates filled in by the button as for typed ones.
    QTest::mouseClick(find<QLineEdit>("dateSeparator"), Qt::LeftButton);
    EXPECT_EQ(edited().Dates.FirstGregorian, tables.FirstGregorianDay());
    EXPECT_EQ(edited().Dates.LastJulian, tables.LastJulianDay());
}

TEST_F(FieldsPageTest, CancelLeavesWithoutCheckingWhatWasTyped)
{
    QTest::mouseClick(format()->viewport(), Qt::LeftButton);
    QTest::keyClicks(format(), QStringLiteral("<Nickname"));
    // Pressing Cancel takes the focus from a field with an unclosed bracket, yet this way out must
    // bring up no template message.
    click("cancel");
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FieldsPageTest, DroppedFieldNamesGoInWhereTheyAreDropped)
{
    auto *fields = find<FieldNameList>("fields");
    ASSERT_TRUE(fields->isEnabled());
    EXPECT_EQ(fields->count(), 4);
    typeFormat(QStringLiteral("b."));
    for (const char *name : {"Surname", "BirthD"})
        fields->findItems(QString::fromLatin1(name), Qt::MatchExactly).value(0)->setSelected(true);
    // Built straight from the model, as a real drag would run its own event loop and hold up the
    // test. mimeData() hands over ownership, so the pointer deletes the data at the end.
    std::unique_ptr<QMimeData> data(
        fields->model()->mimeData(fields->selectionModel()->selectedIndexes()));
    // A drop at the end of the only line.
    QWidget *target = format()->viewport();
    QTextCursor end(format()->document());
    end.movePosition(QTextCursor::End);
    // cursorRect() is in viewport coordinates, the same as the events sent to the viewport below.
    const QPoint at = format()->cursorRect(end).center();
    // Qt delivers a real drag in this order: enter, move, drop.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Each name gets its brackets and a blank before it, so nothing runs into the "b." already
    // there.
    EXPECT_EQ(format()->toPlainText().toStdString(), "b. <Surname> <BirthD>");
}

TEST_F(PreferencesDialogTest, RulesAreAddedBeforeTheSelectedOneMovedAndDeleted)
{
    open(PreferencesPage::ReplaceText);
    // The parameter find hides the fixture's function of that name, hence this->find.
    auto add = [this](const char *find, const char *with) {
        TypeInto(this->find<QLineEdit>("findText"), QString::fromLatin1(find));
        TypeInto(this->find<QLineEdit>("withText"), QString::fromLatin1(with));
        click("addRule");
    };
    add("Co.", "County");
    EXPECT_FALSE(find<QPushButton>("addRule")->isEnabled()); // "Co." is in the list now
    auto *rules = find<QListWidget>("rules");
    rules->setCurrentRow(0);
    add("St.", "Saint"); // goes before the selected rule
    auto texts = [&] {
        QStringList t;
        for (const ReplacementRule &r : edited().Replace.Rules)
            t << r.Find + QLatin1Char('=') + r.With;
        return t.join(QLatin1Char(',')).toStdString();
    };
    EXPECT_EQ(texts(), "St.=Saint,Co.=County");
    // The tooltip names the selected rule, so the one just added has taken over the selection.
    EXPECT_EQ(find<QPushButton>("deleteRule")->toolTip().toStdString(),
              "Remove \"St.\" = \"Saint\"");
    // Editing the field changes the selected rule at once, without another button.
    TypeInto(find<QLineEdit>("withText"), QStringLiteral("Sankt"));
    EXPECT_EQ(texts(), "St.=Sankt,Co.=County");
    click("ruleDown");
    EXPECT_EQ(texts(), "Co.=County,St.=Sankt");
    // The selection travels with the moved rule; otherwise the delete below would hit "Co."
    // instead.
    EXPECT_EQ(rules->currentRow(), 1);
    click("deleteRule");
    EXPECT_EQ(texts(), "Co.=County");
    EXPECT_TRUE(find<QLineEdit>("findText")->text().isEmpty());
}

TEST_F(PreferencesDialogTest, ProfilesAreSavedRenamedAndDeletedWithTheirMessages)
{
    ASSERT_TRUE(profiles.Save(QStringLiteral("Family"), start.options.Import));
    open(PreferencesPage::ImportProfiles);
    auto *list = find<QListWidget>("profiles");
    auto names = [&] {
        QStringList n;
        for (int i = 0; i < list->count(); ++i)
            n << list->item(i)->text();
        return n.join(QLatin1Char(',')).toStdString();
    };
    EXPECT_EQ(names(), "Family");

    // One name for each click: only blanks, a name with a slash, and a good one. The first two
    // bring a message and save nothing.
    typedNames = {QStringLiteral("  "), QStringLiteral("a/b"), QStringLiteral("Holm")};
    for (int i = 0; i < 3; ++i)
        click("saveProfileAs");
    EXPECT_EQ(prompts.front().toStdString(), "Save import profile|Enter a name for this profile");
    EXPECT_EQ(shownTexts(),
              (QStringList {QStringLiteral("Profile name required."),
                            QStringLiteral("\"a/b\" is not a valid profile name.")}));
    EXPECT_EQ(names(), "Family,Holm");
    EXPECT_EQ(edited().Prefs.ImportProfile, QStringLiteral("Holm"));
    EXPECT_EQ(find<QLabel>("loadedProfile")->text().toStdString(), "Loaded profile: Holm");
    EXPECT_FALSE(find<QPushButton>("saveProfile")->isEnabled());

    // Saving as an existing name asks first; No keeps everything.
    typedNames = {QStringLiteral("Family")};
    presenter.answers = {ResultNo};
    click("saveProfileAs");
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].kind, MsgConfirm);
    presenter.shown.clear();
    EXPECT_EQ(edited().Prefs.ImportProfile, QStringLiteral("Holm"));

    list->setCurrentRow(1); // Holm
    // HOLM differs from Holm only in case and counts as the same name, so the first rename is
    // refused and the second takes Berg.
    typedNames = {QStringLiteral("HOLM"), QStringLiteral("Berg")};
    click("renameProfile");
    EXPECT_EQ(prompts.back().toStdString(),
              "Rename import profile|Enter a new name for the profile \"Holm\"");
    click("renameProfile");
    EXPECT_EQ(shownTexts(),
              QStringList {QStringLiteral("This profile name is the same as the old one.")});
    // The list is sorted, so Berg moves ahead of Family and is row 0 for the delete below.
    EXPECT_EQ(names(), "Berg,Family");
    EXPECT_EQ(edited().Prefs.ImportProfile, QStringLiteral("Berg"));

    presenter.answers = {ResultYes};
    list->setCurrentRow(0);
    click("deleteProfile");
    EXPECT_EQ(shownTexts(),
              QStringList {QStringLiteral("Are you sure you want to delete the profile Berg ?")});
    EXPECT_EQ(names(), "Family");
    // The deleted profile was the loaded one, so its name must go from the preferences too.
    EXPECT_TRUE(edited().Prefs.ImportProfile.isEmpty());
}

TEST_F(PreferencesDialogTest, LoadingAProfileShowsItsOptionsAndAChangeClearsItsName)
{
    ImportOptions holm = start.options.Import;
    holm.LinkLength = 42;
    ASSERT_TRUE(profiles.Save(QStringLiteral("Holm"), holm));
    open(PreferencesPage::ImportProfiles);
    find<QListWidget>("profiles")->setCurrentRow(0);
    click("loadProfile");
    EXPECT_EQ(edited().Import.LinkLength, 42);
    EXPECT_EQ(edited().Prefs.ImportProfile, QStringLiteral("Holm"));
    dialog->showPage(PreferencesPage::ImportVisuals);
    auto *link = find<QSpinBox>("linkLength");
    EXPECT_EQ(link->value(), 42);
    EXPECT_EQ(edited().Prefs.ImportProfile, QStringLiteral("Holm")); // showing is no change
    // No Tab follows: the typed digit alone is a change, and the options then no longer match the
    // saved profile.
    TypeInto(link->findChild<QLineEdit *>(), QStringLiteral("7"));
    EXPECT_TRUE(edited().Prefs.ImportProfile.isEmpty());
}

TEST_F(PreferencesDialogTest, LineStylesOpenTheirDialogWithTheirCaptions)
{
    std::vector<std::string> asked;
    // Stands in for the line style dialog. Adding 2 to the width it is given shows that the
    // present pen was handed in: the expected 3 means a width of 1 before.
    hooks.chooseLineStyle = [&](QWidget *, const QString &caption, const PenRecord &pen,
                                bool boxOutline) -> std::optional<PenRecord> {
        asked.push_back(caption.toStdString() + (boxOutline ? " (box)" : ""));
        return PenRecord {PenDot, pen.PenWidth + 2, 0x0000FF};
    };
    open(PreferencesPage::ImportVisuals);
    for (const char *button : {"normalLine", "marriageLine", "probableLine", "boxOutline"})
        click(button);
    EXPECT_EQ(asked,
              (std::vector<std::string> {"Normal line style", "Marriage line style",
                                         "Probable link style", "Box outline style (box)"}));
    const ImportOptions &io = edited().Import;
    for (const PenRecord *pen : {&io.NormalLine, &io.MarriageLine, &io.ProbableLine, &io.BoxLine})
        EXPECT_EQ(*pen, (PenRecord {PenDot, 3, 0x0000FF}));
    auto *pattern = find<QComboBox>("boxPattern");
    // Focus without a click, because a click would open the list of choices.
    pattern->setFocus();
    QTest::keyClick(pattern, Qt::Key_Home); // "FDiag", code 1
    // The first entry is stored as 1, so the code is not the row number, which counts from 0.
    EXPECT_EQ(edited().Import.BoxStyle, 1);
}

} // namespace
