/*
 * Turns presses and drags on a small panel into scroll and zoom requests to the drawing view. The
 * joystick pad knows nothing of the view: it signals an offset, which the panel hands on, while
 * the arrows hand on a direction when pressed and ScrollNone when released. Zoom requests go to
 * the view, and its signals zoomChanged and zoomRejected lead back to refresh(), which sets the
 * box and the zoom buttons. Those buttons' enabled state in turn decides whether a held button
 * goes on zooming. The view is held by a guarded pointer and tested before each use.
 */
#include "navigator_panel.h"

#include "navigator_geometry.h"

#include "editor/view/drawing_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

constexpr int CrossArm = 3; // the cross is 7 pixels across

} // namespace

// --- the joystick ---

JoystickPad::JoystickPad(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(JoystickPictureSize, JoystickPictureSize);
    setToolTip(tr("Hold the button down and move away from the centre to scroll"));
    setCursor(Qt::CrossCursor);
}

QSize JoystickPad::sizeHint() const
{
    return {JoystickPictureSize, JoystickPictureSize};
}

void JoystickPad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A picture 91 wide gives 91 / 2 - 1 = 44, the same circle that the press and drag functions
    // reckon with, so what is painted is what can be pressed.
    const int r = JoystickRadius(width());
    const QPointF centre = JoystickCentre(width());
    const QPalette &pal = palette();
    // The focal point lies a third of the radius up and to the left, which makes the disc look lit
    // from there.
    QRadialGradient face(centre, r, centre - QPointF(r / 3.0, r / 3.0));
    face.setColorAt(0, pal.color(QPalette::Light));
    face.setColorAt(1, pal.color(QPalette::Mid));
    p.setBrush(face);
    p.setPen(QPen(pal.color(QPalette::Dark), 1));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(pal.color(QPalette::Dark), 1, Qt::DotLine));
    p.drawLine(centre - QPointF(r, 0), centre + QPointF(r, 0));
    p.drawLine(centre - QPointF(0, r), centre + QPointF(0, r));
    if (!m_active)
        return;
    // The line and the small cross show where the stick is held; inverted, so that they read
    // on any face colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    // White has all colour bits set, so the exclusive-or turns a channel of 200 into 55.
    // Antialiasing is off because half-covered edge pixels have no place in a bitwise operation.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1));
    const QPoint c = JoystickCentre(width());
    const QPoint at = c + m_offset;
    p.drawLine(c, at);
    p.drawLine(at - QPoint(CrossArm, 0), at + QPoint(CrossArm, 0));
    p.drawLine(at - QPoint(0, CrossArm), at + QPoint(0, CrossArm));
}

void JoystickPad::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A press outside the circle leaves the pad inactive, so the moves that follow it steer
    // nothing.
    const std::optional<QPoint> offset = JoystickPressOffset(event->position().toPoint(), width());
    if (!offset)
        return;
    m_active = true;
    setOffset(*offset);
}

// Qt goes on sending moves to the pressed widget when the pointer leaves it; the drag function
// then keeps the direction and holds the offset to the circle.
void JoystickPad::mouseMoveEvent(QMouseEvent *event)
{
    if (m_active)
        setOffset(JoystickDragOffset(event->position().toPoint(), width()));
}

void JoystickPad::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_active)
        return;
    // The state is cleared before the signal, so that a receiver asking active() or offset()
    // already finds the stick let go. The null offset is what tells the view to stop.
    m_active = false;
    m_offset = QPoint();
    update();
    Q_EMIT offsetChanged(QPoint());
}

void JoystickPad::setOffset(QPoint offset)
{
    m_offset = offset;
    update();
    Q_EMIT offsetChanged(offset);
}

// --- the panel ---

NavigatorPanel::NavigatorPanel(DrawingView &view, QWidget *parent)
    : QWidget(parent)
    , m_view(&view)
{
    // The grid has the joystick in its middle cell and an arrow on each side. It has no parent
    // until the column layout takes it in below.
    auto *pad = new QGridLayout;
    pad->setSpacing(1);
    m_joystick = new JoystickPad(this);
    pad->addWidget(m_joystick, 1, 1, Qt::AlignCenter);
    pad->addWidget(addArrow(ScrollUp, Qt::UpArrow, tr("Scroll up")), 0, 1, Qt::AlignCenter);
    pad->addWidget(addArrow(ScrollLeft, Qt::LeftArrow, tr("Scroll left")), 1, 0, Qt::AlignCenter);
    pad->addWidget(addArrow(ScrollDown, Qt::DownArrow, tr("Scroll down")), 2, 1, Qt::AlignCenter);
    pad->addWidget(addArrow(ScrollRight, Qt::RightArrow, tr("Scroll right")), 1, 2,
                   Qt::AlignCenter);
    connect(m_joystick, &JoystickPad::offsetChanged, this, [this](QPoint offset) {
        if (m_view)
            m_view->setJoystickOffset(offset);
    });

    m_normal = new QToolButton(this);
    m_normal->setText(QStringLiteral("1:1"));
    m_normal->setToolTip(QStringLiteral("Normal view"));
    connect(m_normal, &QToolButton::clicked, this, [this] {
        // The zoom is passed as text, the same way as from the zoom box.
        if (m_view)
            m_view->SetZoom(QStringLiteral("100"), DrawingView::ZoomCentre::ZoomPoint);
    });
    m_zoomBox = new QLineEdit(this);
    m_zoomBox->setObjectName(QStringLiteral("Scale"));
    m_zoomBox->setMaxLength(ZoomBoxLength);
    m_zoomBox->setToolTip(QStringLiteral("Scale"));
    // The five zeros stand for ZoomBoxLength characters; a change of that length needs a change
    // here too.
    m_zoomBox->setFixedWidth(m_zoomBox->fontMetrics().horizontalAdvance(QStringLiteral("00000"))
                             + 12);
    connect(m_zoomBox, &QLineEdit::returnPressed, this, [this] { applyZoomBox(); });
    m_zoomOut = addZoomButton(false);
    m_zoomIn = addZoomButton(true);
    m_repeat.setInterval(ZoomRepeatMs);
    connect(&m_repeat, &QTimer::timeout, this, [this] { zoomStep(); });

    auto *zoomRow = new QHBoxLayout;
    zoomRow->setSpacing(2);
    zoomRow->addWidget(m_normal);
    zoomRow->addWidget(m_zoomBox);
    zoomRow->addWidget(new QLabel(QStringLiteral("%"), this));
    zoomRow->addWidget(m_zoomOut);
    zoomRow->addWidget(m_zoomIn);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(pad);
    column->addLayout(zoomRow);

    // A rejected text gives way to the last one accepted.
    connect(&view, &DrawingView::zoomChanged, this, [this] { refresh(); });
    connect(&view, &DrawingView::zoomRejected, this, [this] { refresh(); });
    // No signal has come yet, so the box and buttons get their first state here.
    refresh();
}

QToolButton *NavigatorPanel::addArrow(ScrollDirection direction, Qt::ArrowType arrow,
                                      const QString &hint)
{
    auto *button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setToolTip(hint);
    button->setAutoRepeat(false); // the view's scroll timer repeats
    // Pressed and released are used rather than clicked, because the scrolling lasts as long as
    // the button is held.
    connect(button, &QToolButton::pressed, this, [this, direction] {
        if (m_view)
            m_view->setArrowScroll(direction);
    });
    connect(button, &QToolButton::released, this, [this] {
        if (m_view)
            m_view->setArrowScroll(ScrollNone);
    });
    // The direction itself is the index, so a further direction needs a larger array.
    m_arrows[size_t(direction)] = button;
    return button;
}

QToolButton *NavigatorPanel::addZoomButton(bool in)
{
    auto *button = new QToolButton(this);
    const QString hint = in ? QStringLiteral("Zoom in") : QStringLiteral("Zoom out");
    const QIcon icon
        = QIcon::fromTheme(in ? QStringLiteral("zoom-in") : QStringLiteral("zoom-out"));
    // An icon theme may lack these names; the button then shows a plus or a minus sign as text.
    if (icon.isNull())
        button->setText(in ? QStringLiteral("+") : QStringLiteral("\u2212"));
    else
        button->setIcon(icon);
    button->setToolTip(hint);
    // A press zooms one step at once and goes on every 200 ms while held.
    connect(button, &QToolButton::pressed, this, [this, in] {
        // Both buttons share one timer, and zoomStep() reads the direction from this member, so it
        // must be set before the first step. If that step reaches the limit, the timer still
        // starts, and its first timeout stops it.
        m_repeatIn = in;
        zoomStep();
        m_repeat.start();
    });
    connect(button, &QToolButton::released, this, [this] { m_repeat.stop(); });
    return button;
}

QToolButton *NavigatorPanel::arrow(ScrollDirection direction) const
{
    return direction == ScrollNone ? nullptr : m_arrows[size_t(direction)];
}

// Text still being typed is replaced as well. setText() does not emit returnPressed, so filling
// the box cannot ask for a zoom again.
void NavigatorPanel::refresh()
{
    if (!m_view)
        return;
    m_zoomBox->setText(ZoomBoxText(m_view->zoomPercent()));
    m_zoomIn->setEnabled(m_view->canZoomIn());
    m_zoomOut->setEnabled(m_view->canZoomOut());
}

void NavigatorPanel::applyZoomBox()
{
    if (!m_view)
        return;
    // A typed "50%" is passed on as "50"; "abc" goes as it stands, and the view's rejection
    // restores the box through refresh().
    const QString typed = m_zoomBox->text();
    // A text that is no zoom still goes to the view, which beeps and rejects it.
    m_view->SetZoom(ZoomBoxRequest(typed).value_or(typed), DrawingView::ZoomCentre::ZoomPoint);
}

void NavigatorPanel::zoomStep()
{
    // The button's enabled state stands for the view's limit. It is renewed by refresh() on
    // zoomChanged, so the repeat ends through that signal.
    QToolButton *button = m_repeatIn ? m_zoomIn : m_zoomOut;
    if (!m_view || !button->isEnabled()) {
        m_repeat.stop();
        return;
    }
    if (m_repeatIn)
        m_view->zoomIn();
    else
        m_view->zoomOut();
}

} // namespace kinsheet
