/*
 * Fills templates of literal text and <field> names with the values of a family record.
 * CompileTemplate cuts a template into pieces; Expand walks them line by line, asks ExpandField
 * for each value and can drop lines that got no data. An address field leads back into Expand with
 * the address template, one depth further. GenerateLinkedText checks a link's table and record
 * before the expansion and applies the text replacements after it. BuildTemplates keeps compiled
 * templates for reuse, found again by the identity of the text it handed out.
 */
#include "field_template.h"

#include "base/message_tables.h"
#include "template_text.h"

namespace kinsheet {

namespace {

// Templates are expanded inside an address template only this deep: an address template that
// names an address field of its own row would otherwise expand itself without end.
constexpr int kMaxNesting = 2;

bool StartsWith(QStringView text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool Is(QStringView text, const char *name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Trims blanks and line breaks at both ends, as memo texts are shown.
QString TrimMemo(const QString &text)
{
    // Only the ends are trimmed: line breaks inside the memo stay, and a memo of nothing but
    // blanks ends with begin equal to end and gives an empty text.
    auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
                || c == QLatin1Char('\t');
    };
    qsizetype begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Declared ahead because the two call each other: ExpandField needs it for addresses, and it
// reaches ExpandField again through the compiled overload.
QString Expand(const QString &templateText, const FamilyRecord &record, FamilySource &source,
               const TemplateSettings &settings, int depth);

// Gives the text for one field, or an empty text where there is nothing to show; Expand takes an
// empty text as "no data" when it decides whether to keep the line. The tests run in order and the
// first match wins, so dates and record references are handled before the plain column text.
QString ExpandField(QString name, const FamilyRecord &record, FamilySource &source,
                    const TemplateSettings &settings, int depth)
{
    // Mapped first, since all the tests below expect a column name.
    if (name.startsWith(QLatin1Char('\'')))
        name = MapQuotedField(name);
    if (name.isEmpty() || !record.HasColumn(name))
        return {};
    if (IsLegacyDateField(name)) {
        // The birth and christening dates of the living are left out when births are kept
        // private.
        if ((Is(name, "BirthD") || Is(name, "ChrisD")) && settings.KeepBirthsPrivate
            && record.Int(u"Living") == 1)
            return {};
        return DecodeLegacyDate(record.Text(name), settings.ModifierWords, settings.Dates);
    }
    // A prefix test, so one branch serves every column that starts this way, as IDTRBaptism does
    // for IDTR below. The column's number is the id of the row to look up.
    if (StartsWith(name, "IDLR"))
        return source.Record(u"tblLR", record.Int(name)).Text(u"Location");
    if (StartsWith(name, "IDTR")) {
        // A baptism kind of 0 means the baptism took place at a place, not in a temple.
        if (Is(record.Table(), "tblIR") && Is(name, "IDTRBaptism") && record.Int(u"BaptismKind") == 0)
            return source.Record(u"tblLR", record.Int(name)).Text(u"Location");
        return source.Record(u"tblTR", record.Int(name)).Text(u"Temple");
    }
    if (StartsWith(name, "IDMS"))
        return source.Record(u"tblMS", record.Int(name)).Text(u"MarStatus");
    if (StartsWith(name, "IDAR")) {
        const FamilyRecord address = source.Record(u"tblAR", record.Int(name));
        // The caller's template runs at depth 0 and the address template at 1. If that one names
        // an address too, it is expanded once more at depth 2, where a further address field gives
        // nothing.
        if (!address || depth >= kMaxNesting)
            return {};
        // Any value but 0 marks the address as private, so 1 and -1 both hide it.
        if (address.Int(u"Private") != 0 && !settings.PrivateRecords)
            return {};
        return Expand(JoinTemplate(settings.Templates[TplAddress]), address, source, settings, depth + 1);
    }
    if (record.IsMemo(name))
        return TrimMemo(record.Text(name));
    if (Is(name, "IDET"))
        return source.Record(u"tblET", record.Int(name)).Text(u"EventType");
    return record.Text(name).trimmed();
}

QString Expand(const CompiledTemplate &compiled, const FamilyRecord &record, FamilySource &source,
               const TemplateSettings &settings, int depth)
{
    // fieldSeen is set once for the whole template, while lineHasData starts anew with each line.
    // Heading lines before the first field are therefore always kept, but a line of pure literal
    // text after it counts as blank and goes when IgnoreBlankLines is set.
    bool lineHasData = false, fieldSeen = false;
    QString output, line;
    // Literal text goes into the line; each line break ends a line, which is left out when a
    // field has been seen and the line brought no data.
    auto literal = [&](QStringView chunk) {
        // A line reaches output only at its line break. What follows the last break waits in line
        // for the next piece, and is not returned if no break comes.
        qsizetype start = 0;
        for (qsizetype nl = chunk.indexOf(QLatin1Char('\n')); nl >= 0; nl = chunk.indexOf(QLatin1Char('\n'), start)) {
            line += chunk.mid(start, nl + 1 - start);
            if (!(settings.IgnoreBlankLines && !lineHasData && fieldSeen))
                output += line;
            line.clear();
            lineHasData = false;
            start = nl + 1;
        }
        line += chunk.mid(start);
    };
    for (const CompiledTemplate::Piece &piece : compiled.Pieces) {
        if (!piece.Field) {
            literal(piece.Text);
            continue;
        }
        fieldSeen = true;
        const qsizetype before = line.size();
        // The value bypasses literal, so line breaks within a memo or an address do not end the
        // template line: the whole value is kept or dropped with the literal text around it.
        line += ExpandField(piece.Text, record, source, settings, depth);
        if (line.size() > before)
            lineHasData = true;
    }
    // Takes off the break that CompileTemplate added, or the template's own last one. Just one
    // goes: "A\r\n\r\n" gives "A\r\n". If the last line was left out, this removes the break of
    // the line before it.
    if (output.size() >= 2 && output.endsWith(QLatin1String("\r\n")))
        output.chop(2);
    return output;
}

QString Expand(const QString &templateText, const FamilyRecord &record, FamilySource &source,
               const TemplateSettings &settings, int depth)
{
    return Expand(CompileTemplate(templateText), record, source, settings, depth);
}

// The replacements work on the finished text, so they touch literal text as well as field values
// and have no say in which lines count as blank.
QString finishLinkedText(QString text, const TemplateSettings &settings, bool update)
{
    if (update ? settings.Replace.OnUpdate : settings.Replace.OnImport)
        text = ApplyReplacements(text, settings.Replace.Rules);
    return text;
}

} // namespace

// Cuts the template into literal and field pieces: "b. <BirthD>" becomes the literal "b. ", the
// field BirthD and the literal "\r\n". The pieces hold their own copies, as the views point into a
// local string.
CompiledTemplate CompileTemplate(const QString &templateText)
{
    QString text = templateText;
    // Expand passes on a line only at its break, so the last line needs one too.
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1String("\r\n");
    CompiledTemplate compiled;
    auto literal = [&](QStringView chunk) {
        if (!chunk.isEmpty())
            compiled.Pieces.push_back({chunk.toString(), false});
    };
    const QStringView all(text);
    qsizetype pos = 0;
    while (pos < all.size()) {
        const qsizetype open = all.indexOf(QLatin1Char('<'), pos);
        const qsizetype close = all.indexOf(QLatin1Char('>'), pos);
        // A ">" before any "<" ends the expansion, as does text that ends without either.
        if (close >= 0 && (open < 0 || close < open)) {
            literal(all.mid(pos, close - pos));
            break;
        }
        if (open < 0) {
            literal(all.mid(pos));
            break;
        }
        literal(all.mid(pos, open - pos));
        // Here close, if found, lies after open. In "<A<B>" open is 0, nextOpen 2 and close 4, so
        // the expansion stops before A.
        const qsizetype nextOpen = all.indexOf(QLatin1Char('<'), open + 1);
        // An unclosed field, or a "<" inside a field, ends the expansion.
        if (close < 0 || (nextOpen >= 0 && nextOpen < close))
            break;
        compiled.Pieces.push_back({all.mid(open + 1, close - open - 1).toString(), true});
        pos = close + 1;
    }
    return compiled;
}

QString TemplateTable(TemplateKind kind)
{
    switch (kind) {
    case TplMarriageDetails:
    case TplMarriageIndicator:
        return QStringLiteral("tblMR");
    case TplEvent:
        return QStringLiteral("tblER");
    case TplAddress:
        return QStringLiteral("tblAR");
    default:
        return QStringLiteral("tblIR");
    }
}

QString JoinTemplate(const QStringList &lines)
{
    return lines.join(QLatin1String("\r\n"));
}

bool IsLegacyDateField(QStringView column)
{
    static constexpr const char *kDateFields[] = {"BirthD",  "ChrisD",        "DeathD",      "BuriedD",
                                                  "BaptismD", "EndowD",       "ConfirmationD", "InitiatoryD",
                                                  "MarD",    "MarEndD",       "SealD",       "EventD"};
    for (const char *f : kDateFields)
        if (Is(column, f))
            return true;
    return false;
}

// Starts from the date settings of the message tables and lays the user's options over them.
// DateSettingsFromTables fills s.Dates as a whole, so it must come before the single overrides.
TemplateSettings TemplateSettingsFromOptions(const Options &options, const MessageTables &tables)
{
    TemplateSettings s;
    for (int k = 0; k < TemplateKindCount; ++k)
        s.Templates[size_t(k)] = options.Import.Templates[size_t(k)];
    s.IgnoreBlankLines = options.Import.IgnoreBlank;
    s.KeepBirthsPrivate = options.Chart.Private;
    s.PrivateRecords = options.Chart.PrivateRecords;
    s.ModifierWords = options.DateModifiers;
    TDateFormat format;
    format.Pattern = options.Import.DatePattern;
    format.Separator = options.Import.DateSeparator;
    format.LeadingZeros = options.Import.LeadingZeros;
    s.Dates = DateSettingsFromTables(tables, format);
    // Month names, like the day names below, are taken over only as a complete set; one empty name
    // keeps those of the tables, so the two sources never mix.
    bool monthNames = true;
    for (const QString &m : options.Dates.Months)
        monthNames = monthNames && !m.isEmpty();
    if (monthNames)
        s.Dates.Months = MakeMonthTable(options.Dates.Months);
    bool dayNames = true;
    for (const QString &d : options.Dates.Days)
        dayNames = dayNames && !d.isEmpty();
    if (dayNames)
        s.Dates.DayNames = options.Dates.Days;
    for (size_t i = 0; i < options.Dates.Prefixes.size(); ++i)
        if (!options.Dates.Prefixes[i].isNull())
            s.Dates.Qualifiers[i] = options.Dates.Prefixes[i];
    if (options.Dates.FirstGregorian > 0)
        s.Dates.Calendar = CalendarChange{options.Dates.FirstGregorian, options.Dates.LastJulian};
    s.Replace = options.Replace;
    return s;
}

QString ExpandTemplate(const QString &templateText, const FamilyRecord &record,
                       FamilySource &source, const TemplateSettings &settings)
{
    return Expand(templateText, record, source, settings, 0);
}

QString ExpandTemplate(const CompiledTemplate &compiled, const FamilyRecord &record,
                       FamilySource &source, const TemplateSettings &settings)
{
    return Expand(compiled, record, source, settings, 0);
}

// Checks the table before asking the source for the record; the overload it calls repeats the
// check for callers that bring their own record.
QString GenerateLinkedText(const TTreeLink &link, FamilySource &source,
                           const TemplateSettings &settings, bool update)
{
    if (!(Is(link.TableName, "tblIR") || Is(link.TableName, "tblMR")
          || Is(link.TableName, "tblER")))
        return {};
    return GenerateLinkedText(link, source.Record(link.TableName, link.RecordId), source, settings,
                              update);
}

QString GenerateLinkedText(const TTreeLink &link, const FamilyRecord &record, FamilySource &source,
                           const TemplateSettings &settings, bool update)
{
    if (!(Is(link.TableName, "tblIR") || Is(link.TableName, "tblMR")
          || Is(link.TableName, "tblER")))
        return {};
    if (!record)
        return {};
    return finishLinkedText(ExpandTemplate(link.ImportFormat, record, source, settings), settings,
                            update);
}

// Does not read link.ImportFormat: the caller must pass the compiled form of the template it wants
// for this link.
QString GenerateLinkedText(const TTreeLink &link, const CompiledTemplate &compiled,
                           const FamilyRecord &record, FamilySource &source,
                           const TemplateSettings &settings, bool update)
{
    if (!(Is(link.TableName, "tblIR") || Is(link.TableName, "tblMR")
          || Is(link.TableName, "tblER")))
        return {};
    if (!record)
        return {};
    return finishLinkedText(ExpandTemplate(compiled, record, source, settings), settings, update);
}

// Joins and compiles every template once. Later changes to the settings object do not reach these
// copies.
BuildTemplates::BuildTemplates(const TemplateSettings &settings)
    : m_settings(&settings)
{
    for (size_t k = 0; k < m_text.size(); ++k) {
        m_text[k] = JoinTemplate(settings.Templates[k]);
        m_compiled[k] = CompileTemplate(m_text[k]);
    }
}

QString BuildTemplates::Text(TemplateKind kind, const TemplateSettings &settings) const
{
    // Settings are told apart by address, not by content. Other settings get a freshly joined
    // text, which CompiledFor will normally not recognise.
    if (&settings != m_settings)
        return JoinTemplate(settings.Templates[size_t(kind)]);
    return m_text[size_t(kind)];
}

// Relies on QString sharing its data between copies: a text from Text() keeps its address until it
// is modified. A null result means the caller has to compile the text itself. The pointer leads
// into this object and must not outlive it.
const CompiledTemplate *BuildTemplates::CompiledFor(const QString &text) const
{
    // Only the very texts handed out are known: the same characters in the same place.
    for (size_t k = 0; k < m_text.size(); ++k)
        if (text.constData() == m_text[k].constData() && text.size() == m_text[k].size())
            return &m_compiled[k];
    return nullptr;
}

} // namespace kinsheet

namespace kinsheet {

// Shows the birth, or failing that the christening. The sort date decides, not the date text, so a
// birth with NoSortDate gives way to the christening.
QString PersonListBirthCell(const PersonListRow &row, const TemplateSettings &settings)
{
    // A copy, so that the change of pattern stays within this cell: 6 and 8 are shown as 1, 7 and
    // 9 as 3, and other patterns as they are.
    DateSettings dates = settings.Dates;
    switch (dates.Format.Pattern) {
    case 6:
    case 8:
        dates.Format.Pattern = 1;
        break;
    case 7:
    case 9:
        dates.Format.Pattern = 3;
        break;
    default:
        break;
    }
    if (row.BirthSD != NoSortDate)
        return QStringLiteral("b. ") + DecodeLegacyDate(row.BirthD, settings.ModifierWords, dates);
    if (row.ChrisSD != NoSortDate)
        return QStringLiteral("c. ") + DecodeLegacyDate(row.ChrisD, settings.ModifierWords, dates);
    return {};
}

} // namespace kinsheet
