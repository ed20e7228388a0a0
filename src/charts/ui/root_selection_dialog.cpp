/*
 * Lets the user choose the root person of a chart and its options in one modal dialog. The code
 * box holds the choice: picking a row writes that person's number into it, typing a number moves
 * the selection, and accept() checks the box against the loaded rows. A click on a column header
 * loads the list again in that order, and quick search then works on the sorted column. Options
 * are copied in, shown by readOptions() and read back by writeOptions() on a valid OK, so the
 * caller's options change only when ChooseChartRoot sees the dialog accepted.
 */
#include "root_selection_dialog.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "familydata/field_template.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

constexpr int kImportUi = 49;
constexpr int kHeaderUi = 50; // 50-54: RIN, Surname, Firstnames, Birth date, Birth place
// Captions of the first align button: 43 while the generations run vertically, 44 while they run
// horizontally.
constexpr int kLeftUi = 43, kTopUi = 44;
// Message shown by accept() when the code box does not name a person in the list.
constexpr int kInvalidRinSlot = 14;

} // namespace

// The persons of the list in the order of the sort column.
class PersonListModel final : public QAbstractTableModel
{
public:
    // Templates and tables are kept by reference and must outlive the model.
    PersonListModel(const TemplateSettings &templates, const MessageTables &tables, QObject *parent)
        : QAbstractTableModel(parent), m_templates(templates), m_tables(tables)
    {
    }
    // Replaces the whole list at once. The begin and end calls make the view drop its old indexes
    // and selection, which is why SortBy() selects the person again afterwards.
    void Reset(std::vector<PersonListRow> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<PersonListRow> &Rows() const { return m_rows; }
    // The table is flat, so a valid parent has no children and gives 0 rows; columnCount follows
    // the same rule.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 5; }
    // Only display text is supplied; other roles, and rows past the end, give an empty value.
    // Columns run in the same order as the headers and as kSorts in SortBy().
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= m_rows.size())
            return {};
        const PersonListRow &r = m_rows[size_t(index.row())];
        switch (index.column()) {
        case 0:
            return QString::number(r.Idir);
        case 1:
            return r.Surname;
        case 2:
            return r.GivenName;
        case 3:
            return PersonListBirthCell(r, m_templates);
        default:
            return r.Location;
        }
    }
    // Header texts sit in consecutive slots, so section 3 reads slot 50 + 3 = 53. Section 1, the
    // surname, is also set in bold.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section > 4)
            return {};
        if (role == Qt::DisplayRole)
            return m_tables.UiText(kHeaderUi + section);
        if (role == Qt::FontRole && section == 1) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }

private:
    const TemplateSettings &m_templates;
    const MessageTables &m_tables;
    std::vector<PersonListRow> m_rows;
};

// Builds the widgets, fills them from the options, then connects the signals and loads the list.
// Source, templates, tables and presenter are held by reference and must outlive the dialog, while
// the options are its own copy.
TRootSelForm::TRootSelForm(FamilySource &source, const TemplateSettings &templates, ChartKind kind,
                           const QString &familyFile, ChartOptions options, const MessageTables &tables,
                           MessagePresenter &presenter, QWidget *parent)
    : QDialog(parent), m_source(source), m_templates(templates), m_kind(kind), m_options(std::move(options)),
      m_tables(tables), m_presenter(presenter)
{
    setObjectName(QStringLiteral("RootSelForm"));
    // Only the file name goes into the title, without its folder.
    setWindowTitle(tables.UiText(kImportUi) + ChartFromText(kind, QFileInfo(familyFile).fileName(), tables));
    auto *layout = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    // The dialog is the model's parent and so deletes it; setModel() does not take ownership.
    m_model = new PersonListModel(templates, tables, this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("PersonList"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setMinimumSize(520, 360);
    left->addWidget(m_list);
    auto *boxes = new QHBoxLayout;
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("CodeEdit"));
    auto *codeLabel = new QLabel(QStringLiteral("&Code"), this);
    codeLabel->setObjectName(QStringLiteral("CodeLabel"));
    codeLabel->setBuddy(m_code);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("QuickSearch"));
    // Created without text, as SortBy() names it after the column being searched.
    m_searchLabel = new QLabel(this);
    m_searchLabel->setBuddy(m_search);
    boxes->addWidget(codeLabel);
    boxes->addWidget(m_code);
    boxes->addWidget(m_searchLabel);
    boxes->addWidget(m_search);
    left->addLayout(boxes);
    layout->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    // Boxes appear in the order of these calls, since each one is appended to the right column.
    auto check = [&](const char *caption, const char *name) {
        auto *c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        right->addWidget(c);
        return c;
    };
    m_person = check("&Person details", "PersonDetails");
    m_marriage = check("&Marriage details", "MarriageDetails");
    m_events = check("Events", "Events");
    m_privateRec = check("Private records", "PrivateRecords");
    m_marrLine = check("Connect m&ulti marriages", "MarriageLine");
    m_keepPrivate = check("&Keep births private", "KeepPrivate");
    m_group = check("&Group tree elements", "GroupElements");
    m_stats = check("A&dd statistics", "Statistics");
    m_dups = check("&Flag duplicates", "Duplicates");
    m_box = check("Boxed", "Boxed");
    m_join = check("Join lines", "JoinLines");
    auto *gens = new QHBoxLayout;
    m_all = new QCheckBox(QStringLiteral("&All"), this);
    m_all->setObjectName(QStringLiteral("AllGenerations"));
    m_gens = new QSpinBox(this);
    m_gens->setRange(0, 9999);
    gens->addWidget(m_all);
    auto *expand = new QLabel(QStringLiteral("E&xpand to"), this);
    expand->setObjectName(QStringLiteral("ExpandLabel"));
    expand->setBuddy(m_gens);
    auto *generations = new QLabel(QStringLiteral("generations"), this);
    generations->setObjectName(QStringLiteral("GenerationsLabel"));
    gens->addWidget(expand);
    gens->addWidget(m_gens);
    gens->addWidget(generations);
    right->addLayout(gens);
    auto *direction = new QGroupBox(this);
    auto *dl = new QHBoxLayout(direction);
    // The two directions share one group box and the two alignments another. Radio buttons exclude
    // each other within their parent, so the separate parents keep the pairs independent.
    m_vertical = new QRadioButton(QStringLiteral("&Vertically"), direction);
    m_horizontal = new QRadioButton(QStringLiteral("Hori&zontally"), direction);
    m_vertical->setObjectName(QStringLiteral("Vertical"));
    m_horizontal->setObjectName(QStringLiteral("Horizontal"));
    dl->addWidget(m_vertical);
    dl->addWidget(m_horizontal);
    right->addWidget(direction);
    auto *align = new QGroupBox(this);
    auto *al = new QHBoxLayout(align);
    m_left = new QRadioButton(align);
    m_centre = new QRadioButton(QStringLiteral("Ce&ntre"), align);
    m_centre->setObjectName(QStringLiteral("Centre"));
    al->addWidget(m_left);
    al->addWidget(m_centre);
    right->addWidget(align);
    auto *wheel = new QHBoxLayout;
    m_extraWidth = new QSpinBox(this);
    m_extraWidth->setRange(0, 99999);
    auto *extraWidth = new QLabel(QStringLiteral("Extra width"), this);
    extraWidth->setObjectName(QStringLiteral("ExtraWidthLabel"));
    extraWidth->setBuddy(m_extraWidth);
    wheel->addWidget(extraWidth);
    wheel->addWidget(m_extraWidth);
    right->addLayout(wheel);
    auto *pictures = new QGroupBox(QStringLiteral("Pictures"), this);
    pictures->setObjectName(QStringLiteral("PicturesGroup"));
    auto *pl = new QFormLayout(pictures);
    m_pics = new QCheckBox(QStringLiteral("&Include"), pictures);
    m_picMax = new QSpinBox(pictures);
    // readOptions() clamps to these same limits, so change both together.
    m_picMax->setRange(2, 99999);
    m_printFlag = new QCheckBox(QStringLiteral("Must have print flag"), pictures);
    m_fullSize = new QCheckBox(QStringLiteral("Full resolution"), pictures);
    m_pics->setObjectName(QStringLiteral("IncludePictures"));
    m_printFlag->setObjectName(QStringLiteral("PrintFlag"));
    m_fullSize->setObjectName(QStringLiteral("FullResolution"));
    pl->addRow(m_pics);
    auto *picMax = new QLabel(QStringLiteral("Max width/height"), pictures);
    picMax->setObjectName(QStringLiteral("PictureMaxLabel"));
    picMax->setBuddy(m_picMax);
    pl->addRow(picMax, m_picMax);
    pl->addRow(m_printFlag);
    pl->addRow(m_fullSize);
    right->addWidget(pictures);
    right->addStretch();
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    right->addWidget(buttons);
    layout->addLayout(right);

    // Options that do not apply to the kind are disabled, as in the dialog's other uses.
    const bool treeKind = kind != ChartKind::Wheel;
    // A disabled box keeps the check state it was given, and writeOptions() still reads it, so an
    // option that does not apply to this kind passes through unchanged.
    m_marrLine->setEnabled(kind == ChartKind::Descendant);
    m_join->setEnabled(treeKind);
    direction->setVisible(treeKind);
    align->setVisible(treeKind);
    m_extraWidth->setEnabled(!treeKind);

    // Runs before the signals are connected, so readOptions() calls updateEnabled() itself rather
    // than relying on toggled.
    readOptions();
    connect(buttons, &QDialogButtonBox::accepted, this, &TRootSelForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TRootSelForm::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicRootSelection); });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRootSelForm::SortBy);
    // A double click takes the same path as OK, so it is the number in the code box that counts,
    // not the row as such.
    connect(m_list, &QTableView::doubleClicked, this, &TRootSelForm::accept);
    // textEdited fires only for the user's typing, not for setText(), so code that fills the boxes
    // does not set off another search.
    connect(m_code, &QLineEdit::textEdited, this, &TRootSelForm::showRowOfCode);
    connect(m_search, &QLineEdit::textEdited, this, &TRootSelForm::searchText);
    // Picking a row copies its number into the code box. This must come after setModel(), which
    // gives the view a new selection model.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && size_t(i.row()) < m_model->Rows().size())
            m_code->setText(QString::number(m_model->Rows()[size_t(i.row())].Idir));
    });
    // The casts give the list one element type, as check boxes and radio buttons are different
    // classes.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(m_all), static_cast<QAbstractButton *>(m_pics),
                               static_cast<QAbstractButton *>(m_vertical), static_cast<QAbstractButton *>(m_horizontal)})
        connect(b, &QAbstractButton::toggled, this, &TRootSelForm::updateEnabled);
    // Loads the list for the first time, by surname. The code box is still empty then, so no row
    // is selected.
    SortBy(1);
    m_code->setFocus();
}

TRootSelForm::~TRootSelForm() = default;

// Shows m_options in the widgets. Values outside a spin box's limits are pulled in, and OK then
// stores the adjusted value: a Generations of -1 shows as 0 and is written back as 0.
void TRootSelForm::readOptions()
{
    const ChartOptions &o = m_options;
    m_person->setChecked(o.PersonDetails);
    m_marriage->setChecked(o.MarriageDetails);
    m_events->setChecked(o.Events);
    m_privateRec->setChecked(o.PrivateRecords);
    m_marrLine->setChecked(o.MarriageLine);
    m_keepPrivate->setChecked(o.Private);
    m_group->setChecked(o.Group);
    m_stats->setChecked(o.Statistics);
    m_dups->setChecked(o.Duplicates);
    m_box->setChecked(o.Box);
    m_join->setChecked(o.Join);
    m_all->setChecked(o.AllGenerations);
    m_gens->setValue(std::max(o.Generations, 0));
    (o.Vertical ? m_vertical : m_horizontal)->setChecked(true);
    (o.Centre ? m_centre : m_left)->setChecked(true);
    m_extraWidth->setValue(std::max(o.ColumnWidth, 0));
    m_pics->setChecked(o.Pictures);
    // A stored size of 0 becomes 2, the smallest the box accepts.
    m_picMax->setValue(std::clamp(o.PictureMax, 2, 99999));
    m_printFlag->setChecked(o.PictureFlag);
    m_fullSize->setChecked(o.FullSizePictures);
    updateEnabled();
}

// The reverse of readOptions(); a new option needs a line in both. One button of each radio pair
// is enough, since the other is its opposite.
void TRootSelForm::writeOptions()
{
    ChartOptions &o = m_options;
    o.PersonDetails = m_person->isChecked();
    o.MarriageDetails = m_marriage->isChecked();
    o.Events = m_events->isChecked();
    o.PrivateRecords = m_privateRec->isChecked();
    o.MarriageLine = m_marrLine->isChecked();
    o.Private = m_keepPrivate->isChecked();
    o.Group = m_group->isChecked();
    o.Statistics = m_stats->isChecked();
    o.Duplicates = m_dups->isChecked();
    o.Box = m_box->isChecked();
    o.Join = m_join->isChecked();
    o.AllGenerations = m_all->isChecked();
    o.Generations = m_gens->value();
    o.Vertical = m_vertical->isChecked();
    o.Centre = m_centre->isChecked();
    o.ColumnWidth = m_extraWidth->value();
    o.Pictures = m_pics->isChecked();
    o.PictureMax = m_picMax->value();
    o.PictureFlag = m_printFlag->isChecked();
    o.FullSizePictures = m_fullSize->isChecked();
}

// Sets whatever depends on another control: the generation count is off while "All" is ticked, and
// the picture settings are off unless pictures are included. It works from the current states
// alone, so it can be called at any time.
void TRootSelForm::updateEnabled()
{
    m_gens->setEnabled(!m_all->isChecked());
    for (QWidget *w : {static_cast<QWidget *>(m_picMax), static_cast<QWidget *>(m_printFlag),
                       static_cast<QWidget *>(m_fullSize)})
        w->setEnabled(m_pics->isChecked());
    // The first align button follows the direction of the generations.
    m_left->setText(m_tables.UiText(m_horizontal->isChecked() ? kTopUi : kLeftUi));
}

// A negative root leaves the box as it is. setText() does not count as typing, so the row has to
// be looked up explicitly.
void TRootSelForm::SetRootHint(qint64 root)
{
    if (root < 0)
        return;
    m_code->setText(QString::number(root));
    showRowOfCode();
}

// Reloads the rows from the source in the order of the column; the model itself does no sorting. A
// column outside 0 to 4 is brought to the nearest end, so 9 sorts by birth place.
void TRootSelForm::SortBy(int column)
{
    // Indexed by column number, so the order must match the headers and PersonListModel::data().
    static constexpr PersonSort kSorts[5] = {PersonSort::Rin, PersonSort::Surname, PersonSort::FirstNames,
                                             PersonSort::BirthDate, PersonSort::BirthPlace};
    m_sort = std::clamp(column, 0, 4);
    // The number is kept across the reload, so that showRowOfCode() can find the same person at
    // the new position.
    const QString code = m_code->text();
    m_model->Reset(m_source.PersonList(kSorts[m_sort]));
    // Quick search is offered for the columns that have a search field.
    const bool searchable = m_sort == 1 || m_sort == 2 || m_sort == 4;
    m_searchLabel->setText(m_tables.UiText(kHeaderUi + m_sort));
    m_search->setEnabled(searchable);
    m_code->setText(code);
    showRowOfCode();
}

// Selects the person whose number is in the code box. Text that is not a number, or a number not
// in the list, leaves the selection alone, so the selected row and the box can differ until
// accept() checks the box.
void TRootSelForm::showRowOfCode()
{
    bool ok = false;
    const qint64 code = m_code->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    const auto &rows = m_model->Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Idir == code) {
            // Without this, selecting the row would make the handler in the constructor rewrite
            // the code box while the user is typing in it: " 12" would at once turn into "12".
            const QSignalBlocker quiet(m_list->selectionModel());
            m_list->selectRow(int(i));
            m_list->scrollTo(m_model->index(int(i), 0));
            return;
        }
}

// Goes to the first row whose sorted column starts with the text, ignoring case; an empty text
// matches the first row. If nothing matches, the selection stays where it was.
void TRootSelForm::searchText(const QString &text)
{
    const auto &rows = m_model->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const PersonListRow &r = rows[i];
        // The box is disabled for the RIN and birth date columns, so for typed text the last case
        // means birth place.
        const QString &field = m_sort == 1 ? r.Surname : m_sort == 2 ? r.GivenName : r.Location;
        if (field.startsWith(text, Qt::CaseInsensitive)) {
            // Signals are left on here, unlike in showRowOfCode(), so the person found also lands
            // in the code box and becomes the one OK would take.
            m_list->selectRow(int(i));
            m_list->scrollTo(m_model->index(int(i), 0));
            return;
        }
    }
}

// Closes the dialog only when the code box holds the number of a person in the list. Otherwise it
// shows a message and stays open, with m_root and m_options unchanged.
void TRootSelForm::accept()
{
    bool ok = false;
    const qint64 code = m_code->text().trimmed().toLongLong(&ok);
    bool found = false;
    if (ok)
        for (const PersonListRow &r : m_model->Rows())
            found = found || r.Idir == code;
    if (!found) {
        ShowMessageSlot(m_presenter, m_tables, kInvalidRinSlot, {}, {}, BtnOk, MsgError);
        // The rejected text is selected so that the next key typed replaces it.
        m_code->selectAll();
        m_code->setFocus();
        return;
    }
    // Root() is -1 until this point, so it is meaningful only after the dialog was accepted.
    m_root = code;
    writeOptions();
    QDialog::accept();
}

// Cancel returns nothing and leaves options alone. On OK the options are replaced as a whole by
// the dialog's copy, and the number returned is one that was in the list.
std::optional<qint64> ChooseChartRoot(QWidget *parent, FamilySource &source,
                                      const TemplateSettings &templates, ChartKind kind,
                                      const QString &familyFile, qint64 suggested,
                                      ChartOptions &options, const MessageTables &tables,
                                      MessagePresenter &presenter, const HelpHook &help)
{
    TRootSelForm form(source, templates, kind, familyFile, options, tables, presenter, parent);
    form.SetHelp(help);
    // The list is already loaded by the constructor, so the suggested person can be selected
    // before the dialog opens.
    form.SetRootHint(suggested);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    options = form.Options();
    return form.Root();
}

} // namespace kinsheet
