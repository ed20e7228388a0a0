// The read-only connection to one Legacy family file: its snapshot opened as SQLite, the named
// table cursors with seeks by index key and stepping both ways, the file's version and default
// media folder, the folder placeholders of picture paths and the record look-ups of the chart
// builders. It is the family source of a Legacy family file.
#pragma once

#include "family_source.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;
class SnapshotCache;

// The cursors of a connection. The first four are opened with every connection; the others
// with the chart tables.
enum class LegacyCursor {
    Header, // tblHR, storage order
    RetrievePerson, // tblIR by IDIR
    RetrieveFamily, // tblMR by IDMR
    RetrieveEvent, // tblER by IDER
    Pictures, // tblBR by IDIROrder
    PicturePaths, // tblBP by IDBP
    ChildLinksByMarriage, // tblCR by IDMROrder
    ChildLinksByPerson, // tblCR by IDIR
    MarriagesByHusband, // tblMR by IDIRHusbOrder
    MarriagesByWife, // tblMR by IDIRWifeOrder
    MarriagesById, // tblMR by IDMR
    Events, // tblER by IDIROrder before version 8, else by IDER
    EventLinks, // tblEX by IDIROrder, version 8 on
    EventTypes, // tblET by IDET
    Locations, // tblLR by IDLR
    Addresses, // tblAR by IDAR
    Temples, // tblTR by IDTR
    MarriageStatus, // tblMS by IDMS
    OwnerPersons, // tblIR by ID (record marks of events)
    OwnerFamilies, // tblMR by ID
};
inline constexpr int LegacyCursorCount = int(LegacyCursor::OwnerFamilies) + 1;

// A key value of an index, ordered as SQLite orders values: NULL, then numbers, then text.
struct KeyValue
{
    enum Kind : unsigned char { Null, Integer, Real, Text } kind = Null;
    qint64 i = 0;
    double d = 0;
    QString s;

    KeyValue() = default;
    KeyValue(qint64 v) : kind(Integer), i(v) { }
    KeyValue(int v) : kind(Integer), i(v) { }
    KeyValue(double v) : kind(Real), d(v) { }
    KeyValue(QString v) : kind(Text), s(std::move(v)) { }
};
int CompareKeys(const KeyValue &a, const KeyValue &b);

// A cursor over one table in the order of one of its indexes (keys, then storage order), or in
// storage order without an index. Positioned on a row or at an end.
class TableCursor
{
public:
    TableCursor(sqlite3 *db, QString table, QString index, QStringList keyColumns,
                std::shared_ptr<const TableSchema> schema);
    ~TableCursor();
    TableCursor(const TableCursor &) = delete;
    TableCursor &operator=(const TableCursor &) = delete;

    const QString &Table() const { return m_table; }
    const QString &Index() const { return m_index; }
    const QStringList &KeyColumns() const { return m_keys; }
    const std::shared_ptr<const TableSchema> &Schema() const { return m_schema; }
    qsizetype RowCount();

    // Moves to the first row whose leading key columns equal the values (fewer values than
    // key columns compare only those); false and at the end when there is none.
    bool Seek(std::initializer_list<KeyValue> key);
    bool Seek(const std::vector<KeyValue> &key);
    // Moves to the last row whose key is below the values; false and before the start when none.
    bool SeekBefore(const std::vector<KeyValue> &key);
    bool First();
    bool Last();
    bool Next();
    bool Prior();
    bool Eof() const { return m_pos >= qsizetype(m_rows.size()); }
    bool Bof() const { return m_pos < 0; }
    bool OnRow() const { return !Eof() && !Bof(); }

    // Fields of the current row; null, empty or fallback when off a row or without the column.
    QVariant Value(QStringView column);
    QString Text(QStringView column);
    qint64 Int(QStringView column, qint64 fallback = 0);
    // A copy of the current row; not found when off a row.
    FamilyRecord Record();

private:
    bool load();
    bool fetch();
    qsizetype lowerBound(const std::vector<KeyValue> &key);
    QVariant column(int index);
    const KeyValue *keyValue(int column) const;
    sqlite3_stmt *columnQuery(int column);

    sqlite3 *m_db;
    QString m_table, m_index;
    QStringList m_keys;
    std::shared_ptr<const TableSchema> m_schema;
    bool m_loaded = false;
    std::vector<qint64> m_rows; // rowids in index order
    std::vector<KeyValue> m_keyValues; // m_rows.size() x key count
    qsizetype m_pos = 0;
    std::vector<int> m_keyColumn; // per schema column: its place in the key, or -1
    sqlite3_stmt *m_rowQuery = nullptr;
    qint64 m_fetched = -1; // rowid the statement is on
    // One statement per column read on its own, so that reading one field does not decode the
    // whole row (a row can hold long memos).
    std::vector<sqlite3_stmt *> m_columnQueries;
};

// The user's shell folders that picture paths may name.
struct ShellFolders
{
    QString Documents, Pictures, Desktop;
    static ShellFolders FromSystem(); // XDG folders; empty where there is none
};

class LegacyConnection final : public FamilySource
{
public:
    // The snapshot cache makes and keeps the snapshots; the presenter (may be null) shows the
    // failure messages with the tables' texts.
    LegacyConnection(SnapshotCache &cache, const MessageTables &tables,
                     MessagePresenter *presenter = nullptr, ShellFolders folders = ShellFolders::FromSystem());
    ~LegacyConnection() override;

    // Opens or keeps the connection to the family file and opens the cursors: the header,
    // person, marriage and event cursors always, the others with chartTables. quiet suppresses
    // only the message for a file that cannot be opened at all. A cursor once open stays open.
    bool OpenLegacyDatabase(const QString &path, bool chartTables, bool quiet,
                            BusyMonitor *busy = nullptr);
    // Opens an existing snapshot directly (tools and measurements); familyFile is what the
    // connection then reports as its file.
    bool OpenSnapshot(const QString &snapshotPath, const QString &familyFile, bool chartTables);
    void Close();

    const QString &CurrentFamilyFile() const { return m_currentFile; }
    bool IsOpen() const { return !m_currentFile.isEmpty(); }
    const QString &VersionText() const { return m_versionText; }
    const QString &DefaultMediaFolder() const { return m_defaultMediaFolder; }
    // The root person chosen last; -1 after another family file was opened.
    qint64 LastRootPerson = -1;
    // Called when a different family file replaces the open one (the previous import is then
    // forgotten).
    std::function<void()> OnFamilyFileChanged;

    // The cursor, or null when it is not open.
    TableCursor *Cursor(LegacyCursor which);
    // The IDIR (or, for a marriage, IDMR) of the row whose ID is id, as events of version 8 name
    // their owner; -1 when there is none.
    qint64 OwnerKey(bool marriage, qint64 id);
    // Where the connection's messages go (null: nowhere), for work that reports failures itself.
    MessagePresenter *Presenter() const { return m_presenter; }
    void SetPresenter(MessagePresenter *presenter) { m_presenter = presenter; }
    // The tables of the open snapshot, spelt as in the family file.
    const QStringList &Tables() const { return m_tableNames; }
    // Rows of a table; -1 when there is no such table.
    qint64 RowCount(const QString &table);

    // A stored picture folder with its placeholders replaced.
    QString ExpandPicturePath(const QString &storedFolder) const;

    // FamilySource
    QString Path() const override { return m_currentFile; }
    int LegacyVersion() const override { return m_version; }
    qint64 PersonCount() override { return RowCount(QStringLiteral("tblIR")); }
    std::shared_ptr<const TableSchema> Schema(QStringView table) override;
    FamilyRecord Record(QStringView table, qint64 id) override;
    std::vector<OrderedId> Marriages(qint64 person, bool asWife) override;
    std::vector<OrderedId> Children(qint64 marriage) override;
    qint64 FindSpouse(qint64 marriage, bool husband) override;
    qint64 FindParentFamily(qint64 person) override;
    int CountChildren(qint64 marriage) override;
    bool IsPrivateRecord(qint64 id, QStringView table, bool includePrivate) override;
    std::vector<qint64> Events(OwnerKind owner, qint64 id, bool includePrivate) override;
    std::vector<PictureRow> Pictures(OwnerKind owner, qint64 id) override;
    std::vector<PersonListRow> PersonList(PersonSort sort) override;
    std::vector<FamilyListRow> FamilyList(FamilySort sort) override;

    // The version number a version setting stands for: its whole leading number ("10.0" is 10),
    // 0 when it does not start with a digit.
    static int VersionNumber(const QString &setting);
    // The tables a snapshot of a family file must copy.
    static const QStringList &SnapshotTables();

private:
    bool openDatabase(const QString &snapshotPath);
    bool openCursors(bool chartTables);
    bool openCursor(LegacyCursor which);
    void readHeader();
    // The file was read and is no Legacy family file (reason: what was wrong, may be empty).
    void reportInvalid(const QString &path, const QString &reason = {});
    // The file could not be read, or its snapshot not made: the system's reason, not a verdict
    // on the file.
    void reportUnreadable(const QString &path, const QString &reason);
    TableCursor *lookupCursor(QStringView table);

    SnapshotCache &m_cache;
    const MessageTables &m_messages;
    MessagePresenter *m_presenter;
    ShellFolders m_folders;

    sqlite3 *m_db = nullptr;
    QString m_currentFile, m_canonicalFile;
    qint64 m_sourceSize = -1, m_sourceModified = -1;
    QByteArray m_sourceFingerprint;
    QStringList m_tableNames;
    QString m_versionText = QStringLiteral("0");
    int m_version = 0;
    QString m_defaultMediaFolder;
    bool m_headerRead = false;
    std::array<std::unique_ptr<TableCursor>, LegacyCursorCount> m_cursors;
    QHash<QString, std::shared_ptr<const TableSchema>> m_schemas; // lower-case table name
    // Records of the small look-up tables (places, temples, ...), read once each.
    QHash<QString, QHash<qint64, FamilyRecord>> m_lookupCache;
    // The record of the person, marriage and event tables read last.
    struct LastRecord
    {
        const TableCursor *Cursor = nullptr;
        qint64 Id = 0;
        FamilyRecord Record;
    };
    std::array<LastRecord, 3> m_lastRecords;
};

} // namespace kinsheet
