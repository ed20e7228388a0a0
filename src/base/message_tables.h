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

// The English tables, as data.
extern const MessageSlotText kEnglishMessages[];
extern const int kEnglishMessageCount;
extern const UiSlotText kEnglishUiTexts[];
extern const int kEnglishUiTextCount;

enum LanguageCode { LangEnglish = 1, LangGerman = 2, LangDanish = 3, LangNorwegian = 4, LangSwedish = 5 };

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
    static constexpr int UiSlots = 205; // 1..204

    MessageTables(); // English loaded

    // Fills the tables of a language; codes without tables fill nothing, and a slot that a
    // language does not fill keeps the text loaded before it. Then resets the default templates.
    void LoadMessageTables(int code);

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
    int Language() const { return m_language; }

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
