// The enlarged text: a small framed window over the drawing view, near the mouse, that shows the
// hovered text element readably while the chart is zoomed out. It never takes the mouse, so the
// hover below it goes on.
#pragma once

#include "document/chart_types.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

namespace kinsheet {

class TChartText;

class EnlargedTextOverlay final : public QWidget
{
    Q_OBJECT
public:
    explicit EnlargedTextOverlay(QWidget *view);

    void setBackground(Colour colour);
    // Shows a text element in a font, placed by the mouse within the area. The text is taken
    // again (and repainted) only when it is another element than the one shown.
    void showText(const TChartText &text, const FontRecord &font, QPoint mouse, QSize area);
    // Hides the window and forgets the element shown, which may be about to go.
    void hideText();
    const TChartText *shownElement() const { return m_element; }
    const QStringList &lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void takeText(const TChartText &text, const FontRecord &font);

    const TChartText *m_element = nullptr; // compared only, never read
    QStringList m_lines;
    QFont m_font;
    Colour m_textColour = 0;
    Colour m_background = 0xDBFFFF;
    int m_alignment = 0;
    int m_widest = 0;
};

} // namespace kinsheet
