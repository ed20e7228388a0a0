// kinsheet-cli pack: a chart and its pictures as a zip archive or a folder, unpacked elsewhere.
#include "document/chart_file.h"
#include "document/chart_image.h"
#include "document/picture_loader.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Packs a chart that refers to two picture files, one present and one missing, and checks that the
// packed copy stands on its own. runCli starts the program and collects its exit code and output;
// the fixture builds the chart and, for any chart path, lists the picture files found from there.
// The first test packs to a zip and to a folder, removes the original pictures and opens both
// copies. The second goes through wrong command lines and targets that must be refused, including
// one that would overwrite the chart itself.
struct PackRun
{
    int exitCode = -1;
    QByteArray out, err;
};

PackRun runCli(const QStringList &args)
{
    QProcess p;
    p.start(qEnvironmentVariable("KINSHEET_CLI"), args);
    p.waitForFinished(60000);
    // A crash is reported as -1, apart from the program's own codes: here 1 for a failed pack and
    // 2 for a wrong command line.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

class CliPack : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    QString path(const QString &name) const { return dir.filePath(name); }

    // A chart with a picture from a folder of its own and one whose file is gone.
    QString saveChart()
    {
        QDir().mkpath(path(QStringLiteral("pictures")));
        // QFile::copy neither makes the target folder nor replaces an existing file, so mkpath
        // comes first and saveChart() can succeed just once per fixture.
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable("KINSHEET_TEST_DATA")
                                    + QStringLiteral("/pics/hoff_smithy.png"),
                                path(QStringLiteral("pictures/smithy.png"))));
        ChartDocument doc;
        // The order matters: picturesFound() keeps it, so index 0 is the picture that exists and
        // index 1 the lost one.
        for (const QString &file : {path(QStringLiteral("pictures/smithy.png")),
                                    path(QStringLiteral("pictures/lost.png"))}) {
            auto image = std::make_unique<TChartImage>(-1);
            // Both elements get an image in memory, also the one without a file, so the two differ
            // only in whether PictureFile leads anywhere.
            image->setPictureImage(QImage(2, 2, QImage::Format_ARGB32));
            image->PictureFile = file;
            doc.AddElement(std::move(image));
        }
        EXPECT_TRUE(SaveChart(path(QStringLiteral("hoff.ksc")), doc, t.env));
        return path(QStringLiteral("hoff.ksc"));
    }

    // The picture files the chart at chartPath finds when opened.
    QStringList picturesFound(const QString &chartPath)
    {
        ChartDocument opened;
        EXPECT_EQ(OpenChart(chartPath, opened, t.env), OpenOk);
        QStringList found;
        // The cast is unchecked and holds because saveChart() adds nothing but TChartImage
        // elements. A chart with other elements needs a type check here. A picture that is not
        // found gives an empty string, so the list keeps one entry per element.
        for (const auto &e : opened.Elements())
            found << FullSizePicturePath(static_cast<TChartImage &>(*e).PictureFile,
                                         opened.Settings.ImageFolder);
        return found;
    }
};

} // namespace

TEST_F(CliPack, ZipAndFolderHoldACopyThatFindsItsPictures)
{
    const QString chart = saveChart();
    // The out folder is made only after this run: pack does not create the folder of a zip,
    // whereas the folder target further down is created by pack.
    const PackRun zip
        = runCli({QStringLiteral("pack"), chart, path(QStringLiteral("out/send.zip"))});
    EXPECT_EQ(zip.exitCode, 1) << "the zip's folder does not exist";
    QDir().mkpath(path(QStringLiteral("out")));
    const PackRun packed
        = runCli({QStringLiteral("pack"), chart, path(QStringLiteral("out/send.zip"))});
    ASSERT_EQ(packed.exitCode, 0) << packed.err.constData();
    // The missing picture is named on stderr but does not fail the command, which still exits with
    // 0 and counts one picture file.
    EXPECT_TRUE(packed.err.contains("lost.png")) << packed.err.constData();
    EXPECT_TRUE(packed.out.contains("1 picture file")) << packed.out.constData();

    const PackRun folder = runCli({QStringLiteral("pack"), chart, path(QStringLiteral("folder/"))});
    ASSERT_EQ(folder.exitCode, 0) << folder.err.constData();

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-q"), path(QStringLiteral("out/send.zip")), QStringLiteral("-d"),
                 path(QStringLiteral("unpacked"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    ASSERT_EQ(unzip.exitCode(), 0);
    // The chart refers to its pictures by full path. While the originals existed, a copy that
    // still pointed at them would pass, so they have to go before the copies are opened.
    ASSERT_TRUE(QDir(path(QStringLiteral("pictures"))).removeRecursively());
    // The zip holds a folder named after itself, send, with the chart inside; the folder target
    // holds the chart directly.
    for (const QString &copy : {path(QStringLiteral("unpacked/send/hoff.ksc")),
                                path(QStringLiteral("folder/hoff.ksc"))}) {
        SCOPED_TRACE(qPrintable(copy));
        const QStringList found = picturesFound(copy);
        // The checks below index both entries, so a wrong count must stop the test here.
        ASSERT_EQ(found.size(), 2);
        EXPECT_FALSE(LoadPicture(found[0]).isNull());
        EXPECT_TRUE(found[1].isEmpty());
    }
}

TEST_F(CliPack, WrongLinesAndUnwritableTargets)
{
    const QString chart = saveChart();
    EXPECT_EQ(runCli({QStringLiteral("pack"), chart}).exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("pack"), chart, path(QStringLiteral("a.zip")),
                      QStringLiteral("--clear")})
                  .exitCode,
              2);
    EXPECT_EQ(runCli({QStringLiteral("pack"), path(QStringLiteral("none.ksc")),
                      path(QStringLiteral("x/"))})
                  .exitCode,
              1);
    // A folder that cannot be made (not even by root).
    const PackRun proc
        = runCli({QStringLiteral("pack"), chart, QStringLiteral("/proc/kinsheet-pack/")});
    EXPECT_EQ(proc.exitCode, 1);
    EXPECT_TRUE(proc.err.contains("Could not create the folder")) << proc.err.constData();
    // Packing into the chart's own folder under its own name would replace it.
    const QByteArray before = [&] {
        QFile f(chart);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(runCli({QStringLiteral("pack"), chart, dir.path()}).exitCode, 1);
    QFile f(chart);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}
