// The Scale to fit dialog.
#include "scale_to_fit_dialog.h"
#include "named_controls.h"

#include "document/selection.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Lays out the Scale to fit dialog and runs it for the command. Choices go in through setOptions
// and come out through options, and between the two the widgets alone hold them. modeChanged keeps
// the inputs that do not belong to the chosen mode disabled. RunScaleToFitDialog ties these
// together: it loads the remembered choices, waits for OK, stores the new choices and hands them
// to ScaleToFit.
QSpinBox *spin(int value)
{
    auto *s = new QSpinBox;
    // The range has to come before the value: a new QSpinBox ends at 99, so the percentage's 100
    // would be cut to 99. Later values are clamped as well, so 500 becomes 400 and 0 becomes 1.
    s->setRange(1, 400);
    s->setValue(value);
    return s;
}


} // namespace

ScaleToFitDialog::ScaleToFitDialog(bool haveSelection, QWidget *parent)
    : QDialog(parent)
    , m_all(named(new QRadioButton(QStringLiteral("&All")), "AllRadio"))
    , m_selection(named(new QRadioButton(QStringLiteral("&Selection")), "SelectionRadio"))
    , m_pageSelection(named(new QRadioButton(QStringLiteral("Fit the &current page selection")),
                            "PageSelectionRadio"))
    , m_fitInto(named(new QRadioButton(QStringLiteral("&Fit into")), "FitIntoRadio"))
    , m_scaleTo(named(new QRadioButton(QStringLiteral("Sc&ale to")), "ScaleToRadio"))
    , m_wide(spin(1))
    , m_tall(spin(1))
    , m_percent(spin(100))
    , m_keepAspect(named(new QCheckBox(QStringLiteral("&Keep aspect ratio")), "KeepAspectCheck"))
{
    setObjectName(QStringLiteral("ScaleForm"));
    setWindowTitle(QStringLiteral("Scale to fit"));
    auto *elements = named(new QGroupBox(QStringLiteral("Elements")), "ElementsGroup");
    auto *elementsLayout = new QVBoxLayout(elements);
    elementsLayout->addWidget(m_all);
    elementsLayout->addWidget(m_selection);
    // setOptions tests this enabled state to decide whether a remembered "selection only" can be
    // honoured.
    m_selection->setEnabled(haveSelection);

    // Radio buttons exclude each other within one parent. Each group box becomes the parent of the
    // buttons in its layout, so choosing the elements does not disturb the choice of mode.
    auto *mode = named(new QGroupBox(QStringLiteral("Scale")), "ScaleGroup");
    auto *grid = new QGridLayout(mode);
    grid->addWidget(m_pageSelection, 0, 0, 1, 5);
    grid->addWidget(m_fitInto, 1, 0);
    grid->addWidget(m_wide, 1, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("pages wide by")), "WideLabel"), 1, 2);
    grid->addWidget(m_tall, 1, 3);
    grid->addWidget(named(new QLabel(QStringLiteral("pages tall")), "TallLabel"), 1, 4);
    grid->addWidget(m_scaleTo, 2, 0);
    grid->addWidget(m_percent, 2, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("%  of original")), "PercentLabel"), 2, 2, 1,
                    3);
    grid->addWidget(m_keepAspect, 3, 0, 1, 5);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                         | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The lambda reads m_help at the click, so a hook given by setHelp after construction is still
    // used.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicScaleToFit); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(elements);
    layout->addWidget(mode);
    layout->addWidget(buttons);
    // A change of mode toggles two buttons and so calls modeChanged twice. That does no harm,
    // since it works from the buttons' state and not from the signal's argument.
    for (QRadioButton *b : {m_pageSelection, m_fitInto, m_scaleTo})
        connect(b, &QRadioButton::toggled, this, &ScaleToFitDialog::modeChanged);
    setOptions(ScaleToFitOptions());
}

// A remembered "selection only" falls back to All when there is no selection to work on. A mode
// other than FitInto or ScaleTo checks the page selection button.
void ScaleToFitDialog::setOptions(const ScaleToFitOptions &o)
{
    (o.SelectionOnly && m_selection->isEnabled() ? m_selection : m_all)->setChecked(true);
    (o.ScaleMode == ScaleToFitOptions::FitInto       ? m_fitInto
         : o.ScaleMode == ScaleToFitOptions::ScaleTo ? m_scaleTo
                                                     : m_pageSelection)
        ->setChecked(true);
    m_wide->setValue(o.PagesWide);
    m_tall->setValue(o.PagesTall);
    m_percent->setValue(o.Percent);
    m_keepAspect->setChecked(o.KeepAspectRatio);
    // Called directly because toggled is not emitted when the wanted button was already checked.
    modeChanged();
}

// Values of disabled inputs are returned too, so the page counts survive a run in percentage mode.
ScaleToFitOptions ScaleToFitDialog::options() const
{
    ScaleToFitOptions o;
    o.SelectionOnly = m_selection->isChecked();
    o.ScaleMode = m_fitInto->isChecked() ? ScaleToFitOptions::FitInto
        : m_scaleTo->isChecked()         ? ScaleToFitOptions::ScaleTo
                                         : ScaleToFitOptions::FitPageSelection;
    o.PagesWide = m_wide->value();
    o.PagesTall = m_tall->value();
    o.Percent = m_percent->value();
    o.KeepAspectRatio = m_keepAspect->isChecked();
    return o;
}

void ScaleToFitDialog::modeChanged()
{
    m_wide->setEnabled(m_fitInto->isChecked());
    m_tall->setEnabled(m_fitInto->isChecked());
    m_percent->setEnabled(m_scaleTo->isChecked());
    // A percentage keeps the proportions by itself.
    m_keepAspect->setEnabled(!m_scaleTo->isChecked());
}

// Cancel returns false and leaves remembered untouched.
bool RunScaleToFitDialog(QWidget *parent, ChartDocument &doc, const Selection *selection,
                         const PageGrid &grid, ScaleToFitOptions &remembered, ElementContext &ctx,
                         const MessageTables &tables, const HelpHook &help)
{
    ScaleToFitDialog dialog(selection && !selection->SelectedTopLevel().empty(), parent);
    dialog.setHelp(help);
    dialog.setOptions(remembered);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Stored before scaling, so the choices are kept even when ScaleToFit returns false. Without a
    // selection, SelectionOnly is stored as false.
    remembered = dialog.options();
    return ScaleToFit(doc, selection, remembered, grid, ctx, tables);
}

} // namespace kinsheet
