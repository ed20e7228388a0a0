// The JSON form of charts. Ids refer to elements within the same dump; null marks a free end.
#include "chart_json.h"

#include "chart_arc.h"
#include "chart_group.h"
#include "chart_image.h"
#include "chart_line.h"
#include "chart_shape.h"
#include "chart_text.h"
#include "joins.h"

#include <QJsonArray>
#include <QtEndian>

namespace kinsheet {

namespace {

// Turns a chart held in memory into a tree of JSON objects. ChartToJson handles a whole document:
// it counts the elements, lists the database links and calls ElementToJson for each top-level
// element. ElementToJson writes the fields common to all classes and passes the object to
// addClassFields, which adds those of the concrete class. For a group, that step calls
// ElementToJson again for the members, so the nesting in the JSON follows the nesting in the
// chart.
QJsonArray pointJson(TPoint p)
{
    return QJsonArray{p.x, p.y};
}

// Writes a reference as the Id of its target and does not nest the target. A line and the element
// it is joined to point at each other, so following both would never end.
QJsonValue idOf(const TChartElement *e)
{
    return e ? QJsonValue(e->Id) : QJsonValue(QJsonValue::Null);
}

QJsonObject fontJson(const FontRecord &f)
{
    return QJsonObject{{"charset", f.Charset}, {"colour", qint64(f.FontColour)},
                       {"style", f.Style},     {"height", f.Height},
                       {"size", f.Size},       {"pitch", f.Pitch},
                       {"name", f.Name}};
}

// Describes the bitmap by its size in bytes and, where the header can be read, by its dimensions
// and bit depth. The pixels are not written. An empty or very short picture gets "bytes" alone.
QJsonObject pictureJson(const QByteArray &bmp)
{
    QJsonObject o{{"bytes", qint64(bmp.size())}};
    // 30 bytes are the 14-byte file header plus the first 16 bytes of the info header. The reads
    // below go no further: the last one takes two bytes at info + 14, which are bytes 28 and 29 of
    // the picture.
    if (bmp.size() >= 30) {
        const char *info = bmp.constData() + 14;
        const quint32 infoSize = qFromLittleEndian<quint32>(info);
        // A header size of 12 marks the old core header with unsigned 16-bit dimensions. From 40
        // on they are signed 32-bit values, and the height is negative for a bitmap stored
        // top-down. Any other size adds no dimensions.
        if (infoSize == 12) {
            o["width"] = qFromLittleEndian<quint16>(info + 4);
            o["height"] = qFromLittleEndian<quint16>(info + 6);
            o["bitCount"] = qFromLittleEndian<quint16>(info + 10);
        } else if (infoSize >= 40 && bmp.size() >= 14 + 16) {
            o["width"] = qFromLittleEndian<qint32>(info + 4);
            o["height"] = qFromLittleEndian<qint32>(info + 8);
            o["bitCount"] = qFromLittleEndian<quint16>(info + 14);
        }
    }
    return o;
}

void addClassFields(QJsonObject &o, const TChartElement &e)
{
    // The tag alone picks the static_cast, so ElementType must match the real class of the object.
    // A tag without a case leaves just the common fields.
    switch (e.ElementType) {
    case TChartElement::ShapeType:
        o["shapeKind"] = static_cast<const TChartShape &>(e).ShapeKind;
        break;
    case TChartElement::LineType: {
        const auto &l = static_cast<const TChartLine &>(e);
        o["start"] = pointJson(l.StartPoint);
        o["end"] = pointJson(l.EndPoint);
        o["startElement"] = idOf(l.StartElement);
        o["endElement"] = idOf(l.EndElement);
        break;
    }
    case TChartElement::TextType: {
        const auto &t = static_cast<const TChartText &>(e);
        o["text"] = t.Text;
        o["lines"] = QJsonArray::fromStringList(t.Lines);
        o["alignment"] = t.Alignment;
        o["wordWrap"] = t.WordWrap;
        o["textWidth"] = t.TextWidth;
        o["textOffset"] = pointJson(t.TextOffset);
        o["rotation"] = t.Rotation;
        QJsonArray corners;
        for (const TPoint &c : t.Corners)
            corners.append(pointJson(c));
        o["corners"] = corners;
        o["font"] = fontJson(t.Font);
        o["link"] = QJsonObject{{"databaseIndex", t.Link.DatabaseIndex},
                                {"tableName", t.Link.TableName},
                                {"recordId", t.Link.RecordId},
                                {"importFormat", t.Link.ImportFormat},
                                {"locked", t.Link.Locked}};
        break;
    }
    case TChartElement::GroupType: {
        QJsonArray members;
        for (const auto &m : static_cast<const TChartGroup &>(e).Members)
            members.append(ElementToJson(*m));
        o["members"] = members;
        break;
    }
    case TChartElement::ImageType: {
        const auto &i = static_cast<const TChartImage &>(e);
        o["pictureFile"] = i.PictureFile;
        o["picture"] = pictureJson(i.Picture);
        break;
    }
    case TChartElement::ArcType: {
        const auto &a = static_cast<const TChartArc &>(e);
        o["start"] = pointJson(a.StartPoint);
        o["end"] = pointJson(a.EndPoint);
        o["arcBounds"] = QJsonArray{a.ArcBounds.left, a.ArcBounds.top, a.ArcBounds.right,
                                    a.ArcBounds.bottom};
        o["straight"] = a.Straight;
        break;
    }
    default:
        break;
    }
}

QJsonObject settingsJson(const ChartSettings &s)
{
    return QJsonObject{
        {"margins", QJsonObject{{"left", s.LeftMargin},
                                {"top", s.TopMargin},
                                {"right", s.RightMargin},
                                {"bottom", s.BottomMargin},
                                {"footerDistance", s.FooterDistance}}},
        {"footerText", s.FooterText},
        {"includeRevision", s.IncludeRevision},
        {"withDate", s.WithDate},
        {"footerAlignment", s.FooterAlignment},
        {"includePageNumbers", s.IncludePageNumbers},
        {"pageNumberText", s.PageNumberText},
        {"pageNumberAlignment", s.PageNumberAlignment},
        {"paper", QJsonObject{{"index", s.PaperIndex},
                              {"name", s.PaperName},
                              {"width", s.PaperWidth},
                              {"height", s.PaperHeight}}},
        {"portrait", s.Portrait},
        {"autoUpdateText", s.AutoUpdateText},
        {"imageFolder", s.ImageFolder},
        {"grid", QJsonArray{s.GridX, s.GridY}},
        {"selectedPages", QJsonArray{s.SelPageLeft, s.SelPageTop, s.SelPageRight, s.SelPageBottom}},
    };
}

} // namespace

// The tag is the index into the names: 0 gives "shape", 5 gives "arc", and 6 or more gives
// "unknown". A further type needs changes here, in ChartCounts::PerType and in the bounds of
// CountElements and ChartToJson.
const char *ElementTypeName(quint8 type)
{
    static const char *const names[] = {"shape", "line", "text", "group", "image", "arc"};
    return type < 6 ? names[type] : "unknown";
}

// TopLevel is the size of the list itself, while the other counts also take in the members of
// groups. One group holding two lines gives TopLevel 1 and Total 3.
ChartCounts CountElements(const ElementList &list)
{
    ChartCounts c;
    c.TopLevel = int(list.size());
    ForEachElement(list, [&c](const TChartElement &e) {
        // An element with a tag beyond the array still counts in Total, which can therefore exceed
        // the sum of PerType.
        if (e.ElementType < 6)
            ++c.PerType[e.ElementType];
        ++c.Total;
        for (const TJoin &j : e.Joins)
            c.Joins += j.Line ? 1 : 0;
    });
    return c;
}

// A join without a line keeps its entry here, with a null "line", although CountElements leaves it
// out. The "joins" arrays can thus hold more entries than "joinCount" says.
QJsonObject ElementToJson(const TChartElement &e)
{
    QJsonArray joins;
    for (const TJoin &j : e.Joins)
        joins.append(QJsonObject{{"line", idOf(j.Line)}, {"atStart", j.AtStart}});
    QJsonObject o{
        {"type", QLatin1String(ElementTypeName(e.ElementType))},
        {"id", e.Id},
        {"brush", QJsonObject{{"colour", qint64(e.Brush.BrushColour)}, {"style", e.Brush.Style}}},
        {"fillColour", qint64(e.FillColour)},
        {"pen", QJsonObject{{"style", e.Pen.PenStyle},
                            {"width", e.Pen.PenWidth},
                            {"colour", qint64(e.Pen.PenColour)}}},
        {"left", e.Left},
        {"top", e.Top},
        {"width", e.Width},
        {"height", e.Height},
        {"visible", e.Visible},
        {"joins", joins},
    };
    // Inserts into the same object by key, so a class field named like a common one would replace
    // it. The width of a text goes under "textWidth" and leaves "width" intact.
    addClassFields(o, e);
    return o;
}

// fileVersion is passed through as the caller gives it. It is separate from "formatVersion", which
// numbers the layout of this JSON.
QJsonObject ChartToJson(const ChartDocument &doc, qint32 fileVersion)
{
    const ChartCounts c = CountElements(doc.Elements());
    QJsonObject counts;
    for (quint8 t = 0; t < 6; ++t)
        counts[QLatin1String(ElementTypeName(t))] = c.PerType[t];
    counts["total"] = c.Total;
    counts["topLevel"] = c.TopLevel;
    QJsonArray links;
    for (const TDBLink &l : doc.DatabaseLinks())
        links.append(QJsonObject{{"path", l.Path}, {"linkCount", l.LinkCount}, {"active", l.Active}});
    QJsonArray elements;
    for (const auto &e : doc.Elements())
        elements.append(ElementToJson(*e));
    return QJsonObject{
        {"format", "kinsheet-chart"},
        {"formatVersion", ChartJsonFormatVersion},
        {"version", fileVersion},
        {"settings", settingsJson(doc.Settings)},
        {"databaseLinks", links},
        {"counts", counts},
        {"joinCount", c.Joins},
        {"nextElementId", doc.NextElementId},
        {"elements", elements},
    };
}

} // namespace kinsheet
