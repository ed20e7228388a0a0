// Loading the message tables of a language and deriving the default templates from them.
#include "message_tables.h"

namespace kinsheet {

namespace {

// The accessors return references, so a slot out of range needs a string that outlives the call;
// this static one serves them all.
const QString &emptyText()
{
    static const QString empty;
    return empty;
}

void loadEnglishDates(std::array<QString, 5> &qualifiers, std::array<QString, 13> &months,
                      std::array<QString, 8> &days)
{
    static const char *const q[] = {"ABT", "AFT", "BEF", "EST", ""};
    static const char *const m[] = {"January", "February", "March",     "April",
                                    "May",     "June",     "July",      "August",
                                    "September", "October", "November", "December"};
    static const char *const d[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 5; ++i)
        qualifiers[i] = QString::fromLatin1(q[i]);
    // Months and weekdays are stored one place up and index 0 is left alone, so January and Sunday
    // both land at 1.
    for (int i = 0; i < 12; ++i)
        months[i + 1] = QString::fromLatin1(m[i]);
    for (int i = 0; i < 7; ++i)
        days[i + 1] = QString::fromLatin1(d[i]);
}

} // namespace

MessageTables::MessageTables()
{
    LoadMessageTables(LangEnglish);
}

void MessageTables::LoadMessageTables(int code)
{
    if (code == LangEnglish) {
        // An entry's own slot number is the array index, so the data must stay within 0..65 for
        // messages and 1..204 for words; the order of the entries does not matter.
        for (int i = 0; i < kEnglishMessageCount; ++i) {
            const MessageSlotText &m = kEnglishMessages[i];
            m_text[m.slot] = QString::fromUtf8(m.text);
            m_why[m.slot] = QString::fromUtf8(m.why);
            m_do[m.slot] = QString::fromUtf8(m.what);
        }
        for (int i = 0; i < kEnglishUiTextCount; ++i)
            m_ui[kEnglishUiTexts[i].slot] = QString::fromUtf8(kEnglishUiTexts[i].text);
        loadEnglishDates(m_qualifiers, m_months, m_days);
        m_firstGregorian = 5022799;
        m_lastJulian = 5022787;
        // Set only in this branch, so after a code without tables Language() still names the
        // language whose texts are in use.
        m_language = code;
    }
    // The other languages' tables are not part of this build yet; their codes fill nothing.
    resetTemplates();
}

// Reads the word slots, so it must run after they are filled. After a code that filled nothing it
// builds the same templates again from the texts already there.
void MessageTables::resetTemplates()
{
    // Both ends count: 134 to 137 gives four lines, 132 to 132 gives one. A slot without text
    // still adds a line, an empty one.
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
// Word slots start at 1, so slot 0 gives the empty text here although it is a valid message slot.
const QString &MessageTables::UiText(int slot) const
{
    return slot >= 1 && slot < UiSlots ? m_ui[slot] : emptyText();
}

} // namespace kinsheet
