// The row writers of the working database: values taken to the types and bounds of their
// fields and bound to the statement, text as UTF-8, and the date values they write.
#include "working_db_internal.h"

#include <QChar>
#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace kinsheet {

namespace wdb_internal {

// The UTF-16 units of the first maxChars characters of text; a surrogate pair is one
// character.
qsizetype unitsOfCharacters(QStringView text, qsizetype maxChars)
{
    // For 'a', a surrogate pair and 'b' (four units) with maxChars 2 the result is 3: one unit for
    // 'a', two for the pair.
    qsizetype i = 0;
    for (qsizetype count = 0; i < text.size() && count < maxChars; ++count) {
        // A high surrogate without its low half counts as a character of one unit, so malformed
        // text still advances and the cut never splits a valid pair.
        const bool pair
            = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        i += pair ? 2 : 1;
    }
    return i;
}

// At most maxChars characters of text (all when negative) as UTF-8.
void encodeUtf8(QStringView text, qsizetype maxChars, std::string &out)
{
    qsizetype n = text.size();
    // A text of no more units than characters allowed is never cut.
    if (maxChars >= 0 && n > maxChars)
        n = unitsOfCharacters(text, maxChars);
    // Three bytes per unit is the worst case: a lone unit needs at most three, and a pair needs
    // four for its two units. The unchecked writes through p therefore cannot pass the end, and
    // the last resize drops what was not used.
    out.resize(size_t(n) * 3);
    char *p = out.data();
    const char16_t *u = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = u[i];
        if (c < 0x80) {
            *p++ = char(c);
            continue;
        }
        if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
            continue;
        }
        // The low half is looked for below n, not below the full length, so a text cut to maxChars
        // is never read past its cut. The ++i in the conversion consumes the low half, and the
        // loop's own increment then moves past the pair.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            c = QChar::surrogateToUcs4(char16_t(c), u[++i]);
            *p++ = char(0xF0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3F));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
            continue;
        }
        // A surrogate without its partner has no UTF-8 form; it becomes U+FFFD, written below as
        // EF BF BD, so the output stays valid UTF-8.
        if (QChar::isSurrogate(c))
            c = 0xFFFD;
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    out.resize(size_t(p - out.data()));
}

// SQLite takes its own copy (SQLITE_TRANSIENT), so the caller can reuse one buffer for several
// parameters. An empty text is bound as an empty string here, whereas RowWriter::bindText binds
// NULL for it.
void bindUtf8(sqlite3_stmt *s, int param, const QString &text, std::string &buffer)
{
    encodeUtf8(text, -1, buffer);
    sqlite3_bind_text(s, param, buffer.data(), int(buffer.size()), SQLITE_TRANSIENT);
}

} // namespace wdb_internal

using namespace wdb_internal;

// The display text is formed here, once; SetDate later writes it as given and does not format the
// date again.
DateValue MakeDateValue(const TGenDate &date, const DateSettings &display)
{
    return {date, FormatDateText(date, display, false)};
}

// ---- Row writers ---------------------------------------------------------------------------

RowWriter::RowWriter(WorkingDatabase &db, WdbTable table, sqlite3_stmt *statement,
                     std::vector<Slot> fieldSlots)
    : m_db(db)
    , m_table(table)
    , m_statement(statement)
    , m_slots(std::move(fieldSlots))
{
}

// The writer owns its statement. Finalizing in the destructor's body comes before the members are
// destroyed, so the slot buffers that SQLITE_STATIC bindings point to are still alive at that
// moment.
RowWriter::~RowWriter()
{
    sqlite3_finalize(m_statement);
}

// The setters return nothing, so a bad slot is remembered in m_refusal and reported by the next
// Exec, which then writes no row.
bool RowWriter::valid(int slot)
{
    if (slot >= 0 && slot < FieldCount())
        return true;
    // The first refusal is kept, since later ones in the same row may merely follow from it.
    if (m_refusal.isEmpty())
        m_refusal = QStringLiteral("No field in place %1").arg(slot);
    return false;
}

// Indexes m_slots without a check, so the slot must have passed valid() first.
void RowWriter::refuse(int slot, const QString &why)
{
    if (m_refusal.isEmpty())
        m_refusal = QStringLiteral("Field '%1': %2").arg(m_slots[size_t(slot)].def.Name, why);
}

// The encoded text stays in slot.text and is bound without a copy, so that buffer must not change
// or move until step() or abandon() clears the bindings. maxUnits is handed to encodeUtf8 as a
// number of characters, in which a surrogate pair counts once; a negative value means no limit.
void RowWriter::bindText(Slot &slot, int param, QStringView text, qsizetype maxUnits)
{
    // SQLite keeps at most a billion bytes in a value; a longer memo is refused before it is
    // encoded.
    constexpr qsizetype longestMemo = 1000000000 / 3;
    // 333333333 units at three bytes each make 999999999 bytes, so a memo that passes this test
    // stays within the limit whatever characters it holds.
    if (maxUnits < 0 && text.size() > longestMemo) {
        sqlite3_bind_null(m_statement, param);
        if (m_refusal.isEmpty())
            m_refusal = QStringLiteral("Field '%1': the text is too long").arg(slot.def.Name);
        return;
    }
    encodeUtf8(text, maxUnits, slot.text);
    // Empty text is stored as NULL, so an empty string and a missing value are the same in the
    // table.
    if (slot.text.empty()) {
        sqlite3_bind_null(m_statement, param);
    } else if (slot.text.size() > size_t(std::numeric_limits<int>::max())) {
        sqlite3_bind_null(m_statement, param);
        if (m_refusal.isEmpty())
            m_refusal = QStringLiteral("Field '%1': the text is too long").arg(slot.def.Name);
    } else if (sqlite3_bind_text(m_statement, param, slot.text.data(), int(slot.text.size()),
                                 SQLITE_STATIC)
               != SQLITE_OK) {
        if (m_refusal.isEmpty())
            m_refusal = QStringLiteral("Field '%1': %2")
                            .arg(slot.def.Name, QString::fromUtf8(sqlite3_errmsg(m_db.m_db)));
    }
}

// Holds a SmallInt to -32768..32767 and the other integer types to 32 bits, although SQLite itself
// would take any 64-bit value. 40000 is refused for a SmallInt and accepted for an Integer;
// nothing is clipped to the nearest bound.
void RowWriter::bindInt(Slot &slot, int param, qint64 value)
{
    const bool small = slot.def.Type == FieldType::SmallInt;
    const qint64 low
        = small ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const qint64 high
        = small ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (value < low || value > high) {
        sqlite3_bind_null(m_statement, param);
        if (m_refusal.isEmpty())
            m_refusal = QStringLiteral("Field '%1': %2 is outside %3 to %4")
                            .arg(slot.def.Name)
                            .arg(value)
                            .arg(low)
                            .arg(high);
        return;
    }
    sqlite3_bind_int64(m_statement, param, value);
}

void RowWriter::SetNull(int slot)
{
    if (!valid(slot))
        return;
    Slot &s = m_slots[size_t(slot)];
    // A date field occupies three consecutive parameters (text, day number, image), which must
    // become NULL together or the companions would keep an earlier date.
    const int count = s.def.Type == FieldType::Date ? 3 : 1;
    for (int k = 0; k < count; ++k)
        sqlite3_bind_null(m_statement, s.param + k);
    // Forgetting the counted value makes RowInsert::Exec draw the next number, just as if the
    // field had never been set.
    if (slot == m_countedSlot)
        m_countedValue.reset();
}

void RowWriter::SetInt(int slot, qint64 value)
{
    if (!valid(slot))
        return;
    Slot &s = m_slots[size_t(slot)];
    switch (s.def.Type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        bindInt(s, s.param, value);
        // Remembered so that RowInsert::Exec keeps the caller's number instead of drawing one. A
        // number that bindInt refused is stored here too, but abandon() clears it along with the
        // refusal.
        if (slot == m_countedSlot)
            m_countedValue = value;
        return;
    case FieldType::Boolean:
        sqlite3_bind_int(m_statement, s.param, value != 0 ? 1 : 0);
        return;
    case FieldType::Float:
        sqlite3_bind_double(m_statement, s.param, double(value));
        return;
    case FieldType::String:
    case FieldType::Memo:
        bindText(s, s.param, QString::number(value),
                 s.def.Type == FieldType::String ? s.def.Size : -1);
        return;
    default:
        refuse(slot, QStringLiteral("cannot hold a number"));
    }
}

void RowWriter::SetReal(int slot, double value)
{
    if (!valid(slot))
        return;
    Slot &s = m_slots[size_t(slot)];
    if (s.def.Type == FieldType::Float) {
        sqlite3_bind_double(m_statement, s.param, value);
    } else if (isInteger(s.def.Type)) {
        // Infinities and NaN are caught first, and up to 9.0e15 a double still represents whole
        // numbers exactly, so llround is well defined. 2.5 becomes 3 and -2.5 becomes -3; SetInt
        // then applies the narrower bounds of the field, so 3.0e9 passes here and is refused
        // there.
        if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
            refuse(slot, QStringLiteral("%1 is not a whole number in range").arg(value));
        else
            SetInt(slot, std::llround(value));
    } else if (isText(s.def.Type)) {
        // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 is written
        // as 0.3.
        bindText(s, s.param, QString::number(value, 'g', 15),
                 s.def.Type == FieldType::String ? s.def.Size : -1);
    } else {
        refuse(slot, QStringLiteral("cannot hold a number"));
    }
}

void RowWriter::SetBool(int slot, bool value)
{
    if (!valid(slot))
        return;
    Slot &s = m_slots[size_t(slot)];
    // In a text field of size 1 the words are cut to T and F, which SetText still accepts for a
    // Boolean field.
    if (s.def.Type == FieldType::Boolean)
        sqlite3_bind_int(m_statement, s.param, value ? 1 : 0);
    else if (isText(s.def.Type))
        bindText(s, s.param, value ? u"True" : u"False",
                 s.def.Type == FieldType::String ? s.def.Size : -1);
    else
        refuse(slot, QStringLiteral("cannot hold a truth value"));
}

// Text fields take the value as it is, outer blanks included; the other types parse the trimmed
// value and pass it to the matching setter, so its range checks apply to text as well. For number
// and Boolean fields, blank text means NULL, not zero or false.
void RowWriter::SetText(int slot, QStringView value)
{
    if (!valid(slot))
        return;
    Slot &s = m_slots[size_t(slot)];
    const QStringView trimmed = value.trimmed();
    bool ok = false;
    switch (s.def.Type) {
    case FieldType::String:
        bindText(s, s.param, value, s.def.Size);
        return;
    case FieldType::Memo:
        bindText(s, s.param, value, -1);
        return;
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        if (trimmed.isEmpty())
            return SetNull(slot);
        // The whole text must be an integer: '12.5' is refused rather than rounded, unlike the
        // double 12.5 given to SetReal. The message quotes at most 60 units, so a long text cannot
        // swell it.
        const qint64 n = trimmed.toLongLong(&ok);
        if (ok)
            return SetInt(slot, n);
        return refuse(slot, QStringLiteral("'%1' is not a valid integer").arg(trimmed.left(60)));
    }
    case FieldType::Float: {
        if (trimmed.isEmpty())
            return SetNull(slot);
        const double d = trimmed.toDouble(&ok);
        if (ok)
            return SetReal(slot, d);
        return refuse(slot, QStringLiteral("'%1' is not a valid number").arg(trimmed.left(60)));
    }
    case FieldType::Boolean: {
        if (trimmed.isEmpty())
            return SetNull(slot);
        // The match ignores case and needs the whole word. '2' is refused here, while SetInt
        // stores 2 in a Boolean field as true.
        static constexpr const char16_t *yes[] = {u"true", u"t", u"yes", u"y", u"1"};
        static constexpr const char16_t *no[] = {u"false", u"f", u"no", u"n", u"0"};
        for (const char16_t *word : yes) {
            if (trimmed.compare(QStringView(word), Qt::CaseInsensitive) == 0)
                return SetBool(slot, true);
        }
        for (const char16_t *word : no) {
            if (trimmed.compare(QStringView(word), Qt::CaseInsensitive) == 0)
                return SetBool(slot, false);
        }
        return refuse(slot, QStringLiteral("'%1' is not a truth value").arg(trimmed.left(60)));
    }
    case FieldType::Date:
        return refuse(slot, QStringLiteral("a date field takes a date"));
    default:
        return refuse(slot, QStringLiteral("the field takes bytes"));
    }
}

void RowWriter::SetBytes(int slot, QByteArrayView value)
{
    if (!valid(slot))
        return;
    Slot &s = m_slots[size_t(slot)];
    if (s.def.Type != FieldType::Bytes && s.def.Type != FieldType::Blob
        && s.def.Type != FieldType::Graphic)
        return refuse(slot, QStringLiteral("the field does not take bytes"));
    // A Bytes field silently keeps its first Size bytes, while Blob and Graphic values are taken
    // whole. With Size 16, a value of 20 bytes loses its last four.
    const qsizetype size
        = s.def.Type == FieldType::Bytes ? qMin<qsizetype>(value.size(), s.def.Size) : value.size();
    if (size == 0)
        return SetNull(slot);
    if (size > std::numeric_limits<int>::max())
        return refuse(slot, QStringLiteral("the value is too long"));
    // The view belongs to the caller and may be gone before Exec runs, so SQLite copies the bytes
    // now.
    if (sqlite3_bind_blob(m_statement, s.param, value.data(), int(size), SQLITE_TRANSIENT)
        != SQLITE_OK)
        refuse(slot, QString::fromUtf8(sqlite3_errmsg(m_db.m_db)));
}

void RowWriter::SetDate(int slot, const DateValue &value)
{
    if (!valid(slot))
        return;
    Slot &s = m_slots[size_t(slot)];
    if (s.def.Type != FieldType::Date)
        return refuse(slot, QStringLiteral("the field is not a date field"));
    bindText(s, s.param, value.Text, kMaxDateText);
    // A phrase has no day number, so that companion is NULL; the text and the image are still
    // written.
    if (value.Date.IsPhrase())
        sqlite3_bind_null(m_statement, s.param + 1);
    else
        sqlite3_bind_int64(m_statement, s.param + 1, value.Date.DayNumber);
    // The image is kept in the slot because it is bound without a copy and must last until the
    // statement has run.
    s.bytes = ToImage(value.Date);
    sqlite3_bind_blob(m_statement, s.param + 2, s.bytes.constData(), int(s.bytes.size()),
                      SQLITE_STATIC);
}

void RowWriter::Set(int slot, const FieldValue &value)
{
    std::visit(
        [this, slot](const auto &v) {
            using V = std::decay_t<decltype(v)>;
            // The types are compared exactly, so a bool is not taken for a number. The last branch
            // takes whatever remains, so an alternative added to FieldValue needs its own branch
            // unless SetDate accepts it.
            if constexpr (std::is_same_v<V, std::monostate>)
                SetNull(slot);
            else if constexpr (std::is_same_v<V, bool>)
                SetBool(slot, v);
            else if constexpr (std::is_same_v<V, qint64>)
                SetInt(slot, v);
            else if constexpr (std::is_same_v<V, double>)
                SetReal(slot, v);
            else if constexpr (std::is_same_v<V, QString>)
                SetText(slot, v);
            else if constexpr (std::is_same_v<V, QByteArray>)
                SetBytes(slot, v);
            else
                SetDate(slot, v);
        },
        value);
}

WdbResult RowWriter::abandon()
{
    // The result is built before m_refusal is cleared. The statement is never stepped, and the
    // writer is ready for the next row afterwards.
    WdbResult r = WdbResult::Error(m_refusal);
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_refusal.clear();
    m_countedValue.reset();
    return r;
}

WdbResult RowWriter::step()
{
    const int rc = sqlite3_step(m_statement);
    WdbResult r;
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // The failure is noted and its message read before the reset and clear below, as
        // sqlite3_errmsg speaks of the most recent call on the connection.
        m_db.noteFailure(rc);
        r = WdbResult::Error(QString::fromUtf8(sqlite3_errmsg(m_db.m_db)),
                             (rc & 0xff) == SQLITE_CONSTRAINT ? WdbResult::KeyViolation
                                                              : WdbResult::Failed);
    }
    sqlite3_reset(m_statement);
    // Without this, a field left unset in the next row would repeat this row's value; cleared
    // parameters read as NULL. It also drops the pointers into the slot buffers, which the setters
    // may then rewrite.
    sqlite3_clear_bindings(m_statement);
    m_countedValue.reset();
    return r;
}

WdbResult RowInsert::Exec(qint64 *rowid)
{
    if (!m_refusal.isEmpty())
        return abandon();
    // Copied first because step() resets m_countedValue, and the number is still needed after it.
    std::optional<qint64> counted = m_countedValue;
    // SQLite numbers parameters from 1, so a positive m_countedParam means the statement has a
    // counted field. A number is drawn just when the caller gave none.
    if (m_countedParam > 0 && !counted) {
        counted = m_db.nextCounted(m_table, m_counted);
        if (!counted) {
            m_refusal = QStringLiteral("The next %1 cannot be read").arg(m_counted.Name);
            return abandon();
        }
        sqlite3_bind_int64(m_statement, m_countedParam, *counted);
    }
    const WdbResult r = step();
    // The number is noted after the row is in, whether drawn or given by the caller; a failed
    // insert notes nothing and leaves *rowid untouched.
    if (r) {
        if (counted)
            m_db.noteCounted(m_table, m_counted, *counted);
        if (rowid)
            *rowid = sqlite3_last_insert_rowid(m_db.m_db);
    }
    return r;
}

WdbResult RowUpdate::Exec(qint64 rowid)
{
    if (!m_refusal.isEmpty())
        return abandon();
    // The row id is bound to the statement's highest parameter, so the statement must keep its row
    // condition last, after the fields.
    sqlite3_bind_int64(m_statement, sqlite3_bind_parameter_count(m_statement), rowid);
    const WdbResult r = step();
    // SQLite counts a matched row as changed even when its new values equal the old ones, so zero
    // means that no row has this id.
    if (r && sqlite3_changes(m_db.m_db) == 0)
        return WdbResult::Error(
            QStringLiteral("Row %1 of %2 not found").arg(rowid).arg(TableName(m_table)));
    return r;
}

} // namespace kinsheet
