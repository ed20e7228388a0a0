// The button bar on the main window.
#include "button_bar_widget.h"

#include "button_catalogue.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QToolButton>

namespace kinsheet {

namespace {

// The pages of the preferences, as the Options menu names them.
const char *const kPreferencesPages[] = {
    "&Appearance...",   "Import &visuals...", "Import &fields...",   "G&EDCOM...",  "&Dates...",
    "&Replace text...", "File &settings...",  "I&mport profiles...", "&General...",
};

// The layout with every known button exactly once.
ButtonBarLayout completeLayout(const ButtonBarLayout &layout)
{
    const QStringList &known = DefaultButtonOrder();
    ButtonBarLayout out = layout;
    out.Position = NormalisedBarPosition(layout.Position);
    out.Buttons.clear();
    QSet<QString> seen;
    for (const ButtonBarEntry &b : layout.Buttons) {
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
        QAction *a = m_pages->addAction(QString::fromUtf8(kPreferencesPages[page]));
        connect(a, &QAction::triggered, this, [this, page] {
            if (m_hooks.PreferencesPage)
                m_hooks.PreferencesPage(page);
            else
                trigger(Command::Preferences);
        });
    }
    if (m_window)
        m_window->addToolBar(Qt::TopToolBarArea, this);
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
    if (m_layout.SmallIcons == !large)
        return;
    m_layout.SmallIcons = !large;
    sizeButtons();
    Q_EMIT layoutChanged();
}

QToolButton *TButtonBar::Button(const QString &name) const
{
    return m_buttons.value(name);
}

void TButtonBar::rebuild()
{
    clear();
    m_buttons.clear();
    for (const ButtonBarEntry &b : m_layout.Buttons) {
        if (!b.Visible)
            continue;
        const std::optional<Command> command = ButtonCommand(b.Name);
        if (!command) {
            addSeparator()->setObjectName(b.Name);
            continue;
        }
        QAction *action = m_hooks.Action ? m_hooks.Action(*command) : nullptr;
        if (!action || m_buttons.contains(b.Name))
            continue;
        addAction(action);
        auto *button = qobject_cast<QToolButton *>(widgetForAction(action));
        if (!button)
            continue;
        button->setObjectName(b.Name);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (*command == Command::Preferences) {
            button->setMenu(m_pages);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_buttons.insert(b.Name, button);
    }
    if (m_window && m_window->toolBarArea(this) != BarArea(m_layout.Position))
        m_window->addToolBar(BarArea(m_layout.Position), this);
    sizeButtons();
}

void TButtonBar::sizeButtons()
{
    const int size = ButtonSize();
    const int picture = m_layout.SmallIcons ? 16 : 24;
    setIconSize(QSize(picture, picture));
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        QToolButton *button = it.value();
        // The preferences button has its drop-down arrow beside the picture.
        const int arrow = button->popupMode() == QToolButton::MenuButtonPopup ? 12 : 0;
        button->setFixedSize(size + arrow, size);
    }
}

void TButtonBar::trigger(Command command)
{
    if (QAction *a = m_hooks.Action ? m_hooks.Action(command) : nullptr)
        a->trigger();
}

QMenu *TButtonBar::CreateBarMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    connect(menu->addAction(QStringLiteral("&Hide")), &QAction::triggered, this, [this] {
        // The same as View > Button bar, whose check mark goes with it.
        if (QAction *a = m_hooks.Action ? m_hooks.Action(Command::ButtonBar) : nullptr) {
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
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace kinsheet
