// The table layouts of the working database: the fields and indexes of its tables, the SQL types
// that name the field types, and the case-folding collation of the "no case" indexes.
#include "working_db_internal.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace kinsheet {

using namespace wdb_internal;

namespace {

// Holds the table layouts as data, along with the rules that turn them into column types and index
// order. makeDefinitions chains Layout calls into TableDef values, one array entry per table;
// TableDefinition builds that array on first use and hands out references, which TableName and
// TableFromName read. sqlType and fieldFromSql are the two directions of one mapping, so a type
// name changed in one has to change in the other. foldedCompare orders text for the NoCase
// indexes, reading both sides through nextCodePoint and fold.
enum IndexOption : unsigned { Plain = 0, Primary = 1, Unique = 2, NoCase = 4 };

// Collects one TableDef through chained calls. Each adding call returns the same builder, so
// fields and indexes end up in the order they are written, and take() has to come last because it
// empties the builder.
class Layout
{
public:
    // Version 3.0 holds unless the caller gives another, as the Temp tables do with 1.0.
    Layout(const char *name, const char *description, double version = 3.0)
    {
        m_def.Name = QString::fromLatin1(name);
        m_def.Description = QString::fromLatin1(description);
        m_def.UserVersion = version;
    }
    // The size matters for String and Bytes. The other types keep the default 0, which is also
    // what fieldFromSql gives them when it reads a column back.
    Layout &field(const char *name, FieldType type, int size = 0)
    {
        m_def.Fields.append({QString::fromLatin1(name), type, size});
        return *this;
    }
    Layout &text(const char *name, int size) { return field(name, FieldType::String, size); }
    Layout &integer(const char *name) { return field(name, FieldType::Integer); }
    // One call adds four fields: the date itself and its ~D, ~J and ~B companions. That is why an
    // index of People can name Birth date~J although no call there spells that field out.
    Layout &date(const char *name)
    {
        appendDateFields(m_def.Fields, QString::fromLatin1(name));
        return *this;
    }
    // The field names are joined by semicolons in key order and must be spelled as in the field
    // calls, companions included. A primary index also counts as unique: Primary (1) gives the
    // flags true, true, false, while Unique | NoCase (6) gives false, true, true.
    Layout &index(const char *name, const char *fields, unsigned options = Plain)
    {
        m_def.Indexes.append({QString::fromLatin1(name), QString::fromLatin1(fields),
                              (options & Primary) != 0, (options & (Primary | Unique)) != 0,
                              (options & NoCase) != 0});
        return *this;
    }
    // Moves the definition out instead of copying its lists, so the builder cannot go on to
    // describe another table.
    TableDef take() { return std::move(m_def); }

private:
    TableDef m_def;
};

// Each block stores its table under its own enumerator, so the order of the blocks is free. A
// table added to WdbTable needs a block here, or its entry stays a default TableDef that nothing
// has filled.
std::array<TableDef, kWdbTableCount> makeDefinitions()
{
    using T = FieldType;
    std::array<TableDef, kWdbTableCount> d;
    // The 21 field calls make 39 fields, since each of the six dates brings three companions. The
    // indexes sort dates by the ~J companion, an integer, so they follow the calendar and not the
    // spelling of the date text. IdxChange holds integers alone and so needs no NoCase.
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
    // The date is written out by hand here because its parts are not together: ~J stands second,
    // next to PersonCode, as it does in the primary key. Code that counts on the field order of
    // appendDateFields does not fit this table. Order closes the key, so one person can have
    // several aliases with the same day number.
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
    // Marriage place and Marriage date~J lead one index each and follow in the other, so the table
    // can be walked by either. The parents' names are fields of this table, which lets IdxFather
    // and IdxMother sort without looking into People.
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
    // The primary key allows one link for each combination of RecType, PersFam and ChildMarr.
    // CFMIdx serves the search from the ChildMarr side, which the primary key cannot since PersFam
    // comes before it. Order is a Float, so a link can go between 1 and 2 as 1.5 without
    // renumbering, and OrderIdx is not unique, so equal values are accepted.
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
    // Order alone is the primary key, so it must be unique over the whole table and not just
    // within one record. It is a plain Integer, not AutoInc, so RowInsert does not number it and
    // the writer has to supply it.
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
    // Titles may repeat: TitleIdx is not unique, and the Code at its end gives equal titles a
    // fixed order.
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
    // CodeIdx makes Code unique over the whole table, although the primary key also names the
    // record. OrderIdx is unique too, unlike the one in Links: two pictures of a record cannot
    // share an Order even for a moment, so swapping 1 and 2 has to pass through a third value.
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
    // Code is AutoInc here, so RowInsert can number a new object itself. The unique OrderIdx asks
    // the same care as in Pictures when objects change places.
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
    // GEDIdx is not unique, so several fields of one RecType may share the same three tags; only
    // RecType with FieldName must differ.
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
    // DescIdx is both unique and case-folding, so a layer named NORTH is refused when North
    // exists.
    d[size_t(WdbTable::Layers)] = Layout("Layers", "FHPro Layers")
                                      .integer("Code")
                                      .text("Description", 60)
                                      .index("Primary", "Code", Primary)
                                      .index("DescIdx", "Description", Unique | NoCase)
                                      .take();
    // The primary key lists the layers of a person and stops the same pair from being stored
    // twice; LayerIdx answers the reverse question, which persons a layer holds.
    d[size_t(WdbTable::PLayers)] = Layout("PLayers", "FHPro Person Layers")
                                       .integer("PersonCode")
                                       .integer("LayerCode")
                                       .index("Primary", "PersonCode;LayerCode", Primary)
                                       .index("LayerIdx", "LayerCode")
                                       .take();
    // The Temp tables have no description and carry version 1.0.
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

// A UTF-8 code point, or a value above the Unicode range for a byte that starts none, so that
// damaged text still orders consistently.
char32_t nextCodePoint(const unsigned char *s, int n, int &i)
{
    // The caller must make sure that i is below n, as this byte is read without a test. On return
    // i has moved forward by at least one, which is what ends the loop in foldedCompare.
    const unsigned lead = s[i];
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte tells how many bytes follow and holds the top bits of the code point. C0 and
    // C1 could only start overlong forms and F5 and above would pass the end of Unicode, so they
    // fall to the last branch together with stray continuation bytes.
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
        // The result lies between 0x110080 and 0x1100FF, so it can equal no real character, and
        // different bad bytes stay different.
        ++i;
        return 0x110000 + lead;
    }
    // A sequence that is cut short or broken gives up its lead byte alone, and the bytes after it
    // are read afresh. C3 41 gives 0x1100C3 and then the letter A.
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
            ++i;
            return 0x110000 + lead;
        }
        // Each following byte adds six bits: for C3 98 the lead leaves 3, and 3 * 64 + 0x18 is
        // 0xD8, the letter Ø.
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
    // Ø (U+00D8) becomes ø (U+00F8). The marks that nextCodePoint gives for bad bytes are no
    // characters and pass unchanged.
    return c <= 0x10FFFF ? QChar::toCaseFolded(c) : c;
}

} // namespace

namespace wdb_internal {

QString companion(const QString &dateField, char suffix)
{
    // Birth date with J gives Birth date~J, the spelling the index lists use.
    return dateField + QLatin1Char('~') + QLatin1Char(suffix);
}

void appendDateFields(QList<FieldDef> &fields, const QString &name)
{
    // The companions come as text, day number and image, the same order in which
    // RowWriter::SetDate binds the three parameters of a date.
    fields.append({name, FieldType::Date, 0});
    fields.append({companion(name, 'D'), FieldType::String, kMaxDateText});
    fields.append({companion(name, 'J'), FieldType::Integer, 0});
    fields.append({companion(name, 'B'), FieldType::Bytes, kDateImageSize});
}

// The declared SQLite type names the field type and size, so that the file describes itself.
QString sqlType(const FieldDef &f)
{
    // Size is all that tells String from Memo and Bytes from Blob, so TEXT(60) and TEXT are
    // different fields; a String of size 0 would come back as a Memo. AUTOINC INTEGER is only a
    // name for the field type, not SQLite's AUTOINCREMENT: the numbers come from RowInsert::Exec.
    // The two-word names contain INT or BLOB, which gives the columns the matching SQLite
    // affinity.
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
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn about an enumerator left out.
    return QStringLiteral("BLOB");
}

FieldDef fieldFromSql(const QString &name, const QString &declared)
{
    // Case and spacing are evened out first, so "text ( 60 )" reads as TEXT with size 60.
    QString type = declared.toUpper().simplified();
    int size = 0;
    const qsizetype open = type.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const qsizetype close = type.indexOf(QLatin1Char(')'), open);
        // A missing closing bracket takes the rest of the text. Whatever is not one whole number
        // counts as 0, as the 10,2 of DECIMAL(10,2) does, and a negative size is raised to 0.
        size = qMax(0, type.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed().toInt());
        type = type.left(open).trimmed();
    }
    // Memo is the answer for a type that no test below knows, such as VARCHAR(20).
    FieldType t = FieldType::Memo;
    // The exact names are tested before the searches for a part of the name; otherwise AUTOINC
    // INTEGER would be taken for an Integer and GRAPHIC BLOB for a Blob.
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
    // Only String and Bytes keep a size, so INTEGER(4) gives an Integer of size 0, just as the
    // layouts above declare it.
    if (t != FieldType::String && t != FieldType::Bytes)
        size = 0;
    return {name, t, size};
}

// The "no case" indexes compare case-folded code points, so that Ørsted and ørsted meet as
// Smith and SMITH do; SQLite's own NOCASE folds only ASCII letters.
int foldedCompare(void *, int na, const void *va, int nb, const void *vb)
{
    // The signature is the one SQLite asks of a collation. The texts are not closed by a zero
    // byte, so na and nb alone mark their ends.
    const auto *a = static_cast<const unsigned char *>(va);
    const auto *b = static_cast<const unsigned char *>(vb);
    // Identical leading bytes read as identical code points, so the comparison starts where the
    // texts first differ, backed up to a byte that continues no code point: no code point that
    // starts earlier reaches past it, so both texts are read from there as from the start.
    const int n = std::min(na, nb);
    int d = 0;
    while (d < n && a[d] == b[d])
        ++d;
    // Ø (C3 98) and ø (C3 B8) first differ at byte 1, in the middle of a letter, so reading has to
    // start again at byte 0. Everything before d is the same in both texts, which is why testing a
    // alone is enough and j can start at i.
    int i = d;
    while (i > 0) {
        --i;
        if ((a[i] & 0xC0) != 0x80)
            break;
    }
    int j = i;
    while (i < na && j < nb) {
        // The OR stays below 0x80 only when both bytes are ASCII. This shortcut has to give the
        // same order as the decoding below, and it does because fold uses foldAscii for these
        // characters.
        if ((a[i] | b[j]) < 0x80) {
            const unsigned x = foldAscii(a[i]), y = foldAscii(b[j]);
            if (x != y)
                return x < y ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        // From here i and j can drift apart, since letters that fold together may differ in
        // length: the Kelvin sign takes three bytes and folds to the one-byte k.
        const char32_t x = nextCodePoint(a, na, i);
        const char32_t y = nextCodePoint(b, nb, j);
        if (x == y)
            continue;
        // The order is that of the folded code points, not of an alphabet, so Zoe (z is 0x7A)
        // comes before Ørsted (ø is 0xF8). Indexes already in a file are sorted this way, and a
        // change to the order means rebuilding them.
        const char32_t fx = fold(x), fy = fold(y);
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    // When one text runs out, the one with bytes left is greater, so Smith comes before Smithson.
    // Zero means equal to the index, and a unique one then refuses the second text.
    return i < na ? 1 : (j < nb ? -1 : 0);
}

} // namespace wdb_internal

// The array is built once, at the first call, which C++ also guarantees when several threads
// arrive together. The reference stays good until the program ends. The table is used as an index
// without a range test, so it must be a real enumerator.
const TableDef &TableDefinition(WdbTable table)
{
    static const std::array<TableDef, kWdbTableCount> definitions = makeDefinitions();
    return definitions[size_t(table)];
}

QString TableName(WdbTable table)
{
    return TableDefinition(table).Name;
}

// Tries the tables in enumerator order and ignores case, so "people" finds People. A name that
// fits none gives nullopt, which the caller has to test for.
std::optional<WdbTable> TableFromName(QStringView name)
{
    for (int t = 0; t < kWdbTableCount; ++t) {
        if (name.compare(TableDefinition(WdbTable(t)).Name, Qt::CaseInsensitive) == 0)
            return WdbTable(t);
    }
    return std::nullopt;
}

} // namespace kinsheet
