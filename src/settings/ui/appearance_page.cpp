// The "Appearance" page. Handle size and grid changes go to the window at once.
#include "appearance_page.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "preferences_widgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Builds three groups of controls whose values go straight into the shared settings: most into the
// preferences, the spacings into the chart settings, the fonts into the options themselves. Text
// enlargement, wrapping width and fonts are stored quietly, while display and grid edits also emit
// changedAtOnce. Grid edits pass through gridChanged, which first works out again which controls
// are usable. Colours and fonts come from pickers reached through the context's hooks, and a
// picker that returns nothing leaves the setting as it was.
constexpr int kGetSpacingHintUi = 204;

} // namespace

AppearancePage::AppearancePage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
{
    // The left column holds the enlarge group in rows 0 and 1 and the display group in row 2,
    // while the grid group spans rows 0 to 2 on the right. The empty row 3 takes the surplus
    // height, so the groups stay at the top.
    auto *layout = new QGridLayout(this);
    layout->addWidget(enlargeGroup(), 0, 0, 2, 1);
    layout->addWidget(displayGroup(), 2, 0);
    layout->addWidget(gridGroup(), 0, 1, 3, 1);
    layout->setRowStretch(3, 1);
    // Has to come last: it dereferences the grid widgets that gridGroup() creates, and it gives
    // them their starting enabled state.
    updateGridControls();
}

QWidget *AppearancePage::enlargeGroup()
{
    // A reference, not a copy: Bind is handed the fields of the live preferences, so edits to a
    // local copy would be lost.
    Preferences &p = options().Prefs;
    // Callback for settings that are stored without telling the window, in contrast to atOnce in
    // displayGroup().
    auto nothing = [] {};
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    auto *enlarge = NamedGroup(QStringLiteral("Enlarge text"), QStringLiteral("enlargeGroup"));
    auto *form = new QFormLayout(enlarge);
    auto *on = NamedCheck(QStringLiteral("&Enlarge text when cursor over text"), p.EnlargeText,
                          QStringLiteral("enlargeText"));
    auto *style = NamedCheck(QStringLiteral("Use element font style"), p.EnlargeFontStyle,
                             QStringLiteral("enlargeFontStyle"));
    auto *zoom = BoundedSpin(1, 999, p.EnlargeZoom, QStringLiteral("enlargeZoom"));
    // The suffix is display only; value() still gives the bare number, so 50 is shown as "50 %"
    // and handled as 50.
    zoom->setSuffix(QStringLiteral(" %"));
    Bind(on, p.EnlargeText, nothing);
    Bind(style, p.EnlargeFontStyle, nothing);
    Bind(zoom, p.EnlargeZoom, nothing);
    form->addRow(on);
    form->addRow(style);
    form->addRow(NamedLabel(QStringLiteral("Enlarge text when &zoomed out past"),
                            QStringLiteral("enlargeZoomLabel"), zoom),
                 zoom);
    m_enlargeSample = new FontSample(QStringLiteral("enlargeSample"));
    // The sample combines two settings, font and background, so each of the two handlers below
    // redraws it with both.
    m_enlargeSample->show(options().EnlargeFont, p.EnlargeBackground);
    auto *colour = NamedButton(QStringLiteral("Colour..."), QStringLiteral("enlargeColour"));
    auto *font = NamedButton(QStringLiteral("Font..."), QStringLiteral("enlargeFont"));
    connect(colour, &QPushButton::clicked, this, [this] {
        // The handler captures only this and fetches the preferences when it runs, since the outer
        // p is a local name that is gone by the time of a click.
        Preferences &p = options().Prefs;
        // An empty result means nothing was chosen: neither the stored colour nor the sample
        // changes.
        if (auto chosen = ChooseColourVia(m_ctx.hooks, this, p.EnlargeBackground)) {
            p.EnlargeBackground = *chosen;
            m_enlargeSample->show(options().EnlargeFont, p.EnlargeBackground);
        }
    });
    connect(font, &QPushButton::clicked, this, [this] {
        if (auto chosen = ChooseFontVia(m_ctx.hooks, this, options().EnlargeFont)) {
            options().EnlargeFont = *chosen;
            m_enlargeSample->show(*chosen, options().Prefs.EnlargeBackground);
        }
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(colour);
    buttons->addWidget(font);
    buttons->addWidget(m_enlargeSample, 1);
    form->addRow(buttons);
    column->addWidget(enlarge);

    auto *wrap = NamedGroup(QStringLiteral("Word wrap"), QStringLiteral("wrapGroup"));
    auto *wrapForm = new QFormLayout(wrap);
    auto *width = BoundedSpin(10, 10000, p.DefaultTextWidth, QStringLiteral("textWidth"));
    Bind(width, p.DefaultTextWidth, nothing);
    wrapForm->addRow(NamedLabel(QStringLiteral("Default &width for new wrapped text"),
                                QStringLiteral("textWidthLabel"), width),
                     width);
    column->addWidget(wrap);

    auto *footer = NamedGroup(QStringLiteral("Footer font"), QStringLiteral("footerGroup"));
    auto *footerRow = new QHBoxLayout(footer);
    m_footerSample = new FontSample(QStringLiteral("footerSample"));
    // Unlike the enlarged text, the footer has no background setting, so its sample is given a
    // font alone.
    m_footerSample->show(options().FooterFont);
    auto *change = NamedButton(QStringLiteral("C&hange..."), QStringLiteral("footerFont"));
    connect(change, &QPushButton::clicked, this, [this] {
        if (auto chosen = ChooseFontVia(m_ctx.hooks, this, options().FooterFont)) {
            options().FooterFont = *chosen;
            m_footerSample->show(*chosen);
        }
    });
    footerRow->addWidget(change);
    footerRow->addWidget(m_footerSample, 1);
    column->addWidget(footer);
    return box;
}

QWidget *AppearancePage::displayGroup()
{
    Preferences &p = options().Prefs;
    // Shared by the three controls of this group, so an edit to one of them is announced as soon
    // as it is made.
    auto atOnce = [this] { Q_EMIT changedAtOnce(); };
    auto *group = NamedGroup(QStringLiteral("Options"), QStringLiteral("optionsGroup"));
    auto *form = new QFormLayout(group);
    auto *images = NamedCheck(QStringLiteral("Display images"), p.DisplayImages,
                              QStringLiteral("displayImages"));
    auto *thick = NamedCheck(QStringLiteral("Display thick lines"), p.ThickLines,
                             QStringLiteral("thickLines"));
    auto *handles = BoundedSpin(5, 21, p.HandleSize, QStringLiteral("handleSize"));
    Bind(images, p.DisplayImages, atOnce);
    Bind(thick, p.ThickLines, atOnce);
    Bind(handles, p.HandleSize, atOnce);
    form->addRow(images);
    form->addRow(thick);
    form->addRow(
        NamedLabel(QStringLiteral("Handle size"), QStringLiteral("handleSizeLabel"), handles),
        handles);
    return group;
}

QWidget *AppearancePage::gridGroup()
{
    Preferences &p = options().Prefs;
    // The two spacings belong to the chart, whereas the other grid settings are preferences. Both
    // kinds are edited side by side here, so take care which structure a new control is bound to.
    ChartSettings &chart = m_ctx.state.chart;
    auto changed = [this] { gridChanged(); };
    auto *group = NamedGroup(QStringLiteral("Snap to grid"), QStringLiteral("gridGroup"));
    auto *form = new QFormLayout(group);
    m_gridOn = NamedCheck(QStringLiteral("Grid on"), p.GridOn, QStringLiteral("gridOn"));
    m_gridVisible
        = NamedCheck(QStringLiteral("Grid visible"), p.GridVisible, QStringLiteral("gridVisible"));
    m_gridLines
        = NamedCheck(QStringLiteral("Display as lines"), p.GridLines, QStringLiteral("gridLines"));
    m_gridX = BoundedSpin(1, 999, chart.GridX, QStringLiteral("gridX"));
    m_gridY = BoundedSpin(1, 999, chart.GridY, QStringLiteral("gridY"));
    m_gridKill = BoundedSpin(1, 999, p.GridKill, QStringLiteral("gridKill"));
    m_gridKill->setSuffix(QStringLiteral(" %"));
    Bind(m_gridOn, p.GridOn, changed);
    Bind(m_gridVisible, p.GridVisible, changed);
    Bind(m_gridLines, p.GridLines, changed);
    Bind(m_gridX, chart.GridX, changed);
    Bind(m_gridY, chart.GridY, changed);
    Bind(m_gridKill, p.GridKill, changed);
    form->addRow(m_gridOn);
    form->addRow(m_gridVisible);
    form->addRow(m_gridLines);
    form->addRow(
        NamedLabel(QStringLiteral("Horizontal spacing"), QStringLiteral("gridXLabel"), m_gridX),
        m_gridX);
    auto *vertical = new QHBoxLayout;
    vertical->addWidget(m_gridY, 1);
    m_get = NamedButton(QStringLiteral("Get"), QStringLiteral("getSpacing"));
    // Copied once while the page is built, and the click handler keeps that copy. With a spacing
    // of 40, the tooltip names 40 and a click puts 40 into the vertical box.
    const std::optional<int> found = m_ctx.hooks.selectionSpacing;
    // Only a provisional state: updateGridControls() sets it again at the end of the constructor
    // and also asks for the grid to be on.
    m_get->setEnabled(found.has_value());
    if (found)
        m_get->setToolTip(
            FormatMessage(m_ctx.tables.UiText(kGetSpacingHintUi), {QString::number(*found)}));
    connect(m_get, &QPushButton::clicked, this, [this, found] {
        // Setting the spin box is enough. If the value differs, the box signals a change and the
        // binding made above does the rest; if it is equal, nothing is signalled.
        if (found)
            m_gridY->setValue(*found);
    });
    vertical->addWidget(m_get);
    form->addRow(
        NamedLabel(QStringLiteral("Vertical spacing"), QStringLiteral("gridYLabel"), m_gridY),
        vertical);
    auto *colourRow = new QHBoxLayout;
    m_gridColour = NamedButton(QStringLiteral("Colour..."), QStringLiteral("gridColour"));
    m_gridSample = new ColourSample(QStringLiteral("gridColourSample"));
    m_gridSample->show(p.GridColour);
    connect(m_gridColour, &QPushButton::clicked, this, [this] {
        Preferences &p = options().Prefs;
        if (auto chosen = ChooseColourVia(m_ctx.hooks, this, p.GridColour)) {
            p.GridColour = *chosen;
            m_gridSample->show(*chosen);
            // The colour comes from a button and not from a bound control, so the change has to be
            // reported by hand.
            gridChanged();
        }
    });
    colourRow->addWidget(m_gridColour);
    colourRow->addWidget(m_gridSample);
    colourRow->addStretch(1);
    form->addRow(colourRow);
    // Label and box are added as two separate rows, each across the full width, because this text
    // is too long to sit beside its field.
    form->addRow(NamedLabel(QStringLiteral("Make grid invisible when zoomed out more than"),
                            QStringLiteral("gridKillLabel"), m_gridKill));
    form->addRow(m_gridKill);
    return group;
}

// Common end of the grid edits. The controls are brought up to date before the signal goes out, so
// a receiver finds the page already consistent.
void AppearancePage::gridChanged()
{
    updateGridControls();
    Q_EMIT changedAtOnce();
}

void AppearancePage::updateGridControls()
{
    // The spacing belongs to the grid on; colour and lines to the grid shown.
    const bool on = m_gridOn->isChecked();
    // A ticked "Grid visible" counts only while the grid is on: with on false and visible true,
    // shown is false and the colour button and the lines box are disabled. The visible box itself
    // is never disabled here, so its tick survives switching the grid off and on.
    const bool shown = on && m_gridVisible->isChecked();
    m_gridX->setEnabled(on);
    m_gridY->setEnabled(on);
    // Needs both conditions: without a measured spacing there is nothing to fetch, and with the
    // grid off the box it fills is disabled.
    m_get->setEnabled(on && m_ctx.hooks.selectionSpacing.has_value());
    m_gridColour->setEnabled(shown);
    m_gridLines->setEnabled(shown);
}

} // namespace kinsheet
