/*
 * Shows a larger copy of the text under the mouse when the chart is zoomed out too far to read it.
 * An event filter on the view follows the mouse; each hover looks up the topmost element at that
 * point and either shows its text in the overlay or hides the overlay. Presses, drags, a busy
 * window and chart changes hide it too. The preference in the options is the one source of truth,
 * and the command's check mark is set from it.
 */
#include "enlarged_text_binder.h"

#include "main_form.h"

#include "document/chart_text.h"
#include "editor/tools/tool.h"
#include "editor/toolwindows/enlarged_text_geometry.h"
#include "editor/toolwindows/enlarged_text_overlay.h"
#include "editor/view/drawing_view.h"

#include <QAction>
#include <QMouseEvent>
#include <QPointer>

namespace kinsheet {

namespace {

// Watches events without consuming them. The view and the overlay are held by QPointer, which
// turns null if either is deleted elsewhere, so both are tested before use.
class EnlargedTextWindow final : public QObject
{
public:
    EnlargedTextWindow(TMainForm &form, DrawingView &view);
    ~EnlargedTextWindow() override
    {
        if (m_view)
            m_view->removeEventFilter(this);
        // Already null if the overlay went together with its view, and deleting null does nothing.
        delete m_window;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction &action() const { return *m_form.Action(Command::EnlargeText); }
    void followPreferences();
    void offer(QPoint pixel);
    const TChartText *textAt(QPoint pixel) const;
    void hide();

    TMainForm &m_form;
    QPointer<DrawingView> m_view;
    QPointer<EnlargedTextOverlay> m_window;
    QPoint m_lastMouse;
};

EnlargedTextWindow::EnlargedTextWindow(TMainForm &form, DrawingView &view)
    : m_form(form)
    , m_view(&view)
    , m_window(new EnlargedTextOverlay(&view))
{
    view.installEventFilter(this);
    // The mouse leaving the chart for a widget over it (a scroll bar, the ruler) does not leave
    // the view itself.
    for (QWidget *child : view.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
    // The action has toggled before this runs, so its check mark is the new value of the
    // preference.
    form.SetCommandHandler(Command::EnlargeText, [this] {
        m_form.CurrentOptions().Prefs.EnlargeText = action().isChecked();
        if (!action().isChecked())
            hide();
    });
    // The preferences may change elsewhere; the check mark and the colour follow them.
    connect(&form, &TMainForm::commandsUpdated, this, [this] { followPreferences(); });
    connect(&form, &TMainForm::startupFinished, this, [this] { followPreferences(); });
    // The element shown may be changed or gone.
    for (auto signal : {&TMainForm::drawingInvalidated, &TMainForm::chartReplaced})
        connect(&form, signal, this, [this] { hide(); });
    connect(&form, &TMainForm::busyChanged, this, [this] { hide(); });
    // A zoom changes what lies under a mouse that has not moved, and may cross the threshold, so
    // the last position is offered again.
    connect(&view, &DrawingView::zoomChanged, this, [this] {
        if (m_view && m_view->underMouse())
            offer(m_lastMouse);
        else
            hide();
    });
    followPreferences();
}

void EnlargedTextWindow::followPreferences()
{
    const Preferences &prefs = m_form.CurrentOptions().Prefs;
    action().setChecked(prefs.EnlargeText);
    if (m_window)
        m_window->setBackground(prefs.EnlargeBackground);
}

bool EnlargedTextWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Anything other than the view is one of its child widgets; entering it means the mouse has
    // left the chart.
    if (watched != m_view) {
        if (event->type() == QEvent::Enter)
            hide();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_lastMouse = mouse->position().toPoint();
        // Hovering is moving without a button; a drag has no use for it.
        if (mouse->buttons() == Qt::NoButton)
            offer(m_lastMouse);
        else
            hide();
        break;
    }
    case QEvent::ChildAdded:
        // Not yet fully made: only its kind can be asked.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Leave:
    case QEvent::Hide:
        hide();
        break;
    default:
        break;
    }
    // False lets each event go on to the view, so the tools still receive it.
    return false;
}

const TChartText *EnlargedTextWindow::textAt(QPoint pixel) const
{
    const ElementList &elements = m_form.Document().Elements();
    const TPoint p = m_view->toLogical(pixel);
    // Later elements are drawn above earlier ones, so the search runs backwards. A hit without
    // text returns null and ends the search, so text covered by another element is not shown.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        TChartText *text = nullptr;
        // The topmost element under the mouse decides, with or without text.
        if ((*it)->Visible && (*it)->HitTest(p, text, m_form.Context()))
            return text;
    }
    return nullptr;
}

void EnlargedTextWindow::offer(QPoint pixel)
{
    if (!m_view || !m_window)
        return;
    const Options &o = m_form.CurrentOptions();
    // Nothing is offered while the window is busy, the view is being panned or pages are being
    // selected.
    const bool hovering
        = !m_form.Busy() && !m_view->panning() && m_form.CurrentTool() != int(ToolId::SelectPages);
    if (!hovering
        || !EnlargedTextWanted(o.Prefs.EnlargeText, m_view->zoomPercent(), o.Prefs.EnlargeZoom)) {
        hide();
        return;
    }
    const TChartText *text = textAt(pixel);
    if (!text) {
        hide();
        return;
    }
    // The font is worked out from the text's own font, the enlarging font and the style
    // preference; the area size is passed along with the mouse position for placing the overlay.
    m_window->showText(*text, EnlargedTextFont(text->Font, o.EnlargeFont, o.Prefs.EnlargeFontStyle),
                       pixel, m_view->areaSize());
}

void EnlargedTextWindow::hide()
{
    if (m_window)
        m_window->hideText();
}

} // namespace

std::unique_ptr<QObject> BindEnlargedText(TMainForm &form, DrawingView *view)
{
    if (!view)
        return nullptr;
    return std::make_unique<EnlargedTextWindow>(form, *view);
}

} // namespace kinsheet
