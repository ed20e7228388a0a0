/*
 * Builds and runs the dialog that ties one text to a record of a family file. Choosing a database
 * opens it as the source; the kind then selects the table, refills the data type and field lists
 * and looks the typed code up again. The outcome of that lookup decides whether the template
 * controls and OK are enabled. Changes of database, kind and code all end in this same lookup, so
 * the record line follows from those three alone. Choice reads the result back from the controls
 * and tells the chart's own entries from paths added by Browse.
 */
#include "tree_link_dialog.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "familydata/family_source.h"
#include "familydata/template_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

constexpr int kCodeLabelUi = 188; // 188-190: Person, Family, Event &RIN
constexpr int kSelectPersonUi = 182, kSelectFamilyUi = 184;
constexpr int kDataTypeUi = 191; // 191-196: the names of templates 0-5
constexpr int kInvalidFormatSlot = 54;

// A list whose dragged items carry what the template box takes.
class TemplateDragList final : public QListWidget
{
public:
    using MakeMime = std::function<QMimeData *(const QList<QListWidgetItem *> &)>;
    // The list only gives items away and takes no drops. What a drag carries is left to the
    // function passed in, so the data type list and the field list can share this class.
    TemplateDragList(MakeMime make, QWidget *parent)
        : QListWidget(parent)
        , m_make(std::move(make))
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    QStringList mimeTypes() const override
    {
        return {QStringLiteral("text/plain"),
                QString::fromLatin1(TemplateFormatEdit::TemplateMime)};
    }
    // Each call must answer a new object, because the drag that asks for it takes ownership.
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        return m_make(items);
    }

private:
    MakeMime m_make;
};

// " <Field>" for every selected field, in list order.
QString fieldsText(const QListWidget &list)
{
    // Rows are walked from top to bottom instead of asking for the selected items, whose order may
    // follow the clicks. Selecting Surname and then Given, with Given higher in the list, yields "
    // <Given> <Surname>". The leading blank keeps the fields apart from text before them.
    QString text;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            text += QStringLiteral(" <") + list.item(i)->text() + QLatin1Char('>');
    return text;
}

// Templates hold CR LF line ends while the edit box works with LF alone, so text is converted on
// its way in and back by fromBoxText on its way out.
QString toBoxText(const QString &format)
{
    QString text = format;
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Expects LF alone, as toPlainText gives it. Text that already had CR LF would come out with a
// doubled CR.
QString fromBoxText(const QString &box)
{
    QString text = box;
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

} // namespace

// A format of its own lets the box tell a whole template from field text, which travels as plain
// text.
const char *const TemplateFormatEdit::TemplateMime = "application/x-kinsheet-template";

// The template format is tested first and replaces everything in the box. Any other drop goes to
// the base class, which inserts the text where it was dropped.
void TemplateFormatEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime && mime->hasFormat(QString::fromLatin1(TemplateMime))) {
        setPlainText(toBoxText(QString::fromUtf8(mime->data(QString::fromLatin1(TemplateMime)))));
        event->acceptProposedAction();
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

// The templates, tables and presenter are kept as references and must outlive the dialog. The
// number of links is remembered because rows from that index on can only come from Browse.
TTreeLinkForm::TTreeLinkForm(const TTreeLink &link, const std::vector<TDBLink> &links,
                             const TemplateSettings &templates, TreeLinkHooks hooks,
                             const MessageTables &tables, MessagePresenter &presenter,
                             QWidget *parent)
    : QDialog(parent)
    , m_templates(templates)
    , m_hooks(std::move(hooks))
    , m_tables(tables)
    , m_presenter(presenter)
    , m_entries(int(links.size()))
{
    setObjectName(QStringLiteral("DBLinkForm"));
    setWindowTitle(QStringLiteral("Legacy database link"));
    auto *layout = new QGridLayout(this);
    // The record rows come first, since buildButtons connects the code box, the kind buttons and
    // the Select button made there.
    QPushButton *browse = buildRecordRows(layout, links);
    buildTemplateRows(layout);
    buildButtons(layout, browse);
    // The database signal is connected only after the link is shown, so the file is not opened
    // while the controls are half filled. The explicit databaseChosen call then does the work
    // once, also for row -1, where no change of index would be signalled.
    showLink(link);
    connect(m_database, &QComboBox::currentIndexChanged, this, &TTreeLinkForm::databaseChosen);
    databaseChosen();
}

QPushButton *TTreeLinkForm::buildRecordRows(QGridLayout *layout, const std::vector<TDBLink> &links)
{
    m_database = new QComboBox(this);
    m_database->setObjectName(QStringLiteral("DatabaseCombo"));
    // Rows are added in the order of the links, so a row number is also the link's DatabaseIndex.
    // Sorting the box would break showLink and Choice.
    for (const TDBLink &l : links)
        m_database->addItem(l.Path);
    auto *dbLabel = new QLabel(QStringLiteral("&Database that this text is linked to"), this);
    dbLabel->setObjectName(QStringLiteral("DatabaseLabel"));
    dbLabel->setBuddy(m_database);
    auto *browse = new QPushButton(QStringLiteral("&Browse"), this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    browse->setToolTip(QStringLiteral("Browse additional databases"));
    layout->addWidget(dbLabel, 0, 0, 1, 3);
    layout->addWidget(m_database, 1, 0, 1, 2);
    layout->addWidget(browse, 1, 2);

    auto *kinds = new QGroupBox(this);
    auto *kl = new QHBoxLayout(kinds);
    m_person = new QRadioButton(QStringLiteral("&Person"), kinds);
    m_family = new QRadioButton(QStringLiteral("&Family"), kinds);
    m_event = new QRadioButton(QStringLiteral("&Event"), kinds);
    m_person->setObjectName(QStringLiteral("PersonKind"));
    m_family->setObjectName(QStringLiteral("FamilyKind"));
    m_event->setObjectName(QStringLiteral("EventKind"));
    for (QRadioButton *b : {m_person, m_family, m_event})
        kl->addWidget(b);
    layout->addWidget(kinds, 2, 0, 1, 3);

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("CodeEdit"));
    // The label gets its text from SetKind, as the wording depends on the kind.
    m_codeLabel = new QLabel(this);
    m_codeLabel->setBuddy(m_code);
    m_select = new QPushButton(QStringLiteral("&Select"), this);
    m_select->setObjectName(QStringLiteral("SelectButton"));
    layout->addWidget(m_codeLabel, 3, 0);
    layout->addWidget(m_code, 3, 1);
    layout->addWidget(m_select, 3, 2);
    m_record = new QLineEdit(this);
    m_record->setObjectName(QStringLiteral("RecordLine"));
    m_record->setReadOnly(true);
    layout->addWidget(m_record, 4, 0, 1, 3);
    return browse;
}

void TTreeLinkForm::buildTemplateRows(QGridLayout *layout)
{
    m_format = new TemplateFormatEdit(this);
    m_format->setObjectName(QStringLiteral("FormatBox"));
    auto *formatLabel = new QLabel(QStringLiteral("&Import format"), this);
    formatLabel->setObjectName(QStringLiteral("FormatLabel"));
    formatLabel->setBuddy(m_format);
    m_locked = new QCheckBox(QStringLiteral("&Locked"), this);
    m_locked->setObjectName(QStringLiteral("LockedBox"));
    layout->addWidget(formatLabel, 5, 0);
    layout->addWidget(m_locked, 5, 2);
    layout->addWidget(m_format, 6, 0, 1, 3);

    // The template is read when the drag starts, through the number stored in the item. Without
    // items the data stays empty, and the box then does not see the template format.
    m_types = new TemplateDragList(
        [this](const QList<QListWidgetItem *> &items) {
            auto *mime = new QMimeData;
            if (!items.isEmpty()) {
                const int kind = items.first()->data(Qt::UserRole).toInt();
                mime->setData(QString::fromLatin1(TemplateFormatEdit::TemplateMime),
                              JoinTemplate(m_templates.Templates[size_t(kind)]).toUtf8());
            }
            return mime;
        },
        this);
    m_types->setObjectName(QStringLiteral("DataTypeList"));
    // The items handed over are ignored in favour of fieldsText, which gives the selected fields
    // in list order.
    m_fields = new TemplateDragList(
        [this](const QList<QListWidgetItem *> &) {
            auto *mime = new QMimeData;
            mime->setText(fieldsText(*m_fields));
            return mime;
        },
        this);
    m_fields->setObjectName(QStringLiteral("FieldList"));
    m_fields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *typesLabel = new QLabel(QStringLiteral("Data &type"), this);
    typesLabel->setObjectName(QStringLiteral("DataTypeLabel"));
    typesLabel->setBuddy(m_types);
    auto *fieldsLabel = new QLabel(QStringLiteral("Fields a&vailable"), this);
    fieldsLabel->setObjectName(QStringLiteral("FieldsLabel"));
    fieldsLabel->setBuddy(m_fields);
    layout->addWidget(typesLabel, 0, 3);
    layout->addWidget(m_types, 1, 3, 3, 1);
    layout->addWidget(fieldsLabel, 4, 3);
    layout->addWidget(m_fields, 5, 3, 2, 1);
    // These are switched together by refreshRecord: a template can be edited only while a record
    // is found. The Locked box is not among them.
    m_formatWidgets = {m_format, formatLabel, m_types, typesLabel, m_fields, fieldsLabel};
}

void TTreeLinkForm::buildButtons(QGridLayout *layout, QPushButton *browse)
{
    auto *clear = new QPushButton(QStringLiteral("&Clear"), this);
    clear->setObjectName(QStringLiteral("ClearButton"));
    clear->setToolTip(QStringLiteral("Clear the whole link"));
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    // The reset role emits neither accepted nor rejected, so Clear leaves the dialog open.
    buttons->addButton(clear, QDialogButtonBox::ResetRole);
    layout->addWidget(buttons, 7, 0, 1, 4);

    connect(buttons, &QDialogButtonBox::accepted, this, &TTreeLinkForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TTreeLinkForm::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicDatabaseLink); });
    connect(browse, &QPushButton::clicked, this, &TTreeLinkForm::browse);
    connect(clear, &QPushButton::clicked, this, &TTreeLinkForm::clearLink);
    connect(m_select, &QPushButton::clicked, this, &TTreeLinkForm::pick);
    // textChanged also fires for text set by the program, so the record line follows pick and
    // clearLink without a further call.
    connect(m_code, &QLineEdit::textChanged, this, &TTreeLinkForm::refreshRecord);
    const std::pair<QRadioButton *, LinkKind> kindButtons[]
        = {{m_person, LinkKind::Person}, {m_family, LinkKind::Family}, {m_event, LinkKind::Event}};
    // clicked is used because it reports only the user's action. SetKind checks the buttons
    // itself, and that must not call it again.
    for (const auto &[button, kind] : kindButtons)
        connect(button, &QRadioButton::clicked, this, [this, kind = kind] { SetKind(kind); });
    // A double click does what a drop on the template box does, at its cursor.
    connect(m_fields, &QListWidget::itemDoubleClicked, this,
            [this] { m_format->insertPlainText(fieldsText(*m_fields)); });
    connect(m_types, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_format->setPlainText(toBoxText(
            JoinTemplate(m_templates.Templates[size_t(item->data(Qt::UserRole).toInt())])));
    });
}

// The link as it is.
void TTreeLinkForm::showLink(const TTreeLink &link)
{
    // An index outside the chart's entries counts as no link. With 3 entries, 0 to 2 are linked,
    // while -1 and 3 give an empty dialog of kind Person.
    const bool linked = link.DatabaseIndex >= 0 && link.DatabaseIndex < m_entries;
    // A combo box selects its first row by itself when it is filled, so an unlinked text needs the
    // explicit -1.
    m_database->setCurrentIndex(linked ? link.DatabaseIndex : -1);
    m_kind = linked ? LinkKindOfTable(link.TableName) : LinkKind::Person;
    m_code->setText(linked ? QString::number(link.RecordId) : QString());
    m_format->setPlainText(linked ? toBoxText(link.ImportFormat) : QString());
    m_locked->setChecked(linked && link.Locked);
}

// Runs on every change of row. The source is null when no row is chosen, no opener was given or
// the file cannot be read; the pointer is only borrowed and not freed here.
void TTreeLinkForm::databaseChosen()
{
    const int index = m_database->currentIndex();
    m_source = index >= 0 && m_hooks.Open ? m_hooks.Open(m_database->itemText(index)) : nullptr;
    const bool chosen = index >= 0;
    // This depends on the row and not on the source, so with an unreadable file the code can still
    // be typed, but no record is found and OK stays disabled.
    m_code->setEnabled(chosen);
    for (QRadioButton *b : {m_person, m_family, m_event})
        b->setEnabled(chosen);
    // The kind is unchanged, but the button states, the field list and the record all depend on
    // the new source.
    SetKind(m_kind);
}

// Sets the kind for clicks and for the program alike, then brings everything that depends on it up
// to date. The code is kept and looked up in the new kind's table.
void TTreeLinkForm::SetKind(LinkKind kind)
{
    m_kind = kind;
    (kind == LinkKind::Person       ? m_person
         : kind == LinkKind::Family ? m_family
                                    : m_event)
        ->setChecked(true);
    m_codeLabel->setText(m_tables.UiText(kCodeLabelUi + int(kind)));
    // Events have no picker, so their code can only be typed.
    m_select->setEnabled(m_source && kind != LinkKind::Event);
    m_select->setToolTip(kind == LinkKind::Family ? m_tables.UiText(kSelectFamilyUi)
                                                  : m_tables.UiText(kSelectPersonUi));
    refillLists();
    refreshRecord();
}

void TTreeLinkForm::refillLists()
{
    m_types->clear();
    // Templates 0 to 2 belong to persons, 3 and 4 to families and 5 to events. For a family the
    // loop runs over 3 and 4 and takes the texts 194 and 195.
    const int first = m_kind == LinkKind::Person ? 0 : m_kind == LinkKind::Family ? 3 : 5;
    const int count = m_kind == LinkKind::Person ? 3 : m_kind == LinkKind::Family ? 2 : 1;
    for (int k = first; k < first + count; ++k) {
        auto *item = new QListWidgetItem(m_tables.UiText(kDataTypeUi + k), m_types);
        // The row is not the template number: a family's first row is template 3. Drag and double
        // click therefore read the number from here.
        item->setData(Qt::UserRole, k);
    }
    // Cleared before the early return, so that fields of the previous file do not remain when
    // there is no source.
    m_fields->clear();
    if (!m_source)
        return;
    if (const auto schema = m_source->Schema(TableOfLinkKind(m_kind)))
        m_fields->addItems(TemplateFieldList(*schema, false));
}

// Looks the code up and sets all that hangs on the result. It needs the OK button, so it may run
// only after buildButtons has made it.
void TTreeLinkForm::refreshRecord()
{
    bool ok = false;
    const qint64 code = m_code->text().trimmed().toLongLong(&ok);
    // The order of the tests matters: the source is used only when it is not null and the code is
    // a number. An empty box is no number.
    const bool found = m_source && ok && m_source->Record(TableOfLinkKind(m_kind), code).IsFound();
    m_record->setText(found ? DescribeLinkedRecord(*m_source, m_kind, code, m_templates)
                            : QString());
    for (QWidget *w : std::as_const(m_formatWidgets))
        w->setEnabled(found);
    // OK is allowed without a database, which stores no link, or with a record that was found. A
    // database with an unknown code is refused.
    m_ok->setEnabled(m_database->currentIndex() < 0 || found);
}

void TTreeLinkForm::browse()
{
    const QString path = m_hooks.BrowseFamilyFile ? m_hooks.BrowseFamilyFile() : QString();
    if (path.isEmpty())
        return;
    // A file already listed is selected instead of added a second time; paths differing only in
    // case count as the same file.
    for (int i = 0; i < m_database->count(); ++i)
        if (m_database->itemText(i).compare(path, Qt::CaseInsensitive) == 0) {
            m_database->setCurrentIndex(i);
            return;
        }
    m_database->addItem(path);
    // Selecting the new row leads to databaseChosen, which opens the file.
    m_database->setCurrentIndex(m_database->count() - 1);
}

void TTreeLinkForm::pick()
{
    if (!m_source || m_kind == LinkKind::Event)
        return;
    bool ok = false;
    const qint64 code = m_code->text().trimmed().toLongLong(&ok);
    const auto &picker = m_kind == LinkKind::Person ? m_hooks.PickPerson : m_hooks.PickFamily;
    if (!picker)
        return;
    // A code that is no number is passed as -1, meaning no preset. A negative answer leaves the
    // code box as it was.
    const qint64 chosen = picker(*m_source, ok ? code : -1);
    if (chosen >= 0)
        m_code->setText(QString::number(chosen));
}

void TTreeLinkForm::clearLink()
{
    // Dropping the row first releases the source, so the steps below look nothing up in the old
    // file.
    m_database->setCurrentIndex(-1);
    m_code->clear();
    m_locked->setChecked(false);
    m_format->clear();
    // If no row was chosen before, the index did not change and no signal came, so this call
    // refreshes the dialog in that case too.
    SetKind(LinkKind::Person);
}

TreeLinkChoice TTreeLinkForm::Choice() const
{
    TreeLinkChoice c;
    const int index = m_database->currentIndex();
    // With 2 chart entries, row 2 is the first path added by Browse and is returned as a path,
    // since it has no index in the chart yet. Row -1 passes through as DatabaseIndex -1, no link.
    if (index >= m_entries)
        c.AddedPath = m_database->itemText(index);
    else
        c.DatabaseIndex = index;
    c.Kind = m_kind;
    // An empty box gives 0, which can happen when no database is chosen.
    c.RecordId = qint32(m_code->text().trimmed().toInt());
    c.ImportFormat = fromBoxText(m_format->toPlainText());
    c.Locked = m_locked->isChecked();
    return c;
}

// Checks the template against the fields of the record's table before closing. A faulty template
// may still be kept if the user answers Yes; any other answer leaves the dialog open.
void TTreeLinkForm::accept()
{
    if (m_source && m_database->currentIndex() >= 0) {
        if (const auto schema = m_source->Schema(TableOfLinkKind(m_kind))) {
            const TemplateCheck check
                = ValidateTemplate(fromBoxText(m_format->toPlainText()), *schema, m_tables, true);
            if (!check
                && ShowMessageSlot(m_presenter, m_tables, kInvalidFormatSlot, {check.Message}, {},
                                   BtnYes | BtnNo, MsgConfirm, TopicDatabaseLink)
                    != ResultYes)
                return;
        }
    }
    QDialog::accept();
}

} // namespace kinsheet
