// The whole chart on one PDF page: a poster for a print shop or a plotter. The page is the
// chart's extent plus a margin on every side (and the footer line below the chart when the page
// setup asks for one), at the chart's own scale of 96 logical units per inch. Text stays text and
// pictures use their full-sized files as in any PDF; pages beyond 200 inches get /UserUnit.
#pragma once

#include "pdf_export.h"

#include <QSizeF>

namespace kinsheet {

// The margin of a poster in tenths of a millimetre: 10 mm unless told, at most 1 m.
constexpr qint32 DefaultPosterMargin = 100;
constexpr qint32 MaxPosterMargin = 10000;

// Where the chart lies on the poster page, in logical units.
struct PosterLayout
{
    TRect Chart; // the extent of the chart's top-level elements
    qint64 Margin = 0; // on every side
    qint64 FooterHeight = 0; // the footer line with the margin below it; 0 without a footer
    qint64 Width = 0, Height = 0; // the whole page

    // The page in PDF points: 72 per inch, the chart at 96 units per inch.
    QSizeF points() const { return QSizeF(Width * 0.75, Height * 0.75); }
    double widthMetres() const { return Width / double(LogicalDpi) * 0.0254; }
    double heightMetres() const { return Height / double(LogicalDpi) * 0.0254; }
};

// The layout of a chart's poster; false when the chart has no elements.
bool ComputePosterLayout(const ElementList &elements, const ChartSettings &settings,
                         const FontRecord &footerFont, qint32 marginTenths, PosterLayout &layout);

// A poster larger than this on either side is taken for a damaged chart (one element millions of
// units away from the rest) and is written only when the user has been told its size and wants
// it. The descendant chart of 100,000 persons is 1.8 km wide.
constexpr double PosterLimitMetres = 10000;
// The largest page PDF readers accept at all: 14,400 units of the largest user unit (75,000).
constexpr double MaxPosterPoints = 14400.0 * 75000.0;
enum class PosterSizeCheck { Fits, AboveLimit, BeyondPdf };
PosterSizeCheck CheckPosterSize(const PosterLayout &layout);
// "2.540 m by 1.200 m" (millimetres below 1 m: "254 mm by 120 mm").
QString PosterSizeText(const PosterLayout &layout);

// What to do with a poster above the limit: ask through the presenter, refuse, or write it.
enum class OversizePoster { Ask, Refuse, Write };

// Writes the poster of the request's chart (its page selection does not matter) atomically.
// A poster above the limit is refused (Outcome TooLarge, nothing shown) unless the answer is to
// write it or the user says so when asked; one beyond what PDF can hold is always refused, with
// "Could not write the PDF file." and the reason.
PdfExportResult ExportPosterPdf(const PdfExportRequest &request, qint32 marginTenths,
                                const QString &path, OversizePoster oversize, BusyMonitor &busy,
                                MessagePresenter &presenter, const MessageTables &tables,
                                PosterLayout *layout = nullptr);

} // namespace kinsheet
