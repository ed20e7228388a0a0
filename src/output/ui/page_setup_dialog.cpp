// The page setup and user paper dialogs.
#include "page_setup_dialog.h"
#include "named_controls.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "output/page_loop.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

constexpr int MsgNameHasStar = 10, MsgNameExists = 11, MsgWholeNumber = 27;
constexpr int MsgWidthLimit = 29, MsgHeightLimit = 30, MsgPositiveNumber = 12;
constexpr int UiLeftField = 43, UiTopField = 44;
constexpr qint32 MaxUserPaperSide = 32767; // stored in 16 bits


// The button has no parent yet: the group does not own it, and the layout the caller puts it in
// hands it to a box. The id matters for the two alignment groups, where it is the stored alignment
// value.
QRadioButton *radio(const QString &text, QButtonGroup *group, int id, const char *name)
{
    auto *b = named(new QRadioButton(text), name);
    group->addButton(b, id);
    return b;
}

} // namespace

// Edits one paper, held as a copy in m_paper, in the unit of the calling dialog. The names in
// others are taken already; a caller that edits a paper leaves out its own name, or it would clash
// with itself. Once setPaper has loaded a paper, m_paper changes again only when accept has passed
// every check.
UserPaperDialog::UserPaperDialog(const MessageTables &tables, MessagePresenter &presenter,
                                 LengthUnit unit, const QStringList &others, QWidget *parent)
    : QDialog(parent)
    , m_tables(tables)
    , m_presenter(presenter)
    , m_unit(unit)
    , m_others(others)
    , m_name(new QLineEdit)
    , m_width(new QLineEdit)
    , m_height(new QLineEdit)
{
    setWindowTitle(QStringLiteral("User paper size"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Name"), m_name);
    const QString unitName
        = unit == LengthUnit::Inches ? QStringLiteral("inches") : QStringLiteral("mm");
    form->addRow(QStringLiteral("&Width (%1)").arg(unitName), m_width);
    form->addRow(QStringLiteral("&Height (%1)").arg(unitName), m_height);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                         | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    connect(buttons, &QDialogButtonBox::accepted, this, &UserPaperDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &UserPaperDialog::reject);
    // m_help is read when the button is pressed, not here, so a hook set after construction is
    // still used.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicUserPaperSize); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // A new paper starts as an unnamed A4 sheet, 210 by 297 mm in tenths. For an edit, the caller
    // replaces it by a second setPaper before the dialog is shown.
    setPaper({QString(), 2100, 2970, true});
}

void UserPaperDialog::setPaper(const PaperEntry &paper)
{
    m_paper = paper;
    m_name->setText(paper.Name);
    m_width->setText(FormatLength(paper.Width, m_unit));
    m_height->setText(FormatLength(paper.Height, m_unit));
}

// The checks stop at the first failure, and the base accept, which closes the dialog, is reached
// only when all have passed. Both lengths must parse before either is held against the upper
// limit.
void UserPaperDialog::accept()
{
    const QString name = m_name->text().trimmed();
    // Shows the message, then selects the field's text so that typing replaces it. Returning
    // through here skips QDialog::accept, so the dialog stays open.
    auto refuse = [&](QLineEdit *field, int slot, std::initializer_list<QString> args) {
        ShowMessageSlot(m_presenter, m_tables, slot, args, {}, BtnOk, MsgError);
        field->setFocus();
        field->selectAll();
    };
    // The paper list marks user papers with a leading star, so a name may not contain one. The
    // name is trimmed before the test, so blanks alone count as empty.
    if (name.isEmpty() || name.contains(QLatin1Char('*')))
        return refuse(m_name, MsgNameHasStar, {});
    // Case is ignored: with "Poster" in the list, "poster" is refused.
    if (m_others.contains(name, Qt::CaseInsensitive))
        return refuse(m_name, MsgNameExists, {});
    qint32 width = 0, height = 0;
    // The second test catches a length that parses but comes to zero tenths or less.
    if (!ParseLength(m_width->text(), m_unit, width) || width < 1)
        return refuse(m_width, MsgWholeNumber, {});
    if (!ParseLength(m_height->text(), m_unit, height) || height < 1)
        return refuse(m_height, MsgWholeNumber, {});
    // The limit is quoted in the dialog's own unit: 32767 tenths are 3276.7 mm, or about 129
    // inches.
    const QString limit = FormatLength(MaxUserPaperSide, m_unit, true);
    if (width > MaxUserPaperSide)
        return refuse(m_width, MsgWidthLimit, {limit});
    if (height > MaxUserPaperSide)
        return refuse(m_height, MsgHeightLimit, {limit});
    // Both sides lie between 1 and 32767 here, so the 16-bit casts keep their values; without the
    // limits above, a side of 40000 would turn negative.
    m_paper = {name, qint16(width), qint16(height), true};
    QDialog::accept();
}

// Builds the controls, connects them and loads default settings; a later setSettings brings the
// real ones. The two screen resolutions are only passed on to the page-size computation and the
// validation. The fields and buttons are made without a parent and get one through the layout of
// their box, while the button groups sit in no layout and so are given the dialog as their owner.
PageSetupDialog::PageSetupDialog(const MessageTables &tables, MessagePresenter &presenter,
                                 QWidget *parent, double screenDpiX, double screenDpiY)
    : QDialog(parent)
    , m_tables(tables)
    , m_presenter(presenter)
    , m_dpiX(screenDpiX)
    , m_dpiY(screenDpiY)
    , m_paper(new QComboBox)
    , m_width(new QLineEdit)
    , m_height(new QLineEdit)
    , m_left(new QLineEdit)
    , m_top(new QLineEdit)
    , m_right(new QLineEdit)
    , m_bottom(new QLineEdit)
    , m_footerDistance(new QLineEdit)
    , m_footerText(new QLineEdit)
    , m_numberText(new QLineEdit)
    , m_revision(named(new QCheckBox(QStringLiteral("Include re&vision")), "RevisionCheck"))
    , m_date(named(new QCheckBox(QStringLiteral("With &date")), "DateCheck"))
    , m_numbers(named(new QCheckBox(QStringLiteral("Include page n&umbers")), "NumbersCheck"))
    , m_blank(named(new QCheckBox(QStringLiteral("Print blank pages")), "BlankCheck"))
    , m_overlap(named(new QLineEdit, "OverlapEdit"))
    , m_cutMarks(named(new QCheckBox(QStringLiteral("Cut mar&ks")), "CutMarksCheck"))
    , m_footerAlign(new QButtonGroup(this))
    , m_numberAlign(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("Page setup"));

    auto *paperBox = named(new QGroupBox(QStringLiteral("Paper")), "PaperGroup");
    m_paper->setObjectName(QStringLiteral("PaperCombo"));
    auto *paperForm = new QFormLayout(paperBox);
    m_paper->setContextMenuPolicy(Qt::CustomContextMenu);
    m_paper->setToolTip(QStringLiteral("Right-click to add, edit or delete your own paper sizes."));
    paperForm->addRow(namedLabel(QStringLiteral("Paper si&ze"), "PaperLabel", m_paper), m_paper);
    paperForm->addRow(namedLabel(QStringLiteral("&Width"), "WidthLabel", m_width), m_width);
    paperForm->addRow(namedLabel(QStringLiteral("&Height"), "HeightLabel", m_height), m_height);
    auto *orientations = new QButtonGroup(this);
    m_portrait = radio(QStringLiteral("&Portrait"), orientations, 0, "PortraitRadio");
    m_landscape = radio(QStringLiteral("&Landscape"), orientations, 1, "LandscapeRadio");
    auto *orientationRow = new QHBoxLayout;
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);
    paperForm->addRow(orientationRow);

    auto *units = new QButtonGroup(this);
    m_inches = radio(QStringLiteral("I&nches"), units, 0, "InchesRadio");
    m_millimetres = radio(QStringLiteral("&Millimetres"), units, 1, "MillimetresRadio");
    auto *marginBox = named(new QGroupBox(QStringLiteral("Margins")), "MarginsGroup");
    auto *margins = new QGridLayout(marginBox);
    margins->addWidget(m_inches, 0, 0);
    margins->addWidget(m_millimetres, 0, 1);
    const struct
    {
        QString label;
        QLineEdit *field;
        const char *name;
    } rows[] = {{tables.UiText(UiLeftField), m_left, "LeftLabel"},
                {tables.UiText(UiTopField), m_top, "TopLabel"},
                {QStringLiteral("&Right"), m_right, "RightLabel"},
                {QStringLiteral("&Bottom"), m_bottom, "BottomLabel"},
                {QStringLiteral("&Footer distance"), m_footerDistance, "FooterDistanceLabel"}};
    int row = 1;
    // Row 0 holds the unit buttons, so the fields start at row 1. The label must be placed first,
    // as placing the field raises the row.
    for (const auto &r : rows) {
        margins->addWidget(namedLabel(r.label, r.name, r.field), row, 0);
        margins->addWidget(r.field, row++, 1);
    }

    auto *footerBox = named(new QGroupBox(QStringLiteral("Footer")), "FooterGroup");
    auto *footer = new QGridLayout(footerBox);
    footer->addWidget(m_revision, 0, 0);
    footer->addWidget(m_footerText, 0, 1, 1, 3);
    footer->addWidget(m_date, 1, 0);
    footer->addWidget(m_numbers, 2, 0);
    footer->addWidget(m_numberText, 2, 1, 1, 3);
    static const char *const sides[] = {"Left", "Centre", "Right"};
    static const char *const footerNames[] = {"FooterLeft", "FooterCentre", "FooterRight"};
    static const char *const numberNames[] = {"NumberLeft", "NumberCentre", "NumberRight"};
    footer->addWidget(namedLabel(QStringLiteral("Footer"), "FooterAlignLabel"), 3, 0);
    footer->addWidget(namedLabel(QStringLiteral("Page number"), "NumberAlignLabel"), 4, 0);
    // The number a serves as button id, as index of the names and, one column further right, as
    // the button's place. settingsFromControls reads the ids 0 to 2 back as the alignment.
    for (int a = 0; a < 3; ++a) {
        const QString side = QString::fromLatin1(sides[a]);
        footer->addWidget(radio(side, m_footerAlign, a, footerNames[a]), 3, a + 1);
        footer->addWidget(radio(side, m_numberAlign, a, numberNames[a]), 4, a + 1);
    }

    auto *orderBox = named(new QGroupBox(QStringLiteral("Print order")), "OrderGroup");
    auto *order = new QVBoxLayout(orderBox);
    auto *orders = new QButtonGroup(this);
    m_acrossThenDown = radio(QStringLiteral("Print across then down"), orders, 0, "AcrossRadio");
    m_downThenAcross = radio(QStringLiteral("Print down then across"), orders, 1, "DownRadio");
    order->addWidget(m_acrossThenDown);
    order->addWidget(m_downThenAcross);
    order->addWidget(m_blank);

    // Sheets glued into a wall chart: a strip of the neighbouring pages in the margins, and
    // marks at the page's corners to trim by.
    auto *tileBox = named(new QGroupBox(QStringLiteral("Tiled sheets")), "TilesGroup");
    auto *tiles = new QFormLayout(tileBox);
    m_overlap->setToolTip(QStringLiteral("How much of the pages to the right and below each "
                                         "sheet also shows, in its margins (at most 20 mm)."));
    tiles->addRow(namedLabel(QStringLiteral("Over&lap"), "OverlapLabel", m_overlap), m_overlap);
    tiles->addRow(m_cutMarks);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                         | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PageSetupDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PageSetupDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicPageSetup); });
    auto *grid = new QGridLayout(this);
    grid->addWidget(paperBox, 0, 0);
    grid->addWidget(marginBox, 0, 1);
    grid->addWidget(footerBox, 1, 0, 1, 2);
    grid->addWidget(orderBox, 2, 0);
    grid->addWidget(tileBox, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);

    // fillPaperList blocks this signal while it rebuilds the list, so its callers run paperChosen
    // themselves.
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PageSetupDialog::paperChosen);
    // Turning the sheet writes a listed paper's width and height again for the new orientation;
    // with the custom entry the typed sizes stay as they are.
    connect(orientations, &QButtonGroup::idClicked, this, [this] { paperChosen(); });
    connect(units, &QButtonGroup::idClicked, this, &PageSetupDialog::unitChanged);
    // idClicked comes from the user's clicks and not from setChecked, so setSettings has to call
    // alignmentsChanged itself.
    connect(m_footerAlign, &QButtonGroup::idClicked, this, &PageSetupDialog::alignmentsChanged);
    connect(m_numberAlign, &QButtonGroup::idClicked, this, &PageSetupDialog::alignmentsChanged);
    connect(m_paper, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("&Add paper size..."), this, &PageSetupDialog::addUserPaper);
        // User papers follow the built-in ones. If there were 10 built-in entries, 0 to 9 could
        // not be edited or deleted and 10 would be the first that could.
        const bool user = m_paper->currentIndex() > PaperList().size() - 1;
        menu.addAction(QStringLiteral("&Edit paper size..."), this, &PageSetupDialog::editUserPaper)
            ->setEnabled(user);
        menu.addAction(QStringLiteral("&Delete paper size"), this,
                       &PageSetupDialog::deleteUserPaper)
            ->setEnabled(user);
        menu.exec(m_paper->mapToGlobal(at));
    });
    // Comes last because it sets controls from all the boxes above and needs them to exist.
    setSettings(ChartSettings(), PageOptions(), {});
}

// Rebuilt on each call from m_userPapers, so it also holds papers added or changed in this dialog
// but not yet accepted. The user's papers go in after the built-in ones, in the order of the
// vector; edit and delete rely on that order to turn a list index into a place in the vector.
PaperList PageSetupDialog::papers() const
{
    PaperList list;
    for (const PaperEntry &p : m_userPapers)
        list.addUserPaper(p.Name, p.Width, p.Height);
    return list;
}

void PageSetupDialog::fillPaperList(int select)
{
    // Without the block, clear and the first addItem would each change the current index and run
    // paperChosen on a half-filled list.
    const QSignalBlocker block(m_paper);
    m_paper->clear();
    const PaperList list = papers();
    // The star is only in the shown text; the entry's Name stays without it, and the name checks
    // compare that.
    for (const PaperEntry &p : list.entries())
        m_paper->addItem(p.UserDefined ? QLatin1Char('*') + p.Name : p.Name);
    // An index past the end, such as that of a user paper no longer in the list, falls on the last
    // entry, and a negative one on the first.
    m_paper->setCurrentIndex(std::clamp(select, 0, m_paper->count() - 1));
}

// The order matters: the unit and orientation buttons are set before the lengths are written,
// because unit() and paperChosen read them, and the list is filled before paperChosen asks for its
// index. Checking a button from code does not run unitChanged, so m_shownUnit is set by hand.
void PageSetupDialog::setSettings(const ChartSettings &s, const PageOptions &page,
                                  const std::vector<PaperEntry> &userPapers)
{
    // Kept whole, so that settings without a control here come back unchanged through
    // settingsFromControls.
    m_base = s;
    m_userPapers = userPapers;
    // Until accept succeeds, m_accepted holds the settings handed in, with the page size computed
    // from them.
    m_accepted = PageSetupValidation();
    m_accepted.Settings = s;
    m_accepted.Size = ComputePageSize(s, m_dpiX, m_dpiY);
    m_shownUnit = page.Inches ? LengthUnit::Inches : LengthUnit::Millimetres;
    (page.Inches ? m_inches : m_millimetres)->setChecked(true);
    (s.Portrait ? m_portrait : m_landscape)->setChecked(true);
    (page.AcrossThenDown ? m_acrossThenDown : m_downThenAcross)->setChecked(true);
    m_blank->setChecked(page.BlankPages);
    // The number is kept apart from the field's text, and pageOptions returns it without parsing
    // the text again.
    m_overlapValue = std::clamp(page.Overlap, 0, MaxTileOverlap);
    m_overlap->setText(FormatLength(m_overlapValue, m_shownUnit));
    m_cutMarks->setChecked(page.CutMarks);
    m_revision->setChecked(s.IncludeRevision);
    m_date->setChecked(s.WithDate);
    m_numbers->setChecked(s.IncludePageNumbers);
    m_footerText->setText(s.FooterText);
    m_numberText->setText(s.PageNumberText);
    // An alignment outside 0 to 2 is pulled to the nearest button: 7 checks the right one.
    if (auto *b = m_footerAlign->button(std::clamp(s.FooterAlignment, 0, 2)))
        b->setChecked(true);
    if (auto *b = m_numberAlign->button(std::clamp(s.PageNumberAlignment, 0, 2)))
        b->setChecked(true);
    alignmentsChanged();
    fillPaperList(s.PaperIndex);
    showLengths(s);
    // Runs after showLengths, since for a listed paper the size from the list has to replace the
    // one written there.
    paperChosen();
}

void PageSetupDialog::showLengths(const ChartSettings &s)
{
    const LengthUnit u = unit();
    m_left->setText(FormatLength(s.LeftMargin, u));
    m_top->setText(FormatLength(s.TopMargin, u));
    m_right->setText(FormatLength(s.RightMargin, u));
    m_bottom->setText(FormatLength(s.BottomMargin, u));
    m_footerDistance->setText(FormatLength(s.FooterDistance, u));
    const PaperSize paper = OrientedPaper(s);
    // The size is shown as the sheet is turned: an A4 in landscape reads 297 by 210 mm.
    m_width->setText(FormatLength(paper.Width, u));
    m_height->setText(FormatLength(paper.Height, u));
}

LengthUnit PageSetupDialog::unit() const
{
    return m_inches->isChecked() ? LengthUnit::Inches : LengthUnit::Millimetres;
}

// A listed paper fills the two size fields and locks them. The custom entry opens them and leaves
// the last shown size in place, as a start for the user's own.
void PageSetupDialog::paperChosen()
{
    const int index = m_paper->currentIndex();
    const bool custom = index == PaperList::CustomEntry;
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    // The index is -1 when the list has no current entry, and there is no size to show then.
    if (!custom && index > 0) {
        // A throwaway copy, used only to look up the paper and turn it; m_base is not touched
        // before the dialog is accepted.
        ChartSettings s;
        s.selectPaper(papers(), index, 0, 0);
        s.Portrait = m_portrait->isChecked();
        const PaperSize paper = OrientedPaper(s);
        m_width->setText(FormatLength(paper.Width, unit()));
        m_height->setText(FormatLength(paper.Height, unit()));
    }
}

void PageSetupDialog::unitChanged()
{
    // Every length field is read in the unit it was shown in and shown again in the new one.
    const LengthUnit from = m_shownUnit, to = unit();
    // The radio button has already switched when this runs, so unit() gives the new unit and only
    // m_shownUnit still knows the old one. A click on the button already checked ends here.
    if (from == to)
        return;
    // The value passes through tenths of a millimetre: 25.4 mm is 254 tenths and comes back as 1
    // inch. The paper size is converted even while its fields are locked, because accept reads
    // them too.
    for (QLineEdit *f :
         {m_left, m_top, m_right, m_bottom, m_footerDistance, m_width, m_height, m_overlap}) {
        qint32 v = 0;
        // Text that does not parse is left as typed, for the user to correct.
        if (ParseLength(f->text(), from, v))
            f->setText(FormatLength(v, to));
    }
    m_shownUnit = to;
}

void PageSetupDialog::alignmentsChanged()
{
    // The footer and the page number cannot share an alignment.
    for (int a = 0; a < 3; ++a) {
        // The side checked in one group is disabled in the other: with the footer at 0 and the
        // number at 2, the number cannot take 0 and the footer cannot take 2, which leaves 1 open
        // to both.
        m_numberAlign->button(a)->setEnabled(m_footerAlign->checkedId() != a);
        m_footerAlign->button(a)->setEnabled(m_numberAlign->checkedId() != a);
    }
}

// Finds the edit for the field that a failed validation names. None gives null, which accept tests
// before it moves the focus.
QLineEdit *PageSetupDialog::field(PageField f) const
{
    switch (f) {
    case PageField::LeftMargin:
        return m_left;
    case PageField::TopMargin:
        return m_top;
    case PageField::RightMargin:
        return m_right;
    case PageField::BottomMargin:
        return m_bottom;
    case PageField::FooterDistance:
        return m_footerDistance;
    case PageField::PaperWidth:
        return m_width;
    case PageField::PaperHeight:
        return m_height;
    case PageField::None:
        break;
    }
    return nullptr;
}

QRadioButton *PageSetupDialog::footerAlignment(int a) const
{
    // An id outside 0 to 2 has no button, and the cast passes the null on.
    return qobject_cast<QRadioButton *>(m_footerAlign->button(a));
}

QRadioButton *PageSetupDialog::numberAlignment(int a) const
{
    return qobject_cast<QRadioButton *>(m_numberAlign->button(a));
}

// Collects what needs no parsing. The margins, the footer distance and a custom paper size still
// have the values of m_base in this result; accept hands their texts to ValidatePageSetup beside
// it.
ChartSettings PageSetupDialog::settingsFromControls() const
{
    ChartSettings s = m_base;
    s.PaperIndex = m_paper->currentIndex();
    s.Portrait = m_portrait->isChecked();
    s.IncludeRevision = m_revision->isChecked();
    s.WithDate = m_date->isChecked();
    s.IncludePageNumbers = m_numbers->isChecked();
    s.FooterText = m_footerText->text();
    s.PageNumberText = m_numberText->text();
    // checkedId is -1 when no button is checked, which becomes 0, the left side.
    s.FooterAlignment = std::max(0, m_footerAlign->checkedId());
    s.PageNumberAlignment = std::max(0, m_numberAlign->checkedId());
    return s;
}

PageOptions PageSetupDialog::pageOptions() const
{
    PageOptions p;
    p.Inches = m_inches->isChecked();
    p.AcrossThenDown = m_acrossThenDown->isChecked();
    p.BlankPages = m_blank->isChecked();
    // This is the overlap last loaded or accepted, not the text now in the field; the other
    // options are read straight from the controls.
    p.Overlap = m_overlapValue;
    p.CutMarks = m_cutMarks->isChecked();
    return p;
}

// Nothing is stored until both the validation and the overlap have passed, so a refused attempt
// leaves m_accepted and m_overlapValue as they were and the dialog open.
void PageSetupDialog::accept()
{
    PageSetupFields fields;
    fields.LeftMargin = m_left->text();
    fields.TopMargin = m_top->text();
    fields.RightMargin = m_right->text();
    fields.BottomMargin = m_bottom->text();
    fields.FooterDistance = m_footerDistance->text();
    fields.PaperWidth = m_width->text();
    fields.PaperHeight = m_height->text();
    // papers() includes the user papers added in this dialog, so the index taken from the list
    // means the same entry to the validation.
    const PageSetupValidation v = ValidatePageSetup(fields, settingsFromControls(), papers(),
                                                    unit(), m_dpiX, m_dpiY, &m_presenter, m_tables);
    if (!v.Valid) {
        if (QLineEdit *f = field(v.Field)) {
            f->setFocus();
            f->selectAll();
        }
        return;
    }
    // The overlap is not among the PageSetupFields, so it is parsed here on its own, after them.
    // Too large a value is lowered and not refused: with a maximum of 20 mm, 35 mm becomes 20.
    qint32 overlap = 0;
    if (!ParseLength(m_overlap->text(), unit(), overlap)) {
        ShowMessageSlot(m_presenter, m_tables, MsgPositiveNumber, {}, {}, BtnOk, MsgError);
        m_overlap->setFocus();
        m_overlap->selectAll();
        return;
    }
    // More than the widest overlap is held at it.
    m_overlapValue = std::min(overlap, MaxTileOverlap);
    m_accepted = v;
    QDialog::accept();
}

void PageSetupDialog::addUserPaper()
{
    QStringList names;
    const PaperList list = papers();
    for (const PaperEntry &p : list.entries())
        names << p.Name;
    UserPaperDialog dialog(m_tables, m_presenter, unit(), names, this);
    dialog.setHelp(m_help);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The paper joins the end of the vector, which makes it the last entry of the rebuilt list;
    // size minus one therefore selects it.
    m_userPapers.push_back(dialog.paper());
    fillPaperList(papers().size() - 1);
    paperChosen();
}

void PageSetupDialog::editUserPaper()
{
    const int index = m_paper->currentIndex();
    // Turns the list index into a place in the vector: after 10 built-in entries, index 12 would
    // be user paper 2. A built-in entry gives a negative number and ends here.
    const int user = index - PaperList().size();
    if (user < 0 || user >= int(m_userPapers.size()))
        return;
    QStringList names;
    const PaperList list = papers();
    // The paper's own name is left out, whatever its case, so that it can be kept or changed from
    // "poster" to "Poster".
    for (const PaperEntry &p : list.entries())
        if (p.Name.compare(m_userPapers[size_t(user)].Name, Qt::CaseInsensitive) != 0)
            names << p.Name;
    UserPaperDialog dialog(m_tables, m_presenter, unit(), names, this);
    dialog.setHelp(m_help);
    dialog.setPaper(m_userPapers[size_t(user)]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_userPapers[size_t(user)] = dialog.paper();
    // An edit keeps the paper's place in the vector, so the same index selects it again.
    fillPaperList(index);
    paperChosen();
}

void PageSetupDialog::deleteUserPaper()
{
    const int index = m_paper->currentIndex();
    const int user = index - PaperList().size();
    if (user < 0 || user >= int(m_userPapers.size()))
        return;
    m_userPapers.erase(m_userPapers.begin() + user);
    // The removed paper cannot stay selected. With the custom entry chosen, paperChosen opens the
    // size fields and leaves the deleted paper's measures in them, so the size shown does not
    // jump.
    fillPaperList(PaperList::CustomEntry);
    paperChosen();
}

// All three of settings, page and userPapers are written on OK and left alone on Cancel, so papers
// added or deleted in a cancelled dialog are dropped with it. The result speaks for settings only:
// page and userPapers may have changed even when it is false.
bool RunPageSetupDialog(QWidget *parent, ChartSettings &settings, PageOptions &page,
                        std::vector<PaperEntry> &userPapers, MessagePresenter &presenter,
                        const MessageTables &tables, const HelpHook &help)
{
    PageSetupDialog dialog(tables, presenter, parent);
    dialog.setHelp(help);
    dialog.setSettings(settings, page, userPapers);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Compared before the assignment below, which would make the two equal.
    const bool changed = !(dialog.settings() == settings);
    settings = dialog.settings();
    page = dialog.pageOptions();
    userPapers = dialog.userPapers();
    return changed;
}

} // namespace kinsheet
