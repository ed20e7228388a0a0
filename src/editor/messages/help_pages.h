// The pages of a help folder as the help window lists them: their titles and keywords, the
// contents tree of the folder's contents file, and a search over the pages' text.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kinsheet {

struct HelpPageInfo
{
    QString file; // the file name in the help folder
    QString title; // the page's <title>, else its file name
    QStringList keywords; // from <meta name="keywords" content="a, b">
    QString text; // the page's text without its markup, for the search
};

// The pages of a help folder: the default page first, the others by title.
std::vector<HelpPageInfo> ReadHelpPages(const QString &helpFolder);

// One line of the contents: a title, the page it opens ("file.html" or "file.html#anchor") and
// its depth in the tree (0 at the top).
struct HelpContentsEntry
{
    int depth = 0;
    QString page;
    QString title;
    bool operator==(const HelpContentsEntry &) const = default;
};

// The contents file of every help folder.
inline constexpr const char *HelpContentsFile = "contents.txt";

// Reads a contents file: one entry a line, "page | title", indented by two blanks a level;
// blank lines and lines starting with "#" are skipped, and a line deeper than the one before it
// by more than a level is taken one level below it. Empty for a missing file.
std::vector<HelpContentsEntry> ReadHelpContents(const QString &file);

// The pages that hold every word of the query (ignoring case), those with the most hits first.
std::vector<const HelpPageInfo *> SearchHelpPages(const std::vector<HelpPageInfo> &pages,
                                                  const QString &query);

} // namespace kinsheet
