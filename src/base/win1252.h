// The 8-bit text of chart streams: Windows-1252, decoded to and encoded from QString.
#pragma once

#include <QByteArray>
#include <QString>

namespace kinsheet {

// Windows-1252 0x80-0x9F; the five undefined positions are their C1 control characters, so that
// every byte round-trips.
inline constexpr char16_t kWin1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a code point; -1 when Windows-1252 has no such character.
constexpr int Win1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i) {
        if (kWin1252High[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

QString DecodeWin1252(const char *data, qsizetype size);
inline QString DecodeWin1252(const QByteArray &bytes)
{
    return DecodeWin1252(bytes.constData(), bytes.size());
}

// Whether the bytes decode to exactly this text, without decoding them.
bool EqualsWin1252(const char *data, qsizetype size, const QString &text);

// Characters outside the code page become '?'.
QByteArray EncodeWin1252(const QString &text);
// Appends the encoding of text to out, without a temporary; false when a character became '?'.
bool AppendWin1252(QByteArray &out, const QString &text);

} // namespace kinsheet
