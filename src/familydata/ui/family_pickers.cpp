/*
 * Lets the user choose one person or marriage record and returns its key, or -1 on cancel. A table
 * model fetches rows from the family source already sorted, and the dialog shows them beside a
 * code box and a quick-search box. The code box decides the result: moving through the list writes
 * the row's key into it, typing a key moves the list, and OK accepts the key only when a loaded
 * row has it. Changing the sort column reloads the model, which resets the view, so the dialog
 * notes the current key and returns to it.
 */
#include "family_pickers.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "familydata/template_text.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

constexpr int kPersonHeaderUi = 50; // 50-54: RIN, Surname, Firstnames, Birth date, Birth place
constexpr int kFamilyHeaderUi = 150; // 150-154: RIN, Fathers name, Mothers name, date, place
constexpr int kSelectPersonUi = 182, kSelectFamilyUi = 184;
constexpr int kInvalidRinSlot = 14;
// Both kinds share this count: it sizes the kSorts tables, bounds the header sections and limits
// the column in SortBy. Another column needs an entry in both tables, a case in both Cell methods
// and a header text that follows on in number.
constexpr int kColumns = 5;

// The date display of the lists: the long patterns (weekday, month names) shown short.
DateSettings ListDates(const TemplateSettings &settings)
{
    // A copy, so the pattern changes for the lists alone. 6 and 8 become 1, 7 and 9 become 3, and
    // any other pattern stays as set.
    DateSettings dates = settings.Dates;
    const int p = dates.Format.Pattern;
    if (p == 6 || p == 8)
        dates.Format.Pattern = 1;
    else if (p == 7 || p == 9)
        dates.Format.Pattern = 3;
    return dates;
}

} // namespace

QString PickerNameCell(const QString &surname, const QString &givenName)
{
    // With one part empty there is nothing to separate: "Hill" without a given name stays "Hill",
    // and two empty parts give an empty cell.
    if (surname.isEmpty() || givenName.isEmpty())
        return surname + givenName;
    return surname + QStringLiteral(", ") + givenName;
}

// Affects only the shown text; the order by marriage date comes from the source through
// FamilyList, not from these strings.
QString PickerMarriageDateCell(const FamilyListRow &row, const TemplateSettings &settings)
{
    return DecodeLegacyDate(row.MarD, settings.ModifierWords, ListDates(settings));
}

// Stands outside the unnamed namespaces because the header declares it as a type of kinsheet;
// inside one it would be a different type and m_model could not point to it. rowCount stays
// abstract here, so the shared methods work on whatever rows the derived class has loaded.
class PickerListModel : public QAbstractTableModel
{
public:
    PickerListModel(const MessageTables &tables, int headerUi, QObject *parent)
        : QAbstractTableModel(parent)
        , m_tables(tables)
        , m_headerUi(headerUi)
    {
    }
    // Refills the list in the order of the column.
    virtual void Load(int sort) = 0;
    // Does not check the row, so callers compare it with rowCount first. Keys are taken to be 0 or
    // more, since the dialog uses -1 for no record.
    virtual qint64 KeyAt(int row) const = 0;
    // The quick-search field of a row under a sort column; null when the column has none.
    virtual const QString *SearchField(int row, int sort) const = 0;
    virtual QString Cell(int row, int column) const = 0;

    int columnCount(const QModelIndex &parent) const override
    {
        // The table is flat: its rows hang under the invalid root index, and a valid parent is a
        // cell, which has no children.
        return parent.isValid() ? 0 : kColumns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({}))
            return {};
        return Cell(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= kColumns
            || role != Qt::DisplayRole)
            return {};
        return HeaderText(section);
    }
    // The header texts are numbered in column order: with m_headerUi at 50, column 3 reads text
    // 53. The dialog also labels its quick search with it.
    QString HeaderText(int column) const { return m_tables.UiText(m_headerUi + column); }
    // Walks the rows in their present order, so a result holds only until the next Load. Gives -1
    // when no loaded row has the key.
    int RowOfKey(qint64 key) const
    {
        for (int i = 0, n = rowCount({}); i < n; ++i)
            if (KeyAt(i) == key)
                return i;
        return -1;
    }

protected:
    const MessageTables &m_tables;
    int m_headerUi;
};

namespace {

class PersonRows final : public PickerListModel
{
public:
    PersonRows(FamilySource &source, const TemplateSettings &templates, const MessageTables &tables,
               QObject *parent)
        : PickerListModel(tables, kPersonHeaderUi, parent)
        , m_source(source)
        , m_templates(templates)
    {
    }
    void Load(int sort) override
    {
        // Indexed by column, so the entries have to follow the column order of Cell: sort 3 asks
        // for BirthDate. The index is not checked here; SortBy limits it to 0 to 4.
        static constexpr PersonSort kSorts[kColumns]
            = {PersonSort::Rin, PersonSort::Surname, PersonSort::FirstNames, PersonSort::BirthDate,
               PersonSort::BirthPlace};
        // The reset pair tells the view that all its indexes are void; without it the view would
        // go on using rows of the old vector. It also drops the current row and the selection.
        beginResetModel();
        m_rows = m_source.PersonList(kSorts[sort]);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    qint64 KeyAt(int row) const override { return m_rows[size_t(row)].Idir; }
    // The pointer leads into m_rows and is void after the next Load. Columns 0 and 3, the RIN and
    // the birth date, give null, which turns the quick search off for them.
    const QString *SearchField(int row, int sort) const override
    {
        const PersonListRow &r = m_rows[size_t(row)];
        switch (sort) {
        case 1:
            return &r.Surname;
        case 2:
            return &r.GivenName;
        case 4:
            return &r.Location;
        default:
            return nullptr;
        }
    }
    QString Cell(int row, int column) const override
    {
        const PersonListRow &r = m_rows[size_t(row)];
        switch (column) {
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

private:
    FamilySource &m_source;
    const TemplateSettings &m_templates;
    std::vector<PersonListRow> m_rows;
};

class FamilyRows final : public PickerListModel
{
public:
    FamilyRows(FamilySource &source, const TemplateSettings &templates, const MessageTables &tables,
               QObject *parent)
        : PickerListModel(tables, kFamilyHeaderUi, parent)
        , m_source(source)
        , m_templates(templates)
    {
    }
    void Load(int sort) override
    {
        static constexpr FamilySort kSorts[kColumns]
            = {FamilySort::Rin, FamilySort::FathersName, FamilySort::MothersName,
               FamilySort::MarriageDate, FamilySort::MarriagePlace};
        beginResetModel();
        m_rows = m_source.FamilyList(kSorts[sort]);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    qint64 KeyAt(int row) const override { return m_rows[size_t(row)].Idmr; }
    // Only the surname is searched although the cell shows both names: "Hill" finds the row shown
    // as "Hill, Ann", but "Hill, A" does not, because the field itself is just "Hill".
    const QString *SearchField(int row, int sort) const override
    {
        const FamilyListRow &r = m_rows[size_t(row)];
        switch (sort) {
        case 1:
            return &r.HusbSurname;
        case 2:
            return &r.WifeSurname;
        case 4:
            return &r.Location;
        default:
            return nullptr;
        }
    }
    QString Cell(int row, int column) const override
    {
        const FamilyListRow &r = m_rows[size_t(row)];
        switch (column) {
        case 0:
            return QString::number(r.Idmr);
        case 1:
            return PickerNameCell(r.HusbSurname, r.HusbGivenName);
        case 2:
            return PickerNameCell(r.WifeSurname, r.WifeGivenName);
        case 3:
            return PickerMarriageDateCell(r, m_templates);
        default:
            return r.Location;
        }
    }

private:
    FamilySource &m_source;
    const TemplateSettings &m_templates;
    std::vector<FamilyListRow> m_rows;
};

} // namespace

TRecordPicker::TRecordPicker(Kind kind, FamilySource &source, const TemplateSettings &templates,
                             const MessageTables &tables, MessagePresenter &presenter,
                             QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_tables(tables)
    , m_presenter(presenter)
{
    const bool person = kind == Person;
    setObjectName(person ? QStringLiteral("PersonPickerForm") : QStringLiteral("FamilyPickerForm"));
    if (windowTitle().isEmpty())
        setWindowTitle(tables.UiText(person ? kSelectPersonUi : kSelectFamilyUi));
    // The dialog is the parent and deletes the model; m_model only points to it. The model keeps
    // references to source, templates and tables, so these have to outlive the dialog.
    if (person)
        m_model = new PersonRows(source, templates, tables, this);
    else
        m_model = new FamilyRows(source, templates, tables, this);

    auto *layout = new QVBoxLayout(this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("RecordList"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->horizontalHeader()->setSectionsClickable(true);
    m_list->setMinimumSize(480, 300);
    layout->addWidget(m_list, 1);

    auto *boxes = new QHBoxLayout;
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("CodeEdit"));
    auto *codeLabel = new QLabel(QStringLiteral("&Code"), this);
    codeLabel->setObjectName(QStringLiteral("CodeLabel"));
    codeLabel->setBuddy(m_code);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("QuickSearch"));
    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(QStringLiteral("QuickSearchLabel"));
    m_searchLabel->setBuddy(m_search);
    boxes->addWidget(codeLabel);
    boxes->addWidget(m_code);
    boxes->addWidget(m_searchLabel);
    boxes->addWidget(m_search, 1);
    layout->addLayout(boxes);
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    layout->addWidget(buttons);
    setMinimumSize(sizeHint());

    connect(buttons, &QDialogButtonBox::accepted, this, &TRecordPicker::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TRecordPicker::reject);
    // m_help is read when Help is pressed, so SetHelp can still be called after construction.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        RequestHelp(m_help, m_kind == Person ? TopicPersonPicker : TopicFamilyPicker);
    });
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRecordPicker::SortBy);
    connect(m_list, &QTableView::doubleClicked, this, &TRecordPicker::accept);
    // textEdited reports the user's typing but not setText or clear. A code written by the program
    // therefore does not move the list again, and emptying the search box starts no search.
    connect(m_code, &QLineEdit::textEdited, this, &TRecordPicker::showRowOfCode);
    connect(m_search, &QLineEdit::textEdited, this, &TRecordPicker::searchText);
    // The selection model exists only once setModel has run, and another setModel would replace it
    // and lose this connection. The handler puts the key of the new current row into the code box,
    // where accept reads it.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid() && i.row() < m_model->rowCount({}))
                    m_code->setText(QString::number(m_model->KeyAt(i.row())));
            });
    // The first load of the rows. It follows the connections so that landing on row 0 already
    // fills the code box.
    SortBy(1);
    m_code->setFocus();
}

// The widgets and the model are children of the dialog and are deleted with it.
TRecordPicker::~TRecordPicker() = default;

void TRecordPicker::SetPresetCode(qint64 code)
{
    // Zero still counts as a code; only negative values mean none.
    if (code < 0) {
        moveTo(0);
        return;
    }
    m_code->setText(QString::number(code));
    // setText does not emit textEdited, so the list has to be moved here. A code without a row
    // stays in the box while the list keeps its place, and accept then refuses it.
    showRowOfCode();
}

qint64 TRecordPicker::CurrentKey() const
{
    const QModelIndex i = m_list->currentIndex();
    return i.isValid() && i.row() < m_model->rowCount({}) ? m_model->KeyAt(i.row()) : -1;
}

void TRecordPicker::SortBy(int column)
{
    // Brings any number into the column range: 9 becomes 4 and -1 becomes 0. The models index
    // their sort tables with it unchecked.
    m_sort = std::clamp(column, 0, kColumns - 1);
    // Has to be read before Load, because the model reset clears the current index.
    const qint64 current = CurrentKey();
    m_model->Load(m_sort);
    // These columns must match the cases in both SearchField methods, or the box would be open for
    // a column that has nothing to search.
    const bool hasField = m_sort == 1 || m_sort == 2 || m_sort == 4;
    m_search->clear();
    m_search->setEnabled(hasField);
    m_searchLabel->setText(hasField ? m_model->HeaderText(m_sort) : QString());
    // The list stays on the record it was on.
    const int row = current >= 0 ? m_model->RowOfKey(current) : -1;
    // A record no longer among the rows sends the list to its top. In an empty list moveTo does
    // nothing.
    moveTo(row >= 0 ? row : 0);
}

void TRecordPicker::moveTo(int row)
{
    if (row < 0 || row >= m_model->rowCount({}))
        return;
    // Making the row current fires currentRowChanged, which also updates the code box.
    m_list->setCurrentIndex(m_model->index(row, 0));
    m_list->selectRow(row);
    m_list->scrollTo(m_model->index(row, 0));
}

void TRecordPicker::showRowOfCode()
{
    bool ok = false;
    const qint64 code = m_code->text().trimmed().toLongLong(&ok);
    // Half-typed or non-numeric text leaves the list where it is. Typing 123 goes to record 1,
    // then 12, then 123, passing over those that do not exist.
    if (!ok)
        return;
    const int row = m_model->RowOfKey(code);
    if (row < 0)
        return;
    // Keeps the row change from writing the key back into the box while the user types: "012"
    // finds record 12 and stays "012". The block ends with the function.
    const QSignalBlocker quiet(m_list->selectionModel());
    m_list->setCurrentIndex(m_model->index(row, 0));
    m_list->selectRow(row);
    m_list->scrollTo(m_model->index(row, 0));
}

// Goes to the first row, in list order, whose field begins with the text, ignoring case. Empty
// text matches any field and so returns to the first row; without a match the list stays put.
void TRecordPicker::searchText(const QString &text)
{
    for (int i = 0, n = m_model->rowCount({}); i < n; ++i) {
        const QString *field = m_model->SearchField(i, m_sort);
        if (!field)
            return;
        if (field->startsWith(text, Qt::CaseInsensitive)) {
            moveTo(i);
            return;
        }
    }
}

void TRecordPicker::accept()
{
    bool ok = false;
    const qint64 code = m_code->text().trimmed().toLongLong(&ok);
    // The box is checked, not the list row, since a typed code may differ from it. "12a" is no
    // number and 99 may have no row; both show the message and keep the dialog open for another
    // try.
    if (!ok || m_model->RowOfKey(code) < 0) {
        ShowMessageSlot(m_presenter, m_tables, kInvalidRinSlot, {}, {}, BtnOk, MsgError);
        m_code->selectAll();
        m_code->setFocus();
        return;
    }
    m_chosen = code;
    // The base method is called by name, as a plain accept() would call this override again.
    // m_chosen is set first, so handlers of the accepted signal already see it.
    QDialog::accept();
}

namespace {

qint64 pick(TRecordPicker::Kind kind, QWidget *parent, FamilySource &source,
            const TemplateSettings &templates, qint64 preset, const MessageTables &tables,
            MessagePresenter &presenter, const HelpHook &help)
{
    TRecordPicker picker(kind, source, templates, tables, presenter, parent);
    picker.SetHelp(help);
    // The constructor has loaded the rows by now, so the preset can be looked up among them.
    picker.SetPresetCode(preset);
    // Cancel gives -1 even though the list had a current row; m_chosen is set by accept alone.
    return picker.exec() == QDialog::Accepted ? picker.Chosen() : -1;
}

} // namespace

qint64 PickPerson(QWidget *parent, FamilySource &source, const TemplateSettings &templates,
                  qint64 preset, const MessageTables &tables, MessagePresenter &presenter,
                  const HelpHook &help)
{
    return pick(TRecordPicker::Person, parent, source, templates, preset, tables, presenter, help);
}

qint64 PickFamily(QWidget *parent, FamilySource &source, const TemplateSettings &templates,
                  qint64 preset, const MessageTables &tables, MessagePresenter &presenter,
                  const HelpHook &help)
{
    return pick(TRecordPicker::Family, parent, source, templates, preset, tables, presenter, help);
}

} // namespace kinsheet
