// The dialogs in the window's language: each dialog, opened through its command, shows the
// captions of the language file in force, its own English texts are the English caption table,
// and going back to English brings the English captions back.
#include "document/chart_text.h"
#include "editor/mainwindow/window_captions.h"
#include "editor/window_fixture.h"
#include "editor_window.h"
#include "gedcom/ui/gedcom_dialogs.h"

#include "base/languages.h"
#include "editor/editor_test_support.h"
#include "output/page_grid.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// The caption a component shows: a button's, label's or group's text, or a tab page's tab.
QString CaptionOf(QWidget &dialog, const QString &component)
{
    QObject *o = dialog.findChild<QObject *>(component);
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(o))
        return label->text();
    if (auto *group = qobject_cast<QGroupBox *>(o))
        return group->title();
    if (auto *page = qobject_cast<QWidget *>(o)) {
        for (QTabWidget *tabs : dialog.findChildren<QTabWidget *>())
            if (const int i = tabs->indexOf(page); i >= 0)
                return tabs->tabText(i);
    }
    return QStringLiteral("<missing>");
}

const WindowCaptions *TableOf(const std::vector<WindowCaptions> &tables, const QString &window)
{
    for (const WindowCaptions &w : tables)
        if (w.Window == window)
            return &w;
    return nullptr;
}

struct Seen
{
    QString window, title;
    std::vector<std::pair<QString, QString>> captions; // component, caption
};

struct DialogLanguageTest : ::testing::Test
{
    QTemporaryDir dir;
    test::ScriptedPresenter presenter;
    std::unique_ptr<EditorWindow> editor;

    void SetUp() override
    {
        // A chart with a text linked to a family file and its pages chosen, so that the
        // export, print and linked-text dialogs open.
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir), QStringList {saveChart()});
        ASSERT_TRUE(test::ShowAndStart(editor->Form(), QSize(800, 600)));
        SelectAllPages(editor->Form().Document().Settings, editor->Form().Document().Elements());
        editor->Form().SetPresenter(&presenter);
    }
    void TearDown() override
    {
        editor->Form().SetPresenter(nullptr);
        editor.reset();
    }
    QString saveChart()
    {
        test::TestEnv t;
        ChartDocument doc;
        const QString family = dir.filePath(QStringLiteral("family.fdb"));
        EXPECT_TRUE(QFile::copy(
            qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/family-v8.fdb"), family));
        doc.DatabaseLinks().push_back({family, 1, true});
        test::AddText(doc, QStringLiteral("Anna Hoff"), 40, 40)->Link
            = TTreeLink(0, QStringLiteral("tblIR"), 1, QStringLiteral("<GivenName>"), false);
        const QString path = dir.filePath(QStringLiteral("linked.ksc"));
        EXPECT_TRUE(SaveChart(path, doc, t.env));
        return path;
    }
    // What a dialog shows of the components its English table names.
    static Seen look(QDialog &dialog)
    {
        Seen seen;
        seen.window = dialog.objectName();
        seen.title = dialog.windowTitle();
        const std::vector<WindowCaptions> english = CaptionTables(false);
        if (const WindowCaptions *table = TableOf(english, seen.window))
            for (const CaptionText &c : table->Captions)
                seen.captions.push_back({c.Component, CaptionOf(dialog, c.Component)});
        return seen;
    }
    // Opens the dialog through its command and notes what it shows, then closes it.
    Seen open(const std::function<void(EditorWindow &)> &command)
    {
        Seen seen;
        const bool shown = test::AnswerDialog<QDialog>([&] { command(*editor); },
                                                       [&](QDialog &dialog) {
                                                           seen = look(dialog);
                                                           dialog.reject();
                                                       });
        EXPECT_TRUE(shown);
        return seen;
    }
    // What was seen is the table of that language, caption by caption.
    static void expectTable(const Seen &seen, bool german)
    {
        const std::vector<WindowCaptions> tables = CaptionTables(german);
        const WindowCaptions *table = TableOf(tables, seen.window);
        ASSERT_NE(table, nullptr) << "no caption table for " << seen.window.toStdString();
        ASSERT_EQ(seen.captions.size(), table->Captions.size());
        if (!table->FormCaption.isEmpty()) {
            EXPECT_EQ(seen.title, table->FormCaption);
        }
        for (size_t i = 0; i < seen.captions.size(); ++i)
            EXPECT_EQ(seen.captions[i].second, table->Captions[i].Text)
                << seen.window.toStdString() << "." << seen.captions[i].first.toStdString()
                << (german ? " (German)" : " (English)");
    }
};

// Opens a dialog through a menu command.
std::function<void(EditorWindow &)> Menu(Command command)
{
    return [command](EditorWindow &editor) { editor.Form().Action(command)->trigger(); };
}

// Opens the chart options over the test family file, as the import commands do once a file
// is chosen.
std::function<void(EditorWindow &)> ChartOptions(ChartKind kind)
{
    return [kind](EditorWindow &editor) {
        editor.ImportChart(
            qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/family-v8.fdb"), kind);
    };
}

struct DialogCase
{
    std::function<void(EditorWindow &)> command;
    const char *window;
    // One or two captions the German dialog shows.
    std::vector<std::pair<const char *, const char *>> german;
};

const std::vector<DialogCase> &Cases()
{
    static const std::vector<DialogCase> cases = {
        {Menu(Command::PreferencesGeneral),
         "PrefsForm",
         {{"cancel", "Abbrechen"},
          {"DatesSheet", "Datumsangaben"},
          {"gridGroup", "Am Raster ausrichten"}}},
        {ChartOptions(ChartKind::Descendant),
         "RootSelForm",
         {{"MarriageLine", "&Mehrfache Ehen verbinden"}, {"CancelButton", "Abbrechen"}}},
        {Menu(Command::PageSetup),
         "PageSetupForm",
         {{"PortraitRadio", "Hoch&format"}, {"OrderGroup", "Druckreihenfolge"}}},
        {Menu(Command::ExportPdf),
         "PDFForm",
         {{"SecuritySheet", "Sicherheit"}, {"EncryptCheck", "PDF-Datei &verschlüsseln"}}},
        {Menu(Command::PrepareToSend),
         "PrepareForm",
         {{"clear", "Ordner vorher &leeren"}, {"cancel", "Abbrechen"}}},
        {Menu(Command::UpdateText),
         "UpdateTextForm",
         {{"SelectionButton", "Aus&wahl"}, {"AllDatabases", "Alle &Datenbanken"}}},
        {Menu(Command::LinkedDatabases),
         "LinkedDBForm",
         {{"ReplaceButton", "Erse&tzen"}, {"CloseButton", "Schließen"}}},
        {[](EditorWindow &editor) {
             editor.Form().Action(Command::SelectAll)->trigger();
             editor.Form().Action(Command::DatabaseLink)->trigger();
         },
         "DBLinkForm",
         {{"EventKind", "&Ereignis"}, {"LockedBox", "Ge&sperrt"}}},
        {Menu(Command::ScaleToFit),
         "ScaleForm",
         {{"KeepAspectCheck", "Seiten&verhältnis beibehalten"}, {"ScaleGroup", "Maßstab"}}},
        {Menu(Command::LineStyle), "LineStyleForm", {{"colour", "&Farbe..."}}},
        {Menu(Command::TextRotation), "RotationForm", {{"CancelButton", "Abbrechen"}}},
        {[](EditorWindow &editor) {
             // An undo step, so that there is a history to show.
             editor.Form().Action(Command::SelectAll)->trigger();
             editor.Form().Action(Command::Delete)->trigger();
             editor.Form().Action(Command::Undo)->trigger();
             editor.Form().Action(Command::UndoHistory)->trigger();
         },
         "UndoHistoryForm",
         {{"CancelButton", "Abbrechen"}}},
        {Menu(Command::CustomiseButtonBar),
         "CustomiseForm",
         {{"LargeButtons", "&Große Schaltflächen"}, {"PositionGroup", "Lage"}}},
    };
    return cases;
}

} // namespace

TEST_F(DialogLanguageTest, EachDialogFollowsTheLanguageAndBack)
{
    for (const DialogCase &c : Cases()) {
        SCOPED_TRACE(c.window);
        const Seen english = open(c.command);
        EXPECT_EQ(english.window, QString::fromLatin1(c.window));
        // The dialog's own texts are the English table, so the English file changes nothing.
        expectTable(english, false);

        editor->Form().ChangeLanguage(LangGerman);
        const Seen german = open(c.command);
        expectTable(german, true);
        for (const auto &expected : c.german) {
            const QLatin1String component(expected.first);
            const auto at
                = std::find_if(german.captions.begin(), german.captions.end(),
                               [&](const auto &p) { return p.first == component; });
            ASSERT_NE(at, german.captions.end()) << expected.first;
            EXPECT_EQ(at->second, QString::fromUtf8(expected.second)) << expected.first;
        }

        editor->Form().ChangeLanguage(LangEnglish);
        expectTable(open(c.command), false);
    }
}

// The import's questions come up while a file is being read, not from a menu: shown over the
// window, they take its language all the same.
TEST_F(DialogLanguageTest, TheGedcomQuestionsFollowTheLanguage)
{
    auto shown = [](auto &dialog) {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Seen seen = look(dialog);
        dialog.reject();
        return seen;
    };
    const MessageTables &tables = editor->Form().Tables();
    for (const bool german : {true, false}) {
        editor->Form().ChangeLanguage(german ? LangGerman : LangEnglish);
        GedcomTreeQuestionDialog tree(&editor->Form(), {});
        const Seen treeSeen = shown(tree);
        expectTable(treeSeen, german);
        GedcomImportOptionsDialog options(tables, &editor->Form(), {});
        const Seen optionsSeen = shown(options);
        expectTable(optionsSeen, german);
        GedcomStatisticsDialog statistics(tables, &editor->Form());
        expectTable(shown(statistics), german);
        GedcomNextVolumeDialog next(&editor->Form());
        expectTable(shown(next), german);
        if (german) {
            EXPECT_EQ(treeSeen.title, QStringLiteral("GEDCOM-Datei importieren"));
            EXPECT_EQ(CaptionOf(options, QStringLiteral("ok")), QStringLiteral("Weiter"));
        }
    }
}
