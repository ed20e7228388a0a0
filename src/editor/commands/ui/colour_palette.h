// The colour palette: a row of swatches (sixteen colours and two custom ones) and below them the
// current line and fill colours. A left click on a swatch chooses the line colour, a right click
// the fill colour; the click waits a moment so that a double-click (which gives a custom swatch
// a colour of the user's choice) can take it back.
#pragma once

#include "document/chart_types.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace kinsheet {

Colour ColourOf(const QColor &colour);

class ColourPalette final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SwatchCount = 18;
    static constexpr int CustomSwatches = 2; // the last two
    static constexpr int SwatchSize = 18;
    static constexpr int ClickDelayMs = 150;

    // Picks a colour starting from the one given; nothing when cancelled.
    using ColourChooser = std::function<std::optional<Colour>(std::optional<Colour>, QWidget *)>;

    explicit ColourPalette(QWidget *parent = nullptr);

    // The swatch's colour; a custom swatch has none until it is given one.
    std::optional<Colour> SwatchColour(int swatch) const;
    void SetCustomColour(int custom, std::optional<Colour> colour); // custom: 0 or 1
    // The colours of the panels; none hides a panel.
    void ShowColours(std::optional<Colour> line, std::optional<Colour> fill);
    std::optional<Colour> ShownLineColour() const { return m_line; }
    std::optional<Colour> ShownFillColour() const { return m_fill; }
    // The colour dialog by default.
    void SetColourChooser(ColourChooser chooser) { m_chooser = std::move(chooser); }

    QRect SwatchRect(int swatch) const;
    QRect LinePanelRect() const;
    QRect FillPanelRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Whether a caption on the colour is written in black (else white).
    static bool DarkCaptionOn(Colour colour);

Q_SIGNALS:
    void lineColourChosen(Colour colour);
    void fillColourChosen(Colour colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int swatchAt(QPoint point) const;
    void applyPendingClick();
    void paintPanel(QPainter &painter, QRect rect, const QString &caption,
                    std::optional<Colour> colour) const;

    std::array<std::optional<Colour>, CustomSwatches> m_custom;
    std::optional<Colour> m_line, m_fill;
    QTimer m_clickTimer;
    int m_pendingSwatch = -1;
    Qt::MouseButton m_pendingButton = Qt::NoButton;
    ColourChooser m_chooser;
};

} // namespace kinsheet
