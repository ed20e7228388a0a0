// Names and places beyond Windows-1252 through a whole import: every encoding a GEDCOM file
// comes in gives the same text in the working database, no warning for what is kept, the
// field sizes counted in characters, ANSEL diacritics as Unicode letters, and 8-bit files as
// they always were.
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"
#include "qstring_printer.h"
#include "unicode_family.h"

#include <QDir>
#include <QTemporaryDir>
#include "gedcom/query_rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kinsheet;
using kinsheet::test::EncodeGedcom;
using kinsheet::test::GedcomBytes;

namespace {

// Records the warning the options dialog would show.
class RecordingUi final : public GedcomImportUi
{
public:
    bool ConfirmOptions(const QStringList &, const QString &charsetWarning, bool,
                        GedcomImportSettings &) override
    {
        // An empty warning is stored too, so the list's length counts the calls and Import can
        // tell a silent dialog from one that was not asked.
        warnings << charsetWarning;
        return true;
    }
    void ShowStatistics(const GedcomImportResult &) override { }
    QStringList warnings;
};

// The grammar is loaded once and shared by the whole suite, while each test gets its own
// directory, database and import counter.
class GedcomUnicodeImport : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The data folder is found relative to KINSHEET_TEST_DATA. When that variable is unset the
        // path starts at the file system root, and the load check below stops the setup.
        s_grammar = new GedcomGrammar(
            QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
                .filePath(QStringLiteral("GED55.GMR")));
        ASSERT_TRUE(s_grammar->LoadGrammar());
    }
    static void TearDownTestSuite()
    {
        delete s_grammar;
        s_grammar = nullptr;
    }

    // Imports the bytes into a fresh working database; the warning shown, if any.
    QString Import(const QByteArray &file)
    {
        db.Close();
        // The counter gives work1, work2 and so on, so a test that imports in a loop cannot pass
        // on rows left by the previous encoding. The input and the error log keep one name
        // throughout.
        const QString work = dir.filePath(QStringLiteral("work%1").arg(++m_imports));
        EXPECT_TRUE(db.Open(work));
        const QString path = dir.filePath(QStringLiteral("in.ged"));
        EXPECT_TRUE(test::WriteFile(path, file));
        RecordingUi ui;
        GedcomImportContext ctx {db, *s_grammar, DateSettings()};
        ctx.Ui = &ui;
        GedcomImportSettings settings;
        settings.Statistics = false;
        EXPECT_TRUE(
            RunGedcomImport(ctx, path, dir.filePath(QStringLiteral("GedErr.txt")), settings).Read);
        // Exactly one call is required because value(0) gives an empty string for an empty list,
        // which would otherwise look like an import without a warning.
        EXPECT_EQ(ui.warnings.size(), 1);
        return ui.warnings.value(0);
    }

    QString Query(const char *sql) { return test::QueryRows(db.Handle(), sql); }

    // Rows come back joined by "|" and fields by ",", with "-" for a field without a value.
    // Ordering by Code keeps the expected strings stable.
    QString People()
    {
        return Query("SELECT Firstnames, Surname, \"Birth place\", \"Death place\" FROM People "
                     "ORDER BY Code");
    }

    // Declared before the database so that it is destroyed after it: members go in reverse order,
    // and the directory's files are removed only once the database object is gone.
    QTemporaryDir dir;
    WorkingDatabase db;
    int m_imports = 0;
    static inline GedcomGrammar *s_grammar = nullptr;
};

TEST_F(GedcomUnicodeImport, EveryUnicodeEncodingKeepsEveryCharacterWithoutAWarning)
{
    const QString people = QStringLiteral("Grzegorz,Brzęczyszczykiewicz,Łódź,-|"
                                          "Ελένη,Παπαδοπούλου,Αθήνα,-|"
                                          "Antonín,Dvořák,Plzeň,-|"
                                          "Иван,Иванов,-,Москва|"
                                          "秀英,王,北京,-");
    for (const GedcomBytes as :
         {GedcomBytes::Utf8, GedcomBytes::Utf8WithMark, GedcomBytes::Utf16LEWithMark,
          GedcomBytes::Utf16LE, GedcomBytes::Utf16BEWithMark}) {
        SCOPED_TRACE(int(as));
        // A null QString compares equal to an empty one, so this holds for either form of "no
        // warning".
        EXPECT_EQ(Import(EncodeGedcom(test::UnicodeFamilyGedcom(), as)), QString());
        EXPECT_EQ(People(), people);
        EXPECT_EQ(Query("SELECT \"Marriage place\" FROM Families ORDER BY Code"),
                  QStringLiteral("Łódź|北京"));
    }
}

TEST_F(GedcomUnicodeImport, TheErrorLogShowsTheLinesAsWritten)
{
    // 31 February does not exist, and a place name trails the date, so the DATE line ends up in
    // the log. Its "ó" shows whether the text survived.
    const QString text = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Żółć /Łoś/\n"
                                        "1 BIRT\n2 DATE 31 FEB 1900 Kraków\n0 TRLR\n");
    for (const GedcomBytes as : {GedcomBytes::Utf8, GedcomBytes::Utf16LEWithMark}) {
        Import(EncodeGedcom(text, as));
        QFile log(dir.filePath(QStringLiteral("GedErr.txt")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The log is decoded as UTF-8 for both inputs, so a UTF-16 file must not leave UTF-16
        // lines in it.
        const QString written = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(written.contains(QStringLiteral("0 @I1@ INDI"))) << written.toStdString();
        EXPECT_TRUE(written.contains(QStringLiteral("  2 DATE 31 FEB 1900 Kraków")))
            << written.toStdString();
    }
}

TEST_F(GedcomUnicodeImport, FieldsAreCutAtTheirSizeInCharacters)
{
    // Surname holds 60 characters, "Birth place" 60: cut there, whether a character takes one
    // byte, two, or a surrogate pair.
    const QString astral = QString::fromUcs4(U"\U00020000");
    QString longSurname, longPlace;
    // 61 is one more than either field holds, so exactly one character has to go.
    for (int i = 0; i < 61; ++i) {
        longSurname += astral;
        longPlace += QStringLiteral("ę");
    }
    const QString text = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan /")
        + longSurname + QStringLiteral("/\n1 BIRT\n2 PLAC ") + longPlace
        + QStringLiteral("\n0 TRLR\n");
    for (const GedcomBytes as : {GedcomBytes::Utf8, GedcomBytes::Utf16LE}) {
        SCOPED_TRACE(int(as));
        Import(EncodeGedcom(text, as));
        // left() counts UTF-16 units, and U+20000 takes two, so 60 characters are 120 units. A cut
        // at 60 units would leave only 30 characters. In the place each "ę" is one unit, hence 60
        // there.
        EXPECT_EQ(Query("SELECT Surname FROM People"), longSurname.left(120));
        EXPECT_EQ(Query("SELECT \"Birth place\" FROM People"), longPlace.left(60));
    }
}

TEST_F(GedcomUnicodeImport, EightBitFilesMapThroughTheirTables)
{
    // ANSEL puts a diacritic before its letter: A1, E2 "o", "d", E2 "z" becomes "Łódź". Some
    // literals are split after an escape because a hex escape swallows every hex digit that
    // follows, such as the "ec" after F1. Byte 81 is "ü" under IBMPC but U+0081 under ANSI, so the
    // table must follow the CHAR line. In the broken UTF-8 case, C3 has no continuation byte and
    // becomes one U+FFFD, while the valid surname is still read as UTF-8.
    const struct
    {
        const char *name;
        QByteArray file;
        QString people;
        QString warning;
    } cases[] = {
        {"ANSEL",
         "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Grzegorz /Brz\xF1"
         "eczyszczykiewicz/\n1 BIRT\n2 PLAC \xA1\xE2od\xE2z\n0 @I2@ INDI\n1 NAME Anton\xE2in "
         "/Dvo\xE9r\xE2"
         "ak/\n1 BIRT\n2 PLAC Plze\xE9n\n0 TRLR\n",
         QStringLiteral("Grzegorz,Brzęczyszczykiewicz,Łódź,-|Antonín,Dvořák,Plzeň,-"), QString()},
        // A byte ANSEL leaves unused cannot be kept: the dialog warns.
        {"ANSEL unused byte", "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME A\x90 /B/\n0 TRLR\n",
         QStringLiteral("A*,B,-,-"),
         QStringLiteral("This GEDCOM file uses the ANSEL character set. Any extended characters "
                        "outside of the Windows ANSI set will be lost.")},
        // Windows-1252 as it always was, the five undefined bytes included.
        {"ANSI",
         "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME Ren\xE9 /M\xFCller/\n1 BIRT\n2 PLAC "
         "\x80\x8A\x9F\x81\n0 TRLR\n",
         QStringLiteral("René,Müller,€ŠŸ\u0081,-"), QString()},
        {"IBMPC", "0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME J\x94rn /\x9A\x81/\n0 TRLR\n",
         QStringLiteral("Jörn,Üü,-,-"), QString()},
        {"UTF-8 without a mark, broken",
         "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ren\xC3 /\xC5\x81o\xC5\x9B/\n0 TRLR\n",
         QStringLiteral("Ren\uFFFD,Łoś,-,-"),
         QStringLiteral("This GEDCOM file uses the UTF-8 character set. Any extended characters "
                        "outside of the Windows ANSI set will be lost.")},
        {"MACINTOSH",
         "0 HEAD\n1 CHAR MACINTOSH\n0 @I1@ INDI\n1 NAME Jos\x8E /Pe\x96"
         "a/\n0 TRLR\n",
         QStringLiteral("José,Peña,-,-"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The import has to come first, since it fills the database that People() reads.
        EXPECT_EQ(Import(c.file), c.warning);
        EXPECT_EQ(People(), c.people);
    }
}

} // namespace
