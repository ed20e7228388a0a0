// Plain records shared by the chart elements: points, rectangles, pens, brushes, fonts and links.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kinsheet {

using Colour = quint32; // 0x00BBGGRR, or a system colour with the top byte 0xFF

constexpr Colour MixedColour = 0x1FFFFFFF;
constexpr qint32 MaxCoord = 2147470000;
constexpr qint32 NotDrawn = -2147483647;
// Logical units are pixels of a 96 dots-per-inch display.
constexpr int LogicalDpi = 96;
// How deep groups may nest; deeper streams are refused as corrupt, so that reading, copying and
// freeing a chart never recurse without bound.
constexpr int MaxGroupNesting = 1000;

struct TPoint
{
    qint32 x = 0;
    qint32 y = 0;
    bool operator==(const TPoint &) const = default;
};

struct TRect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    bool operator==(const TRect &) const = default;
};

enum PenStyle : quint8 {
    PenSolid = 0,
    PenDash = 1,
    PenDot = 2,
    PenDashDot = 3,
    PenDashDotDot = 4,
    PenClear = 5,
    PenDouble = 6,
    PenBullet = 7,
    PenSquare = 8,
};

struct PenRecord
{
    quint8 PenStyle = 0;
    qint32 PenWidth = 0;
    Colour PenColour = 0;
    bool operator==(const PenRecord &) const = default;
};

enum BrushStyle : quint8 {
    BrushSolid = 0,
    BrushClear = 1,
    BrushHorizontal = 2,
    BrushVertical = 3,
    BrushFDiagonal = 4,
    BrushBDiagonal = 5,
    BrushCross = 6,
    BrushDiagCross = 7,
};

struct BrushRecord
{
    Colour BrushColour = 0x00FFFFFF; // the platform default brush: solid white
    quint8 Style = BrushSolid;
    bool operator==(const BrushRecord &) const = default;
};

enum FontStyleBit : quint8 { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };

// A font as chart files store it. Height follows the platform rule: negative = character height
// in pixels at the logical resolution. Size is in points.
struct FontRecord
{
    Colour FontColour = 0;
    qint32 Height = -11;
    qint32 Size = 8;
    quint8 Charset = 1;
    quint8 Style = 0;
    quint8 Pitch = 0;
    QString Name = QStringLiteral("Arial");
    bool operator==(const FontRecord &) const = default;

    // Sets the size in points and the height that follows from it at the logical resolution.
    void setSize(qint32 points);
    // Sets the height and the size that follows from it.
    void setHeight(qint32 height);
};

// The database link of a text element.
struct TTreeLink
{
    QString TableName; // "tblIR", "tblMR" or "tblER"
    QString ImportFormat; // the field template that generates the text
    qint32 DatabaseIndex = -1; // -1 = the current database
    qint32 RecordId = 0; // the linked record in that table
    bool Locked = true;

    TTreeLink() = default;
    TTreeLink(qint32 index, const QString &table, qint32 record, const QString &format, bool locked)
        : TableName(table), ImportFormat(format), DatabaseIndex(index), RecordId(record), Locked(locked)
    {
    }
    bool operator==(const TTreeLink &) const = default;
};

// A family file that text elements of the chart are linked to.
struct TDBLink
{
    QString Path;
    qint32 LinkCount = 0;
    bool Active = false;
    bool operator==(const TDBLink &) const = default;
};

} // namespace kinsheet
