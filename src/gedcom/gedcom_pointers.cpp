// The record identifiers and pointers of a GEDCOM import in memory: interning, the key check of
// the pointer table and its key order.
#include "gedcom_pointers.h"

#include <algorithm>
#include <limits>

namespace kinsheet::gedimport {

QString CutToField(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    qsizetype n = length;
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n;
    return text.left(n);
}

PointerTable::PointerTable()
{
    m_tags.emplace_back();
}

namespace {

constexpr size_t kScannedTags = 16;

bool sameText(const char16_t *a, const QString &b, qsizetype length)
{
    return b.size() == length && std::equal(a, a + length, reinterpret_cast<const char16_t *>(b.utf16()));
}

} // namespace

PointerTable::TargetEntry::TargetEntry(quint32 tag, const QString &xref)
    : Tag(tag)
{
    if (xref.size() <= kShortXref) {
        Length = quint16(xref.size());
        std::copy_n(reinterpret_cast<const char16_t *>(xref.utf16()), xref.size(), Short.begin());
    } else {
        Long = xref;
    }
}

bool PointerTable::TargetEntry::is(quint32 tag, const QString &xref) const
{
    if (tag != Tag)
        return false;
    return Long.isEmpty() ? sameText(Short.data(), xref, Length) : Long == xref;
}

QString PointerTable::TargetEntry::xref() const
{
    return Long.isEmpty() ? QString(reinterpret_cast<const QChar *>(Short.data()), Length) : Long;
}

// A file has a handful of pointer tags, so the first few are found by looking at each in turn.
quint32 PointerTable::TagId(const QString &tag)
{
    if (tag.isEmpty())
        return 0;
    const size_t scanned = std::min(m_tags.size(), kScannedTags);
    for (size_t id = 1; id < scanned; ++id) {
        const QString &known = m_tags[id];
        if (sameText(reinterpret_cast<const char16_t *>(known.utf16()), tag, known.size()))
            return quint32(id);
    }
    if (m_tags.size() > kScannedTags) {
        const auto found = m_tagIds.constFind(tag);
        if (found != m_tagIds.constEnd())
            return *found;
    }
    const auto id = quint32(m_tags.size());
    m_tags.push_back(tag);
    if (id >= kScannedTags)
        m_tagIds.insert(tag, id);
    return id;
}

quint32 PointerTable::targetHash(quint32 tag, const QString &xref)
{
    // Seeded as Qt's own hashes are, so that a file cannot be made of identifiers that all meet.
    const quint64 h = (quint64(qHash(xref, QHashSeed::globalSeed())) ^ (quint64(tag) << 40)) * 0x9E3779B97F4A7C15ull;
    return quint32(h >> 32);
}

void PointerTable::growTargetSlots()
{
    std::vector<TargetSlot> slots(m_targetSlots.empty() ? 1024 : m_targetSlots.size() * 2);
    const size_t mask = slots.size() - 1;
    for (const TargetSlot &old : m_targetSlots) {
        if (old.Id == 0)
            continue;
        size_t i = old.Hash & mask;
        while (slots[i].Id != 0)
            i = (i + 1) & mask;
        slots[i] = old;
    }
    m_targetSlots = std::move(slots);
}

quint32 PointerTable::Target(const QString &tag, const QString &xref)
{
    const quint32 tagId = TagId(tag);
    const quint32 hash = targetHash(tagId, xref);
    if ((m_targets.size() + 1) * 2 > m_targetSlots.size())
        growTargetSlots();
    const size_t mask = m_targetSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        TargetSlot &slot = m_targetSlots[i];
        if (slot.Id == 0) {
            const auto id = quint32(m_targets.size());
            m_targets.emplace_back(tagId, xref);
            slot = {hash, id + 1};
            return id;
        }
        if (slot.Hash == hash) {
            const TargetEntry &entry = m_targets[slot.Id - 1];
            if (entry.is(tagId, xref))
                return slot.Id - 1;
        }
    }
}

// Within one record the order only grows, so a pointer clashes only with those of an owner that
// came before: the runs clear every pointer of an owner code seen for the first time, and every
// further one of the latest owner code while its orders grow. Anything else is looked up in the
// set of all keys, which is made the first time it is needed.
bool PointerTable::clashes(const Row &row)
{
    if (m_runs.size() <= row.CodeTag)
        m_runs.resize(row.CodeTag + 1);
    OwnerRun &run = m_runs[row.CodeTag];
    bool clear = false;
    if (row.Code > run.LargestCode) {
        run = {row.Code, row.Code, row.Order, true};
        clear = true;
    } else if (run.Open && row.Code == run.Code && row.Order > run.LargestOrder) {
        run.LargestOrder = row.Order;
        clear = true;
    }
    if (!clear) {
        run.Open = false;
        if (!m_keysKept) {
            m_keysKept = true;
            m_keys.reserve(m_rows.size() * 2);
            for (const Row &r : m_rows) {
                if (r.CodeTag != 0 && r.Tag != 0)
                    m_keys.insert(keyOf(r));
            }
        }
        return !m_keys.insert(keyOf(row)).second;
    }
    if (m_keysKept)
        m_keys.insert(keyOf(row));
    return false;
}

bool PointerTable::Add(const QString &codeTag, qint64 code, const QString &tag, qint64 order,
                       const QString &xrefTag, const QString &xref)
{
    constexpr qint64 low = std::numeric_limits<qint32>::min();
    constexpr qint64 high = std::numeric_limits<qint32>::max();
    if (code < low || code > high || order < low || order > high)
        return false;
    Row row {qint32(code), qint32(order), 0, TagId(CutToField(codeTag, kPointerTagLength)),
             TagId(CutToField(tag, kPointerTagLength))};
    if (row.CodeTag != 0 && row.Tag != 0 && clashes(row))
        return false;
    row.Target
        = Target(CutToField(xrefTag, kPointerTagLength), CutToField(xref, kPointerXrefLength));
    m_rows.push_back(row);
    return true;
}

std::vector<quint32> PointerTable::KeyOrder() const
{
    // Tags ranked by their UTF-8 bytes, as the table's text keys compare.
    std::vector<quint32> byText(m_tags.size());
    for (quint32 i = 0; i < byText.size(); ++i)
        byText[i] = i;
    std::vector<QByteArray> utf8(m_tags.size());
    for (size_t i = 0; i < m_tags.size(); ++i)
        utf8[i] = m_tags[i].toUtf8();
    std::sort(byText.begin(), byText.end(),
              [&](quint32 a, quint32 b) { return utf8[a] < utf8[b]; });
    std::vector<quint32> rank(m_tags.size());
    for (quint32 i = 0; i < byText.size(); ++i)
        rank[byText[i]] = i;

    struct Keyed
    {
        quint64 Owner, Place;
        quint32 Index;
    };
    const auto biased = [](qint32 n) { return quint64(quint32(n) ^ 0x80000000u); };
    std::vector<Keyed> keyed(m_rows.size());
    for (quint32 i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        keyed[i] = {(quint64(rank[r.CodeTag]) << 32) | biased(r.Code),
                    (quint64(rank[r.Tag]) << 32) | biased(r.Order), i};
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.Owner != b.Owner)
            return a.Owner < b.Owner;
        if (a.Place != b.Place)
            return a.Place < b.Place;
        return a.Index < b.Index;
    });
    std::vector<quint32> order(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].Index;
    return order;
}

} // namespace kinsheet::gedimport
