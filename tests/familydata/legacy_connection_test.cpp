// The Legacy connection against the family-file fixtures: version, cursors and their seeks, the
// record look-ups of the chart builders, picture folders, the person and family lists, and how
// opening fails.
#include "family_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace kinsheet;
using kinsheet::test::ScriptedPresenter;

namespace {

QString DataFile(const QString &name)
{
    return kinsheet::test::FamilyDataFile(name);
}

// Drops the order values and keeps the ids in row order, for checks where only the sequence
// matters. Tests that also care about the order values compare whole OrderedId rows instead.
std::vector<qint64> Ids(const std::vector<OrderedId> &rows)
{
    std::vector<qint64> ids;
    for (const OrderedId &r : rows)
        ids.push_back(r.Id);
    return ids;
}

using LegacyConnectionTest = kinsheet::test::FamilyFixture;

TEST(LegacyVersion, WholeLeadingNumber)
{
    // Digits are read up to the first other character, so "7.5" gives 7 and "10.0" gives 10, not
    // 1. The text must start with a digit: an empty setting, a letter or even a leading blank
    // gives 0. A number too long for an int stops at 999999 and does not overflow.
    const struct
    {
        const char *setting;
        int version;
    } cases[] = {{"8.0", 8}, {"7.5", 7}, {"10.0", 10}, {"12", 12}, {"", 0}, {"x8", 0}, {" 8", 0},
                 {"99999999999", 999999}};
    for (const auto &c : cases)
        EXPECT_EQ(LegacyConnection::VersionNumber(QString::fromLatin1(c.setting)), c.version) << c.setting;
}

TEST_F(LegacyConnectionTest, HeaderSettingsOfEachLayout)
{
    // A file without a version setting reads as 0 and so takes the branch of the layouts below 8.
    // Version 10 is in the list because its number has two digits and must still compare as newer
    // than 8.
    const struct
    {
        const char *file;
        int version;
        bool eventLinks;
    } cases[] = {{"family-v8.fdb", 8, true},
                 {"family-v7.fdb", 7, false},
                 {"family-noversion.fdb", 0, false},
                 {"family-v10.fdb", 10, true}};
    for (const auto &c : cases) {
        LegacyConnection &db = Open(QString::fromLatin1(c.file));
        SCOPED_TRACE(c.file);
        EXPECT_EQ(db.LegacyVersion(), c.version);
        // Cursor returns null when the layout has no event links, so code that asks for this
        // cursor has to test the pointer before it seeks.
        EXPECT_EQ(db.Cursor(LegacyCursor::EventLinks) != nullptr, c.eventLinks);
        // The index decides which key a seek on the events cursor takes: IDER from version 8,
        // IDIROrder below it. A key built for one layout does not fit the other.
        EXPECT_EQ(db.Cursor(LegacyCursor::Events)->Index(),
                  c.version >= 8 ? QStringLiteral("IDER") : QStringLiteral("IDIROrder"));
        EXPECT_EQ(db.DefaultMediaFolder(),
                  QStringLiteral("C:\\Users\\Public\\Documents\\Legacy Family Tree\\Media\\"));
    }
    LegacyConnection &v8 = Open(QStringLiteral("family-v8.fdb"));
    EXPECT_EQ(v8.VersionText(), QStringLiteral("8.0"));
    EXPECT_EQ(v8.RowCount(QStringLiteral("tblIR")), 45);
    // A table that does not exist gives -1, which keeps it apart from an existing table with 0
    // rows.
    EXPECT_EQ(v8.RowCount(QStringLiteral("tblNone")), -1);
}

TEST_F(LegacyConnectionTest, CursorsSeekAndStepBothWays)
{
    LegacyConnection &db = Open(QStringLiteral("family-v8.fdb"));
    TableCursor *links = db.Cursor(LegacyCursor::EventLinks);
    ASSERT_NE(links, nullptr);
    // Person 1's links in order, then backwards from the last row before (0, 2).
    ASSERT_TRUE(links->Seek({0, 1}));
    EXPECT_EQ(links->Int(u"IDER"), 2);
    ASSERT_TRUE(links->Next());
    EXPECT_EQ(links->Int(u"IDER"), 1);
    // SeekBefore takes the key just past the wanted group, so reading person 1 backwards needs the
    // key of person 2. It lands on event 1 and Prior then gives event 2, the mirror of the forward
    // order 2, 1 above.
    ASSERT_TRUE(links->SeekBefore({0, 2}));
    EXPECT_EQ(links->Int(u"IDER"), 1);
    ASSERT_TRUE(links->Prior());
    EXPECT_EQ(links->Int(u"IDER"), 2);
    // Same IDIR for a person and a marriage.
    ASSERT_TRUE(links->Seek({20, 3}));
    EXPECT_EQ(links->Int(u"IDER"), 10);
    // A seek that finds nothing leaves the cursor at the end and not on a neighbouring row.
    // Reading there is allowed: Value is null and Int returns the fallback it was given, here -7,
    // a number that could not be mistaken for a plain default of 0.
    EXPECT_FALSE(links->Seek({0, 999}));
    EXPECT_TRUE(links->Eof());
    EXPECT_TRUE(links->Value(u"IDER").isNull());
    EXPECT_EQ(links->Int(u"IDER", -7), -7);

    TableCursor *persons = db.Cursor(LegacyCursor::RetrievePerson);
    ASSERT_TRUE(persons->Seek({36}));
    EXPECT_EQ(persons->Text(u"Surname"), QStringLiteral("Łukasiewicz"));
    EXPECT_EQ(persons->Text(u"surname"), QStringLiteral("Łukasiewicz")) << "column names ignore case";
    ASSERT_TRUE(persons->Seek({1}));
    EXPECT_EQ(persons->Text(u"Notes").size(), 19594) << "a long memo arrives whole";
    EXPECT_TRUE(persons->Record().IsMemo(u"Notes"));
    EXPECT_FALSE(persons->Record().IsMemo(u"Surname"));
    ASSERT_TRUE(persons->Last());
    EXPECT_EQ(persons->Int(u"IDIR"), 45);
    // Next from the last row moves past it to the end, so the Prior that follows comes back to
    // that same row, 45, and not to the one before it.
    EXPECT_FALSE(persons->Next());
    EXPECT_TRUE(persons->Prior());
    EXPECT_EQ(persons->Int(u"IDIR"), 45);
}

TEST_F(LegacyConnectionTest, MarriagesAndChildrenInTheirOrder)
{
    LegacyConnection &db = Open(QStringLiteral("family-v8.fdb"));
    // The flag picks the side of the marriage on which the person is looked for: marriage 2 is
    // found for person 3 with false and for person 5 with true. Both lists put it last, after 3
    // and after 18, so the rows follow the stored order and not the marriage id.
    EXPECT_EQ(Ids(db.Marriages(3, false)), (std::vector<qint64>{3, 2}));
    EXPECT_EQ(Ids(db.Marriages(5, true)), (std::vector<qint64>{18, 2}));
    EXPECT_EQ(Ids(db.Marriages(10, true)), (std::vector<qint64>{}));
    EXPECT_EQ(Ids(db.Children(1)), (std::vector<qint64>{3, 6, 8, 10}));
    // The order values come back as stored, gaps included: 1 and 3 are not renumbered to 1 and 2.
    EXPECT_EQ(db.Children(8), (std::vector<OrderedId>{{24, 1}, {25, 3}}));
    EXPECT_EQ(db.CountChildren(4), 1);
    EXPECT_EQ(db.CountChildren(5), 0);
    EXPECT_EQ(db.CountChildren(1), 4);

    LegacyConnection &bad = Open(QStringLiteral("bad-order.fdb"));
    // Two rows that share an order value are both kept. Children 4 and 5 both have order 1 and
    // come out with the lower id first, ahead of child 6 with order 2.
    EXPECT_EQ(bad.Children(1), (std::vector<OrderedId>{{4, 1}, {5, 1}, {6, 2}}));
    EXPECT_EQ(bad.Marriages(1, false), (std::vector<OrderedId>{{1, 1}, {2, 1}}));
}

TEST_F(LegacyConnectionTest, SpousesParentsAndPrivacy)
{
    LegacyConnection &db = Open(QStringLiteral("family-v8.fdb"));
    // The first argument is a marriage and the flag asks for the husband (true) or the wife
    // (false). A result of 0 means nobody: an unknown marriage such as 999 gives the same 0 as a
    // marriage without a husband, so a caller cannot tell these apart from the result.
    EXPECT_EQ(db.FindSpouse(1, true), 1);
    EXPECT_EQ(db.FindSpouse(1, false), 2);
    EXPECT_EQ(db.FindSpouse(12, false), 0) << "a wife whose gender is not female";
    EXPECT_EQ(db.FindSpouse(12, true), 23);
    EXPECT_EQ(db.FindSpouse(16, true), 0) << "no husband";
    EXPECT_EQ(db.FindSpouse(999, true), 0);
    EXPECT_EQ(db.FindParentFamily(33), 12) << "the first of two parent marriages";
    EXPECT_EQ(db.FindParentFamily(1), 0);

    EXPECT_TRUE(db.IsPrivateRecord(14, u"tblIR", false));
    // With the last argument true, the same private record 14 is no longer reported as private, so
    // a caller can hand over its choice about private records and need not test that choice
    // itself.
    EXPECT_FALSE(db.IsPrivateRecord(14, u"tblIR", true));
    EXPECT_FALSE(db.IsPrivateRecord(13, u"tblIR", false));
    EXPECT_TRUE(db.IsPrivateRecord(11, u"tblMR", false));
    EXPECT_FALSE(db.IsPrivateRecord(1, u"tblLR", false)) << "a table without a privacy field";
    // A record that does not exist counts as not private. The result therefore does not show that
    // the record is there.
    EXPECT_FALSE(db.IsPrivateRecord(999, u"tblIR", false));

    // Record returns an object that tests as false when it is empty. A missing row and a table
    // that the connection does not read both end this way, without an error.
    EXPECT_FALSE(db.Record(u"tblIR", 999));
    EXPECT_FALSE(db.Record(u"tblSR", 1)) << "a table that is not read";
    EXPECT_EQ(db.Record(u"tblLR", 12).Text(u"Location"), QStringLiteral("Kraków, Małopolskie, Poland"));
    // Null and empty strings compare equal in Qt, so this holds whether the empty date is stored
    // as null or as an empty text.
    EXPECT_EQ(db.Record(u"tblMR", 16).Text(u"MarD"), QString());
}

TEST_F(LegacyConnectionTest, EventsOfBothLayouts)
{
    struct Case
    {
        OwnerKind owner;
        qint64 id;
        bool includePrivate;
        // The event ids expected from each layout, in the order in which Events must return them.
        // They differ for person 22: in version 8 persons 20 and 22 share event 5 through links,
        // while in version 7 person 22 has a row of its own, event 15.
        std::vector<qint64> v8, v7;
    };
    // Owner 3 appears as a family and as a person to show that the kind is part of the look-up.
    // Person 35 appears twice because event 7 is private: it is left out with the flag false and
    // listed with it true.
    const Case cases[] = {
        {OwnerKind::Person, 1, false, {2, 1}, {2, 1}},
        {OwnerKind::Family, 3, false, {10}, {10}},
        {OwnerKind::Person, 3, false, {13}, {13}},
        {OwnerKind::Person, 20, false, {5}, {5}},
        {OwnerKind::Person, 22, false, {5}, {15}},
        {OwnerKind::Person, 21, false, {}, {}}, // a link to a marriage event is not the person's
        {OwnerKind::Person, 35, false, {}, {}},
        {OwnerKind::Person, 35, true, {7}, {7}},
        {OwnerKind::Person, 2, false, {}, {}},
    };
    for (const char *file : {"family-v8.fdb", "family-v7.fdb"}) {
        LegacyConnection &db = Open(QString::fromLatin1(file));
        // The expected list is chosen by the version read from the open file, so a wrong version
        // would also show up here.
        const bool v8 = db.LegacyVersion() >= 8;
        for (const Case &c : cases)
            EXPECT_EQ(db.Events(c.owner, c.id, c.includePrivate), v8 ? c.v8 : c.v7)
                    << file << " owner " << c.id << " private " << c.includePrivate;
    }
}

TEST_F(LegacyConnectionTest, PicturesOfEveryPersonType)
{
    LegacyConnection &db = Open(QStringLiteral("family-v8.fdb"));
    // The family file placeholder stands for the folder of the open file, so the expected paths
    // are built from the fixture's absolute folder. Only the placeholder is replaced: the stored
    // backslashes stay, even after a folder written with forward slashes.
    const QString folder = QFileInfo(DataFile(QStringLiteral("family-v8.fdb"))).absolutePath();
    const auto person3 = db.Pictures(OwnerKind::Person, 3);
    ASSERT_EQ(person3.size(), 1u) << "a picture of type 3 belongs to the person";
    EXPECT_EQ(person3[0].IdType, 3);
    EXPECT_EQ(person3[0].File, folder + QStringLiteral("\\pics\\friedrich_hoff.png"));

    const auto person1 = db.Pictures(OwnerKind::Person, 1);
    // The size is asserted, which ends the test on failure, because the lines below index into the
    // vector.
    ASSERT_EQ(person1.size(), 2u);
    EXPECT_EQ(person1[0].PictureId, 1);
    // A picture with PicPrint 0 is still returned, together with its flag, so leaving it out is
    // not something that Pictures does.
    EXPECT_EQ(person1[1].PicPrint, 0);
    const auto family1 = db.Pictures(OwnerKind::Family, 1);
    ASSERT_EQ(family1.size(), 1u);
    EXPECT_EQ(family1[0].File, folder + QStringLiteral("\\pics\\wedding_1868.jpg"))
            << "the placeholder in capitals";
    const auto person2 = db.Pictures(OwnerKind::Person, 2);
    ASSERT_EQ(person2.size(), 1u);
    EXPECT_EQ(person2[0].File,
              QStringLiteral("C:\\Users\\Public\\Documents\\Legacy Family Tree\\Media\\scans\\margarethe_wendel.jpg"));
    EXPECT_EQ(db.Pictures(OwnerKind::Person, 40)[0].PicType, 1);
    EXPECT_TRUE(db.Pictures(OwnerKind::Person, 10).empty());
}

TEST_F(LegacyConnectionTest, PictureFolderPlaceholders)
{
    // The last folder, the desktop, is left empty on purpose. A placeholder whose folder is not
    // known must come back unchanged and must not turn into a path that starts with a backslash.
    ShellFolders shell{QStringLiteral("/home/u/Documents"), QStringLiteral("/home/u/Pictures"), QString()};
    LegacyConnection &db = Open(QStringLiteral("family-v8.fdb"), shell);
    const QString family = QFileInfo(DataFile(QStringLiteral("family-v8.fdb"))).absolutePath();
    // Placeholders match without regard to case, as "[my pictures]" shows, and a path without one
    // passes through untouched. The default media folder ends with a backslash and "\scans" starts
    // with one; the expansion joins them with a single backslash.
    const struct
    {
        QString stored, expanded;
    } cases[] = {
        {QStringLiteral("D:\\Pictures"), QStringLiteral("D:\\Pictures")},
        {QStringLiteral("[My Documents]\\scans"), QStringLiteral("/home/u/Documents\\scans")},
        {QStringLiteral("[my pictures]"), QStringLiteral("/home/u/Pictures")},
        {QStringLiteral("[Desktop]\\x"), QStringLiteral("[Desktop]\\x")}, // no desktop folder
        {QStringLiteral("[FAMILY FILE FOLDER]\\pics"), family + QStringLiteral("\\pics")},
        {QStringLiteral("[Default Media Folder]\\scans"),
         QStringLiteral("C:\\Users\\Public\\Documents\\Legacy Family Tree\\Media\\scans")},
        {QStringLiteral("[MyDocsLFTPath]\\Pictures"),
         QStringLiteral("/home/u/Documents\\Legacy Family Tree\\Pictures")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db.ExpandPicturePath(c.stored), c.expanded) << qPrintable(c.stored);

    // The same shell folders are passed as above, so the documents folder is known here too. What
    // differs is the family file, which gives no default media folder, and [MyDocsLFTPath] depends
    // on that as well.
    LegacyConnection &noMedia = Open(QStringLiteral("bad-order.fdb"), shell);
    EXPECT_EQ(noMedia.ExpandPicturePath(QStringLiteral("[MyDocsLFTPath]\\Pictures")),
              QStringLiteral("[MyDocsLFTPath]\\Pictures"))
            << "stays unexpanded without a default media folder";
}

TEST_F(LegacyConnectionTest, PersonAndFamilyLists)
{
    LegacyConnection &db = Open(QStringLiteral("family-v8.fdb"));
    const auto byRin = db.PersonList(PersonSort::Rin);
    ASSERT_EQ(byRin.size(), 44u) << "the person whose birth place row is missing is not listed";
    // The table has 45 person rows and the list 44. The loop shows that the one left out is person
    // 37 and not some other row.
    for (const auto &r : byRin)
        EXPECT_NE(r.Idir, 37);
    EXPECT_EQ(byRin.front().Idir, 1);
    EXPECT_EQ(byRin.front().Location, QStringLiteral("Lübeck, Schleswig-Holstein, Germany"));

    const auto byDate = db.PersonList(PersonSort::BirthDate);
    EXPECT_EQ(byDate[0].Idir, 13);
    EXPECT_EQ(byDate[1].Idir, 43);
    // The date is handed on as its stored text of 18 digits. Turned into a number it would lose
    // its leading zeros.
    EXPECT_EQ(byDate[0].ChrisD, QStringLiteral("001504190500000000"));

    const auto bySurname = db.PersonList(PersonSort::Surname);
    EXPECT_EQ(bySurname.front().Surname, QStringLiteral("Berg"));
    // Accents and case do not count: Łukasiewicz sorts among the L names.
    qsizetype lukas = -1, lindqvist = -1, marchetti = -1;
    // The loop keeps the last position of each of the three surnames, as several persons may share
    // one.
    for (size_t i = 0; i < bySurname.size(); ++i) {
        if (bySurname[i].Surname == QStringLiteral("Łukasiewicz"))
            lukas = qsizetype(i);
        if (bySurname[i].Surname == QStringLiteral("Lindqvist"))
            lindqvist = qsizetype(i);
        if (bySurname[i].Surname == QStringLiteral("Marchetti"))
            marchetti = qsizetype(i);
    }
    // By plain character code Ł comes after Z, which would put Łukasiewicz behind Marchetti.
    // Compared as an L, the order is Lindqvist, Łukasiewicz, Marchetti.
    EXPECT_LT(lindqvist, lukas);
    EXPECT_LT(lukas, marchetti);

    const auto families = db.FamilyList(FamilySort::Rin);
    ASSERT_EQ(families.size(), 18u);
    EXPECT_EQ(families[15].Idmr, 16);
    // Marriage 16 leads both of these sorts because its keys are empty: it has no marriage date
    // and no husband, and empty values sort before filled ones. By Rin it stands sixteenth, at
    // index 15.
    EXPECT_EQ(db.FamilyList(FamilySort::MarriageDate).front().Idmr, 16);
    EXPECT_EQ(db.FamilyList(FamilySort::FathersName).front().Idmr, 16) << "the empty name first";
}

// Opening through the snapshot cache, as the program does.
class LegacyOpenTest : public ::testing::Test
{
protected:
    // The order of these members matters. They are built from top to bottom, so the folder exists
    // before the cache takes its path, and the cache, tables and presenter exist before the
    // connection takes them. They are destroyed in reverse, so the connection goes first and the
    // folder is removed last.
    QTemporaryDir dir;
    MessageTables tables;
    ScriptedPresenter presenter;
    SnapshotCache cache{dir.filePath(QStringLiteral("snapshots"))};
    LegacyConnection db{cache, tables, &presenter};
};

TEST_F(LegacyOpenTest, InvalidFilesFailWithTheMessage)
{
    QFile junk(dir.filePath(QStringLiteral("junk.fdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'x'));
    // Closing writes out the buffered bytes, so the connection finds all 5000 of them on disk.
    junk.close();
    for (const QString &path : {DataFile(QStringLiteral("not-legacy.fdb")), junk.fileName()}) {
        presenter.shown.clear();
        // The second argument demands the tables that the charts need and the third keeps a
        // failure quiet. Here a failure must therefore show a message, and exactly one, in its
        // three parts text, what and why.
        EXPECT_FALSE(db.OpenLegacyDatabase(path, true, false)) << qPrintable(path);
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_TRUE(presenter.shown[0].text.endsWith(QStringLiteral(" is not a valid Legacy family file.")));
        EXPECT_TRUE(presenter.shown[0].what.contains(QStringLiteral("Check/repair")));
        // A failed opening leaves no family file set, so later code cannot take the connection for
        // one on this path.
        EXPECT_TRUE(db.CurrentFamilyFile().isEmpty());
    }
    // The list is cleared at the start of each turn only, so it still holds the message of the
    // last turn, the one about the junk file.
    EXPECT_TRUE(presenter.shown[0].why.contains(QStringLiteral("not an Access (Jet) database")))
        << qPrintable(presenter.shown[0].why);

    // A file that could not be read is not called invalid: the system's reason is given.
    presenter.shown.clear();
    EXPECT_FALSE(db.OpenLegacyDatabase(dir.filePath(QStringLiteral("missing.fdb")), true, false));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_FALSE(presenter.shown[0].text.contains(QStringLiteral("not a valid")));
    EXPECT_TRUE(presenter.shown[0].why.contains(QStringLiteral("No such file or directory")))
        << qPrintable(presenter.shown[0].why);
    // Nor is a good file whose snapshot cannot be written (a full or unwritable working folder).
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SnapshotCache nowhere(blocker.fileName() + QStringLiteral("/snapshots"));
    LegacyConnection blocked {nowhere, tables, &presenter};
    presenter.shown.clear();
    EXPECT_FALSE(blocked.OpenLegacyDatabase(DataFile(QStringLiteral("family-v8.fdb")), true, false));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_FALSE(presenter.shown[0].text.contains(QStringLiteral("not a valid")));
    EXPECT_TRUE(presenter.shown[0].why.contains(QStringLiteral("Not a directory")))
        << qPrintable(presenter.shown[0].why);
    presenter.shown.clear();
    // The same junk file as above, now with the quiet flag: the result is still false, but nothing
    // is shown.
    EXPECT_FALSE(db.OpenLegacyDatabase(junk.fileName(), false, true));
    EXPECT_TRUE(presenter.shown.empty()) << "quiet";
}

TEST_F(LegacyOpenTest, MissingChartTableFailsEvenQuietly)
{
    const QString partial = DataFile(QStringLiteral("partial-legacy.fdb"));
    // Without the demand for chart tables the partial file opens and its person list can be used.
    EXPECT_TRUE(db.OpenLegacyDatabase(partial, false, true));
    EXPECT_EQ(db.PersonList(PersonSort::Rin).size(), 4u);
    // The connection already has this file open, yet the stricter call has to check its tables
    // again. It fails, shows its message in spite of the quiet flag, and drops the open file.
    EXPECT_FALSE(db.OpenLegacyDatabase(partial, true, true));
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(db.CurrentFamilyFile().isEmpty());
    // The next call connects afresh.
    EXPECT_TRUE(db.OpenLegacyDatabase(partial, false, true));
}

TEST_F(LegacyOpenTest, SameFileKeepsTheRootAndAnotherResetsIt)
{
    const QString v8 = DataFile(QStringLiteral("family-v8.fdb"));
    int changes = 0;
    // The callback is set before the first opening, so going from no file to a file counts as the
    // first change.
    db.OnFamilyFileChanged = [&] { ++changes; };
    ASSERT_TRUE(db.OpenLegacyDatabase(v8, true, false));
    EXPECT_EQ(changes, 1);
    db.LastRootPerson = 3;
    // The same file under another spelling of its path.
    const QString link = dir.filePath(QStringLiteral("alias.fdb"));
    // The link and the "./" both make the path differ as text, so the connection must recognise
    // the file itself and not compare strings. No change is reported then and the root person
    // stays 3.
    ASSERT_TRUE(QFile::link(v8, link));
    ASSERT_TRUE(db.OpenLegacyDatabase(QDir(dir.path()).filePath(QStringLiteral("./alias.fdb")), true, false));
    EXPECT_EQ(db.LastRootPerson, 3);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(db.OpenLegacyDatabase(DataFile(QStringLiteral("family-v7.fdb")), true, false));
    // A root person belongs to one family file. With another file its number could mean somebody
    // else, so it goes back to -1, which stands for none.
    EXPECT_EQ(db.LastRootPerson, -1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(db.LegacyVersion(), 7);
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(LegacyOpenTest, ChangedFamilyFileIsReadAgain)
{
    const QString copy = dir.filePath(QStringLiteral("family.fdb"));
    ASSERT_TRUE(QFile::copy(DataFile(QStringLiteral("family-v8.fdb")), copy));
    ASSERT_TRUE(db.OpenLegacyDatabase(copy, true, false));
    EXPECT_EQ(db.LegacyVersion(), 8);
    db.LastRootPerson = 5;
    // Replace the file with another layout: the connection notices and reads it again.
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QFile::copy(DataFile(QStringLiteral("family-v10.fdb")), copy));
    QFile touched(copy);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // The time is moved 60 seconds ahead so that it differs from that of the first copy even when
    // both were made within one tick of the file system's clock.
    touched.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime);
    touched.close();
    ASSERT_TRUE(db.OpenLegacyDatabase(copy, true, false));
    EXPECT_EQ(db.LegacyVersion(), 10);
    // New content under the same path still counts as the same family file, so the root person is
    // kept, unlike after a switch to another file.
    EXPECT_EQ(db.LastRootPerson, 5);
}

// Written over in place with a file of the same size and given back its old modification time,
// as a backup tool restoring it does: the snapshot of the old content must not serve it.
TEST_F(LegacyOpenTest, FileOfTheSameSizeAndTimeWithOtherContentIsReadAgain)
{
    const QString copy = dir.filePath(QStringLiteral("family.fdb"));
    ASSERT_TRUE(QFile::copy(DataFile(QStringLiteral("family-v8.fdb")), copy));
    // The time is taken before the file is touched, to be given back after the overwrite.
    const QDateTime when = QFileInfo(copy).lastModified();
    ASSERT_TRUE(db.OpenLegacyDatabase(copy, true, false));
    EXPECT_EQ(db.LegacyVersion(), 8);
    QFile v10(DataFile(QStringLiteral("family-v10.fdb")));
    ASSERT_TRUE(v10.open(QIODevice::ReadOnly));
    const QByteArray bytes = v10.readAll();
    ASSERT_EQ(bytes.size(), QFileInfo(copy).size()) << "the two fixtures must have one size";
    QFile target(copy);
    // ReadWrite does not truncate, so the bytes go over the old ones in the same file. Removing
    // and copying, as in the test before, would make a new file that could be noticed by other
    // means than its content.
    ASSERT_TRUE(target.open(QIODevice::ReadWrite));
    ASSERT_EQ(target.write(bytes), bytes.size());
    ASSERT_TRUE(target.setFileTime(when, QFileDevice::FileModificationTime));
    target.close();
    // Closing may still write to the file and so move its time. This check makes sure that size
    // and time really are as before and that only the content can give the change away.
    ASSERT_EQ(QFileInfo(copy).lastModified(), when);

    ASSERT_TRUE(db.OpenLegacyDatabase(copy, true, false));
    EXPECT_EQ(db.LegacyVersion(), 10) << "the open connection served the old content";
    // A new connection, which finds the snapshot in the working folder, reads it afresh too.
    LegacyConnection fresh{cache, tables, &presenter};
    ASSERT_TRUE(fresh.OpenLegacyDatabase(copy, true, false));
    EXPECT_EQ(fresh.LegacyVersion(), 10) << "the stored snapshot served the old content";
}

} // namespace
