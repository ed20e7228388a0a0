// An import that fills the disk: the working database is given back the room the import took,
// the message says how much room the import needed, and a smaller import then fits. A full disk
// is played by SQLite's page limit on the database file.
#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kinsheet;

namespace {

class ImportDiskFull : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grammar.LoadGrammar()) << qPrintable(grammar.errorDetail());
        ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("work"))));
    }

    QString gedcomOf(const char *name, int persons)
    {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n1 CHAR UTF-8\n");
        for (int i = 1; i <= persons; ++i)
            file.write("0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Anna /Hoff"
                       + QByteArray::number(i)
                       + "/\n1 BIRT\n2 DATE 3 MAR 1850\n2 PLAC Bergen\n1 NOTE "
                       + QByteArray(300, 'n') + "\n");
        file.write("0 TRLR\n");
        file.close();
        return file.fileName();
    }

    GedcomEntry import(const QString &path)
    {
        GedcomImportContext ctx {db, grammar, DateSettings()};
        GedcomSessionState session;
        return ImportGedcomFile(ctx, path, dir.filePath(QStringLiteral("GedErr.txt")), settings,
                                session, &t.presenter, t.tables, &result);
    }

    qint64 databaseBytes() const
    {
        return QFileInfo(dir.filePath(QStringLiteral("work/working.sqlite"))).size();
    }

    QTemporaryDir dir;
    test::TestEnv t;
    GedcomGrammar grammar {
        QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
            .filePath(QStringLiteral("GED55.GMR"))};
    WorkingDatabase db;
    GedcomImportSettings settings;
    GedcomImportResult result;
};

} // namespace

TEST_F(ImportDiskFull, TheDatabaseGivesBackTheRoomAndASmallerImportFits)
{
    ASSERT_EQ(import(gedcomOf("first.ged", 200)), GedcomEntry::Imported);
    const qint64 before = databaseBytes();
    // The disk holds little more than the first import.
    sqlite3_exec(db.Handle(), "PRAGMA max_page_count = 400", nullptr, nullptr, nullptr);

    t.presenter.shown.clear();
    EXPECT_EQ(import(gedcomOf("large.ged", 20000)), GedcomEntry::Failed);
    EXPECT_TRUE(result.DiskFull);
    EXPECT_LE(databaseBytes(), before);
    ASSERT_EQ(t.presenter.shown.size(), 1u);
    const test::ShownMessage &shown = t.presenter.shown[0];
    EXPECT_TRUE(shown.text.contains(QLatin1String("not enough room"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.why.contains(QLatin1String("MB"))) << shown.why.toStdString();

    // The import that follows finds the room the failed one took and fits.
    t.presenter.shown.clear();
    EXPECT_EQ(import(gedcomOf("second.ged", 150)), GedcomEntry::Imported);
    EXPECT_EQ(db.RowCount(WdbTable::People), 150);
    EXPECT_TRUE(t.presenter.shown.empty());
}
