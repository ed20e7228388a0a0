// The paint engine behind EmfPaintDevice: QPainter's calls as metafile records. The engine takes
// the painter's transform itself, so rotated text keeps its font and escapement instead of being
// turned into outlines, and axis-aligned rectangles, rounded rectangles and ellipses keep their
// own records.
#include "emf_paint_device.h"

#include "base/rounding.h"
#include "document/chart_types.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPixmap>
#include <QtMath>
#include <optional>

namespace kinsheet {

namespace {

// Rounds the edges, not the size, so rectangles that share an edge still share it on the device.
// With left 10.4 and width 5.2 the edges round to 10 and 16, giving a width of 6, where rounding
// the width alone would give 5 and leave a gap before a neighbour starting at 15.6.
QRect deviceRect(const QRectF &r)
{
    const qint32 left = RoundHalfAway(r.left()), top = RoundHalfAway(r.top());
    return QRect(left, top, RoundHalfAway(r.right()) - left, RoundHalfAway(r.bottom()) - top);
}

QPolygon devicePolygon(const QPolygonF &polygon)
{
    QPolygon points;
    points.reserve(polygon.size());
    for (const QPointF &p : polygon)
        points << QPoint(RoundHalfAway(p.x()), RoundHalfAway(p.y()));
    return points;
}

// The result reaches logbrush_set through EmfBrush::hatch, so the numbers have to stay in the
// order of the metafile's hatch styles. A result of -1 means the style is no hatch, and
// brushRecord goes on to the gradient and solid cases.
int hatchOf(Qt::BrushStyle style)
{
    switch (style) {
    case Qt::HorPattern:
        return 0;
    case Qt::VerPattern:
        return 1;
    case Qt::FDiagPattern:
        return 2;
    case Qt::BDiagPattern:
        return 3;
    case Qt::CrossPattern:
        return 4;
    case Qt::DiagCrossPattern:
        return 5;
    default:
        return -1;
    }
}

// The rectangle and corner radii when a path is exactly what QPainterPath::addRoundedRect makes,
// which is how QPainter hands rounded rectangles to an engine.
std::optional<std::pair<QRectF, QSizeF>> roundedRectangleOf(const QPainterPath &path)
{
    // One move and four corner curves of three elements each make 13; up to four straight sides
    // between the corners bring it to 17. Any other count cannot be a rounded rectangle.
    const int count = path.elementCount();
    if (count < 13 || count > 17 || path.elementAt(0).type != QPainterPath::MoveToElement
        || path.elementAt(1).type != QPainterPath::CurveToElement)
        return std::nullopt;
    const QRectF box = path.boundingRect();
    // addRoundedRect starts on the left edge just below the top-left corner, and its first curve
    // ends on the top edge. For a box at (10, 20) with radii of 5, element 0 is (10, 25) and
    // element 3 is (15, 20), so both differences give 5.
    const qreal rx = path.elementAt(3).x - box.left();
    const qreal ry = path.elementAt(0).y - box.top();
    if (rx <= 0 || ry <= 0)
        return std::nullopt;
    // The radii read above are only a guess until the same path built from them agrees element by
    // element, within a thousandth. A path that merely begins like a rounded rectangle is turned
    // down here and drawn as a general path.
    QPainterPath probe;
    probe.addRoundedRect(box, rx, ry);
    if (probe.elementCount() != count)
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element &a = path.elementAt(i), &b = probe.elementAt(i);
        if (a.type != b.type || std::abs(a.x - b.x) > 1e-3 || std::abs(a.y - b.y) > 1e-3)
            return std::nullopt;
    }
    // The metafile's record wants the width and height of the whole corner ellipse, hence twice
    // the radii.
    return std::pair {box, QSizeF(2 * rx, 2 * ry)};
}

} // namespace

class EmfPaintEngine final : public QPaintEngine
{
public:
    // AllFeatures makes QPainter hand over shapes in its own coordinates instead of emulating the
    // transform, so each drawing method has to apply m_transform itself. Writer and device are
    // kept by reference and must outlive the engine.
    EmfPaintEngine(EmfWriter &writer, const QPaintDevice &device)
        : QPaintEngine(AllFeatures)
        , m_writer(writer)
        , m_device(device)
    {
    }

    bool begin(QPaintDevice *) override
    {
        setActive(true);
        return true;
    }
    bool end() override
    {
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override;

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawRects(const QRectF *rects, int count) override;
    void drawLines(const QLineF *lines, int count) override;
    void drawEllipse(const QRectF &r) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;

private:
    // True for shifts, scales and mirroring, where a mapped rectangle is still an upright one. A
    // quarter turn counts as a rotation and is not included.
    bool axisAligned() const { return m_transform.type() <= QTransform::TxScale; }
    // The factor by which the transform changes lengths on average, used for pen widths and text
    // heights. A rotation gives 1, and scaling by 2 and 8 gives the square root of 16, which is 4.
    double lengthScale() const { return std::sqrt(std::abs(m_transform.determinant())); }
    void usePenAndBrush(bool withBrush = true);
    EmfPen penRecord() const;
    EmfBrush brushRecord() const;
    void applyClip(const QPaintEngineState &state);

    EmfWriter &m_writer;
    const QPaintDevice &m_device;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    // The clip in device coordinates. No value means no clipping, while an empty region hides
    // everything, so the two must stay distinct when passed to setClip.
    std::optional<QRegion> m_clip;
};

void EmfPaintEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags dirty = state.state();
    // The transform has to be taken over before the clip is handled, because applyClip maps a new
    // clip with m_transform. The other order would place the clip with the previous transform.
    if (dirty & DirtyTransform)
        m_transform = state.transform();
    if (dirty & DirtyPen)
        m_pen = state.pen();
    if (dirty & DirtyBrush)
        m_brush = state.brush();
    if (dirty & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled))
        applyClip(state);
}

void EmfPaintEngine::applyClip(const QPaintEngineState &state)
{
    const DirtyFlags dirty = state.state();
    std::optional<QRegion> clip = m_clip;
    if (dirty & (DirtyClipRegion | DirtyClipPath)) {
        const Qt::ClipOperation op = state.clipOperation();
        QRegion area;
        // The path is mapped and rounded to device pixels at once, so a later change of transform
        // does not move a clip that is already set.
        if (dirty & DirtyClipPath)
            area = QRegion(m_transform.map(state.clipPath()).toFillPolygon().toPolygon());
        else
            area = m_transform.map(state.clipRegion());
        if (op == Qt::NoClip)
            clip.reset();
        else if (op == Qt::IntersectClip && clip)
            clip = clip->intersected(area);
        else
            clip = area;
    } else if (!state.isClipEnabled()) {
        clip.reset();
    }
    // Comparing first keeps the metafile free of clip records that change nothing.
    if (clip == m_clip)
        return;
    m_clip = clip;
    m_writer.setClip(m_clip ? &*m_clip : nullptr);
}

EmfPen EmfPaintEngine::penRecord() const
{
    EmfPen pen;
    if (m_pen.style() == Qt::NoPen || m_pen.brush().style() == Qt::NoBrush
        || m_pen.color().alpha() == 0) {
        pen.kind = EmfPen::Null;
        return pen;
    }
    // A width of 0 marks the cosmetic pen that penStyleOf looks for, so any other pen is kept at 1
    // or more even when scaling rounds it down to 0.
    const bool cosmetic = m_pen.isCosmetic() || m_pen.widthF() == 0;
    pen.width = cosmetic ? 0 : std::max(1, RoundHalfAway(m_pen.widthF() * lengthScale()));
    pen.colour = m_pen.color().rgba();
    pen.cap = m_pen.capStyle();
    pen.join = m_pen.joinStyle();
    if (m_pen.style() != Qt::SolidLine) {
        // Qt counts dashes in pen widths; the metafile in device units.
        pen.kind = EmfPen::Dashed;
        // A cosmetic pen has width 0 here, so its dashes are counted in single pixels. A pen 3
        // units wide with the pattern 4, 2 gives dashes of 12 and gaps of 6.
        const double unit = std::max(1, pen.width);
        for (qreal d : m_pen.dashPattern())
            pen.dashes << quint32(std::max(1, RoundHalfAway(d * unit)));
    }
    return pen;
}

// Without a visible brush the default-constructed EmfBrush is returned, which setBrush and
// drawPath treat as no fill. Dense patterns and textures have no case of their own and end as a
// solid fill in the brush's colour.
EmfBrush EmfPaintEngine::brushRecord() const
{
    EmfBrush brush;
    const Qt::BrushStyle style = m_brush.style();
    if (style == Qt::NoBrush || m_brush.color().alpha() == 0)
        return brush;
    brush.colour = m_brush.color().rgba();
    const int hatch = hatchOf(style);
    if (hatch >= 0) {
        brush.kind = EmfBrush::Hatched;
        brush.hatch = hatch;
    } else if (style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
               || style == Qt::ConicalGradientPattern) {
        // The device has no gradients: the colour where the gradient starts.
        brush.kind = EmfBrush::Solid;
        const QGradientStops stops = m_brush.gradient()->stops();
        if (!stops.isEmpty())
            brush.colour = stops.first().second.rgba();
    } else {
        brush.kind = EmfBrush::Solid;
    }
    return brush;
}

// Called before each shape is written. Both records are built anew from the painter's state, and
// the writer drops them when they equal what is already selected.
void EmfPaintEngine::usePenAndBrush(bool withBrush)
{
    m_writer.setPen(penRecord());
    m_writer.setBrush(withBrush ? brushRecord() : EmfBrush());
}

void EmfPaintEngine::drawRects(const QRectF *rects, int count)
{
    usePenAndBrush();
    for (int i = 0; i < count; ++i) {
        if (axisAligned())
            m_writer.rectangle(deviceRect(m_transform.mapRect(rects[i])));
        else
            m_writer.polygon(devicePolygon(m_transform.map(QPolygonF(rects[i]))));
    }
}

void EmfPaintEngine::drawLines(const QLineF *lines, int count)
{
    usePenAndBrush(false);
    for (int i = 0; i < count; ++i) {
        const QLineF line = m_transform.map(lines[i]);
        m_writer.polyline(devicePolygon(QPolygonF {line.p1(), line.p2()}));
    }
}

void EmfPaintEngine::drawEllipse(const QRectF &r)
{
    if (!axisAligned()) {
        // A turned ellipse has no record of its own, so it goes out as curves. drawPath sets pen
        // and brush itself, which is why this branch returns before usePenAndBrush.
        QPainterPath path;
        path.addEllipse(r);
        drawPath(path);
        return;
    }
    usePenAndBrush();
    m_writer.ellipse(deviceRect(m_transform.mapRect(r)));
}

void EmfPaintEngine::drawPath(const QPainterPath &path)
{
    usePenAndBrush();
    if (axisAligned()) {
        if (const auto rounded = roundedRectangleOf(path)) {
            const QRect box = deviceRect(m_transform.mapRect(rounded->first));
            // A mirroring transform has a negative scale, while a corner size must be positive: a
            // corner 10 wide under a scale of -2 becomes 20.
            const QSizeF corner(rounded->second.width() * std::abs(m_transform.m11()),
                                rounded->second.height() * std::abs(m_transform.m22()));
            m_writer.roundRectangle(
                box, QSize(RoundHalfAway(corner.width()), RoundHalfAway(corner.height())));
            return;
        }
    }
    // Built again only to learn whether there is anything to stroke or fill. These flags also
    // decide in EmfWriter::path whether an open figure may take the route without a path.
    const EmfPen pen = penRecord();
    const EmfBrush brush = brushRecord();
    m_writer.path(m_transform.map(path), pen.kind != EmfPen::Null, brush.kind != EmfBrush::Null);
}

void EmfPaintEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode)
{
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << points[i];
    const QPolygon device = devicePolygon(m_transform.map(polygon));
    if (mode == PolylineMode) {
        usePenAndBrush(false);
        m_writer.polyline(device);
        return;
    }
    usePenAndBrush();
    // The painter's mode decides how a polygon crossing itself is filled; anything but WindingMode
    // uses the odd-even rule. It has to be set before the polygon record, which is filled by the
    // mode then in force.
    m_writer.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    m_writer.polygon(device);
}

void EmfPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

void EmfPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                               Qt::ImageConversionFlags)
{
    // A turned picture is drawn upright into the rectangle it covers.
    m_writer.stretchImage(deviceRect(m_transform.mapRect(r)), image, sr.toAlignedRect());
}

void EmfPaintEngine::drawTextItem(const QPointF &p, const QTextItem &item)
{
    const QString text = item.text();
    if (text.isEmpty())
        return;
    const QFont font = item.font();
    const double scale = lengthScale();
    // The direction of the transformed x axis, which is the direction the text runs in.
    const double angle = qRadiansToDegrees(std::atan2(m_transform.m12(), m_transform.m11()));
    EmfFont record;
    const QStringList families = font.families();
    // The record holds a single face name, so only the first family of the list is kept.
    record.face = families.isEmpty() ? font.family() : families.first();
    // A font sized in points has no pixel size and is converted by the logical resolution: 12
    // points at 96 dots per inch are 16 pixels, and a scale of 1.5 then makes the height 24.
    const double pixels
        = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_device.logicalDpiY() / 72;
    record.height = std::max(1, RoundHalfAway(pixels * scale));
    // Qt turns clockwise on a page whose y axis points down; escapements turn the other way.
    record.escapement = ((RoundHalfAway(-angle * 10) % 3600) + 3600) % 3600;
    record.weight = font.weight();
    record.italic = font.italic();
    record.fixedPitch = font.fixedPitch();
    // Underline and strike-out are drawn by the painter as lines after the text.
    m_writer.setFont(record);
    m_writer.setTextColour(m_pen.color().rgb());

    // Each character's advance on the measuring resolution, rounded along the line so that the
    // run ends where the painter's layout ends it.
    const QFontMetricsF metrics(font, &m_device);
    QList<qint32> advances;
    advances.reserve(text.size());
    double along = 0;
    qint32 placed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        along += metrics.horizontalAdvance(text.mid(i, pair ? 2 : 1));
        // Rounding the running total keeps errors from adding up. Three characters of 5.4 end at
        // 5, 11 and 16, so the advances are 5, 6 and 5; rounding each alone would give 15 in all.
        const qint32 end = RoundHalfAway(along * scale);
        advances << end - placed;
        placed = end;
        // The list needs one entry for each UTF-16 unit, so the first half of a surrogate pair
        // carries the whole advance and the second half gets 0.
        if (pair) {
            advances << 0;
            ++i;
        }
    }
    const QPointF origin = m_transform.map(p);
    // The point given is on the baseline, so the box starts the ascent above it. The mapped box is
    // grown to whole pixels and only serves as the record's bounds.
    const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    m_writer.text(QPoint(RoundHalfAway(origin.x()), RoundHalfAway(origin.y())), text, advances,
                  m_transform.mapRect(box).toAlignedRect());
}

// The members are initialised in the order of their declaration, which this list relies on: the
// writer needs m_dotsPerInch and the engine needs the writer. On destruction the engine goes
// first, before the writer it refers to.
EmfPaintDevice::EmfPaintDevice(QSize pixels, double dotsPerInch, const QString &description)
    : m_size(pixels)
    , m_dotsPerInch(dotsPerInch > 0 ? dotsPerInch : LogicalDpi)
    , m_writer(std::make_unique<EmfWriter>(pixels, m_dotsPerInch, description))
    , m_engine(std::make_unique<EmfPaintEngine>(*m_writer, *this))
{
}

// Defined here, where EmfPaintEngine is complete; the header only declares it, and the unique_ptr
// could not delete it there.
EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine *EmfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

// Works once: finish closes the writer, a second call gives an empty array, and anything painted
// afterwards is discarded.
QByteArray EmfPaintDevice::metafile()
{
    return m_writer->finish();
}

QString EmfPaintDevice::errorString() const
{
    return m_writer->errorString();
}

int EmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // A width of 960 pixels at 96 dots per inch is 254 mm.
        return RoundHalfAway(m_size.width() * 25.4 / m_dotsPerInch);
    case PdmHeightMM:
        return RoundHalfAway(m_size.height() * 25.4 / m_dotsPerInch);
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 24;
    // Fonts in points are measured by the logical resolution, so it stays fixed while the physical
    // one below follows the constructor's argument. Mixing the two would change text sizes with
    // the display described.
    case PdmDpiX:
    case PdmDpiY:
        return LogicalDpi;
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return RoundHalfAway(m_dotsPerInch);
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace kinsheet
