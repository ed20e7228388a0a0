// Finishing in-place text editing: the editor's text goes back into its element (or into a new
// text element for the text tool) as one undoable change, or is discarded.
#pragma once

#include <QPoint>

namespace kinsheet {

class ChartDocument;
class MessageTables;
class TChartText;
class TKinsheetEdit;
struct ElementContext;

struct TextEditOutcome
{
    enum Kind { Discarded, Edited, Deleted, Added, NothingTyped };
    Kind kind = Discarded;
    TChartText *element = nullptr; // the edited or added element (none when deleted or discarded)
};

// Ends the edit. With cancel nothing changes. An existing element takes the editor's text, font
// (when it was changed), alignment and wrap under the undo word "edit", or is deleted when the
// editor was emptied; a new text is added under "add" at the editor's place, wrapping at the
// editor's width. editorOffset is the editor's position in the drawing area minus its position in
// its parent (zero when the editor is a child of the drawing area).
TextEditOutcome FinishTextEdit(TKinsheetEdit &editor, ChartDocument &doc, ElementContext &ctx,
                               const MessageTables &tables, bool cancel, qint16 defaultRotation,
                               QPoint editorOffset = QPoint());

} // namespace kinsheet
