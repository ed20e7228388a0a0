// update regenerates every linked text of a chart from its family files, as Update text over the
// whole chart does, and writes the chart back (or to another file).
#include "cli_chart_commands.h"

#include "cli_command_line.h"
#include "cli_family_session.h"
#include "cli_open_chart.h"
#include "familydata/linked_text.h"

#include <QFileInfo>
#include <map>
#include <memory>

namespace kinsheet::cli {

namespace {

// The family files of the links: Legacy files through the session's connection, GEDCOM files
// imported once each.
class LinkSources
{
public:
    explicit LinkSources(FamilySession &session)
        : m_session(session)
    {
    }

    FamilySource *Open(const QString &path)
    {
        if (!IsGedcomFile(path)) {
            TerminalBusyMonitor busy;
            return m_session.Connection().OpenLegacyDatabase(path, true, true, &busy)
                ? &m_session.Connection()
                : nullptr;
        }
        auto it = m_gedcom.find(path);
        if (it == m_gedcom.end()) {
            auto session = std::make_unique<GedcomSession>();
            if (!QFileInfo(path).isFile() || !session->Import(path, GedcomImportSettings(), true))
                session.reset();
            it = m_gedcom.emplace(path, std::move(session)).first;
        }
        return it->second ? &it->second->Source() : nullptr;
    }

private:
    FamilySession &m_session;
    std::map<QString, std::unique_ptr<GedcomSession>> m_gedcom;
};

} // namespace

int RunUpdate(const QStringList &args)
{
    CommandLine line(
        "update", "IN.ksc",
        "Regenerates every linked, unlocked text of a chart from the family files it is "
        "linked to and writes the chart back. Prints how many texts changed and each "
        "family file that could not be read; exits with 1 when one could not.",
        {Valued("o", "OUT.ksc", "Write the updated chart here instead of over IN.ksc.")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    QString input;
    if (!line.OneFile("chart file", &input, &code))
        return code;
    const QString output = line.IsSet("o") ? line.Value("o") : input;

    OpenedChart chart(line.Language());
    if (!chart.Open(input))
        return ExitFailed;
    FamilySession session(line.Language());
    LinkSources sources(session);
    const UpdateTextResult result = UpdateText(
        chart.doc, false, chart.ctx, [&sources](const QString &path) { return sources.Open(path); },
        session.Settings(), chart.busy, chart.tables, nullptr);
    PrintOut(QStringLiteral("Texts changed: %1\n").arg(result.Changed));
    for (const QString &path : result.FailedPaths)
        PrintOut(QStringLiteral("Failed: %1\n").arg(path));
    // A chart whose texts all stayed as they were is not written over itself.
    if ((result.Changed > 0 || output != input) && !SaveChart(output, chart.doc, chart.env))
        return ExitFailed;
    if (result.FailedPaths.isEmpty())
        return ExitOk;
    PrintError(
        QStringLiteral(
            "update: %1 family file(s) could not be read; their texts were left as they were")
            .arg(result.FailedPaths.size()));
    return ExitFailed;
}

} // namespace kinsheet::cli
