// A picture of a chart of any size as PNG, drawn in horizontal bands and streamed into the file
// row by row (libpng), so that memory stays bounded by one band whatever the picture's size.
// The pixels are those the screen would show at the zoom.
#pragma once

#include "document/chart_element.h"
#include "document/element_rendering.h"

#include <QString>

namespace kinsheet {

class BusyMonitor;

// The largest side a PNG can have.
constexpr qint64 MaxPngSide = 2147483647;
// A band holds at least one whole row; a row longer than this (268 million pixels) would take
// more memory than a run may ask for, and is refused rather than risked.
constexpr qint64 MaxRowBytes = qint64(1) << 30;

struct ChartPngRequest
{
    ScreenRenderOptions render; // the area, the zoom and the display switches
    double dotsPerInch = LogicalDpi; // written into the file (pHYs)
    qint64 bandBytes = qint64(32) << 20; // the most one band may take (at least one row)
    int compressionLevel = 6; // zlib, 0-9
    QString progressText; // the monitor's text while the bands are drawn
};

// The picture's size for the area at the zoom, as RenderChartImage computes it (at least 1).
struct PictureSize
{
    qint64 Width = 1, Height = 1;
};
PictureSize ChartPictureSize(const ScreenRenderOptions &render);

// The rows of one band for a picture of this width within the byte budget (at least one).
int BandRows(qint64 width, qint64 height, qint64 bandBytes);

// Draws and writes the picture to path atomically (a temporary file beside it renamed over it at
// the end), one progress step per band through the monitor. False with the reason when the PNG
// cannot hold the size, one row would take more than MaxRowBytes, the file cannot be written, or
// the monitor asked to stop (the reason is then empty); the file that was there stays untouched.
bool WriteChartPng(const ElementList &elements, const ChartPngRequest &request, const QString &path,
                   BusyMonitor &busy, QString *error);

} // namespace kinsheet
