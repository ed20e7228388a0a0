// "Import profiles": the named sets of import options, loaded, saved, renamed and deleted.
#pragma once

#include "preferences_page.h"

class QLabel;
class QListWidget;

namespace kinsheet {

class ProfilesPage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit ProfilesPage(PreferencesContext &context, QWidget *parent = nullptr);
    // The options were changed on another page, so they match no profile any more.
    void clearLoaded();

Q_SIGNALS:
    // A profile's options replaced the import options.
    void profileLoaded();

private:
    QString &loadedName() { return options().Prefs.ImportProfile; }
    QString selected() const;
    void refresh(const QString &select);
    void updateButtons();
    std::optional<QString> ask(int titleSlot, const QString &prompt, const QString &text);
    void load();
    void save();
    void saveAs();
    void rename();
    void remove();

    QListWidget *m_list = nullptr;
    QLabel *m_loaded = nullptr;
    QPushButton *m_load = nullptr, *m_save = nullptr, *m_saveAs = nullptr, *m_rename = nullptr,
                *m_delete = nullptr;
};

} // namespace kinsheet
