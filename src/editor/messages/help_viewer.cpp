// The help window and its contents, index and search.
#include "help_viewer.h"

#include "base/message_tables.h"
#include "help_handler.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace kinsheet {

namespace {

// The data role under which tree, index and result items carry the page they open, in the form
// ShowPage takes.
constexpr int PageRole = Qt::UserRole;

QString pageFile(const QString &page)
{
    return page.section(QLatin1Char('#'), 0, 0);
}

} // namespace

// Every code but German gets the English captions. The values fill the struct by position, and as
// all are strings, a swapped pair would compile and show up only as wrong captions.
HelpViewerTexts HelpViewerTextsFor(int languageCode)
{
    if (languageCode == LangGerman) {
        return {QStringLiteral("Zurück"), QStringLiteral("Vor"),   QStringLiteral("Startseite"),
                QStringLiteral("Inhalt"), QStringLiteral("Index"), QStringLiteral("Suchen"),
                QStringLiteral("Suchen")};
    }
    return {QStringLiteral("Back"),     QStringLiteral("Forward"), QStringLiteral("Home"),
            QStringLiteral("Contents"), QStringLiteral("Index"),   QStringLiteral("Search"),
            QStringLiteral("Find")};
}

// The widgets are created without a parent and get one when the layouts, tabs and splitter below
// take them in; from then on Qt deletes them with the window, so the raw member pointers need no
// cleanup.
HelpViewer::HelpViewer(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_navigation(new QTabWidget)
    , m_contents(new QTreeWidget)
    , m_keyword(new QLineEdit)
    , m_index(new QListWidget)
    , m_searchText(new QLineEdit)
    , m_searchButton(new QPushButton)
    , m_results(new QListWidget)
    , m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("HelpViewer"));
    m_navigation->setObjectName(QStringLiteral("HelpNavigation"));
    m_contents->setObjectName(QStringLiteral("ContentsTree"));
    m_contents->setHeaderHidden(true);
    m_keyword->setObjectName(QStringLiteral("IndexKeyword"));
    m_index->setObjectName(QStringLiteral("IndexList"));
    m_searchText->setObjectName(QStringLiteral("SearchText"));
    m_searchButton->setObjectName(QStringLiteral("SearchButton"));
    m_results->setObjectName(QStringLiteral("SearchResults"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);

    auto *toolBar = new QToolBar;
    // The actions start without text, because SetTexts supplies it. They must exist before
    // SetTexts runs, as it uses all three pointers unchecked.
    m_back = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString(), m_browser,
                                &QTextBrowser::backward);
    m_back->setObjectName(QStringLiteral("HelpBack"));
    m_forward = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString(),
                                   m_browser, &QTextBrowser::forward);
    m_forward->setObjectName(QStringLiteral("HelpForward"));
    m_home = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString(), this,
                                [this] { ShowPage(QLatin1String(DefaultHelpPage)); });
    m_home->setObjectName(QStringLiteral("HelpHome"));
    // There is no history yet; the browser's signals connected below switch the buttons on and off
    // from here on.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);

    auto *indexPage = new QWidget;
    auto *indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(m_keyword);
    indexLayout->addWidget(m_index);
    auto *searchPage = new QWidget;
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchText, 1);
    searchRow->addWidget(m_searchButton);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(m_results);
    // The order of the tabs is fixed: SetTexts and the Show methods address contents, index and
    // search as 0, 1 and 2.
    m_navigation->addTab(m_contents, QString());
    m_navigation->addTab(indexPage, QString());
    m_navigation->addTab(searchPage, QString());

    auto *splitter = new QSplitter;
    splitter->addWidget(m_navigation);
    splitter->addWidget(m_browser);
    // Gives the browser, at index 1, the extra width when the window grows. The starting widths of
    // 260 and 580 add up to the window's 840.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 580});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(splitter);
    resize(840, 600);
    // Has to follow the toolbar and the tabs, since a tab's text can be set only once the tab is
    // there. viewer() replaces these captions when it sets a folder.
    SetTexts(HelpViewerTextsFor(LangEnglish));

    auto openItem = [this](QTreeWidgetItem *item) {
        if (item)
            ShowPage(item->data(0, PageRole).toString());
    };
    // Both signals are needed so that an entry opens by mouse click as well as from the keyboard;
    // the lists below are wired the same way.
    connect(m_contents, &QTreeWidget::itemActivated, this, openItem);
    connect(m_contents, &QTreeWidget::itemClicked, this, openItem);
    // textEdited reports typing only, not setText, which is why ShowIndex calls filterIndex
    // itself.
    connect(m_keyword, &QLineEdit::textEdited, this, &HelpViewer::filterIndex);
    connect(m_keyword, &QLineEdit::returnPressed, this, &HelpViewer::openIndexEntry);
    connect(m_index, &QListWidget::itemActivated, this, &HelpViewer::openIndexEntry);
    connect(m_index, &QListWidget::itemClicked, this, &HelpViewer::openIndexEntry);
    connect(m_searchText, &QLineEdit::returnPressed, this, &HelpViewer::runSearch);
    connect(m_searchButton, &QPushButton::clicked, this, &HelpViewer::runSearch);
    connect(m_results, &QListWidget::itemActivated, this, &HelpViewer::openSearchResult);
    connect(m_results, &QListWidget::itemClicked, this, &HelpViewer::openSearchResult);
    // Tied to the browser rather than to ShowPage, so the title also follows links and the Back
    // and Forward buttons.
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_browser->documentTitle()); });
}

void HelpViewer::SetTexts(const HelpViewerTexts &texts)
{
    m_back->setText(texts.back);
    m_forward->setText(texts.forward);
    m_home->setText(texts.home);
    m_navigation->setTabText(0, texts.contents);
    m_navigation->setTabText(1, texts.index);
    m_navigation->setTabText(2, texts.search);
    m_searchButton->setText(texts.find);
}

// The folders and m_pages must be set before the fill methods, which read them. The page in the
// browser stays until ShowPage is called. Both folders need a trailing slash, as file names are
// appended directly.
void HelpViewer::SetHelpFolder(const QString &folder, const QString &fallbackFolder)
{
    m_folder = folder;
    m_fallback = fallbackFolder;
    // With both folders as search paths, the browser can also find files that a page names
    // relatively, such as images, in the fallback folder.
    QStringList paths {folder};
    if (!fallbackFolder.isEmpty() && fallbackFolder != folder)
        paths << fallbackFolder;
    m_browser->setSearchPaths(paths);
    // Only the main folder is read, so a page that exists just in the fallback folder can be
    // opened but appears in neither the index nor the search.
    m_pages = ReadHelpPages(folder);
    fillContents();
    fillIndex();
    // Old results name pages of the previous folder. The typed search words are kept.
    m_results->clear();
}

void HelpViewer::fillContents()
{
    m_contents->clear();
    // A missing contents file and one without a usable line both come back empty and lead to the
    // plain list.
    const std::vector<HelpContentsEntry> entries
        = ReadHelpContents(m_folder + QLatin1String(HelpContentsFile));
    if (entries.empty()) {
        // Without a contents file every page is listed by its title.
        for (const HelpPageInfo &page : m_pages) {
            auto *item = new QTreeWidgetItem(m_contents, {page.title});
            item->setData(0, PageRole, page.file);
        }
        return;
    }
    std::vector<QTreeWidgetItem *> parents; // the last item of each depth
    for (const HelpContentsEntry &entry : entries) {
        // Cutting the list to the entry's depth leaves its ancestors, the last being its parent.
        // For depths 0, 1, 1 the third entry cuts the list to one item and becomes a sibling of
        // the second. ReadHelpContents lets no entry go more than one level deeper, so the resize
        // never adds null parents.
        parents.resize(size_t(entry.depth));
        QTreeWidgetItem *item = parents.empty() ? new QTreeWidgetItem(m_contents)
                                                : new QTreeWidgetItem(parents.back());
        item->setText(0, entry.title);
        item->setData(0, PageRole, entry.page);
        parents.push_back(item);
    }
    // Opens the top level only, so chapters show their direct entries and deeper levels stay
    // closed.
    m_contents->expandToDepth(0);
}

// A keyword gets one row for each page that names it, so the same word can stand in several rows
// that open different pages. The stable sort keeps those rows in the order of m_pages.
void HelpViewer::fillIndex()
{
    std::vector<std::pair<QString, QString>> entries;
    for (const HelpPageInfo &page : m_pages) {
        for (const QString &keyword : page.keywords)
            entries.emplace_back(keyword, page.file);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    m_index->clear();
    for (const auto &[keyword, file] : entries) {
        auto *item = new QListWidgetItem(keyword, m_index);
        item->setData(PageRole, file);
    }
}

// Looks for the file in the main folder first and otherwise takes the fallback folder without
// checking it; showPage in the handler makes that check beforehand. An anchor plays no part in the
// lookup.
void HelpViewer::ShowPage(const QString &page)
{
    QString folder = m_folder;
    if (!m_fallback.isEmpty() && !QFileInfo::exists(m_folder + pageFile(page)))
        folder = m_fallback;
    QUrl target = QUrl::fromLocalFile(folder + pageFile(page));
    // The anchor is set separately, because fromLocalFile would treat a hash as part of the file
    // name. "gedcom_import.html#chart" thus becomes the file's URL with the fragment "chart".
    if (page.contains(QLatin1Char('#')))
        target.setFragment(page.section(QLatin1Char('#'), 1));
    m_browser->setSource(target);
}

// Reads the browser's own source, so it is right after links and history steps too. The folder is
// left out, so the result does not tell whether the fallback was used.
QString HelpViewer::CurrentPage() const
{
    const QUrl source = m_browser->source();
    const QString file = source.fileName();
    return source.hasFragment() ? file + QLatin1Char('#') + source.fragment() : file;
}

void HelpViewer::ShowContentsTab()
{
    m_navigation->setCurrentIndex(0);
}

void HelpViewer::ShowIndex(const QString &keyword)
{
    m_navigation->setCurrentIndex(1);
    m_keyword->setText(keyword);
    // Setting the text does not filter by itself. An empty keyword is a prefix of every entry and
    // so selects the first row.
    filterIndex(keyword);
    m_keyword->setFocus();
}

void HelpViewer::ShowSearch(const QString &words)
{
    m_navigation->setCurrentIndex(2);
    m_searchText->setText(words);
    runSearch();
    m_searchText->setFocus();
}

// Moves the selection without hiding rows. As the rows are sorted, the first hit is the first
// entry in that order with the prefix, and the rest follow below it.
void HelpViewer::filterIndex(const QString &keyword)
{
    for (int row = 0; row < m_index->count(); ++row) {
        QListWidgetItem *item = m_index->item(row);
        if (item->text().startsWith(keyword, Qt::CaseInsensitive)) {
            m_index->setCurrentItem(item);
            m_index->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
    // Clearing the selection keeps Return from opening an entry that no longer fits the typed
    // text.
    m_index->setCurrentItem(nullptr);
}

// Serves both the list and Return in the keyword field, so it works from the current row, which
// may be none.
void HelpViewer::openIndexEntry()
{
    if (QListWidgetItem *item = m_index->currentItem())
        ShowPage(item->data(PageRole).toString());
}

void HelpViewer::runSearch()
{
    m_results->clear();
    // The pointers are used only inside this loop; items store the file name instead, so they do
    // not depend on m_pages staying unchanged.
    for (const HelpPageInfo *page : SearchHelpPages(m_pages, m_searchText->text())) {
        auto *item = new QListWidgetItem(page->title, m_results);
        item->setData(PageRole, page->file);
    }
    // Selecting the row opens nothing, as only activation and clicks are connected.
    if (m_results->count() > 0)
        m_results->setCurrentRow(0);
}

void HelpViewer::openSearchResult()
{
    QListWidgetItem *item = m_results->currentItem();
    if (!item)
        return;
    // The page has to be loaded before find() below, which searches the document the browser then
    // holds. The word is taken from the search field as it stands now, not as it was when the
    // search ran.
    ShowPage(item->data(PageRole).toString());
    // The first place the first word stands is marked, so that the reader sees why it was found.
    const QString first
        = m_searchText->text().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (!first.isEmpty())
        m_browser->find(first);
}

} // namespace kinsheet
