// The colour commands: the palette's swatches colour the selection's lines (and text) or fills,
// or, with nothing selected, the defaults for new elements. Repeat format uses them as well.
#pragma once

#include "chart_edit.h"

#include "document/chart_types.h"

#include <optional>

namespace kinsheet {

class Selection;
struct ElementDefaults;

// Left click: the line colour; a text also takes it as its font colour. One undo step.
void SetLineColour(ChartEdit &edit, Colour colour);
// The colouring itself, without an undo step of its own (Repeat format takes one for it): the
// pens (penOnly: not a text's font colour) or the fills of the selected elements.
void ColourSelectedPens(ChartEdit &edit, Colour colour, bool penOnly);
void ColourSelectedFills(ChartEdit &edit, Colour colour);
// Right click: the fill colour. One undo step.
void SetFillColour(ChartEdit &edit, Colour colour);

// What the palette shows: the common line and fill colours of the selection (none where they
// differ or where nothing selected has a line or a fill), or the defaults with nothing selected.
struct ShownColours
{
    bool ForSelection = false; // "Selection colours", otherwise "Default colours"
    std::optional<Colour> Line, Fill;
};
ShownColours SelectionColours(const Selection &selection, const ElementDefaults &defaults);

// The palette's caption for the colours shown (UiText 90 or 91).
constexpr int CaptionWord(bool forSelection)
{
    return forSelection ? 90 : 91;
}

} // namespace kinsheet
