// Text elements: fields, stream record, font and wrap reporting, rotated hit tests and scaling.
// Breaking into lines and measuring is the layouter's; without one the stored layout is kept.
#include "chart_text.h"

#include "chart_io.h"
#include "geometry.h"
#include "selection.h"

#include <algorithm>

namespace kinsheet {

// Keeps a text box's content and look, its stored layout and its database link. The setters that
// affect measurement store their value, run Layout and then invalidate the element. Layout lets
// the context's layouter, when there is one, rework the element, then copies rotation and corners
// to the selection outline. Corners are relative to Left and Top, so the hit and intersection
// tests first turn them into chart coordinates. The Get methods start a report from one text; the
// Merge methods fold in further texts and leave a marker where they differ. SaveToStream and
// LoadFromStream share one field order and must change together.
TChartText::TChartText(qint32 id, const TextDefaults &defaults)
    : TChart2D(TextType, id)
    , Font(defaults.Font)
    , Alignment(defaults.Alignment)
    , WordWrap(defaults.WordWrap)
{
}

void TChartText::ResetCorners()
{
    Corners[0] = {0, 0};
    Corners[1] = {Width, 0};
    Corners[2] = {0, Height};
    Corners[3] = {Width, Height};
}

// The stored corners run row by row, which as a polygon would cross itself. In cycle order,
// neighbours in out are the ends of real edges, as IntersectsRect needs.
void TChartText::absoluteCorners(TPoint out[4]) const
{
    // Cycle order top-left, top-right, bottom-right, bottom-left.
    static constexpr int cycle[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const TPoint c = Corners[cycle[i]];
        // Summed in 64 bits, because Left plus an offset may not fit a qint32.
        out[i] = {ClampCoord(qint64(Left) + c.x), ClampCoord(qint64(Top) + c.y)};
    }
}

void TChartText::Select(ElementContext &ctx, bool withJoinedLines)
{
    TChartElement::Select(ctx, withJoinedLines);
}

void TChartText::SyncOutline()
{
    if (!Outline)
        return;
    syncBoxOutline();
    Outline->Pending.Rotation = Rotation;
    std::copy(std::begin(Corners), std::end(Corners), Outline->Pending.Corners);
}

void TChartText::PlaceHandles(HandleSink &handles, const ElementContext &ctx) const
{
    TChart2D::PlaceHandles(handles, ctx);
}

void TChartText::Layout(ElementContext &ctx)
{
    if (ctx.Layouter)
        ctx.Layouter->Layout(*this);
    // Comes after the layouter, which may have changed the corners that the outline copies.
    SyncOutline();
}

// Exactly one of the first four flags ends up set. Style 3 (bold and italic) sets BoldItalic but
// neither Bold nor Italic; style 5 sets Bold and Underline.
static void setStyleFlags(FontInfo &info, quint8 style)
{
    const bool bold = style & FontBold, italic = style & FontItalic;
    info.Regular = !bold && !italic;
    info.Italic = !bold && italic;
    info.Bold = bold && !italic;
    info.BoldItalic = bold && italic;
    info.Underline = (style & FontUnderline) ? 1 : 0;
    info.StrikeOut = (style & FontStrikeOut) ? 1 : 0;
}

static qint32 lineHeightOf(const FontRecord &font, ElementContext &ctx)
{
    // Without a layouter the font height stands in, so Height -11 gives 11. It is widened first
    // because the smallest qint32 has no positive counterpart.
    return ctx.Layouter ? ctx.Layouter->LineHeight(font) : ClampCoord(qAbs(qint64(font.Height)));
}

bool TChartText::GetFontInfo(FontInfo &info, ElementContext &ctx) const
{
    info.Name = Font.Name;
    info.Size = Font.Size;
    info.FontColour = Font.FontColour;
    setStyleFlags(info, Font.Style);
    info.Charset = Font.Charset;
    info.LineHeight = lineHeightOf(Font, ctx);
    return true;
}

// Expects info to be filled by GetFontInfo of an earlier text. A marker once set survives later
// merges: a text either differs from it and sets it again, or equals it.
void TChartText::MergeFontInfo(FontInfo &info, ElementContext &ctx) const
{
    if (info.Name != Font.Name)
        info.Name.clear();
    if (info.Size != Font.Size)
        info.Size = 0;
    if (info.FontColour != Font.FontColour)
        info.FontColour = MixedColour;
    FontInfo mine;
    setStyleFlags(mine, Font.Style);
    // Only a flag at 1 can turn to 2 (mixed). Regular followed by bold gives Regular 2 while Bold
    // stays 0.
    auto mergeFlag = [](int &flag, int own) {
        if (flag == 1 && own != 1)
            flag = 2;
    };
    mergeFlag(info.Regular, mine.Regular);
    mergeFlag(info.Italic, mine.Italic);
    mergeFlag(info.Bold, mine.Bold);
    mergeFlag(info.BoldItalic, mine.BoldItalic);
    // Unlike the flags above, a difference in either direction counts: 0 then 1 and 1 then 0 both
    // give 2.
    if (info.Underline != 2 && info.Underline != mine.Underline)
        info.Underline = 2;
    if (info.StrikeOut != 2 && info.StrikeOut != mine.StrikeOut)
        info.StrikeOut = 2;
    if (info.Charset != Font.Charset)
        info.Charset = -1;
    if (info.LineHeight != lineHeightOf(Font, ctx))
        info.LineHeight = -1;
}

bool TChartText::GetWordWrap(int &wrap) const
{
    wrap = WordWrap ? 1 : 0;
    return true;
}

bool TChartText::GetRotation(int &rotation) const
{
    rotation = Rotation;
    return true;
}

void TChartText::MergeWordWrap(int &wrap) const
{
    // 2 differs from both 0 and 1, so a mixed result stays mixed.
    if (wrap != (WordWrap ? 1 : 0))
        wrap = 2;
}

bool TChartText::GetAlignment(int &alignment) const
{
    alignment = Alignment;
    return true;
}

void TChartText::MergeAlignment(int &alignment) const
{
    // 4 lies outside the Align values 0 to 2 and marks mixed alignment.
    if (alignment != Alignment)
        alignment = 4;
}

void TChartText::SetFont(const FontRecord &font, ElementContext &ctx)
{
    // Stored before Layout, because the layouter is handed only the element and must find the new
    // font there.
    Font = font;
    Layout(ctx);
    Invalidate(ctx);
}

void TChartText::SetAlignment(quint8 alignment, ElementContext &ctx)
{
    Alignment = alignment;
    Layout(ctx);
    Invalidate(ctx);
}

void TChartText::SetWordWrap(bool on, ElementContext &ctx)
{
    WordWrap = on;
    Layout(ctx);
    Invalidate(ctx);
}

void TChartText::SetRotation(qint16 rotation, ElementContext &ctx)
{
    Rotation = rotation;
    Layout(ctx);
    Invalidate(ctx);
}

// Skips Layout, since a colour does not alter the measurements.
void TChartText::SetPenColour(Colour colour, bool penOnly, ElementContext &ctx)
{
    Pen.PenColour = colour;
    if (!penOnly)
        Font.FontColour = colour;
    Invalidate(ctx);
}

void TChartText::MergeAttributes(AttributeMerge &m) const
{
    // Reports the font colour, not Pen.PenColour; the two can differ after SetPenColour with
    // penOnly set.
    m.addPenColour(Font.FontColour);
}

// The fields carry no tags here, so their order is the format. The reader takes TextWidth to
// Corners only from version 300 on.
bool TChartText::SaveToStream(ChartWriter &out, bool selectionOnly) const
{
    saveBase(out, selectionOnly);
    out.string(Text);
    out.int32(qint32(Lines.size()));
    for (const QString &line : Lines)
        out.string(line);
    out.byte(Alignment);
    out.boolean(WordWrap);
    out.int32(TextWidth);
    out.int16(Rotation);
    out.point(TextOffset);
    for (const TPoint &c : Corners)
        out.point(c);
    out.font(Font);
    out.int32(Link.DatabaseIndex);
    out.string(Link.TableName);
    out.int32(Link.RecordId);
    out.string(Link.ImportFormat);
    out.boolean(Link.Locked);
    return true;
}

bool TChartText::LoadFromStream(ChartReader &in)
{
    if (!loadBase(in))
        return false;
    Text = in.string();
    const qint32 lineCount = in.int32();
    // Tested before reserve, so that a corrupt count cannot request a huge allocation.
    if (!in.plausibleCount(lineCount, 4))
        return false;
    Lines.reserve(lineCount);
    for (qint32 i = 0; i < lineCount && in.ok(); ++i)
        Lines.append(in.stringSharing(Text));
    Alignment = in.byte();
    WordWrap = in.boolean();
    // Lengths and points are scaled to the current resolution; the rotation is an angle and stays
    // as read.
    if (in.Version >= 300) {
        TextWidth = in.scaleX(in.int32());
        Rotation = in.int16();
        TextOffset = in.scalePoint(in.point());
        for (TPoint &c : Corners)
            c = in.scalePoint(in.point());
    } else {
        // Older streams lack these fields, so the text becomes an unrotated box. Width and Height
        // must already be loaded at this point.
        TextWidth = Width;
        TextOffset = {0, 0};
        Rotation = 0;
        ResetCorners();
    }
    in.font(Font);
    Link.DatabaseIndex = in.int32();
    Link.TableName = in.tableName();
    Link.RecordId = in.int32();
    Link.ImportFormat = in.importFormat();
    Link.Locked = in.boolean();
    if (!in.ok())
        return false;
    // Rescaled coordinates may no longer suit the stored line breaks; otherwise the stored layout
    // is kept.
    if (in.rescales())
        Layout(in.ctx);
    Changed(in.ctx);
    return true;
}

bool TChartText::IntersectsRect(const TRect &r, bool precise) const
{
    if (!TChartElement::IntersectsRect(r, precise))
        return false;
    // For an unrotated text the box test is already exact.
    if (!precise || Rotation == 0)
        return true;
    TPoint q[4];
    absoluteCorners(q);
    for (const TPoint &c : q) {
        if (PointInRect(c, r))
            return true;
    }
    const TPoint rc[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    for (const TPoint &c : rc) {
        if (PointInQuad(c, q))
            return true;
    }
    // Catches a long narrow text that crosses the rectangle like a plus sign, where neither shape
    // has a corner inside the other.
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            if (SegmentsCross(rc[i], rc[(i + 1) % 4], q[k], q[(k + 1) % 4]))
                return true;
        }
    }
    return false;
}

bool TChartText::HitTest(TPoint p, TChartText *&hitText, const ElementContext &)
{
    hitText = nullptr;
    // The box is a quick first test; a rotated text must also contain the point in its turned
    // outline.
    if (!PointInBox(p, Left, Top, Width, Height))
        return false;
    if (Rotation != 0) {
        TPoint q[4];
        absoluteCorners(q);
        if (!PointInQuad(p, q))
            return false;
    }
    hitText = this;
    return true;
}

bool TChartText::FindText(const QString &text, bool matchCase, TRect &box) const
{
    // Only the element's text is upper-cased, so without matchCase the caller must pass upper
    // case: "SMITH" finds "Smith", "smith" does not.
    const bool found = matchCase ? Text.contains(text) : Text.toUpper().contains(text);
    if (found)
        box = {Left, Top, Width, Height};
    return found;
}

void TChartText::UpdateLinkedText(LinkedTextUpdater &updater, ElementContext &ctx)
{
    // The updater leaves locked and unlinked texts as they are; every text is laid out again.
    updater.UpdateText(*this);
    // Runs even when UpdateText reports failure.
    Layout(ctx);
}

void TChartText::Scale(double ox, double oy, double fx, double fy, ElementContext &ctx)
{
    // The origin stays fixed: Left 30 with origin 10 and factor 2 gives 50.
    Left = RoundHalfAway((Left - ox) * fx + ox);
    Top = RoundHalfAway((Top - oy) * fy + oy);
    // The font follows the vertical factor alone. Height -11 times 0.04 rounds to 0, which would
    // ask the platform for its default height, so -1 is used.
    qint32 height = RoundHalfAway(Font.Height * fy);
    Font.setHeight(height == 0 ? -1 : height);
    if (ctx.Layouter) {
        Layout(ctx);
    } else {
        // Without measurements the box follows the factors, so the chart stays in proportion.
        Width = RoundHalfAway(Width * fx);
        Height = RoundHalfAway(Height * fy);
        TextWidth = RoundHalfAway(TextWidth * fx);
        TextOffset = {RoundHalfAway(TextOffset.x * fx), RoundHalfAway(TextOffset.y * fy)};
        for (TPoint &c : Corners)
            c = {RoundHalfAway(c.x * fx), RoundHalfAway(c.y * fy)};
    }
    Changed(ctx);
}

// The copy keeps the Id. A field added to the class must be added here as well, or copies silently
// get its default.
std::unique_ptr<TChartElement> TChartText::Clone(CloneXRefList *xref) const
{
    auto copy = std::make_unique<TChartText>(Id);
    copyBaseTo(*copy, xref);
    copy->Font = Font;
    copy->Text = Text;
    copy->Lines = Lines;
    copy->Alignment = Alignment;
    copy->WordWrap = WordWrap;
    copy->Link = Link;
    copy->TextWidth = TextWidth;
    copy->TextOffset = TextOffset;
    copy->Rotation = Rotation;
    std::copy(std::begin(Corners), std::end(Corners), copy->Corners);
    return copy;
}

} // namespace kinsheet
