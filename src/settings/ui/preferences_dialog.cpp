// The Preferences dialog and its command.
#include "preferences_dialog.h"

#include "appearance_page.h"
#include "base/message_tables.h"
#include "dates_page.h"
#include "fields_page.h"
#include "gedcom_page.h"
#include "profiles_page.h"
#include "replace_page.h"
#include "simple_pages.h"
#include "visuals_page.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Runs the Preferences dialog over a private copy of the settings. The constructor keeps two
// copies of the starting state: the pages edit one through the shared context, and the other stays
// untouched so that reject can hand it back to the window. accept closes the dialog once every
// page has agreed, and RunPreferencesDialog then copies the result to the caller. The page table,
// the page array and the tabs share one index, the value of PreferencesPage.
struct PageInfo
{
    const char *caption;
    int topic;
    const char *name;
};

// Rows must stay in the order of PreferencesPage, which indexes them: Gedcom is 3 and picks the
// fourth row. A row left out would still compile and leave null strings at the end.
constexpr PageInfo kPages[PreferencesPageCount] = {
    {"Appearance", TopicPreferences, "AppearanceSheet"},
    {"Import visuals", TopicPreferencesImportVisuals, "VisualsSheet"},
    {"Import fields", TopicPreferencesImportFields, "FieldsSheet"},
    {"GEDCOM", TopicPreferencesGedcom, "GedcomSheet"},
    {"Dates", TopicPreferencesDates, "DatesSheet"},
    {"Replace text", TopicPreferencesReplaceText, "ReplaceSheet"},
    {"File settings", TopicPreferencesFileSettings, "FileSettingsSheet"},
    {"Import profiles", TopicPreferencesImportProfiles, "ProfilesSheet"},
    {"General", TopicPreferencesGeneral, "GeneralSheet"},
};

} // namespace

int PreferencesPageTopic(PreferencesPage page)
{
    return kPages[size_t(page)].topic;
}

QString PreferencesPageCaption(PreferencesPage page)
{
    return QString::fromLatin1(kPages[size_t(page)].caption);
}

// The context holds references to m_state and m_hooks, and the pages hold a reference to the
// context, so all of them must live as long as the pages. The tables and the presenter are also
// kept by reference and must outlive the dialog. build has to run before showPage, which needs the
// tabs.
PreferencesDialog::PreferencesDialog(const PreferencesState &start, const MessageTables &tables,
                                     MessagePresenter &presenter, ImportProfiles *profiles,
                                     PreferencesHooks hooks, PreferencesPage page, QWidget *parent)
    : QDialog(parent)
    , m_state(start)
    , m_start(start)
    , m_hooks(std::move(hooks))
    , m_ctx {m_state, tables, presenter, profiles, m_hooks}
{
    setObjectName(QStringLiteral("PrefsForm"));
    setWindowTitle(QStringLiteral("Preferences"));
    build();
    showPage(page);
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::build()
{
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("pages"));
    auto *appearance = new AppearancePage(m_ctx);
    auto *visuals = new VisualsPage(m_ctx);
    auto *fields = new FieldsPage(m_ctx);
    auto *gedcom = new GedcomPage(m_ctx);
    auto *dates = new DatesPage(m_ctx);
    auto *replace = new ReplacePage(m_ctx);
    auto *files = new FileSettingsPage(m_ctx);
    auto *profiles = new ProfilesPage(m_ctx);
    auto *general = new GeneralPage(m_ctx);
    // The same order as PreferencesPage and kPages; otherwise a page would get another page's
    // caption, object name and help topic.
    m_pages = {appearance, visuals, fields, gedcom, dates, replace, files, profiles, general};
    for (int i = 0; i < PreferencesPageCount; ++i) {
        PreferencesPageBase *p = m_pages[size_t(i)];
        p->setObjectName(QString::fromLatin1(kPages[size_t(i)].name));
        m_tabs->addTab(p, PreferencesPageCaption(PreferencesPage(i)));
        connect(p, &PreferencesPageBase::changedAtOnce, this, [this] {
            // Remembered so that reject knows the window has something to take back.
            m_shownAtOnce = true;
            if (m_hooks.applyAtOnce)
                m_hooks.applyAtOnce(m_state);
        });
        connect(p, &PreferencesPageBase::importOptionsChanged, profiles,
                &ProfilesPage::clearLoaded);
    }
    // A loaded profile changes the options beneath the pages, so each is told to show them again;
    // pages that do not override reload do nothing.
    connect(profiles, &ProfilesPage::profileLoaded, this, [this] {
        for (PreferencesPageBase *p : m_pages)
            p->reload();
    });
    connect(dates, &DatesPage::wantsFront, this, [this] { showPage(PreferencesPage::Dates); });
    connect(fields, &FieldsPage::wantsFront, this,
            [this] { showPage(PreferencesPage::ImportFields); });
    layout->addWidget(m_tabs);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                         | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    // FocusGoesToCancel recognises the button by this name, so the two must change together.
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The topic is worked out at the click, so it follows the tab then in front.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_hooks.help, PreferencesPageTopic(currentPage())); });
    layout->addWidget(buttons);
    // Wide enough to show every page's tab.
    resize(std::max(minimumSizeHint().width(), m_tabs->tabBar()->sizeHint().width() + 40),
           std::max(minimumSizeHint().height(), 580));
}

PreferencesPage PreferencesDialog::currentPage() const
{
    // The index of an empty tab widget is -1, which becomes 0, the Appearance page.
    return PreferencesPage(std::max(0, m_tabs->currentIndex()));
}

QWidget *PreferencesDialog::page(PreferencesPage page) const
{
    return m_pages[size_t(page)];
}

void PreferencesDialog::showPage(PreferencesPage page)
{
    m_tabs->setCurrentIndex(int(page));
}

// Pages are asked in tab order and the first refusal stops the closing, so later pages are not
// asked. What earlier pages wrote to the working copy stays there.
void PreferencesDialog::accept()
{
    for (PreferencesPageBase *p : m_pages)
        if (!p->finish())
            return;
    // A template left blank gets its default back.
    const ImportOptions defaults = DefaultImportOptions(m_ctx.tables);
    // The lines are joined before the test, so a template of an empty line and a line of spaces
    // counts as blank, while one visible character keeps the whole template.
    for (size_t j = 0; j < m_state.options.Import.Templates.size(); ++j) {
        QStringList &lines = m_state.options.Import.Templates[j];
        if (lines.join(QString()).trimmed().isEmpty())
            lines = defaults.Templates[j];
    }
    QDialog::accept();
}

// Escape and the window's close button also end here. The caller's settings need no restoring,
// since the dialog worked on a copy.
void PreferencesDialog::reject()
{
    if (m_shownAtOnce && m_hooks.applyAtOnce)
        m_hooks.applyAtOnce(m_start);
    QDialog::reject();
}

bool RunPreferencesDialog(QWidget *parent, PreferencesState &state, const MessageTables &tables,
                          MessagePresenter &presenter, ImportProfiles *profiles,
                          const PreferencesHooks &hooks, PreferencesPage &page)
{
    PreferencesDialog dialog(state, tables, presenter, profiles, hooks, page, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Read after a cancel too, so the caller can reopen the dialog on the same page.
    page = dialog.currentPage();
    if (accepted)
        state = dialog.state();
    return accepted;
}

} // namespace kinsheet
