// The "Import visuals" page.
#include "visuals_page.h"

#include "base/message_tables.h"
#include "preferences_widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Edits the fonts, text layout, line styles and box style kept in the import options. The four
// group functions create the controls and connect them to import(); reload then copies the options
// into the controls, so it may run only once all of them exist. A user's change goes the opposite
// way: it is written into import() first, the samples are redrawn where needed, and changed emits
// importOptionsChanged. m_filling is set during reload, so that filling the controls isn't
// reported as a change.
constexpr int kNormalLineUi = 9;
constexpr int kMarriageLineUi = 10;
constexpr int kProbableLineUi = 11;
constexpr int kBoxOutlineUi = 12;

} // namespace

VisualsPage::VisualsPage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(fontsGroup(), 0, 0);
    grid->addWidget(layoutGroup(), 1, 0);
    grid->addWidget(linesGroup(), 0, 1);
    grid->addWidget(boxGroup(), 1, 1);
    auto *get = NamedButton(QStringLiteral("Get st&yles..."), QStringLiteral("getStyles"));
    // The handler calls the hook without testing it, so the button is off when the window gives
    // none.
    get->setEnabled(bool(m_ctx.hooks.getStyles));
    connect(get, &QPushButton::clicked, this, [this] {
        if (m_ctx.hooks.getStyles(this, import())) {
            // The hook was handed all the import options, so the whole page is filled again, and
            // the change is then announced once.
            reload();
            changed();
        }
    });
    grid->addWidget(get, 2, 1, Qt::AlignRight);
    grid->setRowStretch(3, 1);
    reload();
}

QWidget *VisualsPage::fontsGroup()
{
    auto *group = NamedGroup(QStringLiteral("Fonts"), QStringLiteral("fontsGroup"));
    auto *form = new QGridLayout(group);
    const char *const captions[3] = {"Names", "Person details", "Marriage details"};
    const char *const names[3] = {"namesFont", "detailsFont", "marriageFont"};
    // The index picks the caption, sample and font alike: 0 for names, 1 for details, 2 for
    // marriage. reload relies on the same order.
    for (int i = 0; i < 3; ++i) {
        m_fonts[i] = new FontSample(QString::fromLatin1(names[i]) + QStringLiteral("Sample"));
        auto *change = NamedButton(QString::fromLatin1(captions[i]) + QStringLiteral("..."),
                                   QString::fromLatin1(names[i]));
        // i is captured by value, and the table of fonts is built at each click, so it points into
        // the current options.
        connect(change, &QPushButton::clicked, this, [this, i] {
            FontRecord *fonts[3]
                = {&import().NamesFont, &import().DetailsFont, &import().MarriageFont};
            if (auto chosen = ChooseFontVia(m_ctx.hooks, this, *fonts[i])) {
                *fonts[i] = *chosen;
                m_fonts[i]->show(*chosen);
                changed();
            }
        });
        form->addWidget(change, i, 0);
        form->addWidget(m_fonts[i], i, 1);
    }
    return group;
}

QWidget *VisualsPage::layoutGroup()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *align = NamedGroup(QStringLiteral("Text alignment"), QStringLiteral("alignGroup"));
    auto *alignRow = new QHBoxLayout(align);
    m_alignment = new QButtonGroup(this);
    const char *const captions[3] = {"&Left", "C&entre", "&Right"};
    const char *const names[3] = {"alignLeft", "alignCentre", "alignRight"};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::fromLatin1(captions[i]));
        radio->setObjectName(QString::fromLatin1(names[i]));
        // The ids start at 1 because the id itself is stored as Alignment: left 1, centre 2, right
        // 3.
        m_alignment->addButton(radio, i + 1);
        alignRow->addWidget(radio);
    }
    // idClicked comes from clicks and not from setChecked, so reload can set the buttons without
    // this running.
    connect(m_alignment, &QButtonGroup::idClicked, this, [this](int id) {
        import().Alignment = id;
        changed();
    });
    column->addWidget(align);

    auto *wrap = NamedGroup(QStringLiteral("Word wrapping"), QStringLiteral("importWrapGroup"));
    auto *wrapForm = new QFormLayout(wrap);
    // The states given here to the check box and both number boxes are only for a start; reload
    // puts in the real ones.
    m_wrap = NamedCheck(QStringLiteral("&Word wrap"), false, QStringLiteral("importWrap"));
    m_width = BoundedSpin(10, 10000, 200, QStringLiteral("importTextWidth"));
    wrapForm->addRow(m_wrap);
    wrapForm->addRow(
        NamedLabel(QStringLiteral("Te&xt width"), QStringLiteral("importTextWidthLabel"), m_width),
        m_width);
    column->addWidget(wrap);
    auto *spacing = NamedGroup(QStringLiteral("Spacing"), QStringLiteral("spacingGroup"));
    auto *spacingForm = new QFormLayout(spacing);
    m_link = BoundedSpin(1, 10000, 1, QStringLiteral("linkLength"));
    spacingForm->addRow(
        NamedLabel(QStringLiteral("L&ink length"), QStringLiteral("linkLengthLabel"), m_link),
        m_link);
    column->addWidget(spacing);
    auto onChange = [this] { changed(); };
    // Bind writes the option even while m_filling is set; only changed stays quiet then. A
    // TextWidth of 5, below the box's range, thus becomes 10 in the options when reload fills a
    // box that showed 200.
    Bind(m_wrap, import().Wrap, onChange);
    Bind(m_width, import().TextWidth, onChange);
    Bind(m_link, import().LinkLength, onChange);

    m_statistics = new QPlainTextEdit;
    auto *label = NamedLabel(QStringLiteral("Text to include in &statistics box"),
                             QStringLiteral("statisticsLabel"), m_statistics);
    m_statistics->setObjectName(QStringLiteral("statisticsText"));
    connect(m_statistics, &QPlainTextEdit::textChanged, this, [this] {
        // Without this test, filling the box in reload would write the split text back, which
        // could turn an empty list into a list with one empty line.
        if (m_filling)
            return;
        import().StatisticsLines = m_statistics->toPlainText().split(QLatin1Char('\n'));
        changed();
    });
    column->addWidget(label);
    column->addWidget(m_statistics);
    return box;
}

QWidget *VisualsPage::linesGroup()
{
    auto *group = NamedGroup(QStringLiteral("Line styles"), QStringLiteral("linesGroup"));
    auto *grid = new QGridLayout(group);
    const char *const captions[3] = {"Normal", "Marriage", "Probable"};
    const char *const names[3] = {"normalLine", "marriageLine", "probableLine"};
    const int slots[3] = {kNormalLineUi, kMarriageLineUi, kProbableLineUi};
    for (int i = 0; i < 3; ++i) {
        m_lines[i] = new LineSample(QString::fromLatin1(names[i]) + QStringLiteral("Sample"));
        auto *change = NamedButton(QStringLiteral("Change..."), QString::fromLatin1(names[i]));
        // slot is copied into the lambda because the slots array is gone by the time the button is
        // clicked.
        connect(change, &QPushButton::clicked, this, [this, i, slot = slots[i]] {
            PenRecord *pens[3]
                = {&import().NormalLine, &import().MarriageLine, &import().ProbableLine};
            chooseLine(*pens[i], slot, false);
        });
        grid->addWidget(NamedLabel(QString::fromLatin1(captions[i]),
                                   QString::fromLatin1(names[i]) + QStringLiteral("Label")),
                        i, 0);
        grid->addWidget(m_lines[i], i, 1);
        grid->addWidget(change, i, 2);
    }
    return group;
}

QWidget *VisualsPage::boxGroup()
{
    auto *group = NamedGroup(QStringLiteral("Box style"), QStringLiteral("boxGroup"));
    auto *grid = new QGridLayout(group);
    m_box = new LineSample(QStringLiteral("boxSample"));
    m_box->setMinimumHeight(40);
    auto *outline = NamedButton(QStringLiteral("Outline..."), QStringLiteral("boxOutline"));
    connect(outline, &QPushButton::clicked, this,
            [this] { chooseLine(import().BoxLine, kBoxOutlineUi, true); });
    auto *fill = NamedButton(QStringLiteral("Fill colour..."), QStringLiteral("boxFill"));
    connect(fill, &QPushButton::clicked, this, [this] {
        if (auto chosen = ChooseColourVia(m_ctx.hooks, this, import().BoxColour)) {
            import().BoxColour = *chosen;
            // The box sample draws outline, fill and pattern together, so it is redrawn from the
            // options instead of being given the colour alone.
            reload();
            changed();
        }
    });
    m_pattern = new QComboBox;
    m_pattern->setObjectName(QStringLiteral("boxPattern"));
    // The order matters, since index plus 1 is stored as BoxStyle: FDiag is 1 and Solid is 8. A
    // name inserted between them would shift the styles after it.
    m_pattern->addItems({QStringLiteral("FDiag"), QStringLiteral("Cross"),
                         QStringLiteral("DiagCross"), QStringLiteral("BDiag"),
                         QStringLiteral("Horiz"), QStringLiteral("Vert"), QStringLiteral("Clear"),
                         QStringLiteral("Solid")});
    // Connected only after the items are in: adding the first ones moves the index from -1 to 0,
    // which would store 1 as BoxStyle.
    connect(m_pattern, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling || index < 0)
            return;
        import().BoxStyle = index + 1;
        reload();
        changed();
    });
    grid->addWidget(m_box, 0, 0, 3, 1);
    grid->addWidget(outline, 0, 1);
    grid->addWidget(fill, 1, 1);
    grid->addWidget(
        NamedLabel(QStringLiteral("Pattern"), QStringLiteral("boxPatternLabel"), m_pattern), 2, 1);
    grid->addWidget(m_pattern, 3, 1);
    return group;
}

// pen refers to a line style inside the import options, so assigning to it changes the option
// itself. Without a chooser from the window nothing happens, and an unset result leaves the pen as
// it was.
void VisualsPage::chooseLine(PenRecord &pen, int captionSlot, bool boxOutline)
{
    if (!m_ctx.hooks.chooseLineStyle)
        return;
    if (auto chosen
        = m_ctx.hooks.chooseLineStyle(this, m_ctx.tables.UiText(captionSlot), pen, boxOutline)) {
        pen = *chosen;
        reload();
        changed();
    }
}

void VisualsPage::reload()
{
    // Stays set for the whole fill. Callers therefore call changed after reload has returned;
    // inside it the signal would be held back.
    m_filling = true;
    const ImportOptions &io = import();
    m_fonts[0]->show(io.NamesFont);
    m_fonts[1]->show(io.DetailsFont);
    m_fonts[2]->show(io.MarriageFont);
    // button gives null for an Alignment outside 1 to 3, and the radio buttons then stay as they
    // were.
    if (QAbstractButton *b = m_alignment->button(io.Alignment))
        b->setChecked(true);
    m_wrap->setChecked(io.Wrap);
    m_width->setValue(io.TextWidth);
    m_link->setValue(io.LinkLength);
    m_statistics->setPlainText(io.StatisticsLines.join(QLatin1Char('\n')));
    m_lines[0]->show(io.NormalLine);
    m_lines[1]->show(io.MarriageLine);
    m_lines[2]->show(io.ProbableLine);
    m_box->showBox(io.BoxLine, io.BoxColour, io.BoxStyle);
    // Turns the stored 1 to 8 into index 0 to 7, so 3 picks index 2, DiagCross. Values outside are
    // shown as the nearest end, 0 as FDiag and 12 as Solid, and aren't written back, because
    // m_filling is set.
    m_pattern->setCurrentIndex(std::clamp(io.BoxStyle, 1, 8) - 1);
    m_filling = false;
}

void VisualsPage::changed()
{
    if (!m_filling)
        Q_EMIT importOptionsChanged();
}

} // namespace kinsheet
