// Loading the message tables of a language and deriving the default templates from them.
#include "message_tables.h"

namespace kinsheet {

namespace {

// Copies one language's built-in data into the run-time tables and answers lookups by slot number.
// Loading overwrites just the slots that the language lists, then rebuilds the default templates
// from the interface texts, so the templates must come last. The lookups return references; a slot
// out of range gets one shared static empty string, because a local one would leave the caller
// with a dangling reference.
const QString &emptyText()
{
    static const QString empty;
    return empty;
}

void loadDates(const LanguageDateWords &d, std::array<QString, 5> &qualifiers,
               std::array<QString, 13> &months, std::array<QString, 8> &days)
{
    for (int i = 0; i < 4; ++i)
        qualifiers[i] = QString::fromUtf8(d.qualifiers[i]);
    qualifiers[4].clear();
    // Months and days are stored from 1, so the first month goes to entry 1 and the twelfth to
    // entry 12. Entry 0 is not written and stays empty.
    for (int i = 0; i < 12; ++i)
        months[i + 1] = QString::fromUtf8(d.months[i]);
    for (int i = 0; i < 7; ++i)
        days[i + 1] = QString::fromUtf8(d.days[i]);
}

} // namespace

MessageTables::MessageTables()
{
    LoadMessageTables(LangEnglish);
}

const LanguageTableData *BuiltInTables(int code)
{
    switch (code) {
    case LangEnglish:
        return &kEnglishTables;
    case LangGerman:
        return &kGermanTables;
    case LangDanish:
        return &kDanishTables;
    case LangNorwegian:
        return &kNorwegianTables;
    case LangSwedish:
        return &kSwedishTables;
    default:
        return nullptr;
    }
}

void MessageTables::LoadMessageTables(int code)
{
    // A code without tables skips the whole block, so texts, date words and m_language keep their
    // values from the last load.
    if (const LanguageTableData *t = BuiltInTables(code)) {
        for (int i = 0; i < t->messageCount; ++i) {
            const MessageSlotText &m = t->messages[i];
            // The slot is used directly as an array index, so rows outside 0..68 are skipped. If a
            // slot is listed twice, the later row wins.
            if (m.slot < 0 || m.slot >= MessageSlots)
                continue;
            m_text[m.slot] = QString::fromUtf8(m.text);
            m_why[m.slot] = QString::fromUtf8(m.why);
            m_do[m.slot] = QString::fromUtf8(m.what);
        }
        for (int i = 0; i < t->uiTextCount; ++i) {
            const UiSlotText &u = t->uiTexts[i];
            if (u.slot >= 1 && u.slot < UiSlots)
                m_ui[u.slot] = QString::fromUtf8(u.text);
        }
        loadDates(*t->dates, m_qualifiers, m_months, m_days);
        m_firstGregorian = t->dates->firstGregorian;
        m_lastJulian = t->dates->lastJulian;
        // Set only when tables were found, so operationIn picks its words for the language that is
        // really loaded.
        m_language = code;
    }
    resetTemplates();
}

void MessageTables::SetDateQualifiers(const std::array<QString, 5> &words)
{
    m_qualifiers = words;
    // The fifth word is cleared whatever the caller passed, which keeps the same rule as
    // loadDates.
    m_qualifiers[4].clear();
}

void MessageTables::resetTemplates()
{
    // Both ends are included: lines(134, 137) gives four lines, in Danish those for birth,
    // christening, death and burial. The numbers are fixed here, so every language must keep its
    // templates at these slots.
    auto lines = [this](int from, int to) {
        QStringList out;
        for (int s = from; s <= to; ++s)
            out << m_ui[s];
        return out;
    };
    m_templates.Name = lines(132, 132);
    m_templates.ChildName = lines(133, 133);
    m_templates.PersonDetails = lines(134, 137);
    m_templates.MarriageDetails = lines(138, 138);
    m_templates.MarriageIndicator = lines(139, 139);
    m_templates.Event = lines(145, 145);
    m_templates.Address = lines(146, 149);
}

const QString &MessageTables::MsgText(int slot) const
{
    // The reference points into the table itself, so a later load that fills this slot changes the
    // text behind it. Copy the string to keep the old wording.
    return slot >= 0 && slot < MessageSlots ? m_text[slot] : emptyText();
}
const QString &MessageTables::MsgWhy(int slot) const
{
    return slot >= 0 && slot < MessageSlots ? m_why[slot] : emptyText();
}
const QString &MessageTables::MsgDo(int slot) const
{
    return slot >= 0 && slot < MessageSlots ? m_do[slot] : emptyText();
}
const QString &MessageTables::UiText(int slot) const
{
    return slot >= 1 && slot < UiSlots ? m_ui[slot] : emptyText();
}

} // namespace kinsheet
