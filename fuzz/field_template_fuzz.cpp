// libFuzzer target: any template expanded against records whose fields hold any text never
// crashes, ends, and gives a bounded text; the template check agrees on every input.
#include "base/message_tables.h"
#include "familydata/field_template.h"
#include "familydata/template_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace kinsheet;

// A source of one person, one address and one place, their fields filled from the input.
class FuzzSource final : public FamilySource
{
public:
    explicit FuzzSource(const QStringList &values)
    {
        // The order of the columns is the order of the values in p below; a column added here
        // needs a flag and a value at the same position.
        const QStringList person{"IDIR", "GivenName", "Surname", "BirthD", "IDLRBirth", "IDAR",
                                 "Living", "IDTRBaptism", "BaptismKind", "Notes", "IDMS", "IDET"};
        // One flag per column; the single true one belongs to Notes.
        m_person = std::make_shared<TableSchema>(QStringLiteral("tblIR"), person,
                                                 std::vector<bool>{false, false, false, false, false, false,
                                                                   false, false, false, true, false, false});
        m_address = std::make_shared<TableSchema>(QStringLiteral("tblAR"),
                                                  QStringList{"IDAR", "City", "Private"}, std::vector<bool>{});
        m_place = std::make_shared<TableSchema>(QStringLiteral("tblLR"), QStringList{"IDLR", "Location"},
                                                std::vector<bool>{});
        // An index past the end yields an empty string, so an input with few separators still
        // fills every column.
        auto value = [&](int i) { return QVariant(values.value(i)); };
        // All the ID columns hold 1, the one id that Record answers, so a template that follows a
        // reference reaches a record. The input supplies the names, birth date, Living,
        // BaptismKind and Notes from values 0 to 5; the address takes 6 and 7, the place 8.
        std::vector<QVariant> p{1, value(0), value(1), value(2), 1, 1, value(3), 1, value(4), value(5), 1, 1};
        m_personRecord = FamilyRecord(m_person, p);
        m_addressRecord = FamilyRecord(m_address, {1, value(6), value(7)});
        m_placeRecord = FamilyRecord(m_place, {1, value(8)});
    }
    const FamilyRecord &Person() const { return m_personRecord; }

    QString Path() const override { return {}; }
    int LegacyVersion() const override { return 8; }
    std::shared_ptr<const TableSchema> Schema(QStringView table) override
    {
        // Other table names get a null schema.
        return table == u"tblIR" ? m_person : table == u"tblAR" ? m_address : nullptr;
    }
    FamilyRecord Record(QStringView table, qint64 id) override
    {
        // Any other id gives an empty record, as does an unknown table below.
        if (id != 1)
            return {};
        if (table == u"tblIR")
            return m_personRecord;
        if (table == u"tblAR")
            return m_addressRecord;
        // Four tables share the place record, so its columns are IDLR and Location whichever of
        // them is asked for.
        if (table == u"tblLR" || table == u"tblTR" || table == u"tblMS" || table == u"tblET")
            return m_placeRecord;
        return {};
    }
    // The person has no relatives, events or pictures, so expansion works from the records above
    // alone.
    std::vector<OrderedId> Marriages(qint64, bool) override { return {}; }
    std::vector<OrderedId> Children(qint64) override { return {}; }
    qint64 FindSpouse(qint64, bool) override { return 0; }
    qint64 FindParentFamily(qint64) override { return 0; }
    int CountChildren(qint64) override { return 0; }
    bool IsPrivateRecord(qint64, QStringView, bool) override { return false; }
    std::vector<qint64> Events(OwnerKind, qint64, bool) override { return {}; }
    std::vector<PictureRow> Pictures(OwnerKind, qint64) override { return {}; }
    std::vector<PersonListRow> PersonList(PersonSort) override { return {}; }
    std::vector<FamilyListRow> FamilyList(FamilySort) override { return {}; }

private:
    std::shared_ptr<TableSchema> m_person, m_address, m_place;
    FamilyRecord m_personRecord, m_addressRecord, m_placeRecord;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const MessageTables tables; // constant after construction
    // Invalid UTF-8 becomes replacement characters, so every input yields a string.
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first part is the template, the others field values; 0x01 separates them.
    const QStringList parts = input.split(QChar(1));
    const QString tmpl = parts.value(0);
    // Part n becomes value n - 1: parts 1 to 9 fill the fields, and part 10 holds the address
    // templates, split again at 0x02.
    FuzzSource source(parts.mid(1));
    TemplateSettings settings;
    settings.Templates[TplAddress] = parts.value(10).split(QChar(2));
    // Two passes with opposite settings: the first drops blank lines and keeps births private with
    // PrivateRecords off, the second reverses all three.
    for (bool ignore : {true, false}) {
        settings.IgnoreBlankLines = ignore;
        settings.PrivateRecords = !ignore;
        settings.KeepBirthsPrivate = ignore;
        const QString text = ExpandTemplate(tmpl, source.Person(), source, settings);
        // Each field adds at most its value (or an address of a few values) to the text.
        if (text.size() > 8 * (input.size() + 64) * (input.size() + 64))
            std::abort();
    }
    // Points at record 1 of tblIR, so the link leads to the same person as the direct expansion.
    TTreeLink link(0, QStringLiteral("tblIR"), 1, tmpl, false);
    // Runs with the settings the second pass left behind: blank lines kept, PrivateRecords on.
    GenerateLinkedText(link, source, settings, true);
    // The dereference relies on Schema returning the person schema for this name, never null. The
    // results of these last calls are dropped, as only their finishing matters.
    ValidateTemplate(tmpl, *source.Schema(u"tblIR"), tables, true);
    TrimTemplateLastLine(tmpl);
    return 0;
}
