// The help window and the reading of a help folder's pages.
#include "help_viewer.h"

#include "help_handler.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace kinsheet {

namespace {

// Shows a folder of HTML pages in a browser beside a contents list and a keyword index. Setting
// the folder reads the title and keywords of its pages and fills both lists from them; each list
// item carries its file name, which leads to ShowPage when the item is chosen. The folder has to
// be set before a page is shown, because page names are resolved against it. Toolbar, links and
// lists all drive the same browser, whose signals keep the window title and the Back and Forward
// buttons current.
constexpr qint64 MaxHelpPageBytes = 1 << 20;

HelpPageInfo readPageInfo(const QString &folder, const QString &file)
{
    // The file name stands in as the title, so a page that cannot be opened or has no title still
    // gets a line in the contents.
    HelpPageInfo info {file, file, {}};
    QFile f(folder + file);
    if (!f.open(QIODevice::ReadOnly))
        return info;
    // Caps what is read at 1,048,576 bytes for each page; a title or keyword list beyond that is
    // not found.
    const QString html = QString::fromUtf8(f.read(MaxHelpPageBytes));
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The pattern wants name before content and double quotes around both values. A page that
    // writes its tag otherwise adds nothing to the index.
    static const QRegularExpression keywords(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = title.match(html); m.hasMatch() && !m.captured(1).trimmed().isEmpty())
        info.title = m.captured(1).trimmed();
    if (const auto m = keywords.match(html); m.hasMatch()) {
        for (const QString &k : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Skipping empty parts leaves those made of blanks, which are dropped here: "print,
            // ,paper" gives "print" and "paper".
            if (!k.trimmed().isEmpty())
                info.keywords << k.trimmed();
        }
    }
    return info;
}

constexpr int PageRole = Qt::UserRole;

} // namespace

std::vector<HelpPageInfo> ReadHelpPages(const QString &helpFolder)
{
    std::vector<HelpPageInfo> pages;
    const QStringList files
        = QDir(helpFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        pages.push_back(readPageInfo(helpFolder, file));
    // The default page comes first whatever its title, the rest by title in the user's locale. The
    // files arrive in name order and the sort is stable, so pages with equal titles stay in that
    // order.
    std::stable_sort(pages.begin(), pages.end(), [](const HelpPageInfo &a, const HelpPageInfo &b) {
        const bool aFirst = a.file == QLatin1String(DefaultHelpPage);
        const bool bFirst = b.file == QLatin1String(DefaultHelpPage);
        if (aFirst != bFirst)
            return aFirst;
        return a.title.localeAwareCompare(b.title) < 0;
    });
    return pages;
}

HelpViewer::HelpViewer(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_navigation(new QTabWidget)
    , m_contents(new QListWidget)
    , m_keyword(new QLineEdit)
    , m_index(new QListWidget)
    , m_browser(new QTextBrowser)
{
    setObjectName(QStringLiteral("HelpViewer"));
    m_navigation->setObjectName(QStringLiteral("HelpNavigation"));
    m_contents->setObjectName(QStringLiteral("ContentsList"));
    m_keyword->setObjectName(QStringLiteral("IndexKeyword"));
    m_index->setObjectName(QStringLiteral("IndexList"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);

    auto *toolBar = new QToolBar;
    QAction *back = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                                       QStringLiteral("Back"), m_browser, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("HelpBack"));
    QAction *forward
        = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                             QStringLiteral("Forward"), m_browser, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("HelpForward"));
    QAction *home
        = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home"),
                             this, [this] { ShowPage(QLatin1String(DefaultHelpPage)); });
    home->setObjectName(QStringLiteral("HelpHome"));
    // Nothing has been visited yet; from here on the browser's two signals switch the buttons.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto *indexPage = new QWidget;
    auto *indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(m_keyword);
    indexLayout->addWidget(m_index);
    m_navigation->addTab(m_contents, QStringLiteral("Contents"));
    m_navigation->addTab(indexPage, QStringLiteral("Index"));

    auto *splitter = new QSplitter;
    splitter->addWidget(m_navigation);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(splitter);
    resize(840, 600);

    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { ShowPage(item->data(PageRole).toString()); });
    // A single click opens a page; itemActivated above serves the keyboard.
    connect(m_contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ShowPage(item->data(PageRole).toString()); });
    // textEdited reports typing only, so ShowIndex has to call filterIndex itself after setting
    // the text.
    connect(m_keyword, &QLineEdit::textEdited, this, &HelpViewer::filterIndex);
    connect(m_keyword, &QLineEdit::returnPressed, this, &HelpViewer::openIndexEntry);
    connect(m_index, &QListWidget::itemActivated, this, &HelpViewer::openIndexEntry);
    connect(m_index, &QListWidget::itemClicked, this, &HelpViewer::openIndexEntry);
    // The title is taken from the browser at each change of page, so it also follows links, Back
    // and Forward.
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_browser->documentTitle()); });
}

// The folder must end with a slash, because file names are appended to it directly. The lists are
// replaced but no page is loaded; the caller follows with ShowPage.
void HelpViewer::SetHelpFolder(const QString &folder)
{
    m_folder = folder;
    m_browser->setSearchPaths({folder});
    m_pages = ReadHelpPages(folder);
    m_contents->clear();
    for (const HelpPageInfo &page : m_pages) {
        auto *item = new QListWidgetItem(page.title, m_contents);
        item->setData(PageRole, page.file);
    }
    fillIndex();
}

void HelpViewer::fillIndex()
{
    // One entry for each keyword of each page: a keyword that two pages share appears twice, each
    // leading to its own page.
    std::vector<std::pair<QString, QString>> entries;
    for (const HelpPageInfo &page : m_pages) {
        for (const QString &keyword : page.keywords)
            entries.emplace_back(keyword, page.file);
    }
    // filterIndex relies on this order, ignoring case as it does, to land on the first of
    // neighbouring matches.
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    m_index->clear();
    for (const auto &[keyword, file] : entries) {
        auto *item = new QListWidgetItem(keyword, m_index);
        item->setData(PageRole, file);
    }
}

void HelpViewer::ShowPage(const QString &page)
{
    // The anchor is split off first, because fromLocalFile would take '#' as part of the file
    // name. "charts.html#styles" becomes the file charts.html with the fragment "styles".
    const QUrl url = QUrl::fromLocalFile(m_folder + page.section(QLatin1Char('#'), 0, 0));
    QUrl target = url;
    if (page.contains(QLatin1Char('#')))
        target.setFragment(page.section(QLatin1Char('#'), 1));
    m_browser->setSource(target);
}

QString HelpViewer::CurrentPage() const
{
    // Puts file and anchor together again in the form that ShowPage takes.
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
    filterIndex(keyword);
    m_keyword->setFocus();
}

// Hides no rows: it selects the first entry that starts with the keyword and scrolls it to the
// top. With "print" and "printer" in the list, "pri" selects "print". An empty keyword selects the
// first row.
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
    // Without a match the selection is cleared, so that Return does not open the entry left from
    // an earlier keyword.
    m_index->setCurrentItem(nullptr);
}

void HelpViewer::openIndexEntry()
{
    // Return in the keyword field comes here as well, and there may be no current entry then.
    if (QListWidgetItem *item = m_index->currentItem())
        ShowPage(item->data(PageRole).toString());
}

} // namespace kinsheet
