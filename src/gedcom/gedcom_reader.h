// The GEDCOM reader: a file split over volumes (.ged, .G00, .G01 ...) read as a stream of
// parsed lines (level, cross-reference identifier, tag, value), the conversion of values into
// Unicode, the import's end flag and counters, and its error log.
#pragma once

#include "gedcom/error_log.h"
#include "gedcom/gedcom_charsets.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

namespace kinsheet {

class BusyMonitor;

// The texts the reader logs for lines it cannot use.
namespace gedmsg {
constexpr const char *kNoLevel = "Couldn't find level number";
constexpr const char *kBadReference = "Couldn't parse reference";
constexpr const char *kNotAnInteger = "'%1' is not a valid integer value";
constexpr const char *kLevelOutOfRange = "Level %1 out of range";
constexpr const char *kLineCut = "Line too long: cut to 256 characters";
constexpr const char *kNullCharacters = "Null characters removed";
} // namespace gedmsg

// The deepest level a line may have; deeper lines are logged and skipped.
constexpr int kMaxGedcomLevel = 20;
// What a line keeps after its level: longer lines are cut there (and logged).
constexpr int kMaxLineText = 256;
// The most of one line that is held in memory; the rest of a longer line is passed over.
constexpr qsizetype kMaxRawLine = 4096;

// Asks where the next volume is when it is not where it was expected ("Next GEDCOM file
// required"). The reader asks again for as long as the file is not in the folder given.
class GedcomVolumePrompt
{
public:
    virtual ~GedcomVolumePrompt() = default;
    // fileName is the volume looked for, folder where it was looked for (native separators).
    // Returns the folder to look in next, or nothing when the user gives up.
    virtual std::optional<QString> AskForVolumeFolder(const QString &fileName,
                                                      const QString &folder)
        = 0;
};

// One parsed line. The fields are bytes as read: UTF-8 from a decoded UTF-8 or UTF-16 volume or
// a file declared UTF-8, Windows-1252 otherwise. Only the value goes through the file's
// conversion table (GedcomReader::ConvertValue), and only when the import takes it.
struct GedcomLine
{
    bool Utf8 = false; // the bytes are UTF-8
    int Level = -1; // -1: no line
    QByteArray XRef; // without its '@' characters
    bool XRefBeforeTag = false; // true: a record identifier; false: a pointer (or none)
    QByteArray Tag;
    QByteArray Value;

    QString TagText() const { return QString::fromLatin1(Tag); }
    QString XRefText() const;
};

// Why reading stopped.
enum class GedcomEnd : quint8 {
    None, // still reading
    Requested, // SetEnd: the trailer record, or an import dialog cancelled
    NoMoreVolumes, // a volume was missing and the user gave up (or no one could be asked)
    Aborted, // the abort button of the progress display
};

class GedcomReader
{
public:
    // Both may be null: without a prompt a missing volume ends reading, without a monitor no
    // progress is shown and nothing aborts.
    explicit GedcomReader(GedcomVolumePrompt *prompt = nullptr, BusyMonitor *busy = nullptr);
    ~GedcomReader();
    GedcomReader(const GedcomReader &) = delete;
    GedcomReader &operator=(const GedcomReader &) = delete;

    // Starts reading path as the first volume, asking for it when it is missing. Clears the
    // counters, the end flag and the conversion table. False when nothing can be read.
    bool OpenFirstVolume(const QString &path);
    // Reads bytes held in memory as the only volume.
    void OpenData(const QByteArray &bytes);
    // Closes the current volume and ends the progress display.
    void Close();

    // The next line that parses, opening further volumes as needed. Lines that do not parse are
    // logged and passed over. False, with Line().Level -1, once the end flag is set.
    bool ReadNextLine();
    const GedcomLine &Line() const { return m_line; }

    // The value as text: through the conversion table in a volume read byte by byte; a decoded
    // UTF-8 or UTF-16 volume is UTF-8 already.
    QString ConvertValue(QByteArrayView value) const;
    QString Value() const { return ConvertValue(m_line.Value); }
    void SetTable(GedcomTable table);
    GedcomTable Table() const { return m_table; }

    void SetEnd() { setEnd(GedcomEnd::Requested); }
    bool AtEnd() const { return m_end != GedcomEnd::None; }
    GedcomEnd EndReason() const { return m_end; }

    // The problems of the current line, under its record, for the error log.
    void LogError(const QString &message) { m_log.LogError(CurrentLine(), message); }
    void LogAdditionalData(const QString &text) { m_log.LogAdditionalData(text); }
    GedcomErrorLog &ErrorLog() { return m_log; }

    qint64 LinesRead() const { return m_linesRead; }
    int ErrorsFound() const { return m_log.ErrorsFound(); }
    // The raw text of the last line read (valid until the next line is read), and of the last
    // level-0 line.
    QByteArrayView CurrentLine() const { return {m_rawLine.constData(), m_rawLength}; }
    const QByteArray &RecordLine() const { return m_log.RecordLine(); }

    // The character-set warning for the import dialog: empty unless a character read so far
    // stood for nothing that can be kept (a broken UTF-8 or UTF-16 sequence, an unused ANSEL
    // position).
    QString CharsetWarning() const;
    // 0 for the file given, 1 for .G00 and so on; -1 before the first volume.
    int VolumeNumber() const { return m_volumeNumber; }
    const QString &VolumePath() const { return m_volumePath; }
    // Why the last volume that could not be opened could not, in the system's words.
    const QString &OpenError() const { return m_openError; }
    GedcomEncoding Encoding() const { return m_decoder.Encoding(); }
    bool HadByteOrderMark() const { return m_byteOrderMark; }
    // Bytes of the current volume read so far.
    qint64 Position() const { return m_position; }

    // The path of volume number (1 or more) of the file firstPath.
    static QString VolumePathFor(const QString &firstPath, int number);
    // The bytes read from a volume at a time; small sizes let tests split every sequence.
    void SetChunkSize(qsizetype bytes);

private:
    void restart(const QString &firstPath);
    bool openNextVolume();
    bool openVolume(const QString &path);
    void startVolume(std::unique_ptr<QIODevice> device, const QString &shownPath);
    bool fillWindow();
    bool readRawLine();
    void appendToRawLine(const char *from, const char *to);
    void removeNullCharacters();
    bool parseLine();
    bool linesAreUtf8() const;
    bool chunkLosesCharacters() const;
    void setEnd(GedcomEnd reason);
    void showProgress();
    void endProgress();

    GedcomVolumePrompt *m_prompt;
    BusyMonitor *m_busy;
    GedcomErrorLog m_log;

    QString m_firstPath; // empty when reading from memory
    QString m_volumePath;
    QString m_openError;
    int m_volumeNumber = -1;
    std::unique_ptr<QIODevice> m_device;
    GedcomStreamDecoder m_decoder;
    bool m_byteOrderMark = false;
    bool m_deviceDone = true;
    qint64 m_position = 0;
    int m_progressShift = 0; // positions are shifted to fit the monitor's range
    bool m_progressShown = false;

    QByteArray m_chunk; // bytes read from the volume
    QByteArray m_decoded; // the chunk in UTF-8, for UTF-8 and UTF-16 volumes
    qsizetype m_chunkSize = 64 * 1024;
    const char *m_next = nullptr; // the unread part of the current chunk
    const char *m_stop = nullptr;
    char m_pairedEnd = 0; // the line end that, coming next, completes a CR LF or LF CR pair

    QByteArray m_rawLine; // kMaxRawLine bytes, of which m_rawLength hold the line
    qsizetype m_rawLength = 0;
    bool m_rawLineCut = false;
    bool m_rawLineHasNull = false;
    GedcomLine m_line;

    GedcomTable m_table = GedcomTable::None;
    GedcomEnd m_end = GedcomEnd::None;
    qint64 m_linesRead = 0;
    bool m_firstVolumeUtf16 = false; // names the character set in the warning
    mutable bool m_charactersLost = false;
};

} // namespace kinsheet
