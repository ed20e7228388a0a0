/*
 * Reads and changes the format of the selected elements, or of the defaults for new elements when
 * nothing is selected. The pure rules convert between stored, element and dialog values.
 * CollectFormat merges the values of the whole selection, from which the dialogs' starting choices
 * are derived. Each Apply function first records its value and its kind for repeating and then
 * changes either the defaults or, in one undo step, the selection. RepeatFormat later reads that
 * kind and applies the remembered values to whatever is selected then.
 */
#include "format.h"

#include "base/undo_words.h"

#include "colours.h"

#include "base/message_tables.h"
#include "base/rounding.h"
#include "charts/block_toolkit.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_text.h"
#include "document/element_description.h"
#include "document/font_mapping.h"
#include "document/selection.h"
#include "settings/options.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kinsheet {

namespace {

constexpr int kRepeatWord = 87;

constexpr const char *kFallbackFace = "Arial";

// The remainder of a negative number is negative in C++, so the modulus is added before a second
// remainder: -90 modulo 360 gives -90, then 270.
int positiveModulo(int value, int modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

std::vector<TChartElement *> selected(ChartEdit &edit)
{
    return edit.SelectionState().SelectedTopLevel();
}

bool nothingSelected(ChartEdit &edit)
{
    return selected(edit).empty();
}

// One undo step over the selected top-level elements; groups pass the change to their members.
void editSelection(ChartEdit &edit, int word, const std::function<void(TChartElement &)> &change)
{
    // The elements and the description are taken before Edit, so both reflect the selection as it
    // was before the change.
    const std::vector<TChartElement *> elements = selected(edit);
    const QString details = DescribeSelection(edit.SelectionState(), edit.Tables());
    edit.Edit(word, details, [&] {
        for (TChartElement *e : elements)
            change(*e);
    });
}

// Texts take the choice over their own font; the choice may leave values of each text as they
// are, so it goes to every text by itself rather than as one font for all.
void applyFontTo(TChartElement &element, const FontChoice &choice, ElementContext &ctx)
{
    if (element.ElementType == TChartElement::TextType) {
        auto &text = static_cast<TChartText &>(element);
        // The choice is laid over this text's own font, which keeps whatever the choice leaves
        // unset.
        text.SetFont(ApplyFontChoice(text.Font, choice), ctx);
    } else if (element.ElementType == TChartElement::GroupType) {
        auto &group = static_cast<TChartGroup &>(element);
        for (auto &member : group.Members)
            applyFontTo(*member, choice, ctx);
        // Done after the members, since a new font can change the size of the texts and with it
        // the extent of the group. Nested groups are settled first by the recursion.
        group.RecalcBounds();
        group.Invalidate(ctx);
    }
}

// Meant for a style that is the same throughout: FontChoiceFromInfo calls it only when exactly one
// of the four flags is 1, so the order of the tests does not matter. Regular alone gives 0.
quint8 styleBitsOf(const FontInfo &info)
{
    if (info.Bold == 1)
        return FontBold;
    if (info.Italic == 1)
        return FontItalic;
    if (info.BoldItalic == 1)
        return FontBold | FontItalic;
    return 0;
}

} // namespace

// --- pure rules ---

int RepeatCaptionWord(int kind)
{
    // Indexed by the format kind, so its order must match the kinds. The two line style kinds
    // share one word, and a kind outside 0 to 9 falls back to the general one.
    static constexpr int words[10]
        = {UndoFormat, UndoFont,    UndoTextAlign,  UndoWrap,       UndoStyle,
           UndoStyle,  UndoPattern, UndoLineColour, UndoFillColour, UndoTextRotate};
    return kind >= 0 && kind <= 9 ? words[kind] : UndoFormat;
}

QString RepeatCaption(int kind, const MessageTables &tables)
{
    return tables.UiText(kRepeatWord) + tables.UiText(RepeatCaptionWord(kind));
}

// Stored rotations are tenths of a degree and run the opposite way to the dial: 900 is 90 degrees
// and gives 360 - 90 = 270. A stored 0 gives 360, which wraps to 0.
int DialDegreesFromRotation(int storedTenths)
{
    return positiveModulo(360 - RoundHalfAway(storedTenths / 10.0), 360);
}

// The inverse for whole degrees: 270 on the dial gives 90 and is stored as 900. The result lies
// between 0 and 3590, which fits in a qint16.
qint16 RotationFromDialDegrees(int degrees)
{
    return qint16(positiveModulo(360 - degrees, 360) * 10);
}

std::optional<int> DialDegreesAt(double dx, double dy, double radius)
{
    // Squares are compared, so no root is needed. A point on the rim still counts as inside.
    if (dx * dx + dy * dy > radius * radius)
        return std::nullopt;
    // Clockwise on the screen, where y grows downwards.
    return SnapDialDegrees(std::atan2(dy, dx) * 180.0 / std::numbers::pi);
}

int SnapDialDegrees(double clockwiseDegrees)
{
    // The remainder keeps the sign of its input, so negative angles are lifted into the range from
    // 0 to 360: -90 becomes 270, which is step 6. As halves go to even steps, 22.5 gives 0 and
    // 67.5 gives 90.
    double angle = std::fmod(clockwiseDegrees, 360.0);
    if (angle < 0)
        angle += 360.0;
    // Halves go to the even multiple of 45.
    const int step = int(std::nearbyint(angle / 45.0));
    // An angle of 350 rounds to step 8, that is 360, and has to wrap to 0.
    return positiveModulo(step * 45, 360);
}

// Options number the alignments from 1 while texts use their own constants. An unknown number
// means left, and StoredAlignmentFromElement likewise turns the rest into 1.
quint8 ElementAlignmentFromStored(int stored)
{
    switch (stored) {
    case 2:
        return TChartText::AlignCentre;
    case 3:
        return TChartText::AlignRight;
    default:
        return TChartText::AlignLeft;
    }
}

int StoredAlignmentFromElement(quint8 alignment)
{
    switch (alignment) {
    case TChartText::AlignCentre:
        return 2;
    case TChartText::AlignRight:
        return 3;
    default:
        return 1;
    }
}

// The colour passed is a mere placeholder, as only the style of the resulting brush is used.
quint8 BrushStyleForPattern(int pattern)
{
    return BrushForPattern(0, pattern).Style;
}

// Searches the patterns by the style each one produces, so there is no second table to keep in
// step. The lowest match wins, and 0 means that no pattern has this style.
int PatternForBrushStyle(quint8 style)
{
    for (int p = 1; p <= PatternCount; ++p) {
        if (BrushStyleForPattern(p) == style)
            return p;
    }
    return 0;
}

FontChoice FontChoiceFromInfo(const FontInfo &info)
{
    // A field stays unset where the selection has no single value, so that applying the choice
    // unchanged leaves each text's own value there.
    FontChoice c;
    if (!info.Name.isEmpty())
        c.Face = info.Name;
    if (info.Size > 0)
        c.Size = info.Size;
    if (info.FontColour != MixedColour)
        c.FontColour = info.FontColour;
    // The weight is set only if exactly one style is 1 and none is 2. Regular 1 with the rest 0
    // gives a weight of 0, which clears bold and italic when applied; an unset weight keeps them.
    const int styles[4] = {info.Regular, info.Italic, info.Bold, info.BoldItalic};
    if (std::count(std::begin(styles), std::end(styles), 1) == 1
        && std::count(std::begin(styles), std::end(styles), 2) == 0)
        c.Weight = styleBitsOf(info);
    if (info.Underline != 2)
        c.Underline = info.Underline == 1;
    if (info.StrikeOut != 2)
        c.StrikeOut = info.StrikeOut == 1;
    return c;
}

FontChoice FontChoiceFromRecord(const FontRecord &font)
{
    // A record describes one complete font, so every field is set here. Bold and italic travel
    // together as the weight, while underline and strikeout are separate choices.
    FontChoice c;
    c.Face = font.Name;
    c.Size = font.Size;
    c.FontColour = font.FontColour;
    c.Weight = quint8(font.Style & (FontBold | FontItalic));
    c.Underline = (font.Style & FontUnderline) != 0;
    c.StrikeOut = (font.Style & FontStrikeOut) != 0;
    return c;
}

FontRecord ApplyFontChoice(const FontRecord &own, const FontChoice &choice)
{
    FontRecord f = own;
    if (choice.Face && !choice.Face->trimmed().isEmpty())
        f.Name = *choice.Face;
    // Tested after the choice was applied, so it also repairs a blank name that the text itself
    // brought along.
    if (f.Name.trimmed().isEmpty())
        f.Name = QString::fromLatin1(kFallbackFace);
    if (choice.Size && *choice.Size > 0)
        f.setSize(*choice.Size);
    if (choice.FontColour)
        f.FontColour = *choice.FontColour;
    auto setBit = [&f](quint8 bit, bool on) {
        f.Style = on ? quint8(f.Style | bit) : quint8(f.Style & ~bit);
    };
    // Both bits are written, not only those that are set. A bold, underlined font given an italic
    // weight loses the bold, gains the italic and keeps the underline.
    if (choice.Weight) {
        setBit(FontBold, *choice.Weight & FontBold);
        setBit(FontItalic, *choice.Weight & FontItalic);
    }
    if (choice.Underline)
        setBit(FontUnderline, *choice.Underline);
    if (choice.StrikeOut)
        setBit(FontStrikeOut, *choice.StrikeOut);
    return f;
}

QString AvailableFace(const QString &face)
{
    const QString name = face.trimmed();
    // A blank name, an installed family or one with a known substitute is kept as it is. Any other
    // name is replaced by the family Qt would actually use for it.
    if (name.isEmpty() || QFontDatabase::hasFamily(name) || !SubstituteFace(name).isEmpty())
        return name;
    QFont font(name);
    return QFontInfo(font).family();
}

// --- collected values ---

CollectedFormat CollectFormat(ChartEdit &edit, bool fonts)
{
    CollectedFormat out;
    ElementContext &ctx = edit.Context();
    // Each flag tells whether a value has been found yet. The first element that has one fills it
    // through a Get call, and later elements are merged into it.
    bool haveFont = false, haveWrap = false, haveAlign = false;
    for (TOutline *o : edit.SelectionState().SelectionList()) {
        const TChartElement &e = *o->Element;
        // Without fonts it is enough to know whether a text is selected, so the font details are
        // not collected.
        if (!fonts)
            haveFont = haveFont || e.ElementType == TChartElement::TextType;
        else if (haveFont)
            e.MergeFontInfo(out.Font, ctx);
        else
            haveFont = e.GetFontInfo(out.Font, ctx);
        if (haveWrap)
            e.MergeWordWrap(out.WordWrap);
        else
            haveWrap = e.GetWordWrap(out.WordWrap);
        if (haveAlign)
            e.MergeAlignment(out.Alignment);
        else
            haveAlign = e.GetAlignment(out.Alignment);
        int rotation = 0;
        // Rotation is not merged: the last element in the list that reports one decides.
        if (e.GetRotation(rotation))
            out.Rotation = rotation;
        e.MergeAttributes(out.Attributes);
    }
    out.HasText = haveFont;
    // When no element reported a value, wrapping is set to 2 and alignment to 4, so callers don't
    // take the initial values for real ones.
    if (!haveWrap)
        out.WordWrap = 2;
    if (!haveAlign)
        out.Alignment = 4;
    return out;
}

PenChoice PenChoiceFrom(ChartEdit &edit)
{
    PenChoice pen;
    if (nothingSelected(edit)) {
        const PenRecord &d = edit.CurrentOptions().Graphics.DefaultLine;
        pen.Style = d.PenStyle;
        pen.Width = d.PenWidth;
        pen.PenColour = d.PenColour;
        return pen;
    }
    const CollectedFormat c = CollectFormat(edit, false);
    pen.PenColour = c.Attributes.PenColour;
    // Style and width are filled in only if something had a pen and the styles agree; otherwise
    // they stay unset. The colour is passed on in either case.
    if (c.Attributes.Collected && !c.Attributes.PenStyleDiffers) {
        pen.Style = c.Attributes.PenStyle;
        pen.Width = c.Attributes.PenWidth;
    }
    return pen;
}

int CheckedPattern(ChartEdit &edit)
{
    // The defaults hold the pattern number itself, as ApplyPattern stores it, so it needs no
    // lookup by brush style.
    if (nothingSelected(edit))
        return edit.CurrentOptions().Graphics.BrushStyle;
    return CheckedPattern(CollectFormat(edit, false));
}

int CheckedPattern(const CollectedFormat &c)
{
    // Returns 0, which is no valid pattern, when there is no brush or the brushes differ.
    if (!c.Attributes.Collected || c.Attributes.BrushStyleDiffers)
        return 0;
    return PatternForBrushStyle(c.Attributes.BrushStyle);
}

FontChoice FontChoiceFor(ChartEdit &edit)
{
    if (nothingSelected(edit))
        return FontChoiceFromRecord(edit.CurrentOptions().TextFont);
    const CollectedFormat c = CollectFormat(edit);
    // A selection without text gets an empty choice, not the default font.
    return c.HasText ? FontChoiceFromInfo(c.Font) : FontChoice();
}

int RotationFor(ChartEdit &edit)
{
    const int defaultRotation = edit.CurrentOptions().Graphics.TextRotation;
    if (nothingSelected(edit))
        return defaultRotation;
    return CollectFormat(edit, false).Rotation.value_or(defaultRotation);
}

// --- the commands ---

void ApplyFont(ChartEdit &edit, RememberedFormat &memory, const FontChoice &chosen)
{
    FontChoice font = chosen;
    // The face is resolved before it is remembered, so a repeat uses the same face as this step.
    if (font.Face)
        font.Face = AvailableFace(*font.Face);
    memory.Font = font;
    edit.SetLastFormat(FormatFont);
    if (nothingSelected(edit)) {
        FontRecord &d = edit.CurrentOptions().TextFont;
        d = ApplyFontChoice(d, font);
        edit.DefaultsChanged();
    } else {
        ElementContext &ctx = edit.Context();
        editSelection(edit, UndoFont, [&](TChartElement &e) { applyFontTo(e, font, ctx); });
    }
}

void ApplyTextAlignment(ChartEdit &edit, RememberedFormat &memory, quint8 alignment)
{
    memory.Alignment = alignment;
    edit.SetLastFormat(FormatTextAlign);
    if (nothingSelected(edit)) {
        // The defaults keep the stored numbering, whereas the remembered value and the elements
        // use the constants of the texts.
        edit.CurrentOptions().Graphics.Alignment = StoredAlignmentFromElement(alignment);
        edit.DefaultsChanged();
    } else {
        ElementContext &ctx = edit.Context();
        editSelection(edit, UndoTextAlign,
                      [&](TChartElement &e) { e.SetAlignment(alignment, ctx); });
    }
}

void ApplyWordWrap(ChartEdit &edit, RememberedFormat &memory, bool on)
{
    memory.WordWrap = on;
    edit.SetLastFormat(FormatWordWrap);
    if (nothingSelected(edit)) {
        edit.CurrentOptions().Graphics.Wrap = on;
        edit.DefaultsChanged();
    } else {
        ElementContext &ctx = edit.Context();
        editSelection(edit, UndoWrap, [&](TChartElement &e) { e.SetWordWrap(on, ctx); });
    }
}

void ApplyRotation(ChartEdit &edit, RememberedFormat &memory, qint16 rotation)
{
    memory.Rotation = rotation;
    edit.SetLastFormat(FormatRotation);
    if (nothingSelected(edit)) {
        edit.CurrentOptions().Graphics.TextRotation = rotation;
        edit.DefaultsChanged();
    } else {
        ElementContext &ctx = edit.Context();
        editSelection(edit, UndoRotate, [&](TChartElement &e) { e.SetRotation(rotation, ctx); });
    }
}

void ApplyLineStyle(ChartEdit &edit, RememberedFormat &memory, quint8 style, qint32 width,
                    std::optional<Colour> newColour)
{
    // Limited before it is used anywhere, so the memory, the defaults and the elements get the
    // same width: 5000 becomes 1000 and -3 becomes 0.
    width = std::clamp(width, 0, 1000);
    if (newColour)
        memory.LineColour = *newColour;
    memory.PenStyle = style;
    memory.PenWidth = width;
    // The kind records whether a colour was part of the choice. Without one, a repeat leaves the
    // elements' colours alone, even though an older line colour may still be remembered.
    edit.SetLastFormat(newColour ? FormatLineStyleColour : FormatLineStyle);
    if (nothingSelected(edit)) {
        PenRecord &d = edit.CurrentOptions().Graphics.DefaultLine;
        d.PenStyle = style;
        d.PenWidth = width;
        if (newColour)
            d.PenColour = *newColour;
        edit.DefaultsChanged();
    } else {
        ElementContext &ctx = edit.Context();
        editSelection(edit, UndoStyle, [&](TChartElement &e) {
            e.SetPenStyle(style, width, ctx);
            // Passing true limits the colour to the pen, so the font colour of selected texts does
            // not change along with a line style.
            if (newColour)
                e.SetPenColour(*newColour, true, ctx);
        });
    }
}

void ApplyPattern(ChartEdit &edit, RememberedFormat &memory, int pattern)
{
    // Refused before anything is recorded, so a 0 from CheckedPattern neither replaces the
    // remembered pattern nor becomes the last format.
    if (pattern < 1 || pattern > PatternCount)
        return;
    memory.Pattern = pattern;
    edit.SetLastFormat(FormatPattern);
    if (nothingSelected(edit)) {
        edit.CurrentOptions().Graphics.BrushStyle = pattern;
        edit.DefaultsChanged();
    } else {
        // Elements take a brush style, while the memory and the defaults hold the pattern number.
        const quint8 style = BrushStyleForPattern(pattern);
        ElementContext &ctx = edit.Context();
        editSelection(edit, UndoPattern, [&](TChartElement &e) { e.SetBrushStyle(style, ctx); });
    }
}

bool RepeatFormat(ChartEdit &edit, const RememberedFormat &memory)
{
    const int kind = edit.LastFormat();
    // False tells the caller that nothing was repeated and no undo step was taken. A repeat never
    // changes the defaults.
    if (kind == FormatNone || nothingSelected(edit))
        return false;
    ElementContext &ctx = edit.Context();
    const std::vector<TChartElement *> elements = selected(edit);
    // The whole repeat is one undo step under the general format word, whichever kind is applied.
    // The remembered values are only read, so it can be repeated again.
    edit.Edit(UndoFormat, DescribeSelection(edit.SelectionState(), edit.Tables()), [&] {
        for (TChartElement *e : elements) {
            switch (kind) {
            case FormatFont:
                applyFontTo(*e, memory.Font, ctx);
                break;
            case FormatTextAlign:
                e->SetAlignment(memory.Alignment, ctx);
                break;
            case FormatWordWrap:
                e->SetWordWrap(memory.WordWrap, ctx);
                break;
            case FormatLineStyle:
                e->SetPenStyle(memory.PenStyle, memory.PenWidth, ctx);
                break;
            case FormatLineStyleColour:
                e->SetPenStyle(memory.PenStyle, memory.PenWidth, ctx);
                e->SetPenColour(memory.LineColour, true, ctx);
                break;
            case FormatPattern:
                e->SetBrushStyle(BrushStyleForPattern(memory.Pattern), ctx);
                break;
            case FormatRotation:
                e->SetRotation(memory.Rotation, ctx);
                break;
            // The line and fill colour kinds also end up here; they are handled once, after the
            // loop.
            default:
                break;
            }
        }
        // These functions go through the selection themselves, so calling them inside the loop
        // would colour everything once per element. They take no undo step of their own, which
        // keeps the repeat a single one.
        if (kind == FormatLineColour)
            ColourSelectedPens(edit, memory.LineColour, false);
        else if (kind == FormatFillColour)
            ColourSelectedFills(edit, memory.FillColour);
    });
    return true;
}

} // namespace kinsheet
