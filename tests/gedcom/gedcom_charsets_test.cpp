// The character sets: ANSEL's specials and composed diacritics, the Macintosh and IBM tables
// (against the system's own converter where it has one), what HEAD CHAR selects, UTF-8 and
// UTF-16 decoding chunk by chunk, and how a volume's first bytes tell its encoding.
#include "gedcom/gedcom_charsets.h"
#include "qstring_printer.h"

#include <QString>
#include <gtest/gtest.h>

#if __has_include(<iconv.h>)
#include <iconv.h>
// Both systemConversion and the body of the comparison test hang on this macro. Where the header
// is absent that test reports itself skipped, and the code page tables are then checked by
// CodePageTablesByHand alone.
#define KINSHEET_HAVE_ICONV 1
#endif

using namespace kinsheet;

// GoogleTest finds a PrintTo by argument-dependent lookup in the namespace of the printed type.
// QByteArray lives in the global one, so this must stay outside the unnamed namespace below. A
// failed comparison then shows hex such as "c3 a9" and not characters the terminal may garble.
static void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toHex(' ').toStdString() << '"';
}

namespace {

// The Windows-1252 byte of a character given as text.
unsigned char win1252(const char16_t c)
{
    // The result is cut to one byte, so callers may pass only characters that Windows-1252 has;
    // kNotInWin1252 could not be told from a real byte here.
    return Win1252FromCodePoint(c);
}

// Takes ints because a braced list of char would reject constants such as 0xA1 as narrowing where
// char is signed.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// Runs the input through the stream decoder in pieces of the given size. The chunk must be at
// least 1, or the loop would never advance.
QByteArray decodeAll(GedcomEncoding encoding, const QByteArray &in, qsizetype chunk)
{
    // One decoder serves all the pieces, since a character cut by the end of a piece has to be
    // completed from the next: C3 in one call and A9 in the next must still give the single byte
    // E9.
    GedcomStreamDecoder decoder(encoding);
    QByteArray out;
    // The last piece may be shorter: three bytes in chunks of two are passed as two and then one.
    for (qsizetype at = 0; at < in.size(); at += chunk)
        decoder.Decode(in.constData() + at, std::min(chunk, in.size() - at), out);
    // Only the caller knows that the input has ended. A sequence still waiting for its remaining
    // bytes, such as a lone C3, can be settled as BF no earlier than here.
    decoder.Finish(out);
    return out;
}

// ---- ANSEL

TEST(GedcomCharsets, AnselSpecialCharacters)
{
    // Where Windows-1252 lacks the ANSEL character, a plain substitute is expected: A1, an L with
    // stroke, becomes L. These bytes and the starred ones below together cover 0x80 to 0xDF, each
    // once, so a byte moved out of one list belongs in the other.
    const struct
    {
        int ansel;
        char16_t becomes;
    } cases[] = {
        {0xA1, u'L'}, {0xA2, u'Ø'}, {0xA3, u'Ð'}, {0xA4, u'Þ'}, {0xA5, u'Æ'}, {0xA6, u'Œ'},
        {0xA7, u'´'}, {0xA8, u'·'}, {0xAA, u'®'}, {0xAB, u'±'}, {0xAC, u'O'}, {0xAD, u'U'},
        {0xAE, u'’'}, {0xB0, u'‘'}, {0xB1, u'l'}, {0xB2, u'ø'}, {0xB3, u'ð'}, {0xB4, u'þ'},
        {0xB5, u'æ'}, {0xB6, u'œ'}, {0xB7, u'¨'}, {0xB8, u'i'}, {0xB9, u'£'}, {0xBC, u'o'},
        {0xBD, u'u'}, {0xC0, u'°'}, {0xC1, u'l'}, {0xC3, u'©'}, {0xC5, u'¿'}, {0xC6, u'¡'},
        {0xCF, u'ß'},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ConvertToWin1252(bytes({c.ansel}), GedcomTable::Ansel),
                  bytes({win1252(c.becomes)}))
            << std::hex << c.ansel;
    }
    // Bytes with no special character of their own; each must give exactly one star, so that
    // unknown input stays visible and is not dropped.
    std::vector<int> starred;
    for (int b = 0x80; b <= 0xA0; ++b)
        starred.push_back(b);
    for (int b : {0xA9, 0xAF, 0xBA, 0xBB, 0xBE, 0xBF, 0xC2, 0xC4})
        starred.push_back(b);
    for (int b = 0xC7; b <= 0xCE; ++b)
        starred.push_back(b);
    for (int b = 0xD0; b <= 0xDF; ++b)
        starred.push_back(b);
    for (const int b : starred)
        EXPECT_EQ(ConvertToWin1252(bytes({b}), GedcomTable::Ansel), "*") << std::hex << b;
}

TEST(GedcomCharsets, AnselDiacriticsComposeWithTheLetterAfterThem)
{
    const struct
    {
        int diacritic;
        // Read two characters at a time up to the terminating null, so the length must be even.
        const char16_t *pairs; // base letter, composed letter
    } cases[] = {
        {0xE1, u"AÀEÈIÌOÒUÙaàeèiìoòuù"},
        {0xE2, u"AÁEÉIÍOÓUÚYÝaáeéiíoóuúyý"},
        {0xE3, u"AÂEÊIÎOÔUÛaâeêiîoôuû"},
        {0xE4, u"AÃNÑOÕaãnñoõ"},
        {0xE8, u"YŸAÄEËIÏOÖUÜaäeëiïoöuüyÿ"},
        {0xE9, u"SŠsš"},
        {0xEA, u"AÅaå"},
        {0xF0, u"CÇcç"},
    };
    for (const auto &c : cases) {
        for (const char16_t *p = c.pairs; *p; p += 2) {
            // ANSEL writes the diacritic before its letter. The x behind them shows that just one
            // letter is consumed: E1 41 78 (grave, A, x) must come out as C0 78.
            const QByteArray in = bytes({c.diacritic, int(p[0])}) + "x";
            EXPECT_EQ(ConvertToWin1252(in, GedcomTable::Ansel), bytes({win1252(p[1]), 'x'}))
                << std::hex << c.diacritic << " " << char(p[0]);
        }
    }
}

TEST(GedcomCharsets, AnselDiacriticsWithoutACompositionAreDropped)
{
    // Some literals are split because a hex escape takes in every hex digit after it: E2 followed
    // directly by the letter e would be read as one oversized escape. A q or a blank is no hex
    // digit and needs no split.
    const struct
    {
        QByteArray ansel;
        QByteArray win1252;
    } cases[] = {
        {"\xE2q", "q"}, // acute over q
        {"\xE2"
         "e",
         "\xE9"},
        {"\xE0"
         "A",
         "A"}, // hook above: never composes
        {"\xF1"
         "a\xFE"
         "b\xFF"
         "c",
         "abc"},
        {"\xE9"
         "C",
         "C"}, // caron composes with S only
        {"\xE2\xA5", "\xC6"}, // over a special character: Æ stays
        {"\xE8\xE2"
         "e",
         "\xE9"}, // two diacritics: the one next to the letter composes
        {"\xE2\xE8"
         "e",
         "\xEB"},
        {"ab\xE2", "ab"}, // nothing to sit on
        {"\xE2\xE3", ""},
        {"\xE2 e", " e"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConvertToWin1252(c.ansel, GedcomTable::Ansel), c.win1252)
            << c.ansel.toHex().toStdString();
}

// ---- the 8-bit tables

struct TableDeparture
{
    int byte;
    // Given as Unicode and turned into its Windows-1252 byte when compared, so it must be a
    // character that win1252 can express.
    char16_t becomes;
};

// The characters the tables give on purpose where the published mapping has no Windows-1252
// character, or where the program has always shown something else.
const std::vector<TableDeparture> &departuresOf(GedcomTable table)
{
    // The lists are static because the function returns a reference, which has to outlive the
    // call.
    static const std::vector<TableDeparture> cp437
        = {{0x9E, u'P'}, {0xED, u'Ø'}, {0xF9, u'•'}, {0xFF, u'*'}};
    static const std::vector<TableDeparture> cp850 = {{0xD5, u'i'}, {0xF2, u'–'}, {0xFF, u'*'}};
    static const std::vector<TableDeparture> cp863
        = {{0x8D, u'–'}, {0xED, u'Ø'}, {0xF9, u'•'}, {0xFF, u'*'}};
    // The order of entries is free, since the comparison walks the whole list for every byte.
    static const std::vector<TableDeparture> mac
        = {{0xA1, u'*'}, {0xCA, u' '}, {0xDA, u'/'}, {0xDB, u'¤'}, {0xE1, u'*'},
           {0xF5, u'i'}, {0xFD, u'¨'}, {0xD6, u'*'}, {0xF8, u'*'}};
    switch (table) {
    case GedcomTable::Ibm850:
        return cp850;
    case GedcomTable::Ibm863:
        return cp863;
    case GedcomTable::Macintosh:
        return mac;
    default:
        return cp437; // 437, 860 and 865 share theirs
    }
}

#ifdef KINSHEET_HAVE_ICONV
// What the system converter makes of one byte; '*' when Windows-1252 has no such character.
int systemConversion(const char *codePage, unsigned char b)
{
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open("WINDOWS-1252", codePage);
    // Minus one cannot be confused with a converted byte, which is 0 to 255, or with the star; the
    // caller's test for a missing converter relies on that.
    if (cd == iconv_t(-1))
        return -1;
    char in[1] = {char(b)};
    char out[4] = {};
    // iconv advances the pointers and counts down the sizes it is given, so it gets copies and the
    // start of the output stays reachable through the array.
    char *src = in, *dst = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &src, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // Success means exactly one byte written, which takes outLeft from 4 to 3. An error or any
    // other length counts as a missing character. The cast keeps bytes from 0x80 up from turning
    // negative.
    return r == size_t(-1) || outLeft != sizeof out - 1 ? '*' : static_cast<unsigned char>(out[0]);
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
        // This probe asks only whether the converter opens; a byte it cannot convert gives a star,
        // which is not negative. GTEST_SKIP returns from the test, so the tables listed after a
        // missing one are not compared either.
        if (systemConversion(t.name, 0x80) < 0)
            GTEST_SKIP() << "the system converter lacks " << t.name;
        const auto &departures = departuresOf(t.table);
        for (int b = 0x80; b <= 0xFF; ++b) {
            int expected = systemConversion(t.name, static_cast<unsigned char>(b));
            // A listed departure overrides the system's answer. For IBM437, byte 9E is the peseta
            // sign, which Windows-1252 lacks, so the converter's star is replaced by P.
            for (const TableDeparture &d : departures) {
                if (d.byte == b)
                    expected = win1252(d.becomes);
            }
            // Without the cast a byte such as FC would be -4 where char is signed and never equal
            // the expected 252.
            EXPECT_EQ(static_cast<unsigned char>(ConvertToWin1252(bytes({b}), t.table)[0]),
                      expected)
                << t.name << " " << std::hex << b;
        }
    }
#endif
}

TEST(GedcomCharsets, CodePageTablesByHand)
{
    // These expectations need no system converter. Several bytes recur under different tables to
    // catch a mix-up: 9E is P in 437 and 860 but Û in 863, and 9B is ø in both 850 and 865.
    const struct
    {
        GedcomTable table;
        int byte;
        char16_t becomes;
    } cases[] = {
        {GedcomTable::Ibm437, 0x81, u'ü'},    {GedcomTable::Ibm437, 0x9E, u'P'},
        {GedcomTable::Ibm437, 0x9F, u'ƒ'},    {GedcomTable::Ibm437, 0xB0, u'*'},
        {GedcomTable::Ibm437, 0xE1, u'ß'},    {GedcomTable::Ibm437, 0xE0, u'*'},
        {GedcomTable::Ibm437, 0xED, u'Ø'},    {GedcomTable::Ibm437, 0xF9, u'•'},
        {GedcomTable::Ibm437, 0xFF, u'*'},    {GedcomTable::Ibm850, 0x9B, u'ø'},
        {GedcomTable::Ibm850, 0xD5, u'i'},    {GedcomTable::Ibm850, 0xF2, u'–'},
        {GedcomTable::Ibm850, 0xB5, u'Á'},    {GedcomTable::Ibm850, 0xED, u'Ý'},
        {GedcomTable::Ibm860, 0x84, u'ã'},    {GedcomTable::Ibm860, 0x9E, u'P'},
        {GedcomTable::Ibm863, 0x84, u'Â'},    {GedcomTable::Ibm863, 0x8D, u'–'},
        {GedcomTable::Ibm863, 0x9E, u'Û'},    {GedcomTable::Ibm865, 0x9B, u'ø'},
        {GedcomTable::Ibm865, 0x9D, u'Ø'},    {GedcomTable::Ibm865, 0xAF, u'¤'},
        {GedcomTable::Macintosh, 0x8E, u'é'}, {GedcomTable::Macintosh, 0xA5, u'•'},
        {GedcomTable::Macintosh, 0xA1, u'*'}, {GedcomTable::Macintosh, 0xCA, u' '},
        {GedcomTable::Macintosh, 0xD0, u'–'}, {GedcomTable::Macintosh, 0xDA, u'/'},
        {GedcomTable::Macintosh, 0xDB, u'¤'}, {GedcomTable::Macintosh, 0xF0, u'*'},
        {GedcomTable::Macintosh, 0xF5, u'i'}, {GedcomTable::Macintosh, 0xFD, u'¨'},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ConvertToWin1252(bytes({c.byte}), c.table), bytes({win1252(c.becomes)}))
            << int(c.table) << " " << std::hex << c.byte;
    }
}

TEST(GedcomCharsets, BytesBelow0x80NeverChange)
{
    // All 128 values, with the null and the control characters, so a converter that stopped at a
    // null would fail here.
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b)
        ascii.append(char(b));
    for (const GedcomTable table : {GedcomTable::None, GedcomTable::Ansel, GedcomTable::Macintosh,
                                    GedcomTable::Ibm437, GedcomTable::Ibm850, GedcomTable::Ibm860,
                                    GedcomTable::Ibm863, GedcomTable::Ibm865, GedcomTable::Utf8}) {
        EXPECT_EQ(ConvertToWin1252(ascii, table), ascii) << int(table);
        // Pure ASCII needs no conversion under whichever table is chosen, UTF-8 included.
        EXPECT_FALSE(NeedsConversion(ascii, table));
    }
    // Without a table the high bytes pass through as well, being taken as Windows-1252 already.
    EXPECT_EQ(ConvertToWin1252("\x80\xE9", GedcomTable::None), "\x80\xE9");
}

// ---- choosing a table

TEST(GedcomCharsets, HeadCharChoosesTheTable)
{
    // Case and a trailing blank do not matter, as "ascii" and "Ansel " show. The first flag is set
    // only for IBMPC and ASCII. The second is false for values that are not recognised; those
    // still get table None, and starting with IBM is not enough to be taken for IBMPC.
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
    // An index outside 0 to 4, on either side, falls back to 437, the same as index 0.
    EXPECT_EQ(IbmCodePageTable(5), GedcomTable::Ibm437);
    EXPECT_EQ(IbmCodePageTable(-1), GedcomTable::Ibm437);
}

// ---- UTF-8 and UTF-16

TEST(GedcomCharsets, Win1252OfCodePoints)
{
    EXPECT_EQ(Win1252FromCodePoint(U'A'), 'A');
    EXPECT_EQ(Win1252FromCodePoint(0xE9), 0xE9);
    EXPECT_EQ(Win1252FromCodePoint(0x20AC), 0x80);
    EXPECT_EQ(Win1252FromCodePoint(0x0178), 0x9F);
    // Windows-1252 assigns no character to these five bytes, so the code points of the same number
    // map to themselves and survive a conversion.
    for (const char32_t undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Win1252FromCodePoint(undefined), unsigned(undefined));
    // The first three are control characters whose byte value already stands for something else:
    // byte 80 is the euro sign, so letting U+0080 through would change its meaning.
    for (const char32_t other : {0x80, 0x85, 0x9F, 0x100, 0x3A9, 0xFFFD, 0x1F600})
        EXPECT_EQ(Win1252FromCodePoint(other), kNotInWin1252) << std::hex << unsigned(other);
}

TEST(GedcomCharsets, Utf8Sequences)
{
    // A malformed sequence yields one BF in all, not one for each of its bytes, and the byte that
    // broke it is read afresh: E2 82 41 gives BF 41. For the same reason a line feed after a lone
    // C3 survives, so the line still ends. FE and FF can start nothing and count separately.
    const struct
    {
        QByteArray utf8;
        QByteArray win1252;
    } cases[] = {
        {"Ren\xC3\xA9", "Ren\xE9"},
        {"\xE2\x82\xAC", "\x80"},
        {"\xC5\xA0\xC5\xBD", "\x8A\x8E"},
        {"\xC2\x81\xC2\x9D", "\x81\x9D"},
        {"\xC2\x80", "\xBF"}, // a control character, not the euro sign
        {"\xCE\xA9", "\xBF"},
        {"\xF0\x9F\x98\x80!", "\xBF!"},
        {"\x80"
         "a",
         "\xBF"
         "a"}, // a stray continuation byte
        {"\xC3"
         "A",
         "\xBF"
         "A"}, // cut short
        {"\xE2\x82"
         "A",
         "\xBF"
         "A"},
        {"\xC3", "\xBF"},
        {"\xC0\xAE", "\xBF"}, // overlong
        {"\xE0\x80\x8A", "\xBF"}, // overlong line feed
        {"\xED\xA0\x80", "\xBF"}, // a surrogate
        {"\xF4\x90\x80\x80", "\xBF"}, // beyond Unicode
        {"\xF8\x88\x80\x80\x80"
         "a",
         "\xBF"
         "a"},
        {"\xFE\xFF", "\xBF\xBF"},
        {"\xC3\n", "\xBF\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.utf8.toHex().toStdString());
        // Every chunk size up to the whole length puts the cuts in different places: the euro sign
        // E2 82 AC arrives as 1+1+1, as 2+1 and in one piece, with the same result each time.
        for (qsizetype chunk = 1; chunk <= c.utf8.size(); ++chunk)
            EXPECT_EQ(decodeAll(GedcomEncoding::Utf8, c.utf8, chunk), c.win1252) << chunk;
        // Converting in one call must agree with the stream decoder, broken sequences included.
        EXPECT_EQ(ConvertToWin1252(c.utf8, GedcomTable::Utf8), c.win1252);
    }
}

TEST(GedcomCharsets, Utf16Units)
{
    // Units 010A and 0A0D contain the bytes of line feed and carriage return without being line
    // ends, so each must become BF while the real CR and LF pass. In D83D D83D DE00 the first unit
    // stands alone and the other two pair up, which makes two marks.
    const struct
    {
        std::vector<char16_t> units;
        QByteArray win1252;
    } cases[] = {
        {{u'A', 0xE9, 0x20AC, 0x0081}, "A\xE9\x80\x81"},
        {{0x0080, 0x03A9}, "\xBF\xBF"},
        {{0xD83D, 0xDE00, u'x'},
         "\xBF"
         "x"}, // a pair is one character
        {{0xD83D, u'x'},
         "\xBF"
         "x"}, // a lone high surrogate
        {{0xDE00, u'x'},
         "\xBF"
         "x"},
        {{0xD83D, 0xD83D, 0xDE00}, "\xBF\xBF"},
        {{0x010A, 0x0A0D, u'\r', u'\n'}, "\xBF\xBF\r\n"},
        {{0xD83D}, "\xBF"},
    };
    for (const bool little : {true, false}) {
        for (const auto &c : cases) {
            QByteArray in;
            for (const char16_t u : c.units) {
                // Writes each unit in the byte order under test: 20AC becomes AC 20 in
                // little-endian and 20 AC in big-endian.
                in.append(char(little ? u & 0xFF : u >> 8));
                in.append(char(little ? u >> 8 : u & 0xFF));
            }
            SCOPED_TRACE(in.toHex().toStdString());
            const GedcomEncoding encoding
                = little ? GedcomEncoding::Utf16LE : GedcomEncoding::Utf16BE;
            // Odd sizes cut units in half and a size of two separates the halves of a surrogate
            // pair, so the decoder has to carry both kinds of remainder.
            for (qsizetype chunk = 1; chunk <= in.size(); ++chunk)
                EXPECT_EQ(decodeAll(encoding, in, chunk), c.win1252) << chunk;
        }
    }
    // An odd byte at the end is half a character.
    EXPECT_EQ(decodeAll(GedcomEncoding::Utf16LE, QByteArray("A\0B", 3), 3), "A\xBF");
}

TEST(GedcomCharsets, FirstBytesTellTheEncoding)
{
    using E = GedcomEncoding;
    // The number is how many leading bytes the byte order mark takes up, and the flag tells
    // whether there was one. Without a mark, UTF-16 is recognised from "0" and a blank with null
    // bytes between them, which takes four bytes: the two bytes 30 00 alone stay Bytes. Those
    // inputs are given an explicit length because QByteArray would otherwise end a literal at its
    // first null.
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
