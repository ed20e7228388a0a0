#include "family_source.h"

namespace kinsheet {

TableSchema::TableSchema(QString table, QStringList columns, std::vector<bool> memo)
    : Table(std::move(table)), Columns(std::move(columns)), Memo(std::move(memo))
{
    Memo.resize(size_t(Columns.size()), false);
    for (int i = 0; i < Columns.size(); ++i) {
        const QString key = Columns[i].toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

int TableSchema::ColumnIndex(QStringView name) const
{
    return m_index.value(name.toString().toLower(), -1);
}

FamilyRecord::FamilyRecord(std::shared_ptr<const TableSchema> schema, std::vector<QVariant> values)
    : m_schema(std::move(schema)), m_values(std::move(values))
{
    if (m_schema)
        m_values.resize(size_t(m_schema->Columns.size()));
}

QString FamilyRecord::Table() const
{
    return m_schema ? m_schema->Table : QString();
}

bool FamilyRecord::HasColumn(QStringView name) const
{
    return m_schema && m_schema->HasColumn(name);
}

bool FamilyRecord::IsMemo(QStringView name) const
{
    if (!m_schema)
        return false;
    const int i = m_schema->ColumnIndex(name);
    return i >= 0 && m_schema->Memo[size_t(i)];
}

QVariant FamilyRecord::ValueAt(int column) const
{
    if (column < 0 || size_t(column) >= m_values.size())
        return {};
    return m_values[size_t(column)];
}

QVariant FamilyRecord::Value(QStringView name) const
{
    return m_schema ? ValueAt(m_schema->ColumnIndex(name)) : QVariant();
}

QString FamilyRecord::Text(QStringView name) const
{
    const QVariant v = Value(name);
    return v.isNull() ? QString() : v.toString();
}

qint64 FamilyRecord::Int(QStringView name, qint64 fallback) const
{
    const QVariant v = Value(name);
    if (v.isNull())
        return fallback;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : fallback;
}

QString RecordKeyColumn(QStringView table)
{
    static constexpr struct
    {
        const char *table, *key;
    } kKeys[] = {{"tblIR", "IDIR"}, {"tblMR", "IDMR"}, {"tblER", "IDER"}, {"tblAR", "IDAR"},
                 {"tblLR", "IDLR"}, {"tblTR", "IDTR"}, {"tblMS", "IDMS"}, {"tblET", "IDET"},
                 {"tblBP", "IDBP"}};
    for (const auto &k : kKeys)
        if (table.compare(QLatin1String(k.table), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(k.key);
    return {};
}

} // namespace kinsheet
