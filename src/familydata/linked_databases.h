// The rules of the linked-text dialogs, without widgets: which family files the update offers
// and which of them it regenerates, the linked databases list and its Replace, the link of one
// text as the link dialog changes it, and the line that describes a linked record.
#pragma once

#include "document/chart_types.h"
#include "field_template.h"

#include <QString>
#include <vector>

namespace kinsheet {

class FamilySource;
class TChartText;

// --- Update text ---

// A family file the update offers: its entry and its name without the folder.
struct LinkedFileChoice
{
    int Index = 0;
    QString FileName;
};
// The entries that have linked texts, sorted by file name.
std::vector<LinkedFileChoice> UpdateTextChoices(const std::vector<TDBLink> &links);
// Every entry active (all), or only the chosen ones.
void SetActiveLinks(std::vector<TDBLink> &links, bool all, const std::vector<int> &chosen);

// --- Linked databases ---

// "path (count)".
QString LinkListLine(const TDBLink &link);
// Whether an entry's path can be replaced at all: it names a family file.
bool CanReplaceLink(const QString &entryPath);
// Whether newPath can take an entry's place: an existing family file other than the entry's.
bool CanReplaceLinkWith(const QString &entryPath, const QString &newPath);

// --- The link of one text ---

enum class LinkKind { Person, Family, Event };
LinkKind LinkKindOfTable(const QString &table); // "tblIR" person, "tblMR" family, else event
QString TableOfLinkKind(LinkKind kind);

// What the link dialog's OK writes into a text.
struct TreeLinkChoice
{
    int DatabaseIndex = -1; // an entry, or below 0 for no link
    QString AddedPath; // a family file chosen by Browse that is no entry yet: it becomes one
    LinkKind Kind = LinkKind::Person;
    qint32 RecordId = 0;
    QString ImportFormat;
    bool Locked = false;
};
// Moves the text's link to the choice, keeping the entries' link counts. With no database the
// link is left as it is, except that the old entry no longer counts it.
void ApplyTreeLinkChoice(TChartText &text, std::vector<TDBLink> &links,
                         const TreeLinkChoice &choice);

// The line that tells which record a code names; empty when there is no such record.
QString DescribeLinkedRecord(FamilySource &source, LinkKind kind, qint64 code,
                             const TemplateSettings &settings);

} // namespace kinsheet
