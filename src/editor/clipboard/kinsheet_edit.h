// The in-place text editor: a multi-line edit laid over a text element (or over the press point of
// the text tool) at the view's zoom, where Enter finishes, Ctrl+Enter starts a new line and Esc
// discards the changes.
#pragma once

#include "document/chart_types.h"
#include "document/element_context.h"

#include <QFont>
#include <QPlainTextEdit>

namespace kinsheet {

class TChartText;

// Where the editor lies over an existing text element, in pixels of the drawing area.
QRect EditorRectOverText(const TChartText &text, const ViewTransform &view);
QRect EditorRectOverText(const TChartText &text, const ViewTransform &view, qint32 wrapWidth);

// The width a text wraps at while it is edited. After a layout a text keeps only its widest
// line; a wrapped text of one line never broke, so that width says nothing of where it should
// break, and it gets at least the default width for new wrapped text (defaultWidth).
qint32 EditingWrapWidth(const TChartText &text, qint32 defaultWidth);

class TKinsheetEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TKinsheetEdit(QWidget *parent = nullptr);

    // The font as stored in the chart (logical units); the editor shows it at the view's zoom,
    // and Font() keeps the stored record.
    void SetFont(const FontRecord &font, float zoomDivisor, bool recalculate);
    void SetWrap(bool on, bool recalculate);
    void SetAlign(quint8 alignment, bool recalculate);
    // Sizes the editor for its text: without wrap as wide as the widest line (at least ten "W"s)
    // plus one "W"; as high as its lines.
    void CalcDimensions();

    const FontRecord &Font() const { return m_font; }
    bool WordWrap() const { return m_wrap; }
    quint8 Alignment() const { return m_alignment; }
    int LetterWidth() const { return m_letterWidth; }
    int MinimumTextWidth() const { return 10 * m_letterWidth; }
    int LineHeight() const { return m_lineHeight; }
    // Set when the font was changed while editing (by a Font command), so that it is kept.
    bool FontChanged() const { return m_fontChanged; }
    void SetFontChanged(bool changed) { m_fontChanged = changed; }

    // The typed text with the chart's line breaks ("\r\n"); soft wraps are not line breaks.
    QString ElementText() const;
    bool HoldsText() const { return !document()->isEmpty(); }

    // Opens the editor over an existing text element: the element is hidden while it is edited.
    // defaultWrapWidth: the default width for new wrapped text (EditingWrapWidth).
    void BeginTextEdit(TChartText &text, const ViewTransform &view, qint32 defaultWrapWidth = 0);
    // The width, in logical units, the edited text wraps at when it goes back into its element.
    qint32 WrapWidth() const { return m_wrapWidth; }
    // Opens an empty editor for the text tool at a point of the drawing area (pixels, already
    // snapped); a wrapped text starts wrapWidth logical units wide.
    void BeginNewText(QPoint pressPoint, const FontRecord &font, bool wrap, quint8 alignment,
                      qint32 wrapWidth, float zoomDivisor);
    // The element being edited; none for a new text.
    TChartText *EditedElement() const { return m_element; }
    bool isEditing() const { return m_editing; }
    float ZoomDivisor() const { return m_zoomDivisor; }
    // Closes the editor; the element shows again. The main window's finish step calls it.
    void EndEdit();

Q_SIGNALS:
    // Enter without Ctrl: finish and keep the text.
    void commitRequested();
    // Esc: finish and discard the changes.
    void cancelRequested();
    // After a mouse release or a key that did not finish the edit: the commands' availability
    // (undo, cut, copy) may have changed.
    void commandsChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyAlignment();
    void showForEditing();

    FontRecord m_font;
    QFont m_screenFont;
    TChartText *m_element = nullptr;
    qint32 m_wrapWidth = 0;
    float m_zoomDivisor = 1.0f;
    int m_letterWidth = 0;
    int m_lineHeight = 0;
    quint8 m_alignment = 0;
    bool m_wrap = true;
    bool m_fontChanged = false;
    bool m_editing = false;
};

} // namespace kinsheet
