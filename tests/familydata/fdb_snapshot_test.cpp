// The family-file snapshot against the Legacy fixtures: what arrives in SQLite, in which order,
// and how bad input fails.
#include "familydata/fdb_snapshot.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <vector>

using namespace kinsheet;

namespace {

// The directory comes from an environment variable that the test runner sets. If it is unset, QDir
// falls back to the current directory, and the fixtures are looked for there.
QString DataFile(const char *name)
{
    return QDir(qEnvironmentVariable("KINSHEET_TEST_DATA")).filePath(QString::fromUtf8(name));
}

// A read-only view of a written snapshot. Values come back as text; NULL as nullopt.
class Snapshot
{
public:
    // Read-only mode never creates a file, so a snapshot that was not written cannot pass as an
    // empty database. A failed open is not reported here; it shows at the first Rows call, where
    // preparing the statement fails.
    explicit Snapshot(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    // sqlite3_close refuses to close while statements are open, so Rows must finalize each
    // statement it prepares.
    ~Snapshot() { sqlite3_close(m_db); }

    // Runs one query to its end and copies everything out, so the result stays valid after the
    // statement is gone. The args replace the ? marks from left to right and are bound as text.
    // SQL that cannot be prepared fails the test and gives no rows, but the caller goes on.
    std::vector<std::vector<std::optional<QString>>> Rows(const char *sql,
                                                          const std::vector<QString> &args = {})
    {
        std::vector<std::vector<std::optional<QString>>> rows;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
            return rows;
        }
        // The UTF-8 copies must live until the statement is finalized: SQLITE_STATIC tells SQLite
        // to read this memory in place rather than copy it. Binding a temporary from toUtf8()
        // would leave a dangling pointer.
        std::vector<QByteArray> utf8;
        for (const QString &arg : args)
            utf8.push_back(arg.toUtf8());
        // SQLite counts parameters from 1, so args[0] is bound to parameter 1.
        for (size_t i = 0; i < utf8.size(); ++i)
            sqlite3_bind_text(statement, int(i) + 1, utf8[i].constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto &row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // The type is asked before the text is read, since reading as text may convert the
                // value. The text is then taken with its byte length, not up to the first zero
                // byte, so a stray zero inside a value stays visible to the tests.
                if (sqlite3_column_type(statement, c) == SQLITE_NULL)
                    row.emplace_back();
                else
                    row.emplace_back(QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                        sqlite3_column_bytes(statement, c)));
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // For queries that yield exactly one row with one column. Any other shape fails the test here
    // and returns nullopt, so a comparison with a text in the caller fails as well.
    std::optional<QString> Value(const char *sql, const std::vector<QString> &args = {})
    {
        const auto rows = Rows(sql, args);
        if (rows.size() != 1 || rows[0].size() != 1) {
            ADD_FAILURE() << sql << ": " << rows.size() << " rows";
            return std::nullopt;
        }
        return rows[0][0];
    }

    // The first column of every row, joined by commas.
    QString Column(const char *sql, const std::vector<QString> &args = {})
    {
        // A NULL is written as the word NULL and an empty value as nothing between the commas. No
        // rows at all give an empty string, the same as one row with an empty value.
        QStringList values;
        for (const auto &row : Rows(sql, args))
            values << row.at(0).value_or(QStringLiteral("NULL"));
        return values.join(QLatin1Char(','));
    }

private:
    // Owned by this object: opened in the constructor and closed in the destructor.
    sqlite3 *m_db = nullptr;
};

// GoogleTest makes a new fixture object for each test, so each has its own temporary directory and
// counts its files from 1. Snapshots are locals of the test body and close before m_dir deletes
// the directory, which matters where open files cannot be deleted.
class FdbSnapshotTest : public ::testing::Test
{
protected:
    // Copies a fixture into a new file and returns its path, also when the copy failed. It uses
    // EXPECT because the ASSERT macros work only in functions that return void. With no tables
    // given, the whole file is copied.
    QString Write(const char *fixture, const QStringList &tables = {})
    {
        // The counter goes up first, so the files are 1.sqlite, 2.sqlite and so on. A later call
        // never writes over a snapshot that an earlier one made.
        const QString out = m_dir.filePath(QStringLiteral("%1.sqlite").arg(++m_count));
        m_result = WriteFdbSnapshot(DataFile(fixture), out, tables);
        EXPECT_TRUE(m_result.Ok) << qPrintable(m_result.Error);
        return out;
    }

    QTemporaryDir m_dir;
    // Holds the result of the latest Write only, so check it before calling Write again.
    SnapshotResult m_result;
    int m_count = 0;
};

// The order is part of the test: CountCase::counts is indexed by it, and the tables reported by
// the snapshot are compared with a list built in this order. A new name here needs a count at the
// same place in each CountCase.
const QStringList kLegacyTables = {"tblHR", "tblIR", "tblMR", "tblCR", "tblER", "tblEX", "tblET",
                                   "tblLR", "tblAR", "tblTR", "tblMS", "tblBR", "tblBP", "tblSR"};

// A count of 0 and a count of -1 differ: 0 means an empty table that must still be created. In
// family-v7.fdb the -1 stands at index 5, so tblEX must be absent; in partial-legacy.fdb it stands
// at index 12, which is tblBP.
struct CountCase
{
    const char *fixture;
    std::vector<int> counts; // in the order of kLegacyTables; -1: the table is absent
};

// Rowids are unique, so count, smallest and largest together prove the numbering: 45 rows with
// rowids from 1 to 45 leave no room for a gap.
TEST_F(FdbSnapshotTest, EveryTableArrivesWithEveryRowAsRowids1ToN)
{
    const CountCase cases[] = {
        {"family-v8.fdb", {5, 45, 18, 28, 14, 15, 13, 16, 3, 4, 5, 10, 3, 2}},
        {"family-v7.fdb", {5, 45, 18, 28, 15, -1, 13, 16, 3, 4, 5, 10, 3, 2}},
        {"bad-order.fdb", {2, 9, 3, 5, 0, 0, 13, 3, 0, 4, 5, 0, 0, 0}},
        {"partial-legacy.fdb", {2, 4, 1, 2, 0, 0, 13, 2, 0, 4, 5, 0, -1, 0}},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.fixture);
        Snapshot db(Write(c.fixture));
        QStringList present;
        for (int i = 0; i < kLegacyTables.size(); ++i) {
            SCOPED_TRACE(kLegacyTables[i].toStdString());
            const bool exists = db.Value("SELECT count(*) FROM sqlite_master WHERE type = "
                                         "'table' AND name = ?",
                                         {kLegacyTables[i]})
                == QStringLiteral("1");
            // Checked in both directions, so a table that should be absent fails as much as one
            // that is missing. Absent tables are then skipped, as the query below could not be
            // prepared for them.
            EXPECT_EQ(exists, c.counts[i] >= 0);
            if (!exists)
                continue;
            present << kLegacyTables[i];
            // SQL parameters can stand for values but not for table names, so the name goes into
            // the statement as a quoted identifier.
            const QString quoted = QStringLiteral("\"%1\"").arg(kLegacyTables[i]);
            // On an empty table min and max are NULL. The coalesce calls turn them into 1 and 0,
            // so the three checks below hold for a count of 0 without a special case.
            const QByteArray sql = QStringLiteral("SELECT count(*), coalesce(min(rowid), 1), "
                                                  "coalesce(max(rowid), 0) FROM %1")
                                       .arg(quoted)
                                       .toUtf8();
            const auto rows = db.Rows(sql.constData());
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0][0], QString::number(c.counts[i]));
            EXPECT_EQ(rows[0][1], QStringLiteral("1"));
            EXPECT_EQ(rows[0][2], QString::number(c.counts[i]));
        }
        // Compares the order as well as the names, and also fails if the snapshot reports a table
        // that is not in kLegacyTables.
        EXPECT_EQ(m_result.Tables, present);
    }
}

TEST_F(FdbSnapshotTest, ColumnsKeepTheirStoredOrderNamesAndTypes)
{
    Snapshot db(Write("family-v8.fdb", {"tblIR", "tblER"}));
    EXPECT_EQ(db.Column("SELECT name || ' ' || type FROM pragma_table_info('tblIR')"),
              "ID INTEGER,IDIR INTEGER,Surname TEXT,GivenName TEXT,Title TEXT,Prefix TEXT,"
              "Suffix TEXT,Gender INTEGER,Living INTEGER,Private INTEGER,BirthD TEXT,"
              "BirthSD INTEGER,IDLRBirth INTEGER,ChrisD TEXT,ChrisSD INTEGER,IDLRChris INTEGER,"
              "DeathD TEXT,DeathSD INTEGER,IDLRDeath INTEGER,BuriedD TEXT,BuriedSD INTEGER,"
              "IDLRBuried INTEGER,BaptismD TEXT,IDTRBaptism INTEGER,BaptismKind INTEGER,"
              "EndowD TEXT,IDTREndow INTEGER,IDAR INTEGER,Notes LONGTEXT,~Soundex TEXT,"
              "LastUpdate REAL");
    EXPECT_EQ(db.Column("SELECT name FROM pragma_table_info('tblER')"),
              "IDER,IDType,IDIR,IDIDOwner,IDET,EventD,EventSD,IDLREvent,IDAR,Desc,Description,"
              "Order");
    // Stored values keep their storage class, and negative numbers their sign.
    EXPECT_EQ(db.Column("SELECT typeof(IDIR) || ' ' || typeof(Gender) || ' ' || typeof(BirthSD) "
                        "|| ' ' || BirthSD FROM tblIR WHERE IDIR IN (13, 43) ORDER BY IDIR"),
              "integer integer integer -99999999,integer integer integer -180000");
}

// Each index appears in two places: as rows of kinsheet_indexes, one per column, and as a real
// SQLite index. Both are turned into the same text and compared with one expected string, so they
// cannot drift apart unnoticed.
TEST_F(FdbSnapshotTest, IndexesAreListedAndCreatedWithTheFilesNames)
{
    Snapshot db(Write("family-v8.fdb"));
    // Each entry reads index:columns, with commas between columns and semicolons between indexes.
    // The indexes are sorted by name and the columns keep their place in the index, so
    // Surname,GivenName is not the same as GivenName,Surname.
    const std::map<QString, QString> expected = {
        {"tblIR", "ID:ID;IDIR:IDIR;PrimaryKey:ID;Surname:Surname,GivenName"},
        {"tblMR",
         "ID:ID;IDIRHusbOrder:IDIRHusb,HusbOrder;IDIRWifeOrder:IDIRWife,WifeOrder;"
         "IDMR:IDMR;PrimaryKey:ID"},
        {"tblCR", "IDIR:IDIR;IDMROrder:IDMR,Order;PrimaryKey:IDCR"},
        {"tblER", "IDER:IDER;IDIROrder:IDType,IDIR,Order;PrimaryKey:IDER"},
        {"tblLR", "IDLR:IDLR"},
    };
    for (const auto &[table, indexes] : expected) {
        SCOPED_TRACE(table.toStdString());
        QStringList listed, created;
        // The inner query sorts by position before the grouping, so that group_concat joins the
        // columns in index order. Grouping the table directly would not ask for any order within
        // an index.
        for (const auto &row : db.Rows("SELECT index_name, group_concat(column_name) FROM "
                                       "(SELECT * FROM kinsheet_indexes WHERE table_name = ? "
                                       "ORDER BY index_name, position) GROUP BY index_name "
                                       "ORDER BY index_name",
                                       {table})) {
            listed << *row[0] + QLatin1Char(':') + *row[1];
            // Index names are unique across a whole SQLite database, while ID and PrimaryKey occur
            // in several of these tables. The created index therefore has the table name in front,
            // as in tblIR.PrimaryKey.
            const QString sqliteName = table + QLatin1Char('.') + *row[0];
            // An index that was listed but not created gives no rows here, so its entry ends at
            // the colon and the comparison below fails.
            created << *row[0] + QLatin1Char(':')
                    + db.Column("SELECT name FROM pragma_index_info(?) ORDER BY seqno",
                                {sqliteName});
        }
        EXPECT_EQ(listed.join(QLatin1Char(';')), indexes);
        EXPECT_EQ(created.join(QLatin1Char(';')), indexes);
    }
    // Positions start at 1. The longest indexes have three columns, as IDIROrder of tblER does
    // with IDType, IDIR and Order.
    EXPECT_EQ(db.Column("SELECT DISTINCT position FROM kinsheet_indexes ORDER BY position"),
              "1,2,3");
}

// The expected text is what Column returns: the first column of the rows, joined by commas.
struct OrderCase
{
    const char *fixture;
    const char *sql;
    const char *expected;
};

// Sorting by an index's columns and then by rowid gives the order of reading through that index.
// The rowid must come last: without it SQLite may return rows with equal keys in any order.
TEST_F(FdbSnapshotTest, RowidIsStorageOrderAndBreaksIndexTies)
{
    // The first and third cases read the same children of marriage 1: stored as 6,3,10,8 and
    // sorted by Order as 3,6,8,10. The bad-order.fdb cases have repeated keys, so only the rowid
    // settles their order. Order is quoted because it is an SQL keyword.
    const OrderCase cases[] = {
        // Storage order itself.
        {"family-v8.fdb", "SELECT IDIR FROM tblCR WHERE IDMR = 1 ORDER BY rowid", "6,3,10,8"},
        {"family-v8.fdb", "SELECT IDIR FROM tblIR WHERE rowid <> IDIR", ""},
        // An index's keys order differently from storage.
        {"family-v8.fdb", "SELECT IDIR FROM tblCR WHERE IDMR = 1 ORDER BY IDMR, \"Order\", rowid",
         "3,6,8,10"},
        {"family-v8.fdb",
         "SELECT IDMR FROM tblMR WHERE IDIRHusb = 3 ORDER BY IDIRHusb, HusbOrder, rowid", "3,2"},
        {"family-v8.fdb",
         "SELECT IDMR FROM tblMR WHERE IDIRWife = 5 ORDER BY IDIRWife, WifeOrder, rowid", "18,2"},
        {"family-v8.fdb", "SELECT IDMR FROM tblCR WHERE IDIR = 33 ORDER BY IDIR, rowid", "12,15"},
        {"family-v8.fdb",
         "SELECT IDER FROM tblEX WHERE IDType = 0 AND IDIR = 1 ORDER BY IDType, IDIR, \"Order\", "
         "rowid",
         "2,1"},
        // Equal keys: storage order decides.
        {"bad-order.fdb",
         "SELECT IDMR FROM tblMR WHERE IDIRHusb = 1 ORDER BY IDIRHusb, HusbOrder, rowid", "1,2"},
        {"bad-order.fdb",
         "SELECT IDMR FROM tblMR WHERE IDIRWife = 2 ORDER BY IDIRWife, WifeOrder, rowid", "1,3"},
        {"bad-order.fdb",
         "SELECT IDCR || ':' || IDIR FROM tblCR WHERE IDMR = 1 ORDER BY IDMR, \"Order\", rowid",
         "1:4,2:5,3:6"},
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.sql);
        Snapshot db(Write(c.fixture, {"tblIR", "tblMR", "tblCR", "tblEX"}));
        EXPECT_EQ(db.Column(c.sql), QString::fromUtf8(c.expected));
    }
}

// The optional carries the difference between NULL and an empty text. It cannot be left to
// QString, because Qt compares a null string and an empty one as equal.
struct ValueCase
{
    const char *sql;
    std::optional<QString> expected; // nullopt: NULL
};

// The first cases use letters outside ASCII, some of them, like the Ł of Łukasiewicz, outside
// Latin-1 too. Others set an empty text against a NULL in the same column: Address2 is empty for
// IDAR 2 and NULL for IDAR 3, and Desc is empty for IDER 10 and NULL for IDER 11.
TEST_F(FdbSnapshotTest, TextsArriveIntactAndNullStaysApartFromEmpty)
{
    Snapshot db(Write("family-v8.fdb"));
    const ValueCase cases[] = {
        {"SELECT Surname FROM tblIR WHERE IDIR = 36", QStringLiteral("Łukasiewicz")},
        {"SELECT GivenName FROM tblIR WHERE IDIR = 29", QStringLiteral("Zoë")},
        {"SELECT Surname FROM tblIR WHERE IDIR = 38", QStringLiteral("Kühn")},
        {"SELECT Location FROM tblLR WHERE IDLR = 9",
         QStringLiteral("Göteborg, Västra Götaland, Sweden")},
        {"SELECT Location FROM tblLR WHERE IDLR = 12",
         QStringLiteral("Kraków, Małopolskie, Poland")},
        {"SELECT Desc FROM tblER WHERE IDER = 8", QStringLiteral("Göteborg to Lübeck")},
        {"SELECT Setting FROM tblHR WHERE Item = 'FileTitle'",
         QStringLiteral("Hoff family of Lübeck")},
        {"SELECT Setting FROM tblHR WHERE Item = '[fs122]'",
         QStringLiteral("C:\\Users\\Public\\Documents\\Legacy Family Tree\\Media\\")},
        // Zero-length strings.
        {"SELECT BirthD FROM tblIR WHERE IDIR = 13", QString("")},
        {"SELECT MarD FROM tblMR WHERE IDMR = 16", QString("")},
        {"SELECT HusbGivenName FROM tblMR WHERE IDMR = 16", QString("")},
        {"SELECT Location FROM tblLR WHERE IDLR = 0", QString("")},
        {"SELECT Address2 FROM tblAR WHERE IDAR = 2", QString("")},
        {"SELECT EventD FROM tblER WHERE IDER = 14", QString("")},
        {"SELECT Desc FROM tblER WHERE IDER = 10", QString("")},
        // NULLs, text and numbers.
        {"SELECT Address2 FROM tblAR WHERE IDAR = 3", std::nullopt},
        {"SELECT State FROM tblAR WHERE IDAR = 3", std::nullopt},
        {"SELECT Phone1 FROM tblAR WHERE IDAR = 1", std::nullopt},
        {"SELECT Desc FROM tblER WHERE IDER = 11", std::nullopt},
        {"SELECT ChrisD FROM tblIR WHERE IDIR = 2", std::nullopt},
        {"SELECT Title FROM tblIR WHERE IDIR = 2", std::nullopt},
        {"SELECT Description FROM tblER WHERE IDER = 1", std::nullopt},
        // Memos, with their blanks and CR LF.
        {"SELECT Description FROM tblER WHERE IDER = 11",
         QStringLiteral("  Golden wedding celebrated\r\nwith 80 guests  \r\n")},
        {"SELECT Notes FROM tblIR WHERE IDIR = 3",
         QStringLiteral("Ship's carpenter at the Kiel yards.\r\nMarried twice.")},
        {"SELECT Notes FROM tblMR WHERE IDMR = 16", QStringLiteral("Father not recorded.")},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.sql);
        const auto rows = db.Rows(c.sql);
        // The row count is asserted first, so that a record that is not there cannot be taken for
        // one holding NULL.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], c.expected);
    }
    // Throughout this fixture's tblIR a name without text must be stored as an empty string, not
    // as NULL.
    EXPECT_EQ(db.Value("SELECT count(*) FROM tblIR WHERE GivenName IS NULL OR Surname IS NULL"),
              QStringLiteral("0"));
}

TEST_F(FdbSnapshotTest, MemoLongerThanLibmdbsBindSizeArrivesWhole)
{
    for (const char *fixture : {"family-v8.fdb", "family-v7.fdb"}) {
        SCOPED_TRACE(fixture);
        Snapshot db(Write(fixture, {"tblIR"}));
        // Casting to BLOB makes length count bytes. On text it would count characters and stop at
        // the first zero character.
        const auto rows = db.Rows("SELECT length(CAST(Notes AS BLOB)), Notes FROM tblIR "
                                  "WHERE IDIR = 1");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], QStringLiteral("19594"));
        const QString notes = rows[0][1].value_or(QString());
        // A first line, 200 ledger lines and a last line: the end lies far past 16,384 bytes.
        EXPECT_TRUE(notes.startsWith(QLatin1String("Johann Albrecht Hoff kept the smithy")));
        // One first line, 200 ledger lines and one last line make 202 lines, and so 201 line
        // breaks between them.
        EXPECT_EQ(notes.count(QLatin1String("\r\n")), 201);
        EXPECT_TRUE(notes.contains(QLatin1String("\r\nLedger entry 200: shod two horses")));
        EXPECT_TRUE(notes.endsWith(QLatin1String("guild.\r\nEnd of transcript.")));
        // Zero characters would show that part of a buffer was copied without having been filled.
        EXPECT_FALSE(notes.contains(QChar(0)));
    }
}

// The day numbers count from 30 December 1899, with the time of day as a fraction. The base, 14
// March 2019 at 09:30, is 43538 + 570/1440, about 43538.3958. Person 1 is 37 minutes later, at
// 10:07, about 43538.4215. Person 45 is 1665 minutes later, which falls on the next day and so
// tests the carry from time to date.
TEST_F(FdbSnapshotTest, DateTimesAreStoredDayNumbers)
{
    Snapshot db(Write("family-v8.fdb", {"tblIR", "tblMR"}));
    // 2019-03-14 09:30 plus a fixed number of minutes per record.
    const double base = QDate(1899, 12, 30).daysTo(QDate(2019, 3, 14)) + 570.0 / 1440.0;
    struct Stamp
    {
        const char *sql;
        int minutesPerId;
    };
    for (const Stamp &s : {Stamp {"SELECT IDIR, typeof(LastUpdate), LastUpdate FROM tblIR", 37},
                           Stamp {"SELECT IDMR, typeof(LastUpdate), LastUpdate FROM tblMR", 41}}) {
        SCOPED_TRACE(s.sql);
        const auto rows = db.Rows(s.sql);
        // Without this check an empty table would pass, as the loop below would have nothing to
        // compare.
        ASSERT_FALSE(rows.empty());
        for (const auto &row : rows) {
            EXPECT_EQ(row[1], QStringLiteral("real"));
            const double expected = base + row[0]->toInt() * s.minutesPerId / 1440.0;
            // The tolerance is half a second, expressed in days, which absorbs the rounding of the
            // binary fractions.
            EXPECT_NEAR(row[2]->toDouble(), expected, 0.5 / 86400.0) << row[0]->toStdString();
        }
    }
}

// With no table list the copy takes the tables the file has, and it does not need those of a
// family file.
TEST_F(FdbSnapshotTest, AnyJetFileIsCopiedWhateverItsTables)
{
    Snapshot db(Write("not-legacy.fdb"));
    EXPECT_EQ(m_result.Tables, QStringList({"Customers", "Orders"}));
    EXPECT_EQ(db.Column("SELECT City FROM Customers ORDER BY rowid"), "Kiel,Bergen,Duluth");
    // Both the date and the amount must be stored as real numbers. The two rows give the same
    // text, so this query needs no ORDER BY.
    EXPECT_EQ(db.Column("SELECT typeof(OrderDate) || ' ' || typeof(Amount) FROM Orders"),
              "real real,real real");
    EXPECT_EQ(db.Column("SELECT Amount FROM Orders ORDER BY rowid"), "125.5,89.99");
}

TEST_F(FdbSnapshotTest, OnlyTheNamedTablesThatExistAreCopied)
{
    // The request names tblIR in two spellings and tblBP, which this fixture lacks. The write must
    // still succeed, report tblIR once in the file's own spelling and pass over the missing table.
    Snapshot db(Write("partial-legacy.fdb", {"TBLIR", "tblBP", "tblCR", "tblIR"}));
    EXPECT_EQ(m_result.Tables, QStringList({"tblIR", "tblCR"}));
    // The two bookkeeping tables, kinsheet_indexes and kinsheet_source, are written beside the
    // requested ones. They are not reported in Tables.
    EXPECT_EQ(db.Column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              "kinsheet_indexes,kinsheet_source,tblCR,tblIR");
    EXPECT_EQ(db.Column("SELECT DISTINCT table_name FROM kinsheet_indexes ORDER BY 1"),
              "tblCR,tblIR");
    EXPECT_EQ(db.Column("SELECT GivenName FROM tblIR ORDER BY IDIR"), "Niels,Karen,Erik,Inge");
}

// Both writes go to one path, so they call WriteFdbSnapshot directly; the fixture's Write would
// pick a new name each time. The second write copies only tblHR, so a tblIR found afterwards could
// only be left over from the first.
TEST_F(FdbSnapshotTest, SourceIsRecordedAndAnOldSnapshotIsReplaced)
{
    const QString out = m_dir.filePath(QStringLiteral("family.sqlite"));
    ASSERT_TRUE(WriteFdbSnapshot(DataFile("bad-order.fdb"), out).Ok);
    const SnapshotResult second = WriteFdbSnapshot(DataFile("family-v8.fdb"), out, {"tblHR"});
    ASSERT_TRUE(second.Ok) << qPrintable(second.Error);
    const QFileInfo source(DataFile("family-v8.fdb"));
    Snapshot db(out);
    EXPECT_EQ(db.Value("SELECT value FROM kinsheet_source WHERE key = 'path'"),
              source.absoluteFilePath());
    EXPECT_EQ(db.Value("SELECT value FROM kinsheet_source WHERE key = 'size'"),
              QStringLiteral("491520"));
    // The time is stored as milliseconds since the epoch, written as text like the other values.
    EXPECT_EQ(db.Value("SELECT value FROM kinsheet_source WHERE key = 'modified'"),
              QString::number(source.lastModified().toMSecsSinceEpoch()));
    EXPECT_EQ(db.Value("SELECT count(*) FROM sqlite_master WHERE name = 'tblIR'"),
              QStringLiteral("0"));
    // The directory holds nothing but the finished snapshot, so no temporary or journal file was
    // left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"family.sqlite"}));
}

struct BadInput
{
    const char *name;
    QByteArray content; // the file's bytes when fixturePrefix is 0
    int fixturePrefix; // > 0: the first bytes of family-v8.fdb instead; < 0: no file at all
    const char *error; // part of the expected message
};

TEST_F(FdbSnapshotTest, BadInputFailsAndLeavesTheOldSnapshot)
{
    // The signature case passes its length, 20, because the literal starts with a zero byte and
    // would otherwise be read as empty. The two cuts differ: 65536 bytes end on a page boundary
    // for pages of 2048 or 4096 bytes, while 200000 bytes end inside a page.
    const BadInput cases[] = {
        {"missing.fdb", {}, -1, "does not exist"},
        {"empty.fdb", QByteArray(""), 0, "not an Access"},
        {"text.fdb", QByteArray("0 HEAD\n1 SOUR Kinsheet\n0 TRLR\n"), 0, "not an Access"},
        {"signature-only.fdb", QByteArray("\0\1\0\0Standard Jet DB\0", 20), 0, ""},
        {"truncated.fdb", {}, 64 * 1024, "truncated"},
        {"cut-mid-page.fdb", {}, 200000, "truncated"},
    };
    const QString out = m_dir.filePath(QStringLiteral("kept.sqlite"));
    for (const BadInput &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a known file in the snapshot's place. It need not be a database,
        // since the test only checks that its bytes are unchanged afterwards.
        QFile keep(out);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly | QIODevice::Truncate));
        keep.write("previous snapshot");
        keep.close();
        const QString input = m_dir.filePath(QString::fromUtf8(c.name));
        // A negative prefix skips this block, so the input does not exist. The files close at the
        // end of the block, so the bytes are on disk before the snapshot code reads them.
        if (c.fixturePrefix >= 0) {
            QFile source(DataFile("family-v8.fdb"));
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            QFile file(input);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.fixturePrefix > 0 ? source.read(c.fixturePrefix) : c.content);
        }
        const SnapshotResult result = WriteFdbSnapshot(input, out);
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Tables.isEmpty());
        // The message must name the input file, whatever the cause of the failure.
        EXPECT_TRUE(result.Error.contains(input)) << qPrintable(result.Error);
        EXPECT_TRUE(result.Error.contains(QLatin1String(c.error))) << qPrintable(result.Error);
        ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
        EXPECT_EQ(keep.readAll(), "previous snapshot");
        keep.close();
        // The input goes before the listing, which should then show the kept snapshot alone. Any
        // other name would be a partly written file.
        QFile::remove(input);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"kept.sqlite"}));
    }
}

TEST_F(FdbSnapshotTest, ChildProcessReportsByExitStatus)
{
    // The helper program is expected in the same directory as the command-line program that
    // KINSHEET_CLI points to.
    const QString program = QFileInfo(qEnvironmentVariable("KINSHEET_CLI"))
                                .dir()
                                .filePath(QStringLiteral("kinsheet-fdbsnap"));
    const QString truncated = m_dir.filePath(QStringLiteral("truncated.fdb"));
    {
        QFile source(DataFile("family-v8.fdb"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source.read(64 * 1024));
    }
    const QString out = m_dir.filePath(QStringLiteral("child.sqlite"));
    struct Run
    {
        QStringList args;
        int exitCode;
    };
    // All but the last run write to the same output. The first succeeds and the next two fail, so
    // the counts read after the loop also show that failed runs leave a finished snapshot alone.
    // The last run has one argument where at least two are needed.
    const Run runs[] = {
        {{DataFile("family-v8.fdb"), out, "tblIR", "tblLR"}, 0},
        {{truncated, out}, 3}, // read, and found damaged
        {{DataFile("no-such-file.fdb"), out}, 1}, // not read at all
        {{out}, 2},
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(run.args.join(' ').toStdString());
        QProcess child;
        child.start(program, run.args);
        // waitForFinished also returns false when the program could not be started, and
        // errorString then tells why. The limit is 30 seconds for each run.
        ASSERT_TRUE(child.waitForFinished(30000)) << qPrintable(child.errorString());
        // A crash is told apart from an ordinary exit first, because the exit code means nothing
        // after a crash.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), run.exitCode);
        // Error output must appear exactly when the run fails: a success is silent and a failure
        // gives a reason.
        EXPECT_EQ(child.readAllStandardError().isEmpty(), run.exitCode == 0);
    }
    Snapshot db(out);
    EXPECT_EQ(db.Value("SELECT count(*) FROM tblIR"), QStringLiteral("45"));
    EXPECT_EQ(db.Value("SELECT count(*) FROM tblLR"), QStringLiteral("16"));
}

} // namespace
