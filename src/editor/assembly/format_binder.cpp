/*
 * Connects the font, rotation, line style, alignment, wrap and pattern commands. Each works on one
 * of two targets: font, alignment and wrap go to the in-place editor while it is open, and
 * otherwise to the chart edit, together with the format remembered for repeating. The check marks
 * are worked out again each time the form updates its commands. The handlers keep references to
 * the chart edit and its memory, so the chart edit must outlive their use.
 */
#include "format_binder.h"

#include "main_form.h"

#include "document/chart_text.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/commands/chart_edit.h"
#include "editor/commands/format.h"
#include "editor/commands/ui/font_dialog.h"
#include "editor/commands/ui/line_style_dialog.h"
#include "editor/commands/ui/text_rotation_dialog.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace kinsheet {

namespace {

// Text numbers of the dialog titles. The "Default" one is used when nothing is selected, the other
// when there is a selection.
constexpr int kRotationDefaultTitle = 101;
constexpr int kRotationTitle = 102;
constexpr int kLineStyleDefaultTitle = 103;
constexpr int kLineStyleTitle = 104;

// The order carries meaning: entry i stands for pattern i + 1, so PatternBackDiagonal is 1 and
// PatternSolid is 8. Moving an entry changes which fill its command applies.
constexpr Command kPatterns[PatternCount]
    = {Command::PatternBackDiagonal,    Command::PatternCross,      Command::PatternDiagonalCross,
       Command::PatternForwardDiagonal, Command::PatternHorizontal, Command::PatternVertical,
       Command::PatternClear,           Command::PatternSolid};

struct AlignItem
{
    Command command;
    quint8 alignment;
};
// The same numbers are passed to the editor and to the chart edit, and are compared with what both
// report when the check marks are set.
constexpr AlignItem kAlignItems[3]
    = {{Command::AlignTextLeft, 0}, {Command::AlignTextRight, 1}, {Command::AlignTextCentre, 2}};


// Turns a stored brush number into Qt's style: 0 is solid, 1 is empty and 2 to 7 are the hatches.
// A number of 8 or more gives an empty brush instead of reading past the table.
Qt::BrushStyle qtBrushOf(quint8 style)
{
    static const Qt::BrushStyle styles[8]
        = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
           Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return style < 8 ? styles[style] : Qt::NoBrush;
}

// The Pattern items show their fill: a box in the menu's text colour, as wide as a long name.
QIcon patternIcon(int pattern)
{
    const QPalette palette = QApplication::palette();
    const QFontMetrics metrics(QApplication::font());
    // At least 12 pixels high and at most 80 wide, whatever the menu font. With a height of 16 and
    // a width of 80 the rectangle below is 75 by 9 and starts 3 pixels down, which leaves a margin
    // around it.
    const int h = std::max(metrics.height(), 12);
    const int w = std::min(metrics.horizontalAdvance(QStringLiteral("WWWWWHairLineX")) / 2, 80);
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink = palette.color(QPalette::Text);
    p.setPen(ink);
    p.setBrush(QBrush(ink, qtBrushOf(BrushStyleForPattern(pattern))));
    p.drawRect(QRect(0, 3, w - 5, h - 7));
    return QIcon(pixmap);
}

bool nothingSelected(ChartEdit &edit)
{
    return edit.SelectionState().SelectedTopLevel().empty();
}

// The in-place editor while it edits a text: the font, alignment and wrap commands go to it.
TKinsheetEdit *openEditor(TMainForm &form)
{
    // The editor object may exist without being in use, so finding it is not enough: callers get
    // null unless it is editing.
    auto *editor = form.findChild<TKinsheetEdit *>();
    return editor && editor->isEditing() ? editor : nullptr;
}

// Three sources are tried in turn, each overriding the one before: the defaults in the options,
// then the selection, then the open editor for alignment and wrap. The pattern does not come from
// the editor.
void showFormatState(TMainForm &form, ChartEdit &edit)
{
    form.Action(Command::RepeatFormat)->setText(RepeatCaption(form.LastFormat(), form.Tables()));
    const Options &o = edit.CurrentOptions();
    int alignment = ElementAlignmentFromStored(o.Graphics.Alignment);
    bool wrapped = o.Graphics.Wrap;
    int pattern = o.Graphics.BrushStyle;
    if (!nothingSelected(edit)) {
        // The check marks need no font values: those are collected when the font dialog opens.
        const CollectedFormat c = CollectFormat(edit, false);
        alignment = c.Alignment;
        // Only the value 1 counts as wrapped; any other result for the selection leaves the item
        // unchecked.
        wrapped = c.WordWrap == 1;
        pattern = CheckedPattern(c);
    }
    if (const TKinsheetEdit *editor = openEditor(form)) {
        alignment = editor->Alignment();
        wrapped = editor->WordWrap();
    }
    for (const AlignItem &item : kAlignItems)
        form.Action(item.command)->setChecked(item.alignment == alignment);
    form.Action(Command::WordWrap)->setChecked(wrapped);
    // Patterns count from 1 and the table from 0, hence the i + 1. A value outside 1 to 8 checks
    // none of them.
    for (int i = 0; i < PatternCount; ++i)
        form.Action(kPatterns[i])->setChecked(pattern == i + 1);
}

void finishEditing(TMainForm &form)
{
    if (form.Hooks().FinishEditingText)
        form.Hooks().FinishEditingText(false);
}

void bindDialogs(TMainForm &form, ChartEdit &edit, RememberedFormat &memory, const HelpHook &help)
{
    form.SetCommandHandler(Command::Font, [&form, &edit, &memory] {
        if (TKinsheetEdit *editor = openEditor(form)) {
            // A new text, or one whose font was changed already, goes on with the editor's font.
            const TChartText *text = editor->EditedElement();
            // Otherwise the element's own font is the base, not the editor's, whose font is set
            // together with a zoom divisor.
            const FontRecord base = !text || editor->FontChanged() ? editor->Font() : text->Font;
            FontDialog dialog(FontChoiceFromRecord(base), &form);
            if (dialog.exec() != QDialog::Accepted)
                return;
            editor->SetFont(ApplyFontChoice(base, dialog.Choice()), editor->ZoomDivisor(), true);
            // Makes the next use of the command start from the font just chosen rather than from
            // the element's old one.
            editor->SetFontChanged(true);
            return;
        }
        FontDialog dialog(FontChoiceFor(edit), &form);
        if (dialog.exec() == QDialog::Accepted)
            ApplyFont(edit, memory, dialog.Choice());
    });
    form.SetCommandHandler(Command::TextRotation, [&form, &edit, &memory, help] {
        // Ends an open edit first, so that the selection and its rotation are read from the
        // finished text.
        finishEditing(form);
        const int title = nothingSelected(edit) ? kRotationDefaultTitle : kRotationTitle;
        TextRotationDialog dialog(form.Tables().UiText(title),
                                  DialDegreesFromRotation(RotationFor(edit)), help, &form);
        if (dialog.exec() == QDialog::Accepted)
            ApplyRotation(edit, memory, RotationFromDialDegrees(dialog.Degrees()));
    });
    form.SetCommandHandler(Command::LineStyle, [&form, &edit, &memory, help] {
        const int title = nothingSelected(edit) ? kLineStyleDefaultTitle : kLineStyleTitle;
        const PenChoice pen = PenChoiceFrom(edit);
        // A selection with several line colours has no single one to show, so the dialog starts
        // from the remembered colour.
        LineStyleDialog dialog(form.Tables().UiText(title), pen.Style, pen.Width,
                               pen.PenColour == MixedColour ? memory.LineColour : pen.PenColour,
                               help, &form);
        // The style is optional: accepting the dialog without one applies nothing.
        if (dialog.exec() == QDialog::Accepted && dialog.Style())
            ApplyLineStyle(edit, memory, *dialog.Style(), dialog.Width(), dialog.ChosenColour());
    });
}

} // namespace


void BindFormatCommands(TMainForm &form, ChartEdit &edit, const HelpHook &help)
{
    // A reference into the chart edit, shared by all the handlers below, so that a format applied
    // by one of them is there for Repeat Format.
    RememberedFormat &memory = edit.Remembered();
    bindDialogs(form, edit, memory, help);
    for (const AlignItem &item : kAlignItems) {
        form.SetCommandHandler(item.command, [&form, &edit, &memory, a = item.alignment] {
            if (TKinsheetEdit *editor = openEditor(form)) {
                editor->SetAlign(a, true);
                // This path does not go through the chart edit, so the check marks are refreshed
                // here directly.
                showFormatState(form, edit);
                return;
            }
            ApplyTextAlignment(edit, memory, a);
        });
    }
    form.SetCommandHandler(Command::WordWrap, [&form, &edit, &memory] {
        // The item has toggled its check mark already: that is the new state.
        const bool on = form.Action(Command::WordWrap)->isChecked();
        if (TKinsheetEdit *editor = openEditor(form)) {
            editor->SetWrap(on, true);
            return;
        }
        ApplyWordWrap(edit, memory, on);
    });
    for (int i = 0; i < PatternCount; ++i) {
        form.Action(kPatterns[i])->setIcon(patternIcon(i + 1));
        // The pattern number is copied into the lambda, since the loop counter is gone when the
        // command is used.
        form.SetCommandHandler(kPatterns[i], [&edit, &memory, pattern = i + 1] {
            ApplyPattern(edit, memory, pattern);
        });
    }
    form.SetCommandHandler(Command::RepeatFormat, [&edit, &memory] { RepeatFormat(edit, memory); });
    QObject::connect(&form, &TMainForm::commandsUpdated, &form,
                     [&form, &edit] { showFormatState(form, edit); });
    // Sets the check marks and the repeat caption once now, without waiting for the first update
    // of the commands.
    showFormatState(form, edit);
}

} // namespace kinsheet

#include "format_binder.moc"
