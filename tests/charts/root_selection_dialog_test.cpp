// The chart options dialog over the fixture family: the sort columns, the code box, an invalid
// RIN, and the options it hands back.
#include "charts/ui/root_selection_dialog.h"
#include "familydata/field_template.h"
#include "settings/import_options.h"

#include "../familydata/family_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace kinsheet;

namespace {

class RootSelectionTest : public kinsheet::test::FamilyFixture
{
protected:
    void SetUp() override
    {
        Options options;
        options.Import = DefaultImportOptions(Tables());
        templates = TemplateSettingsFromOptions(options, Tables());
    }
    QString CellOf(const TRootSelForm &form, int row, int column) const
    {
        return form.List()->model()->index(row, column).data().toString();
    }
    TemplateSettings templates;
};

TEST_F(RootSelectionTest, SortsFindsAndRefusesAnInvalidRin)
{
    LegacyConnection &db = Open(QStringLiteral("family-v8.fdb"));
    TRootSelForm form(db, templates, ChartKind::Ancestral, db.CurrentFamilyFile(), ChartOptions(), Tables(), m_presenter);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Import ancestral tree from family-v8.fdb"));
    const int rows = form.List()->model()->rowCount();
    ASSERT_GT(rows, 40);
    // By surname first (the list's own order), then by RIN when the header is clicked.
    const QString firstBySurname = CellOf(form, 0, 0);
    form.List()->horizontalHeader()->sectionClicked(0);
    for (int r = 1; r < rows; ++r)
        EXPECT_LT(CellOf(form, r - 1, 0).toLongLong(), CellOf(form, r, 0).toLongLong()) << r;
    EXPECT_NE(firstBySurname, CellOf(form, 0, 0));
    EXPECT_TRUE(CellOf(form, 0, 3).startsWith(QStringLiteral("b. "))) << qPrintable(CellOf(form, 0, 3));

    // Typing a RIN moves to its row.
    QTest::keyClicks(form.CodeBox(), QStringLiteral("40"));
    const QModelIndex current = form.List()->selectionModel()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(CellOf(form, current.row(), 0), QStringLiteral("40"));

    // A RIN that is no person keeps the dialog open with the message.
    form.CodeBox()->setText(QStringLiteral("9999"));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ASSERT_EQ(m_presenter.shown.size(), 1u);
    EXPECT_EQ(m_presenter.shown[0].text, QStringLiteral("Invalid RIN number."));

    form.CodeBox()->setText(QStringLiteral("40"));
    form.findChildren<QCheckBox *>(QString()).front()->setChecked(false); // "&Person details"
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Root(), 40);
    EXPECT_FALSE(form.Options().PersonDetails);
}

} // namespace
