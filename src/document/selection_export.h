// The selection as a picture at 100 %: one logical unit is one pixel.
#pragma once

#include "chart_element.h"

#include <QImage>

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;

// The selected top-level elements drawn on white with a margin around their bounds; a null image
// when there is nothing to draw or the picture would be too large to make.
QImage SelectionBitmap(const std::vector<TChartElement *> &selected, QString *error = nullptr);

// The margin around a selection picture: the largest of 2 and half of each pen width, plus 1.
qint32 SelectionBitmapMargin(const std::vector<TChartElement *> &selected);

// Exports the selection as a BMP file, written atomically; failures are shown through the
// presenter when one is given.
bool ExportSelectionBitmap(const std::vector<TChartElement *> &selected, const QString &path,
                           BusyMonitor *busy, MessagePresenter *presenter,
                           const MessageTables &tables, QString *error = nullptr);

} // namespace kinsheet
