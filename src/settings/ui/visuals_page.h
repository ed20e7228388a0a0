// "Import visuals": the fonts, alignment, wrapping, spacing, statistics text, line styles and
// box style of generated charts.
#pragma once

#include "preferences_page.h"

// Only pointers to these types appear below, so forward declarations are enough; code that calls
// into a widget needs its full header.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;

namespace kinsheet {

class FontSample;
class LineSample;

class VisualsPage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit VisualsPage(PreferencesContext &context, QWidget *parent = nullptr);
    void reload() override;

private:
    // Returns a reference, so a write through it changes the options object itself and not a copy.
    ImportOptions &import() { return options().Import; }
    QWidget *fontsGroup();
    QWidget *layoutGroup();
    QWidget *linesGroup();
    QWidget *boxGroup();
    void changed();
    void chooseLine(PenRecord &pen, int captionSlot, bool boxOutline);

    // The empty braces null all three pointers; an entry must be assigned before it is used.
    FontSample *m_fonts[3] = {};
    QButtonGroup *m_alignment = nullptr;
    QCheckBox *m_wrap = nullptr;
    QSpinBox *m_width = nullptr, *m_link = nullptr;
    QPlainTextEdit *m_statistics = nullptr;
    LineSample *m_lines[3] = {};
    LineSample *m_box = nullptr;
    QComboBox *m_pattern = nullptr;
    bool m_filling = false;
};

} // namespace kinsheet
