// Enhanced metafile records through libUEMF, gathered into one buffer.
#include "emf_writer.h"

#include "base/rounding.h"

#include <uemf.h>

#include <QPainter>
#include <cstddef>
#include <cstring>

namespace kinsheet {

namespace {

// Far beyond any chart picture, and well inside the 32-bit sizes of the format.
constexpr qint64 MaxMetafileBytes = qint64(1) << 30;

// The reference device the header names: a screen of 1920 x 1440 pixels at the pixels' size.
constexpr int ReferenceWidth = 1920, ReferenceHeight = 1440;

// The metafile's colour has no alpha, so whatever the QRgb holds there is dropped.
U_COLORREF colourRef(QRgb c)
{
    return colorref3_set(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
}

// The right and bottom edges lie one past the last pixel, as the drawing and clip records expect.
// A box 10 wide at 0 runs from 0 to 10, where QRect::right() would give 9.
U_RECTL rectOf(const QRect &r)
{
    return rectl_set(point32_set(r.left(), r.top()),
                     point32_set(r.left() + r.width(), r.top() + r.height()));
}

// Unlike rectOf, this gives inclusive bounds: the right and bottom values are the largest
// coordinates among the points themselves.
U_RECTL boundsOf(const QPolygon &points)
{
    const QRect b = points.boundingRect();
    return rectl_set(point32_set(b.left(), b.top()), point32_set(b.right(), b.bottom()));
}

std::vector<U_POINTL> pointsOf(const QPolygon &polygon)
{
    std::vector<U_POINTL> points;
    points.reserve(size_t(polygon.size()));
    for (const QPoint &p : polygon)
        points.push_back(point32_set(p.x(), p.y()));
    return points;
}

uint32_t penStyleOf(const EmfPen &pen)
{
    // Caps and joins belong to geometric pens only, so a cosmetic pen returns before they are
    // added.
    if (pen.width == 0)
        return U_PS_COSMETIC | (pen.kind == EmfPen::Dashed ? U_PS_USERSTYLE : U_PS_SOLID);
    uint32_t style = U_PS_GEOMETRIC | (pen.kind == EmfPen::Dashed ? U_PS_USERSTYLE : U_PS_SOLID);
    switch (pen.cap) {
    case Qt::FlatCap:
        style |= U_PS_ENDCAP_FLAT;
        break;
    case Qt::SquareCap:
        style |= U_PS_ENDCAP_SQUARE;
        break;
    default:
        style |= U_PS_ENDCAP_ROUND;
        break;
    }
    switch (pen.join) {
    case Qt::RoundJoin:
        style |= U_PS_JOIN_ROUND;
        break;
    case Qt::BevelJoin:
        style |= U_PS_JOIN_BEVEL;
        break;
    default:
        style |= U_PS_JOIN_MITER;
        break;
    }
    return style;
}

// The UTF-16 units of a text as the records store them.
std::vector<uint16_t> utf16Of(const QString &text)
{
    // One unit more than the text stays zero and ends the string. Callers that need the length
    // without it must take text.size(), not the size of this vector.
    std::vector<uint16_t> units(size_t(text.size()) + 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i)
        units[size_t(i)] = text.at(i).unicode();
    return units;
}

// Header fields are patched in the host's order, like the records libUEMF makes.
template<typename T> void patch(QByteArray &data, size_t offset, T value)
{
    std::memcpy(data.data() + offset, &value, sizeof value);
}

// Whether some figure of the path ends away from where it began.
bool hasOpenFigure(const QPainterPath &path)
{
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element &e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            // The element before a move is the end of the previous figure, since a curve's last
            // stored element is its end point. A figure made of a move alone ends at its start and
            // does not count as open.
            if (i > 0 && QPointF(path.elementAt(i - 1)) != start)
                return true;
            start = e;
        }
    }
    // The last figure has no move after it and is checked here.
    return path.elementCount() > 1 && QPointF(path.elementAt(path.elementCount() - 1)) != start;
}

} // namespace

QSize EmfWriter::frameSize(QSize pixels, double dotsPerInch)
{
    const double hundredthsPerPixel = 2540.0 / dotsPerInch;
    return {RoundHalfAway(pixels.width() * hundredthsPerPixel) + 2,
            RoundHalfAway(pixels.height() * hundredthsPerPixel) + 2};
}

EmfWriter::EmfWriter(QSize pixels, double dotsPerInch, const QString &description)
{
    if (dotsPerInch <= 0)
        dotsPerInch = 96;
    const QSize frame = frameSize(pixels, dotsPerInch);
    // The bounds include their last pixel, hence the minus one; a picture 100 wide runs from 0 to
    // 99. The frame beside them is in hundredths of a millimetre.
    const U_RECTL bounds
        = rectl_set(point32_set(0, 0), point32_set(pixels.width() - 1, pixels.height() - 1));
    const U_RECTL frameRect
        = rectl_set(point32_set(0, 0), point32_set(frame.width(), frame.height()));
    const double mmPerPixel = 25.4 / dotsPerInch;
    const U_SIZEL device = sizel_set(ReferenceWidth, ReferenceHeight);
    const U_SIZEL millimetres = sizel_set(RoundHalfAway(ReferenceWidth * mmPerPixel),
                                          RoundHalfAway(ReferenceHeight * mmPerPixel));
    // The program's name and the picture's title, each ended by a null, and a final null.
    QString text = QStringLiteral("Kinsheet");
    text += QChar(0);
    text += description;
    text += QChar(0);
    // utf16Of adds the final null. A description of "A" gives 8 + 1 + 1 + 1 + 1 = 12 units.
    std::vector<uint16_t> units = utf16Of(text);
    // The header has to be the first record, because finish patches its fields at offsets counted
    // from the start of m_data.
    append(U_EMRHEADER_set(bounds, frameRect, nullptr, U_CBSTR(units.size()), units.data(), device,
                           millimetres, 0));
    if (failed())
        return;
    // The micrometre size gives readers the pixel size without the millimetres' rounding.
    const size_t micrometres = offsetof(U_EMRHEADER, szlMicrometers);
    if (size_t(m_data.size()) >= micrometres + 8) {
        // At 120 dots per inch the reference width is 406.4 mm. The millimetre field can only hold
        // 406, while this one holds 406400.
        patch(m_data, micrometres, quint32(RoundHalfAway(ReferenceWidth * mmPerPixel * 1000)));
        patch(m_data, micrometres + 4, quint32(RoundHalfAway(ReferenceHeight * mmPerPixel * 1000)));
    }
    append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    // With a transparent background the gaps in dashes and hatches and the space around letters
    // show what was drawn before.
    append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    // Text is placed by the left end of its baseline, which is the point text() receives, and
    // drawing it does not move the current position.
    append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT | U_TA_NOUPDATECP));
    // setFillRule writes only on a change, so m_fillRule has to start out as the rule set here.
    append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
    append(U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));
}

EmfWriter::~EmfWriter() = default;

// The first reason is kept, since later ones tend to follow from it. The records gathered so far
// are dropped because a partial metafile is of no use, and finish then returns nothing.
void EmfWriter::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    m_data.clear();
}

// Takes ownership of a record allocated with malloc and frees it on every path. Null stands for a
// failed allocation, so callers can pass a library result on unchecked. After a failure or after
// finish, records are freed and ignored, which lets the drawing methods carry on without testing
// for errors.
void EmfWriter::append(char *record)
{
    if (!record) {
        if (!failed())
            fail(QStringLiteral("There is not enough memory for the metafile."));
        return;
    }
    if (failed() || m_finished) {
        std::free(record);
        return;
    }
    // Each record starts with its type and its size in bytes; the size read here says how much to
    // copy.
    U_EMR header;
    std::memcpy(&header, record, sizeof header);
    if (m_data.size() + qint64(header.nSize) > MaxMetafileBytes) {
        std::free(record);
        fail(
            QStringLiteral("The metafile would be larger than %1 MB.").arg(MaxMetafileBytes >> 20));
        return;
    }
    m_data.append(record, qsizetype(header.nSize));
    std::free(record);
    // Counts only records that really entered the buffer, as the header must state their exact
    // number.
    ++m_records;
}

// Reuses the handle freed last before taking a new number, which keeps the handle table small. The
// setters take the new handle before releasing the old one, so pens that change alone alternate
// between two handles, such as 1, 2, 1.
quint32 EmfWriter::newHandle()
{
    if (!m_freeHandles.isEmpty())
        return m_freeHandles.takeLast();
    return m_nextHandle++;
}

void EmfWriter::select(quint32 handle)
{
    append(U_EMRSELECTOBJECT_set(handle));
}

void EmfWriter::release(quint32 handle)
{
    // Handle 0 means that no created object was selected, either at the start or after a stock
    // object, which must not be deleted.
    if (handle == 0)
        return;
    append(U_EMRDELETEOBJECT_set(handle));
    m_freeHandles.append(handle);
}

void EmfWriter::setPen(const EmfPen &pen)
{
    if (m_havePen && pen == m_pen)
        return;
    // The old pen is remembered and released only after the new one is selected, because an object
    // should not be deleted while it is still in use. setBrush and setFont keep the same order.
    const quint32 previous = m_penHandle;
    m_penHandle = 0;
    if (pen.kind == EmfPen::Null) {
        select(U_NULL_PEN);
    } else {
        std::vector<U_STYLEENTRY> entries;
        if (pen.kind == EmfPen::Dashed) {
            for (quint32 d : pen.dashes)
                entries.push_back(std::max<quint32>(1, d));
            if (entries.size() % 2)
                entries.push_back(entries.back());
        }
        // A cosmetic pen is stored with width 0 here but must be written with width 1; the style
        // from penStyleOf tells the two kinds apart.
        PU_EXTLOGPEN logPen = extlogpen_set(
            penStyleOf(pen), uint32_t(std::max(1, pen.width)), U_BS_SOLID, colourRef(pen.colour), 0,
            U_NUM_STYLEENTRY(entries.size()), entries.empty() ? nullptr : entries.data());
        if (!logPen) {
            append(nullptr);
            return;
        }
        m_penHandle = newHandle();
        append(U_EMREXTCREATEPEN_set(m_penHandle, nullptr, 0, nullptr, logPen));
        std::free(logPen);
        select(m_penHandle);
    }
    release(previous);
    m_pen = pen;
    m_havePen = true;
}

void EmfWriter::setBrush(const EmfBrush &brush)
{
    if (m_haveBrush && brush == m_brush)
        return;
    const quint32 previous = m_brushHandle;
    m_brushHandle = 0;
    if (brush.kind == EmfBrush::Null) {
        select(U_NULL_BRUSH);
    } else {
        const bool hatched = brush.kind == EmfBrush::Hatched;
        const U_LOGBRUSH logBrush
            = logbrush_set(hatched ? U_BS_HATCHED : U_BS_SOLID, colourRef(brush.colour),
                           hatched ? brush.hatch : 0);
        m_brushHandle = newHandle();
        append(U_EMRCREATEBRUSHINDIRECT_set(m_brushHandle, logBrush));
        select(m_brushHandle);
    }
    release(previous);
    m_brush = brush;
    m_haveBrush = true;
}

void EmfWriter::setFont(const EmfFont &font)
{
    if (m_haveFont && font == m_font)
        return;
    // Cut to leave room for the closing null, then padded with zeros, because the font record has
    // a name field of fixed length that is copied whole.
    std::vector<uint16_t> face = utf16Of(font.face.left(U_LF_FACESIZE - 1));
    face.resize(U_LF_FACESIZE, 0);
    const uint8_t pitch
        = font.fixedPitch ? (U_FIXED_PITCH | U_FF_MODERN) : (U_VARIABLE_PITCH | U_FF_DONTCARE);
    // A negative height asks for the height of the characters rather than of the line cell, which
    // matches a pixel size in Qt: 16 is written as -16. The escapement is given twice so that the
    // letters turn together with the line.
    const U_LOGFONT logFont = logfont_set(
        -std::max(1, font.height), 0, font.escapement, font.escapement, font.weight, font.italic,
        font.underline, font.strikeOut, U_DEFAULT_CHARSET, U_OUT_TT_PRECIS, U_CLIP_DEFAULT_PRECIS,
        U_DEFAULT_QUALITY, pitch, face.data());
    const quint32 previous = m_fontHandle;
    m_fontHandle = newHandle();
    append(U_EMREXTCREATEFONTINDIRECTW_set(m_fontHandle, reinterpret_cast<const char *>(&logFont),
                                           nullptr));
    select(m_fontHandle);
    release(previous);
    m_font = font;
    m_haveFont = true;
}

void EmfWriter::setTextColour(QRgb colour)
{
    // Alpha is made equal before the comparison, so colours that differ only there do not cause
    // another record.
    colour |= 0xFF000000u;
    if (m_haveTextColour && colour == m_textColour)
        return;
    append(U_EMRSETTEXTCOLOR_set(colourRef(colour)));
    m_textColour = colour;
    m_haveTextColour = true;
}

void EmfWriter::setFillRule(Qt::FillRule rule)
{
    if (rule == m_fillRule)
        return;
    append(U_EMRSETPOLYFILLMODE_set(rule == Qt::WindingFill ? U_WINDING : U_ALTERNATE));
    m_fillRule = rule;
}

void EmfWriter::setClip(const QRegion *region)
{
    if (!region) {
        // A copy of no region at all removes the clip.
        char *record = static_cast<char *>(std::malloc(U_SIZE_EMREXTSELECTCLIPRGN));
        if (record) {
            const U_EMR emr {U_EMR_EXTSELECTCLIPRGN, U_SIZE_EMREXTSELECTCLIPRGN};
            const uint32_t fields[2] = {0, U_RGN_COPY};
            std::memcpy(record, &emr, sizeof emr);
            std::memcpy(record + sizeof emr, fields, sizeof fields);
        }
        append(record);
        return;
    }
    std::vector<U_RECTL> rects;
    for (const QRect &r : *region)
        rects.push_back(rectOf(r));
    // An empty region still has to hide everything, so it is written as one rectangle without
    // area. It must not turn into the case of no region, which would remove the clip.
    if (rects.empty())
        rects.push_back(rectl_set(point32_set(0, 0), point32_set(0, 0)));
    const QRect b = region->boundingRect();
    const U_RGNDATAHEADER header = rgndataheader_set(U_NUM_RECTL(rects.size()), rectOf(b));
    PU_RGNDATA data = rgndata_set(header, rects.data());
    if (!data) {
        append(nullptr);
        return;
    }
    append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, data));
    std::free(data);
}

void EmfWriter::rectangle(const QRect &box)
{
    append(U_EMRRECTANGLE_set(rectOf(box)));
}

void EmfWriter::roundRectangle(const QRect &box, QSize corner)
{
    append(U_EMRROUNDRECT_set(rectOf(box), sizel_set(corner.width(), corner.height())));
}

void EmfWriter::ellipse(const QRect &box)
{
    append(U_EMRELLIPSE_set(rectOf(box)));
}

void EmfWriter::polyline(const QPolygon &polygon)
{
    if (polygon.size() < 2)
        return;
    const std::vector<U_POINTL> points = pointsOf(polygon);
    append(U_EMRPOLYLINE_set(boundsOf(polygon), uint32_t(points.size()), points.data()));
}

void EmfWriter::polygon(const QPolygon &polygon)
{
    if (polygon.size() < 2)
        return;
    // A polygon closes itself; a last corner repeating the first would only add a point.
    std::vector<U_POINTL> points = pointsOf(polygon);
    // A rectangle turned into five points is written with four. Lists of three points or fewer are
    // left alone, so the removal never goes below three corners.
    if (points.size() > 3 && points.front().x == points.back().x
        && points.front().y == points.back().y)
        points.pop_back();
    append(U_EMRPOLYGON_set(boundsOf(polygon), uint32_t(points.size()), points.data()));
}

void EmfWriter::openCurves(const QPainterPath &path)
{
    // Each figure as one curve record; a straight piece is a curve whose control points are its
    // ends. Readers then never close a figure that the painter left open.
    std::vector<U_POINTL> curve;
    bool straight = true;
    // Writes the figure gathered so far and gets ready for the next. A figure of a single point
    // has nothing to draw and is dropped.
    auto flush = [&] {
        if (curve.size() >= 2) {
            QPolygon points;
            for (const U_POINTL &p : curve)
                points << QPoint(p.x, p.y);
            if (straight) {
                QPolygon corners;
                // Every third point is a corner and the ones between are control points. Two
                // straight pieces are stored as a, a, b, b, b, c, c, and the indices 0, 3 and 6
                // give back a, b and c.
                for (size_t i = 0; i < curve.size(); i += 3)
                    corners << QPoint(curve[i].x, curve[i].y);
                polyline(corners);
            } else {
                append(U_EMRPOLYBEZIER_set(boundsOf(points), uint32_t(curve.size()), curve.data()));
            }
        }
        curve.clear();
        straight = true;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element &e = path.elementAt(i);
        const U_POINTL p = point32_set(RoundHalfAway(e.x), RoundHalfAway(e.y));
        if (e.type == QPainterPath::MoveToElement) {
            flush();
            curve.push_back(p);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            for (int k = 0; k < 3; ++k) {
                const QPainterPath::Element &c = path.elementAt(i + k);
                curve.push_back(point32_set(RoundHalfAway(c.x), RoundHalfAway(c.y)));
            }
            straight = false;
            // Qt stores a curve as three elements, two control points and the end; the loop has
            // consumed all three.
            i += 2;
        } else if (!curve.empty()) {
            const U_POINTL from = curve.back();
            // The piece starts at the last point already stored, so only three points are added
            // and the total stays at 1 + 3n, as a Bézier record requires.
            curve.insert(curve.end(), {from, p, p});
        }
    }
    flush();
}

void EmfWriter::path(const QPainterPath &path, bool stroke, bool fill)
{
    if (path.isEmpty() || (!stroke && !fill))
        return;
    // Only a path that is stroked without fill can go this way; a filled one has to remain a
    // single path so that its figures are filled together, holes included.
    if (!fill && hasOpenFigure(path)) {
        openCurves(path);
        return;
    }
    auto pointAt = [&path](int i) {
        const QPainterPath::Element &e = path.elementAt(i);
        return point32_set(RoundHalfAway(e.x), RoundHalfAway(e.y));
    };
    append(U_EMRBEGINPATH_set());
    std::vector<U_POINTL> run;
    int runType = -1;
    U_POINTL figureStart {0, 0}, last {0, 0};
    // Writes the points gathered so far as one record, chosen by runType. It therefore has to run
    // before runType changes and before a move starts another figure.
    auto flush = [&] {
        if (run.empty())
            return;
        const U_RECTL none = rectl_set(point32_set(0, 0), point32_set(-1, -1));
        if (runType == QPainterPath::LineToElement)
            append(U_EMRPOLYLINETO_set(none, uint32_t(run.size()), run.data()));
        else
            append(U_EMRPOLYBEZIERTO_set(none, uint32_t(run.size()), run.data()));
        run.clear();
    };
    // Compared after rounding, so a figure from 10.2 back to 10.4 counts as closed, both being 10.
    // Closing it joins the two ends of the outline; without the record they would each get a cap.
    auto closeIfBack = [&] {
        if (last.x == figureStart.x && last.y == figureStart.y)
            append(U_EMRCLOSEFIGURE_set());
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element &e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            flush();
            // The first move has no figure before it to close.
            if (i > 0)
                closeIfBack();
            figureStart = last = pointAt(i);
            append(U_EMRMOVETOEX_set(last));
            continue;
        }
        if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            if (runType != QPainterPath::CurveToElement)
                flush();
            runType = QPainterPath::CurveToElement;
            run.push_back(pointAt(i));
            run.push_back(pointAt(i + 1));
            run.push_back(last = pointAt(i + 2));
            i += 2;
            continue;
        }
        if (runType != QPainterPath::LineToElement)
            flush();
        runType = QPainterPath::LineToElement;
        run.push_back(last = pointAt(i));
    }
    flush();
    closeIfBack();
    append(U_EMRENDPATH_set());
    const QRect b = path.boundingRect().toAlignedRect();
    const U_RECTL bounds
        = rectl_set(point32_set(b.left(), b.top()), point32_set(b.right(), b.bottom()));
    // The fill rule has to be set before the record that fills the path, since that record uses
    // the mode in force at that moment.
    setFillRule(path.fillRule());
    if (stroke && fill)
        append(U_EMRSTROKEANDFILLPATH_set(bounds));
    else if (fill)
        append(U_EMRFILLPATH_set(bounds));
    else
        append(U_EMRSTROKEPATH_set(bounds));
}

void EmfWriter::text(QPoint baseline, const QString &text, const QList<qint32> &advances,
                     const QRect &bounds)
{
    if (text.isEmpty())
        return;
    std::vector<uint16_t> units = utf16Of(text);
    std::vector<uint32_t> dx(size_t(text.size()), 0);
    // Units without an advance keep 0, and surplus advances are ignored. A negative advance is
    // raised to 0, because as an unsigned number it would become a huge step.
    for (qsizetype i = 0; i < text.size() && i < advances.size(); ++i)
        dx[size_t(i)] = uint32_t(std::max(0, advances[i]));
    const U_RECTL noClip = rectl_set(point32_set(0, 0), point32_set(-1, -1));
    // The length excludes the closing null, and 2 is the size of a character in bytes.
    char *emrText = emrtext_set(point32_set(baseline.x(), baseline.y()), U_NUM_STR(text.size()), 2,
                                units.data(), U_ETO_NONE, noClip, dx.data());
    if (!emrText) {
        append(nullptr);
        return;
    }
    const U_RECTL box = rectl_set(point32_set(bounds.left(), bounds.top()),
                                  point32_set(bounds.right(), bounds.bottom()));
    append(U_EMREXTTEXTOUTW_set(box, U_GM_COMPATIBLE, 1.0f, 1.0f,
                                reinterpret_cast<PU_EMRTEXT>(emrText)));
    std::free(emrText);
}

void EmfWriter::stretchImage(const QRect &target, const QImage &image, const QRect &source)
{
    // Only the part that lies inside the image is stored. A null image has an empty rectangle and
    // ends here, as does a target that rounded to no width or height.
    const QRect part = source.intersected(image.rect());
    if (part.isEmpty() || target.isEmpty())
        return;
    // Checked before any pixels are allocated, and in 64 bits because the product can exceed an
    // int. A picture of 20000 x 20000 pixels would need 1.2 billion bytes, more than the limit of
    // about 1.07 billion.
    if (qint64(part.width()) * part.height() * 3 > MaxMetafileBytes - m_data.size()) {
        fail(QStringLiteral("The picture of %1 x %2 pixels does not fit into a metafile.")
                 .arg(part.width())
                 .arg(part.height()));
        return;
    }
    // Over white, since the device has no transparency; rows bottom up, three bytes a pixel.
    QImage opaque(part.size(), QImage::Format_RGB32);
    if (opaque.isNull()) {
        append(nullptr);
        return;
    }
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(QPoint(0, 0), image, part);
    painter.end();
    const QImage bgr = opaque.convertToFormat(QImage::Format_BGR888);
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a row of 16.
    // The buffer starts zeroed, so the padding has a defined value.
    const int stride = (part.width() * 3 + 3) & ~3;
    QByteArray pixels(qsizetype(stride) * part.height(), '\0');
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(pixels.data() + qsizetype(stride) * (part.height() - 1 - y),
                    bgr.constScanLine(y), size_t(part.width()) * 3);
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(
        part.width(), part.height(), 1, 24, U_BI_RGB, uint32_t(pixels.size()), 3780, 3780, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    if (!info) {
        append(nullptr);
        return;
    }
    const U_RECTL bounds = rectl_set(point32_set(target.left(), target.top()),
                                     point32_set(target.right(), target.bottom()));
    append(U_EMRSTRETCHDIBITS_set(bounds, point32_set(target.left(), target.top()),
                                  point32_set(target.width(), target.height()), point32_set(0, 0),
                                  point32_set(part.width(), part.height()), U_DIB_RGB_COLORS,
                                  U_SRCCOPY, info, uint32_t(pixels.size()), pixels.data()));
    std::free(info);
}

QByteArray EmfWriter::finish()
{
    if (m_finished || failed())
        return {};
    EMFTRACK track {};
    // The end record must be appended before m_finished is set, because append discards everything
    // afterwards. It can still fail on the size limit, hence the second check.
    append(U_EMREOF_set(0, nullptr, &track));
    m_finished = true;
    if (failed())
        return {};
    // These totals are known only now that the last record is in. m_nextHandle is one past the
    // highest handle given out, so it also counts the reserved entry 0.
    patch(m_data, offsetof(U_EMRHEADER, nBytes), quint32(m_data.size()));
    patch(m_data, offsetof(U_EMRHEADER, nRecords), m_records);
    patch(m_data, offsetof(U_EMRHEADER, nHandles), quint16(m_nextHandle));
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    // The records were made in the host's order; the file is little-endian.
    U_emf_endian(m_data.data(), size_t(m_data.size()), 1);
#endif
    return m_data;
}

} // namespace kinsheet
