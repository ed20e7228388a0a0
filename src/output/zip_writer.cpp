// The zip format written here: a local header before each entry's data, then the central
// directory and its end record. Sizes and checksums are known before a header is written, since
// each file is compressed in memory first.
#include "zip_writer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zlib.h>

#include <limits>

namespace kinsheet {

namespace {

// Packs whole files into one zip archive. WriteZipArchive reads, checksums and deflates one file
// at a time, writes its local header and data, and keeps a PackedEntry for the central directory
// that follows the last file. A running byte offset links the parts, so each byte of the archive
// must go through the local write helper. Output goes to a QSaveFile, and only the final commit
// puts it in place.
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint16 kVersionNeeded = 20; // deflate
constexpr quint16 kVersionMadeBy = (3 << 8) | 20; // Unix attributes, zip 2.0
constexpr quint16 kUtf8Names = 1 << 11;
constexpr quint16 kStored = 0, kDeflated = 8;
constexpr quint64 kZip32Limit = std::numeric_limits<quint32>::max();
constexpr qsizetype kMaxEntries = 0xFFFF;
// A file read into memory at once; pictures are limited to 1 GiB elsewhere as well.
constexpr qint64 kMaxEntryBytes = qint64(1) << 30;

void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// Low half first, whatever the machine's byte order: 0x04034b50 is written as 50 4B 03 04.
void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

// What the central directory needs once an entry's data is written. The data itself is not kept,
// so memory holds one file at a time.
struct PackedEntry
{
    QByteArray name;
    quint32 crc = 0;
    quint32 size = 0;
    quint32 packedSize = 0;
    quint16 method = kStored;
    quint16 dosTime = 0, dosDate = 0;
    quint32 offset = 0;
    quint32 permissions = 0644;
};

// MS-DOS time and date; times before 1980 cannot be written and become 1 January 1980.
void setDosTime(PackedEntry &e, const QDateTime &modified)
{
    QDateTime t = modified.isValid() ? modified.toLocalTime() : QDateTime::currentDateTime();
    if (t.date().year() < 1980)
        t = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    // The year has seven bits counted from 1980, so 2107 is the last that fits.
    if (t.date().year() > 2107)
        t = QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58));
    // Seconds are halved to fit five bits: 13:45:31 gives 26624 + 1440 + 15 = 28079, which reads
    // back as 13:45:30.
    e.dosTime
        = quint16((t.time().hour() << 11) | (t.time().minute() << 5) | (t.time().second() / 2));
    e.dosDate = quint16(((t.date().year() - 1980) << 9) | (t.date().month() << 5) | t.date().day());
}

// Raw deflate (no zlib header), as zip stores it; empty on failure.
bool deflateBytes(const QByteArray &in, QByteArray &out)
{
    z_stream z {};
    // The negative window size is what makes zlib leave out its own header and trailer.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete.
    out.resize(qsizetype(deflateBound(&z, uLong(in.size()))));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return status == Z_STREAM_END;
}

// The name's length is counted in UTF-8 bytes, not characters.
QByteArray localHeader(const PackedEntry &e)
{
    QByteArray h;
    put32(h, kLocalSignature);
    put16(h, kVersionNeeded);
    put16(h, kUtf8Names);
    put16(h, e.method);
    put16(h, e.dosTime);
    put16(h, e.dosDate);
    put32(h, e.crc);
    put32(h, e.packedSize);
    put32(h, e.size);
    put16(h, quint16(e.name.size()));
    put16(h, 0);
    h.append(e.name);
    return h;
}

// Repeats the local header's values, which must agree with it, and adds the attributes and the
// local header's offset.
QByteArray centralHeader(const PackedEntry &e)
{
    QByteArray h;
    put32(h, kCentralSignature);
    put16(h, kVersionMadeBy);
    put16(h, kVersionNeeded);
    put16(h, kUtf8Names);
    put16(h, e.method);
    put16(h, e.dosTime);
    put16(h, e.dosDate);
    put32(h, e.crc);
    put32(h, e.packedSize);
    put32(h, e.size);
    put16(h, quint16(e.name.size()));
    put16(h, 0); // extra field
    put16(h, 0); // comment
    put16(h, 0); // disk
    put16(h, 0); // internal attributes
    // Unix mode sits in the upper 16 bits: 0100000 | 0644 is 0x81A4, written as 0x81A40000.
    put32(h, (0100000u | e.permissions) << 16); // a regular file
    put32(h, e.offset);
    h.append(e.name);
    return h;
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

// A return before commit lets QSaveFile discard its temporary file.
bool WriteZipArchive(const QString &zipPath, const QList<ZipEntry> &entries, QString *error)
{
    if (entries.size() > kMaxEntries)
        return fail(error, QStringLiteral("Too many files for one zip archive."));
    QSaveFile out(zipPath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, out.errorString());
    std::vector<PackedEntry> written;
    quint64 offset = 0;
    // Counts the bytes as it writes them; the offsets in the headers depend on this count.
    auto write = [&](const QByteArray &bytes) {
        offset += quint64(bytes.size());
        return out.write(bytes) == bytes.size();
    };
    for (const ZipEntry &entry : entries) {
        QFile in(entry.SourcePath);
        if (!in.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("%1: %2").arg(entry.SourcePath, in.errorString()));
        // This limit also keeps the later casts to 32-bit sizes from losing digits.
        if (in.size() > kMaxEntryBytes)
            return fail(error, QStringLiteral("%1: the file is too large.").arg(entry.SourcePath));
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return fail(error, QStringLiteral("%1: %2").arg(entry.SourcePath, in.errorString()));
        PackedEntry e;
        e.name = entry.Name.toUtf8();
        if (e.name.isEmpty() || e.name.size() > 0xFFFF)
            return fail(error, QStringLiteral("%1: unusable name in the archive.").arg(entry.Name));
        const QFileInfo info(in);
        setDosTime(e, info.lastModified());
        e.size = quint32(bytes.size());
        // The checksum covers the original bytes, even when the packed ones are stored.
        e.crc = quint32(crc32(crc32(0, nullptr, 0),
                              reinterpret_cast<const Bytef *>(bytes.constData()),
                              uInt(bytes.size())));
        QByteArray packed;
        // Deflating must make the data smaller to be used. An empty file deflates to a few bytes,
        // so it is stored.
        const bool deflated = deflateBytes(bytes, packed) && packed.size() < bytes.size();
        e.method = deflated ? kDeflated : kStored;
        const QByteArray &data = deflated ? packed : bytes;
        e.packedSize = quint32(data.size());
        // Checked before the cast, since a larger offset would wrap around.
        if (offset > kZip32Limit)
            return fail(error, QStringLiteral("The files are too large for one zip archive."));
        e.offset = quint32(offset);
        if (!write(localHeader(e)) || !write(data))
            return fail(error, out.errorString());
        written.push_back(std::move(e));
    }
    const quint64 directoryStart = offset;
    for (const PackedEntry &e : written)
        if (!write(centralHeader(e)))
            return fail(error, out.errorString());
    // Directory start and size are both at most offset, so this one check covers the two casts
    // below. It also catches a last file that ran past the limit.
    if (offset > kZip32Limit)
        return fail(error, QStringLiteral("The files are too large for one zip archive."));
    QByteArray end;
    put32(end, kEndSignature);
    put16(end, 0);
    put16(end, 0);
    // The count appears twice: entries on this disk and entries in total, equal in a single-part
    // archive.
    put16(end, quint16(written.size()));
    put16(end, quint16(written.size()));
    put32(end, quint32(offset - directoryStart));
    put32(end, quint32(directoryStart));
    put16(end, 0);
    if (!write(end))
        return fail(error, out.errorString());
    if (!out.commit())
        return fail(error, out.errorString());
    return true;
}

} // namespace kinsheet
