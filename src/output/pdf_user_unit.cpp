// /UserUnit for pages beyond 200 inches.
#include "pdf_user_unit.h"

#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <string>

namespace kinsheet {

namespace {

// Picks out the pages whose media box is too long, gives each a whole-number unit and shrinks its
// boxes and content to match. The unit is measured from the media box before any box is divided,
// because the boxes are changed in place.
const char *const kBoxes[] = {"/MediaBox", "/CropBox", "/BleedBox", "/TrimBox", "/ArtBox"};

// A box divided by the unit; false when it is not a box of four numbers.
bool divideBox(QPDFObjectHandle box, double unit)
{
    if (!box.isArray() || box.getArrayNItems() != 4)
        return false;
    // All four entries are checked before the first is changed, so a malformed box stays as it was
    // instead of half divided.
    for (int i = 0; i < 4; ++i) {
        if (!box.getArrayItem(i).isNumber())
            return false;
    }
    for (int i = 0; i < 4; ++i)
        box.setArrayItem(
            i, QPDFObjectHandle::newReal(box.getArrayItem(i).getNumericValue() / unit, 6, true));
    return true;
}

double largestSide(QPDFObjectHandle box)
{
    // A malformed box counts as 0, which gives unit 1, so its page is skipped.
    if (!box.isArray() || box.getArrayNItems() != 4)
        return 0;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        if (!box.getArrayItem(i).isNumber())
            return 0;
        v[i] = box.getArrayItem(i).getNumericValue();
    }
    return std::max(std::abs(v[2] - v[0]), std::abs(v[3] - v[1]));
}

} // namespace

int PdfUserUnitFor(double side)
{
    // Written as a negation so that NaN also gives 1. A side of 20000 gives ceil(1.39) = 2 and
    // shrinks to 10000.
    if (!(side > MaxPdfPageSide))
        return 1;
    return int(std::ceil(side / MaxPdfPageSide));
}

bool ApplyPdfUserUnits(QPDF &pdf)
{
    bool applied = false;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle object = page.getObjectHandle();
        const int unit = PdfUserUnitFor(largestSide(page.getMediaBox()));
        if (unit <= 1)
            continue;
        // The inherited media box becomes the page's own before it changes.
        object.replaceKey("/MediaBox", page.getMediaBox().shallowCopy());
        for (const char *name : kBoxes) {
            if (object.hasKey(name))
                divideBox(object.getKey(name), unit);
        }
        object.replaceKey("/UserUnit", QPDFObjectHandle::newInteger(unit));
        // Fixed notation, because PDF numbers have no exponent form.
        const QByteArray scale = QByteArray::number(1.0 / unit, 'f', 9);
        const std::string begin
            = "q " + scale.toStdString() + " 0 0 " + scale.toStdString() + " 0 0 cm\n";
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, begin), true);
        // The leading newline keeps Q apart from the last token of the page's content.
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, std::string("\nQ\n")), false);
        applied = true;
    }
    return applied;
}

} // namespace kinsheet
