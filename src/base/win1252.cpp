// Windows-1252 is Latin-1 except for 0x80..0x9F; five of those bytes are undefined and are kept
// as the C1 control characters they stand for in Latin-1, so that every byte round-trips.
#include "win1252.h"

namespace kinsheet {

namespace {

constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString DecodeWin1252(const char *data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = src[i];
        dst[i] = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
    }
    return out;
}

bool EqualsWin1252(const char *data, qsizetype size, const QString &text)
{
    if (size != text.size())
        return false;
    const auto *src = reinterpret_cast<const unsigned char *>(data);
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = src[i];
        if (chars[i] != ((b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b)))
            return false;
    }
    return true;
}

void AppendWin1252(QByteArray &out, const QString &text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *dst = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i)
        dst[i] = encodeChar(src[i]);
}

QByteArray EncodeWin1252(const QString &text)
{
    QByteArray out;
    AppendWin1252(out, text);
    return out;
}

} // namespace kinsheet
