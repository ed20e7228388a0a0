/*
 * Opens a PDF with qpdf and copies what the tests compare into plain types, so that no qpdf type
 * reaches the caller. ReadPdfBack must process the file before it asks anything else; the two
 * helpers then look into the open document, one at the first page's content filter, the other at a
 * page's miniature. Exceptions from qpdf are not caught here and go on to the caller.
 */
#include "pdf_read_back.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace kinsheet::test {

namespace {

std::string firstContentFilters(QPDF &pdf)
{
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(0);
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    // A page's content may be split over several streams; only the first one is looked at.
    if (contents.isArray())
        contents = contents.getArrayItem(0);
    QPDFObjectHandle filter = contents.getDict().getKey("/Filter");
    return filter.isNull() ? std::string("none") : filter.unparse();
}

PdfThumbnail thumbnailOf(QPDFPageObjectHelper &page)
{
    PdfThumbnail thumbnail;
    QPDFObjectHandle thumb = page.getObjectHandle().getKey("/Thumb");
    thumbnail.isStream = thumb.isStream();
    // A page without a miniature still gives an entry, so the list stays in step with the pages.
    if (!thumbnail.isStream)
        return thumbnail;
    thumbnail.width = thumb.getDict().getKey("/Width").getIntValue();
    // Undoes the stream's filters, so pixels holds raw samples.
    const std::shared_ptr<Buffer> pixels = thumb.getStreamData();
    thumbnail.pixels.assign(pixels->getBuffer(), pixels->getBuffer() + pixels->getSize());
    return thumbnail;
}

} // namespace

PdfReadBack ReadPdfBack(const QString &path, const char *password)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.toLocal8Bit().constData(), password);
    PdfReadBack back;
    back.encrypted = pdf.isEncrypted(back.revision, back.permissions);
    back.allowPrintHighRes = pdf.allowPrintHighRes();
    back.allowExtractAll = pdf.allowExtractAll();
    back.allowModifyOther = pdf.allowModifyOther();
    back.firstContentFilters = firstContentFilters(pdf);
    for (QPDFObjectHandle &o : pdf.getAllObjects()) {
        if (o.isStream() && o.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
            back.imageFilters.push_back(o.getDict().getKey("/Filter").unparse());
    }
    QPDFObjectHandle mode = pdf.getRoot().getKey("/PageMode");
    back.pageMode = mode.isNull() ? std::string() : mode.unparse();
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages())
        back.thumbnails.push_back(thumbnailOf(page));
    return back;
}

} // namespace kinsheet::test
