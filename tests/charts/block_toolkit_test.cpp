// The pieces of a block and the emission of a branch tree as chart elements.
#include "charts/block_toolkit.h"
#include "document/chart_document.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "document/headless_context.h"
#include "document/selection.h"

#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Holds the document, context, units and style from which the tests build their toolkits. A test
// sets units and style first and then calls Kit(), which makes a new toolkit from the values of
// that moment.
class BlockToolkitTest : public ::testing::Test
{
protected:
    ChartDocument doc;
    Selection selection;
    ElementContext ctx;
    LayoutUnits units;
    BlockStyle style;

    void SetUp() override { ctx.selection = &selection; }
    BlockToolkit Kit() { return BlockToolkit(doc, ctx, units, style); }
    // Adds a shape to the block and returns a plain pointer to it. The block owns the shape, so
    // the pointer is good only while the block keeps it. The pointer is taken before the move,
    // which empties the unique_ptr, and the bounds are recalculated so that they cover the new
    // member.
    TChartShape *Put(TChartGroup &block, qint32 x, qint32 y, qint32 w, qint32 h, quint8 kind = TChartShape::Ellipse)
    {
        auto e = std::make_unique<TChartShape>(doc.CreateId(0), kind);
        e->Left = x;
        e->Top = y;
        e->Width = w;
        e->Height = h;
        TChartShape *p = e.get();
        block.AddMember(std::move(e));
        block.RecalcBounds();
        return p;
    }
};

TEST_F(BlockToolkitTest, ConnectorsAndBoxes)
{
    units.GridOn = true;
    units.GridX = units.GridY = 10;
    BlockToolkit kit = Kit();
    TChartGroup block(doc.CreateId(0));
    // On a grid of 10 each coordinate goes to the nearest line: 23 to 20, 7 to 10, 26 to 30 and 44
    // to 40. The last argument picks the marriage pen.
    TChartLine *line = kit.AddConnector(block, {23, 7}, {26, 44}, true);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->StartPoint, (TPoint{20, 10}));
    EXPECT_EQ(line->EndPoint, (TPoint{30, 40}));
    EXPECT_EQ(line->Pen, style.MarriagePen);
    // 2147480000 lies 3647 below the largest qint32. Such a point is refused with a null result,
    // and nothing is added to the block, as the count of one member below shows.
    EXPECT_EQ(kit.AddConnector(block, {2147480000, 0}, {0, 0}, false), nullptr);

    kit.AddBox(block, 0, 100, true, 5);
    EXPECT_EQ(block.Members.size(), 1u) << "a block of lines only gets no box";
    Put(block, 40, 20, 60, 30);
    // The block now holds a line and a shape, so this call does add a box, the third member.
    kit.AddBox(block, 10, 90, true, 5);
    ASSERT_EQ(block.Members.size(), 3u);
    auto *box = dynamic_cast<TChartShape *>(block.Members.front().get());
    ASSERT_NE(box, nullptr) << "the box goes behind everything";
    EXPECT_EQ(box->ShapeKind, TChartShape::Rectangle);
    // The shape runs from 40 to 100 across. The margin of 5 widens that to 35 and 105, and both
    // halves round up on the grid.
    EXPECT_EQ(box->Left, 40); // 35 snapped
    EXPECT_EQ(box->Left + box->Width, 110); // 105 snapped
    // The vertical extent is the 10 and 90 passed in, not the shape's own 20 to 50.
    EXPECT_EQ(box->Top, 10);
    EXPECT_EQ(box->Top + box->Height, 90);
    EXPECT_EQ(box->Pen, style.BoxPen);
    EXPECT_EQ(BrushForPattern(0xFF, 2).Style, BrushCross);
    // A pattern number outside the known ones falls back to a solid brush.
    EXPECT_EQ(BrushForPattern(0xFF, 99).Style, BrushSolid);
}

// Aligns a block of a 100-wide and a 40-wide shape in each of the three ways. The anchor is the
// coordinate where connectors meet the block, so the connector, drawn at 20, has to follow it.
TEST_F(BlockToolkitTest, AlignmentsSetTheAnchor)
{
    for (const int alignment : {0, 1, 2}) {
        style.Alignment = alignment;
        BlockToolkit kit = Kit();
        TChartGroup block(doc.CreateId(0));
        TChartShape *wide = Put(block, 0, 0, 100, 20);
        TChartShape *narrow = Put(block, 0, 20, 40, 20);
        TChartLine *line = kit.AddConnector(block, {20, 40}, {20, 60}, false);
        const qint32 anchor = kit.AlignBlock(block, true, false);
        SCOPED_TRACE(alignment);
        switch (alignment) {
        case 0:
            EXPECT_EQ(anchor, units.I);
            EXPECT_EQ(narrow->Left, 0);
            break;
        case 1:
            EXPECT_EQ(anchor, 100 - units.I);
            EXPECT_EQ(wide->Left + wide->Width, anchor + units.I);
            EXPECT_EQ(narrow->Left + narrow->Width, anchor + units.I);
            EXPECT_EQ(line->StartPoint.x, anchor);
            break;
        default:
            // Centred, the anchor is the middle of the wide shape, and the narrow one moves to run
            // from 30 to 70.
            EXPECT_EQ(anchor, 50);
            EXPECT_EQ(narrow->Left + narrow->Width / 2, 50);
            EXPECT_EQ(line->EndPoint.x, 50);
            break;
        }
    }
}

// A parent with two children under a bar: after emission only ordinary elements remain, the
// children's connectors hang on the bar and the bar's ends hold the outer connectors.
TEST_F(BlockToolkitTest, EmittedTreesJoinTheirBars)
{
    for (const bool grouped : {true, false}) {
        // A new document for each pass, because the counts below take in every element of the
        // chart.
        ChartDocument chart;
        style.GroupTree = grouped;
        BlockToolkit kit(chart, ctx, units, style);
        auto root = std::make_unique<TBranchGroup>(chart.CreateId(0));
        root->HasBar = true;
        root->BarPos = 100;
        root->BarStart = 20;
        root->BarEnd = 220;
        auto rootBlock = std::make_unique<TChartGroup>(chart.CreateId(0));
        kit.AddConnector(*rootBlock, {120, 60}, {120, 100}, false);
        // Block is a plain pointer to a member the branch owns, so it must be set before the move
        // leaves rootBlock empty.
        root->Block = rootBlock.get();
        root->AddMember(std::move(rootBlock));
        std::vector<TChartLine *> drops;
        // The children stand at the two ends of the bar, 20 and 220, and their connectors start at
        // its height, 100.
        for (const qint32 x : {20, 220}) {
            auto child = std::make_unique<TBranchGroup>(chart.CreateId(0));
            auto block = std::make_unique<TChartGroup>(chart.CreateId(0));
            // These pointers are compared after the emission, which therefore has to hand over the
            // same line objects and not copies.
            drops.push_back(kit.AddConnector(*block, {x, 100}, {x, 130}, false));
            auto text = std::make_unique<TChartText>(chart.CreateId(0));
            text->Left = x - 20;
            text->Top = 130;
            text->Width = 80;
            text->Height = 20;
            block->AddMember(std::move(text));
            block->RecalcBounds();
            child->Block = block.get();
            child->AddMember(std::move(block));
            child->RecalcBounds();
            root->AddMember(std::move(child));
        }
        root->RecalcBounds();
        // The toolkit takes ownership of the whole tree here; root is empty afterwards.
        kit.EmitBranch(std::move(root));

        int groups = 0, lines = 0;
        TChartLine *bar = nullptr;
        for (const auto &e : chart.Elements()) {
            EXPECT_EQ(dynamic_cast<TBranchGroup *>(e.get()), nullptr);
            groups += e->ElementType == TChartElement::GroupType;
            if (e->ElementType == TChartElement::LineType) {
                ++lines;
                auto *l = static_cast<TChartLine *>(e.get());
                // Only the bar has both ends at 100: the root's connector runs from 60 to 100 and
                // the children's from 100 to 130.
                if (l->StartPoint.y == 100 && l->EndPoint.y == 100)
                    bar = l;
            }
        }
        // The four are the root's connector, the two children's connectors and the bar. The root's
        // block holds nothing but its line, so it adds no group to the two counted below.
        EXPECT_EQ(lines, 4) << "lines stay loose";
        EXPECT_EQ(groups, grouped ? 2 : 0) << "a child block groups its text; its line stays loose";
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(drops[0]->StartElement, bar);
        EXPECT_EQ(drops[1]->StartElement, bar);
        EXPECT_EQ(bar->StartElement, drops[0]) << "the bar's start hangs on the first connector";
        EXPECT_EQ(bar->EndElement, drops[1]);
        EXPECT_TRUE(bar->isSelected());
    }
}

} // namespace

#include "document/text_layout.h"
#include "../familydata/family_fixture.h"
#include "familydata/field_template.h"
#include "settings/import_options.h"
#include "settings/options.h"

namespace {

using TextElementTest = kinsheet::test::FamilyFixture;

TEST_F(TextElementTest, LinkedAndLiteralTexts)
{
    LegacyConnection &db = Open(QStringLiteral("family-v8.fdb"));
    ChartDocument chart;
    // This entry has index 0, the number given to SetTextSource below. Linked texts carry it as
    // their database index and are counted in the entry's LinkCount.
    chart.DatabaseLinks().push_back({db.CurrentFamilyFile(), 0, true});
    HeadlessContext headless;
    ElementContext &ctx = headless.ctx;
    Options options;
    options.Import = DefaultImportOptions(Tables());
    const TemplateSettings templates = TemplateSettingsFromOptions(options, Tables());
    BlockToolkit kit(chart, ctx, LayoutUnits(), BlockStyle());
    kit.SetTextSource(&db, &templates, 0);
    TChartGroup block(chart.CreateId(0));
    const FontRecord font = MakeFont(QStringLiteral("Arial"), 8);

    qint32 y = 100, right = 0;
    // y and right are both read and updated: y advances by the height of the text, ready for the
    // next line, and right becomes the right edge reached so far.
    ASSERT_TRUE(kit.AddTextElement(block, 10, y, true, right, font, 1, QStringLiteral("<GivenName> <Surname>"),
                                   QStringLiteral("tblIR")));
    auto *name = static_cast<TChartText *>(block.Members.back().get());
    EXPECT_EQ(name->Text, QStringLiteral("Johann Albrecht Hoff"));
    EXPECT_EQ(name->Link, TTreeLink(0, QStringLiteral("tblIR"), 1, QStringLiteral("<GivenName> <Surname>"), false));
    EXPECT_EQ(chart.DatabaseLinks()[0].LinkCount, 1);
    EXPECT_GT(name->Height, 0);
    EXPECT_EQ(y, 100 + name->Height);
    EXPECT_EQ(right, 10 + name->Width);

    // The id -1 with an empty table name marks a literal text, so the link count stays at 1.
    ASSERT_TRUE(kit.AddTextElement(block, 10, y, true, right, font, -1, QStringLiteral("(private)"), QString()));
    EXPECT_EQ(static_cast<TChartText *>(block.Members.back().get())->Link.DatabaseIndex, -1) << "literal texts have no link";
    EXPECT_EQ(chart.DatabaseLinks()[0].LinkCount, 1);

    const qint32 before = y;
    // Each refused call returns false. The first two must also leave y alone, or an empty line
    // would open a gap in the block.
    EXPECT_FALSE(kit.AddTextElement(block, 10, y, true, right, font, 13, QStringLiteral("b. <BirthD>"), QStringLiteral("tblIR")))
            << "a line without data makes no element";
    EXPECT_FALSE(kit.AddTextElement(block, 10, y, true, right, font, 1, QString(), QStringLiteral("tblIR")));
    qint32 far = 2147480000;
    EXPECT_FALSE(kit.AddTextElement(block, 10, far, true, right, font, -1, QStringLiteral("x"), QString()));
    EXPECT_EQ(y, before);

    // Upward, the text sits on top of y.
    qint32 up = 500;
    // With the direction flag false, y is the bottom edge of the text and then moves to its top,
    // so the next text would stack above it.
    ASSERT_TRUE(kit.AddTextElement(block, 10, up, false, right, font, -1, QStringLiteral("above"), QString()));
    auto *above = static_cast<TChartText *>(block.Members.back().get());
    EXPECT_EQ(above->Top + above->Height, 500);
    EXPECT_EQ(up, above->Top);
}

} // namespace

#include "document/chart_image.h"

namespace {

// Builds whole person blocks from the fixture file. The chart and style last for the entire test,
// while every Build makes a new toolkit and replaces the block, so a style change takes effect at
// the next Build and pointers into the earlier block are then dead.
class PersonBlockTest : public kinsheet::test::FamilyFixture
{
protected:
    void SetUp() override
    {
        db = &Open(QStringLiteral("family-v8.fdb"));
        chart.DatabaseLinks().push_back({db->CurrentFamilyFile(), 0, true});
        Options options;
        options.Import = DefaultImportOptions(Tables());
        templates = TemplateSettingsFromOptions(options, Tables());
        style.Pictures = true;
    }
    // The block of a person, with the kinds of its members in order ("T" text, "P" picture).
    QString Build(qint64 person, TChartLine *incoming = nullptr)
    {
        BlockToolkit kit(chart, ctx, LayoutUnits(), style);
        kit.SetTextSource(db, &templates, 0);
        block = std::make_unique<TChartGroup>(chart.CreateId(0));
        qint32 y = 0, right = 0;
        kit.PersonBlock(person, *block, 10, incoming, y, right, false);
        QString kinds;
        // Whatever is not a text counts as a picture.
        for (const auto &m : block->Members)
            kinds += m->ElementType == TChartElement::TextType ? QLatin1Char('T') : QLatin1Char('P');
        return kinds;
    }
    // The cast is unchecked, so the index must be one that Build reported as "T".
    TChartText *TextAt(size_t i) { return static_cast<TChartText *>(block->Members[i].get()); }

    LegacyConnection *db = nullptr;
    ChartDocument chart;
    HeadlessContext headless;
    // These references need headless declared before them, since members are initialised in order
    // of declaration.
    Selection &selection = headless.selection;
    ElementContext &ctx = headless.ctx;
    TemplateSettings templates;
    BlockStyle style;
    // Declared last and so destroyed first, while the chart and context its elements were made
    // with still exist.
    std::unique_ptr<TChartGroup> block;
};

TEST_F(PersonBlockTest, NameDetailsEventsAndPictures)
{
    TChartLine incoming(chart.CreateId(0));
    EXPECT_EQ(Build(1, &incoming), QStringLiteral("TTTTPP"));
    EXPECT_EQ(TextAt(0)->Text, QStringLiteral("Johann Albrecht Hoff"));
    EXPECT_EQ(incoming.EndElement, TextAt(0)) << "the incoming line ends on the name";
    EXPECT_TRUE(TextAt(2)->Text.startsWith(QStringLiteral("Residence: Engelsgrube 17"))) << "events in link order";
    auto *portrait = static_cast<TChartImage *>(block->Members[4].get());
    // The longer side of both pictures comes to 150: the height here, the width for the smithy
    // below.
    EXPECT_EQ(portrait->Width, 112);
    EXPECT_EQ(portrait->Height, 150);
    EXPECT_TRUE(portrait->PictureFile.endsWith(QStringLiteral("johann_hoff_1890.jpg")));
    auto *smithy = static_cast<TChartImage *>(block->Members[5].get());
    EXPECT_EQ(smithy->Width, 150);
    EXPECT_EQ(smithy->Height, 90);
    // The next Build destroys the name text this line ends on, so the line has to let go of it
    // first.
    incoming.DetachEnds();

    // This setting and FullResolution below stay on for the remaining builds of the test.
    style.MustHavePrintFlag = true;
    EXPECT_EQ(Build(1), QStringLiteral("TTTTP")) << "the smithy is not marked for printing";
    style.FullResolution = true;
    EXPECT_EQ(Build(3), QStringLiteral("TTTP")) << "a picture of type 3 belongs to the person";
    auto *friedrich = static_cast<TChartImage *>(block->Members.back().get());
    EXPECT_EQ(friedrich->Width, 100);
    EXPECT_EQ(friedrich->Height, 150);
    EXPECT_EQ(friedrich->pictureImage().size(), QSize(100, 150));
    EXPECT_EQ(Build(20), QStringLiteral("TTTP")) << "PNG data named .jpg is read by its content";
    EXPECT_EQ(Build(22), QStringLiteral("TTT")) << "a text file named .png is passed over";
}

TEST_F(PersonBlockTest, PrivatePersons)
{
    // Without PrivateRecords a private person gives one literal text, with no details, pictures or
    // link to the record.
    EXPECT_EQ(Build(14), QStringLiteral("T"));
    EXPECT_EQ(TextAt(0)->Text, QStringLiteral("(private)"));
    EXPECT_EQ(TextAt(0)->Link.DatabaseIndex, -1);
    style.PrivateRecords = true;
    EXPECT_EQ(Build(14), QStringLiteral("TTP"));
    EXPECT_EQ(TextAt(0)->Text, QStringLiteral("Greta Hoff"));
}

} // namespace
