// The family-file commands of kinsheet-cli: family (what a file holds), persons (the person list
// of the chart options) and person (one person's texts with the current templates).
#include "cli_chart_commands.h"
#include "cli_command_line.h"
#include "cli_family_session.h"
#include "cli_gedcom.h"

#include "base/message_tables.h"
#include "familydata/field_template.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"
#include "settings/options.h"
#include "settings/secret_store.h"
#include "terminal_io.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace kinsheet::cli {

namespace {

// fputs stops at a zero byte, which cannot occur here because JSON writes control characters as
// escapes. The indented form brings its own final line break.
void PrintJson(const QJsonDocument &doc)
{
    std::fputs(doc.toJson(QJsonDocument::Indented).constData(), stdout);
}

QCommandLineOption JsonFlag()
{
    return Flag("json", "Print the result as JSON.");
}

// The family file and the given number of further arguments of a family command; false when
// the command stops, with its exit code in *code.
bool ParseFamilyLine(CommandLine &line, const QStringList &args, qsizetype positional,
                     QStringList &files, int *code)
{
    // Parse has set *code itself when it returns false, for help as well as for a wrong line.
    if (!line.Parse(args, code))
        return false;
    files = line.Positional();
    // The family file is not counted in positional: person passes 1 and so needs two names, family
    // and persons pass 0 and need one.
    if (files.size() == 1 + positional)
        return true;
    *code = line.Wrong(files.size() > 1 + positional
                           ? QStringLiteral("unexpected argument \"%1\"").arg(files.last())
                           : QStringLiteral("a family file%1 is required")
                                 .arg(positional ? QStringLiteral(" and a RIN") : QString()));
    return false;
}

// Keeps a text of several lines on its one "Event:" line: "a\r\nb" becomes "a / b". Only CR LF
// pairs are replaced.
QString OneLine(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    return t;
}

// Empty lines are dropped and the others each end with a line break, so an empty text adds nothing
// and callers need not test for it.
QString Indented(const QString &text, const char *indent)
{
    QString out;
    for (const QString &line : text.split(QLatin1String("\r\n")))
        if (!line.isEmpty())
            out += QLatin1String(indent) + line + QLatin1Char('\n');
    return out;
}

} // namespace

// Collects the row counts once, as a JSON object and as text side by side, and prints one of the
// two at the end.
int RunFamily(const QStringList &args)
{
    CommandLine line("family", "FILE.fdb",
                     "Shows a family file's version, default media folder and row counts.",
                     {JsonFlag()});
    QStringList files;
    int code = ExitOk;
    if (!ParseFamilyLine(line, args, 0, files, &code))
        return code;
    FamilySession session(line.Language());
    // Open goes straight to the family connection, without the GEDCOM branch of OpenSource,
    // because the version, media folder and row counts below are asked of LegacyConnection itself.
    if (!session.Open(files[0]))
        return ExitFailed;
    LegacyConnection &db = session.Connection();
    QJsonObject tables;
    QString rows;
    for (const QString &table : LegacyConnection::SnapshotTables()) {
        const qint64 count = db.RowCount(table);
        // A negative count is no number of rows: such a table is left out of both outputs, while
        // an empty table is shown with 0.
        if (count < 0)
            continue;
        tables[table] = count;
        // The width of -6 pads the name on the right, so "tblIR" gets one space more and the
        // counts line up.
        rows += QStringLiteral("  %1 %2\n").arg(table, -6).arg(count);
    }
    if (line.IsSet("json")) {
        PrintJson(QJsonDocument(QJsonObject{{"version", db.VersionText()},
                                            {"legacy_version", db.LegacyVersion()},
                                            {"default_media_folder", db.DefaultMediaFolder()},
                                            {"tables", tables}}));
    } else {
        PrintOut(
            QStringLiteral("File: %1\nVersion: %2 (layout %3)\nDefault media folder: %4\nRows:\n%5")
                .arg(QDir::toNativeSeparators(files[0]), db.VersionText())
                .arg(db.LegacyVersion())
                .arg(db.DefaultMediaFolder(), rows));
    }
    return ExitOk;
}

// Settles the sort order before the session is created, so a misspelt one is reported without
// loading options or reading the family file.
int RunPersons(const QStringList &args)
{
    CommandLine line("persons", "FILE.fdb", "Shows the person list of the chart options.",
                     {Valued("sort", "rin|surname|firstnames|birthdate|birthplace",
                             "The order of the list (default: surname)."),
                      JsonFlag()});
    QStringList files;
    int code = ExitOk;
    if (!ParseFamilyLine(line, args, 0, files, &code))
        return code;
    const QString sortName = line.Value("sort");
    static const struct
    {
        const char *name;
        PersonSort sort;
    } kSorts[] = {{"rin", PersonSort::Rin}, {"surname", PersonSort::Surname},
                  {"firstnames", PersonSort::FirstNames}, {"birthdate", PersonSort::BirthDate},
                  {"birthplace", PersonSort::BirthPlace}};
    PersonSort sort = PersonSort::Surname;
    // An option that was not given has an empty value, which leaves the order at Surname.
    if (!sortName.isEmpty()) {
        bool known = false;
        // The names in the table differ from one another, so at most one row matches and the loop
        // can run on to its end.
        for (const auto &s : kSorts)
            if (sortName == QLatin1String(s.name)) {
                sort = s.sort;
                known = true;
            }
        // Prints its own message with the accepted names instead of calling Wrong, so no usage
        // line follows; the exit code is the same.
        if (!known) {
            PrintError(QStringLiteral("persons: unknown sort \"%1\" (rin, surname, firstnames, "
                                      "birthdate or birthplace)")
                           .arg(sortName));
            return ExitUsage;
        }
    }
    FamilySession session(line.Language());
    FamilySource *source = session.OpenSource(files[0]);
    if (!source)
        return ExitFailed;
    const auto rows = source->PersonList(sort);
    if (line.IsSet("json")) {
        QJsonArray list;
        // The birth date is the text PersonListBirthCell makes with the template settings, the
        // same as in the table, not a raw date value.
        for (const PersonListRow &r : rows)
            list.append(QJsonObject{{"IDIR", r.Idir},
                                    {"Surname", r.Surname},
                                    {"GivenName", r.GivenName},
                                    {"BirthDate", PersonListBirthCell(r, session.Settings())},
                                    {"BirthPlace", r.Location}});
        PrintJson(QJsonDocument(list));
        return ExitOk;
    }
    // Positive widths align to the right, negative ones to the left. They are minimum widths: a
    // surname of 20 letters is not cut to 16 but pushes the rest of its row along. The rows below
    // must use the same widths as this heading.
    QString out = QStringLiteral("%1  %2  %3  %4  %5\n")
                          .arg(QStringLiteral("RIN"), 6)
                          .arg(QStringLiteral("Surname"), -16)
                          .arg(QStringLiteral("Firstnames"), -20)
                          .arg(QStringLiteral("Birth date"), -22)
                          .arg(QStringLiteral("Birth place"));
    for (const PersonListRow &r : rows)
        out += QStringLiteral("%1  %2  %3  %4  %5\n")
                       .arg(r.Idir, 6)
                       .arg(r.Surname, -16)
                       .arg(r.GivenName, -20)
                       .arg(PersonListBirthCell(r, session.Settings()), -22)
                       .arg(r.Location);
    PrintOut(out);
    return ExitOk;
}

// Walks from the person to the marriages and on to their spouses, events and children, building
// the JSON values and the text in the same pass, so a new detail has to be added to both. Nothing
// is printed before the end, so a failure leaves no half-written result.
int RunPerson(const QStringList &args)
{
    CommandLine line("person", "FILE.fdb IDIR",
                     "Shows one person's name, details, events and marriages, as the current "
                     "templates write them.",
                     {JsonFlag()});
    QStringList files;
    int code = ExitOk;
    if (!ParseFamilyLine(line, args, 1, files, &code))
        return code;
    bool ok = false;
    const qint64 idir = files[1].toLongLong(&ok);
    // A RIN that is not a number is a wrong command line and gives ExitUsage; a number that no
    // person has gives ExitFailed further down.
    if (!ok)
        return line.Wrong(QStringLiteral("\"%1\" is not a RIN number").arg(files[1]));
    FamilySession session(line.Language());
    // The source belongs to the session, so the session has to outlive every use of it and of db
    // below.
    FamilySource *source = session.OpenSource(files[0]);
    if (!source)
        return ExitFailed;
    FamilySource &db = *source;
    const TemplateSettings &settings = session.Settings();
    const FamilyRecord person = db.Record(u"tblIR", idir);
    if (!person) {
        PrintError(QStringLiteral("person: there is no person with RIN %1 in %2")
                       .arg(idir)
                       .arg(QDir::toNativeSeparators(files[0])));
        return ExitFailed;
    }
    // Used for the person and for each marriage. The saved PrivateRecords setting is handed to
    // Events, and each id it returns is written out with the event template.
    auto events = [&](OwnerKind owner, qint64 id) {
        QStringList texts;
        for (qint64 e : db.Events(owner, id, settings.PrivateRecords))
            texts << session.Expand(TplEvent, db.Record(u"tblER", e), db);
        return texts;
    };
    // A Gender of 1 counts as female, any other value as male. FindSpouse gets the marriage and
    // this flag but not the person's id, so the flag alone tells it which partner to look for.
    const bool female = person.Int(u"Gender") == 1;
    const bool isPrivate = db.IsPrivateRecord(idir, u"tblIR", settings.PrivateRecords);
    const QString name = session.Expand(TplName, person, db);
    const QString details = session.Expand(TplPersonDetails, person, db);
    const QStringList personEvents = events(OwnerKind::Person, idir);

    QJsonArray marriages;
    QString text = QStringLiteral("Person %1: %2%3\n").arg(idir).arg(name, isPrivate ? QStringLiteral(" (private)") : QString());
    text += Indented(details, "  ");
    for (const QString &e : personEvents)
        text += QStringLiteral("  Event: %1\n").arg(OneLine(e));
    for (const OrderedId &m : db.Marriages(idir, female)) {
        const FamilyRecord marriage = db.Record(u"tblMR", m.Id);
        const qint64 spouse = db.FindSpouse(m.Id, female);
        // Zero or less means that no spouse is recorded: the name stays empty, the JSON has null
        // for the spouse, and the text line stops after the marriage number.
        const QString spouseName = spouse > 0 ? session.Expand(TplName, db.Record(u"tblIR", spouse), db) : QString();
        const QString marriageDetails = session.Expand(TplMarriageDetails, marriage, db);
        const QStringList marriageEvents = events(OwnerKind::Family, m.Id);
        // Holds the ids alone, without names, and serves both outputs: it goes into the JSON as it
        // is and is read back for the text line.
        QJsonArray children;
        for (const OrderedId &c : db.Children(m.Id))
            children.append(c.Id);
        marriages.append(QJsonObject{
                {"IDMR", m.Id},
                {"Order", m.Order},
                {"Private", db.IsPrivateRecord(m.Id, u"tblMR", settings.PrivateRecords)},
                {"Spouse", spouse > 0 ? QJsonValue(QJsonObject{{"IDIR", spouse}, {"Name", spouseName}}) : QJsonValue()},
                {"Details", marriageDetails},
                {"Events", QJsonArray::fromStringList(marriageEvents)},
                {"Children", children}});
        // Marriage 12 with spouse 34 reads "Marriage 12 with", the expanded name and "(34)";
        // without a spouse it is just "Marriage 12".
        text += QStringLiteral("Marriage %1%2\n")
                        .arg(m.Id)
                        .arg(spouse > 0 ? QStringLiteral(" with %1 (%2)").arg(spouseName).arg(spouse) : QString());
        text += Indented(marriageDetails, "  ");
        for (const QString &e : marriageEvents)
            text += QStringLiteral("  Event: %1\n").arg(OneLine(e));
        // A marriage without children gets no line in the text, but keeps an empty list in the
        // JSON.
        if (!children.isEmpty()) {
            QStringList ids;
            // as_const keeps the loop from detaching the array, which shares its data with the
            // copy already put into marriages. toInteger gives the ids back as 64-bit whole
            // numbers.
            for (const auto &c : std::as_const(children))
                ids << QString::number(c.toInteger());
            text += QStringLiteral("  Children: %1\n").arg(ids.join(QLatin1String(", ")));
        }
    }
    // The parent family is looked up for the JSON alone; the text form does not show it.
    if (line.IsSet("json")) {
        PrintJson(QJsonDocument(QJsonObject{{"IDIR", idir},
                                            {"Name", name},
                                            {"Details", details},
                                            {"Private", isPrivate},
                                            {"ParentFamily", db.FindParentFamily(idir)},
                                            {"Events", QJsonArray::fromStringList(personEvents)},
                                            {"Marriages", marriages}}));
    } else {
        PrintOut(text);
    }
    return ExitOk;
}

} // namespace kinsheet::cli
