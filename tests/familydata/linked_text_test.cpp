// Regenerating linked texts of a chart from the family-file fixture.
#include "family_fixture.h"
#include "familydata/linked_text.h"

#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_text.h"
#include "document/joins.h"
#include "document/text_layout.h"
#include "settings/import_options.h"

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

class LinkedTextTest : public FamilyFixture
{
protected:
    void SetUp() override
    {
        // The pointer refers to a connection that Open provides; this class does not own it.
        db = &Open(QStringLiteral("family-v8.fdb"));
        Options options;
        options.Import = DefaultImportOptions(Tables());
        settings = TemplateSettingsFromOptions(options, Tables());
        // Updating also lays out the texts, so the context needs a layouter. It is a member of
        // this class and so lives as long as the test.
        env.ctx.Layouter = &layouter;
        // Entry 0 is the file that is open and entry 1 cannot be opened. The tests refer to them
        // by these positions. Both link counts stay 0 although texts are linked, so the update has
        // to go by the links of the texts and not by the counts.
        links().push_back({FamilyDataFile(QStringLiteral("family-v8.fdb")), 0, true});
        links().push_back({QStringLiteral("/nowhere/gone.fdb"), 0, true});
        // Calls are counted before the result is known, so failed attempts count too. Any path
        // other than that of the open file gives null, which is how a file that cannot be opened
        // looks to UpdateText.
        opener = [this](const QString &path) -> FamilySource * {
            ++opened;
            return path == db->CurrentFamilyFile() ? db : nullptr;
        };
    }
    std::vector<TDBLink> &links() { return doc.DatabaseLinks(); }

    TChartText *Linked(const QString &old, qint32 index, qint32 record, bool locked = false,
                       const char *table = "tblIR")
    {
        // Each new text is placed 30 lower than the one before, at 10, 40, 70 and so on, so they
        // do not lie on top of each other.
        TChartText *t = AddText(doc, old, 10, 10 + 30 * int(doc.Elements().size()));
        t->Link = TTreeLink(index, QString::fromLatin1(table), record, QStringLiteral("<GivenName> <Surname>"), locked);
        return t;
    }
    UpdateTextResult Run(bool selectionOnly)
    {
        return UpdateText(doc, selectionOnly, env.ctx, opener, settings, env.busy, Tables(), &env.presenter);
    }

    LegacyConnection *db = nullptr;
    TemplateSettings settings;
    FontTextLayouter layouter;
    TestEnv env;
    ChartDocument doc;
    FamilySourceOpener opener;
    int opened = 0;
};

TEST_F(LinkedTextTest, UpdatesLinkedUnlockedTextsOfActiveFiles)
{
    TChartText *plain = Linked(QStringLiteral("old"), 0, 1);
    TChartText *locked = Linked(QStringLiteral("kept"), 0, 3, true);
    locked->Width = 1; // a layout puts the width right
    TChartText *unlinked = Linked(QStringLiteral("typed"), -1, 1);
    TChartText *gone = Linked(QStringLiteral("was here"), 0, 999);
    TChartText *missingA = Linked(QStringLiteral("a"), 1, 1);
    TChartText *missingB = Linked(QStringLiteral("b"), 1, 2);
    TChartText *marriage = Linked(QStringLiteral("m"), 0, 3, false, "tblMR");
    // Linked gives a person format, which does not suit a marriage row, so it is replaced by one
    // that names both partners.
    marriage->Link.ImportFormat = QStringLiteral("<HusbGivenName> = <WifeGivenName>");

    const UpdateTextResult r = Run(false);
    // Visited counts all seven texts, including the locked one, the unlinked one and the two whose
    // file is missing. It does not say how many were changed.
    EXPECT_EQ(r.Visited, 7);
    EXPECT_FALSE(r.Aborted);
    EXPECT_EQ(plain->Text, QStringLiteral("Johann Albrecht Hoff"));
    EXPECT_EQ(locked->Text, QStringLiteral("kept"));
    EXPECT_GT(locked->Width, 1) << "a locked text is still laid out";
    EXPECT_EQ(unlinked->Text, QStringLiteral("typed"));
    EXPECT_EQ(gone->Text, QString()) << "a record that is gone leaves an empty text";
    // An unopened file and a missing record are treated differently: here the text is kept,
    // because nothing is known about the record, while above the record is known to be gone and
    // the text is emptied.
    EXPECT_EQ(missingA->Text, QStringLiteral("a"));
    EXPECT_EQ(missingB->Text, QStringLiteral("b"));
    EXPECT_EQ(marriage->Text, QStringLiteral("Friedrich Wilhelm = Anna Christina"));

    // The file that could not be opened is tried once and reported once.
    EXPECT_EQ(r.FailedPaths, QStringList{QStringLiteral("/nowhere/gone.fdb")});
    ASSERT_EQ(env.presenter.shown.size(), 1u);
    EXPECT_TRUE(env.presenter.shown[0].text.endsWith(QStringLiteral("errors\r\n/nowhere/gone.fdb")));
    // The busy display must be closed as often as it is opened, also after a file has failed to
    // open.
    EXPECT_EQ(env.busy.begun, 1);
    EXPECT_EQ(env.busy.ended, 1);
    EXPECT_EQ(env.busy.message, QStringLiteral("Updating text"));
}

TEST_F(LinkedTextTest, InactiveFilesAndSelectionLimitWhatIsUpdated)
{
    TChartText *first = Linked(QStringLiteral("1"), 0, 1);
    TChartText *second = Linked(QStringLiteral("2"), 0, 2);
    TChartText *inGroup = Linked(QStringLiteral("3"), 0, 3);
    TChartText *outside = Linked(QStringLiteral("4"), 0, 4);
    // Group the third text and select the group and the second text.
    inGroup->Select(env.ctx, false);
    TChartGroup *group = GroupSelection(doc, env.ctx, doc.CreateId(0));
    ASSERT_NE(group, nullptr);
    second->Select(env.ctx, false);

    UpdateTextResult r = Run(true);
    // The two are the second text and the one inside the group. The group itself is not counted,
    // and the first and fourth texts are not selected.
    EXPECT_EQ(r.Visited, 2);
    EXPECT_EQ(first->Text, QStringLiteral("1"));
    EXPECT_EQ(second->Text, QStringLiteral("Margarethe Dorothea Wendel"));
    EXPECT_EQ(inGroup->Text, QStringLiteral("Friedrich Wilhelm Hoff")) << "through the group";
    EXPECT_EQ(outside->Text, QStringLiteral("4"));

    EXPECT_EQ(opened, 1) << "one run of texts of one file opens it once";
    EXPECT_EQ(r.Changed, 2);

    links()[0].Active = false;
    // This run takes in the whole document, so only the inactive entry holds the texts back. The
    // opener is not called again either: the count stays at 1.
    r = Run(false);
    EXPECT_EQ(first->Text, QStringLiteral("1")) << "an inactive file is left alone";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(r.Changed, 0);
}

TEST_F(LinkedTextTest, AbortStopsTheVisit)
{
    for (int i = 0; i < 5; ++i)
        Linked(QStringLiteral("x"), 0, 1);
    // The busy display asks to stop at 2, so two texts are visited and the third, at index 2,
    // keeps its "x".
    env.busy.abortAt = 2;
    const UpdateTextResult r = Run(false);
    EXPECT_TRUE(r.Aborted);
    EXPECT_EQ(r.Visited, 2);
    // The document holds nothing but texts here, so the cast fits the element.
    EXPECT_EQ(static_cast<TChartText *>(doc.Elements()[2].get())->Text, QStringLiteral("x"));
    // An aborted run must close the busy display as well.
    EXPECT_EQ(env.busy.ended, 1);
}

TEST(LinkedDatabases, AddNewLinkComparesPathsExactly)
{
    std::vector<TDBLink> links;
    // The result is the position of the entry, whether it was added or already there: the third
    // call gives 0 again and adds nothing.
    EXPECT_EQ(AddNewLinkDB(links, QStringLiteral("/data/Family.fdb")), 0);
    EXPECT_EQ(AddNewLinkDB(links, QStringLiteral("/data/family.fdb")), 1);
    EXPECT_EQ(AddNewLinkDB(links, QStringLiteral("/data/Family.fdb")), 0);
    ASSERT_EQ(links.size(), 2u);
    // A new entry starts with no linked texts and inactive, so whoever adds it has to count the
    // text and activate the entry where that is wanted.
    EXPECT_EQ(links[1].LinkCount, 0);
    EXPECT_FALSE(links[1].Active);
}

} // namespace
