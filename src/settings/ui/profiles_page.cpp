// The "Import profiles" page. The checks and messages of the commands are the profiles' own.
#include "profiles_page.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "preferences_widgets.h"
#include "settings/import_profiles.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kinsheet {

namespace {

// Lists the stored import profiles beside five buttons and applies each command to the current
// import options through m_ctx.profiles. The name of the profile loaded last is kept in the
// preferences, not in the page. refresh rebuilds the list and chooses a row, then updateButtons
// derives the label and the enabled buttons from that row, the profile store and the loaded name.
// The commands rely on those enabled states: saveAs, for one, uses the store without testing it
// for null.
constexpr int kRenameTitleUi = 13;
constexpr int kRenamePromptUi = 14;
constexpr int kSaveAsTitleUi = 15;
constexpr int kSaveAsPromptUi = 16;

} // namespace

ProfilesPage::ProfilesPage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
{
    auto *grid = new QGridLayout(this);
    auto *about = NamedLabel(
        QStringLiteral(
            "An import profile keeps the import visuals, import fields and date format under a "
            "name, so that you can switch all of them at once. Any change to these settings makes "
            "them differ from the profile loaded last."),
        QStringLiteral("profilesNote"));
    about->setWordWrap(true);
    grid->addWidget(about, 0, 0, 1, 2);
    m_loaded = new QLabel;
    m_loaded->setObjectName(QStringLiteral("loadedProfile"));
    grid->addWidget(m_loaded, 1, 0, 1, 2);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("profiles"));
    grid->addWidget(m_list, 2, 0, 6, 1);
    m_load = NamedButton(QStringLiteral("&Load"), QStringLiteral("loadProfile"));
    m_save = NamedButton(QStringLiteral("&Save"), QStringLiteral("saveProfile"));
    m_saveAs = NamedButton(QStringLiteral("Save &as..."), QStringLiteral("saveProfileAs"));
    m_rename = NamedButton(QStringLiteral("Re&name..."), QStringLiteral("renameProfile"));
    m_delete = NamedButton(QStringLiteral("&Delete"), QStringLiteral("deleteProfile"));
    // The buttons stand beside the list from row 2 to row 6, so row is 7 after the loop, and that
    // row takes the spare height.
    int row = 2;
    for (QPushButton *b : {m_load, m_save, m_saveAs, m_rename, m_delete})
        grid->addWidget(b, row++, 1);
    grid->setRowStretch(row, 1);
    connect(m_load, &QPushButton::clicked, this, &ProfilesPage::load);
    connect(m_save, &QPushButton::clicked, this, &ProfilesPage::save);
    connect(m_saveAs, &QPushButton::clicked, this, &ProfilesPage::saveAs);
    connect(m_rename, &QPushButton::clicked, this, &ProfilesPage::rename);
    connect(m_delete, &QPushButton::clicked, this, &ProfilesPage::remove);
    connect(m_list, &QListWidget::currentRowChanged, this, &ProfilesPage::updateButtons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ProfilesPage::load);
    // Comes last because refresh ends in updateButtons, which touches the label and all five
    // buttons.
    refresh(loadedName());
}

// With the name empty, updateButtons blanks the label and enables Save again if a profile is
// selected.
void ProfilesPage::clearLoaded()
{
    loadedName().clear();
    updateButtons();
}

QString ProfilesPage::selected() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->text() : QString();
}

// Chooses the row whose name equals select in any letter case, so "smith" finds "Smith"; with no
// match no row is chosen. Without a profile store the list stays empty.
void ProfilesPage::refresh(const QString &select)
{
    // Clearing and choosing a row would otherwise run updateButtons in between; the one call at
    // the end covers it all.
    QSignalBlocker block(m_list);
    m_list->clear();
    if (m_ctx.profiles) {
        const QStringList names = m_ctx.profiles->List();
        m_list->addItems(names);
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(select, Qt::CaseInsensitive) == 0)
                m_list->setCurrentRow(i);
    }
    updateButtons();
}

void ProfilesPage::updateButtons()
{
    // The loaded name is shown only while its file is there.
    const QString loaded = loadedName();
    const bool shown
        = m_ctx.profiles && !loaded.isEmpty() && QFileInfo::exists(m_ctx.profiles->PathOf(loaded));
    constexpr int kLoadedProfileUi = 207;
    m_loaded->setText(shown ? FormatMessage(m_ctx.tables.UiText(kLoadedProfileUi), {loaded})
                            : QString());
    const bool have = m_ctx.profiles != nullptr;
    const bool any = !selected().isEmpty();
    m_load->setEnabled(have && any);
    // Save needs a selected row and no loaded profile on show: right after load it is off, and it
    // comes on again once the name is cleared.
    m_save->setEnabled(have && any && !shown);
    m_saveAs->setEnabled(have);
    m_rename->setEnabled(have && any);
    m_delete->setEnabled(have && any);
}

// An unset result stops the calling command, while an accepted empty text is still passed on to
// the profile store.
std::optional<QString> ProfilesPage::ask(int titleSlot, const QString &prompt, const QString &text)
{
    const QString title = m_ctx.tables.UiText(titleSlot);
    if (m_ctx.hooks.askText)
        return m_ctx.hooks.askText(this, title, prompt, text);
    bool ok = false;
    const QString answer = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, text, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

void ProfilesPage::load()
{
    const QString name = selected();
    if (name.isEmpty())
        return;
    m_ctx.profiles->Load(name, options().Import);
    // The name is stored before the signal, so that receivers already see it; updateButtons
    // follows them and shows whatever name they leave.
    loadedName() = name;
    Q_EMIT profileLoaded();
    updateButtons();
}

void ProfilesPage::save()
{
    const QString name = selected();
    if (!name.isEmpty())
        m_ctx.profiles->Save(name, options().Import);
}

void ProfilesPage::saveAs()
{
    const std::optional<QString> name
        = ask(kSaveAsTitleUi, m_ctx.tables.UiText(kSaveAsPromptUi), QString());
    if (name && m_ctx.profiles->SaveAs(*name, options().Import, loadedName()))
        refresh(loadedName());
}

void ProfilesPage::rename()
{
    const QString old = selected();
    if (old.isEmpty())
        return;
    const QString prompt
        = m_ctx.tables.UiText(kRenamePromptUi) + QStringLiteral(" \"") + old + QLatin1Char('"');
    const std::optional<QString> name = ask(kRenameTitleUi, prompt, old);
    // refresh compares whole names, so spaces typed around the new one must go: " Smith " selects
    // "Smith".
    if (name && m_ctx.profiles->Rename(old, *name, loadedName()))
        refresh(name->trimmed());
}

void ProfilesPage::remove()
{
    const QString name = selected();
    // An empty name matches no listed profile, so Load, Rename and Delete go off until a row is
    // chosen.
    if (!name.isEmpty() && m_ctx.profiles->Delete(name, loadedName()))
        refresh(QString());
}

} // namespace kinsheet
