// Paged devices of the core: the PDF writer into memory, and an image per page (thumbnails and
// tests).
#pragma once

#include "page_loop.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

namespace kinsheet {

// QPdfWriter on a buffer: every page at the paper's size and the given resolution, without
// margins. Pictures are kept lossless; the finishing pass decides their compression.
class PdfWriterDevice final : public PageDevice
{
public:
    PdfWriterDevice(const PaperSize &paper, double dpi, const QString &title);
    // A page of any size in points (1/72 inch), for the poster.
    PdfWriterDevice(const QSizeF &pagePoints, double dpi, const QString &title);
    QPainter *beginDocument() override;
    bool newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    QString errorString() const override { return m_error; }
    double dpiX() const override { return m_dpi; }
    double dpiY() const override { return m_dpi; }
    // The document written by endDocument.
    const QByteArray &bytes() const { return m_bytes; }

private:
    void setUp(const QPageSize &size, bool landscape, const QString &title);
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    double m_dpi;
    QString m_error;
};

// One white image per page at a resolution.
class ImagePageDevice final : public PageDevice
{
public:
    ImagePageDevice(const PaperSize &paper, double dpi);
    QPainter *beginDocument() override;
    bool newPage() override;
    bool endDocument() override;
    void abortDocument() override;
    double dpiX() const override { return m_dpi; }
    double dpiY() const override { return m_dpi; }
    const std::vector<QImage> &pages() const { return m_pages; }

private:
    bool startImage();
    QSize m_size;
    double m_dpi;
    QImage m_current;
    QPainter m_painter;
    std::vector<QImage> m_pages;
};

} // namespace kinsheet
