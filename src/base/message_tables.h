// The run-time texts of one language: message boxes in three parts, words and phrases, date
// words, and the default field templates that follow from them.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace kinsheet {

struct MessageSlotText
{
    int slot;
    const char *text;
    const char *why;
    const char *what;
};
struct UiSlotText
{
    int slot;
    const char *text;
};

// The date words of a language: qualifiers (about, after, before, estimated), month names, day
// names from Sunday, and the calendar change its registers followed.
struct LanguageDateWords
{
    const char *qualifiers[4];
    const char *months[12];
    const char *days[7];
    int firstGregorian;
    int lastJulian;
};

// One language's built-in tables, as data.
struct LanguageTableData
{
    const MessageSlotText *messages;
    int messageCount;
    const UiSlotText *uiTexts;
    int uiTextCount;
    const LanguageDateWords *dates;
};

extern const LanguageTableData kEnglishTables;
extern const LanguageTableData kGermanTables;
extern const LanguageTableData kDanishTables;
extern const LanguageTableData kNorwegianTables;
extern const LanguageTableData kSwedishTables;

enum LanguageCode {
    LangEnglish = 1,
    LangGerman = 2,
    LangDanish = 3,
    LangNorwegian = 4,
    LangSwedish = 5
};
constexpr int FirstLanguage = LangEnglish;
constexpr int LastLanguage = LangSwedish;

// The tables of a language code; null for codes without tables.
const LanguageTableData *BuiltInTables(int code);

// The seven kinds of field template, each a list of template lines.
struct DefaultTemplates
{
    QStringList Name;
    QStringList ChildName;
    QStringList PersonDetails;
    QStringList MarriageDetails;
    QStringList MarriageIndicator;
    QStringList Event;
    QStringList Address;
    bool operator==(const DefaultTemplates &) const = default;
};

class MessageTables
{
public:
    static constexpr int MessageSlots = 69; // 0..68
    static constexpr int UiSlots = 208; // 1..207

    MessageTables(); // English loaded

    // Fills the tables of a language; codes without tables fill nothing, and a slot that a
    // language does not fill keeps the text loaded before it. Then resets the default templates.
    void LoadMessageTables(int code);
    // The display qualifier words, which the user may edit for the session (never stored; the
    // next language choice replaces them). Entry 4 stays empty.
    void SetDateQualifiers(const std::array<QString, 5> &words);

    const QString &MsgText(int slot) const;
    const QString &MsgWhy(int slot) const;
    const QString &MsgDo(int slot) const;
    const QString &UiText(int slot) const;

    const std::array<QString, 5> &DateQualifiers() const { return m_qualifiers; }
    const std::array<QString, 13> &MonthNames() const { return m_months; } // 1..12
    const std::array<QString, 8> &DayNames() const { return m_days; } // 1..7, Sunday first
    int FirstGregorianDay() const { return m_firstGregorian; }
    int LastJulianDay() const { return m_lastJulian; }
    const DefaultTemplates &Templates() const { return m_templates; }
    int Language() const { return m_language; } // the code last loaded with tables

private:
    void resetTemplates();

    std::array<QString, MessageSlots> m_text, m_why, m_do;
    std::array<QString, UiSlots> m_ui;
    std::array<QString, 5> m_qualifiers;
    std::array<QString, 13> m_months;
    std::array<QString, 8> m_days;
    int m_firstGregorian = 0;
    int m_lastJulian = 0;
    int m_language = 0;
    DefaultTemplates m_templates;
};

} // namespace kinsheet
