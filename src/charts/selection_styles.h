// The styles a selection shares, and what "Get visual styles from selection" and "Get default
// styles from selection" take from them: fonts, text alignment, word wrap, the pens of lines and
// of shapes, and the fill. Lines are straight and curved lines; shapes (rectangles, round
// rectangles, ellipses) are the area elements whose outline and fill make a box style.
#pragma once

#include "document/chart_element.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include <optional>
#include <vector>

namespace kinsheet {

// The pen of one kind of element over the selection.
struct CommonPen
{
    bool Present = false;
    PenRecord Pen; // the first element's; the colour is MixedColour when colours differ
    bool StyleDiffers = false; // style or width
    bool ColourKnown() const { return Present && Pen.PenColour != MixedColour; }
    bool Usable() const { return Present && !StyleDiffers; }
};

struct SelectionStyles
{
    bool FontCollected = false;
    FontInfo Font;
    bool WrapCollected = false;
    int WordWrap = 2; // 0, 1, or 2 when the texts differ
    int Alignment = 4; // element code 0 left, 1 right, 2 centre; 4 when they differ
    CommonPen Lines, Areas;
    bool BrushStyleDiffers = false;
    quint8 BrushStyle = 0; // of the shapes
    Colour Fill = MixedColour; // of the shapes; MixedColour when it differs

    // Name, size, colour, every style state and the character set shared.
    bool FontUniform() const;
    bool AlignmentKnown() const { return FontCollected && Alignment != 4; }
    bool WrapKnown() const { return WrapCollected && WordWrap != 2; }
    bool LineStyleKnown() const { return Lines.Usable() && Lines.ColourKnown(); }
    bool BoxStyleKnown() const;
    bool FillPatternKnown() const { return Areas.Present && !BrushStyleDiffers; }
    bool FillColourKnown() const { return Areas.Present && Fill != MixedColour; }
    // The pen style and width, and the pen colour, that the defaults can take.
    std::optional<PenRecord> DefaultLineStyle() const;
    std::optional<Colour> DefaultLineColour() const;
    // The selection's font as a font record.
    FontRecord FontRecordOf() const;
};

// Over the selected top-level elements; groups give their members.
SelectionStyles CollectSelectionStyles(const std::vector<TChartElement *> &selected,
                                       ElementContext &ctx);

// The fill-pattern code (1-8) of a brush style: outside 1-7 it is 8, solid.
int PatternCodeOfBrushStyle(quint8 style);
// Options store alignments as 1 left, 2 centre, 3 right.
int StoredAlignmentOf(int elementAlignment);

// What each dialog takes; the fields follow the dialogs' check boxes.
struct VisualStyleChoice
{
    bool NamesFont = false, DetailsFont = false, MarriageFont = false;
    bool Alignment = false, WordWrap = false;
    bool NormalLine = false, MarriageLine = false, ProbableLine = false;
    bool BoxStyle = false;
};
void ApplyVisualStyles(const SelectionStyles &styles, const VisualStyleChoice &choice,
                       ImportOptions &visuals);

struct DefaultStyleChoice
{
    bool Font = false, Alignment = false, WordWrap = false, LineStyle = false, LineColour = false;
    bool FillPattern = false, FillColour = false;
};
void ApplyDefaultStyles(const SelectionStyles &styles, const DefaultStyleChoice &choice,
                        Options &options);

} // namespace kinsheet
