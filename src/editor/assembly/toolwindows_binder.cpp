/*
 * Ties the dockable navigator and the magnifier lens to their commands and to the options. The
 * stored layout is applied once startup is done, the setters keep check mark, widget and option
 * together, and the places and sizes are written back when the window receives its close event. An
 * event filter on the dock and the window catches closing, minimising and F1. The Delete command
 * is wrapped on construction and given back on destruction, so the window must still exist when
 * this object goes.
 */
#include "toolwindows_binder.h"

#include "main_form.h"

#include "editor/toolwindows/magnifier_lens.h"
#include "editor/toolwindows/navigator_panel.h"
#include "editor/view/drawing_view.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

namespace kinsheet {

namespace {

// The values of NavDock in the options. applyLayout takes a value other than Floating and DockLeft
// as the right side.
enum NavigatorDock { Floating = 0, DockLeft = 1, DockRight = 2 };

// Right and bottom are left plus width and top plus height, one past the last pixel: a screen at 0
// and 1920 wide gives 1920, where QRect::right() would give 1919.
std::vector<TRect> screenAreas()
{
    std::vector<TRect> areas;
    for (const QScreen *s : QGuiApplication::screens()) {
        const QRect g = s->availableGeometry();
        areas.push_back({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    }
    return areas;
}

class ToolWindows final : public QObject
{
public:
    ToolWindows(TMainForm &form, DrawingView &view, BitmapDecoration *decoration, HelpHook help);
    ~ToolWindows() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction &navigatorAction() const { return *m_form.Action(Command::ChartViewControl); }
    QAction &magnifierAction() const { return *m_form.Action(Command::Magnifier); }
    void setNavigatorShown(bool shown);
    void setMagnifierShown(bool shown);
    void applyLayout();
    void keepLayout();
    bool zoomBoxFocused() const;
    void passDelete(const std::function<void()> &previous);
    void followMinimise();

    TMainForm &m_form;
    QPointer<DrawingView> m_view;
    QPointer<QDockWidget> m_dock;
    // A child of the dock, deleted together with it.
    NavigatorPanel *m_navigator = nullptr;
    QPointer<MagnifierLens> m_lens;
    // The handler Delete had before passDelete replaced it; the destructor puts it back.
    std::function<void()> m_previousDelete;
    bool m_hiddenWithWindow = false; // the floating navigator, while the window is minimised
    HelpHook m_help;
};

ToolWindows::~ToolWindows()
{
    // The window may outlive this part: its commands no longer lead here.
    m_form.SetCommandHandler(Command::Delete, m_previousDelete);
    m_form.SetCommandHandler(Command::ChartViewControl, {});
    m_form.SetCommandHandler(Command::Magnifier, {});
    // Both are guarded pointers: one that is already gone reads as null, and deleting null does
    // nothing.
    delete m_dock;
    delete m_lens;
}

ToolWindows::ToolWindows(TMainForm &form, DrawingView &view, BitmapDecoration *decoration,
                         HelpHook help)
    : m_form(form)
    , m_view(&view)
    , m_help(std::move(help))
{
    m_dock = new QDockWidget(QStringLiteral("Chart View"), &form);
    m_dock->setObjectName(QStringLiteral("ChartView"));
    m_dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                        | QDockWidget::DockWidgetFloatable);
    m_navigator = new NavigatorPanel(view, m_dock);
    m_dock->setWidget(m_navigator);
    form.addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->setFloating(true);
    m_dock->hide();
    // The dock is watched for its close button and F1, the window for being minimised or closed.
    m_dock->installEventFilter(this);
    form.installEventFilter(this);

    m_lens = new MagnifierLens(view, decoration);
    m_lens->hide();
    // The options are read each time the lens asks, not copied now, so a changed preference is
    // seen at the next call.
    m_lens->setRenderFlags([&form] {
        const Preferences &prefs = form.CurrentOptions().Prefs;
        return LensRenderFlags {prefs.ThickLines, prefs.DisplayImages, prefs.HandleSize};
    });
    connect(m_lens, &MagnifierLens::hiddenByItself, this, [this] { setMagnifierShown(false); });

    form.SetCommandHandler(Command::ChartViewControl,
                           [this] { setNavigatorShown(navigatorAction().isChecked()); });
    form.SetCommandHandler(Command::Magnifier,
                           [this] { setMagnifierShown(magnifierAction().isChecked()); });
    // While a long operation runs, neither takes the mouse.
    connect(&form, &TMainForm::busyChanged, this, [this](bool busy) {
        if (m_dock)
            m_dock->setEnabled(!busy);
        if (m_lens)
            m_lens->setEnabled(!busy);
    });
    // The present handler has to be fetched before it is replaced. The command's normal Delete
    // must therefore be installed before this object is made; one installed later would push the
    // zoom box's handling out.
    passDelete(form.CommandHandler(Command::Delete));
    if (form.StartupDone())
        applyLayout();
    else
        connect(&form, &TMainForm::startupFinished, this, [this] { applyLayout(); });
}

bool ToolWindows::eventFilter(QObject *watched, QEvent *event)
{
    // F1 within the navigator is its own help rather than the window's contents: the key, not
    // taken by the zoom box, comes up to the dock, which claims it from the shortcut first.
    const bool help = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && m_help && watched == m_dock
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier;
    // Accepting the override makes Qt deliver F1 as an ordinary KeyPress instead of firing the
    // window's shortcut. That KeyPress comes through this filter next and asks for the help.
    if (help && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (help) {
        RequestHelp(m_help, TopicNavigator);
        return true;
    }
    if (watched == &m_form && event->type() == QEvent::WindowStateChange)
        followMinimise();
    if (event->type() == QEvent::Close) {
        if (watched == m_dock) {
            // Its own close button: the menu item follows.
            navigatorAction().setChecked(false);
            m_form.CurrentOptions().ToolWindows.NavigatorShown = false;
        } else if (watched == &m_form) {
            keepLayout(); // before the window writes its options
        }
    }
    // State changes and closing are only observed here and still reach their widgets.
    return QObject::eventFilter(watched, event);
}

void ToolWindows::setNavigatorShown(bool shown)
{
    navigatorAction().setChecked(shown);
    m_dock->setVisible(shown);
    if (shown)
        m_dock->raise();
    m_form.CurrentOptions().ToolWindows.NavigatorShown = shown;
}

void ToolWindows::setMagnifierShown(bool shown)
{
    magnifierAction().setChecked(shown);
    if (!m_lens)
        return;
    m_lens->setVisible(shown);
    if (shown) {
        m_lens->raise();
        m_lens->place(m_lens->pos()); // the view may have shrunk while it was hidden
        m_lens->invalidate();
    }
    m_form.CurrentOptions().ToolWindows.MagnifierShown = shown;
}

void ToolWindows::applyLayout()
{
    // A reference into the live options: the two setters called below write back the very values
    // they were given from it.
    const ToolWindowLayout &layout = m_form.CurrentOptions().ToolWindows;
    if (layout.NavDock == Floating) {
        m_dock->setFloating(true);
        // Where the platform lets a program place its windows, and on a screen that is there.
        const QSize size = m_dock->sizeHint();
        int left = layout.NavLeft, top = layout.NavTop;
        // Gets local copies, so the stored position stays as it is until keepLayout replaces it.
        KeepOnScreens(left, top, size.width(), size.height(), screenAreas());
        m_dock->move(left, top);
    } else {
        // The side is assigned before floating ends, so that the dock lands there.
        m_form.addDockWidget(
            layout.NavDock == DockLeft ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, m_dock);
        m_dock->setFloating(false);
    }
    setNavigatorShown(layout.NavigatorShown);

    if (m_lens && m_view) {
        // Scale and size go first, because where the lens's centre falls depends on them.
        m_lens->setScale(layout.MagZoom);
        m_lens->setLensSize(layout.MagSize);
        // Kept on the screen's terms; the lens lies in the view, where its centre is kept.
        m_lens->place(m_view->mapFromGlobal(QPoint(layout.MagLeft, layout.MagTop)));
    }
    setMagnifierShown(layout.MagnifierShown);
}

// The counterpart of applyLayout. A docked navigator leaves NavLeft and NavTop alone, so its last
// floating place survives a session spent docked.
void ToolWindows::keepLayout()
{
    ToolWindowLayout &layout = m_form.CurrentOptions().ToolWindows;
    // The check mark is stored rather than the visibility: a navigator that followMinimise has
    // hidden still counts as shown.
    layout.NavigatorShown = navigatorAction().isChecked();
    if (m_dock->isFloating()) {
        layout.NavDock = Floating;
        layout.NavLeft = m_dock->x();
        layout.NavTop = m_dock->y();
    } else {
        layout.NavDock
            = m_form.dockWidgetArea(m_dock) == Qt::LeftDockWidgetArea ? DockLeft : DockRight;
    }
    layout.MagnifierShown = magnifierAction().isChecked();
    if (m_lens && m_view) {
        // A lens at 30, 20 in a view whose corner is at 100, 50 on the screen is stored as 130,
        // 70; applyLayout subtracts the corner the view has by then.
        const QPoint at = m_view->mapToGlobal(m_lens->pos());
        layout.MagLeft = at.x();
        layout.MagTop = at.y();
        layout.MagSize = m_lens->lensSize();
        layout.MagZoom = m_lens->scale();
    }
}

void ToolWindows::followMinimise()
{
    // A floating navigator goes with the minimised window and comes back with it; the lens is
    // part of the view anyway.
    if (m_form.isMinimized()) {
        if (m_dock->isVisible() && m_dock->isFloating()) {
            m_hiddenWithWindow = true;
            // Hidden directly and not through setNavigatorShown, so the check mark and the option
            // go on saying that it is shown.
            m_dock->hide();
        }
    } else if (m_hiddenWithWindow) {
        m_hiddenWithWindow = false;
        // The check mark decides: a navigator switched off while the window was minimised stays
        // hidden.
        setNavigatorShown(navigatorAction().isChecked());
    }
}

bool ToolWindows::zoomBoxFocused() const
{
    return m_navigator && QApplication::focusWidget() == m_navigator->zoomBox();
}

void ToolWindows::passDelete(const std::function<void()> &previous)
{
    m_previousDelete = previous;
    // The zoom box with the focus takes Delete (menu and key alike) to edit its text; otherwise
    // Delete does what it did.
    m_form.SetCommandHandler(Command::Delete, [this, previous] {
        if (zoomBoxFocused()) {
            // Press and release are sent straight to the box, which then edits its text as for a
            // typed key.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(m_navigator->zoomBox(), &press);
            QCoreApplication::sendEvent(m_navigator->zoomBox(), &release);
        } else if (previous) {
            previous();
        }
    });
    // Focus entering or leaving the zoom box changes what Delete acts on, so the commands are
    // refreshed at once.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *from, QWidget *to) {
        if (m_navigator && (from == m_navigator->zoomBox() || to == m_navigator->zoomBox()))
            m_form.UpdateCommands();
    });
    // Whatever the window's own update decided about Delete, it is enabled again for the zoom box,
    // except during a long operation.
    connect(&m_form, &TMainForm::commandsUpdated, this, [this] {
        if (zoomBoxFocused() && !m_form.Busy())
            m_form.Action(Command::Delete)->setEnabled(true);
    });
}

} // namespace

std::unique_ptr<QObject> BindNavigatorAndMagnifier(TMainForm &form, DrawingView *view,
                                                   BitmapDecoration *decoration, HelpHook help)
{
    // Without a view neither command gets a handler and Delete stays as it was.
    if (!view)
        return nullptr;
    return std::make_unique<ToolWindows>(form, *view, decoration, std::move(help));
}

} // namespace kinsheet
