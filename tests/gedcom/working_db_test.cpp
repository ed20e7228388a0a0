// The working database: its tables, fields and indexes as stored, emptying, code numbers, date
// companions, user-defined fields, the bounds of the row writers, damaged files and the folders.
#include "gedcom/working_db.h"
#include "gedcom/working_db_internal.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <random>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <tuple>

using namespace kinsheet;

namespace {

// Gives an empty QString for a null, a number, bytes or a date, where std::get would throw on the
// wrong alternative. A comparison with a non-empty text then fails with a readable message, but
// the result cannot tell null from empty; isNull() is for that.
QString text(const FieldValue &v)
{
    const QString *t = std::get_if<QString>(&v);
    return t ? *t : QString();
}

bool isNull(const FieldValue &v)
{
    return std::holds_alternative<std::monostate>(v);
}

// Returns an optional so that a missing value and a stored 0 stay apart: the check of PrivacyLevel
// against 0 fails on a null instead of passing. Only a qint64 counts; a bool or a text holding
// digits gives nullopt as well.
std::optional<qint64> integer(const FieldValue &v)
{
    const qint64 *n = std::get_if<qint64>(&v);
    return n ? std::optional<qint64>(*n) : std::nullopt;
}

// Keeps the order of the list, which the user field tests rely on: they skip the 39 standard
// People fields with mid(39) and compare the rest by position.
QStringList fieldNames(const QList<FieldDef> &fields)
{
    QStringList names;
    for (const FieldDef &f : fields)
        names.append(f.Name);
    return names;
}

// The first column of every row of a query, as text.
QStringList column(WorkingDatabase &db, const QString &sql)
{
    QStringList values;
    WdbResult r;
    sqlite3_stmt *s = db.Prepared(sql, &r);
    // A non-fatal check followed by an explicit return, because the ASSERT macros of GoogleTest
    // can only be used in functions returning void. A query that does not prepare yields an empty
    // list and a failure carrying the engine's message.
    EXPECT_NE(s, nullptr) << qPrintable(sql) << ": " << qPrintable(r.Message);
    if (!s)
        return values;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        // Null gets a visible mark so that it does not compare equal to an empty text.
        values.append(t ? QString::fromUtf8(t) : QStringLiteral("<null>"));
    }
    // The statement came from Prepared and stays with the database, so it is reset for its next
    // use and not finalized here.
    sqlite3_reset(s);
    return values;
}

// Reads the bytes as UTF-8, so that an escape pair such as "\xc3\x98" becomes the one letter Ø.
// QString::fromLatin1 would turn the same two bytes into two characters, and the length and case
// folding checks would test something else.
QString str(const char *s)
{
    return QString::fromUtf8(s);
}

// Gives a test a newly made database in a temporary folder of its own. The aliases below are all
// this one class under several names, so the tests are grouped by topic without separate fixtures;
// a change here reaches all of them.
class WorkingDbFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can take an
        // open database for granted.
        ASSERT_TRUE(m_dir.isValid());
        const WdbResult r = m_db.Open(folder());
        ASSERT_TRUE(r) << qPrintable(r.Message);
    }
    // Lies one level below the temporary folder and is not made by the fixture, so Open has to
    // create it.
    QString folder() const { return m_dir.filePath(QStringLiteral("Kinsheet_Temp")); }

    // Returns the rowid by which Value, Update and DeleteRow find the row again. It starts at -1,
    // and a refused insert is reported without ending the test, so tests that expect a refusal
    // call m_db.Insert directly instead.
    qint64 insert(WdbTable table, const FieldValues &values)
    {
        qint64 rowid = -1;
        const WdbResult r = m_db.Insert(table, values, &rowid);
        EXPECT_TRUE(r) << qPrintable(TableName(table)) << ": " << qPrintable(r.Message);
        return rowid;
    }

    // Declared before the database, and so destroyed after it: the connection is closed before the
    // folder with its file is removed.
    QTemporaryDir m_dir;
    WorkingDatabase m_db;
};

using WorkingDbCreate = WorkingDbFixture;
using WorkingDbLayout = WorkingDbFixture;
using WorkingDbEmpty = WorkingDbFixture;
using WorkingDbNextCode = WorkingDbFixture;
using WorkingDbDates = WorkingDbFixture;
using WorkingDbUserFields = WorkingDbFixture;
using WorkingDbWriters = WorkingDbFixture;
using WorkingDbIndexes = WorkingDbFixture;
using WorkingDbImportTables = WorkingDbFixture;
using WorkingDbTransactions = WorkingDbFixture;

// Compared as a list with Tables(), so the order counts. It does not follow the order in which the
// tables were made: after People and Layers have been dropped and made again, the same list is
// still expected. The three import tables follow these names when present.
const QStringList kStandardTables
    = {"People",   "Aliases", "Families", "Links",   "Sources", "Documents", "Repositories",
       "Pictures", "Objects", "Notes",    "UFields", "Layers",  "PLayers"};

} // namespace

TEST_F(WorkingDbCreate, MakesThirteenTablesInOneFile)
{
    EXPECT_EQ(m_db.Tables(), kStandardTables);
    EXPECT_TRUE(QFileInfo(WorkingDatabase::DatabaseFile(folder())).isFile());
    EXPECT_TRUE(QFileInfo(WorkingDatabase::PicturesFolder(folder())).isDir());
    // The counts include the "~D", "~J" and "~B" companions of the date fields. User fields come
    // after the standard ones, which is why other tests expect 43 fields after adding one date
    // field (39 + 4) and look for new names from position 39 on.
    EXPECT_EQ(m_db.Fields(WdbTable::People).size(), 39);
    EXPECT_EQ(m_db.Fields(WdbTable::Families).size(), 24);
    EXPECT_EQ(m_db.Description(WdbTable::People), QStringLiteral("FHPro People"));
    EXPECT_EQ(m_db.Description(WdbTable::Links), QStringLiteral("FHPro People/Family links"));
    EXPECT_EQ(m_db.Description(WdbTable::PLayers), QStringLiteral("FHPro Person Layers"));
    // The version is kept for each table, not for the file as a whole: the standard tables answer
    // 3.0, the import table Temp2 answers 1.0 while it exists and 0.0 once it is dropped.
    for (int t = 0; t < kStandardTableCount; ++t)
        EXPECT_EQ(m_db.UserVersion(WdbTable(t)), 3.0) << qPrintable(TableName(WdbTable(t)));
}

// The working database holds the family data of every import: the user's alone, whatever the
// umask, its journal included.
TEST(WorkingDbModes, FolderAndFilesAreTheUsersAlone)
{
    QTemporaryDir dir;
    // With a umask of 022 a plain creation would give 0755 for folders and 0644 for files, so the
    // modes checked below can only come from code that narrows them. The umask belongs to the
    // whole process; it is put back before the first assertion that could leave the test early.
    const mode_t saved = ::umask(022);
    // Neither "data" nor the folder in it exists yet, so Open has to make the whole path.
    const QString folder = dir.filePath(QStringLiteral("data/Kinsheet_Temp"));
    WorkingDatabase db;
    const WdbResult r = db.Open(folder);
    ::umask(saved);
    ASSERT_TRUE(r) << qPrintable(r.Message);
    ASSERT_TRUE(db.Empty());
    // The mask drops the file type bits and keeps the permissions. If stat fails, the zeroed
    // structure gives mode 0, so the comparison fails as well and does not read uninitialised
    // memory.
    auto mode = [](const QString &path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
        return unsigned(st.st_mode & 0777);
    };
    EXPECT_EQ(mode(folder), 0700u);
    EXPECT_EQ(mode(WorkingDatabase::PicturesFolder(folder)), 0700u);
    EXPECT_EQ(mode(WorkingDatabase::DatabaseFile(folder)), 0600u);
    const QString journal = WorkingDatabase::DatabaseFile(folder) + QStringLiteral("-journal");
    // Whether a journal file remains between transactions depends on SQLite's journal mode, so its
    // absence is no failure; when it is there it holds pages of the same data and needs the same
    // mode.
    if (QFileInfo::exists(journal)) {
        EXPECT_EQ(mode(journal), 0600u);
    }
}

TEST_F(WorkingDbCreate, OpenCreatesTablesOnlyWhenPeopleIsMissing)
{
    // A marker row: had reopening made Families again, the row count checked at the end would be 0
    // and not 1.
    insert(WdbTable::Families, {{"Code", qint64(5)}});
    ASSERT_TRUE(m_db.Exec(QStringLiteral("DROP TABLE \"Layers\"")));
    m_db.Close();
    ASSERT_TRUE(m_db.Open(folder()));
    EXPECT_FALSE(m_db.TableExists(WdbTable::Layers)); // People is there: nothing is made

    // With People gone, Open makes whatever is missing. Layers, dropped in the first step and left
    // missing by the first reopening, therefore comes back together with People.
    ASSERT_TRUE(m_db.Exec(QStringLiteral("DROP TABLE \"People\"")));
    m_db.Close();
    ASSERT_TRUE(m_db.Open(folder()));
    EXPECT_EQ(m_db.Tables(), kStandardTables);
    EXPECT_EQ(m_db.RowCount(WdbTable::Families), 1); // an existing table is not touched
}

// Every table read back from the file has the layout it was made with: the SQLite types keep
// each field's type and size, and the indexes their fields, uniqueness and case folding.
TEST_F(WorkingDbLayout, StoredTablesReadBackAsDefined)
{
    // The loop runs to kWdbTableCount, which covers the import tables as well as the standard
    // ones, so they must exist before their fields can be read back.
    ASSERT_TRUE(m_db.CreateImportTables());
    for (int t = 0; t < kWdbTableCount; ++t) {
        const TableDef &def = TableDefinition(WdbTable(t));
        EXPECT_EQ(m_db.Fields(WdbTable(t)), def.Fields) << qPrintable(def.Name);
        EXPECT_EQ(m_db.Indexes(WdbTable(t)), def.Indexes) << qPrintable(def.Name);
    }
}

// The test above compares the file with the program's own definitions and would pass if both were
// wrong together. This one holds literal samples of names, positions, types and sizes, so a change
// to a definition has to be made here on purpose too.
TEST_F(WorkingDbLayout, FieldsAndIndexesOfTheRecordRoutines)
{
    ASSERT_TRUE(m_db.CreateImportTables());
    // Positions count from 0. The companions of a date need not stand beside it: in People "Birth
    // date" is at 5 with "~D", "~J" and "~B" at 6, 7 and 8, but in Aliases "~J" is at 1, ahead of
    // its date at 3, with "~B" at 5.
    const struct
    {
        WdbTable table;
        int position;
        FieldDef field;
    } fields[] = {
        {WdbTable::People, 0, {"Code", FieldType::Integer, 0}},
        {WdbTable::People, 4, {"Male", FieldType::Boolean, 0}},
        {WdbTable::People, 5, {"Birth date", FieldType::Date, 0}},
        {WdbTable::People, 6, {"Birth date~D", FieldType::String, 60}},
        {WdbTable::People, 7, {"Birth date~J", FieldType::Integer, 0}},
        {WdbTable::People, 8, {"Birth date~B", FieldType::Bytes, 70}},
        {WdbTable::People, 25, {"Tag", FieldType::SmallInt, 0}},
        {WdbTable::People, 31, {"Dead", FieldType::Boolean, 0}},
        {WdbTable::People, 38, {"Metaphone", FieldType::String, 10}},
        {WdbTable::Aliases, 1, {"Date of change~J", FieldType::Integer, 0}},
        {WdbTable::Aliases, 2, {"Order", FieldType::AutoInc, 0}},
        {WdbTable::Aliases, 3, {"Date of change", FieldType::Date, 0}},
        {WdbTable::Aliases, 5, {"Date of change~B", FieldType::Bytes, 70}},
        {WdbTable::Families, 15, {"FamRectName", FieldType::String, 100}},
        {WdbTable::Families, 23, {"Layer", FieldType::Integer, 0}},
        {WdbTable::Links, 3, {"Order", FieldType::Float, 0}},
        {WdbTable::Sources, 6, {"Quay", FieldType::SmallInt, 0}},
        {WdbTable::Sources, 7, {"Notes", FieldType::Memo, 0}},
        {WdbTable::Pictures, 9, {"Image", FieldType::Graphic, 0}},
        {WdbTable::Objects, 2, {"Code", FieldType::AutoInc, 0}},
        {WdbTable::Objects, 5, {"Object", FieldType::Blob, 0}},
        {WdbTable::UFields, 1, {"FieldName", FieldType::String, 25}},
        {WdbTable::Temp2, 6, {"Definite", FieldType::Boolean, 0}},
        {WdbTable::Temp3, 0, {"GEDXRef", FieldType::String, 26}},
    };
    for (const auto &c : fields) {
        const QList<FieldDef> stored = m_db.Fields(c.table);
        // Fatal, because the next check indexes the list: position 38 needs at least 39 fields.
        ASSERT_GT(stored.size(), c.position) << qPrintable(TableName(c.table));
        EXPECT_EQ(stored[c.position], c.field)
            << qPrintable(TableName(c.table)) << " " << c.position;
    }

    // After the name and the fields, joined by ";", the flags say primary, unique and without
    // regard to case. DescIdx of Layers has false, true, true: not the primary key, but "FAMILY"
    // is refused after "Family", as UniqueIndexesRefuseDuplicateKeys shows.
    const struct
    {
        WdbTable table;
        IndexDef index;
    } indexes[] = {
        {WdbTable::People, {"Primary", "Code", true, true, false}},
        {WdbTable::People, {"IdxSurname", "Surname;Firstnames;Search date~J", false, false, true}},
        {WdbTable::People, {"IdxChange", "Change date~J;Code", false, false, false}},
        {WdbTable::Aliases, {"Primary", "PersonCode;Date of change~J;Order", true, true, false}},
        {WdbTable::Links, {"OrderIdx", "RecType;PersFam;Order", false, false, false}},
        {WdbTable::Pictures, {"CodeIdx", "Code", false, true, false}},
        {WdbTable::Layers, {"DescIdx", "Description", false, true, true}},
        {WdbTable::UFields, {"GEDIdx", "RecType;GEDTag1;GEDTag2;GEDTag3", false, false, false}},
        {WdbTable::Temp2, {"Primary", "CodeTag;Code;Tag;Order", true, true, false}},
    };
    for (const auto &c : indexes) {
        const QList<IndexDef> stored = m_db.Indexes(c.table);
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&c](const IndexDef &i) { return i.Name == c.index.Name; });
        ASSERT_NE(found, stored.end()) << qPrintable(c.index.Name);
        EXPECT_EQ(*found, c.index)
            << qPrintable(TableName(c.table)) << " " << qPrintable(c.index.Name);
    }

    // One count for each table in the order of the WdbTable values, the standard tables first and
    // the three import tables last. The loop bound comes from kWdbTableCount and not from this
    // array, so a new table needs an entry here, or the loop reads past the end.
    const int indexCounts[] = {10, 4, 7, 3, 5, 3, 2, 3, 2, 1, 2, 2, 2, 1, 1, 1};
    for (int t = 0; t < kWdbTableCount; ++t)
        EXPECT_EQ(m_db.Indexes(WdbTable(t)).size(), indexCounts[t])
            << qPrintable(TableName(WdbTable(t)));
}

TEST_F(WorkingDbEmpty, EmptiesNineTablesAndKeepsUserFieldsAndTheOthers)
{
    // Adds four columns to People and one row to UFields. Both must outlive the emptying, which is
    // why UFields is expected to keep 1 row and People to have 43 fields.
    ASSERT_TRUE(m_db.AddUserField(RecordKind::Person,
                                  {"Baptism date", true, 0, "BAPM", "DATE", QString()}));
    insert(WdbTable::People, {{"Code", qint64(1)}, {"Surname", QStringLiteral("Smith")}});
    insert(WdbTable::Aliases, {{"PersonCode", qint64(1)}});
    insert(WdbTable::Families, {{"Code", qint64(1)}});
    insert(WdbTable::Links,
           {{"RecType", QStringLiteral("P")}, {"PersFam", qint64(1)}, {"ChildMarr", qint64(1)}});
    insert(WdbTable::Sources, {{"RecordType", QStringLiteral("P")}});
    insert(WdbTable::Documents, {{"Code", qint64(1)}});
    insert(WdbTable::Repositories, {{"Code", qint64(1)}});
    insert(WdbTable::Pictures, {{"RecordType", QStringLiteral("P")}, {"Code", qint64(1)}});
    insert(WdbTable::Objects, {{"RecordType", QStringLiteral("P")}, {"Object", QByteArray("ole")}});
    insert(WdbTable::Notes, {{"RecordType", QStringLiteral("P")}, {"Notes", QStringLiteral("n")}});
    insert(WdbTable::Layers, {{"Code", qint64(1)}, {"Description", QStringLiteral("Main")}});
    insert(WdbTable::PLayers, {{"PersonCode", qint64(1)}, {"LayerCode", qint64(1)}});

    const QDir pictures(WorkingDatabase::PicturesFolder(folder()));
    // A hidden file and one without a suffix, to show that the clearing goes by neither a picture
    // suffix nor a plain listing, which leaves dot files out. The subfolder made next and the file
    // in it are to stay.
    for (const char *name : {"a.jpg", ".hidden.png", "b"}) {
        QFile f(pictures.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(pictures.mkdir(QStringLiteral("Keep")));
    QFile nested(pictures.filePath(QStringLiteral("Keep/c.jpg")));
    ASSERT_TRUE(nested.open(QIODevice::WriteOnly));
    nested.close();

    const WdbResult r = m_db.Empty();
    ASSERT_TRUE(r) << qPrintable(r.Message);

    const struct
    {
        WdbTable table;
        qint64 rows;
    } expected[] = {
        {WdbTable::People, 0},       {WdbTable::Aliases, 0},  {WdbTable::Families, 0},
        {WdbTable::Links, 0},        {WdbTable::Sources, 0},  {WdbTable::Documents, 0},
        {WdbTable::Repositories, 0}, {WdbTable::Pictures, 0}, {WdbTable::Notes, 0},
        {WdbTable::Objects, 1},      {WdbTable::UFields, 1},  {WdbTable::Layers, 1},
        {WdbTable::PLayers, 1},
    };
    for (const auto &e : expected)
        EXPECT_EQ(m_db.RowCount(e.table), e.rows) << qPrintable(TableName(e.table));

    EXPECT_EQ(m_db.Fields(WdbTable::People).size(), 43);
    EXPECT_TRUE(m_db.IsDateField(WdbTable::People, u"Baptism date"));
    EXPECT_EQ(m_db.UserFields(RecordKind::Person),
              (QList<UserField> {{"Baptism date", true, 0, "BAPM", "DATE", QString()}}));
    // QDir::Hidden is needed in the filter; without it a leftover ".hidden.png" would not be
    // listed and the check would pass.
    EXPECT_EQ(pictures.entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(QFileInfo::exists(pictures.filePath(QStringLiteral("Keep/c.jpg"))));
}

// The rows emptied are gone from the file itself, not only from its tables: a working database
// holds the living, and the next import may be smaller than the last. Emptied within a
// transaction, the rows are overwritten instead; either way none can be read from the file.
TEST_F(WorkingDbEmpty, LeavesNoneOfTheOldRowsInTheFile)
{
    const QString file = WorkingDatabase::DatabaseFile(folder());
    // The size before any row was written, used below as the measure of how far the file shrinks.
    const qint64 fresh = QFileInfo(file).size();
    const auto fill = [&] {
        // Asked for on each fill and not kept across Empty(), so the second round writes through
        // whatever writer the database then hands out.
        RowInsert *writer = m_db.InsertInto(WdbTable::People, {QStringLiteral("Code"), QStringLiteral("Surname")});
        ASSERT_NE(writer, nullptr);
        for (qint64 code = 1; code <= 20000; ++code) {
            // Positions count from 0 and follow the field list given to InsertInto, so 0 is "Code"
            // and 1 is "Surname".
            writer->SetInt(0, code);
            writer->SetText(1, QStringLiteral("Zzyzxwent%1").arg(code));
            // An assertion inside a lambda leaves only the lambda, not the test. The search for
            // the second to last name after the commit is what stops the test if the rows never
            // reached the file.
            ASSERT_TRUE(writer->Exec());
        }
    };
    // Looks at the raw bytes and not through SQL, since deleted rows can remain in free pages
    // where no query sees them.
    const auto fileHolds = [&](const char *text) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    };
    // Both rounds use the same database, so the second also shows that a database emptied once can
    // be filled and emptied again.
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction);
        ASSERT_TRUE(m_db.Begin());
        fill();
        ASSERT_TRUE(m_db.Commit());
        // Proves that the search can find such a name in the file at all. Without it, the check
        // after the emptying would also pass if the text were stored in a form that the search
        // does not match.
        ASSERT_TRUE(fileHolds("Zzyzxwent19999"));
        if (inTransaction) {
            ASSERT_TRUE(m_db.Begin());
        }
        ASSERT_TRUE(m_db.Empty());
        if (inTransaction) {
            ASSERT_TRUE(m_db.Commit());
        }
        EXPECT_EQ(m_db.RowCount(WdbTable::People), 0);
        EXPECT_FALSE(fileHolds("Zzyzxwent"));
        // Only the emptying outside a transaction is held to a size, with 65536 bytes of
        // allowance; rows overwritten within a transaction may leave their pages in the file.
        if (!inTransaction) {
            EXPECT_LE(QFileInfo(file).size(), fresh + 65536); // back to the size of a new one
        }
    }
    // The connection works on as before.
    EXPECT_TRUE(m_db.Insert(WdbTable::People, {{"Code", qint64(1)}}));
    EXPECT_EQ(m_db.RowCount(WdbTable::People), 1);
}

// A statement of the connection that is still reading (a family source left open, say) does not
// keep the database from being emptied, and the connection writes on afterwards.
TEST_F(WorkingDbEmpty, AStatementStillReadingDoesNotKeepItFromEmptying)
{
    insert(WdbTable::People, {{"Code", qint64(1)}, {"Surname", QStringLiteral("Smith")}});
    insert(WdbTable::People, {{"Code", qint64(2)}, {"Surname", QStringLiteral("Jones")}});
    sqlite3_stmt *reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_db.Handle(), "SELECT \"Code\" FROM \"People\"", -1,
                                 &reading, nullptr),
              SQLITE_OK);
    // One step of a result of two rows leaves the statement in the middle of its read. With a
    // single row stored, the test would no longer show that rows were still waiting.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    const WdbResult r = m_db.Empty();
    // Finalized before the result is asserted, so that a failure does not leave the statement
    // open: SQLite's plain close refuses a connection that still has one.
    sqlite3_finalize(reading);
    ASSERT_TRUE(r) << qPrintable(r.Message);
    EXPECT_EQ(m_db.RowCount(WdbTable::People), 0);
    EXPECT_TRUE(m_db.Insert(WdbTable::People, {{"Code", qint64(3)}}));
}

TEST_F(WorkingDbNextCode, OneForAnEmptyTableThenOneMoreThanTheLast)
{
    const struct
    {
        WdbTable table;
        const char *field;
    } cases[] = {
        {WdbTable::People, "Code"},    {WdbTable::Families, "Code"},
        {WdbTable::Documents, "Code"}, {WdbTable::Repositories, "Code"},
        {WdbTable::Pictures, "Code"},  {WdbTable::Layers, "Code"},
        {WdbTable::Sources, "Order"},
    };
    for (const auto &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(m_db.NextCode(c.table), 1) << c.field;
        // The larger code goes in first, so the expected 8 can only be the highest code plus one:
        // going by the row inserted last would give 4, and going by the row count would give 3.
        insert(c.table, {{field, qint64(7)}});
        insert(c.table, {{field, qint64(3)}});
        EXPECT_EQ(m_db.NextCode(c.table), 8) << qPrintable(TableName(c.table));
        // Asking for a number reserves nothing and adds no row; the count is still the two rows
        // inserted above.
        EXPECT_EQ(m_db.RowCount(c.table), 2) << qPrintable(TableName(c.table));
    }
    EXPECT_EQ(m_db.NextCode(WdbTable::Notes), 0); // not numbered this way
}

TEST_F(WorkingDbNextCode, NewCitationsAndAutoIncrementFieldsGetNumbers)
{
    const auto codeOf = [this](WdbTable table, const char *field, qint64 rowid) {
        return integer(m_db.Value(table, rowid, QString::fromLatin1(field)));
    };
    // The citation's "Order" is filled in when it is left out, as here, and also when it is passed
    // as null, as in the next insert. A number given explicitly moves the sequence on: after 10
    // the next citation gets 11.
    const qint64 first = insert(WdbTable::Sources, {{"RecordType", QStringLiteral("P")}});
    const qint64 second = insert(WdbTable::Sources, {{"Order", FieldValue()}});
    insert(WdbTable::Sources, {{"Order", qint64(10)}});
    const qint64 after = insert(WdbTable::Sources, {});
    EXPECT_EQ(codeOf(WdbTable::Sources, "Order", first), 1);
    EXPECT_EQ(codeOf(WdbTable::Sources, "Order", second), 2);
    EXPECT_EQ(codeOf(WdbTable::Sources, "Order", after), 11);

    const qint64 n1 = insert(WdbTable::Notes, {{"RecordType", QStringLiteral("P")}});
    const qint64 n2 = insert(WdbTable::Notes, {{"RecordType", QStringLiteral("F")}});
    // Deletes the note with the highest number, 2. Taking the highest remaining code plus one
    // would give 2 again; the expected 3 shows that the table remembers the last number it gave.
    ASSERT_TRUE(m_db.DeleteRow(WdbTable::Notes, n2));
    const qint64 n3 = insert(WdbTable::Notes, {{"RecordType", QStringLiteral("F")}});
    EXPECT_EQ(codeOf(WdbTable::Notes, "Code", n1), 1);
    EXPECT_EQ(codeOf(WdbTable::Notes, "Code", n3), 3); // a deleted number is not given again
    EXPECT_EQ(codeOf(WdbTable::Aliases, "Order", insert(WdbTable::Aliases, {})), 1);

    // Emptying also starts the automatic numbers afresh, so the next note is 1 again although 3
    // had been given.
    ASSERT_TRUE(m_db.Empty());
    EXPECT_EQ(codeOf(WdbTable::Notes, "Code", insert(WdbTable::Notes, {})), 1);

    // The counter belongs to the transaction: the note inserted here takes 2, the rollback takes
    // back both the row and the number, and the next note gets 2, not 3.
    ASSERT_TRUE(m_db.Begin());
    insert(WdbTable::Notes, {});
    ASSERT_TRUE(m_db.Rollback());
    EXPECT_EQ(codeOf(WdbTable::Notes, "Code", insert(WdbTable::Notes, {})), 2);
}

// A date field is written as its three companions and read back whole.
TEST_F(WorkingDbDates, CompanionsAreWrittenAndReadBack)
{
    ASSERT_TRUE(m_db.AddUserField(RecordKind::Family, {"Banns date", true, 0, "MARB", "DATE", {}}));
    // For an interpreted date with a phrase, the display text is the phrase alone; the year 1850
    // is not part of it.
    const struct
    {
        const char *gedcom;
        const char *text; // "~D" in the default display format
    } cases[] = {
        {"12 MAR 1802", "12 March 1802"},
        {"ABT 1850", "ABT 1850"},
        {"INT 1850 (in his youth)", "in his youth"},
    };
    const DateSettings display;
    for (const auto &c : cases) {
        TGenDate date;
        ASSERT_TRUE(ParseGedcomDate(date, QString::fromLatin1(c.gedcom), CalendarChange()));
        const DateValue value = MakeDateValue(date, display);
        EXPECT_EQ(value.Text, QString::fromLatin1(c.text));

        const qint64 person = insert(WdbTable::People, {{"Birth date", value}});
        const qint64 family = insert(WdbTable::Families, {});
        // The value reaches the family through Update and a user-defined field, and the person
        // through Insert and a standard field, so both ways of writing and both kinds of field
        // must split a date alike.
        ASSERT_TRUE(m_db.Update(WdbTable::Families, family, {{"Banns date", value}}));

        for (const auto &[table, row, field] :
             {std::tuple {WdbTable::People, person, QStringLiteral("Birth date")},
              std::tuple {WdbTable::Families, family, QStringLiteral("Banns date")}}) {
            SCOPED_TRACE(std::string(c.gedcom) + " in " + field.toStdString());
            EXPECT_EQ(text(m_db.Value(table, row, field + QStringLiteral("~D"))), value.Text);
            const FieldValue day = m_db.Value(table, row, field + QStringLiteral("~J"));
            // A phrase has no day to sort by, so "~J" stays null while "~D" and "~B" are still
            // filled.
            if (date.IsPhrase())
                EXPECT_TRUE(isNull(day));
            else
                EXPECT_EQ(integer(day), date.DayNumber);
            const FieldValue image = m_db.Value(table, row, field + QStringLiteral("~B"));
            // Fatal, because std::get below throws if the image is not a byte array.
            ASSERT_TRUE(std::holds_alternative<QByteArray>(image));
            TGenDate back;
            ASSERT_TRUE(FromImage(std::get<QByteArray>(image), back));
            EXPECT_EQ(back, date);
            // Asking for the field by its plain name puts the value together again from the
            // companions, and it must equal the value written, display text included.
            EXPECT_EQ(m_db.Value(table, row, field), FieldValue(value));
        }
        EXPECT_EQ(column(m_db,
                         QStringLiteral("SELECT count(*) FROM \"People\" WHERE "
                                        "\"Birth date\" IS NOT NULL")),
                  QStringList {"0"}); // the date field itself is never written
    }
    // A null date leaves the companions empty too, so reading it back gives null and not an empty
    // date.
    const qint64 none = insert(WdbTable::People, {{"Birth date", FieldValue()}});
    EXPECT_TRUE(isNull(m_db.Value(WdbTable::People, none, u"Birth date")));
    EXPECT_TRUE(isNull(m_db.Value(WdbTable::People, none, u"Birth date~D")));
}

TEST_F(WorkingDbUserFields, NamingRules)
{
    // The first character must lie above code 64, so "1st" (49) and a leading space (32) fail.
    // "~Name" passes that rule, as a tilde is code 126, and is refused for the tilde itself. 23
    // characters are accepted and 24 refused; with a suffix such as "~D" the longest name comes to
    // 25. Existing names are compared without regard to case, so "birth DATE" meets "Birth date".
    const struct
    {
        const char *name;
        UserFieldFault fault;
    } cases[] = {
        {"Baptism date", UserFieldFault::None},
        {"Ahnen number", UserFieldFault::None}, // A is code 65
        {"_Uid", UserFieldFault::None}, // code 95 is above 64
        {"\xc3\x89migration", UserFieldFault::None}, // a letter beyond ASCII
        {"ABCDEFGHIJKLMNOPQRSTUVW", UserFieldFault::None}, // 23 characters
        {"", UserFieldFault::EmptyName},
        {"1st marriage", UserFieldFault::FirstCharacter},
        {"@home", UserFieldFault::FirstCharacter}, // code 64
        {" Lead", UserFieldFault::FirstCharacter},
        {"Occupation~D", UserFieldFault::ContainsTilde},
        {"~Name", UserFieldFault::ContainsTilde},
        {"Tab\there", UserFieldFault::ControlCharacter},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", UserFieldFault::NameTooLong},
        {"Surname", UserFieldFault::NameExists},
        {"birth DATE", UserFieldFault::NameExists},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m_db.CheckUserFieldName(RecordKind::Person, str(c.name)), c.fault) << c.name;
    // A family has no Surname, but a Description.
    EXPECT_EQ(m_db.CheckUserFieldName(RecordKind::Family, u"Surname"), UserFieldFault::None);
    EXPECT_EQ(m_db.CheckUserFieldName(RecordKind::Family, u"description"),
              UserFieldFault::NameExists);
}

TEST_F(WorkingDbUserFields, RefusedChangesLeaveTheTableAsItWas)
{
    // One valid field as a baseline: a refused change must leave exactly this one row in UFields
    // and the field list as it is now.
    ASSERT_TRUE(m_db.AddUserField(RecordKind::Person, {"Occupation", false, 40, "OCCU", {}, {}}));
    // The changes are kept as functions and not as results, so that they run one by one in the
    // loop and the table can be checked after each of them.
    const struct
    {
        const char *what;
        std::function<WdbResult()> change;
    } cases[] = {
        {"bad name",
         [&] {
             return m_db.AddUserField(RecordKind::Person, {"9lives", false, 10, "X", {}, {}});
         }},
        {"length 0",
         [&] {
             return m_db.AddUserField(RecordKind::Person, {"Nick", false, 0, "X", {}, {}});
         }},
        {"length 256",
         [&] {
             return m_db.AddUserField(RecordKind::Person, {"Nick", false, 256, "X", {}, {}});
         }},
        {"twice",
         [&] {
             return m_db.AddUserField(RecordKind::Person, {"occupation", true, 0, "X", {}, {}});
         }},
        {"standard field",
         [&] { return m_db.DeleteUserField(RecordKind::Person, QStringLiteral("Surname")); }},
        {"unknown field",
         [&] {
             return m_db.ChangeUserField(RecordKind::Person, QStringLiteral("Nick"),
                                         {"Nick", false, 5, {}, {}, {}});
         }},
        {"onto a standard field",
         [&] {
             return m_db.ChangeUserField(RecordKind::Person, QStringLiteral("Occupation"),
                                         {"Surname", false, 5, {}, {}, {}});
         }},
    };
    const QList<FieldDef> before = m_db.Fields(WdbTable::People);
    for (const auto &c : cases) {
        const WdbResult r = c.change();
        EXPECT_FALSE(r) << c.what;
        EXPECT_FALSE(r.Message.isEmpty()) << c.what;
        EXPECT_EQ(m_db.Fields(WdbTable::People), before) << c.what;
        EXPECT_EQ(m_db.RowCount(WdbTable::UFields), 1) << c.what;
    }
    // 255 is the longest text allowed, next to the 256 refused above. That "Nick" is accepted now
    // also shows that the refused attempts left nothing behind under that name.
    EXPECT_TRUE(m_db.AddUserField(RecordKind::Person, {"Nick", false, 255, "NICK", {}, {}}));
}

TEST_F(WorkingDbUserFields, AddChangeAndDeleteCarryTheMapAndTheCitations)
{
    const UserField baptism {"Baptism date", true, 0, "BAPM", "DATE", {}};
    ASSERT_TRUE(m_db.AddUserField(RecordKind::Person, baptism));
    ASSERT_TRUE(m_db.AddUserField(RecordKind::Family, {"Banns", false, 30, "MARB", {}, {}}));
    // A date field brings four columns and a text field one, so Families grows from 24 to 25.
    EXPECT_EQ(fieldNames(m_db.Fields(WdbTable::People)).mid(39),
              (QStringList {"Baptism date", "Baptism date~D", "Baptism date~J", "Baptism date~B"}));
    EXPECT_EQ(m_db.Fields(WdbTable::Families).size(), 25);
    const qint64 map = m_db.FindRow(
        WdbTable::UFields,
        {{"RecType", QStringLiteral("P")}, {"FieldName", QStringLiteral("Baptism date")}});
    ASSERT_GE(map, 0);
    EXPECT_EQ(text(m_db.Value(WdbTable::UFields, map, u"GEDTag1")), QStringLiteral("BAPM"));
    EXPECT_EQ(text(m_db.Value(WdbTable::UFields, map, u"GEDTag2")), QStringLiteral("DATE"));
    // A tag left empty is stored as null, not as an empty text.
    EXPECT_TRUE(isNull(m_db.Value(WdbTable::UFields, map, u"GEDTag3")));
    EXPECT_EQ(integer(m_db.Value(WdbTable::UFields, map, u"PrivacyLevel")), 0);

    const auto cite = [this](const char *kind, const char *field) {
        insert(WdbTable::Sources, {{"RecordType", str(kind)}, {"FieldName", str(field)}});
    };
    // Three citations that differ in record kind or field name. Only the first belongs to the
    // person's "Baptism date"; the family's citation of the same name and the person's "Birth"
    // must pass through the change and the deletion untouched.
    cite("P", "Baptism date");
    cite("F", "Baptism date");
    cite("P", "Birth");
    const auto citations = [this] {
        // Ordered by "Order", which is numbered as the rows are inserted, so the list follows the
        // sequence of the cite() calls.
        return column(m_db,
                      QStringLiteral("SELECT \"RecordType\" || ':' || \"FieldName\" FROM "
                                     "\"Sources\" ORDER BY \"Order\""));
    };

    const UserField place {"Baptism place", false, 40, "BAPM", "PLAC", {}};
    // The old name is found whatever its case. Changing from date to text replaces four columns by
    // one, 43 - 4 + 1 = 40, and renames the person's citations along with the field.
    ASSERT_TRUE(m_db.ChangeUserField(RecordKind::Person, QStringLiteral("baptism DATE"), place));
    EXPECT_EQ(m_db.Fields(WdbTable::People).size(), 40);
    EXPECT_EQ(m_db.Fields(WdbTable::People).last(),
              (FieldDef {"Baptism place", FieldType::String, 40}));
    EXPECT_EQ(m_db.UserFields(RecordKind::Person), QList<UserField> {place});
    EXPECT_EQ(citations(), (QStringList {"P:Baptism place", "F:Baptism date", "P:Birth"}));

    ASSERT_TRUE(m_db.DeleteUserField(RecordKind::Person, QStringLiteral("Baptism place")));
    EXPECT_EQ(m_db.Fields(WdbTable::People).size(), 39);
    EXPECT_EQ(m_db.UserFields(RecordKind::Person), QList<UserField>());
    EXPECT_EQ(m_db.UserFields(RecordKind::Family),
              (QList<UserField> {{"Banns", false, 30, "MARB", {}, {}}}));
    // Deleting a field takes its citations with it, so "P:Baptism place" is gone and the other two
    // remain.
    EXPECT_EQ(citations(), (QStringList {"F:Baptism date", "P:Birth"}));
}

TEST_F(WorkingDbUserFields, ChangesKeepTheirPlaceAndCutOrClearValues)
{
    ASSERT_TRUE(m_db.AddUserField(RecordKind::Person, {"Occupation", false, 40, "OCCU", {}, {}}));
    ASSERT_TRUE(m_db.AddUserField(RecordKind::Person, {"Religion", false, 20, "RELI", {}, {}}));
    ASSERT_TRUE(
        m_db.AddUserField(RecordKind::Person, {"Baptism date", true, 0, "BAPM", "DATE", {}}));
    TGenDate date;
    ASSERT_TRUE(ParseGedcomDate(date, QStringLiteral("2 FEB 1790"), CalendarChange()));
    const DateValue baptised = MakeDateValue(date, DateSettings());
    const qint64 row = insert(WdbTable::People,
                              {{"Code", qint64(4)},
                               {"Occupation", QStringLiteral("Blacksmith")},
                               {"Religion", QStringLiteral("Quaker")},
                               {"Baptism date", baptised}});
    insert(WdbTable::People, {{"Code", qint64(5)}}); // rows keep their rowids through a change

    ASSERT_TRUE(m_db.ChangeUserField(RecordKind::Person, QStringLiteral("Occupation"),
                                     {"Job", false, 5, "OCCU", {}, {}}));
    ASSERT_TRUE(m_db.ChangeUserField(RecordKind::Person, QStringLiteral("Baptism date"),
                                     {"Christened", true, 0, "BAPM", "DATE", {}}));
    // The renamed fields stay where the old ones stood: "Job" is still ahead of "Religion", and
    // the four columns of the date still come last.
    EXPECT_EQ(fieldNames(m_db.Fields(WdbTable::People)).mid(39),
              (QStringList {"Job", "Religion", "Christened", "Christened~D", "Christened~J",
                            "Christened~B"}));
    EXPECT_EQ(text(m_db.Value(WdbTable::People, row, u"Job")), QStringLiteral("Black"));
    EXPECT_EQ(text(m_db.Value(WdbTable::People, row, u"Religion")), QStringLiteral("Quaker"));
    // From date to date the companions are carried over under the new name, so the value reads
    // back whole.
    EXPECT_EQ(m_db.Value(WdbTable::People, row, u"Christened"), FieldValue(baptised));
    EXPECT_EQ(integer(m_db.Value(WdbTable::People, row, u"Code")), 4);

    // Between text and date the values cannot be carried over.
    ASSERT_TRUE(m_db.ChangeUserField(RecordKind::Person, QStringLiteral("Religion"),
                                     {"Religion", true, 0, "RELI", "DATE", {}}));
    ASSERT_TRUE(m_db.ChangeUserField(RecordKind::Person, QStringLiteral("Christened"),
                                     {"Christened", false, 20, "BAPM", {}, {}}));
    EXPECT_TRUE(isNull(m_db.Value(WdbTable::People, row, u"Religion")));
    EXPECT_TRUE(isNull(m_db.Value(WdbTable::People, row, u"Christened")));
    // SQLite drops a table's indexes together with the table, so a change made by rebuilding
    // People must make them again; the full list is compared to catch one left out.
    EXPECT_EQ(m_db.Indexes(WdbTable::People), TableDefinition(WdbTable::People).Indexes);
}

TEST_F(WorkingDbWriters, TextIsCutToTheFieldSize)
{
    ASSERT_TRUE(m_db.CreateImportTables());
    // 304 characters, longer than any size in the table below, so each case has to cut and "tail"
    // can never be in the result.
    const QString longText = QString(300, QLatin1Char('x')) + QStringLiteral("tail");
    const struct
    {
        WdbTable table;
        const char *field;
        int size;
    } cases[] = {
        {WdbTable::People, "Surname", 60},      {WdbTable::People, "Soundex", 4},
        {WdbTable::People, "Description", 120}, {WdbTable::People, "Birth date~D", 60},
        {WdbTable::Temp1, "Tag", 15},           {WdbTable::Temp1, "GEDXRef", 22},
        {WdbTable::Temp3, "GEDXRef", 26},       {WdbTable::UFields, "GEDTag1", 5},
        {WdbTable::Sources, "FieldName", 30},   {WdbTable::Repositories, "Phone", 20},
        {WdbTable::Links, "RecType", 1},        {WdbTable::Pictures, "Description", 150},
    };
    for (const auto &c : cases) {
        const qint64 row = insert(c.table, {{QString::fromLatin1(c.field), longText}});
        EXPECT_EQ(text(m_db.Value(c.table, row, QString::fromLatin1(c.field))),
                  longText.left(c.size))
            << c.field;
    }
    // A memo has no size in its definition and must be stored whole, however long.
    const QString memo(100000, QLatin1Char('m'));
    const qint64 note = insert(WdbTable::Notes, {{"Notes", memo}});
    EXPECT_EQ(text(m_db.Value(WdbTable::Notes, note, u"Notes")), memo);

    // Sizes count characters: one outside the basic plane is one character, never cut in
    // half; and an empty text is null.
    const QString wide = QStringLiteral("王😀ł😀ą");
    // Soundex holds 4 characters. The text has five, but seven UTF-16 units, since each emoji
    // takes two. Counting units would stop after "王😀ł"; counting characters keeps the second emoji
    // as well.
    const qint64 person = insert(WdbTable::People, {{"Soundex", wide}, {"Surname", QString()}});
    EXPECT_EQ(text(m_db.Value(WdbTable::People, person, u"Soundex")), QStringLiteral("王😀ł😀"));
    EXPECT_TRUE(isNull(m_db.Value(WdbTable::People, person, u"Surname")));
    EXPECT_EQ(m_db.FindRow(WdbTable::People, {{"Soundex", wide}}), person); // the key is cut alike
}

TEST_F(WorkingDbWriters, ValuesAreTakenToTheFieldTypeOrRefused)
{
    const struct
    {
        const char *field;
        FieldValue value;
        // Two kinds of nothing must be kept apart: nullopt means that the insert is refused, while
        // FieldValue() means that it succeeds and stores null, as for an empty text given to
        // "Code".
        std::optional<FieldValue> stored; // nothing: refused
    } cases[] = {
        {"Tag", qint64(-32768), FieldValue(qint64(-32768))},
        {"Tag", qint64(32768), std::nullopt},
        {"Code", qint64(2147483647), FieldValue(qint64(2147483647))},
        {"Code", qint64(2147483648LL), std::nullopt},
        {"Code", QStringLiteral(" 12 "), FieldValue(qint64(12))},
        {"Code", QStringLiteral("12a"), std::nullopt},
        {"Code", QString(), FieldValue()},
        {"Code", 7.6, FieldValue(qint64(8))},
        {"Male", QStringLiteral("False"), FieldValue(false)},
        {"Male", qint64(2), FieldValue(true)},
        {"Male", QStringLiteral("perhaps"), std::nullopt},
        {"Surname", qint64(42), FieldValue(QStringLiteral("42"))},
        {"Surname", true, FieldValue(QStringLiteral("True"))},
        {"Surname", QByteArray("raw"), std::nullopt},
        {"Birth date", QStringLiteral("1 JAN 1900"), std::nullopt},
        {"Birth date~B", QByteArray(100, 'b'), FieldValue(QByteArray(70, 'b'))},
        {"Description", DateValue {}, std::nullopt},
    };
    for (const auto &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        const qint64 before = m_db.RowCount(WdbTable::People);
        qint64 row = -1;
        const WdbResult r = m_db.Insert(WdbTable::People, {{field, c.value}}, &row);
        if (!c.stored) {
            EXPECT_FALSE(r) << c.field;
            // The message has to name the field, so that a refused row can be traced to the value
            // at fault.
            EXPECT_TRUE(r.Message.contains(field)) << qPrintable(r.Message);
            EXPECT_EQ(m_db.RowCount(WdbTable::People), before) << c.field;
            continue;
        }
        ASSERT_TRUE(r) << c.field << ": " << qPrintable(r.Message);
        EXPECT_EQ(m_db.Value(WdbTable::People, row, field), *c.stored) << c.field;
    }
    EXPECT_FALSE(m_db.Insert(WdbTable::People, {{"Nickname", QStringLiteral("x")}}));
    // Field names are matched without regard to case, so this row gives the same field twice and
    // is refused; neither value wins silently.
    EXPECT_FALSE(m_db.Insert(WdbTable::People, {{"Code", qint64(1)}, {"code", qint64(2)}}));
}

TEST_F(WorkingDbWriters, OneWriterWritesManyRowsInATransaction)
{
    ASSERT_TRUE(m_db.CreateImportTables());
    const QStringList fields {"CodeTag", "Code", "Tag", "Order", "XRefTag", "GEDXRef", "Definite"};
    RowInsert *writer = m_db.InsertInto(WdbTable::Temp2, fields);
    ASSERT_NE(writer, nullptr);
    // The same table and fields give back the same writer, so two callers asking for them share
    // one set of bound values and must not interleave their rows.
    EXPECT_EQ(m_db.InsertInto(WdbTable::Temp2, fields), writer);
    ASSERT_TRUE(m_db.Begin());
    constexpr int rows = 20000;
    for (int i = 0; i < rows; ++i) {
        writer->SetText(0, u"INDI");
        // Counts down from 20000 to 1, against the order of insertion, so that reading by the
        // primary key must return the last rows first: F19999 has code 1 and F19998 has code 2.
        writer->SetInt(1, rows - i);
        writer->SetText(2, u"FAMS");
        writer->SetInt(3, 10);
        writer->SetText(4, u"FAM");
        writer->SetText(5, QString(QLatin1Char('F') + QString::number(i)));
        writer->SetBool(6, true);
        const WdbResult r = writer->Exec();
        ASSERT_TRUE(r) << i << ": " << qPrintable(r.Message);
    }
    // The same key again is refused without spoiling the writer.
    writer->SetText(0, u"INDI");
    // Code 1 was given to the last row of the loop, where i is 19999, so INDI, 1, FAMS and 10
    // repeat its key in full.
    writer->SetInt(1, 1);
    writer->SetText(2, u"FAMS");
    writer->SetInt(3, 10);
    // The violation has a state of its own, so callers can tell a duplicate from other failures.
    // It undoes only its own row: the transaction stays open and the 20000 rows before it are
    // committed.
    EXPECT_EQ(writer->Exec().State, WdbResult::KeyViolation);
    ASSERT_TRUE(m_db.Commit());
    EXPECT_EQ(m_db.RowCount(WdbTable::Temp2), rows);
    const QString order = m_db.IndexOrder(WdbTable::Temp2, u"Primary");
    EXPECT_EQ(
        column(m_db,
               QStringLiteral("SELECT \"GEDXRef\" FROM \"Temp2\" ORDER BY %1 LIMIT 2").arg(order)),
        (QStringList {"F19999", "F19998"}));
}

// The collation orders by case-folded code points, a byte that starts no UTF-8 code point
// counting as one above the Unicode range, however the texts share or differ in their first
// bytes. Checked against a plain reading of both texts from the start, on random texts made of
// letters, sequences of one to four bytes, stray continuation bytes and bytes that start nothing.
TEST(WorkingDbCollation, OrdersByFoldedCodePointsWhereverTheTextsDiffer)
{
    // The slow but plain reference: turns a text into its folded code points, starting at the
    // first byte. The collation under test must agree with comparing these lists.
    const auto codePoints = [](const QByteArray &text) {
        std::vector<char32_t> out;
        const auto *s = reinterpret_cast<const unsigned char *>(text.constData());
        const int n = int(text.size());
        for (int i = 0; i < n;) {
            const unsigned lead = s[i];
            // The number of continuation bytes a lead byte calls for. C0, C1 and bytes from F5 up
            // never start a valid sequence, and 80 to BF only continue one, so they get 0 and are
            // taken alone.
            const int extra = lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
                            : lead >= 0xF0 && lead < 0xF5                         ? 3
                                                                                  : 0;
            // A byte that starts nothing is placed above the last code point, 10FFFF, and keeps
            // its own value in the low bits: FF becomes 1100FF and a stray 98 becomes 110098. Such
            // bytes sort after real characters and still differ from one another.
            char32_t cp = lead < 0x80 ? lead : 0x110000 + lead;
            int used = 1;
            if (extra > 0) {
                // The mask leaves the payload of the lead byte: 1F for one continuation byte, 0F
                // for two, 07 for three. For E2 82 AC this gives 2, then 82, then 20AC, the euro
                // sign.
                char32_t v = lead & (0x3F >> extra);
                int k = 1;
                for (; k <= extra && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k)
                    v = (v << 6) | (s[i + k] & 0x3F);
                // Only a complete sequence is taken as one character. If it breaks off, just the
                // lead byte is used up and the bytes after it are read afresh, so a lone E2 82
                // counts as two units, 1100E2 and 110082.
                if (k > extra) {
                    cp = v;
                    used = extra + 1;
                }
            }
            i += used;
            out.push_back(cp <= 0x10FFFF ? QChar::toCaseFolded(cp) : cp);
        }
        return out;
    };
    // The broken pieces can also join up with their neighbours: "\xc3" followed by "\x98" reads as
    // Ø, so whole characters arise across the seams as well as within a piece.
    const char *const pieces[] = {"a", "A", "b", "z", "Z", " ", "\xc3\xb8", "\xc3\x98", "\xc3\xa9",
                                  "\xc3\x89", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\x98", "\xb8",
                                  "\xc3", "\xe2\x82", "\xff", "\xc0", "\xc1\x81"};
    // A fixed seed, so a failure comes back on the next run with the same texts.
    std::mt19937 random(20261221);
    const auto text = [&] {
        QByteArray t;
        const int parts = int(random() % 7);
        for (int k = 0; k < parts; ++k)
            t += pieces[random() % std::size(pieces)];
        return t;
    };
    for (int round = 0; round < 20000; ++round) {
        QByteArray x = text(), y = text();
        // The cut goes by bytes and may fall inside a character, so the first difference can lie
        // in the middle of a sequence: 61 C3 89 cut to two bytes leaves a lead byte whose meaning
        // depends on what y goes on with. The + 1 lets the whole of x be shared.
        if (round % 2)
            y = x.left(qsizetype(random() % (x.size() + 1))) + y; // a shared beginning
        const auto fx = codePoints(x), fy = codePoints(y);
        // Vectors compare element by element, and a text that is the beginning of the other comes
        // first.
        const int expected = fx < fy ? -1 : (fy < fx ? 1 : 0);
        const int got = kinsheet::wdb_internal::foldedCompare(nullptr, int(x.size()), x.constData(),
                                                               int(y.size()), y.constData());
        // Only the sign is compared, since a collation may return any negative or positive number.
        ASSERT_EQ((got > 0) - (got < 0), expected) << x.toHex().toStdString() << " " << y.toHex().toStdString();
    }
}

// The "no case" indexes fold case beyond ASCII too; reading in the order of IdxSurname uses
// the index itself rather than a sort.
TEST_F(WorkingDbIndexes, SurnameIndexOrdersWithoutRegardToCase)
{
    // "smith" and "SMITH" are equal under folding, so the first names decide and Anne comes before
    // john. The letters beyond ASCII follow by code point, é (E9) before ø (F8) and both after
    // "Zeta", not by the alphabet of any language.
    const char *people[][2] = {
        {"smith", "john"},         {"Adams", "Zoe"},          {"SMITH", "Anne"},
        {"\xc3\x98rsted", "Hans"}, {"\xc3\xb8rsted", "Carl"}, {"Zeta", "x"},
        {"\xc3\xa9mile", "a"},     {"\xc3\x89MILE", "B"},
    };
    qint64 code = 0;
    for (const auto &p : people)
        insert(WdbTable::People,
               {{"Code", ++code}, {"Surname", str(p[0])}, {"Firstnames", str(p[1])}});
    const QString order = m_db.IndexOrder(WdbTable::People, u"IdxSurname");
    const QString query
        = QStringLiteral("SELECT \"Surname\" || ' ' || \"Firstnames\" FROM \"People\" ORDER BY %1");
    const QStringList expected {"Adams Zoe",
                                "SMITH Anne",
                                "smith john",
                                "Zeta x",
                                str("\xc3\xa9mile a"),
                                str("\xc3\x89MILE B"),
                                str("\xc3\xb8rsted Carl"),
                                str("\xc3\x98rsted Hans")};
    EXPECT_EQ(column(m_db, query.arg(order)), expected);
    QStringList reversed(expected.rbegin(), expected.rend());
    // The third argument asks for descending order. An exact reversal needs the first names turned
    // round too: "smith john" now comes before "SMITH Anne", which reversing the surname alone
    // would not give.
    EXPECT_EQ(column(m_db, query.arg(m_db.IndexOrder(WdbTable::People, u"IdxSurname", true))),
              reversed);

    QStringList plan;
    // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step; the query itself is
    // not run.
    sqlite3_stmt *explain = m_db.Prepared(QStringLiteral("EXPLAIN QUERY PLAN ") + query.arg(order));
    ASSERT_NE(explain, nullptr);
    while (sqlite3_step(explain) == SQLITE_ROW)
        plan.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(explain, 3))));
    sqlite3_reset(explain);
    // The stored index name carries its table's name in front. Index names are shared across an
    // SQLite database, and "Primary" and others occur in more than one table.
    EXPECT_TRUE(plan.join(u' ').contains(QStringLiteral("People.IdxSurname")))
        << qPrintable(plan.join(u' '));
    // SQLite reports a separate sorting step with these words. It would appear if the order text
    // differed from the index in a field, a direction or a collation, even though the rows would
    // still come out right.
    EXPECT_FALSE(plan.join(u' ').contains(QStringLiteral("TEMP B-TREE")))
        << qPrintable(plan.join(u' '));
}

TEST_F(WorkingDbIndexes, UniqueIndexesRefuseDuplicateKeys)
{
    ASSERT_TRUE(m_db.CreateImportTables());
    const struct
    {
        WdbTable table;
        FieldValues first, second;
        bool secondAccepted;
    } cases[] = {
        {WdbTable::People, {{"Code", qint64(1)}}, {{"Code", qint64(1)}}, false},
        {WdbTable::Layers,
         {{"Description", QStringLiteral("Family")}},
         {{"Description", QStringLiteral("FAMILY")}},
         false},
        {WdbTable::Layers,
         {{"Description", str("\xc3\x98st")}},
         {{"Description", str("\xc3\xb8ST")}},
         false},
        {WdbTable::UFields,
         {{"RecType", QStringLiteral("P")}, {"FieldName", QStringLiteral("X")}},
         {{"RecType", QStringLiteral("P")}, {"FieldName", QStringLiteral("X")}},
         false},
        {WdbTable::Links,
         {{"RecType", QStringLiteral("F")}, {"PersFam", qint64(1)}, {"ChildMarr", qint64(2)}},
         {{"RecType", QStringLiteral("F")}, {"PersFam", qint64(1)}, {"ChildMarr", qint64(2)}},
         false},
        {WdbTable::Temp1,
         {{"Tag", QStringLiteral("INDI")}, {"GEDXRef", QStringLiteral("I1")}},
         {{"Tag", QStringLiteral("INDI")}, {"GEDXRef", QStringLiteral("i1")}},
         true}, // primary keys keep case
        {WdbTable::Temp1,
         {{"Tag", QStringLiteral("SOUR")}, {"GEDXRef", QString(30, QLatin1Char('S'))}},
         {{"Tag", QStringLiteral("SOUR")}, {"GEDXRef", QString(25, QLatin1Char('S'))}},
         false}, // both cut to 22
    };
    for (const auto &c : cases) {
        // Layers and Temp1 occur in more than one case, and rows of earlier cases stay, so the
        // count is taken relative to the start of each case.
        const qint64 before = m_db.RowCount(c.table);
        ASSERT_TRUE(m_db.Insert(c.table, c.first));
        const WdbResult r = m_db.Insert(c.table, c.second);
        EXPECT_EQ(r.State, c.secondAccepted ? WdbResult::Ok : WdbResult::KeyViolation)
            << qPrintable(TableName(c.table)) << ": " << qPrintable(r.Message);
        EXPECT_EQ(m_db.RowCount(c.table), before + (c.secondAccepted ? 2 : 1));
    }
}

// Suspending keeps only the unique indexes, which still refuse duplicates; the others come back
// on request or, after a session that never asked, when the database is opened again.
TEST_F(WorkingDbIndexes, SuspendedIndexesComeBack)
{
    ASSERT_TRUE(m_db.SuspendIndexes(WdbTable::People));
    ASSERT_TRUE(m_db.SuspendIndexes(WdbTable::Pictures));
    // Only "Primary" is left of the ten People indexes, the first in its definition.
    EXPECT_EQ(m_db.Indexes(WdbTable::People),
              QList<IndexDef> {TableDefinition(WdbTable::People).Indexes.first()});
    EXPECT_EQ(m_db.Indexes(WdbTable::Pictures).size(), 3); // all of them are unique
    insert(WdbTable::People, {{"Code", qint64(1)}, {"Surname", QStringLiteral("Berg")}});
    EXPECT_EQ(m_db.Insert(WdbTable::People, {{"Code", qint64(1)}}).State, WdbResult::KeyViolation);
    insert(WdbTable::People, {{"Code", qint64(2)}, {"Surname", QStringLiteral("alm")}});

    ASSERT_TRUE(m_db.RestoreIndexes());
    EXPECT_EQ(m_db.Indexes(WdbTable::People), TableDefinition(WdbTable::People).Indexes);

    // Closes the database with Families still suspended and no call to RestoreIndexes, so Open
    // itself has to notice and make the missing indexes.
    ASSERT_TRUE(m_db.SuspendIndexes(WdbTable::Families));
    m_db.Close();
    ASSERT_TRUE(m_db.Open(folder()));
    for (int t = 0; t < kStandardTableCount; ++t)
        EXPECT_EQ(m_db.Indexes(WdbTable(t)), TableDefinition(WdbTable(t)).Indexes)
            << qPrintable(TableName(WdbTable(t)));
    // The rows were inserted while IdxSurname was away, so the index must have been filled from
    // the existing table. By bytes "Berg" would come first, as B is 42 and a is 61; "alm" first
    // shows that case folding came back too.
    EXPECT_EQ(column(m_db,
                     QStringLiteral("SELECT \"Surname\" FROM \"People\" ORDER BY ")
                         + m_db.IndexOrder(WdbTable::People, u"IdxSurname")),
              (QStringList {"alm", "Berg"}));
}

TEST_F(WorkingDbImportTables, MadeAfreshAndDropped)
{
    ASSERT_TRUE(m_db.CreateImportTables());
    EXPECT_EQ(m_db.Tables(), kStandardTables + QStringList({"Temp1", "Temp2", "Temp3"}));
    EXPECT_EQ(m_db.UserVersion(WdbTable::Temp2), 1.0);
    insert(
        WdbTable::Temp1,
        {{"Tag", QStringLiteral("INDI")}, {"GEDXRef", QStringLiteral("I1")}, {"Code", qint64(1)}});
    // A second call replaces the import tables, so the row just inserted is gone and an import
    // never meets the references of the one before.
    ASSERT_TRUE(m_db.CreateImportTables());
    EXPECT_EQ(m_db.RowCount(WdbTable::Temp1), 0);
    ASSERT_TRUE(m_db.DropImportTables());
    EXPECT_EQ(m_db.Tables(), kStandardTables);
    EXPECT_FALSE(m_db.TableExists(WdbTable::Temp3));
    EXPECT_EQ(m_db.UserVersion(WdbTable::Temp2), 0.0);
    EXPECT_FALSE(m_db.Insert(WdbTable::Temp1, {{"Tag", QStringLiteral("INDI")}}));
}

TEST_F(WorkingDbTransactions, CommitKeepsAndRollbackDiscards)
{
    ASSERT_TRUE(m_db.Begin());
    EXPECT_TRUE(m_db.InTransaction());
    // Begin does not nest and reports failure when a transaction is open; the first one goes on
    // unharmed. Commit and Rollback without an open transaction fail in the same way.
    EXPECT_FALSE(m_db.Begin());
    insert(WdbTable::People, {{"Code", qint64(1)}});
    ASSERT_TRUE(m_db.Rollback());
    EXPECT_FALSE(m_db.InTransaction());
    EXPECT_EQ(m_db.RowCount(WdbTable::People), 0);
    EXPECT_FALSE(m_db.Commit());
    EXPECT_FALSE(m_db.Rollback());

    ASSERT_TRUE(m_db.Begin());
    insert(WdbTable::People, {{"Code", qint64(2)}});
    // Removes the uncommitted row 2 without ending the caller's transaction, so only row 3,
    // inserted afterwards, is left to commit.
    ASSERT_TRUE(m_db.Empty()); // nests in the open transaction
    insert(WdbTable::People, {{"Code", qint64(3)}});
    ASSERT_TRUE(m_db.Commit());
    EXPECT_EQ(m_db.RowCount(WdbTable::People), 1);

    ASSERT_TRUE(m_db.Begin());
    insert(WdbTable::People, {{"Code", qint64(4)}});
    m_db.Close(); // an open transaction is rolled back
    ASSERT_TRUE(m_db.Open(folder()));
    EXPECT_EQ(m_db.RowCount(WdbTable::People), 1);
}

// A file in the working folder that is not a readable database is reported with the engine's
// message and left as it is; the database stays closed, so nothing is written to it. Once the
// file is gone, Open makes a fresh database there.
TEST(WorkingDbDamaged, UnreadableFileIsReportedAndLeftAlone)
{
    // The beginning of a real database, taken after Close. The surnames alone come to 150000
    // bytes, so the first 12288 are certain to be only a part, with a sound header but most of the
    // pages gone.
    QByteArray truncated;
    {
        QTemporaryDir dir;
        WorkingDatabase db;
        ASSERT_TRUE(db.Open(dir.path()));
        ASSERT_TRUE(db.Begin());
        for (int i = 1; i <= 3000; ++i)
            ASSERT_TRUE(
                db.Insert(WdbTable::People,
                          {{"Code", qint64(i)}, {"Surname", QString(50, QLatin1Char('s'))}}));
        ASSERT_TRUE(db.Commit());
        db.Close();
        QFile f(WorkingDatabase::DatabaseFile(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        truncated = f.read(3 * 4096);
    }
    // The four kinds of damage fail at different depths. "bad header" has the 16 bytes that open
    // an SQLite file, the length of 16 taking in the closing zero byte, so it gets past the check
    // of the signature and fails on the 4080 bytes after it.
    const struct
    {
        const char *what;
        QByteArray contents;
    } cases[] = {
        {"text", QByteArray("0 HEAD\n1 SOUR Someone\n0 TRLR\n")},
        {"bytes", QByteArray(8192, '\xa5')},
        {"bad header", QByteArray("SQLite format 3", 16) + QByteArray(4080, '\x7f')},
        {"cut short", truncated},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString file = WorkingDatabase::DatabaseFile(dir.path());
        {
            // The block closes the file, so that its contents are written out before the database
            // opens it.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        WorkingDatabase db;
        const WdbResult r = db.Open(dir.path());
        EXPECT_FALSE(r) << c.what;
        EXPECT_EQ(r.State, WdbResult::Failed) << c.what;
        EXPECT_TRUE(r.Message.contains(file)) << qPrintable(r.Message);
        EXPECT_FALSE(db.IsOpen()) << c.what;
        // On a database that did not open, reading gives an empty list and writing reports
        // failure, so a caller that missed the result of Open still gets an answer.
        EXPECT_TRUE(db.Tables().isEmpty());
        EXPECT_FALSE(db.Insert(WdbTable::People, {{"Code", qint64(1)}}));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.contents) << c.what;
        f.close();

        ASSERT_TRUE(QFile::remove(file));
        // The same object is used again, so the failed attempt must have left nothing in it that
        // prevents a later Open.
        ASSERT_TRUE(db.Open(dir.path())) << c.what;
        EXPECT_EQ(db.Tables(), kStandardTables);
    }
}

TEST(WorkingDbFolders, RegistryLookupIsEmptyWithoutATrailingSeparator)
{
    for (const bool trailing : {false, true}) {
        // An empty folder stays empty even when a trailing separator is asked for; adding one
        // would turn "no folder" into "/", the root.
        EXPECT_EQ(FernhollowDatabaseFolder(trailing), QString());
        EXPECT_EQ(FernhollowParentFolder(trailing), QString());
    }
    // The flag adds a separator only where none is there and never removes one from the folder, so
    // "/data/fh/db/" stays as it is with false. The added one follows the style of the value, a
    // backslash for "C:\\FH\\Data". A parent that is a root keeps its separator in either case,
    // "C:\\" and "/", and "fh" has no parent at all.
    const struct
    {
        const char *value;
        bool trailing;
        const char *folder, *parent;
    } cases[] = {
        {"", false, "", ""},
        {"", true, "", ""},
        {"/data/fh/db", false, "/data/fh/db", "/data/fh"},
        {"/data/fh/db", true, "/data/fh/db/", "/data/fh/"},
        {"/data/fh/db/", false, "/data/fh/db/", "/data/fh"},
        {"C:\\FH\\Data", true, "C:\\FH\\Data\\", "C:\\FH\\"},
        {"C:\\FH", false, "C:\\FH", "C:\\"},
        {"/fh", false, "/fh", "/"},
        {"fh", true, "fh/", ""},
    };
    for (const auto &c : cases) {
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(FolderFromRegistryValue(value, c.trailing), QString::fromLatin1(c.folder))
            << c.value;
        EXPECT_EQ(ParentFromRegistryValue(value, c.trailing), QString::fromLatin1(c.parent))
            << c.value;
    }
}

TEST(WorkingDbFolders, SpecialFolderIsNamedAndMadeOnRequest)
{
    const QString base = QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME"));
    const QString name = QStringLiteral("WorkingDbSpecialFolder");
    // Clears what an interrupted earlier run may have left; otherwise the check that asking for
    // the path alone makes nothing could fail.
    QDir(base + u'/' + name).removeRecursively();
    const QString path = SpecialFolder(ShellFolder::ApplicationData, name, false);
    EXPECT_EQ(path, base + u'/' + name + u'/');
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(SpecialFolder(ShellFolder::ApplicationData, name, true), path);
    EXPECT_TRUE(QFileInfo(path).isDir());
    QDir(path).removeRecursively();
    // Only the end of the path is compared, as the place of the documents folder depends on the
    // system, and nothing is made there.
    EXPECT_TRUE(
        SpecialFolder(ShellFolder::PersonalDocuments, name, false).endsWith(u'/' + name + u'/'));
}
