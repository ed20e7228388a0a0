// What Repeat format applies again: the values of the last format command of each kind, and the
// palette's last line and fill colours (which the line style dialog also starts from).
#pragma once

#include "document/chart_types.h"

#include <QString>
#include <optional>

namespace kinsheet {

// What the last format command was (LastFormat), for Repeat format.
enum FormatKind : int {
    FormatNone = 0,
    FormatFont = 1,
    FormatTextAlign = 2,
    FormatWordWrap = 3,
    FormatLineStyle = 4,
    FormatLineStyleColour = 5,
    FormatPattern = 6,
    FormatLineColour = 7,
    FormatFillColour = 8,
    FormatRotation = 9,
};

// A font as the font dialog leaves it: what the user did not set stays empty, and every text
// keeps its own value there.
struct FontChoice
{
    std::optional<QString> Face;
    std::optional<qint32> Size; // points
    std::optional<Colour> FontColour;
    std::optional<quint8> Weight; // FontBold and FontItalic bits
    std::optional<bool> Underline, StrikeOut;
    bool operator==(const FontChoice &) const = default;
};

// The values Repeat format applies again; the colours are the palette's last ones.
struct RememberedFormat
{
    FontChoice Font;
    quint8 Alignment = 0;
    bool WordWrap = false;
    quint8 PenStyle = 0;
    qint32 PenWidth = 1;
    int Pattern = 8;
    qint16 Rotation = 0;
    Colour LineColour = 0;
    Colour FillColour = 0xFFFFFF;
};

} // namespace kinsheet
