// The tools' geometry without a window.
#include "tool_geometry.h"

#include "document/chart_arc.h"
#include "document/chart_group.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "document/headless_context.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kinsheet;

namespace {

// Checks the arithmetic behind moving, resizing, turning, bending and drawing elements, with
// points passed in directly instead of mouse events. Small builders make elements at known
// coordinates, and tables of cases compare one function's result with figures worked out by hand.
// A move takes two steps in fixed order: PlaceOutline fills an outline with the new position, then
// ApplyMovedOutline writes it to the element. Throughout, y grows downwards and rotations are
// tenths of a degree, counter-clockwise.
GridSettings gridOf(qint32 spacing)
{
    GridSettings g;
    // A spacing of 0 stands for no grid, so the cases can switch snapping off with the same
    // number.
    g.GridOn = spacing > 0;
    g.SpacingX = g.SpacingY = spacing;
    return g;
}

std::unique_ptr<TChartLine> lineFrom(TPoint a, TPoint b)
{
    auto line = std::make_unique<TChartLine>(1);
    line->StartPoint = a;
    line->EndPoint = b;
    // The ends were written straight into the fields, so the line has to be told before its other
    // geometry is used.
    line->Changed(ElementContext());
    return line;
}

std::unique_ptr<TChartShape> boxAt(qint32 left, qint32 top, qint32 width = 40, qint32 height = 30)
{
    auto box = std::make_unique<TChartShape>(2);
    box->Left = left;
    box->Top = top;
    box->Width = width;
    box->Height = height;
    return box;
}

// Moves an element as a drag does: outline placed, then applied.
void moveBy(TChartElement &e, TOutline &outline, TPoint delta)
{
    PlaceOutline(outline, e, delta);
    ApplyMovedOutline(e, outline);
}

// Where the element puts the bend handle of an arc: the point half way along the arc it draws.
TPoint bendHandleOf(const ArcShape &shape)
{
    struct Sink : HandleSink
    {
        TPoint bend;
        void HideHandles() override { }
        void ShowHandle(int handle, qint32 x, qint32 y) override
        {
            // Handle 1 is the bend handle; the other handles the arc reports are ignored.
            if (handle == 1)
                bend = {x, y};
        }
    } sink;
    // Goes through a real arc's PlaceHandles, so that the tests compare a computed shape with what
    // the element itself makes of it.
    TChartArc arc(1);
    arc.StartPoint = shape.Start;
    arc.EndPoint = shape.End;
    arc.ArcBounds = shape.Bounds;
    arc.Straight = shape.Straight;
    arc.PlaceHandles(sink, ElementContext());
    return sink.bend;
}

// The tolerance holds for x and y separately, not for the distance between the points.
void expectNear(TPoint actual, TPoint expected, int tolerance)
{
    EXPECT_LE(std::abs(actual.x - expected.x), tolerance) << actual.x << " vs " << expected.x;
    EXPECT_LE(std::abs(actual.y - expected.y), tolerance) << actual.y << " vs " << expected.y;
}

TextCorners absoluteCorners(const TChartText &t)
{
    // A text keeps its corners relative to Left and Top, while the handle functions take them in
    // chart coordinates.
    TextCorners c;
    for (int i = 0; i < 4; ++i)
        c.Corner[i] = {t.Left + t.Corners[i].x, t.Top + t.Corners[i].y};
    return c;
}

TextCorners plainCorners(qint32 width, qint32 height)
{
    // The order is top left, top right, bottom left, bottom right, not around the edge. The corner
    // diagonally opposite slot i is therefore 3 - i.
    return {{{0, 0}, {width, 0}, {0, height}, {width, height}}};
}

} // namespace

TEST(MoveGeometry, PixelOffsetsScaleByTheDivisorAndRoundHalvesAway)
{
    // 3 * 0.5 is 1.5 and becomes 2; -1.5 becomes -2, so a drag to the left covers as much as one
    // to the right.
    EXPECT_EQ(LogicalOffset(QPoint(3, -3), 0.5f), (TPoint {2, -2}));
    EXPECT_EQ(LogicalOffset(QPoint(10, 7), 2.0f), (TPoint {20, 14}));
    EXPECT_EQ(LogicalOffset(QPoint(0, 0), 4.0f), (TPoint {0, 0}));
}

TEST(MoveGeometry, EachElementSnapsItsOwnPositionOntoTheGrid)
{
    // The line's box starts elsewhere than its start point; the snap goes by the start point.
    auto line = lineFrom({33, 41}, {100, 100});
    auto box = boxAt(13, 27);
    TChartArc arc(3);
    arc.StartPoint = {-9, 5};
    arc.EndPoint = {60, 70};
    // A false trail: 500 is already a multiple of 20 and would give an x delta of 0, while the
    // start point's -9 needs 9 to reach the grid.
    arc.Left = 500;
    struct Case
    {
        const TChartElement *element;
        TPoint offset;
        qint32 spacing;
        TPoint delta;
    };
    // The offset is added first and the sum snapped, so the delta can differ from the offset. The
    // box at (13, 27) moved by (10, 0) would be at (23, 27), whose nearest grid point is (20, 20),
    // hence (7, -7). With no offset at all it still snaps to the same point. A spacing of 0
    // returns the offset unchanged.
    const Case cases[] = {
        {box.get(), {10, 0}, 20, {7, -7}},   {box.get(), {0, 0}, 20, {7, -7}},
        {line.get(), {0, 0}, 20, {7, -1}},   {line.get(), {25, -3}, 20, {27, -1}},
        {&arc, {0, 0}, 20, {9, -5}},         {box.get(), {10, 3}, 0, {10, 3}},
        {line.get(), {-7, 12}, 0, {-7, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.element->ElementType << " " << c.offset.x);
        const TPoint d = MoveDelta(*c.element, c.offset, gridOf(c.spacing));
        EXPECT_EQ(d, c.delta);
        const TPoint p = MovePosition(*c.element);
        if (c.spacing > 0) {
            EXPECT_EQ((p.x + d.x) % c.spacing, 0);
            EXPECT_EQ((p.y + d.y) % c.spacing, 0);
        }
    }
}

// The limit applies to the element's position, not its far edge: the box is 40 wide but may still
// move the 5 that bring Left to MaxCoord.
TEST(MoveGeometry, AMoveStopsAtTheEdgeOfThePlane)
{
    auto box = boxAt(MaxCoord - 5, -MaxCoord + 5);
    EXPECT_EQ(MoveDelta(*box, {1000, -1000}, gridOf(0)), (TPoint {5, -5}));
    // Snapping must not carry the box past the edge either. Only an upper bound is checked, since
    // the delta depends on where the last grid point before MaxCoord lies.
    EXPECT_LE(MoveDelta(*box, {1000, -1000}, gridOf(20)).x, 5);
}

TEST(MoveGeometry, EveryKindOfElementMovesByItsOutline)
{
    const TPoint d {30, -10};

    auto box = boxAt(13, 27);
    TOutline boxOutline;
    moveBy(*box, boxOutline, d);
    EXPECT_EQ((TPoint {box->Left, box->Top}), (TPoint {43, 17}));
    EXPECT_EQ(box->Width, 40);

    auto line = lineFrom({0, 0}, {100, 50});
    TOutline lineOutline;
    PlaceOutline(lineOutline, *line, d);
    EXPECT_EQ(lineOutline.LineEnd, (TPoint {130, 40}));
    ApplyMovedOutline(*line, lineOutline);
    EXPECT_EQ(line->StartPoint, (TPoint {30, -10}));
    EXPECT_EQ(line->EndPoint, (TPoint {130, 40}));

    TChartArc arc(3);
    arc.StartPoint = {0, 0};
    arc.EndPoint = {200, 0};
    arc.ArcBounds = {-25, -200, 225, 50};
    TOutline arcOutline;
    moveBy(arc, arcOutline, d);
    EXPECT_EQ(arc.StartPoint, (TPoint {30, -10}));
    EXPECT_EQ(arc.EndPoint, (TPoint {230, -10}));
    // All four sides shift by (30, -10), so the circle keeps its size and the arc its curve.
    EXPECT_EQ(arc.ArcBounds, (TRect {5, -210, 255, 40}));
    EXPECT_FALSE(arc.Straight);

    TChartText text(4);
    text.Left = 100;
    text.Top = 100;
    text.Rotation = 450;
    // Corners are relative to Left and Top, so a move must carry this value and the rotation over
    // unchanged.
    text.Corners[1] = {70, 0};
    TOutline textOutline;
    PlaceOutline(textOutline, text, d);
    EXPECT_EQ(textOutline.Pending.Rotation, 450);
    EXPECT_EQ(textOutline.Pending.Corners[1], (TPoint {70, 0}));
    ApplyMovedOutline(text, textOutline);
    EXPECT_EQ((TPoint {text.Left, text.Top}), (TPoint {130, 90}));
}

TEST(MoveGeometry, AMovedGroupTakesItsMembersAlong)
{
    TChartGroup group(5);
    group.AddMember(boxAt(10, 10));
    group.AddMember(lineFrom({50, 60}, {90, 60}));
    auto inner = std::make_unique<TChartGroup>(6);
    inner->AddMember(boxAt(200, 5, 10, 10));
    // The inner group's bounds are needed before the outer group can work out its own.
    inner->RecalcBounds();
    group.AddMember(std::move(inner));
    group.RecalcBounds();
    // Placing a group's outline also fills those of its members, so they must exist first. Only
    // direct members get one here; the box inside the nested group has none and must still move
    // along.
    for (auto &m : group.Members)
        m->Outline = std::make_unique<TOutline>();
    TOutline outline;
    PlaceOutline(outline, group, {20, 40});
    // The members' outlines show where they go.
    EXPECT_EQ(group.Members[0]->Outline->Pending.Left, 30);
    EXPECT_EQ(group.Members[1]->Outline->LineStart, (TPoint {70, 100}));
    ApplyMovedOutline(group, outline);
    EXPECT_EQ((TPoint {group.Members[0]->Left, group.Members[0]->Top}), (TPoint {30, 50}));
    const auto &line = static_cast<const TChartLine &>(*group.Members[1]);
    EXPECT_EQ(line.StartPoint, (TPoint {70, 100}));
    EXPECT_EQ(line.EndPoint, (TPoint {110, 100}));
    // The nested box goes from (200, 5) to (220, 45), so the offset reaches it exactly once
    // through both groups.
    const auto &nested = static_cast<const TChartGroup &>(*group.Members[2]);
    EXPECT_EQ((TPoint {nested.Members[0]->Left, nested.Members[0]->Top}), (TPoint {220, 45}));
    EXPECT_EQ((TPoint {group.Left, group.Top}),
              (TPoint {outline.Pending.Left, outline.Pending.Top}));
}

TEST(MoveGeometry, ALineFollowingByItsEndsMovesOnlyTheEndsJoinedToTheSelection)
{
    struct Case
    {
        bool startSelected, endSelected;
        TPoint start, end;
    };
    const Case cases[] = {
        {true, false, {10, 15}, {100, 0}},
        {false, true, {0, 0}, {110, 15}},
        {true, true, {10, 15}, {110, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.startSelected << c.endSelected);
        auto a = boxAt(-20, -20), b = boxAt(90, -20);
        auto line = lineFrom({0, 0}, {100, 0});
        // The flag tells which end is joined: true ties the line's start to a, false its end to b.
        a->AddJoin(line.get(), true);
        b->AddJoin(line.get(), false);
        // An outline on a joined element marks it as being moved. The end joined to an element
        // without one stays where it is.
        if (c.startSelected)
            a->Outline = std::make_unique<TOutline>();
        if (c.endSelected)
            b->Outline = std::make_unique<TOutline>();
        TOutline outline;
        // Without this mode the line would move as a whole, as in the tests above.
        outline.EndPointMode = true;
        PlaceOutline(outline, *line, {10, 15});
        EXPECT_EQ(outline.LineStart, c.start);
        EXPECT_EQ(outline.LineEnd, c.end);
        ApplyMovedOutline(*line, outline);
        EXPECT_EQ(line->StartPoint, c.start);
        EXPECT_EQ(line->EndPoint, c.end);
    }
}

// Handles 1 to 4 are top left, top right, bottom left and bottom right, and the two sides not held
// stay fixed. The box ends at (110, 70), so handle 1 at (0, 5) gives width 110 and height 65.
// Dragged past the opposite corner, the sizes turn negative and are kept so: handle 1 at (130, 90)
// gives -20 by -20. A handle that is no corner, such as 7, changes nothing.
TEST(BoxHandles, EachCornerHandleMovesItsTwoSides)
{
    const DragBox box {10, 20, 100, 50};
    struct Case
    {
        int handle;
        TPoint p;
        DragBox result;
    };
    const Case cases[] = {
        {1, {0, 5}, {0, 5, 110, 65}},     {2, {150, 0}, {10, 0, 140, 70}},
        {3, {30, 100}, {30, 20, 80, 80}}, {4, {200, 90}, {10, 20, 190, 70}},
        {4, {0, 0}, {10, 20, -10, -20}},  {1, {130, 90}, {130, 90, -20, -20}},
        {7, {0, 0}, {10, 20, 100, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.handle);
        EXPECT_EQ(ResizeBox(box, c.handle, c.p), c.result);
    }
    // Each axis is turned round on its own: in the second box only the width is negative, so Left
    // becomes 130 - 20 = 110 and Top stays 90.
    EXPECT_EQ(NormalisedBox({10, 20, -10, -20}), (DragBox {0, 0, 10, 20}));
    EXPECT_EQ(NormalisedBox({130, 90, -20, 5}), (DragBox {110, 90, 20, 5}));
}

TEST(BoxHandles, TheRightButtonMakesShapesSquareAndKeepsPictureProportions)
{
    const DragBox box {100, 100, 60, 40};
    // The box's right side, 100 + 60, which stays fixed while a left handle is dragged.
    const qint32 right = 160;
    for (int handle = 1; handle <= 4; ++handle) {
        SCOPED_TRACE(handle);
        const TPoint p = handle == 1 ? TPoint {70, 50}
            : handle == 2            ? TPoint {200, 80}
            : handle == 3            ? TPoint {90, 190}
                                     : TPoint {300, 170};
        const DragBox resized = ResizeBox(box, handle, p);
        const bool rightStays = handle == 1 || handle == 3;

        // The height decides and the width follows. Handle 3 at (90, 190) gives 70 by 90, which
        // becomes 90 by 90; Left moves to 70 so that the right side stays at 160.
        const DragBox square = SquareBox(resized, box, handle);
        EXPECT_EQ(square.Width, square.Height);
        EXPECT_EQ(square.Height, resized.Height);
        EXPECT_EQ(square.Top, resized.Top);
        if (rightStays)
            EXPECT_EQ(square.Left + square.Width, right);
        else
            EXPECT_EQ(square.Left, box.Left);

        // A picture of 300 by 200 is 1.5 times as wide as high, so the same height of 90 gives a
        // width of 135 and Left 25.
        const DragBox picture = ProportionalBox(resized, box, handle, 300, 200);
        EXPECT_EQ(picture.Height, resized.Height);
        EXPECT_EQ(picture.Width, std::lround(resized.Height * 1.5));
        if (rightStays)
            EXPECT_EQ(picture.Left + picture.Width, right);
        else
            EXPECT_EQ(picture.Left, box.Left);

        // A picture without height has no proportions to keep, so the box comes back as resized.
        EXPECT_EQ(ProportionalBox(resized, box, handle, 300, 0), resized);
    }
    // Rounded half away from zero.
    EXPECT_EQ(ProportionalBox({0, 0, 10, 5}, {0, 0, 10, 10}, 4, 3, 2).Width, 8);
}

// The corner opposite the handle is the pivot, and the turn from the handle's old place to the
// mouse is added to the rotation. Handle 4 goes from (100, 20) to (-20, 100), a quarter clockwise,
// so 0 becomes 2700. The result wraps at 3600: 3500 plus 900 gives 800. The mouse points are as
// far from the pivot as the handle, so the corner lands on them.
TEST(TextHandles, TurningACornerNinetyDegreesClockwiseGivesRotation2700)
{
    const TextCorners text = plainCorners(100, 20);
    struct Case
    {
        int rotation;
        TPoint mouse;
        int rotationAfter, shown;
    };
    const Case cases[] = {
        {0, {-20, 100}, 2700, 90}, // a quarter clockwise on screen
        {0, {20, -100}, 900, 270}, // a quarter counter-clockwise
        {2700, {-20, 100}, 1800, 180}, {3500, {20, -100}, 800, 280}, // past a full turn
        {0, {100, 20}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mouse.x);
        const TextTurn turn = TurnText(text, 4, c.mouse, c.rotation);
        EXPECT_EQ(turn.NewRotation, c.rotationAfter);
        EXPECT_EQ(RotationDegreesShown(turn.NewRotation), c.shown);
        EXPECT_EQ(turn.Corners.Corner[0], text.Corner[0]); // the pivot stays
        expectNear(turn.Corners.Corner[3], c.mouse, 1);
    }
    // Handle 1 turns about slot 3, the opposite corner.
    const TextTurn back = TurnText(text, 1, {200, 10}, 0);
    EXPECT_EQ(back.Corners.Corner[3], text.Corner[3]);
}

TEST(TextHandles, StatusRotationIsThreeSixtyLessTheRotation)
{
    // The rotation is rounded to whole degrees before it is taken from 360: 5 tenths round to 1
    // and show 359, while 4 round to 0 and show 0 rather than 360. Negative rotations come into
    // range too, so -900 shows 90.
    const std::pair<int, int> cases[] = {{0, 0}, {2700, 90}, {900, 270}, {1800, 180}, {3596, 0},
                                         {4, 0}, {5, 359},   {3594, 1},  {3600, 0},   {-900, 90}};
    for (const auto &[rotation, shown] : cases)
        EXPECT_EQ(RotationDegreesShown(rotation), shown) << rotation;
}

TEST(TextHandles, ResizingATurnedTextKeepsItARectangleOfTheSameTurn)
{
    HeadlessContext h;
    for (int rotation : {0, 300, 900, 1350, 1800, 2250, 2700, 3150}) {
        SCOPED_TRACE(rotation);
        TChartText text(1);
        text.Text = QStringLiteral("A wide line of text\nand two\nmore lines");
        text.Left = 1000;
        text.Top = 1000;
        // Set after the text and position, because the corners and TextWidth read below result
        // from laying out this text at this rotation.
        text.SetRotation(qint16(rotation), h.ctx);
        const TextCorners corners = absoluteCorners(text);
        const qint32 width = ResizedTextWidth(corners, rotation);
        // The wrap width runs along the text's own lines.
        EXPECT_NEAR(width, rotation == 0 ? text.TextWidth + 2 : text.TextWidth, 1);

        for (int handle = 1; handle <= 4; ++handle) {
            SCOPED_TRACE(handle);
            // A handle dragged to where it already is must leave the corners alone, apart from
            // rounding of up to 2.
            const TextCorners same
                = ResizeTurnedText(corners, handle, corners.Corner[handle - 1], rotation);
            for (int i = 0; i < 4; ++i)
                expectNear(same.Corner[i], corners.Corner[i], 2);
        }
        // Pulling the bottom-right corner of the text 50 further along its lines widens it by 50.
        const int bottomRight = [&] {
            for (int slot = 0; slot < 4; ++slot) {
                const TPoint c = text.Corners[slot];
                if (c == text.TextOffset)
                    return 3 - slot;
            }
            return 3;
        }();
        // Tenths of a degree to radians: 572.96 is ten times 57.296, the degrees in one radian.
        const double angle = rotation / 572.96;
        const TPoint p = corners.Corner[bottomRight];
        // y is subtracted because it grows downwards while the rotation runs counter-clockwise: at
        // 900 the text runs upwards and the pull is (0, -50).
        const TPoint pulled {p.x + qint32(std::lround(50 * std::cos(angle))),
                             p.y - qint32(std::lround(50 * std::sin(angle)))};
        const TextCorners wider = ResizeTurnedText(corners, bottomRight + 1, pulled, rotation);
        EXPECT_EQ(wider.Corner[bottomRight], pulled);
        EXPECT_NEAR(ResizedTextWidth(wider, rotation), width + 50, 2);
    }
}

// The larger distance from the fixed end wins, whatever its sign: (60, 20) is 50 across and 10
// down from (10, 10), so y is set to 10. Equal distances, as for (40, 40), make the line vertical.
TEST(LineHandles, TheRightButtonMakesALineHorizontalWhenWiderThanHigh)
{
    const TPoint fixed {10, 10};
    const std::pair<TPoint, TPoint> cases[] = {
        {{60, 20}, {60, 10}},   {{20, 60}, {10, 60}},  {{40, 40}, {10, 40}},
        {{-40, 20}, {-40, 10}}, {{0, -50}, {10, -50}}, {{10, 10}, {10, 10}},
    };
    for (const auto &[moving, result] : cases)
        EXPECT_EQ(StraightenedEnd(fixed, moving), result) << moving.x << "," << moving.y;
}

TEST(ArcHandles, BendingPutsTheArcsMiddleAtTheMousesDistanceOnItsSide)
{
    const ArcShape flat {{0, 0}, {200, 0}, {}, true};
    struct Case
    {
        TPoint mouse;
        ArcShape result;
        TPoint middle;
    };
    // Only the mouse's distance from the chord counts, so (40, 50) bends the arc just as (100, 50)
    // does. With half the chord 100 and a depth of 50, the radius is (100 * 100 + 50 * 50) / (2 *
    // 50) = 125. The centre is then (100, -75) and the bounds run from (-25, -200) to (225, 50).
    const Case cases[] = {
        {{100, 50}, {{0, 0}, {200, 0}, {-25, -200, 225, 50}, false}, {100, 50}},
        {{40, 50}, {{0, 0}, {200, 0}, {-25, -200, 225, 50}, false}, {100, 50}},
        // On the other side the ends change places, as the arc runs counter-clockwise.
        {{100, -50}, {{200, 0}, {0, 0}, {-25, -50, 225, 200}, false}, {100, -50}},
        // Deeper than half the chord: the half circle on it.
        {{100, 150}, {{0, 0}, {200, 0}, {0, -100, 200, 100}, false}, {100, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouse.x << "," << c.mouse.y);
        const ArcShape bent = BendArc(flat, c.mouse);
        EXPECT_EQ(bent, c.result);
        EXPECT_EQ(bendHandleOf(bent), c.middle);
    }
    EXPECT_NEAR(ArcSagitta(BendArc(flat, {100, 50})), 50, 0.5);
    // No distance from the chord's line means no bend, even at (300, 0), beyond the chord's end.
    // An arc that was bent before becomes straight again.
    for (TPoint onChord : {TPoint {100, 0}, TPoint {300, 0}, TPoint {0, 0}})
        EXPECT_TRUE(BendArc(BendArc(flat, {100, 50}), onChord).Straight);
    // Both ends in one point give no chord to bend, so the arc stays straight.
    EXPECT_TRUE(BendArc({{5, 5}, {5, 5}, {}, true}, {50, 50}).Straight);
}

TEST(ArcHandles, ABendOfAVeryLongChordHasAtMostTheLongestRadius)
{
    const ArcShape flat {{0, 0}, {40000, 0}, {}, true};
    const ArcShape bent = BendArc(flat, {20000, 100});
    // A depth of 100 on this chord would need a radius of about 2,000,000. The circle is held to
    // radius 8000 and placed so that its lowest point still lies 100 below the chord; it no longer
    // reaches the ends.
    EXPECT_EQ(bent.Bounds, (TRect {12000, -15900, 28000, 100}));
    EXPECT_EQ(bent.Bounds.right - bent.Bounds.left, 2 * MaxArcRadius);
    EXPECT_NEAR(ArcSagitta(bent), 100, 0.5);
    EXPECT_EQ(bendHandleOf(bent), (TPoint {20000, 100}));
}

TEST(ArcHandles, MovingAnEndKeepsTheSagitta)
{
    const ArcShape bent = BendArc({{0, 0}, {200, 0}, {}, true}, {100, 50});
    const double s = ArcSagitta(bent);
    struct Case
    {
        int handle;
        TPoint mouse;
        TPoint start, end, middle;
    };
    // Handle 5 is the start and 6 the end. The sagitta of 50 needs a chord of at least 100, so an
    // end pulled to (60, 0) is placed at (100, 0). With the mouse on the other end there is no
    // direction to follow, and the result is again (100, 0).
    const Case cases[] = {
        {6, {300, 0}, {0, 0}, {300, 0}, {150, 50}},
        {5, {-100, 0}, {-100, 0}, {200, 0}, {50, 50}},
        // Closer than twice the sagitta: the half circle of that radius towards the mouse.
        {6, {60, 0}, {0, 0}, {100, 0}, {50, 50}},
        {6, {0, 0}, {0, 0}, {100, 0}, {50, 50}},
        // The bulge stays on the same side of the direction from start to end.
        {6, {0, 300}, {0, 0}, {0, 300}, {-50, 150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.handle << " " << c.mouse.x << "," << c.mouse.y);
        const ArcShape moved = MoveArcEnd(bent, c.handle, c.mouse, s);
        EXPECT_FALSE(moved.Straight);
        EXPECT_EQ(moved.Start, c.start);
        EXPECT_EQ(moved.End, c.end);
        EXPECT_NEAR(ArcSagitta(moved), s, 1);
        expectNear(bendHandleOf(moved), c.middle, 1);
    }
    // Without a sagitta there is nothing to keep: the end follows and the arc is straight.
    const ArcShape flattened = MoveArcEnd(bent, 6, {300, 0}, 0);
    EXPECT_TRUE(flattened.Straight);
    EXPECT_EQ(flattened.End, (TPoint {300, 0}));
    // The bounds are arbitrary on purpose: moving an end of a straight arc must hand them through
    // untouched.
    const ArcShape straight {{0, 0}, {200, 0}, {1, 2, 3, 4}, true};
    EXPECT_EQ(MoveArcEnd(straight, 5, {7, 9}, 0),
              (ArcShape {{7, 9}, {200, 0}, {1, 2, 3, 4}, true}));
}

TEST(NewElements, TheRubberBandLiesOnTheGrid)
{
    ViewTransform zoomed;
    zoomed.ZoomDivisor = 2.0f;
    zoomed.ScrollOrigin = {100, 100};
    struct Case
    {
        QPoint start, mouse;
        ViewTransform view;
        qint32 spacing;
        TRect band;
    };
    // Without a grid the right and bottom edges lie one pixel beyond the larger point, so (50, 40)
    // ends at (51, 41). Zoomed, that pixel is added before the conversion: 9 + 1 = 10, times 2,
    // plus the scroll origin 100, is 120. A mouse left of or above the plane is held at 0. On a
    // grid, 95 and 64 snap to 100 and 60, and a press without a move leaves an empty band.
    const Case cases[] = {
        {{20, 20}, {95, 64}, {}, 20, {20, 20, 100, 60}},
        {{20, 20}, {100, 60}, {}, 20, {20, 20, 100, 60}},
        {{50, 40}, {10, 30}, {}, 0, {10, 30, 51, 41}},
        {{5, 5}, {9, 7}, zoomed, 0, {110, 110, 120, 116}},
        {{3, 3}, {-10, -10}, {}, 0, {0, 0, 4, 4}},
        {{20, 20}, {20, 20}, {}, 20, {20, 20, 20, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouse.x() << "," << c.mouse.y());
        EXPECT_EQ(CreationBand(c.start, c.mouse, c.view, gridOf(c.spacing)), c.band);
    }
    // The press at (13, 27) snaps to (20, 20) before it becomes the band's start.
    const ViewTransform plain;
    const TPoint press = SnapToGrid(gridOf(20), {13, 27});
    EXPECT_EQ(CreationBand(QPoint(plain.ToScreenX(press.x), plain.ToScreenY(press.y)),
                           QPoint(95, 64), plain, gridOf(20)),
              (TRect {20, 20, 100, 60}));
}

// Equal sides give a vertical line, and the end takes the mouse's coordinate along the longer
// side, so it can lie left of the start.
TEST(NewElements, ARightAngledLineFollowsTheLongerSideOfTheBand)
{
    const ViewTransform view;
    const TPoint start {0, 0};
    const std::pair<TPoint, TPoint> cases[]
        = {{{50, 10}, {50, 0}}, {{10, 50}, {0, 50}}, {{30, 30}, {0, 30}}, {{-50, 10}, {-50, 0}}};
    for (const auto &[mouse, end] : cases) {
        SCOPED_TRACE(testing::Message() << mouse.x << "," << mouse.y);
        // Starting at 200 keeps the band clear of the limit at 0 when the mouse goes 50 to the
        // left. The band then lies away from start, so just its width and height can decide the
        // direction.
        const QPoint origin(200, 200);
        const TRect band = CreationBand(origin, origin + QPoint(mouse.x, mouse.y), view, gridOf(0));
        EXPECT_EQ(RightAngledEnd(start, mouse, band), end);
    }
}
