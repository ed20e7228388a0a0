// The language as a setting: the language a run starts in, what choosing another does to the
// options, and reading language files, whole and damaged.
#include "base/message_tables.h"
#include "settings/language.h"
#include "settings/language_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Checks the language functions against small INI texts written to a temporary folder and against
// options held in memory. LanguageEnv lays out the own and the shared options path below that
// folder; a test writes the files it wants there and hands either the folders or a path to the
// function it checks. Tests that touch no disk use an empty ProgramFolders instead. MessageTables
// carries the current language: ApplyLanguage changes it together with the options, while
// ReadOptions takes its defaults from the language loaded before.
struct LanguageEnv
{
    QTemporaryDir dir;
    ProgramFolders folders;
    LanguageEnv()
    {
        folders.DataFolder = dir.path() + QStringLiteral("/config/");
        folders.OptionsFile = folders.DataFolder + QStringLiteral("Kinsheet.ini");
        folders.SharedOptionsFile = dir.path() + QStringLiteral("/etc/Kinsheet.ini");
        // QFile creates a file but not the folders above it, so both must exist before write() is
        // called.
        QDir().mkpath(folders.DataFolder);
        QDir().mkpath(dir.path() + QStringLiteral("/etc"));
    }
    // Returns the path so that a call can stand inside ReadLanguageFile(). The file is closed when
    // f goes out of scope, so the bytes are written out before the reader opens it. An ASSERT
    // could not be used here, since it needs a void function.
    QString write(const QString &path, const QByteArray &bytes) const
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }
};

} // namespace

TEST(LanguageAtStart, OptionsFileThenDesktopThenSharedFile)
{
    struct Case
    {
        const char *what;
        const char *own; // null: no options file of the user's
        const char *shared;
        const char *desktop;
        int expected;
    };
    // Once the user has an options file, the desktop has no say: a missing key or the code 9 gives
    // English even on a German desktop. Without one, a supported desktop language comes first, so
    // nb_NO beats Language=5, and the shared file decides only for fr_FR.
    const Case cases[] = {
        {"kept choice", "[Prefs]\nLanguage=3\n", nullptr, "de_DE", LangDanish},
        {"kept choice wins over the desktop", "[Prefs]\nLanguage=1\n", nullptr, "sv_SE",
         LangEnglish},
        {"no key in the own file", "[Prefs]\nSplash=Y\n", nullptr, "de_DE", LangEnglish},
        {"a code outside the five", "[Prefs]\nLanguage=9\n", nullptr, "de_DE", LangEnglish},
        {"first start, German desktop", nullptr, nullptr, "de_CH", LangGerman},
        {"first start, Norwegian desktop", nullptr, "[Prefs]\nLanguage=5\n", "nb_NO",
         LangNorwegian},
        {"first start, other desktop, shared file", nullptr, "[Prefs]\nLanguage=5\n", "fr_FR",
         LangSwedish},
        {"first start, nothing to go by", nullptr, nullptr, "fr_FR", LangEnglish},
    };
    for (const Case &c : cases) {
        // A new folder for each row, or files of the row before would still be found.
        LanguageEnv e;
        if (c.own)
            e.write(e.folders.OptionsFile, c.own);
        if (c.shared)
            e.write(e.folders.SharedOptionsFile, c.shared);
        EXPECT_EQ(LanguageAtStart(e.folders, QLocale(QString::fromLatin1(c.desktop))), c.expected)
            << c.what;
    }
}

TEST(ApplyLanguage, ReplacesTemplatesDateWordsAndCalendarButKeepsTheDateDisplay)
{
    MessageTables tables;
    ProgramFolders folders;
    Options o = DefaultOptions(OptionsContext {tables, folders, ScreenMetrics(), nullptr});
    // Values that the change must overwrite; DatePattern alone must come through as 3.
    o.Import.Templates[2] = QStringList {QStringLiteral("born <BirthD>")};
    o.Import.DatePattern = 3;
    o.Dates.Months[0] = QStringLiteral("Jan.");
    o.Dates.FirstGregorian = 1;

    ApplyLanguage(LangGerman, tables, o);
    EXPECT_EQ(o.Prefs.Language, LangGerman);
    EXPECT_EQ(tables.Language(), LangGerman);
    EXPECT_EQ(o.Import.Templates[2].value(0), QStringLiteral("geb. <BirthD> <'LocationBirth>"));
    EXPECT_EQ(o.Import.Templates[4], QStringList {QStringLiteral("verh.")});
    EXPECT_EQ(o.Import.StatisticsLines.value(1), QStringLiteral("mit Kinsheet Version 4"));
    EXPECT_EQ(o.FileSettings.PageNumberText, QStringLiteral("Seite"));
    EXPECT_EQ(o.Dates.Months[2], QStringLiteral("März"));
    EXPECT_EQ(o.Dates.Days[6], QStringLiteral("Samstag"));
    EXPECT_EQ(o.Dates.FirstGregorian, 4960870);
    EXPECT_EQ(o.Dates.LastJulian, 4960859);
    EXPECT_EQ(o.Import.DatePattern, 3);

    const Options before = o;
    // 0 and 6 lie just outside the codes 1 to 5, and such a call must leave options and tables as
    // they are.
    ApplyLanguage(0, tables, o);
    ApplyLanguage(6, tables, o);
    EXPECT_EQ(o.Import, before.Import);
    EXPECT_EQ(o.Prefs, before.Prefs);
    EXPECT_EQ(tables.Language(), LangGerman);

    ApplyLanguage(LangEnglish, tables, o);
    EXPECT_EQ(o.Import.Templates[2].value(0), QStringLiteral("b. <BirthD> <'LocationBirth>"));
    EXPECT_EQ(o.Dates.Months[2], QStringLiteral("March"));
    EXPECT_EQ(o.FileSettings.PageNumberText, QStringLiteral("Page"));
}

TEST(ApplyLanguage, OptionsReadWithATablesLanguageTakeItsDefaults)
{
    MessageTables tables;
    // Comes before ReadOptions(), because keys absent from the file are filled from these tables.
    tables.LoadMessageTables(LangSwedish);
    ProgramFolders folders;
    IniFile ini;
    // Keys count from 1 and the array from 0, so Month1 lands in Months[0].
    ini.parse("[Prefs]\nLanguage=5\n[Dates]\nMonth1=Jan\n");
    const Options o = ReadOptions(ini, OptionsContext {tables, folders, ScreenMetrics(), nullptr});
    EXPECT_EQ(o.Prefs.Language, LangSwedish);
    EXPECT_EQ(o.Dates.Months[0], QStringLiteral("Jan")); // the user's word stays
    EXPECT_EQ(o.Dates.Months[1], QStringLiteral("Februari"));
    EXPECT_EQ(o.Import.Templates[2].value(1), QStringLiteral("döpt <ChrisD> <'LocationChris>"));
    EXPECT_EQ(o.FileSettings.PageNumberText, QStringLiteral("Sida"));
    EXPECT_EQ(o.Dates.FirstGregorian, 5022967);
}

TEST(DateEntryFormat, EnglishAndGermanSetItOthersKeepIt)
{
    EXPECT_EQ(DateEntryFormatFor(LangEnglish), (DateEntryFormat {1, QLatin1Char(' '), false}));
    EXPECT_EQ(DateEntryFormatFor(LangGerman), (DateEntryFormat {0, QLatin1Char('.'), true}));
    // An empty result tells the caller to keep its present date format.
    EXPECT_FALSE(DateEntryFormatFor(LangDanish).has_value());
}

TEST(LanguageFile, CaptionsHintsAndListItems)
{
    LanguageEnv e;
    // The line "no item" has no equals sign and must not turn up among the list's items.
    const QString path = e.write(e.file("German_L.lng"),
                                 "[MainForm]\r\nForm_Caption=Kinsheet\r\nFile1=&Datei\r\n"
                                 "Empty1=\r\n[MainForm_hints]\r\nNew1=Neue Tafel\r\n"
                                 "[DataTypeList]\r\n1=Name\r\n2=Ereignis\r\nno item\r\n");
    const std::optional<LanguageFile> f = ReadLanguageFile(path);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->FormCaption(QStringLiteral("MainForm")), QStringLiteral("Kinsheet"));
    // Looked up as file1 though the file says File1: case does not count.
    EXPECT_EQ(f->Caption(QStringLiteral("MainForm"), QStringLiteral("file1")),
              QStringLiteral("&Datei"));
    // An empty caption is a found value, unlike a missing key, which gives no value at all.
    EXPECT_EQ(f->Caption(QStringLiteral("MainForm"), QStringLiteral("Empty1")), QString());
    EXPECT_FALSE(f->Caption(QStringLiteral("MainForm"), QStringLiteral("Edit1")).has_value());
    EXPECT_FALSE(f->Caption(QStringLiteral("AboutBox"), QStringLiteral("File1")).has_value());
    EXPECT_EQ(f->Hint(QStringLiteral("MainForm"), QStringLiteral("New1")),
              QStringLiteral("Neue Tafel"));
    EXPECT_EQ(f->Items(QStringLiteral("DataTypeList")),
              (QStringList {QStringLiteral("Name"), QStringLiteral("Ereignis")}));
    EXPECT_FALSE(f->Items(QStringLiteral("PageModeList")).has_value());
}

TEST(LanguageFile, DamagedFilesGiveNothingOrWhatCanBeRead)
{
    LanguageEnv e;
    EXPECT_FALSE(ReadLanguageFile(e.file("missing.lng")).has_value());
    EXPECT_FALSE(ReadLanguageFile(e.dir.path()).has_value()); // a folder
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // 11 bytes of section line, 6 of key, the two control bytes and the literal's own terminator
    // make 20.
    EXPECT_FALSE(
        ReadLanguageFile(e.write(e.file("binary.lng"), QByteArray("[MainForm]\nFile1=\0\x01", 20)))
            .has_value());
    QByteArray huge(5 << 20, 'x');
    EXPECT_FALSE(ReadLanguageFile(e.write(e.file("huge.lng"), huge)).has_value());

    // Cut off in the middle of a line: the lines before it count, the broken one as it is.
    const std::optional<LanguageFile> cut
        = ReadLanguageFile(e.write(e.file("cut.lng"), "[MainForm]\nFile1=&Datei\nEdit1=&Bearb"));
    // Reading an empty optional is undefined, so the test has to stop here if nothing was read.
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->Caption(QStringLiteral("MainForm"), QStringLiteral("File1")),
              QStringLiteral("&Datei"));
    EXPECT_EQ(cut->Caption(QStringLiteral("MainForm"), QStringLiteral("Edit1")),
              QStringLiteral("&Bearb"));

    // Text that is no INI file names no component.
    const std::optional<LanguageFile> junk
        = ReadLanguageFile(e.write(e.file("junk.lng"), "just some words\n[unclosed\n=x\n"));
    // Unlike the refused files above, this one is read and simply answers both lookups with no
    // value.
    ASSERT_TRUE(junk.has_value());
    EXPECT_FALSE(junk->Caption(QStringLiteral("MainForm"), QStringLiteral("File1")).has_value());
    EXPECT_FALSE(junk->FormCaption(QStringLiteral("MainForm")).has_value());

    // Windows-1252 text, as older tools write it.
    const std::optional<LanguageFile> ansi = ReadLanguageFile(e.write(e.file("ansi.lng"),
                                                                      "[MainForm]\nUndo1=R\xFC"
                                                                      "ckg\xE4ngig\n"));
    // The bytes FC and E4 are ü and ä in Windows-1252 but do not form valid UTF-8 here. The
    // literal is split after FC because the c that follows is a hex digit and would be drawn into
    // the escape.
    ASSERT_TRUE(ansi.has_value());
    EXPECT_EQ(ansi->Caption(QStringLiteral("MainForm"), QStringLiteral("Undo1")),
              QStringLiteral("Rückgängig"));
}

TEST(LanguageFile, GermanForGermanEnglishForTheOthers)
{
    ProgramFolders f;
    f.EnglishLanguageFile = QStringLiteral("/p/English_L.lng");
    f.GermanLanguageFile = QStringLiteral("/p/German_L.lng");
    EXPECT_EQ(LanguageFilePath(f, LangGerman), f.GermanLanguageFile);
    // 0 is no language code, yet it too gets the English file.
    for (int code : {1, 3, 4, 5, 0})
        EXPECT_EQ(LanguageFilePath(f, code), f.EnglishLanguageFile);
    EXPECT_EQ(LanguageFileWindows().first(), QStringLiteral("MainForm"));
    // Adding or removing a window means changing this number as well.
    EXPECT_EQ(LanguageFileWindows().size(), 31);
}
