// Linked text in the assembled window: Update text after the family file changed, a family file
// that cannot be read, the update of a chart opened with "Auto-update text", Replace in the
// linked databases dialog and the database link of one text.
#include "editor_window.h"

#include "charts/chart_build.h"
#include "document/chart_file.h"
#include "document/chart_group.h"
#include "document/chart_text.h"
#include "editor/editor_test_support.h"
#include "familydata/ui/family_pickers.h"
#include "familydata/ui/linked_text_dialogs.h"
#include "familydata/ui/tree_link_dialog.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Applied to person 1 of family-v8.fdb this format gives the name below, which is what an updated
// text is compared with.
const QString kFormat = QStringLiteral("<GivenName> <Surname>");
const QString kPerson1 = QStringLiteral("Johann Albrecht Hoff");

// Answers the next modal dialog of the type with the steps, then presses its OK (when it is
// still open).
template<typename Dialog> void AnswerNextDialog(std::function<void(Dialog &)> steps, bool *answered)
{
    // Works from inside the event loop of the dialog, so it must be called before the action that
    // opens it. Helpers for different dialog types can wait at the same time, as each ignores a
    // modal widget of another type.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, steps, answered] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The steps may open a second dialog with its own event loop, in which a timer still
        // running would keep firing.
        poll->stop();
        poll->deleteLater();
        steps(*dialog);
        *answered = true;
        if (dialog->isVisible()) {
            auto *box = dialog->template findChild<QDialogButtonBox *>();
            // Where OK is absent or disabled the dialog is rejected instead. Otherwise it would
            // stay open and the trigger that opened it would never return.
            if (QPushButton *ok = box->button(QDialogButtonBox::Ok); ok && ok->isEnabled())
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                dialog->reject();
        }
    });
    poll->start(10);
}

// Looks a widget up by object name and reports a missing one under that name. The check is not
// fatal, so the caller still gets the null pointer back.
template<class W> W *child(QWidget &parent, const char *name)
{
    W *w = parent.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

class LinkedTextWindow : public testing::Test
{
protected:
    QTemporaryDir dir;
    test::ScriptedPresenter presenter;
    std::unique_ptr<EditorWindow> editor;

    QString path(const QString &name) const { return dir.filePath(name); }
    // The family file of the charts: a copy of a fixture, so that a test can change it.
    QString PlaceFamilyFile(const char *fixture, const QString &name = QStringLiteral("family.fdb"))
    {
        const QString file = path(name);
        // QFile::copy does not overwrite, so an earlier copy has to go first. This is how a test
        // puts another family under the same path while the chart's link stays as it was.
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable("KINSHEET_TEST_DATA") + QLatin1Char('/')
                                    + QLatin1String(fixture),
                                file));
        return file;
    }
    // Person 1's name linked to the family file, and the same name locked.
    QString SaveChartOf(const QString &family, bool autoUpdate = false)
    {
        test::TestEnv t;
        ChartDocument doc;
        doc.Settings.AutoUpdateText = autoUpdate;
        // The single entry gets index 0, which both links below refer to. The 2 is the number of
        // texts linked to it; the dialogs show it and count it down.
        doc.DatabaseLinks().push_back({family, 2, true});
        // Both texts name the same record and format and differ only in the last argument, the
        // lock. An update may therefore change the first and must leave the second.
        test::AddText(doc, QStringLiteral("old name"), 40, 40)->Link
            = TTreeLink(0, QStringLiteral("tblIR"), 1, kFormat, false);
        test::AddText(doc, QStringLiteral("kept"), 40, 100)->Link
            = TTreeLink(0, QStringLiteral("tblIR"), 1, kFormat, true);
        // The file name is fixed, so each call replaces the chart saved before it and a path kept
        // from an earlier call leads to the new content.
        const QString file = path(QStringLiteral("chart.ksc"));
        EXPECT_TRUE(SaveChart(file, doc, t.env));
        return file;
    }
    // Not part of SetUp, because most tests write their chart first and pass it as an argument. A
    // second call replaces the window by a new one.
    void Start(const QStringList &arguments = {})
    {
        // The grammar lies outside the test data folder, two levels up and then in data.
        const QString grammar
            = QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
                  .filePath(QStringLiteral("GED55.GMR"));
        editor = std::make_unique<EditorWindow>(test::FoldersIn(dir, grammar), arguments);
        form().SetPresenter(&presenter);
        // A fatal failure here leaves Start, not the test that called it.
        ASSERT_TRUE(test::ShowAndStart(form(), QSize(900, 700)));
    }
    TMainForm &form() { return editor->Form(); }
    TChartText &text(int i)
    {
        return static_cast<TChartText &>(*form().Document().Elements()[size_t(i)]);
    }
    QString undoWord() { return form().Document().History().UndoWord(); }
    // Update text with the dialog's defaults: every text, every file.
    void UpdateAll()
    {
        bool answered = false;
        // Empty steps leave the dialog as it opened, and the helper then presses OK.
        AnswerNextDialog<TUpdTxtForm>([](TUpdTxtForm &) {}, &answered);
        form().Action(Command::UpdateText)->trigger();
        EXPECT_TRUE(answered);
    }
};

TEST_F(LinkedTextWindow, UpdateTextFollowsTheFamilyFileAsOneUndoStep)
{
    // Read from the inside out: the family file is copied, a chart linked to it is saved, and the
    // window starts with that chart.
    Start({SaveChartOf(PlaceFamilyFile("family-v8.fdb"))});
    EXPECT_EQ(form().Action(Command::UpdateText)->shortcut(), QKeySequence(Qt::Key_F9));
    UpdateAll();
    EXPECT_EQ(text(0).Text, kPerson1);
    EXPECT_EQ(text(1).Text, QStringLiteral("kept")) << "a locked text stays";
    EXPECT_EQ(undoWord(), QStringLiteral("update"));
    EXPECT_TRUE(form().Modified());

    // The family file edited (here: another family put in its place).
    PlaceFamilyFile("bad-order.fdb");
    UpdateAll();
    // Record 1 of the other family has another name, so the file must have been read again at the
    // second update.
    EXPECT_NE(text(0).Text, kPerson1);
    EXPECT_TRUE(presenter.shown.empty());
    // One undo leads back to the result of the first update and not to "old name", which would
    // mean that the two had been merged.
    ASSERT_TRUE(form().Document().Undo(&form().SelectionState()));
    EXPECT_EQ(text(0).Text, kPerson1) << "each update is its own step";
}

TEST_F(LinkedTextWindow, AFamilyFileThatCannotBeReadIsNamedOnceAndChangesNothing)
{
    // The empty string stands for a family file that does not exist; the other name is a file that
    // exists but cannot be read as one.
    for (const char *fixture : {"", "not-legacy.fdb"}) {
        SCOPED_TRACE(fixture);
        // Clears away the copy left by an earlier round, so that the missing file is really
        // missing.
        QFile::remove(path(QStringLiteral("family.fdb")));
        const QString family
            = *fixture ? PlaceFamilyFile(fixture) : path(QStringLiteral("family.fdb"));
        Start({SaveChartOf(family)});
        // The presenter outlives the window of each round, so messages from before this update
        // must not be counted.
        presenter.shown.clear();
        // Selected beforehand to show that an update without effect leaves the selection untouched
        // too.
        text(0).Select(form().Context(), false);
        UpdateAll();
        EXPECT_EQ(text(0).Text, QStringLiteral("old name"));
        // Two texts are linked to the file, yet the user gets a single message about it.
        ASSERT_EQ(presenter.shown.size(), 1u) << "named once";
        EXPECT_TRUE(presenter.shown.back().text.contains(family))
            << qPrintable(presenter.shown.back().text);
        EXPECT_TRUE(presenter.shown.back().text.startsWith(
            QStringLiteral("The following linked database(s)")));
        EXPECT_TRUE(undoWord().isEmpty())
            << "no undo step is left of an update that changed nothing";
        EXPECT_FALSE(form().Modified());
        EXPECT_TRUE(text(0).isSelected()) << "the selection stays as it was";
    }
}

TEST_F(LinkedTextWindow, AChartAskingForItIsUpdatedWhenOpened)
{
    // Started without a chart, so that the charts can be opened by direct calls and their results
    // checked.
    Start();
    const QString chart = SaveChartOf(PlaceFamilyFile("family-v8.fdb"), true);
    // The result is 1 here, where the unlocked text was regenerated, and 0 in the two cases below,
    // where no text was.
    EXPECT_EQ(form().OpenChartFile(chart), 1);
    EXPECT_EQ(text(0).Text, kPerson1);
    EXPECT_TRUE(form().Modified());
    EXPECT_TRUE(undoWord().isEmpty()) << "the opened chart starts the history";

    // Without its family file the chart opens as it was saved, with the message.
    SaveChartOf(path(QStringLiteral("gone.fdb")), true);
    // The update left the chart modified; without this, opening the next one would mean giving up
    // changes.
    form().MarkUnmodified();
    EXPECT_EQ(form().OpenChartFile(chart), 0);
    EXPECT_EQ(text(0).Text, QStringLiteral("old name"));
    EXPECT_FALSE(form().Modified());
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].text.contains(path(QStringLiteral("gone.fdb"))));

    // Without the setting nothing is regenerated.
    const QString plain = SaveChartOf(PlaceFamilyFile("family-v8.fdb"), false);
    EXPECT_EQ(form().OpenChartFile(plain), 0);
    EXPECT_EQ(text(0).Text, QStringLiteral("old name"));
}

TEST_F(LinkedTextWindow, ReplacePointsAMovedFamilyFileAtItsNewPlace)
{
    // The folder "old" is never created, so the link points nowhere, as after a file has been
    // moved.
    const QString moved = path(QStringLiteral("old/family.fdb"));
    Start({SaveChartOf(moved)});
    const QString family = PlaceFamilyFile("family-v8.fdb");
    // An empty file that does exist, to show that being there is not enough for Replace.
    QFile other(path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    bool answered = false;
    AnswerNextDialog<TLinksForm>(
        [&](TLinksForm &dialog) {
            QListWidget *list = child<QListWidget>(dialog, "LinkList");
            QLineEdit *name = child<QLineEdit>(dialog, "NewName");
            QPushButton *replace = child<QPushButton>(dialog, "ReplaceButton");
            ASSERT_EQ(list->count(), 1);
            // Each entry shows the path and the number of linked texts, here the 2 stored with the
            // link.
            EXPECT_EQ(list->item(0)->text(), moved + QStringLiteral(" (2)"));
            list->setCurrentRow(0);
            EXPECT_TRUE(name->isEnabled());
            const struct
            {
                QString name;
                bool enabled;
            } cases[] = {{path(QStringLiteral("notes.txt")), false}, // not a family file
                         {moved, false}, // the same path
                         {path(QStringLiteral("elsewhere.fdb")), false}, // not there
                         {family, true}};
            // The order matters: the valid path comes last and stays in the field, so the click
            // after the loop replaces the link with it.
            for (const auto &c : cases) {
                name->setText(c.name);
                EXPECT_EQ(replace->isEnabled(), c.enabled) << qPrintable(c.name);
            }
            QTest::mouseClick(replace, Qt::LeftButton);
            EXPECT_EQ(list->item(0)->text(), family + QStringLiteral(" (2)"));
            // Closes the dialog from within the steps, so the helper finds it hidden and presses
            // nothing.
            dialog.accept();
        },
        &answered);
    form().Action(Command::LinkedDatabases)->trigger();
    ASSERT_TRUE(answered);
    // The path changes inside the same entry. The texts refer to it by index, so their own links
    // need no change.
    EXPECT_EQ(form().Document().DatabaseLinks()[0].Path, family);
    EXPECT_TRUE(form().Modified());
    EXPECT_EQ(undoWord(), QStringLiteral("tree link"));
    UpdateAll();
    EXPECT_EQ(text(0).Text, kPerson1) << "the texts now come from the new place";
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(LinkedTextWindow, TheDatabaseLinkDialogShowsAndChangesOneTextsLink)
{
    Start({SaveChartOf(PlaceFamilyFile("family-v8.fdb"))});
    form().Action(Command::SelectAll)->trigger();
    EXPECT_FALSE(form().Action(Command::DatabaseLink)->isEnabled()) << "two texts selected";
    // The selection is changed directly and not by a command, so UpdateCommands has to be called
    // before the action's state is read.
    form().SelectionState().DeselectAll();
    text(0).Select(form().Context(), false);
    form().UpdateCommands();
    ASSERT_TRUE(form().Action(Command::DatabaseLink)->isEnabled());

    // Answers for the two questions about the unknown field, in order: No to the OK pressed within
    // the steps, Yes to the OK pressed by the helper afterwards.
    presenter.answers = {ResultNo, ResultYes};
    bool answered = false;
    AnswerNextDialog<TTreeLinkForm>(
        [&](TTreeLinkForm &dialog) {
            EXPECT_EQ(dialog.Databases()->currentIndex(), 0);
            EXPECT_EQ(dialog.CodeBox()->text(), QStringLiteral("1"));
            EXPECT_EQ(dialog.RecordLine()->text(), kPerson1);
            EXPECT_EQ(dialog.DataTypes()->count(), 3) << "name, child's name, person details";
            // Switching from person to family changes what can be linked: two data types in place
            // of three, and fields such as HusbGivenName.
            QTest::mouseClick(child<QRadioButton>(dialog, "FamilyKind"), Qt::LeftButton);
            EXPECT_EQ(dialog.DataTypes()->count(), 2);
            EXPECT_TRUE(
                dialog.Fields()->findItems(QStringLiteral("HusbGivenName"), Qt::MatchExactly).size()
                == 1);
            // A code without a record empties the record line and disables the format and OK, so a
            // link to nothing cannot be accepted.
            dialog.CodeBox()->setText(QStringLiteral("999"));
            EXPECT_TRUE(dialog.RecordLine()->text().isEmpty());
            EXPECT_FALSE(dialog.FormatBox()->isEnabled()) << "no such family";
            EXPECT_FALSE(child<QPushButton>(dialog, "OKButton")->isEnabled());
            // Select opens the family picker at the code; its choice fills the code box.
            dialog.CodeBox()->setText(QStringLiteral("2"));
            bool picked = false;
            // The inner helper must be waiting before Select is clicked, since that click returns
            // only when the picker is closed. The helper's OK then carries code 3 back.
            AnswerNextDialog<TRecordPicker>(
                [](TRecordPicker &picker) {
                    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select family"));
                    EXPECT_EQ(picker.CurrentKey(), 2) << "opened at the code";
                    picker.CodeBox()->setText(QStringLiteral("3"));
                },
                &picked);
            QTest::mouseClick(child<QPushButton>(dialog, "SelectButton"), Qt::LeftButton);
            EXPECT_TRUE(picked);
            EXPECT_EQ(dialog.CodeBox()->text(), QStringLiteral("3"));
            EXPECT_TRUE(dialog.RecordLine()->text().startsWith(QStringLiteral("Friedrich Wilhelm")))
                << qPrintable(dialog.RecordLine()->text());
            // An unknown field is questioned; No keeps the dialog open, Yes accepts it.
            dialog.FormatBox()->setPlainText(QStringLiteral("<HusbGivenName> <Nonsense>"));
            // This OK meets the first answer, No, so the dialog must still be there for the format
            // to be corrected.
            QTest::mouseClick(child<QPushButton>(dialog, "OKButton"), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            // Still holds the unknown field, so the helper's OK raises the question again and gets
            // Yes. The line break typed here as a single newline is stored as carriage return and
            // newline.
            dialog.FormatBox()->setPlainText(QStringLiteral("<HusbGivenName>\n<Nonsense>"));
        },
        &answered);
    form().Action(Command::DatabaseLink)->trigger();
    ASSERT_TRUE(answered);
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_TRUE(presenter.shown[0].text.startsWith(
        QStringLiteral("The Import Format is currently invalid")));
    const TTreeLink &link = text(0).Link;
    // The link has moved from the person table tblIR to the family table tblMR, and the record is
    // the one chosen in the picker.
    EXPECT_EQ(link.TableName, QStringLiteral("tblMR"));
    EXPECT_EQ(link.RecordId, 3);
    EXPECT_EQ(link.ImportFormat, QStringLiteral("<HusbGivenName>\r\n<Nonsense>"));
    EXPECT_EQ(text(0).Text, QStringLiteral("old name")) << "the text waits for the next update";
    EXPECT_EQ(undoWord(), QStringLiteral("tree link"));
    // The count stays 2, because the text changed its record but not its database.
    EXPECT_EQ(form().Document().DatabaseLinks()[0].LinkCount, 2);

    // Cleared, the link no longer counts.
    answered = false;
    AnswerNextDialog<TTreeLinkForm>(
        [](TTreeLinkForm &dialog) {
            QTest::mouseClick(child<QPushButton>(dialog, "ClearButton"), Qt::LeftButton);
        },
        &answered);
    form().Action(Command::DatabaseLink)->trigger();
    ASSERT_TRUE(answered);
    // An index of -1 marks a text without a link. The count drops from 2 to 1, leaving the locked
    // text, and the words on the chart stay.
    EXPECT_EQ(text(0).Link.DatabaseIndex, -1);
    EXPECT_EQ(form().Document().DatabaseLinks()[0].LinkCount, 1);
    EXPECT_EQ(text(0).Text, QStringLiteral("old name"));
}

// Answers No when asked about the grid spacing, so the import can run with no one at the screen.
class KeepGrid final : public GridQuestion
{
public:
    int AskGridSpacing(const QString &, const QString &, bool &) override { return ResultNo; }
};

TEST_F(LinkedTextWindow, TextsOfAnImportedGedcomFileComeFromTheWorkingDatabase)
{
    Start();
    KeepGrid grid;
    form().Hooks().Grid = &grid;
    // Chooses record 1 as the root at once, in place of asking the user for a person.
    form().Hooks().ChooseRoot
        = [](FamilySource &, ChartKind, qint64) { return std::optional<qint64>(1); };
    const QString ged = path(QStringLiteral("Holm.ged"));
    QFile f(ged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The smallest complete family: Anders and Birgit Holm's household with their child Carl, tied
    // together by the one FAM record.
    f.write("0 HEAD\n1 CHAR UTF-8\n"
            "0 @A@ INDI\n1 NAME Anders /Holm/\n1 SEX M\n1 FAMS @F1@\n"
            "0 @B@ INDI\n1 NAME Birgit /Vik/\n1 SEX F\n1 FAMS @F1@\n"
            "0 @C@ INDI\n1 NAME Carl /Holm/\n1 SEX M\n1 FAMC @F1@\n"
            "0 @F1@ FAM\n1 HUSB @A@\n1 WIFE @B@\n1 CHIL @C@\n0 TRLR\n");
    f.close();
    ASSERT_TRUE(form().ImportGedcom(ged, 0, 1, false));
    // Every linked text typed over, then updated back from the imported file.
    std::vector<std::pair<TChartText *, QString>> linked;
    // A std::function captured by reference, so that it can call itself for the members of a
    // group, however deeply the groups are nested.
    std::function<void(TChartElement &)> collect = [&](TChartElement &e) {
        if (e.ElementType == TChartElement::GroupType)
            for (auto &m : static_cast<TChartGroup &>(e).Members)
                collect(*m);
        else if (e.ElementType == TChartElement::TextType
                 && static_cast<TChartText &>(e).Link.DatabaseIndex >= 0)
            linked.emplace_back(static_cast<TChartText *>(&e), static_cast<TChartText &>(e).Text);
    };
    for (auto &e : form().Document().Elements())
        collect(*e);
    // At least one text for each of the three persons. The check also keeps the loops below from
    // passing on an empty list.
    ASSERT_GE(linked.size(), 3u);
    for (auto &[text, was] : linked)
        text->Text = QStringLiteral("typed over");
    form().SelectionState().DeselectAll();
    UpdateAll();
    // The pointers were taken before the update, so this relies on the texts being changed in
    // place and not replaced by new elements.
    for (auto &[text, was] : linked)
        EXPECT_EQ(text->Text, was);
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(undoWord(), QStringLiteral("update"));
}

} // namespace
