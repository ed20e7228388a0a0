// The button bar on the main window.
#include "button_bar_widget.h"

#include "button_catalogue.h"
#include "button_flow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QResizeEvent>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace kinsheet {

namespace {

// The pages of the preferences, as the Options menu names them.
const char *const kPreferencesPages[] = {
    "&Appearance...",   "Import &visuals...", "Import &fields...",   "G&EDCOM...",  "&Dates...",
    "&Replace text...", "File &settings...",  "I&mport profiles...", "&General...",
};
// Matches the captions above by index, and that index is also the page number given to the
// PreferencesPage hook. A new page has to go into both arrays at the same place.
const Command kPreferencesPageCommands[] = {
    Command::PreferencesAppearance,  Command::PreferencesImportVisuals,
    Command::PreferencesImportFields, Command::PreferencesGedcom,
    Command::PreferencesDates,       Command::PreferencesReplaceText,
    Command::PreferencesFileSettings, Command::PreferencesImportProfiles,
    Command::PreferencesGeneral,
};
// Catches an entry added to only one array; it can't catch a different order.
static_assert(std::size(kPreferencesPageCommands) == std::size(kPreferencesPages));

// The layout with every known button exactly once.
ButtonBarLayout completeLayout(const ButtonBarLayout &layout)
{
    const QStringList &known = DefaultButtonOrder();
    // Starts from a copy so that the other settings, such as the icon size, are carried over.
    ButtonBarLayout out = layout;
    out.Position = NormalisedBarPosition(layout.Position);
    out.Buttons.clear();
    QSet<QString> seen;
    for (const ButtonBarEntry &b : layout.Buttons) {
        // The first of two equal names wins, with its visibility. With A, B and C known, a stored
        // C, X, C, A becomes C, A and then B, hidden.
        if (known.contains(b.Name) && !seen.contains(b.Name)) {
            seen.insert(b.Name);
            out.Buttons.push_back(b);
        }
    }
    for (const QString &name : known) {
        if (!seen.contains(name))
            out.Buttons.push_back({name, false});
    }
    return out;
}

} // namespace

Qt::ToolBarArea BarArea(const QString &position)
{
    const QString p = NormalisedBarPosition(position);
    if (p == QLatin1String("bottom"))
        return Qt::BottomToolBarArea;
    if (p == QLatin1String("left"))
        return Qt::LeftToolBarArea;
    if (p == QLatin1String("right"))
        return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

// The menu and the flow are made before the bar is placed and the first layout applied, since
// rebuild and updateLength use them. Without a window the bar still works but is not placed.
TButtonBar::TButtonBar(ButtonBarHooks hooks, QMainWindow *window)
    : QToolBar(QStringLiteral("Button bar"), window)
    , m_hooks(std::move(hooks))
    , m_window(window)
{
    setObjectName(QStringLiteral("ButtonBar"));
    // The side is chosen in the customisation dialog and kept in the options file, so the bar is
    // not dragged to another.
    setMovable(false);
    setFloatable(false);
    m_pages = new QMenu(this);
    m_pages->setObjectName(QStringLiteral("PreferencesPages"));
    for (int page = 0; page < int(std::size(kPreferencesPages)); ++page) {
        // Captioned as the page's own command, in the window's language when that changes.
        QAction *command = m_hooks.Action ? m_hooks.Action(kPreferencesPageCommands[page]) : nullptr;
        QAction *a = m_pages->addAction(command ? command->text()
                                                : QString::fromUtf8(kPreferencesPages[page]));
        if (command)
            connect(command, &QAction::changed, a, [a, command] { a->setText(command->text()); });
        // Without a page hook, each entry falls back to the general Preferences command.
        connect(a, &QAction::triggered, this, [this, page] {
            if (m_hooks.PreferencesPage)
                m_hooks.PreferencesPage(page);
            else
                trigger(Command::Preferences);
        });
    }
    m_flow = new ButtonFlow(this);
    m_flow->setObjectName(QStringLiteral("ButtonFlow"));
    addWidget(m_flow);
    connect(this, &QToolBar::orientationChanged, this, [this](Qt::Orientation o) {
        // The flow turns first, because sizeButtons lays it out again and that has to run along
        // the new direction.
        m_flow->SetOrientation(o);
        sizeButtons();
        updateLength();
    });
    if (m_window) {
        m_window->addToolBar(Qt::TopToolBarArea, this);
    }
    ApplyLayout(DefaultButtonBarLayout());
}

void TButtonBar::ApplyLayout(const ButtonBarLayout &layout)
{
    m_layout = completeLayout(layout);
    rebuild();
    Q_EMIT layoutChanged();
}

void TButtonBar::SetLargeButtons(bool large)
{
    // SmallIcons is the opposite of large, so equality here means the size is already right and no
    // signal is sent.
    if (m_layout.SmallIcons == !large)
        return;
    m_layout.SmallIcons = !large;
    // Only sizes change, so the existing buttons are kept rather than rebuilt.
    sizeButtons();
    Q_EMIT layoutChanged();
}

QToolButton *TButtonBar::Button(const QString &name) const
{
    return m_buttons.value(name);
}

QList<QWidget *> TButtonBar::Items() const
{
    return m_flow->Items();
}

// Makes new widgets for the visible entries and hands them to the flow, which hides the old ones
// and deletes them later, as one of them may be handling the click that led here.
void TButtonBar::rebuild()
{
    m_buttons.clear();
    QList<QWidget *> items;
    for (const ButtonBarEntry &b : m_layout.Buttons) {
        if (!b.Visible)
            continue;
        const std::optional<Command> command = ButtonCommand(b.Name);
        // A name without a command becomes a gap.
        if (!command) {
            auto *gap = new BarGap;
            gap->setObjectName(b.Name);
            items << gap;
            continue;
        }
        QAction *action = m_hooks.Action ? m_hooks.Action(*command) : nullptr;
        // A button whose action is not supplied is left off the bar but keeps its entry in the
        // layout.
        if (!action || m_buttons.contains(b.Name))
            continue;
        auto *button = new QToolButton;
        button->setObjectName(b.Name);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        // Clicking a button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (*command == Command::Preferences) {
            // The menu belongs to the bar, not the button, so it outlives each rebuild. The
            // picture runs the command and the arrow beside it opens the pages.
            button->setMenu(m_pages);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_buttons.insert(b.Name, button);
        items << button;
    }
    // Done before the orientation is read below, as a move to another side can turn the bar.
    if (m_window && m_window->toolBarArea(this) != BarArea(m_layout.Position))
        m_window->addToolBar(BarArea(m_layout.Position), this);
    m_flow->SetOrientation(orientation());
    // The gaps take the flow's orientation as they are handed over, so that is set first;
    // sizeButtons comes afterwards because it goes through the flow's items.
    m_flow->SetItems(items);
    sizeButtons();
    updateLength();
}

void TButtonBar::sizeButtons()
{
    const int size = ButtonSize();
    const int picture = m_layout.SmallIcons ? 16 : 24;
    setIconSize(QSize(picture, picture));
    const bool horizontal = orientation() == Qt::Horizontal;
    for (QWidget *w : m_flow->Items()) {
        if (auto *button = qobject_cast<QToolButton *>(w)) {
            button->setIconSize(QSize(picture, picture));
            // The preferences button has its drop-down arrow beside the picture.
            const int arrow = button->popupMode() == QToolButton::MenuButtonPopup ? 12 : 0;
            // With small pictures the preferences button is 23 + 12 = 35 wide and 23 high, the
            // others 23 square.
            button->setFixedSize(size + arrow, size);
        } else {
            w->setFixedSize(horizontal ? QSize(BarGapLength, size) : QSize(size, BarGapLength));
        }
    }
    // The items have new fixed sizes, so the flow has to place them again.
    m_flow->Relayout();
    updateGeometry();
}

// Tells the flow how long a line may be before it wraps. A resize passes the bar's real size;
// other callers pass nothing and get an estimate from the window.
void TButtonBar::updateLength(std::optional<QSize> barSize)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    int length = 0;
    if (barSize) {
        length = horizontal ? barSize->width() : barSize->height();
    } else if (m_window) {
        // Before the bar has its place on a new side: the side of the window it will take.
        length = horizontal ? m_window->width() : m_window->height();
        // A bar at the side shares the height with the menu and status bars, when they are
        // visible: a window 600 high with 22 and 20 taken leaves 558.
        if (!horizontal) {
            if (QWidget *menu = m_window->menuWidget(); menu && menu->isVisible())
                length -= menu->height();
            if (QStatusBar *status = m_window->findChild<QStatusBar *>();
                status && status->isVisible())
                length -= status->height();
        }
    }
    // The bar's frame and margins take their share.
    const int margins = 2
            * (style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, this)
               + style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this))
        + 2;
    // Never less than one button, because the flow takes a length of 0 or below as no limit and
    // would stop wrapping.
    m_flow->SetLength(std::max(length - margins, ButtonSize()));
    updateGeometry();
}

void TButtonBar::resizeEvent(QResizeEvent *event)
{
    QToolBar::resizeEvent(event);
    updateLength(event->size());
}

void TButtonBar::trigger(Command command)
{
    // Does nothing when there is no hook or no action for the command.
    if (QAction *a = m_hooks.Action ? m_hooks.Action(command) : nullptr)
        a->trigger();
}

// The marks and the enabled state are read once, as the menu is made, so a new menu is needed for
// each showing.
QMenu *TButtonBar::CreateBarMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    connect(menu->addAction(QStringLiteral("&Hide")), &QAction::triggered, this, [this] {
        // The same as View > Button bar, whose check mark goes with it.
        if (QAction *a = m_hooks.Action ? m_hooks.Action(Command::ButtonBar) : nullptr) {
            // Triggering toggles the action, so it is run only while checked; otherwise Hide would
            // show the bar.
            if (a->isChecked())
                a->trigger();
        }
    });
    QAction *large = menu->addAction(QStringLiteral("&Large buttons"));
    QAction *small = menu->addAction(QStringLiteral("&Small buttons"));
    large->setCheckable(true);
    small->setCheckable(true);
    large->setChecked(!m_layout.SmallIcons);
    small->setChecked(m_layout.SmallIcons);
    connect(large, &QAction::triggered, this, [this] { SetLargeButtons(true); });
    connect(small, &QAction::triggered, this, [this] { SetLargeButtons(false); });
    QAction *customise = menu->addAction(QStringLiteral("&Customise"));
    if (QAction *c = m_hooks.Action ? m_hooks.Action(Command::CustomiseButtonBar) : nullptr)
        customise->setEnabled(c->isEnabled());
    connect(customise, &QAction::triggered, this, [this] { trigger(Command::CustomiseButtonBar); });
    return menu;
}

void TButtonBar::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateBarMenu(this);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    // Keeps the event from passing on to the main window, which has a toolbar menu of its own.
    event->accept();
}

} // namespace kinsheet
