// The magnifier: a round lens laid over the drawing view that shows the chart under it at its own
// scale. It is dragged with the left button; the wheel and the keys i, o, b and s (and its pop-up
// menu) zoom it and change its size.
#pragma once

#include "magnifier_render.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace kinsheet {

class DrawingView;

class MagnifierLens final : public QWidget
{
    Q_OBJECT
public:
    // The lens is a child of the view; the decoration (page breaks) may be null.
    MagnifierLens(DrawingView &view, BitmapDecoration *decoration);

    double scale() const { return m_scale; }
    void setScale(double scale);
    int lensSize() const { return width(); }
    void setLensSize(int size);
    // Moves the lens within the view: its centre stays in the drawing area.
    void place(QPoint topLeft);
    void setRenderFlags(std::function<LensRenderFlags()> flags) { m_flags = std::move(flags); }

    bool canZoomIn() const;
    bool canZoomOut() const;
    bool canGrow() const;
    bool canShrink() const;
    void zoomIn();
    void zoomOut();
    void grow();
    void shrink();

    MagnifierFrame frame() const;
    const QImage &bitmap() const { return m_bitmap; }
    bool dragging() const { return m_dragging; }
    // The pop-up menu with its commands enabled as the lens now allows, for the menu's user and
    // for tests; shown by a right click.
    QMenu *popupMenu();
    // Renders again at the next paint.
    void invalidate();

Q_SIGNALS:
    // Its own Hide command hid it.
    void hiddenByItself();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void render();
    void updateMenu();

    QPointer<DrawingView> m_view;
    BitmapDecoration *m_decoration = nullptr;
    std::function<LensRenderFlags()> m_flags;
    double m_scale = 0.7;
    QImage m_bitmap;
    bool m_stale = true;
    bool m_dragging = false;
    QPoint m_grab; // where in the lens it was taken
    QMenu *m_menu = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_bigger = nullptr;
    QAction *m_smaller = nullptr;
};

} // namespace kinsheet
