// An imported GEDCOM file read through the family source, as templates and builders read a
// family file.
#include "../gedcom/unicode_family.h"
#include "family_fixture.h"
#include "familydata/current_source.h"
#include "familydata/field_template.h"
#include "familydata/gedcom_source.h"
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"
#include "settings/options.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Imports a small GEDCOM file into a working database and then asks for it under the table and
// field names of a family file. The checks go from single records to relations, templates and
// lists.
TEST(GedcomSource, AnswersAsAFamilyFileDoes)
{
    // Declared before the database, so it is destroyed after it: the working files are closed
    // before their directory is deleted.
    QTemporaryDir dir;
    WorkingDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("work"))));
    // The grammar is not a test fixture; its path is worked out from the test data directory.
    GedcomGrammar grammar(QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
                                  .filePath(QStringLiteral("GED55.GMR")));
    ASSERT_TRUE(grammar.LoadGrammar());
    const QString path = dir.filePath(QStringLiteral("family.ged"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Jon is the husband in both families: F1 with Eva and their child Ole, F2 with Kari and no
    // child. The relation checks below depend on this shape and on the order of Jon's two FAMS
    // lines.
    f.write("0 HEAD\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Jon /Berg/\n1 SEX M\n1 BIRT\n2 DATE ABT 1850\n2 PLAC Kent\n1 FAMS @F1@\n1 FAMS @F2@\n"
            "0 @I2@ INDI\n1 NAME Eva /Lund/\n1 SEX F\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Ole /Berg/\n1 SEX M\n1 BIRT\n2 DATE 3 MAR 1875\n1 FAMC @F1@\n1 NOTE Sailor\n"
            "0 @I4@ INDI\n1 NAME Kari /Dahl/\n1 SEX F\n1 FAMS @F2@\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 1872\n2 PLAC Dover\n"
            "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n"
            "0 TRLR\n");
    // Closing writes out the buffered text, so the importer reads the complete file.
    f.close();
    GedcomImportContext ctx{db, grammar, DateSettings()};
    ASSERT_TRUE(RunGedcomImport(ctx, path, dir.filePath(QStringLiteral("GedErr.txt")), {}).Read);

    GedcomFamilySource source(db, path);
    EXPECT_EQ(source.Path(), path);
    const FamilyRecord jon = source.Record(u"tblIR", 1);
    ASSERT_TRUE(jon);
    EXPECT_EQ(jon.Text(u"GivenName"), QStringLiteral("Jon"));
    // SEX M is stored as 0 and SEX F, checked on person 2 below, as 1.
    EXPECT_EQ(jon.Int(u"Gender"), 0);
    // The date is held in an encoded form and not as the words of the file. The template further
    // down turns this same value into "Abt 1850".
    EXPECT_EQ(jon.Text(u"BirthD"), QStringLiteral("100000185000000000"));
    EXPECT_EQ(source.Record(u"tblIR", 2).Int(u"Gender"), 1);
    EXPECT_FALSE(source.Record(u"tblIR", 99));
    // Each pair is a record ID and its place in the order, so {2, 2} is marriage 2 as Jon's
    // second. The outer parentheses keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(source.Marriages(1, false), (std::vector<OrderedId>{{1, 1}, {2, 2}}));
    EXPECT_EQ(source.Children(1), (std::vector<OrderedId>{{3, 1}}));
    EXPECT_EQ(source.CountChildren(2), 0);
    // The first argument is a marriage, and the flag asks for the husband when true and the wife
    // when false. Marriage 2 therefore gives person 4 as the wife.
    EXPECT_EQ(source.FindSpouse(1, true), 1);
    EXPECT_EQ(source.FindSpouse(1, false), 2);
    EXPECT_EQ(source.FindSpouse(2, false), 4);
    EXPECT_EQ(source.FindParentFamily(3), 1);
    // A person without a family as child gives 0, which is no family's number.
    EXPECT_EQ(source.FindParentFamily(1), 0);
    const FamilyRecord marriage = source.Record(u"tblMR", 1);
    // A marriage record carries its spouses' names and its place among the husband's marriages, as
    // a family file's does, although the GEDCOM family holds only pointers to the persons.
    EXPECT_EQ(marriage.Text(u"WifeGivenName"), QStringLiteral("Eva"));
    EXPECT_EQ(marriage.Int(u"HusbOrder"), 1);
    EXPECT_EQ(source.Record(u"tblMR", 2).Int(u"HusbOrder"), 2);

    // The default templates read it like a family file.
    TemplateSettings settings;
    // The modifier words supply the printed "Abt"; the other settings keep their built-in values.
    settings.ModifierWords = DefaultDateModifierWords();
    EXPECT_EQ(ExpandTemplate(QStringLiteral("<GivenName> <Surname>\r\nb. <BirthD> <'LocationBirth>"), jon, source, settings),
              QStringLiteral("Jon Berg\r\nb. Abt 1850 Kent"));
    EXPECT_EQ(ExpandTemplate(QStringLiteral("m. <MarD> <'LocationMar>"), marriage, source, settings),
              QStringLiteral("m. 1872 Dover"));
    EXPECT_EQ(ExpandTemplate(QStringLiteral("<Notes>"), source.Record(u"tblIR", 3), source, settings),
              QStringLiteral("Sailor"));

    const auto byDate = source.PersonList(PersonSort::BirthDate);
    // Persons 2 and 4 have no birth date and come first, and their order between themselves is not
    // checked. The dated ones follow by year, 1850 before 1875.
    ASSERT_EQ(byDate.size(), 4u);
    EXPECT_EQ(byDate[2].Idir, 1);
    EXPECT_EQ(byDate[3].Idir, 3);
    EXPECT_EQ(source.FamilyList(FamilySort::Rin).size(), 2u);
}

// Names and places of any script come back from the working database unchanged, in records,
// templates and the person list.
TEST(GedcomSource, KeepsEveryCharacterOfTheImport)
{
    QTemporaryDir dir;
    WorkingDatabase db;
    // The helper writes and imports the file, and an empty path means that it failed.
    const QString path = kinsheet::test::ImportUnicodeFamily(db, dir.path());
    ASSERT_FALSE(path.isEmpty());
    GedcomFamilySource source(db, path);
    TemplateSettings settings;
    settings.ModifierWords = DefaultDateModifierWords();
    const QString person = QStringLiteral("<GivenName> <Surname> <'LocationBirth>");
    // In the order of the record numbers 1 to 5. The fourth person has no birth place, so the
    // blank before that field remains at the end of the text.
    const QString people[]
        = {QStringLiteral("Grzegorz Brzęczyszczykiewicz Łódź"),
           QStringLiteral("Ελένη Παπαδοπούλου Αθήνα"), QStringLiteral("Antonín Dvořák Plzeň"),
           QStringLiteral("Иван Иванов "), QStringLiteral("秀英 王 北京")};
    for (int i = 0; i < 5; ++i) {
        const FamilyRecord record = source.Record(u"tblIR", i + 1);
        ASSERT_TRUE(record) << i + 1;
        EXPECT_EQ(ExpandTemplate(person, record, source, settings), people[i]);
    }
    // A date that is no date is kept as its text.
    EXPECT_EQ(ExpandTemplate(QStringLiteral("<DeathD> <'LocationDeath>"),
                             source.Record(u"tblIR", 4), source, settings),
              QStringLiteral("зимой 1920 Москва"));
    const FamilyRecord marriage = source.Record(u"tblMR", 2);
    EXPECT_EQ(marriage.Text(u"WifeSurname"), QStringLiteral("王"));
    EXPECT_EQ(ExpandTemplate(QStringLiteral("<'LocationMar>"), marriage, source, settings),
              QStringLiteral("北京"));

    // The list rows are filled separately from the records read above, so the same five texts are
    // checked again here. Sorting by Rin gives the same order as the record numbers.
    QStringList listed;
    for (const PersonListRow &row : source.PersonList(PersonSort::Rin))
        listed << row.GivenName + QLatin1Char(' ') + row.Surname + QLatin1Char(' ') + row.Location;
    EXPECT_EQ(listed,
              (QStringList {QStringLiteral("Grzegorz Brzęczyszczykiewicz Łódź"),
                            QStringLiteral("Ελένη Παπαδοπούλου Αθήνα"),
                            QStringLiteral("Antonín Dvořák Plzeň"), QStringLiteral("Иван Иванов "),
                            QStringLiteral("秀英 王 北京")}));
}

} // namespace

namespace {

using CurrentSourceTest = kinsheet::test::FamilyFixture;

// The source opened or imported last is the one the chart commands read; links find theirs.
TEST_F(CurrentSourceTest, TheLaterOfFamilyFileAndImportIsCurrent)
{
    // Each object here uses the one declared before it: the cache lies in the directory, the
    // connection uses the cache, and the current source refers to the connection. The reverse
    // order of destruction keeps each one alive as long as it is needed.
    QTemporaryDir dir;
    SnapshotCache cache(dir.filePath(QStringLiteral("snapshots")));
    LegacyConnection legacy(cache, Tables());
    CurrentFamilySource current(legacy);
    // Before anything has been opened there is no current source, so callers must expect a null
    // pointer.
    EXPECT_EQ(current.Current(), nullptr);

    const QString v8 = kinsheet::test::FamilyDataFile(QStringLiteral("family-v8.fdb"));
    ASSERT_TRUE(current.OpenLegacy(v8, true, true));
    // Compares addresses: the current source hands out the very connection it was given, not a
    // copy.
    EXPECT_EQ(current.Current(), &legacy);

    WorkingDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("work"))));
    const QString ged = dir.filePath(QStringLiteral("one.ged"));
    QFile f(ged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\n0 @I1@ INDI\n1 NAME Solo /Person/\n0 TRLR\n");
    f.close();
    GedcomGrammar grammar(QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
                                  .filePath(QStringLiteral("GED55.GMR")));
    ASSERT_TRUE(grammar.LoadGrammar());
    GedcomImportContext ctx{db, grammar, DateSettings()};
    ASSERT_TRUE(RunGedcomImport(ctx, ged, dir.filePath(QStringLiteral("GedErr.txt")), {}).Read);
    // Importing alone changes nothing here; this call makes the import current, and the path given
    // is the one that links find it by.
    current.UseGedcom(db, ged);
    ASSERT_TRUE(current.IsGedcom());
    EXPECT_EQ(current.Current()->Record(u"tblIR", 1).Text(u"GivenName"), QStringLiteral("Solo"));

    // The opener goes by path and not by what is current. The family file is still found while the
    // import is current, and a file that does not exist gives a null pointer.
    const FamilySourceOpener open = current.Opener();
    EXPECT_EQ(open(ged), current.Current());
    EXPECT_EQ(open(v8), &legacy);
    EXPECT_EQ(open(dir.filePath(QStringLiteral("missing.fdb"))), nullptr);

    // Opening the family file again takes over from the import. Record 1 exists in both sources,
    // so its name, Solo before and Johann Albrecht now, shows which one is really being read.
    ASSERT_TRUE(current.OpenLegacy(v8, true, true));
    EXPECT_FALSE(current.IsGedcom());
    EXPECT_EQ(current.Current()->Record(u"tblIR", 1).Text(u"GivenName"), QStringLiteral("Johann Albrecht"));
}

} // namespace
