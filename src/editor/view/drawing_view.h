// The drawing view: the client area in which the chart is shown and edited. It maps the logical
// plane to pixels at a zoom, scrolls, pans, snaps to and shows the grid, renders the chart into
// an off-screen bitmap and lays the selection outlines, a tool's figure and the handles over it.
// The tools reach the mouse through a ViewMouseHandler.
#pragma once

#include "view_geometry.h"
#include "view_overlay.h"

#include <QCursor>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QScrollBar;

namespace kinsheet {

class ChartDocument;
class TChartElement;

// A mouse event of the drawing area, with the logical point under it and the handle hit.
struct ViewMouseEvent
{
    QPoint pixel;
    TPoint logical; // not snapped
    Qt::MouseButton button = Qt::NoButton; // the button that changed
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    int handle = 0; // 1..6 when the mouse is over a shown handle, else 0
};

// What a tool supplies to the view. The view has already dealt with the middle button, the
// right-button pan and, while a left drag runs, the auto-scroll.
class ViewMouseHandler
{
public:
    virtual ~ViewMouseHandler() = default;
    virtual void viewMousePress(const ViewMouseEvent &) { }
    virtual void viewMouseMove(const ViewMouseEvent &) { }
    virtual void viewMouseRelease(const ViewMouseEvent &) { }
    virtual void viewDoubleClick(const ViewMouseEvent &) { }
    // The right button came up without any pan step.
    virtual void viewRightClick(const ViewMouseEvent &) { }
    // Whether a right press belongs to the tool (a handle drag with the right button) rather
    // than starting a pan; the press, moves and release then reach the tool.
    virtual bool viewTakesRightPress(const ViewMouseEvent &) { return false; }
    // An auto-scroll step moved the view; a drag's start point moves by the shift (pixels) so
    // that dragged outlines stay under the mouse. The view repaints afterwards.
    virtual void viewAutoScrolled(QPoint dragStartShift) { Q_UNUSED(dragStartShift); }
    // A zoom or a scroll step asks for in-place text editing to end.
    virtual void finishTextEditing() { }
};

// Paints over the rendered chart in the bitmap (page breaks and the selected pages).
class BitmapDecoration
{
public:
    virtual ~BitmapDecoration() = default;
    virtual void drawOnBitmap(QPainter &painter, const ViewTransform &view, QSize area) = 0;
};

class DrawingView final : public QWidget, public RepaintSink, public HandleSink
{
    Q_OBJECT
public:
    // Where a zoom centres: the ZoomPoint for the navigator's controls and the middle button,
    // otherwise the first selected element or the middle of the view.
    enum class ZoomCentre { Selection, ZoomPoint };

    explicit DrawingView(QWidget *parent = nullptr);
    ~DrawingView() override;

    // The chart shown and the context its elements use. The view carries its transform into the
    // context, keeps it there and becomes the context's repaint sink; the owner clears the sink
    // (or calls setChart(nullptr, nullptr)) before the view goes. Neither is owned; both may be
    // null.
    void setChart(ChartDocument *chart, ElementContext *ctx);
    ChartDocument *chart() const { return m_chart; }
    ElementContext &context() { return *m_ctx; }
    void setMouseHandler(ViewMouseHandler *handler) { m_handler = handler; }
    // Scroll bars at the right and bottom edges, following the scroll origin and the chart's
    // extent; the drawing area is what they leave free.
    void setScrollBarsShown(bool shown);
    bool scrollBarsShown() const { return m_barsShown; }
    QScrollBar *horizontalScrollBar() const { return m_hbar; }
    QScrollBar *verticalScrollBar() const { return m_vbar; }
    // The drawing area in pixels: the widget less its scroll bars.
    QSize areaSize() const;
    void setDecoration(BitmapDecoration *decoration) { m_decoration = decoration; }

    // Grid, handle size, thick lines and images from the preferences; the grid spacing comes
    // from the chart's settings at each use.
    void setPreferences(const Preferences &prefs);
    GridSettings gridSettings() const;
    TPoint SnapToGrid(TPoint p) const;

    // --- the transform ---
    const ViewTransform &transform() const { return m_ctx->View; }
    float zoomDivisor() const { return m_ctx->View.ZoomDivisor; }
    TPoint scrollOrigin() const { return m_ctx->View.ScrollOrigin; }
    void setScrollOrigin(TPoint origin); // clamped, full repaint
    qint32 visibleRight() const { return m_visible.VisibleRight; }
    qint32 visibleBottom() const { return m_visible.VisibleBottom; }
    TPoint toLogical(QPoint pixel) const;
    QPoint toScreen(TPoint logical) const;

    // --- zoom ---
    // Applies a zoom text; false (with a beep) when it is not a number from 0.001 to 400.
    bool SetZoom(const QString &percentText, ZoomCentre centre);
    void zoomIn(); // no effect while canZoomIn() is false
    void zoomOut();
    void zoomNormal(); // 100 %
    // The selection when there is one, else the whole chart, fills the area, centred.
    void zoomToFit();
    // Shows the chart from its top-left corner, a little away from the area's edges.
    void showChartStart();
    // Puts the middle of a logical box at the middle of the area.
    void centreOn(const TRect &box);
    void wheelZoom(int wheelDistance); // the mouse wheel's distance, 120 a notch
    bool canZoomIn() const { return zoomDivisor() > MinZoomDivisor; }
    bool canZoomOut() const { return zoomDivisor() < ZoomOutLimitDivisor; }
    double zoomPercent() const { return m_zoomPercent; }
    QString acceptedZoomText() const { return m_zoomText; }
    TPoint zoomPoint() const { return m_zoomPoint; }
    void setZoomPoint(TPoint p) { m_zoomPoint = p; }

    // --- repainting ---
    // Renders the chart again at the next paint and repaints the whole area.
    void InvalidateDrawingArea();
    // Adds a pixel rectangle to the area the next paint copies; with now, also repaints it.
    void MyInvalidateRect(const QRect &pixels, bool now);
    // An area of the plane changed: it is rendered again and repainted.
    void invalidateLogical(const TRect &area);
    bool fullRedrawPending() const { return m_fullRedraw; }
    QRect dirtyRect() const { return m_dirty; }
    // The bitmap the chart is rendered into (drawing-area pixels times the pixel ratio).
    const QImage &bitmap() const { return m_bitmap; }

    // --- overlay ---
    // Shows the outlines of the selection (the tools' drag feedback) from their pending
    // geometry; updateOutlines() repaints them after the tool moved them.
    void setOutlinesShown(bool shown);
    bool outlinesShown() const { return m_outlinesShown; }
    void updateOutlines();
    // The outlines of group members smaller than this (logical units) are not drawn: at this
    // zoom they cannot be told from their group's.
    qint32 hiddenMemberOutline() const;
    // The tool tells the view that every outline is where it was when they were last drawn
    // from scratch, moved by this many pixels (a move drag of elements on the grid); none when
    // outlines moved each their own way. With a shift a large selection's outlines are laid
    // down as one shifted picture.
    void setOutlineShift(std::optional<QPoint> shift);
    // The rubber band or a new element's outline; none hides it.
    void setToolFigure(const std::optional<OverlayFigure> &figure);
    // Shows the handles of the single selected element, or hides them.
    void PlaceHandles();
    const HandleMark &handle(int number) const { return m_handles.at(size_t(number - 1)); }
    int handleAt(QPoint pixel) const;

    // --- status and mouse ---
    void UpdateStatusCoords(QPoint pixel);
    // What the first status panel shows for a pixel instead of the logical point under it (the
    // ruler's distances while the ruler is shown); none: the point.
    void setCoordinateReadout(std::function<QString(QPoint pixel)> readout)
    {
        m_readout = std::move(readout);
    }
    // While busy the mouse is ignored; a pan or auto-scroll in progress stops.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setPanCursor(const QCursor &cursor) { m_panCursor = cursor; }
    bool leftDragActive() const { return m_leftDrag; }
    bool panning() const { return m_panning; }

    // --- auto-scroll ---
    ScrollDirection scrollDirection() const { return m_scrollDirection; }
    bool scrollTimerActive() const { return m_scrollTimer.isActive(); }
    // The navigator's joystick: an offset from its centre scrolls with direction none.
    void setJoystickOffset(QPoint offset);
    // The navigator's scroll arrows: a direction scrolls one step at once and goes on with the
    // timer; none stops.
    void setArrowScroll(ScrollDirection direction);
    // One step of auto-scrolling in the current direction (the timer's action).
    void ScrollStep();

    // RepaintSink and HandleSink, for the elements.
    void InvalidateScreenRect(qint32 left, qint32 top, qint32 right, qint32 bottom) override;
    void HideHandles() override;
    void ShowHandle(int handle, qint32 screenX, qint32 screenY) override;

Q_SIGNALS:
    // The first panel of the status bar: " X:..  Y:..".
    void statusCoordinatesChanged(const QString &text);
    // A zoom was applied (percent as 100 / divisor); ZoomPercentText gives the panel's number.
    void zoomChanged(double percent);
    // A zoom text was rejected; the navigator shows acceptedZoomText() again.
    void zoomRejected();
    // The origin, the zoom or the size changed (ruler, navigator).
    void viewMoved();
    // Emitted once, at the first paint, before anything is drawn.
    void firstPaint();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ViewMouseEvent viewEvent(const QMouseEvent &event) const;
    bool applyZoom(const QString &text, ZoomCentre rule, const TPoint *fixedCentre);
    void renderBitmap();
    std::pair<std::vector<int>, std::vector<int>> gridPositions() const;
    void drawGridLines(QPainter &painter);
    void drawGridDots();
    void drawOverlay(QPainter &painter);
    void drawOutlines(QPainter &painter);
    std::vector<OverlayFigure> outlineFigures(bool *allInside) const;
    QRect overlayBounds() const;
    const TChartElement *singleSelected() const;
    void clamp();
    void afterViewChange();
    void endLeftDrag();
    void decideAutoScroll(QPoint mouse);
    void stopAutoScroll();
    void panTo(QPoint mouse);
    void simulateMouseMove();
    QSize area() const { return areaSize(); }
    void layoutScrollBars();
    void updateScrollBars();
    void scrollBarMoved(Qt::Orientation orientation, int value);

    ChartDocument *m_chart = nullptr;
    ElementContext m_ownContext;
    ElementContext *m_ctx = &m_ownContext;
    ViewMouseHandler *m_handler = nullptr;
    std::function<QString(QPoint)> m_readout;
    BitmapDecoration *m_decoration = nullptr;

    // preferences
    bool m_gridOn = true, m_gridVisible = false, m_gridLines = false;
    int m_gridKill = 50;
    Colour m_gridColour = 0xC0C0C0;
    bool m_thickLines = true, m_displayImages = true;
    int m_handleSize = 7;

    VisibleArea m_visible;
    QImage m_bitmap;
    bool m_fullRedraw = true;
    bool m_firstPaintDone = false;
    QRect m_dirty;

    double m_zoomPercent = 100;
    QString m_zoomText = QStringLiteral("100");
    TPoint m_zoomPoint;

    bool m_busy = false;
    bool m_leftDrag = false;
    bool m_rightToolDrag = false; // a right-button drag that belongs to the tool
    bool m_panning = false;
    QPoint m_panPoint;
    bool m_panMoved = false;
    QCursor m_panCursor {Qt::SizeAllCursor};
    QCursor m_cursorBeforePan;

    QTimer m_scrollTimer;
    ScrollDirection m_scrollDirection = ScrollNone;
    QPoint m_joystick;
    bool m_autoScrolling = false;

    bool m_outlinesShown = false;
    std::optional<OverlayFigure> m_toolFigure;
    std::array<HandleMark, 6> m_handles;
    QRect m_overlayPainted; // what the last paint's overlay covered
    std::optional<QPoint> m_outlineShift;
    QImage m_outlineLayer; // the outlines as drawn at m_outlineLayerShift
    QPoint m_outlineLayerShift;
    bool m_outlineLayerDenied = false; // some outline lay outside: drawn one by one

    QScrollBar *m_hbar = nullptr;
    QScrollBar *m_vbar = nullptr;
    bool m_barsShown = false;
    bool m_settingBars = false; // the view sets their values: no scroll back
    std::optional<TRect> m_extent; // of the chart at the last rendering
};

} // namespace kinsheet
