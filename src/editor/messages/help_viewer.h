// The help window: the pages of one help folder in a browser, with a contents list of the pages
// and an index of their keywords.
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QToolButton;

namespace kinsheet {

struct HelpPageInfo
{
    QString file; // the file name in the help folder
    QString title; // the page's <title>, else its file name
    QStringList keywords; // from <meta name="keywords" content="a, b">
};

// The pages of a help folder: the default page first, the others by title.
std::vector<HelpPageInfo> ReadHelpPages(const QString &helpFolder);

class HelpViewer final : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    const QString &HelpFolder() const { return m_folder; }
    // Reads the folder's pages for the contents and the index.
    void SetHelpFolder(const QString &folder);

    // Shows a page of the folder, "file.html" or "file.html#anchor".
    void ShowPage(const QString &page);
    // The page shown, as ShowPage takes it.
    QString CurrentPage() const;

    void ShowContentsTab();
    // Shows the index with the keyword typed in, its first entry that begins with it chosen.
    void ShowIndex(const QString &keyword);

    QTextBrowser *Browser() const { return m_browser; }

private:
    void fillIndex();
    void filterIndex(const QString &keyword);
    void openIndexEntry();

    QString m_folder;
    std::vector<HelpPageInfo> m_pages;
    QTabWidget *m_navigation;
    QListWidget *m_contents;
    QLineEdit *m_keyword;
    QListWidget *m_index;
    QTextBrowser *m_browser;
};

} // namespace kinsheet
