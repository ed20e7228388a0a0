/*
 * Keeps the ruler overlay, the Ruler menu item and the stored option in step. The command and the
 * startup both go through setShown, while a ruler that switches itself off reports back by a
 * signal. Ruler and view are held by guarded pointers, so they are checked before use.
 */
#include "ruler_binder.h"

#include "main_form.h"

#include "editor/toolwindows/ruler_overlay.h"
#include "editor/view/drawing_view.h"

#include <QAction>
#include <QLabel>
#include <QPointer>

namespace kinsheet {

namespace {

class RulerWindow final : public QObject
{
public:
    RulerWindow(TMainForm &form, DrawingView &view);
    ~RulerWindow() override
    {
        if (m_view)
            m_view->setCoordinateReadout({});
        delete m_ruler;
    }

private:
    QAction &action() const { return *m_form.Action(Command::Ruler); }
    void setShown(bool shown);
    void followUnit();

    TMainForm &m_form;
    QPointer<DrawingView> m_view;
    QPointer<RulerOverlay> m_ruler;
};

RulerWindow::RulerWindow(TMainForm &form, DrawingView &view)
    : m_form(form)
    , m_view(&view)
    , m_ruler(new RulerOverlay(view))
{
    form.SetCommandHandler(Command::Ruler, [this] { setShown(action().isChecked()); });
    connect(m_ruler, &RulerOverlay::statusText, this, [this](const QString &text) {
        if (QLabel *panel = m_form.StatusPanel(0))
            panel->setText(text);
    });
    // Dragged off the area or hidden from its own menu: the menu item follows.
    connect(m_ruler, &RulerOverlay::switchedOff, this, [this] {
        // Written directly instead of through setShown, which would also call switchOff on the
        // ruler that has just reported itself off.
        action().setChecked(false);
        m_form.CurrentOptions().ToolWindows.RulerShown = false;
        if (m_view)
            m_view->setCoordinateReadout({});
    });
    // A page setup accepted may have changed the unit.
    connect(&form, &TMainForm::commandsUpdated, this, [this] { followUnit(); });
    connect(&form, &TMainForm::busyChanged, this, [this](bool busy) {
        if (m_ruler)
            m_ruler->setEnabled(!busy);
    });
    // The stored state is applied only once startup is done; a ruler bound earlier waits for
    // startupFinished.
    auto applyStored = [this] {
        followUnit();
        setShown(m_form.CurrentOptions().ToolWindows.RulerShown);
    };
    if (form.StartupDone())
        applyStored();
    else
        connect(&form, &TMainForm::startupFinished, this, applyStored);
}

void RulerWindow::followUnit()
{
    if (m_ruler)
        m_ruler->setUnit(m_form.CurrentOptions().Page.Inches ? LengthUnit::Inches
                                                             : LengthUnit::Millimetres);
}

void RulerWindow::setShown(bool shown)
{
    action().setChecked(shown);
    m_form.CurrentOptions().ToolWindows.RulerShown = shown;
    // The check mark and the option are set even without a ruler or a view; only the drawing side
    // is skipped.
    if (!m_ruler || !m_view)
        return;
    if (shown) {
        m_ruler->switchOn();
        // The callback captures its own guarded pointer and not this, so a view that calls it
        // after the ruler is deleted gets an empty string.
        QPointer<RulerOverlay> ruler = m_ruler;
        m_view->setCoordinateReadout(
            [ruler](QPoint pixel) { return ruler ? ruler->readout(pixel) : QString(); });
    } else {
        m_ruler->switchOff();
        m_view->setCoordinateReadout({});
    }
}

} // namespace

std::unique_ptr<QObject> BindRuler(TMainForm &form, DrawingView *view)
{
    if (!view)
        return nullptr;
    return std::make_unique<RulerWindow>(form, *view);
}

} // namespace kinsheet
