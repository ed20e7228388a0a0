/*
 * Backs the dialogs for linked texts with plain functions over a caller-owned vector of links, in
 * which an entry is named by its position. That position ties the parts together: the update
 * choices carry it, the activation step takes it back, and a text's link stores it. Changing a
 * text's link also moves a count between entries, and that count decides which files the update
 * offers. Describing a record goes the other way, from a link kind to a table and then through the
 * family source to one line.
 */
#include "linked_databases.h"

#include "document/chart_text.h"
#include "family_source.h"
#include "legacy_connection.h"
#include "linked_text.h"
#include "template_text.h"

#include <QFileInfo>
#include <algorithm>

namespace kinsheet {

std::vector<LinkedFileChoice> UpdateTextChoices(const std::vector<TDBLink> &links)
{
    std::vector<LinkedFileChoice> out;
    // The index is taken before sorting, so it still points into links: if entry 0 is b.fdb and
    // entry 1 is a.fdb, the result is {1, a.fdb}, {0, b.fdb}.
    for (size_t i = 0; i < links.size(); ++i)
        if (links[i].LinkCount > 0)
            out.push_back({int(i), QFileInfo(links[i].Path).fileName()});
    // Stable, so files of the same name in different folders keep their entry order.
    std::stable_sort(out.begin(), out.end(),
                     [](const LinkedFileChoice &a, const LinkedFileChoice &b) {
                         return QString::localeAwareCompare(a.FileName, b.FileName) < 0;
                     });
    return out;
}

void SetActiveLinks(std::vector<TDBLink> &links, bool all, const std::vector<int> &chosen)
{
    // Writes every flag first, so with all false an entry missing from chosen ends up inactive,
    // whatever it was before.
    for (TDBLink &l : links)
        l.Active = all;
    if (all)
        return;
    for (int i : chosen)
        if (i >= 0 && size_t(i) < links.size())
            links[size_t(i)].Active = true;
}

QString LinkListLine(const TDBLink &link)
{
    return link.Path + QStringLiteral(" (") + QString::number(link.LinkCount) + QLatin1Char(')');
}

bool CanReplaceLink(const QString &entryPath)
{
    return entryPath.trimmed().toLower().endsWith(QLatin1String(".fdb"));
}

bool CanReplaceLinkWith(const QString &entryPath, const QString &newPath)
{
    return !newPath.isEmpty() && newPath != entryPath
        && newPath.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive)
        && QFileInfo(newPath).isFile();
}

LinkKind LinkKindOfTable(const QString &table)
{
    if (table == QLatin1String("tblIR"))
        return LinkKind::Person;
    if (table == QLatin1String("tblMR"))
        return LinkKind::Family;
    // Any other name, even an empty one, counts as an event.
    return LinkKind::Event;
}

QString TableOfLinkKind(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Person:
        return QStringLiteral("tblIR");
    case LinkKind::Family:
        return QStringLiteral("tblMR");
    default:
        return QStringLiteral("tblER");
    }
}

void ApplyTreeLinkChoice(TChartText &text, std::vector<TDBLink> &links,
                         const TreeLinkChoice &choice)
{
    TTreeLink &link = text.Link;
    // Must run before DatabaseIndex is overwritten, as it needs the old entry. Choosing the same
    // entry again takes its count from 3 to 2 and back to 3 below.
    if (link.DatabaseIndex >= 0 && size_t(link.DatabaseIndex) < links.size())
        --links[size_t(link.DatabaseIndex)].LinkCount;
    int index = choice.DatabaseIndex;
    // An added path takes precedence over the chosen index.
    if (!choice.AddedPath.isEmpty())
        index = AddNewLinkDB(links, choice.AddedPath);
    // Checked against the list as it stands after a possible addition: with three entries, 2 is
    // kept and 3 becomes -1.
    link.DatabaseIndex = index < 0 || size_t(index) >= links.size() ? -1 : index;
    if (link.DatabaseIndex < 0)
        return;
    ++links[size_t(link.DatabaseIndex)].LinkCount;
    link.TableName = TableOfLinkKind(choice.Kind);
    link.RecordId = choice.RecordId;
    link.ImportFormat = choice.ImportFormat;
    link.Locked = choice.Locked;
}

namespace {

QString joined(const QString &a, const QString &b, const QString &separator)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + separator + b;
}

// "[P12] " or "[M3] ": whose event it is.
QString ownerMark(FamilySource &source, const FamilyRecord &event)
{
    const bool marriage = event.Int(u"IDType") != 0;
    auto *legacy = dynamic_cast<LegacyConnection *>(&source);
    if (source.LegacyVersion() < 8 || !legacy || !event.HasColumn(u"IDIDOwner"))
        return (marriage ? QStringLiteral("[M") : QStringLiteral("[P"))
            + QString::number(event.Int(u"IDIR")) + QStringLiteral("] ");
    // From version 8 the owner is named by its row ID, not by its IDIR or IDMR.
    const qint64 owner = legacy->OwnerKey(marriage, event.Int(u"IDIDOwner"));
    if (owner < 0)
        return marriage ? QStringLiteral("[M?] ") : QStringLiteral("[P?] ");
    return (marriage ? QStringLiteral("[M") : QStringLiteral("[P")) + QString::number(owner)
        + QStringLiteral("] ");
}

} // namespace

QString DescribeLinkedRecord(FamilySource &source, LinkKind kind, qint64 code,
                             const TemplateSettings &settings)
{
    const FamilyRecord r = source.Record(TableOfLinkKind(kind), code);
    if (!r)
        return {};
    switch (kind) {
    case LinkKind::Person:
        return r.Text(u"GivenName") + QLatin1Char(' ') + r.Text(u"Surname");
    case LinkKind::Family:
        return r.Text(u"HusbGivenName") + QLatin1Char(' ') + r.Text(u"HusbSurname")
            + QStringLiteral(" = ") + r.Text(u"WifeGivenName") + QLatin1Char(' ')
            + r.Text(u"WifeSurname");
    default:
        break;
    }
    // Empty parts bring no separator: type "Birth", no date and place "Boston" give "Birth,
    // Boston".
    QString line = source.Record(u"tblET", r.Int(u"IDET")).Text(u"EventType");
    line = joined(line, DecodeLegacyDate(r.Text(u"EventD"), settings.ModifierWords, settings.Dates),
                  QStringLiteral(", "));
    line = joined(line, source.Record(u"tblLR", r.Int(u"IDLREvent")).Text(u"Location"),
                  QStringLiteral(", "));
    return ownerMark(source, r) + line;
}

} // namespace kinsheet
