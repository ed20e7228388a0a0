// Wheel charts of the family-file fixtures: the ancestors each pass reaches, the rings and spokes,
// the sides of the wheel, the lines laid on an arc, and wheels deeper than the rings go.
#include "charts/wheel_builder.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_image.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "document/headless_context.h"
#include "familydata/field_template.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include "../familydata/family_fixture.h"

#include <QFile>

#include <cmath>
#include <functional>
#include <set>

using namespace kinsheet;

namespace {

// Builds wheel charts and measures them: the helpers gather elements from a tree of groups and
// turn their positions into distances and angles from the centre. Build makes a new chart, kit and
// builder each time and hands the wheel to the caller, while counts, ring widths and the centre
// are read from builder until the next call. style and busy are shared members that a build picks
// up, so a test sets them beforehand. The later tests also lay a block on an arc directly and
// build wheels deeper than the rings reach.
constexpr double kDegreesPerRadian = 57.296;

template<typename T> std::vector<const T *> ElementsOf(const TChartGroup &group, quint8 type)
{
    std::vector<const T *> found;
    std::function<void(const TChartGroup &)> walk = [&](const TChartGroup &g) {
        for (const auto &e : g.Members) {
            // The type is tested before the descent, so asking for groups would give the outermost
            // ones only. The pointers found belong to the group and last no longer than it does.
            if (e->ElementType == type)
                found.push_back(static_cast<const T *>(e.get()));
            else if (e->ElementType == TChartElement::GroupType)
                walk(static_cast<const TChartGroup &>(*e));
        }
    };
    walk(group);
    return found;
}

std::vector<const TChartText *> TextsOf(const TChartGroup &g)
{
    return ElementsOf<TChartText>(g, TChartElement::TextType);
}

TPoint Origin(const TChartText &t)
{
    // Left and Top are the corner of the text's box; the offset leads from there to the point its
    // lines start from, which for a turned text need not be the corner.
    return {t.Left + t.TextOffset.x, t.Top + t.TextOffset.y};
}

double Distance(TPoint a, TPoint b)
{
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

// Clockwise from the top, as spokes are given.
double SpokeAngle(TPoint centre, TPoint p)
{
    // The arguments of atan2 are swapped and y is turned round, because y grows downwards on the
    // page. A point straight above gives 0, one to the right 90 and one below 180; one to the left
    // comes out as -90 and is returned as 270.
    const double a = std::atan2(double(p.x) - centre.x, double(centre.y) - p.y) * kDegreesPerRadian;
    return a < 0 ? a + 360 : a;
}

class WheelTest : public kinsheet::test::FamilyFixture
{
protected:
    void SetUp() override
    {
        Options options;
        options.Import = DefaultImportOptions(Tables());
        templates = TemplateSettingsFromOptions(options, Tables());
        style.Descendant = false;
        // The units are worked out once from the two fonts, so a test that changes a font in style
        // would have to work them out again.
        units = WheelUnits(style.NamesFont, style.DetailsFont);
    }

    std::unique_ptr<TBranchGroup> Build(FamilySource &source, qint64 root,
                                        WheelOptions options = {})
    {
        chart = std::make_unique<ChartDocument>();
        chart->DatabaseLinks().push_back({source.Path(), 0, true});
        kit = std::make_unique<BlockToolkit>(*chart, ctx, units, style);
        kit->SetTextSource(&source, &templates, 0);
        builder = std::make_unique<WheelBuilder>(*kit, source, templates, style, units, options,
                                                 busy, Tables());
        return builder->Build(root);
    }
    std::unique_ptr<TBranchGroup> Build(qint64 root, WheelOptions options = {})
    {
        return Build(Open(QStringLiteral("family-v8.fdb")), root, options);
    }

    // A connection on one of the large shared fixtures, snapshotted once per test program.
    LegacyConnection &OpenLarge(const QString &name)
    {
        const QString source = test::SharedPath(QStringLiteral("fixtures/legacy/") + name);
        const QString out = s_dir->filePath(name + QStringLiteral(".sqlite"));
        // The file stays in the shared folder of the test program, so a later call with the same
        // name skips the conversion and only opens a new connection on it.
        if (!QFile::exists(out)) {
            const SnapshotResult r
                = WriteFdbSnapshot(source, out, LegacyConnection::SnapshotTables());
            EXPECT_TRUE(r.Ok) << qPrintable(r.Error);
        }
        m_cache = std::make_unique<SnapshotCache>(s_dir->filePath(QStringLiteral("cache")));
        m_connection = std::make_unique<LegacyConnection>(*m_cache, *s_tables, &m_presenter,
                                                          ShellFolders {});
        EXPECT_TRUE(m_connection->OpenSnapshot(out, source, true));
        return *m_connection;
    }

    HeadlessContext headless;
    Selection &selection = headless.selection;
    ElementContext &ctx = headless.ctx;
    TemplateSettings templates;
    LayoutUnits units;
    BlockStyle style;
    // Null means that a build runs without a monitor; a test that sets it must keep the monitor
    // alive while building.
    BusyMonitor *busy = nullptr;
    std::unique_ptr<ChartDocument> chart;
    std::unique_ptr<BlockToolkit> kit;
    std::unique_ptr<WheelBuilder> builder;
};

TEST_F(WheelTest, AncestorsOfTheFixtureFamily)
{
    const struct
    {
        qint64 root;
        int nodes, duplicates, depth, families;
    } cases[] = {
        // Pedigree collapse: Johann and Margarethe are reached through Paul and again through
        // Marta; the wheel marks them the second time but still gives them their places.
        {40, 17, 2, 5, 8},
        {30, 15, 2, 4, 7},
        {33, 8, 0, 4, 4}, // a father only
        {43, 1, 0, 0, 0}, // no family at all
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.root);
        ASSERT_NE(Build(c.root), nullptr);
        EXPECT_EQ(builder->PersonNodes(), c.nodes);
        EXPECT_EQ(builder->Duplicates(), c.duplicates);
        EXPECT_EQ(builder->LargestDepth(), c.depth);
        EXPECT_EQ(builder->Families(), c.families);
        // A person met again counts as a node but not as a new person: root 40 has 17 nodes with 2
        // duplicates, so 15 persons.
        EXPECT_EQ(kit->PersonsCounted(), c.nodes - c.duplicates)
            << "counted as in the place pass alone";
        for (int g = 0; g <= c.depth; ++g)
            EXPECT_GT(builder->RingWidth(g), units.I) << g;
        // Rings are numbered from 0 for the root, so a depth of 5 has rings 0 to 5 and ring 6 must
        // have no width.
        EXPECT_EQ(builder->RingWidth(c.depth + 1), 0);
    }
}

TEST_F(WheelTest, RootWithoutParentsSitsAtTheTopLeft)
{
    std::unique_ptr<TBranchGroup> wheel = Build(43);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Members.size(), 1u);
    ASSERT_NE(wheel->Block, nullptr);
    EXPECT_EQ(wheel->Block->Left, 100);
    EXPECT_EQ(wheel->Block->Top, 100);
    EXPECT_TRUE(ElementsOf<TChartLine>(*wheel, TChartElement::LineType).empty());
    const TPoint centre = builder->Centre();
    // The wheel is moved so that its top left is at 100, 100. With the root's block as its only
    // content, the centre is therefore 100 plus half the block, rounded down.
    EXPECT_EQ(centre.x, 100 + wheel->Block->Width / 2);
    EXPECT_EQ(centre.y, 100 + wheel->Block->Height / 2);
    // The root keeps its linked texts, each made once by each pass.
    const auto texts = TextsOf(*wheel);
    ASSERT_GE(texts.size(), 2u);
    for (const TChartText *t : texts) {
        EXPECT_EQ(t->Link.TableName, QStringLiteral("tblIR"));
        EXPECT_EQ(t->Link.RecordId, 43);
        EXPECT_EQ(t->Rotation, 0);
    }
    // The links of both passes are counted although only the second pass's texts are in the wheel:
    // 3 texts would give a count of 6.
    EXPECT_EQ(chart->DatabaseLinks()[0].LinkCount, 2 * qint32(texts.size()));

    style.Boxed = true;
    // Assigning the new wheel destroys the old one, so the pointers in texts are no longer usable
    // from here on.
    wheel = Build(43);
    ASSERT_NE(wheel, nullptr);
    // With boxes on, a group of rings comes first and the root's block after it.
    ASSERT_EQ(wheel->Members.size(), 2u);
    const auto *rings = dynamic_cast<const TChartGroup *>(wheel->Members.front().get());
    ASSERT_NE(rings, nullptr);
    ASSERT_EQ(rings->Members.size(), 1u) << "one circle and no spokes";
    const auto *circle = dynamic_cast<const TChartShape *>(rings->Members.front().get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->ShapeKind, TChartShape::Ellipse);
    EXPECT_EQ(circle->Left, 100);
    EXPECT_EQ(circle->Top, 100);
    // Ring 0 reaches from the centre to its own width, so that width is the circle's radius.
    EXPECT_EQ(circle->Width, 2 * builder->RingWidth(0));
    EXPECT_EQ(circle->Height, circle->Width);
    EXPECT_EQ(circle->Pen, style.BoxPen);
    // The circle surrounds the block it is centred on.
    EXPECT_LT(circle->Left, wheel->Block->Left);
    EXPECT_GT(circle->GetRight(), wheel->Block->GetRight());
    EXPECT_NEAR(circle->Left + circle->Width / 2.0, wheel->Block->Left + wheel->Block->Width / 2.0,
                1.0);
}

TEST_F(WheelTest, BoxedWheelOfThreeGenerationsHasThreeRingsAndFourSpokes)
{
    style.Boxed = true;
    WheelOptions options;
    options.AllGenerations = false;
    // Two generations beyond the root, so rings 0, 1 and 2.
    options.Generations = 2;
    std::unique_ptr<TBranchGroup> wheel = Build(40, options);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(builder->LargestDepth(), 2);
    const auto *rings = dynamic_cast<const TChartGroup *>(wheel->Members.front().get());
    ASSERT_NE(rings, nullptr);
    ASSERT_NE(rings, wheel->Block);
    const TPoint centre = builder->Centre();
    const qint32 r0 = builder->RingWidth(0), r1 = builder->RingWidth(1), r2 = builder->RingWidth(2);

    const auto circles = ElementsOf<TChartShape>(*rings, TChartElement::ShapeType);
    ASSERT_EQ(circles.size(), 3u);
    // A circle's radius is the sum of the widths up to its ring. Widths of 100, 80 and 60 would
    // give 240, 180 and 100, in the order in which the circles must stand in the group.
    const qint32 radii[] = {r0 + r1 + r2, r0 + r1, r0}; // larger ones behind
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(circles[i], rings->Members[i].get());
        EXPECT_EQ(circles[i]->Width, 2 * radii[i]);
        EXPECT_EQ(circles[i]->Left + radii[i], centre.x);
        EXPECT_EQ(circles[i]->Top + radii[i], centre.y);
    }
    EXPECT_EQ(wheel->Left, 100) << "the outer circle is the wheel's edge";
    EXPECT_EQ(wheel->Top, 100);

    const auto spokes = ElementsOf<TChartLine>(*rings, TChartElement::LineType);
    ASSERT_EQ(spokes.size(), 4u);
    const struct
    {
        // Ring 1 is cut in two by the spokes at 0 and 180, between the father's half and the
        // mother's. Ring 2 needs quarters, so two more at 90 and 270 start at its inner edge.
        double angle, inner;
    } expected[]
        = {{0, double(r0)}, {180, double(r0)}, {90, double(r0 + r1)}, {270, double(r0 + r1)}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TChartLine &s = *spokes[i];
        EXPECT_NEAR(SpokeAngle(centre, s.StartPoint), expected[i].angle, 0.5);
        EXPECT_NEAR(SpokeAngle(centre, s.EndPoint), expected[i].angle, 0.5);
        EXPECT_NEAR(Distance(centre, s.StartPoint), expected[i].inner, 1.0)
            << "no spoke inside ring 0";
        // A spoke runs on to the outermost circle whichever ring it starts in, so later rings
        // reuse the cuts of earlier ones.
        EXPECT_NEAR(Distance(centre, s.EndPoint), double(r0 + r1 + r2), 1.5);
        EXPECT_EQ(s.Pen, style.NormalPen);
    }
}

TEST_F(WheelTest, ExtraWidthWidensEveryRing)
{
    // Without wrapping, Frank's wheel meets a wider block in a ring after a narrower one: the
    // ring still grows by the extra width exactly once.
    const struct
    {
        qint64 root;
        bool wrap;
        qint32 extra;
    } cases[] = {{40, true, 20}, {34, false, 20}, {34, false, 50}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.root << " wrap " << c.wrap << " extra " << c.extra);
        // Set before both builds of a case, so that the extra width is the only difference between
        // them.
        style.WordWrap = c.wrap;
        ASSERT_NE(Build(c.root), nullptr);
        const int depth = builder->LargestDepth();
        ASSERT_GE(depth, 3);
        // The widths are copied because the second Build replaces the builder they come from.
        std::vector<qint32> plain;
        for (int g = 0; g <= depth; ++g)
            plain.push_back(builder->RingWidth(g));
        WheelOptions wider;
        wider.ExtraWidth = c.extra;
        ASSERT_NE(Build(c.root, wider), nullptr);
        // Every ring grows by the same amount, ring 0 included: with an extra of 20, a ring of 120
        // becomes 140.
        for (int g = 0; g <= depth; ++g)
            EXPECT_EQ(builder->RingWidth(g), plain[size_t(g)] + c.extra) << g;
    }
}

TEST_F(WheelTest, FatherOnTheLeftMotherOnTheRight)
{
    std::unique_ptr<TBranchGroup> wheel = Build(40);
    ASSERT_NE(wheel, nullptr);
    const TPoint centre = builder->Centre();
    TBranchGroup *father = wheel->FirstBranch, *mother = wheel->LastBranch;
    ASSERT_NE(father, nullptr);
    ASSERT_NE(mother, nullptr);
    const auto fatherSide = TextsOf(*father), motherSide = TextsOf(*mother);
    ASSERT_GT(fatherSide.size(), 20u);
    ASSERT_GE(motherSide.size(), 2u);
    // The starting point of each line is compared, for the father's whole branch with his
    // ancestors and not just his own block.
    for (const TChartText *t : fatherSide)
        EXPECT_LT(Origin(*t).x, centre.x) << qPrintable(t->Text);
    for (const TChartText *t : motherSide)
        EXPECT_GT(Origin(*t).x, centre.x) << qPrintable(t->Text);

    // Ancestors' texts are plain re-laid lines, each within its own ring.
    const qint32 r0 = builder->RingWidth(0), r1 = builder->RingWidth(1);
    // father->Block holds the father's own lines without his ancestors, so they must all start
    // between the inner and outer edge of ring 1.
    for (const TChartText *t : TextsOf(*father->Block)) {
        // Unlike the root's texts, the lines laid on a ring carry no link to a record.
        EXPECT_EQ(t->Link.RecordId, 0);
        EXPECT_EQ(t->Lines.size(), 1);
        const double r = Distance(centre, Origin(*t));
        EXPECT_GT(r, r0);
        EXPECT_LT(r, r0 + r1);
    }

    // The parents' marriage is shown with the father: Dieter's block carries the marriage of
    // Dieter and Monika, Monika's does not.
    auto marriageLines = [](const TChartGroup &block) {
        int n = 0;
        for (const TChartText *t : TextsOf(block))
            n += t->Text.startsWith(QStringLiteral("m. "));
        return n;
    };
    EXPECT_EQ(marriageLines(*father->Block), 1);
    EXPECT_EQ(marriageLines(*mother->Block), 0);

    // A person with a father only has a left half and nothing on the right.
    wheel = Build(33);
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->FirstBranch, nullptr);
    // A single branch is not entered as both first and last: the first is the father's place, and
    // the last stays null when there is no mother.
    EXPECT_EQ(wheel->LastBranch, nullptr);
    for (const TChartText *t : TextsOf(*wheel->FirstBranch))
        EXPECT_LT(Origin(*t).x, builder->Centre().x) << qPrintable(t->Text);
}

TEST_F(WheelTest, DuplicatesAreMarkedAndStillPlaced)
{
    std::unique_ptr<TBranchGroup> wheel = Build(40);
    ASSERT_NE(wheel, nullptr);
    int marks = 0;
    for (const TChartText *t : TextsOf(*wheel))
        if (t->Text == QStringLiteral("Duplicate")) {
            ++marks;
            EXPECT_EQ(t->Font.FontColour, 255u);
        }
    // The duplicate marks match the 2 duplicates counted for root 40 in the first test; what the
    // earlier pass made is not in the wheel and does not add to them.
    EXPECT_EQ(marks, 2);

    style.FlagDuplicates = false;
    ASSERT_NE(Build(40), nullptr);
    EXPECT_EQ(builder->Duplicates(), 0);
    // Each ancestor has a fixed place on the wheel whether flagged or not, so switching the flag
    // off changes the marks but not the number of nodes.
    EXPECT_EQ(builder->PersonNodes(), 17) << "the same places, unmarked";
}

TEST_F(WheelTest, OnlyTheRootShowsPictures)
{
    style.Pictures = true;
    // Paul (20) has a picture, his great-grandfather Johann (1) two.
    std::unique_ptr<TBranchGroup> wheel = Build(20);
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(builder->LargestDepth(), 3);
    const auto all = ElementsOf<TChartImage>(*wheel, TChartElement::ImageType);
    // Johann is within the three generations reached here, so his two pictures would make three if
    // ancestors showed theirs.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Group, wheel->Block);
    EXPECT_TRUE(all[0]->PictureFile.endsWith(QStringLiteral("paul_hoff_1946.jpg")));

    wheel = Build(30);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(ElementsOf<TChartImage>(*wheel, TChartElement::ImageType).empty())
        << "Paul's and Johann's pictures stay off the rings";
}

TEST_F(WheelTest, GenerationLimit)
{
    const struct
    {
        int generations, nodes, depth;
    } cases[] = {{0, 1, 0}, {1, 3, 1}, {2, 5, 2}, {5, 17, 5}, {9, 17, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.generations);
        WheelOptions options;
        options.AllGenerations = false;
        options.Generations = c.generations;
        ASSERT_NE(Build(40, options), nullptr);
        EXPECT_EQ(builder->PersonNodes(), c.nodes);
        EXPECT_EQ(builder->LargestDepth(), c.depth);
        // Ring widths follow the depth reached and not the limit, so with a limit of 9 ring 6 is
        // still empty.
        EXPECT_EQ(builder->RingWidth(c.depth + 1), 0);
    }
}

TEST_F(WheelTest, AbortAtOnceGivesNoWheel)
{
    test::RecordingBusyMonitor monitor;
    monitor.abortAt = 0;
    // The monitor lives on this test's stack. Each test gets a fixture object of its own, so the
    // pointer does not carry over into another test.
    busy = &monitor;
    EXPECT_EQ(Build(40), nullptr);
    // One step recorded and no wheel: the build gives up at the first report and does not finish
    // the pass.
    EXPECT_EQ(monitor.steps, 1);
}

// Lines of a block laid on an arc: three lines on the right half at 0 degrees and on the left
// half at 180 degrees, in the order of the block, one line height apart where the lines are
// nearest to the centre.
TEST_F(WheelTest, PlaceOnArcFansTheLinesAcrossTheAngle)
{
    chart = std::make_unique<ChartDocument>();
    // This test needs no family data, so it makes a kit of its own on a new document and does not
    // go through Build.
    BlockToolkit arcKit(*chart, ctx, units, style);
    TChartGroup block(chart->CreateId(0));
    qint32 y = 0, right = 0;
    ASSERT_TRUE(arcKit.AddTextElement(block, 0, y, true, right, style.NamesFont, -1,
                                      QStringLiteral("Anna Berg\r\nb. 1801\r\nd. 1870"),
                                      QString()));
    auto picture = std::make_unique<TChartImage>(chart->CreateId(0));
    picture->Left = 0;
    picture->Top = y;
    picture->Width = 40;
    picture->Height = 50;
    block.AddMember(std::move(picture));
    block.RecalcBounds();
    ASSERT_EQ(static_cast<const TChartText &>(*block.Members.front()).Lines.size(), 3);

    const double h = headless.layouter.LineHeight(style.NamesFont);
    const double radius = 300;
    const struct
    {
        bool left;
        double theta;
        // An offset marks where a line starts, and its height reaches one step further. Starting
        // at -1.5, -0.5 and 0.5, the three lines cover -1.5 to 1.5 and so lie evenly about theta.
        // On the left the angle grows upwards on the page, so the signs turn round to keep the
        // first line on top.
        double offsets[3]; // in steps from theta
        double rotationBase; // the text runs at this angle less a
    } cases[] = {
        {false, 0, {-1.5, -0.5, 0.5}, 360},
        {true, 180, {1.5, 0.5, -0.5}, 180},
    };
    const char *lines[] = {"Anna Berg", "b. 1801", "d. 1870"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left ? "left" : "right");
        // Text reads from left to right on both sides. On the right it starts at the radius and
        // runs outwards; on the left it starts at the radius and runs inwards, so a block 80 wide
        // at radius 300 comes as near as 220.
        const double nearRadius = c.left ? radius - block.Width : radius;
        // The angle whose chord at the nearest point is one line height. With a height of 16 it is
        // about 3.1 degrees at radius 300 but about 4.2 at 220, so lines on the left are fanned
        // wider to keep clear of each other at their inner ends.
        const double step = 2 * std::asin(h / 2 / nearRadius) * kDegreesPerRadian;
        std::unique_ptr<TChartGroup> arc = PlaceOnArc(arcKit, block, radius, c.theta, c.left);
        ASSERT_EQ(arc->Members.size(), 3u) << "the picture is left behind";
        for (size_t i = 0; i < 3; ++i) {
            const auto *t = dynamic_cast<const TChartText *>(arc->Members[i].get());
            ASSERT_NE(t, nullptr);
            const double a = c.theta + c.offsets[i] * step;
            // Angles here run from the right-hand side and clockwise, since y grows downwards, and
            // not from the top as in SpokeAngle. The centre lies at 2000 on both axes.
            const TPoint at {qint32(std::lround(2000 + std::cos(a / kDegreesPerRadian) * radius)),
                             qint32(std::lround(2000 + std::sin(a / kDegreesPerRadian) * radius))};
            EXPECT_EQ(t->Text, QLatin1String(lines[i]));
            EXPECT_EQ(Origin(*t), at);
            // Adding 360 keeps the value from going negative: for a line on the left at 186
            // degrees, 180 - 186 + 360 gives 354.
            const double along = std::fmod(c.rotationBase - a + 360, 360);
            // Rotation is held in tenths of a degree, so 354 becomes 3540. The remainder is taken
            // after rounding because a value such as 359.96 rounds up to 3600, which has to be 0.
            EXPECT_EQ(t->Rotation, qint16(std::lround(10 * along) % 3600));
            EXPECT_EQ(t->Alignment, TChartText::AlignLeft);
            EXPECT_FALSE(t->WordWrap);
            EXPECT_EQ(t->Link.RecordId, 0);
        }
        // Neighbouring lines are one line height apart along the arc nearest the centre.
        const TChartText &first = static_cast<const TChartText &>(*arc->Members[0]);
        const TChartText &second = static_cast<const TChartText &>(*arc->Members[1]);
        // The two starting points are measured at the full radius, and a chord shrinks in step
        // with the radius: 30 at radius 300 is 22 at radius 220.
        const double chord = Distance(Origin(first), Origin(second)) * nearRadius / radius;
        EXPECT_NEAR(chord, h, 1.5);
    }

    // The centring form puts the block's middle on the centre.
    PlaceOnArc(block, WheelCentre);
    EXPECT_EQ(block.Left + block.Width / 2, 2000);
    EXPECT_EQ(block.Top + block.Height / 2, 2000);
}

// The large fixtures reach more than 80 generations back from their deepest person; the rings
// stop at 80 and nothing further back is looked up.
TEST_F(WheelTest, WheelsDeeperThanTheRingsStopAtTheOutermostRing)
{
    const struct
    {
        const char *file;
        qint64 root;
    } cases[] = {{"large-20k.fdb", 18158}, {"large-100k.fdb", 61573}};
    KINSHEET_SKIP_WITHOUT_FOLDER(test::SharedPath(QStringLiteral("fixtures/legacy")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        LegacyConnection &db = OpenLarge(QLatin1String(c.file));
        // Set again for each file, because the end of the loop body switches it off.
        style.Boxed = true;
        std::unique_ptr<TBranchGroup> wheel = Build(db, c.root);
        ASSERT_NE(wheel, nullptr);
        EXPECT_EQ(builder->LargestDepth(), WheelGenerations);
        EXPECT_GT(builder->RingWidth(WheelGenerations), 0);
        EXPECT_EQ(builder->RingWidth(WheelGenerations + 1), 0);
        // Copied now, since the limited builds below replace the builder.
        const int nodes = builder->PersonNodes();
        const auto *rings = dynamic_cast<const TChartGroup *>(wheel->Members.front().get());
        ASSERT_NE(rings, nullptr);
        // Rings 0 to 80 make 81 circles, one more than the number of generations.
        EXPECT_EQ(ElementsOf<TChartShape>(*rings, TChartElement::ShapeType).size(),
                  size_t(WheelGenerations + 1));
        // Each ring's spokes are all there, or none where they would lie closer than a unit apart
        // at the ring's inner edge: their number doubles from ring to ring.
        std::vector<double> inner {0};
        // Entry g becomes the inner radius of ring g, and one last entry holds the outer edge of
        // the wheel. Widths of 100 and 80 give 0, 100 and 180.
        for (int g = 0; g <= WheelGenerations; ++g)
            inner.push_back(inner.back() + builder->RingWidth(g));
        std::vector<double> spokesOfRing(size_t(WheelGenerations + 1), 0);
        const TPoint centre = builder->Centre();
        for (const TChartLine *s : ElementsOf<TChartLine>(*rings, TChartElement::LineType)) {
            // A spoke starts at the inner edge of the ring it was added for, so its distance from
            // the centre tells which ring that is. Points are rounded to whole units, hence the
            // nearest radius and not an equal one.
            const double r = Distance(centre, s->StartPoint);
            const auto nearest
                = std::min_element(inner.begin(), inner.end(), [&](double a, double b) {
                      return std::abs(a - r) < std::abs(b - r);
                  });
            ++spokesOfRing[size_t(nearest - inner.begin())];
        }
        // The root's ring is never divided.
        EXPECT_EQ(spokesOfRing[0], 0);
        for (int i = 1; i <= WheelGenerations; ++i) {
            SCOPED_TRACE(i);
            // The spokes a ring adds, not those it has in all: 2 for ring 1, then 2, 4 and 8 for
            // rings 2, 3 and 4, which cut ring 4 into 16 parts. Ring 1 is an exception because the
            // formula would give 1. A double holds these powers of two exactly even where an int
            // would overflow.
            const double all = i == 1 ? 2 : std::ldexp(1.0, i - 1);
            // The circumference at the inner edge shared among the new spokes. At a radius of 1000
            // it is about 6283: 4096 spokes are 1.5 units apart and all drawn, while 8192 would be
            // under one unit apart and none is.
            const bool apart = 2 * 3.14159265 * inner[size_t(i)] / all >= 1;
            EXPECT_EQ(spokesOfRing[size_t(i)], apart ? all : 0);
            if (i <= 10) {
                // Makes sure that the inner rings do expect spokes, so the comparison above cannot
                // pass by finding none anywhere.
                EXPECT_TRUE(apart);
            }
        }

        // A limit beyond the rings gives the same wheel; one inside them a smaller one.
        style.Boxed = false;
        WheelOptions limited;
        limited.AllGenerations = false;
        // A limit of 200 is cut down to the rings there are and must find the same nodes as no
        // limit at all.
        limited.Generations = 200;
        ASSERT_NE(Build(db, c.root, limited), nullptr);
        EXPECT_EQ(builder->PersonNodes(), nodes);
        // One generation fewer than the rings allow has to take effect: fewer nodes, and a depth
        // of exactly 79.
        limited.Generations = WheelGenerations - 1;
        ASSERT_NE(Build(db, c.root, limited), nullptr);
        EXPECT_LT(builder->PersonNodes(), nodes);
        EXPECT_EQ(builder->LargestDepth(), WheelGenerations - 1);
    }
}

} // namespace
