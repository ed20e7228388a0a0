// Pages larger than a PDF page may be: readers keep a page's sides within 14,400 units (200
// inches at the default unit of 1/72 inch), so a larger page is written with the page's own
// unit, /UserUnit, a whole multiple of 1/72 inch, and its boxes and drawing divided by it.
#pragma once

#include <qpdf/QPDF.hh>

namespace kinsheet {

// The largest side of a page in default units.
constexpr double MaxPdfPageSide = 14400;

// The user unit a page of this largest side needs: 1 up to MaxPdfPageSide, else the smallest
// whole number that brings the side within it.
int PdfUserUnitFor(double largestSide);

// Gives every page of the document that is larger than MaxPdfPageSide its /UserUnit: its boxes
// are divided by the unit and its content is drawn scaled by the inverse, so the page shows
// the same at its true size. True when a page got one: the document must then say PDF 1.6, the
// version that brought the user unit.
bool ApplyPdfUserUnits(QPDF &pdf);

} // namespace kinsheet
