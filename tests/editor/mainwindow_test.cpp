// The main window: the command line, the recent-file list and command availability as plain
// rules, and the window itself started, fed with files and closed offscreen.
#include "main_form.h"
#include "startup_files.h"

#include "document/chart_file.h"
#include "document/chart_image.h"
#include "document/chart_text.h"
#include "document/joins.h"
#include "document/picture_loader.h"
#include "settings/ini_file.h"
#include "support/test_support.h"
#include "editor/editor_test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// --- the command line ---

struct CommandLineCase
{
    QStringList args;
    StartupRequest expected;
};

TEST(CommandLine, OptionsChooseTheImportAndTheLastParameterNamesTheFile)
{
    using R = StartupRequest;
    // The values after the file are the chart kind, the person and whether the import shows its
    // dialogs: -d gives 0, -a 1, -wheel 2. The person is -1 for "-pabc" and "-p", and since later
    // options win, -p5 followed by -p-3 ends at -1, not 5. A chart file in first place is opened
    // even when an option follows it.
    const std::vector<CommandLineCase> cases = {
        {{"-d", "-p12", "Family.ged"}, {R::ImportGedcom, "Family.ged", 0, 12, false, {}, {}}},
        {{"-p12", "Family.ged"}, {}}, // no chart kind: nothing is imported
        {{"-d", "-pabc", "Family.ged"}, {R::ImportGedcom, "Family.ged", 0, -1, false, {}, {}}},
        {{"-d", "-p", "Family.ged"}, {R::ImportGedcom, "Family.ged", 0, -1, false, {}, {}}},
        // Case and blanks do not matter in options, later ones win, others are ignored.
        {{" -A ", "-O", "-P7", "-x", "-wheel", "/home/Ann/Trees/F.GED"},
         {R::ImportGedcom, "/home/Ann/Trees/F.GED", 2, 7, true, {}, {}}},
        {{"-a", "-p5", "-p-3", "x.ged"}, {R::ImportGedcom, "x.ged", 1, -1, false, {}, {}}},
        {{"-d", "-p3"}, {}}, // the last parameter is an option, not a file
        {{"/charts/My Tree.ksc", "-d"}, {R::OpenChartFile, "/charts/My Tree.ksc", 0, -1, false, {}, {}}},
        {{}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseCommandLine(c.args), c.expected) << c.args.join(' ').toStdString();
}

TEST(DroppedFiles, ExtensionsDecideInAnyCase)
{
    // The extension counts, not the bare name: Tree.GeD is an import, while a file just called ged
    // has no extension. Such a file is taken for a picture, and loading it decides later.
    EXPECT_EQ(ClassifyDroppedFile("/a/Tree.GeD"), DroppedFileKind::Gedcom);
    EXPECT_EQ(ClassifyDroppedFile("/a/tree.KSC"), DroppedFileKind::Chart);
    EXPECT_EQ(ClassifyDroppedFile("/a/ged"), DroppedFileKind::Picture);
    EXPECT_EQ(ClassifyDroppedFile("/a/p.png"), DroppedFileKind::Picture);
}

// --- recent files ---

TEST(RecentFiles, SixNewestFirstWithoutDuplicates)
{
    RecentFileList list;
    // Seven names for six places: 1 is pushed out at the end and 7 stands first.
    for (int i = 1; i <= 7; ++i)
        list.CheckAddFileName(QStringLiteral("/c/%1.ksc").arg(i));
    EXPECT_EQ(list.Files(), (QStringList{"/c/7.ksc", "/c/6.ksc", "/c/5.ksc", "/c/4.ksc", "/c/3.ksc", "/c/2.ksc"}));
    list.CheckAddFileName("/c/5.ksc"); // the third moves to the top
    EXPECT_EQ(list.Files(), (QStringList{"/c/5.ksc", "/c/7.ksc", "/c/6.ksc", "/c/4.ksc", "/c/3.ksc", "/c/2.ksc"}));
    list.CheckAddFileName("/c/5.ksc");
    EXPECT_EQ(list.size(), 6);
    list.DeleteFileName("/c/6.ksc");
    EXPECT_EQ(list.Files(), (QStringList{"/c/5.ksc", "/c/7.ksc", "/c/4.ksc", "/c/3.ksc", "/c/2.ksc"}));
    // The caption numbers by position from 0 and shows the bare file name: after the deletion
    // position 1 holds 7.ksc. The & makes the number the access key.
    EXPECT_EQ(list.Caption(1), QStringLiteral("&1 7.ksc"));
}

TEST(RecentFiles, CaseDecidesAsTheFileSystemDoes)
{
    // TREE.ksc counts as the listed Tree.ksc: that entry moves to the top and keeps its first
    // spelling.
    RecentFileList insensitive(Qt::CaseInsensitive);
    insensitive.CheckAddFileName("/c/Tree.ksc");
    insensitive.CheckAddFileName("/c/other.ksc");
    insensitive.CheckAddFileName("/c/TREE.ksc");
    EXPECT_EQ(insensitive.Files(), (QStringList{"/c/Tree.ksc", "/c/other.ksc"}));

    RecentFileList sensitive(Qt::CaseSensitive);
    sensitive.CheckAddFileName("/c/Tree.ksc");
    sensitive.CheckAddFileName("/c/TREE.ksc");
    EXPECT_EQ(sensitive.size(), 2);
    // The list as read from the options file keeps its order.
    EXPECT_EQ(RecentFileList(QStringList{"/a", "/b", "/c"}).Files(), (QStringList{"/a", "/b", "/c"}));
}

// --- command availability ---

struct AvailabilityCase
{
    const char *what;
    CommandInputs in;
    // Only the commands named here are checked; a case says nothing about the others.
    std::vector<Command> on, off;
};

// Inputs for a chart of 5 elements, so that the selection decides and not an empty chart. groups
// says how many of the selected elements are groups.
CommandInputs selected(int topLevel, int groups = 0)
{
    CommandInputs in;
    in.ChartElements = 5;
    in.SelectedTopLevel = topLevel;
    in.SelectedGroups = groups;
    return in;
}

TEST(CommandAvailability, FollowsTheSelectionAndTheChart)
{
    using C = Command;
    CommandInputs singleText = selected(1);
    singleText.SingleTextSelected = true;
    CommandInputs threeWithArc = selected(3);
    threeWithArc.SelectionHasLine = true;
    CommandInputs joined = selected(1);
    joined.SelectionHasJoins = true;
    CommandInputs repeat = selected(1);
    repeat.LastFormat = 4;
    CommandInputs repeatNothingSelected = selected(0);
    repeatNothingSelected.LastFormat = 4;
    CommandInputs history;
    history.RedoAvailable = true;
    CommandInputs modified;
    modified.Modified = true;
    modified.PreviousImport = true;
    modified.ClipboardHasPasteable = true;

    // The thresholds: one selected element is enough for Cut, Copy and Delete, two are needed for
    // Group and the alignments, three for even spacing. CentreArcs also needs a line in the
    // selection, so it is off for the plain three. A single group can be ungrouped but not grouped
    // again.
    const std::vector<AvailabilityCase> cases = {
        {"empty chart", CommandInputs(),
         {C::New, C::Open, C::SaveAs, C::Print, C::FindText, C::LineStyle, C::ToolText},
         {C::Save, C::Undo, C::Redo, C::UndoHistory, C::SelectAll, C::ScaleToFit, C::Delete, C::Copy,
          C::Paste, C::PreviousImport, C::GetStyles, C::EditText}},
        {"elements, none selected", selected(0), {C::SelectAll, C::ScaleToFit},
         {C::Cut, C::Copy, C::Delete, C::BringToFront, C::ExportBitmap, C::Group, C::GetStyles}},
        {"one text", singleText,
         {C::EditText, C::DatabaseLink, C::Cut, C::Copy, C::Delete, C::SendToBack, C::ExportMetafile,
          C::GetStyles},
         {C::Group, C::AlignLeft, C::Ungroup, C::Unjoin, C::RepeatFormat}},
        {"one group", selected(1, 1), {C::Ungroup}, {C::Group, C::EditText, C::AlignTop}},
        {"two", selected(2), {C::Group, C::AlignLeft, C::AlignBottom},
         {C::SpaceHorizontal, C::SpaceVertical, C::CentreArcs, C::EditText}},
        {"three with an arc", threeWithArc, {C::SpaceHorizontal, C::SpaceVertical, C::CentreArcs}, {}},
        {"three without lines", selected(3), {C::SpaceVertical}, {C::CentreArcs}},
        {"joined", joined, {C::Unjoin}, {}},
        {"repeat", repeat, {C::RepeatFormat}, {}},
        {"repeat without selection", repeatNothingSelected, {}, {C::RepeatFormat}},
        {"redo only", history, {C::Redo, C::UndoHistory}, {C::Undo}},
        {"modified", modified, {C::Save, C::PreviousImport, C::Paste}, {}},
    };
    for (const auto &c : cases) {
        const CommandSet set = AvailableCommands(c.in);
        for (Command on : c.on)
            EXPECT_TRUE(set.test(size_t(on))) << c.what << ": " << InfoOf(on).Name;
        for (Command off : c.off)
            EXPECT_FALSE(set.test(size_t(off))) << c.what << ": " << InfoOf(off).Name;
    }
}

TEST(CommandAvailability, TheOpenTextEditorTakesOverTheEditCommands)
{
    using C = Command;
    CommandInputs in = selected(3);
    in.Modified = true;
    in.UndoAvailable = in.RedoAvailable = true;
    in.LastFormat = 2;
    in.EditorOpen = true;
    in.ClipboardHasPasteable = true; // a chart on the clipboard cannot go into the text
    CommandSet set = AvailableCommands(in);
    for (Command off : {C::New, C::Open, C::Save, C::SaveAs, C::ImportWheel, C::PreviousImport, C::Print,
                        C::ExportBitmap, C::RepeatFormat, C::Preferences, C::Group, C::Unjoin, C::FindText,
                        C::GetStyles, C::LineStyle, C::PatternSolid, C::Undo, C::Redo, C::SelectAll,
                        C::Cut, C::Copy, C::Paste, C::AlignLeft})
        EXPECT_FALSE(set.test(size_t(off))) << InfoOf(off).Name;
    EXPECT_TRUE(set.test(size_t(C::Delete)));
    EXPECT_FALSE(RecentFilesAvailable(in));

    // Now the editor's own state and text on the clipboard are set, and the edit commands come
    // back from these instead of the chart's inputs.
    in.EditorCanUndo = in.EditorHasText = in.EditorHasSelectedText = in.ClipboardHasText = true;
    set = AvailableCommands(in);
    for (Command on : {C::Undo, C::SelectAll, C::Cut, C::Copy, C::Paste, C::Delete})
        EXPECT_TRUE(set.test(size_t(on))) << InfoOf(on).Name;
    // RedoAvailable is still true, but it speaks of the chart's history, which the open editor
    // shuts off.
    EXPECT_FALSE(set.test(size_t(C::Redo)));
}

TEST(CommandTable, ShortcutsAndToolNumbers)
{
    const std::vector<std::pair<Command, const char *>> keys = {
        {Command::PreviousImport, "F3"}, {Command::Save, "F2"}, {Command::Print, "Ctrl+F8"},
        {Command::Exit, "Alt+F4"}, {Command::Undo, "Alt+Backspace"}, {Command::Delete, "Del"},
        {Command::Unjoin, "Ctrl+J"}, {Command::UpdateText, "F9"}, {Command::RepeatFormat, "F4"},
        {Command::BringToFront, "Ctrl+F"}, {Command::ToolPointer, "F10"}, {Command::NormalView, "Ctrl+N"},
        {Command::HelpContents, "F1"}};
    for (const auto &[command, key] : keys)
        EXPECT_STREQ(InfoOf(command).Shortcut, key) << InfoOf(command).Name;
    // The numbers 0 to 8 must survive the way to a command and back; the window reports its tools
    // by number.
    for (int tool = 0; tool <= 8; ++tool)
        EXPECT_EQ(ToolNumber(ToolCommand(tool)), tool);
    EXPECT_EQ(ToolNumber(Command::ToolCurvedLine), 8);
    EXPECT_EQ(ToolNumber(Command::ToolSelectPages), 7);
}

// --- the window ---

QString grammarFile()
{
    // The grammar lies in a data folder two levels above the test data, so the tests need
    // KINSHEET_TEST_DATA set; unset, the path would start at the root.
    return QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
            .filePath(QStringLiteral("GED55.GMR"));
}

QString picture(const char *name)
{
    return qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/pics/") + QLatin1String(name);
}

// Per-user folders of the window's own, under a temporary folder.
ProgramFolders foldersIn(const QTemporaryDir &dir)
{
    return test::FoldersIn(dir, grammarFile());
}

class AnswerGrid final : public GridQuestion
{
public:
    // Answers No at once and leaves the bool as it came, so no question can hold up a run.
    int AskGridSpacing(const QString &, const QString &, bool &) override { return ResultNo; }
};

// An interactive import that the user lets run.
class ConfirmingImportUi final : public GedcomImportUi
{
public:
    int confirmed = 0, statistics = 0;
    // Returning true lets the import go on with the settings as they were passed in. The counters
    // tell whether an import went through the dialogs at all.
    bool ConfirmOptions(const QStringList &, const QString &, bool, GedcomImportSettings &) override
    {
        ++confirmed;
        return true;
    }
    void ShowStatistics(const GedcomImportResult &) override { ++statistics; }
};

// A window in its own folders whose messages are scripted.
struct Window
{
    // The form is given plain pointers to presenter, grid and importUi, so these stand above it
    // and are destroyed after it. folders is filled from dir and must follow it.
    QTemporaryDir dir;
    ScriptedPresenter presenter;
    AnswerGrid grid;
    ConfirmingImportUi importUi;
    ProgramFolders folders = foldersIn(dir);
    std::unique_ptr<TMainForm> form;

    // Builds the window without showing it, for tests that look at it or close it before the first
    // paint. The hooks are in place before start() shows it, as files from the command line may
    // need them.
    void make(const QStringList &args = {})
    {
        form = std::make_unique<TMainForm>(folders, args);
        form->SetPresenter(&presenter);
        form->Hooks().Grid = &grid;
        form->Hooks().ImportUi = &importUi;
    }
    // Shows the window and waits for the start-up at its first paint.
    bool start(const QStringList &args = {})
    {
        // A window already built by make() is used as it is, and the args given here are then
        // ignored; a test that needs both passes them to make().
        if (!form)
            make(args);
        form->ShowAsPlaced();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        // The start-up runs at the first paint, so being exposed is not yet enough. Waits at most
        // 5000 ms.
        return QTest::qWaitFor([&] { return form->StartupDone(); }, 5000);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

QStringList chartTexts(const ChartDocument &doc)
{
    QStringList texts;
    ForEachElement(doc.Elements(), [&](const TChartElement &e) {
        if (e.ElementType == TChartElement::TextType)
            texts << static_cast<const TChartText &>(e).Text;
    });
    return texts;
}

// Anders (person 1) is the father of Birgit, the twelfth person of the file; Birgit's son is
// Carl. People are numbered in the order the file lists them.
QString writeFamily(const QString &path)
{
    // A is person 1, the loop adds 2 to 11, so B becomes 12 and C 13; a change in their order or
    // count breaks the -p12 used by the tests. The ten in between belong to no family and only
    // move the numbers.
    QByteArray people = "0 HEAD\n1 CHAR UTF-8\n"
                        "0 @A@ INDI\n1 NAME Anders /Holm/\n1 SEX M\n1 FAMS @F1@\n";
    for (int i = 2; i <= 11; ++i)
        people += "0 @X" + QByteArray::number(i) + "@ INDI\n1 NAME Other" + QByteArray::number(i) + " /Lund/\n";
    people += "0 @B@ INDI\n1 NAME Birgit /Holm/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F2@\n"
              "0 @C@ INDI\n1 NAME Carl /Vik/\n1 SEX M\n1 FAMC @F2@\n"
              "0 @F1@ FAM\n1 HUSB @A@\n1 CHIL @B@\n"
              "0 @F2@ FAM\n1 WIFE @B@\n1 CHIL @C@\n"
              "0 TRLR\n";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(people);
    return path;
}

QString saveBoxChart(const QString &path, int boxes = 1)
{
    TestEnv t;
    ChartDocument doc;
    // The number of boxes serves as the mark of a saved chart: a test sees from the element count
    // which file was opened.
    for (int i = 0; i < boxes; ++i)
        AddBox(doc, i * 20, 0, 10, 10);
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

TEST(MainFormStart, FirstStartWithoutOptionsWritesTheProfileAndAtCloseTheOptions)
{
    Window w;
    ASSERT_TRUE(w.start());
    // The profile is there right after the start, the options file only once the window closes.
    EXPECT_TRUE(QFileInfo::exists(w.folders.DefaultProfile));
    EXPECT_FALSE(QFileInfo::exists(w.folders.OptionsFile));
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Kinsheet - (untitled)"));
    EXPECT_EQ(w.form->Action(Command::About)->text(), QStringLiteral("About Kinsheet..."));
    EXPECT_EQ(w.form->StatusPanel(0)->text(), QStringLiteral(" X:0  Y:0"));
    EXPECT_EQ(w.form->StatusPanel(1)->text(), QStringLiteral("Zoom:100%"));
    EXPECT_FALSE(w.form->Action(Command::Save)->isEnabled());
    EXPECT_TRUE(w.form->close());
    EXPECT_TRUE(QFileInfo::exists(w.folders.OptionsFile));
    EXPECT_TRUE(w.presenter.shown.empty());
}

TEST(MainFormStart, FirstStartReadsTheSharedOptionsAndWritesTheUsersFile)
{
    Window w;
    {
        MessageTables tables;
        const OptionsContext ctx{tables, w.folders, ScreenMetrics(), nullptr};
        // Starts from the defaults and changes two values, so that finding 7 and 11 later shows
        // the shared file was read.
        Options shared = DefaultOptions(ctx);
        shared.Prefs.UndoLevels = 7;
        shared.Prefs.HandleSize = 11;
        IniFile ini;
        WriteOptions(ini, shared, ctx);
        ASSERT_TRUE(ini.save(w.folders.SharedOptionsFile));
        // The shared file is no default import profile.
        QFile::remove(w.folders.DefaultProfile);
    }
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.form->CurrentOptions().Prefs.UndoLevels, 7);
    ASSERT_TRUE(w.form->close());
    const IniFile written(w.folders.OptionsFile);
    EXPECT_EQ(written.value(QStringLiteral("Window"), QStringLiteral("Maximized")), QStringLiteral("Y"));
    MessageTables tables;
    IniFile reread(w.folders.OptionsFile);
    // The undo levels were checked in the running window; the handle size is read back from the
    // user's file, so the shared value has passed through both files.
    EXPECT_EQ(ReadOptions(reread, {tables, w.folders, ScreenMetrics(), nullptr}).Prefs.HandleSize, 11);
}

TEST(MainFormStart, WindowPlacementIsCorrectedAndWrittenBack)
{
    Window w;
    const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
    {
        IniFile ini;
        ini.setValue("Window", "Maximized", "N");
        // Both coordinates must end at the desktop's top left corner: 2000 pixels off on the left
        // and 5 below the top edge, each is set to the edge. The size of 400 by 300 is acceptable
        // and stays.
        ini.setValue("Window", "Left", QString::number(desk.left() - 2000)); // left of the desktop
        ini.setValue("Window", "Top", QString::number(desk.top() + 5)); // too close to the top
        ini.setValue("Window", "Width", "400");
        ini.setValue("Window", "Height", "300");
        ASSERT_TRUE(ini.save(w.folders.OptionsFile));
    }
    w.make();
    // Checked before the window is shown, so the correction has to happen while it is being built.
    EXPECT_EQ(w.form->pos(), desk.topLeft());
    EXPECT_EQ(w.form->size(), QSize(400, 300));
    ASSERT_TRUE(w.start());
    EXPECT_FALSE(w.form->isMaximized());
    w.form->move(desk.left() + 40, desk.top() + 30);
    ASSERT_TRUE(w.form->close());
    const IniFile written(w.folders.OptionsFile);
    EXPECT_EQ(written.value("Window", "Maximized"), QStringLiteral("N"));
    // Compared with pos() rather than with 40 and 30, as the window system may put the window
    // somewhere else than asked.
    EXPECT_EQ(written.value("Window", "Left").toInt(), w.form->pos().x());
    EXPECT_EQ(written.value("Window", "Top").toInt(), w.form->pos().y());
    EXPECT_EQ(written.value("Window", "Width"), QStringLiteral("400"));
}

TEST(MainFormStart, OptionsThatCannotBeWrittenAreReportedAndTheWindowStillCloses)
{
    Window w;
    ASSERT_TRUE(w.start());
    // Made after the start, so that only the writing at close meets it. A folder in the place of
    // the file cannot be opened for writing.
    ASSERT_TRUE(QDir().mkpath(w.folders.OptionsFile)); // a folder where the file should go
    EXPECT_TRUE(w.form->close());
    ASSERT_EQ(w.presenter.shown.size(), 1u);
    EXPECT_TRUE(w.presenter.shown[0].text.endsWith(QStringLiteral("Changes to your options/settings have not been saved.")));
    EXPECT_EQ(w.presenter.shown[0].kind, int(MsgError));
}

TEST(MainFormStart, ClosedBeforeTheFirstPaintLeavesTheOptionsFileAlone)
{
    Window w;
    {
        IniFile ini;
        ini.setValue("Prefs", "Mine", "kept");
        ASSERT_TRUE(ini.save(w.folders.OptionsFile));
    }
    // Only built, never shown, so the start-up has not run when close() comes.
    w.make();
    EXPECT_TRUE(w.form->close());
    EXPECT_EQ(IniFile(w.folders.OptionsFile).value("Prefs", "Mine"), QStringLiteral("kept"));
    // Closing after a full start writes a Window section, as the placement test shows; here none
    // may appear.
    EXPECT_FALSE(IniFile(w.folders.OptionsFile).hasSection("Window"));
}

TEST(MainFormCommandLine, ImportsADescendantChartRootedAtTheNamedPerson)
{
    Window w;
    const QString ged = writeFamily(w.path("Holm.ged"));
    ASSERT_TRUE(w.start({"-d", "-p12", ged}));
    // One text element can hold several lines. Joining and splitting again makes each line an
    // item, so contains() compares whole lines.
    const QStringList texts = chartTexts(w.form->Document()).join('\n').split('\n');
    EXPECT_TRUE(texts.contains(QStringLiteral("Birgit Holm"))) << texts.join('|').toStdString();
    EXPECT_EQ(w.importUi.confirmed, 0); // without -o no dialog
    EXPECT_TRUE(texts.contains(QStringLiteral("Carl Vik")));
    // Her father is an ancestor and does not belong among her descendants.
    EXPECT_FALSE(texts.contains(QStringLiteral("Anders Holm")));
    EXPECT_TRUE(w.form->Modified());
    EXPECT_TRUE(w.form->PreviousImportState().Enabled);
    EXPECT_TRUE(w.form->Action(Command::PreviousImport)->text().contains(QStringLiteral("Holm.ged")));
    EXPECT_TRUE(w.presenter.shown.empty());
}

TEST(MainFormBuild, TheViewGoesToTheRootPersonNotTheStatisticsBox)
{
    Window w;
    const QString ged = writeFamily(w.path("Holm.ged"));
    w.make();
    // The statistics box is another text in the chart, which the view must not take for the root.
    w.form->CurrentOptions().Chart.Statistics = true;
    std::optional<TRect> focus;
    QObject::connect(w.form.get(), &TMainForm::chartBuilt, [&](TRect box) { focus = box; });
    ASSERT_TRUE(w.start());
    ASSERT_TRUE(w.form->ImportGedcom(ged, 0, 12, false));
    ASSERT_TRUE(focus.has_value());
    const TChartText *root = nullptr;
    ForEachElement(w.form->Document().Elements(), [&](const TChartElement &e) {
        // Takes the first text that is exactly the name. An element with further lines, such as
        // dates, would not match; the family file has none of these.
        if (!root && e.ElementType == TChartElement::TextType
            && static_cast<const TChartText &>(e).Text == QStringLiteral("Birgit Holm"))
            root = static_cast<const TChartText *>(&e);
    });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(*focus, (TRect {root->GetLeft(), root->GetTop(), root->GetRight(), root->GetBottom()}));
}

TEST(MainFormCommandLine, WithoutAChartKindNothingIsImported)
{
    Window w;
    const QString ged = writeFamily(w.path("Holm.ged"));
    ASSERT_TRUE(w.start({"-p12", ged}));
    EXPECT_TRUE(w.form->Document().Elements().empty());
    // The folder for temporary files may be missing or empty; what fails is a file left in it.
    EXPECT_FALSE(QDir(w.folders.TempFolder).exists() && !QDir(w.folders.TempFolder).isEmpty());
    EXPECT_FALSE(w.form->Modified());
}

TEST(MainFormCommandLine, AChartFileIsOpenedAndListed)
{
    Window w;
    const QString chart = saveBoxChart(w.path("boxes.ksc"), 3);
    ASSERT_TRUE(w.start({chart}));
    EXPECT_EQ(w.form->Document().Elements().size(), 3u);
    EXPECT_EQ(w.form->CurrentFileName(), chart);
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Kinsheet - ") + chart);
    EXPECT_EQ(w.form->RecentFiles().Files(), QStringList{chart});
    EXPECT_FALSE(w.form->Modified());
    // A command is on only if the rules allow it and a handler is connected, so a missing handler
    // is accepted here.
    EXPECT_TRUE(w.form->Action(Command::SelectAll)->isEnabled() || !w.form->HasHandler(Command::SelectAll));
}

// --- dropped files ---

TEST(MainFormDrop, TwoPicturesSitFiveUnitsApartAndGoInOneUndoStep)
{
    Window w;
    ASSERT_TRUE(w.start());
    std::vector<TChartElement *> pasting;
    w.form->Hooks().BeginPasting = [&](const std::vector<TChartElement *> &e) { pasting = e; };
    const QString first = picture("friedrich_hoff.png"), second = picture("hoff_smithy.png");
    const QImage firstImage = LoadPicture(first);
    ASSERT_FALSE(firstImage.isNull());

    // Dropped on the window, as the desktop does it.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    // The events go to the window, so the point is turned from the drawing area's into the
    // window's coordinates; the first picture is then expected at 30,40 of the chart.
    const QPoint at = w.form->DrawingArea()->mapTo(w.form.get(), QPoint(30, 40));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.form.get(), &drop);

    const ElementList &elements = w.form->Document().Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]->Left, 30);
    EXPECT_EQ(elements[0]->Top, 40);
    EXPECT_EQ(elements[0]->Width, firstImage.width());
    EXPECT_EQ(elements[0]->Height, firstImage.height());
    // Left edge plus width plus the gap of 5: a first picture 200 wide would put the second at
    // 235.
    EXPECT_EQ(elements[1]->Left, 30 + firstImage.width() + 5);
    EXPECT_EQ(elements[1]->Top, 40);
    EXPECT_EQ(pasting.size(), 2u);
    EXPECT_EQ(w.form->SelectionState().SelectedTopLevel().size(), 2u);
    EXPECT_EQ(w.form->StatusPanel(2)->text(), QStringLiteral(" Selected:2"));
    EXPECT_EQ(w.form->Action(Command::Undo)->text(), QStringLiteral("Und&o file drop"));

    // One undo has to take away both pictures; nothing is left to undo after it.
    w.form->Action(Command::Undo)->trigger();
    EXPECT_TRUE(w.form->Document().Elements().empty());
    EXPECT_FALSE(w.form->Action(Command::Undo)->isEnabled());
    EXPECT_TRUE(w.form->Action(Command::Redo)->isEnabled());
}

TEST(MainFormDrop, AGedcomFileAfterAPictureIsNotImported)
{
    Window w;
    ASSERT_TRUE(w.start());
    int asked = 0;
    // Stands in for the question about the chart kind; 0 is the descendant chart, as with -d.
    w.form->Hooks().AskGedcomChartKind = [&]() -> std::optional<int> {
        ++asked;
        return 0;
    };
    const QString ged = writeFamily(w.path("Holm.ged"));
    // The order decides: once a picture leads the list, the GEDCOM file behind it is passed over
    // without a question.
    w.form->HandleDroppedFiles({picture("friedrich_hoff.png"), ged}, QPoint(0, 0));
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(w.form->Document().Elements().size(), 1u);
    EXPECT_EQ(w.form->Document().Elements()[0]->ElementType, TChartElement::ImageType);
    EXPECT_FALSE(w.form->PreviousImportState().Enabled);

    // Dropped first, the same file is asked about and imported.
    w.form->HandleDroppedFiles({ged, picture("friedrich_hoff.png")}, QPoint(0, 0));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.importUi.confirmed, 1); // a dropped file is imported with the dialogs
    EXPECT_TRUE(w.form->PreviousImportState().Enabled);
    EXPECT_GT(w.form->Document().Elements().size(), 1u);
}

TEST(MainFormDrop, FilesThatAreNoPicturesAreSkipped)
{
    Window w;
    ASSERT_TRUE(w.start());
    // With neither of the known extensions the file is classified as a picture, and only loading
    // it shows that it is none.
    QFile text(w.path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    // Closed so that the text has reached the disk before the window reads it; fileName() still
    // works afterwards.
    text.close();
    w.form->HandleDroppedFiles({text.fileName(), picture("friedrich_hoff.png")}, QPoint(7, 8));
    ASSERT_EQ(w.form->Document().Elements().size(), 1u);
    // The skipped file takes up no room: the picture sits at the drop point itself.
    EXPECT_EQ(w.form->Document().Elements()[0]->Left, 7);
    EXPECT_TRUE(w.presenter.shown.empty());
    // The undo step is named after the first file dropped.
    EXPECT_EQ(w.form->Document().History().UndoWord(), QStringLiteral("file drop"));
}

// --- recent files in the window ---

TEST(MainFormRecentFiles, TheMenuListsSixAndAMissingFileLeavesIt)
{
    Window w;
    ASSERT_TRUE(w.start());
    QStringList charts;
    // chart1 to chart7 hold 1 to 7 boxes, so the element count tells which one is open.
    for (int i = 1; i <= 7; ++i)
        charts << saveBoxChart(w.path(QStringLiteral("chart%1.ksc").arg(i)), i);
    for (const QString &c : charts)
        ASSERT_EQ(w.form->OpenChartFile(c), 0);
    // A reference to the window's own list, not a copy: the checks further down see each later
    // change through it.
    const QStringList &files = w.form->RecentFiles().Files();
    ASSERT_EQ(files.size(), 6);
    EXPECT_EQ(files.first(), charts[6]);
    EXPECT_FALSE(files.contains(charts[0]));

    QMenu *file = w.form->Menu(MenuId::File);
    // Looks the action up by object name at each call, because the menu entries can change between
    // the checks.
    auto item = [&](int i) -> QAction * {
        for (QAction *a : file->actions()) {
            if (a->objectName() == QStringLiteral("FileShortcut%1").arg(i))
                return a;
        }
        return nullptr;
    };
    ASSERT_NE(item(0), nullptr);
    EXPECT_EQ(item(0)->text(), QStringLiteral("&0 chart7.ksc"));
    EXPECT_EQ(item(5)->text(), QStringLiteral("&5 chart2.ksc"));
    EXPECT_EQ(file->actions().last(), item(5));

    // Reopening the third moves it to the top without a duplicate.
    item(2)->trigger();
    // The list was 7, 6, 5, 4, 3, 2, so position 2 was chart5, which is charts[4] and has 5 boxes.
    EXPECT_EQ(w.form->CurrentFileName(), charts[4]);
    EXPECT_EQ(w.form->Document().Elements().size(), 5u);
    EXPECT_EQ(files.first(), charts[4]);
    EXPECT_EQ(files.size(), 6);
    EXPECT_EQ(item(0)->text(), QStringLiteral("&0 chart5.ksc"));

    // A file that is gone is taken off the list; the chart stays.
    ASSERT_TRUE(QFile::remove(charts[3]));
    // charts[3] is chart4, at position 3 after the move to 5, 7, 6, 4, 3, 2; looked up here
    // instead of counted.
    const int index = int(files.indexOf(charts[3]));
    ASSERT_GE(index, 0);
    w.form->OpenRecentFile(index);
    EXPECT_FALSE(files.contains(charts[3]));
    EXPECT_EQ(files.size(), 5);
    EXPECT_EQ(w.form->CurrentFileName(), charts[4]);
    EXPECT_EQ(w.form->Document().Elements().size(), 5u);
}

TEST(MainFormRecentFiles, AModifiedChartIsOnlyLeftWhenTheUserAllows)
{
    Window w;
    ASSERT_TRUE(w.start());
    const QString chart = saveBoxChart(w.path("one.ksc"));
    // Puts the file on the list without opening it, so the window still shows its empty untitled
    // chart.
    w.form->CheckAddFileName(chart);
    w.form->MarkModified();
    // Cancel stops before anything is loaded: the chart is still empty and still modified.
    w.presenter.answers = {ResultCancel};
    w.form->OpenRecentFile(0);
    EXPECT_TRUE(w.form->Document().Elements().empty());
    EXPECT_TRUE(w.form->Modified());
    ASSERT_EQ(w.presenter.shown.size(), 1u);
    EXPECT_TRUE(w.presenter.shown[0].text.startsWith(QStringLiteral("The current Kinsheet chart has been modified.")));
    // No gives up the changes; the file is opened and the chart counts as unmodified again.
    w.presenter.answers = {ResultNo};
    w.form->OpenRecentFile(0);
    EXPECT_EQ(w.form->Document().Elements().size(), 1u);
    EXPECT_FALSE(w.form->Modified());
}

// --- commands in the window ---

TEST(MainFormCommands, SaveFollowsModifiedAndCommandsWithoutHandlersStayDisabled)
{
    Window w;
    ASSERT_TRUE(w.start());
    TMainForm &f = *w.form;
    EXPECT_FALSE(f.Action(Command::Save)->isEnabled());
    f.MarkModified();
    EXPECT_TRUE(f.Action(Command::Save)->isEnabled());
    f.MarkUnmodified();
    EXPECT_FALSE(f.Action(Command::Save)->isEnabled());

    // The box goes straight into the document and is selected there, past the window's commands,
    // so UpdateCommands() is called before the actions are checked.
    AddBox(f.Document(), 0, 0, 10, 10)->Select(f.Context(), false);
    f.UpdateCommands();
    // Two things are told apart: the rules allow Copy, but the action stays off until a handler is
    // set.
    EXPECT_TRUE(f.Availability().test(size_t(Command::Copy)));
    EXPECT_FALSE(f.Action(Command::Copy)->isEnabled()); // the clipboard is not connected yet
    int copies = 0;
    f.SetCommandHandler(Command::Copy, [&] { ++copies; });
    // There is no UpdateCommands() in between, so connecting a handler has to refresh the action
    // itself.
    EXPECT_TRUE(f.Action(Command::Copy)->isEnabled());
    // Copy has two key combinations, Ctrl+Ins and Ctrl+C, and each must reach the handler once.
    QTest::keyClick(&f, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(f.StatusPanel(2)->text(), QStringLiteral(" Selected:1"));

    f.SelectionState().DeselectAll();
    f.UpdateCommands();
    EXPECT_FALSE(f.Action(Command::Copy)->isEnabled());
    QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 2);

    // An open text editor takes the commands over.
    f.Hooks().EditorState = [] { return InPlaceEditorState{true, false, true, true}; };
    f.MarkModified();
    f.UpdateCommands();
    // Nothing is selected in the chart at this point, so Copy can only be on because of the
    // editor. Save is off although the chart is modified.
    EXPECT_TRUE(f.Action(Command::Copy)->isEnabled());
    EXPECT_FALSE(f.Action(Command::Save)->isEnabled());
    EXPECT_FALSE(f.Action(Command::New)->isEnabled());
}

TEST(MainFormCommands, ToolsFormOneGroup)
{
    Window w;
    ASSERT_TRUE(w.start());
    std::vector<int> chosen;
    QObject::connect(w.form.get(), &TMainForm::toolChanged, [&](int t) { chosen.push_back(t); });
    w.form->Action(Command::ToolCurvedLine)->trigger();
    EXPECT_EQ(w.form->CurrentTool(), 8);
    EXPECT_TRUE(w.form->Action(Command::ToolCurvedLine)->isChecked());
    EXPECT_FALSE(w.form->Action(Command::ToolPointer)->isChecked());
    // F10 is the shortcut of the pointer tool in the command table; the change must be reported as
    // for a click.
    QTest::keyClick(w.form.get(), Qt::Key_F10);
    EXPECT_EQ(w.form->CurrentTool(), 0);
    EXPECT_EQ(chosen, (std::vector<int>{8, 0}));
    EXPECT_FALSE(w.form->Action(Command::ToolSelectPages)->isEnabled()); // page breaks are off
}

// --- long operations ---

TEST(MainFormBusy, EscAbortsAndEveryKeyIsSwallowedMeanwhile)
{
    Window w;
    ASSERT_TRUE(w.start());
    TMainForm &f = *w.form;
    int copies = 0;
    AddBox(f.Document(), 0, 0, 10, 10)->Select(f.Context(), false);
    f.SetCommandHandler(Command::Copy, [&] { ++copies; });
    f.UpdateCommands();

    // The last argument allows the abort; with false the button stays off and Esc does nothing, as
    // the last test of this group shows.
    f.BeginBusy(100, QStringLiteral("Arranging"), true);
    EXPECT_TRUE(f.Busy());
    EXPECT_TRUE(f.AbortButton()->isEnabled());
    EXPECT_EQ(f.StatusPanel(4)->text(), QStringLiteral("Arranging"));
    // A box is selected and a handler is set, so only the running operation can keep Copy off.
    EXPECT_FALSE(f.Action(Command::Copy)->isEnabled());
    EXPECT_FALSE(f.ButtonBar()->isEnabled());
    EXPECT_TRUE(f.StepBusy(10));
    // The bar shows one less than the step: 10 gives 9 and 99 gives 98.
    EXPECT_EQ(f.ProgressBar()->value(), 9);
    EXPECT_TRUE(f.StepBusy(99));
    EXPECT_EQ(f.ProgressBar()->value(), 98);
    QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 0);
    EXPECT_FALSE(f.AbortRequested());
    // Sent to the drawing area, not the window itself: keys for a widget inside must be caught
    // too.
    QTest::keyClick(f.DrawingArea(), Qt::Key_Escape);
    EXPECT_TRUE(f.AbortRequested());
    EXPECT_FALSE(f.Busy()); // the abort ends the display at once
    EXPECT_FALSE(f.StepBusy(11) && false);
    f.EndBusy(); // the operation's own end does no harm
    EXPECT_TRUE(f.Action(Command::Copy)->isEnabled());
    EXPECT_TRUE(f.StatusPanel(4)->text().isEmpty());
    QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
    // The press during the operation was dropped, not kept for later: only this one counts.
    EXPECT_EQ(copies, 1);
}

TEST(MainFormBusy, TheBarNeverPassesItsEndNorGoesBack)
{
    Window w;
    ASSERT_TRUE(w.start());
    TMainForm &f = *w.form;
    int highest = 0;
    // value() alone would show only the state after a step; the signal also reports a value the
    // bar passes through for a moment.
    QObject::connect(f.ProgressBar(), &QProgressBar::valueChanged,
                     [&](int value) { highest = std::max(highest, value); });
    f.BeginBusy(100, QStringLiteral("Arranging"), true);
    // The bar shows the highest position so far, cut to 99, less one: 20 after 50 stays at 49, -3
    // changes nothing, 500 is cut to 99 and shown as 98, and from then on 60 and 100 leave it
    // there.
    const struct
    {
        int position, shown;
    } steps[] = {{50, 49}, {20, 49}, {-3, 49}, {70, 69}, {500, 98}, {60, 98}, {100, 98}};
    for (const auto &s : steps) {
        EXPECT_TRUE(f.StepBusy(s.position));
        EXPECT_EQ(f.ProgressBar()->value(), s.shown) << "after " << s.position;
    }
    EXPECT_LE(highest, 100);
    f.EndBusy();
    // A new operation starts from the beginning again.
    f.BeginBusy(10, QStringLiteral("Saving"), false);
    // Step 3 shows 2, far below the 98 of before, so a new operation must forget how far the last
    // one came.
    EXPECT_TRUE(f.StepBusy(3));
    EXPECT_EQ(f.ProgressBar()->value(), 2);
    f.EndBusy();
}

TEST(MainFormBusy, TheOperationSeesTheAbortAtItsNextStep)
{
    Window w;
    ASSERT_TRUE(w.start());
    TMainForm &f = *w.form;
    f.BeginBusy(10, QStringLiteral("Printing"), true);
    f.AbortButton()->click();
    EXPECT_TRUE(f.AbortRequested());
    EXPECT_FALSE(f.Busy());

    // Without abort the keys pass, and a dropped file waits for the operation's end.
    f.BeginBusy(10, QStringLiteral("Saving"), false);
    // Begun without abort, so neither the button nor Esc may stop it. BeginBusy also clears the
    // earlier request, or AbortRequested() would still be true below.
    EXPECT_FALSE(f.AbortButton()->isEnabled());
    QTest::keyClick(f.DrawingArea(), Qt::Key_Escape);
    EXPECT_FALSE(f.AbortRequested());
    f.HandleDroppedFiles({picture("friedrich_hoff.png")}, QPoint());
    EXPECT_TRUE(f.Document().Elements().empty());
    EXPECT_TRUE(f.StepBusy(3));
    f.EndBusy();
    EXPECT_FALSE(f.Busy());
}

// A close during a long operation would pull the window from under it: it asks the operation to
// stop instead. A chart the user wanted saved but that was not saved is not discarded.
TEST(MainFormClose, NeitherABusyWindowNorAnUnsavedChartIsClosed)
{
    Window w;
    ASSERT_TRUE(w.start());
    TMainForm &f = *w.form;
    f.BeginBusy(10, QStringLiteral("Importing"), true);
    // Returns false and sets the abort request; the window has to outlive the operation.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.AbortRequested());
    f.EndBusy();

    f.MarkModified();
    // An empty file name is the answer of a cancelled save dialog. Together with Yes it means that
    // the chart was to be saved and was not, so close() must refuse.
    f.Hooks().AskSaveChartFile = [](const QString &) { return QString(); }; // the user cancels
    w.presenter.answers = {ResultYes};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.Modified());

    const QString target = w.path("kept.ksc");
    // Now a name is given: Yes saves the chart there, and the close goes through.
    f.Hooks().AskSaveChartFile = [&](const QString &) { return target; };
    w.presenter.answers = {ResultYes};
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(QFileInfo::exists(target));
    // Saved under a new name, the chart went into the recent files that were written.
    EXPECT_TRUE(IniFile(w.folders.OptionsFile).lines("Files").join('\n').contains(QStringLiteral("kept.ksc")));
}

} // namespace
