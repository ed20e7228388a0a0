/*
 * Builds two dialogs about the databases linked to a chart. The first collects which text elements
 * to update and for which databases; it changes nothing itself, and its caller reads the answers
 * through the query methods. The second lists the links and hands each replacement to a callback
 * as soon as Replace is pressed. It reads links() afresh at each step, and its list rows serve as
 * indexes into those links, so both must keep the same order.
 */
#include "linked_text_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Makes the button row for both dialogs, with Help always added. Help is left unconnected here
// because each dialog opens its own topic; the callers connect helpRequested themselves.
QDialogButtonBox *okCancelHelp(QDialog *dialog, QDialogButtonBox::StandardButtons buttons)
{
    auto *box = new QDialogButtonBox(buttons | QDialogButtonBox::Help, dialog);
    // button() gives null for a button that was not asked for, so OK, Close and Cancel are tested
    // before use. Help needs no test, as it was added above.
    if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
        ok->setObjectName(QStringLiteral("OKButton"));
    if (QPushButton *close = box->button(QDialogButtonBox::Close)) {
        close->setObjectName(QStringLiteral("CloseButton"));
        close->setText(QStringLiteral("Close"));
    }
    if (QPushButton *cancel = box->button(QDialogButtonBox::Cancel)) {
        cancel->setObjectName(QStringLiteral("CancelButton"));
        cancel->setText(QStringLiteral("Cancel"));
    }
    if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
        ok->setText(QStringLiteral("OK"));
    box->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    box->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    // Close has the reject role in Qt, so it ends the dialog through this connection just as
    // Cancel does.
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace

TUpdTxtForm::TUpdTxtForm(const std::vector<TDBLink> &links, bool anySelected, QWidget *parent)
    : QDialog(parent)
    , m_choices(UpdateTextChoices(links))
{
    setObjectName(QStringLiteral("UpdateTextForm"));
    setWindowTitle(QStringLiteral("Update text"));
    auto *layout = new QVBoxLayout(this);
    auto *which = new QGroupBox(QStringLiteral("Which text elements do you want to update?"), this);
    which->setObjectName(QStringLiteral("WhichGroup"));
    auto *wl = new QHBoxLayout(which);
    m_all = new QRadioButton(QStringLiteral("&All"), which);
    m_all->setObjectName(QStringLiteral("AllButton"));
    m_selection = new QRadioButton(QStringLiteral("&Selection"), which);
    m_selection->setObjectName(QStringLiteral("SelectionButton"));
    // The two radio buttons share a parent and exclude each other. With nothing selected in the
    // chart, Selection is disabled and All stays checked, so SelectionOnly then gives false.
    m_all->setChecked(true);
    m_selection->setEnabled(anySelected);
    wl->addWidget(m_all);
    wl->addWidget(m_selection);
    layout->addWidget(which);

    auto *files = new QGroupBox(
        QStringLiteral("Only update text elements which are linked to these Legacy databases"),
        this);
    files->setObjectName(QStringLiteral("FilesGroup"));
    auto *fl = new QVBoxLayout(files);
    m_allDatabases = new QCheckBox(QStringLiteral("All &databases"), files);
    m_allDatabases->setObjectName(QStringLiteral("AllDatabases"));
    m_allDatabases->setChecked(true);
    m_files = new QListWidget(files);
    m_files->setObjectName(QStringLiteral("DatabaseList"));
    m_files->setSelectionMode(QAbstractItemView::MultiSelection);
    // Row i of the list stands for m_choices[i], which ChosenEntries relies on; sorting the list
    // widget would break that match.
    for (const LinkedFileChoice &c : m_choices)
        m_files->addItem(c.FileName);
    // Set by hand because the box was checked before its toggled signal was connected. From then
    // on the connection keeps the list open only while the box is unchecked.
    m_files->setEnabled(false);
    fl->addWidget(m_allDatabases);
    fl->addWidget(m_files);
    layout->addWidget(files);
    auto *buttons = okCancelHelp(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(m_allDatabases, &QCheckBox::toggled, m_files,
            [this](bool all) { m_files->setEnabled(!all); });
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicUpdateText); });
}

bool TUpdTxtForm::SelectionOnly() const
{
    return m_selection->isChecked();
}

bool TUpdTxtForm::AllDatabases() const
{
    return m_allDatabases->isChecked();
}

// Turns selected rows into the Index values of their choices: with indexes 0, 2 and 5 and the last
// two rows selected, the result is 2 and 5. Disabling the list does not deselect its rows, so ask
// AllDatabases first.
std::vector<int> TUpdTxtForm::ChosenEntries() const
{
    std::vector<int> out;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->isSelected())
            out.push_back(m_choices[size_t(i)].Index);
    return out;
}

// The replace and browse callbacks may be empty: Browse then does nothing, and Replace only
// redraws the line.
TLinksForm::TLinksForm(std::function<const std::vector<TDBLink> &()> entries,
                       std::function<void(int, const QString &)> replace,
                       std::function<QString(const QString &)> browse, QWidget *parent)
    : QDialog(parent)
    , m_links(std::move(entries))
    , m_replace(std::move(replace))
    , m_browse(std::move(browse))
{
    setObjectName(QStringLiteral("LinkedDBForm"));
    setWindowTitle(QStringLiteral("Linked Legacy databases"));
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LinkList"));
    auto *listLabel = new QLabel(
        QStringLiteral("&Databases linked to the current chart  (and number of linked elements)"),
        this);
    listLabel->setObjectName(QStringLiteral("ListLabel"));
    listLabel->setBuddy(m_list);
    layout->addWidget(listLabel);
    layout->addWidget(m_list, 1);
    m_withLabel = new QLabel(QStringLiteral("Replace selected database &with..."), this);
    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("NewName"));
    m_withLabel->setObjectName(QStringLiteral("WithLabel"));
    m_withLabel->setBuddy(m_newName);
    m_browseButton = new QPushButton(QStringLiteral("&Browse"), this);
    m_browseButton->setObjectName(QStringLiteral("BrowseButton"));
    m_replaceButton = new QPushButton(QStringLiteral("&Replace"), this);
    m_replaceButton->setObjectName(QStringLiteral("ReplaceButton"));
    layout->addWidget(m_withLabel);
    auto *row = new QHBoxLayout;
    row->addWidget(m_newName, 1);
    row->addWidget(m_browseButton);
    row->addWidget(m_replaceButton);
    layout->addLayout(row);
    // Only Close is offered, since replacements are passed on at once and there is no pending
    // change to confirm or cancel.
    auto *buttons = okCancelHelp(this, QDialogButtonBox::Close);
    layout->addWidget(buttons);
    resize(560, 320);

    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicLinkedDatabases); });
    connect(m_list, &QListWidget::currentRowChanged, this, &TLinksForm::entryChosen);
    // textChanged also fires for setText, so a name filled in by Browse updates the Replace button
    // just like a typed one.
    connect(m_newName, &QLineEdit::textChanged, this, &TLinksForm::updateReplace);
    connect(m_browseButton, &QPushButton::clicked, this, [this] {
        const int row = m_list->currentRow();
        if (row < 0 || !m_browse)
            return;
        // The callback gets the path of the current link. An empty result leaves the name box as
        // it was.
        const QString chosen = m_browse(links()[size_t(row)].Path);
        if (!chosen.isEmpty())
            m_newName->setText(chosen);
    });
    connect(m_replaceButton, &QPushButton::clicked, this, [this] {
        const int row = m_list->currentRow();
        if (row < 0 || !CanReplaceLinkWith(links()[size_t(row)].Path, m_newName->text()))
            return;
        if (m_replace)
            m_replace(row, m_newName->text());
        // Read again after the callback, so the line shows the link as it now stands. Only this
        // line is redrawn, so m_replace has to keep the number and order of the links.
        m_list->item(row)->setText(LinkListLine(links()[size_t(row)]));
        // The link's path may now differ while the name box and the current row have not changed,
        // so no signal would bring the button up to date.
        updateReplace();
    });
    refill();
    // Filling the list makes no row current and sends no currentRowChanged, so the starting state,
    // with the replace controls disabled, is set here.
    entryChosen();
}

void TLinksForm::refill()
{
    m_list->clear();
    for (const TDBLink &l : links())
        m_list->addItem(LinkListLine(l));
}

void TLinksForm::entryChosen()
{
    const int row = m_list->currentRow();
    // The row test comes first because -1 turned into size_t would index far outside the links.
    const bool replaceable = row >= 0 && CanReplaceLink(links()[size_t(row)].Path);
    for (QWidget *w : {static_cast<QWidget *>(m_withLabel), static_cast<QWidget *>(m_newName),
                       static_cast<QWidget *>(m_browseButton)})
        w->setEnabled(replaceable);
    // Has to follow the loop above, since updateReplace looks at whether the name box is enabled.
    updateReplace();
}

// Replace is open only with a current row, a link that may be replaced, shown by the enabled name
// box, and a new name that CanReplaceLinkWith accepts for that link.
void TLinksForm::updateReplace()
{
    const int row = m_list->currentRow();
    m_replaceButton->setEnabled(
        row >= 0 && m_newName->isEnabled()
        && CanReplaceLinkWith(links()[size_t(row)].Path, m_newName->text()));
}

} // namespace kinsheet
