// The record identifiers and pointers of a GEDCOM import in memory: interning, the key check of
// the pointer table and its key order.
#include "gedcom_pointers.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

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
    return b.size() == length
        && std::equal(a, a + length, reinterpret_cast<const char16_t *>(b.utf16()));
}

} // namespace

bool PointerTable::is(const TargetEntry &entry, quint32 tag, const QString &xref) const
{
    const qsizetype length = qsizetype(entry.Length & ~kWide);
    if (entry.Tag != tag || xref.size() != length)
        return false;
    const char *text = m_xrefText.data() + entry.At;
    if (entry.Length & kWide)
        return std::memcmp(text, xref.utf16(), size_t(length) * 2) == 0;
    const char16_t *u = reinterpret_cast<const char16_t *>(xref.utf16());
    for (qsizetype i = 0; i < length; ++i)
        if (u[i] != uchar(text[i]))
            return false;
    return true;
}

QString PointerTable::TargetXref(quint32 target) const
{
    const TargetEntry &t = m_targets[target];
    const qsizetype length = qsizetype(t.Length & ~kWide);
    const char *text = m_xrefText.data() + t.At;
    if (!(t.Length & kWide))
        return QString::fromLatin1(text, length);
    QString xref(length, Qt::Uninitialized);
    std::memcpy(xref.data(), text, size_t(length) * 2);
    return xref;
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
    const quint64 h = (quint64(qHash(xref, QHashSeed::globalSeed())) ^ (quint64(tag) << 40))
        * 0x9E3779B97F4A7C15ull;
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
            const auto *text = reinterpret_cast<const char16_t *>(xref.utf16());
            const bool wide
                = std::any_of(text, text + xref.size(), [](char16_t c) { return c > 0xFF; });
            const size_t bytes = size_t(xref.size()) * (wide ? 2 : 1);
            if (m_xrefText.size() + bytes > std::numeric_limits<quint32>::max())
                throw std::bad_alloc(); // beyond what the entries can name: as if memory ran out
            m_targets.push_back(
                {tagId, quint32(m_xrefText.size()), quint32(xref.size()) | (wide ? kWide : 0)});
            if (wide) {
                const char *bytesOf = reinterpret_cast<const char *>(text);
                m_xrefText.insert(m_xrefText.end(), bytesOf, bytesOf + bytes);
            } else {
                for (qsizetype k = 0; k < xref.size(); ++k)
                    m_xrefText.push_back(char(text[k]));
            }
            slot = {hash, id + 1};
            return id;
        }
        if (slot.Hash == hash) {
            const TargetEntry &entry = m_targets[slot.Id - 1];
            if (is(entry, tagId, xref))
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
            for (size_t n = 0; n < m_rows.size(); ++n) {
                const Row &r = m_rows[n];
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

    const auto biased = [](qint32 n) { return quint64(quint32(n) ^ 0x80000000u); };
    // The rows are sorted through their numbers alone, with the keys read from the rows: a copy
    // of the keys beside each number would take several times the memory of the numbers.
    const auto owner
        = [&](const Row &r) { return (quint64(rank[r.CodeTag]) << 32) | biased(r.Code); };
    const auto place = [&](const Row &r) { return (quint64(rank[r.Tag]) << 32) | biased(r.Order); };
    std::vector<quint32> order(m_rows.size());
    for (quint32 i = 0; i < order.size(); ++i)
        order[i] = i;
    // Rows with equal keys keep the order they were noted in, by their numbers; sorted in place,
    // without the buffer a stable sort takes.
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        const Row &x = m_rows[a], &y = m_rows[b];
        const quint64 ox = owner(x), oy = owner(y);
        if (ox != oy)
            return ox < oy;
        const quint64 px = place(x), py = place(y);
        return px != py ? px < py : a < b;
    });
    return order;
}

} // namespace kinsheet::gedimport
