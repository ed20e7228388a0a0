// Prepare to send: the folder and the archive a chart is sent in, opened again from elsewhere.
#include "output/prepare_send.h"
#include "output/zip_writer.h"

#include "document/chart_file.h"
#include "document/chart_image.h"
#include "document/joins.h"
#include "document/picture_loader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace kinsheet {
namespace {

using test::TestEnv;

// Prepares a chart for sending in temporary folders and checks what lands on disk, using a real
// unzip and a second opening of the copy. The fixture builds a chart with two linked pictures and
// one that has no file, and request() gives the settings each test then alters. PrepareToSend
// takes the chart, the request and the test environment; its result, the messages shown and the
// files left behind are then compared with what was there before. The picture fixtures are found
// through KINSHEET_TEST_DATA, and unzip must be installed.
QString pictureFixture(const QString &name)
{
    return qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/pics/") + name;
}

// A file that cannot be opened reads as empty, so two missing files would compare equal; a
// comparison proves something only when one side is known to hold bytes.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFile::copy does not overwrite, so the result is false when the name is already taken in the
// folder, as well as when the source cannot be read.
bool copyInto(const QString &source, const QString &folder, const QString &name)
{
    QDir().mkpath(folder);
    return QFile::copy(source, QDir(folder).filePath(name));
}

// Every picture carries a small image of its own besides the file name, so an empty file name
// makes one that exists only in the chart.
TChartImage *addPicture(ElementList &into, const QString &file)
{
    auto image = std::make_unique<TChartImage>(-1);
    QImage small(4, 3, QImage::Format_ARGB32);
    small.fill(Qt::red);
    image->setPictureImage(small);
    image->PictureFile = file;
    image->Width = 4;
    image->Height = 3;
    // Taken before the move, which leaves image empty; the list owns the element from then on.
    TChartImage *raw = image.get();
    into.push_back(std::move(image));
    return raw;
}

// Read-only folders stop everyone but root: a test run as root does its part as nobody. The
// folders on the way must then be open to others.
class ScopedUnprivileged
{
public:
    // When the test is not run as root nothing is changed and both flags stay false, since a
    // read-only folder already stops such a user.
    explicit ScopedUnprivileged(const QStringList &openFolders)
    {
        if (geteuid() != 0)
            return;
        // Must come before the user is changed, because only the owner or root may change a
        // folder's mode. A QTemporaryDir is open to its owner alone, so without this nobody could
        // not even reach the folder under test.
        for (const QString &folder : openFolders)
            chmod(QFile::encodeName(folder).constData(), 0755);
        // Only the effective user changes; the saved one stays root, which is what lets the
        // destructor switch back.
        m_dropped = seteuid(65534) == 0;
        m_failed = !m_dropped;
    }
    ~ScopedUnprivileged()
    {
        // Skipped when the constructor changed nothing, so an ordinary user's run never tries to
        // become root.
        if (m_dropped)
            (void)seteuid(0);
    }
    ScopedUnprivileged(const ScopedUnprivileged &) = delete;
    ScopedUnprivileged &operator=(const ScopedUnprivileged &) = delete;
    // True only when root could not be given up. The caller then has to skip, since root would
    // write into the read-only folder and the test would prove nothing.
    bool failed() const { return m_failed; }

private:
    bool m_dropped = false;
    bool m_failed = false;
};

// Every picture file an opened chart finds, by element order.
QStringList foundPictures(const ChartDocument &doc)
{
    // A picture without a file still adds an entry, an empty one, so the positions match the
    // pictures of the chart. The walk goes into groups too: the fixture's chart gives three
    // entries, the second from inside the group.
    QStringList found;
    ForEachElement(doc.Elements(), [&](const TChartElement &e) {
        if (e.ElementType == TChartElement::ImageType)
            found << FullSizePicturePath(static_cast<const TChartImage &>(e).PictureFile,
                                         doc.Settings.ImageFolder);
    });
    return found;
}

class PrepareSendTest : public ::testing::Test
{
protected:
    // The elements end up as picture, group, picture, text. Tests rely on this order when they
    // take Elements()[0] as the first linked picture.
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        // Two different pictures that share a file name, one of them inside a group, and a
        // picture kept only in the chart.
        const QString a = work.filePath(QStringLiteral("albums/one"));
        const QString b = work.filePath(QStringLiteral("albums/two"));
        ASSERT_TRUE(copyInto(pictureFixture(QStringLiteral("greta_hoff.jpg")), a, "portrait.jpg"));
        ASSERT_TRUE(
            copyInto(pictureFixture(QStringLiteral("paul_hoff_1946.jpg")), b, "Portrait.jpg"));
        // The names differ only in the case of the first letter, so both cannot go into one folder
        // under their own names where case is ignored.
        sources = {a + QStringLiteral("/portrait.jpg"), b + QStringLiteral("/Portrait.jpg")};
        addPicture(doc.Elements(), sources[0]);
        auto group = std::make_unique<TChartGroup>(-1);
        addPicture(group->Members, sources[1]);
        doc.AddElement(std::move(group));
        addPicture(doc.Elements(), QString());
        test::AddText(doc, QStringLiteral("Hoff family"), 10, 10);
        doc.Settings.ImageFolder.clear();
    }

    // ZipPath is left unset, so only a folder is prepared unless the test names an archive as
    // well.
    PrepareSendRequest request(const QString &folder)
    {
        PrepareSendRequest r;
        r.Folder = folder;
        r.CopyChart = true;
        r.ChartFileName = QStringLiteral("hoff.ksc");
        return r;
    }

    QTemporaryDir work;
    TestEnv t;
    ChartDocument doc;
    // Full paths of the two linked pictures in element order: the one at the top level, then the
    // one in the group.
    QStringList sources;
};

TEST_F(PrepareSendTest, CountsLinkedPicturesThroughGroups)
{
    // Three pictures are in the chart, but the one without a file does not count.
    EXPECT_EQ(CountLinkedPictures(doc.Elements()), 2);
}

// The folder and the archive are taken elsewhere; the copy opened from there finds every
// picture, each the right one, and the open chart keeps its own paths.
TEST_F(PrepareSendTest, CopyOpensFromAnotherFolderAndFindsItsPictures)
{
    const QString folder = work.filePath(QStringLiteral("send"));
    // The closing slash is deliberate: the archive must still name its top folder "send", which
    // the path send/hoff.ksc below depends on.
    PrepareSendRequest r = request(folder + QStringLiteral("/"));
    r.ZipPath = work.filePath(QStringLiteral("send.zip"));
    const PrepareSendResult result = PrepareToSend(doc, r, t.env);
    ASSERT_TRUE(result.Ok) << (t.presenter.shown.empty() ? ""
                                                         : qPrintable(t.presenter.shown[0].text));
    EXPECT_TRUE(result.Missing.isEmpty());
    EXPECT_EQ(result.Copied.size(), 2);

    // The open chart is as it was.
    EXPECT_EQ(static_cast<TChartImage &>(*doc.Elements()[0]).PictureFile, sources[0]);
    EXPECT_TRUE(doc.Settings.ImageFolder.isEmpty());

    // The folder moved to another place (the sources gone), and the archive unpacked elsewhere.
    const QString moved = work.filePath(QStringLiteral("elsewhere/received"));
    // A rename does not create the folder it moves into, so the parent has to exist first.
    QDir().mkpath(work.filePath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QDir().rename(folder, moved));
    const QString unpacked = work.filePath(QStringLiteral("unpacked"));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-q"), r.ZipPath, QStringLiteral("-d"), unpacked});
    // Also false when unzip could not be started at all, so a machine without it fails here and
    // not at the exit code.
    ASSERT_TRUE(unzip.waitForFinished(30000));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().constData();
    // Read now, because the originals are deleted next and would afterwards read as empty.
    const QByteArray first = fileBytes(sources[0]), second = fileBytes(sources[1]);
    // With the originals gone, a copy that still pointed at them would find nothing, so what is
    // found must have travelled with the chart.
    ASSERT_TRUE(QDir(work.filePath(QStringLiteral("albums"))).removeRecursively());

    for (const QString &chart :
         {moved + QStringLiteral("/hoff.ksc"), unpacked + QStringLiteral("/send/hoff.ksc")}) {
        SCOPED_TRACE(qPrintable(chart));
        ChartDocument opened;
        ASSERT_EQ(OpenChart(chart, opened, t.env), OpenOk);
        const QStringList found = foundPictures(opened);
        ASSERT_EQ(found.size(), 3);
        EXPECT_EQ(fileBytes(found[0]), first);
        EXPECT_EQ(fileBytes(found[1]), second);
        EXPECT_TRUE(found[2].isEmpty()); // kept in the chart, no file
        // Loading shows that the files found are whole pictures, which equal bytes alone would not
        // if both sides were empty.
        EXPECT_FALSE(LoadPicture(found[0]).isNull());
        EXPECT_FALSE(LoadPicture(found[1]).isNull());
    }
}

TEST_F(PrepareSendTest, ClearingKeepsSubFoldersAndTheFilesBeingSent)
{
    // The folder is the pictures' own one: clearing it must not delete what is to be copied.
    const QString folder = QFileInfo(sources[0]).absolutePath();
    // A file that no picture of the chart uses, so the clearing is expected to take it away.
    QFile stale(folder + QStringLiteral("/stale.txt"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QDir(folder).mkdir(QStringLiteral("keep"));
    const PrepareSendResult result = PrepareToSend(doc, request(folder), t.env);
    ASSERT_TRUE(result.Ok);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/stale.txt")));
    EXPECT_TRUE(QDir(folder + QStringLiteral("/keep")).exists());
    EXPECT_TRUE(QFile::exists(sources[0]));
    // The first picture already holds portrait.jpg in this folder. Portrait.jpg counts as the same
    // name, so the second copy gets " (2)" before its ending.
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/Portrait (2).jpg")), fileBytes(sources[1]));
}

TEST_F(PrepareSendTest, ReadOnlyFolderFailsAndLeavesNothingBehind)
{
    const QString folder = work.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Mode 0555 lets everyone list and enter the folder but create nothing in it.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    PrepareSendRequest r = request(folder);
    r.ZipPath = work.filePath(QStringLiteral("locked.zip"));
    PrepareSendResult result;
    {
        // The picture folders are opened as well, so that the failure comes from the locked folder
        // and not from sources that nobody may not read.
        ScopedUnprivileged nobody({work.path(), work.filePath(QStringLiteral("albums")),
                                   QFileInfo(sources[0]).absolutePath(),
                                   QFileInfo(sources[1]).absolutePath()});
        if (nobody.failed())
            GTEST_SKIP() << "cannot give up root to meet a read-only folder";
        result = PrepareToSend(doc, r, t.env);
    }
    // Back to writable, once the scope above has restored the user who owns the folder.
    chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_FALSE(result.Ok);
    ASSERT_EQ(t.presenter.shown.size(), 1u);
    EXPECT_TRUE(QDir(folder).isEmpty());
    // The archive would lie beside the locked folder, not in it, and must still not appear when
    // the folder cannot be filled.
    EXPECT_FALSE(QFile::exists(r.ZipPath));
    EXPECT_EQ(static_cast<TChartImage &>(*doc.Elements()[0]).PictureFile, sources[0]);
}

// A file of the folder that cannot be deleted asks whether to go on.
TEST_F(PrepareSendTest, FolderThatCannotBeClearedAsks)
{
    const QString inner = work.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(inner));
    // Creates an empty file and closes it at the end of the statement. It has to come before the
    // chmod, after which nothing can be added.
    QFile(inner + QStringLiteral("/old.txt")).open(QIODevice::WriteOnly);
    ASSERT_EQ(chmod(QFile::encodeName(inner).constData(), 0555), 0);
    // The answer given to the question about going on.
    t.presenter.answers = {ResultNo};
    PrepareSendResult result;
    {
        ScopedUnprivileged nobody({work.path()});
        if (nobody.failed())
            GTEST_SKIP() << "cannot give up root to meet a read-only folder";
        result = PrepareToSend(doc, request(inner), t.env);
    }
    // Needed for the tidying up too: old.txt cannot be deleted while its folder is read-only, so
    // the temporary folder could not be removed.
    chmod(QFile::encodeName(inner).constData(), 0755);
    EXPECT_TRUE(QFile::exists(inner + QStringLiteral("/old.txt")));
    EXPECT_FALSE(result.Ok);
    // Answering No leaves Ok false and also sets Stopped.
    EXPECT_TRUE(result.Stopped);
    ASSERT_EQ(t.presenter.shown.size(), 1u);
    EXPECT_TRUE(t.presenter.shown[0].text.startsWith(QStringLiteral("Unable to clear folder")));
}

TEST_F(PrepareSendTest, CopyNeverReplacesTheChartItIsMadeFrom)
{
    const QString folder = work.filePath(QStringLiteral("charts"));
    QDir().mkpath(folder);
    PrepareSendRequest r = request(folder);
    r.CurrentFile = folder + QStringLiteral("/hoff.ksc");
    // The chart is saved under the very name the copy would get, so the first request aims at its
    // own source and must be refused.
    ASSERT_TRUE(SaveChart(r.CurrentFile, doc, t.env));
    const QByteArray before = fileBytes(r.CurrentFile);
    EXPECT_FALSE(PrepareToSend(doc, r, t.env).Ok);
    EXPECT_EQ(fileBytes(r.CurrentFile), before);
    // Another name for the copy: the chart's own file survives the clearing.
    r.ChartFileName = QStringLiteral("copy.ksc");
    EXPECT_TRUE(PrepareToSend(doc, r, t.env).Ok);
    EXPECT_EQ(fileBytes(r.CurrentFile), before);
}

TEST(PrepareSendWithoutPictures, StillCopiesTheChartWhenAsked)
{
    QTemporaryDir work;
    TestEnv t;
    ChartDocument doc;
    test::AddText(doc, QStringLiteral("Hoff family"), 10, 10);
    // The folder need not exist: only the text of the setting matters, emptied in the copy and
    // kept in the open chart.
    doc.Settings.ImageFolder = QStringLiteral("/home/sender/pictures");
    PrepareSendRequest r;
    r.Folder = work.filePath(QStringLiteral("send"));
    r.CopyChart = true;
    r.ChartFileName = QStringLiteral("hoff.ksc");
    ASSERT_TRUE(PrepareToSend(doc, r, t.env).Ok);
    ChartDocument opened;
    ASSERT_EQ(OpenChart(r.Folder + QStringLiteral("/hoff.ksc"), opened, t.env), OpenOk);
    EXPECT_EQ(opened.Elements().size(), 1u);
    EXPECT_TRUE(opened.Settings.ImageFolder.isEmpty()); // the sender's folder means nothing there
    EXPECT_EQ(doc.Settings.ImageFolder, QStringLiteral("/home/sender/pictures"));
}

TEST(ZipWriterTest, ArchiveUnpacksToTheSameBytes)
{
    QTemporaryDir work;
    const QString big = work.filePath(QStringLiteral("repeat.txt"));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One repeated byte shrinks to very little, which the size check below needs.
    f.write(QByteArray(100000, 'k')); // deflated
    f.close();
    const QString picture = pictureFixture(QStringLiteral("wedding_1868.jpg")); // stored
    const QString zip = work.filePath(QStringLiteral("out.zip"));
    ASSERT_TRUE(WriteZipArchive(
        zip,
        {{big, QStringLiteral("a/repeat.txt")}, {picture, QStringLiteral("a/Hochzeit ü.jpg")}}));
    // Headers and names add to an archive, so it can be smaller than its sources together only if
    // something was compressed.
    EXPECT_LT(QFileInfo(zip).size(), 100000 + QFileInfo(picture).size());
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-q"), zip, QStringLiteral("-d"), work.filePath("x")});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().constData();
    EXPECT_EQ(fileBytes(work.filePath(QStringLiteral("x/a/repeat.txt"))), fileBytes(big));
    EXPECT_EQ(fileBytes(work.filePath(QStringLiteral("x/a/Hochzeit ü.jpg"))), fileBytes(picture));

    // A source that cannot be read leaves the archive there as it was.
    const QByteArray before = fileBytes(zip);
    QString error;
    // Aims at the archive just made, with a source that was never created; a writer that emptied
    // its target first would fail the last check.
    EXPECT_FALSE(WriteZipArchive(
        zip, {{work.filePath(QStringLiteral("gone")), QStringLiteral("g")}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(zip), before);
}

} // namespace
} // namespace kinsheet
