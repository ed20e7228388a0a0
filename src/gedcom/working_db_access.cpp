// Rows through the working database: the counters of numbered fields, the row writers it keeps,
// and single rows inserted, updated, deleted, read and found.
#include "working_db_internal.h"

#include <QChar>
#include <sqlite3.h>

#include <algorithm>

namespace kinsheet {

using namespace wdb_internal;

namespace {

// Joins the table number and the field names with the unit separator 0x1f, so neighbouring names
// cannot run together. Order and spelling count: ("A", "B") and ("B", "A") get separate writers,
// as they must, because callers set values by position.
QString cacheKey(WdbTable table, const QStringList &fields)
{
    return QString::number(int(table)) + QChar(0x1f) + fields.join(QChar(0x1f));
}

} // namespace

// ---- Counted fields ------------------------------------------------------------------------

FieldDef WorkingDatabase::countedField(WdbTable table)
{
    // Sources has its counter in an ordinary Integer field, so the search for an AutoInc field
    // below would not find it.
    if (table == WdbTable::Sources)
        return FieldDef {QStringLiteral("Order"), FieldType::Integer, 0};
    for (const FieldDef &f : Fields(table)) {
        if (f.Type == FieldType::AutoInc)
            return f;
    }
    // A definition with an empty name means the table has no counted field; InsertInto tests for
    // that before it adds a column.
    return {};
}

// An auto-increment field counts on from the largest value in the table as it was first read
// in this session, so numbers of deleted rows are not given again; a citation takes one more
// than the largest number at the time.
std::optional<qint64> WorkingDatabase::nextCounted(WdbTable table, const FieldDef &field)
{
    // Sources is asked afresh each time and bypasses m_nextAuto.
    if (table == WdbTable::Sources)
        return NextCode(table);
    // Zero in m_nextAuto means the table has not been read yet. The number is returned without
    // being advanced; noteCounted moves it on, so two calls with no noteCounted between them give
    // the same number.
    qint64 &next = m_nextAuto[size_t(table)];
    if (next == 0) {
        sqlite3_stmt *s = Prepared(QStringLiteral("SELECT max(%1) FROM %2")
                                       .arg(Quote(field.Name), Quote(TableName(table))));
        if (!s || sqlite3_step(s) != SQLITE_ROW)
            return std::nullopt;
        // max() over an empty table is NULL, which SQLite reads as 0, so the first number is 1.
        // With 41 as the largest value, the next is 42.
        next = sqlite3_column_int64(s, 0) + 1;
        sqlite3_reset(s);
    }
    return next;
}

// Keeps the counter ahead of a value given for the field: with 42 next, a value of 100 moves it to
// 101, while 7 leaves it at 42.
void WorkingDatabase::noteCounted(WdbTable table, const FieldDef &field, qint64 value)
{
    qint64 &next = m_nextAuto[size_t(table)];
    // Nothing is done while the counter is still 0, because the max() query in nextCounted will
    // later read the table for itself. The Order field of Sources is of type Integer and so is
    // passed over as well.
    if (field.Type == FieldType::AutoInc && next != 0)
        next = qMax(next, value + 1);
}

// ---- Rows ----------------------------------------------------------------------------------

std::vector<RowWriter::Slot> WorkingDatabase::slotsFor(WdbTable table, const QStringList &fields,
                                                       WdbResult *error)
{
    // Resolves each name to its definition and first parameter number. An empty result can mean a
    // fault or simply an empty field list, so callers must judge by the error and not by the size.
    std::vector<RowWriter::Slot> fieldSlots;
    int param = 1;
    for (const QString &name : fields) {
        const std::optional<FieldDef> f = Field(table, name);
        QString why;
        // The tests run in this order because the later ones use the definition found. Duplicates
        // are compared by the resolved name, so two spellings that resolve to one field are
        // refused too.
        if (!f)
            why = QStringLiteral("Field '%1' not found in %2").arg(name, TableName(table));
        else if (std::any_of(fieldSlots.begin(), fieldSlots.end(),
                             [&f](const RowWriter::Slot &s) { return s.def.Name == f->Name; }))
            why = QStringLiteral("Field '%1' named twice").arg(name);
        else if (f->Type == FieldType::Date
                 && (!Field(table, companion(f->Name, 'D'))
                     || !Field(table, companion(f->Name, 'J'))
                     || !Field(table, companion(f->Name, 'B'))))
            why = QStringLiteral("Date field '%1' lacks its companions").arg(name);
        if (!why.isEmpty()) {
            if (error)
                *error = WdbResult::Error(why);
            return {};
        }
        RowWriter::Slot slot;
        slot.def = *f;
        slot.param = param;
        // A date takes three parameters, one for each companion column that slotColumns lists. A
        // string, a date and another string therefore start at parameters 1, 2 and 5.
        param += f->Type == FieldType::Date ? 3 : 1;
        fieldSlots.push_back(std::move(slot));
    }
    return fieldSlots;
}

namespace {

// The columns a slot writes: a date field's three companions, otherwise the field itself.
QStringList slotColumns(const FieldDef &f)
{
    // The order D, J, B here fixes which of a date's three parameters belongs to which column, so
    // it must agree with the code that binds them.
    if (f.Type != FieldType::Date)
        return {WorkingDatabase::Quote(f.Name)};
    return {WorkingDatabase::Quote(companion(f.Name, 'D')),
            WorkingDatabase::Quote(companion(f.Name, 'J')),
            WorkingDatabase::Quote(companion(f.Name, 'B'))};
}

} // namespace

// Returns the kept writer for this table and field list, or builds one on first use. The writer
// belongs to m_inserts, and callers get a bare pointer they must not delete. On failure the result
// is null and nothing is kept.
RowInsert *WorkingDatabase::InsertInto(WdbTable table, const QStringList &fields, WdbResult *error)
{
    if (!m_db) {
        if (error)
            *error = notOpen();
        return nullptr;
    }
    const QString key = cacheKey(table, fields);
    if (auto found = m_inserts.find(key); found != m_inserts.end())
        return found->second.get();
    WdbResult why;
    std::vector<RowWriter::Slot> fieldSlots = slotsFor(table, fields, &why);
    if (!why) {
        if (error)
            *error = why;
        return nullptr;
    }
    QStringList columns;
    // Stays -1 when the caller did not name the counted field; otherwise it is the index of that
    // field in the caller's list.
    int countedSlot = -1;
    const FieldDef counted = countedField(table);
    for (size_t i = 0; i < fieldSlots.size(); ++i) {
        columns += slotColumns(fieldSlots[i].def);
        if (!counted.Name.isEmpty() && fieldSlots[i].def.Name == counted.Name)
            countedSlot = int(i);
    }
    int countedParam = countedSlot >= 0 ? fieldSlots[size_t(countedSlot)].param : 0;
    // The counted column is added last, so its parameter number equals the column count and the
    // callers' own slots keep theirs. With a string and a date given there are four columns, and
    // the counter becomes column and parameter 5.
    if (!counted.Name.isEmpty() && countedSlot < 0) {
        columns.append(Quote(counted.Name));
        countedParam = int(columns.size());
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    // SQL does not accept an empty column list, so a table with no counted field and no given
    // fields needs the DEFAULT VALUES form.
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quote(TableName(table)))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(Quote(TableName(table)), columns.join(u", "), marks.join(u", "));
    sqlite3_stmt *s = prepareNew(sql, error);
    if (!s)
        return nullptr;
    std::unique_ptr<RowInsert> writer(new RowInsert(*this, table, s, std::move(fieldSlots)));
    writer->m_countedSlot = countedSlot;
    writer->m_counted = counted;
    writer->m_countedParam = countedParam;
    // The pointer is taken before the writer is moved into the map, since the move leaves the
    // local one null.
    RowInsert *result = writer.get();
    m_inserts.emplace(key, std::move(writer));
    return result;
}

// Works like InsertInto, with its own cache. The rowid is the last parameter, after those of the
// assignments: for a string and a date it is number 5.
RowUpdate *WorkingDatabase::UpdateOf(WdbTable table, const QStringList &fields, WdbResult *error)
{
    if (!m_db) {
        if (error)
            *error = notOpen();
        return nullptr;
    }
    const QString key = cacheKey(table, fields);
    if (auto found = m_updates.find(key); found != m_updates.end())
        return found->second.get();
    WdbResult why;
    std::vector<RowWriter::Slot> fieldSlots = slotsFor(table, fields, &why);
    // An empty list is refused, as UPDATE needs at least one assignment. In that case slotsFor
    // reports success, so the message has to be made here.
    if (!why || fieldSlots.empty()) {
        if (error)
            *error = why ? WdbResult::Error(QStringLiteral("No fields to update")) : why;
        return nullptr;
    }
    QStringList assignments;
    for (const RowWriter::Slot &slot : fieldSlots) {
        for (const QString &column : slotColumns(slot.def))
            assignments.append(column + QStringLiteral(" = ?"));
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(Quote(TableName(table)), assignments.join(u", "));
    sqlite3_stmt *s = prepareNew(sql, error);
    if (!s)
        return nullptr;
    std::unique_ptr<RowUpdate> writer(new RowUpdate(*this, table, s, std::move(fieldSlots)));
    RowUpdate *result = writer.get();
    m_updates.emplace(key, std::move(writer));
    return result;
}

namespace {

QStringList fieldNames(const FieldValues &values)
{
    QStringList names;
    names.reserve(qsizetype(values.size()));
    for (const NamedValue &v : values)
        names.append(v.Field);
    return names;
}

} // namespace

// Finds the writer by a hash of the table and field names, which spares building the text key of
// InsertInto for each row.
WdbResult WorkingDatabase::Insert(WdbTable table, const FieldValues &values, qint64 *rowid)
{
    size_t hash = qHash(int(table));
    for (const NamedValue &v : values)
        hash = qHashMulti(hash, v.Field);
    // The hash only narrows the search. Different field lists can share one, so table, count and
    // each name in order are compared before a writer is used.
    const auto sameFields = [&](const ValuesInsert &known) {
        if (known.Table != table || size_t(known.Fields.size()) != values.size())
            return false;
        for (size_t i = 0; i < values.size(); ++i)
            if (known.Fields[qsizetype(i)] != values[i].Field)
                return false;
        return true;
    };
    RowInsert *writer = nullptr;
    for (auto [at, end] = m_valuesInserts.equal_range(hash); at != end && !writer; ++at)
        if (sameFields(at->second))
            writer = at->second.Writer;
    WdbResult r;
    if (!writer) {
        QStringList fields = fieldNames(values);
        writer = InsertInto(table, fields, &r);
        if (!writer)
            return r;
        // This entry holds a bare pointer to a writer owned by m_inserts, so it must not outlive
        // the entry there.
        m_valuesInserts.emplace(hash, ValuesInsert {table, std::move(fields), writer});
    }
    // The writer's slots were built from these names in this order, so value i belongs to slot i.
    for (size_t i = 0; i < values.size(); ++i)
        writer->Set(int(i), values[i].Value);
    return writer->Exec(rowid);
}

WdbResult WorkingDatabase::Update(WdbTable table, qint64 rowid, const FieldValues &values)
{
    WdbResult r;
    RowUpdate *writer = UpdateOf(table, fieldNames(values), &r);
    if (!writer)
        return r;
    for (size_t i = 0; i < values.size(); ++i)
        writer->Set(int(i), values[i].Value);
    return writer->Exec(rowid);
}

WdbResult WorkingDatabase::DeleteRow(WdbTable table, qint64 rowid)
{
    WdbResult r;
    sqlite3_stmt *s = Prepared(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(Quote(TableName(table))), &r);
    if (!s)
        return r;
    sqlite3_bind_int64(s, 1, rowid);
    const int rc = sqlite3_step(s);
    // A rowid that does not exist also ends in SQLITE_DONE, so deleting an absent row counts as
    // success. The error is read before the reset, while it still belongs to this step.
    r = rc == SQLITE_DONE ? WdbResult() : lastError();
    sqlite3_reset(s);
    return r;
}

// Reads one field of one row. An unknown field, a missing row, a NULL and a failed statement all
// give an empty value, so the caller cannot tell them apart.
FieldValue WorkingDatabase::Value(WdbTable table, qint64 rowid, QStringView field)
{
    const std::optional<FieldDef> f = Field(table, field);
    if (!f)
        return {};
    const bool date = f->Type == FieldType::Date;
    // A date is rebuilt from its text (D) and its binary image (B); the J companion is not needed
    // for reading.
    const QString columns = date
        ? Quote(companion(f->Name, 'D')) + QStringLiteral(", ") + Quote(companion(f->Name, 'B'))
        : Quote(f->Name);
    sqlite3_stmt *s = Prepared(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(columns, Quote(TableName(table))));
    if (!s)
        return {};
    sqlite3_bind_int64(s, 1, rowid);
    FieldValue value;
    if (sqlite3_step(s) == SQLITE_ROW) {
        if (date) {
            const auto *image = static_cast<const char *>(sqlite3_column_blob(s, 1));
            DateValue d;
            // The image decides: when it is missing or cannot be decoded the result stays empty,
            // even if the D column holds text.
            if (image && FromImage(QByteArrayView(image, sqlite3_column_bytes(s, 1)), d.Date)) {
                d.Text = SqliteColumnText(s, 0);
                value = d;
            }
        } else {
            // SQLite can store a type other than the declared one, so the stored type of this cell
            // chooses the result. The field definition is consulted only to turn an integer into a
            // boolean.
            switch (sqlite3_column_type(s, 0)) {
            case SQLITE_INTEGER:
                if (f->Type == FieldType::Boolean)
                    value = sqlite3_column_int64(s, 0) != 0;
                else
                    value = qint64(sqlite3_column_int64(s, 0));
                break;
            case SQLITE_FLOAT:
                value = sqlite3_column_double(s, 0);
                break;
            case SQLITE_TEXT:
                value = SqliteColumnText(s, 0);
                break;
            case SQLITE_BLOB:
                // The constructor copies the bytes, which is needed because SQLite's pointer is no
                // longer valid after the reset below.
                value = QByteArray(static_cast<const char *>(sqlite3_column_blob(s, 0)),
                                   sqlite3_column_bytes(s, 0));
                break;
            default:
                break;
            }
        }
    }
    sqlite3_reset(s);
    return value;
}

// Returns the lowest rowid whose fields match all the given values, or -1 if there is none or the
// search fails. An empty key has no WHERE part and so gives the first row of the table.
qint64 WorkingDatabase::FindRow(WdbTable table, const FieldValues &key)
{
    QStringList terms;
    std::vector<FieldDef> defs;
    for (const NamedValue &v : key) {
        const std::optional<FieldDef> f = Field(table, v.Field);
        // A date is spread over companion columns and cannot be compared by a single term, so a
        // key that contains one finds nothing.
        if (!f || f->Type == FieldType::Date)
            return -1;
        // IS matches NULL with NULL where = would not, so an empty value in the key finds rows in
        // which the field is empty.
        terms.append(Quote(f->Name) + QStringLiteral(" IS ?"));
        defs.push_back(*f);
    }
    const QString where
        = terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(u" AND ");
    sqlite3_stmt *s = Prepared(QStringLiteral("SELECT rowid FROM %1%2 ORDER BY rowid LIMIT 1")
                                   .arg(Quote(TableName(table)), where));
    if (!s)
        return -1;
    // Sized once before the loop: the strings are bound by address with SQLITE_STATIC, and growing
    // the vector later could move them.
    std::vector<std::string> texts(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        const int param = int(i) + 1;
        const FieldValue &v = key[i].Value;
        if (const auto *b = std::get_if<bool>(&v))
            sqlite3_bind_int(s, param, *b ? 1 : 0);
        else if (const auto *n = std::get_if<qint64>(&v))
            sqlite3_bind_int64(s, param, *n);
        else if (const auto *d = std::get_if<double>(&v))
            sqlite3_bind_double(s, param, *d);
        else if (const auto *t = std::get_if<QString>(&v)) {
            // Compared as it would have been stored: cut to the field's size, empty as null.
            encodeUtf8(*t, defs[i].Type == FieldType::String ? defs[i].Size : -1, texts[i]);
            // An empty text stays unbound, and an unbound parameter is NULL.
            if (!texts[i].empty())
                sqlite3_bind_text(s, param, texts[i].data(), int(texts[i].size()), SQLITE_STATIC);
        } else if (const auto *bytes = std::get_if<QByteArray>(&v)) {
            if (!bytes->isEmpty())
                sqlite3_bind_blob(s, param, bytes->constData(), int(bytes->size()),
                                  SQLITE_TRANSIENT);
        }
    }
    const qint64 rowid = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_reset(s);
    // A reset keeps the bindings. Clearing them lets go of the addresses in texts before it is
    // destroyed, and keeps an old value from filling a parameter that the next search leaves
    // unbound.
    sqlite3_clear_bindings(s);
    return rowid;
}

} // namespace kinsheet
