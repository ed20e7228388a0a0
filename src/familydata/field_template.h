// Field templates: turning one record of a family source into text, and the text of a database
// link.
#pragma once

#include "document/chart_types.h"
#include "family_source.h"
#include "gedcom/dates.h"
#include "settings/options.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kinsheet {

class MessageTables;

enum TemplateKind {
    TplName = 0,
    TplChildName = 1,
    TplPersonDetails = 2,
    TplMarriageDetails = 3,
    TplMarriageIndicator = 4,
    TplEvent = 5,
    TplAddress = 6,
    TemplateKindCount = 7
};

// The record table a template kind is expanded against ("tblIR", "tblMR", "tblER", "tblAR").
QString TemplateTable(TemplateKind kind);
// A template's lines as one text, lines separated by CR LF.
QString JoinTemplate(const QStringList &lines);

// Everything an expansion reads besides the record.
struct TemplateSettings
{
    std::array<QStringList, TemplateKindCount> Templates; // the current templates
    bool IgnoreBlankLines = true;
    bool KeepBirthsPrivate = false; // leave out the birth and christening dates of the living
    bool PrivateRecords = false; // show private records
    QStringList ModifierWords; // the 38 date modifier words
    DateSettings Dates; // the display pattern, names and calendar change
    ReplacementRules Replace;
};

// The settings the options give: templates, date display, modifier words, replacement rules and
// the chart options' privacy flags.
TemplateSettings TemplateSettingsFromOptions(const Options &options, const MessageTables &tables);

// A template taken apart once: its literal texts and field names in order, up to where a
// misplaced bracket ends it.
struct CompiledTemplate
{
    struct Piece
    {
        QString Text; // literal text, or the field's name within the brackets
        bool Field = false;
    };
    std::vector<Piece> Pieces;
};
CompiledTemplate CompileTemplate(const QString &templateText);

// Expands a template against a record of the source. Never fails: a field that cannot be read
// gives no text, and a misplaced bracket ends the text after the lines finished before it.
QString ExpandTemplate(const QString &templateText, const FamilyRecord &record,
                       FamilySource &source, const TemplateSettings &settings);
QString ExpandTemplate(const CompiledTemplate &compiled, const FamilyRecord &record,
                       FamilySource &source, const TemplateSettings &settings);

// The text of a database link from its record in the (already opened) source: empty for another
// table or a record that is gone. Replacements apply on import (update false) or on update as
// the settings say.
QString GenerateLinkedText(const TTreeLink &link, FamilySource &source,
                           const TemplateSettings &settings, bool update);
// The same with the link's record already read (a record of another table or key gives the
// text of that record), for a caller that makes several texts of one record.
QString GenerateLinkedText(const TTreeLink &link, const FamilyRecord &record,
                           FamilySource &source, const TemplateSettings &settings, bool update);
// The same with the link's template already compiled.
QString GenerateLinkedText(const TTreeLink &link, const CompiledTemplate &compiled,
                           const FamilyRecord &record, FamilySource &source,
                           const TemplateSettings &settings, bool update);

// The templates of one build, each joined and compiled once: every text of the build shares the
// one copy of its template text, and no record's expansion parses it again.
class BuildTemplates
{
public:
    explicit BuildTemplates(const TemplateSettings &settings);
    // The joined template of a kind; the shared copy when settings are the ones given above.
    QString Text(TemplateKind kind, const TemplateSettings &settings) const;
    // The compiled form of a text that Text() handed out; null for any other text.
    const CompiledTemplate *CompiledFor(const QString &text) const;

private:
    const TemplateSettings *m_settings;
    std::array<QString, TemplateKindCount> m_text;
    std::array<CompiledTemplate, TemplateKindCount> m_compiled;
};

// Whether a column holds Legacy date strings.
bool IsLegacyDateField(QStringView column);

} // namespace kinsheet

namespace kinsheet {

// The "Birth date" cell of the person list: "b. " and the birth date, or "c. " and the
// christening date when there is no birth date, or nothing. Shown with the long month-name
// patterns narrowed to their short forms.
QString PersonListBirthCell(const PersonListRow &row, const TemplateSettings &settings);

} // namespace kinsheet
