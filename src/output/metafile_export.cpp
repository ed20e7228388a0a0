// Metafile and SVG pictures of the selection, and their export to files.
#include "metafile_export.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/save_file.h"
#include "document/render_context.h"
#include "emf_paint_device.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace kinsheet {

namespace {

// Far larger than any chart, and small enough that the frame in hundredths of a millimetre and
// every device coordinate stay inside 32 bits.
constexpr qint64 MaxPictureSide = 1000000;

constexpr int MetafileFailedSlot = 64;
constexpr int SvgFailedSlot = 65;
constexpr int ExportingMetafileText = 93;

// Draws the selection at 100 %, the frame's top-left at the margin; false when stopped.
bool drawSelection(QPainter &painter, const SelectionPictureFrame &frame,
                   const std::vector<TChartElement *> &selected, BusyScope *progress)
{
    // With frame.left 100 and a margin of 6, an element edge at 100 lands on pixel 6, leaving the
    // margin free for the outer half of a thick pen.
    OutputTransform out;
    out.OriginX = frame.left;
    out.OriginY = frame.top;
    out.OffsetX = frame.margin;
    out.OffsetY = frame.margin;
    RenderContext rc;
    rc.painter = &painter;
    rc.mapping = DeviceMapping::output(out);
    rc.clip = QRect(QPoint(0, 0), frame.pixels);
    rc.kind = OutputKind::Metafile;
    for (size_t i = 0; i < selected.size(); ++i) {
        selected[i]->Draw(rc);
        // The step comes after the drawing and reports finished elements, from 1 up to the size of
        // the selection. A false answer leaves the remaining elements undrawn, so the caller must
        // discard the partial picture.
        if (progress && !progress->step(int(i + 1)))
            return false;
    }
    return true;
}

void setError(QString *error, const QString &reason)
{
    // The callers may pass null when they do not want the reason.
    if (error)
        *error = reason;
}

const QString &stoppedReason()
{
    static const QString reason = QStringLiteral("The export was stopped.");
    return reason;
}

// The common end of both exports. The reason arrives with the cause of a failed drawing, is
// replaced when the path is empty, and is handed to SaveFileBytes for a failed save, so one
// message serves all three cases.
bool exportPicture(const QByteArray &bytes, const QString &path, QString reason,
                   MessagePresenter *presenter, const MessageTables &tables, int failedSlot,
                   QString *error)
{
    if (path.isEmpty())
        reason = QStringLiteral("No file name was given.");
    // The order of the tests matters: with no bytes or no path SaveFileBytes is not called, so a
    // failed or stopped drawing does not touch an existing file.
    const bool ok = !bytes.isEmpty() && !path.isEmpty() && SaveFileBytes(path, bytes, &reason);
    if (!ok && presenter)
        ShowMessageSlot(*presenter, tables, failedSlot, {}, {reason}, BtnOk, MsgError);
    // Success empties the caller's error text, so an old reason does not linger there.
    setError(error, ok ? QString() : reason);
    return ok;
}

// Draws the selection on a device from start to end; false, with the reason, when the device
// cannot be painted on or the drawing was stopped.
bool paintSelection(QPaintDevice &device, const SelectionPictureFrame &frame,
                    const std::vector<TChartElement *> &selected, BusyScope *progress,
                    const QString &cannotStart, QString *error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        setError(error, cannotStart);
        return false;
    }
    const bool complete = drawSelection(painter, frame, selected, progress);
    // Ended on the stopped path too, and before the caller reads the result: the metafile can be
    // fetched only from a finished painting, and the SVG generator completes its document at this
    // point.
    painter.end();
    if (!complete)
        setError(error, stoppedReason());
    return complete;
}

} // namespace

// Half of a pen's width lies outside the outline it draws, so the widest pen sets the margin, with
// 6 as the minimum. A width of 20 gives 10, while 13 gives 6 by whole-number division. Groups are
// passed over, so their own pen has no influence.
qint32 SelectionMetafileMargin(const std::vector<TChartElement *> &selected)
{
    qint32 margin = 6;
    for (const TChartElement *e : selected) {
        if (e->ElementType != TChartElement::GroupType)
            margin = std::max(margin, e->Pen.PenWidth / 2);
    }
    return margin;
}

std::optional<SelectionPictureFrame> SelectionFrame(const std::vector<TChartElement *> &selected,
                                                    QString *error)
{
    if (selected.empty()) {
        setError(error, QStringLiteral("No chart elements are selected."));
        return std::nullopt;
    }
    // The bounds start inverted, so the first element replaces all four. They are 64 bits wide so
    // that the differences and the doubled margin below cannot overflow.
    qint64 left = MaxCoord, top = MaxCoord, right = -qint64(MaxCoord), bottom = -qint64(MaxCoord);
    for (const TChartElement *e : selected) {
        left = std::min<qint64>(left, e->GetLeft());
        top = std::min<qint64>(top, e->GetTop());
        right = std::max<qint64>(right, e->GetRight());
        bottom = std::max<qint64>(bottom, e->GetBottom());
    }
    SelectionPictureFrame frame;
    frame.margin = SelectionMetafileMargin(selected);
    // The margin counts on both sides: elements from 100 to 300 with a margin of 6 give a width of
    // 212. A perfectly vertical or horizontal line still gets a picture at least 12 pixels thick.
    const qint64 width = right - left + 2 * qint64(frame.margin);
    const qint64 height = bottom - top + 2 * qint64(frame.margin);
    // Tested while the sizes are still 64-bit, because the conversions to int below rely on this
    // bound.
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide) {
        setError(error,
                 QStringLiteral("The picture would be %1 x %2 pixels.").arg(width).arg(height));
        return std::nullopt;
    }
    frame.left = qint32(left);
    frame.top = qint32(top);
    frame.pixels = QSize(int(width), int(height));
    return frame;
}

QByteArray SelectionMetafile(const std::vector<TChartElement *> &selected, double screenDotsPerInch,
                             BusyScope *progress, QString *error)
{
    // A refused frame has already set its reason, so an empty array is enough to tell the caller.
    // On success *error is left as it was.
    const std::optional<SelectionPictureFrame> frame = SelectionFrame(selected, error);
    if (!frame)
        return {};
    EmfPaintDevice device(frame->pixels, screenDotsPerInch, QStringLiteral("Chart"));
    if (!paintSelection(device, *frame, selected, progress, QStringLiteral("The metafile could not be started."), error))
        return {};
    const QByteArray bytes = device.metafile();
    // Painting may run to its end and the metafile still fail, so the device is asked for its own
    // reason here.
    if (bytes.isEmpty())
        setError(error, device.errorString());
    return bytes;
}

QByteArray SelectionSvg(const std::vector<TChartElement *> &selected, const QString &title,
                        BusyScope *progress, QString *error)
{
    const std::optional<SelectionPictureFrame> frame = SelectionFrame(selected, error);
    if (!frame)
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(frame->pixels);
    // The view box equals the picture size, so one SVG unit is one pixel and the coordinates match
    // those of the metafile.
    generator.setViewBox(QRect(QPoint(0, 0), frame->pixels));
    generator.setResolution(LogicalDpi);
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("Kinsheet"));
    if (!paintSelection(generator, *frame, selected, progress, QStringLiteral("The SVG document could not be started."),
                        error))
        return {};
    // paintSelection has ended its painter by now, so the buffer holds the complete document. The
    // byte array is returned by value and outlives the local buffer.
    return buffer.data();
}

bool ExportSelectionMetafile(const std::vector<TChartElement *> &selected, const QString &path,
                             BusyMonitor *busy, MessagePresenter *presenter,
                             const MessageTables &tables, QString *error, double screenDotsPerInch)
{
    // Stands in when the caller has no monitor. It is declared before the scope that refers to it,
    // and so is destroyed after it.
    NullBusyMonitor quiet;
    BusyScope progress(busy ? *busy : quiet, int(selected.size()),
                       tables.UiText(ExportingMetafileText), false);
    // Collected locally, since the message needs the reason even when the caller passed no error
    // pointer.
    QString reason;
    const QByteArray bytes = SelectionMetafile(selected, screenDotsPerInch, &progress, &reason);
    return exportPicture(bytes, path, reason, presenter, tables, MetafileFailedSlot, error);
}

bool ExportSelectionSvg(const std::vector<TChartElement *> &selected, const QString &path,
                        BusyMonitor *busy, MessagePresenter *presenter, const MessageTables &tables,
                        QString *error)
{
    NullBusyMonitor quiet;
    BusyScope progress(busy ? *busy : quiet, int(selected.size()),
                       tables.UiText(ExportingMetafileText), false);
    QString reason;
    // An empty result covers an empty selection, a size out of range and a stopped drawing alike;
    // the reason tells them apart and goes on to exportPicture.
    const QByteArray bytes = SelectionSvg(selected, tables.UiText(173), &progress, &reason);
    return exportPicture(bytes, path, reason, presenter, tables, SvgFailedSlot, error);
}

} // namespace kinsheet
