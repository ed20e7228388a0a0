/*
 * Looks up values in family table rows by column name and puts person and family lists in order. A
 * record shares its table's schema, whose hash index turns a name into a position among the
 * record's values; the typed getters build on that lookup and treat an unknown column like a null
 * value. The list sorts choose a key for the requested order and hand it to one shared routine,
 * with names and places folded first so that case and accents do not count.
 */
#include "family_source.h"

#include <algorithm>

namespace kinsheet {

namespace {

// The sort key of a text as a list sorts it: letter case and accents do not count.
QString FoldedKey(const QString &text)
{
    // Decomposition splits an accented letter into its base and marks, which the loop then drops.
    // Łódź becomes lodz: the table replaces Ł, and the other two lose their marks.
    QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : std::as_const(decomposed)) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing
            || c.category() == QChar::Mark_SpacingCombining)
            continue;
        // Letters with a stroke or ligatures have no decomposition; they sort with their base.
        switch (c.unicode()) {
        case 0x0141: case 0x0142: out.append(QLatin1Char('l')); break; // Ł ł
        case 0x00D8: case 0x00F8: out.append(QLatin1Char('o')); break; // Ø ø
        case 0x0110: case 0x0111: case 0x00D0: case 0x00F0: out.append(QLatin1Char('d')); break;
        case 0x00C6: case 0x00E6: out.append(QLatin1String("ae")); break;
        case 0x0152: case 0x0153: out.append(QLatin1String("oe")); break;
        case 0x00DF: out.append(QLatin1String("ss")); break;
        case 0x0131: out.append(QLatin1Char('i')); break;
        case 0x00DE: case 0x00FE: out.append(QLatin1String("th")); break;
        default: out.append(c);
        }
    }
    return out.toCaseFolded();
}

template<typename Row, typename Key>
void SortRows(std::vector<Row> &rows, Key key)
{
    using K = decltype(key(rows.front()));
    // Folding a text is costly, so the key of a row is worked out once here and not at every
    // comparison. An empty list is fine, since decltype does not evaluate rows.front().
    std::vector<std::pair<K, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(key(rows[i]), i);
    // Only the keys are compared, so rows with equal keys keep the order they came in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // An index occurs once in keys, so no row is moved from twice.
    for (const auto &k : keys)
        sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

} // namespace

TableSchema::TableSchema(QString table, QStringList columns, std::vector<bool> memo)
    : Table(std::move(table)), Columns(std::move(columns)), Memo(std::move(memo))
{
    // Missing flags become false and surplus ones go, so a valid column index is valid in Memo
    // too. The members are used from here on because the parameters have been moved from.
    Memo.resize(size_t(Columns.size()), false);
    m_index.reserve(size_t(Columns.size()));
    for (int i = 0; i < Columns.size(); ++i)
        m_index.emplace_back(FoldedHash(Columns[i]), i);
    // Equal hashes keep the column order, so that the first of two equal names wins.
    std::stable_sort(m_index.begin(), m_index.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
}

// Names that differ in case must hash alike, as IDIR and idir do, because ColumnIndex compares
// names only after their hashes match.
quint64 TableSchema::FoldedHash(QStringView name)
{
    quint64 h = 1469598103934665603ull; // FNV-1a
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const char16_t folded = u < 0x80 ? char16_t(u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toLower().unicode();
        // The unsigned product wraps modulo 2 to the 64th, which the hash relies on.
        h = (h ^ folded) * 1099511628211ull;
    }
    return h;
}

int TableSchema::ColumnIndex(QStringView name) const
{
    const quint64 h = FoldedHash(name);
    // This finds the first entry with the hash. The loop then compares the real names, since
    // different names can share a hash.
    auto it = std::lower_bound(m_index.begin(), m_index.end(), h,
                               [](const auto &entry, quint64 value) { return entry.first < value; });
    for (; it != m_index.end() && it->first == h; ++it)
        if (name.compare(Columns[it->second], Qt::CaseInsensitive) == 0)
            return it->second;
    return -1;
}

FamilyRecord::FamilyRecord(std::shared_ptr<const TableSchema> schema, std::vector<QVariant> values)
    : m_schema(std::move(schema)), m_values(std::move(values))
{
    // A short row is padded with invalid values and a long one is cut, so that values and columns
    // line up by position.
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
    // The -1 that ColumnIndex gives for an unknown name ends here as an invalid QVariant, so Value
    // needs no check of its own.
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
    // A null value and an unknown column both give an empty text, so callers needing the
    // difference must ask HasColumn.
    return v.isNull() ? QString() : v.toString();
}

qint64 FamilyRecord::Int(QStringView name, qint64 fallback) const
{
    const QVariant v = Value(name);
    if (v.isNull())
        return fallback;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // The fallback also stands in for a value that does not convert, such as the text abc.
    return ok ? n : fallback;
}

void SortPersonList(std::vector<PersonListRow> &rows, PersonSort sort)
{
    switch (sort) {
    case PersonSort::Rin:
        SortRows(rows, [](const PersonListRow &r) { return r.Idir; });
        break;
    case PersonSort::Surname:
        SortRows(rows, [](const PersonListRow &r) {
            // Pairs compare their first part first, so given names decide only between equal
            // surnames.
            return std::make_pair(FoldedKey(r.Surname), FoldedKey(r.GivenName));
        });
        break;
    case PersonSort::FirstNames:
        SortRows(rows, [](const PersonListRow &r) {
            return std::make_pair(FoldedKey(r.GivenName), FoldedKey(r.Surname));
        });
        break;
    case PersonSort::BirthDate:
        // ChrisSD matters only where BirthSD is equal.
        SortRows(rows, [](const PersonListRow &r) { return std::make_pair(r.BirthSD, r.ChrisSD); });
        break;
    case PersonSort::BirthPlace:
        SortRows(rows, [](const PersonListRow &r) { return FoldedKey(r.Location); });
        break;
    }
}

void SortFamilyList(std::vector<FamilyListRow> &rows, FamilySort sort)
{
    switch (sort) {
    case FamilySort::Rin:
        SortRows(rows, [](const FamilyListRow &r) { return r.Idmr; });
        break;
    case FamilySort::FathersName:
        SortRows(rows, [](const FamilyListRow &r) {
            // As in the person list, the given name breaks ties between equal surnames.
            return std::make_pair(FoldedKey(r.HusbSurname), FoldedKey(r.HusbGivenName));
        });
        break;
    case FamilySort::MothersName:
        SortRows(rows, [](const FamilyListRow &r) {
            return std::make_pair(FoldedKey(r.WifeSurname), FoldedKey(r.WifeGivenName));
        });
        break;
    case FamilySort::MarriageDate:
        SortRows(rows, [](const FamilyListRow &r) { return r.MarSD; });
        break;
    case FamilySort::MarriagePlace:
        SortRows(rows, [](const FamilyListRow &r) { return FoldedKey(r.Location); });
        break;
    }
}

QString RecordKeyColumn(QStringView table)
{
    static constexpr struct
    {
        const char *table, *key;
    } kKeys[] = {{"tblIR", "IDIR"}, {"tblMR", "IDMR"}, {"tblER", "IDER"}, {"tblAR", "IDAR"},
                 {"tblLR", "IDLR"}, {"tblTR", "IDTR"}, {"tblMS", "IDMS"}, {"tblET", "IDET"},
                 {"tblBP", "IDBP"}};
    // The table name may come in any case, but the key has the spelling listed here: tblir gives
    // IDIR. An unlisted table gives an empty text, which callers must expect.
    for (const auto &k : kKeys)
        if (table.compare(QLatin1String(k.table), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(k.key);
    return {};
}

} // namespace kinsheet
