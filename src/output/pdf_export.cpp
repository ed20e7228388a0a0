// PDF export through QPdfWriter and the finishing pass.
#include "pdf_export.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/save_file.h"
#include "page_devices.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kinsheet {

namespace {

// Turns a chart's stored settings into a finished PDF file. ExportPdf checks the selection and the
// stored page setup, runs the shared page loop into an in-memory PDF device, hands those bytes to
// FinishPdf and saves the result as the last step, so a run that stops earlier leaves the target
// path untouched. The smaller functions translate dialog choices into finishing options and a
// typed name into a path. The validation helpers format stored lengths back into dialog text, so a
// stored setup passes the same checks as a typed one.
constexpr int MsgPdfWriteError = 36;
constexpr int ThumbnailSide = 128; // pixels along the paper's longer side

// Adds the one PDF-only switch to the job both outputs share. Copies and collation keep the
// defaults of PrintJob, so each page is drawn once.
PrintJob pdfJob(const PdfExportRequest &r)
{
    PrintJob job = PageJobOf(r, OutputKind::Pdf);
    job.FullSizeImages = r.pdf.BigImages;
    return job;
}

// Miniatures of the pages as the same loop draws them, at a resolution that makes the paper's
// longer side ThumbnailSide pixels.
std::vector<QImage> thumbnails(const PdfExportRequest &r, const PrintJob &job,
                               const DeviceValues &pdfValues, const MessageTables &tables)
{
    const PaperSize paper = OrientedPaper(r.settings);
    // Lengths are tenths of a millimetre, 254 to the inch. For 2100 by 2970 paper the longer side
    // is 11.69 inches, so the resolution becomes 128 / 11.69, about 10.95 dots per inch, and the
    // page comes out about 91 by 128 pixels.
    const double longer = std::max(paper.Width, paper.Height) / 254.0;
    // The lower bound keeps a paper without a size from dividing by zero.
    const double dpi = ThumbnailSide / std::max(longer, 0.01);
    DeviceValues values = pdfValues;
    values.DpiX = values.DpiY = dpi;
    ImagePageDevice device(paper, dpi);
    NullBusyMonitor quiet;
    const PrintResult drawn
        = PrintSelectedPages(*r.elements, r.settings, values, job, device, quiet, tables);
    // A failed drawing gives an empty list, which addThumbnails takes as no thumbnails; the export
    // itself still goes on.
    return drawn.Outcome == PrintResult::Done ? device.pages() : std::vector<QImage>();
}

} // namespace

int JpegQualityOf(int index)
{
    static const int qualities[] = {0, 100, 75, 50, 25, 10};
    // An index outside the list gives 0, which recodeStreams reads as leaving pictures lossless.
    return index >= 0 && index < 6 ? qualities[index] : 0;
}

int PermissionBitsOf(const PdfSettings &s)
{
    return (s.Permission1 ? PdfAllowPrinting : 0) | (s.Permission2 ? PdfAllowCopying : 0)
        | (s.Permission3 ? PdfAllowChange : 0);
}

PdfFinishOptions FinishOptionsOf(const PdfSettings &s)
{
    PdfFinishOptions o;
    o.Info.Title = s.Title;
    o.Info.Subject = s.Subject;
    o.Info.Keywords = s.Keywords;
    o.Info.Author = s.Author;
    static const PdfFinishOptions::Compression compressions[]
        = {PdfFinishOptions::NoCompression, PdfFinishOptions::RunLength,
           PdfFinishOptions::DeflateText, PdfFinishOptions::FastDeflateText};
    // The stored choice counts from 1, so 2 picks compressions[1], run length. A value outside 1
    // to 4 falls back to fast deflate, and an unknown encoding below falls back to none.
    o.StreamCompression = s.Compression >= 1 && s.Compression <= 4
        ? compressions[s.Compression - 1]
        : PdfFinishOptions::FastDeflateText;
    static const PdfFinishOptions::Encoding encodings[]
        = {PdfFinishOptions::NoEncoding, PdfFinishOptions::Ascii85, PdfFinishOptions::Hex};
    o.BinaryEncoding
        = s.Encode >= 1 && s.Encode <= 3 ? encodings[s.Encode - 1] : PdfFinishOptions::NoEncoding;
    o.JpegQuality = JpegQualityOf(s.JpegQuality);
    // The number is cast straight to the enum, so the range check must stay in step with the
    // enum's values and with the names table in setPageMode.
    o.Mode = s.PageMode >= 0 && s.PageMode <= 3 ? PdfFinishOptions::PageMode(s.PageMode)
                                                : PdfFinishOptions::UseNone;
    o.Encrypt = s.Encrypt;
    o.Bits128 = s.Bits128;
    o.Permissions = PermissionBitsOf(s);
    o.UserPassword = s.UserPassword;
    o.OwnerPassword = s.OwnerPassword;
    return o;
}

QString PdfTargetPath(const QString &folder, const QString &fileName, bool pdfFilter)
{
    QString name = fileName.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('*')))
        return {};
    // The dot is looked for in the last path component only, so a dot in a folder name, as in
    // "my.charts/family", does not count as an extension.
    const QString base = QFileInfo(name).fileName();
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    // "chart" gives 0 and "chart." gives 1, and both become "chart.pdf"; "chart.x" gives 2 and is
    // kept as typed.
    const qsizetype extension = dot < 0 ? 0 : base.size() - dot; // with the dot
    if (pdfFilter && extension < 2)
        name += name.endsWith(QLatin1Char('.')) ? QStringLiteral("pdf") : QStringLiteral(".pdf");
    if (QDir::isAbsolutePath(name) || folder.isEmpty())
        return name;
    return QDir(folder).filePath(name);
}

PageSetupFields PageSetupFieldsOf(const ChartSettings &s, LengthUnit unit)
{
    PageSetupFields f;
    f.LeftMargin = FormatLength(s.LeftMargin, unit);
    f.TopMargin = FormatLength(s.TopMargin, unit);
    f.RightMargin = FormatLength(s.RightMargin, unit);
    f.BottomMargin = FormatLength(s.BottomMargin, unit);
    f.FooterDistance = FormatLength(s.FooterDistance, unit);
    // The paper sides are written as turned to the orientation, not as the paper entry lists them.
    const PaperSize paper = OrientedPaper(s);
    f.PaperWidth = FormatLength(paper.Width, unit);
    f.PaperHeight = FormatLength(paper.Height, unit);
    return f;
}

PageSetupValidation ValidateStoredPageSetup(const ChartSettings &settings, const PaperList &papers,
                                            double screenDpiX, double screenDpiY,
                                            MessagePresenter *presenter,
                                            const MessageTables &tables)
{
    // Millimetres with one decimal hold tenths of a millimetre exactly.
    return ValidatePageSetup(PageSetupFieldsOf(settings, LengthUnit::Millimetres), settings, papers,
                             LengthUnit::Millimetres, screenDpiX, screenDpiY, presenter, tables);
}

PageGrid StoredPageGrid(const ChartSettings &settings, const PaperList &papers,
                        const MessageTables &tables, double screenDpiX, double screenDpiY)
{
    // The null presenter keeps a setup that fails from showing a message here.
    const PageSetupValidation setup
        = ValidateStoredPageSetup(settings, papers, screenDpiX, screenDpiY, nullptr, tables);
    return setup.Valid ? PageGrid {setup.Size} : PageGrid {};
}

PdfExportResult ExportPdf(const PdfExportRequest &r, const QString &path, BusyMonitor &busy,
                          MessagePresenter &presenter, const MessageTables &tables)
{
    PdfExportResult result;
    static const PaperList builtIn;
    const PaperList &papers = r.papers ? *r.papers : builtIn;
    // The selection is checked before the setup, so a request without pages returns NoSelection
    // with no message from this function.
    if (SelectedPages(r.settings).isEmpty()) {
        result.Outcome = PdfExportResult::NoSelection;
        return result;
    }
    const PageSetupValidation setup = ValidateStoredPageSetup(r.settings, papers, r.screenDpiX,
                                                              r.screenDpiY, &presenter, tables);
    if (!setup.Valid) {
        result.Outcome = PdfExportResult::InvalidSetup;
        return result;
    }
    // From here on the accepted settings replace the stored ones. Paper, page loop and thumbnails
    // must all read request.settings, or they could disagree about the page.
    PdfExportRequest request = r;
    request.settings = setup.Settings;
    const DeviceValues values = PdfDeviceValues(r.screenDpiX, r.screenDpiY);
    const PrintJob job = pdfJob(request);
    // Shared exit for failures of drawing, finishing and saving: it records the reason, shows it
    // together with the path and returns the result.
    auto failed = [&](const QString &why) {
        result.Outcome = PdfExportResult::Failed;
        result.Error = why;
        ShowMessageSlot(presenter, tables, MsgPdfWriteError, {why}, {path}, BtnOk, MsgError);
        return result;
    };

    PdfWriterDevice device(OrientedPaper(request.settings), r.screenDpiX, r.pdf.Title);
    const PrintResult printed
        = PrintSelectedPages(*r.elements, request.settings, values, job, device, busy, tables);
    // An abort is kept apart from a failure: no message is shown and no file is written.
    if (printed.Outcome == PrintResult::Aborted) {
        result.Outcome = PdfExportResult::Aborted;
        return result;
    }
    if (printed.Outcome != PrintResult::Done)
        return failed(printed.Error);

    PdfFinishOptions options = FinishOptionsOf(r.pdf);
    // The pages are drawn a second time for this, with the same job and the accepted settings, so
    // that the miniatures match the PDF pages in number and order.
    if (r.pdf.Thumbnails)
        options.Thumbnails = thumbnails(request, job, values, tables);
    QByteArray finished;
    QString error;
    if (!FinishPdf(device.bytes(), options, finished, &error))
        return failed(error);

    if (!SaveFileBytes(path, finished, &error))
        return failed(error);
    result.Outcome = PdfExportResult::Written;
    result.Pages = printed.Sheets; // 0: nothing on the pages, the file holds one empty page
    return result;
}

} // namespace kinsheet
