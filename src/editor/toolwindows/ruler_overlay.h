// The ruler: two strips 16 pixels wide laid over the drawing area as a child of the drawing view
// (so it needs no shaped window of its own), measuring from their origin in the page setup's
// unit. Dragging a strip moves the origin; dragged off the area, the ruler switches itself off.
#pragma once

#include "output/page_setup.h"

#include <QPointer>
#include <QWidget>

class QMenu;

namespace kinsheet {

class DrawingView;

class RulerOverlay final : public QWidget
{
    Q_OBJECT
public:
    // A child of the view, hidden until switched on.
    explicit RulerOverlay(DrawingView &view);
    ~RulerOverlay() override;

    void setUnit(LengthUnit unit);
    LengthUnit unit() const { return m_unit; }
    // The origin starts at (50, 50) each time the ruler is switched on.
    void switchOn();
    void switchOff();
    bool isOn() const { return m_on; }
    QPoint origin() const { return m_origin; }
    bool dragging() const { return m_dragging; }
    // Covers the drawing area again after it changed size; an origin beyond it is lowered into it.
    void reposition();
    // The distances of a pixel of the drawing area from the origin, for the status bar.
    QString readout(QPoint areaPixel) const;
    QMenu *popupMenu() const { return m_menu; }

Q_SIGNALS:
    // The first status panel's text: the distances, or the origin's point while dragged.
    void statusText(const QString &text);
    // Switched off by its own means: dragged off the area or hidden from its pop-up menu.
    void switchedOff();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QSize area() const;
    void applyMask();
    void paintStrips(QPainter &painter);
    void paintHorizontalTicks(QPainter &painter);
    void paintVerticalTicks(QPainter &painter);
    void paintCrossingLines(QPainter &painter);
    void invalidateCrossingLines();
    void endDrag(QPoint mouse);
    void hideFromMenu();

    QPointer<DrawingView> m_view;
    LengthUnit m_unit = LengthUnit::Inches;
    double m_pixelsPerInch;
    bool m_on = false;
    QPoint m_origin;
    bool m_dragging = false;
    bool m_movesX = false, m_movesY = false;
    QPoint m_grabOffset; // from the mouse to the origin
    QMenu *m_menu = nullptr;
};

} // namespace kinsheet
