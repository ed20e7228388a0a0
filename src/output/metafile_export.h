// The selection as a picture other programs open and edit: an enhanced metafile (the clipboard
// picture and the Metafile export) and an SVG file, both drawn at 100 % by the elements' own
// drawing code, one logical unit to the pixel.
#pragma once

#include "document/chart_element.h"

#include <QByteArray>
#include <QSize>
#include <optional>

namespace kinsheet {

class BusyMonitor;
class BusyScope;
class MessagePresenter;
class MessageTables;

// Where the selection lies in the picture: the union of the selected top-level elements'
// bounds, moved in by the margin on every side.
struct SelectionPictureFrame
{
    qint32 left = 0, top = 0; // logical point at the picture's top-left, before the margin
    qint32 margin = 0;
    QSize pixels;
};

// The margin of a selection picture: the largest of 6 and half of each non-group pen width.
qint32 SelectionMetafileMargin(const std::vector<TChartElement *> &selected);

// The frame of the selected elements; none (with the reason) when nothing is selected or the
// picture would be too large for the formats.
std::optional<SelectionPictureFrame> SelectionFrame(const std::vector<TChartElement *> &selected,
                                                    QString *error = nullptr);

// The selected elements drawn into an enhanced metafile whose pixels are screenDotsPerInch to the
// inch; empty on any failure. progress, when given, is stepped once per element and stops the
// drawing when it answers false.
QByteArray SelectionMetafile(const std::vector<TChartElement *> &selected,
                             double screenDotsPerInch = 96, BusyScope *progress = nullptr,
                             QString *error = nullptr);

// The selected elements as an SVG document of the same frame, titled title.
QByteArray SelectionSvg(const std::vector<TChartElement *> &selected, const QString &title,
                        BusyScope *progress = nullptr, QString *error = nullptr);

// The export commands: the picture is made in memory and written atomically, so that a failure
// leaves an existing file as it was; failures are shown through the presenter when one is given.
bool ExportSelectionMetafile(const std::vector<TChartElement *> &selected, const QString &path,
                             BusyMonitor *busy, MessagePresenter *presenter,
                             const MessageTables &tables, QString *error = nullptr,
                             double screenDotsPerInch = 96);
bool ExportSelectionSvg(const std::vector<TChartElement *> &selected, const QString &path,
                        BusyMonitor *busy, MessagePresenter *presenter, const MessageTables &tables,
                        QString *error = nullptr);

} // namespace kinsheet
