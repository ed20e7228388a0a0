/*
 * Two modal dialogs let the user pick which styles of a selection to take over, one for import
 * visuals and one for the defaults of new elements. Each constructor asks SelectionStyles which
 * styles have a usable value and builds its boxes enabled or greyed out to match. After OK,
 * Choice() turns the boxes into flags, and the Run function passes these flags with the same
 * SelectionStyles to the apply call. Nothing is written to the caller's options before that, so
 * Cancel leaves them as they were.
 */
#include "get_styles_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// A box that can be ticked only when the selection gives its style; it starts ticked then.
QCheckBox *styleBox(const char *caption, const char *name, bool known, QWidget *parent,
                    QLayout *layout)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    // An unknown style is both greyed out and unticked, so the user cannot ask for a value the
    // selection does not give.
    box->setEnabled(known);
    box->setChecked(known);
    layout->addWidget(box);
    return box;
}

// Constructing the layout with the group box as parent installs it there, so callers reach it
// through layout() and add their boxes to it.
QGroupBox *group(const char *caption, QWidget *parent, QVBoxLayout *into)
{
    auto *g = new QGroupBox(QString::fromUtf8(caption), parent);
    new QVBoxLayout(g);
    into->addWidget(g);
    return g;
}

// The buttons are wired to the dialog's own accept and reject, which end exec() in the Run
// functions.
void addButtons(QDialog *dialog, QVBoxLayout *layout, const HelpHook &help, int topic)
{
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
    // button() returns null for a button that is not in the set above, so a button dropped there
    // must lose its line here too.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The hook is captured by reference: the constructors call this while m_help is still empty,
    // and SetHelp fills that same member later. The reference passed in must therefore be to a
    // member of the dialog, not to a local or a temporary.
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog,
                     [&help, topic] { RequestHelp(help, topic); });
    layout->addWidget(buttons);
}

// A box counts only when it is enabled as well, so a greyed-out style gives false whatever its
// check state.
bool ticked(const QCheckBox *box)
{
    return box->isEnabled() && box->isChecked();
}

} // namespace

// The order of the calls below is the order on screen, as each box or group is appended to the
// layout.
TGetVisualsForm::TGetVisualsForm(const SelectionStyles &styles, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GetVisualsForm"));
    setWindowTitle(QStringLiteral("Get visual styles from selection"));
    auto *layout = new QVBoxLayout(this);
    QGroupBox *fonts = group("Fonts", this, layout);
    // One answer decides the three font boxes: if the fonts are not uniform, names, person details
    // and marriage details are greyed out together.
    const bool font = styles.FontUniform();
    m_names = styleBox("Names", "NamesBox", font, fonts, fonts->layout());
    m_details = styleBox("Person details", "DetailsBox", font, fonts, fonts->layout());
    m_marriage = styleBox("Marriage details", "MarriageBox", font, fonts, fonts->layout());
    m_alignment = styleBox("Text alignment", "AlignmentBox", styles.AlignmentKnown(), this, layout);
    m_wrap = styleBox("Word wrapping", "WrapBox", styles.WrapKnown(), this, layout);
    QGroupBox *lines = group("Line styles", this, layout);
    const bool line = styles.LineStyleKnown();
    m_normal = styleBox("Normal", "NormalBox", line, lines, lines->layout());
    m_marriageLine = styleBox("Marriage", "MarriageLineBox", line, lines, lines->layout());
    m_probable = styleBox("Probable", "ProbableBox", line, lines, lines->layout());
    m_box = styleBox("Box style", "BoxStyleBox", styles.BoxStyleKnown(), this, layout);
    addButtons(this, layout, m_help, TopicGetVisualStyles);
}

// The flags are read from the live widgets, so this can be called after exec() returns but only
// while the dialog exists.
VisualStyleChoice TGetVisualsForm::Choice() const
{
    VisualStyleChoice c;
    c.NamesFont = ticked(m_names);
    c.DetailsFont = ticked(m_details);
    c.MarriageFont = ticked(m_marriage);
    c.Alignment = ticked(m_alignment);
    c.WordWrap = ticked(m_wrap);
    c.NormalLine = ticked(m_normal);
    c.MarriageLine = ticked(m_marriageLine);
    c.ProbableLine = ticked(m_probable);
    c.BoxStyle = ticked(m_box);
    return c;
}

TGetStylesForm::TGetStylesForm(const SelectionStyles &styles, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GetStylesForm"));
    setWindowTitle(QStringLiteral("Get default styles from selection"));
    auto *layout = new QVBoxLayout(this);
    m_font = styleBox("Font", "FontBox", styles.FontUniform(), this, layout);
    m_alignment = styleBox("Text alignment", "AlignmentBox", styles.AlignmentKnown(), this, layout);
    m_wrap = styleBox("Word wrapping", "WrapBox", styles.WrapKnown(), this, layout);
    // The test is whether a value is present, not what it is, so a style whose value is zero still
    // enables its box. The colour below is tested the same way.
    m_lineStyle = styleBox("Line style", "LineStyleBox", styles.DefaultLineStyle().has_value(),
                           this, layout);
    m_lineColour = styleBox("Line colour", "LineColourBox", styles.DefaultLineColour().has_value(),
                            this, layout);
    // Pattern and colour are judged apart: a selection with one pattern but several colours can
    // offer the pattern and grey out the colour.
    m_pattern = styleBox("Fill pattern", "PatternBox", styles.FillPatternKnown(), this, layout);
    m_fill = styleBox("Fill colour", "FillColourBox", styles.FillColourKnown(), this, layout);
    addButtons(this, layout, m_help, TopicGetDefaultStyles);
}

DefaultStyleChoice TGetStylesForm::Choice() const
{
    DefaultStyleChoice c;
    c.Font = ticked(m_font);
    c.Alignment = ticked(m_alignment);
    c.WordWrap = ticked(m_wrap);
    c.LineStyle = ticked(m_lineStyle);
    c.LineColour = ticked(m_lineColour);
    c.FillPattern = ticked(m_pattern);
    c.FillColour = ticked(m_fill);
    return c;
}

// Returns false on Cancel with visuals untouched; on OK the ticked styles go into visuals, and
// true comes back even if no box was ticked.
bool RunGetVisualStylesDialog(QWidget *parent, const SelectionStyles &styles,
                              ImportOptions &visuals, const HelpHook &help)
{
    TGetVisualsForm dialog(styles, parent);
    // Has to come before exec(), since the Help button uses whatever hook is set when it is
    // pressed.
    dialog.SetHelp(help);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ApplyVisualStyles(styles, dialog.Choice(), visuals);
    return true;
}

// Works as the visual dialog does, but writes into options, and only after OK.
bool RunGetDefaultStylesDialog(QWidget *parent, const SelectionStyles &styles, Options &options,
                               const HelpHook &help)
{
    TGetStylesForm dialog(styles, parent);
    dialog.SetHelp(help);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ApplyDefaultStyles(styles, dialog.Choice(), options);
    return true;
}

} // namespace kinsheet
