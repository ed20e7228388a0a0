// The root of the element classes: the fields every element has, joins, outlines and the
// virtual operations through which editor, files, undo, builders and output treat elements alike.
#pragma once

#include "chart_types.h"
#include "element_context.h"

#include <memory>
#include <vector>

namespace kinsheet {

class TChartElement;
class TChartGroup;
class TChartLine;
class TChart1D;
class TChartText;
class ChartReader;
class ChartWriter;
struct RenderContext;

// An ordered, owning list of elements: a chart's top level or a group's members.
using ElementList = std::vector<std::unique_ptr<TChartElement>>;

// One line end attached to the element that holds the join.
struct TJoin
{
    TChartLine *Line = nullptr; // not owned
    qint32 LineId = 0; // used while a stream is read
    bool AtStart = false; // set: the line's start point, clear: its end point
};

// The joins of an element. Most elements have none, so the list costs one pointer until the
// first join arrives.
class JoinList
{
public:
    using iterator = std::vector<TJoin>::iterator;
    using const_iterator = std::vector<TJoin>::const_iterator;

    iterator begin() { return m_joins ? m_joins->begin() : iterator(); }
    iterator end() { return m_joins ? m_joins->end() : iterator(); }
    const_iterator begin() const { return m_joins ? m_joins->cbegin() : const_iterator(); }
    const_iterator end() const { return m_joins ? m_joins->cend() : const_iterator(); }
    size_t size() const { return m_joins ? m_joins->size() : 0; }
    bool empty() const { return size() == 0; }
    TJoin &operator[](size_t i) { return (*m_joins)[i]; }
    const TJoin &operator[](size_t i) const { return (*m_joins)[i]; }
    void push_back(const TJoin &join) { storage().push_back(join); }
    void reserve(size_t n)
    {
        if (n > 0)
            storage().reserve(n);
    }
    void clear() { m_joins.reset(); }
    template<typename Pred>
    void removeIf(Pred pred)
    {
        if (m_joins)
            std::erase_if(*m_joins, pred);
    }

private:
    std::vector<TJoin> &storage()
    {
        if (!m_joins)
            m_joins = std::make_unique<std::vector<TJoin>>();
        return *m_joins;
    }
    std::unique_ptr<std::vector<TJoin>> m_joins;
};

struct TCopyXRef
{
    const TChartElement *Source = nullptr;
    TChartElement *Copy = nullptr;
};
using CloneXRefList = std::vector<TCopyXRef>;

struct OutlineGeometry
{
    qint32 Left = 0, Top = 0, Width = 0, Height = 0;
    qint32 Rotation = 0;
    TPoint Corners[4];
    TRect ArcBounds;
    bool Straight = false;
};

// Selection and drag feedback of one element; present exactly while the element is selected.
struct TOutline
{
    TChartElement *Element = nullptr;
    Selection *Owner = nullptr;
    OutlineGeometry Drawn; // the geometry drawn last
    OutlineGeometry Pending; // the geometry to draw next
    bool EndPointMode = false; // a line selected by one end only
    TPoint LineStart, LineEnd;
    bool Counted = false; // counted as a selected top-level element
    bool CountedAsGroup = false; // counted as a selected top-level group
    qsizetype ListIndex = -1; // position in the selection list that holds it

    TOutline()
    {
        Drawn.Left = NotDrawn;
        Drawn.Top = NotDrawn;
        Drawn.Rotation = -1;
    }
};

struct TOutlineTag
{
    TChartElement *Element = nullptr;
    bool Flag = false;
};

// Font values collected over several elements; -1, 0, 2 and empty mark mixed values.
struct FontInfo
{
    QString Name;
    qint32 Size = 0;
    Colour FontColour = 0;
    int Regular = 0, Italic = 0, Bold = 0, BoldItalic = 0; // exactly one set (1) per element
    int Underline = 0;
    int StrikeOut = 0;
    int Charset = 0;
    qint32 LineHeight = 0;
};

// Fill and line values collected over several elements for the fill and line dialogs.
struct AttributeMerge
{
    bool Collected = false;
    Colour FillColour = 0;
    quint8 BrushStyle = 0;
    Colour PenColour = 0;
    qint32 PenWidth = 0;
    quint8 PenStyle = 0;
    bool BrushStyleDiffers = false;
    bool PenStyleDiffers = false;

    // The first element stores its values; later ones mark what differs.
    void addFillAndPen(Colour fill, quint8 brushStyle, const PenRecord &pen);
    void addPen(const PenRecord &pen);
    void addPenColour(Colour colour);

private:
    void mergeFill(Colour fill, quint8 brushStyle);
    void mergePen(const PenRecord &pen);
    void mergePenColour(Colour colour);
};

class TChartElement
{
public:
    enum Type : quint8 { ShapeType = 0, LineType = 1, TextType = 2, GroupType = 3, ImageType = 4, ArcType = 5 };

    virtual ~TChartElement();
    TChartElement(const TChartElement &) = delete;
    TChartElement &operator=(const TChartElement &) = delete;

    // Members are ordered for a compact object, not in the order of the file record.
    std::unique_ptr<TOutline> Outline;
    TChartGroup *Group = nullptr; // not owned
    JoinList Joins;
    qint32 Id;
    Colour FillColour = 0;
    BrushRecord Brush;
    PenRecord Pen;
    qint32 Left = 0, Top = 0, Width = 0, Height = 0;
    quint8 ElementType;
    bool Visible = true;

    bool isSelected() const { return bool(Outline); }
    bool isTopLevel() const { return Group == nullptr; }

    // --- virtual operations, in the order of their slots ---
    virtual void Draw(RenderContext &rc) const;
    virtual void Select(ElementContext &ctx, bool withJoinedLines);
    virtual void SyncOutline();
    virtual void Deselect(ElementContext &ctx, bool withJoinedLines);
    virtual void DetachOutline();
    virtual void PlaceHandles(HandleSink &handles, const ElementContext &ctx) const;
    virtual void Changed(const ElementContext &ctx);
    virtual void Layout(ElementContext &ctx);
    virtual bool GetFontInfo(FontInfo &info, ElementContext &ctx) const;
    virtual void MergeFontInfo(FontInfo &info, ElementContext &ctx) const;
    virtual bool GetWordWrap(int &wrap) const;
    virtual bool GetRotation(int &rotation) const;
    virtual void MergeWordWrap(int &wrap) const;
    virtual bool GetAlignment(int &alignment) const;
    virtual void MergeAlignment(int &alignment) const;
    virtual void SetFont(const FontRecord &font, ElementContext &ctx);
    virtual void SetAlignment(quint8 alignment, ElementContext &ctx);
    virtual void SetWordWrap(bool on, ElementContext &ctx);
    virtual void SetRotation(qint16 rotation, ElementContext &ctx);
    virtual void SetPenStyle(quint8 style, qint32 width, ElementContext &ctx);
    virtual void SetBrushStyle(quint8 style, ElementContext &ctx);
    virtual void SetPenColour(Colour colour, bool penOnly, ElementContext &ctx);
    virtual void SetFillColour(Colour colour, ElementContext &ctx);
    virtual void MergeAttributes(AttributeMerge &merge) const;
    virtual bool SaveToStream(ChartWriter &out, bool selectionOnly) const = 0;
    virtual bool LoadFromStream(ChartReader &in);
    virtual bool IntersectsRect(const TRect &rect, bool precise) const;
    virtual bool HitTest(TPoint point, TChartText *&hitText, const ElementContext &ctx);
    virtual bool FindText(const QString &text, bool matchCase, TRect &box) const;
    virtual void UpdateLinkedText(LinkedTextUpdater &updater, ElementContext &ctx);
    virtual void Scale(double originX, double originY, double factorX, double factorY,
                       ElementContext &ctx);
    virtual qint32 GetLeft() const { return Left; }
    virtual qint32 GetTop() const { return Top; }
    virtual qint32 GetRight() const { return qint32(qint64(Left) + Width); }
    virtual qint32 GetBottom() const { return qint32(qint64(Top) + Height); }
    virtual std::unique_ptr<TChartElement> Clone(CloneXRefList *xref) const = 0;
    virtual TPoint HandleHotSpot(int handle, int handleWidth, int handleHeight) const;

    // --- non-virtual operations ---
    // Marks the box, widened by 3 pixels on every side, for repainting.
    void Invalidate(const ElementContext &ctx) const;
    void AddJoin(TChartLine *line, bool atStart);
    // Removes the join that names this line end, if there is one.
    void RemoveJoin(const TChart1D *line, bool atStart);

protected:
    TChartElement(quint8 type, qint32 id);
    // Copies what every clone shares: box, brush, fill, pen, visibility and Id.
    void copyBaseTo(TChartElement &copy, CloneXRefList *xref) const;
    // The base part of a record after tag and Id: brush, fill, pen, box and joins.
    bool saveBase(ChartWriter &out, bool selectionOnly) const;
    bool loadBase(ChartReader &in);
    // Scales Left, Top, Width and Height and a solid pen, as shapes and pictures scale.
    void scaleBox(double ox, double oy, double fx, double fy);
    void syncBoxOutline();
    void removeFromSelection();
};

// Elements with an area: shapes, texts, pictures and groups.
class TChart2D : public TChartElement
{
public:
    void PlaceHandles(HandleSink &handles, const ElementContext &ctx) const override;
    bool LoadFromStream(ChartReader &in) override;
    TPoint HandleHotSpot(int handle, int handleWidth, int handleHeight) const override;

protected:
    using TChartElement::TChartElement;
};

// Line elements with two end points that may be joined to other elements.
class TChart1D : public TChartElement
{
public:
    ~TChart1D() override;

    TPoint StartPoint, EndPoint;
    TChartElement *StartElement = nullptr; // not owned
    TChartElement *EndElement = nullptr; // not owned
    qint32 StartElementId = 0; // used while a stream is read, 0 = none
    qint32 EndElementId = 0;

    void Select(ElementContext &ctx, bool withJoinedLines) override;
    // Selects the line as following one joined end; a line selected as a whole stays so.
    void SelectByEnd(ElementContext &ctx);
    void SyncOutline() override;
    void PlaceHandles(HandleSink &handles, const ElementContext &ctx) const override;
    void Changed(const ElementContext &ctx) override;
    void SetPenStyle(quint8 style, qint32 width, ElementContext &ctx) override;
    bool IntersectsRect(const TRect &rect, bool precise) const override;
    bool HitTest(TPoint point, TChartText *&hitText, const ElementContext &ctx) override;
    TPoint HandleHotSpot(int handle, int handleWidth, int handleHeight) const override;

    void DetachEnds();

protected:
    using TChartElement::TChartElement;
};

// Shows the start (5) and end (6) handles of a line or an arc.
void PlaceEndHandles(HandleSink &handles, const ViewTransform &view, TPoint start, TPoint end);

// Creates an element of a class by its type tag; none for unknown tags.
std::unique_ptr<TChartElement> CreateElementOfType(quint8 type, qint32 id);

} // namespace kinsheet
