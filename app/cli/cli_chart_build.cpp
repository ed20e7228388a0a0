// chart: builds a chart from a family file or a GEDCOM file without the window, with the saved
// chart options unless the arguments say otherwise, and saves it (and a picture of it).
#include "cli_chart_commands.h"
#include "cli_command_line.h"
#include "cli_family_session.h"

#include "charts/chart_build.h"
#include "settings/import_options.h"
#include "document/chart_document.h"
#include "document/chart_file.h"
#include "document/chart_stream.h"
#include "document/headless_context.h"
#include "document/text_layout.h"
#include "familydata/linked_text.h"

#include <QFileInfo>

#include <climits>

namespace kinsheet::cli {

namespace {

// The command line never asks: the grid is matched to the fonts when snapping is on.
class MatchGrid final : public GridQuestion
{
public:
    // Answers every question with ResultYes and leaves the flag as the caller set it, so a build
    // never stops to wait for input.
    int AskGridSpacing(const QString &, const QString &, bool &) override { return ResultYes; }
};

// A command runs once in its process, which ends right after it. The chart is left for the end
// of the process to take back: freeing a large chart element by element takes longer than
// writing it. The pointer keeps it reachable, so that leak checkers do not count it as lost.
ChartDocument &ChartOfThisRun()
{
    static ChartDocument *const chart = new ChartDocument;
    return *chart;
}

} // namespace

int RunChart(const QStringList &args)
{
    CommandLine line(
        "chart", "SOURCE -o OUT.ksc",
        "Builds a chart from a family file (.fdb) or a GEDCOM file (.ged) with the saved chart "
        "options, changed by the options given, and saves it.",
        {Valued("kind", "descendant|ancestral|wheel", "The kind of chart (default: descendant)."),
         Valued("root", "IDIR", "The RIN of the person the chart starts from (required)."),
         Valued("generations", "N", "The number of generations (default: all)."),
         Flag("horizontal", "Lay the chart out from left to right."),
         Valued("align", "left|centre", "The alignment of the texts."),
         Flag("boxed", "Put the texts in boxes."), Flag("no-group", "Do not group the texts."),
         Flag("no-join", "Do not join the lines to the texts."),
         Flag("no-events", "Leave out the events."), Flag("pictures", "Add the pictures."),
         Flag("private", "Include the private records."),
         Flag("no-statistics", "Leave out the statistics box."),
         Valued("extra-width", "N", "Extra width of the columns."),
         Valued("profile", "FILE.ksp", "Take the import options of a profile file."),
         Valued("o", "OUT.ksc", "The chart file to write (required)."),
         Valued("png", "OUT.png", "Also draw the chart into a picture.")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    FamilySession session(line.Language());
    Options saved = session.SavedOptions();
    // The arguments change the saved chart options (a profile only brings import options); the
    // saved preferences decide whether the chart snaps to the grid, as in the window.
    ChartOptions &c = saved.Chart;
    auto number = [&](const char *name, int &into) {
        bool ok = false;
        const int n = line.Value(name).toInt(&ok);
        if (ok && n >= 0)
            into = n;
        return ok && n >= 0;
    };
    if (line.IsSet("generations")) {
        if (!number("generations", c.Generations))
            return line.Wrong(QStringLiteral("--generations takes a number"));
        c.AllGenerations = false;
    }
    if (line.IsSet("extra-width") && !number("extra-width", c.ColumnWidth))
        return line.Wrong(QStringLiteral("--extra-width takes a number"));
    if (line.IsSet("align")) {
        const QString align = line.Value("align");
        if (align != QLatin1String("left") && align != QLatin1String("centre"))
            return line.Wrong(QStringLiteral("--align takes left or centre"));
        c.Centre = align == QLatin1String("centre");
    }
    c.Vertical = c.Vertical && !line.IsSet("horizontal");
    c.Box = c.Box || line.IsSet("boxed");
    c.Group = c.Group && !line.IsSet("no-group");
    c.Join = c.Join && !line.IsSet("no-join");
    c.Events = c.Events && !line.IsSet("no-events");
    c.Pictures = c.Pictures || line.IsSet("pictures");
    c.PrivateRecords = c.PrivateRecords || line.IsSet("private");
    c.Statistics = c.Statistics && !line.IsSet("no-statistics");
    bool rootOk = false;
    const qint64 root = line.Value("root").toLongLong(&rootOk);
    const QString output = line.Value("o"), png = line.Value("png"),
                  profile = line.Value("profile");
    const QStringList sources = line.Positional();
    if (!rootOk || root < 0)
        return line.Wrong(QStringLiteral("--root takes the RIN of a person"));
    if (sources.size() != 1 || output.isEmpty())
        return line.Wrong(QStringLiteral("a family or GEDCOM file and -o OUT.ksc are required"));
    const QString &source = sources[0];
    static const QStringList kKinds {QStringLiteral("descendant"), QStringLiteral("ancestral"),
                                     QStringLiteral("wheel")};
    const qsizetype kindIndex = kKinds.indexOf(line.IsSet("kind") ? line.Value("kind") : kKinds[0]);
    if (kindIndex < 0)
        return line.Wrong(QStringLiteral("--kind takes descendant, ancestral or wheel"));
    if (!profile.isEmpty() && !ReadImportOptionsFile(profile, session.Tables(), saved.Import)) {
        PrintError(QStringLiteral("chart: cannot read the import profile %1").arg(profile));
        return ExitFailed;
    }

    FamilySource *family = session.OpenSource(source);
    if (!family)
        return ExitFailed;
    if (!family->Record(u"tblIR", root)) {
        PrintError(QStringLiteral("chart: there is no person with RIN %1").arg(root));
        return ExitFailed;
    }
    const TemplateSettings templates = TemplateSettingsFromOptions(saved, session.Tables());

    ChartDocument &chart = ChartOfThisRun();
    HeadlessContext headless;
    ElementContext &ctx = headless.ctx;
    // No one sees the new chart selected here, and outlines for every element of a large chart
    // would take much memory and keep every move of the layout busy.
    ctx.selection = nullptr;
    ChartBuildRequest request = ChartBuildRequestFrom(saved, session.Tables(), ChartKind(kindIndex), root,
                                                      QFileInfo(source).absoluteFilePath());
    // The bar's guess at the number of nodes: a quarter of the persons, as in the window.
    if (const qint64 persons = family->PersonCount(); persons > 0)
        request.ProgressMaximum = int(std::clamp<qint64>(persons / 4, 0, INT_MAX));
    TerminalBusyMonitor busy;
    MatchGrid grid;
    const ChartBuildResult result = BuildChart(chart, ctx, *family, templates, session.Tables(), request, &busy,
                                               &session.Presenter(), &grid);
    if (result.OutOfMemory)
        return ExitFailed; // the message is on stderr
    ChartEnvironment env;
    env.ctx = &ctx;
    env.presenter = &session.Presenter();
    env.tables = &session.Tables();
    QString error;
    if (!SaveChart(output, chart, env, &error)) {
        PrintError(QStringLiteral("chart: could not write %1: %2").arg(output, error));
        return ExitFailed;
    }
    std::printf("%d persons, %d families, %d generations, %d elements%s\n", result.Persons, result.Families,
                result.Generations, int(chart.Elements().size()), result.Aborted ? " (aborted)" : "");
    if (!png.isEmpty())
        return RunRender({output, QStringLiteral("--png"), png});
    return ExitOk;
}

} // namespace kinsheet::cli
