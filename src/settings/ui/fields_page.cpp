// The "Import fields" page.
#include "fields_page.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "familydata/family_source.h"
#include "familydata/field_template.h"
#include "familydata/template_text.h"
#include "preferences_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextCursor>

namespace kinsheet {

namespace {

// Edits one import template for each listed data type. The selected row decides which template
// fills the text box and which field names can be dragged into it. takeFormat is the gate back to
// the options: it checks the text against the table's schema, where there is one, and stores it
// when the box loses focus, before another type is shown, and from finish(). m_type names the type
// whose text is in the box, so it may change only after that text has been taken.
constexpr int kMsgFormatInvalid = 39;
constexpr int kFirstTypeUi = 191; // "Name" ... "Events"
// The row number doubles as the index into the templates and as the TemplateKind value, so the
// order of these entries must match both.
constexpr int kListedTypes = 6;

} // namespace

FieldNameList::FieldNameList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    // Names can be dragged out, but nothing can be dropped in, so the list stays as the schema
    // gave it.
    setDragDropMode(QAbstractItemView::DragOnly);
}

// Packs the selected names as UTF-8, one to a line, under a private format that TemplateEdit
// recognises. No plain text is added.
QMimeData *FieldNameList::mimeData(const QList<QListWidgetItem *> &items) const
{
    QStringList names;
    for (const QListWidgetItem *item : items)
        names << item->text();
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kFieldNamesMime), names.join(QLatin1Char('\n')).toUtf8());
    return data;
}

TemplateEdit::TemplateEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setAcceptDrops(true);
}

// Without this the editor would turn the private format away before insertFromMimeData() gets to
// see it.
bool TemplateEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QString::fromLatin1(kFieldNamesMime))
        || QPlainTextEdit::canInsertFromMimeData(source);
}

void TemplateEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasFormat(QString::fromLatin1(kFieldNamesMime))) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString names = QString::fromUtf8(source->data(QString::fromLatin1(kFieldNamesMime)));
    // textCursor() gives a copy, so the visible caret moves only when it is set back at the end.
    // Two dragged names A and B become " <A> <B>"; the first insertion also replaces any selected
    // text.
    QTextCursor cursor = textCursor();
    for (const QString &name : names.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        cursor.insertText(QStringLiteral(" <") + name + QLatin1Char('>'));
    setTextCursor(cursor);
}

FieldsPage::FieldsPage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
{
    auto *grid = new QGridLayout(this);
    m_database = new QLabel;
    m_database->setObjectName(QStringLiteral("currentDatabase"));
    auto *browse = NamedButton(QStringLiteral("&Browse..."), QStringLiteral("browseDatabase"));
    // The click handler calls the hook without a check, so the button must stay disabled when
    // there is none.
    browse->setEnabled(bool(m_ctx.hooks.browseDatabase));
    connect(browse, &QPushButton::clicked, this, [this] {
        if (m_ctx.hooks.browseDatabase(this))
            showDatabase();
    });
    grid->addWidget(NamedLabel(QStringLiteral("Current database"), QStringLiteral("databaseLabel")),
                    0, 0);
    grid->addWidget(m_database, 0, 1);
    grid->addWidget(browse, 0, 2);

    m_types = new QListWidget;
    m_types->setObjectName(QStringLiteral("dataTypes"));
    for (int i = 0; i < kListedTypes; ++i)
        m_types->addItem(m_ctx.tables.UiText(kFirstTypeUi + i));
    auto *typesLabel
        = NamedLabel(QStringLiteral("Imported data &type"), QStringLiteral("typesLabel"), m_types);
    m_format = new TemplateEdit;
    m_format->setObjectName(QStringLiteral("format"));
    m_format->installEventFilter(this);
    auto *formatLabel = NamedLabel(QStringLiteral("&Format for this data type"),
                                   QStringLiteral("formatLabel"), m_format);
    m_fields = new FieldNameList;
    m_fields->setObjectName(QStringLiteral("fields"));
    auto *fieldsLabel = NamedLabel(QStringLiteral("Fields &available for this type"),
                                   QStringLiteral("fieldsLabel"), m_fields);
    grid->addWidget(typesLabel, 1, 0);
    grid->addWidget(formatLabel, 1, 1);
    grid->addWidget(fieldsLabel, 1, 2);
    grid->addWidget(m_types, 2, 0);
    grid->addWidget(m_format, 2, 1);
    grid->addWidget(m_fields, 2, 2);
    auto *defaults = NamedButton(QStringLiteral("&Default"), QStringLiteral("formatDefault"));
    connect(defaults, &QPushButton::clicked, this, [this] {
        const ImportOptions def = DefaultImportOptions(m_ctx.tables);
        // Resets the chosen type only. Option and text box get the same lines, so the default
        // needs no pass through takeFormat().
        options().Import.Templates[size_t(m_type)] = def.Templates[size_t(m_type)];
        m_format->setPlainText(def.Templates[size_t(m_type)].join(QLatin1Char('\n')));
        Q_EMIT importOptionsChanged();
    });
    grid->addWidget(defaults, 3, 1, Qt::AlignLeft);
    // The initial tick is provisional; reload() at the end of the constructor sets the stored
    // value.
    m_ignoreBlank = NamedCheck(QStringLiteral("&Ignore lines with no data"), true,
                               QStringLiteral("ignoreBlank"));
    Bind(m_ignoreBlank, options().Import.IgnoreBlank, [this] { Q_EMIT importOptionsChanged(); });
    grid->addWidget(m_ignoreBlank, 4, 1);
    connect(m_types, &QListWidget::currentRowChanged, this, &FieldsPage::typeChosen);
    reload();
}

void FieldsPage::reload()
{
    // Loading the stored value must not look like an edit and announce changed import options.
    QSignalBlocker block(m_ignoreBlank);
    m_ignoreBlank->setChecked(options().Import.IgnoreBlank);
    showDatabase();
}

void FieldsPage::showDatabase()
{
    const QString path = m_ctx.hooks.currentDatabase ? m_ctx.hooks.currentDatabase() : QString();
    m_database->setText(path);
    // Needs both a database and a way to read its schema. The enabled state of the field list then
    // serves typeChosen() and takeFormat() as the sign that a schema can be asked for.
    const bool open = !path.isEmpty() && m_ctx.hooks.tableSchema;
    m_types->setEnabled(open);
    m_fields->setEnabled(open);
    {
        // The signal is held back and typeChosen() called directly, because selecting the row that
        // is already current would emit nothing and the fields of a newly opened database would
        // not be loaded.
        QSignalBlocker block(m_types);
        m_types->setCurrentRow(m_type);
    }
    typeChosen(m_type);
}

void FieldsPage::typeChosen(int row)
{
    if (row < 0)
        return;
    // Leaving a type requires its text to be accepted. On refusal the selection jumps back, with
    // signals blocked so that this does not start another switch. Choosing the same row again
    // skips the check and reloads the stored template.
    if (row != m_type && !takeFormat()) {
        QSignalBlocker block(m_types);
        m_types->setCurrentRow(m_type);
        return;
    }
    m_type = row;
    m_format->setPlainText(options().Import.Templates[size_t(row)].join(QLatin1Char('\n')));
    m_fields->clear();
    if (m_fields->isEnabled()) {
        // A missing schema simply leaves the list of fields empty.
        if (auto schema = m_ctx.hooks.tableSchema(TemplateTable(TemplateKind(row))))
            m_fields->addItems(TemplateFieldList(*schema, true));
    }
}

QStringList FieldsPage::typedLines() const
{
    return TrimTemplateLastLine(m_format->toPlainText()).split(QLatin1Char('\n'));
}

// Returns true when the text may be left, whether it was unchanged or has just been stored, and
// false when it was refused and focus has gone back to the box.
bool FieldsPage::takeFormat()
{
    const QStringList lines = typedLines();
    QStringList &stored = options().Import.Templates[size_t(m_type)];
    // The message box below can take focus from the editor, and eventFilter() would then call this
    // method again. m_checking ends that inner call before it shows a second message.
    if (lines == stored || m_checking)
        return true;
    std::shared_ptr<const TableSchema> schema;
    // With no schema at hand the lines are stored unchecked, so a template can still be edited
    // while no database is open.
    if (m_ctx.hooks.tableSchema && m_fields->isEnabled())
        schema = m_ctx.hooks.tableSchema(TemplateTable(TemplateKind(m_type)));
    if (schema) {
        const TemplateCheck check = ValidateTemplate(JoinTemplate(lines), *schema, m_ctx.tables);
        if (!check) {
            m_checking = true;
            const MessageTables &t = m_ctx.tables;
            m_ctx.presenter.ShowHelpMessage(
                t.MsgText(kMsgFormatInvalid) + QStringLiteral("\r\n") + check.Message,
                t.MsgWhy(kMsgFormatInvalid), t.MsgDo(kMsgFormatInvalid),
                PreferencesPageTopic(PreferencesPage::ImportFields), BtnOk, MsgError);
            m_checking = false;
            Q_EMIT wantsFront();
            m_format->setFocus();
            return false;
        }
    }
    // Writes into the options through the reference taken above, which still belongs to the type
    // being left.
    stored = lines;
    Q_EMIT importOptionsChanged();
    return true;
}

bool FieldsPage::finish()
{
    return takeFormat();
}

bool FieldsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving for Cancel skips the check, so a faulty template can be abandoned without a message.
    // The result is not needed, since takeFormat() itself brings focus back on a fault.
    if (watched == m_format && event->type() == QEvent::FocusOut
        && !FocusGoesToCancel(QApplication::focusWidget()))
        takeFormat();
    return PreferencesPageBase::eventFilter(watched, event);
}

} // namespace kinsheet
