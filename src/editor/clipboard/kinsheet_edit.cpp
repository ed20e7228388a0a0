// The in-place editor measures on the same fixed device as text layout, so that what is typed
// breaks into the lines the element will show.
#include "kinsheet_edit.h"

#include "document/chart_text.h"
#include "document/element_rendering.h"
#include "document/font_mapping.h"
#include "document/text_layout.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace kinsheet {

namespace {

// The widest line of a text in a font, as drawn (trailing spaces take no room).
int widestLine(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font, &MeasuringDevice());
    int widest = 0;
    for (const QString &line : BreakLines(text, metrics, 0, false))
        widest = std::max(widest, LineWidth(line, metrics));
    return widest;
}

bool isEnter(const QKeyEvent &e)
{
    return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

} // namespace

QRect EditorRectOverText(const TChartText &text, const ViewTransform &view)
{
    return EditorRectOverText(text, view, text.TextWidth);
}

qint32 EditingWrapWidth(const TChartText &text, qint32 defaultWidth)
{
    // With defaultWidth 300, a wrapped one-line text 80 wide is edited at 300 and one 420 wide
    // stays at 420.
    if (!text.WordWrap || text.Lines.size() > 1)
        return text.TextWidth;
    return std::max(text.TextWidth, defaultWidth);
}

// Both the stored and the zoomed font are measured, because their widths need not differ by
// exactly the zoom. With widths 200 and 104 at divisor 2 the ratio is 0.52, so a wrapWidth of 300
// gives 0.52 * 309, rounded to 161 pixels, before the side padding. ZoomDivisor must not be zero,
// since it divides here.
QRect EditorRectOverText(const TChartText &text, const ViewTransform &view, qint32 wrapWidth)
{
    const double z = double(view.ZoomDivisor);
    const QFont editorFont = ToQFont(text.Font, z);
    const QFontMetrics editorMetrics(editorFont, &MeasuringDevice());
    const int maxChar = editorMetrics.maxWidth();
    const int w1 = widestLine(text.Text, ToQFont(text.Font));
    const int w2 = widestLine(text.Text, editorFont);
    // An empty text has no width to compare: the zoom alone relates the two fonts then.
    const double ratio = w1 > 0 ? double(w2) / w1 : 1.0 / z;
    // The left shift and the extra width belong together: for a maxChar of 17 the box moves 2 + 1
    // pixels left and grows by 4 + 2, which leaves 3 spare pixels on each side.
    const int x = view.ToScreenX(text.Left) - RoundHalfAway(maxChar / 8.5) - 1;
    const int y = view.ToScreenY(text.Top) - RoundHalfAway(2.0 / z);
    const int width
        = RoundHalfAway(ratio * (double(wrapWidth) + 9)) + RoundHalfAway(maxChar / 4.25) + 2;
    const int height = RoundHalfAway(double(text.Height) / z) + 4;
    return QRect(x, y, std::max(1, width), std::max(1, height));
}

TKinsheetEdit::TKinsheetEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::Box); // flat, single line
    setLineWidth(1);
    document()->setDocumentMargin(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    SetWrap(true, false);
    SetAlign(0, false);
    SetFont(FontRecord(), 1.0f, false);
    connect(this, &QPlainTextEdit::textChanged, this, &TKinsheetEdit::CalcDimensions);
    hide();
}

void TKinsheetEdit::SetFont(const FontRecord &font, float zoomDivisor, bool recalculate)
{
    m_font = font;
    // A zero or negative divisor counts as 1, so BeginNewText() can divide by m_zoomDivisor.
    m_zoomDivisor = zoomDivisor > 0 ? zoomDivisor : 1.0f;
    m_screenFont = ToQFont(font, double(m_zoomDivisor));
    setFont(m_screenFont);
    // The text is typed in the colour it will have in the chart.
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ToQColor(font.FontColour));
    setPalette(colours);
    document()->setDefaultFont(m_screenFont);
    const QFontMetrics metrics(m_screenFont, &MeasuringDevice());
    m_letterWidth = metrics.horizontalAdvance(u'W');
    m_lineHeight = metrics.lineSpacing();
    if (recalculate)
        CalcDimensions();
}

void TKinsheetEdit::SetWrap(bool on, bool recalculate)
{
    m_wrap = on;
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (recalculate)
        CalcDimensions();
}

void TKinsheetEdit::SetAlign(quint8 alignment, bool recalculate)
{
    m_alignment = alignment <= TChartText::AlignCentre ? alignment : quint8(TChartText::AlignLeft);
    applyAlignment();
    if (recalculate)
        CalcDimensions();
}

void TKinsheetEdit::applyAlignment()
{
    // Alignment and wrap mode sit in the same option and are written together. m_wrap has to be
    // current here, so BeginTextEdit() and BeginNewText() call SetWrap() before SetAlign().
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(m_alignment == TChartText::AlignRight        ? Qt::AlignRight
                            : m_alignment == TChartText::AlignCentre ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft);
    option.setWrapMode(m_wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    document()->setDefaultTextOption(option);
}

// Runs on each text change and again as the editor opens. With wrap the width is an input and only
// the height follows the text; without wrap both follow it.
void TKinsheetEdit::CalcDimensions()
{
    // Frame and margin take room on both sides: with a frameWidth of 1 and a margin of 1, an
    // editor 200 pixels wide leaves 196 for the text.
    const int frame = 2 * (frameWidth() + int(document()->documentMargin()));
    // The qualified name picks the free function; the bare name would find this method.
    const EditorDimensions d = kinsheet::CalcDimensions(
        toPlainText(), m_screenFont, m_wrap, std::max(1, width() - frame), MeasuringDevice());
    resize(m_wrap ? width() : d.width, d.height);
    // Scrolling inside the editor would hide the first line: the editor grows instead.
    verticalScrollBar()->setValue(0);
}

QString TKinsheetEdit::ElementText() const
{
    QString text = toPlainText();
    // Separators become "\n" first, so that the next step turns them into "\r\n" as well.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TKinsheetEdit::showForEditing()
{
    m_editing = true;
    // The Begin methods set font, wrap and alignment without recalculating, so the size is brought
    // up to date here.
    CalcDimensions();
    show();
    raise();
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void TKinsheetEdit::BeginTextEdit(TChartText &text, const ViewTransform &view,
                                  qint32 defaultWrapWidth)
{
    // The editor keeps a plain pointer and does not own the element, which must stay alive until
    // EndEdit().
    m_element = &text;
    m_wrapWidth = EditingWrapWidth(text, defaultWrapWidth);
    m_fontChanged = false;
    SetFont(text.Font, view.ZoomDivisor, false);
    SetWrap(text.WordWrap, false);
    SetAlign(text.Alignment, false);
    // Font, wrap and geometry have to be in place before setPlainText(), whose textChanged signal
    // runs CalcDimensions(): that measures with the font and wraps at the current width.
    setGeometry(EditorRectOverText(text, view, m_wrapWidth));
    text.Visible = false;
    QString plain = text.Text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(plain);
    document()->clearUndoRedoStacks();
    showForEditing();
}

void TKinsheetEdit::BeginNewText(QPoint pressPoint, const FontRecord &font, bool wrap,
                                 quint8 alignment, qint32 wrapWidth, float zoomDivisor)
{
    m_element = nullptr;
    m_wrapWidth = wrapWidth;
    clear();
    document()->clearUndoRedoStacks();
    SetFont(font, zoomDivisor, false);
    m_fontChanged = false;
    SetWrap(wrap, false);
    SetAlign(alignment, false);
    // Press point (100, 50) puts the editor at (96, 48). The finish step adds the same 4 and 2
    // back, so both places must change together.
    move(pressPoint.x() - 4, pressPoint.y() - 2);
    // A width of 300 at divisor 2 becomes 150 pixels. SetFont() has to run first, as it sets
    // m_zoomDivisor.
    if (wrap)
        resize(RoundHalfAway(double(wrapWidth) / double(m_zoomDivisor)), height());
    showForEditing();
}

// The typed text, font, wrap and alignment stay in the editor, and the finish step reads them
// after this call.
void TKinsheetEdit::EndEdit()
{
    hide();
    if (m_element)
        m_element->Visible = true;
    m_element = nullptr;
    m_editing = false;
}

bool TKinsheetEdit::event(QEvent *e)
{
    // Enter and Esc belong to the editor while it has the focus, whatever shortcuts the window
    // has for them.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(e);
        if (isEnter(*key) || key->key() == Qt::Key_Escape) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, so
            // keyPressEvent() gets it instead of a shortcut.
            e->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

void TKinsheetEdit::keyPressEvent(QKeyEvent *e)
{
    if (isEnter(*e)) {
        e->accept();
        if (e->modifiers() & Qt::ControlModifier)
            textCursor().insertText(QStringLiteral("\n"));
        else
            Q_EMIT commitRequested();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        Q_EMIT cancelRequested();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
    // Sent after the base class has handled the key, so listeners see the new undo and selection
    // state.
    Q_EMIT commandsChanged();
}

void TKinsheetEdit::mouseReleaseEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseReleaseEvent(e);
    Q_EMIT commandsChanged();
}

} // namespace kinsheet
