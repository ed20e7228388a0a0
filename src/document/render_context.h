// What every Draw receives: the painter, the one device mapping in force, the clip rectangle and
// the switches of the output. The painter's own transform stays identity: device coordinates are
// computed here with half-away-from-zero rounding, so the pixel rules are the same everywhere.
#pragma once

#include "element_context.h"
#include "font_mapping.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

class QPainter;
class QPaintDevice;

namespace kinsheet {

class PictureSource;

enum class OutputKind { Screen, Printer, Pdf, Metafile, Bitmap };

// The mapping while printing or exporting: an origin in logical units, logical units per device
// unit, and a device offset.
struct OutputTransform
{
    double OriginX = 0, OriginY = 0;
    double ScaleX = 1, ScaleY = 1;
    qint32 OffsetX = 0, OffsetY = 0;
};

// Exactly one of the screen transform and the output transform, as the caller chose it.
class DeviceMapping
{
public:
    static DeviceMapping screen(const ViewTransform &view);
    static DeviceMapping output(const OutputTransform &out);

    qint32 x(qint32 logicalX) const;
    qint32 y(qint32 logicalY) const;
    QPoint point(TPoint p) const { return {x(p.x), y(p.y)}; }
    // A length in logical units as device units: divided by the scale and rounded.
    qint32 width(double logical) const { return RoundHalfAway(logical / m_sx); }
    qint32 height(double logical) const { return RoundHalfAway(logical / m_sy); }
    double scaleX() const { return m_sx; }
    double scaleY() const { return m_sy; }
    bool isScreen() const { return m_screen; }
    // The logical point at a device point (the inverse, rounded).
    TPoint logical(QPoint device) const;

private:
    bool m_screen = true;
    double m_ox = 0, m_oy = 0, m_sx = 1, m_sy = 1;
    qint32 m_dx = 0, m_dy = 0;
};

// Fonts resolved once per paint: building a QFont and its metrics for every text of a chart
// would cost more than drawing the text.
class TextFontCache
{
public:
    struct Entry
    {
        QFont deviceFont;
        QFontMetrics deviceMetrics;
        qint32 layoutLineSpacing; // on the measuring device, in logical units
    };
    const Entry &get(const FontRecord &font, double scaleY, bool printing,
                     const QPaintDevice &measuring, const QPaintDevice *device);

private:
    QHash<FontKey, std::shared_ptr<Entry>> m_entries;
    double m_scale = 0;
    bool m_printing = false;
    const QPaintDevice *m_device = nullptr;
};

struct RenderContext
{
    QPainter *painter = nullptr;
    DeviceMapping mapping;
    QRect clip; // device units; lines are clipped to it before they are drawn
    bool patternedLines = true;
    OutputKind kind = OutputKind::Screen;
    bool displayImages = true;
    bool fullSizeImages = false; // PDF with full-sized images
    QString imageFolder;
    // Text is measured on this device (96 dots per inch), so layout agrees everywhere.
    const QPaintDevice *measuringDevice = nullptr;
    int handleSize = 7; // for the selection markers
    bool markSelection = false; // more than one element is selected
    PictureSource *pictures = nullptr; // loads full-sized picture files
    QString placeholderText = QStringLiteral("(Image)"); // shown for pictures while hidden
    TextFontCache fonts;

    bool onScreen() const { return kind == OutputKind::Screen; }
    bool printing() const { return kind == OutputKind::Printer || kind == OutputKind::Pdf; }
};

// Loads a picture file (the full-sized picture of a picture element).
class PictureSource
{
public:
    virtual ~PictureSource() = default;
    virtual QImage load(const QString &path) = 0;
};

} // namespace kinsheet
