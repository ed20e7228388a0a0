// Volumes are read in chunks into one buffer; UTF-8 and UTF-16 chunks are first decoded into a
// second one as well-formed UTF-8, so that splitting lines and parsing them always work on
// bytes in which a line end or blank is never part of another character. A
// line is copied once into a buffer of bounded size and its fields once out of it; nothing
// becomes a QString until the import asks for a value.
#include "gedcom_reader.h"

#include "base/busy_monitor.h"
#include "base/input_file.h"
#include "base/win1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cstring>

namespace kinsheet {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

const char *skipBlanks(const char *from, const char *to)
{
    // A run of blanks up to the end gives to itself, so callers test for "nothing left" by
    // comparing the result with the end.
    while (from < to && isBlank(*from))
        ++from;
    return from;
}

const char *findBlank(const char *from, const char *to)
{
    while (from < to && !isBlank(*from))
        ++from;
    return from;
}

// Gives to when there is no '@', by the same convention as findBlank. The test of the range comes
// first because memchr must not be handed an empty range with a null pointer or a negative length.
const char *findAt(const char *from, const char *to)
{
    const void *at = from < to ? std::memchr(from, '@', size_t(to - from)) : nullptr;
    return at ? static_cast<const char *>(at) : to;
}

// Reuses the buffer of to, so that reading lines allocates only while they grow.
void assignBytes(QByteArray &to, const char *from, const char *end)
{
    const qsizetype n = end - from;
    to.resize(n);
    if (n > 0)
        std::memcpy(to.data(), from, size_t(n));
}

// "@@" stands for one "@" in a value.
void assignUnescaped(QByteArray &to, const char *from, const char *end)
{
    // Without an '@' there is nothing to unescape, and the bytes are copied in one go.
    const char *at = findAt(from, end);
    if (at == end) {
        assignBytes(to, from, end);
        return;
    }
    // Unescaping can only shorten, so the input's length is room enough and the surplus is cut off
    // at the end. "a@@b" starts with 4 bytes and ends with 3.
    to.resize(end - from);
    char *dst = to.data();
    for (const char *p = from; p < end; ++p) {
        *dst++ = *p;
        // The second '@' of a pair is stepped over once the first is copied. A lone '@' stays, so
        // "@@@" becomes "@@".
        if (*p == '@' && p + 1 < end && p[1] == '@')
            ++p;
    }
    to.resize(dst - to.constData());
}

bool isContinuationTag(const char *tag, const char *end)
{
    if (end - tag != 4)
        return false;
    // Clearing bit 0x20 turns a lower-case ASCII letter into its capital, so "cont" and "Conc"
    // match too.
    const auto upper = [tag](int i) { return char(tag[i] & ~0x20); };
    return upper(0) == 'C' && upper(1) == 'O' && upper(2) == 'N'
        && (upper(3) == 'T' || upper(3) == 'C');
}

enum class LevelParse { Ok, NotAnInteger };

// A decimal integer with an optional sign, as the level before the first blank.
LevelParse parseLevel(const char *from, const char *to, int &level)
{
    bool negative = false;
    if (from < to && (*from == '-' || *from == '+')) {
        negative = *from == '-';
        ++from;
    }
    // An empty text or a sign on its own is no number.
    if (from == to)
        return LevelParse::NotAnInteger;
    qint64 value = 0;
    for (const char *p = from; p < to; ++p) {
        if (*p < '0' || *p > '9')
            return LevelParse::NotAnInteger;
        value = value * 10 + (*p - '0');
        // One more than INT_MAX is let through here because the sign is applied later and
        // -2147483648 is a valid int. Stopping at once beyond that also keeps a long run of digits
        // from overflowing value.
        if (value > qint64(INT_MAX) + 1)
            return LevelParse::NotAnInteger;
    }
    if (negative)
        value = -value;
    // Turns away +2147483648, which the loop had to admit. The level is written only after this
    // test, so a failure leaves the caller's value alone.
    if (value > INT_MAX || value < INT_MIN)
        return LevelParse::NotAnInteger;
    level = int(value);
    return LevelParse::Ok;
}

QString textOf(const char *from, qsizetype size, bool utf8)
{
    return utf8 ? QString::fromUtf8(from, size) : DecodeWin1252(from, size);
}

// Where a text starting at from ends when it is cut to limit characters; a UTF-8 character is
// counted by its lead byte, so that none is cut in half.
const char *cutToCharacters(const char *from, const char *to, qsizetype limit, bool utf8)
{
    if (to - from <= limit)
        return to;
    if (!utf8)
        return from + limit;
    qsizetype count = 0;
    for (const char *p = from; p < to; ++p) {
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80 && count++ == limit)
            return p;
    }
    return to;
}

} // namespace

QString GedcomLine::XRefText() const
{
    return textOf(XRef.constData(), XRef.size(), Utf8);
}

GedcomReader::GedcomReader(GedcomVolumePrompt *prompt, BusyMonitor *busy)
    : m_prompt(prompt)
    , m_busy(busy)
    , m_rawLine(kMaxRawLine, '\0')
{
}

GedcomReader::~GedcomReader()
{
    // Ends a progress display that is still shown, so the monitor has to outlive the reader.
    Close();
}

void GedcomReader::SetChunkSize(qsizetype bytes)
{
    // A chunk of zero bytes would make read() return 0, which fillWindow takes for the end of the
    // volume.
    m_chunkSize = std::max<qsizetype>(1, bytes);
}

QString GedcomReader::VolumePathFor(const QString &firstPath, int number)
{
    const QFileInfo first(firstPath);
    // The number in the extension is one behind the volume number and has at least two digits:
    // volume 1 of "tree.ged" is "tree.G00", volume 2 is "tree.G01". Only the last suffix is
    // replaced, so "a.b.ged" gives "a.b.G00".
    const QString extension = QStringLiteral(".G%1").arg(number - 1, 2, 10, QLatin1Char('0'));
    return QDir(first.path()).filePath(first.completeBaseName() + extension);
}

void GedcomReader::restart(const QString &firstPath)
{
    Close();
    m_firstPath = firstPath;
    m_volumePath.clear();
    m_volumeNumber = -1;
    m_linesRead = 0;
    m_end = GedcomEnd::None;
    m_table = GedcomTable::None;
    m_firstVolumeUtf16 = false;
    m_charactersLost = false;
    m_log.SetUtf8Lines(false);
    m_line = GedcomLine();
    m_rawLength = 0;
}

bool GedcomReader::OpenFirstVolume(const QString &path)
{
    restart(path);
    return openNextVolume();
}

void GedcomReader::OpenData(const QByteArray &bytes)
{
    // The empty first path marks reading from memory: when the bytes run out, openNextVolume ends
    // the reading instead of looking for a file.
    restart(QString());
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    // Set by hand, as openNextVolume is not used here, and before startVolume, which works out the
    // character-set warning only for volume 0.
    m_volumeNumber = 0;
    startVolume(std::move(buffer), QString());
}

void GedcomReader::Close()
{
    m_device.reset();
    m_deviceDone = true;
    // Equal pointers are an empty window. They must not go on pointing into a chunk of the closed
    // volume.
    m_next = m_stop = nullptr;
    endProgress();
}

bool GedcomReader::openNextVolume()
{
    m_device.reset();
    m_deviceDone = true;
    if (m_firstPath.isEmpty()) {
        setEnd(GedcomEnd::NoMoreVolumes);
        return false;
    }
    ++m_volumeNumber;
    // Built from the first path each time, so a folder the user gave for one volume is not carried
    // over to the next.
    const QFileInfo expected(m_volumeNumber == 0 ? m_firstPath
                                                 : VolumePathFor(m_firstPath, m_volumeNumber));
    const QString name = expected.fileName();
    QString folder = expected.absolutePath();
    for (;;) {
        const QString path = QDir(folder).filePath(name);
        if (openVolume(path))
            return true;
        // Volumes copied from other systems often carry their extension in lower case.
        if (m_volumeNumber > 0) {
            const QFileInfo candidate(path);
            // "tree.G00" is also tried as "tree.g00", which matters where file names are
            // case-sensitive.
            const QString lower
                = candidate.completeBaseName() + QLatin1Char('.') + candidate.suffix().toLower();
            if (openVolume(QDir(folder).filePath(lower)))
                return true;
        }
        if (!m_prompt)
            break;
        const std::optional<QString> answer
            = m_prompt->AskForVolumeFolder(name, QDir::toNativeSeparators(folder));
        if (!answer)
            break;
        // The loop tries the new folder at once, and the next question, if there is one, shows
        // this folder.
        folder = QDir::fromNativeSeparators(*answer);
    }
    setEnd(GedcomEnd::NoMoreVolumes);
    return false;
}

bool GedcomReader::openVolume(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo::exists(path)) {
        m_openError = QStringLiteral("%1: No such file or directory").arg(shown);
        return false;
    }
    auto file = std::make_unique<QFile>();
    QString why;
    if (!OpenInputFile(path, *file, &why)) {
        m_openError = why.isEmpty() ? shown : why;
        return false;
    }
    m_openError.clear();
    m_volumePath = path;
    startVolume(std::move(file), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    return true;
}

void GedcomReader::startVolume(std::unique_ptr<QIODevice> device, const QString &shownPath)
{
    m_device = std::move(device);
    const VolumeStart start = DetectVolumeStart(m_device->peek(4));
    if (start.Skip > 0)
        m_device->skip(start.Skip);
    m_decoder.Reset(start.Encoding);
    m_byteOrderMark = start.ByteOrderMark;
    m_deviceDone = false;
    m_next = m_stop = nullptr;
    m_pairedEnd = 0;
    m_position = start.Skip;

    if (m_volumeNumber == 0) {
        m_firstVolumeUtf16 = start.Encoding == GedcomEncoding::Utf16LE
            || start.Encoding == GedcomEncoding::Utf16BE;
    }
    m_log.SetUtf8Lines(linesAreUtf8());

    if (m_busy) {
        endProgress();
        const qint64 size = m_device->size();
        m_progressShift = 0;
        while ((size >> m_progressShift) > INT_MAX)
            ++m_progressShift;
        m_busy->BeginBusy(int(size >> m_progressShift),
                          QStringLiteral("Loading GEDCOM file ") + shownPath, true);
        m_progressShown = true;
    }
}

void GedcomReader::showProgress()
{
    if (m_busy && !m_busy->StepBusy(int(m_position >> m_progressShift)))
        setEnd(GedcomEnd::Aborted);
}

void GedcomReader::endProgress()
{
    // The flag allows one EndBusy for a BeginBusy, however often Close is called.
    if (m_progressShown && m_busy)
        m_busy->EndBusy();
    m_progressShown = false;
}

void GedcomReader::setEnd(GedcomEnd reason)
{
    // The first reason stays: an abort is not turned into NoMoreVolumes by what happens
    // afterwards.
    if (m_end == GedcomEnd::None)
        m_end = reason;
}

// Makes the next part of the volume the window [m_next, m_stop); false at the volume's end.
// An input error ends the volume as its end would.
bool GedcomReader::fillWindow()
{
    if (m_deviceDone || !m_device)
        return false;
    const bool decoding = m_decoder.Encoding() != GedcomEncoding::Bytes;
    m_chunk.resize(m_chunkSize);
    const qint64 got = m_device->read(m_chunk.data(), m_chunkSize);
    if (got <= 0) {
        m_deviceDone = true;
        if (!decoding)
            return false;
        m_decoded.resize(0);
        m_decoder.Finish(m_decoded);
        m_charactersLost = m_charactersLost || m_decoder.Lost();
        m_next = m_decoded.constData();
        m_stop = m_next + m_decoded.size();
        return !m_decoded.isEmpty();
    }
    m_position += got;
    showProgress();
    if (decoding) {
        m_decoded.resize(0);
        m_decoder.Decode(m_chunk.constData(), got, m_decoded);
        m_charactersLost = m_charactersLost || m_decoder.Lost();
        m_next = m_decoded.constData();
        m_stop = m_next + m_decoded.size();
    } else {
        m_next = m_chunk.constData();
        m_stop = m_next + got;
    }
    return true;
}

void GedcomReader::appendToRawLine(const char *from, const char *to)
{
    qsizetype n = to - from;
    // With 4000 bytes held and 200 more coming, 96 are copied and the line is marked as cut. The
    // rest is dropped, but readRawLine still looks for the line's end in it.
    const qsizetype room = kMaxRawLine - m_rawLength;
    if (n > room) {
        n = room;
        m_rawLineCut = true;
    }
    if (n > 0) {
        std::memcpy(m_rawLine.data() + m_rawLength, from, size_t(n));
        m_rawLength += n;
    }
}

void GedcomReader::removeNullCharacters()
{
    char *begin = m_rawLine.data();
    m_rawLength = std::remove(begin, begin + m_rawLength, '\0') - begin;
}

// A line ends at CR, LF, CR LF or LF CR; the second byte of a pair may come with the next
// chunk. False when the volume has no more bytes.
bool GedcomReader::readRawLine()
{
    // At the volume's end the last line stays the current one, for what is logged after it.
    const qsizetype previousLength = m_rawLength;
    m_rawLength = 0;
    m_rawLineCut = false;
    m_rawLineHasNull = false;
    bool any = false;
    for (;;) {
        if (m_next == m_stop) {
            if (!fillWindow())
                break;
            continue;
        }
        if (m_pairedEnd) {
            const char partner = m_pairedEnd;
            // Cleared before the comparison, because only the very next byte can complete a pair.
            // After CR, an LF is swallowed, while a second CR ends an empty line of its own.
            m_pairedEnd = 0;
            if (*m_next == partner) {
                ++m_next;
                continue;
            }
        }
        const char *p = m_next;
        for (; p < m_stop; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            // A single comparison passes over ordinary text; only control characters up to CR need
            // the closer look.
            if (c <= '\r') {
                if (c == '\n' || c == '\r')
                    break;
                if (c == 0)
                    m_rawLineHasNull = true;
            }
        }
        appendToRawLine(m_next, p);
        // Set for an empty line too, which tells it apart from the end of the volume.
        any = true;
        if (p < m_stop) {
            m_pairedEnd = *p == '\n' ? '\r' : '\n';
            m_next = p + 1;
            break;
        }
        // No line end in this window: the line goes on in the next one, and what was found is
        // already in m_rawLine.
        m_next = p;
    }
    if (!any) {
        // Nothing was appended, so the bytes of the previous line are still there and its length
        // is enough to bring it back.
        m_rawLength = previousLength;
        return false;
    }
    if (m_rawLineHasNull)
        removeNullCharacters();
    return true;
}

bool GedcomReader::ReadNextLine()
{
    for (;;) {
        // Tested at the top of each round, so an abort, a missing volume and SetEnd all leave by
        // this one way.
        if (m_end != GedcomEnd::None) {
            m_line.Level = -1;
            m_line.XRef.resize(0);
            m_line.XRefBeforeTag = false;
            m_line.Tag.resize(0);
            m_line.Value.resize(0);
            return false;
        }
        if (!readRawLine()) {
            // The result is not needed: on failure the end flag is set, and the next round returns
            // false.
            openNextVolume();
            continue;
        }
        // The flag may have been set while the line was being read; the line is then neither
        // counted nor parsed.
        if (m_end != GedcomEnd::None)
            continue;
        // Counts empty and faulty lines as well, so the number follows the lines of the file and
        // not those returned.
        ++m_linesRead;
        if (parseLine())
            return true;
    }
}

// Fills m_line from m_rawLine; false (after logging what was wrong) for a line that cannot be
// used, and quietly for an empty one.
bool GedcomReader::parseLine()
{
    const char *const e = m_rawLine.constData() + m_rawLength;
    const char *s = skipBlanks(m_rawLine.constData(), e);
    if (s == e)
        return false;

    const char *levelEnd = findBlank(s, e);
    if (levelEnd == e) {
        LogError(QString::fromLatin1(gedmsg::kNoLevel));
        return false;
    }
    int level = -1;
    if (parseLevel(s, levelEnd, level) != LevelParse::Ok) {
        LogError(QString::fromLatin1(gedmsg::kNotAnInteger)
                     .arg(textOf(s, levelEnd - s, linesAreUtf8())));
        return false;
    }
    if (level == 0)
        m_log.SetRecordLine(CurrentLine());
    if (level < 0 || level > kMaxGedcomLevel) {
        LogError(QString::fromLatin1(gedmsg::kLevelOutOfRange).arg(level));
        return false;
    }

    const bool utf8 = linesAreUtf8();
    const char *rest = skipBlanks(levelEnd, e);
    const char *restEnd = cutToCharacters(rest, e, kMaxLineText, utf8);
    const bool cut = m_rawLineCut || restEnd != e;

    m_line.Utf8 = utf8;
    m_line.XRef.resize(0);
    m_line.XRefBeforeTag = false;
    if (rest < restEnd && *rest == '@') {
        const char *at = findAt(rest + 1, restEnd);
        if (at == restEnd || at == rest + 1) {
            LogError(QString::fromLatin1(gedmsg::kBadReference));
            return false;
        }
        assignBytes(m_line.XRef, rest + 1, at);
        m_line.XRefBeforeTag = true;
        rest = skipBlanks(at + 1, restEnd);
    }

    const char *tagEnd = findBlank(rest, restEnd);
    assignBytes(m_line.Tag, rest, tagEnd);
    if (isContinuationTag(rest, tagEnd)) {
        // Continued text keeps its blanks: only the one blank after the tag separates.
        assignBytes(m_line.Value, tagEnd < restEnd ? tagEnd + 1 : restEnd, restEnd);
    } else {
        const char *value = skipBlanks(tagEnd, restEnd);
        if (restEnd - value > 2 && value[0] == '@' && value[1] != '@') {
            const char *at = findAt(value + 1, restEnd);
            if (at == restEnd) {
                LogError(QString::fromLatin1(gedmsg::kBadReference));
                return false;
            }
            assignBytes(m_line.XRef, value + 1, at);
            m_line.XRefBeforeTag = false;
            value = skipBlanks(at + 1, restEnd);
        }
        assignUnescaped(m_line.Value, value, restEnd);
    }
    m_line.Level = level;

    if (cut)
        LogError(QString::fromLatin1(gedmsg::kLineCut));
    if (m_rawLineHasNull)
        LogError(QString::fromLatin1(gedmsg::kNullCharacters));
    return true;
}

bool GedcomReader::linesAreUtf8() const
{
    return m_decoder.Encoding() != GedcomEncoding::Bytes || m_table == GedcomTable::Utf8;
}

void GedcomReader::SetTable(GedcomTable table)
{
    m_table = table;
    m_log.SetUtf8Lines(linesAreUtf8());
}

QString GedcomReader::ConvertValue(QByteArrayView value) const
{
    // A volume decoded from UTF-8 or UTF-16 is well-formed UTF-8, whatever its header says: the
    // byte-order mark is the surer sign.
    if (m_decoder.Encoding() != GedcomEncoding::Bytes)
        return QString::fromUtf8(value);
    return ConvertToUnicode(value, m_table, &m_charactersLost);
}

// Whether the lines of the chunk in hand hold a character the conversion table cannot keep, for
// the warning before their values are converted. Only whole lines are looked at, so that a
// sequence the chunk cuts is not taken for a broken one.
bool GedcomReader::chunkLosesCharacters() const
{
    if (m_decoder.Encoding() != GedcomEncoding::Bytes
        || (m_table != GedcomTable::Ansel && m_table != GedcomTable::Utf8) || !m_next)
        return false;
    const char *begin = m_chunk.constData();
    const char *end = m_stop;
    while (end > begin && end[-1] != '\n' && end[-1] != '\r')
        --end;
    bool lost = false;
    ConvertToUnicode(QByteArrayView(begin, end - begin), m_table, &lost);
    return lost;
}

QString GedcomReader::CharsetWarning() const
{
    m_charactersLost = m_charactersLost || chunkLosesCharacters();
    if (!m_charactersLost)
        return QString();
    QString name = QStringLiteral("UTF-8");
    if (m_firstVolumeUtf16)
        name = QStringLiteral("Unicode");
    else if (m_decoder.Encoding() == GedcomEncoding::Bytes && m_table == GedcomTable::Ansel)
        name = QStringLiteral("ANSEL");
    return QStringLiteral("This GEDCOM file uses the %1 character set. Any extended characters "
                          "outside of the Windows ANSI set will be lost.")
        .arg(name);
}

} // namespace kinsheet
