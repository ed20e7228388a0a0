// The dialogs of the chart's linked family files: "Update text" (which texts and which files)
// and "Linked Legacy databases" (the files with their link counts, and Replace for a file that
// has moved).
#pragma once

#include "base/help_topics.h"
#include "document/chart_types.h"
#include "familydata/linked_databases.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kinsheet {

class TUpdTxtForm final : public QDialog
{
    Q_OBJECT
public:
    TUpdTxtForm(const std::vector<TDBLink> &links, bool anySelected, QWidget *parent = nullptr);

    bool SelectionOnly() const;
    bool AllDatabases() const;
    // The entries chosen in the list (when not all).
    std::vector<int> ChosenEntries() const;
    void SetHelp(HelpHook help) { m_help = std::move(help); }

private:
    std::vector<LinkedFileChoice> m_choices;
    QRadioButton *m_all = nullptr, *m_selection = nullptr;
    QCheckBox *m_allDatabases = nullptr;
    QListWidget *m_files = nullptr;
    HelpHook m_help;
};

class TLinksForm final : public QDialog
{
    Q_OBJECT
public:
    // links: the chart's entries as they are now (an undo step moves them to another list).
    // replace: gives entry index its new path (the chart's change); browse: the family-file
    // open dialog started at a path, answering the file chosen or nothing.
    TLinksForm(std::function<const std::vector<TDBLink> &()> links,
               std::function<void(int, const QString &)> replace,
               std::function<QString(const QString &)> browse, QWidget *parent = nullptr);
    void SetHelp(HelpHook help) { m_help = std::move(help); }

private:
    void refill();
    void entryChosen();
    void updateReplace();

    const std::vector<TDBLink> &links() const { return m_links(); }

    std::function<const std::vector<TDBLink> &()> m_links;
    std::function<void(int, const QString &)> m_replace;
    std::function<QString(const QString &)> m_browse;
    QListWidget *m_list = nullptr;
    QLabel *m_withLabel = nullptr;
    QLineEdit *m_newName = nullptr;
    QPushButton *m_browseButton = nullptr, *m_replaceButton = nullptr;
    HelpHook m_help;
};

} // namespace kinsheet
