// What the pages of a PDF file and of a print are made of, and the page loop's job for them.
#pragma once

#include "page_loop.h"
#include "settings/options.h"

#include <algorithm>

namespace kinsheet {

struct PageRequest
{
    const ElementList *elements = nullptr;
    ChartSettings settings; // the chart's page setup and page selection
    const PaperList *papers = nullptr; // the built-in list when null
    PageOptions page; // unit, print order and blank pages
    FontRecord footerFont;
    QDate today; // today when not set
    double screenDpiX = LogicalDpi, screenDpiY = LogicalDpi;
    PictureSource *pictures = nullptr; // full-sized pictures
};

// The job of the page loop for the request: print order, blank pages, footer and pictures.
inline PrintJob PageJobOf(const PageRequest &r, OutputKind kind)
{
    PrintJob job;
    job.Kind = kind;
    job.AcrossThenDown = r.page.AcrossThenDown;
    job.BlankPages = r.page.BlankPages;
    job.FooterFont = r.footerFont;
    job.Today = r.today.isValid() ? r.today : QDate::currentDate();
    job.ScreenDpiX = r.screenDpiX;
    job.ScreenDpiY = r.screenDpiY;
    job.Pictures = r.pictures;
    job.Overlap = std::clamp(r.page.Overlap, 0, MaxTileOverlap);
    job.CutMarks = r.page.CutMarks;
    return job;
}

} // namespace kinsheet
