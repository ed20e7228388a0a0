/*
 * Lays a round child widget over the drawing view and paints into it the chart beneath at the
 * lens's own scale. A change of scale, size or place, or a full redraw of the view, marks the
 * cached bitmap as stale; the next paint event renders it again, and other paints copy from the
 * cache. Wheel, keys and pop-up menu meet in the same setters, which keep scale and size within
 * the limits of the geometry functions. The view is held by a guarded pointer, which is tested
 * before the view is used.
 */
#include "magnifier_lens.h"

#include "document/chart_document.h"
#include "editor/view/drawing_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kinsheet {

MagnifierLens::MagnifierLens(DrawingView &view, BitmapDecoration *decoration)
    : QWidget(&view)
    , m_view(&view)
    , m_decoration(decoration)
{
    setObjectName(QStringLiteral("Magnifier"));
    // Qt then does not erase the widget before a paint; paintEvent covers the exposed rectangle
    // with a bitmap that starts out filled with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus); // for its keys
    setCursor(Qt::OpenHandCursor);
    setMouseTracking(true); // the status bar goes on showing where the mouse is
    resize(200, 200);
    m_menu = new QMenu(this);
    m_zoomIn = m_menu->addAction(QStringLiteral("Zoom &in"), this, [this] { zoomIn(); });
    m_zoomIn->setShortcut(QKeySequence(Qt::Key_I));
    m_zoomOut = m_menu->addAction(QStringLiteral("Zoom &out"), this, [this] { zoomOut(); });
    m_zoomOut->setShortcut(QKeySequence(Qt::Key_O));
    m_bigger = m_menu->addAction(QStringLiteral("&Bigger"), this, [this] { grow(); });
    m_bigger->setShortcut(QKeySequence(Qt::Key_B));
    m_smaller = m_menu->addAction(QStringLiteral("&Smaller"), this, [this] { shrink(); });
    m_smaller->setShortcut(QKeySequence(Qt::Key_S));
    // The keys are the lens's own (keyPressEvent), shown in the menu only.
    for (QAction *a : {m_zoomIn, m_zoomOut, m_bigger, m_smaller})
        a->setShortcutContext(Qt::WidgetShortcut);
    m_menu->addAction(QStringLiteral("&Hide"), this, [this] {
        hide();
        Q_EMIT hiddenByItself();
    });
    // Whatever renders the view again changes what the lens shows.
    view.installEventFilter(this);
    connect(&view, &DrawingView::viewMoved, this, [this] { invalidate(); });
}

void MagnifierLens::setScale(double scale)
{
    // The limits come before the comparison: a step past 1.0 gives 1.0 again, equals the present
    // scale and costs no new rendering.
    scale = BoundedMagnifierScale(scale);
    if (scale == m_scale)
        return;
    m_scale = scale;
    invalidate();
}

void MagnifierLens::setLensSize(int size)
{
    // resize() keeps the top-left corner, so the centre wanders: a lens of 200 at x = 100 has it
    // at 200, and at 195 once shrunk to 190. place() with the unchanged corner pulls the lens back
    // if its centre has left the area.
    size = std::clamp(size, MagnifierMinSize, MagnifierMaxSize);
    resize(size, size);
    place(pos());
}

void MagnifierLens::place(QPoint topLeft)
{
    if (m_view)
        topLeft = KeepLensInArea(topLeft, width(), m_view->areaSize());
    if (topLeft != pos()) {
        move(topLeft);
        invalidate();
    }
}

bool MagnifierLens::canZoomIn() const
{
    return MagnifierCanZoomIn(m_scale);
}

bool MagnifierLens::canZoomOut() const
{
    return MagnifierCanZoomOut(m_scale);
}

bool MagnifierLens::canGrow() const
{
    return MagnifierCanGrow(size());
}

bool MagnifierLens::canShrink() const
{
    return MagnifierCanShrink(size());
}

// The limit is tested here as in the other three commands, because the keys call them without
// passing the menu's enabled state.
void MagnifierLens::zoomIn()
{
    if (canZoomIn())
        setScale(MagnifierZoomedIn(m_scale));
}

void MagnifierLens::zoomOut()
{
    if (canZoomOut())
        setScale(MagnifierZoomedOut(m_scale));
}

void MagnifierLens::grow()
{
    if (canGrow())
        setLensSize(MagnifierGrown(width()));
}

void MagnifierLens::shrink()
{
    if (canShrink())
        setLensSize(MagnifierShrunk(width()));
}

MagnifierFrame MagnifierLens::frame() const
{
    if (!m_view)
        return {};
    return MagnifierFrameFor(m_view->transform(), geometry(), m_scale);
}

// The enabled states are brought up to date only here, so the menu has to be fetched through this
// method each time it is shown.
QMenu *MagnifierLens::popupMenu()
{
    updateMenu();
    return m_menu;
}

void MagnifierLens::updateMenu()
{
    m_zoomIn->setEnabled(canZoomIn());
    m_zoomOut->setEnabled(canZoomOut());
    m_bigger->setEnabled(canGrow());
    m_smaller->setEnabled(canShrink());
}

// Several changes before one paint cost a single rendering. A hidden lens just stays stale and
// renders in the paint that follows its being shown.
void MagnifierLens::invalidate()
{
    m_stale = true;
    if (isVisible())
        update();
}

bool MagnifierLens::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the event before the view does, so the pending flag is read before the
    // view's own painting could clear it. A partial repaint of the view leaves the bitmap as it
    // is; a resize may have put the lens's centre outside the area.
    if (watched == m_view) {
        if (event->type() == QEvent::Paint && m_view->fullRedrawPending())
            invalidate();
        else if (event->type() == QEvent::Resize)
            place(pos());
    }
    return QWidget::eventFilter(watched, event);
}

void MagnifierLens::render()
{
    if (!m_view)
        return;
    // The flags are asked for at each rendering, so a changed setting shows with the next one;
    // without a callback the defaults hold.
    const LensRenderFlags flags = m_flags ? m_flags() : LensRenderFlags();
    RenderLens(m_bitmap, size(), devicePixelRatioF(), frame(), m_view->chart(),
               m_view->context().selection, flags, m_decoration);
    m_stale = false;
}

void MagnifierLens::paintEvent(QPaintEvent *event)
{
    // While a long operation changes the chart the lens keeps what it showed, as the view does.
    const bool deferred = !m_bitmap.isNull() && m_view && m_view->isBusy();
    // A deferred rendering leaves the stale mark set, so a later paint makes up for it once the
    // view is no longer busy.
    if ((m_stale || m_bitmap.isNull()) && !deferred)
        render();
    QPainter p(this);
    // The target is in widget pixels, the source in device pixels: at a ratio of 2 an exposed 30 x
    // 40 at (10, 20) is read as 60 x 80 at (20, 40).
    const QRect r = event->rect();
    const qreal dpr = m_bitmap.devicePixelRatio();
    p.drawImage(QRectF(r), m_bitmap, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
}

void MagnifierLens::resizeEvent(QResizeEvent *)
{
    // Round: what lies outside the circle belongs to the view.
    setMask(QRegion(rect(), QRegion::Ellipse));
    invalidate();
}

void MagnifierLens::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // Moves subtract this point from the mouse's place in the view, so the same spot stays under
    // the pointer: taken at (50, 60) with the mouse at (300, 200), the corner goes to (250, 140).
    m_grab = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void MagnifierLens::mouseMoveEvent(QMouseEvent *event)
{
    // Over the lens the coordinates are those of the drawing-area pixel beneath the mouse.
    if (m_view)
        m_view->UpdateStatusCoords(mapToParent(event->position().toPoint()));
    if (!m_dragging)
        return;
    // The lens follows the hand and shows what is under it at once.
    place(mapToParent(event->position().toPoint()) - m_grab);
    // place() only asks for a later update; repaint() paints before it returns.
    repaint();
}

void MagnifierLens::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void MagnifierLens::wheelEvent(QWheelEvent *event)
{
    // One notch of 120 takes 0.70 to 0.64. The event is accepted even at a limit, so that it does
    // not pass on to the view, the lens's parent.
    setScale(MagnifierWheelScale(m_scale, event->angleDelta().y()));
    event->accept();
}

void MagnifierLens::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_I:
        zoomIn();
        break;
    case Qt::Key_O:
        zoomOut();
        break;
    case Qt::Key_B:
        grow();
        break;
    case Qt::Key_S:
        shrink();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MagnifierLens::contextMenuEvent(QContextMenuEvent *event)
{
    popupMenu()->popup(event->globalPos());
    event->accept();
}

} // namespace kinsheet
