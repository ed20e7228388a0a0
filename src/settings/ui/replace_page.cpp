// The "Replace text" page.
#include "replace_page.h"

#include "base/message_tables.h"
#include "preferences_widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kinsheet {

namespace {

// Edits the ordered replacement rules directly in the options, with no copy to apply later. The
// list shows one line per rule in the same order, so a row number doubles as an index into
// rules(). Adding, deleting and moving change the vector first, then fillList redraws the list and
// selectionChanged loads the chosen rule into the edit controls. Typing goes the other way through
// ruleEdited, and m_showing marks the times when the page itself sets the controls, so that this
// isn't taken for the user's editing.
constexpr int kRemoveUi = 8;

QLineEdit *NamedEdit(const QString &objectName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    return edit;
}

} // namespace

QString ReplacementRuleText(const ReplacementRule &rule)
{
    return QLatin1Char('"') + rule.Find + QStringLiteral("\" = \"") + rule.With + QLatin1Char('"');
}

ReplacePage::ReplacePage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
    , m_find(NamedEdit(QStringLiteral("findText")))
    , m_with(NamedEdit(QStringLiteral("withText")))
    , m_case(NamedCheck(QStringLiteral("C&ase sensitive"), false, QStringLiteral("matchCase")))
    , m_list(new QListWidget)
    , m_add(NamedButton(QStringLiteral("&Add"), QStringLiteral("addRule")))
    , m_delete(NamedButton(QStringLiteral("&Delete"), QStringLiteral("deleteRule")))
    , m_up(NamedButton(QStringLiteral("Move up"), QStringLiteral("ruleUp")))
    , m_down(NamedButton(QStringLiteral("Move down"), QStringLiteral("ruleDown")))
{
    m_list->setObjectName(QStringLiteral("rules"));
    auto *grid = new QGridLayout(this);
    auto *findLabel
        = NamedLabel(QStringLiteral("&Imported text"), QStringLiteral("findTextLabel"), m_find);
    auto *withLabel
        = NamedLabel(QStringLiteral("&Replace with"), QStringLiteral("withTextLabel"), m_with);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(withLabel, 0, 1);
    grid->addWidget(m_find, 1, 0);
    grid->addWidget(m_with, 1, 1);
    grid->addWidget(m_case, 1, 2);
    grid->addWidget(m_list, 2, 0, 5, 2);
    grid->addWidget(m_add, 2, 2);
    grid->addWidget(m_delete, 3, 2);
    grid->addWidget(m_up, 4, 2);
    grid->addWidget(m_down, 5, 2);
    ReplacementRules &r = options().Replace;
    auto *onImport = NamedCheck(QStringLiteral("R&eplace during import"), r.OnImport,
                                QStringLiteral("replaceOnImport"));
    auto *onUpdate = NamedCheck(QStringLiteral("Replace during &update"), r.OnUpdate,
                                QStringLiteral("replaceOnUpdate"));
    // Bind keeps references to these two flags, so the options must stay in place while the check
    // boxes live.
    Bind(onImport, r.OnImport, [] {});
    Bind(onUpdate, r.OnUpdate, [] {});
    grid->addWidget(onImport, 7, 0);
    grid->addWidget(onUpdate, 7, 1);

    connect(m_list, &QListWidget::currentRowChanged, this, &ReplacePage::selectionChanged);
    connect(m_find, &QLineEdit::textChanged, this, &ReplacePage::findEdited);
    connect(m_with, &QLineEdit::textChanged, this, &ReplacePage::ruleEdited);
    connect(m_case, &QCheckBox::toggled, this, &ReplacePage::ruleEdited);
    connect(m_add, &QPushButton::clicked, this, &ReplacePage::add);
    connect(m_delete, &QPushButton::clicked, this, &ReplacePage::remove);
    connect(m_up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { move(1); });
    fillList(-1);
}

// A select of -1 means no row. Signals from clearing and refilling are ignored through m_showing,
// and the explicit selectionChanged then runs once, even when the row number is the same as
// before.
void ReplacePage::fillList(int select)
{
    m_showing = true;
    m_list->clear();
    for (const ReplacementRule &rule : rules())
        m_list->addItem(ReplacementRuleText(rule));
    m_list->setCurrentRow(select);
    m_showing = false;
    selectionChanged();
}

void ReplacePage::selectionChanged()
{
    if (m_showing)
        return;
    const int row = m_list->currentRow();
    if (row >= 0 && row < int(rules().size())) {
        const ReplacementRule rule = rules()[size_t(row)];
        // Without the flag, setting the replacement text would call ruleEdited, which would write
        // the case box, not yet updated, into the rule.
        m_showing = true;
        m_find->setText(rule.Find);
        m_with->setText(rule.With);
        m_case->setChecked(rule.MatchCase);
        m_showing = false;
    }
    updateButtons();
}

// The find text decides only whether Add is possible, so the selected rule keeps its own while a
// new one is typed.
void ReplacePage::findEdited()
{
    updateButtons();
}

void ReplacePage::ruleEdited()
{
    if (m_showing)
        return;
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(rules().size()))
        return;
    ReplacementRule &rule = rules()[size_t(row)];
    // The replacement and case are edited in place only while the find box still holds the rule's
    // own text. Once "Ltd" has become "Limited", the controls describe a new rule, which waits for
    // Add.
    if (rule.Find != m_find->text())
        return;
    rule.With = m_with->text();
    rule.MatchCase = m_case->isChecked();
    m_list->item(row)->setText(ReplacementRuleText(rule));
    updateButtons();
}

void ReplacePage::add()
{
    const ReplacementRule rule {m_find->text(), m_with->text(), m_case->isChecked()};
    const int row = m_list->currentRow();
    int at = int(rules().size());
    // The new rule goes in front of the selected one: with row 1 of three selected it takes index
    // 1 and the old one moves to 2. With no selection at stays 3, the end.
    if (row >= 0 && row < at)
        at = row;
    rules().insert(rules().begin() + at, rule);
    fillList(at);
}

void ReplacePage::remove()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(rules().size()))
        return;
    rules().erase(rules().begin() + row);
    // The list widget still has its old row here, which now stands for the next rule, if there is
    // one; the flag keeps the clearing from counting as an edit of it.
    m_showing = true;
    m_find->clear();
    m_with->clear();
    m_case->setChecked(false);
    m_showing = false;
    fillList(-1);
}

void ReplacePage::move(int by)
{
    const int row = m_list->currentRow();
    // Moving row 0 up gives -1 and is refused, as is moving the last row down.
    const int other = row + by;
    if (row < 0 || other < 0 || other >= int(rules().size()))
        return;
    std::swap(rules()[size_t(row)], rules()[size_t(other)]);
    fillList(other);
}

void ReplacePage::updateButtons()
{
    const QString find = m_find->text();
    bool listed = false;
    // Find texts are compared exactly, so "ltd" can be added next to "Ltd", but a second "Ltd"
    // can't.
    for (const ReplacementRule &rule : rules())
        listed = listed || rule.Find == find;
    m_add->setEnabled(!find.isEmpty() && !listed);
    const int row = m_list->currentRow();
    const bool selected = row >= 0 && row < int(rules().size());
    m_delete->setEnabled(selected);
    m_delete->setToolTip(selected ? m_ctx.tables.UiText(kRemoveUi) + QLatin1Char(' ')
                                 + ReplacementRuleText(rules()[size_t(row)])
                                  : QString());
    m_up->setEnabled(selected && row > 0);
    m_down->setEnabled(selected && row + 1 < int(rules().size()));
}

} // namespace kinsheet
