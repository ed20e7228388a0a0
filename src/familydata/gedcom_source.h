// An imported GEDCOM file as a family source: the people, families and links of the working
// database presented as the person, marriage, child-link and place records of a Legacy family
// file, with dates as Legacy date strings, so that templates and chart builders read either.
#pragma once

#include "family_source.h"
#include "gedcom/dates.h"

#include <QHash>
#include <unordered_map>
#include <utility>

struct sqlite3_stmt;

namespace kinsheet {

class WorkingDatabase;

class GedcomFamilySource final : public FamilySource
{
public:
    // The database must stay open while the source is used; gedcomPath is the file imported.
    GedcomFamilySource(WorkingDatabase &db, QString gedcomPath, CalendarChange calendar = {});
    ~GedcomFamilySource() override;

    QString Path() const override { return m_path; }
    int LegacyVersion() const override { return 8; }
    qint64 PersonCount() override { return qint64(m_male.size()); }
    std::shared_ptr<const TableSchema> Schema(QStringView table) override;
    FamilyRecord Record(QStringView table, qint64 id) override;
    std::vector<OrderedId> Marriages(qint64 person, bool asWife) override;
    std::vector<OrderedId> Children(qint64 marriage) override;
    qint64 FindSpouse(qint64 marriage, bool husband) override;
    qint64 FindParentFamily(qint64 person) override;
    int CountChildren(qint64 marriage) override;
    bool IsPrivateRecord(qint64 id, QStringView table, bool includePrivate) override;
    std::vector<qint64> Events(OwnerKind owner, qint64 id, bool includePrivate) override;
    std::vector<PictureRow> Pictures(OwnerKind owner, qint64 id) override;
    std::vector<PersonListRow> PersonList(PersonSort sort) override;
    std::vector<FamilyListRow> FamilyList(FamilySort sort) override;

private:
    void load();
    qint64 placeId(const QString &place);
    FamilyRecord person(qint64 code);
    FamilyRecord family(qint64 code);
    // A person's surname and first names, without reading the rest of the row.
    std::pair<QString, QString> nameOf(qint64 code);
    QString notesOf(const char *type, qint64 code);

    WorkingDatabase &m_db;
    QString m_path;
    CalendarChange m_calendar;
    std::shared_ptr<const TableSchema> m_persons, m_families, m_places;
    QHash<QString, qint64> m_placeIds;
    QStringList m_placeNames; // by id; 0 is the empty place
    std::unordered_map<qint64, std::vector<OrderedId>> m_familiesOf, m_childrenOf;
    std::unordered_map<qint64, qint64> m_parentFamily, m_husband, m_wife;
    std::unordered_map<qint64, bool> m_male;
};

} // namespace kinsheet
