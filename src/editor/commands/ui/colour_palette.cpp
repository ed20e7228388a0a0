/*
 * Paints the swatch row and the two panels and turns mouse presses into colour choices. A press on
 * a swatch is only noted and starts a single-shot timer; when that runs out, the choice goes out
 * as a signal, unless a double-click stopped the timer first. A press on a visible panel acts at
 * once and copies its colour into a custom swatch. Painting and hit testing share the same
 * rectangle functions, so a change of layout there moves both together. The palette doesn't update
 * its panels from its own signals; they change only through ShowColours.
 */
#include "colour_palette.h"

#include "document/element_rendering.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace kinsheet {

namespace {

constexpr int kMargin = 2;
constexpr int kPanelGap = 4;
constexpr int kPanelHeight = 20;

// White, black, silver, grey, red, maroon, yellow, olive, lime, green, aqua, teal, blue, navy,
// fuchsia, purple (0x00BBGGRR).
constexpr std::array<Colour, ColourPalette::SwatchCount - ColourPalette::CustomSwatches> kStandard {
    0xFFFFFF, 0x000000, 0xC0C0C0, 0x808080, 0x0000FF, 0x000080, 0x00FFFF, 0x008080,
    0x00FF00, 0x008000, 0xFFFF00, 0x808000, 0xFF0000, 0x800000, 0xFF00FF, 0x800080};

std::optional<Colour> AskColourDialog(std::optional<Colour> initial, QWidget *parent)
{
    // A custom swatch without a colour starts the dialog at white.
    const QColor chosen
        = QColorDialog::getColor(initial ? ToQColor(*initial) : QColor(Qt::white), parent);
    // QColorDialog returns an invalid colour when cancelled, which becomes "nothing chosen" here.
    if (!chosen.isValid())
        return std::nullopt;
    return ColourOf(chosen);
}

} // namespace

// Packs red into the lowest byte and drops alpha: red 255, green 128, blue 0 gives 0x0080FF.
Colour ColourOf(const QColor &colour)
{
    return Colour(colour.red()) | Colour(colour.green()) << 8 | Colour(colour.blue()) << 16;
}

ColourPalette::ColourPalette(QWidget *parent)
    : QWidget(parent)
    , m_chooser(AskColourDialog)
{
    m_clickTimer.setSingleShot(true);
    m_clickTimer.setInterval(ClickDelayMs);
    connect(&m_clickTimer, &QTimer::timeout, this, &ColourPalette::applyPendingClick);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Indexes 0 to 15 are the standard colours, 16 and 17 the custom ones. Any other index, including
// the -1 of a missed hit, has no colour.
std::optional<Colour> ColourPalette::SwatchColour(int swatch) const
{
    if (swatch < 0 || swatch >= SwatchCount)
        return std::nullopt;
    if (swatch < int(kStandard.size()))
        return kStandard[size_t(swatch)];
    return m_custom[size_t(swatch) - kStandard.size()];
}

void ColourPalette::SetCustomColour(int custom, std::optional<Colour> colour)
{
    if (custom < 0 || custom >= CustomSwatches)
        return;
    m_custom[size_t(custom)] = colour;
    // Only this swatch's rectangle is repainted; custom 1 is swatch 17.
    update(SwatchRect(int(kStandard.size()) + custom));
}

void ColourPalette::ShowColours(std::optional<Colour> line, std::optional<Colour> fill)
{
    if (line == m_line && fill == m_fill)
        return;
    m_line = line;
    m_fill = fill;
    update();
}

QRect ColourPalette::SwatchRect(int swatch) const
{
    return QRect(kMargin + swatch * SwatchSize, kMargin, SwatchSize, SwatchSize);
}

QRect ColourPalette::LinePanelRect() const
{
    // Each panel takes half the row: 18 * 18 / 2 = 162 pixels, so the fill panel starts at x =
    // 164.
    const int width = SwatchCount * SwatchSize / 2;
    return QRect(kMargin, kMargin + SwatchSize + kPanelGap, width, kPanelHeight);
}

QRect ColourPalette::FillPanelRect() const
{
    return LinePanelRect().translated(LinePanelRect().width(), 0);
}

QSize ColourPalette::sizeHint() const
{
    return QSize(2 * kMargin + SwatchCount * SwatchSize,
                 2 * kMargin + SwatchSize + kPanelGap + kPanelHeight);
}

bool ColourPalette::DarkCaptionOn(Colour colour)
{
    const int red = int(colour & 0xFF), green = int(colour >> 8 & 0xFF);
    const int blue = int(colour >> 16 & 0xFF);
    // Green weighs more because it looks brighter. Olive (128, 128, 0) gives 128 + 166 = 294 and a
    // white caption; grey (128, 128, 128) gives 422 and a black one.
    return red + int(std::lround(1.3 * green)) + blue > 299;
}

void ColourPalette::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < SwatchCount; ++i) {
        const QRect r = SwatchRect(i).adjusted(1, 1, -1, -1);
        const std::optional<Colour> colour = SwatchColour(i);
        painter.setPen(palette().color(QPalette::Dark));
        if (colour)
            painter.setBrush(ToQColor(*colour));
        else
            painter.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, hence the reduction.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    paintPanel(painter, LinePanelRect(), QStringLiteral("Line colour"), m_line);
    paintPanel(painter, FillPanelRect(), QStringLiteral("Fill colour"), m_fill);
}

void ColourPalette::paintPanel(QPainter &painter, QRect rect, const QString &caption,
                               std::optional<Colour> colour) const
{
    if (!colour)
        return;
    const QRect r = rect.adjusted(1, 1, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(ToQColor(*colour));
    painter.drawRect(r);
    painter.setPen(DarkCaptionOn(*colour) ? Qt::black : Qt::white);
    painter.drawText(r, Qt::AlignCenter, caption);
}

int ColourPalette::swatchAt(QPoint point) const
{
    for (int i = 0; i < SwatchCount; ++i) {
        if (SwatchRect(i).contains(point))
            return i;
    }
    return -1;
}

void ColourPalette::mousePressEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const QPoint at = event->position().toPoint();
    // The button picks the custom swatch that receives a panel's colour: left the first, right the
    // second.
    const int custom = button == Qt::LeftButton ? 0 : 1;
    // A hidden panel has no colour to copy, so a press there falls through and finds no swatch.
    if (LinePanelRect().contains(at) && m_line) {
        SetCustomColour(custom, m_line);
        return;
    }
    if (FillPanelRect().contains(at) && m_fill) {
        SetCustomColour(custom, m_fill);
        return;
    }
    const int swatch = swatchAt(at);
    if (swatch < 0)
        return;
    m_pendingSwatch = swatch;
    m_pendingButton = button;
    // Starting a running timer restarts it, so a quick press on another swatch replaces the
    // pending one.
    m_clickTimer.start();
}

void ColourPalette::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The double-click takes back the click that began it.
    m_clickTimer.stop();
    m_pendingSwatch = -1;
    const int swatch = swatchAt(event->position().toPoint());
    // The standard colours are fixed. The comparison also rejects a miss, since -1 is below 16.
    if (event->button() != Qt::LeftButton || swatch < int(kStandard.size()) || !m_chooser)
        return;
    const int custom = swatch - int(kStandard.size());
    if (const std::optional<Colour> chosen = m_chooser(m_custom[size_t(custom)], this))
        SetCustomColour(custom, chosen);
}

void ColourPalette::applyPendingClick()
{
    const std::optional<Colour> colour = SwatchColour(m_pendingSwatch);
    const Qt::MouseButton button = m_pendingButton;
    // The pending state is read and cleared before the signal, so slots run with no click
    // outstanding.
    m_pendingSwatch = -1;
    if (!colour)
        return; // a custom swatch not given a colour yet
    if (button == Qt::LeftButton)
        Q_EMIT lineColourChosen(*colour);
    else
        Q_EMIT fillColourChosen(*colour);
}

} // namespace kinsheet
