// Help requests and topics: what each request opens, that every topic has its page and anchor in
// the help pages, and the help window's contents and index.
#include "editor/messages/help_handler.h"
#include "editor/messages/help_viewer.h"
#include "settings/folders.h"
#include "widget_helpers.h"

#include "base/message_tables.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Checks the help code from the inside out: first the functions that turn requests, topics and
// languages into commands and file names, then the window that HelpHandler opens from them. The
// plain tests need no window and compare return values or look for files on disk. The window tests
// share a fixture whose handler creates the viewer on the first successful request, so each begins
// with a request before it touches a widget. Widgets are found by object name, and clicks and keys
// are sent to them as a user would.
const QString kHelpFolder = QStringLiteral(KINSHEET_HELP_SOURCE);

TEST(HelpRequests, MapToTheirCommands)
{
    struct Case
    {
        HelpRequest request;
        int topic;
        QString keyword;
        HelpCommand command;
    };
    const QString key = QStringLiteral("GEDCOM");
    // The topic survives only for the two context requests and the keyword only for the two key
    // requests. SetIndex shows this: it is given topic 3 and a keyword, and both are gone from the
    // expected command.
    const Case cases[] = {
        {HelpRequest::Context, 8, {}, {HelpCommand::ShowTopic, 8, {}}},
        {HelpRequest::ContextPopup, 26, {}, {HelpCommand::ShowTopic, 26, {}}},
        {HelpRequest::Quit, 0, {}, {HelpCommand::CloseAll, 0, {}}},
        {HelpRequest::Contents, 0, {}, {HelpCommand::ShowContents, 0, {}}},
        {HelpRequest::HelpOnHelp, 0, {}, {HelpCommand::ShowHelpOnHelp, 0, {}}},
        {HelpRequest::Finder, 0, {}, {HelpCommand::ShowDefault, 0, {}}},
        {HelpRequest::Key, 0, key, {HelpCommand::ShowIndex, 0, key}},
        {HelpRequest::PartialKey, 0, key, {HelpCommand::ShowIndex, 0, key}},
        {HelpRequest::SetIndex, 3, key, {HelpCommand::ShowDefault, 0, {}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MapHelpRequest(c.request, c.topic, c.keyword), c.command) << int(c.request);
}

TEST(HelpTopics, EveryDialogTopicHasAPageWithItsAnchor)
{
    // The numbers run from 1 to 33 without 16, which has no page and is checked for that at the
    // end.
    const int topics[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17,
                          18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    for (int topic : topics) {
        SCOPED_TRACE(topic);
        const QString page = HelpTopicPage(topic);
        ASSERT_FALSE(page.isEmpty());
        QFile file(kHelpFolder + page.section(QLatin1Char('#'), 0, 0));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString anchor = page.section(QLatin1Char('#'), 1);
        if (!anchor.isEmpty()) {
            // This accepts the name attribute only, so an anchor given by id alone would fail
            // here.
            EXPECT_TRUE(QString::fromUtf8(file.readAll())
                            .contains(QStringLiteral("name=\"%1\"").arg(anchor)))
                << anchor.toStdString();
        }
    }
    // Numbers without a page give an empty string and not the default page. Falling back to the
    // first page is left to the handler.
    EXPECT_TRUE(HelpTopicPage(0).isEmpty());
    EXPECT_TRUE(HelpTopicPage(16).isEmpty());
}

TEST(HelpPages, AreCopiedBesideTheProgram)
{
    const ProgramFolders folders = ComputeFolders(false);
    // The list comes from the source folder and the lookup goes to the program's folder, so a page
    // that was added but not copied is noticed.
    for (const HelpPageInfo &page : ReadHelpPages(kHelpFolder))
        EXPECT_TRUE(QFile::exists(folders.HelpFolder + page.file)) << page.file.toStdString();
}

TEST(HelpPages, ListTheDefaultPageFirstWithTitlesAndKeywords)
{
    const std::vector<HelpPageInfo> pages = ReadHelpPages(kHelpFolder);
    ASSERT_GE(pages.size(), 5u);
    EXPECT_EQ(pages.front().file, QLatin1String(DefaultHelpPage));
    for (const HelpPageInfo &page : pages) {
        EXPECT_NE(page.title, page.file) << "every page has a title";
        EXPECT_FALSE(page.keywords.isEmpty()) << page.file.toStdString();
    }
}

TEST(HelpFile, GermanFallsBackToEnglishWithoutGermanPages)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // There is no de folder yet, so German gets the English file. The path is returned although
    // index.html does not exist either.
    EXPECT_EQ(HelpFileForLanguage(folder, LangGerman), folder + QStringLiteral("index.html"));
    QDir(folder).mkdir(QStringLiteral("de"));
    QFile german(folder + QStringLiteral("de/index.html"));
    ASSERT_TRUE(german.open(QIODevice::WriteOnly));
    // An empty file is enough, since the choice depends on the German index being there and not on
    // what it holds.
    german.close();
    EXPECT_EQ(HelpFileForLanguage(folder, LangGerman), folder + QStringLiteral("de/index.html"));
    EXPECT_EQ(HelpFileForLanguage(folder, LangEnglish), folder + QStringLiteral("index.html"));
    EXPECT_EQ(HelpFileForLanguage(folder, LangDanish), folder + QStringLiteral("index.html"));
}

// Closes the window before the handler goes away. Both viewer() and tab() need an earlier
// successful request, because the viewer pointer may be null until then.
struct HelpWindowTest : ::testing::Test
{
    HelpHandler help {kHelpFolder + QStringLiteral("index.html")};
    ~HelpWindowTest() override { help.CloseAll(); }
    HelpViewer &viewer() { return *help.Viewer(); }
    int tab() { return child<QTabWidget>(&viewer(), "HelpNavigation").currentIndex(); }
};

TEST_F(HelpWindowTest, RequestsOpenTheirPages)
{
    struct Case
    {
        HelpRequest request;
        int topic;
        const char *page;
        const char *title;
    };
    const Case cases[] = {
        {HelpRequest::Context, TopicGettingStarted, "getting_started.html", "Getting started"},
        {HelpRequest::Context, TopicPageSetup, "printing.html#page-setup",
         "Page setup, printing and export"},
        {HelpRequest::ContextPopup, TopicGedcomImport, "gedcom_import.html",
         "Importing a GEDCOM file"},
        // A topic without a page of its own opens the first page.
        {HelpRequest::Context, 16, "index.html", "Kinsheet Help"},
        {HelpRequest::HelpOnHelp, 0, "using_help.html", "Using help"},
        {HelpRequest::Finder, 0, "index.html", "Kinsheet Help"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // The requests run one after another in the same window, so each has to replace the page
        // left by the one before.
        ASSERT_TRUE(help.Request(c.request, c.topic));
        EXPECT_TRUE(viewer().isVisible());
        EXPECT_EQ(viewer().CurrentPage(), QLatin1String(c.page));
        EXPECT_EQ(viewer().Browser()->documentTitle(), QLatin1String(c.title));
        EXPECT_EQ(viewer().windowTitle(), QLatin1String(c.title));
    }
    help.CloseAll();
    // Closing hides the window but keeps the viewer, which is why it can still be asked here. The
    // fixture then closes a second time, so CloseAll has to accept a window that is already
    // closed.
    EXPECT_FALSE(viewer().isVisible());
}

TEST_F(HelpWindowTest, ContentsListEveryPageAndOpenThem)
{
    ASSERT_TRUE(help.ShowContents());
    EXPECT_EQ(tab(), 0);
    EXPECT_EQ(viewer().CurrentPage(), QStringLiteral("index.html"));
    auto &contents = child<QTreeWidget>(&viewer(), "ContentsTree");
    QStringList listed;
    // The iterator visits nested entries too. Each item carries its page in the user role, and a
    // page counts as listed only if an entry names it without an anchor.
    for (QTreeWidgetItemIterator it(&contents); *it; ++it)
        listed << (*it)->data(0, Qt::UserRole).toString();
    for (const HelpPageInfo &page : ReadHelpPages(kHelpFolder))
        EXPECT_TRUE(listed.contains(page.file)) << page.file.toStdString();

    // Without the recursive flag this looks at top-level entries only, so Preferences has to be
    // one of them.
    const auto found = contents.findItems(QStringLiteral("Preferences"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(contents.viewport(), Qt::LeftButton, {},
                      contents.visualItemRect(found.front()).center());
    EXPECT_EQ(viewer().CurrentPage(), QStringLiteral("preferences.html"));
    // A section below its page opens the page at the section.
    const auto dates
        = contents.findItems(QStringLiteral("Dates"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(dates.size(), 1);
    EXPECT_EQ(dates.front()->parent(), found.front());
    // The item may be out of view or below a closed parent. Its rectangle is measured in the
    // viewport, so it has to be taken after scrolling or the click would miss.
    contents.scrollToItem(dates.front());
    QTest::mouseClick(contents.viewport(), Qt::LeftButton, {},
                      contents.visualItemRect(dates.front()).center());
    EXPECT_EQ(viewer().CurrentPage(), QStringLiteral("preferences.html#dates"));
}

TEST_F(HelpWindowTest, IndexSearchShowsTheKeywordAndOpensItsPage)
{
    // The search matches the beginning of a keyword and ignores case, so pd selects PDF. Selecting
    // it leaves the current page alone until Return is pressed.
    ASSERT_TRUE(help.SearchIndex(QStringLiteral("pd")));
    EXPECT_EQ(tab(), 1);
    auto &keyword = child<QLineEdit>(&viewer(), "IndexKeyword");
    auto &index = child<QListWidget>(&viewer(), "IndexList");
    EXPECT_EQ(keyword.text(), QStringLiteral("pd"));
    ASSERT_NE(index.currentItem(), nullptr);
    EXPECT_EQ(index.currentItem()->text(), QStringLiteral("PDF"));
    EXPECT_EQ(viewer().CurrentPage(), QStringLiteral("index.html")) << "nothing opened yet";

    QTest::keyClick(&keyword, Qt::Key_Return);
    EXPECT_EQ(viewer().CurrentPage(), QStringLiteral("printing.html"));

    keyword.clear();
    // Typing alone moves the selection to the matching entry, without Return.
    QTest::keyClicks(&keyword, QStringLiteral("undo"));
    ASSERT_NE(index.currentItem(), nullptr);
    EXPECT_EQ(index.currentItem()->text(), QStringLiteral("undo"));

    // Searching with an empty keyword just shows the index.
    ASSERT_TRUE(help.SearchIndex(QString()));
    // The field still held undo, so an empty search has to clear it as well.
    EXPECT_EQ(keyword.text(), QString());
}

TEST(HelpHandlerMissing, ReportsAMissingHelpFolder)
{
    QTemporaryDir dir;
    HelpHandler help(dir.path() + QStringLiteral("/index.html"));
    EXPECT_FALSE(help.HelpContext(TopicPageSetup));
    EXPECT_FALSE(help.ShowContents());
    // Both outcomes are allowed: no viewer was created, or one exists but was never shown.
    EXPECT_TRUE(help.Viewer() == nullptr || !help.Viewer()->isVisible());
}

} // namespace
