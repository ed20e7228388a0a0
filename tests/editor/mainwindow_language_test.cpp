// The main window in another language: the menus from the shipped language files, the texts the
// window makes from the tables, a message box, and a language file that is missing.
#include "main_form.h"
#include "window_captions.h"

#include "base/languages.h"
#include "editor/editor_test_support.h"
#include "settings/language_file.h"
#include "support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Members are destroyed in reverse order, so the form goes before the presenter it was given and
// before the folder its files lie in. folders is filled from dir and must stay below it.
struct Window
{
    QTemporaryDir dir;
    ScriptedPresenter presenter;
    ProgramFolders folders = test::FoldersIn(dir);
    std::unique_ptr<TMainForm> form;
    std::vector<std::pair<int, bool>> changes; // what the LanguageChanged hook was told

    // The hook is set before the window is shown, so the language set at start-up is the first
    // entry of changes. Returns false when the window is not exposed or its start-up is not done
    // within 5000 ms.
    bool start()
    {
        form = std::make_unique<TMainForm>(folders);
        form->SetPresenter(&presenter);
        form->Hooks().LanguageChanged = [this](int code, const LanguageFile *file) {
            changes.push_back({code, file != nullptr});
        };
        form->ShowAsPlaced();
        return QTest::qWaitForWindowExposed(form.get())
            && QTest::qWaitFor([&] { return form->StartupDone(); }, 5000);
    }
    // Must be called before start(), which builds the form from these folders. The file is closed
    // when f leaves the scope, so the text is on disk by then. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void writeOptions(const QByteArray &text) const
    {
        QFile f(folders.OptionsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Opens the File menu by its access key and chooses its first item, New, by its key.
    void newByKeyboard(Qt::Key menuKey, Qt::Key newKey)
    {
        form->activateWindow();
        // Access keys are shortcuts and work only in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), menuKey, Qt::AltModifier);
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        QWidget *menu = QApplication::activePopupWidget();
        // Another menu with the same access key would open a popup too; the comparison tells them
        // apart.
        EXPECT_EQ(menu, form->Menu(MenuId::File));
        QTest::keyClick(menu, newKey);
        QTest::qWait(0);
    }
};

} // namespace

TEST(LanguageFiles, TheShippedFilesHoldTheCaptionTables)
{
    // ComputeFolders finds the program's real folders, unlike the temporary ones of the window
    // tests, so the files compared are those the build wrote.
    const ProgramFolders folders = ComputeFolders(false);
    for (const bool german : {false, true}) {
        const std::optional<LanguageFile> file
            = ReadLanguageFile(german ? folders.GermanLanguageFile : folders.EnglishLanguageFile);
        ASSERT_TRUE(file.has_value()) << "the build writes the language files beside the program";
        for (const WindowCaptions &w : CaptionTables(german)) {
            if (!w.FormCaption.isEmpty()) {
                EXPECT_EQ(file->FormCaption(w.Window), w.FormCaption) << w.Window.toStdString();
            }
            // The table texts are trimmed first, as blanks at their ends are not expected back
            // from the file. A caption missing from the file fails as well, since an empty
            // optional equals no text.
            for (const CaptionText &c : w.Captions)
                EXPECT_EQ(file->Caption(w.Window, c.Component), c.Text.trimmed())
                    << w.Window.toStdString() << "." << c.Component.toStdString();
            for (const CaptionText &h : w.Hints)
                EXPECT_EQ(file->Hint(w.Window, h.Component), h.Text.trimmed())
                    << w.Window.toStdString() << "." << h.Component.toStdString();
        }
    }
    // Every command and menu has its German text, and the German keys lead to items.
    const std::optional<LanguageFile> german = ReadLanguageFile(folders.GermanLanguageFile);
    ASSERT_TRUE(german.has_value());
    EXPECT_EQ(german->Caption(QStringLiteral("MainForm"), QStringLiteral("File1")),
              QStringLiteral("&Datei"));
    // value_or turns a missing caption into an empty one, so both a lacking key and an empty text
    // fail here.
    for (const CommandInfo &c : CommandTable())
        EXPECT_NE(german->Caption(QStringLiteral("MainForm"), QString::fromLatin1(c.Name))
                      .value_or(QString()),
                  QString())
            << c.Name;
    EXPECT_EQ(GermanMainFormTexts().size(), CommandTable().size() + MenuTable().size());
    // The dialogs have their sections.
    EXPECT_EQ(german->FormCaption(QStringLiteral("PrefsForm")), QStringLiteral("Einstellungen"));
    EXPECT_EQ(german->Caption(QStringLiteral("PrefsForm"), QStringLiteral("cancel")),
              QStringLiteral("Abbrechen"));
}

TEST(MainFormLanguage, SwitchingChangesMenusMessagesAndBack)
{
    Window w;
    ASSERT_TRUE(w.start());
    ASSERT_EQ(w.form->Menu(MenuId::File)->title(), QStringLiteral("&File"));

    w.form->ChangeLanguage(LangGerman);
    EXPECT_EQ(w.form->Language(), LangGerman);
    EXPECT_EQ(w.form->Menu(MenuId::File)->title(), QStringLiteral("&Datei"));
    EXPECT_EQ(w.form->Menu(MenuId::Pattern)->title(), QStringLiteral("&Muster"));
    EXPECT_EQ(w.form->Action(Command::Open)->text(), QStringLiteral("Ö&ffnen..."));
    EXPECT_EQ(w.form->Action(Command::Open)->toolTip(), QStringLiteral("Tafel öffnen"));
    // Texts the window makes from the tables follow as well.
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Kinsheet - (unbenannt)"));
    EXPECT_EQ(w.form->Action(Command::About)->text(), QStringLiteral("Über Kinsheet..."));
    EXPECT_EQ(w.form->Action(Command::PreviousImport)->text(),
              QStringLiteral("(Vorheriger Import)"));
    // Entry 0 of template set 2 is the birth line; the switch changes it in the options
    // themselves, not just on screen.
    EXPECT_EQ(w.form->CurrentOptions().Import.Templates[2].value(0),
              QStringLiteral("geb. <BirthD> <'LocationBirth>"));
    // Months counts from 0, so 11 is December.
    EXPECT_EQ(w.form->CurrentOptions().Dates.Months[11], QStringLiteral("Dezember"));
    // The drop-down of the bar's Preferences button names the pages as the menu does.
    const auto *prefs = w.form->findChild<QToolButton *>(QStringLiteral("PrefsBtn"));
    ASSERT_TRUE(prefs && prefs->menu());
    EXPECT_EQ(prefs->menu()->actions().value(4)->text(), QStringLiteral("Da&tumsangaben..."));

    // A modified chart and "Datei | Neu" from the keyboard: the question is German.
    w.form->MarkModified();
    // Cancel keeps the chart and leaves it modified, so the second New further down asks again
    // without another MarkModified.
    w.presenter.answers = {ResultCancel};
    w.newByKeyboard(Qt::Key_D, Qt::Key_N);
    ASSERT_EQ(w.presenter.shown.size(), 1u);
    EXPECT_EQ(w.presenter.shown[0].text,
              QStringLiteral(
                  "Die aktuelle Kinsheet-Tafel wurde geändert.\r\nMöchten Sie sie speichern?"));
    EXPECT_TRUE(w.presenter.shown[0].why.startsWith(QStringLiteral("An der aktuellen Tafel")));

    w.form->ChangeLanguage(LangEnglish);
    EXPECT_EQ(w.form->Menu(MenuId::File)->title(), QStringLiteral("&File"));
    EXPECT_EQ(w.form->Action(Command::Open)->text(), QStringLiteral("&Open..."));
    EXPECT_EQ(w.form->Action(Command::About)->text(), QStringLiteral("About Kinsheet..."));
    w.presenter.answers = {ResultCancel};
    w.form->Action(Command::New)->trigger();
    ASSERT_EQ(w.presenter.shown.size(), 2u);
    EXPECT_TRUE(w.presenter.shown[1].text.startsWith(QStringLiteral("The current Kinsheet chart")));

    // The start, each change: the hook heard of them with the file read.
    const std::vector<std::pair<int, bool>> expected {{1, true}, {2, true}, {1, true}};
    EXPECT_EQ(w.changes, expected);
    // The chart is still modified, so closing asks once more, and No closes without saving it. The
    // options are written all the same.
    w.presenter.answers = {ResultNo};
    EXPECT_TRUE(w.form->close());
    EXPECT_EQ(
        IniFile(w.folders.OptionsFile).value(QStringLiteral("Prefs"), QStringLiteral("Language")),
        QStringLiteral("1"));
}

TEST(MainFormLanguage, TheKeptChoiceIsTheLanguageOfTheNextStart)
{
    Window w;
    w.writeOptions("[Prefs]\nLanguage=5\n");
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.form->Language(), LangSwedish);
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Kinsheet - (namnlös)"));
    EXPECT_EQ(w.form->CurrentOptions().Import.Templates[2].value(3),
              QStringLiteral("begr. <BuriedD> <'LocationBuried>"));
    // Swedish has no language file of its own: the window keeps the English captions.
    EXPECT_EQ(w.form->Menu(MenuId::File)->title(), QStringLiteral("&File"));
    // Closing writes the language last chosen, not the one read at the start: 5 becomes 3.
    w.form->ChangeLanguage(LangDanish);
    EXPECT_TRUE(w.form->close());
    EXPECT_EQ(
        IniFile(w.folders.OptionsFile).value(QStringLiteral("Prefs"), QStringLiteral("Language")),
        QStringLiteral("3"));
}

TEST(MainFormLanguage, AMissingOrBrokenLanguageFileLeavesTheCaptions)
{
    // Two cases: with empty content no file is written, so the path leads nowhere. The other has
    // 20 bytes: 10 for the section, 1 line break, 6 for the key with its equals sign, 2 NULs and
    // the literal's own terminating NUL. The length is given because QByteArray would otherwise
    // stop at the first NUL.
    for (const QByteArray &content : {QByteArray(), QByteArray("[MainForm]\nFile1=\0\0", 20)}) {
        Window w;
        w.folders.GermanLanguageFile = w.dir.filePath(QStringLiteral("German_L.lng"));
        if (!content.isEmpty()) {
            QFile f(w.folders.GermanLanguageFile);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ASSERT_TRUE(w.start());
        w.form->ChangeLanguage(LangGerman);
        EXPECT_EQ(w.form->Menu(MenuId::File)->title(), QStringLiteral("&File"));
        EXPECT_EQ(w.form->Action(Command::Open)->text(), QStringLiteral("&Open..."));
        // The tables are German all the same.
        EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Kinsheet - (unbenannt)"));
        ASSERT_EQ(w.changes.size(), 2u);
        // The language did change, but the hook gets a null file, which it records as false.
        EXPECT_EQ(w.changes[1], (std::pair<int, bool> {LangGerman, false}));
    }
}

TEST(MainFormLanguage, TheWindowsItOwnsTakeTheirSectionsAndListsTheirItems)
{
    Window w;
    w.folders.GermanLanguageFile = w.dir.filePath(QStringLiteral("German_L.lng"));
    {
        // The block closes the file before the window reads it.
        QFile f(w.folders.GermanLanguageFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // OKBtn has different texts in two sections, and Open has no key at all, so a wrong
        // section and a missing key both show. A list's items are in a section of the list's own
        // name, numbered from 1.
        f.write("[MainForm]\nFile1=&Datei\n[PrefsForm]\nForm_Caption=Einstellungen\nOKBtn=&OK\n"
                "DateGroup=Datum\nFontLabel=Schrift\n[PrefsForm_hints]\nOKBtn=Speichern\n"
                "[DataTypeList]\n1=Name\n2=Ereignis\n3=Adresse\n"
                "[AboutBox]\nOKBtn=Schließen\n");
    }
    ASSERT_TRUE(w.start());
    // A dialog of the window, built with its components named.
    auto *prefs = new QDialog(w.form.get());
    prefs->setObjectName(QStringLiteral("PrefsForm"));
    auto *ok = new QPushButton(QStringLiteral("OK"), prefs);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto *group = new QGroupBox(QStringLiteral("Dates"), prefs);
    group->setObjectName(QStringLiteral("DateGroup"));
    // Inside the group box rather than directly in the dialog, to show that nested components are
    // found too.
    auto *label = new QLabel(QStringLiteral("Font"), group);
    label->setObjectName(QStringLiteral("FontLabel"));
    auto *unnamed = new QLabel(QStringLiteral("Sample"), prefs);
    auto *types = new QComboBox(prefs);
    types->setObjectName(QStringLiteral("DataTypeList"));
    // Two items against the file's three, with the second one current: the change has to replace
    // the list and keep the choice.
    types->addItems({QStringLiteral("Name"), QStringLiteral("Event")});
    types->setCurrentIndex(1);

    w.form->ChangeLanguage(LangGerman);
    EXPECT_EQ(prefs->windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(ok->text(), QStringLiteral("&OK")); // its own section, not the about box's
    EXPECT_EQ(ok->toolTip(), QStringLiteral("Speichern"));
    EXPECT_EQ(group->title(), QStringLiteral("Datum"));
    EXPECT_EQ(label->text(), QStringLiteral("Schrift"));
    EXPECT_EQ(unnamed->text(), QStringLiteral("Sample"));
    ASSERT_EQ(types->count(), 3);
    EXPECT_EQ(types->itemText(1), QStringLiteral("Ereignis"));
    EXPECT_EQ(types->currentIndex(), 1);
    EXPECT_EQ(w.form->Menu(MenuId::File)->title(), QStringLiteral("&Datei"));
    // Keys this file lacks kept their text.
    EXPECT_EQ(w.form->Action(Command::Open)->text(), QStringLiteral("&Open..."));
}
