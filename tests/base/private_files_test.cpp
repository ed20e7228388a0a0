// The program's own folders and files are the user's alone, whatever the umask; files written
// for others (exports) keep the umask's modes.
#include "base/private_files.h"
#include "base/save_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kinsheet;

namespace {

// The mask keeps the permission, set-id and sticky bits and drops the file type. If stat fails,
// the expectation reports the path and the zeroed structure makes the result 0.
mode_t ModeOf(const QString &path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
    return st.st_mode & 07777;
}

// GoogleTest builds a new fixture for each test, so each one gets its own temporary folder.
class PrivateFiles : public ::testing::Test
{
protected:
    // The umask belongs to the whole process, so the old one is kept and put back in TearDown.
    // With 022, a file requested as 0666 comes out as 0644, which makes a missing restriction to
    // 0600 visible.
    void SetUp() override { m_umask = ::umask(022); }
    void TearDown() override { ::umask(m_umask); }
    QTemporaryDir dir;
    mode_t m_umask = 0;
};

TEST_F(PrivateFiles, NewFoldersAreTheUsersAndOldOnesKeepTheirModes)
{
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ::chmod(QFile::encodeName(shared).constData(), 0755);
    // Two missing levels, so that the folder made on the way, "a", is checked as well as the last
    // one.
    const QString deep = shared + QStringLiteral("/a/b");
    ASSERT_TRUE(MakePrivateFolder(deep));
    EXPECT_EQ(ModeOf(shared), 0755u);
    EXPECT_EQ(ModeOf(shared + QStringLiteral("/a")), 0700u);
    EXPECT_EQ(ModeOf(deep), 0700u);
    EXPECT_TRUE(MakePrivateFolder(deep)) << "a folder that is there is no failure";

    // Through a file no folder can be made, not even by root; the reason names the place.
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString why;
    EXPECT_FALSE(MakePrivateFolder(file.fileName() + QStringLiteral("/sub"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("Not a directory"))) << qPrintable(why);
}

TEST_F(PrivateFiles, FilesAreMadeOrNarrowedToTheUser)
{
    const QString fresh = dir.filePath(QStringLiteral("fresh.db"));
    ASSERT_TRUE(KeepFilePrivate(fresh));
    EXPECT_EQ(ModeOf(fresh), 0600u);
    EXPECT_EQ(QFile(fresh).size(), 0);

    const QString old = dir.filePath(QStringLiteral("old.db"));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    ::chmod(QFile::encodeName(old).constData(), 0644);
    // Narrowing an existing file must change its mode only; the content is read back below to show
    // that it was not truncated.
    ASSERT_TRUE(KeepFilePrivate(old));
    EXPECT_EQ(ModeOf(old), 0600u);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
}

TEST_F(PrivateFiles, SavedFilesArePrivateOnlyWhenAsked)
{
    const QString options = dir.filePath(QStringLiteral("Kinsheet.ini"));
    const QString exported = dir.filePath(QStringLiteral("chart.pdf"));
    ASSERT_TRUE(SaveFileBytes(options, "[Options]\n", nullptr, FileAccess::Private));
    ASSERT_TRUE(SaveFileBytes(exported, "%PDF"));
    EXPECT_EQ(ModeOf(options), 0600u);
    // An ordinary save follows the umask: 0666 without the bits of 022 is 0644.
    EXPECT_EQ(ModeOf(exported), 0644u);
}

} // namespace
