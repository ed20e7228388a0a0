// The "Preferences" dialog: nine pages over a working copy of the settings. OK hands the copy to
// the caller; Cancel leaves the caller's settings as they were and takes back what the window
// showed at once.
#pragma once

#include "preferences_context.h"

#include <QDialog>
#include <array>

class QTabWidget;

namespace kinsheet {

class PreferencesPageBase;

class PreferencesDialog final : public QDialog
{
    Q_OBJECT
public:
    PreferencesDialog(const PreferencesState &start, const MessageTables &tables,
                      MessagePresenter &presenter, ImportProfiles *profiles, PreferencesHooks hooks,
                      PreferencesPage page, QWidget *parent = nullptr);
    ~PreferencesDialog() override;

    const PreferencesState &state() const { return m_state; }
    PreferencesPage currentPage() const;
    void showPage(PreferencesPage page);
    QTabWidget *pages() const { return m_tabs; }
    QWidget *page(PreferencesPage page) const;

    void accept() override;
    void reject() override;

private:
    void build();

    PreferencesState m_state;
    const PreferencesState m_start;
    PreferencesHooks m_hooks;
    PreferencesContext m_ctx;
    QTabWidget *m_tabs = nullptr;
    std::array<PreferencesPageBase *, PreferencesPageCount> m_pages {};
    bool m_shownAtOnce = false;
};

// The Preferences command: the dialog on the given page; on OK the state takes the edited
// settings and true is returned. page is left at the page in front when the dialog closed.
bool RunPreferencesDialog(QWidget *parent, PreferencesState &state, const MessageTables &tables,
                          MessagePresenter &presenter, ImportProfiles *profiles,
                          const PreferencesHooks &hooks, PreferencesPage &page);

} // namespace kinsheet
