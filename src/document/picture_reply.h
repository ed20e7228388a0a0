// The answer of the picture helper on its standard output, written there and read back by the
// program, which trusts nothing in it: a helper that was fed a hostile picture may have been
// made to write anything.
//
// Layout: the marker "KSPX", then a 32-bit status (0 decoded, 1 not decoded); when decoded the
// width, the height and the Format_ARGB32 pixels row by row (4 bytes a pixel, top row first),
// otherwise the length and the UTF-8 text of the reason. Numbers are little-endian.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>

namespace kinsheet {

// Writes the answer for a decoded image (error empty) or for a failure (image null); false when
// the output cannot be written.
bool WritePictureReply(std::FILE *out, const QImage &image, const QString &error);

// The image of an answer, checked against the picture limits of picture_loader.h and against
// its own length; a null image with the reason otherwise.
QImage ReadPictureReply(const QByteArray &reply, QString *error);

} // namespace kinsheet
