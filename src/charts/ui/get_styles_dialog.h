// "Get visual styles from selection" (into the import visuals) and "Get default styles from
// selection" (into the defaults for new elements): a check box per style, enabled only where the
// selection gives one value for it.
#pragma once

#include "base/help_topics.h"
#include "charts/selection_styles.h"

#include <QDialog>

class QCheckBox;

namespace kinsheet {

class TGetVisualsForm final : public QDialog
{
    Q_OBJECT
public:
    TGetVisualsForm(const SelectionStyles &styles, QWidget *parent = nullptr);
    VisualStyleChoice Choice() const;
    void SetHelp(HelpHook help) { m_help = std::move(help); }

private:
    QCheckBox *m_names, *m_details, *m_marriage, *m_alignment, *m_wrap, *m_normal, *m_marriageLine,
        *m_probable, *m_box;
    HelpHook m_help;
};

class TGetStylesForm final : public QDialog
{
    Q_OBJECT
public:
    TGetStylesForm(const SelectionStyles &styles, QWidget *parent = nullptr);
    DefaultStyleChoice Choice() const;
    void SetHelp(HelpHook help) { m_help = std::move(help); }

private:
    QCheckBox *m_font, *m_alignment, *m_wrap, *m_lineStyle, *m_lineColour, *m_pattern, *m_fill;
    HelpHook m_help;
};

// The dialogs over a selection; true when OK changed the visuals or the defaults.
bool RunGetVisualStylesDialog(QWidget *parent, const SelectionStyles &styles,
                              ImportOptions &visuals, const HelpHook &help = {});
bool RunGetDefaultStylesDialog(QWidget *parent, const SelectionStyles &styles, Options &options,
                               const HelpHook &help = {});

} // namespace kinsheet
