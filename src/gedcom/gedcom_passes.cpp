// After a GEDCOM file has been read: the pointers noted on the way resolved into family links,
// citation and repository references and notes; contradictory family links removed; the
// descriptions of families written.
#include "base/busy_monitor.h"
#include "base/sqlite_text.h"
#include "gedcom_import_state.h"

#include <sqlite3.h>
#include <tuple>
#include <unordered_set>

namespace kinsheet::gedimport {

namespace {

struct PointerRow
{
    QString CodeTag, Tag, XRefTag, XRef;
    qint64 Code = 0, Order = 0;
    bool Definite = true;
};

} // namespace

void Importer::storeCollection(const QString &ownerTag, qint64 owner, const QString &kind, const QStringList &lines,
                               const QString &description, int privacy)
{
    if (lines.isEmpty())
        return;
    WorkingDatabase &db = m_ctx.Database;
    const QString text = lines.join(QLatin1String("\r\n"));
    WdbResult r;
    auto rowOf = [](const std::unordered_map<qint64, qint64> &rows, qint64 code) {
        auto it = rows.find(code);
        return it == rows.end() ? qint64(-1) : it->second;
    };
    if (ownerTag == QLatin1String("INDI") || ownerTag == QLatin1String("FAM")) {
        r = db.Insert(WdbTable::Notes, {{QStringLiteral("RecordType"), ownerTag == QLatin1String("INDI") ? QStringLiteral("P") : QStringLiteral("F")},
                                        {QStringLiteral("RecordCode"), owner},
                                        {QStringLiteral("Description"), description},
                                        {QStringLiteral("PrivacyLevel"), qint64(privacy)},
                                        {QStringLiteral("Notes"), text}});
    } else if (ownerTag == QLatin1String("_CITN")) {
        const qint64 row = rowOf(m_citationRows, owner);
        if (row >= 0 && kind == QLatin1String("NOTE"))
            r = db.Update(WdbTable::Sources, row, {{QStringLiteral("Notes"), text}});
    } else if (ownerTag == QLatin1String("SOUR")) {
        const qint64 row = rowOf(m_documentRows, owner);
        if (row >= 0)
            r = db.Update(WdbTable::Documents, row,
                          {{kind == QLatin1String("PUBL") ? QStringLiteral("Publication") : QStringLiteral("Notes"), text}});
    } else if (ownerTag == QLatin1String("REPO")) {
        const qint64 row = rowOf(m_repositoryRows, owner);
        if (row >= 0)
            r = db.Update(WdbTable::Repositories, row,
                          {{kind == QLatin1String("ADDR") ? QStringLiteral("Address") : QStringLiteral("Notes"), text}});
    } else if (ownerTag == QLatin1String("HEAD")) {
        m_submitterLines << lines;
    }
    if (!r)
        logError(r.Message);
}

void Importer::crossReferences()
{
    WorkingDatabase &db = m_ctx.Database;
    const QString order = db.IndexOrder(WdbTable::Temp2, u"Primary");
    sqlite3_stmt *rows = db.Prepared(QStringLiteral("SELECT \"CodeTag\", \"Code\", \"Tag\", \"Order\", \"XRefTag\", "
                                                    "\"GEDXRef\", \"Definite\" FROM \"Temp2\" ORDER BY %1")
                                             .arg(order.isEmpty() ? QStringLiteral("rowid") : order));
    // The second pass reads only the pointers it resolves.
    sqlite3_stmt *spouseRows = db.Prepared(QStringLiteral("SELECT \"CodeTag\", \"Code\", \"Tag\", \"Order\", \"XRefTag\", "
                                                          "\"GEDXRef\", \"Definite\" FROM \"Temp2\" "
                                                          "WHERE \"Tag\" IN ('HUSB', 'WIFE', 'FAMC') ORDER BY %1")
                                                   .arg(order.isEmpty() ? QStringLiteral("rowid") : order));
    sqlite3_stmt *noteQuery = db.Prepared(QStringLiteral("SELECT \"NoteLines\", \"Memo\", \"Privacy\", \"SplitNotes\" "
                                                         "FROM \"Temp3\" WHERE \"GEDXRef\" = ?"));
    if (!rows || !spouseRows || !noteQuery)
        return;
    const qint64 total = db.RowCount(WdbTable::Temp2);
    RowInsert *links = db.InsertInto(WdbTable::Links, {QStringLiteral("RecType"), QStringLiteral("PersFam"),
                                                        QStringLiteral("ChildMarr"), QStringLiteral("Order"),
                                                        QStringLiteral("Definite")});
    RowUpdate *citationDocument = db.UpdateOf(WdbTable::Sources, {QStringLiteral("Document")});
    RowUpdate *documentRepository = db.UpdateOf(WdbTable::Documents, {QStringLiteral("Repository")});
    if (!links)
        return;
    // Links made so far, and the largest order of each person's or family's links.
    auto linkKey = [](char type, qint64 persFam, qint64 childMarr) {
        return std::make_tuple(type, persFam, childMarr);
    };
    struct TupleHash
    {
        size_t operator()(const std::tuple<char, qint64, qint64> &t) const
        {
            return std::hash<qint64>()(std::get<1>(t) * 1000003 + std::get<2>(t)) ^ size_t(std::get<0>(t));
        }
    };
    struct PairHash
    {
        size_t operator()(const std::pair<char, qint64> &p) const { return std::hash<qint64>()(p.second) ^ size_t(p.first); }
    };
    std::unordered_set<std::tuple<char, qint64, qint64>, TupleHash> linkKeys;
    std::unordered_map<std::pair<char, qint64>, double, PairHash> lastOrder;
    auto addLink = [&](char type, qint64 persFam, qint64 childMarr, double ord, bool definite) {
        if (!linkKeys.insert(linkKey(type, persFam, childMarr)).second)
            return;
        static const QString kParent = QStringLiteral("P"), kChild = QStringLiteral("F");
        links->SetText(0, type == 'P' ? kParent : kChild);
        links->SetInt(1, persFam);
        links->SetInt(2, childMarr);
        links->SetReal(3, ord);
        links->SetBool(4, definite);
        qint64 rowid = -1;
        if (!links->Exec(&rowid))
            return; // a duplicate link goes silently
        m_links.push_back({type, persFam, childMarr, ord, rowid});
        double &last = lastOrder[{type, persFam}];
        last = std::max(last, ord);
    };

    for (int pass = 1; pass <= 2; ++pass) {
        std::optional<BusyScope> scope;
        if (m_ctx.Busy)
            scope.emplace(*m_ctx.Busy, int(std::min<qint64>(total, INT_MAX)),
                          QStringLiteral("Processing cross refs: Pass %1 of 2").arg(pass), true);
        // The note collection being gathered.
        QString ownerTag, kind, description;
        qint64 owner = 0;
        int privacy = 0;
        QStringList lines;
        bool collecting = false;
        auto flush = [&] {
            if (collecting)
                storeCollection(ownerTag, owner, kind, lines, description, privacy);
            collecting = false;
            lines.clear();
        };
        sqlite3_stmt *cur = pass == 1 ? rows : spouseRows;
        sqlite3_reset(cur);
        qint64 index = 0;
        while (sqlite3_step(cur) == SQLITE_ROW) {
            if (scope && (index++ & 1023) == 0 && !scope->step(int(std::min<qint64>(index, INT_MAX))))
                break;
            PointerRow p{SqliteColumnText(cur, 0), SqliteColumnText(cur, 2), SqliteColumnText(cur, 4), SqliteColumnText(cur, 5),
                         sqlite3_column_int64(cur, 1), sqlite3_column_int64(cur, 3), sqlite3_column_int(cur, 6) != 0};
            if (p.XRefTag == QLatin1String("NOTE")) {
                if (pass != 1)
                    continue;
                const QByteArray id = p.XRef.toUtf8();
                sqlite3_reset(noteQuery);
                sqlite3_bind_text(noteQuery, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(noteQuery) != SQLITE_ROW) {
                    logError(QStringLiteral("NOTE record reference %1 not found").arg(p.XRef));
                    continue;
                }
                const QString noteLines = SqliteColumnText(noteQuery, 0);
                const bool separate = sqlite3_column_int(noteQuery, 3) != 0;
                if (!collecting || separate || p.CodeTag != ownerTag || p.Code != owner || p.Tag != kind) {
                    flush();
                    collecting = true;
                    ownerTag = p.CodeTag;
                    owner = p.Code;
                    kind = p.Tag;
                }
                if (!noteLines.isEmpty())
                    lines << noteLines;
                description = SqliteColumnText(noteQuery, 1);
                privacy = sqlite3_column_int(noteQuery, 2);
                if (separate)
                    flush();
                continue;
            }
            flush();
            const auto target = m_records.constFind(p.XRefTag + QLatin1Char('@') + p.XRef);
            if (target == m_records.constEnd()) {
                if (pass == 1)
                    logError(QStringLiteral("%1 record reference %2 not found").arg(p.XRefTag, p.XRef));
                continue;
            }
            const qint64 code = *target;
            if (pass == 1) {
                if (p.Tag == QLatin1String("FAMS"))
                    addLink('P', p.Code, code, double(p.Order), p.Definite);
                else if (p.Tag == QLatin1String("CHIL"))
                    addLink('F', p.Code, code, double(p.Order), p.Definite);
                else if (p.Tag == QLatin1String("SOUR") && p.CodeTag == QLatin1String("_CITN")) {
                    if (auto it = m_citationRows.find(p.Code); it != m_citationRows.end() && citationDocument) {
                        citationDocument->SetInt(0, code);
                        citationDocument->Exec(it->second);
                    }
                } else if (p.Tag == QLatin1String("REPO")) {
                    if (auto it = m_documentRows.find(p.Code); it != m_documentRows.end() && documentRepository) {
                        documentRepository->SetInt(0, code);
                        documentRepository->Exec(it->second);
                    }
                }
            } else if (p.Tag == QLatin1String("HUSB") || p.Tag == QLatin1String("WIFE") || p.Tag == QLatin1String("FAMC")) {
                const char type = p.Tag == QLatin1String("FAMC") ? 'F' : 'P';
                const qint64 persFam = code, childMarr = p.Code;
                if (type == 'P') {
                    if (!linkKeys.count(linkKey('P', persFam, childMarr)))
                        addLink('P', persFam, childMarr, lastOrder[{'P', persFam}] + 10, true);
                } else if (!linkKeys.count(linkKey('F', code, p.Code))) {
                    // The FAMC of person p.Code names family code: a child link of that family.
                    addLink('F', code, p.Code, lastOrder[{'F', code}] + 10, true);
                }
            }
        }
        flush();
    }
}

void Importer::checkIntegrity()
{
    std::optional<BusyScope> scope;
    if (m_ctx.Busy)
        scope.emplace(*m_ctx.Busy, int(m_links.size()), QStringLiteral("Checking integrity"), true);
    // In the order of the child-or-marriage index: by type, then by the child (child links) or
    // the family (parent links), then as written.
    std::vector<size_t> order(m_links.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::tie(m_links[a].Type, m_links[a].ChildMarr) < std::tie(m_links[b].Type, m_links[b].ChildMarr);
    });
    WorkingDatabase &db = m_ctx.Database;
    qint64 group = -1;
    char groupType = 0;
    int parents = 0;
    bool hasMale = false, hasFemale = false;
    for (size_t n = 0; n < order.size(); ++n) {
        if (scope && (n & 1023) == 0 && !scope->step(int(n)))
            break;
        LinkRow &link = m_links[order[n]];
        const bool newGroup = link.Type != groupType || link.ChildMarr != group;
        if (newGroup) {
            group = link.ChildMarr;
            groupType = link.Type;
            parents = 0;
            hasMale = hasFemale = false;
        }
        if (link.Type == 'F') {
            if (!newGroup) {
                db.DeleteRow(WdbTable::Links, link.Rowid);
                link.Deleted = true;
                logError(QStringLiteral("Child [P%1] removed from [F%2]").arg(link.ChildMarr).arg(link.PersFam));
            }
            continue;
        }
        const bool exists = m_personCodes.contains(link.PersFam);
        if (!exists)
            logError(QStringLiteral("Record for person [P%1] not found").arg(link.PersFam));
        const bool male = exists && m_male[link.PersFam];
        const bool clash = exists && (male ? hasMale : hasFemale);
        if (parents > 0 && (clash || !exists)) {
            db.DeleteRow(WdbTable::Links, link.Rowid);
            link.Deleted = true;
            logError(QStringLiteral("Parent [P%1] removed from [F%2]").arg(link.PersFam).arg(link.ChildMarr));
            continue;
        }
        ++parents;
        if (exists)
            (male ? hasMale : hasFemale) = true;
    }
}

void Importer::updateDescriptions()
{
    std::optional<BusyScope> scope;
    if (m_ctx.Busy)
        scope.emplace(*m_ctx.Busy, int(m_familyRows.size()), QStringLiteral("Updating descriptions"), true);
    // The people's descriptions were written with their records; a family's follows from them.
    std::unordered_map<qint64, std::pair<qint64, qint64>> couples; // family -> first husband, wife
    for (const LinkRow &link : m_links) {
        if (link.Deleted || link.Type != 'P' || !m_personCodes.contains(link.PersFam))
            continue;
        auto &couple = couples[link.ChildMarr];
        qint64 &slot = m_male[link.PersFam] ? couple.first : couple.second;
        if (slot == 0)
            slot = link.PersFam;
    }
    auto describe = [&](qint64 person) {
        auto it = m_personDescription.find(person);
        return person == 0 || it == m_personDescription.end() ? QStringLiteral("[]") : it->second;
    };
    int n = 0;
    for (const auto &[code, rowid] : m_familyRows) {
        if (scope && (n++ & 1023) == 0 && !scope->step(n))
            break;
        const auto couple = couples[code];
        const QString description = QStringLiteral("[F%1] - %2 = %3 %4")
                                            .arg(code)
                                            .arg(describe(couple.first), describe(couple.second), m_marriageText[code]);
        const WdbResult r = m_ctx.Database.Update(WdbTable::Families, rowid, {{QStringLiteral("Description"), description}});
        if (!r)
            logError(r.Message);
    }
}

} // namespace kinsheet::gedimport
