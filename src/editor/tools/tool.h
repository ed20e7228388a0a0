// The editing tools the drawing view forwards the mouse to, and what they work through. A tool
// owns the state of its drag; while the mouse moves it changes only what the view lays over the
// chart (outlines, a rubber band, a page frame), and on release it hands the chart one finished
// change: one undo step, one repaint.
#pragma once

#include "editor/view/drawing_view.h"

#include <QCursor>
#include <QString>
#include <functional>

class QKeyEvent;

namespace kinsheet {

class ChartDocument;
class MessageTables;
class Selection;
class TChartText;
struct ElementContext;
struct Options;

// The tool numbers are those of the Tools menu items.
enum class ToolId : int {
    Pointer = 0,
    Line = 1,
    Ellipse = 2,
    RoundRectangle = 3,
    Rectangle = 4,
    Text = 5,
    RightAngledLine = 6,
    SelectPages = 7,
    CurvedLine = 8,
};

// What a tool may use of the window around it.
class ToolHost
{
public:
    virtual ~ToolHost() = default;
    virtual ChartDocument &Document() = 0;
    virtual Selection &SelectionState() = 0;
    virtual ElementContext &Context() = 0;
    virtual const MessageTables &Tables() const = 0;
    virtual const Options &CurrentOptions() const = 0;
    virtual DrawingView &View() = 0;

    // One finished change: the undo state under the word (a UiText slot) and details is taken
    // first, then the change runs; the chart is marked modified, the commands are refreshed and
    // the chart is drawn again with the handles of the selection.
    virtual void Edit(int undoWord, const QString &details, const std::function<void()> &change) = 0;
    // The chart changed without an undo step of its own (a paste dropped, pages selected).
    virtual void ChartModified() = 0;
    // The selection changed: handles, commands and the drawing follow.
    virtual void SelectionChanged() = 0;
    virtual void ChoosePointer() = 0;
    // The first panel of the status bar.
    virtual void ShowStatus(const QString &text) = 0;
    // The drawing area's pop-up menu at a point of the view.
    virtual void ShowContextMenu(QPoint viewPixel) = 0;
    virtual void SetLastFormat(int kind) = 0;
    // A text turned by its handle: Repeat format turns others the same way.
    virtual void RememberRotation(qint16 rotation) { Q_UNUSED(rotation); }
    // The in-place editor: ends an edit, opens one over a text, or opens an empty one for a new
    // text at a pixel of the drawing area.
    virtual void FinishEditingText(bool cancel) = 0;
    virtual void EditText(TChartText &text) { Q_UNUSED(text); }
    virtual void BeginNewText(QPoint pixel) { Q_UNUSED(pixel); }
};

class Tool
{
public:
    explicit Tool(ToolHost &host) : m_host(host) { }
    virtual ~Tool() = default;
    Tool(const Tool &) = delete;
    Tool &operator=(const Tool &) = delete;

    virtual void press(const ViewMouseEvent &) { }
    virtual void move(const ViewMouseEvent &) { }
    virtual void release(const ViewMouseEvent &) { }
    virtual void doubleClick(const ViewMouseEvent &) { }
    // A key while the drawing area has the focus; true when the tool used it.
    virtual bool keyPress(const QKeyEvent &) { return false; }
    // An auto-scroll step moved the view: the drag's start point shifts by these pixels.
    virtual void autoScrolled(QPoint dragStartShift) { Q_UNUSED(dragStartShift); }
    // Drops a drag in progress without changing the chart (Esc, another tool, the window
    // losing the mouse, a chart about to go).
    virtual void cancel() { }
    virtual bool dragging() const { return false; }
    virtual QCursor cursor() const { return QCursor(Qt::CrossCursor); }

protected:
    ToolHost &host() { return m_host; }
    const ToolHost &host() const { return m_host; }

private:
    ToolHost &m_host;
};

} // namespace kinsheet
