// The finish step of the in-place editor, kept apart from the widget so that the chart changes it
// makes are one function.
#include "text_editing.h"

#include "base/undo_words.h"

#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/chart_text.h"
#include "document/element_description.h"
#include "document/selection.h"
#include "kinsheet_edit.h"

namespace kinsheet {

namespace {


TextEditOutcome finishExisting(TKinsheetEdit &editor, TChartText &text, ChartDocument &doc,
                               ElementContext &ctx, const MessageTables &tables)
{
    // Taken before the element changes or goes, so Undo brings back the old text in both cases.
    doc.TakeSnapshot(tables, UndoEdit, DescribeElement(text, tables));
    if (!editor.HoldsText()) {
        // Deselect() and Invalidate() work on the element, so both come before DeleteElement().
        if (text.isSelected())
            text.Deselect(ctx, true);
        text.Invalidate(ctx);
        doc.DeleteElement(&text);
        return {TextEditOutcome::Deleted, nullptr};
    }
    if (editor.FontChanged())
        text.Font = editor.Font();
    text.Text = editor.ElementText();
    text.Alignment = editor.Alignment();
    text.WordWrap = editor.WordWrap();
    // WrapWidth() is already in logical units, so the width is not rounded through screen pixels.
    // Layout() below needs text, font and width to be set.
    if (text.WordWrap)
        text.TextWidth = editor.WrapWidth();
    text.Layout(ctx);
    if (ctx.selection)
        text.Select(ctx, true);
    text.Invalidate(ctx);
    return {TextEditOutcome::Edited, &text};
}

TextEditOutcome addNew(TKinsheetEdit &editor, ChartDocument &doc, ElementContext &ctx,
                       const MessageTables &tables, qint16 rotation, QPoint offset)
{
    // Returns before the snapshot, so an empty new text adds no undo step.
    if (!editor.HoldsText())
        return {TextEditOutcome::NothingTyped, nullptr};
    auto text = std::make_unique<TChartText>(-1);
    text->Font = editor.Font();
    text->Text = editor.ElementText();
    text->Alignment = editor.Alignment();
    text->WordWrap = editor.WordWrap();
    const QPoint at = editor.pos() + offset;
    // Takes back the shift by 4 and 2 pixels made in BeginNewText(): an editor at (96, 48) with no
    // offset gives the press point (100, 50).
    text->Left = ctx.View.ToLogicalX(at.x() + 4);
    text->Top = ctx.View.ToLogicalY(at.y() + 2);
    // An editor 150 pixels wide at divisor 2 gives 300 logical units.
    text->TextWidth = RoundHalfAway(double(editor.width()) * double(ctx.View.ZoomDivisor));
    text->Rotation = rotation;
    text->ResetCorners();
    doc.TakeSnapshot(tables, UndoAdd, DescribeElement(*text, tables));
    // Ownership moves to the chart and text is empty afterwards, so the description is made before
    // this and layout goes through the returned pointer.
    auto *added = static_cast<TChartText *>(doc.AddElement(std::move(text)));
    added->Layout(ctx);
    added->Invalidate(ctx);
    return {TextEditOutcome::Added, added};
}

} // namespace

TextEditOutcome FinishTextEdit(TKinsheetEdit &editor, ChartDocument &doc, ElementContext &ctx,
                               const MessageTables &tables, bool cancel, qint16 defaultRotation,
                               QPoint editorOffset)
{
    // Read first, because EndEdit() clears the editor's pointer.
    TChartText *element = editor.EditedElement();
    // The element shows again first, in every case, so the undo copy of it is visible too.
    editor.EndEdit();
    if (cancel) {
        // The element was hidden during the edit, so its area has to be drawn again even though
        // nothing in it changed.
        if (element)
            element->Invalidate(ctx);
        return {};
    }
    return element ? finishExisting(editor, *element, doc, ctx, tables)
                   : addNew(editor, doc, ctx, tables, defaultRotation, editorOffset);
}

} // namespace kinsheet
