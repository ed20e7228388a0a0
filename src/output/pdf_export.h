// PDF export: the selected pages of a chart as a PDF file, one PDF page per chart page at the
// paper's size and the screen's resolution (one logical unit is one PDF device unit), with the
// options of the export dialog. The file is written whole or not at all.
#pragma once

#include "page_grid.h"
#include "page_request.h"
#include "pdf_finish.h"

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;

// The stored settings as the finishing pass takes them. Compression and encoding are kept as
// the dialog's choices counted from 1 (Compression: 1 "None", 2 "Run length", 3 "Deflate text",
// 4 "Fast deflate text"; Encode: 1 no encoding, 2 ASCII85, 3 hex); image quality, page mode
// and font mode as the indices of their lists from 0.
PdfFinishOptions FinishOptionsOf(const PdfSettings &settings);
// The JPEG quality of an "Image quality" index: 0 keeps pictures lossless, 1-5 are 100 %, 75 %,
// 50 %, 25 % and 10 %.
int JpegQualityOf(int imageQualityIndex);
// The permission bits of the check boxes: printing 2, change 4, copying 8.
int PermissionBitsOf(const PdfSettings &settings);

// "Filename required." and the extension rule of the dialog: the trimmed name, ".pdf" added when
// the PDF filter is chosen and the name has no extension (one shorter than 2 characters, dot
// included), placed in the folder. Empty when the name is empty or holds '*'.
QString PdfTargetPath(const QString &folder, const QString &fileName, bool pdfFilter);

struct PdfExportRequest : PageRequest
{
    PdfSettings pdf;
};

struct PdfExportResult
{
    enum Status { Written, Aborted, Failed, NoSelection, InvalidSetup, TooLarge };
    Status Outcome = Failed;
    int Pages = 0; // pages with something on them (0: the file holds one empty page)
    QString Error;
};

// Validates the stored page setup, runs the page loop into QPdfWriter, then the finishing pass,
// and writes the file atomically (QSaveFile). Failures of the file are shown with "Could not
// write the PDF file."; a setup that does not validate shows its own message.
PdfExportResult ExportPdf(const PdfExportRequest &request, const QString &path, BusyMonitor &busy,
                          MessagePresenter &presenter, const MessageTables &tables);

// The checks of a page setup as stored (the fields formatted from it), without messages when
// the presenter is null.
PageSetupValidation ValidateStoredPageSetup(const ChartSettings &settings, const PaperList &papers,
                                            double screenDpiX, double screenDpiY,
                                            MessagePresenter *presenter,
                                            const MessageTables &tables);
PageSetupFields PageSetupFieldsOf(const ChartSettings &settings, LengthUnit unit);
// The page grid of the stored setup as printing and PDF export lay the pages out; the grid before
// any setup while the stored one does not validate.
PageGrid StoredPageGrid(const ChartSettings &settings, const PaperList &papers,
                        const MessageTables &tables, double screenDpiX = LogicalDpi,
                        double screenDpiY = LogicalDpi);

} // namespace kinsheet
