// Groups: several elements that act as one, owned in drawing order.
#pragma once

#include "chart_element.h"

namespace kinsheet {

class TChartGroup : public TChart2D
{
public:
    explicit TChartGroup(qint32 id);
    ~TChartGroup() override;

    ElementList Members;

    // Appends an element as a member and makes this group its group.
    void AddMember(std::unique_ptr<TChartElement> element);
    // Takes a member out of the group; none when it is not a member.
    std::unique_ptr<TChartElement> TakeMember(TChartElement *member);

    void Draw(RenderContext &rc) const override;
    void Select(ElementContext &ctx, bool withJoinedLines) override;
    void SyncOutline() override;
    void Deselect(ElementContext &ctx, bool withJoinedLines) override;
    void DetachOutline() override;
    void Changed(const ElementContext &ctx) override;
    void Layout(ElementContext &ctx) override;
    bool GetFontInfo(FontInfo &info, ElementContext &ctx) const override;
    void MergeFontInfo(FontInfo &info, ElementContext &ctx) const override;
    bool GetWordWrap(int &wrap) const override;
    void MergeWordWrap(int &wrap) const override;
    bool GetAlignment(int &alignment) const override;
    void MergeAlignment(int &alignment) const override;
    void SetFont(const FontRecord &font, ElementContext &ctx) override;
    void SetAlignment(quint8 alignment, ElementContext &ctx) override;
    void SetWordWrap(bool on, ElementContext &ctx) override;
    void SetRotation(qint16 rotation, ElementContext &ctx) override;
    void SetPenStyle(quint8 style, qint32 width, ElementContext &ctx) override;
    void SetBrushStyle(quint8 style, ElementContext &ctx) override;
    void SetPenColour(Colour colour, bool penOnly, ElementContext &ctx) override;
    void SetFillColour(Colour colour, ElementContext &ctx) override;
    void MergeAttributes(AttributeMerge &merge) const override;
    bool SaveToStream(ChartWriter &out, bool selectionOnly) const override;
    bool LoadFromStream(ChartReader &in) override;
    bool HitTest(TPoint point, TChartText *&hitText, const ElementContext &ctx) override;
    bool FindText(const QString &text, bool matchCase, TRect &box) const override;
    void UpdateLinkedText(LinkedTextUpdater &updater, ElementContext &ctx) override;
    void Scale(double originX, double originY, double factorX, double factorY,
               ElementContext &ctx) override;
    std::unique_ptr<TChartElement> Clone(CloneXRefList *xref) const override;

    // The union of the members' extents; an empty group keeps the starting extremes as Left and
    // Top and reports width and height 0.
    void RecalcBounds();
    // The same from the members' bounds as they stand, for callers that keep them current.
    void RecalcOwnBounds();
    // Moves every member and recomputes the bounds.
    void MoveBy(qint32 dx, qint32 dy);
    // Moves every member (nested groups through their own ShiftBy) and the bounds with them,
    // without recomputing them; kinds of group that keep more positions move those too.
    virtual void ShiftBy(qint32 dx, qint32 dy);

protected:
    void cloneMembersInto(TChartGroup &copy, CloneXRefList *xref) const;
};

// Moves any element by an offset: groups with MoveBy, lines and arcs by their points.
void MoveElementBy(TChartElement &element, qint32 dx, qint32 dy);

} // namespace kinsheet
