// The metafile reader of the output tests.
#include "emf_playback.h"

#include <uemf_safe.h>

#include <map>
#include <set>

namespace kinsheet::test {

namespace {

// Plays a metafile held in memory from the first record to the last and stops at the first one
// that breaks the format. Each record is checked, then changes the object table, the selected
// objects or the text colour, and if its type is listed it is stored with a copy of that state.
// The methods of EmfDraw later decode the stored bytes on demand. Fields are fetched through read,
// which copies them out whatever their alignment and gives zeros when the range does not lie
// wholly within the bytes.
template<typename T> T read(const QByteArray &bytes, qsizetype offset)
{
    T value {};
    if (offset >= 0 && offset + qsizetype(sizeof value) <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// Decides which records end up in EmfPlayback::draws. A type left out here is still checked and
// counted in types, but drawsOf cannot find it.
const std::set<quint32> &listedTypes()
{
    static const std::set<quint32> types
        = {U_EMR_RECTANGLE,         U_EMR_ROUNDRECT,   U_EMR_ELLIPSE,       U_EMR_POLYLINE,
           U_EMR_POLYGON,           U_EMR_POLYBEZIER,  U_EMR_STROKEPATH,    U_EMR_FILLPATH,
           U_EMR_STROKEANDFILLPATH, U_EMR_EXTTEXTOUTW, U_EMR_STRETCHDIBITS, U_EMR_EXTSELECTCLIPRGN};
    return types;
}

} // namespace

QString EmfObject::face() const
{
    QString name;
    // A name that fills the whole array has no terminating zero, so the loop is bounded by the
    // array as well as by the zero.
    for (uint16_t unit : font.lfFaceName) {
        if (!unit)
            break;
        name += QChar(unit);
    }
    return name;
}

// QRect built from two points counts both corners as inside: left 10 and right 110 give right()
// 110 but width() 101. Compare edges rather than sizes.
QRect EmfDraw::box() const
{
    const auto r = read<U_RECTL>(record, sizeof(U_EMR));
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

QString EmfDraw::text() const
{
    const auto t = as<U_EMREXTTEXTOUTW>();
    QString s;
    // offString counts bytes from the start of the record, and each UTF-16 unit takes two.
    for (quint32 i = 0; i < t.emrtext.nChars; ++i)
        s += QChar(read<uint16_t>(record, qsizetype(t.emrtext.offString + 2 * i)));
    return s;
}

QList<quint32> EmfDraw::advances() const
{
    const auto t = as<U_EMREXTTEXTOUTW>();
    // The Dx offset follows the text parameters, after their rectangle unless there is none.
    qsizetype at = offsetof(U_EMREXTTEXTOUTW, emrtext) + sizeof(U_EMRTEXT);
    if (!(t.emrtext.fOptions & U_ETO_NO_RECT))
        at += sizeof(U_RECTL);
    // Also an offset from the start of the record; the advances are 32-bit values, hence the step
    // of four.
    const quint32 offDx = read<quint32>(record, at);
    QList<quint32> dx;
    for (quint32 i = 0; i < t.emrtext.nChars; ++i)
        dx << read<quint32>(record, qsizetype(offDx + 4 * i));
    return dx;
}

QPoint EmfDraw::reference() const
{
    const auto t = as<U_EMREXTTEXTOUTW>();
    return {t.emrtext.ptlReference.x, t.emrtext.ptlReference.y};
}

// The pointers lead into draws, so they hold only while this playback exists and its list is
// unchanged.
std::vector<const EmfDraw *> EmfPlayback::drawsOf(quint32 type) const
{
    std::vector<const EmfDraw *> found;
    for (const EmfDraw &d : draws)
        if (d.type == type)
            found.push_back(&d);
    return found;
}

EmfPlayback PlayEmf(const QByteArray &bytes)
{
    EmfPlayback play;
    // Keeps the first error and returns a copy of the playback, including what was read before the
    // failure.
    auto fail = [&play](const QString &why) {
        if (play.error.isEmpty())
            play.error = why;
        return play;
    };
    std::map<quint32, EmfObject> table;
    std::optional<EmfObject> pen, brush, font;
    quint32 textColour = 0;
    bool ended = false;
    qsizetype offset = 0;
    while (offset < bytes.size()) {
        const auto emr = read<U_EMR>(bytes, offset);
        const QString where = QStringLiteral("record %1 at %2").arg(play.types.size()).arg(offset);
        if (ended)
            return fail(where + QStringLiteral(" follows the end record"));
        // Eight bytes hold the type and size that start each record. Refusing smaller sizes also
        // keeps the loop moving, as a size of 0 would never advance offset. A tail of fewer than
        // eight bytes reads as zeros and fails here too.
        if (emr.nSize < 8 || emr.nSize % 4 || offset + qsizetype(emr.nSize) > bytes.size())
            return fail(where + QStringLiteral(" has the size %1").arg(emr.nSize));
        const QByteArray record = bytes.mid(offset, emr.nSize);
        // The library gets only a pointer, so the size had to be checked against the data first.
        if (!U_emf_record_safe(record.constData()))
            return fail(where + QStringLiteral(" (type %1) is malformed").arg(emr.iType));
        // Both sides must agree: true for the first record, false for later ones. It has to run
        // before push_back, which makes types non-empty.
        if (play.types.empty() != (emr.iType == U_EMR_HEADER))
            return fail(where + QStringLiteral(": the header must come first and only there"));
        play.types.push_back(emr.iType);
        offset += emr.nSize;

        auto handle = [&record] { return read<quint32>(record, sizeof(U_EMR)); };
        auto create = [&](const EmfObject &object) {
            const quint32 ih = handle();
            // Slot 0 belongs to the metafile itself, so with nHandles 3 the usable slots are 1 and
            // 2. A taken slot must be deleted before it is filled again.
            if (ih == 0 || ih >= play.header.nHandles || table.count(ih))
                return false;
            table[ih] = object;
            return true;
        };
        switch (emr.iType) {
        case U_EMR_HEADER:
            play.header = read<U_EMRHEADER>(record, 0);
            break;
        case U_EMR_EOF:
            ended = true;
            break;
        case U_EMR_EXTCREATEPEN: {
            EmfObject o;
            o.kind = EmfObject::Pen;
            const qsizetype at = offsetof(U_EMREXTCREATEPEN, elp);
            o.pen = read<U_EXTLOGPEN>(record, at);
            // The number of dash entries varies, so they are read from the record itself, four
            // bytes apart, and not from the fixed-size copy in o.pen.
            for (quint32 i = 0; i < o.pen.elpNumEntries; ++i)
                o.dashes << read<quint32>(record,
                                          at + offsetof(U_EXTLOGPEN, elpStyleEntry) + 4 * i);
            if (!create(o))
                return fail(where + QStringLiteral(": pen into a used or invalid slot"));
            break;
        }
        case U_EMR_CREATEBRUSHINDIRECT: {
            EmfObject o;
            o.kind = EmfObject::Brush;
            o.brush = read<U_EMRCREATEBRUSHINDIRECT>(record, 0).lb;
            if (!create(o))
                return fail(where + QStringLiteral(": brush into a used or invalid slot"));
            break;
        }
        case U_EMR_EXTCREATEFONTINDIRECTW: {
            EmfObject o;
            o.kind = EmfObject::Font;
            o.font = read<U_LOGFONT>(record, offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw));
            if (!create(o))
                return fail(where + QStringLiteral(": font into a used or invalid slot"));
            break;
        }
        case U_EMR_SELECTOBJECT: {
            // The two null stock handles are tested before the table, as they are never created in
            // it; other stock handles count as unknown. Selecting stores a copy of the object.
            const quint32 ih = handle();
            if (ih == U_NULL_PEN) {
                pen.reset();
            } else if (ih == U_NULL_BRUSH) {
                brush.reset();
            } else if (auto it = table.find(ih); it != table.end()) {
                (it->second.kind == EmfObject::Pen         ? pen
                     : it->second.kind == EmfObject::Brush ? brush
                                                           : font)
                    = it->second;
            } else {
                return fail(where + QStringLiteral(": selects the unknown object %1").arg(ih));
            }
            break;
        }
        // Frees the slot for reuse. A selected object stays in force after this, because the
        // selection is a copy.
        case U_EMR_DELETEOBJECT:
            if (!table.erase(handle()))
                return fail(where
                            + QStringLiteral(": deletes the unknown object %1").arg(handle()));
            break;
        case U_EMR_SETTEXTCOLOR:
            textColour = read<quint32>(record, sizeof(U_EMR));
            break;
        default:
            break;
        }
        // Runs after the switch, so the stored state includes the effect of all records up to this
        // one.
        if (listedTypes().count(emr.iType))
            play.draws.push_back({emr.iType, record, pen, brush, font, textColour});
    }
    // Empty input also ends here, since the loop never runs.
    if (!ended)
        return fail(QStringLiteral("there is no end record"));
    if (play.header.nBytes != quint32(bytes.size()))
        return fail(QStringLiteral("the header counts %1 bytes").arg(play.header.nBytes));
    // types has one entry per record, the header and end record included, as the header's count
    // must.
    if (play.header.nRecords != play.types.size())
        return fail(QStringLiteral("the header counts %1 records").arg(play.header.nRecords));
    return play;
}

} // namespace kinsheet::test
