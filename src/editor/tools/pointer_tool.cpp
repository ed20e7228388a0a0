/*
 * Selects, moves, resizes, turns and joins chart elements with the mouse, nudges them with the
 * arrow keys and carries pasted ones until they are dropped. A press picks a mode in m_drag, moves
 * then change outlines while the elements keep their geometry, and the release copies the outlines
 * into the elements, inside host().Edit unless a paste is landing. Handle drags compute from the
 * geometry stored at the press, not from the last outline, so rounding does not build up.
 * clearDrag ends a drag and resets the selection's outlines to their elements, so it has to run
 * after the outlines have been applied.
 */
#include "pointer_tool.h"

#include "base/undo_words.h"

#include "base/message_tables.h"
#include "base/rounding.h"
#include "document/chart_arc.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_image.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "document/element_description.h"
#include "document/joins.h"
#include "document/selection.h"
#include "editor/clipboard/chart_clipboard.h"
#include "editor/commands/remembered_format.h"
#include "settings/options.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace kinsheet {

namespace {

// Index of the interface text that precedes the angle in the status line.
constexpr int kRotationUi = 24;

bool isStraightLine(const TChartElement &e)
{
    return e.ElementType == TChartElement::LineType;
}

// Corners are stored relative to Left and Top; this gives them in chart coordinates. With Left
// 100, a corner x of -20 becomes 80.
TextCorners cornersOf(const TChartText &text)
{
    TextCorners c;
    for (int i = 0; i < 4; ++i)
        c.Corner[i] = {SaturatingAdd(text.Left, text.Corners[i].x),
                       SaturatingAdd(text.Top, text.Corners[i].y)};
    return c;
}

// The smallest x and the smallest y may come from different corners: (10, 0), (30, 20), (20, 30)
// and (0, 10) give (0, 0), which is none of them.
TPoint smallestCorner(const TextCorners &c)
{
    TPoint p = c.Corner[0];
    for (const TPoint &q : c.Corner) {
        p.x = std::min(p.x, q.x);
        p.y = std::min(p.y, q.y);
    }
    return p;
}

// The outline of a text shows the corners, turned or not.
void placeTextOutline(TOutline &o, const TextCorners &c, int rotation)
{
    const TPoint min = smallestCorner(c);
    TPoint max = c.Corner[0];
    for (const TPoint &q : c.Corner) {
        max.x = std::max(max.x, q.x);
        max.y = std::max(max.y, q.y);
    }
    o.Pending.Left = min.x;
    o.Pending.Top = min.y;
    // The difference is taken in 64 bits so that coordinates far apart on both sides of zero
    // cannot overflow before ClampCoord narrows the result.
    o.Pending.Width = ClampCoord(qint64(max.x) - min.x);
    o.Pending.Height = ClampCoord(qint64(max.y) - min.y);
    o.Pending.Rotation = rotation;
    // Corners go back to being relative to the new Left and Top, the reverse of cornersOf;
    // releaseHandle adds the two together again.
    for (int i = 0; i < 4; ++i)
        o.Pending.Corners[i] = {ClampCoord(qint64(c.Corner[i].x) - min.x),
                                ClampCoord(qint64(c.Corner[i].y) - min.y)};
}

ArcShape shapeOf(const TChartArc &arc)
{
    return {arc.StartPoint, arc.EndPoint, arc.ArcBounds, arc.Straight};
}

void placeArcOutline(TOutline &o, const ArcShape &a)
{
    o.LineStart = a.Start;
    o.LineEnd = a.End;
    o.Pending.ArcBounds = a.Bounds;
    o.Pending.Straight = a.Straight;
}

// Covers whole selections and lines held by an end alike, passing over null entries and outlines
// without an element. The selection's own lists are walked, so a visitor must not select or
// deselect anything.
template<typename Visit>
void forEachOutline(const Selection &selection, Visit &&visit)
{
    for (const auto *list : {&selection.SelectionList(), &selection.EndpointSelectionList()}) {
        for (TOutline *o : *list) {
            if (o && o->Element)
                visit(*o, *o->Element);
        }
    }
}

} // namespace

PointerTool::PointerTool(ToolHost &host, ChartClipboard &clipboard)
    : Tool(host), m_clipboard(clipboard)
{
}

QCursor PointerTool::cursor() const
{
    if (m_drag == Drag::Move)
        return QCursor(Qt::ClosedHandCursor);
    return QCursor(Qt::ArrowCursor);
}

// Searches from the back of the list, so of two overlapping elements the later one wins. Hidden
// elements are passed over, which keeps a paste in progress from being hit.
TChartElement *PointerTool::topElementAt(TPoint p) const
{
    auto &self = const_cast<PointerTool &>(*this);
    const ElementList &elements = self.host().Document().Elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        TChartText *hitText = nullptr;
        if ((*it)->Visible && (*it)->HitTest(p, hitText, self.host().Context()))
            return it->get();
    }
    return nullptr;
}

// Both tests must agree on one: a selected element plus a selected group counts 2 and gives null,
// and handle work is then refused.
TChartElement *PointerTool::singleSelected() const
{
    auto &self = const_cast<PointerTool &>(*this);
    const Selection &sel = self.host().SelectionState();
    if (sel.SelectedElements() + sel.SelectedGroups() != 1)
        return nullptr;
    const std::vector<TChartElement *> top = sel.SelectedTopLevel();
    return top.size() == 1 ? top.front() : nullptr;
}

// --- hover ---

void PointerTool::hover(const ViewMouseEvent &e)
{
    DrawingView &view = host().View();
    if (e.handle) {
        const TChartElement *single = singleSelected();
        // Handles 5 and 6 are the start and end of a line. On boxes, 2 and 3 lie on one diagonal
        // and 1 and 4 on the other, which decides the resize cursor below.
        const bool lineEnd = e.handle >= 5 && single && isStraightLine(*single);
        if (lineEnd && (e.modifiers & Qt::ControlModifier))
            view.setCursor(Qt::CrossCursor); // join mode
        else if (single && single->ElementType == TChartElement::ArcType)
            view.setCursor(Qt::SizeAllCursor);
        else if (lineEnd)
            view.setCursor(Qt::SizeAllCursor);
        else
            view.setCursor(e.handle == 2 || e.handle == 3 ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor);
        return;
    }
    // A line held only by its end gets the pointing hand, like an unselected element.
    const TChartElement *hit = topElementAt(e.logical);
    if (!hit)
        view.setCursor(Qt::ArrowCursor);
    else if (hit->isSelected() && !hit->Outline->EndPointMode)
        view.setCursor(Qt::OpenHandCursor);
    else
        view.setCursor(Qt::PointingHandCursor);
}

// --- press ---

void PointerTool::press(const ViewMouseEvent &e)
{
    // Tested before m_drag because a paste runs as a move drag; the next check would return
    // without placing the outlines.
    if (m_pasting) {
        placeMoveOutlines(e.pixel); // the release drops the paste
        return;
    }
    // A second button pressed during a drag must not overwrite the state of the first.
    if (m_drag != Drag::None)
        return;
    // The right button works on handles alone, where it turns texts, constrains boxes and
    // straightens lines; it never changes the selection here.
    if (e.button == Qt::RightButton) {
        if (e.handle)
            startHandleDrag(e);
        return;
    }
    if (e.button != Qt::LeftButton)
        return;
    // Set by doubleClick. Presses are ignored until the matching release arrives or a move without
    // a drag clears the flag.
    if (m_suppressRelease)
        return;
    host().FinishEditingText(false);
    // A refused handle drag falls through, and the press is treated as one on an element or on
    // empty space.
    if (e.handle && startHandleDrag(e))
        return;
    m_dragStart = e.pixel;
    m_lastMouse = e.pixel;
    if (TChartElement *hit = topElementAt(e.logical)) {
        pressOnElement(*hit, e);
        return;
    }
    Selection &sel = host().SelectionState();
    // With Shift the selection survives the press, so that endBand can add to it or toggle within
    // it.
    if (!(e.modifiers & Qt::ShiftModifier) && !sel.isEmpty()) {
        sel.DeselectAll();
        host().SelectionChanged();
    }
    m_drag = Drag::Band;
    m_bandStart = e.logical;
}

// Pressing an unselected element replaces the selection, or extends it with Shift. Without Shift,
// pressing a selected one changes nothing, so that the whole selection can be dragged. Shift on a
// selected one toggles it, except that a top-level line joined to something selected drops to
// being held by its end, and the next Shift press selects it whole again.
void PointerTool::pressOnElement(TChartElement &hit, const ViewMouseEvent &e)
{
    ElementContext &ctx = host().Context();
    Selection &sel = host().SelectionState();
    const bool shift = e.modifiers & Qt::ShiftModifier;
    if (!hit.isSelected()) {
        if (!shift)
            sel.DeselectAll();
        hit.Select(ctx, true);
    } else if (shift) {
        auto *line = dynamic_cast<TChart1D *>(&hit);
        const bool joinedToSelected = line
            && ((line->StartElement && line->StartElement->isSelected())
                || (line->EndElement && line->EndElement->isSelected()));
        if (hit.Outline->EndPointMode) {
            hit.Select(ctx, true);
        } else if (joinedToSelected && hit.isTopLevel()) {
            // A line between selected elements follows them by its ends only.
            hit.Deselect(ctx, false);
            line->SelectByEnd(ctx);
        } else {
            hit.Deselect(ctx, true);
        }
    }
    hit.Invalidate(ctx);
    host().SelectionChanged();
    // Started for a plain click too. m_moved stays false until the pointer leaves the press point,
    // and without it the release makes no edit.
    startMove(e.pixel);
}

// Shared by presses and pastes. The pixel given here is the origin from which placeMoveOutlines
// measures the whole offset.
void PointerTool::startMove(QPoint pixel)
{
    m_drag = Drag::Move;
    m_moved = false;
    m_dragStart = pixel;
    DrawingView &view = host().View();
    view.HideHandles();
    view.setOutlinesShown(true);
    view.setCursor(Qt::ClosedHandCursor);
}

// --- move ---

void PointerTool::move(const ViewMouseEvent &e)
{
    // Kept for autoScrolled, which gets no mouse event of its own.
    m_lastMouse = e.pixel;
    switch (m_drag) {
    case Drag::None:
        // If a double-click's release never came, the flag would otherwise swallow the next press.
        m_suppressRelease = false;
        hover(e);
        return;
    case Drag::Band: {
        // The band stops at the left and top edges: a pointer at (-15, 40) counts as (0, 40).
        // endBand clips the same way, so what is selected matches the figure.
        const QPoint a(std::max(m_dragStart.x(), 0), std::max(m_dragStart.y(), 0));
        const QPoint b(std::max(e.pixel.x(), 0), std::max(e.pixel.y(), 0));
        OverlayFigure band;
        band.shape = OverlayFigure::Rectangle;
        band.style = OutlineStyle::Dotted;
        band.box = QRect(a, b).normalized();
        host().View().setToolFigure(band);
        return;
    }
    case Drag::Move:
        // Never set back during the drag, so returning to the press point still counts as a move.
        if (e.pixel != m_dragStart)
            m_moved = true;
        placeMoveOutlines(e.pixel);
        return;
    case Drag::Handle:
        moveHandle(e);
        return;
    }
}

// Uses the full offset since the drag began, and lets MoveDelta work out each element's own step
// on the grid. Elements can therefore move by different amounts in one drag.
void PointerTool::placeMoveOutlines(QPoint mouse)
{
    DrawingView &view = host().View();
    const TPoint offset = LogicalOffset(mouse - m_dragStart, view.zoomDivisor());
    const GridSettings grid = view.gridSettings();
    const qint32 hidden = view.hiddenMemberOutline();
    // When everything moves by one delta (elements on the grid), the view may lay down the
    // outlines it drew as one shifted picture.
    std::optional<TPoint> common;
    TPoint anchor;
    bool uniform = true;
    forEachOutline(host().SelectionState(), [&](TOutline &o, TChartElement &e) {
        // Only the outlines of top-level elements and end-point lines are counted or flagged;
        // members move with their group, which places their outlines.
        if (!(o.Counted || o.CountedAsGroup || o.EndPointMode) || !e.isTopLevel()
            || &e == m_joinCandidate)
            return;
        const TPoint delta = MoveDelta(e, offset, grid);
        // The first outline counted sets the common delta and the anchor. If (10, 0) is followed
        // by (12, 0), uniform becomes false and the view gets no shift.
        if (!common) {
            common = delta;
            anchor = MovePosition(e);
        } else if (delta != *common || o.EndPointMode) {
            uniform = false;
        }
        PlaceOutline(o, e, delta, hidden);
    });
    if (uniform && common) {
        // Subtracting two converted points, instead of converting the delta, gives the shift
        // toScreen's own rounding at the anchor.
        const QPoint from = view.toScreen(anchor);
        view.setOutlineShift(view.toScreen({SaturatingAdd(anchor.x, common->x),
                                            SaturatingAdd(anchor.y, common->y)})
                             - from);
    } else {
        view.setOutlineShift(std::nullopt);
    }
    view.updateOutlines();
}

// Makes the outlines' positions real. Moves and nudges call it inside an edit, a landing paste
// calls it directly; in each case the outlines must have been placed and not yet synced back.
void PointerTool::applyMove()
{
    ElementContext &ctx = host().Context();
    // Copied first: applying an outline may not change the selection, but the lists are the
    // selection's own.
    std::vector<TOutline *> outlines;
    forEachOutline(host().SelectionState(), [&](TOutline &o, TChartElement &e) {
        if (e.isTopLevel())
            outlines.push_back(&o);
    });
    for (TOutline *o : outlines) {
        TChartElement &e = *o->Element;
        // Invalidated here at the old place and again below at the new one, so that both are
        // repainted.
        e.Invalidate(ctx);
        ApplyMovedOutline(e, *o);
        if (e.ElementType != TChartElement::GroupType)
            e.Changed(ctx);
        else
            e.SyncOutline();
        // BeginPasting hid the pasted elements; they reappear here, ahead of the second
        // Invalidate.
        e.Visible = true;
        e.Invalidate(ctx);
    }
}

// --- release ---

void PointerTool::release(const ViewMouseEvent &e)
{
    // This release belongs to a double-click that opened a text for editing, so it ends no drag.
    if (m_suppressRelease) {
        m_suppressRelease = false;
        return;
    }
    switch (m_drag) {
    case Drag::None:
        return;
    case Drag::Band:
        endBand(e);
        return;
    case Drag::Move:
        if (e.button != Qt::LeftButton)
            return;
        if (m_pasting) {
            placeMoveOutlines(e.pixel);
            FinishPasting();
            return;
        }
        if (m_moved) {
            // The last move event may have come from another position, so the outlines are placed
            // once more where the button was let go.
            placeMoveOutlines(e.pixel);
            const QString details = DescribeSelection(host().SelectionState(), host().Tables());
            host().Edit(UndoMove, details, [this] { applyMove(); });
        }
        // Has to follow the edit: it syncs the outlines to the elements, which would wipe out the
        // new positions if it ran first.
        clearDrag();
        host().SelectionChanged();
        return;
    case Drag::Handle:
        // A handle drag may have begun with either button, and letting go of the other one must
        // not end it.
        if (e.button != m_handleButton)
            return;
        releaseHandle();
        return;
    }
}

void PointerTool::endBand(const ViewMouseEvent &e)
{
    DrawingView &view = host().View();
    view.setToolFigure(std::nullopt);
    m_drag = Drag::None;
    const float div = view.zoomDivisor();
    const QPoint a(std::max(m_dragStart.x(), 0), std::max(m_dragStart.y(), 0));
    const QPoint b(std::max(e.pixel.x(), 0), std::max(e.pixel.y(), 0));
    // QRect counts both corner pixels. Dragging from x 10 to x 20 is 11 wide, which at a zoom
    // divisor of 4 makes the band 44 units wide, and a click without movement still tests one
    // pixel.
    const QRect px = QRect(a, b).normalized();
    const TPoint corner = view.toLogical(px.topLeft());
    const TRect band {corner.x, corner.y,
                      SaturatingAdd(corner.x, RoundHalfAway((px.width()) * double(div))),
                      SaturatingAdd(corner.y, RoundHalfAway((px.height()) * double(div)))};
    ElementContext &ctx = host().Context();
    Selection &sel = host().SelectionState();
    const bool shift = e.modifiers & Qt::ShiftModifier;
    if (!shift)
        sel.DeselectAll();
    // Hits are gathered before anything is toggled, because selecting one element can change the
    // state of another. select records whether the element was unselected, or held only by its
    // end, at that moment.
    struct Hit
    {
        TChartElement *element;
        bool select;
    };
    std::vector<Hit> hits;
    for (const auto &element : host().Document().Elements()) {
        if (!element->Visible || !element->IntersectsRect(band, true))
            continue;
        const bool selected = element->isSelected();
        hits.push_back({element.get(), !selected || element->Outline->EndPointMode});
    }
    for (const Hit &h : hits) {
        TChartElement &el = *h.element;
        // The state is read afresh. An element that was unselected when gathered but has been
        // selected by an earlier hit in this loop matches neither branch and stays selected,
        // instead of being toggled off.
        if (!el.isSelected() || el.Outline->EndPointMode) {
            el.Select(ctx, true);
        } else if (!h.select) {
            auto *line = dynamic_cast<TChart1D *>(&el);
            // Judged by the selection as it stands at this point of the loop, so hits handled
            // earlier count. As with a Shift press, such a line is then held by its end instead of
            // being dropped.
            const bool joinedToSelected = line
                && ((line->StartElement && line->StartElement->isSelected())
                    || (line->EndElement && line->EndElement->isSelected()));
            if (joinedToSelected) {
                el.Deselect(ctx, false);
                line->SelectByEnd(ctx);
            } else {
                el.Deselect(ctx, true);
            }
        }
        el.Invalidate(ctx);
    }
    host().SelectionChanged();
}

// --- double-click ---

void PointerTool::doubleClick(const ViewMouseEvent &e)
{
    if (m_pasting || m_drag != Drag::None)
        return;
    TChartElement *hit = topElementAt(e.logical);
    if (!hit)
        return;
    TChartText *text = nullptr;
    if (hit->ElementType == TChartElement::TextType) {
        text = static_cast<TChartText *>(hit);
    } else if (hit->ElementType == TChartElement::GroupType) {
        // For a group, HitTest reports the text under the point through this argument. It stays
        // null when there is none, and the double-click then does nothing.
        TChartText *inner = nullptr;
        if (hit->HitTest(e.logical, inner, host().Context()))
            text = inner;
    }
    if (!text)
        return;
    // The button is still down; its release will follow and is to be ignored.
    m_suppressRelease = true;
    host().EditText(*text);
}

// --- handles ---

TPoint PointerTool::handlePoint(const ViewMouseEvent &e, bool snap) const
{
    // Taking off the grab offset gives the place of the handle's own point. Boxes, line ends and
    // arc ends ask for the grid; texts, arc bending and the search for a join use the free
    // position.
    auto &view = const_cast<PointerTool &>(*this).host().View();
    const TPoint p = view.toLogical(e.pixel - m_grabOffset);
    return snap ? view.SnapToGrid(p) : p;
}

// Works out what dragging this handle means for the selected element and stores the starting
// geometry. m_drag is set only once the kind is settled, so returning false leaves no drag running
// although some fields have already been written.
bool PointerTool::startHandleDrag(const ViewMouseEvent &e)
{
    TChartElement *element = singleSelected();
    if (!element || e.handle < 1 || e.handle > 6)
        return false;
    DrawingView &view = host().View();
    ElementContext &ctx = host().Context();
    m_handled = element;
    m_handle = e.handle;
    m_handleButton = e.button;
    m_moved = false;
    m_dragStart = e.pixel;
    // The grab offset keeps the element's own point, not the mouse, on the grid.
    m_grabOffset = QPoint();
    if (!host().CurrentOptions().Prefs.HandleSnap) {
        // With the mark at (100, 50), its hot spot at (3, 3) and the press at (105, 54), the
        // offset is (2, 1). With HandleSnap on it stays zero and the element's point follows the
        // mouse itself.
        const HandleMark &mark = view.handle(e.handle);
        const int s = mark.rect.width();
        const TPoint hot = element->HandleHotSpot(e.handle, s, s);
        m_grabOffset = e.pixel - (mark.rect.topLeft() + QPoint(hot.x, hot.y));
    }
    const bool right = e.button == Qt::RightButton;
    m_handleKind = HandleKind::None;
    switch (element->ElementType) {
    case TChartElement::TextType: {
        if (e.handle > 4)
            return false;
        const auto &text = static_cast<const TChartText &>(*element);
        m_originalCorners = cornersOf(text);
        m_originalRotation = text.Rotation;
        m_turnedRotation = text.Rotation;
        m_handleKind = right ? HandleKind::TextTurn : HandleKind::Text;
        if (right)
            host().ShowStatus(host().Tables().UiText(kRotationUi)
                              + QString::number(RotationDegreesShown(text.Rotation)) + QChar(0xB0));
        break;
    }
    case TChartElement::ArcType: {
        const auto &arc = static_cast<const TChartArc &>(*element);
        m_originalArc = shapeOf(arc);
        // Handle 1 bends the arc and 5 and 6 move its ends. The others leave the kind at None, and
        // the drag is refused below.
        if (e.handle == 1) {
            m_handleKind = HandleKind::ArcBend;
        } else if (e.handle >= 5) {
            m_handleKind = HandleKind::ArcEnd;
            // Measured once at the press, so that each later MoveArcEnd call works with the same
            // value however far the end travels.
            m_sagitta = ArcSagitta(m_originalArc);
        }
        break;
    }
    case TChartElement::LineType: {
        if (e.handle < 5)
            return false;
        const auto &line = static_cast<const TChart1D &>(*element);
        // The end that stays put: handle 5 drags the start, so the end point is kept, and the
        // other way round.
        m_fixed = e.handle == 5 ? line.EndPoint : line.StartPoint;
        m_joinCandidate = nullptr;
        // Ctrl asks for a join with the left button only; with the right button the drag remains
        // an ordinary, straightened one.
        const bool joinMode = (e.modifiers & Qt::ControlModifier) && !right;
        m_handleKind = joinMode ? HandleKind::LineJoin : HandleKind::Line;
        if (!joinMode)
            collectFollowers(line, e.handle == 5 ? line.StartPoint : line.EndPoint);
        break;
    }
    default:
        if (e.handle > 4)
            return false;
        m_originalBox = {element->Left, element->Top, element->Width, element->Height};
        m_handleKind = HandleKind::Box;
        if (element->ElementType == TChartElement::ImageType) {
            // Read once here for right-button resizing, which follows the picture's own
            // proportions.
            const QImage picture = static_cast<const TChartImage &>(*element).pictureImage();
            m_pictureWidth = picture.width();
            m_pictureHeight = picture.height();
        }
        break;
    }
    if (m_handleKind == HandleKind::None)
        return false;
    host().FinishEditingText(false);
    m_drag = Drag::Handle;
    // Joining leaves the line where it is, so there is no outline to show; the candidate is marked
    // through the tool figure instead.
    if (m_handleKind != HandleKind::LineJoin) {
        element->SyncOutline();
        view.setOutlinesShown(true);
    }
    Q_UNUSED(ctx);
    return true;
}

void PointerTool::collectFollowers(const TChart1D &line, TPoint end)
{
    // Lines joined to the dragged line at exactly the dragged end come along with it.
    ElementContext &ctx = host().Context();
    m_followers.clear();
    for (const TJoin &j : line.Joins) {
        TChartLine *other = j.Line;
        if (!other || other == &line)
            continue;
        // The match is exact: with the dragged end at (40, 20), a line ending at (40, 20) follows
        // and one ending at (40, 21) stays behind.
        if ((j.AtStart ? other->StartPoint : other->EndPoint) != end)
            continue;
        // Noted before SelectByEnd gives the line an outline, so that dropFollowers can undo just
        // the selections made here.
        const bool wasSelected = other->isSelected();
        if (!wasSelected)
            other->SelectByEnd(ctx);
        m_followers.push_back({other, j.AtStart, wasSelected});
    }
}

// Lines selected for the drag alone are let go; those selected beforehand stay so and have their
// outlines synced to their geometry. With no followers it does nothing, so cancel can call it
// whatever the drag was.
void PointerTool::dropFollowers()
{
    ElementContext &ctx = host().Context();
    for (const Follower &f : m_followers) {
        if (!f.wasSelected && f.line->Outline)
            f.line->Deselect(ctx, false);
        else
            f.line->SyncOutline();
    }
    m_followers.clear();
}

// Writes the new geometry into the outline only. Join mode differs: it looks for a candidate and
// returns before the outlines are updated.
void PointerTool::moveHandle(const ViewMouseEvent &e)
{
    TChartElement &element = *m_handled;
    if (!element.Outline)
        return;
    TOutline &o = *element.Outline;
    DrawingView &view = host().View();
    if (e.pixel != m_dragStart)
        m_moved = true;
    switch (m_handleKind) {
    case HandleKind::Box: {
        DragBox box = ResizeBox(m_originalBox, m_handle, handlePoint(e, true));
        // The right button constrains images to the picture's proportions and shapes to a square;
        // other boxes resize as with the left.
        if (m_handleButton == Qt::RightButton) {
            if (element.ElementType == TChartElement::ImageType)
                box = ProportionalBox(box, m_originalBox, m_handle, m_pictureWidth, m_pictureHeight);
            else if (element.ElementType == TChartElement::ShapeType)
                box = SquareBox(box, m_originalBox, m_handle);
        }
        o.Pending.Left = box.Left;
        o.Pending.Top = box.Top;
        o.Pending.Width = box.Width;
        o.Pending.Height = box.Height;
        break;
    }
    case HandleKind::Text:
        placeTextOutline(o, ResizeTurnedText(m_originalCorners, m_handle, handlePoint(e, false),
                                             m_originalRotation),
                         m_originalRotation);
        break;
    case HandleKind::TextTurn: {
        const TextTurn turn = TurnText(m_originalCorners, m_handle, handlePoint(e, false),
                                       m_originalRotation);
        // Kept apart from the outline because releaseHandle takes the final angle from here.
        m_turnedRotation = turn.NewRotation;
        placeTextOutline(o, turn.Corners, turn.NewRotation);
        host().ShowStatus(host().Tables().UiText(kRotationUi)
                          + QString::number(RotationDegreesShown(turn.NewRotation)) + QChar(0xB0));
        break;
    }
    case HandleKind::Line: {
        TPoint p = handlePoint(e, true);
        if (m_handleButton == Qt::RightButton)
            p = StraightenedEnd(m_fixed, p);
        if (m_handle == 5) {
            o.LineStart = p;
            o.LineEnd = m_fixed;
        } else {
            o.LineStart = m_fixed;
            o.LineEnd = p;
        }
        // Followers get the point after any straightening, so their ends still coincide with the
        // dragged end.
        for (const Follower &f : m_followers) {
            if (f.line->Outline)
                (f.atStart ? f.line->Outline->LineStart : f.line->Outline->LineEnd) = p;
        }
        break;
    }
    case HandleKind::LineJoin: {
        // The topmost visible element under the pointer, leaving out the line itself. Null is a
        // valid result, and releasing over empty space cuts an existing join.
        TChartElement *candidate = nullptr;
        const TPoint p = handlePoint(e, false);
        const ElementList &elements = host().Document().Elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            TChartText *hitText = nullptr;
            if (it->get() != &element && (*it)->Visible && (*it)->HitTest(p, hitText, host().Context())) {
                candidate = it->get();
                break;
            }
        }
        setJoinCandidate(candidate);
        return;
    }
    case HandleKind::ArcBend:
        placeArcOutline(o, BendArc(m_originalArc, handlePoint(e, false)));
        break;
    case HandleKind::ArcEnd:
        // While the arc is straight only the dragged end changes and the bounds stay as they were
        // at the press; a bent one is recomputed from the stored sagitta.
        placeArcOutline(o, m_originalArc.Straight
                               ? [&] {
                                     ArcShape a = m_originalArc;
                                     (m_handle == 5 ? a.Start : a.End) = handlePoint(e, true);
                                     return a;
                                 }()
                               : MoveArcEnd(m_originalArc, m_handle, handlePoint(e, true), m_sagitta));
        break;
    case HandleKind::None:
        return;
    }
    view.updateOutlines();
}

// Moves the highlight to another element, or removes it when given null. Staying on the same
// candidate returns at once, so it is not selected and deselected on each mouse move.
void PointerTool::setJoinCandidate(TChartElement *candidate)
{
    if (candidate == m_joinCandidate)
        return;
    ElementContext &ctx = host().Context();
    DrawingView &view = host().View();
    // An element the user had already selected must keep its selection when the highlight leaves
    // it.
    if (m_joinCandidate && !m_candidateWasSelected)
        m_joinCandidate->Deselect(ctx, false);
    view.setToolFigure(std::nullopt);
    m_joinCandidate = candidate;
    if (!candidate)
        return;
    // Has to be read before the Select below changes the answer.
    m_candidateWasSelected = candidate->isSelected();
    if (!m_candidateWasSelected) {
        candidate->Select(ctx, false);
        candidate->DetachOutline(); // a highlight, not a part of the selection
    }
    candidate->SyncOutline();
    if (candidate->Outline) {
        OverlayFigure f = OutlineFigure(*candidate->Outline, view.transform());
        f.style = OutlineStyle::DashDotDot;
        view.setToolFigure(f);
    }
}

void PointerTool::applyJoin()
{
    auto *line = static_cast<TChartLine *>(m_handled);
    const bool atStart = m_handle == 5;
    TChartElement *joined = atStart ? line->StartElement : line->EndElement;
    TChartElement *candidate = m_joinCandidate;
    // Clears the highlight and its temporary selection before the edit begins; the candidate has
    // been copied first because this resets the member.
    setJoinCandidate(nullptr);
    const QString details = DescribeElement(*line, host().Tables());
    if (candidate) {
        // The old join goes before the new one is added, so this end is never registered with two
        // elements. Without a candidate an existing join is cut, and without either there is no
        // edit.
        host().Edit(UndoJoin, details, [&] {
            if (joined)
                joined->RemoveJoin(line, atStart);
            candidate->AddJoin(line, atStart);
            (atStart ? line->StartElement : line->EndElement) = candidate;
        });
    } else if (joined) {
        host().Edit(UndoUnjoin, details, [&] {
            joined->RemoveJoin(line, atStart);
            (atStart ? line->StartElement : line->EndElement) = nullptr;
        });
    }
}

// Turns the dragged outline into one edit of the element and its followers. A press without
// movement, or an element that has lost its outline, ends the drag without an undo step.
void PointerTool::releaseHandle()
{
    TChartElement &element = *m_handled;
    ElementContext &ctx = host().Context();
    const HandleKind kind = m_handleKind;
    if (kind == HandleKind::LineJoin) {
        applyJoin();
        clearDrag();
        host().SelectionChanged();
        return;
    }
    if (!m_moved || !element.Outline) {
        dropFollowers();
        clearDrag();
        host().SelectionChanged();
        return;
    }
    const TOutline o = *element.Outline; // what the drag left
    // Read out before the edit for the same reason as the outline above: syncing an outline during
    // it would overwrite the dragged ends.
    std::vector<std::pair<Follower, TPoint>> followers;
    for (const Follower &f : m_followers) {
        if (f.line->Outline)
            followers.push_back({f, f.atStart ? f.line->Outline->LineStart : f.line->Outline->LineEnd});
    }
    const QString details = DescribeElement(element, host().Tables());
    const int word = kind == HandleKind::TextTurn ? UndoRotate : UndoSize;
    host().Edit(word, details, [&] {
        for (const auto &[f, end] : followers) {
            (f.atStart ? f.line->StartPoint : f.line->EndPoint) = end;
            f.line->Changed(ctx);
        }
        element.Invalidate(ctx);
        switch (kind) {
        case HandleKind::Box: {
            // During the drag the outline holds the box as dragged; it is normalised only when the
            // element takes it over.
            const DragBox box = NormalisedBox({o.Pending.Left, o.Pending.Top, o.Pending.Width,
                                               o.Pending.Height});
            element.Left = box.Left;
            element.Top = box.Top;
            element.Width = box.Width;
            element.Height = box.Height;
            element.Layout(ctx);
            element.Changed(ctx);
            break;
        }
        case HandleKind::Text:
        case HandleKind::TextTurn: {
            auto &text = static_cast<TChartText &>(element);
            TextCorners corners;
            for (int i = 0; i < 4; ++i)
                corners.Corner[i] = {SaturatingAdd(o.Pending.Left, o.Pending.Corners[i].x),
                                     SaturatingAdd(o.Pending.Top, o.Pending.Corners[i].y)};
            // The outline's corners serve to find Left and Top and, when resizing, the text width.
            // They are not stored themselves; Layout runs once the new values are set.
            const TPoint min = smallestCorner(corners);
            text.Left = min.x;
            text.Top = min.y;
            // Turning leaves TextWidth alone and resizing leaves Rotation alone.
            if (kind == HandleKind::TextTurn)
                text.Rotation = qint16(m_turnedRotation);
            else
                text.TextWidth = ResizedTextWidth(corners, text.Rotation);
            text.Layout(ctx);
            break;
        }
        case HandleKind::Line: {
            auto &line = static_cast<TChart1D &>(element);
            line.StartPoint = o.LineStart;
            line.EndPoint = o.LineEnd;
            line.Changed(ctx);
            break;
        }
        case HandleKind::ArcBend:
        case HandleKind::ArcEnd: {
            auto &arc = static_cast<TChartArc &>(element);
            arc.StartPoint = o.LineStart;
            arc.EndPoint = o.LineEnd;
            arc.ArcBounds = o.Pending.ArcBounds;
            arc.Straight = o.Pending.Straight;
            arc.Changed(ctx);
            break;
        }
        default:
            break;
        }
        element.SyncOutline();
        element.Invalidate(ctx);
    });
    // Reached only after a completed turn, so a cancelled or motionless one leaves the remembered
    // rotation unchanged.
    if (kind == HandleKind::TextTurn) {
        host().RememberRotation(qint16(m_turnedRotation));
        host().SetLastFormat(FormatRotation);
    }
    dropFollowers();
    clearDrag();
    host().SelectionChanged();
}

// --- keys, scrolling, cancel ---

bool PointerTool::keyPress(const QKeyEvent &e)
{
    // Returns true only for a key that was used. Escape is tested first because it has to work
    // during a drag or paste, when other keys are turned away.
    if (e.key() == Qt::Key_Escape) {
        if (m_pasting) {
            CancelPasting();
            return true;
        }
        if (m_drag != Drag::None) {
            cancel();
            return true;
        }
        return false;
    }
    // A nudge places the same outlines as a running drag and would overwrite them.
    if (m_drag != Drag::None || m_pasting)
        return false;
    qint32 dx = 0, dy = 0;
    switch (e.key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
    }
    if (host().SelectionState().isEmpty())
        return false;
    // Shift makes the step one grid cell: with SpacingX at 10, the left key gives dx = -10.
    if (e.modifiers() & Qt::ShiftModifier) {
        const GridSettings grid = host().View().gridSettings();
        dx *= grid.SpacingX;
        dy *= grid.SpacingY;
    }
    NudgeSelection(dx, dy);
    return true;
}

void PointerTool::NudgeSelection(qint32 dx, qint32 dy)
{
    // A step of one unit is exact; a grid step lands on the grid as a move drag does.
    GridSettings grid = host().View().gridSettings();
    // A step of (0, -1) switches the grid off in this local copy, while (10, 0) keeps the view's
    // setting.
    const bool snapped = std::abs(dx) > 1 || std::abs(dy) > 1;
    if (!snapped)
        grid.GridOn = false;
    // Stays false when each delta comes out as zero, and then no empty undo step is made.
    bool moves = false;
    forEachOutline(host().SelectionState(), [&](TOutline &o, TChartElement &e) {
        if (!e.isTopLevel())
            return;
        const TPoint delta = MoveDelta(e, {dx, dy}, grid);
        PlaceOutline(o, e, delta);
        moves = moves || delta != TPoint {0, 0};
    });
    if (moves) {
        const QString details = DescribeSelection(host().SelectionState(), host().Tables());
        host().Edit(UndoMove, details, [this] { applyMove(); });
    }
    host().SelectionChanged();
}

// Moves the drag's origin along with the scrolled chart. If the start goes from x 200 to 170 while
// the mouse rests at 250, the offset grows from 50 to 80. A move drag is redrawn at once; other
// drags catch up with the next mouse move.
void PointerTool::autoScrolled(QPoint dragStartShift)
{
    m_dragStart += dragStartShift;
    if (m_drag == Drag::Move)
        placeMoveOutlines(m_lastMouse);
}

// Leaves m_pasting, the join candidate and the followers alone; callers that may have those must
// settle them first.
void PointerTool::clearDrag()
{
    DrawingView &view = host().View();
    m_drag = Drag::None;
    m_handleKind = HandleKind::None;
    m_handled = nullptr;
    m_moved = false;
    view.setOutlinesShown(false);
    view.setToolFigure(std::nullopt);
    view.setCursor(Qt::ArrowCursor);
    // The outlines go back to their elements' geometry.
    forEachOutline(host().SelectionState(), [](TOutline &, TChartElement &e) { e.SyncOutline(); });
}

void PointerTool::cancel()
{
    if (m_pasting) {
        CancelPasting();
        return;
    }
    if (m_drag == Drag::None)
        return;
    setJoinCandidate(nullptr);
    dropFollowers();
    clearDrag();
    host().SelectionChanged();
}

// --- pasting ---

void PointerTool::BeginPasting(PasteResult paste, QPoint grabPixel)
{
    // Placing and applying both go through the selection, so the pasted elements must already be
    // selected when this is called. An empty paste starts nothing.
    if (paste.Elements.empty())
        return;
    ElementContext &ctx = host().Context();
    m_paste = std::move(paste);
    m_pasting = true;
    for (TChartElement *element : m_paste.Elements) {
        element->Visible = false;
        element->Invalidate(ctx);
    }
    startMove(grabPixel);
    // Must come after startMove, which resets it.
    m_moved = true;
}

void PointerTool::FinishPasting()
{
    if (!m_pasting)
        return;
    m_pasting = false; // before the chart changes: the history may tell us about it
    // Moved into a local and the member emptied, so that a call coming back in during the steps
    // below finds no paste left to finish.
    PasteResult paste = std::move(m_paste);
    m_paste = PasteResult();
    // The pasted texts' links join the chart's list before the elements land.
    m_clipboard.FinishPasting(paste);
    // Runs outside host().Edit, so the change is reported through ChartModified below. It needs
    // the outlines as last placed and therefore precedes clearDrag.
    applyMove();
    clearDrag();
    host().ChartModified();
    host().SelectionChanged();
}

void PointerTool::CancelPasting()
{
    if (!m_pasting)
        return;
    m_pasting = false;
    PasteResult paste = std::move(m_paste);
    m_paste = PasteResult();
    // Still walks the selected pasted elements to sync their outlines, so it comes before the
    // paste is handed to the clipboard for cancelling.
    clearDrag();
    m_clipboard.CancelPasting(paste);
    host().SelectionChanged();
}

void PointerTool::LetGoOfChart()
{
    // The elements still exist; nothing here may take a snapshot.
    if (m_pasting) {
        // A paste in progress is landed where its outlines are, not cancelled. m_drag is still
        // Move afterwards, so the block below clears that drag as well.
        m_pasting = false;
        PasteResult paste = std::move(m_paste);
        m_paste = PasteResult();
        m_clipboard.FinishPasting(paste);
        applyMove();
    }
    if (m_drag != Drag::None) {
        setJoinCandidate(nullptr);
        dropFollowers();
        clearDrag();
    }
    // Otherwise the first press on the next chart could be ignored.
    m_suppressRelease = false;
}

} // namespace kinsheet
