// An enhanced metafile assembled in memory: the header, drawing records in device units, the
// pens, brushes and fonts they use (created once per change and deleted when replaced), and the
// end record. The records come from libUEMF; the bytes are checked and counted here.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QString>

namespace kinsheet {

struct EmfPen
{
    enum Kind { Null, Solid, Dashed };
    Kind kind = Solid;
    qint32 width = 0; // 0: the thinnest line the device draws
    QRgb colour = 0xFF000000;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    QList<quint32> dashes; // alternating dash and gap lengths in device units
    bool operator==(const EmfPen &) const = default;
};

struct EmfBrush
{
    enum Kind { Null, Solid, Hatched };
    Kind kind = Null;
    QRgb colour = 0xFFFFFFFF;
    int hatch = 0; // horizontal, vertical, forward and backward diagonal, cross, diagonal cross
    bool operator==(const EmfBrush &) const = default;
};

struct EmfFont
{
    QString face;
    qint32 height = 0; // character height in device units
    qint32 escapement = 0; // tenths of a degree, counter-clockwise as the page shows it
    qint32 weight = 400;
    bool italic = false, underline = false, strikeOut = false, fixedPitch = false;
    bool operator==(const EmfFont &) const = default;
};

class EmfWriter
{
public:
    // A picture of the given size in pixels; dotsPerInch gives the pixels' physical size, from
    // which the frame (hundredths of a millimetre) and the reference device follow.
    EmfWriter(QSize pixels, double dotsPerInch, const QString &description);
    ~EmfWriter();
    EmfWriter(const EmfWriter &) = delete;
    EmfWriter &operator=(const EmfWriter &) = delete;

    void setPen(const EmfPen &pen);
    void setBrush(const EmfBrush &brush);
    void setFont(const EmfFont &font);
    void setTextColour(QRgb colour);
    void setFillRule(Qt::FillRule rule);
    // Replaces the clip region, or removes the clip when region is null.
    void setClip(const QRegion *region);

    void rectangle(const QRect &box);
    void roundRectangle(const QRect &box, QSize corner);
    void ellipse(const QRect &box);
    void polyline(const QPolygon &points);
    void polygon(const QPolygon &points);
    // A path in device units, stroked with the pen and filled with the brush as asked.
    void path(const QPainterPath &path, bool stroke, bool fill);
    // One run of text from its baseline start, with the advance of each UTF-16 unit.
    void text(QPoint baseline, const QString &text, const QList<qint32> &advances,
              const QRect &bounds);
    void stretchImage(const QRect &target, const QImage &image, const QRect &source);

    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    qint64 size() const { return m_data.size(); }
    // The end record and the final counts in the header; empty after a failure.
    QByteArray finish();

    // The frame of a picture of this many pixels: size × physical pixel size, in hundredths of a
    // millimetre, rounded, plus 2.
    static QSize frameSize(QSize pixels, double dotsPerInch);

private:
    void append(char *record);
    void openCurves(const QPainterPath &path);
    quint32 newHandle();
    void select(quint32 handle);
    void release(quint32 handle);
    void fail(const QString &reason);

    QByteArray m_data;
    QString m_error;
    quint32 m_records = 0;
    QList<quint32> m_freeHandles;
    quint32 m_nextHandle = 1;
    quint32 m_penHandle = 0, m_brushHandle = 0, m_fontHandle = 0;
    EmfPen m_pen;
    EmfBrush m_brush;
    EmfFont m_font;
    bool m_havePen = false, m_haveBrush = false, m_haveFont = false;
    QRgb m_textColour = 0;
    bool m_haveTextColour = false;
    Qt::FillRule m_fillRule = Qt::OddEvenFill;
    bool m_finished = false;
};

} // namespace kinsheet
