// GEDCOM files of a few lines each imported into a fresh working database: records, fields,
// names, notes, citations, cross-references, integrity and descriptions.
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include "gedcom/query_rows.h"

#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

using namespace kinsheet;

namespace {

// Gives each test a temporary folder with a working database of its own, while the grammar is
// loaded once and shared. A test passes GEDCOM lines to Import or ImportFile, then checks the
// returned counts, the text in errorLog and the database rows through Query.
class GedcomImportTest : public ::testing::Test
{
protected:
    // Runs once per suite. PartnerSex derives from this class but is a suite of its own, so the
    // grammar is loaded again for it. The path is built from the environment variable
    // KINSHEET_TEST_DATA, which has to be set for the grammar to be found.
    static void SetUpTestSuite()
    {
        s_grammar = new GedcomGrammar(QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
                                              .filePath(QStringLiteral("GED55.GMR")));
        ASSERT_TRUE(s_grammar->LoadGrammar()) << qPrintable(s_grammar->errorDetail());
    }
    static void TearDownTestSuite()
    {
        delete s_grammar;
        // The pointer is shared with the derived suite, so it is cleared and not left pointing at
        // the deleted grammar.
        s_grammar = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("work")))); }

    // Puts a header and a trailer around the body. The body must end with a newline, or the
    // trailer would run into its last line. Tests that need another header call ImportFile or
    // write their own file.
    GedcomImportResult Import(const QByteArray &body)
    {
        return ImportFile("0 HEAD\n1 SOUR TEST\n1 CHAR ANSEL\n" + body + "0 TRLR\n");
    }
    // Can be called several times in a test: the input file is truncated and errorLog replaced on
    // each run. The database is not emptied, so rows of an earlier import stay unless the test
    // calls db.Empty first.
    GedcomImportResult ImportFile(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("in.ged"));
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // Closing flushes the buffered text to disk; the import opens the file by its path and
        // would otherwise miss what is still in the buffer.
        f.close();
        GedcomImportContext ctx{db, *s_grammar, DateSettings()};
        const GedcomImportResult r = RunGedcomImport(ctx, path, dir.filePath(QStringLiteral("GedErr.txt")), settings);
        QFile log(dir.filePath(QStringLiteral("GedErr.txt")));
        log.open(QIODevice::ReadOnly);
        errorLog = QString::fromUtf8(log.readAll());
        return r;
    }
    // Rows come back joined with '|' and columns with ',', and a field the record did not give
    // shows as '-'. The expected strings depend on row order, so queries that return several rows
    // name one.
    QString Query(const char *sql) { return test::QueryRows(db.Handle(), sql); }

    // Declared before the database so that it is destroyed after it: members go in reverse order,
    // and the folder must not be removed while the database in it is still open.
    QTemporaryDir dir;
    WorkingDatabase db;
    GedcomImportSettings settings;
    // Filled by ImportFile alone. A test that calls RunGedcomImport itself has to read the log
    // into it before checking it.
    QString errorLog;
    static inline GedcomGrammar *s_grammar = nullptr;
};

// Many pointers here refer to records further down, such as the family and the source named by the
// first person, so they cannot be resolved while that record is being read. Each line ends with a
// newline, which lets tests add records or a trailer behind it.
const QByteArray kFamily = "0 @I1@ INDI\n1 NAME John /Smith/ Jr\n1 SEX M\n1 BIRT\n2 DATE ABT 1850\n2 PLAC Kent\n"
                           "2 SOUR @S1@\n3 PAGE p. 12\n3 QUAY 2\n1 SOUR @S1@\n1 FAMS @F1@\n"
                           "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 CHR\n2 PLAC Dover\n1 FAMS @F1@\n1 NOTE @N1@\n"
                           "0 @I3@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 FAMC @F1@\n1 NOTE @N1@\n1 NOTE First line\n2 CONT second\n"
                           "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 1870\n2 PLAC Kent\n"
                           "0 @N1@ NOTE A shared\n1 CONC note\n"
                           "0 @S1@ SOUR\n1 TITL Parish register\n1 REPO @R1@\n"
                           "0 @R1@ REPO\n1 NAME County archive\n";

TEST_F(GedcomImportTest, AFamilyWithNotesSourcesAndLinks)
{
    const GedcomImportResult r = Import(kFamily);
    ASSERT_TRUE(r.Read);
    EXPECT_FALSE(r.Aborted);
    EXPECT_EQ(r.ErrorsFound, 0) << qPrintable(errorLog);
    // Codes follow the order of the records in the file. The suffix after the closing slash goes
    // to the first names, so "John /Smith/ Jr" is stored as "John Jr" and "Smith".
    EXPECT_EQ(Query("SELECT Code, Firstnames, Surname, Male FROM People ORDER BY Code"),
              QStringLiteral("1,John Jr,Smith,1|2,Mary,Jones,0|3,Ann,Smith,0"));
    EXPECT_EQ(Query("SELECT \"Birth date~D\", \"Birth place\", \"Search place\" FROM People WHERE Code = 1"),
              QStringLiteral("ABT 1850,Kent,Kent (b)"));
    // Mary has no birth, so the christening supplies the search place, and the letter in brackets
    // says which event it came from: (b) above for the birth, (c) here. The christening has no
    // date, and the search date stays without a value.
    EXPECT_EQ(Query("SELECT \"Search place\", \"Search date~D\" FROM People WHERE Code = 2"), QStringLiteral("Dover (c),-"));
    EXPECT_EQ(Query("SELECT Description FROM People WHERE Code = 1"), QStringLiteral("[P1] John Jr Smith b. ABT 1850, Kent"));
    EXPECT_EQ(Query("SELECT Description FROM Families"),
              QStringLiteral("[F1] - [P1] John Jr Smith b. ABT 1850, Kent = [P2] Mary Jones c. Dover m. 1870, Kent"));
    // The two middle columns change meaning with RecType. An F row holds the family and then its
    // child, so F,1,3 is Ann in family 1. A P row holds the person and then the family, so P,2,1
    // is Mary as a partner in it.
    EXPECT_EQ(Query("SELECT RecType, PersFam, ChildMarr FROM Links ORDER BY RecType, PersFam"),
              QStringLiteral("F,1,3|P,1,1|P,2,1"));
    // The shared note reaches both people; the two notes of Ann are one collection.
    EXPECT_EQ(Query("SELECT RecordCode, Notes FROM Notes ORDER BY RecordCode"),
              QStringLiteral("2,A shared note|3,A shared note\r\nFirst line\r\nsecond"));
    // A citation below an event carries the event's name, while one directly under the person goes
    // to ~General. The quality does not come back as the number in the file: QUAY 2 is stored as
    // 1.
    EXPECT_EQ(Query("SELECT RecordType, RecordCode, FieldName, Document, Page, Quay FROM Sources ORDER BY \"Order\""),
              QStringLiteral("P,1,Birth,1,p. 12,1|P,1,~General,1,-,-"));
    EXPECT_EQ(Query("SELECT Title, Repository FROM Documents"), QStringLiteral("Parish register,1"));
    EXPECT_EQ(Query("SELECT Name FROM Repositories"), QStringLiteral("County archive"));
    // Compared as a list, so the order by tag is part of what is expected as well as the counts.
    const std::vector<std::pair<QString, int>> expected{{"FAM", 1}, {"INDI", 3}, {"NOTE", 1}, {"REPO", 1}, {"SOUR", 1}};
    EXPECT_EQ(r.NewRecords, expected);
}

TEST_F(GedcomImportTest, FirstOrLastOccurrenceOfDuplicateTags)
{
    const QByteArray person = "0 @I1@ INDI\n1 NAME One /A/\n1 NAME Two /B/\n1 NAME Three /C/\n"
                              "1 BIRT\n2 DATE 1801\n1 BIRT\n2 DATE 1802\n";
    Import(person);
    // The setting governs repeated names and repeated events alike. The names not chosen become
    // aliases in the order of the file.
    EXPECT_EQ(Query("SELECT Firstnames, Surname, \"Birth date~D\" FROM People"), QStringLiteral("One,A,1801"));
    EXPECT_EQ(Query("SELECT Firstnames FROM Aliases ORDER BY \"Order\""), QStringLiteral("Two|Three"));

    // The queries below read whole tables, so rows of the first import would turn up beside those
    // of the second.
    ASSERT_TRUE(db.Empty());
    settings.FirstOccurrence = false;
    Import(person);
    EXPECT_EQ(Query("SELECT Firstnames, Surname, \"Birth date~D\" FROM People"), QStringLiteral("Three,C,1802"));
    EXPECT_EQ(Query("SELECT Firstnames FROM Aliases ORDER BY \"Order\""), QStringLiteral("One|Two"));
}

TEST_F(GedcomImportTest, NamesAndDates)
{
    // First names are what stands on both sides of the slashes, and the capitals option changes
    // the surname alone. A value without slashes is all first names, and a missing closing slash
    // lets the surname run to the end.
    const struct
    {
        const char *value;
        bool capitals;
        const char *first, *surname;
    } names[] = {{"John /Smith/ Jr", false, "John Jr", "Smith"},
                 {"John /Smith/", false, "John", "Smith"},
                 {"/Smith/ Jr", true, "Jr", "SMITH"},
                 {"Plain Name", false, "Plain Name", ""},
                 {"Ann /Lee", false, "Ann", "Lee"}};
    for (const auto &n : names) {
        const auto [first, surname] = SplitGedcomName(QString::fromLatin1(n.value), n.capitals);
        EXPECT_EQ(first, QString::fromLatin1(n.first)) << n.value;
        EXPECT_EQ(surname, QString::fromLatin1(n.surname)) << n.value;
    }
    // Neither date can be turned into a day, so the ~J column is null in both, but the text is
    // kept: the impossible date as it was written, the phrase without its brackets. The error
    // logged is the one for the day.
    Import("0 @I1@ INDI\n1 BIRT\n2 DATE 31 FEB 1850\n1 DEAT\n2 DATE (unknown)\n");
    EXPECT_TRUE(errorLog.contains(QStringLiteral("Day invalid"))) << qPrintable(errorLog);
    EXPECT_EQ(Query("SELECT \"Birth date~D\", \"Birth date~J\" IS NULL, \"Death date~D\", \"Death date~J\" IS NULL FROM People"),
              QStringLiteral("31 FEB 1850,1,unknown,1"));
}

TEST_F(GedcomImportTest, BadInputIsLoggedAndTheImportGoesOn)
{
    // The child names two families and F1 names two husbands; the first of each is kept and the
    // other dropped. Level 3 straight under level 1 makes the DATE line be skipped. The SEX line
    // after it is there to prove that reading recovers, and the repeated I2 at the end is the
    // duplicate.
    const GedcomImportResult r = Import(
            "0 @I1@ INDI\n1 NAME Kid /X/\n1 FAMC @F1@\n1 FAMC @F2@\n1 FAMS @F9@\n1 _UID 123\n2 _SUB x\n"
            "1 BIRT\n3 DATE 1900\n1 SEX F\n"
            "0 @I2@ INDI\n1 SEX M\n0 @I3@ INDI\n1 SEX M\n"
            "0 @F1@ FAM\n1 HUSB @I2@\n1 HUSB @I3@\n1 CHIL @I1@\n0 @F2@ FAM\n1 CHIL @I1@\n"
            "0 @I2@ INDI\n");
    EXPECT_FALSE(r.Aborted);
    for (const char *message : {"FAM record reference F9 not found", "_UID tag invalid", "Child [P1] removed from [F2]",
                                "Parent [P3] removed from [F1]", "Duplicate INDI reference: I2", "line skipped"})
        EXPECT_TRUE(errorLog.contains(QLatin1String(message))) << message << "\n" << qPrintable(errorLog);
    EXPECT_FALSE(errorLog.contains(QStringLiteral("_SUB"))) << "the lines below an invalid tag pass silently";
    EXPECT_EQ(Query("SELECT Male FROM People WHERE Code = 1"), QStringLiteral("0")) << "reading went on after the jump";
    // What remains of the contradictory links: the child in F1 and I2 as its parent. F2 keeps no
    // row, its one child having been removed.
    EXPECT_EQ(Query("SELECT RecType, PersFam, ChildMarr FROM Links ORDER BY RecType, PersFam, ChildMarr"),
              QStringLiteral("F,1,1|P,2,1"));
}

// Pointers are resolved in the order of the pointer table's key (owner tag, owner code, tag,
// order), not as they were read, and each link keeps the row it was given when it was made,
// also when the integrity check removes one made before it. Codes taken from the identifiers
// make a second record with the code of the first: its pointers with the same key are refused.
TEST_F(GedcomImportTest, PointersResolveInKeyOrderAndLinksKeepTheirRows)
{
    const QString path = dir.filePath(QStringLiteral("codes.ged"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written without Import, which would put its own SOUR line in the header. The expected rows
    // use the numbers inside the identifiers, 5, 2 and 3, and not the order of the records; this
    // is why I05 collides with I5.
    f.write("0 HEAD\n1 SOUR Fernhollow\n1 CHAR ANSEL\n"
            "0 @I5@ INDI\n1 NAME Late /Five/\n1 SEX M\n1 FAMS @F2@\n1 FAMS @F1@\n"
            "0 @I05@ INDI\n1 FAMS @F1@\n1 FAMC @F2@\n"
            "0 @I2@ INDI\n1 NAME Early /Two/\n1 SEX F\n1 FAMS @F1@\n1 SOUR @S3@\n2 PAGE 7\n2 NOTE On the back\n"
            "1 NOTE @N1@\n1 NOTE @N1@\n1 FAMC @F9@\n"
            "0 @F2@ FAM\n1 HUSB @I5@\n1 CHIL @I2@\n0 @F1@ FAM\n1 HUSB @I5@\n1 WIFE @I2@\n"
            "0 @N1@ NOTE Shared\n0 @S3@ SOUR\n1 TITL Register\n0 TRLR\n");
    f.close();
    GedcomImportContext ctx{db, *s_grammar, DateSettings()};
    const QString logPath = dir.filePath(QStringLiteral("GedErr.txt"));
    const GedcomImportResult r = RunGedcomImport(ctx, path, logPath, settings);
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    errorLog = QString::fromUtf8(log.readAll());
    EXPECT_EQ(r.ErrorsFound, 6) << qPrintable(errorLog);
    // I05 takes person 5 again: its first FAMS has the key of I5's first one, its FAMC does not.
    const QString refused = QStringLiteral("0 @I05@ INDI\n  1 FAMS @F1@\n    *** Couldn't process FAMS tag\n");
    // Compared with its layout, because the log shows the record's first line, the refused line
    // and then the message. That ties the refusal to the FAMS under I05 and not to one of the
    // other FAMS lines.
    EXPECT_TRUE(errorLog.contains(refused)) << qPrintable(errorLog);
    for (const char *message : {"Duplicate INDI reference: I05", "FAM record reference F9 not found",
                                "Parent [P5] removed from [F1]"})
        EXPECT_TRUE(errorLog.contains(QLatin1String(message))) << message << "\n" << qPrintable(errorLog);
    // Families come before people in key order, so the child link of F2 is the first row; the
    // FAMC noted under I05 adds I5 as a second child of F2 in the second pass; the link of the
    // person whose row was refused goes, and its row 4 stays unused.
    EXPECT_EQ(Query("SELECT rowid, RecType, PersFam, ChildMarr, \"Order\" FROM Links ORDER BY rowid"),
              QStringLiteral("1,F,2,2,20.0|2,P,2,1,10.0|3,P,5,2,10.0|5,F,2,5,30.0"));
    // The page and the note below the SOUR line travel with the citation until its source is
    // resolved, and end in the same row as the document's code.
    EXPECT_EQ(Query("SELECT \"Order\", RecordCode, FieldName, Document, Page, Notes FROM Sources"),
              QStringLiteral("1,2,~General,3,7,On the back"));
    // The same shared note is pointed to twice. The two pointers differ in their order, so both
    // keys are accepted and the text is added twice to the one collection.
    EXPECT_EQ(Query("SELECT RecordCode, Notes FROM Notes"), QStringLiteral("2,Shared\r\nShared"));
}

TEST_F(GedcomImportTest, CarriageReturnsAloneEndLines)
{
    QByteArray body = kFamily;
    body.replace('\n', '\r');
    const QString path = dir.filePath(QStringLiteral("cr.ged"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\r1 CHAR ANSEL\r" + body + "0 TRLR\r");
    f.close();
    GedcomImportContext ctx{db, *s_grammar, DateSettings()};
    const GedcomImportResult r = RunGedcomImport(ctx, path, dir.filePath(QStringLiteral("GedErr.txt")), settings);
    // The file has 42 lines: 39 of the family, two of the header and the trailer. If a carriage
    // return did not end a line, they would all be read as a single one.
    EXPECT_GT(r.LinesRead, 40);
    EXPECT_EQ(Query("SELECT count(*) FROM People"), QStringLiteral("3"));
}

// The file with the tag of every line (the word after the level and any record identifier)
// put through the recasing.
QByteArray WithTags(const QByteArray &text, QByteArray (*recase)(QByteArray))
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines) {
        QList<QByteArray> words = line.split(' ');
        // In "0 @I1@ INDI" the second word is an identifier, so the tag is the third. In "1 FAMS
        // @F1@" the second word does not begin with '@' and is the tag itself; the pointer after
        // it must keep its case.
        const qsizetype at = words.size() > 2 && words[1].startsWith('@') ? 2 : 1;
        // The text ends with a newline, so the last piece of the split is empty and has just one
        // word. It is passed through unchanged, and joining then restores the final newline.
        if (at < words.size())
            words[at] = recase(words[at]);
        line = words.join(' ');
    }
    return lines.join('\n');
}

TEST_F(GedcomImportTest, TagsMatchWhateverTheirCase)
{
    const QByteArray file = "0 HEAD\n1 SOUR TEST\n1 CHAR ANSEL\n" + kFamily
        + "0 @I4@ INDI\n1 NAME Tom /Kay/\n1 OCCU Smith\n1 DEAT\n2 DATE 1901\n2 AGNC Parish\n"
          "1 FAMC @F1@\n0 TRLR\n";
    const char *const tables[] = {"People",  "Families",  "Links",        "Notes",
                                  "Sources", "Documents", "Repositories", "Aliases"};
    // Takes every column in row order, so a run must repeat codes, orders and descriptions too,
    // not just the number of records.
    auto snapshot = [&] {
        QStringList rows;
        for (const char *table : tables)
            rows << Query(QByteArray("SELECT * FROM ").append(table).append(" ORDER BY rowid"));
        return rows;
    };
    const GedcomImportResult upper = ImportFile(file);
    // Makes sure the reference import really read the file. Otherwise two empty snapshots could
    // agree and the comparison below would prove nothing.
    ASSERT_EQ(Query("SELECT count(*) FROM People"), QStringLiteral("4"));
    const QStringList expected = snapshot();
    // The lambdas capture nothing, so they convert to the plain function pointer WithTags takes.
    // INDI becomes indi, Indi and iNdI in turn; the last lowers the letters at the even positions.
    const struct
    {
        const char *name;
        QByteArray (*recase)(QByteArray);
    } cases[] = {{"lower", [](QByteArray t) { return t.toLower(); }},
                 {"capitalised", [](QByteArray t) { return t.left(1) + t.mid(1).toLower(); }},
                 {"alternating", [](QByteArray t) {
                      for (qsizetype i = 0; i < t.size(); i += 2)
                          t[i] = char(QChar::toLower(char16_t(t[i])));
                      return t;
                  }}};
    for (const auto &c : cases) {
        ASSERT_TRUE(db.Empty());
        const QByteArray recased = WithTags(file, c.recase);
        // Guards against a recasing that changes nothing, with which the rest of the loop would
        // merely import the same file again.
        ASSERT_NE(recased, file) << c.name;
        const GedcomImportResult r = ImportFile(recased);
        EXPECT_EQ(snapshot(), expected) << c.name << "\n" << qPrintable(errorLog);
        EXPECT_EQ(r.ErrorsFound, upper.ErrorsFound) << c.name << "\n" << qPrintable(errorLog);
        EXPECT_EQ(r.NewRecords, upper.NewRecords) << c.name;
        EXPECT_EQ(r.LinesRead, upper.LinesRead) << c.name << ": the trailer ends reading";
    }
}

// The descriptions are made of the values as they are stored, each cut to its field.
// A record that gives no sex takes the default, male; a second partner of a family who only
// has that default is the partner the family still lacks, not a second husband to drop. Partners
// whose sex is given keep the rule of one of each.
struct PartnerSexCase
{
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // and made of letters and digits, as GoogleTest requires.
    const char *name;
    // Pasted in as whole lines, so a value needs its newline; an empty string leaves the SEX line
    // out of the record.
    const char *sexes[2]; // the lines after each partner's name
    const char *parents; // the parent links kept
    const char *male; // People.Male of the two
    bool logged;
};

// Joins the import fixture with the parameter, so each case starts with an empty database.
// GoogleTest treats it as a separate suite, with its own call of SetUpTestSuite.
class PartnerSex : public GedcomImportTest, public testing::WithParamInterface<PartnerSexCase>
{
};

TEST_P(PartnerSex, APartnerWhoseSexIsNotGivenStaysInTheFamily)
{
    const PartnerSexCase &c = GetParam();
    ASSERT_TRUE(Import(QByteArray("0 @I1@ INDI\n1 NAME Jan /Holm/\n") + c.sexes[0] + "1 FAMS @F1@\n"
                       + "0 @I2@ INDI\n1 NAME Eva /Lund/\n" + c.sexes[1] + "1 FAMS @F1@\n"
                       + "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n")
                    .Read);
    EXPECT_EQ(Query("SELECT RecType, PersFam, ChildMarr FROM Links WHERE RecType = 'P' ORDER BY PersFam"),
              QLatin1String(c.parents));
    // Shows that the settled sex is written back to the record: when neither is given, the first
    // partner stays male and the second ends as 0, although the default had made both male.
    EXPECT_EQ(Query("SELECT Male FROM People ORDER BY Code"), QLatin1String(c.male));
    EXPECT_EQ(errorLog.contains(QLatin1String("Parent [P2] removed from [F1]")), c.logged);
}

// In BothMale the family names I2 as its wife, but the sex given in the person's own record
// outweighs that: the link is dropped, the removal logged, and both stay male.
INSTANTIATE_TEST_SUITE_P(
    Sexes, PartnerSex,
    testing::Values(PartnerSexCase {"NeitherGiven", {"", ""}, "P,1,1|P,2,1", "1|0", false},
                    PartnerSexCase {"OnlyTheHusbands", {"1 SEX M\n", ""}, "P,1,1|P,2,1", "1|0", false},
                    PartnerSexCase {"BothMale", {"1 SEX M\n", "1 SEX M\n"}, "P,1,1", "1|1", true}),
    [](const testing::TestParamInfo<PartnerSexCase> &info) { return std::string(info.param.name); });

TEST_F(GedcomImportTest, DescriptionsAreMadeOfTheStoredValues)
{
    const QByteArray longText
        = "Alexandrina Bartholomew Constantine Desmond Evangeline Fitzgerald Gwendolyn";
    // The text has 75 characters, and the first 60 end inside a word, at "Fitzg". The cut
    // therefore leaves no blank at the end that could be trimmed and confuse the comparison.
    const QString cut = QString::fromLatin1(longText.left(60));
    ASSERT_GT(longText.size(), 60);
    // The expected strings keep the spacing of missing parts: the blank after a surname with no
    // event behind it, and the empty brackets where the family has no wife. Each row makes a
    // different field too long, since each is cut by itself.
    const struct
    {
        const char *what;
        QByteArray file;
        const char *sql;
        QString expected;
    } cases[] = {
        {"first names", "0 @I1@ INDI\n1 NAME " + longText + " /Smith/\n1 BIRT\n2 DATE 1850\n",
         "SELECT Description FROM People", "[P1] " + cut + " Smith b. 1850"},
        {"surname", "0 @I1@ INDI\n1 NAME John /" + longText + "/\n",
         "SELECT Description FROM People", "[P1] John " + cut + " "},
        {"birth place", "0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 PLAC " + longText + "\n",
         "SELECT Description FROM People", "[P1] John Smith b. " + cut},
        {"christening place",
         "0 @I1@ INDI\n1 NAME John /Smith/\n1 CHR\n2 DATE 1850\n2 PLAC " + longText + "\n",
         "SELECT Description FROM People", "[P1] John Smith c. 1850, " + cut},
        {"marriage place",
         "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 PLAC "
             + longText + "\n",
         "SELECT Description FROM Families", "[F1] - [P1] John Smith  = [] m. " + cut},
    };
    for (const auto &c : cases) {
        // Each file uses I1 again and the queries have no WHERE, so a record left from the case
        // before would add a second description.
        ASSERT_TRUE(db.Empty());
        Import(c.file);
        EXPECT_EQ(Query(c.sql), c.expected) << c.what << "\n" << qPrintable(errorLog);
    }
}

} // namespace

namespace {

// Every public GEDCOM file imports without a crash; where the file's own records can be
// counted by hand, the people and families arrive.
TEST_F(GedcomImportTest, PublicFixturesImport)
{
    const QString root = test::SharedPath(QStringLiteral("fixtures/gedcom"));
    KINSHEET_SKIP_WITHOUT_FOLDER(root);
    QStringList files;
    // Both spellings of the extension are listed, and folders below the root are searched too.
    for (QDirIterator it(root, {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    // The iterator promises no order, and sorting makes the files run in the same sequence on each
    // machine.
    files.sort();
    // A folder that is there but nearly empty would otherwise let the test pass without importing
    // much.
    ASSERT_GT(files.size(), 20);
    // Files whose INDI and FAM records have distinct identifiers.
    const std::map<QString, std::pair<int, int>> counts{
            {QStringLiteral("real-world/Queen.ged"), {4683, 2863}},
            {QStringLiteral("edge-permutations/Self Marriage.ged"), {1, 1}},
            {QStringLiteral("gedcom-555-samples/555SAMPLE16LE.GED"), {3, 2}},
    };
    for (const QString &file : std::as_const(files)) {
        SCOPED_TRACE(qPrintable(file));
        // The database is closed before its folder is removed and opened again afterwards, so each
        // file starts from nothing. Going on with the old one would add the people of earlier
        // files to the counts.
        db.Close();
        QDir(dir.filePath(QStringLiteral("work"))).removeRecursively();
        ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("work"))));
        GedcomImportContext ctx{db, *s_grammar, DateSettings()};
        const GedcomImportResult r = RunGedcomImport(ctx, file, dir.filePath(QStringLiteral("GedErr.txt")), settings);
        EXPECT_TRUE(r.Read);
        EXPECT_FALSE(r.Aborted);
        const QString relative = QDir(root).relativeFilePath(file);
        // The keys are paths relative to the fixture folder. A file without an entry is checked
        // just for having been read to the end without an abort.
        if (auto it = counts.find(relative); it != counts.end()) {
            EXPECT_EQ(Query("SELECT count(*) FROM People"), QString::number(it->second.first));
            EXPECT_EQ(Query("SELECT count(*) FROM Families"), QString::number(it->second.second));
        }
    }
}

} // namespace

#include "base/message_tables.h"

namespace {

// An import that cannot start says why, in the system's words.
TEST_F(GedcomImportTest, AFailedImportGivesItsReason)
{
    GedcomImportContext ctx{db, *s_grammar, DateSettings()};
    MessageTables tables;
    GedcomSessionState session;
    const QString log = dir.filePath(QStringLiteral("GedErr.txt"));
    // A folder with a .ged name does exist, so it passes a test for existence and has to be
    // refused for not being a regular file.
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("folder.ged"))));
    const struct
    {
        const char *name;
        const char *reason;
    } cases[] = {{"missing.ged", "No such file or directory"}, {"folder.ged", "is not a regular file"}};
    for (const auto &c : cases) {
        // New for each case, so that the reason found belongs to this call. The presenter is null
        // because no question is expected on this path.
        GedcomImportResult result;
        EXPECT_EQ(ImportGedcomFile(ctx, dir.filePath(QLatin1String(c.name)), log, settings, session,
                                   nullptr, tables, &result),
                  GedcomEntry::Failed)
            << c.name;
        EXPECT_TRUE(result.Failure.contains(QLatin1String(c.reason)))
            << c.name << ": " << qPrintable(result.Failure);
    }
}

TEST_F(GedcomImportTest, TheSameFileAgainMayReuseTheWorkingDatabase)
{
    const QString path = dir.filePath(QStringLiteral("again.ged"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n");
    f.close();
    GedcomImportContext ctx{db, *s_grammar, DateSettings()};
    MessageTables tables;
    kinsheet::test::ScriptedPresenter presenter;
    // Carries what was imported from one call to the next. It must be the same object throughout,
    // or the repeated file would not be recognised and no question asked.
    GedcomSessionState session;
    const QString log = dir.filePath(QStringLiteral("GedErr.txt"));
    // Nothing has been imported in this session yet, so the first call goes ahead without a
    // question.
    EXPECT_EQ(ImportGedcomFile(ctx, path, log, settings, session, &presenter, tables), GedcomEntry::Imported);
    EXPECT_TRUE(presenter.shown.empty());
    const struct
    {
        int answer;
        GedcomEntry entry;
    } answers[] = {{ResultYes, GedcomEntry::Reused}, {ResultNo, GedcomEntry::Imported}, {ResultCancel, GedcomEntry::Cancelled}};
    for (const auto &a : answers) {
        presenter.answers = {a.answer};
        EXPECT_EQ(ImportGedcomFile(ctx, path, log, settings, session, &presenter, tables), a.entry);
        // One person after each answer: No imports the file again in place of the old data and not
        // on top of it, while Yes and Cancel leave what was there.
        EXPECT_EQ(Query("SELECT count(*) FROM People"), QStringLiteral("1"));
    }
    // One question for each repeated import and none for the first. The check is fatal because the
    // next line reads element 0.
    ASSERT_EQ(presenter.shown.size(), 3u);
    EXPECT_TRUE(presenter.shown[0].text.startsWith(QStringLiteral("GEDCOM file again.ged has already been opened.")));
}

} // namespace

#include "gedcom/gedcom_tag_tree.h"

namespace {

TEST(GedcomTagTree, LabelsOfAdditionalData)
{
    // A label is made of the names along the path of tags. When the path has no node in the tree,
    // the whole of it falls back to the raw tags: BIRT by itself has a name, yet BIRT DATE stays
    // as written.
    const struct
    {
        GedcomTreeKind kind;
        QStringList tags;
        const char *label;
    } cases[] = {
        {GedcomTreeKind::Person, {"OCCU"}, "Occupation"},
        {GedcomTreeKind::Person, {"BIRT", "AGNC"}, "Birth Agency"},
        {GedcomTreeKind::Person, {"BIRT", "DATE"}, "BIRT DATE"}, // a standard field has no node
        {GedcomTreeKind::Person, {"NAME", "SURN"}, "Name Surname"},
        {GedcomTreeKind::Person, {"RIN", "X"}, "RIN X"},
        {GedcomTreeKind::Person, {"_UID"}, "_UID"},
        {GedcomTreeKind::Family, {"ENGA", "HUSB", "AGE"}, "Engagement Husband Age"},
        {GedcomTreeKind::Family, {"MARR", "TYPE"}, "Marriage Type"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AdditionalDataLabel(c.kind, c.tags), QString::fromLatin1(c.label)) << qPrintable(c.tags.join(' '));
    // How the trees show their nodes.
    const auto &person = GedcomTagTree(GedcomTreeKind::Person);
    // Fatal, so that front() below is not called on an empty tree. Adding or removing a node at
    // the top level means changing this number.
    ASSERT_EQ(person.size(), 41u);
    for (const GedcomTagNode &n : person) {
        if (n.Tag != QLatin1String("EDUC"))
            continue;
        for (const GedcomTagNode &c : n.Children) {
            if (c.Tag == QLatin1String("DATE")) {
                EXPECT_EQ(c.Text, QStringLiteral("DATE= Date"));
            }
        }
    }
    // The tag fills four places before the equals sign, so AFN gets a blank there and DATE above
    // does not.
    EXPECT_EQ(person.front().Text, QStringLiteral("AFN = Ancestral File record num"));
}

// An index that cannot be made again at the end does not undo the import: its rows stay, and
// the error log says why the index is missing (it is tried again when the database opens).
TEST_F(GedcomImportTest, AnIndexThatCannotBeRemadeIsLogged)
{
    // The index must go first, as it would refuse the second of the two rows below. Those rows
    // differ in RecordCode alone and repeat the code and the order, which is what makes the index
    // impossible to build again at the end of the import.
    ASSERT_TRUE(db.Exec(QStringLiteral("DROP INDEX \"Pictures.CodeIdx\"")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO \"Pictures\" (\"RecordType\", \"RecordCode\", \"Code\", \"Order\") "
                                       "VALUES ('P', 1, 7, 1), ('P', 2, 7, 1)")));
    const GedcomImportResult r = Import(kFamily);
    EXPECT_EQ(Query("SELECT count(*) FROM People"), QStringLiteral("3"));
    // At least one and not exactly one, since what matters is that the failure is counted; the
    // text below tells which failure it was.
    EXPECT_GE(r.ErrorsFound, 1);
    EXPECT_TRUE(errorLog.contains(QStringLiteral("UNIQUE"))) << qPrintable(errorLog);
}

TEST_F(GedcomImportTest, AdditionalDataIsLabelledFromTheTagTree)
{
    // Neither line has a field of its own, so both end in the person's notes as label and value,
    // joined by a line break. The agency's label includes its event, Birth Agency, because the
    // note no longer shows what it stood under.
    Import("0 @I1@ INDI\n1 OCCU Smith\n1 BIRT\n2 AGNC Parish\n");
    EXPECT_EQ(Query("SELECT Notes FROM Notes"), QStringLiteral("Occupation: Smith\r\nBirth Agency: Parish")) << "one collection of the person's notes";
    EXPECT_TRUE(errorLog.contains(QStringLiteral("Occupation: Smith")));
}

} // namespace

#include "gedcom/gedcom_pointers.h"

namespace {

using kinsheet::gedimport::PointerTable;

// The rows run against one table, and each depends on those before it. The key is the owner's tag
// and code, the pointer's tag and the order. All of them point to the same target, so the target
// plainly plays no part in the clash.
TEST(GedcomPointerTable, RefusesAPointerWhoseKeyIsNotedAlready)
{
    const struct
    {
        const char *codeTag;
        qint64 code;
        const char *tag;
        qint64 order;
        bool added;
    } steps[] = {
        {"INDI", 1, "FAMS", 10, true},
        {"INDI", 1, "FAMC", 10, true}, // another tag at the same order
        {"_CITN", 1, "SOUR", 20, true},
        {"INDI", 1, "FAMS", 30, true}, // the record goes on after its citation
        {"INDI", 2, "FAMS", 10, true},
        {"INDI", 1, "FAMS", 30, false}, // an earlier owner again
        {"INDI", 1, "FAMS", 40, true},
        {"FAM", 7, "HUSB", 10, true},
        {"FAM", 7, "NOTE", 20, true},
        {"FAM", 7, "CHIL", 10, true}, // a second record with code 7, orders from 10 again
        {"FAM", 7, "NOTE", 20, false},
        {"FAM", 7, "NOTE", 30, true},
        {"", 0, "NOTE", 0, true}, // without an owner tag the key is null and never clashes
        {"", 0, "NOTE", 0, true},
        {"HEAD", 0, "NOTE", 0, true},
        {"HEAD", 0, "NOTE", 0, false}, // a second header
        {"INDI", 3, "FAMS", qint64(1) << 31, false}, // beyond the table's integer field
        {"INDI", 4, "FAMS", 10, true},
    };
    PointerTable table;
    for (const auto &s : steps) {
        EXPECT_EQ(table.Add(QString::fromLatin1(s.codeTag), s.code, QString::fromLatin1(s.tag), s.order,
                            QStringLiteral("INDI"), QStringLiteral("I1")),
                  s.added)
                << s.codeTag << " " << s.code << " " << s.tag << " " << s.order;
    }
    // Of the 18 pointers four are refused, and a refused one must leave no row behind.
    EXPECT_EQ(table.size(), 14u);
}

TEST(GedcomPointerTable, KeyOrderAndTargets)
{
    PointerTable table;
    // 28 characters, six more than the 22 the table keeps of a pointer's identifier.
    const QString longXref = QStringLiteral("X123456789012345678901234567");
    ASSERT_TRUE(table.Add(QStringLiteral("INDI"), 2, QStringLiteral("FAMS"), 10, QStringLiteral("FAM"), QStringLiteral("F1")));
    ASSERT_TRUE(table.Add(QStringLiteral("FAM"), 1, QStringLiteral("HUSB"), 10, QStringLiteral("INDI"), QStringLiteral("I2")));
    ASSERT_TRUE(table.Add(QStringLiteral("_CITN"), 1, QStringLiteral("SOUR"), 20, QStringLiteral("SOUR"), longXref));
    ASSERT_TRUE(table.Add(QStringLiteral("INDI"), 2, QStringLiteral("FAMC"), 20, QStringLiteral("FAM"), QStringLiteral("F1")));
    ASSERT_TRUE(table.Add(QString(), 0, QStringLiteral("NOTE"), 0, QStringLiteral("NOTE"), QStringLiteral("~~1")));
    ASSERT_TRUE(table.Add(QStringLiteral("INDI"), -3, QStringLiteral("FAMS"), 10, QStringLiteral("FAM"), QStringLiteral("F1")));
    // Row numbers in the order they were added. The null owner comes first, then FAM, INDI and
    // _CITN; within INDI the code -3 precedes 2. The tag counts before the order, so row 3, FAMC
    // at 20, comes ahead of row 0, FAMS at 10.
    const std::vector<quint32> expected{4, 1, 5, 3, 0, 2};
    EXPECT_EQ(table.KeyOrder(), expected);

    // Equal identifiers share their target; the pointer's identifier is cut to the table's width,
    // so a record with the whole of a longer one is not what it finds.
    EXPECT_EQ(table.row(0).Target, table.row(3).Target);
    EXPECT_EQ(table.TargetXref(table.row(2).Target), longXref.left(22));
    EXPECT_NE(table.Target(QStringLiteral("SOUR"), longXref), table.row(2).Target);
    const quint32 i2 = table.Target(QStringLiteral("INDI"), QStringLiteral("I2"));
    EXPECT_EQ(i2, table.row(1).Target);
    // -1 stands for a target whose record has not been given a code yet.
    EXPECT_EQ(table.TargetCode(i2), -1);
    table.SetTargetCode(i2, 2);
    // Read through the pointer's row and not through i2: the code belongs to the shared target, so
    // setting it once reaches each pointer to that record.
    EXPECT_EQ(table.TargetCode(table.row(1).Target), 2);
    EXPECT_EQ(table.TargetTag(i2), QStringLiteral("INDI"));

    // Identifiers of Latin-1 letters and of others are told apart and given back as they came.
    const QString latin = QString::fromUtf8("Ø\u00E91"), greek = QString::fromUtf8("\u03A91"),
                  greekToo = QString::fromUtf8("\u03A9\u00E91");
    // The three cover a name wholly within Latin-1, one that goes beyond it, and one that mixes
    // both kinds. They are looked up a second time below, after the others have been added, and
    // must keep their numbers.
    const quint32 a = table.Target(QStringLiteral("INDI"), latin), b = table.Target(QStringLiteral("INDI"), greek),
                  c = table.Target(QStringLiteral("INDI"), greekToo);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(table.Target(QStringLiteral("INDI"), latin), a);
    EXPECT_EQ(table.Target(QStringLiteral("INDI"), greekToo), c);
    EXPECT_NE(table.Target(QStringLiteral("FAM"), latin), a);
    EXPECT_EQ(table.TargetXref(a), latin);
    EXPECT_EQ(table.TargetXref(b), greek);
    EXPECT_EQ(table.TargetXref(c), greekToo);
}

} // namespace

#include "gedcom/gedcom_import_state.h"

namespace {

// Thousands of identifiers, so that the lookup grows several times: each keeps its number, and
// an identifier under another record type is another target.
TEST(GedcomPointerTable, TargetsKeepTheirNumbersAsTheTableGrows)
{
    PointerTable table;
    std::vector<quint32> people, families;
    // The same identifier is entered under both record types in turn, so the record type alone has
    // to keep the two apart while the lookup grows.
    for (int i = 0; i < 5000; ++i) {
        people.push_back(table.Target(QStringLiteral("INDI"), QStringLiteral("I%1").arg(i)));
        families.push_back(table.Target(QStringLiteral("FAM"), QStringLiteral("I%1").arg(i)));
    }
    for (int i = 0; i < 5000; i += 7) {
        EXPECT_EQ(table.Target(QStringLiteral("INDI"), QStringLiteral("I%1").arg(i)), people[size_t(i)]);
        EXPECT_EQ(table.Target(QStringLiteral("FAM"), QStringLiteral("I%1").arg(i)), families[size_t(i)]);
        EXPECT_NE(people[size_t(i)], families[size_t(i)]);
        EXPECT_EQ(table.TargetXref(people[size_t(i)]), QStringLiteral("I%1").arg(i));
    }
}

// Codes handed out in sequence sit in the vector; one a file brings of its own, far beyond the
// others, goes to the hash, and both are visited in the order of their codes.
TEST(GedcomCodeMap, DenseAndFarCodes)
{
    kinsheet::gedimport::CodeMap<QString> map;
    // Set out of order on purpose for the visit below, which must give 1 before 3.
    for (qint64 code : {3, 1, 2})
        map[code] = QString::number(code);
    map[2000000000] = QStringLiteral("far");
    map[-5] = QStringLiteral("negative");
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.value(2), QStringLiteral("2"));
    EXPECT_EQ(map.value(2000000000), QStringLiteral("far"));
    EXPECT_FALSE(map.contains(4));
    // Asking for a missing code gives a default value and does not add an entry. The size checked
    // after the erasures confirms it: five less two is three.
    EXPECT_TRUE(map.value(4).isNull());
    map.erase(2);
    map.erase(-5);
    map.erase(99); // not there
    EXPECT_EQ(map.size(), 3u);
    EXPECT_FALSE(map.contains(2));
    QStringList seen;
    map.forEach([&](qint64 code, const QString &value) { seen << QStringLiteral("%1=%2").arg(code).arg(value); });
    EXPECT_EQ(seen, QStringList({QStringLiteral("1=1"), QStringLiteral("3=3"), QStringLiteral("2000000000=far")}));

    // Codes that start high, as in a database that holds people already, and extremes.
    kinsheet::gedimport::CodeMap<qint64> rows;
    // The run starts at 500001, so the dense part cannot rely on codes beginning near zero. These
    // 20000 and the two extremes make the 20002 expected.
    for (qint64 code = 500001; code <= 520000; ++code)
        rows[code] = code * 2;
    rows[std::numeric_limits<qint64>::min()] = 1;
    rows[std::numeric_limits<qint64>::max()] = 2;
    EXPECT_EQ(rows.size(), 20002u);
    EXPECT_EQ(rows.value(510000), 1020000);
    EXPECT_EQ(rows.value(std::numeric_limits<qint64>::min()), 1);
    EXPECT_EQ(rows.value(std::numeric_limits<qint64>::max()), 2);
    EXPECT_FALSE(rows.contains(500000));
    qint64 last = std::numeric_limits<qint64>::min();
    size_t visited = 0;
    rows.forEach([&](qint64 code, qint64) {
        // The first visit is exempt because the first code is the smallest qint64 there is, which
        // is also the starting value of last and therefore not greater than it.
        EXPECT_TRUE(visited == 0 || code > last);
        last = code;
        ++visited;
    });
    EXPECT_EQ(visited, 20002u);
}

} // namespace

namespace {

// Keys differ by any of their three parts, and stay found as the table grows.
TEST(GedcomLinkKeySet, KeysStayDistinctAsTheSetGrows)
{
    kinsheet::gedimport::LinkKeySet set;
    EXPECT_FALSE(set.contains('P', 1, 2));
    // The three keys never coincide: in the first form of 'P' the second part is smaller than the
    // third would allow to be swapped, as 10,5 against 5,10, and 'F' differs in its letter. Each
    // insert must therefore report a new key, from 1,0 and 0,1 onwards.
    for (qint64 n = 1; n < 5000; ++n) {
        ASSERT_TRUE(set.insert('P', n, n / 2));
        ASSERT_TRUE(set.insert('F', n, n / 2));
        ASSERT_TRUE(set.insert('P', n / 2, n));
    }
    // Entered by the loop at n = 10, so a second insert reports false.
    EXPECT_FALSE(set.insert('P', 10, 5));
    for (qint64 n = 1; n < 5000; n += 13) {
        EXPECT_TRUE(set.contains('F', n, n / 2));
        EXPECT_TRUE(set.contains('P', n / 2, n));
    }
    EXPECT_FALSE(set.contains('F', 5, 10) && !set.contains('F', 10, 5));
    // Both 'P' and 'F' hold 1,0, so the letter alone makes this key a different one.
    EXPECT_FALSE(set.contains('X', 1, 0));
    EXPECT_FALSE(set.contains('P', 5001, 0));
}

} // namespace
