/*
 * Connects the arrange commands of the window to the functions that carry them out, by handing the
 * form one lambda for each command. Nothing is changed in the chart at binding time. The lambdas
 * hold the form and the edit by reference, so both must still exist whenever a command is called.
 */
#include "arrange_binder.h"

#include "main_form.h"

#include "editor/commands/arrange.h"
#include "editor/commands/chart_edit.h"

#include <QApplication>
#include <QKeyEvent>

namespace kinsheet {

namespace {

// A form on which no such hook is set counts as having no open editor, so Delete then goes to the
// chart.
bool editorOpen(TMainForm &form)
{
    return form.Hooks().EditorState && form.Hooks().EditorState().Open;
}

// Delete while text is edited in place deletes in the text, as the key would.
void deleteInEditor()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    // sendEvent delivers at once and takes no ownership, so both events can live on the stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &press);
    QCoreApplication::sendEvent(focus, &release);
}

} // namespace

void BindArrangeCommands(TMainForm &form, ChartEdit &edit)
{
    form.SetCommandHandler(Command::Delete, [&form, &edit] {
        if (editorOpen(form))
            deleteInEditor();
        else
            DeleteCommand(edit);
    });
    form.SetCommandHandler(Command::Group, [&edit] { GroupCommand(edit); });
    form.SetCommandHandler(Command::Ungroup, [&edit] { UngroupCommand(edit); });
    form.SetCommandHandler(Command::Unjoin, [&edit] { UnjoinCommand(edit); });

    const std::pair<Command, ZMove> zMoves[] = {{Command::SendToBack, ZMove::ToBack},
                                                {Command::BringToFront, ZMove::ToFront},
                                                {Command::SendBackward, ZMove::Backward},
                                                {Command::BringForward, ZMove::Forward}};
    for (const auto &zMove : zMoves) {
        const ZMove move = zMove.second; // a lambda captures a variable, not a binding
        form.SetCommandHandler(zMove.first, [&edit, move] { ZOrderCommand(edit, move); });
    }

    // Low is the left or top edge and High the right or bottom one, depending on the axis:
    // AlignTop is Vertical with Low.
    struct Alignment
    {
        Command Id;
        Axis Along;
        AlignEdge Edge;
    };
    const Alignment alignments[] = {
        {Command::AlignLeft, Axis::Horizontal, AlignEdge::Low},
        {Command::AlignCentre, Axis::Horizontal, AlignEdge::Centre},
        {Command::AlignRight, Axis::Horizontal, AlignEdge::High},
        {Command::AlignTop, Axis::Vertical, AlignEdge::Low},
        {Command::AlignMiddle, Axis::Vertical, AlignEdge::Centre},
        {Command::AlignBottom, Axis::Vertical, AlignEdge::High},
    };
    for (const Alignment &a : alignments) {
        // The row is copied into the lambda, since the table is a local and is gone when the
        // command runs.
        form.SetCommandHandler(a.Id, [&edit, a] { AlignCommand(edit, a.Along, a.Edge); });
    }
    form.SetCommandHandler(Command::SpaceHorizontal,
                           [&edit] { SpaceCommand(edit, Axis::Horizontal); });
    form.SetCommandHandler(Command::SpaceVertical, [&edit] { SpaceCommand(edit, Axis::Vertical); });
    form.SetCommandHandler(Command::CentreArcs, [&edit] { CentreArcsCommand(edit); });
}

} // namespace kinsheet
