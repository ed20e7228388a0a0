/*
 * Makes the texts, pictures, connectors and boxes of a tree chart and moves them into the chart
 * document. Elements are first gathered in blocks outside the chart: the adding methods place them
 * on the grid and carry y and right forward from one to the next. AlignBlock then lines a block up
 * and returns the coordinate at which bars meet it. EmitBranch finally walks the finished tree and
 * passes its blocks to EmitGroup, which hands their elements to the chart. The placed persons and
 * the person count last for one build and are cleared by ResetBuildState.
 */
#include "block_toolkit.h"

#include "document/chart_document.h"
#include "document/chart_line.h"
#include "document/chart_shape.h"
#include "document/chart_image.h"
#include "document/chart_text.h"
#include "document/picture_loader.h"
#include "base/message_tables.h"
#include "familydata/field_template.h"
#include "settings/options.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace kinsheet {

namespace {

// The upper limit stays 13647 below the largest qint32, which leaves room for a small step past
// it; the lower one is the negative of the largest qint32.
constexpr qint64 kMaxCoord = 2147470000;
constexpr qint64 kMinCoord = -2147483647;

bool IsLine(const TChartElement &e)
{
    return e.ElementType == TChartElement::LineType;
}

bool IsRectangle(const TChartElement &e)
{
    return e.ElementType == TChartElement::ShapeType
            && static_cast<const TChartShape &>(e).ShapeKind == TChartShape::Rectangle;
}

// Sums and differences of coordinates are formed in 64 bits and brought back through here, so that
// a very large chart stops at the limits instead of wrapping round.
qint32 Clamp(qint64 v)
{
    return qint32(std::clamp<qint64>(v, kMinCoord, kMaxCoord));
}

// Every line inside a group, nested groups included.
template<typename Visit>
void ForEachLine(TChartGroup &group, Visit &&visit)
{
    for (auto &m : group.Members) {
        if (IsLine(*m))
            visit(static_cast<TChartLine &>(*m));
        else if (m->ElementType == TChartElement::GroupType)
            ForEachLine(static_cast<TChartGroup &>(*m), visit);
    }
}

} // namespace

// Descendant, which AlignBlock and joinToBar read, is not among the options copied here and has to
// be set by whoever builds the style.
BlockStyle BlockStyleFromOptions(const Options &options, const MessageTables &tables)
{
    const ImportOptions &visuals = options.Import;
    const ChartOptions &chart = options.Chart;
    BlockStyle style;
    style.FillColour = visuals.BoxColour;
    style.FillPattern = visuals.BoxStyle;
    style.BoxPen = visuals.BoxLine;
    style.NormalPen = visuals.NormalLine;
    style.MarriagePen = visuals.MarriageLine;
    // Stored as 1 left, 2 centre, 3 right.
    style.Alignment = visuals.Alignment == 2 ? 2 : visuals.Alignment == 3 ? 1 : 0;
    style.WordWrap = visuals.Wrap;
    style.TextWidth = visuals.TextWidth;
    style.NamesFont = visuals.NamesFont;
    style.DetailsFont = visuals.DetailsFont;
    style.MarriageFont = visuals.MarriageFont;
    style.Boxed = chart.Box;
    style.GroupTree = chart.Group;
    style.JoinLines = chart.Join;
    style.PersonDetails = chart.PersonDetails;
    style.Events = chart.Events;
    style.Pictures = chart.Pictures;
    style.PictureMax = chart.PictureMax;
    style.MustHavePrintFlag = chart.PictureFlag;
    style.FullResolution = chart.FullSizePictures;
    style.PrivateRecords = chart.PrivateRecords;
    style.FlagDuplicates = chart.Duplicates;
    style.PrivateText = tables.UiText(109);
    return style;
}

BrushRecord BrushForPattern(Colour colour, int code)
{
    static constexpr quint8 kStyles[8] = {BrushFDiagonal, BrushCross, BrushDiagCross, BrushBDiagonal,
                                          BrushHorizontal, BrushVertical, BrushClear, BrushSolid};
    BrushRecord brush;
    brush.BrushColour = colour;
    // Codes count from 1: code 1 gives BrushFDiagonal and 7 gives BrushClear. Any code outside 1
    // to 8 falls back to solid, the same as 8.
    brush.Style = code >= 1 && code <= 8 ? kStyles[code - 1] : quint8(BrushSolid);
    return brush;
}

// The height taken up by the rows alone, never more than the element's own: three lines of 14 in
// an element 46 high give 42. Without a layouter the full height stands in for it.
qint64 BlockToolkit::rowsHeight(const TChartText &text) const
{
    if (!m_ctx.Layouter)
        return text.Height;
    return std::min<qint64>(qint64(text.Lines.size()) * m_ctx.Layouter->LineHeight(text.Font),
                            text.Height);
}

// Keeps the last record read, since a person's name and details ask for the same one in turn. The
// reference is to that single slot, so a call for another record overwrites what it shows.
const FamilyRecord &BlockToolkit::linkedRecord(const QString &table, qint64 id)
{
    if (id != m_recordId || table != m_recordTable) {
        m_record = m_source->Record(table, id);
        m_recordTable = table;
        m_recordId = id;
    }
    return m_record;
}

// With a record id of 1 or more the string is a template, filled from that record and linked to
// it; otherwise it is the text itself. False means that nothing was added and that y and right are
// unchanged: a null string, a position out of range or an empty result.
bool BlockToolkit::AddTextElement(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right,
                                  const FontRecord &font, qint64 recordId, const QString &templateOrText,
                                  const QString &table)
{
    if (x > kMaxCoord || y > kMaxCoord || x < kMinCoord || y < kMinCoord || templateOrText.isNull())
        return false;
    QString text = templateOrText;
    TTreeLink link;
    const bool linked = recordId >= 1;
    if (linked) {
        link = TTreeLink(m_linkIndex, table, qint32(std::clamp<qint64>(recordId, 0, INT_MAX)), templateOrText, false);
        // A template already compiled for this build is used when there is one; otherwise the
        // overload without it makes the text from the link and the record.
        const CompiledTemplate *compiled = m_build ? m_build->CompiledFor(templateOrText) : nullptr;
        if (!m_source || !m_templates)
            text = QString();
        else if (compiled)
            text = GenerateLinkedText(link, *compiled, linkedRecord(table, link.RecordId),
                                      *m_source, *m_templates, false);
        else
            text = GenerateLinkedText(link, linkedRecord(table, link.RecordId), *m_source,
                                      *m_templates, false);
    }
    if (text.isEmpty())
        return false;
    // The id is drawn only now, when there is text to show, so an empty field uses none up.
    auto element = std::make_unique<TChartText>(m_chart.CreateId(0));
    const TPoint at = SnapToGrid(m_units, {x, y});
    element->Left = at.x;
    element->Top = at.y;
    element->Brush = BrushForPattern(m_style.FillColour, m_style.FillPattern);
    element->FillColour = m_style.FillColour;
    element->Pen = m_style.NormalPen;
    // The element is not in the chart yet: its style is set as it stands, without the setters'
    // layout and repaint, and it is laid out once its text is in.
    element->Font = font;
    // 0 is left, 1 right and 2 centre, the same codes that AlignBlock switches on.
    element->Alignment = quint8(std::clamp(m_style.Alignment, 0, 2));
    element->WordWrap = m_style.WordWrap;
    if (m_style.WordWrap)
        element->TextWidth = m_style.TextWidth;
    if (linked) {
        element->Link = link;
        auto &links = m_chart.DatabaseLinks();
        // The link index may point at no entry in the document's list; the element is still made,
        // only the count is left alone.
        if (m_linkIndex >= 0 && size_t(m_linkIndex) < links.size())
            ++links[size_t(m_linkIndex)].LinkCount;
    }
    element->Text = text;
    element->Layout(m_ctx);
    right = qint32(std::max<qint64>(right, qint64(element->Left) + element->Width));
    // The next text starts on the grid line nearest the bottom of this one, unless that line
    // cuts into its rows of text (a grid finer or coarser than the rows): then one step further.
    // Only the strip below the last row's baseline may be shared with the next text.
    const qint64 rows = rowsHeight(*element);
    // On a grid of 20, an element at 0 with height 46 snaps to 40; rows 42 high would be cut
    // there, so y becomes 60. Rows 38 high would leave y at 40.
    if (downward) {
        const qint64 rowsEnd = qint64(element->Top) + rows;
        y = SnapToGrid(m_units, {0, Clamp(qint64(element->Top) + element->Height)}).y;
        if (m_units.GridOn && y < rowsEnd)
            y = Clamp(qint64(y) + m_units.GridY);
    } else {
        // The element was laid out with its top at y and is now lifted until its bottom is there.
        // With end 100, height 46 and a grid of 20, the top 54 snaps to 60; rows 42 high would
        // reach 102, so it goes up to 40.
        const qint64 end = element->Top;
        element->Top = SnapToGrid(m_units, {0, Clamp(end - element->Height)}).y;
        if (m_units.GridOn && element->Top + rows > end)
            element->Top = Clamp(qint64(element->Top) - m_units.GridY);
        y = element->Top;
    }
    block.AddMember(std::move(element));
    block.RecalcBounds();
    return true;
}

void BlockToolkit::AddPictures(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right,
                               qint64 owner, OwnerKind kind, qint32 gap)
{
    if (!m_source)
        return;
    // At least 1, so that the scale below is never zero or negative.
    const qint32 maxSize = std::max(m_style.PictureMax, 1);
    for (const PictureRow &row : m_source->Pictures(kind, owner)) {
        // Rows without a file or with a PicType other than 0 are passed over, and with
        // MustHavePrintFlag also those whose PicPrint is not 1.
        if ((m_style.MustHavePrintFlag && row.PicPrint != 1) || row.File.isEmpty() || row.PicType != 0)
            continue;
        QString path = row.File;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QImage picture = m_pictures.Load(path);
        if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
            continue;
        if (downward)
            y = Clamp(qint64(y) + gap);
        auto element = std::make_unique<TChartImage>(m_chart.CreateId(0));
        const TPoint at = SnapToGrid(m_units, {x, y});
        element->Left = at.x;
        element->Top = at.y;
        // Fits the picture into a square of maxSize and keeps its proportions: 800 by 600 with a
        // maximum of 200 gives 0.25, hence 200 by 150. Smaller pictures are enlarged the same way.
        const double s = std::min(double(maxSize) / picture.width(), double(maxSize) / picture.height());
        // Full resolution keeps all the pixels and scales only the element. The longer side is set
        // to maxSize directly, because truncating the product could lose one unit.
        if (m_style.FullResolution) {
            element->setPictureImage(picture);
            if (picture.width() < picture.height()) {
                element->Width = qint32(picture.width() * s);
                element->Height = maxSize;
            } else {
                element->Height = qint32(picture.height() * s);
                element->Width = maxSize;
            }
        } else {
            // A very narrow picture could truncate to no width at all, so both sides are kept at 1
            // or more.
            const QSize size(std::max(1, int(picture.width() * s)), std::max(1, int(picture.height() * s)));
            element->setPictureImage(RescalePicture(picture, size));
            element->Width = size.width();
            element->Height = size.height();
        }
        element->PictureFile = row.File;
        right = qint32(std::max<qint64>(right, qint64(element->Left) + element->Width));
        if (downward) {
            const qint64 bottom = qint64(element->Top) + element->Height;
            const qint32 b = SnapToGrid(m_units, {0, Clamp(bottom)}).y;
            // A grid line beyond the picture already leaves some space and is taken as it is. With
            // a grid of 20 and a gap of 10, a bottom at 153 gives 160, while one at 145 snaps back
            // to 140 and gives 150.
            y = b > bottom ? b : Clamp(qint64(b) + gap);
        } else {
            // Upward the picture is lifted by its height from y, and the gap is left above it for
            // the next element.
            element->Top = SnapToGrid(m_units, {0, Clamp(qint64(element->Top) - element->Height)}).y;
            y = Clamp(qint64(element->Top) - gap);
        }
        // Left, Top, Width and Height were written directly, so the outline is brought up to date
        // once they are final.
        element->SyncOutline();
        block.AddMember(std::move(element));
        block.RecalcBounds();
    }
}

void BlockToolkit::AddEvents(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right, qint64 owner,
                             OwnerKind kind)
{
    // An event's text is a template filled from its record, so both the records and the templates
    // are needed.
    if (!m_source || !m_templates)
        return;
    const QString tmpl = TemplateText(TplEvent, *m_templates);
    std::vector<qint64> events = m_source->Events(kind, owner, m_style.PrivateRecords);
    // Upward, the last event goes in first, so that they read top to bottom either way.
    if (!downward)
        std::reverse(events.begin(), events.end());
    for (qint64 event : events)
        AddTextElement(block, x, y, downward, right, m_style.DetailsFont, event, tmpl, QStringLiteral("tblER"));
}

void BlockToolkit::AddPrivateMarriage(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right)
{
    QString literal;
    if (m_templates)
        for (const QString &line : m_templates->Templates[TplMarriageIndicator])
            literal += line + QStringLiteral("\r\n");
    // Each indicator line ends in a line break, the last included, so the private text stands on a
    // line of its own after one space. The id -1 keeps the text unlinked.
    AddTextElement(block, x, y, downward, right, m_style.MarriageFont, -1, literal + QLatin1Char(' ') + m_style.PrivateText,
                   QString());
}

void BlockToolkit::AddDuplicateMark(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right,
                                    const QString &text)
{
    // The colour is set only when a text was really added; otherwise back() would be some earlier
    // member of the block, or there would be none.
    if (AddTextElement(block, x, y, downward, right, m_style.NamesFont, -1, text, QString()))
        block.Members.back()->SetPenColour(255, false, m_ctx);
}

bool BlockToolkit::IsPlaced(qint64 person) const
{
    return std::binary_search(m_placed.begin(), m_placed.end(), person);
}

// Keeps m_placed sorted and free of repeats, which the binary search in IsPlaced depends on.
void BlockToolkit::MarkPlaced(qint64 person)
{
    const auto at = std::lower_bound(m_placed.begin(), m_placed.end(), person);
    if (at == m_placed.end() || *at != person)
        m_placed.insert(at, person);
}

void BlockToolkit::PersonBlock(qint64 person, TChartGroup &block, qint32 x, TChartLine *incoming, qint32 &y,
                               qint32 &right, bool child)
{
    // Has to be called straight after the first text, while that text is still the block's last
    // member; later the join would go to a detail, an event or a picture.
    auto joinIncoming = [&] {
        if (m_style.JoinLines && incoming && !block.Members.empty())
            block.Members.back()->AddJoin(incoming, false);
    };
    if (m_source && m_source->IsPrivateRecord(person, u"tblIR", m_style.PrivateRecords)) {
        AddTextElement(block, x, y, true, right, m_style.DetailsFont, -1, m_style.PrivateText, QString());
        joinIncoming();
    } else if (m_templates) {
        const QString name = TemplateText(child ? TplChildName : TplName, *m_templates);
        AddTextElement(block, x, y, true, right, m_style.NamesFont, person, name, QStringLiteral("tblIR"));
        joinIncoming();
        if (m_style.PersonDetails)
            AddTextElement(block, x, y, true, right, m_style.DetailsFont, person,
                           TemplateText(TplPersonDetails, *m_templates), QStringLiteral("tblIR"));
        if (m_style.Events)
            AddEvents(block, x, y, true, right, person, OwnerKind::Person);
        if (m_style.Pictures)
            AddPictures(block, x, y, true, right, person, OwnerKind::Person, m_units.U);
    }
    CountPerson(person);
}

void BlockToolkit::CountPerson(qint64 person)
{
    // With FlagDuplicates on, a person already placed is not counted again; with it off every
    // appearance counts. The person must therefore be counted before MarkPlaced is called.
    if (!(IsPlaced(person) && m_style.FlagDuplicates))
        ++m_persons;
}

TChartLine *BlockToolkit::AddConnector(TChartGroup &block, TPoint start, TPoint end, bool marriage)
{
    // A start beyond the upper limit gives no line at all, so callers must expect null; the other
    // limits tested here only pull the point back.
    if (start.x > kMaxCoord || start.y > kMaxCoord)
        return nullptr;
    start.y = qint32(std::max<qint64>(start.y, kMinCoord));
    end.x = qint32(std::min<qint64>(end.x, kMaxCoord));
    end.y = qint32(std::min<qint64>(end.y, kMaxCoord));
    auto line = std::make_unique<TChartLine>(m_chart.CreateId(0));
    line->StartPoint = SnapToGrid(m_units, start);
    line->EndPoint = SnapToGrid(m_units, end);
    line->Brush = BrushForPattern(m_style.FillColour, m_style.FillPattern);
    line->FillColour = m_style.FillColour;
    line->Pen = marriage ? m_style.MarriagePen : m_style.NormalPen;
    line->Changed(m_ctx);
    // Taken before the line is moved into the block, which owns it from then on; callers use the
    // pointer only to add joins.
    TChartLine *made = line.get();
    block.AddMember(std::move(line));
    block.RecalcBounds();
    return made;
}

// The sides a and b along the generations come from the caller; the other two are measured from
// the members and widened by the margin. In a vertical layout, texts from 100 to 180 with a margin
// of 20 give a box from 80 to 200. Lines are left out of the measure.
void BlockToolkit::AddBox(TChartGroup &block, qint32 a, qint32 b, bool vertical, qint32 margin)
{
    qint64 low = std::numeric_limits<qint64>::max(), high = std::numeric_limits<qint64>::min();
    for (const auto &m : block.Members) {
        if (IsLine(*m))
            continue;
        low = std::min<qint64>(low, vertical ? m->GetLeft() : m->GetTop());
        high = std::max<qint64>(high, vertical ? m->GetRight() : m->GetBottom());
    }
    // Still at the starting values: the block holds nothing but lines, or nothing at all, and gets
    // no box.
    if (low > high)
        return;
    const TPoint first = vertical ? TPoint{Clamp(low - margin), a} : TPoint{a, Clamp(low - margin)};
    const TPoint last = vertical ? TPoint{Clamp(high + margin), b} : TPoint{b, Clamp(high + margin)};
    addBoxBehind(block, SnapToGrid(m_units, first), SnapToGrid(m_units, last));
}

void BlockToolkit::addBoxBehind(TChartGroup &block, TPoint p, TPoint q)
{
    auto box = std::make_unique<TChartShape>(m_chart.CreateId(0), TChartShape::Rectangle);
    // The two corners may come in any order.
    box->Left = std::min(p.x, q.x);
    box->Top = std::min(p.y, q.y);
    box->Width = Clamp(std::abs(qint64(q.x) - p.x));
    box->Height = Clamp(std::abs(qint64(q.y) - p.y));
    box->Brush = BrushForPattern(m_style.FillColour, m_style.FillPattern);
    box->FillColour = m_style.FillColour;
    box->Pen = m_style.BoxPen;
    // First in the block, so that it is drawn behind the texts.
    block.AddMember(std::move(box));
    std::rotate(block.Members.begin(), block.Members.end() - 1, block.Members.end());
    block.RecalcBounds();
}

// Shifts the block's contents sideways to the chosen alignment, straightens its lines onto one
// coordinate and returns that coordinate, x vertically and y horizontally. The flags say whether a
// connector enters or leaves; only horizontal layouts use them, because there the connectors add
// to the block's width.
qint32 BlockToolkit::AlignBlock(TChartGroup &block, bool incoming, bool outgoing)
{
    block.RecalcBounds();
    const qint32 I = m_units.I, U = m_units.U;
    const bool vertical = m_units.Vertical;
    qint32 c = 0; // the connector coordinate of horizontal layouts
    if (!vertical)
        c = m_style.Descendant ? block.Top + I
                               : SnapToGrid(m_units, {0, Clamp(qint64(block.Top) + block.Height / 2)}).y;
    // Both ends get the same value, so a line stays straight across the generations; only its
    // place among the siblings changes.
    auto setLines = [&](qint32 value) {
        for (auto &m : block.Members) {
            if (!IsLine(*m))
                continue;
            auto &line = static_cast<TChartLine &>(*m);
            if (vertical)
                line.StartPoint.x = line.EndPoint.x = value;
            else
                line.StartPoint.y = line.EndPoint.y = value;
            line.Changed(m_ctx);
        }
    };
    bool hasRectangle = false;
    for (const auto &m : block.Members)
        hasRectangle = hasRectangle || IsRectangle(*m);

    qint32 anchor = 0;
    switch (m_style.Alignment) {
    case 1: { // right
        qint64 target;
        if (vertical) {
            // Left 100, width 150 and I 20 without boxes give the anchor 230, and the texts then
            // end at 250. The target is reckoned back from the snapped anchor, so texts and line
            // keep the distance I.
            anchor = SnapToGrid(m_units, {Clamp(qint64(block.Left) + block.Width - (m_style.Boxed ? 2 * I : I)), 0}).x;
            setLines(anchor);
            target = qint64(anchor) + I;
        } else {
            setLines(c);
            // An outgoing connector is part of the block's width, so 2 * U is taken off before the
            // texts are moved to the right.
            target = qint64(block.Left) + block.Width - (outgoing ? 2 * U : 0);
            anchor = c;
        }
        // Horizontal blocks line up their right edges along x all the same.
        for (auto &m : block.Members) {
            if (IsLine(*m) || IsRectangle(*m))
                continue;
            const qint64 by = target - m->GetRight();
            if (by != 0)
                MoveElementBy(*m, Clamp(by), 0);
        }
        break;
    }
    case 2: { // centre
        qint64 middle = qint64(block.Left) + block.Width / 2;
        if (vertical) {
            anchor = SnapToGrid(m_units, {Clamp(middle), 0}).x;
            setLines(anchor);
        } else {
            // An incoming line widens the block on the left and an outgoing one on the right, so
            // the middle is moved away from each by U; with both, the two shifts cancel out.
            if (incoming)
                middle += U;
            if (outgoing)
                middle -= U;
            setLines(c);
            anchor = c;
        }
        for (auto &m : block.Members) {
            if (IsLine(*m))
                continue;
            // The distance between the two middles: a text from 100 to 160 has its middle at 130
            // and moves by 20 when the block's is 150.
            const qint64 by = middle - (qint64(m->GetLeft()) + (qint64(m->GetRight()) - m->GetLeft()) / 2);
            if (by != 0)
                MoveElementBy(*m, Clamp(by), 0);
        }
        break;
    }
    default: // left
        // Texts stay where they are. Vertically the lines are not moved either, so they must
        // already stand at the anchor returned.
        if (vertical) {
            anchor = Clamp(qint64(block.Left) + (hasRectangle ? 2 * I : I));
        } else {
            setLines(c);
            anchor = c;
        }
        break;
    }
    block.RecalcBounds();
    return anchor;
}

// Empties the block into the chart. With GroupTree the members become one group, except that with
// JoinLines the lines stay outside it; a single member is placed as it is.
void BlockToolkit::EmitGroup(TChartGroup &block)
{
    if (block.Members.empty())
        return;
    std::vector<std::unique_ptr<TChartElement>> members;
    while (!block.Members.empty())
        members.push_back(block.TakeMember(block.Members.front().get()));
    std::vector<TChartElement *> placed;
    auto place = [&](std::unique_ptr<TChartElement> e) { placed.push_back(m_chart.AddElement(std::move(e))); };
    if (!m_style.GroupTree || members.size() == 1) {
        for (auto &m : members)
            place(std::move(m));
    } else {
        auto group = std::make_unique<TChartGroup>(m_chart.CreateId(0));
        for (auto &m : members) {
            if (m_style.JoinLines && IsLine(*m))
                place(std::move(m)); // loose, so that it stretches when the groups move
            else
                group->AddMember(std::move(m));
        }
        // When every member was a line placed loose, the group is empty and is dropped.
        if (!group->Members.empty()) {
            group->RecalcBounds();
            place(std::move(group));
        }
    }
    // Selection waits until all the elements are in the chart and uses the pointers AddElement
    // returned.
    for (TChartElement *e : placed)
        e->Select(m_ctx, true);
}

void BlockToolkit::AddStatisticsBox(qint32 x, qint32 y, const StatisticsFigures &figures)
{
    TChartGroup block(0);
    qint32 right = x;
    auto add = [&](const QString &text) {
        AddTextElement(block, x, y, true, right, m_style.DetailsFont, -1, text, QString());
    };
    QStringList lines = figures.Lines;
    // Empty lines at the end would only add height above the figures; those in between are kept.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty()) {
        add(lines.join(QStringLiteral("\r\n")));
        y = Clamp(qint64(y) + m_units.R);
    }
    add(figures.SourceLabel + figures.SourceFile);
    add(figures.DateLabel + figures.Date);
    add(figures.PeopleLabel + QString::number(figures.People));
    add(figures.FamiliesLabel + QString::number(figures.Families));
    add(figures.GenerationsLabel + QString::number(figures.Generations));
    if (block.Members.empty())
        return;
    block.RecalcBounds();
    // The box stands one grid step outside the texts, or 10 units when the grid is off.
    const qint32 ex = m_units.GridOn ? m_units.GridX : 10, ey = m_units.GridOn ? m_units.GridY : 10;
    const TPoint p = SnapToGrid(m_units, {Clamp(qint64(block.Left) - ex), Clamp(qint64(block.Top) - ey)});
    TPoint q = SnapToGrid(m_units, {Clamp(qint64(block.Left) + block.Width + ex),
                                    Clamp(qint64(block.Top) + block.Height + ey)});
    // Draws the right side in by whole grid steps as long as more than one step of space would
    // still be left beside the texts.
    if (m_units.GridOn)
        while (qint64(q.x) - m_units.GridX > qint64(block.Left) + block.Width + m_units.GridX)
            q.x -= m_units.GridX;
    // The box goes in first, since EmitGroup empties the block.
    addBoxBehind(block, p, q);
    EmitGroup(block);
}

// Joins the bar to every line that ends on it, and joins a line back to the bar where the line
// leaves one of the bar's ends away from the parent side. In a vertical descendant chart with a
// bar at y 200 from x 50 to 250, a line from 200 to 230 at x 50 gets both joins; one at x 150 gets
// only the first.
void BlockToolkit::joinToBar(TChartLine &bar, TBranchGroup &branch)
{
    const bool vertical = m_units.Vertical;
    auto generation = [&](TPoint p) { return vertical ? p.y : p.x; };
    auto sibling = [&](TPoint p) { return vertical ? p.x : p.y; };
    const qint32 barPos = generation(bar.StartPoint);
    // Generations run downward (rightward), upward in a vertical ancestral chart.
    const bool forward = !(vertical && !m_style.Descendant);
    // The lines that can meet a node's bar are those of its own block and of its child branches'
    // blocks; deeper lines lie on the bars of their own nodes.
    auto visit = [&](TChartLine &line) {
        if (&line == &bar)
            return;
        for (const bool atStart : {true, false}) {
            const TPoint end = atStart ? line.StartPoint : line.EndPoint;
            const TPoint other = atStart ? line.EndPoint : line.StartPoint;
            // The positions are compared exactly, so a line meets the bar only when both were
            // given the same coordinate.
            if (generation(end) != barPos)
                continue;
            bar.AddJoin(&line, atStart);
            const bool beyond = forward ? generation(other) > barPos : generation(other) < barPos;
            if (!beyond)
                continue;
            if (sibling(end) == sibling(bar.StartPoint))
                line.AddJoin(&bar, true);
            else if (sibling(end) == sibling(bar.EndPoint))
                line.AddJoin(&bar, false);
        }
    };
    if (branch.Block)
        ForEachLine(*branch.Block, visit);
    branch.ForEachBranch([&](TBranchGroup &child) {
        if (child.Block)
            ForEachLine(*child.Block, visit);
    });
}

// Takes over the branch and places it depth first, so child branches reach the chart before their
// parent's bar does. The result is false as soon as step asks to stop.
bool BlockToolkit::EmitBranch(std::unique_ptr<TBranchGroup> branch,
                              const std::function<bool()> &step)
{
    if (!branch)
        return true;
    TChartGroup barGroup(0);
    if (branch->HasBar) {
        const bool vertical = m_units.Vertical;
        const TPoint start = vertical ? TPoint{branch->BarStart, branch->BarPos} : TPoint{branch->BarPos, branch->BarStart};
        const TPoint end = vertical ? TPoint{branch->BarEnd, branch->BarPos} : TPoint{branch->BarPos, branch->BarEnd};
        auto bar = std::make_unique<TChartLine>(m_chart.CreateId(0));
        bar->StartPoint = start;
        bar->EndPoint = end;
        bar->Brush = BrushForPattern(m_style.FillColour, m_style.FillPattern);
        bar->FillColour = m_style.FillColour;
        bar->Pen = branch->MarriageBar ? m_style.MarriagePen : m_style.NormalPen;
        bar->Changed(m_ctx);
        // The joins are made now, while the blocks of this node and its children are still in the
        // tree; the loop below takes them out.
        if (m_style.JoinLines)
            joinToBar(*bar, *branch);
        barGroup.AddMember(std::move(bar));
    }
    while (!branch->Members.empty()) {
        std::unique_ptr<TChartElement> member = branch->TakeMember(branch->Members.front().get());
        if (auto *child = dynamic_cast<TBranchGroup *>(member.get())) {
            // Ownership passes from member to the pointer made in the call below; without the
            // release both would delete the child.
            member.release();
            // Stopped: what is left of the tree is freed here, its bar included.
            if (!EmitBranch(std::unique_ptr<TBranchGroup>(child), step))
                return false;
        } else if (member->ElementType == TChartElement::GroupType) {
            EmitGroup(static_cast<TChartGroup &>(*member));
        } else {
            // A single element is wrapped in a passing group so that it is placed and selected by
            // the same code as a block.
            TChartGroup loose(0);
            loose.AddMember(std::move(member));
            EmitGroup(loose);
        }
    }
    branch.reset();
    EmitGroup(barGroup);
    // Runs once for each branch completed; without a step the walk goes on to the end.
    return !step || step();
}

// Needed before another build: persons left over from the last one would still count as placed and
// be taken for duplicates.
void BlockToolkit::ResetBuildState()
{
    m_placed.clear();
    m_persons = 0;
}

} // namespace kinsheet
