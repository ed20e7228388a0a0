// The user-defined fields of People and Families: their names, their UFields rows and the
// rebuilt table that adds, removes or changes one.
#include "working_db_internal.h"

#include <QChar>
#include <sqlite3.h>

#include <algorithm>

namespace kinsheet {

using namespace wdb_internal;

namespace {

// The code for a record kind as stored in the RecType field of UFields and the RecordType field of
// Sources. The same codes must be used for writing and searching, or rows will not be found.
QString recType(RecordKind kind)
{
    return kind == RecordKind::Person ? QStringLiteral("P") : QStringLiteral("F");
}

WdbTable tableOf(RecordKind kind)
{
    return kind == RecordKind::Person ? WdbTable::People : WdbTable::Families;
}

// Also the index of the first user-defined field in Fields(), which relies on the standard fields
// coming first there.
int standardFieldCount(RecordKind kind)
{
    return kind == RecordKind::Person ? kStandardPersonFields : kStandardFamilyFields;
}

QString faultText(UserFieldFault fault, const QString &name)
{
    switch (fault) {
    case UserFieldFault::None:
        return {};
    case UserFieldFault::EmptyName:
        return QStringLiteral("A field name is required");
    case UserFieldFault::FirstCharacter:
        return QStringLiteral("Field name %1 must start with a letter").arg(name);
    case UserFieldFault::ContainsTilde:
        return QStringLiteral("Field name %1 must not contain \"~\"").arg(name);
    case UserFieldFault::ControlCharacter:
        return QStringLiteral("Field name %1 contains a control character").arg(name);
    case UserFieldFault::NameTooLong:
        return QStringLiteral("Field name %1 is longer than %2 characters")
            .arg(name)
            .arg(kMaxUserFieldName);
    case UserFieldFault::NameExists:
        return QStringLiteral("Field %1 already exists").arg(name);
    case UserFieldFault::BadLength:
        return QStringLiteral("The length of field %1 must be 1 to %2")
            .arg(name)
            .arg(kMaxUserTextLength);
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return {};
}

} // namespace

// ---- User-defined fields -------------------------------------------------------------------

UserFieldFault WorkingDatabase::checkName(RecordKind kind, QStringView name, QStringView except)
{
    // The tests return the first fault found. This one must come first, because front() below
    // needs at least one character.
    if (name.isEmpty())
        return UserFieldFault::EmptyName;
    // Compares the code of the first character: '7' is 55 and is refused, 'A' is 65 and passes.
    if (name.front().unicode() <= 64)
        return UserFieldFault::FirstCharacter;
    // The tilde is kept for internal names: the field lists below skip columns containing it, and
    // restructure adds "~new" to the name of its temporary table.
    if (name.contains(QLatin1Char('~')))
        return UserFieldFault::ContainsTilde;
    if (std::any_of(name.begin(), name.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return UserFieldFault::ControlCharacter;
    if (name.size() > kMaxUserFieldName)
        return UserFieldFault::NameTooLong;
    // A field being changed would otherwise collide with itself. With except "Nick", the names
    // "Nick" and "NICK" pass, while the name of a different existing field is still refused.
    const bool renamingItself = !except.isEmpty() && name.compare(except, Qt::CaseInsensitive) == 0;
    if (!renamingItself && Field(tableOf(kind), name))
        return UserFieldFault::NameExists;
    return UserFieldFault::None;
}

UserFieldFault WorkingDatabase::CheckUserFieldName(RecordKind kind, QStringView name)
{
    return checkName(kind, name, {});
}

// Starting after the standard fields means that a standard field is never returned, so it can be
// neither deleted nor changed through this lookup. The definition carries the stored spelling,
// which can differ in case from the name asked for.
std::optional<FieldDef> WorkingDatabase::userField(RecordKind kind, QStringView name)
{
    const QList<FieldDef> fields = Fields(tableOf(kind));
    for (qsizetype i = standardFieldCount(kind); i < fields.size(); ++i) {
        if (!fields[i].Name.contains(QLatin1Char('~'))
            && name.compare(fields[i].Name, Qt::CaseInsensitive) == 0)
            return fields[i];
    }
    return std::nullopt;
}

QList<UserField> WorkingDatabase::UserFields(RecordKind kind)
{
    QList<UserField> result;
    const QList<FieldDef> fields = Fields(tableOf(kind));
    for (qsizetype i = standardFieldCount(kind); i < fields.size(); ++i) {
        const FieldDef &f = fields[i];
        // The companion columns of a date are part of that date and are not listed as fields of
        // their own.
        if (f.Name.contains(QLatin1Char('~')))
            continue;
        UserField u;
        u.Name = f.Name;
        u.IsDate = f.Type == FieldType::Date;
        // A length has meaning only for text; a date reports 0.
        u.Length = f.Type == FieldType::String ? f.Size : 0;
        const qint64 row = FindRow(
            WdbTable::UFields,
            {{QStringLiteral("RecType"), recType(kind)}, {QStringLiteral("FieldName"), f.Name}});
        // A field without a UFields row is still listed, with its three tags empty.
        if (row >= 0) {
            const auto text = [&](const char *field) {
                const FieldValue v = Value(WdbTable::UFields, row, QString::fromLatin1(field));
                const QString *t = std::get_if<QString>(&v);
                // A NULL column comes back as an empty value holding no string, and is turned into
                // an empty tag here.
                return t ? *t : QString();
            };
            u.Tag1 = text("GEDTag1");
            u.Tag2 = text("GEDTag2");
            u.Tag3 = text("GEDTag3");
        }
        result.append(u);
    }
    return result;
}

// Replaces the UFields row of oldName (if any) by the row of the field.
WdbResult WorkingDatabase::writeFieldMap(RecordKind kind, const QString &oldName,
                                         const UserField &field)
{
    // When a field is added, oldName is its own name, so a row left under that name is replaced
    // and not doubled. In a change it is the former name, which is how the row follows a rename.
    const qint64 row = FindRow(
        WdbTable::UFields,
        {{QStringLiteral("RecType"), recType(kind)}, {QStringLiteral("FieldName"), oldName}});
    if (row >= 0) {
        // If the old row cannot be deleted, the new one is not inserted. The callers run this
        // inside a savepoint, so the two steps stand or fall together.
        const WdbResult r = DeleteRow(WdbTable::UFields, row);
        if (!r)
            return r;
    }
    return Insert(WdbTable::UFields,
                  {{QStringLiteral("RecType"), recType(kind)},
                   {QStringLiteral("FieldName"), field.Name},
                   {QStringLiteral("GEDTag1"), field.Tag1},
                   {QStringLiteral("GEDTag2"), field.Tag2},
                   {QStringLiteral("GEDTag3"), field.Tag3},
                   {QStringLiteral("PrivacyLevel"), qint64(0)}});
}

// Everything is checked before the table is touched, so a refused name or length leaves the
// database as it was.
WdbResult WorkingDatabase::AddUserField(RecordKind kind, const UserField &field)
{
    if (!m_db)
        return notOpen();
    UserFieldFault fault = checkName(kind, field.Name, {});
    // The length of a date field is not looked at, so callers may leave it at any value.
    if (fault == UserFieldFault::None && !field.IsDate
        && (field.Length < 1 || field.Length > kMaxUserTextLength))
        fault = UserFieldFault::BadLength;
    if (fault != UserFieldFault::None)
        return WdbResult::Error(faultText(fault, field.Name));
    QList<FieldDef> added;
    if (field.IsDate)
        appendDateFields(added, field.Name);
    else
        added.append({field.Name, FieldType::String, field.Length});
    // Called before the columns are added and again afterwards, even if adding one failed, and
    // ahead of the UFields work in writeFieldMap.
    layoutChanged();
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    // SQLite adds one column per ALTER TABLE, so a date needs several statements. After the first
    // failure the rest are skipped and the error is carried to the end.
    for (const FieldDef &f : added) {
        if (r)
            r = Exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(Quote(TableName(tableOf(kind))), Quote(f.Name), sqlType(f)));
    }
    layoutChanged();
    if (r)
        r = writeFieldMap(kind, field.Name, field);
    // The savepoint is released only when both the columns and the UFields row were written.
    if (r)
        r = savepoint.release();
    return r;
}

// Builds a new table with the given fields, copies the rows and puts it in place of the old one.
// Expression i in sources fills field i, so both lists must have the same length and order. It
// opens no savepoint itself: callers must hold one, because a failure can come after the old table
// is dropped.
WdbResult WorkingDatabase::restructure(WdbTable table, const QList<FieldDef> &fields,
                                       const QStringList &sources)
{
    const QString name = TableName(table);
    const QString rebuilt = name + QStringLiteral("~new");
    QStringList indexSql;
    // Dropping a table drops its indexes, so their SQL is saved first. Indexes that SQLite makes
    // itself for a constraint have no SQL and are left out, as they cannot be created by a
    // statement.
    if (sqlite3_stmt *s = Prepared(
            QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1"
                           " AND sql IS NOT NULL ORDER BY rowid"))) {
        std::string buffer;
        bindUtf8(s, 1, name, buffer);
        while (sqlite3_step(s) == SQLITE_ROW)
            indexSql.append(SqliteColumnText(s, 0));
        sqlite3_reset(s);
    }
    layoutChanged();
    QStringList columns, targets;
    for (const FieldDef &f : fields) {
        columns.append(Quote(f.Name) + QLatin1Char(' ') + sqlType(f));
        targets.append(Quote(f.Name));
    }
    // A table with the temporary name would make the CREATE below fail.
    WdbResult r = Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Quote(rebuilt)));
    if (r)
        r = Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(rebuilt), columns.join(u", ")));
    // Rows keep their rowids, so that a caller's current row stays current.
    if (r)
        r = Exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4")
                     .arg(Quote(rebuilt), targets.join(u", "), sources.join(u", "), Quote(name)));
    // The old table has to go before the rename, since its name must be free. By now its rows have
    // been copied.
    if (r)
        r = Exec(QStringLiteral("DROP TABLE %1").arg(Quote(name)));
    if (r)
        r = Exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quote(rebuilt), Quote(name)));
    // The saved statements name the table by its usual name, so they can run only after the
    // rename.
    for (const QString &sql : std::as_const(indexSql)) {
        if (r)
            r = Exec(sql);
    }
    layoutChanged();
    return r;
}

WdbResult WorkingDatabase::DeleteUserField(RecordKind kind, const QString &name)
{
    if (!m_db)
        return notOpen();
    const std::optional<FieldDef> field = userField(kind, name);
    if (!field)
        return WdbResult::Error(QStringLiteral("No user-defined field %1").arg(name));
    const WdbTable table = tableOf(kind);
    // The stored spelling is used from here on, because the comparisons of column names below are
    // exact while the lookup ignored case.
    const QString actual = field->Name;
    QList<FieldDef> kept;
    QStringList sources;
    for (const FieldDef &f : Fields(table)) {
        // A text field loses one column. A date field loses four: itself and its D, J and B
        // companions.
        const bool gone = f.Name == actual
            || (field->Type == FieldType::Date
                && (f.Name == companion(actual, 'D') || f.Name == companion(actual, 'J')
                    || f.Name == companion(actual, 'B')));
        if (!gone) {
            kept.append(f);
            sources.append(Quote(f.Name));
        }
    }
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    if (r)
        r = restructure(table, kept, sources);
    // Both tables refer to a field by record kind and name. The citations attached to the field
    // are deleted with it, so that they do not point to a field that is gone.
    for (const WdbTable t : {WdbTable::UFields, WdbTable::Sources}) {
        if (!r)
            break;
        // The two tables name their record kind column differently.
        const char *kindField = t == WdbTable::UFields ? "RecType" : "RecordType";
        sqlite3_stmt *s
            = Prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1 AND \"FieldName\" = ?2")
                           .arg(Quote(TableName(t)), Quote(QString::fromLatin1(kindField))),
                       &r);
        if (!s)
            break;
        std::string k, n;
        bindUtf8(s, 1, recType(kind), k);
        bindUtf8(s, 2, actual, n);
        if (sqlite3_step(s) != SQLITE_DONE)
            r = lastError();
        sqlite3_reset(s);
    }
    // A failure in any step above leaves r false, so the release is skipped.
    if (r)
        r = savepoint.release();
    return r;
}

// Changes name, type, length and tags in one go by rebuilding the table, even when only a tag
// differs. The field keeps its place among the columns.
WdbResult WorkingDatabase::ChangeUserField(RecordKind kind, const QString &name,
                                           const UserField &changed)
{
    if (!m_db)
        return notOpen();
    const std::optional<FieldDef> old = userField(kind, name);
    if (!old)
        return WdbResult::Error(QStringLiteral("No user-defined field %1").arg(name));
    const QString actual = old->Name;
    // The present name is passed as the exception, so a change that keeps the name or alters only
    // its case is not refused as a duplicate.
    UserFieldFault fault = checkName(kind, changed.Name, actual);
    if (fault == UserFieldFault::None && !changed.IsDate
        && (changed.Length < 1 || changed.Length > kMaxUserTextLength))
        fault = UserFieldFault::BadLength;
    if (fault != UserFieldFault::None)
        return WdbResult::Error(faultText(fault, changed.Name));
    const bool wasDate = old->Type == FieldType::Date;
    const WdbTable table = tableOf(kind);
    QList<FieldDef> fields;
    QStringList sources;
    for (const FieldDef &f : Fields(table)) {
        // The old companions are dropped as they come up. If the field stays a date, new ones are
        // added together with the field itself further down.
        if (wasDate
            && (f.Name == companion(actual, 'D') || f.Name == companion(actual, 'J')
                || f.Name == companion(actual, 'B')))
            continue;
        if (f.Name != actual) {
            fields.append(f);
            sources.append(Quote(f.Name));
            continue;
        }
        if (changed.IsDate) {
            appendDateFields(fields, changed.Name);
            // The zero stands for the field itself. The order must match the one in which
            // appendDateFields adds its columns, as restructure pairs them by position. A former
            // text field has no date to carry over, so its four columns start as NULL.
            for (const char suffix : {'\0', 'D', 'J', 'B'}) {
                sources.append(!wasDate ? QStringLiteral("NULL")
                                        : Quote(suffix ? companion(actual, suffix) : actual));
            }
        } else {
            fields.append({changed.Name, FieldType::String, changed.Length});
            // Text is cut to the new length: with length 4, "Margaret" becomes "Marg". A date
            // turned into text starts empty and its old content is not converted.
            sources.append(
                wasDate
                    ? QStringLiteral("NULL")
                    : QStringLiteral("substr(%1, 1, %2)").arg(Quote(actual)).arg(changed.Length));
        }
    }
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    if (r)
        r = restructure(table, fields, sources);
    if (r)
        r = writeFieldMap(kind, actual, changed);
    // Citations refer to the field by name and must follow a rename. The comparison is exact, so a
    // change of case alone updates them too.
    if (r && changed.Name != actual) {
        sqlite3_stmt *s = Prepared(
            QStringLiteral("UPDATE \"Sources\" SET \"FieldName\" = ?1 WHERE \"RecordType\" = ?2"
                           " AND \"FieldName\" = ?3"),
            &r);
        if (s) {
            // The strings are declared ahead of the step because SQLITE_STATIC makes SQLite read
            // the name from this memory without copying it.
            std::string n, k, o;
            encodeUtf8(changed.Name, 30, n);
            sqlite3_bind_text(s, 1, n.data(), int(n.size()), SQLITE_STATIC);
            bindUtf8(s, 2, recType(kind), k);
            bindUtf8(s, 3, actual, o);
            if (sqlite3_step(s) != SQLITE_DONE)
                r = lastError();
            sqlite3_reset(s);
        }
    }
    if (r)
        r = savepoint.release();
    return r;
}

} // namespace kinsheet
