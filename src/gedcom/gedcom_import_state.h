// The state of one GEDCOM import, shared by the files that make it up: the per-line processor,
// the records and notes it writes, and the passes after reading.
#pragma once

#include "gedcom_import.h"
#include "gedcom_pointers.h"
#include "gedcom_reader.h"
#include "grammar.h"
#include "working_db.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace kinsheet::gedimport {

inline constexpr int kMaxLevels = 21; // levels 0 to 20
inline constexpr int kCounterCount = 8; // FAM, INDI, OBJE, NOTE, REPO, SOUR, SUBN, SUBM
enum Counter { CntFam, CntIndi, CntObje, CntNote, CntRepo, CntSour, CntSubn, CntSubm };

// Values kept by record code. Codes are handed out one after another, so they are kept in a
// vector indexed from the first code kept; a code far from the others (a file that brings its
// own numbers) goes to a hash instead. The vector never holds more than twice as many places as
// there are codes, and a few thousand more, so memory stays in proportion to the codes kept.
template <class T>
class CodeMap
{
public:
    const T *find(qint64 code) const
    {
        if (const qint64 at = place(code); at >= 0 && at < qint64(m_present.size()))
            return m_present[size_t(at)] ? &m_dense[size_t(at)].Value : nullptr;
        const auto it = m_sparse.find(code);
        return it == m_sparse.end() ? nullptr : &it->second;
    }
    T *find(qint64 code) { return const_cast<T *>(std::as_const(*this).find(code)); }
    bool contains(qint64 code) const { return find(code) != nullptr; }
    T value(qint64 code) const
    {
        const T *v = find(code);
        return v ? *v : T();
    }
    T &operator[](qint64 code)
    {
        if (T *v = find(code))
            return *v;
        if (m_count == 0 && m_present.empty())
            m_base = code;
        ++m_count;
        const qint64 at = place(code);
        if (at >= 0 && at < 2 * qint64(m_count) + kSlack) {
            if (at >= qint64(m_present.size())) {
                m_present.resize(size_t(at) + 1);
                m_dense.resize(size_t(at) + 1);
            }
            m_present[size_t(at)] = true;
            return m_dense[size_t(at)].Value;
        }
        return m_sparse[code];
    }
    void erase(qint64 code)
    {
        if (const qint64 at = place(code); at >= 0 && at < qint64(m_present.size())) {
            if (m_present[size_t(at)]) {
                m_present[size_t(at)] = false;
                m_dense[size_t(at)].Value = T();
                --m_count;
            }
        } else {
            m_count -= m_sparse.erase(code);
        }
    }
    size_t size() const { return m_count; }
    // Every code with its value, in the order of the codes.
    template <class F>
    void forEach(F f) const
    {
        std::vector<qint64> sparse;
        sparse.reserve(m_sparse.size());
        for (const auto &entry : m_sparse)
            sparse.push_back(entry.first);
        std::sort(sparse.begin(), sparse.end());
        auto next = sparse.begin();
        for (size_t at = 0; at < m_present.size(); ++at) {
            if (!m_present[at])
                continue;
            const qint64 code = m_base + qint64(at);
            for (; next != sparse.end() && *next < code; ++next)
                f(*next, m_sparse.at(*next));
            f(code, m_dense[at].Value);
        }
        for (; next != sparse.end(); ++next)
            f(*next, m_sparse.at(*next));
    }

private:
    // The code's place in the vector; negative for a code before the first or too far away to
    // count.
    qint64 place(qint64 code) const
    {
        qint64 at = 0;
        return __builtin_sub_overflow(code, m_base, &at) ? -1 : at;
    }

    static constexpr qint64 kSlack = 4096;
    struct Cell
    {
        T Value {};
    };
    qint64 m_base = 0; // the code of the vector's first place
    std::vector<Cell> m_dense;
    std::vector<bool> m_present;
    std::unordered_map<qint64, T> m_sparse;
    size_t m_count = 0;
};

// A text for each of many codes, kept in large blocks instead of a string each: a text of
// Latin-1 characters takes a byte a character, any other two, and no string header or heap
// block of its own. A million people's descriptions take a quarter of the memory of strings.
class CodeTexts
{
public:
    void set(qint64 code, const QString &text)
    {
        const bool wide = std::any_of(text.cbegin(), text.cend(),
                                      [](QChar c) { return c.unicode() > 0xFF; });
        const size_t bytes = size_t(text.size()) * (wide ? 2 : 1);
        if (bytes > kLongest)
            throw std::bad_alloc(); // more than a reference can name: as if memory ran out
        const quint32 at = room(bytes);
        char *to = m_blocks[at >> kOffsetBits].get() + (at & kOffsetMask);
        if (wide)
            std::memcpy(to, text.constData(), bytes);
        else
            for (qsizetype i = 0; i < text.size(); ++i)
                to[i] = char(text[i].unicode());
        m_refs[code] = {at, quint32(text.size()) | (wide ? kWide : 0)};
    }
    // Null when the code has no text, which an empty text is not.
    std::optional<QString> find(qint64 code) const
    {
        const Ref *ref = m_refs.find(code);
        if (!ref)
            return std::nullopt;
        const char *at = m_blocks[ref->At >> kOffsetBits].get() + (ref->At & kOffsetMask);
        const auto length = qsizetype(ref->Length & ~kWide);
        if (ref->Length & kWide)
            return QString(reinterpret_cast<const QChar *>(at), length);
        return QString::fromLatin1(at, length);
    }
    QString value(qint64 code) const { return find(code).value_or(QString()); }

private:
    // A reference names its block and the place in it in 32 bits: 12 for the block, 20 for
    // the place, which is why a block holds a megabyte.
    static constexpr int kOffsetBits = 20;
    static constexpr quint32 kOffsetMask = (quint32(1) << kOffsetBits) - 1;
    static constexpr size_t kBlock = size_t(1) << kOffsetBits;
    static constexpr size_t kMostBlocks = size_t(1) << (32 - kOffsetBits);
    static constexpr quint32 kWide = quint32(1) << 31;
    static constexpr size_t kLongest = kWide - 1;
    quint32 room(size_t bytes)
    {
        const bool own = bytes >= kBlock; // a text as large as a block has one of its own
        // A place is always inside its block, so a block is never filled to its last byte.
        if (!own && m_filling && m_used + bytes < kBlock) {
            const auto at = quint32((m_last << kOffsetBits) | m_used);
            m_used += bytes;
            return at;
        }
        if (m_blocks.size() >= kMostBlocks)
            throw std::bad_alloc();
        m_blocks.push_back(std::make_unique<char[]>(own ? bytes : kBlock));
        const size_t block = m_blocks.size() - 1;
        if (!own) {
            m_filling = true;
            m_last = block;
            m_used = bytes;
        }
        return quint32(block << kOffsetBits);
    }
    struct Ref
    {
        quint32 At = 0; // block and place
        quint32 Length = 0; // in characters, with kWide for two bytes a character
    };
    CodeMap<Ref> m_refs;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    bool m_filling = false;
    size_t m_last = 0; // the block being filled, when there is one
    size_t m_used = 0;
};

// A set of link keys (type, person or family, child or marriage) in one flat open-addressed
// table: the import notes one for every link it makes and looks each up again.
class LinkKeySet
{
public:
    // False when the key is in the set already.
    bool insert(char type, qint64 persFam, qint64 childMarr)
    {
        if ((m_size + 1) * 2 > m_table.size())
            grow();
        Entry &e = m_table[slot(type, persFam, childMarr)];
        if (e.Used)
            return false;
        e = {persFam, childMarr, type, true};
        ++m_size;
        return true;
    }
    bool contains(char type, qint64 persFam, qint64 childMarr) const
    {
        return !m_table.empty() && m_table[slot(type, persFam, childMarr)].Used;
    }

private:
    struct Entry
    {
        qint64 PersFam = 0, ChildMarr = 0;
        char Type = 0;
        bool Used = false;
    };
    // The key's place, or the free place where it would go.
    size_t slot(char type, qint64 persFam, qint64 childMarr) const
    {
        const quint64 h = (quint64(persFam) * 0x9E3779B97F4A7C15ull) ^ (quint64(childMarr) * 0xC2B2AE3D27D4EB4Full)
            ^ quint64(uchar(type));
        const size_t mask = m_table.size() - 1;
        for (size_t i = size_t(h ^ (h >> 29)) & mask;; i = (i + 1) & mask) {
            const Entry &e = m_table[i];
            if (!e.Used || (e.Type == type && e.PersFam == persFam && e.ChildMarr == childMarr))
                return i;
        }
    }
    void grow()
    {
        std::vector<Entry> old = std::move(m_table);
        m_table.assign(old.empty() ? 1024 : old.size() * 2, Entry());
        for (const Entry &e : old)
            if (e.Used)
                m_table[slot(e.Type, e.PersFam, e.ChildMarr)] = e;
    }

    std::vector<Entry> m_table;
    size_t m_size = 0;
};

// The record lines go to: its tag, Code (0: none) and table; its field values are gathered
// and written once, when the record ends.
struct CurrentRecord
{
    QString Tag;
    qint64 Code = 0;
    WdbTable Table = WdbTable::People;
    qint64 Rowid = -1;
    QString Xref;
};

// A record has a few dozen fields at most, so they are looked up by a scan rather than a hash
// that would be made and freed for every record.
struct PendingValues
{
    WdbTable Table = WdbTable::People;
    qint64 Rowid = -1;
    FieldValues Values;
    bool Has(const QString &field) const { return find(field) != nullptr; }
    const FieldValue *Get(const QString &field) const
    {
        const NamedValue *v = find(field);
        return v ? &v->Value : nullptr;
    }
    void Set(const QString &field, FieldValue value)
    {
        if (NamedValue *v = find(field))
            v->Value = std::move(value);
        else
            Values.push_back({field, std::move(value)});
    }
    // Empties the values for the next record, keeping their storage.
    void Reset(WdbTable table = WdbTable::People)
    {
        Table = table;
        Rowid = -1;
        Values.clear();
    }

private:
    const NamedValue *find(const QString &field) const
    {
        for (const NamedValue &v : Values)
            if (v.Field.size() == field.size() && v.Field == field)
                return &v;
        return nullptr;
    }
    NamedValue *find(const QString &field)
    {
        return const_cast<NamedValue *>(std::as_const(*this).find(field));
    }
};

struct OpenNote
{
    bool Open = false;
    QString Id; // empty: a pointer that keeps no lines
    QString Kind; // NOTE, ADDR or PUBL
    QStringList Lines;
    QString Description;
    int Privacy = 0;
    bool Separate = false;
};

// The citation lines below a SOUR belong to; written when they end.
struct Citation
{
    qint64 Number = 0; // 0: none
    int Level = 0; // lines at this level or deeper belong to it
    QString RecordType, FieldName;
    qint64 RecordCode = 0;
    FieldValue Page, Quay;
};

// A citation row, written with the others once the cross-references have given it its source
// document and notes, so that each row is written once.
// A file may have a citation for every event of every person, so a row keeps numbers only: its
// field name is one of the import's field names, its page and notes are kept apart by the
// citation's place (Importer::m_citationPages and m_citationNotes).
struct CitationRow
{
    // Record codes, the import's own, fit 32 bits.
    qint32 RecordCode = 0;
    qint32 Document = -1; // -1: none
    quint32 Field = 0; // in Importer::m_citationFields
    qint16 Quay = 0;
    char RecordType = 'P';
    bool Written = true; // false: refused when it was made, and not written
    bool HasPage = false, HasQuay = false;
};

struct FieldMapRow
{
    QString RecType, Tag1, Tag2, Tag3, Field;
};

// A link the import makes. Its codes are the import's own record codes, which fit 32 bits; its
// row in Links follows from its place in the list (see Importer::m_linkRowids).
struct LinkRow
{
    qint32 PersFam, ChildMarr;
    qint32 Order; // orders are whole numbers; one beyond 32 bits is in Importer::m_largeLinkOrders
    char Type; // 'P' or 'F'
    bool Deleted = false;
    bool Definite = true;
    bool LargeOrder = false;
};

// The links made, found by their keys (type, person or family, child or marriage): a flat
// open-addressed table of the links' places in their list, which holds the keys itself, so that
// a table entry takes four bytes instead of a copy of the key.
class LinkIndex
{
public:
    bool contains(const std::vector<LinkRow> &links, char type, qint64 persFam,
                  qint64 childMarr) const
    {
        return !m_slots.empty() && m_slots[slot(links, type, persFam, childMarr)] != 0;
    }
    // Notes links[index], whose key is not noted yet.
    void insert(const std::vector<LinkRow> &links, size_t index)
    {
        if ((m_size + 1) * 2 > m_slots.size())
            grow(links);
        const LinkRow &l = links[index];
        m_slots[slot(links, l.Type, l.PersFam, l.ChildMarr)] = quint32(index + 1);
        ++m_size;
    }

private:
    static quint64 hash(char type, qint64 persFam, qint64 childMarr)
    {
        const quint64 h = (quint64(persFam) * 0x9E3779B97F4A7C15ull)
            ^ (quint64(childMarr) * 0xC2B2AE3D27D4EB4Full) ^ quint64(uchar(type));
        return h ^ (h >> 29);
    }
    // The key's place, or the free place where it would go.
    size_t slot(const std::vector<LinkRow> &links, char type, qint64 persFam,
                qint64 childMarr) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hash(type, persFam, childMarr)) & mask;; i = (i + 1) & mask) {
            if (m_slots[i] == 0)
                return i;
            const LinkRow &l = links[m_slots[i] - 1];
            if (l.Type == type && l.PersFam == persFam && l.ChildMarr == childMarr)
                return i;
        }
    }
    void grow(const std::vector<LinkRow> &links)
    {
        std::vector<quint32> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 1024 : old.size() * 2, 0);
        for (const quint32 n : old) {
            if (n == 0)
                continue;
            const LinkRow &l = links[n - 1];
            m_slots[slot(links, l.Type, l.PersFam, l.ChildMarr)] = n;
        }
    }

    std::vector<quint32> m_slots; // a link's place plus one; 0: free
    size_t m_size = 0;
};

class Importer final : public GrammarWalkHost
{
public:
    Importer(const GedcomImportContext &ctx, GedcomImportSettings settings)
        : m_ctx(ctx), m_settings(settings), m_reader(ctx.Volumes, ctx.Busy),
          m_gedcomDates(GedcomDateSettings(ctx.Display.Calendar))
    {
    }
    GedcomImportResult Run(const QString &path, const QString &errorLogPath);
    GedcomImportResult giveBackRoom(GedcomImportResult result, const QString &path);

    // GrammarWalkHost
    int currentLevel() const override;
    QByteArrayView currentTag() const override;
    void readNextLine() override;
    bool atEnd() const override;
    void processLine(const TGmrNode &node) override;
    void logError(const QString &text) override;
    int suppressionLevel() const override { return m_suppression; }
    void setSuppressionLevel(int level) override { m_suppression = level; }

private:
    // gedcom_import.cpp
    bool prepareOptions();
    QString tagText(const QByteArray &tag, const TGmrNode &node);
    void dispatch(int action, const QString &tag, const QString &value, int level);
    void markDead(const QString &parent);

    // gedcom_records.cpp
    bool prepareWriters();
    void loadFieldMap();
    void startRecord(const QString &tag, const QString &xref, const QString &value);
    void flushRecord();
    QString storedText(const QString &field) const;
    static QString codePrefix(qint64 code);
    void keepPersonDescription(qint64 code, const QString &description);
    std::optional<QString> personDescription(qint64 code) const;
    void pointer(const QString &tag, const QString &xref, const QString &pointerType, int action, int level);
    void insertPointerRow(const QString &codeTag, qint64 code, const QString &tag, const QString &xrefTag,
                          const QString &xref);
    // Tags are passed as braced lists of one to three tags, which costs no list of their own.
    using TagPath = std::initializer_list<QString>;
    QString fieldFor(RecordKind kind, TagPath tags) const;
    bool hasField(WdbTable table, const QString &field) const;
    void storeOrAdditional(RecordKind kind, TagPath tags, const QString &value, bool date);
    bool setField(const QString &field, FieldValue value, bool overwrite);
    bool setDateField(const QString &field, const QString &value);
    void setRecordText(WdbTable table, const QString &field, const QString &value);
    void storeInCurrentField(const QString &value);
    void additionalData(RecordKind kind, TagPath tags, const QString &value);
    void assertion(const QString &tag, const QString &value);
    void familyRect(const QString &value);
    void name(const QString &value);
    void nameDate(const QString &value);
    void insertAlias(const QString &firstNames, const QString &surname, const QString &date);
    void writePendingName();
    void namePiece(int piece, const QString &value);
    void storeNamePieces();
    void alternativeNames(const QString &value);
    std::optional<DateValue> parseDate(const QString &value);

    // gedcom_notes.cpp
    void openNote(const QString &tag, const QString &xref, const QString &kind, const QString &firstLine,
                  bool withLine);
    void linkNote();
    void addNoteLine(const QString &line);
    void continueNote(const QString &text);
    void noteLine(const QString &tag, const QString &xref, const QString &value, int level);
    void closeNote();
    void inlineSource(const QString &value, int action, int level);
    void createCitation(const QString &xref, int action, int level);
    void citationPage(const QString &value);
    void citationQuay(const QString &value);
    void flushCitation();

    // gedcom_passes.cpp
    void crossReferences();
    void storeCollection(const QString &ownerTag, qint64 owner, const QString &kind, const QStringList &lines,
                         const QString &description, int privacy);
    void addLink(char type, qint64 persFam, qint64 childMarr, double order, bool definite);
    // The largest order among the links of a person ('P') or family ('F'); 0 when it has none.
    double lastLinkOrder(char type, qint64 persFam);
    void checkIntegrity();
    // A person whose record gives no sex takes the one a family needs.
    void takeSex(qint64 person, bool male);
    void updateDescriptions();
    void writeCitations();
    void writeLinks();
    CitationRow *citation(qint64 number);

    const GedcomImportContext &m_ctx;
    GedcomImportSettings m_settings;
    GedcomReader m_reader;
    const DateSettings m_gedcomDates; // the tables GEDCOM dates are read with

    bool m_pseudoLine = false;
    bool m_checking = false; // the passes after reading: problems have no line of their own
    int m_lastLevel = -1;
    bool m_skippingJump = false;
    int m_suppression = kNoSuppression;
    bool m_dialogPrepared = false, m_cancelled = false, m_codePageChoice = false;
    bool m_emptyDatabase = false;
    QString m_source;
    bool m_fernhollow = false, m_professional = false;
    QStringList m_headerDetails, m_submitterLines;
    qint64 m_tagsProcessed = 0;
    std::array<QString, kMaxLevels> m_levelTags;
    QHash<QByteArray, QString> m_tagTexts;
    int m_level = 0;

    std::array<TNextCode, kCounterCount> m_counters{TNextCode(1), TNextCode(1), TNextCode(1), TNextCode(1),
                                                    TNextCode(1), TNextCode(1), TNextCode(1), TNextCode(1)};
    std::array<int, kCounterCount> m_newRecords{};
    qint64 m_nextCitation = 1;

    CurrentRecord m_record;
    PendingValues m_pending;
    qint64 m_orderCounter = 0;
    QString m_currentField;
    int m_lastPointerDefinite = -1;
    OpenNote m_note;
    Citation m_citation;
    QString m_pendingDescription;

    // Names with the last occurrence kept, and name pieces.
    bool m_hasPendingName = false;
    QString m_pendingFirst, m_pendingSurname, m_pendingAliasDate;
    qint64 m_aliasRowid = -1;
    std::array<QString, 5> m_pieces;
    std::array<bool, 5> m_pieceSet{};

    std::vector<FieldMapRow> m_fieldMap;
    QHash<int, QSet<QString>> m_tableFields; // WdbTable -> its field names
    QSet<QString> m_dateFields[2]; // People, Families
    QHash<QString, int> m_textWidths[2]; // People, Families: the width of each text field

    // What the passes need, kept while reading.
    RowInsert *m_temp3 = nullptr;
    PointerTable m_pointers; // the record identifiers and the pointers to them
    CodeMap<bool> m_male; // every person read, with the sex
    CodeMap<bool> m_sexGiven; // the people whose record gives their sex
    CodeMap<qint64> m_unsexedRows; // the rows of the others, should a family give them one
    CodeTexts m_personDescription; // see keepPersonDescription
    CodeMap<bool> m_wholeDescription; // the few kept with their code
    CodeTexts m_marriageText;
    CodeMap<qint64> m_documentRows, m_repositoryRows, m_familyRows;
    qint64 m_firstCitation = 1; // the number of m_citations[0]
    std::vector<CitationRow> m_citations;
    std::vector<QString> m_citationFields; // the field names of the citations, each once
    QHash<QString, quint32> m_citationFieldIds;
    CodeTexts m_citationPages, m_citationNotes; // by place in m_citations
    std::vector<LinkRow> m_links;
    // The largest rowid in Links before the import's links: m_links[i] goes to row
    // m_linkRowids + i + 1.
    qint64 m_linkRowids = 0;
    // The links made and those the table held before, and the largest order among each
    // person's ('P') or family's ('F') links.
    LinkIndex m_linkKeys;
    std::unordered_map<size_t, double> m_largeLinkOrders; // by place in m_links
    LinkKeySet m_existingLinks;
    // Made only when the second pass first adds a link, which a file whose pointers agree never
    // needs.
    std::array<CodeMap<double>, 2> m_lastLinkOrder;
    bool m_lastLinkOrderKept = false;
};

} // namespace kinsheet::gedimport
