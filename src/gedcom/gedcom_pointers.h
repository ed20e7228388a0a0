// The record identifiers and pointers of a GEDCOM import, held in memory while the file is read
// and resolved after it: each identifier is kept once, each pointer as a few numbers, keyed and
// ordered as the pointer table "Temp2" keys its rows (owner tag, owner code, tag, order).
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace kinsheet::gedimport {

// The widths of the pointer table's text fields: longer values are cut to them.
inline constexpr int kPointerTagLength = 15;
inline constexpr int kPointerXrefLength = 22;

// A list that grows a block at a time: what it holds is never copied as it grows, so a list of
// many millions needs no second copy of itself for a moment.
template<class T> class BlockList
{
public:
    void push_back(const T &value)
    {
        if ((m_size & kMask) == 0)
            m_blocks.push_back(std::make_unique<T[]>(kBlock));
        m_blocks.back()[m_size & kMask] = value;
        ++m_size;
    }
    const T &operator[](size_t index) const { return m_blocks[index >> kShift][index & kMask]; }
    size_t size() const { return m_size; }

private:
    static constexpr int kShift = 16;
    static constexpr size_t kBlock = size_t(1) << kShift;
    static constexpr size_t kMask = kBlock - 1;
    std::vector<std::unique_ptr<T[]>> m_blocks;
    size_t m_size = 0;
};

class PointerTable
{
public:
    // One pointer: the record (or citation) it belongs to, its tag, its place among the pointers
    // of that record and the identifier it names.
    struct Row
    {
        qint32 Code;
        qint32 Order;
        quint32 Target;
        quint32 CodeTag;
        quint32 Tag;
    };

    PointerTable();

    // The number of a tag, the same for equal tags; the empty tag is 0.
    quint32 TagId(const QString &tag);
    const QString &TagText(quint32 id) const { return m_tags[id]; }

    // The number of an identifier of a record type ("INDI" and "I1"), the same for equal pairs.
    // A record's Code is stored under it once the record is read, and its pointers find it there.
    quint32 Target(const QString &tag, const QString &xref);
    quint32 TargetTagId(quint32 target) const { return m_targets[target].Tag; }
    const QString &TargetTag(quint32 target) const { return m_tags[m_targets[target].Tag]; }
    QString TargetXref(quint32 target) const;
    // -1 while no record has the identifier.
    qint64 TargetCode(quint32 target) const { return m_targets[target].Code; }
    // The code of a record read: the import hands out codes from 1 to 2147483647 only.
    void SetTargetCode(quint32 target, qint64 code) { m_targets[target].Code = qint32(code); }

    // Notes a pointer, its tags and identifier cut to the table's widths. False, noting nothing,
    // when the numbers do not fit the table's integer fields or a pointer with the same owner
    // tag, owner code, tag and order is noted already; pointers with an empty owner tag or tag
    // never clash, as a null key never does.
    bool Add(const QString &codeTag, qint64 code, const QString &tag, qint64 order,
             const QString &xrefTag, const QString &xref);

    size_t size() const { return m_rows.size(); }
    const Row &row(size_t index) const { return m_rows[index]; }
    // The rows in key order: owner tag and tag by their UTF-8 bytes, the empty one first; rows
    // with equal keys in the order they were noted.
    std::vector<quint32> KeyOrder() const;

private:
    // The identifiers' texts are kept one after another in one array, each entry naming its
    // place there, so that an identifier costs its characters and a few numbers: a byte a
    // character for Latin-1 text, two (kWide) for any other.
    static constexpr quint32 kWide = quint32(1) << 31;
    struct TargetEntry
    {
        quint32 Tag;
        quint32 At; // in m_xrefText
        quint32 Length; // in characters, with kWide
        qint32 Code = -1; // record codes fit 32 bits (see SetTargetCode)
    };
    bool is(const TargetEntry &entry, quint32 tag, const QString &xref) const;
    // The identifiers are found through an open-addressed table of their hashes and numbers,
    // one probe touching a single small slot; there are as many identifiers as records.
    struct TargetSlot
    {
        quint32 Hash = 0;
        quint32 Id = 0; // the target's number plus one; 0: a free slot
    };
    static quint32 targetHash(quint32 tag, const QString &xref);
    void growTargetSlots();
    // The last owner code of one owner tag, and the largest order among its pointers, while
    // every pointer of that tag since the code first came has had that code.
    struct OwnerRun
    {
        qint64 LargestCode = INT64_MIN;
        qint32 Code = 0;
        qint32 LargestOrder = 0;
        bool Open = false;
    };
    struct RowKey
    {
        quint64 Owner, Place;
        bool operator==(const RowKey &) const = default;
    };
    struct RowKeyHash
    {
        size_t operator()(const RowKey &k) const
        {
            return std::hash<quint64>()(k.Owner * 0x9E3779B97F4A7C15ull ^ k.Place);
        }
    };
    static RowKey keyOf(const Row &row)
    {
        return {(quint64(row.CodeTag) << 32) | quint32(row.Code),
                (quint64(row.Tag) << 32) | quint32(row.Order)};
    }
    bool clashes(const Row &row);

    std::vector<QString> m_tags;
    QHash<QString, quint32> m_tagIds; // the tags after the first few, which are looked up in turn
    std::vector<TargetEntry> m_targets;
    std::vector<char> m_xrefText;
    std::vector<TargetSlot> m_targetSlots;
    BlockList<Row> m_rows;
    std::vector<OwnerRun> m_runs; // by owner tag
    // Every key, made only once a pointer comes that the runs cannot clear.
    std::unordered_set<RowKey, RowKeyHash> m_keys;
    bool m_keysKept = false;
};

// The text cut to at most length UTF-16 units, never between the halves of a pair, as the
// working database cuts a value for a text field.
QString CutToField(const QString &text, qsizetype length);

} // namespace kinsheet::gedimport
