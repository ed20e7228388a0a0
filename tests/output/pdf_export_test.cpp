// PDF export: pages at the paper's size, the document information, encryption and permissions,
// stream compression and encodings, pictures, thumbnails, the file name rule and atomic writes.
// Files are read back with qpdf, pdfinfo and pdftotext.
#include "document/chart_image.h"
#include "output/pdf_export.h"
#include "output_fixture.h"
#include "pdf_read_back.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Each instance owns its temporary directory, chart and environment, so several can live in one
// test without sharing a file. request.elements points into doc of the same object, so boxes or
// pictures added to doc after construction are still part of the export.
struct Export
{
    QTemporaryDir dir;
    TestEnv t;
    ChartDocument doc;
    PdfExportRequest request;
    // Initialised from dir, so dir has to stay declared above it.
    QString path = dir.filePath(QStringLiteral("chart.pdf"));

    // The default range is two pages side by side, C0R0 and C1R0; {0, 0, 0, 0} is the single page
    // C0R0.
    explicit Export(const PageRange &pages = {0, 0, 1, 0})
    {
        LabelPages(doc, pages);
        request.elements = &doc.Elements();
        request.settings = SquarePageSetup();
        SetSelectedPages(request.settings, pages);
        // A fixed day keeps the request the same whenever the test runs.
        request.today = QDate(2024, 3, 5);
    }
    // Reads request and path at the moment of the call, so a test changes them first and then
    // runs.
    PdfExportResult run() { return ExportPdf(request, path, t.busy, t.presenter, t.tables); }
};

} // namespace

TEST(PdfExport, OnePdfPagePerChartPageWithTheDocumentInformation)
{
    Export e;
    e.request.pdf.Title = QStringLiteral("Our family");
    e.request.pdf.Subject = QStringLiteral("Descendants of Anna");
    e.request.pdf.Keywords = QStringLiteral("family, chart");
    e.request.pdf.Author = QStringLiteral("Jörg Åberg");
    const PdfExportResult r = e.run();
    // Has to stop the test here, since the checks below read a file that exists only after a
    // successful write.
    ASSERT_EQ(r.Outcome, PdfExportResult::Written) << r.Error.toStdString();
    EXPECT_EQ(r.Pages, 2);
    EXPECT_EQ(e.t.busy.message, QStringLiteral("Exporting PDF file"));
    EXPECT_EQ(PdfInfoField(e.path, QStringLiteral("Pages")), QStringLiteral("2"));
    // Points, 72 to the inch, so 720 is ten inches a side. left(9) keeps the two numbers and drops
    // what pdfinfo prints after them.
    EXPECT_EQ(PdfInfoField(e.path, QStringLiteral("Page size")).left(9),
              QStringLiteral("720 x 720"));
    EXPECT_EQ(PdfInfoField(e.path, QStringLiteral("Title")), QStringLiteral("Our family"));
    EXPECT_EQ(PdfInfoField(e.path, QStringLiteral("Subject")),
              QStringLiteral("Descendants of Anna"));
    EXPECT_EQ(PdfInfoField(e.path, QStringLiteral("Keywords")), QStringLiteral("family, chart"));
    // The letters outside ASCII show that the text survives its encoding in the file, which the
    // plain titles above could not.
    EXPECT_EQ(PdfInfoField(e.path, QStringLiteral("Author")), QStringLiteral("Jörg Åberg"));
    EXPECT_FALSE(PdfInfoField(e.path, QStringLiteral("CreationDate")).isEmpty());
    EXPECT_EQ(PageSummaries(PdfPageTexts(e.path)), (QStringList {"C0R0 1", "C1R0 2"}));

    // A landscape A4 page.
    Export a4({0, 0, 0, 0});
    a4.request.settings.selectPaper(PaperList(), PaperList::A4Entry, 0, 0);
    a4.request.settings.Portrait = false;
    ASSERT_EQ(a4.run().Outcome, PdfExportResult::Written);
    // A4 is 210 by 297 mm, or 595.28 by 841.89 points. Landscape puts the long side first, and the
    // page is expected in whole points, rounded up.
    EXPECT_EQ(PdfInfoField(a4.path, QStringLiteral("Page size")).left(9),
              QStringLiteral("842 x 596"));
}

TEST(PdfExport, EncryptionWithPasswordsAndPermissionBits)
{
    // componentBits adds 2 for print, 4 for change and 8 for copy, so print with copy is 2 | 8.
    // The revision follows the key length alone: 2 without Bits128, 4 with it.
    const struct
    {
        bool bits128, print, copy, change;
        int revision, componentBits;
    } cases[] = {
        {false, true, true, false, 2, 2 | 8},
        {true, false, false, true, 4, 4},
        {true, true, false, false, 4, 2},
    };
    for (const auto &c : cases) {
        Export e({0, 0, 0, 0});
        PdfSettings &pdf = e.request.pdf;
        pdf.Encrypt = true;
        pdf.Bits128 = c.bits128;
        pdf.Permission1 = c.print;
        pdf.Permission2 = c.copy;
        pdf.Permission3 = c.change;
        pdf.UserPassword = QStringLiteral("reader");
        pdf.OwnerPassword = QStringLiteral("owner");
        // These bits are not yet those of the file: each stands one place lower than in /P. Print
        // with copy is 10 here and 4 + 16 = 20 there.
        EXPECT_EQ(PermissionBitsOf(pdf), c.componentBits);
        ASSERT_EQ(e.run().Outcome, PdfExportResult::Written);

        EXPECT_THROW(ReadPdfBack(e.path), std::exception); // the user password is needed
        const PdfReadBack read = ReadPdfBack(e.path, "reader");
        ASSERT_TRUE(read.encrypted);
        EXPECT_EQ(read.revision, c.revision);
        const int P = read.permissions;
        EXPECT_EQ(bool(P & 4), c.print); // the PDF's own bits: print 3, modify 4, copy 5
        EXPECT_EQ(bool(P & 8), c.change);
        EXPECT_EQ(bool(P & 16), c.copy);
        // From revision 3 on, qpdf also wants bit 12 for high resolution printing, so this checks
        // more than P & 4 does.
        EXPECT_EQ(read.allowPrintHighRes, c.print);
        EXPECT_EQ(read.allowExtractAll, c.copy);
        EXPECT_EQ(read.allowModifyOther, c.change);
        EXPECT_EQ(PageSummaries(PdfPageTexts(e.path, QStringLiteral("reader"))),
                  QStringList {"C0R0 1"});
    }
}

TEST(PdfExport, RestrictionsHoldWithoutAnOwnerPassword)
{
    Export e({0, 0, 0, 0});
    e.request.pdf.Encrypt = true;
    e.request.pdf.Bits128 = true; // no permissions, no passwords
    ASSERT_EQ(e.run().Outcome, PdfExportResult::Written);
    const PdfReadBack read = ReadPdfBack(e.path);
    // qpdf answers true to these three for a file without encryption, so the false answers also
    // show that the file was encrypted although no password was set.
    EXPECT_FALSE(read.allowPrintHighRes);
    EXPECT_FALSE(read.allowModifyOther);
    EXPECT_FALSE(read.allowExtractAll);
}

TEST(PdfExport, StreamCompressionAndBinaryEncodingStayReadable)
{
    // Compression 1 adds no filter, 2 is run length, 3 and 4 are both Flate; encode 1 adds none, 2
    // is ASCII85, 3 is hex. A reader applies the filters from left to right, so the text encoding,
    // put on last, stands first: {4, 2} is undone as ASCII85, then Flate. The spaces in the
    // brackets are those of qpdf's unparse.
    const struct
    {
        int compression, encode;
        const char *filters;
    } cases[] = {
        {1, 1, "none"},
        {2, 1, "/RunLengthDecode"},
        {3, 1, "/FlateDecode"},
        {4, 1, "/FlateDecode"},
        {1, 2, "/ASCII85Decode"},
        {4, 2, "[ /ASCII85Decode /FlateDecode ]"},
        {2, 3, "[ /ASCIIHexDecode /RunLengthDecode ]"},
    };
    for (const auto &c : cases) {
        Export e({0, 0, 0, 0});
        e.request.pdf.Compression = c.compression;
        e.request.pdf.Encode = c.encode;
        ASSERT_EQ(e.run().Outcome, PdfExportResult::Written);
        EXPECT_EQ(ReadPdfBack(e.path).firstContentFilters, c.filters)
            << c.compression << " " << c.encode;
        // Extracting the text proves that the streams really decode; the filter names alone would
        // not.
        EXPECT_EQ(PageSummaries(PdfPageTexts(e.path)), QStringList {"C0R0 1"});
    }
}

TEST(PdfExport, PicturesLosslessOrJpegByImageQuality)
{
    for (const int quality : {0, 1, 3}) {
        Export e({0, 0, 0, 0});
        auto image = std::make_unique<TChartImage>(e.doc.CreateId(0));
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        image->setPictureImage(picture);
        image->Left = 200, image->Top = 200, image->Width = 128, image->Height = 128;
        e.doc.AddElement(std::move(image));
        e.request.pdf.JpegQuality = quality;
        ASSERT_EQ(e.run().Outcome, PdfExportResult::Written);
        const std::vector<std::string> filters = ReadPdfBack(e.path).imageFilters;
        ASSERT_FALSE(filters.empty());
        // The chart holds one picture, so the first filter found is its own. Setting 0 keeps the
        // picture lossless, the others store it as JPEG.
        EXPECT_EQ(filters[0], quality == 0 ? "/FlateDecode" : "/DCTDecode") << quality;
    }
    // The setting runs against the JPEG quality: a higher setting gives a lower quality, 2 being
    // 75 and 5 being 10, while 0 means no JPEG at all.
    EXPECT_EQ(JpegQualityOf(0), 0);
    EXPECT_EQ(JpegQualityOf(2), 75);
    EXPECT_EQ(JpegQualityOf(5), 10);
}

TEST(PdfExport, ThumbnailsOfEachPageAndThePageMode)
{
    Export e;
    // One black box for each of the two pages; adding SquarePage moves the second to the same
    // place on the next page.
    for (const qint32 left : {100, SquarePage + 100})
        AddBox(e.doc, left, 300, 400, 200)->FillColour = 0;
    e.request.pdf.Thumbnails = true;
    e.request.pdf.PageMode = 2; // "Use Thumbs"
    ASSERT_EQ(e.run().Outcome, PdfExportResult::Written);
    const PdfReadBack read = ReadPdfBack(e.path);
    EXPECT_EQ(read.pageMode, "/UseThumbs");
    ASSERT_EQ(read.thumbnails.size(), 2u);
    for (const PdfThumbnail &thumb : read.thumbnails) {
        ASSERT_TRUE(thumb.isStream);
        EXPECT_EQ(thumb.width, 128);
        // Three bytes for each pixel of a square miniature, 49152 in all. The size is checked
        // after the filters have been undone.
        ASSERT_EQ(thumb.pixels.size(), size_t(128 * 128 * 3));
        // The page's label and the box under it show in the miniature.
        int dark = 0;
        // Counts colour bytes, not pixels: a black pixel adds three, so four of them pass the
        // limit below, while a blank white miniature gives 0.
        for (const unsigned char value : thumb.pixels)
            dark += value < 128;
        EXPECT_GT(dark, 10);
    }
}

TEST(PdfExport, FileNameRule)
{
    // Blanks around the name are cut, and ".pdf" is added only with the PDF filter and when no
    // extension is there; a lone final dot counts as none. An absolute name ignores the folder. A
    // wildcard or an empty name gives an empty path, which means no target.
    const struct
    {
        const char *name;
        bool pdfFilter;
        const char *expected;
    } cases[] = {
        {"chart", true, "/out/chart.pdf"},
        {" chart ", true, "/out/chart.pdf"},
        {"chart.x", true, "/out/chart.x"},
        {"chart", false, "/out/chart"},
        {"chart.", true, "/out/chart.pdf"},
        {"/abs/a.pdf", true, "/abs/a.pdf"},
        {"*.pdf", true, ""},
        {"", true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PdfTargetPath(QStringLiteral("/out"), QString::fromUtf8(c.name), c.pdfFilter),
                  QString::fromUtf8(c.expected))
            << c.name;
}

TEST(PdfExport, AbortOrFailureLeavesTheOldFileAlone)
{
    Export e;
    {
        // The block closes the file, so its contents are on disk before the export starts.
        QFile old(e.path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    e.t.busy.abortAt = 1;
    EXPECT_EQ(e.run().Outcome, PdfExportResult::Aborted);
    QFile old(e.path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old contents"));
    // An abort shows no message, unlike the failed write below, which shows exactly one.
    EXPECT_TRUE(e.t.presenter.shown.empty());

    Export missing;
    // The export does not create missing folders, so this write must fail.
    missing.path = missing.dir.filePath(QStringLiteral("no/such/folder/chart.pdf"));
    EXPECT_EQ(missing.run().Outcome, PdfExportResult::Failed);
    ASSERT_EQ(missing.t.presenter.shown.size(), 1u);
    EXPECT_TRUE(missing.t.presenter.shown[0].text.startsWith(
        QStringLiteral("Could not write the PDF file.\r\n")));
}

TEST(PdfExport, NeedsPagesAndAValidSetup)
{
    Export none;
    // A default PageRange selects no page, which has its own outcome instead of giving an empty
    // PDF.
    SetSelectedPages(none.request.settings, PageRange());
    EXPECT_EQ(none.run().Outcome, PdfExportResult::NoSelection);

    Export bad;
    bad.request.settings.LeftMargin = 2000; // wider than the paper with the right margin
    bad.request.settings.RightMargin = 1000;
    EXPECT_EQ(bad.run().Outcome, PdfExportResult::InvalidSetup);
    ASSERT_EQ(bad.t.presenter.shown.size(), 1u);
    EXPECT_EQ(bad.t.presenter.shown[0].text,
              QStringLiteral("Left plus right margins are greater than the width of the page."));
    // The setup is refused before any file appears at the target.
    EXPECT_FALSE(QFile::exists(bad.path));
}
