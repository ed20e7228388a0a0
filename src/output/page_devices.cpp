// The PDF writer and image page devices.
#include "page_devices.h"

#include <QPageLayout>
#include <QPageSize>
#include <cmath>

namespace kinsheet {

// Two page devices that a page loop drives in the same way: one writes a PDF into memory, the
// other keeps an image for each page. The calls must come in order: beginDocument hands out the
// painter and already provides the first page, newPage is called only between pages, and
// endDocument or abortDocument closes the run. The PDF bytes are complete only after endDocument
// succeeds, and an abort empties them.
PdfWriterDevice::PdfWriterDevice(const PaperSize &paper, double dpi, const QString &title)
    : m_buffer(&m_bytes)
    , m_dpi(dpi)
{
    // The oriented paper as a portrait or landscape layout of the same page size, so that the
    // page is exactly the paper whatever its proportions.
    const QSizeF portrait(std::min(paper.Width, paper.Height) / 10.0,
                          std::max(paper.Width, paper.Height) / 10.0);
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close to it.
    setUp(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
          paper.Width > paper.Height, title);
}

PdfWriterDevice::PdfWriterDevice(const QSizeF &points, double dpi, const QString &title)
    : m_buffer(&m_bytes)
    , m_dpi(dpi)
{
    const QSizeF portrait(std::min(points.width(), points.height()),
                          std::max(points.width(), points.height()));
    setUp(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
          points.width() > points.height(), title);
}

// The page layout has to be in place before the painter begins, because the first page is started
// with the layout set by then.
void PdfWriterDevice::setUp(const QPageSize &size, bool landscape, const QString &title)
{
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setResolution(int(std::lround(m_dpi)));
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Kinsheet"));
    m_writer->setPageLayout(QPageLayout(
        size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

QPainter *PdfWriterDevice::beginDocument()
{
    if (!m_painter.begin(m_writer.get())) {
        m_error = QStringLiteral("the PDF writer could not start the document");
        return nullptr;
    }
    return &m_painter;
}

bool PdfWriterDevice::newPage()
{
    if (m_writer->newPage())
        return true;
    m_error = QStringLiteral("the PDF writer could not start a page");
    return false;
}

bool PdfWriterDevice::endDocument()
{
    // Ending the painter makes the writer put out the rest of the document, so the buffer is
    // closed only afterwards.
    if (!m_painter.end()) {
        m_error = QStringLiteral("the PDF writer could not finish the document");
        return false;
    }
    m_buffer.close();
    return true;
}

void PdfWriterDevice::abortDocument()
{
    if (m_painter.isActive())
        m_painter.end();
    m_buffer.close();
    m_bytes.clear();
}

// Paper sizes are tenths of a millimetre, 254 to the inch: at 96 dpi a 2100 by 2970 paper becomes
// 794 by 1123 pixels. The lower bound of 1 keeps a tiny paper from giving a null image.
ImagePageDevice::ImagePageDevice(const PaperSize &paper, double dpi)
    : m_size(std::max(1, int(std::lround(paper.Width / 254.0 * dpi))),
             std::max(1, int(std::lround(paper.Height / 254.0 * dpi))))
    , m_dpi(dpi)
{
}

bool ImagePageDevice::startImage()
{
    m_current = QImage(m_size, QImage::Format_RGB32);
    if (m_current.isNull())
        return false;
    // An inch is 0.0254 metres, so 96 dpi gives 3780 dots per metre. The painter turns point sizes
    // of fonts into pixels by this value.
    const int dotsPerMetre = int(std::lround(m_dpi / 0.0254));
    m_current.setDotsPerMeterX(dotsPerMetre);
    m_current.setDotsPerMeterY(dotsPerMetre);
    m_current.fill(Qt::white);
    return m_painter.begin(&m_current);
}

QPainter *ImagePageDevice::beginDocument()
{
    m_pages.clear();
    return startImage() ? &m_painter : nullptr;
}

bool ImagePageDevice::newPage()
{
    // The painter must let go of the image before startImage puts a new one in its place.
    m_painter.end();
    m_pages.push_back(m_current);
    return startImage();
}

bool ImagePageDevice::endDocument()
{
    m_painter.end();
    m_pages.push_back(m_current);
    m_current = QImage();
    return true;
}

void ImagePageDevice::abortDocument()
{
    if (m_painter.isActive())
        m_painter.end();
    m_pages.clear();
}

} // namespace kinsheet
