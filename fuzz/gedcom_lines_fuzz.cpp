// libFuzzer target: any bytes read as a GEDCOM volume give lines within the reader's bounds, in
// every chunking, and every value converts through every table without growing.
#include "gedcom/gedcom_charsets.h"
#include "gedcom/gedcom_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace kinsheet;

constexpr GedcomTable kTables[] = {GedcomTable::None,   GedcomTable::Ansel,  GedcomTable::Macintosh,
                                   GedcomTable::Ibm437, GedcomTable::Ibm850, GedcomTable::Ibm860,
                                   GedcomTable::Ibm863, GedcomTable::Ibm865, GedcomTable::Utf8};

void readEveryLine(const QByteArray &bytes, qsizetype chunkSize)
{
    GedcomReader reader;
    reader.SetChunkSize(chunkSize);
    reader.OpenData(bytes);
    qint64 lines = 0;
    while (reader.ReadNextLine()) {
        const GedcomLine &line = reader.Line();
        if (line.Level < 0 || line.Level > kMaxGedcomLevel)
            std::abort();
        // A line keeps at most so many characters; a UTF-8 character counts once.
        const auto characters = [&line](const QByteArray &field) {
            qsizetype n = 0;
            for (const char c : field)
                n += !line.Utf8 || (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            return n;
        };
        if (characters(line.XRef) + characters(line.Tag) + characters(line.Value) > kMaxLineText)
            std::abort();
        if (reader.CurrentLine().size() > kMaxRawLine)
            std::abort();
        if (reader.Value().size() > line.Value.size())
            std::abort();
        // The header's character set changes how the values after it convert.
        if (line.Tag == "CHAR")
            reader.SetTable(ChooseCharset(reader.Value()).Table);
        ++lines;
    }
    if (reader.LinesRead() > bytes.size() || lines > reader.LinesRead())
        std::abort();
    // A line is logged for being cut and for null characters at most, or else for not parsing.
    if (reader.ErrorsFound() > 2 * reader.LinesRead())
        std::abort();
    if (reader.EndReason() != GedcomEnd::NoMoreVolumes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    readEveryLine(bytes, 64 * 1024);
    // A chunk size taken from the input moves every chunk boundary through the lines.
    readEveryLine(bytes, 1 + (size > 0 ? data[size - 1] % 16 : 0));

    for (const GedcomTable table : kTables) {
        // ANSEL composes, the others give one unit per byte.
        if (ConvertToUnicode(bytes, table).size() > bytes.size())
            std::abort();
    }
    for (const GedcomEncoding encoding :
         {GedcomEncoding::Utf8, GedcomEncoding::Utf16LE, GedcomEncoding::Utf16BE}) {
        GedcomStreamDecoder decoder(encoding);
        QByteArray out;
        decoder.Decode(bytes.constData(), bytes.size(), out);
        decoder.Finish(out);
        if (out.size() > 3 * bytes.size() + 3 || !QUtf8StringView(out).isValidUtf8())
            std::abort();
    }
    return 0;
}
