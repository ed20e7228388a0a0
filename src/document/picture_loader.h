// Reading picture files through FreeImage (with Qt's readers as a second chance), bicubic
// rescaling, and finding the full-sized file behind a picture element.
#pragma once

#include "picture_apart.h"
#include "render_context.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace kinsheet {

// Pictures beyond these are refused before decoding: the decoder, its 32-bit copy and the QImage
// each hold the whole picture at once.
constexpr qint64 MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = qint64(128) * 1024 * 1024;
// The largest bitmap the decoder may allocate for one picture (deep and floating-point pictures
// take up to 16 bytes a pixel), and the largest file that is read into memory whole.
constexpr qint64 MaxPictureBytes = qint64(1) << 30;
constexpr qint64 MaxPictureFileBytes = qint64(1) << 30;

// Decodes a picture file into a Format_ARGB32 image, top row first; alpha is kept where the
// picture has it. The format is recognised by content, then by the file name. A null image means
// failure; error then says why. The decoding runs in the picture helper, a process of its own
// with a time and a memory limit (picture_apart.h): a picture that brings its decoder down or
// makes it hang costs only that picture.
QImage LoadPicture(const QString &path, QString *error = nullptr);
// The same decoder inside this process: for the picture helper itself, the fuzz targets and the
// tests of the decoder. Everything else calls LoadPicture.
QImage LoadPictureHere(const QString &path, QString *error = nullptr);
// As LoadPictureHere, for the bytes of a picture file; nameHint supplies the file name (or just
// an extension such as "x.tga") for formats that cannot be recognised by content.
QImage LoadPictureData(const QByteArray &bytes, const QString &nameHint = QString(),
                       QString *error = nullptr);

// The image resampled to size with a bicubic filter, as Format_ARGB32; null for a null image or
// a size that is empty or beyond the limits above.
QImage RescalePicture(const QImage &image, QSize size);

// The full-sized pictures of printing and export, decoded by one picture helper that is kept
// for as long as the source.
class FreeImagePictureSource final : public PictureSource
{
public:
    QImage load(const QString &path) override;
    // Why the last load failed; empty after a success.
    QString lastError() const { return m_lastError; }

private:
    QString m_lastError;
    PictureDecoderSession m_session;
};

// The full-sized file of a picture element, or empty when there is none: with an image folder,
// the file of the same name in that folder; otherwise the stored path itself (which may carry
// Windows separators).
QString FullSizePicturePath(const QString &pictureFile, const QString &imageFolder);

} // namespace kinsheet
