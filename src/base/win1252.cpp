// Windows-1252 is Latin-1 except for 0x80..0x9F; five of those bytes are undefined and are kept
// as the C1 control characters they stand for in Latin-1, so that every byte round-trips.
#include "win1252.h"

namespace kinsheet {

QString DecodeWin1252(const char *data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = src[i];
        dst[i] = (b >= 0x80 && b < 0xA0) ? kWin1252High[b - 0x80] : char16_t(b);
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
        if (chars[i] != ((b >= 0x80 && b < 0xA0) ? kWin1252High[b - 0x80] : char16_t(b)))
            return false;
    }
    return true;
}

bool AppendWin1252(QByteArray &out, const QString &text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *dst = out.data() + start;
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    bool fits = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = Win1252Byte(src[i]);
        fits &= b >= 0;
        dst[i] = b < 0 ? '?' : char(b);
    }
    return fits;
}

QByteArray EncodeWin1252(const QString &text)
{
    QByteArray out;
    AppendWin1252(out, text);
    return out;
}

} // namespace kinsheet
