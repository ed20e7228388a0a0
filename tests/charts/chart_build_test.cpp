// A whole chart build: the grid question and its answers, the start point, the statistics box,
// the undo step, and an abort from the progress display.
#include "chart_fixture.h"

#include "document/chart_shape.h"
#include "familydata/gedcom_source.h"

#include "../gedcom/unicode_family.h"

using namespace kinsheet;

namespace {

// Stands in for the user at the grid question: it gives the preset answer and keeps what it was
// asked, so a test can check the wording and the number of calls.
class ScriptedGrid final : public GridQuestion
{
public:
    int answer = ResultYes;
    // Copied to dontAsk on every call, so false clears the caller's flag and does not just leave
    // it alone.
    bool tick = false;
    // Counts over the life of the object; a test that reuses one instance sets it back to 0
    // itself.
    int asked = 0;
    QString question, option;
    int AskGridSpacing(const QString &q, const QString &o, bool &dontAsk) override
    {
        ++asked;
        question = q;
        option = o;
        dontAsk = tick;
        return answer;
    }
};

// A line of generations far deeper than any family: person i is married in marriage i, whose
// only child is person i + 1. With loopTo, the last person's child is person loopTo again, who
// thereby is their own ancestor.
class ChainSource final : public FamilySource
{
public:
    // Persons run from 1 to length. A loopTo of 0 means no loop, which works as a marker because
    // ids start at 1.
    explicit ChainSource(qint64 length, qint64 loopTo = 0) : m_length(length), m_loopTo(loopTo)
    {
        m_person = std::make_shared<TableSchema>(QStringLiteral("tblIR"), QStringList{"IDIR", "GivenName", "Surname", "Gender"},
                                                 std::vector<bool>{});
    }
    QString Path() const override { return QStringLiteral("chain"); }
    int LegacyVersion() const override { return 8; }
    std::shared_ptr<const TableSchema> Schema(QStringView table) override { return table == u"tblIR" ? m_person : nullptr; }
    qint64 exhaustAt = 0; // reading this person fails as an allocation that finds no memory

    // The exhaustAt check comes first, so the throw does not depend on the table asked for. Any
    // table but tblIR and any id outside 1 to m_length gives an empty record, so marriages carry
    // no details.
    FamilyRecord Record(QStringView table, qint64 id) override
    {
        if (exhaustAt > 0 && id == exhaustAt)
            throw std::bad_alloc();
        if (table != u"tblIR" || id < 1 || id > m_length)
            return {};
        // The values follow the field order of the schema made in the constructor. Person 2
        // becomes "Gen 2" and "Line", which the loop test looks for as "Gen 2 Line".
        return FamilyRecord(m_person, {id, QStringLiteral("Gen %1").arg(id), QStringLiteral("Line"), 0});
    }
    std::vector<OrderedId> Marriages(qint64 person, bool) override
    {
        // A marriage has the id of its husband. The last person is married only when there is a
        // loop: length 5 gives marriages 1 to 4, and with loopTo 2 also marriage 5.
        return person < m_length || (m_loopTo > 0 && person == m_length) ? std::vector<OrderedId>{{person, 1}}
                                                                         : std::vector<OrderedId>{};
    }
    std::vector<OrderedId> Children(qint64 marriage) override
    {
        // With length 5 and loopTo 2, marriage 3 has child 4 and marriage 5 has child 2.
        return {{marriage == m_length && m_loopTo > 0 ? m_loopTo : marriage + 1, 1}};
    }
    // There is never a wife, so each generation holds one person and the number of nodes equals
    // the number of generations as long as nothing repeats.
    qint64 FindSpouse(qint64 marriage, bool husband) override { return husband ? marriage : 0; }
    qint64 FindParentFamily(qint64 person) override
    {
        // The way back from Children: person 4 comes from marriage 3, and person 1 gets 0, no
        // family. With length 5 and loopTo 2, person 2 comes from marriage 5 instead of 1, so a
        // walk up from 5 meets 5 again and never reaches 1.
        return person == m_loopTo && m_loopTo > 0 ? m_length : person - 1;
    }
    int CountChildren(qint64) override { return 1; }
    bool IsPrivateRecord(qint64, QStringView, bool) override { return false; }
    std::vector<qint64> Events(OwnerKind, qint64, bool) override { return {}; }
    std::vector<PictureRow> Pictures(OwnerKind, qint64) override { return {}; }
    std::vector<PersonListRow> PersonList(PersonSort) override { return {}; }
    std::vector<FamilyListRow> FamilyList(FamilySort) override { return {}; }

private:
    qint64 m_length;
    qint64 m_loopTo;
    std::shared_ptr<TableSchema> m_person;
};

class ChartBuildTest : public kinsheet::test::ChartFixture
{
protected:
    // Builds the descendants of person 1 of the fixture family. The tests that use it differ only
    // in the tweak to the request, the grid answer and the progress display.
    ChartBuildResult Descendant(const std::function<void(ChartBuildRequest &)> &tweak = {}, GridQuestion *grid = nullptr,
                                BusyMonitor *busy = nullptr)
    {
        return BuildOf(ChartKind::Descendant, QStringLiteral("family-v8.fdb"), 1, tweak, grid, busy);
    }
    // The smallest left and top of the chart's elements.
    TPoint TopLeft() const
    {
        // Starting from INT_MAX lets the first element set both values; on an empty chart both
        // stay INT_MAX. The two minima may come from different elements.
        TPoint p{INT_MAX, INT_MAX};
        for (const auto &e : chart->Elements()) {
            p.x = std::min(p.x, e->Left);
            p.y = std::min(p.y, e->Top);
        }
        return p;
    }
};

TEST_F(ChartBuildTest, TheGridQuestionDecidesTheSpacing)
{
    auto gridOn = [](ChartBuildRequest &r) { r.GridOn = true; };
    ScriptedGrid grid;

    // Cancel gives up the whole build: Built is false, no element is made and the spacing stays as
    // it was. No, further down, refuses only the new spacing and still builds.
    grid.answer = ResultCancel;
    ChartBuildResult r = Descendant(gridOn, &grid);
    EXPECT_FALSE(r.Built);
    EXPECT_TRUE(chart->Elements().empty());
    EXPECT_EQ(chart->Settings.GridY, 20);
    EXPECT_EQ(grid.question, QStringLiteral("Do you want to change the grid's vertical spacing to match the import fonts?"));
    EXPECT_EQ(grid.option, QStringLiteral("Don't ask me this question again. Always match the grid spacing."));

    grid.answer = ResultNo;
    r = Descendant(gridOn, &grid);
    EXPECT_TRUE(r.Built);
    EXPECT_EQ(chart->Settings.GridY, 20);
    // Six grid steps of 20 put the top at 120, where a build without a grid starts at 100.
    EXPECT_EQ(TopLeft().y, 6 * 20) << "the start point follows the grid";
    EXPECT_EQ(TopLeft().x % 20, 0);

    grid.answer = ResultYes;
    grid.tick = true;
    r = Descendant(gridOn, &grid);
    // The expected spacing is worked out from the same import fonts instead of being written as a
    // number, because measured font heights differ between systems.
    const LayoutUnits measured = ComputeLayoutUnits(options.Import.NamesFont, options.Import.DetailsFont, true, 1, false, 20, 20);
    EXPECT_EQ(chart->Settings.GridY, measured.R);
    EXPECT_EQ(r.GridY, measured.R);
    // This is the tick set above, handed on through dontAsk; the caller learns from the result
    // that it should not ask again.
    EXPECT_TRUE(r.StopAskingGrid);

    // Without the query the spacing is matched without asking.
    grid.asked = 0;
    // The grid object still holds the answer Yes, so only the count of 0 shows that the new
    // spacing came without a question.
    Descendant([](ChartBuildRequest &req) {
        req.GridOn = true;
        req.QueryGrid = false;
    }, &grid);
    EXPECT_EQ(grid.asked, 0);
    EXPECT_EQ(chart->Settings.GridY, measured.R);
}

TEST_F(ChartBuildTest, WithoutGridTheTreeStartsAtTheDefaultPoint)
{
    ScriptedGrid grid;
    const ChartBuildResult r = Descendant({}, &grid);
    EXPECT_EQ(grid.asked, 0);
    EXPECT_EQ(r.Persons, 27 + 14 + 1) << "expanded persons and spouses";
    EXPECT_EQ(TopLeft().y, 100);
    EXPECT_GE(TopLeft().x, 30);
    // Everything made is selected, and one undo step takes it all back.
    EXPECT_EQ(size_t(selection.SelectedTopLevel().size()), chart->Elements().size());
    // Undo is called once, so a build recorded as several steps would leave elements behind and
    // fail the next check.
    EXPECT_TRUE(chart->Undo(&selection));
    EXPECT_TRUE(chart->Elements().empty());
}

TEST_F(ChartBuildTest, TheStatisticsBoxSumsUpTheChart)
{
    const QDate today(2026, 12, 21);
    // The date line of the box follows the default locale, so the locale is fixed here; 21
    // December 2026 then reads 12/21/2026 on any machine.
    const test::ScopedDefaultLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    const ChartBuildResult r = Descendant([&](ChartBuildRequest &req) {
        req.Statistics = true;
        req.StatisticsLines = {QStringLiteral("Hoff family"), QStringLiteral("")};
        // The date comes in with the request instead of from the clock, which keeps the expected
        // text the same on every day.
        req.Today = today;
    });
    // One group: the user's text, then the figures, in a rectangle behind them.
    const TChartGroup *found = nullptr;
    // The statistics group is known by a direct member text that starts with "Source file: ".
    // Texts in nested groups are not looked at.
    for (const auto &e : chart->Elements())
        if (e->ElementType == TChartElement::GroupType)
            for (const auto &m : static_cast<const TChartGroup &>(*e).Members)
                if (m->ElementType == TChartElement::TextType
                    && static_cast<const TChartText &>(*m).Text.startsWith(QStringLiteral("Source file: ")))
                    found = static_cast<const TChartGroup *>(e.get());
    ASSERT_NE(found, nullptr);
    const TChartGroup &box = *found;
    // The rectangle, one user line and five figures make seven. The empty second user line gets no
    // text element of its own.
    ASSERT_EQ(box.Members.size(), 7u);
    // The rectangle has to be the first member, as it lies behind the texts; the loop below
    // therefore starts at 1.
    EXPECT_EQ(box.Members[0]->ElementType, TChartElement::ShapeType);
    QStringList texts;
    for (size_t i = 1; i < box.Members.size(); ++i)
        texts << static_cast<const TChartText &>(*box.Members[i]).Text;
    EXPECT_EQ(texts,
              (QStringList {
                  QStringLiteral("Hoff family"), QStringLiteral("Source file: family-v8.fdb"),
                  QStringLiteral("Date: 12/21/2026"), QStringLiteral("People: %1").arg(r.Persons),
                  QStringLiteral("Families: 18"), QStringLiteral("Generations: 6")}));
    // Below the tree, with a gap of a row after the user's text.
    qint32 treeBottom = 0;
    // The box itself is left out, since its own bottom edge would otherwise count as the tree's
    // and its top could never lie below that.
    for (const auto &e : chart->Elements())
        if (e.get() != &box)
            treeBottom = std::max(treeBottom, e->Top + e->Height);
    EXPECT_GT(box.Top, treeBottom);
    EXPECT_GT(box.Members[2]->Top, box.Members[1]->Top + box.Members[1]->Height);
    const auto &rect = *box.Members[0];
    // The rectangle starts 10 units to the left of and above the first text.
    EXPECT_EQ(rect.Left, box.Members[1]->Left - 10);
    EXPECT_EQ(rect.Top, box.Members[1]->Top - 10);
}

TEST_F(ChartBuildTest, AnAbortKeepsWhatWasBuilt)
{
    test::RecordingBusyMonitor busy;
    busy.abortAt = 5;
    const ChartBuildResult r
        = Descendant([](ChartBuildRequest &q) { q.ProgressMaximum = 1000; }, nullptr, &busy);
    EXPECT_TRUE(r.Aborted);
    // An abort is not a failure: Built and Aborted are both true and the part made so far stays,
    // unlike a Cancel at the grid question.
    EXPECT_TRUE(r.Built);
    EXPECT_FALSE(chart->Elements().empty());
    // The full build of this root counts 42 persons, so fewer than 30 nodes shows that the walk
    // was cut short.
    EXPECT_LT(r.PersonNodes, 30);
    EXPECT_EQ(busy.begun, 1);
    // The display has to be closed on the abort path as well, exactly as often as it was opened.
    EXPECT_EQ(busy.ended, 1);
    EXPECT_EQ(busy.message, QStringLiteral("Arranging descendant tree"));
}

// A person who is their own ancestor: each line stops where the person comes round again,
// marked as a duplicate whatever the option for duplicates says, and the loop is said once.
TEST_F(ChartBuildTest, ALoopInTheFamilyDataStopsAtTheFirstRepeat)
{
    ChainSource loop(5, 2); // 1 -> 2 -> 3 -> 4 -> 5 -> 2 -> ...
    for (const bool flag : {false, true}) {
        // Down from 1 the line comes round at 2; up from 5 at 5 itself.
        const struct
        {
            ChartKind kind;
            qint64 root;
            const char *repeated;
        } cases[] = {{ChartKind::Descendant, 1, "Gen 2 Line"}, {ChartKind::Ancestral, 5, "Gen 5 Line"}};
        for (const auto &[kind, root, repeated] : cases) {
            SCOPED_TRACE(testing::Message() << "flag " << flag << " kind " << int(kind));
            // Each case gets a new chart and an empty message list, so the counts below belong to
            // this build alone.
            chart = std::make_unique<ChartDocument>();
            m_presenter.shown.clear();
            ChartBuildRequest request = ChartBuildRequestFrom(options, Tables(), kind, root, QStringLiteral("loop.fdb"));
            request.Style.FlagDuplicates = flag;
            const ChartBuildResult r = BuildChart(*chart, ctx, loop, templates, Tables(), request, nullptr,
                                                  &m_presenter, nullptr);
            ASSERT_TRUE(r.Built);
            // Down from 1 the walk gives 1, 2, 3, 4, 5 and the repeated 2, six nodes; up from 5 it
            // gives 5, 4, 3, 2 and the repeated 5, five nodes. A second round would go past 7.
            EXPECT_LE(r.PersonNodes, 7) << "the loop was followed";
            int loops = 0;
            for (const auto &m : m_presenter.shown)
                loops += m.text.contains(QStringLiteral("holds a loop")) ? 1 : 0;
            EXPECT_EQ(loops, 1);
            const auto said = std::find_if(m_presenter.shown.begin(), m_presenter.shown.end(),
                                           [](const auto &m) { return m.text.contains(QStringLiteral("loop")); });
            ASSERT_NE(said, m_presenter.shown.end());
            // The message has to name the person at whom the line comes round, who differs with
            // the direction: 2 going down, 5 going up.
            EXPECT_TRUE(said->text.contains(QLatin1String(repeated))) << qPrintable(said->text);
        }
    }
}

// The bar's maximum comes from a guess at the number of nodes; however far the walk misses it,
// the positions stay within the bar and never go back.
TEST_F(ChartBuildTest, ProgressStaysWithinTheBarWhateverTheGuess)
{
    ChainSource chain(400);
    struct Case
    {
        ChartKind kind;
        qint64 root;
        // The chain has 400 nodes, so 1 and 10 are far too low and 100000 is far too high.
        int guess;
    } const cases[] = {{ChartKind::Descendant, 1, 10},
                       {ChartKind::Descendant, 1, 1},
                       {ChartKind::Ancestral, 400, 10},
                       {ChartKind::Descendant, 1, 100000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " guess " << c.guess);
        chart = std::make_unique<ChartDocument>();
        ChartBuildRequest request
            = ChartBuildRequestFrom(options, Tables(), c.kind, c.root, QStringLiteral("chain.fdb"));
        // Set after ChartBuildRequestFrom, so that the guess of the case replaces whatever the
        // request came with.
        request.ProgressMaximum = c.guess;
        test::RecordingBusyMonitor busy;
        const ChartBuildResult r = BuildChart(*chart, ctx, chain, templates, Tables(), request,
                                              &busy, &m_presenter, nullptr);
        ASSERT_TRUE(r.Built);
        // All 400 persons must be reached, or the progress checks would say nothing about a guess
        // that was missed.
        ASSERT_EQ(r.PersonNodes, 400);
        ASSERT_FALSE(busy.positions.empty());
        EXPECT_GE(busy.positions.front(), 0);
        // Equal neighbours pass is_sorted, so the bar may stand still but not go back.
        EXPECT_TRUE(std::is_sorted(busy.positions.begin(), busy.positions.end()));
        EXPECT_LE(*std::max_element(busy.positions.begin(), busy.positions.end()), busy.maximum);
        // Counting one step for each node would end at 400 of 100000, or 0.4 percent, for the high
        // guess; the last position must reach nine tenths all the same.
        EXPECT_GE(busy.positions.back(), busy.maximum * 9 / 10) << "the bar ends near full";
    }
}

TEST_F(ChartBuildTest, AWheelSwitchesSnappingOffAndDrawsItsSpokesOverTheRings)
{
    ScriptedGrid grid;
    const ChartBuildResult r = BuildOf(ChartKind::Wheel, QStringLiteral("family-v8.fdb"), 40, [](ChartBuildRequest &req) {
        // The grid is asked for on purpose: a wheel has to turn it off, report that in
        // GridSwitchedOff and skip the spacing question.
        req.GridOn = true;
        req.Style.Boxed = true;
        req.Style.JoinLines = true;
    }, &grid);
    EXPECT_TRUE(r.Built);
    EXPECT_TRUE(r.GridSwitchedOff);
    EXPECT_EQ(grid.asked, 0);
    // The same 17 nodes as the ancestral tree of person 40, since a wheel shows the same
    // ancestors.
    EXPECT_EQ(r.PersonNodes, 17);
    // The rings group holds the circles first, then the spokes, so that filled rings do not
    // hide them.
    const TChartGroup *rings = nullptr;
    // The rings group is known by its first member being an ellipse. Were a spoke to come first,
    // the group would not be found and the assertion below would fail.
    for (const auto &e : chart->Elements())
        if (e->ElementType == TChartElement::GroupType
            && static_cast<const TChartGroup &>(*e).Members.front()->ElementType == TChartElement::ShapeType
            && static_cast<const TChartShape &>(*static_cast<const TChartGroup &>(*e).Members.front()).ShapeKind
                    == TChartShape::Ellipse)
            rings = static_cast<const TChartGroup *>(e.get());
    ASSERT_NE(rings, nullptr);
    // Once a line has been seen, any member that is not a line fails. The check after the loop
    // makes sure there were spokes at all, as a group of circles alone would pass it.
    bool seenLine = false;
    for (const auto &m : rings->Members) {
        if (m->ElementType == TChartElement::LineType)
            seenLine = true;
        else
            EXPECT_FALSE(seenLine) << "a circle after a spoke";
    }
    EXPECT_TRUE(seenLine);
}

TEST_F(ChartBuildTest, TreesDeeperThanTheStackAllowsStopWithTheTooBigMessage)
{
    // Far deeper than the limit, and walked from both ends: down from person 1 and up from person
    // 6000.
    ChainSource chain(6000);
    for (const auto &[kind, root] : {std::pair{ChartKind::Descendant, qint64(1)}, std::pair{ChartKind::Ancestral, qint64(6000)}}) {
        m_presenter.shown.clear();
        chart = std::make_unique<ChartDocument>();
        ChartBuildRequest request = ChartBuildRequestFrom(options, Tables(), kind, root, QStringLiteral("chain.fdb"));
        request.Statistics = false;
        const ChartBuildResult r = BuildChart(*chart, ctx, chain, templates, Tables(), request, nullptr, &m_presenter, nullptr);
        EXPECT_TRUE(r.Built);
        // Generations counts the root too, so 1001 is the root and 1000 levels beyond it. The tree
        // is cut there and kept, which is why Built is still true.
        EXPECT_EQ(r.Generations, 1001) << int(kind);
        ASSERT_EQ(m_presenter.shown.size(), 1u) << "shown once";
        EXPECT_EQ(m_presenter.shown[0].text, QStringLiteral("This chart is too big to import."));
    }
}

TEST_F(ChartBuildTest, ABuildThatRunsOutOfMemoryLeavesTheChartAsItWas)
{
    ChainSource chain(60);
    // Person 40 lies 39 steps below person 1 and 20 above person 60, so memory runs out inside the
    // walk in both directions and not at the root.
    chain.exhaustAt = 40;
    chart = std::make_unique<ChartDocument>();
    // A box and a link to another database give the rollback something to keep. The chart is not
    // replaced between the kinds, so whatever one failed build left behind would show up in the
    // next round too.
    kinsheet::test::AddBox(*chart, 10, 10, 40, 20);
    chart->DatabaseLinks().push_back({QStringLiteral("/data/other.fdb"), 1, true});
    for (const auto &[kind, root] :
         {std::pair {ChartKind::Descendant, qint64(1)},
          std::pair {ChartKind::Ancestral, qint64(60)}, std::pair {ChartKind::Wheel, qint64(60)}}) {
        m_presenter.shown.clear();
        ChartBuildRequest request
            = ChartBuildRequestFrom(options, Tables(), kind, root, QStringLiteral("chain.fdb"));
        const ChartBuildResult r = BuildChart(*chart, ctx, chain, templates, Tables(), request,
                                              nullptr, &m_presenter, nullptr);
        EXPECT_TRUE(r.OutOfMemory) << int(kind);
        EXPECT_TRUE(r.RolledBack);
        // One element means that the box is still there and that nothing of the unfinished tree
        // stayed with it.
        ASSERT_EQ(chart->Elements().size(), 1u) << int(kind);
        ASSERT_EQ(chart->DatabaseLinks().size(), 1u);
        // The path is compared as well as the count, because a link to chain.fdb in place of the
        // old one would also make one.
        EXPECT_EQ(chart->DatabaseLinks()[0].Path, QStringLiteral("/data/other.fdb"));
        ASSERT_EQ(m_presenter.shown.size(), 1u);
        EXPECT_EQ(m_presenter.shown[0].text,
                  QStringLiteral("Not enough memory to build the chart."));
    }
    // The program goes on: with memory to spare the same build succeeds.
    chain.exhaustAt = 0;
    ChartBuildRequest request = ChartBuildRequestFrom(options, Tables(), ChartKind::Descendant, 1,
                                                      QStringLiteral("chain.fdb"));
    const ChartBuildResult r = BuildChart(*chart, ctx, chain, templates, Tables(), request, nullptr,
                                          &m_presenter, nullptr);
    EXPECT_TRUE(r.Built);
    EXPECT_FALSE(r.OutOfMemory);
    // The box is still in the chart, so only more than one element shows that the build added
    // something.
    EXPECT_GT(chart->Elements().size(), 1u);
}

// Every chart kind built from an imported GEDCOM file holds its names and places unchanged,
// whatever their script.
TEST_F(ChartBuildTest, ChartsOfAGedcomImportKeepEveryCharacter)
{
    // The directory and the database are declared before the source, so they are destroyed after
    // it and outlast it.
    QTemporaryDir dir;
    WorkingDatabase db;
    const QString path = kinsheet::test::ImportUnicodeFamily(db, dir.path());
    ASSERT_FALSE(path.isEmpty());
    GedcomFamilySource source(db, path);
    const struct
    {
        ChartKind kind;
        qint64 root;
        // Persons and places are listed for the trees; for the wheel only surnames are, which
        // leaves open how it writes given names.
        QStringList names;
    } cases[] = {
        {ChartKind::Descendant,
         1,
         {QStringLiteral("Grzegorz Brzęczyszczykiewicz"), QStringLiteral("Ελένη Παπαδοπούλου"),
          QStringLiteral("Antonín Dvořák"), QStringLiteral("Иван Иванов"),
          QStringLiteral("秀英 王"), QStringLiteral("Łódź"), QStringLiteral("Москва"),
          QStringLiteral("北京")}},
        {ChartKind::Ancestral,
         3,
         {QStringLiteral("Antonín Dvořák"), QStringLiteral("Grzegorz Brzęczyszczykiewicz"),
          QStringLiteral("Ελένη Παπαδοπούλου"), QStringLiteral("Plzeň"), QStringLiteral("Αθήνα")}},
        {ChartKind::Wheel,
         3,
         {QStringLiteral("Dvořák"), QStringLiteral("Brzęczyszczykiewicz"),
          QStringLiteral("Παπαδοπούλου")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        chart = std::make_unique<ChartDocument>();
        ChartBuildRequest request = ChartBuildRequestFrom(options, Tables(), c.kind, c.root, path);
        request.Statistics = false;
        ASSERT_TRUE(BuildChart(*chart, ctx, source, templates, Tables(), request, nullptr,
                               &m_presenter, nullptr)
                        .Built);
        QString all;
        // The line break between texts keeps a name from being found across the end of one text
        // and the start of the next.
        for (const TChartText *t : Texts())
            all += t->Text + QLatin1Char('\n');
        for (const QString &name : c.names)
            EXPECT_TRUE(all.contains(name)) << name.toStdString() << " in\n" << all.toStdString();
        // These are the marks a failed conversion leaves behind. The check relies on the imported
        // family having none of them in its own texts.
        EXPECT_FALSE(all.contains(u'?') || all.contains(u'¿') || all.contains(QChar(0xFFFD)))
            << all.toStdString();
    }
}

TEST_F(ChartBuildTest, KindNamesAndCaptions)
{
    EXPECT_EQ(ChartFromText(ChartKind::Ancestral, QStringLiteral("family-v8.fdb"), Tables()),
              QStringLiteral("ancestral tree from family-v8.fdb"));
    EXPECT_EQ(ChartKindName(ChartKind::Wheel, Tables()), QStringLiteral("wheel chart"));

    // An empty path means that there was no earlier import: the entry is disabled, and caption and
    // hint both show the placeholder whatever kind is passed.
    const PreviousImport none = SetPrevImport(QString(), ChartKind::Wheel, Tables());
    EXPECT_FALSE(none.Enabled);
    EXPECT_EQ(none.Caption, QStringLiteral("(Previous import)"));
    EXPECT_EQ(none.Hint, QStringLiteral("(Previous import)"));
    const PreviousImport last = SetPrevImport(QStringLiteral("/home/me/family-v8.fdb"), ChartKind::Descendant, Tables());
    EXPECT_TRUE(last.Enabled);
    EXPECT_EQ(last.Kind, ChartKind::Descendant);
    // Only the file name of the path is shown. The kind takes a capital at the start of the
    // caption but not in the hint, where it follows "Import".
    EXPECT_EQ(last.Caption, QStringLiteral("Descendant tree from family-v8.fdb"));
    EXPECT_EQ(last.Hint, QStringLiteral("Import descendant tree from family-v8.fdb"));
}

} // namespace

// Within every block, each text starts at or below the last row of the text above it, whether
// the grid spacing matches the rows or not.
TEST_F(ChartBuildTest, TextsOfABlockFollowEachOtherOnAnyGrid)
{
    const struct
    {
        ChartKind kind;
        qint64 root;
        int answer;
        // The chart's spacing before the build. With No it stays 20 or 7, so rows and grid steps
        // need not match; with Yes the build replaces it with the measured one.
        qint32 gridY;
    } cases[] = {
        {ChartKind::Descendant, 1, ResultNo, 20},  {ChartKind::Descendant, 1, ResultNo, 7},
        {ChartKind::Descendant, 1, ResultYes, 20}, {ChartKind::Ancestral, 40, ResultNo, 20},
        {ChartKind::Ancestral, 40, ResultNo, 7},   {ChartKind::Ancestral, 40, ResultYes, 20},
    };
    for (const auto &c : cases) {
        const std::string label = "kind " + std::to_string(int(c.kind)) + ", answer "
            + std::to_string(c.answer) + ", grid " + std::to_string(c.gridY);
        ScriptedGrid grid;
        grid.answer = c.answer;
        const ChartBuildResult r = BuildOf(
            c.kind, QStringLiteral("family-v8.fdb"), c.root,
            [&](ChartBuildRequest &req) {
                req.GridOn = true;
                // The spacing belongs to the chart and not to the request, but it has to be in
                // place before the build reads it, so it is set along with the request.
                chart->Settings.GridY = c.gridY;
            },
            &grid);
        ASSERT_TRUE(r.Built) << label;
        ASSERT_EQ(grid.asked, 1) << label;
        int pairs = 0;
        // Texts are gathered separately for each member list, so only texts of the same group are
        // compared; those of neighbouring blocks may well share a height. It is a std::function
        // because it calls itself for nested groups.
        std::function<void(const ElementList &)> walk = [&](const ElementList &list) {
            std::vector<const TChartText *> texts;
            for (const auto &e : list) {
                if (e->ElementType == TChartElement::GroupType)
                    walk(static_cast<const TChartGroup &>(*e).Members);
                else if (e->ElementType == TChartElement::TextType)
                    texts.push_back(static_cast<const TChartText *>(e.get()));
            }
            // Sorted by position, so that neighbours in the list are neighbours on the chart
            // whatever order the members were added in.
            std::sort(texts.begin(), texts.end(), [](auto *a, auto *b) { return a->Top < b->Top; });
            for (size_t i = 1; i < texts.size(); ++i) {
                const TChartText &above = *texts[i - 1], &below = *texts[i];
                // A text at 140 with two lines of 16 ends at 172. The next may start at 180 on a
                // grid of 20, or at 175 on a grid of 7.
                const qint32 rowsEnd
                    = above.Top + qint32(above.Lines.size()) * ctx.Layouter->LineHeight(above.Font);
                EXPECT_GE(below.Top, rowsEnd) << label << ": \"" << qPrintable(above.Text)
                                              << "\" over \"" << qPrintable(below.Text) << "\"";
                // The spacing is read after the build, so for the answer Yes the tops are tested
                // against the new value and not against gridY.
                EXPECT_EQ(below.Top % chart->Settings.GridY, 0) << label;
                ++pairs;
            }
        };
        walk(chart->Elements());
        // Guards against passing with nothing compared, as when the walk finds no group with two
        // texts.
        EXPECT_GT(pairs, 20) << label;
    }
}
