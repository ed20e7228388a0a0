// An import that filled the disk of the working database: the room it took given back, and the
// message with the room the whole import needs.
#include "gedcom_import.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "gedcom_import_state.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kinsheet {

namespace gedimport {

// The disk filled: the transaction and the room it took are given back, and the result says
// how much room the whole import would have needed, projected from the part that was read.
GedcomImportResult Importer::giveBackRoom(GedcomImportResult result, const QString &path)
{
    WorkingDatabase &db = m_ctx.Database;
    const qint64 written = db.FileBytes();
    const qint64 read = std::max<qint64>(1, m_reader.Position());
    const qint64 total = std::max(read, QFileInfo(path).size());
    result.RoomWritten = written;
    result.RoomNeeded = qint64(double(written) * double(total) / double(read));
    m_reader.Close();
    m_reader.ErrorLog().Close();
    if (db.InTransaction())
        db.Rollback();
    // The rolled-back pages are free but still part of the file; the tables were emptied for
    // the import, so the rebuilt file is small and the next import finds the room.
    db.Compact();
    db.ClearDiskFull();
    result.DiskFull = true;
    return result;
}

} // namespace gedimport

namespace {
constexpr int kNoRoomSlot = 68;
} // namespace

ImportRoomMessage ImportRoomMessageOf(const GedcomImportResult &result, const QString &folder,
                                      const MessageTables &tables)
{
    const auto megabytes = [](qint64 bytes) {
        return QString::number(std::max<qint64>(1, (bytes + (1 << 20) - 1) >> 20))
            + QStringLiteral(" MB");
    };
    const QString shownFolder = QDir::toNativeSeparators(folder);
    return {
        tables.MsgText(kNoRoomSlot),
        FormatMessage(tables.MsgWhy(kNoRoomSlot),
                      {shownFolder, megabytes(result.RoomWritten), megabytes(result.RoomNeeded)}),
        FormatMessage(tables.MsgDo(kNoRoomSlot), {megabytes(result.RoomNeeded), shownFolder})};
}

} // namespace kinsheet
