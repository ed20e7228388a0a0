// The help window: the pages of one help folder in a browser, with the contents tree of the
// folder, an index of the pages' keywords and a search over their text.
#pragma once

#include "help_pages.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace kinsheet {

// The help window's own captions, in the language of the pages it shows.
struct HelpViewerTexts
{
    QString back, forward, home, contents, index, search, find;
};
HelpViewerTexts HelpViewerTextsFor(int languageCode);

class HelpViewer final : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    const QString &HelpFolder() const { return m_folder; }
    // Reads the folder's pages for the contents, the index and the search. A page the folder
    // lacks is shown from the fallback folder (the English pages for a translation).
    void SetHelpFolder(const QString &folder, const QString &fallbackFolder = {});
    void SetTexts(const HelpViewerTexts &texts);

    // Shows a page of the folder, "file.html" or "file.html#anchor".
    void ShowPage(const QString &page);
    // The page shown, as ShowPage takes it.
    QString CurrentPage() const;

    void ShowContentsTab();
    // Shows the index with the keyword typed in, its first entry that begins with it chosen.
    void ShowIndex(const QString &keyword);
    // Shows the search with the words typed in and the pages that hold them listed.
    void ShowSearch(const QString &words);

    QTextBrowser *Browser() const { return m_browser; }

private:
    void fillContents();
    void fillIndex();
    void filterIndex(const QString &keyword);
    void openIndexEntry();
    void runSearch();
    void openSearchResult();

    QString m_folder;
    QString m_fallback;
    std::vector<HelpPageInfo> m_pages;
    QTabWidget *m_navigation;
    QTreeWidget *m_contents;
    QLineEdit *m_keyword;
    QListWidget *m_index;
    QLineEdit *m_searchText;
    QPushButton *m_searchButton;
    QListWidget *m_results;
    QTextBrowser *m_browser;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_home = nullptr;
};

} // namespace kinsheet
