// The help pages themselves, in both languages: every topic the program can open has its page and
// section, every picture and link of a page is there, the contents file names real pages, and the
// help window's search and its language.
#include "editor/messages/help_handler.h"
#include "editor/messages/help_viewer.h"
#include "widget_helpers.h"

#include "base/message_tables.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Checks the help pages as plain text first, then drives the help window over them. The page tests
// load files through readText and compare them with what HelpTopicPage and ReadHelpContents
// return, splitting a value such as printing.html#page-setup into file and anchor. The window
// tests go through HelpHandler, which has to open something before its viewer can be used. The
// folder constants must stay in this order because the German one is built from the English one,
// and file names are appended directly to both, so each has to end in a slash.
const QString kEnglish = QStringLiteral(KINSHEET_HELP_SOURCE);
const QString kGerman = kEnglish + QLatin1String(GermanHelpFolder);
const QString kLanguages[] = {kEnglish, kGerman};

// A file that cannot be opened gives the same empty string as an empty file, so callers test for
// empty text to notice a page that is not there.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every topic the header names, read from the header itself, so that a topic added there
// without a page is caught.
std::vector<std::pair<QString, int>> declaredTopics()
{
    const QString header = readText(QStringLiteral(KINSHEET_TOPICS_HEADER));
    // An entry written as TopicSample = 8 yields the pair TopicSample and 8. A name with no number
    // after an equals sign is not picked up, so a topic needs an explicit value in the header to
    // be covered.
    static const QRegularExpression topic(QStringLiteral("\\b(Topic\\w+)\\s*=\\s*(\\d+)"));
    std::vector<std::pair<QString, int>> topics;
    for (auto it = topic.globalMatch(header); it.hasNext();) {
        const auto m = it.next();
        topics.emplace_back(m.captured(1), m.captured(2).toInt());
    }
    return topics;
}

// The closing quote is part of the text searched for, so the anchor page does not match a section
// named page-setup. Case matters, and attributes in single quotes are not found.
bool hasAnchor(const QString &html, const QString &anchor)
{
    return html.contains(QStringLiteral("name=\"%1\"").arg(anchor))
        || html.contains(QStringLiteral("id=\"%1\"").arg(anchor));
}

TEST(HelpPages, EveryTopicOpensATitledPageAndSectionInBothLanguages)
{
    const auto topics = declaredTopics();
    // An unreadable header gives an empty list, and the loop below would then pass without
    // checking a single topic.
    ASSERT_GE(topics.size(), 32u) << "the topics header was not read";
    for (const auto &[name, topic] : topics) {
        SCOPED_TRACE(name.toStdString());
        const QString page = HelpTopicPage(topic);
        ASSERT_FALSE(page.isEmpty()) << "no page for the topic";
        for (const QString &folder : kLanguages) {
            SCOPED_TRACE(folder.toStdString());
            const QString html = readText(folder + page.section(QLatin1Char('#'), 0, 0));
            ASSERT_FALSE(html.isEmpty()) << page.toStdString();
            // The \S asks for at least one visible character, so a title of blanks fails as well
            // as an absent one.
            EXPECT_TRUE(
                html.contains(QRegularExpression(QStringLiteral("<title>[^<]*\\S[^<]*</title>"))));
            // For preferences.html#dates this gives dates. Without a # there is no second section,
            // the result is empty and the anchor check is skipped.
            const QString anchor = page.section(QLatin1Char('#'), 1);
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(hasAnchor(html, anchor)) << page.toStdString();
            }
        }
    }
}

TEST(HelpPages, BothLanguagesHaveTheSamePagesAndTheirLinksAndPicturesExist)
{
    const QStringList english = QDir(kEnglish).entryList({QStringLiteral("*.html")}, QDir::Files);
    const QStringList german = QDir(kGerman).entryList({QStringLiteral("*.html")}, QDir::Files);
    // The listing does not descend into subfolders, so German pages kept below the English folder
    // are not counted as English. Both lists come sorted by name, so they are equal exactly when
    // the file names agree.
    EXPECT_EQ(english, german);
    // Group 2 is the file and group 4 the anchor: printing.html#page-setup gives printing.html and
    // page-setup. A colon is not accepted in the file part, so references with a scheme, such as
    // web addresses, do not match and are not checked.
    static const QRegularExpression reference(
        QStringLiteral("(src|href)=\"([^\"#:]*)(#([^\"]*))?\""));
    for (const QString &folder : kLanguages) {
        for (const QString &file :
             QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files)) {
            SCOPED_TRACE((folder + file).toStdString());
            const QString html = readText(folder + file);
            for (auto it = reference.globalMatch(html); it.hasNext();) {
                const auto m = it.next();
                // A link such as #dates has an empty file part and points into the page that holds
                // it.
                const QString target
                    = m.captured(2).isEmpty() ? folder + file : folder + m.captured(2);
                EXPECT_TRUE(QFile::exists(target)) << m.captured(0).toStdString();
                if (m.captured(1) == QLatin1String("src")) {
                    EXPECT_TRUE(target.endsWith(QLatin1String(".png")));
                    // The limit is 204800 bytes, and a picture of exactly that size already fails.
                    EXPECT_LT(QFileInfo(target).size(), 200 * 1024) << "pictures are kept small";
                }
                if (!m.captured(4).isEmpty()) {
                    EXPECT_TRUE(hasAnchor(readText(target), m.captured(4)))
                        << m.captured(0).toStdString();
                }
            }
        }
    }
}

TEST(HelpContents, EveryEntryOfBothLanguagesOpensAPageWithItsSection)
{
    for (const QString &folder : kLanguages) {
        SCOPED_TRACE(folder.toStdString());
        const auto entries = ReadHelpContents(folder + QLatin1String(HelpContentsFile));
        ASSERT_GE(entries.size(), 10u);
        // The first entry has to be the default page in both languages, so the tree starts where
        // the window opens.
        EXPECT_EQ(entries.front().page, QLatin1String(DefaultHelpPage));
        for (const HelpContentsEntry &entry : entries) {
            const QString html = readText(folder + entry.page.section(QLatin1Char('#'), 0, 0));
            EXPECT_FALSE(html.isEmpty()) << entry.page.toStdString();
            const QString anchor = entry.page.section(QLatin1Char('#'), 1);
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(hasAnchor(html, anchor)) << entry.page.toStdString();
            }
        }
    }
}

TEST(HelpContents, ReadsTheTreeFromIndentationAndSkipsWhatIsNoEntry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("contents.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two spaces make one level. The six before deep.html still give level 1, because an entry can
    // lie at most one level below the one before it, here index.html at level 0. The line with a
    // bar but no page and the one with a bar but no title are both dropped.
    file.write("# a comment | not an entry\n"
               "index.html | Start\n"
               "      deep.html | Too deep, one level below\n"
               "  a.html#x |  Section  \n"
               "\n"
               "no bar here\n"
               " | no page\n"
               "b.html |\n"
               "c.html | Top again\n");
    // Closing writes out the buffered text, which ReadHelpContents needs because it opens the file
    // by its path.
    file.close();
    const std::vector<HelpContentsEntry> expected = {
        {0, QStringLiteral("index.html"), QStringLiteral("Start")},
        {1, QStringLiteral("deep.html"), QStringLiteral("Too deep, one level below")},
        {1, QStringLiteral("a.html#x"), QStringLiteral("Section")},
        {0, QStringLiteral("c.html"), QStringLiteral("Top again")},
    };
    EXPECT_EQ(ReadHelpContents(path), expected);
    EXPECT_TRUE(ReadHelpContents(dir.filePath(QStringLiteral("missing.txt"))).empty());
}

// Keeps one handler per test and closes its window before the handler is destroyed. Call viewer()
// only after a request has succeeded, since it dereferences a pointer that can still be null
// before that.
struct HelpSearchTest : ::testing::Test
{
    HelpHandler help {kEnglish + QStringLiteral("index.html")};
    ~HelpSearchTest() override { help.CloseAll(); }
    HelpViewer &viewer() { return *help.Viewer(); }
};

TEST_F(HelpSearchTest, FindsThePagesHoldingEveryWordAndOpensOne)
{
    ASSERT_TRUE(help.ShowContents());
    auto &navigation = child<QTabWidget>(&viewer(), "HelpNavigation");
    // The search page is the third tab, and it is brought to the front before keys are sent to its
    // fields.
    navigation.setCurrentIndex(2);
    auto &text = child<QLineEdit>(&viewer(), "SearchText");
    auto &results = child<QListWidget>(&viewer(), "SearchResults");
    QTest::keyClicks(&text, QStringLiteral("gregorian"));
    QTest::keyClick(&text, Qt::Key_Return);
    ASSERT_GE(results.count(), 1);
    EXPECT_EQ(results.item(0)->text(), QStringLiteral("Preferences"));

    // Every word must be on the page, in any case.
    text.clear();
    // The next search finds a page with the word spokes, so no result here shows that a page
    // matching just one of the two words is left out.
    QTest::keyClicks(&text, QStringLiteral("JULIAN  Spokes"));
    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_EQ(results.count(), 0);
    text.clear();
    QTest::keyClicks(&text, QStringLiteral("wheel Spokes"));
    // The button has to start the same search as the Return key used above.
    click(&viewer(), "SearchButton");
    ASSERT_GE(results.count(), 1);
    QStringList titles;
    for (int row = 0; row < results.count(); ++row)
        titles << results.item(row)->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("Building charts from family data")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Preferences")));

    const auto found
        = results.findItems(QStringLiteral("Building charts from family data"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(results.viewport(), Qt::LeftButton, {},
                      results.visualItemRect(found.front()).center());
    EXPECT_EQ(viewer().CurrentPage(), QStringLiteral("charts.html"));
    // Opening a result also selects the first search word in the page. The selection is lowered
    // before comparing because the page may write the word with a capital.
    EXPECT_EQ(viewer().Browser()->textCursor().selectedText().toLower(), QStringLiteral("wheel"));
}

TEST_F(HelpSearchTest, IndexListsTheTopicsOfThePages)
{
    ASSERT_TRUE(help.SearchIndex(QString()));
    auto &index = child<QListWidget>(&viewer(), "IndexList");
    QStringList keywords;
    for (int row = 0; row < index.count(); ++row)
        keywords << index.item(row)->text();
    for (const char *topic : {"ancestral tree", "GEDCOM", "page setup", "preferences", "undo"})
        EXPECT_TRUE(keywords.contains(QLatin1String(topic))) << topic;
    // Ignoring case puts ancestral tree before GEDCOM, while a plain comparison would put the
    // capitals first. Equal neighbours would still count as sorted.
    EXPECT_TRUE(
        std::is_sorted(keywords.begin(), keywords.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }));
}

TEST(HelpLanguage, GermanPagesOpenWhileTheLanguageIsGerman)
{
    int language = LangGerman;
    HelpHandler help(kEnglish + QStringLiteral("index.html"));
    // The handler asks this function again on later requests, so changing the variable is enough
    // to switch languages. The variable is captured by reference and declared before the handler,
    // so it outlives it.
    help.FollowLanguage(kEnglish, [&language] { return language; });
    ASSERT_TRUE(help.HelpContext(TopicPageSetup));
    // This reference is used to the end of the test, which relies on the handler keeping the same
    // window when the language changes.
    HelpViewer &viewer = *help.Viewer();
    EXPECT_EQ(viewer.HelpFolder(), kGerman);
    EXPECT_EQ(viewer.CurrentPage(), QStringLiteral("printing.html#page-setup"));
    EXPECT_EQ(viewer.Browser()->documentTitle(),
              QStringLiteral("Seite einrichten, Drucken und Exportieren"));
    EXPECT_EQ(child<QTabWidget>(&viewer, "HelpNavigation").tabText(0), QStringLiteral("Inhalt"));
    ASSERT_TRUE(help.HelpContext(TopicUndoHistory));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Rückgängig")))
        << "the pages are read as UTF-8";
    EXPECT_FALSE(child<QTreeWidget>(&viewer, "ContentsTree")
                     .findItems(QStringLiteral("Einstellungen"), Qt::MatchExactly)
                     .isEmpty());

    // The other languages read the English pages.
    for (int other : {int(LangEnglish), int(LangDanish), int(LangSwedish)}) {
        language = other;
        ASSERT_TRUE(help.HelpContext(TopicPageSetup));
        EXPECT_EQ(viewer.HelpFolder(), kEnglish);
        EXPECT_EQ(viewer.Browser()->documentTitle(),
                  QStringLiteral("Page setup, printing and export"));
        EXPECT_EQ(child<QTabWidget>(&viewer, "HelpNavigation").tabText(0),
                  QStringLiteral("Contents"));
    }
    // A help file set by hand stays, whatever the language.
    language = LangGerman;
    // With the language back to German, a handler still following it would move to the German
    // folder on the next request.
    help.SetHelpFile(kEnglish + QStringLiteral("index.html"));
    ASSERT_TRUE(help.ShowContents());
    EXPECT_EQ(viewer.HelpFolder(), kEnglish);
    help.CloseAll();
}

TEST(HelpLanguage, AGermanPageThatIsMissingIsShownInEnglish)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("de")));
    // The file is closed when the lambda returns, so its text is on disk before the help window
    // reads it.
    auto write = [](const QString &path, const char *title) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<html><head><title>") + title
                   + "</title></head><body>"
                     "<h1><a name=\"setup\"></a>x</h1></body></html>");
    };
    write(folder + QStringLiteral("index.html"), "Help");
    write(folder + QStringLiteral("printing.html"), "Printing");
    write(folder + QStringLiteral("de/index.html"), "Hilfe");
    // The German index exists, so the German help file is chosen, although printing.html is there
    // in English only.
    HelpHandler help(HelpFileForLanguage(folder, LangGerman));
    ASSERT_TRUE(help.HelpContext(TopicPageSetup));
    HelpViewer &viewer = *help.Viewer();
    EXPECT_EQ(viewer.Browser()->documentTitle(), QStringLiteral("Printing"));
    EXPECT_EQ(viewer.Browser()->source().toLocalFile(), folder + QStringLiteral("printing.html"));
    // The fallback holds for the single page: the next request is answered from the German folder
    // again.
    ASSERT_TRUE(help.ShowContents());
    EXPECT_EQ(viewer.Browser()->documentTitle(), QStringLiteral("Hilfe"));
    help.CloseAll();
}

} // namespace
