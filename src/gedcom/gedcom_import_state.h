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
#include <array>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace kinsheet::gedimport {

inline constexpr int kMaxLevels = 21; // levels 0 to 20
inline constexpr int kCounterCount = 8; // FAM, INDI, OBJE, NOTE, REPO, SOUR, SUBN, SUBM
enum Counter { CntFam, CntIndi, CntObje, CntNote, CntRepo, CntSour, CntSubn, CntSubm };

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

struct PendingValues
{
    WdbTable Table = WdbTable::People;
    qint64 Rowid = -1;
    FieldValues Values;
    QHash<QString, size_t> Index; // field -> position in Values
    bool Has(const QString &field) const { return Index.contains(field); }
    const FieldValue *Get(const QString &field) const
    {
        auto it = Index.constFind(field);
        return it == Index.constEnd() ? nullptr : &Values[*it].Value;
    }
    void Set(const QString &field, FieldValue value)
    {
        auto it = Index.constFind(field);
        if (it == Index.constEnd()) {
            Index.insert(field, Values.size());
            Values.push_back({field, std::move(value)});
        } else {
            Values[*it].Value = std::move(value);
        }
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
struct CitationRow
{
    bool Written = true; // false: refused when it was made, and not written
    char RecordType = 'P';
    bool HasPage = false, HasQuay = false;
    qint16 Quay = 0;
    qint64 RecordCode = 0;
    qint64 Document = -1; // -1: none
    QString FieldName, Page, Notes;
};

struct FieldMapRow
{
    QString RecType, Tag1, Tag2, Tag3, Field;
};

struct LinkRow
{
    char Type; // 'P' or 'F'
    qint64 PersFam, ChildMarr;
    double Order;
    qint64 Rowid; // the row's place in Links, given as it was made
    bool Deleted = false;
    bool Definite = true;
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
    void dispatch(int action, const QString &tag, const QString &value, int level);
    void markDead(const QString &parent);

    // gedcom_records.cpp
    bool prepareWriters();
    void loadFieldMap();
    void startRecord(const QString &tag, const QString &xref, const QString &value);
    void flushRecord();
    void pointer(const QString &tag, const QString &xref, const QString &pointerType, int action, int level);
    void insertPointerRow(const QString &codeTag, qint64 code, const QString &tag, const QString &xrefTag,
                          const QString &xref);
    QString fieldFor(RecordKind kind, const QStringList &tags) const;
    void storeOrAdditional(RecordKind kind, const QStringList &tags, const QString &value, bool date);
    bool setField(const QString &field, FieldValue value, bool overwrite);
    bool setDateField(const QString &field, const QString &value);
    void setRecordText(WdbTable table, const QString &field, const QString &value);
    void storeInCurrentField(const QString &value);
    void additionalData(RecordKind kind, const QStringList &tags, const QString &value);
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
    void checkIntegrity();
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

    // What the passes need, kept while reading.
    RowInsert *m_temp3 = nullptr;
    PointerTable m_pointers; // the record identifiers and the pointers to them
    QSet<qint64> m_personCodes;
    std::unordered_map<qint64, bool> m_male;
    std::unordered_map<qint64, QString> m_personDescription;
    std::unordered_map<qint64, QString> m_marriageText;
    std::unordered_map<qint64, qint64> m_documentRows, m_repositoryRows, m_familyRows;
    qint64 m_firstCitation = 1; // the number of m_citations[0]
    std::vector<CitationRow> m_citations;
    std::vector<LinkRow> m_links;
    qint64 m_linkRowids = 0; // the largest rowid in Links before the import's links
    // The links made, and the largest order among each person's or family's links.
    struct LinkKeyHash
    {
        size_t operator()(const std::tuple<char, qint64, qint64> &t) const
        {
            return std::hash<qint64>()(std::get<1>(t) * 1000003 + std::get<2>(t)) ^ size_t(std::get<0>(t));
        }
    };
    struct OwnerHash
    {
        size_t operator()(const std::pair<char, qint64> &p) const { return std::hash<qint64>()(p.second) ^ size_t(p.first); }
    };
    std::unordered_set<std::tuple<char, qint64, qint64>, LinkKeyHash> m_linkKeys, m_existingLinks;
    std::unordered_map<std::pair<char, qint64>, double, OwnerHash> m_lastLinkOrder;
};

} // namespace kinsheet::gedimport
