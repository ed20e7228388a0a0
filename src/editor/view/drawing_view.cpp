// The drawing view: painting through the off-screen bitmap, zoom, scrolling, panning,
// auto-scroll and the overlay of outlines and handles.
#include "drawing_view.h"

#include "document/chart_document.h"
#include "document/chart_element.h"
#include "document/element_rendering.h"
#include "document/render_context.h"
#include "document/selection.h"
#include "settings/options.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace kinsheet {

namespace {

constexpr Colour CornerHandleColour = 0x000000; // black
constexpr Colour EndHandleColour = 0x00FF00; // lime
// A step is given in screen pixels, so scrolling looks equally fast at every zoom; ScrollStep
// turns it into logical units. The timer alone moves the view at most about 100 pixels a second,
// 10 pixels every 100 ms.
constexpr int ScrollStepPixels = 10;
constexpr int ScrollTimerMs = 100;
constexpr int kMemberOutlinePixels = 4;
// Below this many outlines they are drawn one by one at each step.
constexpr size_t kLayerFigures = 2000;

// A rectangle of pixels from coordinates that may lie far outside the area (an element off the
// screen), kept within reach of the area so that no size overflows.
QRect boundedRect(qint64 left, qint64 top, qint64 right, qint64 bottom, QSize area)
{
    // Sixteen pixels beyond the area still count as outside, so clamping doesn't change which
    // pixels of the area are covered. With an area 800 wide, -100000 becomes -16 and 900 becomes
    // 816. The min and max below also accept corners given in the wrong order.
    auto bound
        = [](qint64 v, int extent) { return int(std::clamp<qint64>(v, -16, qint64(extent) + 16)); };
    const int l = bound(std::min(left, right), area.width());
    const int r = bound(std::max(left, right), area.width());
    const int t = bound(std::min(top, bottom), area.height());
    const int b = bound(std::max(top, bottom), area.height());
    return QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

DrawingView::DrawingView(QWidget *parent)
    : QWidget(parent)
{
    // The bitmap covers every pixel, so the area is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    // Clicked, the area takes the keys (arrows move the selection, Esc drops a drag).
    setFocusPolicy(Qt::StrongFocus);
    m_ownContext.Repaint = this;
    m_scrollTimer.setInterval(ScrollTimerMs);
    connect(&m_scrollTimer, &QTimer::timeout, this, &DrawingView::ScrollStep);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    // The bars take no focus, so the arrow keys keep going to the drawing area after a bar was
    // used. Both report to one slot, which tells them apart by orientation.
    for (QScrollBar *bar : {m_hbar, m_vbar}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
            scrollBarMoved(bar->orientation(), value);
        });
    }
}

DrawingView::~DrawingView() = default;

void DrawingView::setChart(ChartDocument *chart, ElementContext *ctx)
{
    // Zoom and scroll position belong to the view rather than to the chart, yet are stored in the
    // context. They are read from the old context before the pointer changes and carried into the
    // new one. A null context falls back to the view's own.
    const ViewTransform view = m_ctx->View;
    m_chart = chart;
    // The old context is released only if it still names this view; another view may have taken it
    // over meanwhile. The view's own context keeps its pointer for the next fallback.
    if (m_ctx != &m_ownContext && m_ctx->Repaint == this)
        m_ctx->Repaint = nullptr;
    m_ctx = ctx ? ctx : &m_ownContext;
    m_ctx->View = view;
    m_ctx->Repaint = this;
    m_ctx->HandleSize = m_handleSize;
    // The marks are cleared without invalidating their rectangles one by one, because the full
    // redraw below covers them.
    for (HandleMark &h : m_handles)
        h.visible = false;
    clamp();
    InvalidateDrawingArea();
}

void DrawingView::setPreferences(const Preferences &prefs)
{
    m_gridOn = prefs.GridOn;
    m_gridVisible = prefs.GridVisible;
    m_gridLines = prefs.GridLines;
    m_gridKill = prefs.GridKill;
    m_gridColour = prefs.GridColour;
    m_thickLines = prefs.ThickLines;
    m_displayImages = prefs.DisplayImages;
    m_handleSize = prefs.HandleSize;
    // The size is kept twice: ShowHandle uses the member and the elements get the context's. Both
    // must be set before PlaceHandles, which builds the rectangles anew from them.
    m_ctx->HandleSize = m_handleSize;
    PlaceHandles();
    InvalidateDrawingArea();
}

GridSettings DrawingView::gridSettings() const
{
    GridSettings g;
    g.GridOn = m_gridOn;
    g.GridVisible = m_gridVisible;
    g.DisplayAsLines = m_gridLines;
    g.HideBelowPercent = m_gridKill;
    g.GridColour = m_gridColour;
    // The switches and the colour come from the preferences, the spacing from the chart. Without a
    // chart the spacing keeps the defaults of GridSettings.
    if (m_chart) {
        g.SpacingX = m_chart->Settings.GridX;
        g.SpacingY = m_chart->Settings.GridY;
    }
    return g;
}

TPoint DrawingView::SnapToGrid(TPoint p) const
{
    // The namespace is spelled out because this method hides the free function of the same name.
    return kinsheet::SnapToGrid(gridSettings(), p);
}

// --- the transform ---

TPoint DrawingView::toLogical(QPoint pixel) const
{
    return {transform().ToLogicalX(pixel.x()), transform().ToLogicalY(pixel.y())};
}

QPoint DrawingView::toScreen(TPoint logical) const
{
    return {transform().ToScreenX(logical.x), transform().ToScreenY(logical.y)};
}

void DrawingView::clamp()
{
    // Has to follow every change of the scroll origin, the zoom or the area's size, and come
    // before afterViewChange, which places handles and bars from the result. The rectangle kept in
    // m_visible is later used by applyZoom to choose a centre.
    m_visible = ClampScrollOrigin(m_ctx->View, area());
}

void DrawingView::afterViewChange()
{
    setOutlineShift(std::nullopt); // the picture of the outlines is of the view as it was
    PlaceHandles();
    InvalidateDrawingArea();
    updateScrollBars();
    Q_EMIT viewMoved();
}

// --- scroll bars ---

QSize DrawingView::areaSize() const
{
    if (!m_barsShown)
        return size();
    // The size left beside and above the bars. A 800 pixel wide widget with a 16 pixel bar leaves
    // 784; the lower limit of 1 keeps a tiny window from giving an empty or negative area.
    return QSize(std::max(width() - m_vbar->sizeHint().width(), 1),
                 std::max(height() - m_hbar->sizeHint().height(), 1));
}

void DrawingView::setScrollBarsShown(bool shown)
{
    if (shown == m_barsShown)
        return;
    // The flag goes first, since the area's size depends on it and the layout, the clamping and
    // the redraw that follow all measure the area.
    m_barsShown = shown;
    m_hbar->setVisible(shown);
    m_vbar->setVisible(shown);
    layoutScrollBars();
    clamp();
    afterViewChange();
}

void DrawingView::layoutScrollBars()
{
    if (!m_barsShown)
        return;
    const QSize a = area();
    m_vbar->setGeometry(a.width(), 0, width() - a.width(), a.height());
    m_hbar->setGeometry(0, a.height(), a.width(), height() - a.height());
}

void DrawingView::updateScrollBars()
{
    if (!m_barsShown)
        return;
    const ViewTransform &v = transform();
    const qint32 farX = m_extent ? m_extent->right : 0, farY = m_extent ? m_extent->bottom : 0;
    // Setting range and value makes the bars emit valueChanged. The flag lets scrollBarMoved
    // ignore these echoes; otherwise each update would finish a text edit and set the scroll
    // origin again, which leads back here.
    m_settingBars = true;
    for (auto [bar, origin, far, pixels] :
         {std::tuple {m_hbar, v.ScrollOrigin.x, farX, area().width()},
          std::tuple {m_vbar, v.ScrollOrigin.y, farY, area().height()}}) {
        const ScrollBarRange r = ScrollBarRangeFor(origin, far, pixels, v.ZoomDivisor);
        bar->setRange(0, r.Maximum);
        bar->setPageStep(r.Page);
        bar->setSingleStep(r.Step);
        bar->setValue(origin);
    }
    m_settingBars = false;
}

void DrawingView::scrollBarMoved(Qt::Orientation orientation, int value)
{
    if (m_settingBars || m_busy)
        return;
    // Text editing ends while the view still stands where the editor was placed. The origin is
    // read afterwards, and only the moved bar's axis is replaced in it.
    if (m_handler)
        m_handler->finishTextEditing();
    TPoint origin = scrollOrigin();
    (orientation == Qt::Horizontal ? origin.x : origin.y) = value;
    setScrollOrigin(origin);
}

void DrawingView::setScrollOrigin(TPoint origin)
{
    m_ctx->View.ScrollOrigin = origin;
    clamp();
    afterViewChange();
}

// --- zoom ---

bool DrawingView::SetZoom(const QString &percentText, ZoomCentre centre)
{
    return applyZoom(percentText, centre, nullptr);
}

bool DrawingView::applyZoom(const QString &text, ZoomCentre rule, const TPoint *fixedCentre)
{
    // Text that is no valid percentage leaves the zoom, the scroll origin and any text being
    // edited untouched; the user hears a beep and zoomRejected is emitted.
    const std::optional<double> percent = ParseZoomPercent(text);
    if (!percent) {
        QApplication::beep();
        Q_EMIT zoomRejected();
        return false;
    }
    if (m_handler)
        m_handler->finishTextEditing();
    // The centre is taken from the view as it was before the zoom.
    TPoint centre = rule == ZoomCentre::ZoomPoint
        ? m_zoomPoint
        : SelectionZoomCentre(m_ctx->selection, m_ctx->View, m_visible);
    // A fixed centre, as zoomToFit passes it, overrides whatever the rule has chosen.
    if (fixedCentre)
        centre = *fixedCentre;
    // The divisor is logical units per pixel: 200 percent gives 0.5 and 50 percent gives 2. It
    // must be set before CentreScrollOrigin runs, which works on the view at its new zoom.
    m_ctx->View.ZoomDivisor = float(100.0 / *percent);
    m_zoomPercent = *percent;
    m_zoomText = text.trimmed();
    m_visible = CentreScrollOrigin(m_ctx->View, area(), centre);
    Q_EMIT zoomChanged(m_zoomPercent);
    // Line bounds and handles depend on the zoom.
    if (m_chart) {
        for (auto &e : m_chart->Elements())
            e->Changed(*m_ctx);
    }
    afterViewChange();
    // The pointer has not moved, but another logical point now lies beneath it, so the coordinates
    // and whatever the handler shows for a hovering mouse are brought up to date.
    simulateMouseMove();
    return true;
}

void DrawingView::zoomIn()
{
    if (canZoomIn())
        SetZoom(NextZoomIn(m_zoomPercent), ZoomCentre::Selection);
}

void DrawingView::zoomOut()
{
    if (canZoomOut())
        SetZoom(NextZoomOut(m_zoomPercent), ZoomCentre::Selection);
}

void DrawingView::zoomNormal()
{
    SetZoom(QStringLiteral("100"), ZoomCentre::Selection);
}

void DrawingView::zoomToFit()
{
    if (!m_chart)
        return;
    // A selection is fitted if there is one, otherwise the whole chart. Where neither yields an
    // extent, as in an empty chart, the view stays as it is.
    std::vector<const TChartElement *> selected;
    if (m_ctx->selection) {
        for (const TChartElement *e : m_ctx->selection->SelectedTopLevel())
            selected.push_back(e);
    }
    const std::optional<TRect> box
        = selected.empty() ? ElementsExtent(m_chart->Elements()) : ElementsExtent(selected);
    if (!box)
        return;
    // A margin on every side keeps the outermost lines off the area's edges.
    const QSize fitted = (area() - QSize(2, 2) * ScrollMarginPixels).expandedTo(QSize(1, 1));
    // The sum is formed in 64 bits because two large coordinates overflow 32: 2000000000 and
    // 2100000000 add up to 4100000000, while their middle, 2050000000, fits again. Widths and
    // heights below are widened for the same reason.
    const TPoint centre {ClampCoord((qint64(box->left) + box->right) / 2),
                         ClampCoord((qint64(box->top) + box->bottom) / 2)};
    applyZoom(FitZoomText(qint64(box->right) - box->left, qint64(box->bottom) - box->top, fitted),
              ZoomCentre::Selection, &centre);
}

void DrawingView::showChartStart()
{
    const std::optional<TRect> extent
        = m_chart ? ElementsExtent(m_chart->Elements()) : std::nullopt;
    // An empty chart, or none at all, is shown from the logical point (0, 0).
    setScrollOrigin(extent ? ChartStartOrigin(*extent, zoomDivisor()) : TPoint {0, 0});
}

void DrawingView::centreOn(const TRect &box)
{
    const TPoint centre {ClampCoord((qint64(box.left) + box.right) / 2),
                         ClampCoord((qint64(box.top) + box.bottom) / 2)};
    m_visible = CentreScrollOrigin(m_ctx->View, area(), centre);
    afterViewChange();
}

void DrawingView::wheelZoom(int wheelDistance)
{
    // The wheel does nothing while a long operation runs or the left button drags, so the scale
    // cannot change in the middle of a drag.
    if (wheelDistance == 0 || m_busy || m_leftDrag)
        return;
    SetZoom(WheelZoomText(zoomDivisor(), wheelDistance), ZoomCentre::Selection);
}

void DrawingView::simulateMouseMove()
{
    if (!underMouse())
        return;
    const QPoint pos = mapFromGlobal(QCursor::pos());
    UpdateStatusCoords(pos);
    // During a long operation the coordinates are still refreshed, but the handler is not called.
    // The event carries no changed button, only those held down now, so it passes for a plain
    // move.
    if (m_handler && !m_busy) {
        ViewMouseEvent ev;
        ev.pixel = pos;
        ev.logical = toLogical(pos);
        ev.buttons = QApplication::mouseButtons();
        ev.modifiers = QApplication::keyboardModifiers();
        ev.handle = handleAt(pos);
        m_handler->viewMouseMove(ev);
    }
}

// --- repainting ---

void DrawingView::InvalidateDrawingArea()
{
    // The flag is what makes the next paint render the chart again. An update without it only
    // copies the finished bitmap and draws the overlay, which is why moving outlines and handles
    // is cheap.
    m_fullRedraw = true;
    update();
}

void DrawingView::MyInvalidateRect(const QRect &pixels, bool now)
{
    const QRect r = pixels.intersected(QRect(QPoint(0, 0), area()));
    if (r.isEmpty())
        return;
    // The rectangle is remembered even if no update is asked for. The next paint that renders the
    // bitmap adds it to what it copies, so such changes appear together with that paint.
    m_dirty = m_dirty.united(r);
    if (now)
        update(r);
}

void DrawingView::invalidateLogical(const TRect &area)
{
    const ViewTransform &v = transform();
    // The flag is set even if the rectangle turns out to lie outside the area. No paint is
    // requested then, but the next one, whatever its cause, renders the chart with the change in
    // it.
    m_fullRedraw = true;
    // Three pixels are added on each side, in 64 bits so that coordinates near the 32-bit limits
    // cannot wrap. The parameter hides the method area(), hence the explicit this.
    MyInvalidateRect(boundedRect(qint64(v.ToScreenX(area.left)) - 3,
                                 qint64(v.ToScreenY(area.top)) - 3,
                                 qint64(v.ToScreenX(area.right)) + 3,
                                 qint64(v.ToScreenY(area.bottom)) + 3, this->area()),
                     true);
}

void DrawingView::InvalidateScreenRect(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    MyInvalidateRect(boundedRect(left, top, right, bottom, area()), true);
    InvalidateDrawingArea();
}

void DrawingView::paintEvent(QPaintEvent *event)
{
    if (!m_firstPaintDone)
        Q_EMIT firstPaint();
    QRect copy = event->rect();
    // While a long operation runs the chart is not rendered again: the operation may change it
    // element by element, and every message round would render all of it. The bitmap as it was
    // is shown until the operation ends.
    const bool deferred = m_fullRedraw && m_busy && m_firstPaintDone;
    // A deferred paint leaves m_fullRedraw and m_dirty as they are, so that setBusy(false) finds
    // the flag and asks for the paint that renders what was put off.
    if (m_fullRedraw && !deferred) {
        copy = copy.united(m_dirty);
        renderBitmap();
    }
    QPainter p(this);
    if (m_barsShown) {
        // The square between the two bars.
        const QRect corner(QPoint(area().width(), area().height()), size() - area());
        p.fillRect(corner, palette().window());
        // The bitmap ends where the bars begin, so nothing beyond the area may be copied from it.
        copy = copy.intersected(QRect(QPoint(0, 0), area()));
    }
    // The target is in widget pixels and the source in the bitmap's own. At a device ratio of 2,
    // the rectangle at (10, 20) sized 100 by 50 is read from (20, 40) sized 200 by 100.
    p.drawImage(QRectF(copy), m_bitmap,
                QRectF(QPointF(copy.topLeft()) * m_bitmap.devicePixelRatio(),
                       QSizeF(copy.size()) * m_bitmap.devicePixelRatio()));
    drawOverlay(p);
    // Remembered so that updateOutlines can also restore the pixels the figures are about to
    // leave, not just those they move to.
    m_overlayPainted = overlayBounds();
    if (deferred)
        return;
    m_dirty = QRect();
    // The first paint runs before the window has its final size: the next one renders again.
    if (m_firstPaintDone)
        m_fullRedraw = false;
    m_firstPaintDone = true;
    // At most one scroll step runs per paint: the step stops the timer and the paint it causes
    // starts it again.
    if (m_autoScrolling && !m_scrollTimer.isActive())
        m_scrollTimer.start();
}

void DrawingView::renderBitmap()
{
    const qreal dpr = devicePixelRatioF();
    const QSize device = (QSizeF(area()) * dpr).toSize().expandedTo(QSize(1, 1));
    // The bitmap is allocated again only when its size in device pixels or the device ratio
    // changes, for example when the window moves to a screen with another scaling. An area of 801
    // by 600 at ratio 1.25 needs 1001 by 750 pixels.
    if (m_bitmap.size() != device || m_bitmap.devicePixelRatio() != dpr) {
        m_bitmap = QImage(device, QImage::Format_ARGB32_Premultiplied);
        m_bitmap.setDevicePixelRatio(dpr);
    }
    m_bitmap.fill(Qt::white);
    const bool grid = GridShownAt(gridSettings(), zoomDivisor());
    // Dots are written straight into the bitmap's memory, so this happens before a painter is
    // opened on it. Lines go through the painter. Either way the grid lies beneath the chart.
    if (grid && !m_gridLines)
        drawGridDots();
    QPainter p(&m_bitmap);
    if (grid && m_gridLines)
        drawGridLines(p);
    if (m_chart) {
        const ViewTransform &v = transform();
        RenderContext rc;
        rc.painter = &p;
        rc.mapping = DeviceMapping::screen(v);
        rc.clip = QRect(QPoint(0, 0), area());
        rc.patternedLines = m_thickLines;
        rc.displayImages = m_displayImages;
        rc.imageFolder = m_chart->Settings.ImageFolder;
        rc.handleSize = m_handleSize;
        const Selection *sel = m_ctx->selection;
        // Elements are marked in the bitmap only when more than one element or group is selected;
        // a single one shows handles in the overlay instead.
        rc.markSelection = sel && sel->SelectedElements() + sel->SelectedGroups() > 1;
        const TRect covered {v.ScrollOrigin.x, v.ScrollOrigin.y, v.ToLogicalX(area().width()),
                             v.ToLogicalY(area().height())};
        DrawElements(rc, m_chart->Elements(), covered);
    }
    if (m_decoration)
        m_decoration->drawOnBitmap(p, transform(), area());
    // The extent the scroll bars reach is that of the chart as it was last drawn.
    const std::optional<TRect> extent = m_chart ? ElementsExtent(m_chart->Elements()) : std::nullopt;
    // The bars are touched only when the extent differs, since this runs during painting and most
    // renders leave the extent unchanged.
    if (extent != m_extent) {
        m_extent = extent;
        updateScrollBars();
    }
}

std::pair<std::vector<int>, std::vector<int>> DrawingView::gridPositions() const
{
    const GridSettings g = gridSettings();
    const ViewTransform &v = transform();
    const TPoint first = kinsheet::SnapToGrid(g, v.ScrollOrigin);
    const double div = double(v.ZoomDivisor);
    return {GridPositions(v.ToScreenX(first.x), g.SpacingX / div, area().width()),
            GridPositions(v.ToScreenY(first.y), g.SpacingY / div, area().height())};
}

void DrawingView::drawGridLines(QPainter &p)
{
    const auto [xs, ys] = gridPositions();
    p.save();
    p.setPen(QPen(ToQColor(m_gridColour), 1, Qt::DotLine, Qt::FlatCap));
    for (int x : xs)
        p.drawLine(x, 0, x, area().height());
    for (int y : ys)
        p.drawLine(0, y, area().width(), y);
    p.restore();
}

void DrawingView::drawGridDots()
{
    // Single pixels are set straight into the bitmap: a fine grid has far too many points for a
    // painter call each.
    const auto [xs, ys] = gridPositions();
    const qreal dpr = m_bitmap.devicePixelRatio();
    // The colour comes back fully opaque, so it can be stored unchanged in a bitmap whose pixels
    // are premultiplied by their alpha. A dot is one device pixel at any device ratio.
    const QRgb colour = ToQColor(m_gridColour).rgb();
    for (int y : ys) {
        const int dy = int(y * dpr);
        if (dy >= m_bitmap.height())
            continue;
        QRgb *line = reinterpret_cast<QRgb *>(m_bitmap.scanLine(dy));
        for (int x : xs) {
            const int dx = int(x * dpr);
            if (dx < m_bitmap.width())
                line[dx] = colour;
        }
    }
}

// --- overlay ---

std::vector<OverlayFigure> DrawingView::outlineFigures(bool *allInside) const
{
    std::vector<OverlayFigure> figures;
    if (allInside)
        *allInside = true;
    if (!m_ctx->selection)
        return figures;
    // Only what meets the area is drawn; figure bounds carry a margin of 2 pixels.
    const QRect visible = QRect(QPoint(0, 0), area()).adjusted(-2, -2, 2, 2);
    const qint32 memberLimit = hiddenMemberOutline();
    for (const auto *list :
         {&m_ctx->selection->SelectionList(), &m_ctx->selection->EndpointSelectionList()}) {
        for (const TOutline *o : *list) {
            if (!o || !o->Element)
                continue;
            // Only top-level and end-point outlines are counted or flagged.
            const bool member = !o->Counted && !o->CountedAsGroup && !o->EndPointMode;
            // A member is left out only if it is small both ways. With a limit of 8, one of 7 by 3
            // is skipped and one of 7 by 9 is drawn. Skipped members don't affect allInside
            // either.
            if (member && o->Pending.Width < memberLimit && o->Pending.Height < memberLimit)
                continue;
            OverlayFigure f = OutlineFigure(*o, transform());
            const QRect bounds = FigureBounds(f);
            // Tells drawOutlines that part of a figure is cut off by the area. Such a drawing
            // cannot be reused shifted, because the missing part might have to come into view.
            if (allInside && !visible.contains(bounds))
                *allInside = false;
            if (bounds.intersects(visible))
                figures.push_back(std::move(f));
        }
    }
    return figures;
}

void DrawingView::drawOverlay(QPainter &p)
{
    if (m_outlinesShown && m_ctx->selection)
        drawOutlines(p);
    if (m_toolFigure)
        DrawInverted(p, *m_toolFigure);
    // Index 0 is handle 1, so handles 1 to 4 take the corner colour and those from 5 on the end
    // colour.
    for (size_t i = 0; i < m_handles.size(); ++i)
        DrawHandle(p, m_handles[i], i < 4 ? CornerHandleColour : EndHandleColour);
}

QRect DrawingView::overlayBounds() const
{
    QRect r;
    // Outlines of a dragged selection may lie anywhere: they take the whole area rather than a
    // walk over every one of them twice a step.
    if (m_outlinesShown && m_ctx->selection && !m_ctx->selection->isEmpty())
        r = QRect(QPoint(0, 0), area());
    if (m_toolFigure)
        r = r.united(FigureBounds(*m_toolFigure));
    for (const HandleMark &h : m_handles) {
        if (h.visible)
            r = r.united(h.rect);
    }
    return r;
}

void DrawingView::drawOutlines(QPainter &p)
{
    // While the whole dragged selection moves by one shift and every outline was inside the
    // area when they were drawn, the drawing is kept as a picture and laid down shifted: a step
    // then costs one pass over the area, however many outlines there are.
    if (m_outlineShift && !m_outlineLayerDenied) {
        if (m_outlineLayer.isNull()) {
            bool allInside = true;
            const std::vector<OverlayFigure> figures = outlineFigures(&allInside);
            if (allInside && figures.size() >= kLayerFigures) {
                m_outlineLayer = QImage(area(), QImage::Format_RGB32);
                m_outlineLayer.fill(Qt::black); // black leaves what lies below as it is
                QPainter layer(&m_outlineLayer);
                DrawInvertedFigures(layer, figures);
                // The picture holds the outlines as they stood at this shift, so later steps need
                // only the difference from it.
                m_outlineLayerShift = *m_outlineShift;
            } else {
                // The refusal holds until the shift is reset, so the figures are not collected and
                // tested for a picture again at each step of the same drag.
                m_outlineLayerDenied = true;
                DrawInvertedFigures(p, figures);
                return;
            }
        }
        // A picture made at shift (10, 0) is laid down at (15, 5) once the shift is (25, 5).
        // Combining by exclusive or inverts the chart under the lines exactly as drawing them
        // would.
        const QPoint at = *m_outlineShift - m_outlineLayerShift;
        p.save();
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setClipRect(QRect(QPoint(0, 0), area()));
        p.drawImage(at, m_outlineLayer);
        p.restore();
        return;
    }
    DrawInvertedFigures(p, outlineFigures(nullptr));
}

void DrawingView::setOutlineShift(std::optional<QPoint> shift)
{
    // Giving up the shift also discards the picture and any refusal, so the next drag starts
    // afresh. A new shift alone keeps both.
    if (!shift) {
        m_outlineLayer = QImage();
        m_outlineLayerDenied = false;
    }
    m_outlineShift = shift;
}

qint32 DrawingView::hiddenMemberOutline() const
{
    // The limit is 4 screen pixels in logical units: 2 at divisor 0.5 and 8 at divisor 2.
    return RoundHalfAway(kMemberOutlinePixels * double(zoomDivisor()));
}

void DrawingView::updateOutlines()
{
    // Copying the bitmap back removes the old figures; the paint draws the new ones.
    MyInvalidateRect(m_overlayPainted.united(overlayBounds()), true);
}

void DrawingView::setOutlinesShown(bool shown)
{
    m_outlinesShown = shown;
    setOutlineShift(std::nullopt);
    updateOutlines();
}

void DrawingView::setToolFigure(const std::optional<OverlayFigure> &figure)
{
    m_toolFigure = figure;
    updateOutlines();
}

const TChartElement *DrawingView::singleSelected() const
{
    const Selection *sel = m_ctx->selection;
    if (!sel || sel->SelectedElements() + sel->SelectedGroups() != 1)
        return nullptr;
    const std::vector<TChartElement *> top = sel->SelectedTopLevel();
    return top.size() == 1 ? top.front() : nullptr;
}

void DrawingView::PlaceHandles()
{
    // Old handles go first, so without exactly one selected element or group none remain. That
    // element is then given the view and the context to place its own.
    HideHandles();
    if (const TChartElement *e = singleSelected())
        e->PlaceHandles(*this, *m_ctx);
}

void DrawingView::HideHandles()
{
    for (HandleMark &h : m_handles) {
        // The rectangle must be invalidated before the mark is reset, as the reset forgets where
        // the handle was.
        if (h.visible)
            MyInvalidateRect(h.rect, true);
        h = HandleMark();
    }
}

void DrawingView::ShowHandle(int handle, qint32 screenX, qint32 screenY)
{
    // Handles are numbered from 1, matching handleAt, where 0 means none. Numbers outside the
    // array are ignored.
    if (handle < 1 || handle > int(m_handles.size()))
        return;
    HandleMark &h = m_handles[size_t(handle - 1)];
    if (h.visible)
        MyInvalidateRect(h.rect, true);
    // Only the single selected element shows handles; its hot spot is the pixel of the handle
    // that lies on the element, and a joined line end shows a round handle.
    const TChartElement *e = singleSelected();
    const int s = m_handleSize;
    // The hot spot is the point inside the square that falls on the given pixel. Without a
    // selected element it is the middle: for size 7 that is 3, so a handle at 100 covers 97 to
    // 103.
    const TPoint hot = e ? e->HandleHotSpot(handle, s, s) : TPoint {s / 2, s / 2};
    h.visible = true;
    h.rect = QRect(screenX - hot.x, screenY - hot.y, s, s);
    h.round = false;
    if (e && e->ElementType == TChartElement::LineType && handle >= 5) {
        // The type test above makes this cast valid. Handle 5 stands for the line's start and the
        // next for its end; the handle is round if an element is attached there.
        const auto *line = static_cast<const TChart1D *>(e);
        h.round = (handle == 5 ? line->StartElement : line->EndElement) != nullptr;
    }
    MyInvalidateRect(h.rect, true);
}

int DrawingView::handleAt(QPoint pixel) const
{
    // Where handles overlap, the one with the lowest number wins.
    for (size_t i = 0; i < m_handles.size(); ++i) {
        if (m_handles[i].visible && m_handles[i].rect.contains(pixel))
            return int(i) + 1;
    }
    return 0;
}

// --- mouse ---

ViewMouseEvent DrawingView::viewEvent(const QMouseEvent &event) const
{
    ViewMouseEvent ev;
    ev.pixel = event.position().toPoint();
    ev.logical = toLogical(ev.pixel);
    ev.button = event.button();
    ev.buttons = event.buttons();
    ev.modifiers = event.modifiers();
    ev.handle = handleAt(ev.pixel);
    return ev;
}

void DrawingView::UpdateStatusCoords(QPoint pixel)
{
    // A readout function, if set, replaces the logical coordinates in the status text.
    Q_EMIT statusCoordinatesChanged(m_readout ? m_readout(pixel)
                                              : StatusCoordsText(toLogical(pixel)));
}

void DrawingView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_busy)
        return;
    const ViewMouseEvent ev = viewEvent(*event);
    switch (event->button()) {
    case Qt::MiddleButton:
        // The point must be stored before SetZoom, because the ZoomPoint rule reads it from the
        // member.
        m_zoomPoint = ev.logical;
        SetZoom(QStringLiteral("100"), ZoomCentre::ZoomPoint);
        return;
    case Qt::RightButton:
        // Panning, a left drag and a right-button tool drag exclude one another: a second button
        // pressed during one of them is ignored.
        if (m_leftDrag || m_panning || m_rightToolDrag)
            return;
        if (m_handler && m_handler->viewTakesRightPress(ev)) {
            m_rightToolDrag = true;
            m_handler->viewMousePress(ev);
            return;
        }
        m_panning = true;
        // Whether this press is a pan or a plain right click is known only at the release, which
        // looks at this flag.
        m_panMoved = false;
        m_panPoint = ev.pixel;
        m_cursorBeforePan = cursor();
        setCursor(m_panCursor);
        return;
    case Qt::LeftButton:
        if (m_panning || m_leftDrag || m_rightToolDrag)
            return;
        m_leftDrag = true;
        if (m_handler)
            m_handler->viewMousePress(ev);
        return;
    default:
        return;
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_busy)
        return;
    const ViewMouseEvent ev = viewEvent(*event);
    // While panning, moves reach neither the status coordinates nor the handler.
    if (m_panning) {
        panTo(ev.pixel);
        return;
    }
    UpdateStatusCoords(ev.pixel);
    if (m_handler)
        m_handler->viewMouseMove(ev);
    if (m_leftDrag)
        decideAutoScroll(ev.pixel);
}

void DrawingView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_busy)
        return;
    const ViewMouseEvent ev = viewEvent(*event);
    if (event->button() == Qt::RightButton && m_rightToolDrag) {
        m_rightToolDrag = false;
        if (m_handler)
            m_handler->viewMouseRelease(ev);
        return;
    }
    if (event->button() == Qt::RightButton && m_panning) {
        m_panning = false;
        setCursor(m_cursorBeforePan);
        if (!m_panMoved && m_handler)
            m_handler->viewRightClick(ev);
        return;
    }
    if (event->button() == Qt::LeftButton && m_leftDrag) {
        // The drag and its auto-scroll end before the handler hears of the release, so no scroll
        // step can follow while it completes the drag.
        endLeftDrag();
        if (m_handler)
            m_handler->viewMouseRelease(ev);
    }
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Qt reports the second press of a quick pair as a double click instead of a press. For
        // the middle and right buttons it is treated as the press it is.
        mousePressEvent(event);
        return;
    }
    event->accept();
    if (m_busy || m_panning)
        return;
    // The second press of a double click: its release ends a drag like any other.
    m_leftDrag = true;
    if (m_handler)
        m_handler->viewDoubleClick(viewEvent(*event));
}

void DrawingView::wheelEvent(QWheelEvent *event)
{
    event->accept();
    wheelZoom(event->angleDelta().y());
}

void DrawingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutScrollBars();
    clamp();
    afterViewChange();
}

void DrawingView::setBusy(bool busy)
{
    m_busy = busy;
    if (!busy) {
        if (m_fullRedraw)
            update(); // what changed while busy
        return;
    }
    stopAutoScroll();
    // While busy, mouse events are dropped, including the release that would end the pan. It is
    // therefore ended here, or the pan cursor would stay.
    if (m_panning) {
        m_panning = false;
        setCursor(m_cursorBeforePan);
    }
}

void DrawingView::endLeftDrag()
{
    m_leftDrag = false;
    stopAutoScroll();
}

// --- panning ---

void DrawingView::panTo(QPoint mouse)
{
    const std::optional<TPoint> delta = PanDelta(m_panPoint, mouse, zoomDivisor());
    // The reference point is left alone here, so moves too small to yield a shift add up until one
    // does.
    if (!delta)
        return;
    m_panMoved = true;
    ViewTransform &v = m_ctx->View;
    const TPoint before = v.ScrollOrigin;
    v.ScrollOrigin = {SaturatingAdd(before.x, delta->x), SaturatingAdd(before.y, delta->y)};
    clamp();
    // The reference point follows the mouse even when the clamped origin cannot move. After
    // pushing against a limit, the chart responds as soon as the hand turns back.
    m_panPoint = mouse;
    if (v.ScrollOrigin == before)
        return;
    afterViewChange();
    // The chart follows the hand at once, before the next move arrives.
    repaint();
}

// --- auto-scroll ---

void DrawingView::decideAutoScroll(QPoint mouse)
{
    m_scrollDirection = AutoScrollDirection(mouse, area());
    if (m_scrollDirection == ScrollNone) {
        stopAutoScroll();
        return;
    }
    m_autoScrolling = true;
    // The first step comes at once. Restarting the timer afterwards sets the next a full interval
    // later, and keeps it running even if this step changed nothing.
    ScrollStep();
    m_scrollTimer.start();
}

void DrawingView::stopAutoScroll()
{
    m_autoScrolling = false;
    m_scrollDirection = ScrollNone;
    m_joystick = QPoint();
    m_scrollTimer.stop();
}

void DrawingView::setJoystickOffset(QPoint offset)
{
    // A zero offset stops the scrolling. During a left drag the joystick is ignored altogether,
    // since the drag controls the direction.
    if (offset.isNull() || m_leftDrag) {
        if (!m_leftDrag)
            stopAutoScroll();
        return;
    }
    m_joystick = offset;
    // No fixed direction makes ScrollStep take its speed from the joystick offset. Unlike arrow
    // scrolling, the first step waits for the timer.
    m_scrollDirection = ScrollNone;
    m_autoScrolling = true;
    m_scrollTimer.start();
}

void DrawingView::setArrowScroll(ScrollDirection direction)
{
    if (m_leftDrag)
        return; // the drag decides the direction
    if (direction == ScrollNone) {
        stopAutoScroll();
        return;
    }
    m_joystick = QPoint();
    m_scrollDirection = direction;
    m_autoScrolling = true;
    ScrollStep();
    m_scrollTimer.start();
}

void DrawingView::ScrollStep()
{
    if (m_handler)
        m_handler->finishTextEditing();
    m_scrollTimer.stop();
    ViewTransform &v = m_ctx->View;
    const float div = v.ZoomDivisor;
    // At 200 percent, divisor 0.5, ten pixels are 5 logical units. The shift reported to the
    // handler is in pixels and opposite in sign: scrolling down moves the picture up by 10.
    const qint32 step = RoundHalfAway(ScrollStepPixels * double(div));
    bool changed = false;
    QPoint shift;
    switch (m_scrollDirection) {
    case ScrollUp:
        changed = ChangeWindowOrigin(-step, v.ScrollOrigin.y, area().height(), div);
        shift = {0, ScrollStepPixels};
        break;
    case ScrollDown:
        changed = ChangeWindowOrigin(step, v.ScrollOrigin.y, area().height(), div);
        shift = {0, -ScrollStepPixels};
        break;
    case ScrollLeft:
        changed = ChangeWindowOrigin(-step, v.ScrollOrigin.x, area().width(), div);
        shift = {ScrollStepPixels, 0};
        break;
    case ScrollRight:
        changed = ChangeWindowOrigin(step, v.ScrollOrigin.x, area().width(), div);
        shift = {-ScrollStepPixels, 0};
        break;
    case ScrollNone: {
        // The joystick moves the view two pixels per pixel of offset at each step. Both axes are
        // worked out before the results are combined, so a change in one never skips the other.
        const bool cx = ChangeWindowOrigin(RoundHalfAway(2.0 * m_joystick.x() * div),
                                           v.ScrollOrigin.x, area().width(), div);
        const bool cy = ChangeWindowOrigin(RoundHalfAway(2.0 * m_joystick.y() * div),
                                           v.ScrollOrigin.y, area().height(), div);
        changed = cx || cy;
        break;
    }
    }
    if (!changed)
        return;
    clamp();
    setOutlineShift(std::nullopt);
    // The handler learns of the shift before the repaint, so that what it drags can be adjusted to
    // the new origin and painted with it.
    if (m_handler)
        m_handler->viewAutoScrolled(shift);
    if (!m_leftDrag)
        PlaceHandles();
    m_fullRedraw = true;
    // Painting at once renders the scrolled chart within this step, and the paint starts the timer
    // again. A slow render thus delays the next step instead of letting steps pile up.
    repaint();
    Q_EMIT viewMoved();
}

} // namespace kinsheet
