/*
 * Reduces the selected chart elements to the styles they share and copies those into import or
 * default settings. CollectSelectionStyles walks the selection once: the first element that has a
 * property sets it, and later ones only record differences, through flags or marker values such as
 * MixedColour. The Apply functions then take a property only when its choice is ticked and the
 * selection agrees on it; the other target settings keep their values.
 */
#include "selection_styles.h"

#include "document/chart_group.h"

namespace kinsheet {

namespace {

// The first pen becomes the reference for all later ones. Style and width differences go to a flag
// and leave the reference intact, while a colour difference overwrites it with MixedColour.
// Neither mark is undone by a later matching pen.
void addPen(CommonPen &common, const PenRecord &pen)
{
    if (!common.Present) {
        common.Present = true;
        common.Pen = pen;
        return;
    }
    if (pen.PenStyle != common.Pen.PenStyle || pen.PenWidth != common.Pen.PenWidth)
        common.StyleDiffers = true;
    if (pen.PenColour != common.Pen.PenColour)
        common.Pen.PenColour = MixedColour;
}

// Groups are searched recursively and their own pen and fill are ignored; element types not named
// here add nothing.
void collectPensAndFill(const TChartElement &e, SelectionStyles &out)
{
    switch (e.ElementType) {
    case TChartElement::GroupType:
        for (const auto &m : static_cast<const TChartGroup &>(e).Members)
            collectPensAndFill(*m, out);
        break;
    case TChartElement::LineType:
    case TChartElement::ArcType:
        addPen(out.Lines, e.Pen);
        break;
    case TChartElement::ShapeType:
        // Areas.Present still tells whether an earlier shape was seen, so the fill must be handled
        // before addPen sets it. In the other order the first shape would be compared with the
        // initial values.
        if (!out.Areas.Present) {
            out.BrushStyle = e.Brush.Style;
            out.Fill = e.FillColour;
        } else {
            out.BrushStyleDiffers = out.BrushStyleDiffers || e.Brush.Style != out.BrushStyle;
            if (e.FillColour != out.Fill)
                out.Fill = MixedColour;
        }
        addPen(out.Areas, e.Pen);
        break;
    default:
        break;
    }
}

} // namespace

bool SelectionStyles::FontUniform() const
{
    const FontInfo &f = Font;
    for (int state : {f.Regular, f.Italic, f.Bold, f.BoldItalic, f.Underline, f.StrikeOut})
        if (state == 2)
            return false;
    return FontCollected && !f.Name.isEmpty() && f.Size != 0 && f.FontColour != MixedColour
        && f.Charset >= 0;
}

// A box style is taken as a whole, so one differing part of outline or fill rules out all of it.
bool SelectionStyles::BoxStyleKnown() const
{
    return Areas.Usable() && Areas.ColourKnown() && !BrushStyleDiffers && Fill != MixedColour;
}

// Lines take precedence and shapes stand in when there are none. Shapes can veto only when they
// agree among themselves: lines of width 2 with shapes of width 1 give nothing, but with shapes of
// widths 1 and 3 they give 2. The colour in the returned pen may be MixedColour, so callers should
// use style and width only.
std::optional<PenRecord> SelectionStyles::DefaultLineStyle() const
{
    if (!Lines.Present)
        return Areas.Usable() ? std::optional(Areas.Pen) : std::nullopt;
    if (Lines.StyleDiffers)
        return std::nullopt;
    if (!Areas.Present || Areas.StyleDiffers)
        return Lines.Pen;
    if (Lines.Pen.PenStyle == Areas.Pen.PenStyle && Lines.Pen.PenWidth == Areas.Pen.PenWidth)
        return Lines.Pen;
    return std::nullopt;
}

// Follows the same precedence for colour alone, so lines of differing widths can still yield a
// shared colour.
std::optional<Colour> SelectionStyles::DefaultLineColour() const
{
    if (!Lines.Present)
        return Areas.ColourKnown() ? std::optional(Areas.Pen.PenColour) : std::nullopt;
    if (!Lines.ColourKnown())
        return std::nullopt;
    if (!Areas.ColourKnown() || Areas.Pen.PenColour == Lines.Pen.PenColour)
        return Lines.Pen.PenColour;
    return std::nullopt;
}

// Call it only when FontUniform() holds: a negative Charset would wrap in the cast to quint8, -1
// becoming 255, and a mixed state of 2 would count as off. BoldItalic sets both style bits.
FontRecord SelectionStyles::FontRecordOf() const
{
    FontRecord r;
    r.Name = Font.Name;
    r.setSize(Font.Size);
    r.FontColour = Font.FontColour;
    r.Charset = quint8(Font.Charset);
    quint8 style = 0;
    if (Font.Bold == 1 || Font.BoldItalic == 1)
        style |= FontBold;
    if (Font.Italic == 1 || Font.BoldItalic == 1)
        style |= FontItalic;
    if (Font.Underline == 1)
        style |= FontUnderline;
    if (Font.StrikeOut == 1)
        style |= FontStrikeOut;
    r.Style = style;
    return r;
}

// The pointers must not be null. For font, wrap and alignment, the Get call is repeated on each
// element until one succeeds; from then on the Merge call folds the others into that result.
SelectionStyles CollectSelectionStyles(const std::vector<TChartElement *> &selected,
                                       ElementContext &ctx)
{
    SelectionStyles out;
    bool haveAlignment = false;
    for (const TChartElement *e : selected) {
        if (out.FontCollected)
            e->MergeFontInfo(out.Font, ctx);
        else
            out.FontCollected = e->GetFontInfo(out.Font, ctx);
        if (out.WrapCollected)
            e->MergeWordWrap(out.WordWrap);
        else
            out.WrapCollected = e->GetWordWrap(out.WordWrap);
        if (haveAlignment)
            e->MergeAlignment(out.Alignment);
        else
            haveAlignment = e->GetAlignment(out.Alignment);
        collectPensAndFill(*e, out);
    }
    // AlignmentKnown() tests FontCollected and not whether an alignment was found, so finding none
    // must be stored as the "differ" code 4.
    if (!haveAlignment)
        out.Alignment = 4;
    if (!out.WrapCollected)
        out.WordWrap = 2;
    return out;
}

// For example, style 2 gives code 5, while style 0 and anything from 8 up give 8.
int PatternCodeOfBrushStyle(quint8 style)
{
    static constexpr int kCodes[8] = {8, 7, 5, 6, 4, 1, 2, 3}; // by brush style 0-7
    return style < 8 ? kCodes[style] : 8;
}

// Maps 0 to 1, 1 to 3 and 2 to 2. Any other code, including the 4 for differing alignments, also
// becomes 1, so callers check AlignmentKnown() first.
int StoredAlignmentOf(int elementAlignment)
{
    return elementAlignment == 2 ? 2 : elementAlignment == 1 ? 3 : 1;
}

void ApplyVisualStyles(const SelectionStyles &styles, const VisualStyleChoice &choice,
                       ImportOptions &visuals)
{
    if (styles.FontUniform()) {
        const FontRecord font = styles.FontRecordOf();
        if (choice.NamesFont)
            visuals.NamesFont = font;
        if (choice.DetailsFont)
            visuals.DetailsFont = font;
        if (choice.MarriageFont)
            visuals.MarriageFont = font;
    }
    if (choice.Alignment && styles.AlignmentKnown())
        visuals.Alignment = StoredAlignmentOf(styles.Alignment);
    if (choice.WordWrap && styles.WrapKnown())
        visuals.Wrap = styles.WordWrap == 1;
    // The whole pen is copied here, so style, width and colour must all be shared. Shape pens play
    // no part, unlike in the default styles.
    if (styles.LineStyleKnown()) {
        if (choice.NormalLine)
            visuals.NormalLine = styles.Lines.Pen;
        if (choice.MarriageLine)
            visuals.MarriageLine = styles.Lines.Pen;
        if (choice.ProbableLine)
            visuals.ProbableLine = styles.Lines.Pen;
    }
    if (choice.BoxStyle && styles.BoxStyleKnown()) {
        visuals.BoxLine = styles.Areas.Pen;
        visuals.BoxStyle = PatternCodeOfBrushStyle(styles.BrushStyle);
        visuals.BoxColour = styles.Fill;
    }
}

void ApplyDefaultStyles(const SelectionStyles &styles, const DefaultStyleChoice &choice,
                        Options &options)
{
    ElementDefaults &d = options.Graphics;
    if (choice.Font && styles.FontUniform())
        options.TextFont = styles.FontRecordOf();
    if (choice.Alignment && styles.AlignmentKnown())
        d.Alignment = StoredAlignmentOf(styles.Alignment);
    if (choice.WordWrap && styles.WrapKnown())
        d.Wrap = styles.WordWrap == 1;
    // Only style and width are copied, because the pen's colour may be mixed; the colour has its
    // own choice and its own test below.
    if (const auto pen = styles.DefaultLineStyle(); choice.LineStyle && pen) {
        d.DefaultLine.PenStyle = pen->PenStyle;
        d.DefaultLine.PenWidth = pen->PenWidth;
    }
    if (const auto colour = styles.DefaultLineColour(); choice.LineColour && colour)
        d.DefaultLine.PenColour = *colour;
    // Pattern and colour are judged separately here, so shapes with one pattern but several
    // colours still supply the pattern.
    if (choice.FillPattern && styles.FillPatternKnown())
        d.BrushStyle = PatternCodeOfBrushStyle(styles.BrushStyle);
    if (choice.FillColour && styles.FillColourKnown())
        d.BrushColour = styles.Fill;
}

} // namespace kinsheet
