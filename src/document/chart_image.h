// Picture elements: a bitmap shown on screen and the path of the full-sized picture.
#pragma once

#include "chart_element.h"

#include <QByteArray>
#include <QImage>

namespace kinsheet {

class TChartImage final : public TChart2D
{
public:
    explicit TChartImage(qint32 id);

    // The picture as a complete BMP file, exactly as it is stored in chart streams.
    QByteArray Picture;
    QString PictureFile;

    // The picture decoded; null when there is none or it cannot be decoded.
    QImage pictureImage() const;
    // Stores an image as the picture (a 32-bit BMP).
    void setPictureImage(const QImage &image);

    void Draw(RenderContext &rc) const override;
    bool SaveToStream(ChartWriter &out, bool selectionOnly) const override;
    bool LoadFromStream(ChartReader &in) override;
    std::unique_ptr<TChartElement> Clone(CloneXRefList *xref) const override;
};

// Writes a BMP file (file header, 40-byte info header, bottom-up 32-bit rows).
QByteArray EncodeBmp(const QImage &image);
// The length of the BMP file at the start of data, from its own headers; -1 when the headers are
// not those of a BMP or describe more bytes than available.
qint64 BmpExtent(const char *data, qint64 available);

} // namespace kinsheet
