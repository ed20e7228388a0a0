// pdf writes the selected pages of a chart as a PDF file; print sends them to a printer (or,
// through the printer's PDF output, to a file). Passwords are read from files only, never from
// the command line, where other users and the shell history would see them.
#include "cli_chart_commands.h"
#include "cli_open_chart.h"

#include "base/message_tables.h"
#include "document/chart_file.h"
#include "document/picture_loader.h"
#include "document/selection.h"
#include "document/text_layout.h"
#include "output/pdf_export.h"
#include "output/print_command.h"
#include "output/scale_to_fit.h"
#include "settings/folders.h"
#include "settings/options.h"
#include "terminal_io.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <cstdio>

namespace kinsheet::cli {

namespace {

// An open chart with the options that shape its output (read, never written back).
struct OutputSession : OpenedChart
{
    // The session owns its options, and the commands copy what they change: RunPdf edits its own
    // PdfSettings.
    Options options;
    // Both env and each filled PageRequest point at this list, so the session must outlive any
    // request made from it.
    PaperList papers;
    FreeImagePictureSource pictures;

    // The OpenedChart base is built first, so tables is ready for the options context and env
    // already has its other pointers when papers is added.
    OutputSession()
    {
        const ProgramFolders folders = ComputeFolders(false);
        // The null last member is where the settings command passes its secret store; the output
        // commands give none.
        const OptionsContext octx {tables, folders, ScreenMetrics(), nullptr};
        IniFile ini;
        // A missing options file and one that fails to load are treated alike: the defaults are
        // used and no message is shown here.
        options = QFileInfo::exists(folders.OptionsFile) && ini.load(folders.OptionsFile)
            ? ReadOptions(ini, octx)
            : DefaultOptions(octx);
        // The list is stored in the member before its address goes into env. A pointer to a local
        // list would dangle once the constructor returns, while Open still needs env.
        papers = PapersOf(options);
        env.papers = &papers;
    }
    // The pages of the chart as the options set them up.
    void fill(PageRequest &request)
    {
        // Call this after Open and applyPageArguments. The elements are passed by address, but the
        // settings are taken as they stand now, so a later change of paper, orientation or
        // selection would not reach the request.
        request.elements = &doc.Elements();
        request.settings = doc.Settings;
        request.papers = &papers;
        // The page setup and footer font come from the program's options, whereas the paper,
        // orientation and selection travel in the chart's own settings.
        request.page = options.Page;
        request.footerFont = options.FooterFont;
        request.pictures = &pictures;
    }
};

// What pdf and print share: the pages, the paper and its orientation.
struct PageArguments
{
    // Kept as text because "selected" and "all" can only be resolved against an open chart. The
    // default leaves the selection stored in the chart alone.
    QString pages = QStringLiteral("selected");
    // Empty means that the chart keeps the paper it names itself.
    QString paper;
    int landscape = -1; // -1 as the chart says, 0 portrait, 1 landscape
};

// Reads one page or a rectangle of pages, column before row, and leaves range untouched on
// failure. "4,5" gives {4, 5, 4, 5}; "C2,R3-C0,R1" gives {0, 1, 2, 3}, since the corners may come
// in any order.
bool parsePageRange(const QString &text, PageRange &range)
{
    // The letters C and R are optional at each corner, and the anchors refuse trailing text. The
    // pattern admits no sign, so negative pages never match. It is static so that it is compiled
    // once.
    static const QRegularExpression form(
        QStringLiteral("^[Cc]?(\\d+),[Rr]?(\\d+)(?:-[Cc]?(\\d+),[Rr]?(\\d+))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    // The flags start as true because the last two are written only when a second corner is
    // present; a single page must not fail for want of one.
    bool ok[4] = {true, true, true, true};
    const int c0 = m.captured(1).toInt(&ok[0]), r0 = m.captured(2).toInt(&ok[1]);
    // Without a second corner the first is repeated, which makes the range a single page.
    const int c1 = m.hasCaptured(3) ? m.captured(3).toInt(&ok[2]) : c0;
    const int r1 = m.hasCaptured(4) ? m.captured(4).toInt(&ok[3]) : r0;
    // Digits too many for an int clear their flag in toInt; numbers that do fit are still held to
    // 100000.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || c0 > 100000 || c1 > 100000 || r0 > 100000
        || r1 > 100000)
        return false;
    // Sorting each axis separately makes the first pair the lowest column and row and the second
    // pair the highest, both inclusive.
    range = {std::min(c0, c1), std::min(r0, r1), std::max(c0, c1), std::max(r0, r1)};
    return true;
}

// Applies the page arguments to the chart's settings; false (with the reason printed) when they
// do not fit the chart.
bool applyPageArguments(const char *command, const PageArguments &a, OutputSession &s)
{
    // A reference, so the changes land in the open document, from where fill hands them to the
    // request. Nothing here writes the chart file.
    ChartSettings &settings = s.doc.Settings;
    if (!a.paper.isEmpty()) {
        // An index below 1 counts as not found, so entry 0 of the list cannot be chosen by name
        // either.
        const int index = s.papers.findByName(a.paper);
        if (index < 1) {
            PrintError(QStringLiteral("%1: no paper is named \"%2\"")
                           .arg(QLatin1String(command), a.paper));
            return false;
        }
        settings.selectPaper(s.papers, index, 0, 0);
    }
    // Set after the paper, so that an explicit --landscape or --portrait has the last word. With
    // -1 the orientation is left as it is.
    if (a.landscape >= 0)
        settings.Portrait = a.landscape == 0;
    // The selection stays as it was stored, but a new paper or orientation has already been
    // applied above.
    if (a.pages == QLatin1String("selected"))
        return true;
    if (a.pages == QLatin1String("all")) {
        // The settings passed in already carry the new paper and orientation, so these must be set
        // before the pages are selected.
        if (!SelectAllPages(settings, s.doc.Elements())) {
            PrintError(QStringLiteral("%1: the chart has nothing on its pages")
                           .arg(QLatin1String(command)));
            return false;
        }
        return true;
    }
    PageRange range;
    // takePageArgument checked this text but kept only the string, so it is parsed again to get
    // the numbers.
    if (!parsePageRange(a.pages, range)) {
        PrintError(QStringLiteral("%1: --pages takes selected, all or C0,R0-C1,R1")
                       .arg(QLatin1String(command)));
        return false;
    }
    SetSelectedPages(settings, range);
    return true;
}

// Reads a password from the first line of a file.
bool readPassword(const QString &path, QString &password)
{
    QFile file(path);
    // An unreadable file and one larger than 4096 bytes end with the same message; exactly 4096
    // bytes is still accepted.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4096) {
        PrintError(QStringLiteral("pdf: could not read the password file %1").arg(path));
        return false;
    }
    // Only the line ending is removed, in a loop so that "abc\r\n" loses both characters. Spaces
    // are kept, as they may belong to the password. The bytes are read as UTF-8.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    password = QString::fromUtf8(line);
    return true;
}

// Finds value in words by exact, case-sensitive comparison and sets index to its position from 0.
// "deflate" in none, runlength, deflate, fast gives 2. When nothing matches, index is unchanged.
bool choose(const QString &value, std::initializer_list<const char *> words, int &index)
{
    int i = 0;
    for (const char *w : words) {
        if (value == QLatin1String(w)) {
            index = i;
            return true;
        }
        ++i;
    }
    return false;
}

// Takes the option at args[i] when it is one of the page arguments.
int takePageArgument(const char *command, const QStringList &args, int &i, PageArguments &p)
{
    // Three results: ExitOk when the option was taken, ExitUsage when it was wrong and the message
    // is already printed, and -1 when the caller should try its own options. The index i is a
    // reference, so a move made by TakeValue reaches the caller's loop.
    const QString &a = args[i];
    auto value = [&](QString &out) { return TakeValue(args, i, out); };
    if (a == QLatin1String("--pages")) {
        // Used only to test the form, so that a bad range is reported as wrong usage before a
        // chart is opened; the numbers are dropped.
        PageRange range;
        if (!value(p.pages)
            || (p.pages != QLatin1String("selected") && p.pages != QLatin1String("all")
                && !parsePageRange(p.pages, range)))
            return PrintError(QStringLiteral("%1: --pages takes selected, all or C0,R0-C1,R1")
                                  .arg(QLatin1String(command))),
                   ExitUsage;
    } else if (a == QLatin1String("--paper")) {
        // Whether a paper of this name exists is settled later in applyPageArguments, which has
        // the list.
        if (!value(p.paper))
            return PrintError(
                       QStringLiteral("%1: --paper needs a name").arg(QLatin1String(command))),
                   ExitUsage;
    } else if (a == QLatin1String("--landscape")) {
        // --landscape and --portrait write the same field, so the later one on the command line
        // wins.
        p.landscape = 1;
    } else if (a == QLatin1String("--portrait")) {
        p.landscape = 0;
    } else {
        return -1;
    }
    return ExitOk;
}

// The text must begin with the five characters "pdf: ", because --help prints it from offset 5 to
// start at "usage:".
const char kPdfUsage[]
    = "pdf: usage: kinsheet-cli pdf IN.ksc OUT.pdf [--pages selected|all|C0,R0-C1,R1] "
      "[--paper NAME] [--landscape|--portrait] [--title T] [--subject S] [--keywords K] "
      "[--author A] [--compression none|runlength|deflate|fast] [--encode none|ascii85|hex] "
      "[--image-quality lossless|100|75|50|25|10] [--page-mode none|outlines|thumbs|fullscreen] "
      "[--thumbnails] [--full-size-images] [--encrypt [--128] [--allow-print] [--allow-copy] "
      "[--allow-change] [--user-password-file F] [--owner-password-file F]]";

} // namespace

// The work runs from cheap to costly: arguments, then password files, then the chart, then the
// export. A mistake in the arguments thus ends the command before any of these files is read.
int RunPdf(const QStringList &args)
{
    OutputSession session;
    PdfSettings pdf = session.options.Pdf;
    // Passwords that came with the options are dropped, so this run uses only those read from the
    // files named in its arguments.
    pdf.OwnerPassword.clear();
    pdf.UserPassword.clear();
    PageArguments pages;
    QString input, output, userFile, ownerFile;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--help")) {
            std::fprintf(stdout, "%s\n", kPdfUsage + 5);
            return ExitOk;
        }
        // The shared page arguments are tried first; only a result of -1 goes on to the options
        // below.
        const int taken = takePageArgument("pdf", args, i, pages);
        if (taken == ExitUsage)
            return ExitUsage;
        if (taken == ExitOk)
            continue;
        // The reference stays on the option itself even after TakeValue moves i, so messages built
        // from it name the option and not its value.
        const QString &a = args[i];
        QString v;
        auto value = [&]() { return TakeValue(args, i, v); };
        auto usage = [&](const QString &why) {
            PrintError(QStringLiteral("pdf: ") + why);
            std::fprintf(stderr, "%s\n", kPdfUsage);
            return ExitUsage;
        };
        int index = 0;
        if (a == QLatin1String("--title") || a == QLatin1String("--subject")
            || a == QLatin1String("--keywords") || a == QLatin1String("--author")) {
            // The conditional expression below yields the field itself, not a copy, so the one
            // assignment stores the text in whichever field the option names.
            if (!value())
                return usage(a + QStringLiteral(" needs a text"));
            (a == QLatin1String("--title")          ? pdf.Title
                 : a == QLatin1String("--subject")  ? pdf.Subject
                 : a == QLatin1String("--keywords") ? pdf.Keywords
                                                    : pdf.Author)
                = v;
        } else if (a == QLatin1String("--compression")) {
            if (!value() || !choose(v, {"none", "runlength", "deflate", "fast"}, index))
                return usage(
                    QStringLiteral("--compression takes none, runlength, deflate or fast"));
            // The stored values count from 1 while choose counts from 0: none is 1, runlength 2,
            // deflate 3 and fast 4. Encode follows the same rule.
            pdf.Compression = index + 1;
        } else if (a == QLatin1String("--encode")) {
            if (!value() || !choose(v, {"none", "ascii85", "hex"}, index))
                return usage(QStringLiteral("--encode takes none, ascii85 or hex"));
            pdf.Encode = index + 1;
        } else if (a == QLatin1String("--image-quality")) {
            if (!value() || !choose(v, {"lossless", "100", "75", "50", "25", "10"}, index))
                return usage(
                    QStringLiteral("--image-quality takes lossless, 100, 75, 50, 25 or 10"));
            // This is the position in the list and not a percentage: lossless is 0, 100 is 1, 75
            // is 2 and so on to 5 for 10. Reordering the words would change what is stored.
            pdf.JpegQuality = index;
        } else if (a == QLatin1String("--page-mode")) {
            if (!value() || !choose(v, {"none", "outlines", "thumbs", "fullscreen"}, index))
                return usage(
                    QStringLiteral("--page-mode takes none, outlines, thumbs or fullscreen"));
            pdf.PageMode = index;
        } else if (a == QLatin1String("--thumbnails")) {
            // This switch and those below only turn a setting on. Without them the value from the
            // options stands.
            pdf.Thumbnails = true;
        } else if (a == QLatin1String("--full-size-images")) {
            pdf.BigImages = true;
        } else if (a == QLatin1String("--encrypt")) {
            pdf.Encrypt = true;
        } else if (a == QLatin1String("--128")) {
            pdf.Bits128 = true;
        } else if (a == QLatin1String("--allow-print")) {
            pdf.Permission1 = true;
        } else if (a == QLatin1String("--allow-copy")) {
            pdf.Permission2 = true;
        } else if (a == QLatin1String("--allow-change")) {
            pdf.Permission3 = true;
        } else if (a == QLatin1String("--user-password-file")) {
            if (!value())
                return usage(QStringLiteral("--user-password-file needs a file"));
            userFile = v;
        } else if (a == QLatin1String("--owner-password-file")) {
            if (!value())
                return usage(QStringLiteral("--owner-password-file needs a file"));
            ownerFile = v;
        } else if (a.startsWith(QLatin1String("--user-password"))
                   || a.startsWith(QLatin1String("--owner-password"))) {
            // Must follow the two exact matches above, since their names share these prefixes. The
            // message does not repeat the argument, as the general one below would, because it may
            // contain the password itself.
            return usage(QStringLiteral("passwords are read from files only "
                                        "(--user-password-file, --owner-password-file)"));
        } else if (!a.startsWith(QLatin1String("--")) && input.isEmpty()) {
            // The first free argument is the chart and the second the PDF; a third falls through
            // to the error.
            input = a;
        } else if (!a.startsWith(QLatin1String("--")) && output.isEmpty()) {
            output = a;
        } else {
            return usage(QStringLiteral("unexpected argument \"%1\"").arg(a));
        }
    }
    if (input.isEmpty() || output.isEmpty()) {
        std::fprintf(stderr, "%s\n", kPdfUsage);
        return ExitUsage;
    }
    if (!userFile.isEmpty() && !readPassword(userFile, pdf.UserPassword))
        return ExitFailed;
    if (!ownerFile.isEmpty() && !readPassword(ownerFile, pdf.OwnerPassword))
        return ExitFailed;
    // The chart must be open first, because the page arguments are applied to its settings and
    // elements. Both calls report their own failures.
    if (!session.Open(input) || !applyPageArguments("pdf", pages, session))
        return ExitFailed;

    PdfExportRequest request;
    session.fill(request);
    request.pdf = pdf;
    const PdfExportResult r
        = ExportPdf(request, output, session.busy, session.presenter, session.tables);
    switch (r.Outcome) {
    case PdfExportResult::Written:
        // An export without any page content still counts as success: the warning goes to stderr
        // and the status stays 0.
        if (r.Pages == 0)
            PrintError(QStringLiteral("pdf: none of the chosen pages has anything on it; the file "
                                      "holds one empty page"));
        std::fprintf(stdout, "%s: %d page%s\n", output.toLocal8Bit().constData(), r.Pages,
                     r.Pages == 1 ? "" : "s");
        return ExitOk;
    case PdfExportResult::NoSelection:
        PrintError(
            QStringLiteral("pdf: the chart has no selected pages; choose them with --pages"));
        return ExitFailed;
    default:
        return ExitFailed; // the presenter has said why
    }
}

// Follows the same order as RunPdf, but settles the printer before the chart is read, so a wrong
// printer name fails early.
int RunPrint(const QStringList &args)
{
    OutputSession session;
    PageArguments pages;
    QString input, printerName, toPdf;
    int copies = 1;
    bool collate = false;
    for (int i = 0; i < args.size(); ++i) {
        const int taken = takePageArgument("print", args, i, pages);
        if (taken == ExitUsage)
            return ExitUsage;
        if (taken == ExitOk)
            continue;
        const QString &a = args[i];
        auto value = [&](QString &out) { return TakeValue(args, i, out); };
        QString v;
        if (a == QLatin1String("--printer")) {
            if (!value(printerName))
                return PrintError(QStringLiteral("print: --printer needs a name")), ExitUsage;
        } else if (a == QLatin1String("--copies")) {
            bool ok = false;
            // A missing value leaves ok false and so ends in the same message as a word, 0 or
            // 1000.
            copies = value(v) ? v.toInt(&ok) : 0;
            if (!ok || copies < 1 || copies > 999)
                return PrintError(QStringLiteral("print: --copies takes 1 to 999")), ExitUsage;
        } else if (a == QLatin1String("--collate")) {
            collate = true;
        } else if (a == QLatin1String("--to-pdf")) {
            if (!value(toPdf))
                return PrintError(QStringLiteral("print: --to-pdf needs a file name")), ExitUsage;
        } else if (!a.startsWith(QLatin1String("--")) && input.isEmpty()) {
            // Only one free argument is accepted; a second one is reported as unexpected.
            input = a;
        } else {
            PrintError(QStringLiteral("print: unexpected argument \"%1\"").arg(a));
            return ExitUsage;
        }
    }
    if (input.isEmpty()) {
        PrintError(QStringLiteral("print: usage: kinsheet-cli print IN.ksc [--printer NAME] "
                                  "[--copies N] [--collate] [--pages selected|all|C0,R0-C1,R1] "
                                  "[--paper NAME] [--landscape|--portrait] [--to-pdf FILE.pdf]"));
        return ExitUsage;
    }
    QPrinter printer(QPrinter::HighResolution);
    // --to-pdf takes precedence: a printer given as well is not even looked up, so this works
    // where none is set up.
    if (!toPdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(toPdf);
    } else {
        const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                        : QPrinterInfo::printerInfo(printerName);
        // A null info covers both cases, no default printer and an unknown name; the message is
        // chosen by whether a name was given.
        if (info.isNull()) {
            PrintError(printerName.isEmpty()
                           ? QStringLiteral("print: no printer is set up; name one with --printer "
                                            "or print to a file with --to-pdf")
                           : QStringLiteral("print: there is no printer \"%1\"").arg(printerName));
            return ExitFailed;
        }
        printer.setPrinterName(info.printerName());
    }
    if (!session.Open(input) || !applyPageArguments("print", pages, session))
        return ExitFailed;

    PrintRequest request;
    session.fill(request);
    request.copies = copies;
    request.collate = collate;
    const PrintCommandResult r = RunPrintCommand(printer, request, PrintCommandHooks(),
                                                 session.busy, session.presenter, session.tables);
    // Any outcome other than Printed makes the command fail, with no further message from here.
    if (r.Outcome != PrintOutcome::Printed)
        return ExitFailed;
    std::fprintf(stdout, "%d sheet%s printed\n", r.Sheets, r.Sheets == 1 ? "" : "s");
    return ExitOk;
}

} // namespace kinsheet::cli
