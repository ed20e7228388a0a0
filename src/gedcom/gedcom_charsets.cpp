// The code-page tables are written as the published Unicode mappings, so that a reader can
// compare every table with its published source; ANSEL's diacritics become Unicode combining
// marks, composed with their letter where Unicode has the letter precomposed.
#include "gedcom_charsets.h"

#include "base/win1252.h"

namespace kinsheet {

namespace {

// clang-format off
// IBM code page 437 (United States).
constexpr char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// IBM code page 850 (Latin 1).
constexpr char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// IBM code page 860 (Portuguese).
constexpr char16_t kCp860[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E3, 0x00E0, 0x00C1, 0x00E7,  // 80
    0x00EA, 0x00CA, 0x00E8, 0x00CD, 0x00D4, 0x00EC, 0x00C3, 0x00C2,  // 88
    0x00C9, 0x00C0, 0x00C8, 0x00F4, 0x00F5, 0x00F2, 0x00DA, 0x00F9,  // 90
    0x00CC, 0x00D5, 0x00DC, 0x00A2, 0x00A3, 0x00D9, 0x20A7, 0x00D3,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00D2, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// IBM code page 863 (Canadian French).
constexpr char16_t kCp863[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00C2, 0x00E0, 0x00B6, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x2017, 0x00C0, 0x00A7,  // 88
    0x00C9, 0x00C8, 0x00CA, 0x00F4, 0x00CB, 0x00CF, 0x00FB, 0x00F9,  // 90
    0x00A4, 0x00D4, 0x00DC, 0x00A2, 0x00A3, 0x00D9, 0x00DB, 0x0192,  // 98
    0x00A6, 0x00B4, 0x00F3, 0x00FA, 0x00A8, 0x00B8, 0x00B3, 0x00AF,  // A0
    0x00CE, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00BE, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// IBM code page 865 (Nordic).
constexpr char16_t kCp865[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00A4,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Mac OS Roman.
constexpr char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};
// clang-format on

// ANSEL's special characters, and its diacritics (0xE0-0xFF) as combining marks. The unused
// positions are '*'; the three unused diacritics are 0 and dropped.
// clang-format off
constexpr char16_t kAnsel[128] = {
    u'*', u'*', u'*', u'*', u'*', u'*', u'*', u'*',  // 80
    u'*', u'*', u'*', u'*', u'*', u'*', u'*', u'*',  // 88
    u'*', u'*', u'*', u'*', u'*', u'*', u'*', u'*',  // 90
    u'*', u'*', u'*', u'*', u'*', u'*', u'*', u'*',  // 98
    u'*',   0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,  // A0: -  Ł  Ø  Đ  Þ  Æ  Œ  ʹ
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, u'*',    // A8: ·  ♭  ®  ±  Ơ  Ư  ʼ  -
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0: ʻ  ł  ø  đ  þ  æ  œ  ʺ
    0x0131, 0x00A3, 0x00F0, u'*',   0x01A1, 0x01B0, u'*',   u'*',    // B8: ı  £  ð  -  ơ  ư  -  -
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, u'*',    // C0: °  ℓ  ℗  ©  ♯  ¿  ¡  -
    u'*', u'*', u'*', u'*', u'*', u'*', u'*', 0x00DF,                // C8: -  -  -  -  -  -  -  ß
    u'*', u'*', u'*', u'*', u'*', u'*', u'*', u'*',  // D0
    u'*', u'*', u'*', u'*', u'*', u'*', u'*', u'*',  // D8
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0: hook, grave, acute, circumflex, tilde, macron, breve, dot
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8: umlaut, caron, ring, ligature halves, high comma, double acute, candrabindu
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0: cedilla, hook right, dot below, double dot below, circle below, double underscore, underscore, hook left
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313, 0,       // F8: right cedilla, half circle below, double tilde halves, -, -, high comma centred, -
};
// clang-format on

constexpr CharTable toTable(const char16_t (&points)[128])
{
    CharTable table {};
    for (int i = 0; i < 128; ++i)
        table[i] = points[i];
    return table;
}

constexpr CharTable win1252Table()
{
    CharTable table {};
    for (int i = 0; i < 128; ++i)
        table[i] = i < 32 ? kWin1252High[i] : char16_t(0x80 + i);
    return table;
}

constexpr CharTable kWin1252Chars = win1252Table();
constexpr CharTable kCp437Chars = toTable(kCp437);
constexpr CharTable kCp850Chars = toTable(kCp850);
constexpr CharTable kCp860Chars = toTable(kCp860);
constexpr CharTable kCp863Chars = toTable(kCp863);
constexpr CharTable kCp865Chars = toTable(kCp865);
constexpr CharTable kMacChars = toTable(kMacRoman);
constexpr CharTable kAnselChars = toTable(kAnsel);

// Every table has all of its 128 entries written out.
static_assert(kCp437[127] == 0xA0 && kCp850[127] == 0xA0 && kCp860[127] == 0xA0
              && kCp863[127] == 0xA0 && kCp865[127] == 0xA0 && kMacRoman[127] == 0x02C7);
static_assert(kAnsel[0xCF - 0x80] == 0x00DF && kAnsel[0xFE - 0x80] == 0x0313);

char16_t anselChar(unsigned char b, bool &lost)
{
    if (b < 0x80)
        return b;
    const char16_t c = kAnselChars[b - 0x80];
    if (c == kMissingInTable)
        lost = true;
    return c;
}

void appendAnsel(QByteArrayView value, QString &out, bool &lost)
{
    const auto *src = reinterpret_cast<const unsigned char *>(value.data());
    const qsizetype n = value.size();
    QString letter;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = src[i];
        if (b < 0xE0) {
            out.append(QChar(anselChar(b, lost)));
            continue;
        }
        // A run of diacritics belongs to the character after it, the one nearest the letter
        // first; Unicode writes the marks after the letter in that order. A run at the end of
        // the value has no letter and is dropped.
        qsizetype base = i;
        while (base < n && src[base] >= 0xE0)
            ++base;
        if (base == n)
            break;
        letter.resize(0);
        letter.append(QChar(anselChar(src[base], lost)));
        for (qsizetype d = base - 1; d >= i; --d) {
            if (const char16_t mark = kAnselChars[src[d] - 0x80])
                letter.append(QChar(mark));
        }
        out.append(letter.normalized(QString::NormalizationForm_C));
        i = base;
    }
}

void appendThroughTable(QByteArrayView value, const CharTable &table, QString &out)
{
    const qsizetype start = out.size();
    out.resize(start + value.size());
    char16_t *dst = reinterpret_cast<char16_t *>(out.data()) + start;
    const auto *src = reinterpret_cast<const unsigned char *>(value.data());
    for (qsizetype i = 0; i < value.size(); ++i)
        dst[i] = src[i] < 0x80 ? char16_t(src[i]) : table[src[i] - 0x80];
}

bool hasHighByte(QByteArrayView value)
{
    for (const char c : value) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// The UTF-8 bytes of a code point (at most 0x10FFFF, no surrogate).
char *putUtf8(char32_t c, char *dst)
{
    if (c < 0x80) {
        *dst++ = char(c);
    } else if (c < 0x800) {
        *dst++ = char(0xC0 | (c >> 6));
        *dst++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *dst++ = char(0xE0 | (c >> 12));
        *dst++ = char(0x80 | ((c >> 6) & 0x3F));
        *dst++ = char(0x80 | (c & 0x3F));
    } else {
        *dst++ = char(0xF0 | (c >> 18));
        *dst++ = char(0x80 | ((c >> 12) & 0x3F));
        *dst++ = char(0x80 | ((c >> 6) & 0x3F));
        *dst++ = char(0x80 | (c & 0x3F));
    }
    return dst;
}

} // namespace

GedcomTable IbmCodePageTable(int optionIndex)
{
    constexpr GedcomTable pages[kIbmCodePageCount]
        = {GedcomTable::Ibm437, GedcomTable::Ibm850, GedcomTable::Ibm860, GedcomTable::Ibm863,
           GedcomTable::Ibm865};
    if (optionIndex < 0 || optionIndex >= kIbmCodePageCount)
        return pages[0];
    return pages[optionIndex];
}

CharsetChoice ChooseCharset(QStringView charValue)
{
    const QString name = charValue.trimmed().toString().toUpper();
    if (name == u"IBMPC" || name == u"ASCII")
        return {GedcomTable::None, true, true};
    if (name == u"ANSEL")
        return {GedcomTable::Ansel, false, true};
    if (name == u"MACINTOSH")
        return {GedcomTable::Macintosh, false, true};
    if (name == u"ANSI")
        return {GedcomTable::None, false, true};
    // A byte-order mark makes the reader decode the volume itself; without one the bytes of a
    // UTF-8 file (often declared UNICODE) are decoded value by value.
    if (name == u"UTF-8" || name == u"UNICODE")
        return {GedcomTable::Utf8, false, true};
    return {GedcomTable::None, false, false};
}

const CharTable &ConversionChars(GedcomTable table)
{
    switch (table) {
    case GedcomTable::Ansel:
        return kAnselChars;
    case GedcomTable::Macintosh:
        return kMacChars;
    case GedcomTable::Ibm437:
        return kCp437Chars;
    case GedcomTable::Ibm850:
        return kCp850Chars;
    case GedcomTable::Ibm860:
        return kCp860Chars;
    case GedcomTable::Ibm863:
        return kCp863Chars;
    case GedcomTable::Ibm865:
        return kCp865Chars;
    case GedcomTable::None:
    case GedcomTable::Utf8:
        break;
    }
    return kWin1252Chars;
}

bool NeedsConversion(QByteArrayView value, GedcomTable table)
{
    return table != GedcomTable::None && hasHighByte(value);
}

QString ConvertToUnicode(QByteArrayView value, GedcomTable table, bool *lost)
{
    if (!NeedsConversion(value, table))
        return DecodeWin1252(value.data(), value.size());
    bool missing = false;
    QString out;
    switch (table) {
    case GedcomTable::Ansel:
        out.reserve(value.size());
        appendAnsel(value, out, missing);
        break;
    case GedcomTable::Utf8: {
        GedcomStreamDecoder decoder(GedcomEncoding::Utf8);
        QByteArray utf8;
        decoder.Decode(value.data(), value.size(), utf8);
        decoder.Finish(utf8);
        missing = decoder.Lost();
        out = QString::fromUtf8(utf8);
        break;
    }
    default:
        appendThroughTable(value, ConversionChars(table), out);
        break;
    }
    if (lost && missing)
        *lost = true;
    return out;
}

VolumeStart DetectVolumeStart(QByteArrayView first)
{
    const auto at = [&first](qsizetype i) {
        return i < first.size() ? static_cast<unsigned char>(first[i]) : -1;
    };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        return {GedcomEncoding::Utf8, 3, true};
    if (at(0) == 0xFF && at(1) == 0xFE)
        return {GedcomEncoding::Utf16LE, 2, true};
    if (at(0) == 0xFE && at(1) == 0xFF)
        return {GedcomEncoding::Utf16BE, 2, true};
    // "0 HEAD" in UTF-16 has a zero byte beside each of its characters: the first two
    // characters show the byte order.
    const auto ascii = [](int b) { return b > 0 && b < 0x80; };
    if (ascii(at(0)) && at(1) == 0 && ascii(at(2)) && at(3) == 0)
        return {GedcomEncoding::Utf16LE, 0, false};
    if (at(0) == 0 && ascii(at(1)) && at(2) == 0 && ascii(at(3)))
        return {GedcomEncoding::Utf16BE, 0, false};
    return {};
}

GedcomStreamDecoder::GedcomStreamDecoder(GedcomEncoding encoding)
    : m_encoding(encoding)
{
}

void GedcomStreamDecoder::Reset(GedcomEncoding encoding)
{
    *this = GedcomStreamDecoder(encoding);
}

void GedcomStreamDecoder::Decode(const char *data, qsizetype size, QByteArray &out)
{
    if (m_encoding == GedcomEncoding::Bytes) {
        out.append(data, size);
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + 3 * size + 6);
    const auto *src = reinterpret_cast<const unsigned char *>(data);
    char *dst = out.data() + start;
    char *end = m_encoding == GedcomEncoding::Utf8 ? decodeUtf8(src, src + size, dst)
                                                   : decodeUtf16(src, src + size, dst);
    out.resize(end - out.constData());
}

void GedcomStreamDecoder::Finish(QByteArray &out)
{
    const bool lost = m_lost || m_needed > 0 || m_oddByte >= 0 || m_highSurrogate;
    if (m_needed > 0 || m_oddByte >= 0 || m_highSurrogate) {
        char bytes[4];
        out.append(bytes, replacement(bytes) - bytes);
    }
    Reset(m_encoding);
    m_lost = lost;
}

char *GedcomStreamDecoder::replacement(char *dst)
{
    m_lost = true;
    return putUtf8(kReplacementCharacter, dst);
}

char *GedcomStreamDecoder::decodeUtf8(const unsigned char *src, const unsigned char *end, char *dst)
{
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    while (src < end) {
        const unsigned char b = *src;
        if (m_needed > 0) {
            if ((b & 0xC0) == 0x80) {
                m_codePoint = (m_codePoint << 6) | (b & 0x3F);
                ++src;
                if (--m_needed == 0) {
                    // Overlong forms, surrogates and code points beyond Unicode are as
                    // malformed as any.
                    const bool wellFormed = m_codePoint >= smallest[m_length]
                        && m_codePoint <= 0x10FFFF
                        && (m_codePoint < 0xD800 || m_codePoint > 0xDFFF);
                    dst = wellFormed ? putUtf8(m_codePoint, dst) : replacement(dst);
                }
                continue;
            }
            // The sequence stops short; the byte that cut it is read on its own.
            dst = replacement(dst);
            m_needed = 0;
        }
        ++src;
        if (b < 0x80) {
            *dst++ = char(b);
        } else if (b < 0xC0 || b >= 0xFE) {
            dst = replacement(dst);
        } else {
            m_length = b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : b < 0xFC ? 5 : 6;
            m_needed = m_length - 1;
            m_codePoint = b & (0x7F >> m_length);
        }
    }
    return dst;
}

char *GedcomStreamDecoder::takeUnit(char16_t unit, char *dst)
{
    const bool high = QChar::isHighSurrogate(unit);
    const bool low = QChar::isLowSurrogate(unit);
    if (m_highSurrogate) {
        const char16_t first = m_highSurrogate;
        m_highSurrogate = 0;
        if (low)
            return putUtf8(QChar::surrogateToUcs4(first, unit), dst);
        // A lone high surrogate is one broken character; the unit after it is read on its own.
        dst = replacement(dst);
    }
    if (high) {
        m_highSurrogate = unit;
        return dst;
    }
    return low ? replacement(dst) : putUtf8(unit, dst);
}

char *GedcomStreamDecoder::decodeUtf16(const unsigned char *src, const unsigned char *end,
                                       char *dst)
{
    const bool little = m_encoding == GedcomEncoding::Utf16LE;
    if (m_oddByte >= 0 && src < end) {
        const unsigned first = unsigned(m_oddByte), second = *src++;
        m_oddByte = -1;
        dst = takeUnit(char16_t(little ? first | (second << 8) : (first << 8) | second), dst);
    }
    for (; end - src >= 2; src += 2) {
        const char16_t unit
            = little ? char16_t(src[0] | (src[1] << 8)) : char16_t((src[0] << 8) | src[1]);
        if (unit < 0x80 && !m_highSurrogate)
            *dst++ = char(unit);
        else
            dst = takeUnit(unit, dst);
    }
    if (src < end)
        m_oddByte = *src;
    return dst;
}

} // namespace kinsheet
