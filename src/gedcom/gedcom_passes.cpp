// After a GEDCOM file has been read: the pointers noted on the way resolved into family links,
// citation and repository references and notes; contradictory family links removed; the
// descriptions of families written.
#include "base/busy_monitor.h"
#include "base/sqlite_text.h"
#include "gedcom_import_state.h"

#include <sqlite3.h>
#include <cmath>
#include <limits>
#include <tuple>
#include <unordered_set>

namespace kinsheet::gedimport {

// Writes one gathered collection to the place its owner's tag calls for: a row of its own for a
// person or family, a field of the existing row for a document or repository, and memory for
// citations and the header. A collection without lines writes nothing.
void Importer::storeCollection(const QString &ownerTag, qint64 owner, const QString &kind, const QStringList &lines,
                               const QString &description, int privacy)
{
    if (lines.isEmpty())
        return;
    WorkingDatabase &db = m_ctx.Database;
    const QString text = lines.join(QLatin1String("\r\n"));
    WdbResult r;
    // Gives -1 for a code without a known row, and the callers then skip the update.
    auto rowOf = [](const CodeMap<qint64> &rows, qint64 code) {
        const qint64 *row = rows.find(code);
        return row ? *row : qint64(-1);
    };
    if (ownerTag == QLatin1String("INDI") || ownerTag == QLatin1String("FAM")) {
        r = db.Insert(WdbTable::Notes, {{QStringLiteral("RecordType"), ownerTag == QLatin1String("INDI") ? QStringLiteral("P") : QStringLiteral("F")},
                                        {QStringLiteral("RecordCode"), owner},
                                        {QStringLiteral("Description"), description},
                                        {QStringLiteral("PrivacyLevel"), qint64(privacy)},
                                        {QStringLiteral("Notes"), text}});
    } else if (ownerTag == QLatin1String("_CITN")) {
        // Citations are not in the database yet, so the text is kept under the citation's index
        // until writeCitations. Notes of a refused citation are dropped.
        if (citation(owner) && kind == QLatin1String("NOTE"))
            m_citationNotes.set(owner - m_firstCitation, text);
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

// Adds a link to the list in memory; writeLinks puts it in the table later. For type 'P' persFam
// is the person and childMarr the family; for type 'F' persFam is the family and childMarr the
// child.
void Importer::addLink(char type, qint64 persFam, qint64 childMarr, double order, bool definite)
{
    if (m_linkKeys.contains(m_links, type, persFam, childMarr)
        || m_existingLinks.contains(type, persFam, childMarr))
        return; // a duplicate link goes silently
    constexpr qint64 low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
    if (persFam < low || persFam > high || childMarr < low || childMarr > high)
        return; // no record of the import has such a code
    // The row has room for a whole 32-bit order only. Any other, such as 12.5, goes to a side map
    // under the index the link is about to get, which is why this comes before the push_back.
    const bool large = !(order >= double(low) && order <= double(high) && order == std::floor(order));
    if (large)
        m_largeLinkOrders[m_links.size()] = order;
    m_links.push_back({qint32(persFam), qint32(childMarr), large ? 0 : qint32(order), type, false, definite, large});
    m_linkKeys.insert(m_links, m_links.size() - 1);
    // Once lastLinkOrder has built its table, each new link must be entered here, or later calls
    // would return an outdated highest order.
    if (m_lastLinkOrderKept) {
        double &last = m_lastLinkOrder[type == 'F'][persFam];
        last = std::max(last, order);
    }
}

// Gives the highest order among the import's links of one type and one persFam. The first call
// builds the table from all links made so far; after that addLink keeps it up to date, so later
// calls don't walk the list again.
double Importer::lastLinkOrder(char type, qint64 persFam)
{
    if (!m_lastLinkOrderKept) {
        m_lastLinkOrderKept = true;
        for (size_t i = 0; i < m_links.size(); ++i) {
            const LinkRow &link = m_links[i];
            double &last = m_lastLinkOrder[link.Type == 'F'][link.PersFam];
            last = std::max(last, link.LargeOrder ? m_largeLinkOrders.at(i) : double(link.Order));
        }
    }
    return m_lastLinkOrder[type == 'F'].value(persFam);
}

// Resolves the noted pointers in two passes. It needs the notes closed and the citations flushed,
// as it looks both up. The links it makes are then judged by checkIntegrity, read by
// updateDescriptions and stored by writeLinks, in that order.
void Importer::crossReferences()
{
    WorkingDatabase &db = m_ctx.Database;
    sqlite3_stmt *noteQuery = db.Prepared(QStringLiteral("SELECT \"NoteLines\", \"Memo\", \"Privacy\", \"SplitNotes\" "
                                                         "FROM \"Temp3\" WHERE \"GEDXRef\" = ?"));
    sqlite3_stmt *existing = db.Prepared(QStringLiteral("SELECT \"RecType\", \"PersFam\", \"ChildMarr\", rowid FROM \"Links\""));
    if (!noteQuery || !existing)
        return;
    // Links are written after the integrity check, each in the place it would have had when
    // made; one that the table already holds is not made again.
    while (sqlite3_step(existing) == SQLITE_ROW) {
        const QString type = SqliteColumnText(existing, 0);
        if (type.size() == 1)
            m_existingLinks.insert(char(type[0].unicode()), sqlite3_column_int64(existing, 1),
                                   sqlite3_column_int64(existing, 2));
        // The highest rowid in use; writeLinks numbers the new links from here on.
        m_linkRowids = std::max<qint64>(m_linkRowids, sqlite3_column_int64(existing, 3));
    }
    sqlite3_reset(existing);
    RowUpdate *documentRepository = db.UpdateOf(WdbTable::Documents, {QStringLiteral("Repository")});
    const qint64 total = qint64(m_pointers.size());
    // Notes are joined only when their pointers follow one another in this order.
    const std::vector<quint32> keyOrder = m_pointers.KeyOrder();
    const quint32 husb = m_pointers.TagId(QStringLiteral("HUSB")), wife = m_pointers.TagId(QStringLiteral("WIFE")),
                  famc = m_pointers.TagId(QStringLiteral("FAMC")), fams = m_pointers.TagId(QStringLiteral("FAMS")),
                  chil = m_pointers.TagId(QStringLiteral("CHIL")), sour = m_pointers.TagId(QStringLiteral("SOUR")),
                  repo = m_pointers.TagId(QStringLiteral("REPO")), note = m_pointers.TagId(QStringLiteral("NOTE")),
                  citn = m_pointers.TagId(QStringLiteral("_CITN"));
    // Every link comes from one of these pointers, so the list never has to grow (and be copied)
    // while the links are made; room reserved and never filled costs no memory.
    size_t mostLinks = 0;
    for (size_t n = 0; n < m_pointers.size(); ++n) {
        const quint32 tag = m_pointers.row(n).Tag;
        mostLinks += tag == fams || tag == chil || tag == husb || tag == wife || tag == famc;
    }
    m_links.reserve(m_links.size() + mostLinks);

    // The first pass makes the links given by FAMS and CHIL, with the order of their pointers, and
    // settles notes, sources and repositories. The second adds the links that only HUSB, WIFE or
    // FAMC give, so it can tell what is missing only when the first is done.
    for (int pass = 1; pass <= 2; ++pass) {
        std::optional<BusyScope> scope;
        if (m_ctx.Busy)
            scope.emplace(*m_ctx.Busy, int(std::min<qint64>(total, INT_MAX)),
                          QStringLiteral("Processing cross refs: Pass %1 of 2").arg(pass), true);
        // The note collection being gathered.
        QString description;
        quint32 ownerTag = 0, kind = 0;
        qint64 owner = 0;
        int privacy = 0;
        QStringList lines;
        bool collecting = false;
        // Ends the current collection and stores it; harmless when none is open, so it can be
        // called at every break.
        auto flush = [&] {
            if (collecting)
                storeCollection(m_pointers.TagText(ownerTag), owner, m_pointers.TagText(kind), lines, description, privacy);
            collecting = false;
            lines.clear();
        };
        qint64 index = 0;
        for (const quint32 n : keyOrder) {
            const PointerTable::Row &p = m_pointers.row(n);
            // The second pass reads only the pointers it resolves.
            if (pass == 2 && p.Tag != husb && p.Tag != wife && p.Tag != famc)
                continue;
            // Progress is reported once in 1024 pointers. When step returns false the pass ends
            // early, and the flush after the loop still stores what was gathered.
            if (scope && (index++ & 1023) == 0 && !scope->step(int(std::min<qint64>(index, INT_MAX))))
                break;
            if (m_pointers.TargetTagId(p.Target) == note) {
                // Notes belong to the first pass alone; handling them again would store them
                // twice.
                if (pass != 1)
                    continue;
                const QString xref = m_pointers.TargetXref(p.Target);
                const QByteArray id = xref.toUtf8();
                sqlite3_reset(noteQuery);
                sqlite3_bind_text(noteQuery, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                // A missing note is reported and passed over, while the collection around it stays
                // open.
                if (sqlite3_step(noteQuery) != SQLITE_ROW) {
                    logError(QStringLiteral("NOTE record reference %1 not found").arg(xref));
                    continue;
                }
                const QString noteLines = SqliteColumnText(noteQuery, 0);
                const bool separate = sqlite3_column_int(noteQuery, 3) != 0;
                // A change of owner or kind starts a new collection, and so does a separate note.
                // If a person has notes A, B, then separate C, then D, A and B share one row while
                // C and D get one each.
                if (!collecting || separate || p.CodeTag != ownerTag || p.Code != owner || p.Tag != kind) {
                    flush();
                    collecting = true;
                    ownerTag = p.CodeTag;
                    owner = p.Code;
                    kind = p.Tag;
                }
                if (!noteLines.isEmpty())
                    lines << noteLines;
                // In a joined collection the description and privacy of the last note apply to the
                // whole.
                description = SqliteColumnText(noteQuery, 1);
                privacy = sqlite3_column_int(noteQuery, 2);
                // Stored at once, so that the next note of the same owner cannot join it.
                if (separate)
                    flush();
                continue;
            }
            // Any pointer to something other than a note ends the collection.
            flush();
            const qint64 code = m_pointers.TargetCode(p.Target);
            // A negative code means that the target was never resolved. It is reported in the
            // first pass only, since HUSB, WIFE and FAMC pointers come by a second time.
            if (code < 0) {
                if (pass == 1)
                    logError(QStringLiteral("%1 record reference %2 not found")
                                     .arg(m_pointers.TargetTag(p.Target), m_pointers.TargetXref(p.Target)));
                continue;
            }
            if (pass == 1) {
                if (p.Tag == fams) {
                    addLink('P', p.Code, code, double(p.Order), true);
                } else if (p.Tag == chil) {
                    addLink('F', p.Code, code, double(p.Order), true);
                } else if (p.Tag == sour && p.CodeTag == citn) {
                    // A citation whose row was refused gives null here, and its source is passed
                    // over.
                    if (CitationRow *row = citation(p.Code))
                        row->Document = qint32(code);
                } else if (p.Tag == repo) {
                    // The map gives the document's rowid, which the prepared update needs in place
                    // of the code.
                    if (const qint64 *row = m_documentRows.find(p.Code); row && documentRepository) {
                        documentRepository->SetInt(0, code);
                        documentRepository->Exec(*row);
                    }
                }
            } else {
                // HUSB and WIFE of family p.Code name a parent, person code, of the family; the
                // FAMC of person p.Code names family code, which has the person as a child.
                const char type = p.Tag == famc ? 'F' : 'P';
                // Only a link that the first pass did not make is added, and it goes after the
                // others of the same persFam: if their highest order is 20, it gets 30.
                if (!m_linkKeys.contains(m_links, type, code, p.Code))
                    addLink(type, code, p.Code, lastLinkOrder(type, code) + 10, true);
            }
        }
        // The last collection has no pointer after it to end it, so it is stored here.
        flush();
    }
}

// Changes a person's sex both in m_male, which the rest of the check and the family descriptions
// read, and in the person's row.
void Importer::takeSex(qint64 person, bool male)
{
    m_male[person] = male;
    const qint64 *row = m_unsexedRows.find(person);
    // Without a noted row only the map changes.
    if (!row)
        return;
    const WdbResult r = m_ctx.Database.Update(WdbTable::People, *row, {{QStringLiteral("Male"), male}});
    if (!r)
        logError(r.Message);
}

// Leaves each child in one family and, as far as the sexes tell, one parent of each sex per
// family. Links are marked as deleted and not taken out, because large orders and rowids depend on
// their position in the list.
void Importer::checkIntegrity()
{
    std::optional<BusyScope> scope;
    if (m_ctx.Busy)
        scope.emplace(*m_ctx.Busy, int(m_links.size()), QStringLiteral("Checking integrity"), true);
    // In the order of the child-or-marriage index: by type, then by the child (child links) or
    // the family (parent links), then as written.
    std::vector<quint32> order(m_links.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = quint32(i);
    // The sort has to be stable: within a group the link made first comes first, and it is the one
    // that stays. 'F' sorts before 'P', so child links are checked before parent links.
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        return std::tie(m_links[a].Type, m_links[a].ChildMarr) < std::tie(m_links[b].Type, m_links[b].ChildMarr);
    });
    qint64 group = -1;
    // Zero is no link type, so the first link always opens a group.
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
            // A child belongs to one family. If child 5 was linked to family 2 and then to family
            // 9, the link to 9 is the one removed.
            if (!newGroup) {
                link.Deleted = true;
                logError(QStringLiteral("Child [P%1] removed from [F%2]").arg(link.ChildMarr).arg(link.PersFam));
            }
            continue;
        }
        // A person without an entry in m_male counts as one without a record.
        const bool *sex = m_male.find(link.PersFam);
        const bool exists = sex != nullptr;
        if (!exists)
            logError(QStringLiteral("Record for person [P%1] not found").arg(link.PersFam));
        bool male = exists && *sex;
        bool clash = exists && (male ? hasMale : hasFemale);
        if (parents > 0 && clash && !m_sexGiven.contains(link.PersFam)) {
            // A partner whose record gives no sex only took the default one: the partner is the
            // one the family still lacks, and stays in it.
            male = !male;
            clash = false;
            // The new sex is stored at once, so families checked after this one already see it.
            takeSex(link.PersFam, male);
        }
        // The first parent of a family is kept even when the record is missing. It counts as a
        // parent but sets neither flag, so it clashes with nobody.
        if (parents > 0 && (clash || !exists)) {
            link.Deleted = true;
            logError(QStringLiteral("Parent [P%1] removed from [F%2]").arg(link.PersFam).arg(link.ChildMarr));
            continue;
        }
        ++parents;
        if (exists)
            (male ? hasMale : hasFemale) = true;
    }
}

// Must run after checkIntegrity, as it skips deleted links and uses sexes that the check may have
// changed, and before writeLinks, which empties the list.
void Importer::updateDescriptions()
{
    std::optional<BusyScope> scope;
    if (m_ctx.Busy)
        scope.emplace(*m_ctx.Busy, int(m_familyRows.size()), QStringLiteral("Updating descriptions"), true);
    // The people's descriptions were written with their records; a family's follows from them.
    CodeMap<std::pair<qint64, qint64>> couples; // family -> first husband, wife
    for (const LinkRow &link : m_links) {
        const bool *male = link.Deleted || link.Type != 'P' ? nullptr : m_male.find(link.PersFam);
        if (!male)
            continue;
        auto &couple = couples[link.ChildMarr];
        qint64 &slot = *male ? couple.first : couple.second;
        // Zero marks a free place, so the first husband and the first wife in link order are taken
        // and later ones ignored.
        if (slot == 0)
            slot = link.PersFam;
    }
    auto describe = [&](qint64 person) {
        // A missing partner, or one without a description, is shown as "[]".
        const std::optional<QString> description
            = person == 0 ? std::nullopt : personDescription(person);
        return description ? *description : QStringLiteral("[]");
    };
    RowUpdate *writer = m_ctx.Database.UpdateOf(WdbTable::Families, {QStringLiteral("Description")});
    if (!writer)
        return;
    int n = 0;
    bool stopped = false;
    m_familyRows.forEach([&](qint64 code, qint64 rowid) {
        // The walk over the families cannot be broken off from inside, so after a stop the flag
        // makes the remaining calls return at once.
        if (stopped || (scope && (n++ & 1023) == 0 && !scope->step(n))) {
            stopped = true;
            return;
        }
        const auto couple = couples.value(code);
        // The code goes in first and the three texts together in a single call, so a name that
        // happens to contain something like "%3" is not taken for a placeholder.
        const QString description = QStringLiteral("[F%1] - %2 = %3 %4")
                                            .arg(code)
                                            .arg(describe(couple.first), describe(couple.second), m_marriageText.value(code));
        writer->SetText(0, description);
        const WdbResult r = writer->Exec(rowid);
        if (!r)
            logError(r.Message);
    });
}

// The citations, each with its source document and notes, in the order they were made.
void Importer::writeCitations()
{
    // Needs crossReferences to have run, as the documents and notes of the citations come from
    // there.
    RowInsert *writer = m_ctx.Database.InsertInto(
            WdbTable::Sources, {QStringLiteral("Order"), QStringLiteral("RecordType"), QStringLiteral("RecordCode"),
                                QStringLiteral("FieldName"), QStringLiteral("Page"), QStringLiteral("Quay"),
                                QStringLiteral("Document"), QStringLiteral("Notes")});
    if (!writer)
        return;
    static const QString kPerson = QStringLiteral("P"), kFamily = QStringLiteral("F");
    for (size_t i = 0; i < m_citations.size(); ++i) {
        const CitationRow &row = m_citations[i];
        if (!row.Written)
            continue;
        // The number is worked out from the position, just as citation() does in reverse: with a
        // first number of 41, the third row is 43, even if the second was refused.
        writer->SetInt(0, m_firstCitation + qint64(i));
        writer->SetText(1, row.RecordType == 'P' ? kPerson : kFamily);
        writer->SetInt(2, row.RecordCode);
        writer->SetText(3, m_citationFields[row.Field]);
        // Page, certainty, document and notes are set only where the citation has them; a negative
        // Document means that no source was found.
        if (row.HasPage)
            writer->SetText(4, m_citationPages.value(qint64(i)));
        if (row.HasQuay)
            writer->SetInt(5, row.Quay);
        if (row.Document >= 0)
            writer->SetInt(6, row.Document);
        if (const QString notes = m_citationNotes.value(qint64(i)); !notes.isEmpty())
            writer->SetText(7, notes);
        const WdbResult r = writer->Exec();
        if (!r)
            logError(r.Message);
    }
    // The pages and notes are filed by index into the list, so all three are emptied together.
    // From here on citation() finds nothing.
    m_citations = {};
    m_citationPages = {};
    m_citationNotes = {};
}

// The links that the integrity check kept, in their places.
void Importer::writeLinks()
{
    // Runs after checkIntegrity, whose deletion marks decide what is left out.
    WdbResult r;
    sqlite3_stmt *insert = m_ctx.Database.Prepared(
            QStringLiteral("INSERT INTO \"Links\" (rowid, \"RecType\", \"PersFam\", \"ChildMarr\", \"Order\", "
                           "\"Definite\") VALUES (?, ?, ?, ?, ?, ?)"),
            &r);
    if (!insert) {
        logError(r.Message);
        return;
    }
    for (size_t i = 0; i < m_links.size(); ++i) {
        const LinkRow &link = m_links[i];
        if (link.Deleted)
            continue;
        const char type[1] = {link.Type};
        // The rowid follows from the position, and a deleted link leaves a gap: with 100 as the
        // highest rowid in the table and the second of three links deleted, the others get 101 and
        // 103.
        sqlite3_bind_int64(insert, 1, m_linkRowids + qint64(i) + 1);
        // The single character has no terminating zero, so its length is passed. SQLITE_STATIC
        // makes no copy, which works because the array outlives the step below.
        sqlite3_bind_text(insert, 2, type, 1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 3, link.PersFam);
        sqlite3_bind_int64(insert, 4, link.ChildMarr);
        // Looked up by the same index under which addLink filed the order.
        sqlite3_bind_double(insert, 5, link.LargeOrder ? m_largeLinkOrders.at(i) : double(link.Order));
        sqlite3_bind_int(insert, 6, link.Definite ? 1 : 0);
        if (sqlite3_step(insert) != SQLITE_DONE)
            logError(QString::fromUtf8(sqlite3_errmsg(m_ctx.Database.Handle())));
        // The statement must be reset before it can be bound again, also after a failed step. One
        // failed link is logged and does not hold up the rest.
        sqlite3_reset(insert);
    }
    // The key index and the large orders refer to positions in the list, so they are emptied along
    // with it.
    m_links = {};
    m_linkKeys = LinkIndex();
    m_largeLinkOrders = {};
}

} // namespace kinsheet::gedimport
