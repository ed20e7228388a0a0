// A paint device whose drawing becomes an enhanced metafile: whatever paints through QPainter
// (the elements' Draw among them) paints into it unchanged. Shapes stay shapes, text stays text
// with its font, size and rotation, pictures become device-independent bitmaps.
#pragma once

#include "emf_writer.h"

#include <QPaintDevice>
#include <memory>

namespace kinsheet {

class EmfPaintEngine;

class EmfPaintDevice final : public QPaintDevice
{
public:
    // A picture of the given size in pixels, which are dotsPerInch to the inch on the display
    // the metafile describes. Text is measured at 96 dots per inch, as everywhere.
    explicit EmfPaintDevice(QSize pixels, double dotsPerInch = 96,
                            const QString &description = QString());
    ~EmfPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    // The metafile, once the painter has ended; empty when anything failed.
    QByteArray metafile();
    QString errorString() const;
    QSize size() const { return m_size; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    double m_dotsPerInch;
    std::unique_ptr<EmfWriter> m_writer;
    std::unique_ptr<EmfPaintEngine> m_engine;
};

} // namespace kinsheet
