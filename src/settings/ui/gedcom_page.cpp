// The "GEDCOM" page.
#include "gedcom_page.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "gedcom/gedcom_tag_tree.h"
#include "preferences_widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Lets the user define extra person or family fields and tie each to a GEDCOM tag path. The chosen
// record kind decides both which tag tree and which field list are shown; choosing a field loads
// its name, length and node into the controls, and typedField turns the controls back into a
// UserField. updateButtons runs after edits to decide which commands are possible. Add, delete and
// change call the working database as soon as the button is clicked, outside the dialog's working
// copy, and refill then reads the list again.
constexpr int kMsgCannotAdd = 40;
constexpr int kMsgCannotConvert = 41;
// Shown in the length box in place of a number when the chosen node is a date.
constexpr int kDateUi = 17;
// The upper bound typedField accepts: 1 and 255 pass, 0 and 256 do not.
constexpr int kMaxTextLength = 255;

// The visible text goes in column 0 and the tag under Qt::UserRole. TagPath and findNode work on
// the stored tag, so a node's wording can change without affecting the paths.
QTreeWidgetItem *NodeItem(const GedcomTagNode &node)
{
    auto *item = new QTreeWidgetItem({node.Text});
    item->setData(0, Qt::UserRole, node.Tag);
    for (const GedcomTagNode &child : node.Children)
        item->addChild(NodeItem(child));
    return item;
}

// The tags from the outermost node to the item.
QStringList TagPath(const QTreeWidgetItem *item)
{
    QStringList tags;
    // Climbing from the item while prepending puts the outermost tag first; a null item gives an
    // empty list.
    for (; item; item = item->parent())
        tags.prepend(item->data(0, Qt::UserRole).toString());
    return tags;
}

// Looks at the node's visible text, not its tag, and is case-sensitive. Rewording a node so that
// it gains or loses DATE changes how its fields are stored.
bool IsDateNode(const QTreeWidgetItem *item)
{
    return item && item->text(0).contains(QLatin1String("DATE"));
}

} // namespace

GedcomPage::GedcomPage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
{
    auto *grid = new QGridLayout(this);
    m_fields = new QListWidget;
    m_fields->setObjectName(QStringLiteral("userFields"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("fieldName"));
    m_name->setMaxLength(kMaxUserFieldName);
    m_length = new QLineEdit;
    m_length->setObjectName(QStringLiteral("fieldLength"));
    m_person = new QRadioButton(QStringLiteral("&Person fields"));
    m_person->setObjectName(QStringLiteral("personFields"));
    m_family = new QRadioButton(QStringLiteral("&Family fields"));
    m_family->setObjectName(QStringLiteral("familyFields"));
    // Set before the signals are connected, so this does not run fillTree and refill on a
    // half-built page.
    m_person->setChecked(true);
    m_path = new QLabel;
    m_path->setObjectName(QStringLiteral("tagPath"));
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("tagTree"));
    m_tree->setHeaderHidden(true);
    m_add = NamedButton(QStringLiteral("&Add"), QStringLiteral("addField"));
    m_delete = NamedButton(QStringLiteral("&Delete"), QStringLiteral("deleteField"));
    m_change = NamedButton(QStringLiteral("Chang&e"), QStringLiteral("changeField"));

    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_person);
    kinds->addWidget(m_family);
    grid->addLayout(kinds, 0, 0, 1, 2);
    grid->addWidget(
        NamedLabel(QStringLiteral("C&urrent fields"), QStringLiteral("userFieldsLabel"), m_fields),
        1, 0);
    grid->addWidget(m_fields, 2, 0);
    auto *middle = new QVBoxLayout;
    middle->addWidget(
        NamedLabel(QStringLiteral("Field &name"), QStringLiteral("fieldNameLabel"), m_name));
    middle->addWidget(m_name);
    middle->addWidget(
        NamedLabel(QStringLiteral("&Length"), QStringLiteral("fieldLengthLabel"), m_length));
    middle->addWidget(m_length);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_change);
    middle->addLayout(buttons);
    middle->addStretch(1);
    grid->addLayout(middle, 2, 1);
    grid->addWidget(m_path, 1, 2);
    grid->addWidget(m_tree, 2, 2);
    grid->setRowStretch(2, 1);
    auto *note = NamedLabel(QStringLiteral("These settings apply only to imported GEDCOM files. "
                                           "Fernhollow Pro databases are not affected."),
                            QStringLiteral("gedcomNote"));
    note->setWordWrap(true);
    grid->addWidget(note, 3, 0, 1, 3);

    // One connection is enough: the two radio buttons exclude each other, so choosing either
    // toggles m_person. The tree comes first because refill ends in fieldChosen, which looks up
    // nodes in the tree of the current kind.
    connect(m_person, &QRadioButton::toggled, this, [this] {
        fillTree();
        refill();
    });
    connect(m_fields, &QListWidget::currentRowChanged, this, &GedcomPage::fieldChosen);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &GedcomPage::nodeChosen);
    connect(m_name, &QLineEdit::textChanged, this, &GedcomPage::updateButtons);
    connect(m_length, &QLineEdit::textChanged, this, &GedcomPage::updateButtons);
    connect(m_add, &QPushButton::clicked, this, &GedcomPage::add);
    connect(m_delete, &QPushButton::clicked, this, &GedcomPage::remove);
    connect(m_change, &QPushButton::clicked, this, &GedcomPage::change);
    fillTree();
    updateButtons();
}

// The database is asked for when the page is first shown, not when the dialog is built, because
// the hook may create it. If it returns null the page is disabled, and the next show asks again.
void GedcomPage::showEvent(QShowEvent *event)
{
    PreferencesPageBase::showEvent(event);
    if (!m_db && m_ctx.hooks.workingDatabase) {
        m_db = m_ctx.hooks.workingDatabase();
        refill();
    }
    setEnabled(m_db != nullptr);
}

RecordKind GedcomPage::kind() const
{
    return m_family->isChecked() ? RecordKind::Family : RecordKind::Person;
}

void GedcomPage::fillTree()
{
    m_tree->clear();
    const GedcomTreeKind tree
        = kind() == RecordKind::Family ? GedcomTreeKind::Family : GedcomTreeKind::Person;
    for (const GedcomTagNode &node : GedcomTagTree(tree))
        m_tree->addTopLevelItem(NodeItem(node));
    m_path->clear();
}

// Rows of m_fields and entries of m_list correspond one to one, which the other methods rely on
// when they index m_list by the current row. The field named by select, ignoring case, becomes the
// current one.
void GedcomPage::refill(const QString &select)
{
    m_list = m_db ? m_db->UserFields(kind()) : QList<UserField>();
    // Keeps currentRowChanged from calling fieldChosen while the list is being rebuilt; it is
    // called once at the end instead.
    QSignalBlocker block(m_fields);
    m_fields->clear();
    int row = -1;
    for (const UserField &f : m_list) {
        if (f.Name.compare(select, Qt::CaseInsensitive) == 0)
            row = int(m_fields->count());
        m_fields->addItem(f.Name);
    }
    m_fields->setCurrentRow(row);
    if (row < 0) {
        m_name->clear();
        m_length->clear();
        m_tree->setCurrentItem(nullptr);
    }
    fieldChosen();
}

QTreeWidgetItem *GedcomPage::findNode(const UserField &field) const
{
    // Paths shorter than three tags are stored with empty ones at the end, so BIRT, DATE and an
    // empty tag is searched as two levels. Each tag is looked for among the children of the node
    // found before it; a missing level, or no tags at all, gives null.
    QStringList tags {field.Tag1, field.Tag2, field.Tag3};
    while (!tags.isEmpty() && tags.last().isEmpty())
        tags.removeLast();
    QTreeWidgetItem *found = nullptr;
    for (const QString &tag : tags) {
        QTreeWidgetItem *next = nullptr;
        const int count = found ? found->childCount() : m_tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *item = found ? found->child(i) : m_tree->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toString() == tag)
                next = item;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

void GedcomPage::fieldChosen()
{
    const int row = m_fields->currentRow();
    if (row >= 0 && row < int(m_list.size())) {
        const UserField &f = m_list[row];
        m_name->setText(f.Name);
        // Goes before the length is set: changing the node can run nodeChosen, which clears the
        // length box when a date node is left.
        m_tree->setCurrentItem(findNode(f));
        if (!f.IsDate) {
            m_length->setEnabled(true);
            m_length->setText(QString::number(f.Length));
        }
    }
    // Called directly because the tree sends no signal when its current item stays the same.
    nodeChosen();
}

void GedcomPage::nodeChosen()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    m_path->setText(item ? TagPath(item).join(QLatin1Char(' ')) : QString());
    if (IsDateNode(item)) {
        m_length->setText(m_ctx.tables.UiText(kDateUi));
        m_length->setEnabled(false);
    } else {
        // A disabled box means it still holds the date text, which must not stay behind as a
        // length. Moving between two ordinary nodes keeps the typed number.
        if (!m_length->isEnabled())
            m_length->clear();
        m_length->setEnabled(true);
    }
    updateButtons();
}

// The name is not checked here; updateButtons asks the database about it.
std::optional<UserField> GedcomPage::typedField() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return std::nullopt;
    UserField f;
    f.Name = m_name->text();
    f.IsDate = IsDateNode(item);
    if (!f.IsDate) {
        bool ok = false;
        f.Length = m_length->text().toInt(&ok);
        if (!ok || f.Length < 1 || f.Length > kMaxTextLength)
            return std::nullopt;
    }
    // value() gives an empty string past the end, so a path of two nodes leaves Tag3 empty, the
    // form findNode expects.
    const QStringList tags = TagPath(item);
    f.Tag1 = tags.value(0);
    f.Tag2 = tags.value(1);
    f.Tag3 = tags.value(2);
    return f;
}

void GedcomPage::updateButtons()
{
    const std::optional<UserField> typed = typedField();
    const int row = m_fields->currentRow();
    const bool selected = row >= 0 && row < int(m_list.size());
    // Without a database the name counts as not free, which keeps Add and Change disabled.
    UserFieldFault fault = UserFieldFault::EmptyName;
    if (m_db)
        fault = m_db->CheckUserFieldName(kind(), m_name->text());
    // A field may keep its own name when it is changed. With "Notes" selected and "notes" typed, a
    // NameExists fault still allows Change, while Add stays disabled.
    const bool renamingItself
        = selected && m_name->text().compare(m_list[row].Name, Qt::CaseInsensitive) == 0;
    const bool nameFree = fault == UserFieldFault::None;
    const bool nameKept = renamingItself && fault == UserFieldFault::NameExists;
    m_add->setEnabled(m_db && typed && nameFree);
    m_delete->setEnabled(m_db && selected);
    m_change->setEnabled(m_db && selected && typed && (nameFree || nameKept));
}

void GedcomPage::report(const WdbResult &result, int slot)
{
    if (!result)
        ShowMessageSlot(m_ctx.presenter, m_ctx.tables, slot, {}, {}, BtnOk, MsgError,
                        PreferencesPageTopic(PreferencesPage::Gedcom));
}

void GedcomPage::add()
{
    const std::optional<UserField> f = typedField();
    if (!m_db || !f)
        return;
    const WdbResult result = m_db->AddUserField(kind(), *f);
    report(result, kMsgCannotAdd);
    // After a failure no name is passed on, so refill leaves nothing selected and clears the typed
    // name and length.
    refill(result ? f->Name : QString());
}

void GedcomPage::remove()
{
    const int row = m_fields->currentRow();
    if (!m_db || row < 0 || row >= int(m_list.size()))
        return;
    report(m_db->DeleteUserField(kind(), m_list[row].Name), kMsgCannotAdd);
    refill();
}

void GedcomPage::change()
{
    const int row = m_fields->currentRow();
    const std::optional<UserField> f = typedField();
    if (!m_db || !f || row < 0 || row >= int(m_list.size()))
        return;
    // The old name comes from m_list, since the name box may already hold the new one.
    const WdbResult result = m_db->ChangeUserField(kind(), m_list[row].Name, *f);
    report(result, kMsgCannotConvert);
    refill(result ? f->Name : m_list[row].Name);
}

} // namespace kinsheet
