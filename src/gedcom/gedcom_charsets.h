// The character sets of GEDCOM files and their way into Unicode, the working character set:
// the 8-bit conversion tables (ANSEL with its combining diacritics, Macintosh, five IBM code
// pages), the decoding of UTF-8 and UTF-16 volumes, and what a HEAD CHAR value selects.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>

namespace kinsheet {

// How the values of a file are converted once its character set is known. Utf8 is for files
// that declare UTF-8 (or UNICODE) without a byte-order mark and so were read byte by byte.
enum class GedcomTable : quint8 {
    None,
    Ansel,
    Macintosh,
    Ibm437,
    Ibm850,
    Ibm860,
    Ibm863,
    Ibm865,
    Utf8,
};

// What a table gives for a byte that stands for no character of its set, and what a broken
// UTF-8 or UTF-16 sequence becomes.
constexpr char16_t kMissingInTable = u'*';
constexpr char16_t kReplacementCharacter = 0xFFFD;

// The IBM code pages in the order of the import option: 437, 850, 860, 863, 865. An index out of
// range gives the first.
constexpr int kIbmCodePageCount = 5;
GedcomTable IbmCodePageTable(int optionIndex);

// What the HEAD CHAR value chooses: a table, whether the import option's IBM code page applies
// instead (IBMPC and ASCII), and whether the value was recognised at all.
struct CharsetChoice
{
    GedcomTable Table = GedcomTable::None;
    bool CodePageChoice = false;
    bool Known = true; // false: logged as kInvalidCharacterSet
    bool operator==(const CharsetChoice &) const = default;
};
constexpr const char *kInvalidCharacterSet = "Invalid character set";
CharsetChoice ChooseCharset(QStringView charValue);

// The characters an 8-bit table gives for 0x80-0xFF. For ANSEL the entries of 0xE0-0xFF are the
// combining marks of its diacritics (0 for the three positions without one). None and Utf8 have
// no table of their own; they give Windows-1252.
using CharTable = std::array<char16_t, 128>;
const CharTable &ConversionChars(GedcomTable table);

// The text of a value read in the table's character set. Bytes below 0x80 never change (except
// inside a UTF-8 sequence, which they end). lost, when given, is set when a byte or sequence
// stood for no character and so could not be kept.
QString ConvertToUnicode(QByteArrayView value, GedcomTable table, bool *lost = nullptr);
// Whether converting differs from reading the bytes as Windows-1252 (the value has a byte of
// 0x80 or above and a table).
bool NeedsConversion(QByteArrayView value, GedcomTable table);

// How the bytes of a volume are read.
enum class GedcomEncoding : quint8 { Bytes, Utf8, Utf16LE, Utf16BE };

struct VolumeStart
{
    GedcomEncoding Encoding = GedcomEncoding::Bytes;
    int Skip = 0; // bytes of the byte-order mark
    bool ByteOrderMark = false;
    bool operator==(const VolumeStart &) const = default;
};
// Decides from the first bytes of a volume (four suffice): the byte-order marks of UTF-8,
// UTF-16LE and UTF-16BE, and UTF-16 without a mark, told by the zero bytes of "0 HEAD".
VolumeStart DetectVolumeStart(QByteArrayView firstBytes);

// Turns the bytes of a UTF-8 or UTF-16 volume into well-formed UTF-8, chunk by chunk: a
// sequence split between two chunks is completed by the next one. Malformed and truncated
// sequences and lone surrogates each give kReplacementCharacter, so a broken sequence never
// swallows a line end. For Bytes the bytes pass unchanged.
class GedcomStreamDecoder
{
public:
    explicit GedcomStreamDecoder(GedcomEncoding encoding = GedcomEncoding::Bytes);
    void Reset(GedcomEncoding encoding);
    GedcomEncoding Encoding() const { return m_encoding; }

    // Appends the decoded bytes; out grows by at most 3 * size + 6.
    void Decode(const char *data, qsizetype size, QByteArray &out);
    // The end of the stream: an unfinished sequence becomes kReplacementCharacter.
    void Finish(QByteArray &out);
    // Whether a broken sequence has been replaced since the last Reset.
    bool Lost() const { return m_lost; }

private:
    char *decodeUtf8(const unsigned char *src, const unsigned char *end, char *dst);
    char *decodeUtf16(const unsigned char *src, const unsigned char *end, char *dst);
    char *takeUnit(char16_t unit, char *dst);
    char *replacement(char *dst);

    GedcomEncoding m_encoding;
    char32_t m_codePoint = 0; // UTF-8: the bits gathered so far
    int m_needed = 0; // UTF-8: continuation bytes still to come
    int m_length = 0; // UTF-8: the length the lead byte announced
    int m_oddByte = -1; // UTF-16: the first byte of an unfinished unit
    char16_t m_highSurrogate = 0; // UTF-16: a high surrogate waiting for its partner
    bool m_lost = false;
};

} // namespace kinsheet
