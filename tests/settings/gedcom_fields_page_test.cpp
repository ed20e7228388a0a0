// The GEDCOM page of the Preferences dialog on a working database of its own: a user-defined
// field is added from the tag tree, changed to another node and deleted, and names the table
// cannot take leave Add disabled.
#include "settings/ui/preferences_dialog.h"

#include "base/message_tables.h"
#include "editor/editor_test_support.h"
#include "gedcom/working_db.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

struct GedcomFieldsPageTest : ::testing::Test
{
    QTemporaryDir dir;
    ProgramFolders folders = test::FoldersIn(dir);
    MessageTables tables;
    test::ScriptedPresenter presenter;
    WorkingDatabase db;
    std::unique_ptr<PreferencesDialog> dialog;

    void SetUp() override
    {
        ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("work"))));
        PreferencesHooks hooks;
        hooks.workingDatabase = [this] { return &db; };
        const PreferencesState state {DefaultOptions(OptionsContext {tables, folders, {}, nullptr}),
                                      {}};
        dialog = std::make_unique<PreferencesDialog>(state, tables, presenter, nullptr, hooks,
                                                     PreferencesPage::Gedcom);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    template<typename W> W *find(const char *name)
    {
        W *w = dialog->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton *button(const char *name) { return find<QPushButton>(name); }
    void type(const char *box, const QString &text)
    {
        auto *edit = find<QLineEdit>(box);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Clicks the node of the tag path in the tree.
    void chooseNode(const QStringList &tags)
    {
        auto *tree = find<QTreeWidget>("tagTree");
        QTreeWidgetItem *item = nullptr;
        for (const QString &tag : tags) {
            const int count = item ? item->childCount() : tree->topLevelItemCount();
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem *c = item ? item->child(i) : tree->topLevelItem(i);
                if (c->text(0).startsWith(tag + QLatin1Char(' '))
                    || c->text(0).startsWith(tag + QLatin1Char('=')))
                    next = c;
            }
            ASSERT_NE(next, nullptr) << tag.toStdString();
            item = next;
            tree->expandItem(item);
        }
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }
    QStringList peopleFields()
    {
        QStringList names;
        for (const FieldDef &f : db.Fields(WdbTable::People))
            names << f.Name;
        return names;
    }
};

TEST_F(GedcomFieldsPageTest, AFieldIsAddedChangedToAnotherNodeAndDeleted)
{
    type("fieldName", QStringLiteral("Baptism date"));
    EXPECT_FALSE(button("addField")->isEnabled()); // no node chosen yet
    chooseNode({QStringLiteral("BAPM"), QStringLiteral("DATE")});
    EXPECT_EQ(find<QLabel>("tagPath")->text().toStdString(), "BAPM DATE");
    EXPECT_EQ(find<QLineEdit>("fieldLength")->text().toStdString(), "Date");
    EXPECT_FALSE(find<QLineEdit>("fieldLength")->isEnabled());
    ASSERT_TRUE(button("addField")->isEnabled());
    QTest::mouseClick(button("addField"), Qt::LeftButton);
    EXPECT_TRUE(presenter.shown.empty());
    const QList<UserField> added = db.UserFields(RecordKind::Person);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0],
              (UserField {QStringLiteral("Baptism date"), true, 0, QStringLiteral("BAPM"),
                          QStringLiteral("DATE"), QString()}));
    for (const char *companion : {"~D", "~J", "~B"})
        EXPECT_TRUE(
            peopleFields().contains(QStringLiteral("Baptism date") + QLatin1String(companion)))
            << companion;
    EXPECT_EQ(find<QListWidget>("userFields")->count(), 1);
    EXPECT_FALSE(button("addField")->isEnabled()); // the name is taken now

    chooseNode({QStringLiteral("BAPM"), QStringLiteral("PLAC")});
    type("fieldLength", QStringLiteral("40"));
    ASSERT_TRUE(button("changeField")->isEnabled());
    QTest::mouseClick(button("changeField"), Qt::LeftButton);
    const QList<UserField> changed = db.UserFields(RecordKind::Person);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0],
              (UserField {QStringLiteral("Baptism date"), false, 40, QStringLiteral("BAPM"),
                          QStringLiteral("PLAC"), QString()}));
    EXPECT_FALSE(peopleFields().contains(QStringLiteral("Baptism date~D")));

    // Choosing the field shows its node again.
    find<QListWidget>("userFields")->setCurrentRow(0);
    EXPECT_EQ(find<QLabel>("tagPath")->text().toStdString(), "BAPM PLAC");
    EXPECT_EQ(find<QLineEdit>("fieldLength")->text().toStdString(), "40");
    QTest::mouseClick(button("deleteField"), Qt::LeftButton);
    EXPECT_TRUE(db.UserFields(RecordKind::Person).isEmpty());
    EXPECT_FALSE(peopleFields().contains(QStringLiteral("Baptism date")));
}

TEST_F(GedcomFieldsPageTest, NamesAndLengthsTheTableCannotTakeLeaveAddDisabled)
{
    chooseNode({QStringLiteral("OCCU"), QStringLiteral("PLAC")});
    struct Case
    {
        const char *name, *length;
        bool addable;
    };
    const Case cases[] = {
        {"Work place", "30", true}, {"1st place", "30", false}, {"Work~place", "30", false},
        {"Surname", "30", false},   {"Work place", "0", false}, {"Work place", "256", false},
        {"", "30", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.length);
        type("fieldName", QString::fromLatin1(c.name));
        type("fieldLength", QString::fromLatin1(c.length));
        EXPECT_EQ(button("addField")->isEnabled(), c.addable);
    }
    // Family fields take the family tree.
    QTest::mouseClick(find<QWidget>("familyFields"), Qt::LeftButton, {}, QPoint(6, 6));
    chooseNode({QStringLiteral("MARB"), QStringLiteral("HUSB"), QStringLiteral("AGE")});
    EXPECT_EQ(find<QLabel>("tagPath")->text().toStdString(), "MARB HUSB AGE");
}

} // namespace
