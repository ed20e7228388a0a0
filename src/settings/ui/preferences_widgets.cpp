// The shared controls of the preference pages.
#include "preferences_widgets.h"

#include "document/element_rendering.h"
#include "document/font_mapping.h"

#include <QCheckBox>
#include <QPainter>
#include <QSpinBox>

namespace kinsheet {

// Supplies the small controls the preference pages share: named widgets, samples that preview a
// font, colour or line, and the colour and font choosers. The factory functions return widgets
// without a parent, so the caller has to put them in a layout or give them one. The samples are
// refreshed by calling their show functions with new values. The choosers prefer the window's hook
// and fall back on Qt's own dialog, returning nothing when that is cancelled.
QSpinBox *BoundedSpin(int low, int high, int value, const QString &objectName)
{
    auto *spin = new QSpinBox;
    spin->setRange(low, high);
    // low must not be above high. For a range of 0 to 100, a value of 300 starts at 100.
    spin->setValue(std::clamp(value, low, high));
    spin->setObjectName(objectName);
    return spin;
}

QCheckBox *NamedCheck(const QString &caption, bool on, const QString &objectName)
{
    auto *check = new QCheckBox(caption);
    check->setChecked(on);
    check->setObjectName(objectName);
    return check;
}

QLabel *NamedLabel(const QString &caption, const QString &objectName, QWidget *buddy)
{
    auto *label = new QLabel(caption);
    label->setObjectName(objectName);
    // QLabel treats & in the caption as a shortcut when it has a buddy, and the shortcut moves the
    // focus there.
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QGroupBox *NamedGroup(const QString &caption, const QString &objectName)
{
    auto *group = new QGroupBox(caption);
    group->setObjectName(objectName);
    return group;
}

FontSample::FontSample(const QString &objectName, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Without this the label would not paint the Window colour that show puts in the palette.
    setAutoFillBackground(true);
    setMinimumWidth(140);
}

void FontSample::show(const FontRecord &font, Colour background)
{
    setFont(ToQFont(font));
    setText(QStringLiteral("%1 %2").arg(font.Name).arg(font.Size));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(font.FontColour));
    p.setColor(QPalette::Window, ToQColor(background));
    setPalette(p);
}

ColourSample::ColourSample(const QString &objectName, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setFixedSize(32, 18);
}

void ColourSample::show(Colour colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(colour));
    setPalette(p);
    update();
}

LineSample::LineSample(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setMinimumSize(60, 24);
}

void LineSample::show(const PenRecord &pen)
{
    m_pen = pen;
    m_box = false;
    update();
}

// The values are kept for paintEvent, which draws them whenever the widget needs repainting.
void LineSample::showBox(const PenRecord &pen, Colour fill, int pattern)
{
    m_pen = pen;
    m_box = true;
    m_fill = fill;
    m_pattern = pattern;
    update();
}

namespace {

// The fill-pattern codes 1-8 as Qt draws them.
Qt::BrushStyle PatternStyle(int code)
{
    // Codes start at 1 and the array at 0, so code 1 gives FDiagPattern. Code 7 leaves the box
    // unfilled; codes outside the range, such as 0 or 9, are drawn solid.
    static constexpr Qt::BrushStyle kStyles[8]
        = {Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern, Qt::BDiagPattern,
           Qt::HorPattern,   Qt::VerPattern,   Qt::NoBrush,          Qt::SolidPattern};
    return code >= 1 && code <= 8 ? kStyles[code - 1] : Qt::SolidPattern;
}

} // namespace

void LineSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    ApplyPen(painter, m_pen, m_pen.PenWidth);
    // A margin of 4 pixels on each side: at the minimum size of 60 by 24 the box area is 52 by 16.
    const QRect r = rect().adjusted(4, 4, -4, -4);
    if (m_box) {
        painter.setBrush(QBrush(ToQColor(m_fill), PatternStyle(m_pattern)));
        painter.drawRect(r);
    } else {
        painter.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
    }
}

} // namespace kinsheet

#include "preferences_context.h"
#include "preferences_page.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPushButton>

namespace kinsheet {

QPushButton *NamedButton(const QString &caption, const QString &objectName)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(objectName);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of OK.
    button->setAutoDefault(false);
    return button;
}

// Goes by the object name that PreferencesDialog::build gives the button; a null widget, as when
// the focus leaves the window, gives false.
bool FocusGoesToCancel(const QWidget *to)
{
    return to && to->objectName() == QLatin1String("cancel") && to->inherits("QPushButton");
}

std::optional<Colour> ChooseColourVia(const PreferencesHooks &hooks, QWidget *parent, Colour colour)
{
    if (hooks.chooseColour)
        return hooks.chooseColour(parent, colour);
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), parent);
    if (!chosen.isValid())
        return std::nullopt;
    // Red goes in the lowest byte, then green, then blue: red 255, green 128 and blue 0 give 255 +
    // 128 * 256 = 33023.
    return Colour(chosen.red()) | Colour(chosen.green()) << 8 | Colour(chosen.blue()) << 16;
}

std::optional<FontRecord> ChooseFontVia(const PreferencesHooks &hooks, QWidget *parent,
                                        const FontRecord &font)
{
    if (hooks.chooseFont)
        return hooks.chooseFont(parent, font);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), parent);
    // After a cancel QFontDialog returns the starting font, so ok is what tells the two cases
    // apart.
    if (!ok)
        return std::nullopt;
    return FromQFont(chosen, font);
}

} // namespace kinsheet
