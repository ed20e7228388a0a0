// The working database that GEDCOM imports fill: one SQLite file in the working folder with the
// thirteen tables of the record routines and the three temporary tables of an import, their
// fields, indexes and date companions, user-defined fields, code numbers and row writers.
#pragma once

#include "gedcom/dates.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kinsheet {

// The thirteen standard tables in creation order, then the temporary tables of an import.
enum class WdbTable : quint8 {
    People,
    Aliases,
    Families,
    Links,
    Sources,
    Documents,
    Repositories,
    Pictures,
    Objects,
    Notes,
    UFields,
    Layers,
    PLayers,
    Temp1,
    Temp2,
    Temp3,
};
inline constexpr int kStandardTableCount = 13;
inline constexpr int kWdbTableCount = 16;
inline constexpr int kStandardPersonFields = 39;
inline constexpr int kStandardFamilyFields = 24;
inline constexpr int kMaxUserFieldName = 23;
inline constexpr int kMaxUserTextLength = 255;

// The table's name in the database file ("People", "Temp1", ...).
QString TableName(WdbTable table);
std::optional<WdbTable> TableFromName(QStringView name);

enum class FieldType : quint8 {
    String, // Size characters
    Integer, // 32 bits
    SmallInt, // 16 bits
    Boolean,
    Date, // only there for its type: the value lives in the "~D", "~J" and "~B" companions
    Float,
    Bytes, // Size bytes
    AutoInc,
    Blob,
    Memo,
    Graphic,
};

struct FieldDef
{
    QString Name;
    FieldType Type = FieldType::String;
    int Size = 0; // characters of a string, bytes of a bytes field; 0 for every other type
    bool operator==(const FieldDef &) const = default;
};

struct IndexDef
{
    QString Name; // Primary, IdxSurname, ...
    QString Fields; // field names separated by ";"
    bool Primary = false; // the primary index is also unique
    bool Unique = false;
    bool NoCase = false; // text fields compare without regard to case
    bool operator==(const IndexDef &) const = default;
};

struct TableDef
{
    QString Name;
    QString Description;
    double UserVersion = 3.0;
    QList<FieldDef> Fields;
    QList<IndexDef> Indexes;
};

// The layout a table is created with, before any user-defined field.
const TableDef &TableDefinition(WdbTable table);

// A date as the working database keeps it: the record and its display text.
struct DateValue
{
    TGenDate Date;
    QString Text; // kept in "~D"
    bool operator==(const DateValue &) const = default;
};
// The date with its text in the display format, a phrase without its apostrophe.
DateValue MakeDateValue(const TGenDate &date, const DateSettings &display);

// What a field holds. Null is the monostate; an empty text or byte array is written as null.
using FieldValue
    = std::variant<std::monostate, bool, qint64, double, QString, QByteArray, DateValue>;
struct NamedValue
{
    QString Field;
    FieldValue Value;
};
using FieldValues = std::vector<NamedValue>;

struct WdbResult
{
    enum Status : quint8 { Ok, KeyViolation, Failed };
    Status State = Ok;
    QString Message; // the engine's or the writer's message; empty on success

    explicit operator bool() const { return State == Ok; }
    static WdbResult Error(QString message, Status state = Failed) { return {state, message}; }
};

enum class RecordKind : quint8 { Person, Family }; // "P" and "F" in UFields and citations

struct UserField
{
    QString Name;
    bool IsDate = false;
    int Length = 0; // characters of a text field, 1 to 255
    QString Tag1, Tag2, Tag3; // the GEDCOM tag path the field is filled from, outermost first
    bool operator==(const UserField &) const = default;
};

enum class UserFieldFault : quint8 {
    None,
    EmptyName,
    NameTooLong, // more than 23 characters
    FirstCharacter, // code 64 or below
    ContainsTilde,
    ControlCharacter,
    NameExists, // a field of the table, compared without regard to case
    BadLength, // a text field of other than 1 to 255 characters
};

class WorkingDatabase;

// A prepared insert or update of a fixed list of fields, kept by the database between rows. The
// setters take each value to the field's type (a text longer than its string field is cut, a
// number outside a 16- or 32-bit field is refused); the first refusal is reported by Exec and
// the row is not written. Exec clears every value, so a field left unset is written as null.
class RowWriter
{
public:
    ~RowWriter();
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    int FieldCount() const { return int(m_slots.size()); }
    const FieldDef &Field(int slot) const { return m_slots[size_t(slot)].def; }

    void SetNull(int slot);
    void SetInt(int slot, qint64 value);
    void SetReal(int slot, double value);
    void SetBool(int slot, bool value);
    void SetText(int slot, QStringView value);
    void SetBytes(int slot, QByteArrayView value);
    // The slot of a date field writes its "~D" text, "~J" day number (null for a phrase) and
    // "~B" image; the date field itself stays null.
    void SetDate(int slot, const DateValue &value);
    void Set(int slot, const FieldValue &value);

protected:
    struct Slot
    {
        FieldDef def;
        int param = 0; // first parameter; a date slot has three
        std::string text;
        QByteArray bytes;
    };
    RowWriter(WorkingDatabase &db, WdbTable table, sqlite3_stmt *statement,
              std::vector<Slot> fieldSlots);
    bool valid(int slot);
    void refuse(int slot, const QString &why);
    void bindText(Slot &slot, int param, QStringView text, qsizetype maxUnits);
    void bindInt(Slot &slot, int param, qint64 value);
    WdbResult abandon();
    WdbResult step();

    WorkingDatabase &m_db;
    WdbTable m_table;
    sqlite3_stmt *m_statement;
    std::vector<Slot> m_slots;
    QString m_refusal;
    int m_countedSlot = -1; // the caller's slot of an insert's counted field
    std::optional<qint64> m_countedValue; // what the caller gave it
    friend class WorkingDatabase;
};

// Inserts rows. A counted field (an auto-increment field, or the citation number) that is left
// null gets its number here: the counter's next value, or one more than the largest number.
class RowInsert final : public RowWriter
{
public:
    WdbResult Exec(qint64 *rowid = nullptr);

private:
    RowInsert(WorkingDatabase &db, WdbTable table, sqlite3_stmt *statement,
              std::vector<Slot> fieldSlots)
        : RowWriter(db, table, statement, std::move(fieldSlots))
    {
    }
    FieldDef m_counted; // an empty name: the table has no counted field
    int m_countedParam = 0;
    friend class WorkingDatabase;
};

// Updates the row with the given rowid.
class RowUpdate final : public RowWriter
{
public:
    WdbResult Exec(qint64 rowid);

private:
    RowUpdate(WorkingDatabase &db, WdbTable table, sqlite3_stmt *statement,
              std::vector<Slot> fieldSlots)
        : RowWriter(db, table, statement, std::move(fieldSlots))
    {
    }
    friend class WorkingDatabase;
};

class WorkingDatabase
{
public:
    WorkingDatabase();
    ~WorkingDatabase();
    WorkingDatabase(const WorkingDatabase &) = delete;
    WorkingDatabase &operator=(const WorkingDatabase &) = delete;

    // The database file and the picture folder of a working folder.
    static QString DatabaseFile(const QString &folder);
    static QString PicturesFolder(const QString &folder);
    // A table or field name quoted for SQL text.
    static QString Quote(QStringView name);

    // Opens the database of the folder, making the folder, its "Pictures" subfolder and the
    // file when missing, and creates the standard tables when People does not exist. A file
    // that is not a readable database is left as it is and reported with the engine's message;
    // the database then stays closed.
    WdbResult Open(const QString &folder);
    // An open transaction is rolled back.
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const QString &Folder() const { return m_folder; }

    bool TableExists(WdbTable table);
    // Creates those of the thirteen tables that do not exist, in their order.
    WdbResult Create();
    // Empties People, Families, Notes, Pictures, Links, Aliases, Repositories, Sources and
    // Documents and deletes the files (not the subfolders) of the "Pictures" subfolder.
    // UFields, Layers, PLayers and Objects keep their rows and user-defined fields stay.
    WdbResult Empty();

    // The temporary tables of an import: made afresh (an existing one is dropped first) and
    // dropped at its end.
    WdbResult CreateImportTables();
    WdbResult DropImportTables();

    // Drops the indexes of a table that only order its rows (the unique ones stay, as they
    // refuse duplicate keys), so that a bulk of rows goes in without keeping them up to date.
    // With uniqueKept false the unique ones go too, for a writer that refuses duplicates itself.
    WdbResult SuspendIndexes(WdbTable table, bool uniqueKept = true);
    // Makes every index of the layouts that is missing from an existing table. Open does this
    // too, so a session that ended before restoring leaves no table without its indexes.
    WdbResult RestoreIndexes();

    // The tables in the file, standard ones in their order, any others after them by name.
    QStringList Tables();
    // The fields in order; empty when the table does not exist.
    QList<FieldDef> Fields(WdbTable table);
    std::optional<FieldDef> Field(WdbTable table, QStringView name);
    bool IsDateField(WdbTable table, QStringView name);
    QList<IndexDef> Indexes(WdbTable table);
    // The ORDER BY terms that read a table in the order of one of its indexes; empty when the
    // table has no such index.
    QString IndexOrder(WdbTable table, QStringView index, bool descending = false);
    QString Description(WdbTable table);
    double UserVersion(WdbTable table);
    qint64 RowCount(WdbTable table);

    // One more than the largest Code (Order for Sources), 1 for an empty table; 0 for a table
    // that is not numbered that way. The table is only read.
    qint64 NextCode(WdbTable table);

    // The fields of People or Families after their standard ones whose names contain no "~",
    // each with the tag path of its UFields row.
    QList<UserField> UserFields(RecordKind kind);
    UserFieldFault CheckUserFieldName(RecordKind kind, QStringView name);
    // Adds the field after the existing ones (a date field with its three companions) and its
    // UFields row.
    WdbResult AddUserField(RecordKind kind, const UserField &field);
    // Removes the field, its companions, its UFields row and the citations of that record kind
    // that name it.
    WdbResult DeleteUserField(RecordKind kind, const QString &name);
    // Renames the field and gives it the new type in its place: a text field's values are cut
    // to the new length, a date keeps its values, a change between text and date clears them.
    // The UFields row follows, and so do the citations of that record kind when the name changes.
    WdbResult ChangeUserField(RecordKind kind, const QString &name, const UserField &changed);

    // Writers for a list of fields, kept until a table layout changes (user-defined fields,
    // import tables), a transaction is rolled back or the database closes; null with the
    // reason in error when a field is unknown or named twice.
    RowInsert *InsertInto(WdbTable table, const QStringList &fields, WdbResult *error = nullptr);
    RowUpdate *UpdateOf(WdbTable table, const QStringList &fields, WdbResult *error = nullptr);
    WdbResult Insert(WdbTable table, const FieldValues &values, qint64 *rowid = nullptr);
    WdbResult Update(WdbTable table, qint64 rowid, const FieldValues &values);
    WdbResult DeleteRow(WdbTable table, qint64 rowid);
    // A date field gives its DateValue, null when it has no image.
    FieldValue Value(WdbTable table, qint64 rowid, QStringView field);
    // The first row, in storage order, whose fields equal the values (text compared exactly);
    // -1 when there is none.
    qint64 FindRow(WdbTable table, const FieldValues &key);

    // An import runs in one transaction. A bulk one does not wait for the disk at its commit or
    // when pages spill from the cache: a crash of the program still leaves the file whole, as
    // the journal is written before the file is; only a failure of the system before the disk
    // has caught up can cost the file, and it holds nothing that its GEDCOM file does not.
    WdbResult Begin(bool bulk = false);
    WdbResult Commit();
    WdbResult Rollback();
    bool InTransaction() const;

    // Whether a write found the disk full (or the file at its size limit) since the flag was
    // last cleared; an import stops at it and gives the room back.
    bool DiskFull() const { return m_diskFull; }
    void ClearDiskFull() { m_diskFull = false; }
    // The bytes the database file takes, its pages counted (the pages of an open transaction
    // included).
    qint64 FileBytes();
    // Rebuilds the file without its free pages; it needs little room when the tables are empty.
    WdbResult Compact();

    // A cached statement for the passes that read in index order, reset and without bindings;
    // null with the reason in error when the text does not prepare. Counters of numbered
    // fields assume that rows are inserted through the writers.
    sqlite3_stmt *Prepared(const QString &sql, WdbResult *error = nullptr);
    WdbResult Exec(const QString &sql);
    sqlite3 *Handle() const { return m_db; }

private:
    WdbResult lastError() const;
    // A new statement the caller owns; null with the reason in error.
    sqlite3_stmt *prepareNew(const QString &sql, WdbResult *error);
    WdbResult notOpen() const;
    UserFieldFault checkName(RecordKind kind, QStringView name, QStringView except);
    std::optional<FieldDef> userField(RecordKind kind, QStringView name);
    WdbResult writeFieldMap(RecordKind kind, const QString &oldName, const UserField &field);
    void forgetCounters() { m_nextAuto.fill(0); }
    WdbResult createTable(const TableDef &def);
    WdbResult createIndex(const TableDef &def, const IndexDef &index);
    // The import's temporary tables dropped, and made afresh when create is set.
    WdbResult replaceImportTables(bool create);
    WdbResult dropTable(WdbTable table);
    void layoutChanged();
    void resetStatements();
    void endBulk();
    class SortSettings;
    WdbResult deleteEmptiedRows();
    WdbResult rewriteWithoutEmptiedRows();
    // The value of a pragma that reads as one number; 0 when it cannot be read.
    qint64 pragmaValue(const char *name);
    WdbResult restructure(WdbTable table, const QList<FieldDef> &fields,
                          const QStringList &sources);
    FieldDef countedField(WdbTable table);
    std::optional<qint64> nextCounted(WdbTable table, const FieldDef &field);
    void noteCounted(WdbTable table, const FieldDef &field, qint64 value);
    std::vector<RowWriter::Slot> slotsFor(WdbTable table, const QStringList &fields,
                                          WdbResult *error);

    sqlite3 *m_db = nullptr;
    QString m_folder;
    QHash<QString, sqlite3_stmt *> m_statements;
    std::unordered_map<QString, std::unique_ptr<RowInsert>> m_inserts;
    // The writers Insert found for a table and list of field names, by a hash of both, so that a
    // row of values finds its writer without its names being joined into a key.
    struct ValuesInsert
    {
        WdbTable Table;
        QStringList Fields;
        RowInsert *Writer;
    };
    std::unordered_multimap<size_t, ValuesInsert> m_valuesInserts;
    std::unordered_map<QString, std::unique_ptr<RowUpdate>> m_updates;
    std::array<std::optional<QList<FieldDef>>, kWdbTableCount> m_fields;
    std::array<qint64, kWdbTableCount> m_nextAuto {}; // 0: not read yet
    bool m_bulk = false; // a bulk transaction is open
    mutable bool m_diskFull = false;
    // Notes a full disk in the result code of a failed call.
    void noteFailure(int rc) const;
    friend class RowWriter;
    friend class RowInsert;
    friend class RowUpdate;
    friend class WdbSavepoint;
};

// The data folder of the Fernhollow genealogy program as its registry value names it, with a
// trailing separator on request, or the parent folder of that path. There is no registry on
// this platform, so both are always empty.
QString FernhollowDatabaseFolder(bool trailingSeparator);
QString FernhollowParentFolder(bool trailingSeparator);
// How both forms shape a value read from the registry; empty stays empty.
QString FolderFromRegistryValue(const QString &value, bool trailingSeparator);
QString ParentFromRegistryValue(const QString &value, bool trailingSeparator);

enum class ShellFolder : quint8 { ApplicationData, PersonalDocuments };
// The shell folder followed by "/", the name and "/", made when create is set; empty when the
// shell folder is not known.
QString SpecialFolder(ShellFolder folder, const QString &name, bool create);

} // namespace kinsheet
