/*
 * Passes the tools' requests on to the window, the shared edit path or the text-editing
 * controller, and builds the drawing area's pop-up menu. The controller is set after construction,
 * and the text-editing calls do nothing while there is none.
 */
#include "window_tool_host.h"

#include "editor/commands/chart_edit.h"
#include "editor/tools/tool_controller.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace kinsheet {

void WindowToolHost::Edit(int undoWord, const QString &details, const std::function<void()> &change)
{
    m_edit.Edit(undoWord, details, change);
}

// Only marks the chart and takes no snapshot; a change that is to be undone on its own has to go
// through Edit.
void WindowToolHost::ChartModified()
{
    m_form.MarkModified();
}

void WindowToolHost::SelectionChanged()
{
    m_edit.SelectionChanged();
}

void WindowToolHost::ShowStatus(const QString &text)
{
    if (QLabel *panel = m_form.StatusPanel(0))
        panel->setText(text);
}

void WindowToolHost::RememberRotation(qint16 rotation)
{
    m_edit.Remembered().Rotation = rotation;
}

void WindowToolHost::FinishEditingText(bool cancel)
{
    if (m_controller)
        m_controller->FinishEditing(cancel);
}

void WindowToolHost::EditText(TChartText &text)
{
    if (m_controller)
        m_controller->EditText(text);
}

void WindowToolHost::BeginNewText(QPoint pixel)
{
    if (m_controller)
        m_controller->BeginNewText(pixel);
}

void FillDrawingAreaMenu(QMenu &menu, TMainForm &form)
{
    using C = Command;
    // An empty entry stands for a separator. The actions added are the window's own, not copies,
    // so their enabled state and check marks match the main menus.
    auto add = [&form](QMenu &m, std::initializer_list<std::optional<Command>> commands) {
        for (const std::optional<Command> &c : commands) {
            if (!c) {
                m.addSeparator();
                continue;
            }
            QAction *a = form.Action(*c);
            if (*c == C::Paste && !a->isEnabled())
                continue;
            m.addAction(a);
        }
    };
    add(menu, {C::Undo, C::Redo, std::nullopt, C::Cut, C::Copy, C::Paste, C::Delete, C::SelectAll,
               std::nullopt, C::Group, C::Ungroup, C::Unjoin, C::EditText, std::nullopt});
    QMenu *format = menu.addMenu(form.Menu(MenuId::Format)->title());
    add(*format, {C::Font});
    QMenu *align = format->addMenu(form.Menu(MenuId::TextAlign)->title());
    add(*align, {C::AlignTextLeft, C::AlignTextCentre, C::AlignTextRight});
    add(*format, {C::TextRotation, C::WordWrap, C::DatabaseLink, C::LineStyle});
    // The window's Pattern menu is hung in whole, while the submenus around it are new ones that
    // borrow only a title.
    format->addMenu(form.Menu(MenuId::Pattern));
    add(menu, {C::RepeatFormat});
    QMenu *arrange = menu.addMenu(form.Menu(MenuId::Align)->title());
    add(*arrange, {C::SendToBack, C::BringToFront, C::SendBackward, C::BringForward, std::nullopt,
                   C::AlignLeft, C::AlignCentre, C::AlignRight, C::AlignTop, C::AlignMiddle,
                   C::AlignBottom, std::nullopt, C::SpaceHorizontal, C::SpaceVertical,
                   C::CentreArcs});
}

void WindowToolHost::ShowContextMenu(QPoint viewPixel)
{
    QMenu menu(&m_view);
    menu.setObjectName(QStringLiteral("DrawingAreaMenu"));
    FillDrawingAreaMenu(menu, m_form);
    // exec returns only once the menu has closed, which is why the menu can live on the stack.
    menu.exec(m_view.mapToGlobal(viewPixel));
}

} // namespace kinsheet
