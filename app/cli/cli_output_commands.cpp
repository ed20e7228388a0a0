// pdf writes the selected pages of a chart as a PDF file; print sends them to a printer (or,
// through the printer's PDF output, to a file). Passwords are read from files only, never from
// the command line, where other users and the shell history would see them.
#include "cli_chart_commands.h"
#include "cli_command_line.h"
#include "cli_open_chart.h"
#include "cli_wall_chart.h"

#include "base/input_file.h"
#include "base/message_tables.h"
#include "base/save_file.h"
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace kinsheet::cli {

namespace {

// An open chart with the options that shape its output (read, never written back).
struct OutputSession : OpenedChart
{
    // The command line is laid over this copy in memory: applyPageArguments changes Page, and fill
    // then passes it on.
    Options options;
    // env.papers points to this member, so it has to live as long as the chart is in use.
    PaperList papers;
    FreeImagePictureSource pictures;

    explicit OutputSession(int language)
    {
        const ProgramFolders folders = ComputeFolders(false);
        const int fileLanguage = LanguageAtStart(folders);
        // The options file's language is loaded first, even when another was chosen, because the
        // options are read with these tables. OverrideLanguage then takes tables and options over
        // to the chosen one together.
        tables.LoadMessageTables(fileLanguage);
        const OptionsContext octx {tables, folders, ScreenMetrics(), nullptr};
        IniFile ini;
        // A missing options file and one that cannot be loaded are treated alike: the command goes
        // on with the defaults.
        options = QFileInfo::exists(folders.OptionsFile) && ini.load(folders.OptionsFile)
            ? ReadOptions(ini, octx)
            : DefaultOptions(octx);
        OverrideLanguage(language, fileLanguage, tables, options);
        // Taken after the language override, which may change the options, and before Open, which
        // gets the list through env.
        papers = PapersOf(options);
        env.papers = &papers;
    }
    // The pages of the chart as the options set them up.
    void fill(PageRequest &request)
    {
        // Call this after applyPageArguments and ApplyFit, because settings and page are taken as
        // they stand now. Elements, papers and pictures are passed as addresses into this session,
        // which must outlive the request.
        request.elements = &doc.Elements();
        request.settings = doc.Settings;
        request.papers = &papers;
        request.page = options.Page;
        request.footerFont = options.FooterFont;
        request.pictures = &pictures;
    }
};

// What pdf and print share: the pages, the paper and its orientation.
struct PageArguments
{
    // Kept as text until the chart is open, since what "all" covers depends on the chart's
    // elements.
    QString pages = QStringLiteral("selected");
    QString paper;
    int landscape = -1; // -1 as the chart says, 0 portrait, 1 landscape
    int overlap = -1; // tenths of a millimetre; -1 as the options file says
    bool cutMarks = false; // on, else as the options file says
};

// Reads one page or two opposite corners, column before row, with optional C and R letters. "2,4"
// is that single page; "C3,R0-C1,R2" becomes columns 1 to 3 and rows 0 to 2. On failure range is
// left as it was.
bool parsePageRange(const QString &text, PageRange &range)
{
    static const QRegularExpression form(
        QStringLiteral("^[Cc]?(\\d+),[Rr]?(\\d+)(?:-[Cc]?(\\d+),[Rr]?(\\d+))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    // All start as true because the last two are written only when a second pair was given.
    bool ok[4] = {true, true, true, true};
    const int c0 = m.captured(1).toInt(&ok[0]), r0 = m.captured(2).toInt(&ok[1]);
    const int c1 = m.hasCaptured(3) ? m.captured(3).toInt(&ok[2]) : c0;
    const int r1 = m.hasCaptured(4) ? m.captured(4).toInt(&ok[3]) : r0;
    // The pattern lets any number of digits through: toInt reports numbers too large for an int,
    // and the bound refuses the others above 100000.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || c0 > 100000 || c1 > 100000 || r0 > 100000
        || r1 > 100000)
        return false;
    // The corners may be given in any order, but the range holds the smaller column and row first.
    range = {std::min(c0, c1), std::min(r0, r1), std::max(c0, c1), std::max(r0, r1)};
    return true;
}

// A selection the command line did not name page by page is refused above the limit the window
// asks about, with the count: scripts have nobody to ask.
bool withinPageLimit(const char *command, const QString &what, const ChartSettings &settings)
{
    const PageRange range = SelectedPages(settings);
    // A count equal to the limit still passes.
    if (PageCount(range) <= MaxPagesWithoutQuestion)
        return true;
    PrintError(QStringLiteral("%1: %2 would be %3 pages (%4 across, %5 down), more than %6; name "
                              "the pages with --pages C0,R0-C1,R1")
                   .arg(QLatin1String(command), what)
                   .arg(PageCount(range))
                   .arg(range.columns())
                   .arg(range.rows())
                   .arg(MaxPagesWithoutQuestion));
    return false;
}

// Applies the page arguments to the chart's settings; false (with the reason printed) when they
// do not fit the chart.
bool applyPageArguments(const char *command, const PageArguments &a, OutputSession &s)
{
    // A reference, so the changes go into the open chart in memory. The chart must have been read
    // before this is called.
    ChartSettings &settings = s.doc.Settings;
    if (!a.paper.isEmpty()) {
        // A result below 1 counts as not found, so entry 0 of the list cannot be chosen by name.
        const int index = s.papers.findByName(a.paper);
        if (index < 1) {
            PrintError(QStringLiteral("%1: no paper is named \"%2\"")
                           .arg(QLatin1String(command), a.paper));
            return false;
        }
        settings.selectPaper(s.papers, index, 0, 0);
    }
    // A value of -1 leaves the orientation as the chart, or the paper just selected, has it.
    if (a.landscape >= 0)
        settings.Portrait = a.landscape == 0;
    // The overlap and cut marks belong to the options, not the chart; they reach the output when
    // fill copies Page into the request.
    if (a.overlap >= 0)
        s.options.Page.Overlap = a.overlap;
    s.options.Page.CutMarks = s.options.Page.CutMarks || a.cutMarks;
    // Paper and orientation are set by now. The page selection comes last because SelectAllPages
    // and the page count work from these settings.
    if (a.pages == QLatin1String("selected"))
        return withinPageLimit(command, QStringLiteral("the selected pages"), settings);
    if (a.pages == QLatin1String("all")) {
        if (!SelectAllPages(settings, s.doc.Elements())) {
            PrintError(QStringLiteral("%1: the chart has nothing on its pages")
                           .arg(QLatin1String(command)));
            return false;
        }
        return withinPageLimit(command, QStringLiteral("all pages"), settings);
    }
    PageRange range;
    // readPageArguments has already refused text that does not parse. It is parsed again because
    // PageArguments carries the text, not the range.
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
    QByteArray bytes;
    QString why;
    if (!ReadInputFile(path, 4096, bytes, &why)) {
        PrintError(QStringLiteral("pdf: could not read the password file %1: %2").arg(path, why));
        return false;
    }
    // Without a newline the whole file is the password.
    QByteArray line = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    // Takes off the carriage return of a Windows line end, so "abc\r\n" gives "abc". Blanks are
    // kept, as they may belong to the password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    password = QString::fromUtf8(line);
    return true;
}

// Finds value among the words, with case counting, and gives its place from 0: "deflate" in none,
// runlength, deflate, fast is 2. When nothing matches, index keeps its old value.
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

// Shared by pdf and print. readPageArguments asks for these options by the same names, so a name
// changed here must be changed there too.
QList<QCommandLineOption> pageOptions()
{
    return {Valued("pages", "selected|all|C0,R0-C1,R1",
                   "The chart's page selection (default), every page, or the pages between two "
                   "(column, row) pairs counted from 0."),
            Valued("paper", "NAME", "An entry of the paper list."),
            Flag("landscape", "Landscape pages."),
            Flag("portrait", "Portrait pages."),
            Valued("overlap", "MM",
                   "Tiled sheets: each sheet also shows this much of the pages to its right and "
                   "below, in its margins, to glue the sheets on; 0 to 20 (default: the options "
                   "file's, 0)."),
            Flag("cut-marks", "Tiled sheets: thin marks at each page's corners to trim by.")};
}

// The page arguments of the command line; false (the reason shown) when they are wrong.
bool readPageArguments(const CommandLine &line, PageArguments &p, int *code)
{
    // Needed only to test the text; the result is thrown away. Testing here reports a wrong
    // --pages before any chart is opened.
    PageRange range;
    if (line.IsSet("pages"))
        p.pages = line.Value("pages");
    if (p.pages != QLatin1String("selected") && p.pages != QLatin1String("all")
        && !parsePageRange(p.pages, range)) {
        *code = line.Wrong(QStringLiteral("--pages takes selected, all or C0,R0-C1,R1"));
        return false;
    }
    p.paper = line.Value("paper");
    if (line.IsSet("overlap")) {
        bool ok = false;
        const double mm = line.Value("overlap").toDouble(&ok);
        // Written as a negated range so that "nan" is refused too, since every comparison with it
        // is false.
        if (!ok || !(mm >= 0 && mm <= MaxTileOverlap / 10.0)) {
            *code = line.Wrong(QStringLiteral("--overlap takes millimetres from 0 to 20"));
            return false;
        }
        // Millimetres become tenths, rounded to the nearest: 2.5 gives 25, and 2.46 gives 25 where
        // cutting off would give 24.
        p.overlap = int(std::lround(mm * 10));
    }
    // The flag can only add cut marks; when it is absent the options file's setting still counts.
    p.cutMarks = line.IsSet("cut-marks");
    // Of --landscape and --portrait, the one given last counts.
    for (const QString &name : line.Parser().optionNames()) {
        // "--portrait --landscape" ends as 1; with neither, the -1 for the chart's own orientation
        // stays.
        if (name == QLatin1String("landscape") || name == QLatin1String("portrait"))
            p.landscape = name == QLatin1String("landscape") ? 1 : 0;
    }
    return true;
}

// The value of an option as its place among the words; false when it is none of them.
bool chooseOption(const CommandLine &line, const char *name,
                  std::initializer_list<const char *> words, int &index)
{
    // An option that was not given counts as success and leaves index alone, so the caller must
    // preset index with the value to keep.
    return !line.IsSet(name) || choose(line.Value(name), words, index);
}

// The document settings of pdf, from the command line over the options file's.
int readPdfSettings(const CommandLine &line, PdfSettings &pdf)
{
    // The two arrays run side by side: names[i] is the option that fills fields[i], so keep them
    // in the same order.
    QString *fields[] = {&pdf.Title, &pdf.Subject, &pdf.Keywords, &pdf.Author};
    const char *names[] = {"title", "subject", "keywords", "author"};
    for (int i = 0; i < 4; ++i)
        if (line.IsSet(names[i]))
            *fields[i] = line.Value(names[i]);
    // Compression and Encode are stored counting from 1, while a word's place counts from 0:
    // "deflate" is place 2 and is stored as 3. For an option not given, the minus here and the
    // plus below cancel out. Quality and page mode are stored as the place itself.
    int compression = pdf.Compression - 1, encode = pdf.Encode - 1, quality = pdf.JpegQuality,
        mode = pdf.PageMode;
    // The order of the words in these four lists decides the stored number, so a new word may not
    // be put between the others.
    if (!chooseOption(line, "compression", {"none", "runlength", "deflate", "fast"}, compression))
        return line.Wrong(QStringLiteral("--compression takes none, runlength, deflate or fast"));
    if (!chooseOption(line, "encode", {"none", "ascii85", "hex"}, encode))
        return line.Wrong(QStringLiteral("--encode takes none, ascii85 or hex"));
    if (!chooseOption(line, "image-quality", {"lossless", "100", "75", "50", "25", "10"}, quality))
        return line.Wrong(QStringLiteral("--image-quality takes lossless, 100, 75, 50, 25 or 10"));
    if (!chooseOption(line, "page-mode", {"none", "outlines", "thumbs", "fullscreen"}, mode))
        return line.Wrong(QStringLiteral("--page-mode takes none, outlines, thumbs or fullscreen"));
    // The four choices are stored only after all of them have been accepted.
    pdf.Compression = compression + 1;
    pdf.Encode = encode + 1;
    pdf.JpegQuality = quality;
    pdf.PageMode = mode;
    // The flags from here on can only switch something on. What the options file has on stays on,
    // as there is no option to switch it off.
    pdf.Thumbnails = pdf.Thumbnails || line.IsSet("thumbnails");
    pdf.BigImages = pdf.BigImages || line.IsSet("full-size-images");
    pdf.Encrypt = pdf.Encrypt || line.IsSet("encrypt");
    pdf.Bits128 = pdf.Bits128 || line.IsSet("128");
    pdf.Permission1 = pdf.Permission1 || line.IsSet("allow-print");
    pdf.Permission2 = pdf.Permission2 || line.IsSet("allow-copy");
    pdf.Permission3 = pdf.Permission3 || line.IsSet("allow-change");
    return ExitOk;
}

// The page and fit options are the ones print takes as well; the rest belongs to pdf alone.
// readPdfSettings looks the settings up by these names and words, so both places must agree.
QList<QCommandLineOption> pdfOptions()
{
    return pageOptions() + FitOptions() + PosterOptions()
        + QList<QCommandLineOption> {
            Valued("title", "T", "The document's title."),
            Valued("subject", "S", "The document's subject."),
            Valued("keywords", "K", "The document's keywords."),
            Valued("author", "A", "The document's author."),
            Valued("compression", "none|runlength|deflate|fast", "The compression of the pages."),
            Valued("encode", "none|ascii85|hex", "The encoding of the streams."),
            Valued("image-quality", "lossless|100|75|50|25|10", "The quality of the pictures."),
            Valued("page-mode", "none|outlines|thumbs|fullscreen", "How a viewer opens the file."),
            Flag("thumbnails", "Add page thumbnails."),
            Flag("full-size-images", "Keep the pictures at their full size."),
            Flag("encrypt", "Encrypt the file."),
            Flag("128", "With a 128-bit key (else 40-bit)."),
            Flag("allow-print", "Allow printing."),
            Flag("allow-copy", "Allow copying."),
            Flag("allow-change", "Allow changes."),
            Valued("user-password-file", "F",
                   "The password to open the file: a file's first line."),
            Valued("owner-password-file", "F",
                   "The password for the permissions: a file's first line.")};
}

} // namespace

// Works in stages: arguments, password files, the chart, its paper, pages and fit, and last the
// export. Each stage returns at its first failure, so nothing is written to the output unless all
// the earlier ones succeeded.
int RunPdf(const QStringList &args)
{
    CommandLine line("pdf", "IN.ksc OUT.pdf",
                     "Writes the chart's pages as a PDF file. The defaults come from the options "
                     "file; passwords are read from files only, never from the command line.",
                     pdfOptions());
    int code = ExitOk;
    if (!line.Parse(args, &code)) {
        // Only names the parser does not know are looked at. Someone trying --user-password is
        // told about the file options, while other mistakes keep the code that Parse set.
        for (const QString &name : line.Parser().unknownOptionNames())
            if (name.startsWith(QLatin1String("user-password"))
                || name.startsWith(QLatin1String("owner-password")))
                return line.Wrong(QStringLiteral("passwords are read from files only "
                                                 "(--user-password-file, --owner-password-file)"));
        return code;
    }
    OutputSession session(line.Language());
    // A copy, so the command line's values do not change the session's options.
    PdfSettings pdf = session.options.Pdf;
    // Passwords from the options file are not used: without a password file both stay empty.
    pdf.OwnerPassword.clear();
    pdf.UserPassword.clear();
    PageArguments pages;
    FitArguments fit;
    PosterArguments poster;
    // The readers run in this order and stop at the first that fails, so only one mistake is
    // reported. The first three set code themselves; readPdfSettings returns it.
    if (!readPageArguments(line, pages, &code) || !ReadFitArguments(line, fit, &code)
        || !ReadPosterArguments(line, poster, &code)
        || (code = readPdfSettings(line, pdf)) != ExitOk)
        return code;
    const QStringList files = line.Positional();
    if (files.size() != 2)
        return line.Wrong(QStringLiteral("an input chart and an output PDF file are required"));
    const QString &input = files[0], &output = files[1];
    // An empty file name is treated the same as an option that was not given.
    const QString userFile = line.Value("user-password-file");
    const QString ownerFile = line.Value("owner-password-file");
    if (!userFile.isEmpty() && !readPassword(userFile, pdf.UserPassword))
        return ExitFailed;
    if (!ownerFile.isEmpty() && !readPassword(ownerFile, pdf.OwnerPassword))
        return ExitFailed;
    // The order matters: the chart must be open before its settings can be changed, and ApplyFit
    // is handed the document with paper, orientation and pages already set.
    if (!session.Open(input) || !applyPageArguments("pdf", pages, session)
        || (fit.isSet()
            && !ApplyFit("pdf", fit, session.doc, session.papers, session.ctx, session.presenter,
                         session.tables)))
        return ExitFailed;

    PdfExportRequest request;
    session.fill(request);
    // fill sets only what pdf and print share, so the PDF settings are added here.
    request.pdf = pdf;
    // A poster uses the same filled request but takes over the writing, and its exit code becomes
    // that of the command.
    if (poster.Poster)
        return WritePoster(request, poster, output, session.busy, session.presenter,
                           session.tables);
    const PdfExportResult r
        = ExportPdf(request, output, session.busy, session.presenter, session.tables);
    switch (r.Outcome) {
    case PdfExportResult::Written:
        // An empty result still counts as written: the remark goes to stderr, stdout says "0
        // pages" and the exit code stays ExitOk.
        if (r.Pages == 0)
            PrintError(QStringLiteral("pdf: none of the chosen pages has anything on it; the file "
                                      "holds one empty page"));
        // The name is turned into the local encoding because it is printed through a plain C
        // string.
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

// The arguments are checked and the printer is found before the chart is read, so an unknown
// printer ends the command early. From Open onwards the steps follow those of RunPdf, with
// RunPrintCommand at the end.
int RunPrint(const QStringList &args)
{
    CommandLine line("print", "IN.ksc", "Prints the chart's pages.",
                     pageOptions() + FitOptions()
                         + QList<QCommandLineOption> {
                             Valued("printer", "NAME", "The printer (default: the default one)."),
                             Valued("copies", "N", "The number of copies, 1 to 999."),
                             Flag("collate", "Collate the copies."),
                             Valued("to-pdf", "FILE.pdf",
                                    "Print through the printer's PDF output into a file.")});
    int code = ExitOk;
    if (!line.Parse(args, &code))
        return code;
    PageArguments pages;
    FitArguments fit;
    if (!readPageArguments(line, pages, &code) || !ReadFitArguments(line, fit, &code))
        return code;
    int copies = 1;
    if (line.IsSet("copies")) {
        bool ok = false;
        // A text that is no whole number, 0 and 1000 are all refused; without the option one copy
        // is printed.
        copies = line.Value("copies").toInt(&ok);
        if (!ok || copies < 1 || copies > 999)
            return line.Wrong(QStringLiteral("--copies takes 1 to 999"));
    }
    const bool collate = line.IsSet("collate");
    const QString printerName = line.Value("printer"), toPdf = line.Value("to-pdf");
    const QStringList files = line.Positional();
    if (files.size() != 1)
        return line.Wrong(QStringLiteral("one chart file is required"));
    const QString &input = files[0];
    OutputSession session(line.Language());
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a file goes through a checked temporary file of the print command's own.
    if (!toPdf.isEmpty()) {
        // With --to-pdf no printer is looked up, and a name given with --printer has no effect.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(toPdf);
    } else {
        const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                        : QPrinterInfo::printerInfo(printerName);
        // The info is null both when no default printer exists and when the given name is unknown;
        // the message tells the two apart.
        if (info.isNull()) {
            PrintError(printerName.isEmpty()
                           ? QStringLiteral("print: no printer is set up; name one with --printer "
                                            "or print to a file with --to-pdf")
                           : QStringLiteral("print: there is no printer \"%1\"").arg(printerName));
            return ExitFailed;
        }
        // The name is taken from info because printerName is empty when the default printer was
        // chosen.
        printer.setPrinterName(info.printerName());
    }
    if (!session.Open(input) || !applyPageArguments("print", pages, session)
        || (fit.isSet()
            && !ApplyFit("print", fit, session.doc, session.papers, session.ctx, session.presenter,
                         session.tables)))
        return ExitFailed;

    // Filled only after the pages and the fit are settled, since fill takes the settings as they
    // are at that moment.
    PrintRequest request;
    session.fill(request);
    request.copies = copies;
    request.collate = collate;
    const PrintCommandResult r = RunPrintCommand(printer, request, PrintCommandHooks(),
                                                 session.busy, session.presenter, session.tables);
    // Each outcome other than Printed ends as ExitFailed, and no line about sheets is printed.
    if (r.Outcome != PrintOutcome::Printed)
        return ExitFailed;
    std::fprintf(stdout, "%d sheet%s printed\n", r.Sheets, r.Sheets == 1 ? "" : "s");
    return ExitOk;
}

} // namespace kinsheet::cli
