// Text boxes: a text in a font, aligned, optionally wrapped and rotated, with a database link.
#pragma once

#include "chart_element.h"

#include <QStringList>

namespace kinsheet {

// The settings a new text element starts with.
struct TextDefaults
{
    FontRecord Font;
    // 0 is TChartText::AlignLeft.
    quint8 Alignment = 0;
    bool WordWrap = false;
};

// A text element whose Text is the content and whose Lines, TextWidth, TextOffset and Corners are
// the stored result of laying it out. After changing the content, font, wrapping or rotation
// directly, call Layout, or the stored result goes stale; the setters do this themselves.
class TChartText final : public TChart2D
{
public:
    // The values are written to chart files as a byte, so they must not be renumbered.
    enum Align : quint8 { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

    explicit TChartText(qint32 id, const TextDefaults &defaults = TextDefaults());

    FontRecord Font;
    QString Text;
    // Text broken into lines. Saved with the chart, so it can be shown again without measuring.
    QStringList Lines;
    // Saved after the font. Clone copies it too, so a copy stays linked to the same record.
    TTreeLink Link;
    TPoint Corners[4]; // top-left, top-right, bottom-left, bottom-right, relative to Left/Top
    TPoint TextOffset;
    // Scaled horizontally on loading; streams before version 300 lack it and get the box width.
    qint32 TextWidth = 0;
    qint16 Rotation = 0; // tenths of a degree counter-clockwise
    // One of Align, but loaded as a plain byte without a range check.
    quint8 Alignment = AlignLeft;
    bool WordWrap = false;

    // Sets the corners of the unrotated box.
    void ResetCorners();

    void Draw(RenderContext &rc) const override;
    void Select(ElementContext &ctx, bool withJoinedLines) override;
    void SyncOutline() override;
    void PlaceHandles(HandleSink &handles, const ElementContext &ctx) const override;
    void Layout(ElementContext &ctx) override;
    bool GetFontInfo(FontInfo &info, ElementContext &ctx) const override;
    // Call GetFontInfo on the first text, then this on the others.
    void MergeFontInfo(FontInfo &info, ElementContext &ctx) const override;
    bool GetWordWrap(int &wrap) const override;
    bool GetRotation(int &rotation) const override;
    void MergeWordWrap(int &wrap) const override;
    bool GetAlignment(int &alignment) const override;
    void MergeAlignment(int &alignment) const override;
    void SetFont(const FontRecord &font, ElementContext &ctx) override;
    void SetAlignment(quint8 alignment, ElementContext &ctx) override;
    void SetWordWrap(bool on, ElementContext &ctx) override;
    void SetRotation(qint16 rotation, ElementContext &ctx) override;
    void SetPenColour(Colour colour, bool penOnly, ElementContext &ctx) override;
    void MergeAttributes(AttributeMerge &merge) const override;
    bool SaveToStream(ChartWriter &out, bool selectionOnly) const override;
    // On false the element may be partly filled and should be dropped.
    bool LoadFromStream(ChartReader &in) override;
    bool IntersectsRect(const TRect &rect, bool precise) const override;
    bool HitTest(TPoint point, TChartText *&hitText, const ElementContext &ctx) override;
    bool FindText(const QString &text, bool matchCase, TRect &box) const override;
    void UpdateLinkedText(LinkedTextUpdater &updater, ElementContext &ctx) override;
    void Scale(double originX, double originY, double factorX, double factorY,
               ElementContext &ctx) override;
    std::unique_ptr<TChartElement> Clone(CloneXRefList *xref) const override;

private:
    // The corners in chart coordinates.
    void absoluteCorners(TPoint out[4]) const;
};

} // namespace kinsheet
