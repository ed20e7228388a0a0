// Files handed over by the desktop: a chart, a GEDCOM file or a family file opened from the file
// manager (paths or file:// URLs, one or several) reach the window; GEDCOM and family files ask
// which chart to build; anything else is refused with the reason.
#include "editor_window.h"
#include "startup_files.h"

#include "charts/ui/root_selection_dialog.h"
#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "gedcom/ui/gedcom_dialogs.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Checks first how command-line arguments are sorted into a startup request, then what a real
// editor window does with them. Small chart, GEDCOM and text files are written into temporary
// folders, this helper writing raw bytes and returning the full path. The window tests go through
// DesktopStart, which replaces the editor's other questions with fixed answers, while a polling
// timer lets the test click through the real tree question. The results are read from the
// document, the messages recorded and the list of files passed to new windows.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

// Writes a valid chart with a single box to the path as given, whatever its extension, so a test
// can also have a chart under a foreign name.
QString SaveChartAt(const QString &path)
{
    test::TestEnv t;
    ChartDocument doc;
    test::AddBox(doc, 0, 0, 10, 10);
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

// Two people joined by one family, father and child, so that a tree built from them has more than
// one element.
const QByteArray kGedcom = "0 HEAD\n1 CHAR UTF-8\n0 @A@ INDI\n1 NAME Anders /Holm/\n1 FAMS @F@\n"
                           "0 @B@ INDI\n1 NAME Birgit /Holm/\n1 FAMC @F@\n"
                           "0 @F@ FAM\n1 HUSB @A@\n1 CHIL @B@\n0 TRLR\n";

TEST(DesktopArguments, FilesAndAddressesAreSortedByWhatTheyHold)
{
    QTemporaryDir dir;
    const QString chart = SaveChartAt(dir.filePath(QStringLiteral("My Tree.ksc")));
    // The extension says nothing here, so only the content can show that it is a chart.
    const QString renamed = SaveChartAt(dir.filePath(QStringLiteral("tree.backup")));
    const QString ged = WriteFile(dir, QStringLiteral("Holm.GED"), kGedcom);
    // Neither the name nor the very first bytes help: there is no extension, and a UTF-8 byte
    // order mark stands before the header.
    const QString gedByContent = WriteFile(dir, QStringLiteral("export"), "\xEF\xBB\xBF" + kGedcom);
    const QString notes = WriteFile(dir, QStringLiteral("notes.txt"), "shopping list");
    const QString url = QUrl::fromLocalFile(chart).toString(QUrl::FullyEncoded);
    // Makes sure that the address really holds an encoded space, or the first case would not test
    // the decoding.
    ASSERT_TRUE(url.contains(QLatin1String("%20")));
    using R = StartupRequest;
    struct Case
    {
        QStringList args;
        R::Action what;
        QString file;
        QStringList others;
    };
    // The .FDB path does not exist and is still accepted, so its extension is enough, in capitals
    // too. With several arguments the first file decides the action, "-d" is dropped and the rest
    // are passed on unjudged, even the notes that would be refused alone. A refused path is kept
    // as the file, while an address that names no local file leaves it empty.
    const Case cases[] = {
        {{url}, R::OpenChartFile, chart, {}},
        {{renamed}, R::OpenChartFile, renamed, {}}, // a chart under another name
        {{ged}, R::AskTreeKind, ged, {}},
        {{gedByContent}, R::AskTreeKind, gedByContent, {}},
        {{QStringLiteral("/x/Family.FDB")}, R::AskTreeKind, QStringLiteral("/x/Family.FDB"), {}},
        {{url, ged, QStringLiteral("-d"), notes}, R::OpenChartFile, chart, {ged, notes}},
        {{notes}, R::Refuse, notes, {}},
        {{QStringLiteral("/nowhere/at-all")}, R::Refuse, QStringLiteral("/nowhere/at-all"), {}},
        {{QStringLiteral("https://example.com/Holm.ged")}, R::Refuse, {}, {}},
        {{QStringLiteral("file://%zz/Holm.ged")}, R::Refuse, {}, {}},
        {{QStringLiteral("file:")}, R::Refuse, {}, {}},
        // The options of scripts take a URL too, and refuse what names no file.
        {{QStringLiteral("-a"), QUrl::fromLocalFile(ged).toString()}, R::ImportGedcom, ged, {}},
        {{QStringLiteral("-a"), QStringLiteral("https://example.com/x.ged")}, R::Refuse, {}, {}},
    };
    for (const Case &c : cases) {
        const R r = ParseCommandLine(c.args);
        const std::string label = c.args.join(' ').toStdString();
        EXPECT_EQ(r.What, c.what) << label;
        EXPECT_EQ(r.File, c.file) << label;
        EXPECT_EQ(r.OtherFiles, c.others) << label;
        // A problem text must be there exactly when the request is refused.
        EXPECT_EQ(r.Problem.isEmpty(), c.what != R::Refuse) << label;
        // Only a refusal that names a file has to mention the chart extension; the one for a web
        // address is checked below to quote that address.
        if (c.what == R::Refuse && !c.file.isEmpty()) {
            EXPECT_TRUE(r.Problem.contains(QLatin1String(".ksc"))) << qPrintable(r.Problem);
        }
    }
    EXPECT_TRUE(ParseCommandLine({QStringLiteral("https://example.com/Holm.ged")})
                    .Problem.contains(QLatin1String("https://example.com/Holm.ged")));
}

// Accepts the import options without changing the settings passed in, so the import runs on
// without a dialog.
class Confirming final : public GedcomImportUi
{
public:
    bool ConfirmOptions(const QStringList &, const QString &, bool, GedcomImportSettings &) override
    {
        return true;
    }
    void ShowStatistics(const GedcomImportResult &) override { }
};

// Answers No to the grid question, so that no dialog holds up the start.
class NoGrid final : public GridQuestion
{
public:
    int AskGridSpacing(const QString &, const QString &, bool &) override { return ResultNo; }
};

// The editor as the desktop starts it, with the given arguments; the chart options pick root.
struct DesktopStart
{
    // The order of the members matters: they are destroyed from the last to the first, so the
    // editor goes before the presenter, the import answers and the grid answers its form points
    // to, and before its folder.
    QTemporaryDir dir;
    test::ScriptedPresenter presenter;
    Confirming importUi;
    NoGrid grid;
    std::unique_ptr<EditorWindow> editor;
    QStringList newWindows;
    std::optional<int> askedKind; // the kind the tree question was answered with, if asked

    // Creates the window, puts the fixed answers in place and only then shows and starts it, since
    // the start may already ask. The answer callback runs while the tree question is open and has
    // to close it, or the start does not return.
    TMainForm &start(const QStringList &args,
                     std::function<void(GedcomTreeQuestionDialog &)> answer)
    {
        const QString grammar
            = QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
                  .filePath(QStringLiteral("GED55.GMR"));
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir, grammar), args);
        TMainForm &form = editor->Form();
        form.SetPresenter(&presenter);
        form.Hooks().ImportUi = &importUi;
        form.Hooks().Grid = &grid;
        // Picks the first person in Rin order as root, or none if the source has no people.
        form.Hooks().ChooseRoot = [](FamilySource &source, ChartKind, qint64) {
            const auto people = source.PersonList(PersonSort::Rin);
            return people.empty() ? std::optional<qint64>() : people.front().Idir;
        };
        // Notes the file instead of opening a second window.
        form.Hooks().OpenInNewWindow = [this](const QString &file) { newWindows << file; };
        // The real tree question, answered with the mouse.
        QObject guard;
        // The timers call poll, a local variable, by reference. With guard as their context
        // object, a timer still pending when this function returns is dropped instead of calling
        // into dead locals.
        std::function<void()> poll = [&] {
            if (auto *dialog
                = qobject_cast<GedcomTreeQuestionDialog *>(QApplication::activeModalWidget())) {
                answer(*dialog);
                // Not started again after an answer, so one start answers at most one question.
                return;
            }
            QTimer::singleShot(20, &guard, poll);
        };
        // Has to be queued before the window starts: the question is modal and blocks there, and
        // only its own event loop then runs the timer.
        QTimer::singleShot(0, &guard, poll);
        EXPECT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
        return form;
    }
};

// Picks the radio button with the given object name, then clicks OK, or Cancel if ok is false.
void Choose(GedcomTreeQuestionDialog &dialog, const char *kind, bool ok = true)
{
    auto *radio = dialog.findChild<QRadioButton *>(QLatin1String(kind));
    ASSERT_NE(radio, nullptr);
    // A radio button reacts only on its indicator and text, and in a wide one the centre may lie
    // beyond both, so the click goes near the left edge.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        // Button texts may hold an ampersand for the keyboard shortcut, which has to go before
        // comparing.
        const QString text = button->text().remove(QLatin1Char('&'));
        if (text == (ok ? QStringLiteral("OK") : QStringLiteral("Cancel"))) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button";
}

TEST(DesktopStartWindow, AGedcomAddressAsksForTheTreeAndBuildsIt)
{
    DesktopStart s;
    const QString ged = WriteFile(s.dir, QStringLiteral("Holm Family.ged"), kGedcom);
    QString question;
    TMainForm &form
        = s.start({QUrl::fromLocalFile(ged).toString()}, [&](GedcomTreeQuestionDialog &d) {
              // Read before answering, because the label belongs to the dialog.
              if (auto *label = d.findChild<QLabel *>())
                  question = label->text();
              Choose(d, "ancestralTree");
          });
    EXPECT_TRUE(question.contains(QLatin1String("Holm Family.ged"))) << qPrintable(question);
    EXPECT_GT(form.Document().Elements().size(), 1u);
    // The command's text shows both which tree was built and from which file.
    EXPECT_EQ(form.Action(Command::PreviousImport)->text(),
              QStringLiteral("Ancestral tree from Holm Family.ged"));
    EXPECT_TRUE(s.presenter.shown.empty());
}

TEST(DesktopStartWindow, AFamilyFileAsksForTheTreeAndBuildsIt)
{
    DesktopStart s;
    const QString fdb
        = qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/family-v8.fdb");
    TMainForm &form = s.start({fdb}, [](GedcomTreeQuestionDialog &d) { Choose(d, "wheelChart"); });
    EXPECT_GT(form.Document().Elements().size(), 1u);
    EXPECT_EQ(form.Action(Command::PreviousImport)->text(),
              QStringLiteral("Wheel chart from family-v8.fdb"));
}

TEST(DesktopStartWindow, ACancelledTreeQuestionBuildsNothing)
{
    DesktopStart s;
    const QString ged = WriteFile(s.dir, QStringLiteral("Holm.ged"), kGedcom);
    // A kind is picked before Cancel is clicked, so the test also shows that the choice is
    // discarded.
    TMainForm &form
        = s.start({ged}, [](GedcomTreeQuestionDialog &d) { Choose(d, "wheelChart", false); });
    EXPECT_TRUE(form.Document().Elements().empty());
    EXPECT_FALSE(form.Modified());
    EXPECT_TRUE(s.presenter.shown.empty());
}

TEST(DesktopStartWindow, SeveralFilesOpenTheFirstHereAndTheRestInWindowsOfTheirOwn)
{
    DesktopStart s;
    const QString chart = SaveChartAt(s.dir.filePath(QStringLiteral("first.ksc")));
    const QString ged = WriteFile(s.dir, QStringLiteral("Holm.ged"), kGedcom);
    TMainForm &form
        = s.start({QUrl::fromLocalFile(chart).toString(), QUrl::fromLocalFile(ged).toString()},
                  [](GedcomTreeQuestionDialog &) { ADD_FAILURE() << "asked here"; });
    EXPECT_EQ(form.CurrentFileName(), chart);
    // The address has become a plain path by the time it is passed on.
    EXPECT_EQ(s.newWindows, QStringList {ged});
}

TEST(DesktopStartWindow, AFileOfAnotherKindOrABrokenAddressIsRefusedWithTheReason)
{
    for (const QString &argument :
         {QStringLiteral("notes.txt"), QStringLiteral("file://%zz/x.ged")}) {
        // A fresh start for each argument, so the recorded messages belong to that argument alone.
        DesktopStart s;
        // The address goes in as it stands, while the plain name first needs a real file whose
        // content can be judged.
        const QString arg = argument.startsWith(QLatin1String("file:"))
            ? argument
            : WriteFile(s.dir, argument, "shopping list");
        TMainForm &form
            = s.start({arg}, [](GedcomTreeQuestionDialog &) { ADD_FAILURE() << "asked"; });
        // Stops here unless there is exactly one message, since the next checks read the first
        // entry.
        ASSERT_EQ(s.presenter.shown.size(), 1u) << qPrintable(argument);
        EXPECT_EQ(s.presenter.shown[0].kind, MsgError);
        EXPECT_TRUE(s.presenter.shown[0].text.contains(argument))
            << qPrintable(s.presenter.shown[0].text);
        EXPECT_TRUE(form.Document().Elements().empty());
        EXPECT_TRUE(form.CurrentFileName().isEmpty());
    }
}

} // namespace
