// Small controls the preference pages share: bounded number boxes, font and colour samples, a
// line sample.
#pragma once

#include "document/chart_types.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>

#include <optional>

namespace kinsheet {

// Keeps a setting in step with a check box or number box; after runs on each change.
template<typename After> void Bind(QCheckBox *check, bool &setting, After after)
{
    QObject::connect(check, &QCheckBox::toggled, check, [&setting, after](bool on) {
        setting = on;
        after();
    });
}

template<typename After> void Bind(QSpinBox *spin, int &setting, After after)
{
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [&setting, after](int value) {
        setting = value;
        after();
    });
}

// A number box that holds only values from low to high.
QSpinBox *BoundedSpin(int low, int high, int value, const QString &objectName);
QCheckBox *NamedCheck(const QString &caption, bool on, const QString &objectName);
// Captions with object names, so that a language file can give them their texts.
QLabel *NamedLabel(const QString &caption, const QString &objectName, QWidget *buddy = nullptr);
QGroupBox *NamedGroup(const QString &caption, const QString &objectName);

// Shows a font's face and size in the font and colour it names.
class FontSample final : public QLabel
{
public:
    explicit FontSample(const QString &objectName, QWidget *parent = nullptr);
    void show(const FontRecord &font, Colour background = 0xFFFFFF);
};

// A filled swatch of a colour.
class ColourSample final : public QLabel
{
public:
    explicit ColourSample(const QString &objectName, QWidget *parent = nullptr);
    void show(Colour colour);
};

// A line drawn with a pen record; with a fill, a box outlined by it.
class LineSample final : public QWidget
{
public:
    explicit LineSample(const QString &objectName, QWidget *parent = nullptr);
    void show(const PenRecord &pen);
    void showBox(const PenRecord &pen, Colour fill, int pattern);
    const PenRecord &pen() const { return m_pen; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PenRecord m_pen;
    bool m_box = false;
    Colour m_fill = 0xFFFFFF;
    int m_pattern = 8;
};

} // namespace kinsheet

namespace kinsheet {

struct PreferencesHooks;

// The window's colour and font dialogs, or Qt's own when the window gives none.
std::optional<Colour> ChooseColourVia(const PreferencesHooks &hooks, QWidget *parent,
                                      Colour colour);
std::optional<FontRecord> ChooseFontVia(const PreferencesHooks &hooks, QWidget *parent,
                                        const FontRecord &font);

} // namespace kinsheet
