// The pointer tool: selecting by click, Shift-click and rubber band; moving the selection with
// the elements joined to it; the six handles (resize, square and proportional resize with the
// right button, turning a text, bending a curved line, moving line ends, joining them with
// Ctrl); the pasting mode that carries a paste or a drop until a click; double-click editing;
// the pop-up menu. While the mouse moves only outlines change; the release applies them as one
// undo step.
#pragma once

#include "tool.h"
#include "tool_geometry.h"

#include "editor/clipboard/chart_clipboard.h"

#include <vector>

namespace kinsheet {

class ChartClipboard;

class PointerTool final : public Tool
{
public:
    PointerTool(ToolHost &host, ChartClipboard &clipboard);

    void press(const ViewMouseEvent &e) override;
    void move(const ViewMouseEvent &e) override;
    void release(const ViewMouseEvent &e) override;
    void doubleClick(const ViewMouseEvent &e) override;
    bool keyPress(const QKeyEvent &e) override;
    void autoScrolled(QPoint dragStartShift) override;
    void cancel() override;
    bool dragging() const override { return m_drag != Drag::None; }
    QCursor cursor() const override;

    // Pasting mode: the elements (in the chart, selected) follow the mouse as outlines, held at
    // grabPixel, until the next release drops them. The paste's undo state is already taken.
    void BeginPasting(PasteResult paste, QPoint grabPixel);
    bool Pasting() const { return m_pasting; }
    // Drops a pending paste where it is, as a click would.
    void FinishPasting();
    // Esc: the paste goes, with no redo step.
    void CancelPasting();
    // Before the live chart changes: a paste is dropped, a drag forgotten, without a snapshot.
    void LetGoOfChart();

    // Moves the selection by a logical step as one "move" (the arrow keys).
    void NudgeSelection(qint32 dx, qint32 dy);

private:
    enum class Drag { None, Band, Move, Handle };
    enum class HandleKind { None, Box, Text, TextTurn, Line, LineJoin, ArcBend, ArcEnd };

    TChartElement *topElementAt(TPoint p) const;
    TChartElement *singleSelected() const;
    void hover(const ViewMouseEvent &e);
    void pressOnElement(TChartElement &hit, const ViewMouseEvent &e);
    void startMove(QPoint pixel);
    void placeMoveOutlines(QPoint mouse);
    void applyMove();
    void endBand(const ViewMouseEvent &e);

    bool startHandleDrag(const ViewMouseEvent &e);
    TPoint handlePoint(const ViewMouseEvent &e, bool snap) const;
    void moveHandle(const ViewMouseEvent &e);
    void releaseHandle();
    void collectFollowers(const TChart1D &line, TPoint end);
    void dropFollowers();
    void setJoinCandidate(TChartElement *candidate);
    void applyJoin();
    void clearDrag();

    ChartClipboard &m_clipboard;
    Drag m_drag = Drag::None;
    QPoint m_dragStart; // pixels
    QPoint m_lastMouse;
    bool m_moved = false;
    bool m_suppressRelease = false; // the double-click that opened the editor
    TPoint m_bandStart; // logical

    // pasting mode
    bool m_pasting = false;
    PasteResult m_paste;

    // a handle drag
    HandleKind m_handleKind = HandleKind::None;
    int m_handle = 0;
    Qt::MouseButton m_handleButton = Qt::NoButton;
    QPoint m_grabOffset;
    TChartElement *m_handled = nullptr; // the single selected element
    DragBox m_originalBox;
    TextCorners m_originalCorners;
    int m_originalRotation = 0;
    int m_turnedRotation = 0;
    ArcShape m_originalArc;
    double m_sagitta = 0;
    TPoint m_fixed;
    qint32 m_pictureWidth = 0, m_pictureHeight = 0;
    struct Follower
    {
        TChart1D *line;
        bool atStart;
        bool wasSelected;
    };
    std::vector<Follower> m_followers;
    TChartElement *m_joinCandidate = nullptr;
    bool m_candidateWasSelected = false;
};

} // namespace kinsheet
