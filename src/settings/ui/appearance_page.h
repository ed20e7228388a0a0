// "Appearance": enlarged text, wrapping width, footer font, display options and the grid.
#pragma once

#include "preferences_page.h"

// Declares a preferences page assembled from three group builders; a grid edit runs gridChanged,
// which refreshes the dependent controls before the change is announced.
class QCheckBox;
class QSpinBox;

namespace kinsheet {

class ColourSample;
class FontSample;

class AppearancePage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit AppearancePage(PreferencesContext &context, QWidget *parent = nullptr);

private:
    QWidget *enlargeGroup();
    QWidget *displayGroup();
    QWidget *gridGroup();
    void gridChanged();
    void updateGridControls();

    // Null until gridGroup() has run. updateGridControls() uses these without a check, so it must
    // not be called earlier.
    QCheckBox *m_gridOn = nullptr, *m_gridVisible = nullptr, *m_gridLines = nullptr;
    QSpinBox *m_gridX = nullptr, *m_gridY = nullptr, *m_gridKill = nullptr;
    QPushButton *m_gridColour = nullptr, *m_get = nullptr;
    ColourSample *m_gridSample = nullptr;
    FontSample *m_enlargeSample = nullptr, *m_footerSample = nullptr;
};

} // namespace kinsheet
