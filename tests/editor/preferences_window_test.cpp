// The Preferences dialog in the window: each Options menu entry opens its page, what is set there
// reaches the options file on OK, the handle size shows at once, and Cancel leaves everything as
// it was.
#include "editor_window.h"

#include "editor/editor_test_support.h"
#include "charts/ui/get_styles_dialog.h"
#include "settings/import_options.h"
#include "settings/ini_file.h"
#include "settings/secret_store.h"
#include "settings/ui/preferences_dialog.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// missing widget is therefore reported by its object name, and the caller still gets the null
// pointer.
template<typename W> W *Find(QWidget *in, const char *name)
{
    W *w = in->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Works the field as a user would: the click gives it the focus, Ctrl+A selects the old text so
// that typing replaces it, and Tab moves the focus on, which ends the editing. Without the
// selection the new text would be mixed into the old.
void TypeInto(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// On the box itself: a wide check box takes clicks on its box and caption only.
void ClickCheck(QCheckBox *check)
{
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
}

// Types into the line edit inside the spin box instead of calling setValue, so the keys pass the
// box's own checking. That matters for the cases beyond the range.
void TypeIntoSpin(QSpinBox *spin, const QString &text)
{
    TypeInto(spin->findChild<QLineEdit *>(), text);
}

// The window starts without a chart file. The secret store is set before the start, the presenter
// only after it, so presenter.shown holds just what the test itself brings up.
struct PreferencesWindowTest : ::testing::Test
{
    QTemporaryDir dir;
    ProgramFolders folders = test::FoldersIn(dir);
    MemorySecretStore secrets;
    test::ScriptedPresenter presenter;
    std::unique_ptr<EditorWindow> editor;

    void SetUp() override
    {
        editor = std::make_unique<EditorWindow>(folders, QStringList());
        editor->Form().SetSecretStore(&secrets);
        ASSERT_TRUE(test::ShowAndStart(editor->Form(), QSize(800, 600)));
        editor->Form().SetPresenter(&presenter);
    }
    void TearDown() override
    {
        // The window lets go of the presenter and is then destroyed here, while the presenter, the
        // secret store and the folder still exist.
        editor->Form().SetPresenter(nullptr);
        editor.reset();
    }
    TMainForm &form() { return editor->Form(); }
    // Opens the file anew on each call, so it sees what is on disk at that moment. "(none)" tells
    // a key that is absent from one that is there with an empty value.
    QString written(const char *section, const char *key)
    {
        IniFile ini(folders.OptionsFile);
        return ini.value(QString::fromLatin1(section), QString::fromLatin1(key),
                         QStringLiteral("(none)"));
    }
    // Opens the page through its Options menu entry and works the dialog; false when no dialog
    // showed or it showed another page.
    bool onPage(Command command, PreferencesPage page,
                const std::function<void(PreferencesDialog &)> &work)
    {
        bool right = false;
        const bool shown
            = test::AnswerDialog<PreferencesDialog>([&] { form().Action(command)->trigger(); },
                                                    [&](PreferencesDialog &dialog) {
                                                        // Read before work runs, because work usually closes
                                                        // the dialog. It stays false when no dialog came.
                                                        right = dialog.currentPage() == page;
                                                        work(dialog);
                                                    });
        return shown && right;
    }
};

void ClickOk(PreferencesDialog &dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
}

TEST_F(PreferencesWindowTest, EachPageEntryOpensItsPageAndOkWritesTheOptionsFile)
{
    // One row names the menu command, the page it must open, the change made there, and the
    // section, key and text then expected in the options file.
    struct Case
    {
        const char *name;
        Command command;
        PreferencesPage page;
        std::function<void(QWidget &)> set;
        const char *section, *key, *value;
    };
    // The rows run in order in one window, so what one sets is still there for the next. A click
    // flips a check box, so the value expected for it is the opposite of what it started with.
    const Case cases[] = {
        {"appearance", Command::PreferencesAppearance, PreferencesPage::Appearance,
         [](QWidget &p) { TypeIntoSpin(Find<QSpinBox>(&p, "handleSize"), QStringLiteral("12")); },
         "Prefs", "HandleSpin", "12"},
        {"visuals", Command::PreferencesImportVisuals, PreferencesPage::ImportVisuals,
         [](QWidget &p) { TypeIntoSpin(Find<QSpinBox>(&p, "linkLength"), QStringLiteral("37")); },
         "Prefs", "LinkLength", "37"},
        {"fields", Command::PreferencesImportFields, PreferencesPage::ImportFields,
         [](QWidget &p) { ClickCheck(Find<QCheckBox>(&p, "ignoreBlank")); }, "Prefs", "IgnoreBlank",
         "N"},
        {"dates", Command::PreferencesDates, PreferencesPage::Dates,
         [](QWidget &p) { ClickCheck(Find<QCheckBox>(&p, "leadingZeros")); }, "Dates", "OPZeros",
         "Y"},
        {"replace", Command::PreferencesReplaceText, PreferencesPage::ReplaceText,
         [](QWidget &p) {
             TypeInto(Find<QLineEdit>(&p, "findText"), QStringLiteral("Co."));
             TypeInto(Find<QLineEdit>(&p, "withText"), QStringLiteral("County"));
             // The two texts become a rule only when this button is pressed; the row then reads
             // the replacement back from the file.
             QTest::mouseClick(Find<QPushButton>(&p, "addRule"), Qt::LeftButton);
         },
         "Replace", "Rep1With", "County"},
        {"general", Command::PreferencesGeneral, PreferencesPage::General,
         [](QWidget &p) { TypeIntoSpin(Find<QSpinBox>(&p, "undoLevels"), QStringLiteral("250")); },
         "Prefs", "UndoSpin", "250"},
        {"general, beyond the range", Command::PreferencesGeneral, PreferencesPage::General,
         [](QWidget &p) {
             // The spin box refuses each digit that would take it past its range: 1234 is
             // accepted, the 5 and the 6 are not, so 1234 stays. Setting the value in code would
             // have given the maximum instead. In the same way 5000 ends as 500 in the next row.
             TypeIntoSpin(Find<QSpinBox>(&p, "undoLevels"), QStringLiteral("123456"));
         },
         "Prefs", "UndoSpin", "1234"},
        {"appearance, beyond the range", Command::PreferencesAppearance,
         PreferencesPage::Appearance,
         [](QWidget &p) { TypeIntoSpin(Find<QSpinBox>(&p, "gridKill"), QStringLiteral("5000")); },
         "Prefs", "GridKill", "500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(onPage(c.command, c.page, [&](PreferencesDialog &dialog) {
            c.set(*dialog.page(c.page));
            ClickOk(dialog);
        }));
        // Read only after OK has closed the dialog. Compared as std::string so that gtest compares
        // the characters, not the pointers, and prints both texts on a failure.
        EXPECT_EQ(written(c.section, c.key).toStdString(), c.value);
    }
    // The setting also reaches the undo history of the open document. 1234 comes from the last row
    // that sets the undo levels; the row after it leaves them alone.
    EXPECT_EQ(form().Document().History().UndoLevels(), 1234);
}

TEST_F(PreferencesWindowTest, HandleSizeShowsAtOnceAndCancelTakesEverythingBack)
{
    // Copies, not references, as the dialog changes the live options and settings while it is
    // open.
    const Options before = form().CurrentOptions();
    const ChartSettings chartBefore = form().Document().Settings;
    const QString fileBefore = written("Prefs", "HandleSpin");
    EXPECT_TRUE(onPage(Command::PreferencesAppearance, PreferencesPage::Appearance,
                       [&](PreferencesDialog &dialog) {
                           QWidget *page = dialog.page(PreferencesPage::Appearance);
                           TypeIntoSpin(Find<QSpinBox>(page, "handleSize"), QStringLiteral("15"));
                           // Checked while the dialog is still open, before any OK. The three
                           // changes land in different places, the view's context, the chart's
                           // settings and a menu action, and Cancel has to restore each of them.
                           EXPECT_EQ(form().Context().HandleSize, 15);
                           TypeIntoSpin(Find<QSpinBox>(page, "gridY"), QStringLiteral("33"));
                           EXPECT_EQ(form().Document().Settings.GridY, 33);
                           ClickCheck(Find<QCheckBox>(page, "gridOn"));
                           EXPECT_FALSE(form().Action(Command::SnapToGrid)->isChecked());
                           QTest::mouseClick(
                               dialog.findChild<QPushButton *>(QStringLiteral("cancel")),
                               Qt::LeftButton);
                       }));
    EXPECT_EQ(form().Context().HandleSize, before.Prefs.HandleSize);
    EXPECT_TRUE(form().CurrentOptions().Prefs == before.Prefs);
    EXPECT_TRUE(form().Document().Settings == chartBefore);
    EXPECT_TRUE(form().Action(Command::SnapToGrid)->isChecked());
    // Holds whether or not the key was in the file before: if it was not, both sides are "(none)".
    EXPECT_EQ(written("Prefs", "HandleSpin"), fileBefore);
}

TEST_F(PreferencesWindowTest, PreferencesOpensOnThePageLastInFrontAndSaveSettingsWritesTheDefaults)
{
    EXPECT_TRUE(onPage(Command::PreferencesFileSettings, PreferencesPage::FileSettings,
                       [&](PreferencesDialog &dialog) {
                           QWidget *page = dialog.page(PreferencesPage::FileSettings);
                           ClickCheck(Find<QCheckBox>(page, "autoUpdate"));
                           QTest::mouseClick(Find<QPushButton>(page, "saveFileSettings"),
                                             Qt::LeftButton);
                           // The dialog is cancelled on purpose: the button has already written
                           // the defaults, and cancelling must not take them back.
                           dialog.reject();
                       }));
    EXPECT_EQ(written("Prefs", "AutoUpdate").toStdString(), "Y");
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text.toStdString(), "New default file settings saved.");
    EXPECT_TRUE(form().CurrentOptions().FileSettings.AutoUpdateText);
    // This command names no page of its own, so the file settings page can only come from the last
    // visit, even though that one ended in Cancel.
    EXPECT_TRUE(onPage(Command::Preferences, PreferencesPage::FileSettings,
                       [](PreferencesDialog &dialog) { dialog.reject(); }));
}

TEST_F(PreferencesWindowTest, GetTakesTheVerticalSpacingOfTheSelection)
{
    // The boxes are added out of order. Sorted, their tops are 100, 135 and 160, with steps of 35
    // and 25, and the value expected is the smaller one, 25, measured from top to top.
    for (qint32 top : {100, 160, 135})
        test::AddBox(form().Document(), 40, top, 80, 20)->Select(form().Context(), true);
    EXPECT_TRUE(onPage(Command::PreferencesAppearance, PreferencesPage::Appearance,
                       [&](PreferencesDialog &dialog) {
                           QWidget *page = dialog.page(PreferencesPage::Appearance);
                           auto *get = Find<QPushButton>(page, "getSpacing");
                           // A failed ASSERT leaves only this lambda; the test goes on after
                           // onPage.
                           ASSERT_TRUE(get->isEnabled());
                           EXPECT_EQ(get->toolTip().toStdString(),
                                     "Get vertical spacing from selection (25)");
                           QTest::mouseClick(get, Qt::LeftButton);
                           // The value appears on the page at once; OK then carries it into the
                           // chart's settings.
                           EXPECT_EQ(Find<QSpinBox>(page, "gridY")->value(), 25);
                           ClickOk(dialog);
                       }));
    EXPECT_EQ(form().Document().Settings.GridY, 25);
    EXPECT_TRUE(form().Modified()); // the spacing is kept in the chart
}

// Get styles on the import visuals page takes the line styles of the selection.
TEST_F(PreferencesWindowTest, GetStylesTakesTheImportVisualsFromTheSelection)
{
    constexpr Colour Green = 0x00FF00;
    TChartLine *line = test::AddLine(form().Document(), {0, 0}, {50, 0});
    line->Pen = {PenDot, 2, Green};
    line->Select(form().Context(), true);
    EXPECT_TRUE(onPage(Command::PreferencesImportVisuals, PreferencesPage::ImportVisuals,
                       [&](PreferencesDialog &dialog) {
                           auto *get = Find<QPushButton>(dialog.page(PreferencesPage::ImportVisuals),
                                                         "getStyles");
                           ASSERT_TRUE(get->isEnabled());
                           // A second dialog opens from within the first, so one helper runs
                           // inside the other. It has to be accepted before OK is pressed on the
                           // outer one.
                           EXPECT_TRUE(test::AnswerDialog<TGetVisualsForm>(
                               [&] { QTest::mouseClick(get, Qt::LeftButton); },
                               [](TGetVisualsForm &styles) { styles.accept(); }));
                           ClickOk(dialog);
                       }));
    // The extra parentheses are needed because the preprocessor would otherwise take the commas
    // inside the braces as separating macro arguments.
    EXPECT_EQ(form().CurrentOptions().Import.NormalLine, (PenRecord {PenDot, 2, Green}));
}

TEST_F(PreferencesWindowTest, TheLanguageChosenOnTheGeneralPageIsKeptInTheOptionsFile)
{
    EXPECT_TRUE(onPage(
        Command::PreferencesGeneral, PreferencesPage::General, [&](PreferencesDialog &dialog) {
            QWidget *page = dialog.page(PreferencesPage::General);
            auto *language = Find<QPushButton>(page, "language");
            ASSERT_TRUE(language->isVisible());
            EXPECT_TRUE(test::AnswerDialog<QInputDialog>(
                [&] { QTest::mouseClick(language, Qt::LeftButton); },
                [](QInputDialog &choice) {
                    EXPECT_EQ(choice.comboBoxItems().size(), 5);
                    choice.setTextValue(QStringLiteral("Deutsch"));
                    choice.accept();
                }));
            // The page shows the new name while the dialog is still open; the file and the options
            // are checked after OK.
            EXPECT_EQ(Find<QLabel>(page, "languageName")->text().toStdString(), "Deutsch");
            ClickOk(dialog);
        }));
    // The file holds the language as a number, not by the name picked in the list.
    EXPECT_EQ(written("Prefs", "Language").toStdString(), "2");
    EXPECT_EQ(form().CurrentOptions().Prefs.Language, LangGerman);
    // OK changed the language of the window: its tables, date words and templates.
    EXPECT_EQ(form().Tables().Language(), LangGerman);
    // The two lists count differently: the tables have December at 12, the options, counting from
    // zero, at 11.
    EXPECT_EQ(form().Tables().MonthNames()[12].toStdString(), "Dezember");
    EXPECT_EQ(form().CurrentOptions().Dates.Months[11].toStdString(), "Dezember");
    // Compared with defaults built from the window's tables, which are German by now, so templates
    // left in the earlier language would not match.
    EXPECT_TRUE(form().CurrentOptions().Import.Templates
                == DefaultImportOptions(form().Tables()).Templates);
}

TEST_F(PreferencesWindowTest, ThePreferencesButtonDropsDownThePages)
{
    auto *bar = form().findChild<QToolBar *>(QStringLiteral("ButtonBar"));
    ASSERT_NE(bar, nullptr);
    auto *button = bar->findChild<QToolButton *>(QStringLiteral("PrefsBtn"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    const QList<QAction *> pages = button->menu()->actions();
    ASSERT_EQ(pages.size(), PreferencesPageCount);
    // Counted from zero, so this is the fifth entry; the ampersand marks the letter that serves as
    // its keyboard shortcut.
    EXPECT_EQ(pages[4]->text().toStdString(), "&Dates...");
    // The drop-down's entry opens the dialog on its page.
    bool right = false;
    EXPECT_TRUE(test::AnswerDialog<PreferencesDialog>([&] { pages[4]->trigger(); },
                                                      [&](PreferencesDialog &dialog) {
                                                          // The page is noted before the dialog is rejected,
                                                          // and checked once the helper has returned.
                                                          right = dialog.currentPage()
                                                              == PreferencesPage::Dates;
                                                          dialog.reject();
                                                      }));
    EXPECT_TRUE(right);
}

} // namespace
