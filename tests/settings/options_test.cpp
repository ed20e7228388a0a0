// The options file as a whole: defaults, round trips, older layouts, passwords and first start.
#include "base/message_tables.h"
#include "settings/ini_values.h"
#include "settings/options.h"
#include "settings/secret_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Passes options text through ReadOptions and WriteOptions and checks the values, the keys left in
// the file and the effect of a second read. OptionsEnv owns what a context needs: a temporary
// folder tree, the message tables and a password store in memory. A test fills an IniFile, reads
// Options from it, changes some and writes them into the same IniFile, which keeps keys the
// options do not know. Parsing the serialized text into a second IniFile then shows what would
// survive on disk. The first-start test goes through real files instead.
struct OptionsEnv
{
    QTemporaryDir dir;
    MessageTables tables;
    ProgramFolders folders;
    MemorySecretStore secrets;
    OptionsEnv()
    {
        folders.ProgramFolder = dir.path() + QStringLiteral("/program/");
        folders.DataFolder = dir.path() + QStringLiteral("/config/");
        folders.DocumentsFolder = dir.path() + QStringLiteral("/documents/");
        folders.UserDocuments = dir.path() + QStringLiteral("/");
        folders.OptionsFile = folders.DataFolder + QStringLiteral("Kinsheet.ini");
        folders.SharedOptionsFile = dir.path() + QStringLiteral("/etc/Kinsheet.ini");
        folders.DefaultProfile = folders.DataFolder + QStringLiteral("Default.ksp");
        // Only config/ and etc/ are created; program/ and documents/ stay missing in these tests.
        QDir().mkpath(folders.DataFolder);
        QDir().mkpath(dir.path() + QStringLiteral("/etc"));
    }
    // The context points at this object's store, so passwords written through one call are found
    // through the next, and the context must not outlive the OptionsEnv.
    OptionsContext ctx() { return OptionsContext{tables, folders, ScreenMetrics(), &secrets}; }
};

} // namespace

TEST(Options, AFreshUserStartsWithTheDocumentedDefaults)
{
    OptionsEnv e;
    IniFile empty;
    const Options o = ReadOptions(empty, e.ctx());
    EXPECT_TRUE(o.Prefs.Splash);
    EXPECT_EQ(o.Prefs.UndoLevels, 50);
    EXPECT_EQ(o.Prefs.GridColour, RgbColour(192, 192, 192));
    EXPECT_EQ(o.Prefs.EnlargeBackground, RgbColour(255, 255, 219));
    EXPECT_EQ(o.Prefs.Language, 1);
    EXPECT_EQ(o.Chart.PictureMax, 150);
    EXPECT_FALSE(o.Gedcom.Capitals);
    EXPECT_EQ(o.TextFont.Name, QStringLiteral("Arial"));
    EXPECT_EQ(o.FooterFont.Size, 6);
    EXPECT_EQ(o.Graphics.DefaultLine, (PenRecord{0, 1, 0}));
    EXPECT_EQ(o.Graphics.BrushStyle, 8);
    EXPECT_EQ(o.CustomColours, QStringList{QStringLiteral("ColorA=DBFFFF")});
    EXPECT_EQ(o.Dates.Months[0], QStringLiteral("January"));
    EXPECT_EQ(o.Dates.FirstGregorian, 5022799);
    // Stops the test before index 37, the last of 38, could run past the end.
    ASSERT_EQ(o.DateModifiers.size(), 38);
    EXPECT_EQ(o.DateModifiers[6], QStringLiteral("WFT Est"));
    EXPECT_EQ(o.DateModifiers[37], QStringLiteral("?"));
    EXPECT_EQ(o.Pdf.Compression, 4);
    EXPECT_EQ(o.FileSettings, ChartSettings());
    // Folders that do not exist give the user's documents, never the program's folder.
    for (const QString &folder :
         {o.Prefs.ChartFolder, o.Prefs.FamilyFileFolder, o.Prefs.PdfFolder, o.Prefs.ExportFolder})
        EXPECT_EQ(folder + QLatin1Char('/'), e.folders.UserDocuments);
}

TEST(Options, WriteThenReadKeepsEveryValueAndEveryUnknownKey)
{
    OptionsEnv e;
    IniFile ini;
    // Neither key belongs to the options; both must still be there after the write.
    ini.parse("[Prefs]\nSomethingElse=keep\n[Mine]\nA=1\n");
    Options o = ReadOptions(ini, e.ctx());
    o.Prefs.UndoLevels = 7;
    o.Prefs.HandleSnap = true;
    o.Prefs.GridColour = RgbColour(1, 2, 3);
    o.Chart.Generations = 5;
    o.Chart.Box = true;
    o.Gedcom.CodePage = 3;
    o.TextFont = MakeFont(QStringLiteral("Liberation Serif"), 11, FontItalic);
    o.Graphics.DefaultLine = {PenDot, 3, RgbColour(9, 9, 9)};
    o.RecentFiles = {QStringLiteral("/a.ksc"), QStringLiteral("/b.ksc")};
    o.UserPapers.push_back({QStringLiteral("Banner"), 3000, 900, true});
    o.Dates.Months[2] = QStringLiteral("Mar");
    o.DateModifiers[0] = QStringLiteral("About");
    o.Replace.Rules.push_back({QStringLiteral("Wm"), QStringLiteral("William"), true});
    o.Pdf.Title = QStringLiteral("Family");
    o.FileSettings.FooterText = QStringLiteral("Draft");
    o.Prefs.ChartFolder = e.dir.filePath(QStringLiteral("charts"));
    o.Prefs.PdfFolder = e.dir.filePath(QStringLiteral("pdf"));
    o.Prefs.ExportFolder = e.dir.filePath(QStringLiteral("pictures"));
    // The folders must exist before the options are read back, since a missing folder is replaced
    // by the user's documents and the comparison of Prefs would fail.
    for (const QString &folder : {o.Prefs.ChartFolder, o.Prefs.PdfFolder, o.Prefs.ExportFolder})
        QDir().mkpath(folder);
    WriteFileSettings(ini, o.FileSettings);
    WriteOptions(ini, o, e.ctx());

    // A second object, filled from the text, so that values still held by ini cannot hide a faulty
    // conversion.
    IniFile back;
    back.parse(ini.serialize());
    const Options r = ReadOptions(back, e.ctx());
    EXPECT_EQ(r.Prefs, o.Prefs);
    EXPECT_EQ(r.Chart, o.Chart);
    EXPECT_EQ(r.Gedcom, o.Gedcom);
    EXPECT_EQ(r.TextFont, o.TextFont);
    EXPECT_EQ(r.Graphics, o.Graphics);
    EXPECT_EQ(r.RecentFiles, o.RecentFiles);
    ASSERT_EQ(r.UserPapers.size(), 1u);
    EXPECT_EQ(r.UserPapers[0].Name, QStringLiteral("Banner"));
    EXPECT_EQ(r.Dates, o.Dates);
    EXPECT_EQ(r.DateModifiers, o.DateModifiers);
    EXPECT_EQ(r.Replace, o.Replace);
    EXPECT_EQ(r.Pdf, o.Pdf);
    EXPECT_EQ(r.Import, o.Import);
    EXPECT_EQ(r.ButtonBar, o.ButtonBar);
    EXPECT_EQ(r.FileSettings, o.FileSettings);
    EXPECT_EQ(back.value(QStringLiteral("Prefs"), QStringLiteral("SomethingElse")), QStringLiteral("keep"));
    EXPECT_EQ(back.value(QStringLiteral("Mine"), QStringLiteral("A")), QStringLiteral("1"));
}

// The overlap and cut marks of tiled sheets are kept beside the other page-setup options in
// "Page", the poster choice beside the PDF settings; all are off for a fresh user.
TEST(Options, TiledSheetsAndThePosterAreKeptWithThePageSetup)
{
    OptionsEnv e;
    IniFile ini;
    Options o = ReadOptions(ini, e.ctx());
    EXPECT_EQ(o.Page.Overlap, 0);
    EXPECT_FALSE(o.Page.CutMarks);
    EXPECT_FALSE(o.Pdf.Poster);
    EXPECT_EQ(o.Pdf.PosterMargin, 100);
    o.Page.Overlap = 50;
    o.Page.CutMarks = true;
    o.Pdf.Poster = true;
    // 0 differs from the default of 100, so this shows that a written zero is not taken for a
    // missing value.
    o.Pdf.PosterMargin = 0;
    WriteOptions(ini, o, e.ctx());
    const QString page = QStringLiteral("Page"), pdf = QStringLiteral("PDF");
    // Checks the key names and the spelling, Y for yes, which a round trip alone would not notice
    // if both directions changed together.
    EXPECT_EQ(ini.value(page, QStringLiteral("Overlap")), QStringLiteral("50"));
    EXPECT_EQ(ini.value(page, QStringLiteral("CutMarks")), QStringLiteral("Y"));
    EXPECT_EQ(ini.value(pdf, QStringLiteral("Poster")), QStringLiteral("Y"));
    EXPECT_EQ(ini.value(pdf, QStringLiteral("PosterMargin")), QStringLiteral("0"));
    IniFile back;
    back.parse(ini.serialize());
    const Options r = ReadOptions(back, e.ctx());
    EXPECT_EQ(r.Page, o.Page);
    EXPECT_EQ(r.Pdf, o.Pdf);
}

TEST(Options, OldPenKeysAreConvertedAndRemoved)
{
    const struct
    {
        // The old and new codes differ: 2 becomes 1, 1 becomes 2, and an unknown 7 becomes 0. The
        // width is kept only where the new style is 0, so 2 with width 5 gives {1, 1}, while 7
        // with width 3 gives {0, 3}.
        const char *style, *width;
        PenRecord expected;
    } cases[] = {
        {"2", "5", {1, 1, RgbColour(0, 0, 255)}},
        {"1", "5", {2, 1, RgbColour(0, 0, 255)}},
        {"4", "5", {4, 1, RgbColour(0, 0, 255)}},
        {"0", "5", {0, 5, RgbColour(0, 0, 255)}},
        {"7", "3", {0, 3, RgbColour(0, 0, 255)}},
    };
    for (const auto &c : cases) {
        OptionsEnv e;
        IniFile ini;
        ini.parse(QByteArray("[Graphics]\nPenStyle=") + c.style + "\nPenWidth=" + c.width
                  + "\nPenColor=0,0,255\n");
        const Options o = ReadOptions(ini, e.ctx());
        EXPECT_EQ(o.Graphics.DefaultLine, c.expected) << c.style;
        // The converted pen has to be written under the new keys as the old ones go, or the next
        // read would find no pen.
        WriteOptions(ini, o, e.ctx());
        for (const char *key : {"PenStyle", "PenWidth", "PenColor"})
            EXPECT_FALSE(ini.hasKey(QStringLiteral("Graphics"), QLatin1String(key)));
        EXPECT_TRUE(ini.hasKey(QStringLiteral("Graphics"), QStringLiteral("DefaultLineWidth")));
    }
    // Present new keys win over old ones.
    OptionsEnv e;
    IniFile both;
    // PenStyle 2 alone would become 1; a result of 6 shows that it does not count here.
    both.parse("[Graphics]\nDefaultLineStyle=6\nDefaultLineWidth=2\nPenStyle=2\n");
    EXPECT_EQ(ReadOptions(both, e.ctx()).Graphics.DefaultLine.PenStyle, 6);
}

TEST(Options, BadValuesGiveTheirDefaults)
{
    OptionsEnv e;
    IniFile ini;
    // 256 is above the highest colour part, 255, and "lots" is no number, so both defaults apply.
    // A small y is different: it reads as No, although the default for Splash is Yes. Seven files
    // under a count of 9 come out as MaxRecentFiles entries, and style names match whatever their
    // case.
    ini.parse("[Prefs]\nGridColour=256,0,0\nUndoSpin=lots\nSplash=y\nNoOfFiles=3\n"
              "[Files]\nNoOfFiles=9\nFile1=/1\nFile2=/2\nFile3=/3\nFile4=/4\nFile5=/5\nFile6=/6\n"
              "File7=/7\n[TextFont]\nStyle=bold,ITALIC\n");
    const Options o = ReadOptions(ini, e.ctx());
    EXPECT_EQ(o.Prefs.GridColour, RgbColour(192, 192, 192));
    EXPECT_EQ(o.Prefs.UndoLevels, 50);
    EXPECT_FALSE(o.Prefs.Splash);
    EXPECT_EQ(o.RecentFiles.size(), MaxRecentFiles);
    EXPECT_EQ(o.TextFont.Style, FontBold | FontItalic);
}

TEST(Options, PasswordsLiveInTheSecretStoreOnly)
{
    OptionsEnv e;
    IniFile ini;
    // Plain passwords as an older file holds them: the read accepts them, the write moves them to
    // the store, and the keys are dropped.
    ini.parse("[PDF]\nOwnerPW=old-owner\nUserPW=old-user\n");
    Options o = ReadOptions(ini, e.ctx());
    EXPECT_EQ(o.Pdf.OwnerPassword, QStringLiteral("old-owner"));
    EXPECT_TRUE(WriteOptions(ini, o, e.ctx()).isEmpty());
    EXPECT_FALSE(ini.hasKey(QStringLiteral("PDF"), QStringLiteral("OwnerPW")));
    // Both passwords start with "old-", so one search covers them wherever they might turn up.
    EXPECT_FALSE(ini.serialize().contains("old-"));
    EXPECT_EQ(e.secrets.secrets.value(QStringLiteral("PDF/UserPW")), QStringLiteral("old-user"));
    // The keys are gone by now, so this value can only come from the store.
    EXPECT_EQ(ReadOptions(ini, e.ctx()).Pdf.OwnerPassword, QStringLiteral("old-owner"));

    // Without a store nothing is kept, and the user is told.
    MemorySecretStore none(false);
    // The same options with the passwords still in them, but a store made with false, which keeps
    // nothing.
    OptionsContext ctx{e.tables, e.folders, ScreenMetrics(), &none};
    const QStringList notices = WriteOptions(ini, o, ctx);
    // One notice covers both passwords.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("asked for again")));
    EXPECT_FALSE(ini.serialize().contains("old-"));
    EXPECT_TRUE(ReadOptions(ini, ctx).Pdf.OwnerPassword.isEmpty());
}

TEST(Options, FirstStartReadsTheSharedFileAndWritesTheDefaultProfile)
{
    OptionsEnv e;
    IniFile shared;
    // 12 differs from the default of 50 and so marks a value from the shared file.
    shared.setValue(QStringLiteral("Prefs"), QStringLiteral("UndoSpin"), QStringLiteral("12"));
    ASSERT_TRUE(shared.save(e.folders.SharedOptionsFile));
    LoadedOptions loaded = LoadOptionsAtStart(e.ctx());
    EXPECT_EQ(loaded.options.Prefs.UndoLevels, 12);
    EXPECT_TRUE(QFile::exists(e.folders.DefaultProfile));
    // Saving unchanged options still creates the user's own file, which the next start depends on.
    ASSERT_TRUE(SaveOptionsAtClose(loaded, loaded.options, e.ctx()));
    EXPECT_TRUE(QFile::exists(e.folders.OptionsFile));
    EXPECT_EQ(IniFile(e.folders.SharedOptionsFile).keys(QStringLiteral("Prefs")),
              QStringList{QStringLiteral("UndoSpin")}); // the shared file is never written

    // The next start reads the user's own file.
    QFile::remove(e.folders.DefaultProfile);
    LoadedOptions again = LoadOptionsAtStart(e.ctx());
    // Both files hold 12, so it is the missing profile below that tells a later start from a first
    // one.
    EXPECT_EQ(again.options.Prefs.UndoLevels, 12);
    EXPECT_FALSE(QFile::exists(e.folders.DefaultProfile));
}

TEST(Options, FileSettingsMatchThePaperByName)
{
    IniFile ini;
    // The paper is found by its name; 9 is its place in PaperList() and shifts if papers are put
    // in before it.
    ini.parse("[Page]\nPrtSizeN=letter 8.5x11in\nPrtOrient=N\n[Prefs]\nGridX=15\n");
    const ChartSettings s = ReadFileSettings(ini, PaperList());
    EXPECT_EQ(s.PaperIndex, 9);
    EXPECT_FALSE(s.Portrait);
    EXPECT_EQ(s.GridX, 15);
    ini.parse("[Page]\nPrtSizeN=Mystery\nPrtWidth=1234\nPrtLength=2345\n");
    const ChartSettings custom = ReadFileSettings(ini, PaperList());
    // An unknown name gives index 0, and the sheet takes its size from PrtWidth and PrtLength.
    EXPECT_EQ(custom.PaperIndex, 0);
    EXPECT_EQ(custom.PaperWidth, 1234);
    EXPECT_EQ(custom.PaperHeight, 2345);
}
