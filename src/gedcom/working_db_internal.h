// What the pieces of the working database share: the date companions and the SQL types of the
// fields, the collation of the "no case" indexes, UTF-8 text for the engine and the savepoint
// that groups the statements of one change.
#pragma once

#include "base/sqlite_text.h"

#include "gedcom/working_db.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <string>

namespace kinsheet {

namespace wdb_internal {

// The name of a date field's "~D", "~J" or "~B" companion.
QString companion(const QString &dateField, char suffix);
// The date field and its three companions.
void appendDateFields(QList<FieldDef> &fields, const QString &name);

QString sqlType(const FieldDef &f);
FieldDef fieldFromSql(const QString &name, const QString &declared);

inline bool isText(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo;
}

inline bool isInteger(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::AutoInc;
}

// The collation of the "no case" indexes: its name in the file and its comparison.
inline constexpr const char *kCollation = "KINSHEET_NOCASE";
int foldedCompare(void *, int na, const void *va, int nb, const void *vb);

void encodeUtf8(QStringView text, qsizetype maxChars, std::string &out);
void bindUtf8(sqlite3_stmt *s, int param, const QString &text, std::string &buffer);

} // namespace wdb_internal

// Groups the statements of one change so that a failure leaves the database as it was, inside
// or outside a caller's transaction.
class WdbSavepoint
{
public:
    explicit WdbSavepoint(WorkingDatabase &db)
        : m_db(db)
        , m_begun(db.Exec(QStringLiteral("SAVEPOINT wdb")))
    {
    }
    ~WdbSavepoint()
    {
        if (m_begun && !m_released) {
            m_db.resetStatements();
            m_db.Exec(QStringLiteral("ROLLBACK TO wdb"));
            m_db.Exec(QStringLiteral("RELEASE wdb"));
            m_db.forgetCounters();
            m_db.layoutChanged();
        }
    }
    const WdbResult &begun() const { return m_begun; }
    WdbResult release()
    {
        WdbResult r = m_db.Exec(QStringLiteral("RELEASE wdb"));
        m_released = bool(r);
        return r;
    }

private:
    WorkingDatabase &m_db;
    WdbResult m_begun;
    bool m_released = false;
};

} // namespace kinsheet
