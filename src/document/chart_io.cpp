// Little-endian primitives of chart streams.
#include "chart_io.h"

#include "base/win1252.h"

#include <QtEndian>
#include <cstring>

namespace kinsheet {

// Turns integers, strings, brushes, pens and fonts into the bytes of a chart stream and back.
// Larger records are built from the integer and string calls, so reader and writer must take
// fields in the same order. Reads pass through need(), which sets the failure flag and leaves the
// position alone when bytes run short; later integers then come back as zero and strings as empty.
void ChartWriter::int16(qint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    m_out.append(d, 2);
}

void ChartWriter::int32(qint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    m_out.append(d, 4);
}

// The length prefix counts bytes in UTF-8 but QString units in Windows-1252: "é" gets the prefix 2
// in the first and 1 in the second.
void ChartWriter::string(const QString &s)
{
    if (m_utf8) {
        const QByteArray bytes = s.toUtf8();
        int32(qint32(bytes.size()));
        m_out.append(bytes);
        return;
    }
    int32(qint32(s.size()));
    m_fits &= AppendWin1252(m_out, s);
}

void ChartWriter::brush(const BrushRecord &b)
{
    int32(qint32(b.BrushColour));
    byte(b.Style);
}

void ChartWriter::pen(const PenRecord &p)
{
    byte(p.PenStyle);
    byte(0);
    byte(0);
    byte(0);
    int32(p.PenWidth);
    int32(qint32(p.PenColour));
}

void ChartWriter::font(const FontRecord &f)
{
    byte(f.Charset);
    int32(qint32(f.FontColour));
    byte(f.Style);
    int32(f.Height);
    int32(f.Size);
    byte(f.Pitch);
    string(f.Name);
}

// Compares n with what is left instead of adding it to the position, so a huge length cannot
// overflow. With 4 bytes left, 4 passes and 5 fails; a negative length fails too.
bool ChartReader::need(qsizetype n)
{
    if (m_failed || n < 0 || n > m_size - m_pos) {
        m_failed = true;
        return false;
    }
    return true;
}

quint8 ChartReader::byte()
{
    if (!need(1))
        return 0;
    return quint8(m_data[m_pos++]);
}

qint16 ChartReader::int16()
{
    if (!need(2))
        return 0;
    const qint16 v = qFromLittleEndian<qint16>(m_data + m_pos);
    m_pos += 2;
    return v;
}

qint32 ChartReader::int32()
{
    if (!need(4))
        return 0;
    const qint32 v = qFromLittleEndian<qint32>(m_data + m_pos);
    m_pos += 4;
    return v;
}

QString ChartReader::decode(const char *p, qsizetype n) const
{
    return Utf8Text ? QString::fromUtf8(p, n) : DecodeWin1252(p, n);
}

QString ChartReader::string()
{
    const qint32 n = int32();
    if (!need(n))
        return {};
    QString s = decode(m_data + m_pos, n);
    m_pos += n;
    return s;
}

// The cache is matched on raw bytes but holds decoded text, so Utf8Text must not change between
// calls. A failed read leaves the cache as it was.
QString ChartReader::string(QByteArray &lastBytes, QString &lastValue)
{
    const qint32 n = int32();
    if (!need(n))
        return {};
    const char *p = m_data + m_pos;
    m_pos += n;
    if (lastBytes.size() != n || std::memcmp(lastBytes.constData(), p, size_t(n)) != 0) {
        lastBytes = QByteArray(p, n);
        lastValue = decode(p, n);
    }
    return lastValue;
}

QString ChartReader::stringSharing(const QString &candidate)
{
    const qint32 n = int32();
    if (!need(n))
        return {};
    const char *p = m_data + m_pos;
    m_pos += n;
    if (Utf8Text) {
        QString s = QString::fromUtf8(p, n);
        return s == candidate ? candidate : s;
    }
    return EqualsWin1252(p, n, candidate) ? candidate : DecodeWin1252(p, n);
}

bool ChartReader::skip(qsizetype n)
{
    if (!need(n))
        return false;
    m_pos += n;
    return true;
}

void ChartReader::brush(BrushRecord &b)
{
    b.BrushColour = Colour(int32());
    b.Style = byte();
}

// From version 300 the record is style, three filler bytes, width, colour; before that it is
// colour, style, one filler byte, width. An old style above PenClear is ignored and p keeps the
// style it had.
void ChartReader::pen(PenRecord &p)
{
    if (Version >= 300) {
        p.PenStyle = byte();
        skip(3);
        p.PenWidth = int32();
        p.PenColour = Colour(int32());
        return;
    }
    p.PenColour = Colour(int32());
    const quint8 style = byte();
    if (style <= PenClear)
        p.PenStyle = style;
    skip(1);
    p.PenWidth = int32();
}

void ChartReader::font(FontRecord &f)
{
    // Applied in the order the fields come; the size is applied after the height and wins.
    f.Charset = byte();
    f.FontColour = Colour(int32());
    f.Style = byte();
    f.Height = int32();
    const qint32 size = int32();
    f.Pitch = byte();
    f.Name = faceName();
    // A short read may have left size at zero, so it is applied only when the whole record
    // arrived.
    if (ok())
        f.setSize(size);
}

} // namespace kinsheet
