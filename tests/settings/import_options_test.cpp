// Import options: defaults, the stored keys, the older line layout and the rules for damaged or
// odd values.
#include "settings/import_options.h"
#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Works on text in memory, so the tests of damaged and older layouts need no file on disk.
IniFile Parse(const char *text)
{
    IniFile ini;
    ini.parse(QByteArray(text));
    return ini;
}

// Starts from the defaults and moves the fields below away from them, so that a value lost in
// writing or reading shows up as a difference. Templates 1, 3, 4 and 5 stay as they are, which
// lets the round trip cover default lines next to changed ones.
ImportOptions Changed(const MessageTables &tables)
{
    ImportOptions o = DefaultImportOptions(tables);
    o.BoxStyle = 3;
    o.BoxColour = RgbColour(10, 20, 30);
    // The braces fill a pen as style, width and colour, in that order. PenDot has the code 2,
    // which the key test expects to find as BoxLineStyle=2.
    o.BoxLine = {PenDot, 2, RgbColour(1, 2, 3)};
    o.Wrap = false;
    o.Alignment = 3;
    o.TextWidth = 450;
    o.LinkLength = 4;
    o.NamesFont = MakeFont(QStringLiteral("Times New Roman"), 12, FontItalic | FontUnderline);
    o.NamesFont.FontColour = RgbColour(200, 0, 0);
    o.DetailsFont = MakeFont(QStringLiteral("Courier New"), 10, FontStrikeOut);
    o.DetailsFont.Charset = 238;
    o.MarriageFont = MakeFont(QStringLiteral("Verdana"), 9, FontBold);
    o.NormalLine = {PenDashDotDot, 3, RgbColour(0, 128, 0)};
    o.MarriageLine = {PenDouble, 2, RgbColour(0, 0, 255)};
    o.ProbableLine = {PenSolid, 5, RgbColour(255, 255, 0)};
    // Three lines against the two of the defaults, so the round trip also depends on the stored
    // line count.
    o.StatisticsLines = {QStringLiteral("Made by me"), QStringLiteral("on a rainy day"),
                         QStringLiteral("with care")};
    o.DateSeparator = QLatin1Char('/');
    o.DatePattern = 12;
    o.LeadingZeros = true;
    o.Templates[0] = QStringList {QStringLiteral("<Surname>, <GivenName>")};
    // Two lines where the default template has four, so a reader that filled up from the defaults
    // would be noticed.
    o.Templates[2] = QStringList {QStringLiteral("* <BirthD>"), QStringLiteral("+ <DeathD>")};
    o.Templates[6] = QStringList {QStringLiteral("<City>")};
    o.IgnoreBlank = false;
    return o;
}

} // namespace

TEST(ImportOptionsDefaults, AnEmptyFileReadsAsTheDefaults)
{
    MessageTables tables;
    const ImportOptions o = ReadImportOptions(IniFile(), tables);
    EXPECT_EQ(o, DefaultImportOptions(tables));

    // The comparison above would still hold if both functions shared a wrong value, so the
    // defaults are pinned down here as literals. A deliberate change of a default has to be made
    // here as well.
    EXPECT_EQ(o.BoxStyle, 8);
    EXPECT_EQ(o.BoxColour, RgbColour(255, 255, 255));
    EXPECT_EQ(o.BoxLine, (PenRecord {0, 1, 0}));
    EXPECT_TRUE(o.Wrap);
    EXPECT_EQ(o.Alignment, 1);
    EXPECT_EQ(o.TextWidth, 200);
    EXPECT_EQ(o.LinkLength, 1);
    EXPECT_EQ(o.NamesFont.Name, QStringLiteral("Arial"));
    EXPECT_EQ(o.NamesFont.Size, 8);
    EXPECT_EQ(o.NamesFont.Style, FontBold);
    EXPECT_EQ(o.DetailsFont.Style, 0);
    EXPECT_EQ(o.MarriageFont, MakeFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(o.NormalLine, (PenRecord {0, 1, 0}));
    // The default style codes 1 for marriages and 3 for probable links return in the older-layout
    // cases, where they stand for a file that has a colour key but no style.
    EXPECT_EQ(o.MarriageLine, (PenRecord {1, 1, 0}));
    EXPECT_EQ(o.ProbableLine, (PenRecord {3, 1, 0}));
    EXPECT_EQ(o.DateSeparator, QLatin1Char(' '));
    EXPECT_EQ(o.DatePattern, 6);
    EXPECT_FALSE(o.LeadingZeros);
    EXPECT_TRUE(o.IgnoreBlank);
    EXPECT_EQ(o.StatisticsLines,
              (QStringList {QStringLiteral("This chart was prepared"),
                            QStringLiteral("using Kinsheet version 4")}));
}

TEST(ImportOptionsDefaults, TemplatesAreTheSevenOfTheLanguageInOrder)
{
    MessageTables tables;
    const ImportOptions o = DefaultImportOptions(tables);
    EXPECT_EQ(o.Templates[0], QStringList {QStringLiteral("<GivenName> <Surname>")});
    EXPECT_EQ(o.Templates[1], QStringList {QStringLiteral("<GivenName> <Surname>")});
    EXPECT_EQ(o.Templates[2],
              (QStringList {QStringLiteral("b. <BirthD> <'LocationBirth>"),
                            QStringLiteral("c. <ChrisD> <'LocationChris>"),
                            QStringLiteral("d. <DeathD> <'LocationDeath>"),
                            QStringLiteral("bur. <BuriedD> <'LocationBuried>")}));
    EXPECT_EQ(o.Templates[3], QStringList {QStringLiteral("m. <MarD> <'LocationMar>")});
    EXPECT_EQ(o.Templates[4], QStringList {QStringLiteral("m.")});
    EXPECT_EQ(o.Templates[5],
              QStringList {
                  QStringLiteral("<'EventType>: <Desc><Description> <EventD> <'LocationEvent>")});
    EXPECT_EQ(o.Templates[6].size(), 4);
    EXPECT_EQ(o.Templates[6].front(), QStringLiteral("<Address1>"));
}

TEST(ImportOptionsStorage, NonDefaultValuesSurviveWriteAndRead)
{
    MessageTables tables;
    const ImportOptions changed = Changed(tables);
    // Guards the test itself: if the changed options equalled the defaults, a reader that ignored
    // the file would pass.
    ASSERT_NE(changed, DefaultImportOptions(tables));

    IniFile ini;
    WriteImportOptions(ini, changed);
    EXPECT_EQ(ReadImportOptions(ini, tables), changed);

    // The same through the serialised text, where values are trimmed and keys matched by case.
    IniFile reread;
    reread.parse(ini.serialize());
    EXPECT_EQ(ReadImportOptions(reread, tables), changed);
}

TEST(ImportOptionsStorage, KeysAreWrittenUnderTheirStoredNames)
{
    MessageTables tables;
    ImportOptions o = Changed(tables);
    // Changed() uses a slash. A blank is the harder case, because values are trimmed when the text
    // is read and a bare blank would vanish, so it is stored as the word <space>.
    o.DateSeparator = QLatin1Char(' ');
    IniFile ini;
    WriteImportOptions(ini, o);

    // Shows the text form of each kind of value: flags as Y or N, colours as three decimal
    // numbers, pen styles as their codes. Templates are numbered from zero but their lines from
    // one, so the second line of Templates[2] is ImportFormat2L2, while ImportFormat2 itself holds
    // the count.
    const struct
    {
        const char *section, *key, *value;
    } expected[] = {
        {"Prefs", "BoxStyle", "3"},
        {"Prefs", "BoxColor", "10,20,30"},
        {"Prefs", "BoxLineStyle", "2"},
        {"Prefs", "ImpWrap", "N"},
        {"Prefs", "ImpAlign", "3"},
        {"Prefs", "ImpTextWidth", "450"},
        {"Prefs", "LinkLength", "4"},
        {"Prefs", "NormalLineWidth", "3"},
        {"Prefs", "MarrLineStyle", "6"},
        {"Prefs", "MarrLineColor", "0,0,255"},
        {"Prefs", "ProbLineWidth", "5"},
        {"Prefs", "ImportFormat2", "2"},
        {"Prefs", "ImportFormat2L2", "+ <DeathD>"},
        {"Prefs", "ImportFormat6L1", "<City>"},
        {"Prefs", "IgnoreBlank", "N"},
        {"NamesFont", "Name", "Times New Roman"},
        {"NamesFont", "Style", "Italic,Underline"},
        {"DetailsFont", "Script", "238"},
        {"MarriageFont", "Size", "9"},
        {"Stamp", "NoOfLines", "3"},
        {"Stamp", "Line3", "with care"},
        {"Dates", "OPSep", "<space>"},
        {"Dates", "OPFormat", "12"},
        {"Dates", "OPZeros", "Y"},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(std::string(e.section) + "/" + e.key);
        EXPECT_EQ(ini.value(QLatin1String(e.section), QLatin1String(e.key)),
                  QString::fromUtf8(e.value));
    }
}

TEST(ImportOptionsStorage, ShorterListsLeaveNoOldLinesBehind)
{
    MessageTables tables;
    IniFile ini;
    WriteImportOptions(ini, DefaultImportOptions(tables)); // four person-detail lines
    ImportOptions o = DefaultImportOptions(tables);
    o.Templates[2] = QStringList {QStringLiteral("<BirthD>")};
    o.StatisticsLines = {QStringLiteral("only")};
    // Writes into the object that still holds the longer lists. Reading goes by the count and
    // would hide stale lines, so the checks below ask for the keys directly; the writer has to
    // remove them, not just lower the count.
    WriteImportOptions(ini, o);
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Prefs"), QStringLiteral("ImportFormat2L2")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Prefs"), QStringLiteral("ImportFormat2L4")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Stamp"), QStringLiteral("Line2")));
    EXPECT_EQ(ReadImportOptions(ini, tables), o);
}

// A style key without a width key marks the older layout, whose codes are numbered differently: 0
// to 4 become 2, 1, 3, 4 and 0. A style outside that range, or one that is no number, gives 1 for
// marriage lines and 3 for probable ones.
TEST(ImportOptionsOlderLayout, OldStyleCodesAreConverted)
{
    MessageTables tables;
    const struct
    {
        const char *prefix; // "MarrLine" or "ProbLine"
        const char *oldStyle; // nullptr: only the colour key is there
        int code;
    } cases[] = {
        {"MarrLine", "0", 2},
        {"MarrLine", "1", 1},
        {"MarrLine", "2", 3},
        {"MarrLine", "3", 4},
        {"MarrLine", "4", 0},
        {"MarrLine", "5", 1},
        {"MarrLine", "-1", 1},
        {"MarrLine", "dot", 1},
        {"ProbLine", "0", 2},
        {"ProbLine", "1", 1},
        {"ProbLine", "2", 3},
        {"ProbLine", "3", 4},
        {"ProbLine", "4", 0},
        {"ProbLine", "9", 3},
        // a style that is not a number reads as the old default 2, code 3
        {"ProbLine", "dash", 3},
        // the colour alone is not the older layout: the new one's defaults apply
        {"MarrLine", nullptr, 1},
        {"ProbLine", nullptr, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + (c.oldStyle ? c.oldStyle : "(missing)"));
        const QString prefix = QLatin1String(c.prefix);
        IniFile ini;
        // No width key is set in any case, since its presence would switch the reader to the new
        // layout and leave the style unconverted.
        if (c.oldStyle)
            ini.setValue(QStringLiteral("Prefs"), prefix + QStringLiteral("Style"),
                         QLatin1String(c.oldStyle));
        ini.setValue(QStringLiteral("Prefs"), prefix + QStringLiteral("Color"),
                     QStringLiteral("0,0,128"));
        const ImportOptions o = ReadImportOptions(ini, tables);
        const PenRecord pen = prefix == QLatin1String("MarrLine") ? o.MarriageLine : o.ProbableLine;
        EXPECT_EQ(pen.PenStyle, c.code);
        // The older layout has no width to read, so the pen gets the default of 1.
        EXPECT_EQ(pen.PenWidth, 1);
        // The colour key has the same name in both layouts.
        EXPECT_EQ(pen.PenColour, RgbColour(0, 0, 128));
    }
}

TEST(ImportOptionsOlderLayout, ConvertedOnceAndThenReadAsTheNewLayout)
{
    MessageTables tables;
    // Neither line has a width key, so both styles are converted: 0 becomes PenDot, code 2, and 4
    // becomes PenSolid, code 0. The probable line has no colour key either and falls back to 0.
    IniFile ini = Parse("[Prefs]\nMarrLineStyle=0\nMarrLineColor=1,2,3\nProbLineStyle=4\n");
    const ImportOptions first = ReadImportOptions(ini, tables);
    EXPECT_EQ(first.MarriageLine, (PenRecord {PenDot, 1, RgbColour(1, 2, 3)}));
    EXPECT_EQ(first.ProbableLine, (PenRecord {PenSolid, 1, 0}));

    // Writing adds the width keys, so the new codes are not converted a second time.
    WriteImportOptions(ini, first);
    // A second conversion would be visible in both pens: the marriage code 2 would turn into 3,
    // and the probable code 0 into 2.
    EXPECT_EQ(ReadImportOptions(ini, tables), first);
}

TEST(ImportOptionsOlderLayout, WidthKeyMeansTheNewLayout)
{
    MessageTables tables;
    // The same MarrLineStyle=0 that becomes PenDot in the older layout stays PenSolid here,
    // because the width key is present.
    const IniFile ini = Parse("[Prefs]\nMarrLineStyle=0\nMarrLineWidth=4\nMarrLineColor=9,9,9\n");
    EXPECT_EQ(ReadImportOptions(ini, tables).MarriageLine,
              (PenRecord {PenSolid, 4, RgbColour(9, 9, 9)}));
}

// A value of more than one character is rejected as a whole: "xy" reads as a blank, not as x.
TEST(ImportOptionsDates, SeparatorIsOneCharacterOrBlank)
{
    MessageTables tables;
    const struct
    {
        const char *stored; // nullptr: key missing
        char separator;
    } cases[] = {{"x", 'x'},       {".", '.'}, {"=", '='},    {"xy", ' '},
                 {"<space>", ' '}, {"", ' '},  {nullptr, ' '}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        IniFile ini;
        // A null entry leaves the key out, while the empty string stores a key without a value;
        // both must end as a blank.
        if (c.stored)
            ini.setValue(QStringLiteral("Dates"), QStringLiteral("OPSep"), QLatin1String(c.stored));
        EXPECT_EQ(ReadImportOptions(ini, tables).DateSeparator, QLatin1Char(c.separator));
    }
}

TEST(ImportOptionsDates, SeparatorsTheFileCannotHoldAreWrittenAsBlank)
{
    MessageTables tables;
    // A newline would split the line in the file, and a tab at the edge of a value is trimmed
    // away. Both are stored as <space>, so they come back as a blank and not as the character that
    // was set.
    for (const QChar sep : {QChar(u'\t'), QChar(u'\n'), QChar(u' ')}) {
        ImportOptions o = DefaultImportOptions(tables);
        o.DateSeparator = sep;
        IniFile ini;
        WriteImportOptions(ini, o);
        EXPECT_EQ(ini.value(QStringLiteral("Dates"), QStringLiteral("OPSep")),
                  QStringLiteral("<space>"));
        IniFile reread;
        reread.parse(ini.serialize());
        EXPECT_EQ(ReadImportOptions(reread, tables).DateSeparator, QLatin1Char(' '));
    }
}

TEST(ImportOptionsDates, PatternOutsideTheListReadsAsSix)
{
    MessageTables tables;
    // Takes both ends of the valid range, 0 and 12, then the neighbours -1 and 13, the limits of a
    // 32-bit integer and a word. A bad value is replaced by the default, not moved to the nearest
    // valid one: 13 gives 6, not 12.
    const struct
    {
        const char *stored;
        int pattern;
    } cases[] = {{"0", 0},  {"12", 12}, {"-1", 6},         {"13", 6},
                 {"99", 6}, {"two", 6}, {"2147483647", 6}, {"-2147483648", 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        IniFile ini;
        ini.setValue(QStringLiteral("Dates"), QStringLiteral("OPFormat"), QLatin1String(c.stored));
        EXPECT_EQ(ReadImportOptions(ini, tables).DatePattern, c.pattern);
    }
    // Ties the numbers in the table to the constant. If a pattern is added, this fails and points
    // to the edge cases that need to move with it.
    EXPECT_EQ(ImportOptions::DatePatternCount, 13);
}

TEST(ImportOptionsRanges, CodesOutsideTheirRangeReadAsDefaults)
{
    MessageTables tables;
    // One code lies just below its range and the other just above: box styles start at 1 and
    // alignments end at 3. The second file holds exactly those edge values, which must be kept.
    const IniFile ini = Parse("[Prefs]\nBoxStyle=0\nImpAlign=4\n");
    const ImportOptions o = ReadImportOptions(ini, tables);
    EXPECT_EQ(o.BoxStyle, 8);
    EXPECT_EQ(o.Alignment, 1);
    const ImportOptions edges
        = ReadImportOptions(Parse("[Prefs]\nBoxStyle=1\nImpAlign=3\n"), tables);
    EXPECT_EQ(edges.BoxStyle, 1);
    EXPECT_EQ(edges.Alignment, 3);
}

TEST(ImportOptionsTemplates, MissingOrEmptyTemplatesGetTheDefaultLines)
{
    MessageTables tables;
    const QStringList person = DefaultImportOptions(tables).Templates[2];
    // The first four cases hold a usable first line, x, so a reader that took it despite the bad
    // count would be caught. In the last case the count 3 is valid, but the lines are empty, blank
    // and missing, and a template with nothing but blank lines counts as missing.
    const struct
    {
        const char *name;
        const char *text;
    } cases[] = {
        {"count 0", "[Prefs]\nImportFormat2=0\nImportFormat2L1=x\n"},
        {"count negative", "[Prefs]\nImportFormat2=-3\nImportFormat2L1=x\n"},
        {"count not a number", "[Prefs]\nImportFormat2=many\nImportFormat2L1=x\n"},
        {"count missing", "[Prefs]\nImportFormat2L1=x\n"},
        {"lines blank", "[Prefs]\nImportFormat2=3\nImportFormat2L1=\nImportFormat2L2=   \n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadImportOptions(Parse(c.text), tables).Templates[2], person);
    }
}

TEST(ImportOptionsTemplates, StoredLinesAreReadAsTheCountSays)
{
    MessageTables tables;
    const ImportOptions o = ReadImportOptions(
        Parse("[Prefs]\nImportFormat4=3\nImportFormat4L1=\nImportFormat4L2=and\n"
              "ImportFormat4L4=beyond the count\n"),
        tables);
    // A blank line among others is kept; the missing third reads as blank.
    EXPECT_EQ(o.Templates[4], (QStringList {QString(), QStringLiteral("and"), QString()}));
    // The fallback works for each template on its own, so a template without keys keeps its
    // default next to a stored one.
    EXPECT_EQ(o.Templates[3], DefaultImportOptions(tables).Templates[3]);
}

TEST(ImportOptionsTemplates, DamagedCountsAreBounded)
{
    MessageTables tables;
    // Taken literally, each count would ask for more than two billion list entries. Reading stops
    // at a limit instead, which is MaxTemplateLines for a template and MaxListItems for the
    // statistics lines, and the lines within the limit are still read.
    const ImportOptions o
        = ReadImportOptions(Parse("[Prefs]\nImportFormat1=2147483647\nImportFormat1L1=<Surname>\n"
                                  "[Stamp]\nNoOfLines=2147483647\nLine1=a\n"),
                            tables);
    EXPECT_EQ(o.Templates[1].size(), ImportOptions::MaxTemplateLines);
    EXPECT_EQ(o.Templates[1].front(), QStringLiteral("<Surname>"));
    EXPECT_EQ(o.StatisticsLines.size(), MaxListItems);
}

TEST(ImportOptionsStamp, MissingOrNegativeCountGivesTheTwoDefaultLines)
{
    MessageTables tables;
    const QStringList defaults {QStringLiteral("This chart was prepared"),
                                QStringLiteral("using Kinsheet version 4")};
    // Zero is a valid count here and gives an empty list, so a user can have no statistics lines
    // at all. This differs from the templates, where a count of 0 brings the defaults back.
    const struct
    {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"[Stamp]\nLine1=ignored\n", defaults},
        {"[Stamp]\nNoOfLines=-1\nLine1=ignored\n", defaults},
        {"[Stamp]\nNoOfLines=none\n", defaults},
        {"[Stamp]\nNoOfLines=0\nLine1=ignored\n", {}},
        {"[Stamp]\nNoOfLines=1\nLine1=Mine\nLine2=ignored\n", {QStringLiteral("Mine")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadImportOptions(Parse(c.text), tables).StatisticsLines, c.lines);
    }
}

TEST(ImportOptionsFile, MissingFileReadsAsDefaults)
{
    MessageTables tables;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Filled with other values beforehand, so the test sees that a failed read resets the caller's
    // options instead of leaving them alone.
    ImportOptions o = Changed(tables);
    EXPECT_FALSE(ReadImportOptionsFile(dir.filePath(QStringLiteral("none.ksp")), tables, o));
    EXPECT_EQ(o, DefaultImportOptions(tables));
}

TEST(ImportOptionsFile, WritingKeepsTheKeysItDoesNotOwn)
{
    MessageTables tables;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Family.ksp"));
    {
        // The inner block closes the file before the writer opens it, so the bytes are on disk by
        // then. BoxStyle is a key the writer owns; the comment, FutureKey and the other section
        // are not.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; kept comment\n[Prefs]\nBoxStyle=2\nFutureKey=keep me\n"
                "[Elsewhere]\nA=b\n");
    }
    const ImportOptions changed = Changed(tables);
    QString error;
    ASSERT_TRUE(WriteImportOptionsFile(path, changed, &error)) << error.toStdString();

    const IniFile ini(path);
    EXPECT_EQ(ini.value(QStringLiteral("Prefs"), QStringLiteral("FutureKey")),
              QStringLiteral("keep me"));
    EXPECT_EQ(ini.value(QStringLiteral("Elsewhere"), QStringLiteral("A")), QStringLiteral("b"));
    // Lines that stand before the first section header are kept under the empty section name.
    EXPECT_TRUE(ini.lines(QString()).contains(QStringLiteral("; kept comment")));
    EXPECT_EQ(ini.value(QStringLiteral("Prefs"), QStringLiteral("BoxStyle")), QStringLiteral("3"));

    ImportOptions reread;
    EXPECT_TRUE(ReadImportOptionsFile(path, tables, reread));
    EXPECT_EQ(reread, changed);
}
