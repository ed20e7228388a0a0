/*
 * Draws the lens's picture in a fixed order, white ground, chart elements, decoration and frame,
 * so that the frame lies over everything else.
 */
#include "magnifier_render.h"

#include "document/chart_document.h"
#include "document/element_rendering.h"
#include "document/render_context.h"
#include "document/selection.h"
#include "editor/view/drawing_view.h"

#include <QPainter>

namespace kinsheet {

void RenderLens(QImage &bitmap, QSize lens, qreal pixelRatio, const MagnifierFrame &frame,
                const ChartDocument *chart, const Selection *selection,
                const LensRenderFlags &flags, BitmapDecoration *decoration)
{
    // A lens of 200 at a ratio of 1.25 needs 250 device pixels; the lower bound of 1 x 1 keeps the
    // image valid for the painter.
    const QSize device = (QSizeF(lens) * pixelRatio).toSize().expandedTo(QSize(1, 1));
    if (bitmap.size() != device || bitmap.devicePixelRatio() != pixelRatio) {
        bitmap = QImage(device, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, everything below draws in lens pixels. A bitmap that still fits is
        // used again, and the fill wipes its old picture.
        bitmap.setDevicePixelRatio(pixelRatio);
    }
    bitmap.fill(Qt::white);
    QPainter p(&bitmap);
    if (chart) {
        RenderContext rc;
        rc.painter = &p;
        rc.mapping = DeviceMapping::screen(frame.Lens);
        rc.clip = QRect(QPoint(0, 0), lens);
        rc.patternedLines = flags.thickLines;
        rc.displayImages = flags.displayImages;
        rc.imageFolder = chart->Settings.ImageFolder;
        rc.handleSize = flags.handleSize;
        // Marks need at least two selected elements and groups together; a null selection gives
        // none.
        rc.markSelection
            = selection && selection->SelectedElements() + selection->SelectedGroups() > 1;
        DrawElements(rc, chart->Elements(), frame.Logical);
    }
    if (decoration)
        decoration->drawOnBitmap(p, frame.Lens, lens);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(LensFrameColour), LensFrameWidth));
    p.setBrush(Qt::NoBrush);
    // The pen straddles its path: 1 + 4 / 2 = 3, so the stroke covers 1 to 5 pixels from the edge.
    const qreal inset = 1 + LensFrameWidth / 2.0;
    p.drawEllipse(QRectF(QPointF(0, 0), QSizeF(lens)).adjusted(inset, inset, -inset, -inset));
}

} // namespace kinsheet
