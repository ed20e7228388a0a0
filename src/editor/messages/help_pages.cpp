// Reading a help folder: the pages' titles, keywords and text, the contents file and the search.
#include "help_pages.h"

#include "help_handler.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>

namespace kinsheet {

namespace {

// Help pages and contents files are small; a larger file is read only this far.
constexpr qint64 MaxHelpFileBytes = 1 << 20;

// A page that cannot be opened still yields an entry, with its file name as title and no keywords
// or text, so it is listed but a search can match it by name alone.
HelpPageInfo readPageInfo(const QString &folder, const QString &file)
{
    HelpPageInfo info {file, file, {}, {}};
    QFile f(folder + file);
    if (!f.open(QIODevice::ReadOnly))
        return info;
    const QString html = QString::fromUtf8(f.read(MaxHelpFileBytes));
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Matches only when name comes before content and both values stand in double quotes; other
    // spellings leave the page out of the index.
    static const QRegularExpression keywords(
        QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = title.match(html); m.hasMatch() && !m.captured(1).trimmed().isEmpty())
        info.title = m.captured(1).trimmed();
    if (const auto m = keywords.match(html); m.hasMatch()) {
        // Skipping empty parts does not catch parts made of blanks, so each is trimmed and tested
        // too: "print, ,paper" gives "print" and "paper".
        for (const QString &k : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!k.trimmed().isEmpty())
                info.keywords << k.trimmed();
        }
    }
    info.text = QTextDocumentFragment::fromHtml(html).toPlainText();
    return info;
}

} // namespace

// The folder is put directly in front of each file name, so it must end with a slash.
std::vector<HelpPageInfo> ReadHelpPages(const QString &helpFolder)
{
    std::vector<HelpPageInfo> pages;
    const QStringList files
        = QDir(helpFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        pages.push_back(readPageInfo(helpFolder, file));
    // The default page goes ahead whatever its title. Pages with equal titles keep the file name
    // order of the listing, because the sort is stable.
    std::stable_sort(pages.begin(), pages.end(), [](const HelpPageInfo &a, const HelpPageInfo &b) {
        const bool aFirst = a.file == QLatin1String(DefaultHelpPage);
        const bool bFirst = b.file == QLatin1String(DefaultHelpPage);
        if (aFirst != bFirst)
            return aFirst;
        return a.title.localeAwareCompare(b.title) < 0;
    });
    return pages;
}

std::vector<HelpContentsEntry> ReadHelpContents(const QString &file)
{
    std::vector<HelpContentsEntry> entries;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    const QStringList lines = QString::fromUtf8(f.read(MaxHelpFileBytes)).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // The page stands left of the bar and the title right of it. A bar at 0 means an empty
        // page name, and -1 means no bar at all; both lines are skipped.
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || bar <= 0)
            continue;
        // Counted on the raw line, as trimming has removed the indentation. Tabs do not count.
        qsizetype blanks = 0;
        while (blanks < raw.size() && raw.at(blanks) == QLatin1Char(' '))
            ++blanks;
        // Caps the depth at one below the last entry kept: after an entry of depth 0, six blanks
        // give min(3, 1) = 1. The first entry is therefore always at depth 0. fillContents relies
        // on this to find a parent for every deeper item.
        const int deepest = entries.empty() ? 0 : entries.back().depth + 1;
        HelpContentsEntry entry {std::min(int(blanks / 2), deepest), line.left(bar).trimmed(),
                                 line.mid(bar + 1).trimmed()};
        if (!entry.page.isEmpty() && !entry.title.isEmpty())
            entries.push_back(entry);
    }
    return entries;
}

// The result points into the given vector, so it is valid only while that vector is alive and
// unchanged. A query without words finds nothing.
std::vector<const HelpPageInfo *> SearchHelpPages(const std::vector<HelpPageInfo> &pages,
                                                  const QString &query)
{
    const QStringList words
        = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::vector<std::pair<qsizetype, const HelpPageInfo *>> found;
    if (words.isEmpty())
        return {};
    for (const HelpPageInfo &page : pages) {
        const QString haystack = page.title + QLatin1Char('\n') + page.text;
        qsizetype hits = 0;
        bool all = true;
        for (const QString &word : words) {
            // Counts substrings, not whole words, so "print" also scores in "printing". Hits of
            // all words are added up, but a single word without a hit rules the page out.
            const qsizetype n = haystack.count(word, Qt::CaseInsensitive);
            all = all && n > 0;
            hits += n;
        }
        if (all)
            found.emplace_back(hits, &page);
    }
    // Pages with equal hits keep the order they had in the given vector.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<const HelpPageInfo *> result;
    for (const auto &f : found)
        result.push_back(f.second);
    return result;
}

} // namespace kinsheet
