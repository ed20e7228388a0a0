// The program's folders under KINSHEET_HOME and after the XDG conventions.
#include "settings/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

TEST(Folders, KinsheetHomeMovesEveryPerUserFolder)
{
    QTemporaryDir root;
    qputenv("KINSHEET_HOME", root.path().toUtf8());
    const ProgramFolders f = ComputeFolders(true);
    // The folders are already worked out here, so the variable can go before the checks run. Left
    // set, it would also move the folders of the next test, which expects the XDG ones.
    qunsetenv("KINSHEET_HOME");
    EXPECT_EQ(f.DataFolder, root.path() + QStringLiteral("/config/"));
    EXPECT_EQ(f.DocumentsFolder, root.path() + QStringLiteral("/documents/"));
    EXPECT_EQ(f.TempFolder, root.path() + QStringLiteral("/data/Kinsheet_Temp"));
    EXPECT_EQ(f.OptionsFile, f.DataFolder + QStringLiteral("Kinsheet.ini"));
    EXPECT_EQ(f.DefaultProfile, f.DataFolder + QStringLiteral("Default.ksp"));
    EXPECT_EQ(f.ErrorLog, f.DocumentsFolder + QStringLiteral("GedErr.txt"));
    // Nothing else in the test makes these two folders, so the call with true must have created
    // them under the fresh root.
    EXPECT_TRUE(QDir(f.DataFolder).exists());
    EXPECT_TRUE(QDir(f.DocumentsFolder).exists());
    EXPECT_TRUE(f.GrammarFile.endsWith(QStringLiteral("GED55.GMR")));
    EXPECT_TRUE(f.SharedOptionsFile.endsWith(QStringLiteral("/Kinsheet/Kinsheet.ini")));
}

TEST(Folders, FollowTheXdgFoldersOtherwise)
{
    const ProgramFolders f = ComputeFolders(false);
    // The test main points XDG_CONFIG_HOME and XDG_DATA_HOME at its private root.
    EXPECT_EQ(f.DataFolder, qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Kinsheet/"));
    // TempFolder ends without a slash while DataFolder ends with one, so a file name can be
    // appended directly to the second but not to the first.
    EXPECT_EQ(f.TempFolder,
              qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Kinsheet/Kinsheet_Temp"));
    EXPECT_TRUE(f.ProgramFolder.endsWith(QLatin1Char('/')));
}

// A per-user folder that cannot be made is said, and the folders keep their places: writing
// the options and imports into the program's folder instead would hide them from the user.
TEST(Folders, AFolderThatCannotBeMadeIsSaidNotReplaced)
{
    QTemporaryDir root;
    QFile blocker(root.filePath(QStringLiteral("home")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("KINSHEET_HOME", blocker.fileName().toUtf8());
    const ProgramFolders f = ComputeFolders(true);
    qunsetenv("KINSHEET_HOME");
    EXPECT_EQ(f.DataFolder, blocker.fileName() + QStringLiteral("/config/"));
    EXPECT_NE(f.DataFolder, f.ProgramFolder);
    EXPECT_TRUE(f.Problem.contains(blocker.fileName())) << qPrintable(f.Problem);
    EXPECT_TRUE(f.Problem.contains(QStringLiteral("Not a directory"))) << qPrintable(f.Problem);

    QTemporaryDir fine;
    qputenv("KINSHEET_HOME", fine.path().toUtf8());
    const ProgramFolders made = ComputeFolders(true);
    qunsetenv("KINSHEET_HOME");
    EXPECT_TRUE(made.Problem.isEmpty()) << qPrintable(made.Problem);
    EXPECT_EQ(QFileInfo(made.DataFolder).permissions() & 0x0077, 0) << "readable by others";
}
