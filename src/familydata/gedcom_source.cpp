/*
 * Presents the people, families and places of the working database as tblIR, tblMR and tblLR
 * records. The constructor builds the schemas and runs load once, which numbers the places and
 * turns the links into maps in memory. Marriages, children, spouses and parents are answered from
 * those maps, while person and family query the database on demand and take their place ids from
 * the numbering load began. The two lists are built from person and family. Links are not read
 * again, so a change to them after construction does not show.
 */
#include "gedcom_source.h"

#include "base/sqlite_text.h"

#include "gedcom/legacy_date_string.h"
#include "gedcom/working_db.h"

#include <algorithm>
#include <sqlite3.h>

namespace kinsheet {

namespace {

// Dates are stored as blob images. NULL or a value of another type leaves the date as InitDate set
// it.
TGenDate DateOf(sqlite3_stmt *stmt, int i)
{
    TGenDate date;
    InitDate(date);
    if (sqlite3_column_type(stmt, i) == SQLITE_BLOB)
        FromImage(QByteArrayView(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)),
                  date);
    return date;
}

// The person columns as a family file has them.
const QStringList kPersonColumns{"IDIR",   "Surname", "GivenName", "Gender",    "Living",  "Private",
                                 "BirthD", "BirthSD", "IDLRBirth", "ChrisD",    "ChrisSD", "IDLRChris",
                                 "DeathD", "DeathSD", "IDLRDeath", "BuriedD",   "BuriedSD", "IDLRBuried",
                                 "Notes"};
// The order is binding, because family fills its 15 values by position, as person does with the 19
// columns above. Notes has to stay last in both lists: the constructor marks the last column as
// the memo.
const QStringList kFamilyColumns{"IDMR",        "IDIRHusb",      "IDIRWife",    "HusbOrder", "WifeOrder",
                                 "HusbSurname", "HusbGivenName", "WifeSurname", "WifeGivenName",
                                 "MarD",        "MarSD",         "IDLRMar",     "MarEndD",   "Private",
                                 "Notes"};

} // namespace

GedcomFamilySource::GedcomFamilySource(WorkingDatabase &db, QString gedcomPath, CalendarChange calendar)
    : m_db(db), m_path(std::move(gedcomPath)), m_calendar(calendar)
{
    std::vector<bool> personMemo(size_t(kPersonColumns.size()), false);
    personMemo.back() = true;
    std::vector<bool> familyMemo(size_t(kFamilyColumns.size()), false);
    familyMemo.back() = true;
    m_persons = std::make_shared<const TableSchema>(QStringLiteral("tblIR"), kPersonColumns, personMemo);
    m_families = std::make_shared<const TableSchema>(QStringLiteral("tblMR"), kFamilyColumns, familyMemo);
    m_places = std::make_shared<const TableSchema>(QStringLiteral("tblLR"), QStringList{"IDLR", "Location"},
                                                   std::vector<bool>{});
    // The empty place is entered before load runs, so that a missing place gets id 0 and the first
    // real one gets 1.
    m_placeNames << QString();
    m_placeIds.insert(QString(), 0);
    load();
}

GedcomFamilySource::~GedcomFamilySource() = default;

// The next id is the current length of m_placeNames, so id and list index agree; names may be
// appended but not removed or reordered. Matching is exact, so "Paris" and "paris" become two
// places.
qint64 GedcomFamilySource::placeId(const QString &place)
{
    auto it = m_placeIds.constFind(place);
    if (it != m_placeIds.constEnd())
        return *it;
    const qint64 id = m_placeNames.size();
    m_placeNames << place;
    m_placeIds.insert(place, id);
    return id;
}

// The order of the passes matters: the first one fills m_male, which the last one needs to tell
// husbands from wives. With a closed database the maps stay empty and the lookups find nothing.
void GedcomFamilySource::load()
{
    if (!m_db.IsOpen())
        return;
    // Places are numbered as they first appear, people first.
    if (sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT Code, Male, \"Birth place\", \"Christening place\", "
                                                       "\"Death place\", \"Burial place\" FROM People ORDER BY Code"))) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            m_male[sqlite3_column_int64(s, 0)] = sqlite3_column_int(s, 1) != 0;
            // Columns 2 to 5 are the four places. If the first person was born in Paris, has no
            // christening place, died in Lyon and was buried in Paris, then Paris becomes 1, Lyon
            // 2, and the empty place stays 0.
            for (int i = 2; i < 6; ++i)
                placeId(SqliteColumnText(s, i));
        }
    }
    if (sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT \"Marriage place\" FROM Families ORDER BY Code")))
        while (sqlite3_step(s) == SQLITE_ROW)
            placeId(SqliteColumnText(s, 0));
    // The links in their orders: a person's families, a family's children, its parents.
    if (sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT RecType, PersFam, ChildMarr FROM Links "
                                                       "ORDER BY RecType, PersFam, \"Order\", rowid"))) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            // In a "P" link PersFam is a person and ChildMarr a family; in an "F" link PersFam is
            // a family and ChildMarr a child.
            const QString type = SqliteColumnText(s, 0);
            const qint64 persFam = sqlite3_column_int64(s, 1), childMarr = sqlite3_column_int64(s, 2);
            if (type == QLatin1String("P")) {
                auto &list = m_familiesOf[persFam];
                // The order kept is the position in the sorted list, counted from 1, not the
                // stored value: links stored with Order 3 and 7 come out as 1 and 2.
                list.push_back({childMarr, qint64(list.size()) + 1});
            } else if (type == QLatin1String("F")) {
                auto &list = m_childrenOf[persFam];
                list.push_back({childMarr, qint64(list.size()) + 1});
            }
        }
    }
    // Reads the same links from the other end. Since emplace keeps the first entry for a key and
    // rows with the same ChildMarr come by rowid, a child linked to several families gets the one
    // with the lowest rowid as its parents.
    if (sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT RecType, PersFam, ChildMarr FROM Links ORDER BY RecType, ChildMarr, rowid"))) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString type = SqliteColumnText(s, 0);
            const qint64 persFam = sqlite3_column_int64(s, 1), childMarr = sqlite3_column_int64(s, 2);
            if (type == QLatin1String("F")) {
                m_parentFamily.emplace(childMarr, persFam);
            } else if (type == QLatin1String("P")) {
                // A linked person without a row in People has no known sex and fills neither role.
                auto male = m_male.find(persFam);
                if (male == m_male.end())
                    continue;
                (male->second ? m_husband : m_wife).emplace(childMarr, persFam);
            }
        }
    }
}

// SQLITE_STATIC hands over the pointer without a copy, so type must outlive the query; both
// callers pass literals. Several notes become one text, a CR LF between them.
QString GedcomFamilySource::notesOf(const char *type, qint64 code)
{
    sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT Notes FROM Notes WHERE RecordType = ? AND RecordCode = ? ORDER BY rowid"));
    if (!s)
        return {};
    sqlite3_bind_text(s, 1, type, -1, SQLITE_STATIC);
    sqlite3_bind_int64(s, 2, code);
    QStringList notes;
    while (sqlite3_step(s) == SQLITE_ROW)
        notes << SqliteColumnText(s, 0);
    return notes.join(QLatin1String("\r\n"));
}

std::shared_ptr<const TableSchema> GedcomFamilySource::Schema(QStringView table)
{
    if (table.compare(QLatin1String("tblIR"), Qt::CaseInsensitive) == 0)
        return m_persons;
    if (table.compare(QLatin1String("tblMR"), Qt::CaseInsensitive) == 0)
        return m_families;
    if (table.compare(QLatin1String("tblLR"), Qt::CaseInsensitive) == 0)
        return m_places;
    // Tables such as tblAR or tblTR, which templates may refer to, end here, and Record gives an
    // empty record for them.
    return nullptr;
}

// Values are added in the order of kPersonColumns. A code without a row gives an empty record.
FamilyRecord GedcomFamilySource::person(qint64 code)
{
    sqlite3_stmt *s = m_db.Prepared(QStringLiteral(
            "SELECT Code, Surname, Firstnames, Male, \"Birth date~B\", \"Birth place\", \"Christening date~B\", "
            "\"Christening place\", \"Death date~B\", \"Death place\", \"Burial date~B\", \"Burial place\" "
            "FROM People WHERE Code = ?"));
    if (!s)
        return {};
    sqlite3_bind_int64(s, 1, code);
    if (sqlite3_step(s) != SQLITE_ROW)
        return {};
    std::vector<QVariant> v;
    v.reserve(size_t(kPersonColumns.size()));
    v.emplace_back(code);
    v.emplace_back(SqliteColumnText(s, 1));
    v.emplace_back(SqliteColumnText(s, 2));
    // Gender runs opposite to Male: Male 1 gives 0 and Male 0 gives 1.
    v.emplace_back(qint64(sqlite3_column_int(s, 3) != 0 ? 0 : 1));
    v.emplace_back(qint64(0)); // Living: the file does not say
    v.emplace_back(qint64(0)); // Private
    // Dates and places alternate in the query, so i is a date and i + 1 its place, from 4 and 5
    // for the birth to 10 and 11 for the burial. One turn adds the date text, the sort date and
    // the place id, the three columns an event has.
    for (int i = 4; i < 12; i += 2) {
        const TGenDate date = DateOf(s, i);
        v.emplace_back(ToLegacyDateString(date, m_calendar));
        v.emplace_back(ToLegacySortDate(date, m_calendar));
        v.emplace_back(placeId(SqliteColumnText(s, i + 1)));
    }
    // Column values cannot be read after the reset; what is needed from the row is in v by now.
    sqlite3_reset(s);
    v.emplace_back(notesOf("P", code));
    return FamilyRecord(m_persons, std::move(v));
}

std::pair<QString, QString> GedcomFamilySource::nameOf(qint64 code)
{
    // FindSpouse gives 0 for a missing spouse, which yields two empty names here without a query.
    if (code <= 0)
        return {};
    sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT Surname, Firstnames FROM People WHERE Code = ?"));
    if (!s)
        return {};
    sqlite3_bind_int64(s, 1, code);
    std::pair<QString, QString> name;
    if (sqlite3_step(s) == SQLITE_ROW)
        name = {SqliteColumnText(s, 0), SqliteColumnText(s, 1)};
    sqlite3_reset(s);
    return name;
}

FamilyRecord GedcomFamilySource::family(qint64 code)
{
    sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT Code, \"Marriage date~B\", \"Marriage place\", \"Divorce date~B\" "
                                                   "FROM Families WHERE Code = ?"));
    if (!s)
        return {};
    sqlite3_bind_int64(s, 1, code);
    if (sqlite3_step(s) != SQLITE_ROW)
        return {};
    // Dates and place are taken out of the row before the reset, and the helpers below then run
    // queries of their own.
    const TGenDate married = DateOf(s, 1), divorced = DateOf(s, 3);
    const QString place = SqliteColumnText(s, 2);
    sqlite3_reset(s);
    const qint64 husband = FindSpouse(code, true), wife = FindSpouse(code, false);
    // Finds the position of this family among the spouse's own: if person 7 has families 12 and 9
    // in that order, family 9 gets 2. The result is 0 when the family is not in the list. For an
    // id not yet in m_familiesOf the lookup adds an empty list, which Marriages answers just like
    // a missing entry.
    auto orderIn = [&](qint64 spouse) -> qint64 {
        for (const OrderedId &f : m_familiesOf[spouse])
            if (f.Id == code)
                return f.Order;
        return 0;
    };
    const auto [husbandSurname, husbandGiven] = nameOf(husband);
    const auto [wifeSurname, wifeGiven] = nameOf(wife);
    // Must match kFamilyColumns position by position. The divorce date goes into MarEndD as text
    // alone, as there is no column for its sort date.
    std::vector<QVariant> v{code,
                            husband,
                            wife,
                            orderIn(husband),
                            orderIn(wife),
                            husbandSurname,
                            husbandGiven,
                            wifeSurname,
                            wifeGiven,
                            ToLegacyDateString(married, m_calendar),
                            ToLegacySortDate(married, m_calendar),
                            placeId(place),
                            ToLegacyDateString(divorced, m_calendar),
                            qint64(0),
                            notesOf("F", code)};
    return FamilyRecord(m_families, std::move(v));
}

FamilyRecord GedcomFamilySource::Record(QStringView table, qint64 id)
{
    if (table.compare(QLatin1String("tblIR"), Qt::CaseInsensitive) == 0)
        return person(id);
    if (table.compare(QLatin1String("tblMR"), Qt::CaseInsensitive) == 0)
        return family(id);
    // Id 0 is valid and gives a record with an empty Location. The bounds are tested because a
    // QStringList must not be indexed outside its range.
    if (table.compare(QLatin1String("tblLR"), Qt::CaseInsensitive) == 0 && id >= 0 && id < m_placeNames.size())
        return FamilyRecord(m_places, {id, m_placeNames[id]});
    return {};
}

// The flag is ignored, since m_familiesOf holds a person's families whatever the sex.
std::vector<OrderedId> GedcomFamilySource::Marriages(qint64 person, bool)
{
    auto it = m_familiesOf.find(person);
    return it == m_familiesOf.end() ? std::vector<OrderedId>() : it->second;
}

std::vector<OrderedId> GedcomFamilySource::Children(qint64 marriage)
{
    auto it = m_childrenOf.find(marriage);
    return it == m_childrenOf.end() ? std::vector<OrderedId>() : it->second;
}

// A result of 0 means that no such spouse is linked, which family passes on to nameOf and into the
// record.
qint64 GedcomFamilySource::FindSpouse(qint64 marriage, bool husband)
{
    const auto &map = husband ? m_husband : m_wife;
    auto it = map.find(marriage);
    return it == map.end() ? 0 : it->second;
}

qint64 GedcomFamilySource::FindParentFamily(qint64 person)
{
    auto it = m_parentFamily.find(person);
    return it == m_parentFamily.end() ? 0 : it->second;
}

// Counts the list that Children returns, so the two agree.
int GedcomFamilySource::CountChildren(qint64 marriage)
{
    auto it = m_childrenOf.find(marriage);
    return it == m_childrenOf.end() ? 0 : int(it->second.size());
}

bool GedcomFamilySource::IsPrivateRecord(qint64, QStringView, bool)
{
    return false; // an imported file marks nothing private
}

// Gives no events for any owner, so callers see an empty list rather than an error.
std::vector<qint64> GedcomFamilySource::Events(OwnerKind, qint64, bool)
{
    return {};
}

std::vector<PictureRow> GedcomFamilySource::Pictures(OwnerKind, qint64)
{
    return {};
}

std::vector<PersonListRow> GedcomFamilySource::PersonList(PersonSort sort)
{
    std::vector<PersonListRow> rows;
    sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT Code FROM People WHERE Code > 0 ORDER BY Code"));
    // The codes are read to the end before person is called, so this statement is no longer being
    // stepped while person runs its own queries. If the statement could not be prepared, the list
    // stays empty.
    std::vector<qint64> codes;
    while (s && sqlite3_step(s) == SQLITE_ROW)
        codes.push_back(sqlite3_column_int64(s, 0));
    for (qint64 code : codes) {
        const FamilyRecord p = person(code);
        // The record holds the birth place as an id; value turns it back into the name and gives
        // an empty string for an id outside the list.
        rows.push_back({code, p.Text(u"Surname"), p.Text(u"GivenName"), p.Text(u"BirthD"),
                        m_placeNames.value(p.Int(u"IDLRBirth")), p.Text(u"ChrisD"), p.Int(u"BirthSD"), p.Int(u"ChrisSD")});
    }
    SortPersonList(rows, sort);
    return rows;
}

// Works like PersonList, with the codes first and then one record per family. Building a record
// takes up to four queries: the family row, a name for each linked spouse, and the notes.
std::vector<FamilyListRow> GedcomFamilySource::FamilyList(FamilySort sort)
{
    std::vector<FamilyListRow> rows;
    sqlite3_stmt *s = m_db.Prepared(QStringLiteral("SELECT Code FROM Families WHERE Code > 0 ORDER BY Code"));
    std::vector<qint64> codes;
    while (s && sqlite3_step(s) == SQLITE_ROW)
        codes.push_back(sqlite3_column_int64(s, 0));
    for (qint64 code : codes) {
        const FamilyRecord f = family(code);
        rows.push_back({code, f.Text(u"HusbSurname"), f.Text(u"HusbGivenName"), f.Text(u"WifeSurname"),
                        f.Text(u"WifeGivenName"), f.Text(u"MarD"), m_placeNames.value(f.Int(u"IDLRMar")),
                        f.Int(u"MarSD")});
    }
    // Rows arrive here in code order, and the sort asked for is applied to the whole list at the
    // end.
    SortFamilyList(rows, sort);
    return rows;
}

} // namespace kinsheet
