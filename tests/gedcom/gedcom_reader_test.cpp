// The GEDCOM reader: parsing a line into its fields, the lines it logs and passes over, line ends,
// byte-order marks and UTF decoding, bad input, volumes and the next-volume question, progress
// and abort, the error log's format, and the public GEDCOM files read from end to end.
#include "gedcom/error_log.h"
#include "gedcom/gedcom_reader.h"
#include "qstring_printer.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <random>

using namespace kinsheet;

// GoogleTest finds this printer through argument-dependent lookup, which searches the namespace of
// QByteArray. That is the global one, so the function must stay outside the unnamed namespace
// below. The hex form comes first because control bytes and broken UTF-8 would be unreadable in a
// failure message.
static void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toHex(' ').toStdString() << "\" (" << bytes.toStdString() << ')';
}

namespace {

// Everything a test may want to check after the reader has gone. lines and values are filled
// together, so values[i] is the converted text of lines[i]. If the first volume can't be opened,
// only linesRead, errors and end are set and the other fields keep their defaults.
struct ReadOutcome
{
    std::vector<GedcomLine> lines;
    QStringList messages; // the "*** " texts of the error log, in order
    QString log;
    qint64 linesRead = 0;
    int errors = 0;
    GedcomEnd end = GedcomEnd::None;
    GedcomEncoding encoding = GedcomEncoding::Bytes;
    bool byteOrderMark = false;
    QString warning;
    // Each value is converted when its line is read, with the table in force at that moment. A
    // later change of table doesn't alter the entries already here.
    std::vector<QString> values; // converted through the reader's table
};

// Answers the next-volume question from a script; an empty script gives up.
class ScriptedVolumePrompt final : public GedcomVolumePrompt
{
public:
    std::deque<QString> folders;
    // Holds every question, including the one that is answered by giving up, so its size is the
    // number of times the reader had to ask.
    std::vector<std::pair<QString, QString>> asked; // file name, folder

    std::optional<QString> AskForVolumeFolder(const QString &fileName,
                                              const QString &folder) override
    {
        // The folder is stored with forward slashes so that the tests can compare it with Qt paths
        // on every platform.
        asked.emplace_back(fileName, QDir::fromNativeSeparators(folder));
        if (folders.empty())
            return std::nullopt;
        const QString next = folders.front();
        folders.pop_front();
        return next;
    }
};

QString readText(const QString &path)
{
    // A file that can't be opened gives an empty string, the same as an empty file. The tests
    // therefore compare the text itself and don't rely on a failure here.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList loggedMessages(const QString &log)
{
    // Four spaces and "*** " make up the 8 characters that are cut off. Additional data has the
    // same indent but no stars, and the abort line has stars but no indent, so neither is taken
    // for a message.
    QStringList messages;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("    *** ")))
            messages << line.mid(8);
    }
    return messages;
}

// Reads every line the way the import does: the trailer ends reading, and the HEAD CHAR line
// chooses the conversion table.
void readAllLines(GedcomReader &reader, ReadOutcome &out)
{
    // The line is stored before its tag is looked at, so the trailer itself is part of the
    // outcome. The value of the CHAR line is likewise converted with the old table, and the new
    // one applies from the next line on.
    while (reader.ReadNextLine()) {
        const GedcomLine &line = reader.Line();
        out.lines.push_back(line);
        out.values.push_back(reader.Value());
        if (line.Level == 1 && line.Tag == "CHAR") {
            const CharsetChoice choice = ChooseCharset(reader.Value());
            // Where the charset leaves the code page to be chosen, the tests settle on
            // IbmCodePageTable(0) and no question has to be answered.
            reader.SetTable(choice.CodePageChoice ? IbmCodePageTable(0) : choice.Table);
        }
        // The tag is compared in upper case, so a lower-case trailer ends reading too. Without
        // SetEnd the reader would go on to look for a further volume and finish with NoMoreVolumes
        // instead of Requested.
        if (line.Level == 0 && line.Tag.toUpper() == "TRLR")
            reader.SetEnd();
    }
}

// Reads one file and its further volumes and gathers the result. A chunkSize of 0 leaves the
// reader's own chunk size in place, and without a prompt a missing volume simply ends reading. The
// log goes into the folder of the input, so the path must lie in a folder that may be written to.
ReadOutcome readVolumes(const QString &path, qsizetype chunkSize = 0,
                        GedcomVolumePrompt *prompt = nullptr, BusyMonitor *busy = nullptr)
{
    ReadOutcome out;
    GedcomReader reader(prompt, busy);
    if (chunkSize > 0)
        reader.SetChunkSize(chunkSize);
    const QString logPath = QFileInfo(path).dir().filePath(QString::fromLatin1(kErrorLogName));
    if (reader.OpenFirstVolume(path)) {
        // The log must begin before the first line is read, or the problems of the early lines
        // would be counted but not written. EXPECT is used because the ASSERT macros need a
        // function that returns void.
        EXPECT_TRUE(reader.ErrorLog().Begin(logPath, path));
        out.encoding = reader.Encoding();
        out.byteOrderMark = reader.HadByteOrderMark();
        readAllLines(reader, out);
        // The warning is asked for after the last line because it depends on whether a character
        // was lost on the way, which isn't known when the volume is opened.
        out.warning = reader.CharsetWarning();
        reader.Close();
        // The log is closed before its text is read back, so that nothing is still waiting in a
        // buffer.
        EXPECT_TRUE(reader.ErrorLog().Close());
        out.log = readText(logPath);
        out.messages = loggedMessages(out.log);
    }
    // These three are taken outside the block so that a failed opening is reported as well. They
    // are read after Close, so the reader must keep its counts and its end reason when it closes.
    out.linesRead = reader.LinesRead();
    out.errors = reader.ErrorsFound();
    out.end = reader.EndReason();
    return out;
}

// Writes the UTF-16 code units of the text one after another. Only the two bytes within a unit
// change places, while the halves of a surrogate pair keep their order: U+1F600 is D83D DE00 and
// becomes 3D D8 00 DE in little-endian form. The mark goes the same way, FF FE or FE FF.
QByteArray utf16(const QString &text, bool littleEndian, bool byteOrderMark)
{
    QByteArray out;
    const auto unit = [&out, littleEndian](char16_t u) {
        const char low = char(u & 0xFF), high = char(u >> 8);
        out.append(littleEndian ? low : high);
        out.append(littleEndian ? high : low);
    };
    if (byteOrderMark)
        unit(0xFEFF);
    for (const QChar c : text)
        unit(c.unicode());
    return out;
}

class GedcomReaderTest : public ::testing::Test
{
protected:
    // Writes a file into the test's own temporary folder and returns its path. An existing file of
    // that name is replaced, and a folder in the name must exist already. The bytes are complete
    // on return because the QFile closes as it goes out of scope.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    ReadOutcome read(const QByteArray &bytes, qsizetype chunkSize = 0)
    {
        return readVolumes(write(QStringLiteral("test.ged"), bytes), chunkSize);
    }

    // The lines of one input must not depend on where the chunks of the volume happen to end.
    void expectSameInEveryChunking(const QByteArray &bytes)
    {
        // The reading with the default chunk size is the yardstick. A chunk of one byte cuts every
        // pair of line ends, byte-order mark, UTF-8 sequence and surrogate pair at each possible
        // place, and the sizes up to 9 move the cuts along the file. State that the reader fails
        // to carry from one chunk to the next shows up as a difference here.
        const ReadOutcome whole = read(bytes);
        for (qsizetype chunk = 1; chunk <= 9; ++chunk) {
            SCOPED_TRACE(chunk);
            const ReadOutcome pieces = read(bytes, chunk);
            // This has to be fatal, because the loop below indexes pieces.lines by the size of
            // whole.lines.
            ASSERT_EQ(pieces.lines.size(), whole.lines.size());
            for (size_t i = 0; i < whole.lines.size(); ++i) {
                EXPECT_EQ(pieces.lines[i].Level, whole.lines[i].Level);
                EXPECT_EQ(pieces.lines[i].Tag, whole.lines[i].Tag);
                EXPECT_EQ(pieces.lines[i].Value, whole.lines[i].Value);
            }
            EXPECT_EQ(pieces.linesRead, whole.linesRead);
            EXPECT_EQ(pieces.messages, whole.messages);
        }
    }

    QTemporaryDir m_dir;
};

// ---- one line into its fields

TEST_F(GedcomReaderTest, SplitsALineIntoLevelIdentifierTagAndValue)
{
    // Spaces and tabs before and between the fields are skipped, but trailing ones belong to the
    // value. CONC and CONT, in either case, are the exception: one separator is dropped and the
    // rest is kept as it stands, so "2 CONC  text" gives " text", a doubled @ stays doubled and
    // "@N1@" is text, not a reference. Elsewhere "@@" becomes a single @.
    const struct
    {
        const char *line;
        int level;
        const char *xref;
        // Tells a record's own identifier, as in "0 @I12@ INDI", from a reference to another
        // record, as in "1 FAMS @F3@". Both end up in XRef without their @ signs, so this flag is
        // the only difference.
        bool xrefBeforeTag;
        const char *tag;
        const char *value;
    } cases[] = {
        {"1 NAME John /Smith/", 1, "", false, "NAME", "John /Smith/"},
        {"0 @I12@ INDI", 0, "I12", true, "INDI", ""},
        {"1 FAMS @F3@", 1, "F3", false, "FAMS", ""},
        {"0 @N1@ NOTE First line", 0, "N1", true, "NOTE", "First line"},
        {"0 @I1@INDI", 0, "I1", true, "INDI", ""},
        {"1 NOTE @N7@ and more", 1, "N7", false, "NOTE", "and more"},
        {"1 NOTE Mail me at a@@b", 1, "", false, "NOTE", "Mail me at a@b"},
        {"1 NOTE @@home", 1, "", false, "NOTE", "@home"},
        {"1 NOTE @a", 1, "", false, "NOTE", "@a"},
        {"1 CONC Mail me at a@@b", 1, "", false, "CONC", "Mail me at a@@b"},
        {"2 CONC  text", 2, "", false, "CONC", " text"},
        {"2 cont   indented", 2, "", false, "cont", "  indented"},
        {"2 CONT", 2, "", false, "CONT", ""},
        {"2 CONT @N1@", 2, "", false, "CONT", "@N1@"},
        {"   3   DATE    1 JAN 1900", 3, "", false, "DATE", "1 JAN 1900"},
        {"1 NAME Trailing  ", 1, "", false, "NAME", "Trailing  "},
        {"1\tNAME\tTabbed", 1, "", false, "NAME", "Tabbed"},
        {"0 TRLR", 0, "", false, "TRLR", ""},
        {"20 _DEEP x", 20, "", false, "_DEEP", "x"},
        {"+1 NAME Signed", 1, "", false, "NAME", "Signed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const ReadOutcome r = read(QByteArray(c.line) + "\n");
        // Must be fatal, since front() on an empty vector is undefined.
        ASSERT_EQ(r.lines.size(), 1u);
        const GedcomLine &line = r.lines.front();
        EXPECT_EQ(line.Level, c.level);
        EXPECT_EQ(line.XRef, QByteArray(c.xref));
        EXPECT_EQ(line.XRefBeforeTag, c.xrefBeforeTag);
        EXPECT_EQ(line.Tag, QByteArray(c.tag));
        EXPECT_EQ(line.Value, QByteArray(c.value));
        EXPECT_EQ(r.errors, 0) << r.log.toStdString();
    }
}

TEST_F(GedcomReaderTest, LogsALineThatDoesNotParseAndReadsOn)
{
    // A level is first read as an integer and then held to 0 to 20. So 21 and -1 are out of range,
    // while 99999999999 doesn't fit a 32-bit integer and is reported as no integer at all. A line
    // of a single word has nothing after a level, so "0" and "HEAD" get the same message. An
    // unclosed reference is an error after FAMS, yet after NOTE the table above takes it as text.
    const struct
    {
        const char *line;
        const char *message;
    } cases[] = {
        {"0", "Couldn't find level number"},
        {"HEAD", "Couldn't find level number"},
        {"x NAME John", "'x' is not a valid integer value"},
        {"1x NAME John", "'1x' is not a valid integer value"},
        {"99999999999 NAME John", "'99999999999' is not a valid integer value"},
        {"21 NAME John", "Level 21 out of range"},
        {"-1 NAME John", "Level -1 out of range"},
        {"0 @@ INDI", "Couldn't parse reference"},
        {"0 @I1 INDI", "Couldn't parse reference"},
        {"1 FAMS @F3", "Couldn't parse reference"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const ReadOutcome r = read(QByteArray(c.line) + "\n1 NAME After\n");
        // The bad line yields no entry, but it still counts in linesRead. The good line after it
        // shows that reading went on.
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines.front().Value, "After");
        EXPECT_EQ(r.messages, QStringList {QString::fromLatin1(c.message)});
        EXPECT_EQ(r.errors, 1);
        EXPECT_EQ(r.linesRead, 2);
        // The newline on each side makes sure that the whole input line was logged, indented by
        // two spaces, and not just a part of it.
        EXPECT_TRUE(r.log.contains(QStringLiteral("\n  ") + QString::fromLatin1(c.line) + u'\n'))
            << r.log.toStdString();
    }
}

TEST_F(GedcomReaderTest, PassesOverEmptyLinesButCountsThem)
{
    // Five lines are counted: the two with fields, an empty one, one of spaces and one with a tab.
    // Someone comparing a line number with a text editor relies on the empty ones being included.
    const ReadOutcome r = read("0 HEAD\n\n   \n\t\n1 CHAR ASCII\n");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].Tag, "CHAR");
    EXPECT_EQ(r.linesRead, 5);
    EXPECT_EQ(r.errors, 0);
}

// ---- line ends

TEST_F(GedcomReaderTest, EndsLinesAtEachOfTheFourLineEnds)
{
    for (const char *end : {"\r", "\n", "\r\n", "\n\r"}) {
        // The trace shows the line end in hex, such as 0d0a, because the raw characters would
        // break up the message.
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        const QByteArray e(end);
        const QByteArray file
            = "0 HEAD" + e + "1 CHAR ASCII" + e + "0 @I1@ INDI" + e + "0 TRLR" + e;
        const ReadOutcome r = read(file);
        ASSERT_EQ(r.lines.size(), 4u);
        EXPECT_EQ(r.lines[1].Value, "ASCII");
        EXPECT_EQ(r.lines[2].XRef, "I1");
        // If a two-byte line end were taken for two separate ones, the tags would still be right,
        // because empty lines are passed over. Only this count would give it away.
        EXPECT_EQ(r.linesRead, 4);
        EXPECT_EQ(r.errors, 0);
        expectSameInEveryChunking(file);
    }
}

TEST_F(GedcomReaderTest, MixedLineEndsAndEmptyLinesBetweenThem)
{
    // CR CR LF is a CR alone and then a pair: one empty line between the two.
    const QByteArray file = "0 HEAD\r\n1 A a\n1 B b\r1 C c\n\r1 D d\r\r\n1 E e\n\n0 TRLR";
    const ReadOutcome r = read(file);
    QByteArrayList tags;
    for (const GedcomLine &l : r.lines)
        tags << l.Tag;
    EXPECT_EQ(tags, (QByteArrayList {"HEAD", "A", "B", "C", "D", "E", "TRLR"}));
    // Seven lines with fields and two empty ones. The first empty line lies between the CR and the
    // CR LF after "1 D d", the second between the two LFs after "1 E e". LF CR after "1 C c" is a
    // single end and adds nothing.
    EXPECT_EQ(r.linesRead, 9);
    EXPECT_EQ(r.lines[4].Value, "d");
    expectSameInEveryChunking(file);
}

TEST_F(GedcomReaderTest, ReadsTheLastLineWithoutALineEnd)
{
    const ReadOutcome r = read("0 HEAD\n0 TRLR");
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].Tag, "TRLR");
    EXPECT_EQ(r.linesRead, 2);
}

// ---- byte-order marks and decoding

TEST_F(GedcomReaderTest, Utf8ByteOrderMarkIsNotPartOfTheFirstLine)
{
    // The literal is split after the mark because a hex escape takes in all hex digits that follow
    // it, so "\xBF" joined to "0 HEAD" would be read as one oversized escape. The same split
    // appears wherever an escaped byte stands before a digit or a letter from a to f.
    const QByteArray file = "\xEF\xBB\xBF"
                            "0 HEAD\n1 NAME Ren\xC3\xA9 \xE2\x82\xAC \xE2\x84\xA2 \xCE\xA9\n";
    const ReadOutcome r = read(file);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].Tag, "HEAD");
    EXPECT_EQ(r.lines[1].Value, "Ren\xC3\xA9 \xE2\x82\xAC \xE2\x84\xA2 \xCE\xA9");
    // The Ω isn't in the Windows ANSI set but arrives intact, which is why no warning is expected
    // below.
    EXPECT_EQ(r.values[1], QStringLiteral("René € ™ Ω"));
    EXPECT_EQ(r.encoding, GedcomEncoding::Utf8);
    EXPECT_TRUE(r.byteOrderMark);
    EXPECT_EQ(r.warning, QString()) << "every character is kept";
    expectSameInEveryChunking(file);
}

TEST_F(GedcomReaderTest, Utf16InBothByteOrdersWithAndWithoutMark)
{
    const QString text
        = QStringLiteral("0 HEAD\r\n1 CHAR UNICODE\r\n1 NAME Zoë Ω 😀 €\r\n0 TRLR\r\n");
    // Without a mark the reader has only the text to tell the byte order from, and it must do so
    // on opening, before the CHAR line is read. The emoji needs a surrogate pair, so the decoder
    // has to join two units, also when a chunk ends between them.
    for (const bool little : {true, false}) {
        for (const bool mark : {true, false}) {
            SCOPED_TRACE(testing::Message() << (little ? "LE" : "BE") << (mark ? " mark" : ""));
            const QByteArray file = utf16(text, little, mark);
            const ReadOutcome r = read(file);
            ASSERT_EQ(r.lines.size(), 4u);
            EXPECT_EQ(r.lines[0].Tag, "HEAD");
            // A decoded volume hands out its values as UTF-8 bytes, whatever the file was written
            // in. The CHAR UNICODE line must not cause them to be converted a second time.
            EXPECT_EQ(r.lines[2].Value, QStringLiteral("Zoë Ω 😀 €").toUtf8());
            EXPECT_EQ(r.values[2], QStringLiteral("Zoë Ω 😀 €"));
            EXPECT_EQ(r.linesRead, 4);
            EXPECT_EQ(r.encoding, little ? GedcomEncoding::Utf16LE : GedcomEncoding::Utf16BE);
            EXPECT_EQ(r.byteOrderMark, mark);
            EXPECT_EQ(r.warning, QString());
            expectSameInEveryChunking(file);
        }
    }
}

TEST_F(GedcomReaderTest, OnlyRealLineEndsEndAUtf16Line)
{
    // U+010A and U+0D0A carry the bytes of a line feed and a carriage return.
    const QString text = QStringLiteral("0 HEAD\n1 NAME a\u010Ab\u0D0Ac\u0A0Dd\n0 TRLR\n");
    // In little-endian form U+010A is 0A 01, U+0D0A is 0A 0D and U+0A0D is 0D 0A, the last two
    // looking just like line-end pairs. A search for line ends in the raw bytes would cut the name
    // apart, so it has to work on whole characters.
    const ReadOutcome r = read(utf16(text, true, true));
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.values[1], QStringLiteral("a\u010Ab\u0D0Ac\u0A0Dd"));
}

TEST_F(GedcomReaderTest, TruncatedUtf8SequencesNeverSwallowTheLineEnd)
{
    // C3 calls for one more byte and E2 82 for a third. A decoder that took the CR or LF for the
    // missing byte would join two lines. The other two cases are a continuation byte with no
    // start, and a four-byte sequence cut off by the end of the file.
    const QByteArray file = "\xEF\xBB\xBF"
                            "0 HEAD\n1 NAME A\xC3\n1 NAME B\xE2\x82\r\n1 NAME \xA9"
                            "C\n"
                            "1 NAME D\xF0\x9F\x98";
    const ReadOutcome r = read(file);
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_EQ(r.values[1], QStringLiteral("A\uFFFD"));
    // The two bytes E2 82 give a single replacement character, one for the broken sequence and not
    // one for each byte.
    EXPECT_EQ(r.values[2], QStringLiteral("B\uFFFD"));
    EXPECT_EQ(r.values[3], QStringLiteral("\uFFFDC"));
    EXPECT_EQ(r.values[4], QStringLiteral("D\uFFFD"));
    EXPECT_EQ(r.linesRead, 5);
    // Only a character that could not be kept warns.
    EXPECT_EQ(r.warning,
              QStringLiteral("This GEDCOM file uses the UTF-8 character set. Any "
                             "extended characters outside of the Windows ANSI set "
                             "will be lost."));
    expectSameInEveryChunking(file);
}

TEST_F(GedcomReaderTest, Utf8WithoutMarkIsDecodedValueByValueOnceCharSaysSo)
{
    // The second name ends in the middle of a sequence, and no line end follows it. As ANSI the
    // bytes C3 A9 are the two characters Ã and ©. UNICODE in a file of single bytes is treated as
    // UTF-8.
    const QByteArray values = "1 NAME Ren\xC3\xA9\n1 NAME Ren\xC3";
    const struct
    {
        const char *charLine;
        const char *prefix;
        QString first, second;
    } cases[] = {
        {"1 CHAR UTF-8\n", "", QStringLiteral("René"), QStringLiteral("Ren\uFFFD")},
        {"1 CHAR UNICODE\n", "", QStringLiteral("René"), QStringLiteral("Ren\uFFFD")},
        {"1 CHAR ANSI\n", "", QStringLiteral("RenÃ©"), QStringLiteral("RenÃ")},
        // With a mark the volume is decoded already: the value must not be decoded twice.
        {"1 CHAR UTF-8\n", "\xEF\xBB\xBF", QStringLiteral("René"), QStringLiteral("Ren\uFFFD")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.charLine);
        const ReadOutcome r = read(QByteArray(c.prefix) + "0 HEAD\n" + c.charLine + values);
        // HEAD and CHAR take the places 0 and 1, so the two names are at 2 and 3.
        ASSERT_EQ(r.values.size(), 4u);
        EXPECT_EQ(r.values[2], c.first);
        EXPECT_EQ(r.values[3], c.second);
    }
}

TEST_F(GedcomReaderTest, AnselValuesAreConvertedOnlyAfterTheCharLine)
{
    // ANSEL puts a diacritic before its letter, so E2 e becomes é. There is no precomposed q with
    // an acute, so the mark is moved behind the letter instead. Before the CHAR line the same byte
    // E2 is simply â.
    const ReadOutcome r = read("0 HEAD\n1 NOTE \xE2"
                               "e\n1 CHAR ANSEL\n1 NOTE \xE2"
                               "e \xE2q \xA5\n");
    ASSERT_EQ(r.values.size(), 4u);
    EXPECT_EQ(r.values[1], QStringLiteral("\u00E2e"));
    EXPECT_EQ(r.values[3], QStringLiteral("é q\u0301 Æ"));
}

// ---- bad input

TEST_F(GedcomReaderTest, RemovesNullCharactersAndLogsThem)
{
    // The length has to be given because QByteArray would otherwise stop at the first null. It
    // adds up to 7 for the HEAD line, 14 for the NAME line with its two nulls and 8 for the SEX
    // line.
    const ReadOutcome r = read(QByteArray("0 HEAD\n1 NAME Jo\0hn\0\n1 SEX M\n", 29));
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[1].Value, "John");
    // Two nulls in one line give one message, not two.
    EXPECT_EQ(r.messages, QStringList {QStringLiteral("Null characters removed")});
    EXPECT_EQ(r.lines[2].Tag, "SEX");
}

TEST_F(GedcomReaderTest, CutsALineAfter256CharactersAndLogsIt)
{
    // The limit isn't measured over the raw line: this one has 7 + 251 = 258 characters and still
    // passes uncut. What stands before the value uses up 5 of the 256, which leaves 251 for the
    // value. The second line has 252 and loses its last character, with one message.
    const QByteArray exact = "1 NOTE " + QByteArray(256 - 5, 'a');
    const QByteArray over = "1 NOTE " + QByteArray(256 - 4, 'b');
    const ReadOutcome r = read(exact + "\n" + over + "\n1 NAME After\n");
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].Value, QByteArray(251, 'a'));
    EXPECT_EQ(r.lines[1].Value, QByteArray(251, 'b'));
    EXPECT_EQ(r.messages, QStringList {QStringLiteral("Line too long: cut to 256 characters")});
    EXPECT_EQ(r.lines[2].Value, "After");
}

TEST_F(GedcomReaderTest, ALineOfMegabytesIsHeldOnlyUpToTheLimit)
{
    QByteArray file = "0 HEAD\n1 NOTE ";
    file.append(8 * 1024 * 1024, 'x');
    file.append("\n1 NAME After\n");
    const QString path = write(QStringLiteral("long.ged"), file);

    // No log is begun here, so the reader must count the error without a file to write it to.
    GedcomReader reader;
    ASSERT_TRUE(reader.OpenFirstVolume(path));
    ASSERT_TRUE(reader.ReadNextLine());
    ASSERT_TRUE(reader.ReadNextLine());
    EXPECT_EQ(reader.Line().Value, QByteArray(256 - 5, 'x'));
    // The raw line is capped as well, at kMaxRawLine, so the 8 MiB don't all end up in memory as
    // one line. The rest is skipped up to the line end and isn't counted as further lines, which
    // the total of 3 below confirms.
    EXPECT_EQ(reader.CurrentLine().size(), kMaxRawLine);
    EXPECT_EQ(reader.ErrorsFound(), 1);
    ASSERT_TRUE(reader.ReadNextLine());
    EXPECT_EQ(reader.Line().Value, "After");
    EXPECT_EQ(reader.LinesRead(), 3);
}

TEST_F(GedcomReaderTest, ABinaryFileIsReadToItsEndWithEveryProblemCounted)
{
    // The seed is fixed and the output of mt19937 is laid down by the C++ standard, so every run
    // reads the same bytes and a failure can be repeated.
    std::mt19937 random(1234);
    QByteArray file(1 << 20, Qt::Uninitialized);
    for (char &c : file)
        c = char(random() & 0xFF);
    // Sprinkle real lines in, so the binary noise is also read between good lines.
    for (int at = 1000; at < file.size() - 100; at += 50000)
        file.replace(at, 13, "\n1 NAME Good\n");
    const ReadOutcome r = read(file);
    int good = 0;
    for (const GedcomLine &l : r.lines) {
        EXPECT_GE(l.Level, 0);
        EXPECT_LE(l.Level, kMaxGedcomLevel);
        // The limits must hold for noise too, since code that uses the lines may depend on them.
        EXPECT_LE(l.XRef.size() + l.Tag.size() + l.Value.size(), kMaxLineText);
        good += l.Tag == "NAME" && l.Value == "Good";
    }
    // The offsets run from 1000 to 1001000 in steps of 50000, which makes 21 lines. Each replaces
    // 13 bytes with 13, so the file keeps its size, and the leading line feed ends whatever noise
    // comes before it.
    EXPECT_EQ(good, 21);
    EXPECT_GT(r.errors, 0);
    EXPECT_EQ(r.messages.size(), r.errors);
    EXPECT_EQ(r.end, GedcomEnd::NoMoreVolumes);
}

// ---- volumes

TEST_F(GedcomReaderTest, ReadsTheVolumesInTurnUntilTheTrailer)
{
    // The volumes are found beside the first one by name, so the prompt must not be used. Their
    // line ends and encodings differ on purpose: both are settled for each volume anew.
    const QString first
        = write(QStringLiteral("family.ged"), "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n");
    write(QStringLiteral("family.G00"), "1 NAME One\r\n0 @I2@ INDI\r\n");
    // Each volume has its own byte-order mark; a decoded volume is no longer ANSEL.
    write(QStringLiteral("family.G01"),
          "\xEF\xBB\xBF"
          "1 NAME Tw\xC3\xB6\n0 TRLR\n");
    ScriptedVolumePrompt prompt;
    const ReadOutcome r = readVolumes(first, 0, &prompt);
    QByteArrayList tags;
    for (const GedcomLine &l : r.lines)
        tags << l.Tag;
    EXPECT_EQ(tags, (QByteArrayList {"HEAD", "CHAR", "INDI", "NAME", "INDI", "NAME", "TRLR"}));
    // The ANSEL table was chosen in the first volume. Applied to the decoded bytes C3 B6 of the
    // third, it would spoil the ö.
    EXPECT_EQ(r.values[5], QStringLiteral("Twö"));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(r.end, GedcomEnd::Requested);
    EXPECT_EQ(r.linesRead, 7);
}

TEST_F(GedcomReaderTest, AskForTheNextVolumeWhenTheTrailerHasNotCome)
{
    const QString first = write(QStringLiteral("family.ged"), "0 HEAD\n0 @I1@ INDI\n");
    ScriptedVolumePrompt prompt;
    const ReadOutcome r = readVolumes(first, 0, &prompt);
    EXPECT_EQ(r.lines.size(), 2u);
    // One question only: the empty script gives up at once, and giving up ends reading without an
    // error.
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].first, QStringLiteral("family.G00"));
    EXPECT_EQ(prompt.asked[0].second, QFileInfo(first).absolutePath());
    EXPECT_EQ(r.end, GedcomEnd::NoMoreVolumes);
}

TEST_F(GedcomReaderTest, LooksInTheFolderTheUserNamesUntilTheVolumeIsThere)
{
    const QString first = write(QStringLiteral("family.ged"), "0 HEAD\n");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("disk2")));
    write(QStringLiteral("disk2/family.G00"), "0 TRLR\n");
    ScriptedVolumePrompt prompt;
    // The first folder doesn't exist, so the reader must ask again. The second answer uses native
    // separators, which means backslashes on Windows, and must be understood all the same.
    prompt.folders = {m_dir.filePath(QStringLiteral("elsewhere")),
                      QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("disk2")))};
    const ReadOutcome r = readVolumes(first, 0, &prompt);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].Tag, "TRLR");
    ASSERT_EQ(prompt.asked.size(), 2u);
    EXPECT_EQ(prompt.asked[1].first, QStringLiteral("family.G00"));
    // The second question starts from the folder named last, not from that of the first volume.
    EXPECT_EQ(prompt.asked[1].second, m_dir.filePath(QStringLiteral("elsewhere")));
    EXPECT_EQ(r.end, GedcomEnd::Requested);
}

TEST_F(GedcomReaderTest, FindsAVolumeWithItsExtensionInLowerCase)
{
    const QString first = write(QStringLiteral("family.ged"), "0 HEAD\n");
    // On a file system that tells upper from lower case, family.G00 doesn't exist, and the reader
    // has to try the other spelling itself.
    write(QStringLiteral("family.g00"), "0 TRLR\n");
    const ReadOutcome r = readVolumes(first);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.end, GedcomEnd::Requested);
}

TEST_F(GedcomReaderTest, AMissingFirstVolumeIsAskedForToo)
{
    ScriptedVolumePrompt prompt;
    GedcomReader reader(&prompt);
    EXPECT_FALSE(reader.OpenFirstVolume(m_dir.filePath(QStringLiteral("absent.ged"))));
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].first, QStringLiteral("absent.ged"));
    EXPECT_EQ(reader.EndReason(), GedcomEnd::NoMoreVolumes);
    EXPECT_FALSE(reader.ReadNextLine());
    // After a reading that fails, Line() holds an empty line with level -1, so nothing left from
    // earlier can be mistaken for data.
    EXPECT_EQ(reader.Line().Level, -1);
}

TEST_F(GedcomReaderTest, AVolumeEndEndsTheLineInIt)
{
    // "Jo" and "hn" aren't joined across the volumes. The second volume starts a line of its own,
    // and "hn" fails as a single word without a level.
    const QString first = write(QStringLiteral("split.ged"), "0 HEAD\n1 NAME Jo");
    write(QStringLiteral("split.G00"), "hn\n0 TRLR\n");
    const ReadOutcome r = readVolumes(first);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[1].Value, "Jo");
    EXPECT_EQ(r.messages, QStringList {QStringLiteral("Couldn't find level number")});
}

TEST(GedcomReaderVolumes, NamesOfFurtherVolumes)
{
    // The first volume is number 0, so number n gets the extension G and n - 1 in at least two
    // digits: 11 gives G10 and 101 gives G100. Only the last extension is replaced, so
    // "my.family.GED" keeps its first dot, and a name without an extension gains one.
    const struct
    {
        const char *first;
        int number;
        const char *expected;
    } cases[] = {
        {"/data/family.ged", 1, "/data/family.G00"},
        {"/data/family.ged", 2, "/data/family.G01"},
        {"/data/family.ged", 11, "/data/family.G10"},
        {"/data/family.ged", 101, "/data/family.G100"},
        {"/data/my.family.GED", 1, "/data/my.family.G00"},
        {"/data/family", 1, "/data/family.G00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GedcomReader::VolumePathFor(QString::fromLatin1(c.first), c.number),
                  QString::fromLatin1(c.expected))
            << c.first << " " << c.number;
    }
}

// ---- progress, abort and the end flag

TEST_F(GedcomReaderTest, ShowsProgressOverTheFileAndStopsWhenAborted)
{
    QByteArray file = "0 HEAD\n";
    for (int i = 0; i < 5000; ++i)
        file += "1 NOTE line " + QByteArray::number(i) + "\n";
    const QString path = write(QStringLiteral("long.ged"), file);
    kinsheet::test::RecordingBusyMonitor busy;
    busy.abortAt = int(file.size() / 2);
    ScriptedVolumePrompt prompt;
    const ReadOutcome r = readVolumes(path, 1024, &prompt, &busy);
    EXPECT_EQ(busy.begun, 1);
    EXPECT_EQ(busy.ended, 1);
    EXPECT_EQ(busy.maximum, file.size());
    EXPECT_EQ(busy.message,
              QStringLiteral("Loading GEDCOM file ")
                  + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    EXPECT_EQ(r.end, GedcomEnd::Aborted);
    // The bounds are loose because the reader works through whole chunks, and the exact line at
    // which an abort takes hold isn't part of its contract.
    EXPECT_GT(r.lines.size(), 1000u);
    EXPECT_LT(r.lines.size(), 4000u);
    // An abort must end the matter and not lead on to the question for the next volume.
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(GedcomReaderTest, TheEndFlagStopsReadingAtOnce)
{
    GedcomReader reader;
    ASSERT_TRUE(
        reader.OpenFirstVolume(write(QStringLiteral("t.ged"), "0 HEAD\n0 TRLR\n0 @I1@ INDI\n")));
    ASSERT_TRUE(reader.ReadNextLine());
    // The rest of the file may be in the reader's buffer by now, but the flag takes effect before
    // the next line is taken from it, and the current line is cleared.
    reader.SetEnd();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadNextLine());
    EXPECT_EQ(reader.Line().Level, -1);
    EXPECT_TRUE(reader.Line().Tag.isEmpty());
    EXPECT_EQ(reader.LinesRead(), 1);
}

TEST_F(GedcomReaderTest, ReadingFromMemoryGivesTheSameLinesAsFromAFile)
{
    const QByteArray file = "\xEF\xBB\xBF"
                            "0 HEAD\r1 NAME Jos\xC3\xA9\r0 @F1@ FAM\r1 HUSB @I1@\r";
    const ReadOutcome fromFile = read(file);
    GedcomReader reader;
    reader.OpenData(file);
    size_t i = 0;
    while (reader.ReadNextLine()) {
        // Guards the index, while the check of i after the loop catches a reading from memory that
        // stops too soon.
        ASSERT_LT(i, fromFile.lines.size());
        EXPECT_EQ(reader.Line().Tag, fromFile.lines[i].Tag);
        EXPECT_EQ(reader.Line().XRef, fromFile.lines[i].XRef);
        EXPECT_EQ(reader.Line().Value, fromFile.lines[i].Value);
        ++i;
    }
    EXPECT_EQ(i, 4u);
    EXPECT_EQ(reader.EndReason(), GedcomEnd::NoMoreVolumes);
}

// ---- the error log

class GedcomReaderErrorLog : public ::testing::Test
{
protected:
    QString logPath() const { return m_dir.filePath(QStringLiteral("GedErr.txt")); }
    QTemporaryDir m_dir;
};

TEST_F(GedcomReaderErrorLog, WritesEachProblemUnderItsRecordOnce)
{
    {
        // The inner block ends the log's life before the file is read back and compared.
        GedcomErrorLog log;
        ASSERT_TRUE(log.Begin(logPath(), m_dir.filePath(QStringLiteral("family.ged"))));
        log.LogError("0 HEAD", QStringLiteral("Before any record"));
        // Setting the record line writes nothing yet. It appears once, ahead of the first entry
        // logged under it, so the two errors of @I1@ share one heading and a record without
        // problems leaves no trace.
        log.SetRecordLine("0 @I1@ INDI");
        log.LogError("1 BIRT Y", QStringLiteral("Y assertion invalid for this tag"));
        log.LogError("2 DATE 31 FEB 1850", QStringLiteral("Day invalid"));
        log.LogAdditionalData(QStringLiteral("Occupation: Smith"));
        log.SetRecordLine("0 @I2@ INDI");
        log.LogAdditionalData(QStringLiteral("Religion: none"));
        log.SetRecordLine("0 @F1@ FAM");
        // The faulty line is the record line itself here, so it appears twice: as the heading and,
        // indented, as the line in error.
        log.LogError("0 @F1@ FAM", QStringLiteral("Duplicate FAM reference: F1"));
        log.WriteBlankLine();
        log.WriteBlankLine();
        log.WriteErrorTotal();
        // Only the four LogError calls count. Additional data is written but isn't an error.
        EXPECT_EQ(log.ErrorsFound(), 4);
        EXPECT_TRUE(log.Close());
    }
    // Of the three empty lines before the last rule, two come from WriteBlankLine and the third
    // from WriteErrorTotal itself.
    const QString expected
        = QStringLiteral("Importing GEDCOM file %1\n"
                         "---------------------\n"
                         "\n"
                         "  0 HEAD\n"
                         "    *** Before any record\n"
                         "0 @I1@ INDI\n"
                         "  1 BIRT Y\n"
                         "    *** Y assertion invalid for this tag\n"
                         "  2 DATE 31 FEB 1850\n"
                         "    *** Day invalid\n"
                         "    Occupation: Smith\n"
                         "0 @I2@ INDI\n"
                         "    Religion: none\n"
                         "0 @F1@ FAM\n"
                         "  0 @F1@ FAM\n"
                         "    *** Duplicate FAM reference: F1\n"
                         "\n"
                         "\n"
                         "\n"
                         "---------------------\n"
                         "4 errors found\n")
              .arg(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("family.ged"))));
    EXPECT_EQ(readText(logPath()), expected);
}

TEST_F(GedcomReaderErrorLog, AnAbortedImportEndsWithTheAbortLine)
{
    GedcomErrorLog log;
    ASSERT_TRUE(log.Begin(logPath(), QStringLiteral("/x/family.ged")));
    log.WriteAbortedByUser();
    ASSERT_TRUE(log.Close());
    // The first empty line after the rule belongs to the heading of the log, the second is written
    // by WriteAbortedByUser.
    EXPECT_TRUE(readText(logPath()).endsWith(
        QStringLiteral("---------------------\n\n\n*** Aborted by user\n")));
}

TEST_F(GedcomReaderErrorLog, EachImportRewritesTheLogAndCountsAfresh)
{
    GedcomErrorLog log;
    ASSERT_TRUE(log.Begin(logPath(), QStringLiteral("/x/first.ged")));
    log.SetRecordLine("0 @I1@ INDI");
    log.LogError("1 XYZ", QStringLiteral("XYZ tag invalid"));
    ASSERT_TRUE(log.Close());
    // The same object is used again, as for a second import. Begin must empty the file, set the
    // count to 0 and forget the record line, or the new error would appear under @I1@ of the first
    // file.
    ASSERT_TRUE(log.Begin(logPath(), QStringLiteral("/x/second.ged")));
    EXPECT_EQ(log.ErrorsFound(), 0);
    log.LogError("1 ABC", QStringLiteral("ABC tag invalid"));
    log.WriteErrorTotal();
    ASSERT_TRUE(log.Close());
    const QString text = readText(logPath());
    EXPECT_FALSE(text.contains(QStringLiteral("first.ged")));
    EXPECT_FALSE(text.contains(QStringLiteral("0 @I1@ INDI")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "\n  1 ABC\n    *** ABC tag invalid\n\n---------------------\n1 errors found\n")));
}

TEST_F(GedcomReaderErrorLog, LinesOfTheFileAreWrittenAsText)
{
    GedcomErrorLog log;
    ASSERT_TRUE(log.Begin(logPath(), QStringLiteral("/x/family.ged")));
    log.SetRecordLine("0 @I1@ INDI");
    // Input lines are bytes and are converted for the log: E9 becomes é and 80 becomes €, as in
    // the Windows ANSI set. The message is a QString already, and the log itself is UTF-8.
    log.LogError("1 NAME Ren\xE9 \x80", QStringLiteral("Message with é"));
    ASSERT_TRUE(log.Close());
    EXPECT_TRUE(
        readText(logPath()).contains(QStringLiteral("  1 NAME René €\n    *** Message with é\n")));
}

TEST_F(GedcomReaderErrorLog, AnUnwritableLogStillCountsErrors)
{
    GedcomErrorLog log;
    // The folders in this path don't exist and Begin doesn't create them. Logging must go on being
    // harmless, since the error total is needed even without a file.
    EXPECT_FALSE(log.Begin(m_dir.filePath(QStringLiteral("no/such/folder/GedErr.txt")),
                           QStringLiteral("/x/f.ged")));
    log.LogError("1 X", QStringLiteral("X tag invalid"));
    log.LogAdditionalData(QStringLiteral("data"));
    EXPECT_EQ(log.ErrorsFound(), 1);
    EXPECT_FALSE(log.IsOpen());
}

TEST_F(GedcomReaderErrorLog, TheReaderLogsUnderTheLastRecordLine)
{
    const QString path = m_dir.filePath(QStringLiteral("f.ged"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "0 HEAD\n0 @I1@ INDI\n1 NAME A\nbad line\n1 SEX M\n0 @I2@ INDI\n1 @X NAME\n0 TRLR\n");
    }
    GedcomReader reader;
    ASSERT_TRUE(reader.OpenFirstVolume(path));
    ASSERT_TRUE(reader.ErrorLog().Begin(logPath(), path));
    while (reader.ReadNextLine()) {
        // Adds data from outside the reader while it is between lines. The entry falls under @I1@,
        // whose heading was already written for the bad line, so no second heading appears.
        if (reader.Line().Tag == "SEX")
            reader.LogAdditionalData(QStringLiteral("Sex: M"));
    }
    // Any line of level 0 becomes the record line, the trailer included. It is missing from the
    // log below because nothing was logged under it.
    EXPECT_EQ(reader.RecordLine(), "0 TRLR");
    // The passes after reading log under the last line read.
    EXPECT_EQ(reader.CurrentLine().toByteArray(), "0 TRLR");
    ASSERT_TRUE(reader.ErrorLog().Close());
    EXPECT_TRUE(
        readText(logPath()).endsWith(QStringLiteral("\n\n0 @I1@ INDI\n"
                                                    "  bad line\n"
                                                    "    *** 'bad' is not a valid integer value\n"
                                                    "    Sex: M\n"
                                                    "0 @I2@ INDI\n"
                                                    "  1 @X NAME\n"
                                                    "    *** Couldn't parse reference\n")));
    EXPECT_EQ(reader.ErrorsFound(), 2);
}

// ---- the public GEDCOM files

QString fixtureFolder()
{
    // The slash is part of the result, so callers can append a relative file name directly.
    return test::SharedPath(QStringLiteral("fixtures/gedcom")) + QLatin1Char('/');
}

struct FixtureCounts
{
    const char *file;
    qint64 linesRead;
    int individuals;
    int families;
    int errors;
    GedcomEncoding encoding;
    bool byteOrderMark;
};

// Adds 1 for each line of level 0 that has its identifier before the tag. References such as "1
// FAMS @F3@" are thus left out.
int countRecords(const ReadOutcome &r, const char *tag)
{
    int n = 0;
    for (const GedcomLine &l : r.lines)
        n += l.Level == 0 && l.XRefBeforeTag && l.Tag == tag;
    return n;
}

TEST(GedcomReaderFixtures, CountsOfThePublicFiles)
{
    const QString folder = fixtureFolder();
    KINSHEET_SKIP_WITHOUT_FOLDER(folder);
    using E = GedcomEncoding;
    // The line counts include empty and faulty lines. Bytes means that the volume wasn't decoded
    // as a whole and that its values go through a conversion table later, which covers the ANSEL
    // files too.
    const FixtureCounts cases[] = {
        {"torture-55/TGC551.ged", 2161, 15, 7, 0, E::Bytes, false},
        {"torture-55/TGC55CLF.ged", 2197, 15, 7, 0, E::Bytes, false},
        // Seven lines of HTML that lost their level, and two lines longer than 256 characters.
        {"real-world/Queen.ged", 105714, 4683, 2863, 9, E::Utf8, true},
        {"gedcom-555-samples/555SAMPLE.GED", 97, 3, 2, 0, E::Utf8, true},
        {"gedcom-555-samples/555SAMPLE16LE.GED", 97, 3, 2, 0, E::Utf16LE, true},
        {"gedcom7code-5/char_utf16be-1.ged", 11, 0, 0, 0, E::Utf16BE, false},
        {"gedcom7code-5/char_utf16be-2.ged", 11, 0, 0, 0, E::Utf16BE, true},
        {"gedcom7code-5/char_utf16le-1.ged", 11, 0, 0, 0, E::Utf16LE, false},
        {"gedcom7code-5/char_utf16le-2.ged", 11, 0, 0, 0, E::Utf16LE, true},
        {"gramps/sample.ged", 946, 42, 15, 0, E::Bytes, false},
        // The empty line after the trailer is not read.
        {"real-world/Lord+of+the+Rings+Family+Tree.ged", 1107, 108, 39, 0, E::Bytes, false},
        {"real-world/Japanese+Imperial+Family.ged", 1634, 187, 167, 0, E::Bytes, false},
        {"misc-tests/allged.ged", 1159, 8, 4, 0, E::Bytes, false},
    };
    for (const FixtureCounts &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folder + QString::fromLatin1(c.file);
        // The reader writes its log beside the file: give it a folder of its own.
        QTemporaryDir dir;
        // The steps of readVolumes are repeated here because that function would put the log
        // beside the fixture.
        GedcomReader reader;
        ASSERT_TRUE(reader.OpenFirstVolume(path));
        ASSERT_TRUE(reader.ErrorLog().Begin(dir.filePath(QStringLiteral("GedErr.txt")), path));
        ReadOutcome r;
        r.encoding = reader.Encoding();
        r.byteOrderMark = reader.HadByteOrderMark();
        readAllLines(reader, r);
        reader.ErrorLog().Close();
        EXPECT_EQ(reader.LinesRead(), c.linesRead);
        EXPECT_EQ(countRecords(r, "INDI"), c.individuals);
        EXPECT_EQ(countRecords(r, "FAM"), c.families);
        // On failure the start of the log is shown, cut to 3000 characters so that a file with
        // many errors doesn't flood the output.
        EXPECT_EQ(reader.ErrorsFound(), c.errors)
            << readText(dir.filePath(QStringLiteral("GedErr.txt"))).left(3000).toStdString();
        EXPECT_EQ(r.encoding, c.encoding);
        EXPECT_EQ(r.byteOrderMark, c.byteOrderMark);
        EXPECT_EQ(reader.EndReason(), GedcomEnd::Requested);
    }
}

// The torture files spell every ANSEL diacritic over every letter, one diacritic to a block
// headed "code: XX"; the line ends differ (CR alone, CR LF) but the text must not.
TEST(GedcomReaderFixtures, TortureFilesComposeAnselDiacritics)
{
    const QString folder = fixtureFolder();
    KINSHEET_SKIP_WITHOUT_FOLDER(folder);
    // Each letter keeps its diacritic: precomposed where Unicode has the letter, else followed
    // by the combining mark.
    const auto marked = [](const char *letters, char16_t mark) {
        // The five spaces stand at the start of the rows in the files and must survive reading.
        // NFC then joins a letter and its mark where it can: A with U+0300 becomes the single À,
        // while B keeps the mark as a second character.
        QString text = QStringLiteral("     ");
        for (const char *l = letters; *l; ++l)
            text += (QString(QLatin1Char(*l)) + QChar(mark))
                        .normalized(QString::NormalizationForm_C);
        return text;
    };
    // The code is the ANSEL byte of the diacritic in hex, and each call of marked names the
    // Unicode mark it must turn into. The last two entries repeat E9 and F0 with the text spelled
    // out, so that an error in marked itself can't go unseen.
    const struct
    {
        const char *code;
        int row; // the rows after the heading: A-M, N-Z, a-m, n-z
        QString text;
    } cases[] = {
        {"E1", 0, marked("ABCDEFGHIJKLM", 0x0300)},
        {"E2", 1, marked("NOPQRSTUVWXYZ", 0x0301)},
        {"E3", 2, marked("abcdefghijklm", 0x0302)},
        {"E4", 3, marked("nopqrstuvwxyz", 0x0303)},
        {"E8", 1, marked("NOPQRSTUVWXYZ", 0x0308)},
        {"E9", 3, marked("nopqrstuvwxyz", 0x030C)},
        {"EA", 0, marked("ABCDEFGHIJKLM", 0x030A)},
        {"F0", 2, marked("abcdefghijklm", 0x0327)},
        {"E0", 0, marked("ABCDEFGHIJKLM", 0x0309)},
        {"E9", 3, QStringLiteral("     ňǒp̌q̌řšťǔv̌w̌x̌y̌ž")},
        {"F0", 2, QStringLiteral("     a̧b̧çḑȩf̧ģḩi̧j̧ķļm̧")},
    };
    for (const char *file : {"torture-55/TGC551.ged", "torture-55/TGC55CLF.ged"}) {
        SCOPED_TRACE(file);
        GedcomReader reader;
        ASSERT_TRUE(reader.OpenFirstVolume(folder + QString::fromLatin1(file)));
        ReadOutcome r;
        readAllLines(reader, r);
        // The table isn't set by the test but follows from the CHAR line in the file, by way of
        // readAllLines.
        EXPECT_EQ(reader.Table(), GedcomTable::Ansel);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.code);
            const QString heading = QStringLiteral("code: ") + QString::fromLatin1(c.code);
            // Looks for the heading of the block, after which row 0 is the very next line. If
            // there is no such heading, at ends up equal to the size and the fatal check below
            // stops the test before anything is indexed.
            size_t at = 0;
            while (at < r.values.size() && !r.values[at].startsWith(heading))
                ++at;
            ASSERT_LT(at + 1 + c.row, r.values.size());
            EXPECT_EQ(r.values[at + 1 + c.row], c.text);
        }
    }
}

} // namespace
