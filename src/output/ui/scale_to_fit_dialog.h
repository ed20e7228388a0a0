// "Scale to fit": which elements, and how they are to fit.
#pragma once

#include "base/help_topics.h"
#include "output/scale_to_fit.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace kinsheet {

class ScaleToFitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ScaleToFitDialog(bool haveSelection, QWidget *parent = nullptr);
    void setOptions(const ScaleToFitOptions &options);
    ScaleToFitOptions options() const;
    void setHelp(HelpHook help) { m_help = std::move(help); }

private:
    void modeChanged();
    QRadioButton *m_all, *m_selection, *m_pageSelection, *m_fitInto, *m_scaleTo;
    QSpinBox *m_wide, *m_tall, *m_percent;
    QCheckBox *m_keepAspect;
    HelpHook m_help;
};

// The Scale to fit command: the dialog, then the scaling with its undo snapshot. True when
// elements were scaled.
bool RunScaleToFitDialog(QWidget *parent, ChartDocument &doc, const Selection *selection,
                         const PageGrid &grid, ScaleToFitOptions &remembered, ElementContext &ctx,
                         const MessageTables &tables, const HelpHook &help = {});

} // namespace kinsheet
