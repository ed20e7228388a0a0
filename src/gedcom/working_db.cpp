// The working database on SQLite: the table layouts, the case-folding collation of the "no case"
// indexes, the row writers and their bounds, counters, user-defined fields and the folders.
#include "working_db.h"

#include <QChar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kinsheet {

namespace {

constexpr const char *kCollation = "KINSHEET_NOCASE";
constexpr QStringView kInfoTable = u"Kinsheet table info";
constexpr QLatin1String kDatabaseFile("working.sqlite");
constexpr QLatin1String kPicturesFolder("Pictures");

enum IndexOption : unsigned { Plain = 0, Primary = 1, Unique = 2, NoCase = 4 };

QString companion(const QString &dateField, char suffix)
{
    return dateField + QLatin1Char('~') + QLatin1Char(suffix);
}

void appendDateFields(QList<FieldDef> &fields, const QString &name)
{
    fields.append({name, FieldType::Date, 0});
    fields.append({companion(name, 'D'), FieldType::String, kMaxDateText});
    fields.append({companion(name, 'J'), FieldType::Integer, 0});
    fields.append({companion(name, 'B'), FieldType::Bytes, kDateImageSize});
}

class Layout
{
public:
    Layout(const char *name, const char *description, double version = 3.0)
    {
        m_def.Name = QString::fromLatin1(name);
        m_def.Description = QString::fromLatin1(description);
        m_def.UserVersion = version;
    }
    Layout &field(const char *name, FieldType type, int size = 0)
    {
        m_def.Fields.append({QString::fromLatin1(name), type, size});
        return *this;
    }
    Layout &text(const char *name, int size) { return field(name, FieldType::String, size); }
    Layout &integer(const char *name) { return field(name, FieldType::Integer); }
    Layout &date(const char *name)
    {
        appendDateFields(m_def.Fields, QString::fromLatin1(name));
        return *this;
    }
    Layout &index(const char *name, const char *fields, unsigned options = Plain)
    {
        m_def.Indexes.append({QString::fromLatin1(name), QString::fromLatin1(fields),
                              (options & Primary) != 0, (options & (Primary | Unique)) != 0,
                              (options & NoCase) != 0});
        return *this;
    }
    TableDef take() { return std::move(m_def); }

private:
    TableDef m_def;
};

std::array<TableDef, kWdbTableCount> makeDefinitions()
{
    using T = FieldType;
    std::array<TableDef, kWdbTableCount> d;
    d[size_t(WdbTable::People)]
        = Layout("People", "FHPro People")
              .integer("Code")
              .text("Description", 120)
              .text("Surname", 60)
              .text("Firstnames", 60)
              .field("Male", T::Boolean)
              .date("Birth date")
              .text("Birth place", 60)
              .date("Christening date")
              .text("Christening place", 60)
              .date("Death date")
              .text("Death place", 60)
              .date("Burial date")
              .text("Burial place", 60)
              .field("Tag", T::SmallInt)
              .date("Search date")
              .text("Search place", 60)
              .field("Dead", T::Boolean)
              .date("Change date")
              .field("Changed", T::Boolean)
              .text("Soundex", 4)
              .text("Metaphone", 10)
              .index("Primary", "Code", Primary)
              .index("IdxBirthDate", "Birth date~J;Christening date~J;Surname;Firstnames", NoCase)
              .index("IdxBirthPlace", "Birth place;Birth date~J;Christening date~J;Surname", NoCase)
              .index("IdxFirstNames", "Firstnames;Surname;Search date~J", NoCase)
              .index("IdxSurname", "Surname;Firstnames;Search date~J", NoCase)
              .index("IdxSearchDate", "Search date~J;Surname;Firstnames", NoCase)
              .index("IdxSearchPlace", "Search place;Search date~J;Surname", NoCase)
              .index("IdxChange", "Change date~J;Code")
              .index("IdxSoundex", "Soundex;Surname;Firstnames;Search date~J", NoCase)
              .index("IdxMetaphone", "Metaphone;Surname;Firstnames;Search date~J", NoCase)
              .take();
    d[size_t(WdbTable::Aliases)]
        = Layout("Aliases", "FHPro Aliases")
              .integer("PersonCode")
              .integer("Date of change~J")
              .field("Order", T::AutoInc)
              .field("Date of change", T::Date)
              .text("Date of change~D", kMaxDateText)
              .field("Date of change~B", T::Bytes, kDateImageSize)
              .text("Surname", 60)
              .text("Firstnames", 60)
              .text("Soundex", 4)
              .text("Metaphone", 10)
              .index("Primary", "PersonCode;Date of change~J;Order", Primary)
              .index("SurnIdx", "PersonCode;Surname;Order", NoCase)
              .index("IdxSoundex", "Soundex;Surname;Firstnames", NoCase)
              .index("IdxMetaphone", "Metaphone;Surname;Firstnames", NoCase)
              .take();
    d[size_t(WdbTable::Families)]
        = Layout("Families", "FHPro Families")
              .integer("Code")
              .text("Description", 120)
              .date("Marriage date")
              .text("Marriage place", 60)
              .date("Divorce date")
              .text("Divorce place", 60)
              .integer("FamRect")
              .integer("FamRectX")
              .integer("FamRectY")
              .text("FamRectName", 100)
              .text("Fathers name", 60)
              .text("Mothers name", 60)
              .date("Change date")
              .field("Changed", T::Boolean)
              .integer("Layer")
              .index("Primary", "Code", Primary)
              .index("IdxMarrDate", "Marriage date~J;Marriage place", NoCase)
              .index("IdxMarrPlace", "Marriage place;Marriage date~J", NoCase)
              .index("IdxFather", "Fathers name;Marriage date~J", NoCase)
              .index("IdxMother", "Mothers name;Marriage date~J", NoCase)
              .index("IdxChange", "Change date~J;Code")
              .index("IdxLayer", "Layer;Code")
              .take();
    d[size_t(WdbTable::Links)] = Layout("Links", "FHPro People/Family links")
                                     .text("RecType", 1)
                                     .integer("PersFam")
                                     .integer("ChildMarr")
                                     .field("Order", T::Float)
                                     .field("Definite", T::Boolean)
                                     .index("Primary", "RecType;PersFam;ChildMarr", Primary)
                                     .index("CFMIdx", "RecType;ChildMarr")
                                     .index("OrderIdx", "RecType;PersFam;Order")
                                     .take();
    d[size_t(WdbTable::Sources)] = Layout("Sources", "FHPro Source citations")
                                       .integer("Order")
                                       .text("RecordType", 1)
                                       .integer("RecordCode")
                                       .text("FieldName", 30)
                                       .integer("Document")
                                       .text("Page", 60)
                                       .field("Quay", T::SmallInt)
                                       .field("Notes", T::Memo)
                                       .index("Primary", "Order", Primary)
                                       .index("RecordIdx", "RecordType;RecordCode;FieldName;Order")
                                       .index("QuayIdx", "RecordType;RecordCode;FieldName;Quay")
                                       .index("SourceIdx", "Document;Page;Order")
                                       .index("FieldIdx", "RecordType;FieldName;Order")
                                       .take();
    d[size_t(WdbTable::Documents)] = Layout("Documents", "FHPro Source documents")
                                         .integer("Code")
                                         .text("Title", 60)
                                         .text("Author", 60)
                                         .field("Publication", T::Memo)
                                         .integer("Repository")
                                         .text("Repositorys ref", 60)
                                         .text("Media", 60)
                                         .field("Notes", T::Memo)
                                         .index("Primary", "Code", Primary)
                                         .index("TitleIdx", "Title;Code", NoCase)
                                         .index("RepoIdx", "Repository;Code")
                                         .take();
    d[size_t(WdbTable::Repositories)] = Layout("Repositories", "FHPro Source repositories")
                                            .integer("Code")
                                            .text("Name", 60)
                                            .field("Address", T::Memo)
                                            .text("Phone", 20)
                                            .text("Email", 60)
                                            .text("Web site", 60)
                                            .field("Notes", T::Memo)
                                            .index("Primary", "Code", Primary)
                                            .index("NameIdx", "Name;Code", NoCase)
                                            .take();
    d[size_t(WdbTable::Pictures)] = Layout("Pictures", "FHPro Pictures")
                                        .text("RecordType", 1)
                                        .integer("RecordCode")
                                        .integer("Code")
                                        .field("Order", T::Float)
                                        .field("InPrints", T::Boolean)
                                        .text("Description", 150)
                                        .text("Filename", 60)
                                        .field("Width", T::SmallInt)
                                        .field("Height", T::SmallInt)
                                        .field("Image", T::Graphic)
                                        .index("Primary", "RecordType;RecordCode;Code", Primary)
                                        .index("CodeIdx", "Code", Unique)
                                        .index("OrderIdx", "RecordType;RecordCode;Order", Unique)
                                        .take();
    d[size_t(WdbTable::Objects)] = Layout("Objects", "FHPro OLE Objects")
                                       .text("RecordType", 1)
                                       .integer("RecordCode")
                                       .field("Code", T::AutoInc)
                                       .field("Order", T::Float)
                                       .text("Description", 150)
                                       .field("Object", T::Blob)
                                       .index("Primary", "RecordType;RecordCode;Code", Primary)
                                       .index("OrderIdx", "RecordType;RecordCode;Order", Unique)
                                       .take();
    d[size_t(WdbTable::Notes)] = Layout("Notes", "FHPro Notes")
                                     .text("RecordType", 1)
                                     .integer("RecordCode")
                                     .field("Code", T::AutoInc)
                                     .text("Description", 60)
                                     .field("PrivacyLevel", T::SmallInt)
                                     .field("Notes", T::Memo)
                                     .index("Primary", "RecordType;RecordCode;Code", Primary)
                                     .take();
    d[size_t(WdbTable::UFields)] = Layout("UFields", "FHPro User-defined fields")
                                       .text("RecType", 1)
                                       .text("FieldName", 25)
                                       .text("GEDTag1", 5)
                                       .text("GEDTag2", 5)
                                       .text("GEDTag3", 5)
                                       .field("PrivacyLevel", T::SmallInt)
                                       .index("Primary", "RecType;FieldName", Primary)
                                       .index("GEDIdx", "RecType;GEDTag1;GEDTag2;GEDTag3")
                                       .take();
    d[size_t(WdbTable::Layers)] = Layout("Layers", "FHPro Layers")
                                      .integer("Code")
                                      .text("Description", 60)
                                      .index("Primary", "Code", Primary)
                                      .index("DescIdx", "Description", Unique | NoCase)
                                      .take();
    d[size_t(WdbTable::PLayers)] = Layout("PLayers", "FHPro Person Layers")
                                       .integer("PersonCode")
                                       .integer("LayerCode")
                                       .index("Primary", "PersonCode;LayerCode", Primary)
                                       .index("LayerIdx", "LayerCode")
                                       .take();
    d[size_t(WdbTable::Temp1)] = Layout("Temp1", "", 1.0)
                                     .text("Tag", 15)
                                     .text("GEDXRef", 22)
                                     .integer("Code")
                                     .index("Primary", "Tag;GEDXRef", Primary)
                                     .take();
    d[size_t(WdbTable::Temp2)] = Layout("Temp2", "", 1.0)
                                     .text("CodeTag", 15)
                                     .integer("Code")
                                     .text("Tag", 15)
                                     .integer("Order")
                                     .text("XRefTag", 15)
                                     .text("GEDXRef", 22)
                                     .field("Definite", T::Boolean)
                                     .index("Primary", "CodeTag;Code;Tag;Order", Primary)
                                     .take();
    d[size_t(WdbTable::Temp3)] = Layout("Temp3", "", 1.0)
                                     .text("GEDXRef", 26)
                                     .field("NoteLines", T::Memo)
                                     .text("Memo", 60)
                                     .field("Privacy", T::SmallInt)
                                     .field("SplitNotes", T::Boolean)
                                     .index("Primary", "GEDXRef", Primary)
                                     .take();
    return d;
}

// The declared SQLite type names the field type and size, so that the file describes itself.
QString sqlType(const FieldDef &f)
{
    switch (f.Type) {
    case FieldType::String:
        return QStringLiteral("TEXT(%1)").arg(f.Size);
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::SmallInt:
        return QStringLiteral("SMALLINT");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::Bytes:
        return QStringLiteral("BLOB(%1)").arg(f.Size);
    case FieldType::AutoInc:
        return QStringLiteral("AUTOINC INTEGER");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    case FieldType::Graphic:
        return QStringLiteral("GRAPHIC BLOB");
    }
    return QStringLiteral("BLOB");
}

FieldDef fieldFromSql(const QString &name, const QString &declared)
{
    QString type = declared.toUpper().simplified();
    int size = 0;
    const qsizetype open = type.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const qsizetype close = type.indexOf(QLatin1Char(')'), open);
        size = qMax(0, type.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed().toInt());
        type = type.left(open).trimmed();
    }
    FieldType t = FieldType::Memo;
    if (type == QLatin1String("TEXT"))
        t = size > 0 ? FieldType::String : FieldType::Memo;
    else if (type == QLatin1String("INTEGER"))
        t = FieldType::Integer;
    else if (type == QLatin1String("SMALLINT"))
        t = FieldType::SmallInt;
    else if (type == QLatin1String("BOOLEAN"))
        t = FieldType::Boolean;
    else if (type == QLatin1String("DATE"))
        t = FieldType::Date;
    else if (type == QLatin1String("REAL"))
        t = FieldType::Float;
    else if (type == QLatin1String("BLOB"))
        t = size > 0 ? FieldType::Bytes : FieldType::Blob;
    else if (type == QLatin1String("AUTOINC INTEGER"))
        t = FieldType::AutoInc;
    else if (type == QLatin1String("GRAPHIC BLOB"))
        t = FieldType::Graphic;
    else if (type.contains(QLatin1String("INT")))
        t = FieldType::Integer; // a column made by something else: its affinity decides
    else if (type.contains(QLatin1String("BLOB")) || type.isEmpty())
        t = FieldType::Blob;
    else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")))
        t = FieldType::Float;
    if (t != FieldType::String && t != FieldType::Bytes)
        size = 0;
    return {name, t, size};
}

bool isText(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo;
}

bool isInteger(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::AutoInc;
}

// A UTF-8 code point, or a value above the Unicode range for a byte that starts none, so that
// damaged text still orders consistently.
char32_t nextCodePoint(const unsigned char *s, int n, int &i)
{
    const unsigned lead = s[i];
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0x110000 + lead;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
            ++i;
            return 0x110000 + lead;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    i += extra + 1;
    return cp;
}

inline unsigned foldAscii(unsigned c)
{
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

char32_t fold(char32_t c)
{
    if (c < 0x80)
        return foldAscii(c);
    return c <= 0x10FFFF ? QChar::toCaseFolded(c) : c;
}

// The "no case" indexes compare case-folded code points, so that Ørsted and ørsted meet as
// Smith and SMITH do; SQLite's own NOCASE folds only ASCII letters.
int foldedCompare(void *, int na, const void *va, int nb, const void *vb)
{
    const auto *a = static_cast<const unsigned char *>(va);
    const auto *b = static_cast<const unsigned char *>(vb);
    int i = 0, j = 0;
    while (i < na && j < nb) {
        if ((a[i] | b[j]) < 0x80) {
            const unsigned x = foldAscii(a[i]), y = foldAscii(b[j]);
            if (x != y)
                return x < y ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const char32_t x = fold(nextCodePoint(a, na, i));
        const char32_t y = fold(nextCodePoint(b, nb, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return i < na ? 1 : (j < nb ? -1 : 0);
}

// At most maxUnits UTF-16 units of text (all when negative) as UTF-8, never half a pair.
void encodeUtf8(QStringView text, qsizetype maxUnits, std::string &out)
{
    qsizetype n = text.size();
    if (maxUnits >= 0 && n > maxUnits) {
        n = maxUnits;
        if (n > 0 && text[n - 1].isHighSurrogate())
            --n;
    }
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
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            c = QChar::surrogateToUcs4(char16_t(c), u[++i]);
            *p++ = char(0xF0 | (c >> 18));
            *p++ = char(0x80 | ((c >> 12) & 0x3F));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c))
            c = 0xFFFD;
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    out.resize(size_t(p - out.data()));
}

QString columnText(sqlite3_stmt *s, int i)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(s, i)) : QString();
}

void bindUtf8(sqlite3_stmt *s, int param, const QString &text, std::string &buffer)
{
    encodeUtf8(text, -1, buffer);
    sqlite3_bind_text(s, param, buffer.data(), int(buffer.size()), SQLITE_TRANSIENT);
}

QString recType(RecordKind kind)
{
    return kind == RecordKind::Person ? QStringLiteral("P") : QStringLiteral("F");
}

WdbTable tableOf(RecordKind kind)
{
    return kind == RecordKind::Person ? WdbTable::People : WdbTable::Families;
}

int standardFieldCount(RecordKind kind)
{
    return kind == RecordKind::Person ? kStandardPersonFields : kStandardFamilyFields;
}

QString faultText(UserFieldFault fault, const QString &name)
{
    switch (fault) {
    case UserFieldFault::None:
        return {};
    case UserFieldFault::EmptyName:
        return QStringLiteral("A field name is required");
    case UserFieldFault::FirstCharacter:
        return QStringLiteral("Field name %1 must start with a letter").arg(name);
    case UserFieldFault::ContainsTilde:
        return QStringLiteral("Field name %1 must not contain \"~\"").arg(name);
    case UserFieldFault::ControlCharacter:
        return QStringLiteral("Field name %1 contains a control character").arg(name);
    case UserFieldFault::NameTooLong:
        return QStringLiteral("Field name %1 is longer than %2 characters")
            .arg(name)
            .arg(kMaxUserFieldName);
    case UserFieldFault::NameExists:
        return QStringLiteral("Field %1 already exists").arg(name);
    case UserFieldFault::BadLength:
        return QStringLiteral("The length of field %1 must be 1 to %2")
            .arg(name)
            .arg(kMaxUserTextLength);
    }
    return {};
}

QString cacheKey(WdbTable table, const QStringList &fields)
{
    return QString::number(int(table)) + QChar(0x1f) + fields.join(QChar(0x1f));
}

} // namespace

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

const TableDef &TableDefinition(WdbTable table)
{
    static const std::array<TableDef, kWdbTableCount> definitions = makeDefinitions();
    return definitions[size_t(table)];
}

QString TableName(WdbTable table)
{
    return TableDefinition(table).Name;
}

std::optional<WdbTable> TableFromName(QStringView name)
{
    for (int t = 0; t < kWdbTableCount; ++t) {
        if (name.compare(TableDefinition(WdbTable(t)).Name, Qt::CaseInsensitive) == 0)
            return WdbTable(t);
    }
    return std::nullopt;
}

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

RowWriter::~RowWriter()
{
    sqlite3_finalize(m_statement);
}

bool RowWriter::valid(int slot)
{
    if (slot >= 0 && slot < FieldCount())
        return true;
    if (m_refusal.isEmpty())
        m_refusal = QStringLiteral("No field in place %1").arg(slot);
    return false;
}

void RowWriter::refuse(int slot, const QString &why)
{
    if (m_refusal.isEmpty())
        m_refusal = QStringLiteral("Field '%1': %2").arg(m_slots[size_t(slot)].def.Name, why);
}

void RowWriter::bindText(Slot &slot, int param, QStringView text, qsizetype maxUnits)
{
    // SQLite keeps at most a billion bytes in a value; a longer memo is refused before it is
    // encoded.
    constexpr qsizetype longestMemo = 1000000000 / 3;
    if (maxUnits < 0 && text.size() > longestMemo) {
        sqlite3_bind_null(m_statement, param);
        if (m_refusal.isEmpty())
            m_refusal = QStringLiteral("Field '%1': the text is too long").arg(slot.def.Name);
        return;
    }
    encodeUtf8(text, maxUnits, slot.text);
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
    const int count = s.def.Type == FieldType::Date ? 3 : 1;
    for (int k = 0; k < count; ++k)
        sqlite3_bind_null(m_statement, s.param + k);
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
        if (!std::isfinite(value) || std::fabs(value) > 9.0e15)
            refuse(slot, QStringLiteral("%1 is not a whole number in range").arg(value));
        else
            SetInt(slot, std::llround(value));
    } else if (isText(s.def.Type)) {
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
    if (s.def.Type == FieldType::Boolean)
        sqlite3_bind_int(m_statement, s.param, value ? 1 : 0);
    else if (isText(s.def.Type))
        bindText(s, s.param, value ? u"True" : u"False",
                 s.def.Type == FieldType::String ? s.def.Size : -1);
    else
        refuse(slot, QStringLiteral("cannot hold a truth value"));
}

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
    const qsizetype size
        = s.def.Type == FieldType::Bytes ? qMin<qsizetype>(value.size(), s.def.Size) : value.size();
    if (size == 0)
        return SetNull(slot);
    if (size > std::numeric_limits<int>::max())
        return refuse(slot, QStringLiteral("the value is too long"));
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
    if (value.Date.IsPhrase())
        sqlite3_bind_null(m_statement, s.param + 1);
    else
        sqlite3_bind_int64(m_statement, s.param + 1, value.Date.DayNumber);
    s.bytes = ToImage(value.Date);
    sqlite3_bind_blob(m_statement, s.param + 2, s.bytes.constData(), int(s.bytes.size()),
                      SQLITE_STATIC);
}

void RowWriter::Set(int slot, const FieldValue &value)
{
    std::visit(
        [this, slot](const auto &v) {
            using V = std::decay_t<decltype(v)>;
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
        r = WdbResult::Error(QString::fromUtf8(sqlite3_errmsg(m_db.m_db)),
                             (rc & 0xff) == SQLITE_CONSTRAINT ? WdbResult::KeyViolation
                                                              : WdbResult::Failed);
    }
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_countedValue.reset();
    return r;
}

WdbResult RowInsert::Exec(qint64 *rowid)
{
    if (!m_refusal.isEmpty())
        return abandon();
    std::optional<qint64> counted = m_countedValue;
    if (m_countedParam > 0 && !counted) {
        counted = m_db.nextCounted(m_table, m_counted);
        if (!counted) {
            m_refusal = QStringLiteral("The next %1 cannot be read").arg(m_counted.Name);
            return abandon();
        }
        sqlite3_bind_int64(m_statement, m_countedParam, *counted);
    }
    const WdbResult r = step();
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
    sqlite3_bind_int64(m_statement, sqlite3_bind_parameter_count(m_statement), rowid);
    const WdbResult r = step();
    if (r && sqlite3_changes(m_db.m_db) == 0)
        return WdbResult::Error(
            QStringLiteral("Row %1 of %2 not found").arg(rowid).arg(TableName(m_table)));
    return r;
}

// ---- The database --------------------------------------------------------------------------

WorkingDatabase::WorkingDatabase() = default;

WorkingDatabase::~WorkingDatabase()
{
    Close();
}

QString WorkingDatabase::DatabaseFile(const QString &folder)
{
    return QDir(folder).filePath(kDatabaseFile);
}

QString WorkingDatabase::PicturesFolder(const QString &folder)
{
    return QDir(folder).filePath(kPicturesFolder);
}

QString WorkingDatabase::Quote(QStringView name)
{
    QString quoted = name.toString();
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

WdbResult WorkingDatabase::lastError() const
{
    if (!m_db)
        return notOpen();
    const int rc = sqlite3_extended_errcode(m_db);
    return WdbResult::Error(QString::fromUtf8(sqlite3_errmsg(m_db)),
                            (rc & 0xff) == SQLITE_CONSTRAINT ? WdbResult::KeyViolation
                                                             : WdbResult::Failed);
}

WdbResult WorkingDatabase::notOpen() const
{
    return WdbResult::Error(QStringLiteral("The working database is not open"));
}

WdbResult WorkingDatabase::Open(const QString &folder)
{
    Close();
    if (folder.isEmpty())
        return WdbResult::Error(QStringLiteral("No working folder"));
    if (!QDir().mkpath(folder))
        return WdbResult::Error(QStringLiteral("The working folder %1 cannot be made").arg(folder));
    QDir().mkpath(PicturesFolder(folder));
    const QString file = DatabaseFile(folder);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        const QString why
            = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return WdbResult::Error(QStringLiteral("%1: %2").arg(file, why));
    }
    m_db = db;
    m_folder = folder;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_create_collation_v2(m_db, kCollation, SQLITE_UTF8, nullptr, foldedCompare, nullptr);
    // Reading the schema is what finds a file that is no database or a damaged one.
    WdbResult r = Exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                                      "PRAGMA cache_size=-65536; PRAGMA temp_store=MEMORY; "
                                      "SELECT count(*) FROM sqlite_schema"));
    if (r && !TableExists(WdbTable::People))
        r = Create();
    else if (r)
        r = RestoreIndexes(); // an import that never finished may have left some suspended
    if (!r) {
        r.Message = QStringLiteral("%1: %2").arg(file, r.Message);
        Close();
    }
    return r;
}

void WorkingDatabase::Close()
{
    if (!m_db)
        return;
    m_inserts.clear();
    m_updates.clear();
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_finalize(s);
    m_statements.clear();
    if (InTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_folder.clear();
    m_fields.fill(std::nullopt);
    forgetCounters();
}

WdbResult WorkingDatabase::Exec(const QString &sql)
{
    if (!m_db)
        return notOpen();
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    WdbResult r;
    if (rc != SQLITE_OK) {
        r = WdbResult::Error(
            message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc)),
            (rc & 0xff) == SQLITE_CONSTRAINT ? WdbResult::KeyViolation : WdbResult::Failed);
    }
    sqlite3_free(message);
    return r;
}

sqlite3_stmt *WorkingDatabase::Prepared(const QString &sql, WdbResult *error)
{
    if (!m_db) {
        if (error)
            *error = notOpen();
        return nullptr;
    }
    if (sqlite3_stmt *s = m_statements.value(sql)) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return s;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK) {
        if (error)
            *error = lastError();
        sqlite3_finalize(s);
        return nullptr;
    }
    m_statements.insert(sql, s);
    return s;
}

void WorkingDatabase::resetStatements()
{
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_reset(s);
}

void WorkingDatabase::layoutChanged()
{
    resetStatements();
    m_inserts.clear();
    m_updates.clear();
    m_fields.fill(std::nullopt);
}

WdbResult WorkingDatabase::Begin()
{
    if (InTransaction())
        return WdbResult::Error(QStringLiteral("A transaction is already open"));
    return Exec(QStringLiteral("BEGIN"));
}

WdbResult WorkingDatabase::Commit()
{
    if (!InTransaction())
        return WdbResult::Error(QStringLiteral("No transaction is open"));
    resetStatements();
    return Exec(QStringLiteral("COMMIT"));
}

WdbResult WorkingDatabase::Rollback()
{
    if (!InTransaction())
        return WdbResult::Error(QStringLiteral("No transaction is open"));
    resetStatements();
    const WdbResult r = Exec(QStringLiteral("ROLLBACK"));
    forgetCounters();
    layoutChanged(); // the transaction may have changed layouts too
    return r;
}

bool WorkingDatabase::InTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

// ---- Tables --------------------------------------------------------------------------------

bool WorkingDatabase::TableExists(WdbTable table)
{
    sqlite3_stmt *s = Prepared(QStringLiteral(
        "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    if (!s)
        return false;
    std::string buffer;
    bindUtf8(s, 1, TableName(table), buffer);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    return found;
}

WdbResult WorkingDatabase::createTable(const TableDef &def)
{
    QStringList columns;
    for (const FieldDef &f : def.Fields)
        columns.append(Quote(f.Name) + QLatin1Char(' ') + sqlType(f));
    WdbResult r
        = Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(def.Name), columns.join(u", ")));
    for (const IndexDef &index : def.Indexes) {
        if (r)
            r = createIndex(def, index);
    }
    if (!r)
        return r;
    sqlite3_stmt *s = Prepared(
        QStringLiteral("INSERT OR REPLACE INTO %1 VALUES (?1, ?2, ?3)").arg(Quote(kInfoTable)), &r);
    if (!s)
        return r;
    std::string name, description;
    bindUtf8(s, 1, def.Name, name);
    bindUtf8(s, 2, def.Description, description);
    sqlite3_bind_double(s, 3, def.UserVersion);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? WdbResult() : lastError();
}

WdbResult WorkingDatabase::createIndex(const TableDef &def, const IndexDef &index)
{
    QStringList keys;
    for (const QString &name : index.Fields.split(QLatin1Char(';'))) {
        const auto f = std::find_if(def.Fields.begin(), def.Fields.end(),
                                    [&name](const FieldDef &d) { return d.Name == name; });
        const bool folded = index.NoCase && f != def.Fields.end() && isText(f->Type);
        keys.append(
            Quote(name)
            + (folded ? QStringLiteral(" COLLATE ") + QLatin1String(kCollation) : QString()));
    }
    return Exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                    .arg(index.Unique ? QStringLiteral("UNIQUE ") : QString(),
                         Quote(def.Name + QLatin1Char('.') + index.Name), Quote(def.Name),
                         keys.join(u", ")));
}

WdbResult WorkingDatabase::SuspendIndexes(WdbTable table)
{
    if (!m_db)
        return notOpen();
    resetStatements();
    WdbResult r;
    for (const IndexDef &index : Indexes(table)) {
        if (r && !index.Unique)
            r = Exec(QStringLiteral("DROP INDEX %1")
                         .arg(Quote(TableName(table) + QLatin1Char('.') + index.Name)));
    }
    return r;
}

WdbResult WorkingDatabase::RestoreIndexes()
{
    if (!m_db)
        return notOpen();
    WdbResult r;
    for (int t = 0; r && t < kWdbTableCount; ++t) {
        if (!TableExists(WdbTable(t)))
            continue;
        const TableDef &def = TableDefinition(WdbTable(t));
        const QList<IndexDef> present = Indexes(WdbTable(t));
        for (const IndexDef &index : def.Indexes) {
            const bool there
                = std::any_of(present.begin(), present.end(), [&index](const IndexDef &p) {
                      return p.Name.compare(index.Name, Qt::CaseInsensitive) == 0;
                  });
            if (r && !there)
                r = createIndex(def, index);
        }
    }
    return r;
}

WdbResult WorkingDatabase::dropTable(WdbTable table)
{
    resetStatements();
    WdbResult r = Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Quote(TableName(table))));
    if (r)
        r = Exec(QStringLiteral("DELETE FROM %1 WHERE \"Name\" = '%2'")
                     .arg(Quote(kInfoTable), TableName(table)));
    return r;
}

WdbResult WorkingDatabase::Create()
{
    if (!m_db)
        return notOpen();
    layoutChanged();
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    if (r)
        r = Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Name\" TEXT PRIMARY KEY "
                                "COLLATE NOCASE, \"Description\" TEXT, \"UserVersion\" REAL)")
                     .arg(Quote(kInfoTable)));
    for (int t = 0; r && t < kStandardTableCount; ++t) {
        if (!TableExists(WdbTable(t)))
            r = createTable(TableDefinition(WdbTable(t)));
    }
    if (r)
        r = savepoint.release();
    layoutChanged();
    return r;
}

WdbResult WorkingDatabase::Empty()
{
    if (!m_db)
        return notOpen();
    static constexpr WdbTable emptied[]
        = {WdbTable::People,       WdbTable::Families, WdbTable::Notes,
           WdbTable::Pictures,     WdbTable::Links,    WdbTable::Aliases,
           WdbTable::Repositories, WdbTable::Sources,  WdbTable::Documents};
    resetStatements();
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    for (const WdbTable t : emptied) {
        if (r && TableExists(t))
            r = Exec(QStringLiteral("DELETE FROM %1").arg(Quote(TableName(t))));
        m_nextAuto[size_t(t)] = 0;
    }
    if (r)
        r = savepoint.release();
    if (!r)
        return r;
    QStringList kept;
    const QDir pictures(PicturesFolder(m_folder));
    for (const QFileInfo &file :
         pictures.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!QFile::remove(file.filePath()))
            kept.append(file.fileName());
    }
    if (!kept.isEmpty())
        return WdbResult::Error(
            QStringLiteral("Picture files that could not be deleted: %1").arg(kept.join(u", ")));
    return {};
}

WdbResult WorkingDatabase::CreateImportTables()
{
    if (!m_db)
        return notOpen();
    layoutChanged();
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    for (const WdbTable t : {WdbTable::Temp1, WdbTable::Temp2, WdbTable::Temp3}) {
        if (r)
            r = dropTable(t);
        if (r)
            r = createTable(TableDefinition(t));
    }
    if (r)
        r = savepoint.release();
    layoutChanged();
    return r;
}

WdbResult WorkingDatabase::DropImportTables()
{
    if (!m_db)
        return notOpen();
    layoutChanged();
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    for (const WdbTable t : {WdbTable::Temp1, WdbTable::Temp2, WdbTable::Temp3}) {
        if (r)
            r = dropTable(t);
    }
    if (r)
        r = savepoint.release();
    layoutChanged();
    return r;
}

QStringList WorkingDatabase::Tables()
{
    QStringList names;
    sqlite3_stmt *s = Prepared(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"
                                              " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    if (!s)
        return names;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString name = columnText(s, 0);
        if (name.compare(kInfoTable, Qt::CaseInsensitive) != 0)
            names.append(name);
    }
    sqlite3_reset(s);
    const auto rank = [](const QString &name) {
        const auto t = TableFromName(name);
        return t ? int(*t) : kWdbTableCount;
    };
    std::sort(names.begin(), names.end(), [&rank](const QString &a, const QString &b) {
        const int ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a < b;
    });
    return names;
}

QList<FieldDef> WorkingDatabase::Fields(WdbTable table)
{
    std::optional<QList<FieldDef>> &cached = m_fields[size_t(table)];
    if (cached)
        return *cached;
    QList<FieldDef> fields;
    if (sqlite3_stmt *s
        = Prepared(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"))) {
        std::string buffer;
        bindUtf8(s, 1, TableName(table), buffer);
        while (sqlite3_step(s) == SQLITE_ROW)
            fields.append(fieldFromSql(columnText(s, 0), columnText(s, 1)));
        sqlite3_reset(s);
    }
    cached = fields;
    return fields;
}

std::optional<FieldDef> WorkingDatabase::Field(WdbTable table, QStringView name)
{
    for (const FieldDef &f : Fields(table)) {
        if (name.compare(f.Name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return std::nullopt;
}

bool WorkingDatabase::IsDateField(WdbTable table, QStringView name)
{
    const std::optional<FieldDef> f = Field(table, name);
    return f && f->Type == FieldType::Date;
}

QList<IndexDef> WorkingDatabase::Indexes(WdbTable table)
{
    QList<IndexDef> indexes;
    const QString tableName = TableName(table);
    sqlite3_stmt *list = Prepared(QStringLiteral(
        "SELECT s.name, l.\"unique\" FROM sqlite_schema s JOIN pragma_index_list(?1) l"
        " ON l.name = s.name WHERE s.type = 'index' AND s.sql IS NOT NULL ORDER BY s.rowid"));
    if (!list)
        return indexes;
    std::string buffer;
    bindUtf8(list, 1, tableName, buffer);
    QList<std::pair<QString, bool>> found;
    while (sqlite3_step(list) == SQLITE_ROW)
        found.append({columnText(list, 0), sqlite3_column_int(list, 1) != 0});
    sqlite3_reset(list);
    const QString prefix = tableName + QLatin1Char('.');
    for (const auto &[sqlName, unique] : found) {
        IndexDef index;
        index.Name = sqlName.startsWith(prefix, Qt::CaseInsensitive) ? sqlName.mid(prefix.size())
                                                                     : sqlName;
        index.Unique = unique;
        index.Primary = unique && index.Name == QLatin1String("Primary");
        QStringList keys;
        if (sqlite3_stmt *s = Prepared(QStringLiteral(
                "SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"))) {
            std::string nameBuffer;
            bindUtf8(s, 1, sqlName, nameBuffer);
            while (sqlite3_step(s) == SQLITE_ROW) {
                keys.append(columnText(s, 0));
                if (columnText(s, 1).compare(QLatin1String(kCollation), Qt::CaseInsensitive) == 0)
                    index.NoCase = true;
            }
            sqlite3_reset(s);
        }
        index.Fields = keys.join(QLatin1Char(';'));
        indexes.append(index);
    }
    return indexes;
}

QString WorkingDatabase::IndexOrder(WdbTable table, QStringView index, bool descending)
{
    for (const IndexDef &def : Indexes(table)) {
        if (index.compare(def.Name, Qt::CaseInsensitive) != 0)
            continue;
        QStringList terms;
        for (const QString &name : def.Fields.split(QLatin1Char(';'))) {
            const std::optional<FieldDef> f = Field(table, name);
            QString term = Quote(name);
            if (def.NoCase && f && isText(f->Type))
                term += QStringLiteral(" COLLATE ") + QLatin1String(kCollation);
            if (descending)
                term += QStringLiteral(" DESC");
            terms.append(term);
        }
        return terms.join(u", ");
    }
    return {};
}

QString WorkingDatabase::Description(WdbTable table)
{
    sqlite3_stmt *s = Prepared(QStringLiteral("SELECT \"Description\" FROM %1 WHERE \"Name\" = ?1")
                                   .arg(Quote(kInfoTable)));
    if (!s)
        return {};
    std::string buffer;
    bindUtf8(s, 1, TableName(table), buffer);
    const QString text = sqlite3_step(s) == SQLITE_ROW ? columnText(s, 0) : QString();
    sqlite3_reset(s);
    return text;
}

double WorkingDatabase::UserVersion(WdbTable table)
{
    sqlite3_stmt *s = Prepared(QStringLiteral("SELECT \"UserVersion\" FROM %1 WHERE \"Name\" = ?1")
                                   .arg(Quote(kInfoTable)));
    if (!s)
        return 0;
    std::string buffer;
    bindUtf8(s, 1, TableName(table), buffer);
    const double version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : 0;
    sqlite3_reset(s);
    return version;
}

qint64 WorkingDatabase::RowCount(WdbTable table)
{
    sqlite3_stmt *s
        = Prepared(QStringLiteral("SELECT count(*) FROM %1").arg(Quote(TableName(table))));
    if (!s)
        return 0;
    const qint64 n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

qint64 WorkingDatabase::NextCode(WdbTable table)
{
    switch (table) {
    case WdbTable::People:
    case WdbTable::Families:
    case WdbTable::Documents:
    case WdbTable::Repositories:
    case WdbTable::Pictures:
    case WdbTable::Layers:
    case WdbTable::Sources:
        break;
    default:
        return 0;
    }
    const QString field
        = table == WdbTable::Sources ? QStringLiteral("Order") : QStringLiteral("Code");
    sqlite3_stmt *s = Prepared(
        QStringLiteral("SELECT max(%1) FROM %2").arg(Quote(field), Quote(TableName(table))));
    if (!s)
        return 0;
    const qint64 last = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return last + 1;
}

// ---- Counted fields ------------------------------------------------------------------------

FieldDef WorkingDatabase::countedField(WdbTable table)
{
    if (table == WdbTable::Sources)
        return FieldDef {QStringLiteral("Order"), FieldType::Integer, 0};
    for (const FieldDef &f : Fields(table)) {
        if (f.Type == FieldType::AutoInc)
            return f;
    }
    return {};
}

// An auto-increment field counts on from the largest value in the table as it was first read
// in this session, so numbers of deleted rows are not given again; a citation takes one more
// than the largest number at the time.
std::optional<qint64> WorkingDatabase::nextCounted(WdbTable table, const FieldDef &field)
{
    if (table == WdbTable::Sources)
        return NextCode(table);
    qint64 &next = m_nextAuto[size_t(table)];
    if (next == 0) {
        sqlite3_stmt *s = Prepared(QStringLiteral("SELECT max(%1) FROM %2")
                                       .arg(Quote(field.Name), Quote(TableName(table))));
        if (!s || sqlite3_step(s) != SQLITE_ROW)
            return std::nullopt;
        next = sqlite3_column_int64(s, 0) + 1;
        sqlite3_reset(s);
    }
    return next;
}

void WorkingDatabase::noteCounted(WdbTable table, const FieldDef &field, qint64 value)
{
    qint64 &next = m_nextAuto[size_t(table)];
    if (field.Type == FieldType::AutoInc && next != 0)
        next = qMax(next, value + 1);
}

// ---- Rows ----------------------------------------------------------------------------------

std::vector<RowWriter::Slot> WorkingDatabase::slotsFor(WdbTable table, const QStringList &fields,
                                                       WdbResult *error)
{
    std::vector<RowWriter::Slot> fieldSlots;
    int param = 1;
    for (const QString &name : fields) {
        const std::optional<FieldDef> f = Field(table, name);
        QString why;
        if (!f)
            why = QStringLiteral("Field '%1' not found in %2").arg(name, TableName(table));
        else if (std::any_of(fieldSlots.begin(), fieldSlots.end(),
                             [&f](const RowWriter::Slot &s) { return s.def.Name == f->Name; }))
            why = QStringLiteral("Field '%1' named twice").arg(name);
        else if (f->Type == FieldType::Date
                 && (!Field(table, companion(f->Name, 'D'))
                     || !Field(table, companion(f->Name, 'J'))
                     || !Field(table, companion(f->Name, 'B'))))
            why = QStringLiteral("Date field '%1' lacks its companions").arg(name);
        if (!why.isEmpty()) {
            if (error)
                *error = WdbResult::Error(why);
            return {};
        }
        RowWriter::Slot slot;
        slot.def = *f;
        slot.param = param;
        param += f->Type == FieldType::Date ? 3 : 1;
        fieldSlots.push_back(std::move(slot));
    }
    return fieldSlots;
}

namespace {

// The columns a slot writes: a date field's three companions, otherwise the field itself.
QStringList slotColumns(const FieldDef &f)
{
    if (f.Type != FieldType::Date)
        return {WorkingDatabase::Quote(f.Name)};
    return {WorkingDatabase::Quote(companion(f.Name, 'D')),
            WorkingDatabase::Quote(companion(f.Name, 'J')),
            WorkingDatabase::Quote(companion(f.Name, 'B'))};
}

} // namespace

RowInsert *WorkingDatabase::InsertInto(WdbTable table, const QStringList &fields, WdbResult *error)
{
    if (!m_db) {
        if (error)
            *error = notOpen();
        return nullptr;
    }
    const QString key = cacheKey(table, fields);
    if (auto found = m_inserts.find(key); found != m_inserts.end())
        return found->second.get();
    WdbResult why;
    std::vector<RowWriter::Slot> fieldSlots = slotsFor(table, fields, &why);
    if (!why) {
        if (error)
            *error = why;
        return nullptr;
    }
    QStringList columns;
    int countedSlot = -1;
    const FieldDef counted = countedField(table);
    for (size_t i = 0; i < fieldSlots.size(); ++i) {
        columns += slotColumns(fieldSlots[i].def);
        if (!counted.Name.isEmpty() && fieldSlots[i].def.Name == counted.Name)
            countedSlot = int(i);
    }
    int countedParam = countedSlot >= 0 ? fieldSlots[size_t(countedSlot)].param : 0;
    if (!counted.Name.isEmpty() && countedSlot < 0) {
        columns.append(Quote(counted.Name));
        countedParam = int(columns.size());
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quote(TableName(table)))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(Quote(TableName(table)), columns.join(u", "), marks.join(u", "));
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK) {
        if (error)
            *error = lastError();
        sqlite3_finalize(s);
        return nullptr;
    }
    std::unique_ptr<RowInsert> writer(new RowInsert(*this, table, s, std::move(fieldSlots)));
    writer->m_countedSlot = countedSlot;
    writer->m_counted = counted;
    writer->m_countedParam = countedParam;
    RowInsert *result = writer.get();
    m_inserts.emplace(key, std::move(writer));
    return result;
}

RowUpdate *WorkingDatabase::UpdateOf(WdbTable table, const QStringList &fields, WdbResult *error)
{
    if (!m_db) {
        if (error)
            *error = notOpen();
        return nullptr;
    }
    const QString key = cacheKey(table, fields);
    if (auto found = m_updates.find(key); found != m_updates.end())
        return found->second.get();
    WdbResult why;
    std::vector<RowWriter::Slot> fieldSlots = slotsFor(table, fields, &why);
    if (!why || fieldSlots.empty()) {
        if (error)
            *error = why ? WdbResult::Error(QStringLiteral("No fields to update")) : why;
        return nullptr;
    }
    QStringList assignments;
    for (const RowWriter::Slot &slot : fieldSlots) {
        for (const QString &column : slotColumns(slot.def))
            assignments.append(column + QStringLiteral(" = ?"));
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(Quote(TableName(table)), assignments.join(u", "));
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK) {
        if (error)
            *error = lastError();
        sqlite3_finalize(s);
        return nullptr;
    }
    std::unique_ptr<RowUpdate> writer(new RowUpdate(*this, table, s, std::move(fieldSlots)));
    RowUpdate *result = writer.get();
    m_updates.emplace(key, std::move(writer));
    return result;
}

namespace {

QStringList fieldNames(const FieldValues &values)
{
    QStringList names;
    names.reserve(qsizetype(values.size()));
    for (const NamedValue &v : values)
        names.append(v.Field);
    return names;
}

} // namespace

WdbResult WorkingDatabase::Insert(WdbTable table, const FieldValues &values, qint64 *rowid)
{
    WdbResult r;
    RowInsert *writer = InsertInto(table, fieldNames(values), &r);
    if (!writer)
        return r;
    for (size_t i = 0; i < values.size(); ++i)
        writer->Set(int(i), values[i].Value);
    return writer->Exec(rowid);
}

WdbResult WorkingDatabase::Update(WdbTable table, qint64 rowid, const FieldValues &values)
{
    WdbResult r;
    RowUpdate *writer = UpdateOf(table, fieldNames(values), &r);
    if (!writer)
        return r;
    for (size_t i = 0; i < values.size(); ++i)
        writer->Set(int(i), values[i].Value);
    return writer->Exec(rowid);
}

WdbResult WorkingDatabase::DeleteRow(WdbTable table, qint64 rowid)
{
    WdbResult r;
    sqlite3_stmt *s = Prepared(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(Quote(TableName(table))), &r);
    if (!s)
        return r;
    sqlite3_bind_int64(s, 1, rowid);
    const int rc = sqlite3_step(s);
    r = rc == SQLITE_DONE ? WdbResult() : lastError();
    sqlite3_reset(s);
    return r;
}

FieldValue WorkingDatabase::Value(WdbTable table, qint64 rowid, QStringView field)
{
    const std::optional<FieldDef> f = Field(table, field);
    if (!f)
        return {};
    const bool date = f->Type == FieldType::Date;
    const QString columns = date
        ? Quote(companion(f->Name, 'D')) + QStringLiteral(", ") + Quote(companion(f->Name, 'B'))
        : Quote(f->Name);
    sqlite3_stmt *s = Prepared(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(columns, Quote(TableName(table))));
    if (!s)
        return {};
    sqlite3_bind_int64(s, 1, rowid);
    FieldValue value;
    if (sqlite3_step(s) == SQLITE_ROW) {
        if (date) {
            const auto *image = static_cast<const char *>(sqlite3_column_blob(s, 1));
            DateValue d;
            if (image && FromImage(QByteArrayView(image, sqlite3_column_bytes(s, 1)), d.Date)) {
                d.Text = columnText(s, 0);
                value = d;
            }
        } else {
            switch (sqlite3_column_type(s, 0)) {
            case SQLITE_INTEGER:
                if (f->Type == FieldType::Boolean)
                    value = sqlite3_column_int64(s, 0) != 0;
                else
                    value = qint64(sqlite3_column_int64(s, 0));
                break;
            case SQLITE_FLOAT:
                value = sqlite3_column_double(s, 0);
                break;
            case SQLITE_TEXT:
                value = columnText(s, 0);
                break;
            case SQLITE_BLOB:
                value = QByteArray(static_cast<const char *>(sqlite3_column_blob(s, 0)),
                                   sqlite3_column_bytes(s, 0));
                break;
            default:
                break;
            }
        }
    }
    sqlite3_reset(s);
    return value;
}

qint64 WorkingDatabase::FindRow(WdbTable table, const FieldValues &key)
{
    QStringList terms;
    std::vector<FieldDef> defs;
    for (const NamedValue &v : key) {
        const std::optional<FieldDef> f = Field(table, v.Field);
        if (!f || f->Type == FieldType::Date)
            return -1;
        terms.append(Quote(f->Name) + QStringLiteral(" IS ?"));
        defs.push_back(*f);
    }
    const QString where
        = terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(u" AND ");
    sqlite3_stmt *s = Prepared(QStringLiteral("SELECT rowid FROM %1%2 ORDER BY rowid LIMIT 1")
                                   .arg(Quote(TableName(table)), where));
    if (!s)
        return -1;
    std::vector<std::string> texts(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        const int param = int(i) + 1;
        const FieldValue &v = key[i].Value;
        if (const auto *b = std::get_if<bool>(&v))
            sqlite3_bind_int(s, param, *b ? 1 : 0);
        else if (const auto *n = std::get_if<qint64>(&v))
            sqlite3_bind_int64(s, param, *n);
        else if (const auto *d = std::get_if<double>(&v))
            sqlite3_bind_double(s, param, *d);
        else if (const auto *t = std::get_if<QString>(&v)) {
            // Compared as it would have been stored: cut to the field's size, empty as null.
            encodeUtf8(*t, defs[i].Type == FieldType::String ? defs[i].Size : -1, texts[i]);
            if (!texts[i].empty())
                sqlite3_bind_text(s, param, texts[i].data(), int(texts[i].size()), SQLITE_STATIC);
        } else if (const auto *bytes = std::get_if<QByteArray>(&v)) {
            if (!bytes->isEmpty())
                sqlite3_bind_blob(s, param, bytes->constData(), int(bytes->size()),
                                  SQLITE_TRANSIENT);
        }
    }
    const qint64 rowid = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rowid;
}

// ---- User-defined fields -------------------------------------------------------------------

UserFieldFault WorkingDatabase::checkName(RecordKind kind, QStringView name, QStringView except)
{
    if (name.isEmpty())
        return UserFieldFault::EmptyName;
    if (name.front().unicode() <= 64)
        return UserFieldFault::FirstCharacter;
    if (name.contains(QLatin1Char('~')))
        return UserFieldFault::ContainsTilde;
    if (std::any_of(name.begin(), name.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return UserFieldFault::ControlCharacter;
    if (name.size() > kMaxUserFieldName)
        return UserFieldFault::NameTooLong;
    const bool renamingItself = !except.isEmpty() && name.compare(except, Qt::CaseInsensitive) == 0;
    if (!renamingItself && Field(tableOf(kind), name))
        return UserFieldFault::NameExists;
    return UserFieldFault::None;
}

UserFieldFault WorkingDatabase::CheckUserFieldName(RecordKind kind, QStringView name)
{
    return checkName(kind, name, {});
}

std::optional<FieldDef> WorkingDatabase::userField(RecordKind kind, QStringView name)
{
    const QList<FieldDef> fields = Fields(tableOf(kind));
    for (qsizetype i = standardFieldCount(kind); i < fields.size(); ++i) {
        if (!fields[i].Name.contains(QLatin1Char('~'))
            && name.compare(fields[i].Name, Qt::CaseInsensitive) == 0)
            return fields[i];
    }
    return std::nullopt;
}

QList<UserField> WorkingDatabase::UserFields(RecordKind kind)
{
    QList<UserField> result;
    const QList<FieldDef> fields = Fields(tableOf(kind));
    for (qsizetype i = standardFieldCount(kind); i < fields.size(); ++i) {
        const FieldDef &f = fields[i];
        if (f.Name.contains(QLatin1Char('~')))
            continue;
        UserField u;
        u.Name = f.Name;
        u.IsDate = f.Type == FieldType::Date;
        u.Length = f.Type == FieldType::String ? f.Size : 0;
        const qint64 row = FindRow(
            WdbTable::UFields,
            {{QStringLiteral("RecType"), recType(kind)}, {QStringLiteral("FieldName"), f.Name}});
        if (row >= 0) {
            const auto text = [&](const char *field) {
                const FieldValue v = Value(WdbTable::UFields, row, QString::fromLatin1(field));
                const QString *t = std::get_if<QString>(&v);
                return t ? *t : QString();
            };
            u.Tag1 = text("GEDTag1");
            u.Tag2 = text("GEDTag2");
            u.Tag3 = text("GEDTag3");
        }
        result.append(u);
    }
    return result;
}

// Replaces the UFields row of oldName (if any) by the row of the field.
WdbResult WorkingDatabase::writeFieldMap(RecordKind kind, const QString &oldName,
                                         const UserField &field)
{
    const qint64 row = FindRow(
        WdbTable::UFields,
        {{QStringLiteral("RecType"), recType(kind)}, {QStringLiteral("FieldName"), oldName}});
    if (row >= 0) {
        const WdbResult r = DeleteRow(WdbTable::UFields, row);
        if (!r)
            return r;
    }
    return Insert(WdbTable::UFields,
                  {{QStringLiteral("RecType"), recType(kind)},
                   {QStringLiteral("FieldName"), field.Name},
                   {QStringLiteral("GEDTag1"), field.Tag1},
                   {QStringLiteral("GEDTag2"), field.Tag2},
                   {QStringLiteral("GEDTag3"), field.Tag3},
                   {QStringLiteral("PrivacyLevel"), qint64(0)}});
}

WdbResult WorkingDatabase::AddUserField(RecordKind kind, const UserField &field)
{
    if (!m_db)
        return notOpen();
    UserFieldFault fault = checkName(kind, field.Name, {});
    if (fault == UserFieldFault::None && !field.IsDate
        && (field.Length < 1 || field.Length > kMaxUserTextLength))
        fault = UserFieldFault::BadLength;
    if (fault != UserFieldFault::None)
        return WdbResult::Error(faultText(fault, field.Name));
    QList<FieldDef> added;
    if (field.IsDate)
        appendDateFields(added, field.Name);
    else
        added.append({field.Name, FieldType::String, field.Length});
    layoutChanged();
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    for (const FieldDef &f : added) {
        if (r)
            r = Exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(Quote(TableName(tableOf(kind))), Quote(f.Name), sqlType(f)));
    }
    layoutChanged();
    if (r)
        r = writeFieldMap(kind, field.Name, field);
    if (r)
        r = savepoint.release();
    return r;
}

WdbResult WorkingDatabase::restructure(WdbTable table, const QList<FieldDef> &fields,
                                       const QStringList &sources)
{
    const QString name = TableName(table);
    const QString rebuilt = name + QStringLiteral("~new");
    QStringList indexSql;
    if (sqlite3_stmt *s = Prepared(
            QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1"
                           " AND sql IS NOT NULL ORDER BY rowid"))) {
        std::string buffer;
        bindUtf8(s, 1, name, buffer);
        while (sqlite3_step(s) == SQLITE_ROW)
            indexSql.append(columnText(s, 0));
        sqlite3_reset(s);
    }
    layoutChanged();
    QStringList columns, targets;
    for (const FieldDef &f : fields) {
        columns.append(Quote(f.Name) + QLatin1Char(' ') + sqlType(f));
        targets.append(Quote(f.Name));
    }
    WdbResult r = Exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Quote(rebuilt)));
    if (r)
        r = Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(rebuilt), columns.join(u", ")));
    // Rows keep their rowids, so that a caller's current row stays current.
    if (r)
        r = Exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %3 FROM %4")
                     .arg(Quote(rebuilt), targets.join(u", "), sources.join(u", "), Quote(name)));
    if (r)
        r = Exec(QStringLiteral("DROP TABLE %1").arg(Quote(name)));
    if (r)
        r = Exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quote(rebuilt), Quote(name)));
    for (const QString &sql : std::as_const(indexSql)) {
        if (r)
            r = Exec(sql);
    }
    layoutChanged();
    return r;
}

WdbResult WorkingDatabase::DeleteUserField(RecordKind kind, const QString &name)
{
    if (!m_db)
        return notOpen();
    const std::optional<FieldDef> field = userField(kind, name);
    if (!field)
        return WdbResult::Error(QStringLiteral("No user-defined field %1").arg(name));
    const WdbTable table = tableOf(kind);
    const QString actual = field->Name;
    QList<FieldDef> kept;
    QStringList sources;
    for (const FieldDef &f : Fields(table)) {
        const bool gone = f.Name == actual
            || (field->Type == FieldType::Date
                && (f.Name == companion(actual, 'D') || f.Name == companion(actual, 'J')
                    || f.Name == companion(actual, 'B')));
        if (!gone) {
            kept.append(f);
            sources.append(Quote(f.Name));
        }
    }
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    if (r)
        r = restructure(table, kept, sources);
    for (const WdbTable t : {WdbTable::UFields, WdbTable::Sources}) {
        if (!r)
            break;
        const char *kindField = t == WdbTable::UFields ? "RecType" : "RecordType";
        sqlite3_stmt *s
            = Prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1 AND \"FieldName\" = ?2")
                           .arg(Quote(TableName(t)), Quote(QString::fromLatin1(kindField))),
                       &r);
        if (!s)
            break;
        std::string k, n;
        bindUtf8(s, 1, recType(kind), k);
        bindUtf8(s, 2, actual, n);
        if (sqlite3_step(s) != SQLITE_DONE)
            r = lastError();
        sqlite3_reset(s);
    }
    if (r)
        r = savepoint.release();
    return r;
}

WdbResult WorkingDatabase::ChangeUserField(RecordKind kind, const QString &name,
                                           const UserField &changed)
{
    if (!m_db)
        return notOpen();
    const std::optional<FieldDef> old = userField(kind, name);
    if (!old)
        return WdbResult::Error(QStringLiteral("No user-defined field %1").arg(name));
    const QString actual = old->Name;
    UserFieldFault fault = checkName(kind, changed.Name, actual);
    if (fault == UserFieldFault::None && !changed.IsDate
        && (changed.Length < 1 || changed.Length > kMaxUserTextLength))
        fault = UserFieldFault::BadLength;
    if (fault != UserFieldFault::None)
        return WdbResult::Error(faultText(fault, changed.Name));
    const bool wasDate = old->Type == FieldType::Date;
    const WdbTable table = tableOf(kind);
    QList<FieldDef> fields;
    QStringList sources;
    for (const FieldDef &f : Fields(table)) {
        if (wasDate
            && (f.Name == companion(actual, 'D') || f.Name == companion(actual, 'J')
                || f.Name == companion(actual, 'B')))
            continue;
        if (f.Name != actual) {
            fields.append(f);
            sources.append(Quote(f.Name));
            continue;
        }
        if (changed.IsDate) {
            appendDateFields(fields, changed.Name);
            for (const char suffix : {'\0', 'D', 'J', 'B'}) {
                sources.append(!wasDate ? QStringLiteral("NULL")
                                        : Quote(suffix ? companion(actual, suffix) : actual));
            }
        } else {
            fields.append({changed.Name, FieldType::String, changed.Length});
            sources.append(
                wasDate
                    ? QStringLiteral("NULL")
                    : QStringLiteral("substr(%1, 1, %2)").arg(Quote(actual)).arg(changed.Length));
        }
    }
    WdbSavepoint savepoint(*this);
    WdbResult r = savepoint.begun();
    if (r)
        r = restructure(table, fields, sources);
    if (r)
        r = writeFieldMap(kind, actual, changed);
    if (r && changed.Name != actual) {
        sqlite3_stmt *s = Prepared(
            QStringLiteral("UPDATE \"Sources\" SET \"FieldName\" = ?1 WHERE \"RecordType\" = ?2"
                           " AND \"FieldName\" = ?3"),
            &r);
        if (s) {
            std::string n, k, o;
            encodeUtf8(changed.Name, 30, n);
            sqlite3_bind_text(s, 1, n.data(), int(n.size()), SQLITE_STATIC);
            bindUtf8(s, 2, recType(kind), k);
            bindUtf8(s, 3, actual, o);
            if (sqlite3_step(s) != SQLITE_DONE)
                r = lastError();
            sqlite3_reset(s);
        }
    }
    if (r)
        r = savepoint.release();
    return r;
}

// ---- Folders -------------------------------------------------------------------------------

namespace {

QChar separatorOf(const QString &path)
{
    return path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                : QLatin1Char('/');
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The registry value that names Fernhollow's data folder. This platform has no registry.
QString fernhollowRegistryValue()
{
    return {};
}

} // namespace

QString FolderFromRegistryValue(const QString &value, bool trailingSeparator)
{
    if (value.isEmpty() || !trailingSeparator || isSeparator(value.back()))
        return value;
    return value + separatorOf(value);
}

QString ParentFromRegistryValue(const QString &value, bool trailingSeparator)
{
    QString path = value;
    while (path.size() > 1 && isSeparator(path.back()))
        path.chop(1);
    qsizetype cut = path.size() - 1;
    while (cut >= 0 && !isSeparator(path[cut]))
        --cut;
    if (cut < 0)
        return {};
    QString parent = path.left(cut);
    // A root keeps its separator: the parent of C:\FH is C:\, of /fh it is /.
    if (parent.isEmpty() || (parent.size() == 2 && parent[1] == QLatin1Char(':')))
        return path.left(cut + 1);
    return trailingSeparator ? path.left(cut + 1) : parent;
}

QString FernhollowDatabaseFolder(bool trailingSeparator)
{
    return FolderFromRegistryValue(fernhollowRegistryValue(), trailingSeparator);
}

QString FernhollowParentFolder(bool trailingSeparator)
{
    return ParentFromRegistryValue(fernhollowRegistryValue(), trailingSeparator);
}

QString SpecialFolder(ShellFolder folder, const QString &name, bool create)
{
    const QString base = QStandardPaths::writableLocation(folder == ShellFolder::ApplicationData
                                                              ? QStandardPaths::GenericDataLocation
                                                              : QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        return {};
    QString path = QDir::cleanPath(base) + QLatin1Char('/');
    if (!name.isEmpty())
        path += name + QLatin1Char('/');
    if (create)
        QDir().mkpath(path);
    return path;
}

} // namespace kinsheet
