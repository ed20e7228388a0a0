// The button bar's layout as the options file keeps it: the order and visibility of every button,
// the side of the window it stands on and the icon size, with the conversion of older layouts.
#pragma once

#include "ini_file.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kinsheet {

// The button names in the bar's default order; the SpaceN buttons are the separators.
const QStringList &DefaultButtonOrder();
// True for the buttons the default bar shows; extra buttons and unknown names give false.
bool ButtonShownByDefault(const QString &name);

struct ButtonBarEntry
{
    QString Name;
    bool Visible = true;
    bool operator==(const ButtonBarEntry &) const = default;
};

struct ButtonBarLayout
{
    std::vector<ButtonBarEntry> Buttons; // in bar order
    QString Position = QStringLiteral("top"); // "top", "bottom", "left" or "right"
    bool SmallIcons = true;
    bool operator==(const ButtonBarLayout &) const = default;
};

ButtonBarLayout DefaultButtonBarLayout();

// "bottom", "left" and "right" (in any case) as named, anything else "top".
QString NormalisedBarPosition(const QString &position);

// A damaged options file may claim any number of entries; no more than this are read.
constexpr int MaxButtonBarEntries = 10000;

// Reads the layout for the bar whose buttons are barButtons (its current order and visibility).
// An older "Buttons" section is converted and erased, so that the next write stores the current
// form. Every bar button is in the result exactly once; with no stored layout the bar keeps
// barButtons as they are.
ButtonBarLayout ReadButtonBar(IniFile &ini, const std::vector<ButtonBarEntry> &barButtons);
void WriteButtonBar(IniFile &ini, const ButtonBarLayout &layout);

} // namespace kinsheet
