// Laying out and painting the enlarged text.
#include "enlarged_text_overlay.h"

#include "enlarged_text_geometry.h"

#include "document/chart_text.h"
#include "document/element_rendering.h"
#include "document/font_mapping.h"
#include "document/text_layout.h"

#include <QPainter>
#include <limits>

namespace kinsheet {

namespace {

constexpr Colour Silver = 0xC0C0C0;
constexpr Colour Black = 0x000000;

} // namespace

EnlargedTextOverlay::EnlargedTextOverlay(QWidget *view)
    : QWidget(view)
{
    setObjectName(QStringLiteral("EnlargedText"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt does not clear the widget before a paint with this attribute, so paintEvent has to cover
    // the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void EnlargedTextOverlay::setBackground(Colour colour)
{
    if (colour == m_background)
        return;
    m_background = colour;
    update();
}

void EnlargedTextOverlay::showText(const TChartText &text, const FontRecord &font, QPoint mouse,
                                   QSize area)
{
    // Elements are told apart by address alone. While the same one stays shown, only the place
    // follows the mouse; after hideText the pointer is null, so even the same element is laid out
    // afresh.
    if (&text != m_element || isHidden()) {
        takeText(text, font);
        update();
    }
    // Has to come after takeText, because size() must already be that of the new text.
    move(EnlargedTextPlace(mouse, size(), area));
    raise(); // over the ruler and the in-place editor
    show();
}

void EnlargedTextOverlay::hideText()
{
    m_element = nullptr;
    hide();
}

void EnlargedTextOverlay::takeText(const TChartText &text, const FontRecord &font)
{
    m_element = &text;
    m_font = ToQFont(font);
    m_textColour = font.FontColour;
    m_alignment = text.Alignment;
    const QFontMetrics metrics(m_font);
    // The lines as the chart shows them, so that the enlarged text breaks where the chart does.
    m_lines = text.Lines.isEmpty()
        ? BreakLines(text.Text, metrics, std::numeric_limits<int>::max() / 4, false)
        : text.Lines;
    // Kept as a member because paintEvent aligns each line against the same width that sized the
    // window.
    m_widest = 0;
    for (const QString &line : std::as_const(m_lines))
        m_widest = std::max(m_widest, LineWidth(line, metrics));
    resize(EnlargedTextSize(m_widest, int(m_lines.size()) * metrics.lineSpacing()));
}

void EnlargedTextOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, ToQColor(m_background));
    p.setFont(m_font);
    p.setPen(ToQColor(m_textColour));
    const QFontMetrics metrics(m_font);
    // drawText takes the baseline, not the top, so the first line starts one ascent below the
    // margin.
    int y = EnlargedTextTop + metrics.ascent();
    for (const QString &line : std::as_const(m_lines)) {
        const int left = EnlargedLineLeft(m_alignment, m_widest, LineWidth(line, metrics));
        p.drawText(left, y, line);
        y += metrics.lineSpacing();
    }
    // A silver shadow inside a black border.
    p.setPen(ToQColor(Silver));
    // QRect::right() is the last pixel inside: in a window 100 wide it is 99, so the shadow lies
    // at 98 and the border at 99.
    p.drawLine(r.right() - 1, 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.setPen(ToQColor(Black));
    // A one-pixel pen outlines one pixel beyond the rectangle's width and height, hence the
    // reduction by 1.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace kinsheet
