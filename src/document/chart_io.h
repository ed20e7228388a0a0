// Byte-level reading and writing of chart streams: little-endian integers and strings, with
// every length checked against what the stream holds.
#pragma once

#include "chart_types.h"
#include "element_context.h"

#include <QByteArray>
#include <QString>

namespace kinsheet {

// Charts whose text all fits Windows-1252 are written as version 430, as they always were. A
// chart holding any other character is written as version 450: the same layout with every
// string as UTF-8, its length counting bytes, so that a reader of 430 still reads its structure.
constexpr qint32 ChartStreamVersion = 430;
constexpr qint32 ChartStreamUtf8Version = 450;

// Whether the strings of a stream of this version are UTF-8 (450 to 459).
constexpr bool ChartTextIsUtf8(qint32 version)
{
    return version / 10 == ChartStreamUtf8Version / 10;
}

// Whether this program knows the version: everything up to 439, and 450 to 459.
constexpr bool ChartVersionKnown(qint32 version)
{
    return version / 10 <= ChartStreamVersion / 10 || ChartTextIsUtf8(version);
}

enum class ChartText { Win1252, Utf8 };

class ChartWriter
{
public:
    explicit ChartWriter(QByteArray &out, ChartText text = ChartText::Win1252)
        : m_out(out)
        , m_utf8(text == ChartText::Utf8)
    {
    }

    void byte(quint8 v) { m_out.append(char(v)); }
    void boolean(bool v) { byte(v ? 1 : 0); }
    void int16(qint16 v);
    void int32(qint32 v);
    void string(const QString &s);
    void raw(const QByteArray &bytes) { m_out.append(bytes); }
    void point(TPoint p)
    {
        int32(p.x);
        int32(p.y);
    }
    void brush(const BrushRecord &b);
    void pen(const PenRecord &p);
    void font(const FontRecord &f);

    QByteArray &bytes() { return m_out; }
    // False once a Windows-1252 string held a character the code page lacks (written as '?').
    bool textFits() const { return m_fits; }

private:
    QByteArray &m_out;
    bool m_utf8 = false;
    bool m_fits = true;
};

// Reads with a sticky failure flag: after the first short read every value is zero and ok() is
// false, so a record reader checks once at its end.
class ChartReader
{
public:
    ChartReader(const char *data, qsizetype size, ElementContext &ctx)
        : ctx(ctx), m_data(data), m_size(size)
    {
    }

    quint8 byte();
    bool boolean() { return byte() != 0; }
    qint16 int16();
    qint32 int32();
    QString string();
    // Reads a string, reusing the previous result when the bytes are the same (face names and
    // templates repeat from element to element).
    QString string(QByteArray &lastBytes, QString &lastValue);
    // Reads a string; when it equals candidate, candidate's text is shared instead of copied
    // (the display lines of a text mostly repeat its text).
    QString stringSharing(const QString &candidate);
    TPoint point()
    {
        const qint32 x = int32();
        return {x, int32()};
    }
    bool skip(qsizetype n);
    void brush(BrushRecord &b);
    void pen(PenRecord &p);
    void font(FontRecord &f);

    bool ok() const { return !m_failed; }
    void fail() { m_failed = true; }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_size - m_pos; }
    const char *current() const { return m_data + m_pos; }
    void seek(qsizetype p) { m_pos = p < 0 ? 0 : (p > m_size ? m_size : p); }

    // A count of items that take at least minBytes each is plausible only up to what remains.
    bool plausibleCount(qint32 n, qsizetype minBytes) const
    {
        return n >= 0 && qsizetype(n) <= remaining() / minBytes;
    }

    // --- the state every element record consults ---
    qint32 Version = ChartStreamVersion;
    bool Utf8Text = false; // set with the version: how the strings are encoded
    double FactorX = 1.0, FactorY = 1.0; // rescale from the file's resolution
    bool rescales() const { return FactorX != 1.0 || FactorY != 1.0; }
    qint32 scaleX(qint32 v) const { return FactorX == 1.0 ? v : RoundHalfAway(v * FactorX); }
    qint32 scaleY(qint32 v) const { return FactorY == 1.0 ? v : RoundHalfAway(v * FactorY); }
    TPoint scalePoint(TPoint p) const { return {scaleX(p.x), scaleY(p.y)}; }
    int Depth = 0; // nesting of groups being read
    qint32 NextIssuedId = 1; // Ids issued to records without one
    ElementContext &ctx;

private:
    bool need(qsizetype n);
    QString decode(const char *p, qsizetype n) const;

    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_failed = false;
    QByteArray m_faceBytes, m_tableBytes, m_formatBytes;
    QString m_face, m_table, m_format;

public:
    // Caches for the strings that repeat: font face, table name and template.
    QString faceName() { return string(m_faceBytes, m_face); }
    QString tableName() { return string(m_tableBytes, m_table); }
    QString importFormat() { return string(m_formatBytes, m_format); }
};

} // namespace kinsheet
