// The navigator ("Chart View"): the joystick that scrolls the drawing view at a speed growing
// with the distance from its centre, four scroll arrows, the 1:1 button, the zoom box and the
// zoom buttons that repeat while held.
#pragma once

#include "editor/view/view_geometry.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class QLineEdit;
class QToolButton;

namespace kinsheet {

class DrawingView;

// The round joystick picture. A press inside its circle starts scrolling; a drag keeps the offset
// on the circle at most; the release stops.
class JoystickPad final : public QWidget
{
    Q_OBJECT
public:
    explicit JoystickPad(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool active() const { return m_active; }
    QPoint offset() const { return m_offset; }

Q_SIGNALS:
    // The offset from the centre while held; a null offset when let go.
    void offsetChanged(QPoint offset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setOffset(QPoint offset);
    bool m_active = false;
    QPoint m_offset;
};

class NavigatorPanel final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ZoomRepeatMs = 200;

    explicit NavigatorPanel(DrawingView &view, QWidget *parent = nullptr);

    JoystickPad *joystick() const { return m_joystick; }
    QToolButton *arrow(ScrollDirection direction) const;
    QToolButton *normalButton() const { return m_normal; }
    QToolButton *zoomInButton() const { return m_zoomIn; }
    QToolButton *zoomOutButton() const { return m_zoomOut; }
    QLineEdit *zoomBox() const { return m_zoomBox; }
    bool zoomRepeating() const { return m_repeat.isActive(); }
    // The zoom box shows the view's zoom; the zoom buttons follow what the view allows.
    void refresh();

private:
    QToolButton *addArrow(ScrollDirection direction, Qt::ArrowType arrow, const QString &hint);
    QToolButton *addZoomButton(bool in);
    void applyZoomBox();
    void zoomStep();

    QPointer<DrawingView> m_view;
    JoystickPad *m_joystick = nullptr;
    std::array<QToolButton *, 5> m_arrows {}; // by direction; 0 unused
    QToolButton *m_normal = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QLineEdit *m_zoomBox = nullptr;
    QTimer m_repeat;
    bool m_repeatIn = true;
};

} // namespace kinsheet
