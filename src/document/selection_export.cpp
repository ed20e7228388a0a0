// Bitmap export of the selection.
#include "selection_export.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/save_file.h"
#include "chart_image.h"
#include "element_rendering.h"
#include "geometry.h"

#include <QPainter>

namespace kinsheet {

namespace {

// Draws the selected elements on a white image sized to their joint bounds plus a margin, and can
// encode that image as a BMP and save it. Bounds and margin come first, because they set both the
// image size and the mapping that moves the selection's top left corner inside the margin. Export
// passes one reason string through drawing and saving, and hands it to the message and to the
// caller.
constexpr qint64 MaxBitmapPixels = qint64(256) << 20;

struct SelectionBounds
{
    // Starts inside out, so that the first element's edges replace these values; 64 bits keep the
    // later subtraction from overflowing.
    qint64 left = MaxCoord, top = MaxCoord, right = -qint64(MaxCoord), bottom = -qint64(MaxCoord);
};

SelectionBounds boundsOf(const std::vector<TChartElement *> &selected)
{
    SelectionBounds b;
    for (const TChartElement *e : selected) {
        b.left = std::min<qint64>(b.left, e->GetLeft());
        b.top = std::min<qint64>(b.top, e->GetTop());
        b.right = std::max<qint64>(b.right, e->GetRight());
        b.bottom = std::max<qint64>(b.bottom, e->GetBottom());
    }
    return b;
}

} // namespace

qint32 SelectionBitmapMargin(const std::vector<TChartElement *> &selected)
{
    qint32 margin = 2;
    for (const TChartElement *e : selected) {
        // A group's own pen is left out. Pens of 3 and 10 give max(2, 1, 5) + 1 = 6.
        if (e->ElementType != TChartElement::GroupType)
            margin = std::max(margin, e->Pen.PenWidth / 2);
    }
    return margin + 1;
}

QImage SelectionBitmap(const std::vector<TChartElement *> &selected, QString *error)
{
    // Leaves error untouched, so callers must test the image and not the text.
    if (selected.empty())
        return {};
    const SelectionBounds b = boundsOf(selected);
    const qint32 m = SelectionBitmapMargin(selected);
    const qint64 width = b.right - b.left + 2 * qint64(m);
    const qint64 height = b.bottom - b.top + 2 * qint64(m);
    // The pixel limit matters even when both sides pass: 20000 x 20000 is 400 million, above the
    // 268,435,456 allowed.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767
        || width * height > MaxBitmapPixels) {
        if (error)
            *error = QStringLiteral("The picture would be %1 x %2 pixels.").arg(width).arg(height);
        return {};
    }
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("There is not enough memory for a picture of %1 x %2 pixels.")
                         .arg(width)
                         .arg(height);
        return {};
    }
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // A new QImage holds uninitialised memory, so it must be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    OutputTransform out;
    out.OriginX = double(b.left);
    out.OriginY = double(b.top);
    out.OffsetX = m;
    out.OffsetY = m;
    RenderContext rc;
    rc.painter = &painter;
    rc.mapping = DeviceMapping::output(out);
    rc.clip = QRect(0, 0, int(width), int(height));
    // Neither onScreen() nor printing() holds for this kind, so texts are drawn without their
    // screen clip.
    rc.kind = OutputKind::Bitmap;
    for (TChartElement *e : selected)
        e->Draw(rc);
    painter.end();
    return image;
}

bool ExportSelectionBitmap(const std::vector<TChartElement *> &selected, const QString &path,
                           BusyMonitor *busy, MessagePresenter *presenter,
                           const MessageTables &tables, QString *error)
{
    // Declared before the scope so that it outlives the reference the scope is given.
    NullBusyMonitor quiet;
    BusyScope scope(busy ? *busy : quiet, 1, QStringLiteral("Exporting bitmap"), false);
    QString reason;
    const QImage image = SelectionBitmap(selected, &reason);
    bool ok = false;
    // A null image skips the save, so the file at path is not touched.
    if (!image.isNull()) {
        const QByteArray bmp = EncodeBmp(image);
        ok = SaveFileBytes(path, bmp, &reason);
    }
    if (!ok && presenter)
        ShowMessageSlot(*presenter, tables, 6, {}, {reason}, BtnOk, MsgError);
    if (error)
        *error = reason;
    return ok;
}

} // namespace kinsheet
