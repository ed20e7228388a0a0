// The 8-bit text of chart streams: Windows-1252, decoded to and encoded from QString.
#pragma once

#include <QByteArray>
#include <QString>

namespace kinsheet {

QString DecodeWin1252(const char *data, qsizetype size);
inline QString DecodeWin1252(const QByteArray &bytes)
{
    return DecodeWin1252(bytes.constData(), bytes.size());
}

// Whether the bytes decode to exactly this text, without decoding them.
bool EqualsWin1252(const char *data, qsizetype size, const QString &text);

// Characters outside the code page become '?'.
QByteArray EncodeWin1252(const QString &text);
// Appends the encoding of text to out, without a temporary.
void AppendWin1252(QByteArray &out, const QString &text);

} // namespace kinsheet
