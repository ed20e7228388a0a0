// kinsheet-cli with too little memory for its work: reading a large chart and importing a large
// GEDCOM file under an address-space limit end with "Not enough memory to ..." and exit 1, never
// with an abort; the same commands on small inputs succeed under the same limit, so the limit
// is what stops the large ones.
#include "cli_child.h"
#include "document/chart_file.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Enough for the program and a small chart or import, far too little for the large ones. An
// import keeps little in memory (400,000 people fit in 320 MB of address space), so the large one
// is twice that under a lower limit.
constexpr qint64 MemoryLimit = qint64(320) << 20;
constexpr qint64 ImportMemoryLimit = qint64(256) << 20;

class CliOutOfMemory : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    void SetUp() override
    {
        if (!AddressSpaceLimitWorks())
            GTEST_SKIP() << "AddressSanitizer ends a program on a failed allocation instead of "
                            "throwing; this runs in the builds without it (test.sh's clang build)";
    }

    QString chartOf(const char *name, int texts)
    {
        ChartDocument doc;
        for (int i = 0; i < texts; ++i)
            AddText(doc, QStringLiteral("Person %1\r\nb. 1850").arg(i), (i % 500) * 120,
                    (i / 500) * 60);
        EXPECT_TRUE(SaveChart(path(name), doc, t.env));
        return path(name);
    }

    QString gedcomOf(const char *name, int persons)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n1 CHAR UTF-8\n");
        QByteArray record;
        for (int i = 1; i <= persons; ++i) {
            record = "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Anna /Hoff"
                + QByteArray::number(i) + "/\n1 BIRT\n2 DATE 3 MAR 1850\n2 PLAC Bergen\n1 NOTE "
                + QByteArray(200, 'n') + "\n";
            if (i > 1)
                record += "1 FAMC @F" + QByteArray::number(i / 2) + "@\n";
            file.write(record);
        }
        for (int i = 1; i <= persons / 2; ++i)
            file.write("0 @F" + QByteArray::number(i) + "@ FAM\n1 HUSB @I" + QByteArray::number(i)
                       + "@\n1 CHIL @I" + QByteArray::number(2 * i) + "@\n");
        file.write("0 TRLR\n");
        file.close();
        return path(name);
    }

    ChildRun runLimited(const QStringList &args, qint64 bytes = MemoryLimit, qint64 stack = 0)
    {
        ChildLimits limits = TimeLimit(240000, dir.filePath(QStringLiteral("home")));
        limits.addressSpaceBytes = bytes;
        limits.stackBytes = stack;
        return RunCliChild(args, limits);
    }
};

} // namespace

TEST_F(CliOutOfMemory, ReadingALargeChartEndsWithTheReason)
{
    const ChildRun small = runLimited({QStringLiteral("info"), chartOf("small.ksc", 100)});
    ASSERT_EQ(small.exitCode, 0) << small.err.toStdString();

    const QString large = chartOf("large.ksc", 1500000);
    for (const QString &command : {QStringLiteral("info"), QStringLiteral("svg")}) {
        QStringList args {command, large};
        if (command == QLatin1String("svg"))
            args << path("large.svg");
        const ChildRun r = runLimited(args);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 1) << command.toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Not enough memory to open the chart")) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path("large.svg")));
}

TEST_F(CliOutOfMemory, ALargeImportEndsWithTheReason)
{
    const ChildRun small
        = runLimited({QStringLiteral("import"), gedcomOf("small.ged", 100)}, ImportMemoryLimit);
    ASSERT_EQ(small.exitCode, 0) << small.err.toStdString();

    const ChildRun r
        = runLimited({QStringLiteral("import"), gedcomOf("large.ged", 800000)}, ImportMemoryLimit);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Not enough memory to import the GEDCOM file"))
        << r.err.toStdString();
    // The reason is given once, not followed by a line that knows of none.
    EXPECT_FALSE(r.err.contains("no reason was given")) << r.err.toStdString();
}

// With no room left for another thread's stack the indexes are made all the same, on the
// import's own thread (new threads take the stack limit's size, here more than the memory).
TEST_F(CliOutOfMemory, AnImportWithNoRoomForAnotherThreadStillMakesItsIndexes)
{
    const ChildRun r = runLimited(
        {QStringLiteral("import"), QStringLiteral("--json"), gedcomOf("small.ged", 100)},
        MemoryLimit, qint64(1) << 30);
    EXPECT_FALSE(r.timedOut);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\"INDI\": 100")) << r.out.toStdString();
}
