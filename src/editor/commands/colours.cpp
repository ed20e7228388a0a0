/*
 * Applies a line or fill colour to the selected elements as one undo step, or to the defaults for
 * new elements when nothing is selected. Either way the colour is remembered and recorded as the
 * last format, so that RepeatFormat can apply it again through the same two colouring functions.
 * In the other direction, SelectionColours gathers the colours of the selected elements and
 * reduces them to one common line colour and one common fill colour, or to none.
 */
#include "colours.h"

#include "base/undo_words.h"

#include "base/message_tables.h"
#include "document/element_description.h"
#include "document/selection.h"
#include "settings/options.h"

namespace kinsheet {

namespace {


// No element reports this as its fill: it tells which elements have one.
constexpr Colour kNoFill = 0xFFFFFFFE;

bool HasSelection(ChartEdit &edit)
{
    return !edit.SelectionState().SelectionList().empty();
}

template<typename Apply> void forEachSelected(ChartEdit &edit, const Apply &apply)
{
    // Members of a selected group are in the list too; colouring one twice is harmless.
    for (TOutline *outline : edit.SelectionState().SelectionList())
        apply(*outline->Element);
}

// Merges one colour into a common one; a second, different colour makes it none.
struct CommonColour
{
    // Without this flag an empty value would be ambiguous: nothing added yet, or colours that
    // differ. Once two colours have differed the value stays empty, so red, blue, red still gives
    // none.
    bool seen = false;
    std::optional<Colour> value;
    void add(Colour c)
    {
        if (!seen)
            value = c;
        else if (value && *value != c)
            value.reset();
        seen = true;
    }
    std::optional<Colour> result() const
    {
        // MixedColour can arrive as the colour of a single element; it is a mark, not a colour to
        // show, and counts as none.
        if (!seen || (value && *value == MixedColour))
            return std::nullopt;
        return value;
    }
};

void CollectColours(const TChartElement &element, CommonColour &line, CommonColour &fill)
{
    // A fresh merge for each element keeps their colours apart, so that CommonColour does the
    // comparing. The fill is preset to the marker, and if it is still there afterwards the element
    // has no fill to add.
    AttributeMerge merge;
    merge.FillColour = kNoFill;
    element.MergeAttributes(merge);
    if (merge.Collected)
        line.add(merge.PenColour);
    if (merge.FillColour != kNoFill)
        fill.add(merge.FillColour);
}

} // namespace

void SetLineColour(ChartEdit &edit, Colour colour)
{
    if (HasSelection(edit)) {
        edit.Edit(UndoColour, DescribeSelection(edit.SelectionState(), edit.Tables()),
                  [&] { ColourSelectedPens(edit, colour, false); });
    } else {
        edit.CurrentOptions().Graphics.DefaultLine.PenColour = colour;
        edit.DefaultsChanged();
    }
    // Remembered even when only the defaults changed, so the colour can be repeated on elements
    // selected later.
    edit.Remembered().LineColour = colour;
    edit.SetLastFormat(FormatLineColour);
}

void SetFillColour(ChartEdit &edit, Colour colour)
{
    if (HasSelection(edit)) {
        edit.Edit(UndoColour, DescribeSelection(edit.SelectionState(), edit.Tables()),
                  [&] { ColourSelectedFills(edit, colour); });
    } else {
        edit.CurrentOptions().Graphics.BrushColour = colour;
        edit.DefaultsChanged();
    }
    edit.Remembered().FillColour = colour;
    edit.SetLastFormat(FormatFillColour);
}

// Both colouring functions walk the whole selection list by themselves, so a caller needs to run
// them just once per change.
void ColourSelectedPens(ChartEdit &edit, Colour colour, bool penOnly)
{
    ElementContext &ctx = edit.Context();
    forEachSelected(edit, [&](TChartElement &e) { e.SetPenColour(colour, penOnly, ctx); });
}

void ColourSelectedFills(ChartEdit &edit, Colour colour)
{
    ElementContext &ctx = edit.Context();
    forEachSelected(edit, [&](TChartElement &e) { e.SetFillColour(colour, ctx); });
}

ShownColours SelectionColours(const Selection &selection, const ElementDefaults &defaults)
{
    const std::vector<TOutline *> &selected = selection.SelectionList();
    // False here marks the colours as the defaults, which are always present, unlike those of a
    // selection.
    if (selected.empty())
        return {false, defaults.DefaultLine.PenColour, defaults.BrushColour};
    CommonColour line, fill;
    for (const TOutline *outline : selected) {
        // A selected group's members are in the list themselves; the group has no colours.
        if (outline->Element->ElementType != TChartElement::GroupType)
            CollectColours(*outline->Element, line, fill);
    }
    return {true, line.result(), fill.result()};
}

} // namespace kinsheet
