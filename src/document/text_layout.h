// Text measurement for text elements: rotation arithmetic, the line breaker of the in-place
// editor, the layouter that gives a text element its lines, box and corners, and rotated drawing.
#pragma once

#include "element_context.h"
#include "font_mapping.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

class QPaintDevice;
class QPainter;
class QPoint;

namespace kinsheet {

// Turns point about pivot by angle radians (clockwise on the y-down screen) and rounds half away
// from zero. An angle of exactly 0 returns the point untouched.
TPoint RotatePoint(TPoint pivot, TPoint point, double angle);
// The same, but empty when the result is not a finite 32-bit point, so that callers can keep
// their previous geometry instead of a clamped one.
std::optional<TPoint> TryRotatePoint(TPoint pivot, TPoint point, double angle);

// The angle all rotation arithmetic uses for a rotation in tenths of a degree counter-clockwise.
inline double RotationAngle(qint16 rotation)
{
    return (3600.0 - rotation) / 572.96;
}

// Breaks text into display lines the way a multi-line edit control does whose lines have width
// pixels of room. Explicit line breaks ("\r\n", "\n", "\r") always end a line. With wrap, lines
// are filled greedily word by word: a run of spaces at a break stays at the end of the line it
// ends and is not counted against the width, and a word wider than a whole line is broken
// between characters. An empty text is one empty line; a text ending in a line break has an
// empty last line.
QStringList BreakLines(const QString &text, const QFontMetrics &metrics, int width, bool wrap);

// The width of a line as it is drawn: its trailing spaces take no room.
int LineWidth(QStringView line, const QFontMetrics &metrics);

// Lays text elements out with their own fonts at the stored size (logical units), measured on a
// fixed device so that layout does not depend on the screen. Fonts are resolved once per
// distinct font record, since charts repeat a handful of fonts over thousands of texts.
class FontTextLayouter final : public TextLayouter
{
public:
    explicit FontTextLayouter(const QPaintDevice &device);
    FontTextLayouter();
    ~FontTextLayouter() override;

    void Layout(TChartText &text) override;
    qint32 LineHeight(const FontRecord &font) override;

private:
    struct Measure
    {
        QFontMetrics metrics;
        int lineSpacing, descent;
        bool additive; // advances is exact for Latin-1 text
        std::array<qint16, 256> advances;
    };

    const Measure &measure(const FontRecord &font);

    const QPaintDevice &m_device;
    std::unordered_map<FontKey, std::unique_ptr<Measure>, FontKeyHash> m_cache;
    const FontKey *m_lastKey = nullptr;
    const Measure *m_last = nullptr;
};

// Size of the in-place editor for its text: without wrap it widens to the widest line (at least
// ten "W"s) plus one "W" of room for the caret; with wrap it keeps width. The height holds every
// line, an empty line after a final line break included, plus the frame.
struct EditorDimensions
{
    int width, height;
};
EditorDimensions CalcDimensions(const QString &text, const QFont &font, bool wrap, int width,
                                const QPaintDevice &device);

// Draws text with its top-left at the given point, turned counter-clockwise by escapement tenths
// of a degree about that point, in the painter's font and pen.
void DrawRotatedText(QPainter &painter, const QString &text, qint16 escapement, QPoint at);

} // namespace kinsheet
