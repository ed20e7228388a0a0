// The button bar: the shown buttons of the stored layout in bar order, on the side of the window
// and at the size the layout names, wrapping onto further rows (or columns) where the window is
// too small for one, with the bar's own pop-up menu. Hidden buttons are kept in the layout (after
// the shown ones once the bar has been customised) but take no room on the bar.
#pragma once

#include "commands.h"

#include "settings/button_bar.h"

#include <QHash>
#include <QPointer>
#include <QToolBar>
#include <functional>
#include <optional>

class QMainWindow;
class QMenu;
class QToolButton;

namespace kinsheet {

class ButtonFlow;

constexpr int SmallBarButton = 23; // 16-pixel pictures
constexpr int LargeBarButton = 31; // 24-pixel pictures

// What the bar runs: the window's command actions, and the preferences page the drop-down of the
// preferences button opens (0 to 8, in the order of the pages).
struct ButtonBarHooks
{
    std::function<QAction *(Command)> Action;
    std::function<void(int page)> PreferencesPage;
};

// "bottom", "left" and "right" as named; the top for anything else.
Qt::ToolBarArea BarArea(const QString &position);

class TButtonBar final : public QToolBar
{
    Q_OBJECT
public:
    TButtonBar(ButtonBarHooks hooks, QMainWindow *window);

    // Puts the layout on the bar: every button the bar knows once (unknown names left out,
    // missing ones added hidden at the end), shown as the layout says.
    void ApplyLayout(const ButtonBarLayout &layout);
    const ButtonBarLayout &Layout() const { return m_layout; }
    void SetLargeButtons(bool large); // the Large buttons and Small buttons commands
    int ButtonSize() const { return m_layout.SmallIcons ? SmallBarButton : LargeBarButton; }
    // The button of a shown button name; null for hidden buttons and separators.
    QToolButton *Button(const QString &name) const;
    // The buttons and gaps shown, in bar order; each is named as its stored button.
    QList<QWidget *> Items() const;
    // The bar's pop-up menu: Hide, Large buttons, Small buttons, Customise.
    QMenu *CreateBarMenu(QWidget *parent);

Q_SIGNALS:
    void layoutChanged(); // a layout was put on the bar, or the size changed

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void sizeButtons();
    // The room along the bar: its own length once placed, else the window's side.
    void updateLength(std::optional<QSize> barSize = std::nullopt);
    void trigger(Command command);

    ButtonBarHooks m_hooks;
    QPointer<QMainWindow> m_window;
    ButtonBarLayout m_layout;
    QHash<QString, QToolButton *> m_buttons;
    QMenu *m_pages = nullptr; // the preferences pages
    ButtonFlow *m_flow = nullptr;
};

} // namespace kinsheet
