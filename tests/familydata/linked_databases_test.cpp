// The rules of the linked-text dialogs: the files Update text offers, the active entries, Replace,
// the link a text gets from the link dialog, and the line that describes a linked record.
#include "family_fixture.h"
#include "familydata/linked_databases.h"

#include "document/chart_document.h"
#include "document/chart_text.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include <QRegularExpression>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

TEST(LinkedDatabaseRules, UpdateOffersLinkedFilesByNameAndActivatesTheChosen)
{
    // Each entry holds a path, the number of texts linked to it, and whether it is active. All
    // three start active, so the first SetActiveLinks call below has to switch entries off and not
    // just leave them.
    std::vector<TDBLink> links {{QStringLiteral("/b/zeta.fdb"), 3, true},
                                {QStringLiteral("/a/unused.fdb"), 0, true},
                                {QStringLiteral("/c/alpha.fdb"), 1, true}};
    const std::vector<LinkedFileChoice> choices = UpdateTextChoices(links);
    ASSERT_EQ(choices.size(), 2u) << "a file without linked texts is not offered";
    EXPECT_EQ(choices[0].FileName, QStringLiteral("alpha.fdb"));
    // The choices are sorted by file name and not by folder: alpha.fdb comes first although /c
    // lies behind /b. Index keeps the position in the unsorted links, here 2, because
    // SetActiveLinks takes positions in that vector.
    EXPECT_EQ(choices[0].Index, 2);
    EXPECT_EQ(choices[1].Index, 0);

    // With the flag false, exactly the entries at the given positions are active afterwards. With
    // it true, further down, all of them become active and the list may be empty.
    SetActiveLinks(links, false, {2});
    EXPECT_EQ((std::vector<bool> {links[0].Active, links[1].Active, links[2].Active}),
              (std::vector<bool> {false, false, true}));
    SetActiveLinks(links, true, {});
    EXPECT_TRUE(links[0].Active && links[1].Active && links[2].Active);
}

TEST(LinkedDatabaseRules, ReplaceTakesOnlyAnotherExistingFamilyFile)
{
    QTemporaryDir dir;
    for (const char *name : {"new.fdb", "NEW2.FDB", "notes.txt"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        // The files stay empty, so a replacement is judged by its path, its extension and its
        // existence, not by whether it can be opened as a family file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Blanks around the path and the case of the extension do not matter. Only an entry for an
    // .fdb file can be replaced, which rules out the .ged one.
    EXPECT_TRUE(CanReplaceLink(QStringLiteral(" /old/Family.FDB ")));
    EXPECT_FALSE(CanReplaceLink(QStringLiteral("/old/family.ged")));
    const QString entry = dir.filePath(QStringLiteral("old.fdb"));
    const struct
    {
        QString with;
        bool ok;
    } cases[] = {{dir.filePath(QStringLiteral("new.fdb")), true},
                 {dir.filePath(QStringLiteral("NEW2.FDB")), true},
                 {dir.filePath(QStringLiteral("notes.txt")), false},
                 {dir.filePath(QStringLiteral("missing.fdb")), false},
                 {entry, false},
                 {QString(), false}};
    for (const auto &c : cases)
        EXPECT_EQ(CanReplaceLinkWith(entry, c.with), c.ok) << qPrintable(c.with);
}

TEST(LinkedDatabaseRules, TheLinkDialogsChoiceMovesTheCounts)
{
    ChartDocument doc;
    // This refers to the document's vector itself and not to an entry, so it stays valid when a
    // new entry makes the vector grow.
    std::vector<TDBLink> &links = doc.DatabaseLinks();
    links = {{QStringLiteral("/a.fdb"), 2, true}, {QStringLiteral("/b.fdb"), 1, true}};
    TChartText *text = AddText(doc, QStringLiteral("x"), 0, 0);
    // The link is set directly, which does not touch the counts. The 2 given to the first entry
    // above already includes this text.
    text->Link = TTreeLink(0, QStringLiteral("tblIR"), 5, QStringLiteral("<Surname>"), false);

    TreeLinkChoice choice;
    choice.DatabaseIndex = 1;
    choice.Kind = LinkKind::Family;
    choice.RecordId = 7;
    choice.ImportFormat = QStringLiteral("<HusbSurname>");
    choice.Locked = true;
    // One text moves from entry 0 to entry 1, so the counts go from 2 and 1 to 1 and 2, and their
    // sum stays 3. The kind of link sets the table name: a family gives tblMR.
    ApplyTreeLinkChoice(*text, links, choice);
    EXPECT_EQ(text->Link,
              TTreeLink(1, QStringLiteral("tblMR"), 7, QStringLiteral("<HusbSurname>"), true));
    EXPECT_EQ(links[0].LinkCount, 1);
    EXPECT_EQ(links[1].LinkCount, 2);

    // A file found by Browse becomes an entry of its own (paths compare with their case).
    choice = {};
    choice.AddedPath = QStringLiteral("/A.fdb");
    choice.Kind = LinkKind::Event;
    ApplyTreeLinkChoice(*text, links, choice);
    ASSERT_EQ(links.size(), 3u);
    // "/A.fdb" does not match "/a.fdb", so it is added at index 2 and starts with this text as its
    // only one, while entry 1 drops from 2 back to 1.
    EXPECT_EQ(text->Link.DatabaseIndex, 2);
    EXPECT_EQ(text->Link.TableName, QStringLiteral("tblER"));
    EXPECT_EQ(links[1].LinkCount, 1);
    EXPECT_EQ(links[2].LinkCount, 1);

    // No database: the old entry stops counting the text, the rest of the link stays.
    ApplyTreeLinkChoice(*text, links, TreeLinkChoice {});
    EXPECT_EQ(text->Link.DatabaseIndex, -1);
    EXPECT_EQ(text->Link.TableName, QStringLiteral("tblER"));
    EXPECT_EQ(links[2].LinkCount, 0);
    // Changing a link leaves the words of the text alone. They change only when linked texts are
    // updated.
    EXPECT_EQ(text->Text, QStringLiteral("x"));
}

class RecordLineTest : public FamilyFixture
{
protected:
    // The settings come from the default import options and the message tables, so the expected
    // lines below depend on the default formats.
    TemplateSettings Settings()
    {
        Options options;
        options.Import = DefaultImportOptions(Tables());
        return TemplateSettingsFromOptions(options, Tables());
    }
};

TEST_F(RecordLineTest, DescribesPersonsFamiliesAndEventsWithTheirOwner)
{
    const TemplateSettings settings = Settings();
    for (const char *fixture : {"family-v8.fdb", "family-v7.fdb"}) {
        SCOPED_TRACE(fixture);
        LegacyConnection &db = Open(QString::fromLatin1(fixture));
        EXPECT_EQ(DescribeLinkedRecord(db, LinkKind::Person, 1, settings),
                  QStringLiteral("Johann Albrecht Hoff"));
        EXPECT_TRUE(DescribeLinkedRecord(db, LinkKind::Family, 3, settings)
                        .startsWith(QStringLiteral("Friedrich Wilhelm ")));
        // A record that does not exist gives an empty line and not an error.
        EXPECT_TRUE(DescribeLinkedRecord(db, LinkKind::Person, 999, settings).isEmpty());
        const FamilyRecord event = db.Record(u"tblER", 1);
        // The expected line is built from this record's fields, so the test has to stop here if
        // the event is missing.
        ASSERT_TRUE(event);
        const QString line = DescribeLinkedRecord(db, LinkKind::Event, 1, settings);
        // The owner is the person or marriage of the event's IDIR; from version 8 it is found
        // through the owner's row ID, which these files keep apart from the IDIR.
        const QString mark = (event.Int(u"IDType") ? QStringLiteral("[M") : QStringLiteral("[P"))
            + QString::number(event.Int(u"IDIR")) + QStringLiteral("] ");
        EXPECT_TRUE(line.startsWith(mark)) << qPrintable(line);
        // The event row holds only the number of its type, so the name has to be fetched from
        // tblET through IDET.
        EXPECT_TRUE(line.contains(db.Record(u"tblET", event.Int(u"IDET")).Text(u"EventType")))
            << qPrintable(line);
    }
}

} // namespace
