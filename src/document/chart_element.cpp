// The behaviour every element shares: selection, joins, bounds of lines, hit tests, scaling and
// the common part of the stream record.
#include "chart_element.h"

#include "chart_arc.h"
#include "chart_group.h"
#include "chart_image.h"
#include "chart_io.h"
#include "chart_line.h"
#include "chart_shape.h"
#include "chart_text.h"
#include "geometry.h"
#include "selection.h"

#include <algorithm>

namespace kinsheet {

// --- AttributeMerge ---

void AttributeMerge::mergeFill(Colour fill, quint8 brushStyle)
{
    // Once set, MixedColour stays: a later ordinary colour differs from it and sets it again.
    if (FillColour != fill)
        FillColour = MixedColour;
    // Style keeps the first element's value and only the flag records a difference, unlike the
    // colour, which is overwritten.
    if (BrushStyle != brushStyle)
        BrushStyleDiffers = true;
}

void AttributeMerge::mergePen(const PenRecord &pen)
{
    mergePenColour(pen.PenColour);
    if (PenWidth != pen.PenWidth || PenStyle != pen.PenStyle)
        PenStyleDiffers = true;
}

void AttributeMerge::mergePenColour(Colour colour)
{
    if (PenColour != colour)
        PenColour = MixedColour;
}

void AttributeMerge::addFillAndPen(Colour fill, quint8 brushStyle, const PenRecord &pen)
{
    if (Collected) {
        mergeFill(fill, brushStyle);
        mergePen(pen);
        return;
    }
    FillColour = fill;
    BrushStyle = brushStyle;
    // Collected is still false here, so addPen stores the pen instead of merging it, and then sets
    // the flag for both halves.
    addPen(pen);
}

void AttributeMerge::addPen(const PenRecord &pen)
{
    if (Collected) {
        mergePen(pen);
        return;
    }
    PenColour = pen.PenColour;
    PenWidth = pen.PenWidth;
    PenStyle = pen.PenStyle;
    Collected = true;
}

// For elements that contribute a line colour but no width or style; those two fields are left
// alone.
void AttributeMerge::addPenColour(Colour colour)
{
    if (Collected) {
        mergePenColour(colour);
        return;
    }
    PenColour = colour;
    Collected = true;
}

// --- TChartElement ---

TChartElement::TChartElement(quint8 type, qint32 id) : Id(id), ElementType(type) { }

TChartElement::~TChartElement()
{
    // Must run while Outline still exists, since the selection is reached through it and would
    // otherwise keep a pointer to a freed outline.
    removeFromSelection();
    if (Group) {
        auto &members = Group->Members;
        auto it = std::find_if(members.begin(), members.end(),
                               [this](const auto &m) { return m.get() == this; });
        if (it != members.end()) {
            // The list entry owns this element, which is already being destroyed; erasing it
            // without release would delete the element a second time.
            it->release();
            members.erase(it);
        }
    }
    // Clears the lines' pointers back to this element. An end that has meanwhile been joined
    // elsewhere is left alone, and joins that were read but not yet resolved have no Line.
    for (const TJoin &j : Joins) {
        if (!j.Line)
            continue;
        if (j.AtStart && j.Line->StartElement == this)
            j.Line->StartElement = nullptr;
        else if (!j.AtStart && j.Line->EndElement == this)
            j.Line->EndElement = nullptr;
    }
}

// Takes the outline off its selection list but keeps the object; Deselect frees it afterwards.
void TChartElement::removeFromSelection()
{
    if (Outline && Outline->Owner)
        Outline->Owner->Detach(*Outline);
}

void TChartElement::Draw(RenderContext &) const { }

// Selecting twice is harmless: an existing outline is kept and only the joined lines are visited
// again. Group members get an outline but are not counted.
void TChartElement::Select(ElementContext &ctx, bool withJoinedLines)
{
    if (!ctx.selection)
        return;
    if (!Outline) {
        TOutline *o = ctx.selection->Attach(*this, false);
        if (isTopLevel())
            ctx.selection->Count(*o, false);
        SyncOutline();
    }
    if (withJoinedLines) {
        for (const TJoin &j : Joins) {
            if (j.Line)
                j.Line->SelectByEnd(ctx);
        }
    }
}

// Writes Pending only. Drawn keeps the geometry that was drawn last.
void TChartElement::syncBoxOutline()
{
    if (!Outline)
        return;
    Outline->Pending.Left = Left;
    Outline->Pending.Top = Top;
    Outline->Pending.Width = Width;
    Outline->Pending.Height = Height;
}

void TChartElement::SyncOutline()
{
    syncBoxOutline();
}

static bool endJoinedToSelected(const TChart1D &line)
{
    return (line.StartElement && line.StartElement->isSelected())
        || (line.EndElement && line.EndElement->isSelected());
}

// A line that was selected only through an end is dropped when neither end element is selected any
// more. With a line between selected A and B, deselecting A keeps it and deselecting B then drops
// it. Lines selected as a whole stay.
void TChartElement::Deselect(ElementContext &ctx, bool withJoinedLines)
{
    if (Outline) {
        // The order matters twice: the selection is reached through Outline, and Outline must be
        // gone before the loop below, or this element would still count as a selected end.
        removeFromSelection();
        Outline.reset();
    }
    if (withJoinedLines) {
        for (const TJoin &j : Joins) {
            TChartLine *line = j.Line;
            // Passing false keeps the call from spreading to elements joined to the line.
            if (line && line->Outline && line->Outline->EndPointMode && !endJoinedToSelected(*line))
                line->Deselect(ctx, false);
        }
    }
    Invalidate(ctx);
}

void TChartElement::DetachOutline()
{
    removeFromSelection();
}

// A group member shows no handles of its own.
void TChartElement::PlaceHandles(HandleSink &handles, const ElementContext &) const
{
    if (Group)
        handles.HideHandles();
}

void TChartElement::Changed(const ElementContext &)
{
    SyncOutline();
}

void TChartElement::Layout(ElementContext &) { }

// For this and the getters below, false means the element has no such property and the output
// argument is untouched.
bool TChartElement::GetFontInfo(FontInfo &, ElementContext &) const
{
    return false;
}
void TChartElement::MergeFontInfo(FontInfo &, ElementContext &) const { }
bool TChartElement::GetWordWrap(int &) const
{
    return false;
}
bool TChartElement::GetRotation(int &) const
{
    return false;
}
void TChartElement::MergeWordWrap(int &) const { }
bool TChartElement::GetAlignment(int &) const
{
    return false;
}
void TChartElement::MergeAlignment(int &) const { }

// This and the next three setters store nothing; an element with text has to override them to keep
// the value.
void TChartElement::SetFont(const FontRecord &, ElementContext &ctx)
{
    Invalidate(ctx);
}
void TChartElement::SetAlignment(quint8, ElementContext &ctx)
{
    Invalidate(ctx);
}
void TChartElement::SetWordWrap(bool, ElementContext &ctx)
{
    Invalidate(ctx);
}
void TChartElement::SetRotation(qint16, ElementContext &ctx)
{
    Invalidate(ctx);
}

// Leaves the box alone. TChart1D overrides this because its box depends on the pen width.
void TChartElement::SetPenStyle(quint8 style, qint32 width, ElementContext &ctx)
{
    Pen.PenStyle = style;
    Pen.PenWidth = width;
    Invalidate(ctx);
}

void TChartElement::SetBrushStyle(quint8 style, ElementContext &ctx)
{
    Brush.Style = style;
    Invalidate(ctx);
}

void TChartElement::SetPenColour(Colour colour, bool, ElementContext &ctx)
{
    Pen.PenColour = colour;
    Invalidate(ctx);
}

// The colour is held twice and saveBase writes both fields, so they are set together.
void TChartElement::SetFillColour(Colour colour, ElementContext &ctx)
{
    FillColour = colour;
    Brush.BrushColour = colour;
    Invalidate(ctx);
}

void TChartElement::MergeAttributes(AttributeMerge &m) const
{
    // Elements without their own rule report their values as they are, unmerged.
    m.Collected = false;
    m.addFillAndPen(FillColour, Brush.Style, Pen);
}

bool TChartElement::LoadFromStream(ChartReader &in)
{
    return loadBase(in);
}

bool TChartElement::IntersectsRect(const TRect &r, bool) const
{
    // Touching edges count: Left 10 with Width 20 still meets a rectangle starting at 30, but not
    // one at 31. The sums are 64-bit so that a box near the coordinate limit cannot wrap round.
    return qint64(Left) <= r.right && qint64(Left) + Width >= r.left && qint64(Top) <= r.bottom
        && qint64(Top) + Height >= r.top;
}

bool TChartElement::HitTest(TPoint p, TChartText *&hitText, const ElementContext &)
{
    hitText = nullptr;
    return PointInBox(p, Left, Top, Width, Height);
}

bool TChartElement::FindText(const QString &, bool, TRect &) const
{
    return false;
}

void TChartElement::UpdateLinkedText(LinkedTextUpdater &, ElementContext &) { }

// The origin is the fixed point: with ox 100 and fx 2, a Left of 150 becomes 200. Sizes are scaled
// without the origin.
void TChartElement::scaleBox(double ox, double oy, double fx, double fy)
{
    Left = RoundHalfAway((Left - ox) * fx + ox);
    Top = RoundHalfAway((Top - oy) * fy + oy);
    Width = RoundHalfAway(Width * fx);
    Height = RoundHalfAway(Height * fy);
    // Only the horizontal factor affects the pen. The lower limit of 1 keeps a thin line visible:
    // width 1 at factor 0.25 rounds to 0 and is raised to 1.
    if (Pen.PenStyle == PenSolid)
        Pen.PenWidth = std::max(1, RoundHalfAway(Pen.PenWidth * fx));
}

void TChartElement::Scale(double ox, double oy, double fx, double fy, ElementContext &ctx)
{
    scaleBox(ox, oy, fx, fy);
    // Virtual, so a derived class can renew what depends on the box; here it refreshes the
    // outline.
    Changed(ctx);
}

TPoint TChartElement::HandleHotSpot(int, int, int) const
{
    return {0, 0};
}

void TChartElement::Invalidate(const ElementContext &ctx) const
{
    if (!ctx.Repaint)
        return;
    const ViewTransform &v = ctx.View;
    // Right and bottom are summed in 64 bits, clamped, and then widened with saturation, so a very
    // large box does not wrap into a wrong rectangle.
    ctx.Repaint->InvalidateScreenRect(
        v.ToScreenX(Left) - 3, v.ToScreenY(Top) - 3,
        SaturatingAdd(v.ToScreenX(ClampCoord(qint64(Left) + Width)), 3),
        SaturatingAdd(v.ToScreenY(ClampCoord(qint64(Top) + Height)), 3));
}

// Sets both directions of the link: the entry in this element's Joins and the line's pointer to
// this element.
void TChartElement::AddJoin(TChartLine *line, bool atStart)
{
    // A line end is joined to one element at most: a new join replaces the old one.
    TChartElement *&end = atStart ? line->StartElement : line->EndElement;
    // Must come before the push: when the end is already joined to this element, RemoveJoin would
    // otherwise remove the new entry together with the old one.
    if (end)
        end->RemoveJoin(line, atStart);
    Joins.push_back({line, line->Id, atStart});
    end = this;
}

// Handles this element's side only; the caller resets the line's StartElement or EndElement. Both
// line and end must match, since one line may have both ends on the same element.
void TChartElement::RemoveJoin(const TChart1D *line, bool atStart)
{
    // Compared as TChart1D: a line leaving its joins while it is destroyed is no longer a
    // TChartLine.
    Joins.removeIf([&](const TJoin &j) {
        return static_cast<const TChart1D *>(j.Line) == line && j.AtStart == atStart;
    });
}

// Joins, Group and Outline are not copied. The xref entry pairs source and copy, so that a caller
// can later translate references between elements.
void TChartElement::copyBaseTo(TChartElement &copy, CloneXRefList *xref) const
{
    copy.Brush = Brush;
    copy.FillColour = FillColour;
    copy.Pen = Pen;
    copy.Visible = Visible;
    copy.Left = Left;
    copy.Top = Top;
    copy.Width = Width;
    copy.Height = Height;
    if (xref)
        xref->push_back({this, &copy});
}

// Type and Id lead the record, and loadBase starts after them. From the brush on, the order of
// fields must match loadBase exactly.
bool TChartElement::saveBase(ChartWriter &out, bool selectionOnly) const
{
    out.byte(ElementType);
    out.int32(Id);
    out.brush(Brush);
    out.int32(qint32(FillColour));
    out.pen(Pen);
    out.int32(Left);
    out.int32(Top);
    out.int32(Width);
    out.int32(Height);
    auto keep = [selectionOnly](const TJoin &j) {
        // A selection stream keeps only joins to lines that are copied as a whole.
        return !selectionOnly
            || (j.Line && j.Line->Outline && !j.Line->Outline->EndPointMode);
    };
    // Counted with the same filter as the loop below, because the count precedes the entries and a
    // reader relies on it.
    const qint32 count = qint32(std::count_if(Joins.begin(), Joins.end(), keep));
    out.int32(count);
    for (const TJoin &j : Joins) {
        if (!keep(j))
            continue;
        // The line's current Id is preferred, as it may have been renumbered since the join was
        // made; the stored LineId serves joins not yet resolved.
        out.int32(j.Line ? j.Line->Id : j.LineId);
        out.boolean(j.AtStart);
    }
    return true;
}

// Coordinates and sizes pass through the reader's scaling, so the fields may differ from the
// numbers in the stream.
bool TChartElement::loadBase(ChartReader &in)
{
    in.brush(Brush);
    FillColour = Colour(in.int32());
    in.pen(Pen);
    Left = in.scaleX(in.int32());
    Top = in.scaleY(in.int32());
    Width = in.scaleX(in.int32());
    Height = in.scaleY(in.int32());
    // Earlier versions carry no joins in this record, so nothing may be read for them.
    if (in.Version >= 400) {
        const qint32 count = in.int32();
        // Checked before reserve and the loop, so that a damaged count cannot request a huge list.
        if (!in.plausibleCount(count, 5))
            in.fail();
        if (!in.ok())
            return false;
        Joins.reserve(size_t(count));
        for (qint32 i = 0; i < count; ++i) {
            // Line stays null, as the line may not have been read yet; LineId holds the reference
            // until it is resolved. Code that walks Joins therefore tests Line first.
            TJoin j;
            j.LineId = in.int32();
            j.AtStart = in.boolean();
            Joins.push_back(j);
        }
    }
    return in.ok();
}

// --- TChart2D ---

void TChart2D::PlaceHandles(HandleSink &handles, const ElementContext &ctx) const
{
    if (Group) {
        handles.HideHandles();
        return;
    }
    const ViewTransform &v = ctx.View;
    const qint32 l = v.ToScreenX(Left), t = v.ToScreenY(Top);
    const qint32 r = v.ToScreenX(ClampCoord(qint64(Left) + Width));
    const qint32 b = v.ToScreenY(ClampCoord(qint64(Top) + Height));
    // Handles run 1 top left, 2 top right, 3 bottom left, 4 bottom right; HandleHotSpot relies on
    // the same numbering.
    handles.ShowHandle(1, l, t);
    handles.ShowHandle(2, r, t);
    handles.ShowHandle(3, l, b);
    handles.ShowHandle(4, r, b);
}

bool TChart2D::LoadFromStream(ChartReader &in)
{
    if (!loadBase(in))
        return false;
    // Called only after a complete read, so derived values are not computed from a partial record.
    Changed(in.ctx);
    return true;
}

// The point inside the handle that stands for the corner: in a handle 8 by 8, handle 1 gives (1,
// 1) and handle 4 gives (7, 7).
TPoint TChart2D::HandleHotSpot(int handle, int w, int h) const
{
    switch (handle) {
    case 1:
        return {1, 1};
    case 2:
        return {w - 1, 1};
    case 3:
        return {1, h - 1};
    case 4:
        return {w - 1, h - 1};
    default:
        return {0, 0};
    }
}

// --- TChart1D ---

TChart1D::~TChart1D()
{
    // Done here because the end pointers are gone by the time the base destructor runs; the joined
    // elements would keep joins to a freed line.
    DetachEnds();
}

// Safe to repeat, since both pointers end up null. The flag tells the two ends apart when they
// share one element.
void TChart1D::DetachEnds()
{
    if (StartElement)
        StartElement->RemoveJoin(this, true);
    if (EndElement)
        EndElement->RemoveJoin(this, false);
    StartElement = EndElement = nullptr;
}

// A line that so far only followed an end is promoted to a full selection by MoveTo.
void TChart1D::Select(ElementContext &ctx, bool withJoinedLines)
{
    if (!ctx.selection)
        return;
    if (!Outline) {
        ctx.selection->Attach(*this, false);
    } else if (Outline->EndPointMode) {
        ctx.selection->MoveTo(*Outline, false);
    }
    if (isTopLevel())
        ctx.selection->Count(*Outline, false);
    SyncOutline();
    // Outline exists by now, so the base version skips attaching and only selects lines joined to
    // this one.
    TChartElement::Select(ctx, withJoinedLines);
}

// Lines selected this way are not counted as selected elements.
void TChart1D::SelectByEnd(ElementContext &ctx)
{
    if (!ctx.selection || Outline)
        return;
    ctx.selection->Attach(*this, true);
    SyncOutline();
}

// Besides the box, the outline needs the end points, as the box alone does not tell which diagonal
// the line follows.
void TChart1D::SyncOutline()
{
    if (!Outline)
        return;
    syncBoxOutline();
    Outline->LineStart = StartPoint;
    Outline->LineEnd = EndPoint;
}

void PlaceEndHandles(HandleSink &handles, const ViewTransform &v, TPoint start, TPoint end)
{
    handles.ShowHandle(5, v.ToScreenX(start.x), v.ToScreenY(start.y));
    handles.ShowHandle(6, v.ToScreenX(end.x), v.ToScreenY(end.y));
}

void TChart1D::PlaceHandles(HandleSink &handles, const ElementContext &ctx) const
{
    if (Group)
        handles.HideHandles();
    else
        PlaceEndHandles(handles, ctx.View, StartPoint, EndPoint);
}

// Derives the box from the end points, half the pen width and half a handle. With pen 4,
// HandleSize 6 and a view where logical and screen lengths are equal, the line (100, 50) to (200,
// 50) gets Left 95, Top 45, Width 110 and Height 10. Must be called after a change to the points
// or the pen width.
void TChart1D::Changed(const ElementContext &ctx)
{
    const qint64 w = Pen.PenWidth / 2;
    const double hpx = ctx.HandleSize / 2.0;
    const qint64 h = ctx.View.LogicalLength(hpx);
    // Converted from the full handle size rather than doubled from h, which would double its
    // rounding error.
    const qint64 h2 = ctx.View.LogicalLength(2 * hpx);
    const qint64 minX = std::min(StartPoint.x, EndPoint.x), maxX = std::max(StartPoint.x, EndPoint.x);
    const qint64 minY = std::min(StartPoint.y, EndPoint.y), maxY = std::max(StartPoint.y, EndPoint.y);
    Left = ClampCoord(minX - w - h);
    Top = ClampCoord(minY - w - h);
    Width = ClampCoord(std::max(maxX + w - (minX - w) + h2, h2));
    Height = ClampCoord(std::max(maxY + w - (minY - w) + h2, h2));
    SyncOutline();
}

void TChart1D::SetPenStyle(quint8 style, qint32 width, ElementContext &ctx)
{
    TChartElement::SetPenStyle(style, width, ctx);
    // Follows the base call because it reads the new Pen.PenWidth.
    Changed(ctx);
}

bool TChart1D::IntersectsRect(const TRect &r, bool precise) const
{
    // The box test also limits the precise test, which treats the line as endless in both
    // directions.
    if (!TChartElement::IntersectsRect(r, precise))
        return false;
    if (!precise)
        return true;
    const TPoint tl{r.left, r.top}, br{r.right, r.bottom}, tr{r.right, r.top}, bl{r.left, r.bottom};
    // The line crosses the rectangle when it separates the corners of a diagonal. For (0, 0) to
    // (100, 100) and the rectangle (60, 10) to (90, 30) the boxes overlap, but all four corners
    // lie on one side, so the result is false.
    return OppositeSides(SideOf(StartPoint, EndPoint, tl), SideOf(StartPoint, EndPoint, br))
        || OppositeSides(SideOf(StartPoint, EndPoint, tr), SideOf(StartPoint, EndPoint, bl));
}

bool TChart1D::HitTest(TPoint p, TChartText *&hitText, const ElementContext &ctx)
{
    hitText = nullptr;
    if (!PointInBox(p, Left, Top, Width, Height))
        return false;
    // The tolerance grows with ZoomDivisor: 4 units at 1, 8 at 2. The box test above keeps points
    // far beyond the ends from matching.
    return DistanceToLine(StartPoint, EndPoint, p) < 4.0 * double(ctx.View.ZoomDivisor);
}

TPoint TChart1D::HandleHotSpot(int handle, int w, int h) const
{
    // End handles are centred on their point, unlike the corner handles of TChart2D.
    if (handle == 5 || handle == 6)
        return {w / 2, h / 2};
    return {0, 0};
}

// --- factory ---

std::unique_ptr<TChartElement> CreateElementOfType(quint8 type, qint32 id)
{
    // Takes the tag that saveBase writes first. The new element has only its Id and defaults; a
    // caller must check for null, which an unknown tag gives.
    switch (type) {
    case TChartElement::ShapeType:
        return std::make_unique<TChartShape>(id);
    case TChartElement::LineType:
        return std::make_unique<TChartLine>(id);
    case TChartElement::TextType:
        return std::make_unique<TChartText>(id);
    case TChartElement::GroupType:
        return std::make_unique<TChartGroup>(id);
    case TChartElement::ImageType:
        return std::make_unique<TChartImage>(id);
    case TChartElement::ArcType:
        return std::make_unique<TChartArc>(id);
    default:
        return nullptr;
    }
}

} // namespace kinsheet
