// Legacy date strings, the quoted ID-field names, the replace-text rules and the check of a typed
// field template: the parts of the template language that read no family source.
#include "template_text.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <optional>

namespace kinsheet {

namespace {

// Where the parts of a Legacy date string start (0-based): code, era, then day (2), month (2)
// and year (4) of the first and of the second date, and the free text.
constexpr qsizetype kEraAt = 1;
constexpr qsizetype kFirstDateAt = 2;
constexpr qsizetype kSecondDateAt = 10;
constexpr qsizetype kDatesLength = 18;
constexpr qsizetype kFreeTextAt = 19;

// The modifier words by number.
enum ModifierWord {
    WordAbout = 1,
    WordAnd = 6,
    WordEstimated = 7,
    WordUnknown = 8,
    WordDead = 9,
    WordDeceased = 10,
    WordChild = 11,
    WordSubmitted = 15,
    WordEst = 16,
    WordCleared = 17,
    WordCal = 18,
    WordUncleared = 19,
    WordQuarter = 33,
    WordFrom = 34,
    WordTo = 35,
    WordRangeTo = 36,
    WordOr = 37,
    WordQuestion = 38,
};

QString modifierWord(const QStringList &words, int number)
{
    return number >= 1 && number <= words.size() ? words[number - 1] : QString();
}

// What the qualifier code writes around the dates.
struct Qualifier
{
    QString Prefix;
    QString Joiner = QStringLiteral("-");
    bool Bc = false;
};

Qualifier qualifierOf(QChar code, bool shortString, const QStringList &words)
{
    Qualifier q;
    auto word = [&](int number) { return modifierWord(words, number); };
    auto spaced = [&](int number) { return QLatin1Char(' ') + word(number) + QLatin1Char(' '); };
    const char16_t c = code.unicode();
    if (c >= u'1' && c <= u'5')
        q.Prefix = word(WordAbout + (c - u'1'));
    else if (c == u'8')
        q.Prefix = word(WordEstimated);
    else if (c == u'<')
        q.Prefix = QStringLiteral("<");
    else if (c == u'?')
        q.Prefix = word(shortString ? WordUnknown : WordQuestion);
    else if (c == u'F')
        q.Prefix = word(WordFrom);
    else if (c == u'T')
        q.Prefix = word(WordTo);
    else if (c == u'a')
        q.Prefix = word(WordDead);
    else if (c == u'b')
        q.Prefix = word(shortString ? WordDeceased : WordQuarter);
    else if (c >= u'c' && c <= u'f')
        q.Prefix = word(WordChild + (c - u'c'));
    else if (c == u'g')
        q.Prefix = word(shortString ? WordSubmitted : WordEst);
    else if (c == u'h')
        q.Prefix = word(shortString ? WordCleared : WordCal);
    else if (c >= u'i' && c <= u'v')
        q.Prefix = word(WordUncleared + (c - u'i'));

    if (c == u'5')
        q.Joiner = spaced(WordAnd);
    else if (c == u'M')
        q.Joiner = spaced(WordRangeTo);
    else if (c == u'|')
        q.Joiner = spaced(WordOr);
    q.Bc = c == u'6';
    return q;
}

// The digits of a fixed-width field; nothing when any character is not a digit.
std::optional<int> digitsAt(QStringView text, qsizetype at, qsizetype width)
{
    int value = 0;
    for (qsizetype i = at; i < at + width; ++i) {
        const QChar ch = text[i];
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

struct LegacyDay
{
    int Day = 0, Month = 0, Year = 0;
    bool IsGiven() const { return Day > 0 || Month > 0 || Year > 0; }
};

std::optional<LegacyDay> readLegacyDay(QStringView text, qsizetype at)
{
    const std::optional<int> day = digitsAt(text, at, 2);
    const std::optional<int> month = digitsAt(text, at + 2, 2);
    const std::optional<int> year = digitsAt(text, at + 4, 4);
    if (!day || !month || !year)
        return std::nullopt;
    return LegacyDay {*day, *month, *year};
}

// Two-digit AD years were typed as years of the 1900s; a bare year is taken as written, and a
// second year follows the century of the first.
void widenTwoDigitYears(LegacyDay &first, LegacyDay &second)
{
    const bool bareYear
        = first.Day == 0 && first.Month == 0 && second.Day == 0 && second.Month == 0;
    if (first.Year >= 1 && first.Year <= 99 && !bareYear)
        first.Year += 1900;
    if (second.Year >= 1 && second.Year <= 99)
        second.Year += first.Year >= 1000 ? first.Year / 100 * 100 : 1900;
}

// The quarter form: the month as the display pattern writes months, the quarter word and the
// year, with "????" standing for a year not given.
QString quarterText(const LegacyDay &date, const QString &quarterWord, const DateSettings &dates)
{
    const int pattern = dates.Format.Pattern;
    QString month;
    if (date.Month < 1 || date.Month > 12)
        month = QStringLiteral("?");
    else if (pattern == 0 || pattern == 2 || pattern == 4)
        month = QString::number(date.Month);
    else if (pattern >= 6 && pattern <= 9)
        month = dates.Months[date.Month - 1].Name;
    else
        month = dates.Months[date.Month - 1].Name.left(3);
    const QString year = date.Year == 0 ? QStringLiteral("????") : QString::number(date.Year);
    return month + QLatin1Char(' ') + quarterWord + QLatin1Char(' ') + year;
}

QString formatLegacyDay(const LegacyDay &date, bool ad, const DateSettings &dates)
{
    // The era is written once after the whole text, so that a range reads "753-700 BC".
    return FormatDateParts(date.Day, date.Month, date.Year, ad, dates, false);
}

struct TableWord
{
    const char *Word;
    const char *Prefix;
};

// The quoted names are tried in this order, so "EventType" is found before "Event".
constexpr TableWord kTableWords[] = {
    {"Address", "IDAR"},  {"EventType", "IDET"}, {"Event", "IDER"},      {"Person", "IDIR"},
    {"Location", "IDLR"}, {"Marriage", "IDMR"},  {"MarrStatus", "IDMS"}, {"Temple", "IDTR"},
};

// The table letters after "ID" and the word they are shown with.
constexpr TableWord kDisplayWords[] = {
    {"Address", "AR"},  {"Event", "ER"},    {"EventType", "ET"},  {"Person", "IR"},
    {"Location", "LR"}, {"Marriage", "MR"}, {"MarrStatus", "MS"}, {"Temple", "TR"},
};

// Upper case one unit at a time, so that positions in both texts stay where they were.
bool sameInUpperCase(QStringView text, qsizetype at, QStringView find)
{
    for (qsizetype i = 0; i < find.size(); ++i)
        if (text[at + i].toUpper() != find[i].toUpper())
            return false;
    return true;
}

qsizetype findFrom(QStringView text, QStringView find, qsizetype from, bool matchCase)
{
    if (matchCase)
        return text.indexOf(find, from, Qt::CaseSensitive);
    for (qsizetype at = from; at + find.size() <= text.size(); ++at)
        if (sameInUpperCase(text, at, find))
            return at;
    return -1;
}

void applyRule(QString &text, const ReplacementRule &rule)
{
    if (rule.Find.isEmpty())
        return;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = findFrom(text, rule.Find, from, rule.MatchCase);
        if (at < 0)
            return;
        text.replace(at, rule.Find.size(), rule.With);
        from = at + rule.With.size();
    }
}

// The ten characters a validation message quotes: from four before the offending one.
QString excerptAt(const QString &text, qsizetype at)
{
    return text.mid(qMax<qsizetype>(0, at - 4), 10);
}

TemplateCheck failure(QString message)
{
    return TemplateCheck {false, std::move(message)};
}

bool isKnownField(const QString &name, const TableSchema &schema, bool acceptNotesField)
{
    if (acceptNotesField && name.compare(QLatin1String("~Notes"), Qt::CaseInsensitive) == 0)
        return true;
    const QString column = MapQuotedField(name);
    return !column.isEmpty() && schema.HasColumn(column);
}

// The UI text slots of the three validation messages.
constexpr int kUnexpectedOpenSlot = 197;
constexpr int kUnknownFieldSlot = 198;
constexpr int kUnexpectedCloseSlot = 199;

} // namespace

QString DecodeLegacyDate(QStringView text, const QStringList &words, const DateSettings &dates)
{
    if (text.isEmpty())
        return QString();
    const bool shortString = text.size() == 1;
    Qualifier q = qualifierOf(text[0], shortString, words);
    const QChar era = text.size() > kEraAt ? text[kEraAt] : QChar();
    if (era == QLatin1Char('1'))
        q.Bc = true;
    if (text.size() < kDatesLength)
        return q.Prefix;

    std::optional<LegacyDay> first = readLegacyDay(text, kFirstDateAt);
    std::optional<LegacyDay> second = readLegacyDay(text, kSecondDateAt);
    if (!first || !second)
        return text.mid(1).toString();
    if (era == QLatin1Char('0') && !q.Bc)
        widenTwoDigitYears(*first, *second);

    const QChar code = text[0];
    const bool ad = !q.Bc;
    const QString date = formatLegacyDay(*first, ad, dates);
    QString out;
    if (q.Prefix.isEmpty() || code == QLatin1Char('<'))
        out = q.Prefix + date;
    else if (code == QLatin1Char('?'))
        out = date + QLatin1Char(' ') + q.Prefix;
    else if (code == QLatin1Char('b'))
        out = quarterText(*first, q.Prefix, dates);
    else
        out = q.Prefix + QLatin1Char(' ') + date;
    if (second->IsGiven())
        out += q.Joiner + formatLegacyDay(*second, ad, dates);
    if (q.Bc)
        out += QLatin1String(" BC");
    if (code == QLatin1Char('<'))
        out += QLatin1Char('>');

    // A string of exactly nineteen characters has no free text, so its dates stand.
    if (text.size() > kFreeTextAt)
        return text.mid(kFreeTextAt).toString();
    return out;
}

QString MapQuotedField(QStringView name)
{
    if (!name.startsWith(QLatin1Char('\'')))
        return name.toString();
    const QStringView rest = name.mid(1);
    for (const TableWord &w : kTableWords) {
        const QLatin1String word(w.Word);
        if (rest.startsWith(word, Qt::CaseInsensitive))
            return QLatin1String(w.Prefix) + rest.mid(word.size()).toString();
    }
    return QString();
}

QString FieldDisplayName(QStringView column)
{
    if (!column.startsWith(QLatin1String("ID")) || column == QLatin1String("IDType")
        || column == QLatin1String("ID") || column == QLatin1String("IDIDOwner"))
        return column.toString();
    const QStringView letters = column.mid(2, 2);
    for (const TableWord &w : kDisplayWords)
        if (letters == QLatin1String(w.Prefix))
            return QLatin1Char('\'') + QLatin1String(w.Word) + column.mid(4).toString();
    return column.toString();
}

QStringList TemplateFieldList(const TableSchema &schema, bool skipContainingTilde)
{
    QStringList names;
    for (const QString &column : schema.Columns) {
        const bool skipped = skipContainingTilde ? column.contains(QLatin1Char('~'))
                                                 : column.startsWith(QLatin1Char('~'));
        if (!skipped)
            names << FieldDisplayName(column);
    }
    return names;
}

QString ApplyReplacements(const QString &text, const std::vector<ReplacementRule> &rules)
{
    QString out = text;
    for (const ReplacementRule &rule : rules)
        applyRule(out, rule);
    return out;
}

TemplateCheck ValidateTemplate(const QString &templateText, const TableSchema &schema,
                               const MessageTables &tables, bool acceptNotesField)
{
    const QString text = TrimTemplateLastLine(templateText);
    bool inField = false;
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('<')) {
            if (inField)
                return failure(
                    FormatMessage(tables.UiText(kUnexpectedOpenSlot), {excerptAt(text, i)}));
            inField = true;
            name.clear();
        } else if (ch == QLatin1Char('>')) {
            if (!inField)
                return failure(
                    FormatMessage(tables.UiText(kUnexpectedCloseSlot), {excerptAt(text, i)}));
            inField = false;
            if (!isKnownField(name, schema, acceptNotesField))
                return failure(FormatMessage(tables.UiText(kUnknownFieldSlot), {name}));
        } else if (inField) {
            name += ch;
        }
    }
    if (inField)
        return failure(QString());
    return TemplateCheck {};
}

QString TrimTemplateLastLine(const QString &templateText)
{
    if (templateText.endsWith(QLatin1String("\r\n")))
        return templateText.left(templateText.size() - 2);
    if (templateText.endsWith(QLatin1Char('\n')))
        return templateText.left(templateText.size() - 1);
    return templateText;
}

} // namespace kinsheet
