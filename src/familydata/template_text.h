// The pieces of the field-template language that need no family source: Legacy date strings,
// the quoted ID-field names, the user's replace-text rules and the checking of a typed template.
#pragma once

#include "family_source.h"
#include "gedcom/dates.h"
#include "settings/options.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kinsheet {

class MessageTables;

// The number of date modifier words ("Abt", "Cir", ..., "?").
inline constexpr int DateModifierCount = 38;

// Decodes a Legacy date string: qualifier code, era, two day/month/year dates and an optional
// free text from the 20th character on. words are the 38 date modifier words (word n at index
// n - 1; missing words read as empty); dates gives the display pattern, separator and names.
QString DecodeLegacyDate(QStringView text, const QStringList &words, const DateSettings &dates);

// "'LocationBirth" -> "IDLRBirth", "'EventType" -> "IDET"; empty when the word after the quote
// names no table. A name without the leading quote is returned unchanged.
QString MapQuotedField(QStringView name);
// The reverse, for showing a table's columns: "IDLRBirth" -> "'LocationBirth".
QString FieldDisplayName(QStringView column);

// The columns offered beside a template, as display names, in stored order. With
// skipContainingTilde columns whose names contain "~" are left out, otherwise only those that
// begin with it.
QStringList TemplateFieldList(const TableSchema &schema, bool skipContainingTilde);

// Applies the rules one after another, each to the result of the one before.
QString ApplyReplacements(const QString &text, const std::vector<ReplacementRule> &rules);

// The result of checking a typed template against the columns of its table.
struct TemplateCheck
{
    bool Ok = true;
    QString Message; // the failure text; may be empty for a field name left open at the end
    explicit operator bool() const { return Ok; }
};

// Checks a template (lines joined by CR LF) against a table's columns. acceptNotesField lets
// "~Notes" through, as the database link dialog does. The messages come from the tables.
TemplateCheck ValidateTemplate(const QString &templateText, const TableSchema &schema,
                               const MessageTables &tables, bool acceptNotesField = false);

// The template text with a last empty line removed, as a validated template is kept.
QString TrimTemplateLastLine(const QString &templateText);

} // namespace kinsheet
