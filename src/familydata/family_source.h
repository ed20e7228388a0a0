// The family source: what the field templates and the chart builders read of a family history,
// in the vocabulary of Legacy family files (tables "tblIR", "tblMR", ..., their column names and
// code values). A Legacy family file is one source (LegacyConnection); an imported GEDCOM file
// can be another, presenting its records under the same table and column names.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace kinsheet {

// The columns of one table, in stored order. Column names compare ignoring case, as Jet does.
struct TableSchema
{
    QString Table;
    QStringList Columns;
    std::vector<bool> Memo; // per column: a memo (long text) column

    TableSchema() = default;
    TableSchema(QString table, QStringList columns, std::vector<bool> memo);
    int ColumnIndex(QStringView name) const; // -1 when there is no such column
    bool HasColumn(QStringView name) const { return ColumnIndex(name) >= 0; }

    // A hash of the name that ignores case, as the index compares names.
    static quint64 FoldedHash(QStringView name);

private:
    std::vector<std::pair<quint64, int>> m_index; // (folded hash, column), sorted
};

// One row of a table, read by column name. A default-constructed record is "not found": every
// field then reads as null, empty text or 0.
class FamilyRecord
{
public:
    FamilyRecord() = default;
    FamilyRecord(std::shared_ptr<const TableSchema> schema, std::vector<QVariant> values);

    bool IsFound() const { return m_schema != nullptr; }
    explicit operator bool() const { return IsFound(); }
    QString Table() const;
    const TableSchema *Schema() const { return m_schema.get(); }

    bool HasColumn(QStringView name) const;
    bool IsMemo(QStringView name) const;
    QVariant Value(QStringView name) const; // null when absent or NULL
    QVariant ValueAt(int column) const;
    QString Text(QStringView name) const; // the value as text; empty when absent or NULL
    qint64 Int(QStringView name, qint64 fallback = 0) const; // fallback when absent or not a number

private:
    std::shared_ptr<const TableSchema> m_schema;
    std::vector<QVariant> m_values;
};

// A row of an ordered link list: a person's marriages or a marriage's children, with the order
// value that sorts them.
struct OrderedId
{
    qint64 Id = 0;
    qint64 Order = 0;
    bool operator==(const OrderedId &) const = default;
};

enum class OwnerKind { Person, Family };

// A picture row of a person or marriage, its file already expanded.
struct PictureRow
{
    qint64 PictureId = 0; // the row's IDBR
    int IdType = 0; // 0-4 person, 20 marriage
    QString File; // folder + name; empty when the row names no file
    int PicType = 0; // 0 = a picture; others are sound, video, ...
    int PicPrint = 0; // 1 = marked for printing
};

// The person list of the chart options dialog and the person picker.
enum class PersonSort { Rin, Surname, FirstNames, BirthDate, BirthPlace };
struct PersonListRow
{
    qint64 Idir = 0;
    QString Surname, GivenName, BirthD, Location, ChrisD;
    qint64 BirthSD = 0, ChrisSD = 0;
};

// The family list of the family picker.
enum class FamilySort { Rin, FathersName, MothersName, MarriageDate, MarriagePlace };
struct FamilyListRow
{
    qint64 Idmr = 0;
    QString HusbSurname, HusbGivenName, WifeSurname, WifeGivenName, MarD, Location;
    qint64 MarSD = 0; // the sort date of the marriage
};

// The sort date that stands for "no date".
inline constexpr qint64 NoSortDate = -99999999;

class FamilySource
{
public:
    virtual ~FamilySource() = default;

    // The file the records come from, as links to it are stored.
    virtual QString Path() const = 0;
    // The major version of the Legacy layout the records follow (0 when unknown).
    virtual int LegacyVersion() const = 0;
    // How many persons the source holds, for a progress guess; -1 when it cannot tell.
    virtual qint64 PersonCount() { return -1; }

    // The columns of a table; null when the source has no such table.
    virtual std::shared_ptr<const TableSchema> Schema(QStringView table) = 0;
    // The record of a table by its key: tblIR by IDIR, tblMR by IDMR, tblER by IDER, tblAR by
    // IDAR, tblLR by IDLR, tblTR by IDTR, tblMS by IDMS, tblET by IDET, tblBP by IDBP. The first
    // row with that key; not found (also for another table) gives an empty record.
    virtual FamilyRecord Record(QStringView table, qint64 id) = 0;

    // A person's marriages in their order: as husband (HusbOrder) or as wife (WifeOrder).
    virtual std::vector<OrderedId> Marriages(qint64 person, bool asWife) = 0;
    // A marriage's children (IDIR) in their order.
    virtual std::vector<OrderedId> Children(qint64 marriage) = 0;
    // The husband or wife of a marriage when the gender agrees (a husband is not female, a wife
    // is); 0 otherwise.
    virtual qint64 FindSpouse(qint64 marriage, bool husband) = 0;
    // The marriage a person is a child of (the first one); 0 when none.
    virtual qint64 FindParentFamily(qint64 person) = 0;
    virtual int CountChildren(qint64 marriage) = 0;
    // Whether the record is private, given the "Private records" option.
    virtual bool IsPrivateRecord(qint64 id, QStringView table, bool includePrivate) = 0;
    // The events (IDER) of a person or marriage in their order, without private ones unless
    // includePrivate.
    virtual std::vector<qint64> Events(OwnerKind owner, qint64 id, bool includePrivate) = 0;
    // The picture rows of a person (types 0-4) or marriage (type 20), in index order.
    virtual std::vector<PictureRow> Pictures(OwnerKind owner, qint64 id) = 0;

    virtual std::vector<PersonListRow> PersonList(PersonSort sort) = 0;
    virtual std::vector<FamilyListRow> FamilyList(FamilySort sort) = 0;
};

// Sorts the lists as they are shown: text columns without regard to letter case or accents,
// numbers and sort dates as numbers; rows that compare equal keep their order.
void SortPersonList(std::vector<PersonListRow> &rows, PersonSort sort);
void SortFamilyList(std::vector<FamilyListRow> &rows, FamilySort sort);

// The key column of the record tables FamilySource::Record knows ("tblIR" -> "IDIR", ...); empty
// for any other table.
QString RecordKeyColumn(QStringView table);

} // namespace kinsheet
