// Painting the ruler's strips, dragging its origin and reading out distances.
#include "ruler_overlay.h"

#include "ruler_geometry.h"

#include "document/font_mapping.h"
#include "editor/view/drawing_view.h"
#include "editor/view/view_geometry.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

namespace kinsheet {

namespace {

constexpr int LabelPixels = 8;

QFont labelFont()
{
    FontRecord record;
    record.Name = QStringLiteral("Arial");
    record.Height = -LabelPixels;
    return ToQFont(record);
}

} // namespace

RulerOverlay::RulerOverlay(DrawingView &view)
    : QWidget(&view)
    , m_view(&view)
    , m_pixelsPerInch(LogicalDpi)
    , m_origin(RulerStartOrigin)
{
    setObjectName(QStringLiteral("Ruler"));
    setMouseTracking(true);
    hide();
    m_menu = new QMenu(this);
    QAction *hideAction = m_menu->addAction(QStringLiteral("&Hide"));
    hideAction->setObjectName(QStringLiteral("RulerHide"));
    connect(hideAction, &QAction::triggered, this, &RulerOverlay::hideFromMenu);
    // The area changes size with the window, the bars and the status bar; the labels follow the
    // zoom.
    connect(&view, &DrawingView::viewMoved, this, [this] {
        if (m_on) {
            reposition();
            update();
        }
    });
}

RulerOverlay::~RulerOverlay() = default;

QSize RulerOverlay::area() const
{
    return m_view ? m_view->areaSize() : size();
}

void RulerOverlay::setUnit(LengthUnit unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    update();
}

void RulerOverlay::switchOn()
{
    m_on = true;
    m_origin = RulerStartOrigin;
    reposition();
    // Beneath the view's other children (the in-place editor, the enlarged text, the lens).
    lower();
    show();
    update();
}

void RulerOverlay::switchOff()
{
    m_on = false;
    m_dragging = false;
    hide();
}

void RulerOverlay::reposition()
{
    setGeometry(QRect(QPoint(0, 0), area()));
    m_origin = KeepRulerOrigin(m_origin, area());
    if (!m_dragging)
        applyMask();
}

void RulerOverlay::applyMask()
{
    // Only the strips take the mouse; the rest of the area stays the drawing view's.
    const QSize a = area();
    setMask(QRegion(RulerVerticalStrip(m_origin, a)) + QRegion(RulerHorizontalStrip(m_origin, a)));
}

QString RulerOverlay::readout(QPoint areaPixel) const
{
    const float divisor = m_view ? m_view->zoomDivisor() : 1.0f;
    return RulerReadout(areaPixel, m_origin, divisor, m_pixelsPerInch, m_unit);
}

// --- painting ---

void RulerOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_dragging) {
        paintCrossingLines(p);
        return;
    }
    paintStrips(p);
}

void RulerOverlay::paintStrips(QPainter &p)
{
    const QSize a = area();
    const QRect vertical = RulerVerticalStrip(m_origin, a);
    const QRect horizontal = RulerHorizontalStrip(m_origin, a);
    p.setPen(palette().color(QPalette::Shadow));
    for (const QRect &strip : {vertical, horizontal}) {
        p.fillRect(strip, palette().button());
        p.drawRect(strip.adjusted(0, 0, -1, -1));
    }
    p.setFont(labelFont());
    paintHorizontalTicks(p);
    paintVerticalTicks(p);
    p.fillRect(RulerCrossing(m_origin), palette().dark());
}

void RulerOverlay::paintHorizontalTicks(QPainter &p)
{
    const float divisor = m_view ? m_view->zoomDivisor() : 1.0f;
    const RulerScale scale = RulerTickScale(m_unit, m_pixelsPerInch, divisor);
    const int base = m_origin.y() - 1; // the strip's edge towards the chart
    p.setPen(palette().color(QPalette::ButtonText));
    for (const RulerTick &t : RulerTicks(m_origin.x(), area().width(), scale)) {
        p.drawLine(t.Position, base, t.Position, base - t.Length + 1);
        if (!t.Labelled)
            continue;
        const QRect label(t.Position - 40, base - 6 - LabelPixels - 1, 80, LabelPixels + 1);
        p.drawText(label, Qt::AlignHCenter | Qt::AlignBottom, t.Label);
    }
}

void RulerOverlay::paintVerticalTicks(QPainter &p)
{
    const float divisor = m_view ? m_view->zoomDivisor() : 1.0f;
    const RulerScale scale = RulerTickScale(m_unit, m_pixelsPerInch, divisor);
    const int base = m_origin.x() - 1;
    p.setPen(palette().color(QPalette::ButtonText));
    for (const RulerTick &t : RulerTicks(m_origin.y(), area().height(), scale)) {
        p.drawLine(base, t.Position, base - t.Length + 1, t.Position);
        if (!t.Labelled)
            continue;
        // Turned to read upwards, beside the tick.
        p.save();
        p.translate(base - 6 - 1, t.Position);
        p.rotate(-90);
        p.drawText(QRect(-40, -LabelPixels - 1, 80, LabelPixels + 1),
                   Qt::AlignHCenter | Qt::AlignBottom, t.Label);
        p.restore();
    }
}

void RulerOverlay::paintCrossingLines(QPainter &p)
{
    // Inverted, so that the lines show on any colour of the chart below.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    const QSize a = area();
    p.drawLine(m_origin.x(), 0, m_origin.x(), a.height() - 1);
    p.drawLine(0, m_origin.y(), a.width() - 1, m_origin.y());
}

void RulerOverlay::invalidateCrossingLines()
{
    const QSize a = area();
    update(QRect(m_origin.x(), 0, 1, a.height()));
    update(QRect(0, m_origin.y(), a.width(), 1));
}

// --- the mouse ---

void RulerOverlay::mousePressEvent(QMouseEvent *event)
{
    // Every press on a strip is the ruler's, so that none starts a pan or a tool below.
    event->accept();
    if (event->button() != Qt::LeftButton || m_dragging)
        return;
    const QPoint mouse = event->position().toPoint();
    const RulerGrab grab = RulerGrabAt(mouse, m_origin);
    if (!grab.any())
        return;
    m_dragging = true;
    m_movesX = grab.MovesX;
    m_movesY = grab.MovesY;
    m_grabOffset = m_origin - mouse;
    // The strips give way to the two lines through the origin, over the whole area.
    clearMask();
    update();
    Q_EMIT statusText(RulerOriginText(m_origin, m_view ? m_view->transform() : ViewTransform()));
}

void RulerOverlay::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint mouse = event->position().toPoint();
    if (!m_dragging) {
        Q_EMIT statusText(readout(mouse));
        return;
    }
    // The release went elsewhere (another window took the mouse): the drag ends where it is.
    if (!(event->buttons() & Qt::LeftButton)) {
        endDrag(mouse);
        return;
    }
    invalidateCrossingLines();
    const QPoint moved = mouse + m_grabOffset;
    m_origin = QPoint(m_movesX ? moved.x() : m_origin.x(), m_movesY ? moved.y() : m_origin.y());
    invalidateCrossingLines();
    Q_EMIT statusText(RulerOriginText(m_origin, m_view ? m_view->transform() : ViewTransform()));
}

void RulerOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && m_dragging)
        endDrag(event->position().toPoint());
}

void RulerOverlay::endDrag(QPoint mouse)
{
    m_dragging = false;
    const RulerDragEnd end = EndRulerDrag(m_origin, area());
    if (end.SwitchOff) {
        switchOff();
        const TPoint logical = m_view ? m_view->toLogical(mouse) : TPoint {mouse.x(), mouse.y()};
        Q_EMIT statusText(StatusCoordsText(logical));
        Q_EMIT switchedOff();
        return;
    }
    m_origin = end.Origin;
    applyMask();
    update();
    Q_EMIT statusText(readout(mouse));
}

void RulerOverlay::wheelEvent(QWheelEvent *event)
{
    // No zoom while the origin is dragged; otherwise the wheel is the drawing view's.
    if (m_dragging)
        event->accept();
    else
        event->ignore();
}

void RulerOverlay::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    if (!m_dragging)
        m_menu->popup(event->globalPos());
}

void RulerOverlay::hideFromMenu()
{
    switchOff();
    Q_EMIT switchedOff();
}

} // namespace kinsheet
