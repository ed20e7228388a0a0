// The person and family pickers over a Legacy family file and over an imported GEDCOM file:
// the preset code, the code box, the sort columns with their quick search, and a RIN that is
// not in the list.
#include "family_fixture.h"
#include "familydata/gedcom_source.h"
#include "familydata/ui/family_pickers.h"
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Reads column 0, which holds the RIN in both pickers. A row number means something only until the
// next sort, so the tests compare records by this key and not by row.
qint64 KeyOfRow(const TRecordPicker &picker, int row)
{
    return picker.List()->model()->index(row, 0).data().toLongLong();
}

QString Cell(const TRecordPicker &picker, int row, int column)
{
    return picker.List()->model()->index(row, column).data().toString();
}

int Rows(const TRecordPicker &picker)
{
    return picker.List()->model()->rowCount();
}

// Clicks a column's header, as the user sorts.
void ClickHeader(TRecordPicker &picker, int column)
{
    // The header is a scroll area, so the click must go to its viewport. sectionViewportPosition
    // already allows for horizontal scrolling; four pixels more puts the point just inside the
    // section's left edge.
    QHeaderView *header = picker.List()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

// Quick search types text; the list goes to the first row whose field begins with it.
void ExpectSearchFinds(TRecordPicker &picker, const QString &text, int column)
{
    // Text left from an earlier search would stand before the new text. keyClicks then types one
    // character at a time, so for "we" the picker first searches for "w" and then for "we".
    picker.QuickSearch()->clear();
    QTest::keyClicks(picker.QuickSearch(), text);
    const int row = picker.List()->currentIndex().row();
    // Without a current row the index gives -1. The assertion leaves this helper alone; the
    // calling test goes on with its next step.
    ASSERT_GE(row, 0) << qPrintable(text);
    EXPECT_TRUE(Cell(picker, row, column).startsWith(text, Qt::CaseInsensitive))
        << qPrintable(Cell(picker, row, column));
    // A match in the found row is not enough: an earlier row with the same beginning would show
    // that the search stopped too late in the present sort order.
    for (int i = 0; i < row; ++i)
        EXPECT_FALSE(Cell(picker, i, column).startsWith(text, Qt::CaseInsensitive))
            << "the first such row";
    EXPECT_EQ(picker.CodeBox()->text().toLongLong(), KeyOfRow(picker, row))
        << "the code box follows the list";
}

// Gives the Legacy tests an open family file, the template settings and a presenter that records
// messages instead of showing them. The settings are built from the same message tables that are
// later handed to the picker.
class LegacyPickers : public FamilyFixture
{
protected:
    void SetUp() override
    {
        // Open returns a reference and only its address is kept, so the tests must not delete the
        // connection.
        source = &Open(QStringLiteral("family-v8.fdb"));
        Options options;
        options.Import = DefaultImportOptions(Tables());
        templates = TemplateSettingsFromOptions(options, Tables());
    }
    LegacyConnection *source = nullptr;
    TemplateSettings templates;
    ScriptedPresenter presenter;
};

TEST_F(LegacyPickers, PersonPickerOpensAtThePresetAndSortsBySurnameFirst)
{
    TRecordPicker picker(TRecordPicker::Person, *source, templates, Tables(), presenter);
    picker.show();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select person"));
    EXPECT_EQ(picker.SortColumn(), 1);
    // The preset has to reach both the list and the code box, hence the two checks after it.
    picker.SetPresetCode(7);
    EXPECT_EQ(picker.CurrentKey(), 7);
    EXPECT_EQ(picker.CodeBox()->text(), QStringLiteral("7"));

    picker.CodeBox()->clear();
    QTest::keyClicks(picker.CodeBox(), QStringLiteral("12"));
    EXPECT_EQ(picker.CurrentKey(), 12) << "typing a RIN moves to its row";

    ClickHeader(picker, 0);
    EXPECT_EQ(picker.SortColumn(), 0);
    // Strictly less, because a RIN names one record: two equal neighbours would mean a record
    // listed twice.
    for (int i = 1; i < Rows(picker); ++i)
        EXPECT_LT(KeyOfRow(picker, i - 1), KeyOfRow(picker, i));
    EXPECT_FALSE(picker.QuickSearch()->isEnabled()) << "RIN has no search field";
    // Sorting moves the rows, so the selection has to follow key 12 and not stay on the row number
    // it had.
    EXPECT_EQ(picker.CurrentKey(), 12) << "the list stays on its person";

    ClickHeader(picker, 2);
    ASSERT_TRUE(picker.QuickSearch()->isEnabled());
    ExpectSearchFinds(picker, QStringLiteral("m"), 2);
    ClickHeader(picker, 1);
    // The "m" typed for column 2 is still in the box when the header is clicked. This check must
    // come before the next search, since ExpectSearchFinds empties the box itself and would hide a
    // text left behind.
    EXPECT_TRUE(picker.QuickSearch()->text().isEmpty()) << "a new sort clears the search";
    ExpectSearchFinds(picker, QStringLiteral("we"), 1);
}

TEST_F(LegacyPickers, FamilyPickerSortsByTheMarriageDateAndRefusesAnUnknownRin)
{
    TRecordPicker picker(TRecordPicker::Family, *source, templates, Tables(), presenter);
    picker.show();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select family"));
    // With one row or none the order loop below would compare nothing and pass.
    ASSERT_GT(Rows(picker), 3);
    picker.SetPresetCode(-1);
    EXPECT_EQ(picker.List()->currentIndex().row(), 0) << "no preset: the first row";
    EXPECT_EQ(picker.List()->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Fathers name"));
    ExpectSearchFinds(picker, QStringLiteral("h"), 1);

    ClickHeader(picker, 3);
    EXPECT_FALSE(picker.QuickSearch()->isEnabled()) << "no search on the marriage date";
    // The cells show a date as text, which need not sort by time, so the order is checked on
    // MarSD, read from tblMR by each row's key. Equal values are allowed, as two marriages can
    // share a date.
    for (int i = 1; i < Rows(picker); ++i)
        EXPECT_LE(source->Record(u"tblMR", KeyOfRow(picker, i - 1)).Int(u"MarSD"),
                  source->Record(u"tblMR", KeyOfRow(picker, i)).Int(u"MarSD"))
            << "by the sort date";
    ClickHeader(picker, 2);
    ExpectSearchFinds(picker, QStringLiteral("w"), 2);

    // Three ways to fail: not a number, a number without a row, and nothing at all. Each must
    // leave the dialog open with exactly one message, so the record of messages is emptied at the
    // start of each pass.
    for (const char *bad : {"abc", "9999", ""}) {
        presenter.shown.clear();
        picker.CodeBox()->setText(QLatin1String(bad));
        picker.accept();
        EXPECT_TRUE(picker.isVisible()) << bad;
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].text, QStringLiteral("Invalid RIN number."));
    }
    // The same dialog, after three refusals, must still accept a RIN that is in the list.
    picker.CodeBox()->setText(QStringLiteral("3"));
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.Chosen(), 3);
}

// The comma joins two parts that are both there; a missing surname or given name must not leave a
// stray comma at either end.
TEST(PickerCells, NamesWithoutAPartHaveNoComma)
{
    EXPECT_EQ(PickerNameCell(QStringLiteral("Hoff"), QStringLiteral("Johann")),
              QStringLiteral("Hoff, Johann"));
    EXPECT_EQ(PickerNameCell(QStringLiteral("Hoff"), QString()), QStringLiteral("Hoff"));
    EXPECT_EQ(PickerNameCell(QString(), QStringLiteral("Anna")), QStringLiteral("Anna"));
}

TEST(GedcomPickers, ListTheImportedFile)
{
    // Declared before the database, so it is destroyed after it: the directory must outlive the
    // work files in it.
    QTemporaryDir dir;
    WorkingDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("work"))));
    GedcomGrammar grammar(
        QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
            .filePath(QStringLiteral("GED55.GMR")));
    ASSERT_TRUE(grammar.LoadGrammar());
    const QString path = dir.filePath(QStringLiteral("family.ged"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Jon is the husband in both families, so only the wife, place and date columns tell them
    // apart. The keys expected below follow the record numbers: I4 is 4, F2 is 2.
    f.write("0 HEAD\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Jon /Berg/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n"
            "0 @I2@ INDI\n1 NAME Eva /Lund/\n1 SEX F\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Ole /Berg/\n1 SEX M\n1 FAMC @F1@\n"
            "0 @I4@ INDI\n1 NAME Kari /Dahl/\n1 SEX F\n1 FAMS @F2@\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 MARR\n2 DATE 1872\n2 PLAC Dover\n"
            "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n1 MARR\n2 DATE 1880\n2 PLAC Kent\n"
            "0 TRLR\n");
    // Closing writes out the buffered text; the import opens the file by its path and would
    // otherwise find it incomplete.
    f.close();
    GedcomImportContext ctx {db, grammar, DateSettings()};
    ASSERT_TRUE(RunGedcomImport(ctx, path, dir.filePath(QStringLiteral("GedErr.txt")), {}).Read);
    GedcomFamilySource source(db, path);
    MessageTables tables;
    Options options;
    options.Import = DefaultImportOptions(tables);
    const TemplateSettings templates = TemplateSettingsFromOptions(options, tables);
    ScriptedPresenter presenter;

    TRecordPicker persons(TRecordPicker::Person, source, templates, tables, presenter);
    persons.show();
    ASSERT_EQ(Rows(persons), 4);
    // By given name the rows are Eva, Jon, Kari, Ole, so "k" passes two rows and stops at Kari,
    // key 4.
    ClickHeader(persons, 2);
    EXPECT_EQ(Cell(persons, 0, 2), QStringLiteral("Eva"));
    ExpectSearchFinds(persons, QStringLiteral("k"), 2);
    EXPECT_EQ(persons.CurrentKey(), 4);

    TRecordPicker families(TRecordPicker::Family, source, templates, tables, presenter);
    families.show();
    ASSERT_EQ(Rows(families), 2);
    // Holds whichever family comes first, as both have the same husband.
    EXPECT_EQ(Cell(families, 0, 1), QStringLiteral("Berg, Jon"));
    // By wife, Dahl (F2) comes before Lund (F1), so "lu" must leave the first row and reach key 1.
    ClickHeader(families, 2);
    EXPECT_EQ(Cell(families, 0, 2), QStringLiteral("Dahl, Kari"));
    ExpectSearchFinds(families, QStringLiteral("lu"), 2);
    EXPECT_EQ(families.CurrentKey(), 1);
    // By place, Dover comes before Kent, so "ke" finds the second family.
    ClickHeader(families, 4);
    ExpectSearchFinds(families, QStringLiteral("ke"), 4);
    EXPECT_EQ(families.CurrentKey(), 2);
    ClickHeader(families, 3);
    EXPECT_EQ(Cell(families, 0, 3), QStringLiteral("1872"));
}

} // namespace
