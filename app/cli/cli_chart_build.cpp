// chart: builds a chart from a family file or a GEDCOM file without the window, with the saved
// chart options unless the arguments say otherwise, and saves it (and a picture of it).
#include "cli_chart_commands.h"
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

} // namespace

// The order of work matters: arguments are laid over a copy of the saved options and checked, then
// the source is opened, the root person looked up, the chart built and saved, and the picture made
// from the saved file. Arguments that cannot be used return ExitUsage before the source is opened;
// a later failure returns ExitFailed.
int RunChart(const QStringList &args)
{
    static const char kUsage[] = "kinsheet-cli chart --kind descendant|ancestral|wheel --root IDIR "
                                 "[--generations N] [--horizontal] [--align left|centre] [--boxed] [--no-group] "
                                 "[--no-join] [--no-events] [--pictures] [--private] [--no-statistics] "
                                 "[--extra-width N] [--profile FILE.ksp] SOURCE -o OUT.ksc [--png OUT.png]";
    auto usage = [&] {
        PrintError(QStringLiteral("chart: %1").arg(QLatin1String(kUsage)));
        return int(ExitUsage);
    };
    FamilySession session;
    // This is a copy, so what the arguments change lasts for this run and the session's own
    // options stay as they were loaded.
    Options saved = session.SavedOptions();
    // The saved preferences decide whether the chart snaps to the grid, as in the window.
    QString kind = QStringLiteral("descendant"), source, output, png, profile;
    // A value of -1 means that no --root was given. 0 passes the check after the loop and then has
    // to exist in tblIR like any other number.
    qint64 root = -1;
    // The arguments change the saved chart options (a profile only brings import options).
    ChartOptions &c = saved.Chart;

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        auto next = [&](QString &into) { return TakeValue(args, i, into); };
        // Stores the value only when it is a whole number of 0 or more: "12" is stored, while
        // "abc" and "-3" leave the option alone and return false.
        auto number = [&](int &into) {
            QString v;
            bool ok = false;
            const int n = next(v) ? v.toInt(&ok) : -1;
            if (ok && n >= 0)
                into = n;
            return ok && n >= 0;
        };
        QString v;
        // The value is taken inside the condition, so this body is empty. When next returns false
        // the argument matches none of the later tests and ends at usage(), because it begins with
        // a dash.
        if (a == QLatin1String("--kind") && next(kind)) {
        } else if (a == QLatin1String("--root") && next(v)) {
            bool ok = false;
            root = v.toLongLong(&ok);
            if (!ok || root < 0)
                return usage();
        } else if (a == QLatin1String("--generations")) {
            if (!number(c.Generations))
                return usage();
            // Giving a number also clears a saved choice of all generations.
            c.AllGenerations = false;
        } else if (a == QLatin1String("--extra-width")) {
            if (!number(c.ColumnWidth))
                return usage();
        } else if (a == QLatin1String("--align") && next(v)) {
            if (v != QLatin1String("left") && v != QLatin1String("centre"))
                return usage();
            // "left" is written too, as false, so it can override a saved chart option that
            // centres.
            c.Centre = v == QLatin1String("centre");
        } else if (a == QLatin1String("--horizontal")) {
            c.Vertical = false;
        } else if (a == QLatin1String("--boxed")) {
            c.Box = true;
        } else if (a == QLatin1String("--no-group")) {
            c.Group = false;
        } else if (a == QLatin1String("--no-join")) {
            c.Join = false;
        } else if (a == QLatin1String("--no-events")) {
            c.Events = false;
        } else if (a == QLatin1String("--pictures")) {
            c.Pictures = true;
        } else if (a == QLatin1String("--private")) {
            c.PrivateRecords = true;
        } else if (a == QLatin1String("--no-statistics")) {
            c.Statistics = false;
        } else if (a == QLatin1String("--profile") && next(profile)) {
        } else if (a == QLatin1String("-o") && next(output)) {
        } else if (a == QLatin1String("--png") && next(png)) {
        } else if (!a.startsWith(QLatin1Char('-')) && source.isEmpty()) {
            // Only the first argument without a leading dash becomes the source; a second one
            // finds source filled and ends at usage().
            source = a;
        } else {
            return usage();
        }
    }
    if (source.isEmpty() || output.isEmpty() || root < 0)
        return usage();
    // The order has to match ChartKind, because the index is cast to it below: "wheel" is found at
    // 2 and becomes ChartKind(2).
    static const QStringList kKinds{QStringLiteral("descendant"), QStringLiteral("ancestral"), QStringLiteral("wheel")};
    const qsizetype kindIndex = kKinds.indexOf(kind);
    if (kindIndex < 0)
        return usage();
    // The profile has to be read before the template settings and the build request are made,
    // since both are derived from saved.
    if (!profile.isEmpty() && !ReadImportOptionsFile(profile, session.Tables(), saved.Import)) {
        PrintError(QStringLiteral("chart: cannot read the import profile %1").arg(profile));
        return ExitFailed;
    }

    // The pointer refers to an object inside session, so it must not be deleted here and session
    // has to outlive the build.
    FamilySource *family = session.OpenSource(source);
    if (!family)
        return ExitFailed;
    if (!family->Record(u"tblIR", root)) {
        PrintError(QStringLiteral("chart: there is no person with RIN %1").arg(root));
        return ExitFailed;
    }
    // Made anew from the changed copy. session.Settings() was computed from the saved options when
    // the session was created and would miss the arguments and the profile.
    const TemplateSettings templates = TemplateSettingsFromOptions(saved, session.Tables());

    ChartDocument chart;
    HeadlessContext headless;
    ElementContext &ctx = headless.ctx;
    ChartBuildRequest request = ChartBuildRequestFrom(saved, session.Tables(), ChartKind(kindIndex), root,
                                                      QFileInfo(source).absoluteFilePath());
    // Only a family file has an open connection to count rows in. The maximum is a quarter of the
    // persons, so 1000 rows give 250, and the clamp keeps a negative or very large count within
    // int.
    if (!IsGedcomFile(source))
        request.ProgressMaximum
                = int(std::clamp<qint64>(session.Connection().RowCount(QStringLiteral("tblIR")) / 4, 0, INT_MAX));
    TerminalBusyMonitor busy;
    MatchGrid grid;
    const ChartBuildResult result = BuildChart(chart, ctx, *family, templates, session.Tables(), request, &busy,
                                               &session.Presenter(), &grid);
    // The environment holds plain pointers to headless and session, which therefore have to stay
    // alive until SaveChart returns.
    ChartEnvironment env;
    env.ctx = &ctx;
    env.presenter = &session.Presenter();
    env.tables = &session.Tables();
    QString error;
    if (!SaveChart(output, chart, env, &error)) {
        PrintError(QStringLiteral("chart: could not write %1: %2").arg(output, error));
        return ExitFailed;
    }
    // An aborted build is saved like a finished one, and this line marks it.
    std::printf("%d persons, %d families, %d generations, %d elements%s\n", result.Persons, result.Families,
                result.Generations, int(chart.Elements().size()), result.Aborted ? " (aborted)" : "");
    // The render command reads the file that was just written, so saving comes first. Its exit
    // code becomes the result of the whole command.
    if (!png.isEmpty())
        return RunRender({output, QStringLiteral("--png"), png});
    return ExitOk;
}

} // namespace kinsheet::cli
