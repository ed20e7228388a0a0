// The character sets: ANSEL's specials and composed diacritics, the Macintosh and IBM tables
// (against the system's own converter where it has one), what HEAD CHAR selects, UTF-8 and
// UTF-16 decoding chunk by chunk into UTF-8, and how a volume's first bytes tell its encoding.
#include "gedcom/gedcom_charsets.h"
#include "qstring_printer.h"

#include <QString>
#include <gtest/gtest.h>

#if __has_include(<iconv.h>)
#include <iconv.h>
// The macro gates both systemConversion and the body of the test that compares with it. On a
// platform without the header, that test still exists but skips, and CodePageTablesByHand carries
// the check of the tables alone.
#define KINSHEET_HAVE_ICONV 1
#endif

using namespace kinsheet;

// GoogleTest finds this overload by argument-dependent lookup, which for QByteArray searches the
// global namespace. Moved into the unnamed namespace below it would no longer be found that way,
// and failures would print the bytes in GoogleTest's own form instead of hex.
static void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toHex(' ').toStdString() << '"';
}

namespace {

// Takes ints because values from 0x80 up would be a narrowing error in a braced list of char where
// char is signed. Zero bytes are kept as well, since each value is appended by itself and no
// terminator is looked for.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// The UTF-8 bytes a decoder gives for in, fed in chunks of the size given.
QByteArray decodeAll(GedcomEncoding encoding, const QByteArray &in, qsizetype chunk,
                     bool *lost = nullptr)
{
    GedcomStreamDecoder decoder(encoding);
    QByteArray out;
    // The last chunk is whatever remains: three bytes in chunks of two are passed as two and then
    // one. The chunk must be at least 1, or the loop would not advance. Empty input skips Decode
    // and goes straight to Finish.
    for (qsizetype at = 0; at < in.size(); at += chunk)
        decoder.Decode(in.constData() + at, std::min(chunk, in.size() - at), out);
    // Finish has to run before Lost is asked. After a lone 0xC3 the decoder cannot know that no
    // further byte will come, so the replacement character and the loss can be settled only here.
    decoder.Finish(out);
    if (lost)
        *lost = decoder.Lost();
    return out;
}

QString ansel(const QByteArray &in, bool *lost = nullptr)
{
    return ConvertToUnicode(in, GedcomTable::Ansel, lost);
}

// ---- ANSEL

TEST(GedcomCharsets, AnselSpecialCharacters)
{
    const struct
    {
        // With the unused positions gathered below, these 35 account for all of 0x80 to 0xDF.
        // Bytes from 0xE0 up are in neither list, because a diacritic gives nothing until a letter
        // follows; the next two tests feed them with one.
        int ansel;
        char16_t becomes;
    } cases[] = {
        {0xA1, u'Ł'}, {0xA2, u'Ø'}, {0xA3, u'Đ'}, {0xA4, u'Þ'}, {0xA5, u'Æ'}, {0xA6, u'Œ'},
        {0xA7, u'ʹ'}, {0xA8, u'·'}, {0xA9, u'♭'}, {0xAA, u'®'}, {0xAB, u'±'}, {0xAC, u'Ơ'},
        {0xAD, u'Ư'}, {0xAE, u'ʼ'}, {0xB0, u'ʻ'}, {0xB1, u'ł'}, {0xB2, u'ø'}, {0xB3, u'đ'},
        {0xB4, u'þ'}, {0xB5, u'æ'}, {0xB6, u'œ'}, {0xB7, u'ʺ'}, {0xB8, u'ı'}, {0xB9, u'£'},
        {0xBA, u'ð'}, {0xBC, u'ơ'}, {0xBD, u'ư'}, {0xC0, u'°'}, {0xC1, u'ℓ'}, {0xC2, u'℗'},
        {0xC3, u'©'}, {0xC4, u'♯'}, {0xC5, u'¿'}, {0xC6, u'¡'}, {0xCF, u'ß'},
    };
    for (const auto &c : cases) {
        // Declared inside the loop so that a loss reported for one byte cannot carry over to the
        // next.
        bool lost = false;
        EXPECT_EQ(ansel(bytes({c.ansel}), &lost), QString(QChar(c.becomes))) << std::hex << c.ansel;
        EXPECT_FALSE(lost) << std::hex << c.ansel;
    }
    // The unused positions stand for nothing: '*', and the character is lost.
    std::vector<int> unused;
    for (int b = 0x80; b <= 0xA0; ++b)
        unused.push_back(b);
    for (int b : {0xAF, 0xBB, 0xBE, 0xBF})
        unused.push_back(b);
    for (int b = 0xC7; b <= 0xCE; ++b)
        unused.push_back(b);
    for (int b = 0xD0; b <= 0xDF; ++b)
        unused.push_back(b);
    // Both results matter: the '*' alone could be a real asterisk of the file, and the flag is
    // what tells the two apart.
    for (const int b : unused) {
        bool lost = false;
        EXPECT_EQ(ansel(bytes({b}), &lost), QStringLiteral("*")) << std::hex << b;
        EXPECT_TRUE(lost) << std::hex << b;
    }
}

TEST(GedcomCharsets, AnselDiacriticsComposeWithTheLetterAfterThem)
{
    const struct
    {
        int diacritic;
        // Read two units at a time up to the literal's terminating zero, so each string needs an
        // even number of characters. An odd one would make the loop step over the terminator.
        const char16_t *pairs; // base letter, composed letter
    } cases[] = {
        {0xE1, u"AÀEÈIÌOÒUÙaàeèiìoòuù"},
        {0xE2, u"AÁEÉIÍOÓUÚYÝaáeéiíoóuúyýnńcćsśzźCĆ"},
        {0xE3, u"AÂEÊIÎOÔUÛaâeêiîoôuû"},
        {0xE4, u"AÃNÑOÕaãnñoõ"},
        {0xE7, u"zżZŻ"},
        {0xE8, u"YŸAÄEËIÏOÖUÜaäeëiïoöuüyÿ"},
        {0xE9, u"SŠsšCČcčRŘrřZŽzžEĚeěNŇnň"},
        {0xEA, u"AÅaåuůUŮ"},
        {0xEE, u"oőuű"},
        {0xF0, u"CÇcç"},
        {0xF1, u"aąeęAĄEĘ"},
    };
    for (const auto &c : cases) {
        for (const char16_t *p = c.pairs; *p; p += 2) {
            // The trailing x shows that the mark is spent on one letter. For 0xE1 and "AÀ" the
            // input is E1 41 78 and the result must be "Àx". The base letters are ASCII, so their
            // UTF-16 unit is also their byte.
            const QByteArray in = bytes({c.diacritic, int(p[0])}) + "x";
            EXPECT_EQ(ansel(in), QString(QChar(p[1])) + u'x')
                << std::hex << c.diacritic << " " << char(p[0]);
        }
    }
    // A Polish and a Czech name as an ANSEL file writes them.
    EXPECT_EQ(ansel("Brz\xF1"
                    "eczyszczykiewicz, \xB1\xE2od\xE2"
                    "z"),
              QStringLiteral("Brzęczyszczykiewicz, łódź"));
    // The literals are split after \xE2 because a hex escape takes in every hex digit that
    // follows, and the 'a' of "ak" would become part of it. The same goes for the other split
    // literals in these tests.
    EXPECT_EQ(ansel("Dvo\xE9r\xE2"
                    "ak, Plze\xE9n"),
              QStringLiteral("Dvořák, Plzeň"));
}

TEST(GedcomCharsets, AnselDiacriticsWithoutAPrecomposedLetterStayAsMarks)
{
    // Marks are applied from the letter outwards. E8 E2 e puts the acute on first, giving é, and
    // the diaeresis then finds no composed form and stays as U+0308. E2 E8 u makes ü first, which
    // does compose with the acute into ǘ. Diacritics with no character after them vanish from the
    // text.
    const struct
    {
        QByteArray ansel;
        QString text;
    } cases[] = {
        {"\xE2q", QStringLiteral("q\u0301")}, // acute over q
        {"\xF1"
         "a\xFE"
         "b\xFF"
         "c",
         QStringLiteral("ąb\u0313c")}, // 0xFF is no diacritic
        {"\xE2\xA5", QStringLiteral("Ǽ")}, // over a special character
        {"\xE2\xB1", QStringLiteral("ł\u0301")},
        // Two diacritics: the one next to the letter is the first mark.
        {"\xE8\xE2"
         "e",
         QStringLiteral("é\u0308")},
        {"\xE2\xE8"
         "u",
         QStringLiteral("ǘ")},
        {"ab\xE2", QStringLiteral("ab")}, // nothing to sit on
        {"\xE2\xE3", QString()},
        {"\xE2 e", QStringLiteral(" \u0301e").normalized(QString::NormalizationForm_C)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ansel(c.ansel), c.text) << c.ansel.toHex().toStdString();
}

// ---- the 8-bit tables

#ifdef KINSHEET_HAVE_ICONV
// What the system converter makes of one byte as a UTF-16 unit; -1 when it has none.
int systemConversion(const char *codePage, unsigned char b)
{
    // The byte order is named in the encoding because plain UTF-16 may make a converter put a byte
    // order mark in front, which would upset the count of output bytes below.
    iconv_t cd = iconv_open("UTF-16LE", codePage);
    if (cd == iconv_t(-1))
        return -1;
    char in[1] = {char(b)};
    char out[8] = {};
    // iconv moves these pointers and lowers the two counts as it goes, so it is given copies and
    // the arrays themselves stay reachable for reading the result.
    char *src = in, *dst = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &src, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // Exactly one UTF-16 unit is accepted: two of the eight bytes used, six left. A surrogate pair
    // would leave four and no output at all would leave eight, and both count as having no
    // conversion.
    if (r == size_t(-1) || outLeft != sizeof out - 2)
        return -1;
    // The casts stop a byte from 0x80 up being sign-extended where char is signed. For the euro
    // sign the bytes AC 20 become 0xAC | 0x20 << 8, which is 0x20AC.
    return static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8);
}
#endif

TEST(GedcomCharsets, CodePageTablesFollowThePublishedMappings)
{
#ifndef KINSHEET_HAVE_ICONV
    GTEST_SKIP() << "no system character converter to compare with";
#else
    const struct
    {
        GedcomTable table;
        const char *name;
    } tables[] = {{GedcomTable::Ibm437, "IBM437"}, {GedcomTable::Ibm850, "IBM850"},
                  {GedcomTable::Ibm860, "IBM860"}, {GedcomTable::Ibm863, "IBM863"},
                  {GedcomTable::Ibm865, "IBM865"}, {GedcomTable::Macintosh, "MACINTOSH"}};
    for (const auto &t : tables) {
        // Probing one byte tells whether the converter knows the name at all. The skip leaves the
        // whole test, so tables further down the list are not compared either, while those before
        // it already have been.
        if (systemConversion(t.name, 0x80) < 0)
            GTEST_SKIP() << "the system converter lacks " << t.name;
        for (int b = 0x80; b <= 0xFF; ++b) {
            int expected = systemConversion(t.name, static_cast<unsigned char>(b));
            // Apple's own table, where older converters differ: the currency sign became the
            // euro sign in Mac OS 8.5, 0xC6 is the increment sign and 0xF0 the Apple logo.
            if (t.table == GedcomTable::Macintosh && b == 0xDB && expected == 0xA4)
                expected = 0x20AC;
            // Each of these three exceptions also asks for the older value the converter gave. A
            // converter that already agrees with the table is left alone, and a third value still
            // fails the comparison.
            if (t.table == GedcomTable::Macintosh && b == 0xC6 && expected == 0x0394)
                expected = 0x2206;
            if (t.table == GedcomTable::Macintosh && b == 0xF0 && expected == 0xE01E)
                expected = 0xF8FF;
            bool lost = false;
            const QString got = ConvertToUnicode(bytes({b}), t.table, &lost);
            // Stops the test before got[0] is read from an empty string; a longer result would
            // also mean that one byte had become several units.
            ASSERT_EQ(got.size(), 1);
            EXPECT_EQ(int(got[0].unicode()), expected) << t.name << " " << std::hex << b;
            EXPECT_FALSE(lost);
        }
    }
#endif
}

// Needs no system converter, so these bytes are checked on every platform. They include places
// where the tables differ from each other: 0x9B is ø in both 850 and 865, 0x84 is ã in 860 but Â
// in 863.
TEST(GedcomCharsets, CodePageTablesByHand)
{
    const struct
    {
        GedcomTable table;
        int byte;
        char16_t becomes;
    } cases[] = {
        {GedcomTable::Ibm437, 0x81, u'ü'},    {GedcomTable::Ibm437, 0x9E, u'₧'},
        {GedcomTable::Ibm437, 0x9F, u'ƒ'},    {GedcomTable::Ibm437, 0xB0, u'░'},
        {GedcomTable::Ibm437, 0xE1, u'ß'},    {GedcomTable::Ibm437, 0xE0, u'α'},
        {GedcomTable::Ibm437, 0xED, u'φ'},    {GedcomTable::Ibm437, 0xF9, u'∙'},
        {GedcomTable::Ibm437, 0xFF, 0x00A0},  {GedcomTable::Ibm850, 0x9B, u'ø'},
        {GedcomTable::Ibm850, 0xD5, u'ı'},    {GedcomTable::Ibm850, 0xF2, u'‗'},
        {GedcomTable::Ibm850, 0xB5, u'Á'},    {GedcomTable::Ibm850, 0xED, u'Ý'},
        {GedcomTable::Ibm860, 0x84, u'ã'},    {GedcomTable::Ibm860, 0x9E, u'₧'},
        {GedcomTable::Ibm863, 0x84, u'Â'},    {GedcomTable::Ibm863, 0x8D, u'‗'},
        {GedcomTable::Ibm863, 0x9E, u'Û'},    {GedcomTable::Ibm865, 0x9B, u'ø'},
        {GedcomTable::Ibm865, 0x9D, u'Ø'},    {GedcomTable::Ibm865, 0xAF, u'¤'},
        {GedcomTable::Macintosh, 0x8E, u'é'}, {GedcomTable::Macintosh, 0xA5, u'•'},
        {GedcomTable::Macintosh, 0xA1, u'°'}, {GedcomTable::Macintosh, 0xCA, 0x00A0},
        {GedcomTable::Macintosh, 0xD0, u'–'}, {GedcomTable::Macintosh, 0xDA, u'⁄'},
        {GedcomTable::Macintosh, 0xDB, u'€'}, {GedcomTable::Macintosh, 0xF5, u'ı'},
        {GedcomTable::Macintosh, 0xFD, u'˝'}, {GedcomTable::Macintosh, 0xB9, u'π'},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ConvertToUnicode(bytes({c.byte}), c.table), QString(QChar(c.becomes)))
            << int(c.table) << " " << std::hex << c.byte;
    }
}

TEST(GedcomCharsets, BytesBelow0x80NeverChange)
{
    // Holds all 128 values, the zero byte and the line ends among them, so a table that touched a
    // control character would show here too.
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b)
        ascii.append(char(b));
    for (const GedcomTable table : {GedcomTable::None, GedcomTable::Ansel, GedcomTable::Macintosh,
                                    GedcomTable::Ibm437, GedcomTable::Ibm850, GedcomTable::Ibm860,
                                    GedcomTable::Ibm863, GedcomTable::Ibm865, GedcomTable::Utf8}) {
        EXPECT_EQ(ConvertToUnicode(ascii, table), QString::fromLatin1(ascii)) << int(table);
        // Has to agree with the conversion above: text that comes through unchanged is reported as
        // needing none, whichever table is chosen.
        EXPECT_FALSE(NeedsConversion(ascii, table));
    }
}

TEST(GedcomCharsets, WithoutATableBytesAreWindows1252)
{
    // The five positions Windows-1252 leaves undefined stay their control characters.
    EXPECT_EQ(ConvertToUnicode("\x80\xE9\x8A\x9F\x81\x9D\xFF", GedcomTable::None),
              QStringLiteral("€éŠŸ\u0081\u009Dÿ"));
}

// ---- choosing a table

TEST(GedcomCharsets, HeadCharChoosesTheTable)
{
    // Case and a trailing blank do not matter to the match. The last flag is false for the three
    // values that are not recognised, which still get a table, None; that flag is all that
    // separates LATIN1 from ANSI. The middle flag is true just for IBMPC and ASCII.
    const struct
    {
        const char *value;
        CharsetChoice choice;
    } cases[] = {
        {"IBMPC", {GedcomTable::None, true, true}},
        {"ASCII", {GedcomTable::None, true, true}},
        {"ascii", {GedcomTable::None, true, true}},
        {"ANSEL", {GedcomTable::Ansel, false, true}},
        {"Ansel ", {GedcomTable::Ansel, false, true}},
        {"MACINTOSH", {GedcomTable::Macintosh, false, true}},
        {"ANSI", {GedcomTable::None, false, true}},
        {"UTF-8", {GedcomTable::Utf8, false, true}},
        {"UNICODE", {GedcomTable::Utf8, false, true}},
        {"IBM WINDOWS", {GedcomTable::None, false, false}},
        {"LATIN1", {GedcomTable::None, false, false}},
        {"", {GedcomTable::None, false, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseCharset(QString::fromLatin1(c.value)), c.choice) << c.value;
}

TEST(GedcomCharsets, CodePageOptionIndexes)
{
    EXPECT_EQ(IbmCodePageTable(0), GedcomTable::Ibm437);
    EXPECT_EQ(IbmCodePageTable(1), GedcomTable::Ibm850);
    EXPECT_EQ(IbmCodePageTable(2), GedcomTable::Ibm860);
    EXPECT_EQ(IbmCodePageTable(3), GedcomTable::Ibm863);
    EXPECT_EQ(IbmCodePageTable(4), GedcomTable::Ibm865);
    // An index outside 0 to 4, on either side, falls back to the first code page instead of
    // failing.
    EXPECT_EQ(IbmCodePageTable(5), GedcomTable::Ibm437);
    EXPECT_EQ(IbmCodePageTable(-1), GedcomTable::Ibm437);
}

// ---- UTF-8 and UTF-16

TEST(GedcomCharsets, Utf8Sequences)
{
    const QString r = QString(QChar(kReplacementCharacter));
    // One malformed sequence gives one replacement character, not one for each byte: E0 80 8A
    // becomes a single U+FFFD, and its last byte never surfaces as a line feed. FE and FF start no
    // sequence and count one each. A byte that cannot continue a sequence is read afresh, so C3 41
    // keeps its A.
    const struct
    {
        QByteArray utf8;
        QString text;
        // Tells a real loss from a replacement character that was already in the input: EF BF BD
        // decodes to the same text as a lone C3, but without loss.
        bool lost;
    } cases[] = {
        {"Ren\xC3\xA9", QStringLiteral("René"), false},
        {"\xE2\x82\xAC", QStringLiteral("€"), false},
        {"\xC5\x81\xC3\xB3\xC4\x8F", QStringLiteral("Łóď"), false},
        {"\xC2\x80\xC2\x9D", QStringLiteral("\u0080\u009D"), false},
        {"\xCE\xA9\xD0\x96", QStringLiteral("ΩЖ"), false},
        {"\xE7\x8E\x8B\xE7\xA7\x80", QStringLiteral("王秀"), false},
        {"\xF0\x9F\x98\x80!", QStringLiteral("😀!"), false},
        {"\xEF\xBF\xBD", r, false}, // a replacement character in the file is kept
        {"\x80"
         "a",
         r + u'a', true}, // a stray continuation byte
        {"\xC3"
         "A",
         r + u'A', true}, // cut short
        {"\xE2\x82"
         "A",
         r + u'A', true},
        {"\xC3", r, true},
        {"\xC0\xAE", r, true}, // overlong
        {"\xE0\x80\x8A", r, true}, // overlong line feed
        {"\xED\xA0\x80", r, true}, // a surrogate
        {"\xF4\x90\x80\x80", r, true}, // beyond Unicode
        {"\xF8\x88\x80\x80\x80"
         "a",
         r + u'a', true},
        {"\xFE\xFF", r + r, true},
        {"\xC3\n", r + u'\n', true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utf8.toHex().toStdString());
        // Small chunks cut sequences in the middle, so the decoder must carry its state from one
        // Decode to the next. E2 82 AC in chunks of 1 arrives in three calls and must still come
        // out as one €.
        for (qsizetype chunk = 1; chunk <= c.utf8.size(); ++chunk) {
            bool lost = false;
            EXPECT_EQ(decodeAll(GedcomEncoding::Utf8, c.utf8, chunk, &lost), c.text.toUtf8())
                << chunk;
            EXPECT_EQ(lost, c.lost) << chunk;
        }
        bool lost = false;
        // The conversion of a whole buffer must give the same text, the same number of
        // replacements and the same flag as the decoder fed in chunks.
        EXPECT_EQ(ConvertToUnicode(c.utf8, GedcomTable::Utf8, &lost), c.text);
        EXPECT_EQ(lost, c.lost);
    }
}

TEST(GedcomCharsets, Utf16Units)
{
    const QString r = QString(QChar(kReplacementCharacter));
    // After a lone high surrogate the next unit is looked at again: D83D D83D DE00 gives one
    // replacement and then the whole pair. The units 010A and 0A0D contain the bytes of line ends
    // without being line ends, so decoding must go by units, not bytes.
    const struct
    {
        std::vector<char16_t> units;
        QString text;
        bool lost;
    } cases[] = {
        {{u'A', 0xE9, 0x20AC, 0x0081}, QStringLiteral("Aé€\u0081"), false},
        {{0x0080, 0x03A9, 0x0142, 0x738B}, QStringLiteral("\u0080Ωł王"), false},
        {{0xD83D, 0xDE00, u'x'}, QStringLiteral("😀x"), false}, // a pair is one character
        {{0xD83D, u'x'}, r + u'x', true}, // a lone high surrogate
        {{0xDE00, u'x'}, r + u'x', true},
        {{0xD83D, 0xD83D, 0xDE00}, r + QStringLiteral("😀"), true},
        {{0x010A, 0x0A0D, u'\r', u'\n'}, QStringLiteral("\u010A\u0A0D\r\n"), false},
        {{0xD83D}, r, true},
    };
    for (const bool little : {true, false}) {
        for (const auto &c : cases) {
            QByteArray in;
            for (const char16_t u : c.units) {
                // Lays each unit out by hand so that the result does not depend on the machine's
                // byte order: 0x20AC is written AC 20 for little endian and 20 AC for big endian.
                in.append(char(little ? u & 0xFF : u >> 8));
                in.append(char(little ? u >> 8 : u & 0xFF));
            }
            SCOPED_TRACE(in.toHex().toStdString());
            const GedcomEncoding encoding
                = little ? GedcomEncoding::Utf16LE : GedcomEncoding::Utf16BE;
            // Chunks of 1 split the units themselves and chunks of 2 split surrogate pairs, so
            // both kinds of carried state are exercised.
            for (qsizetype chunk = 1; chunk <= in.size(); ++chunk) {
                bool lost = false;
                EXPECT_EQ(decodeAll(encoding, in, chunk, &lost), c.text.toUtf8()) << chunk;
                EXPECT_EQ(lost, c.lost) << chunk;
            }
        }
    }
    // An odd byte at the end is half a character.
    EXPECT_EQ(decodeAll(GedcomEncoding::Utf16LE, QByteArray("A\0B", 3), 3),
              QStringLiteral("A\uFFFD").toUtf8());
}

TEST(GedcomCharsets, FirstBytesTellTheEncoding)
{
    using E = GedcomEncoding;
    // The number is the length of the byte order mark and the flag says whether there was one.
    // Without a mark, UTF-16 is recognised by where the zeros fall in four bytes: 30 00 20 00 is
    // little endian. Two bytes, or part of a mark, are not enough and leave the volume as plain
    // bytes.
    const struct
    {
        QByteArray first;
        VolumeStart start;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "0",
         {E::Utf8, 3, true}},
        {"\xFF\xFE"
         "0\0",
         {E::Utf16LE, 2, true}},
        {"\xFE\xFF\0"
         "0",
         {E::Utf16BE, 2, true}},
        {QByteArray("0\0 \0", 4), {E::Utf16LE, 0, false}},
        {QByteArray("\0"
                    "0\0 ",
                    4),
         {E::Utf16BE, 0, false}},
        {"0 HE", {E::Bytes, 0, false}},
        {QByteArray("\0\0\0\0", 4), {E::Bytes, 0, false}},
        {QByteArray("0\0", 2), {E::Bytes, 0, false}},
        {"\xEF\xBB", {E::Bytes, 0, false}},
        {"", {E::Bytes, 0, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetectVolumeStart(c.first), c.start) << c.first.toHex().toStdString();
}

} // namespace
