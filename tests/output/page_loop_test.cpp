// The page loop: the output layout, print orders and page numbers, copies with and without
// collation on the PDF writer and on QPrinter, blank pages, elements across page edges, footers
// and aborts.
#include "output/page_devices.h"
#include "output/print_command.h"
#include "output/printer_device.h"
#include "output_fixture.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Runs small charts through the page loop and checks what comes out. Most of the work is shared:
// LabelPages marks pages with their chart position, SquarePageSetup and SetSelectedPages choose
// paper and range, and PrintSelectedPages draws into a device. PDF output is read back as text by
// pdftotext, so a page is known by its label and printed number; image devices allow checks of
// pixels and page counts. The PrintCommand tests go through RunPrintCommand with a QPrinter that
// writes a PDF file, which adds the questions and hooks around the loop. TestEnv supplies the busy
// monitor, presenter and message tables, and its recorded values are checked afterwards.
PrintJob pdfJob()
{
    PrintJob job;
    job.Kind = OutputKind::Pdf;
    // A fixed day keeps dated footers the same whenever the tests run.
    job.Today = QDate(2024, 3, 5);
    return job;
}

// Runs the loop into the PDF writer and returns the summaries of the written pages.
QStringList printToPdf(const ChartDocument &doc, const ChartSettings &s, const PrintJob &job,
                       PrintResult *result = nullptr)
{
    // The directory is removed when this goes out of scope, so it must outlive the pdftotext call
    // at the end.
    QTemporaryDir dir;
    PdfWriterDevice device(OrientedPaper(s), 96, QStringLiteral("test"));
    TestEnv t;
    const PrintResult r
        = PrintSelectedPages(doc.Elements(), s, PdfDeviceValues(), job, device, t.busy, t.tables);
    // Filled in before the early return, so a caller can see the outcome of a failed or aborted
    // run too.
    if (result)
        *result = r;
    // A run that is not Done gives an empty list, which cannot match a test that expects pages.
    if (r.Outcome != PrintResult::Done)
        return {};
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(device.bytes());
    // Closing flushes the file before another process reads it.
    file.close();
    return PageSummaries(PdfPageTexts(path));
}

} // namespace

TEST(OutputLayout, TransformClipAndFooterFromSetupAndDevice)
{
    ChartSettings s; // A4 portrait, 25.4 mm margins, footer 17.8 mm from the bottom
    DeviceValues printer;
    printer.DpiX = printer.DpiY = 600;
    // 42 tenths of a millimetre cannot be printed at the left and top. The device's origin lies at
    // that printable corner, so 42 is taken off each position measured from the paper's edge.
    printer.NonPrintLeft = printer.NonPrintTop = 42;
    const OutputLayout l = ComputeOutputLayout(s, printer, 96, 96);
    // 96 logical units over 600 device dots per inch.
    EXPECT_DOUBLE_EQ(l.ScaleX, 0.16);
    // 212 / 254 * 600 is 500.8, rounded to 501.
    EXPECT_EQ(l.Offset, QPoint(501, 501)); // (254 - 42) / 254 * 600
    EXPECT_EQ(l.Clip.left(), 501);
    // The right printable edge is 1805 / 254 * 600, or 4264, and the clip includes that last dot,
    // hence the extra one. FooterRight below is the same edge without it.
    EXPECT_EQ(l.Clip.left() + l.Clip.width(), 4264 + 1); // (2101 - 254 - 42) / 254 * 600, + 1
    EXPECT_EQ(l.Clip.top() + l.Clip.height(), 6314 + 1); // (2969 - 254 - 42) / 254 * 600, + 1
    EXPECT_EQ(l.FooterY, 6494); // (2969 - 178 - 42) / 254 * 600
    EXPECT_EQ(l.FooterRight, 4264);

    // The PDF values have no unprintable border, so the offset is the whole 25.4 mm margin: 254 /
    // 254 * 96.
    const OutputLayout pdf = ComputeOutputLayout(s, PdfDeviceValues(), 96, 96);
    EXPECT_DOUBLE_EQ(pdf.ScaleX, 1.0); // one logical unit per PDF device unit
    EXPECT_EQ(pdf.Offset, QPoint(96, 96));
}

TEST(PageNumbers, FollowTheShapeOfTheSelection)
{
    // Ranges are left, top, right, bottom, counted from 0 in the chart, while column and row count
    // from 1 within the selection. In the second case row 3 is the third selected row. The last
    // case shows that an empty text leaves no leading space.
    const struct
    {
        PageRange selection;
        int column, row;
        const char *text, *label;
    } cases[] = {
        {{0, 0, 3, 0}, 4, 1, "Page", "Page 4"}, // one row: the column number
        {{2, 1, 2, 4}, 1, 3, "Page", "Page 3"}, // one column: the row number
        {{0, 0, 1, 1}, 2, 1, "Page", "Page 2-1"},
        {{0, 0, 0, 0}, 1, 1, "", "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageNumberLabel(QString::fromUtf8(c.text), c.column, c.row, c.selection),
                  QString::fromUtf8(c.label));
    ChartSettings s;
    s.FooterText = QStringLiteral("Rev:");
    s.WithDate = false;
    // With the date off, the day passed in is ignored.
    EXPECT_EQ(FooterLabel(s, QDate(2024, 3, 5)), QStringLiteral("Rev:"));
    s.WithDate = true;
    // The date follows the default locale, which this changes until the end of the test: day
    // first, with dots.
    const ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FooterLabel(s, QDate(2024, 3, 5)), QStringLiteral("Rev: 05.03.2024"));
}

TEST(PageLoop, PrintOrdersAndNumbering)
{
    // The labels give the chart position and the numbers the position in the selection. With one
    // row or one column the order makes no difference; in the two-by-two cases the number is
    // column-row, so going down first gives 1-1, 1-2, 2-1, 2-2. In the last case chart row 1 is
    // page 1, because counting starts at the selection's top.
    const struct
    {
        const char *name;
        PageRange selection;
        bool acrossThenDown;
        QStringList expected;
    } cases[] = {
        {"one row", {0, 0, 3, 0}, true, {"C0R0 1", "C1R0 2", "C2R0 3", "C3R0 4"}},
        {"down then across", {0, 0, 1, 1}, false, {"C0R0 1-1", "C0R1 1-2", "C1R0 2-1", "C1R1 2-2"}},
        {"across then down", {0, 0, 1, 1}, true, {"C0R0 1-1", "C1R0 2-1", "C0R1 1-2", "C1R1 2-2"}},
        {"one column away from the origin", {2, 1, 2, 3}, true, {"C2R1 1", "C2R2 2", "C2R3 3"}},
    };
    for (const auto &c : cases) {
        ChartDocument doc;
        LabelPages(doc, c.selection);
        ChartSettings s = SquarePageSetup();
        SetSelectedPages(s, c.selection);
        PrintJob job = pdfJob();
        job.AcrossThenDown = c.acrossThenDown;
        EXPECT_EQ(printToPdf(doc, s, job), c.expected) << c.name;
    }
}

TEST(PageLoop, CopiesWithAndWithoutCollation)
{
    ChartDocument doc;
    LabelPages(doc, {0, 0, 1, 0});
    ChartSettings s = SquarePageSetup();
    SetSelectedPages(s, {0, 0, 1, 0});
    PrintJob job = pdfJob();
    job.Copies = 3;
    job.Collate = false; // the PDF writer makes no copies: each page three times in a row
    EXPECT_EQ(printToPdf(doc, s, job),
              (QStringList {"C0R0 1", "C0R0 1", "C0R0 1", "C1R0 2", "C1R0 2", "C1R0 2"}));
    // Collated copies repeat the whole run of pages instead of each page.
    job.Collate = true;
    EXPECT_EQ(printToPdf(doc, s, job),
              (QStringList {"C0R0 1", "C1R0 2", "C0R0 1", "C1R0 2", "C0R0 1", "C1R0 2"}));
}

namespace {

// A device that makes copies itself, over an image device.
struct CopyingDevice final : PageDevice
{
    // 254 mm at 10 dpi gives images of only 100 by 100 pixels. The resolution must agree with
    // dpiX() and dpiY() below and with the device values the test passes.
    ImagePageDevice pages {PaperSize {2540, 2540}, 10};
    // Starts at 0, which is not a valid count, so a run that never sets it cannot pass.
    int copyCount = 0;
    QPainter *beginDocument() override { return pages.beginDocument(); }
    bool newPage() override { return pages.newPage(); }
    bool endDocument() override { return pages.endDocument(); }
    void abortDocument() override { pages.abortDocument(); }
    double dpiX() const override { return 10; }
    double dpiY() const override { return 10; }
    bool supportsCopies() const override { return true; }
    // The count is only recorded and no extra images are made, so the number of images is the
    // number of pages the loop itself sent.
    void setCopyCount(int copies) override { copyCount = copies; }
};

} // namespace

TEST(PageLoop, DeviceMakesTheCopiesOnlyWhenNotCollated)
{
    ChartDocument doc;
    LabelPages(doc, {0, 0, 1, 0});
    ChartSettings s = SquarePageSetup();
    SetSelectedPages(s, {0, 0, 1, 0});
    TestEnv t;
    PrintJob job;
    job.Copies = 4;
    DeviceValues values;
    values.DpiX = values.DpiY = 10;
    // Without collation the device is told 4 and the loop draws each of the 2 pages once. With
    // collation the device is told 1 and the loop goes through both pages four times, giving 8.
    for (const bool collate : {false, true}) {
        job.Collate = collate;
        CopyingDevice device;
        const PrintResult r
            = PrintSelectedPages(doc.Elements(), s, values, job, device, t.busy, t.tables);
        ASSERT_EQ(r.Outcome, PrintResult::Done);
        EXPECT_EQ(device.copyCount, collate ? 1 : 4);
        // Sheets counts the pages sent to the device, not the copies the device makes from them.
        EXPECT_EQ(r.Sheets, collate ? 8 : 2);
        EXPECT_EQ(int(device.pages.pages().size()), r.Sheets);
    }
}

TEST(PageLoop, QPrinterCopiesAndCollationReadBackFromItsFile)
{
    QTemporaryDir dir;
    ChartDocument doc;
    LabelPages(doc, {0, 0, 2, 0});
    ChartSettings s = SquarePageSetup();
    SetSelectedPages(s, {0, 0, 2, 0});
    // The order in the file must match the collation setting, whichever of the loop and QPrinter
    // makes the copies.
    const struct
    {
        bool collate;
        QStringList expected;
    } cases[] = {
        {false, {"C0R0 1", "C0R0 1", "C1R0 2", "C1R0 2", "C2R0 3", "C2R0 3"}},
        {true, {"C0R0 1", "C1R0 2", "C2R0 3", "C0R0 1", "C1R0 2", "C2R0 3"}},
    };
    for (const auto &c : cases) {
        const QString path
            = dir.filePath(c.collate ? QStringLiteral("c.pdf") : QStringLiteral("u.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        TestEnv t;
        PrintRequest request;
        request.elements = &doc.Elements();
        request.settings = s;
        request.copies = 2;
        request.collate = c.collate;
        // The hooks are left empty, so the command goes straight to printing without a print
        // dialog.
        const PrintCommandResult r
            = RunPrintCommand(printer, request, PrintCommandHooks(), t.busy, t.presenter, t.tables);
        ASSERT_EQ(r.Outcome, PrintOutcome::Printed) << r.Error.toStdString();
        EXPECT_TRUE(t.presenter.shown.empty());
        EXPECT_EQ(t.busy.message, QStringLiteral("Printing chart"));
        EXPECT_EQ(PageSummaries(PdfPageTexts(path)), c.expected);
        // One printer page per chart page at the paper's size: 254 mm is 720 points.
        EXPECT_EQ(PdfInfoField(path, QStringLiteral("Page size")).left(9),
                  QStringLiteral("720 x 720"));
    }
}

TEST(PageLoop, BlankPagesAreSkippedUnlessWantedAndLeaveNoEmptySheet)
{
    ChartDocument doc;
    AddText(doc, QStringLiteral("C0R0"), 100, 100);
    AddText(doc, QStringLiteral("C2R0"), 2 * SquarePage + 100, 100);
    ChartSettings s = SquarePageSetup();
    SetSelectedPages(s, {0, 0, 3, 0}); // pages 1 and 3 are empty
    PrintJob job = pdfJob();
    PrintResult r;
    // Skipped pages still use up their numbers, so the third page keeps number 3 although it is
    // the second sheet.
    EXPECT_EQ(printToPdf(doc, s, job, &r), (QStringList {"C0R0 1", "C2R0 3"}));
    EXPECT_EQ(r.Sheets, 2);
    job.BlankPages = true;
    // The dash is what PageSummaries writes for a page without a label; a wanted blank page still
    // carries its page number.
    EXPECT_EQ(printToPdf(doc, s, job, &r), (QStringList {"C0R0 1", "- 2", "C2R0 3", "- 4"}));
    EXPECT_EQ(r.Sheets, 4);

    // On a printer a selection with nothing on it prints no sheet at all.
    ChartDocument empty;
    TestEnv t;
    CopyingDevice device;
    PrintJob printerJob;
    printerJob.Kind = OutputKind::Printer;
    // Four pages are still selected here, but the chart has no elements. The device values use 10
    // dpi to match the copying device.
    r = PrintSelectedPages(empty.Elements(), s, PdfDeviceValues(10, 10), printerJob, device, t.busy,
                           t.tables);
    // Printing nothing is a normal end, not a failure.
    EXPECT_EQ(r.Outcome, PrintResult::Done);
    EXPECT_EQ(r.Sheets, 0);
    EXPECT_TRUE(device.pages.pages().empty());
}

TEST(PageLoop, ElementsAcrossAPageEdgeAppearOnBothPagesCutAtThePrintableArea)
{
    ChartDocument doc;
    // The box runs from x = 664 to 1064, so the page break at 864 leaves 200 units on each page.
    TChartShape *box = AddBox(doc, SquarePage - 200, 300, 400, 100); // across the first break
    // The lowest byte of the colour is red.
    box->FillColour = 0x0000FF; // red
    box->Brush.Style = BrushSolid;
    // Without an outline the box is plain red up to its edges, so pixels near an edge have just
    // one expected colour.
    box->Pen = {PenClear, 0, 0};
    ChartSettings s = SquarePageSetup();
    s.IncludePageNumbers = false;
    SetSelectedPages(s, {0, 0, 1, 0});
    // At 96 dpi one logical unit is one pixel, so chart positions can be used as pixel positions
    // once the margin is added.
    ImagePageDevice device(OrientedPaper(s), 96);
    TestEnv t;
    const PrintResult r = PrintSelectedPages(doc.Elements(), s, PdfDeviceValues(), pdfJob(), device,
                                             t.busy, t.tables);
    ASSERT_EQ(r.Outcome, PrintResult::Done);
    ASSERT_EQ(device.pages().size(), 2u);
    const QImage &first = device.pages()[0];
    const QImage &second = device.pages()[1];
    const int margin = 48; // 12.7 mm at 96 dpi
    // The middle of the box, which is 100 high and starts at 300.
    const int y = margin + 350;
    // First page: from x = 664 to its right printable edge, then the white margin.
    EXPECT_EQ(first.pixelColor(margin + 700, y), QColor(255, 0, 0));
    // The last printable column must be painted, while ten pixels into the margin, checked next,
    // must stay white.
    EXPECT_EQ(first.pixelColor(margin + SquarePage - 1, y), QColor(255, 0, 0));
    EXPECT_EQ(first.pixelColor(margin + SquarePage + 10, y), QColor(255, 255, 255));
    EXPECT_EQ(first.pixelColor(margin + 600, y), QColor(255, 255, 255));
    // Second page: from its left printable edge to x = 200 of the page.
    EXPECT_EQ(second.pixelColor(margin, y), QColor(255, 0, 0));
    // Probes at 190 and 210 lie on either side of the box's end at x = 200 of the second page.
    EXPECT_EQ(second.pixelColor(margin + 190, y), QColor(255, 0, 0));
    EXPECT_EQ(second.pixelColor(margin - 10, y), QColor(255, 255, 255));
    EXPECT_EQ(second.pixelColor(margin + 210, y), QColor(255, 255, 255));
}

TEST(PageLoop, AbortFromTheMonitorAbortsTheDocument)
{
    ChartDocument doc;
    LabelPages(doc, {0, 0, 2, 0});
    ChartSettings s = SquarePageSetup();
    SetSelectedPages(s, {0, 0, 2, 0});
    TestEnv t;
    // Each page steps through all three elements, so the fourth step falls on the second page.
    t.busy.abortAt = 4; // during the second page
    PdfWriterDevice device(OrientedPaper(s), 96, QString());
    const PrintResult r = PrintSelectedPages(doc.Elements(), s, PdfDeviceValues(), pdfJob(), device,
                                             t.busy, t.tables);
    EXPECT_EQ(r.Outcome, PrintResult::Aborted);
    // The first page had already been drawn, yet an aborted document leaves no bytes at all.
    EXPECT_TRUE(device.bytes().isEmpty());
    EXPECT_EQ(t.busy.begun, 1);
    // The busy display must be ended on an abort too, once for each begin, or it would stay up.
    EXPECT_EQ(t.busy.ended, 1);
    EXPECT_EQ(t.busy.maximum, 9); // three pages of three elements
    EXPECT_EQ(t.busy.message, QStringLiteral("Exporting PDF file"));
}

TEST(PageLoop, SelectionTooLargeToPrintIsRefused)
{
    ChartDocument doc;
    LabelPages(doc, {0, 0, 0, 0});
    ChartSettings s = SquarePageSetup();
    // This is 2^31 columns by 2^31 rows, or 2^62 pages. Even the column count, right - left + 1,
    // no longer fits a 32-bit int.
    SetSelectedPages(s, {0, 0, 2147483647, 2147483647}); // as a damaged chart file may say
    PdfWriterDevice device(OrientedPaper(s), 96, QString());
    TestEnv t;
    const PrintResult r = PrintSelectedPages(doc.Elements(), s, PdfDeviceValues(), pdfJob(), device,
                                             t.busy, t.tables);
    EXPECT_EQ(r.Outcome, PrintResult::Failed);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("too large")));
    // The refusal comes before the busy display begins, so there is nothing to end.
    EXPECT_EQ(t.busy.begun, 0);
}

TEST(PageLoop, FooterTextDateAndPageNumberShareTheFooterLine)
{
    ChartDocument doc;
    LabelPages(doc, {0, 0, 0, 0});
    ChartSettings s = SquarePageSetup();
    s.IncludeRevision = true;
    s.WithDate = true;
    s.FooterText = QStringLiteral("Rev: 7");
    // Footer text at the right and number at the left, so both fit on one line without
    // overlapping.
    s.FooterAlignment = 2;
    s.PageNumberAlignment = 0;
    SetSelectedPages(s, {0, 0, 0, 0});
    QTemporaryDir dir;
    PdfWriterDevice device(OrientedPaper(s), 96, QString());
    TestEnv t;
    // Must be in place before printing, because the date is turned into text during the run. March
    // 5 becomes 3/5/2024 here.
    const ScopedDefaultLocale american(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(
        PrintSelectedPages(doc.Elements(), s, PdfDeviceValues(), pdfJob(), device, t.busy, t.tables)
            .Outcome,
        PrintResult::Done);
    const QString path = dir.filePath(QStringLiteral("f.pdf"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(device.bytes());
    f.close();
    const QStringList pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    // The two parts are looked for separately, since the spacing pdftotext puts between them is
    // not fixed.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Rev: 7 3/5/2024"))) << qPrintable(pages[0]);
}

TEST(PrintCommand, WithoutPageSelectionOffersThePageSelectionTool)
{
    ChartDocument doc;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath(QStringLiteral("x.pdf")));
    TestEnv t;
    // Answers with the message's extra action button, which leads to the selectPages hook.
    t.presenter.answers = {ResultAction};
    bool selecting = false, dialogShown = false;
    PrintCommandHooks hooks;
    hooks.selectPages = [&] { selecting = true; };
    // The assignment also returns true, so the hook would accept the dialog if it were called. The
    // flag staying false shows that the missing selection is noticed first.
    hooks.showPrintDialog = [&](QPrinter &) { return dialogShown = true; };
    // The settings keep their defaults, which select no pages.
    PrintRequest request;
    request.elements = &doc.Elements();
    const PrintCommandResult r
        = RunPrintCommand(printer, request, hooks, t.busy, t.presenter, t.tables);
    EXPECT_EQ(r.Outcome, PrintOutcome::Stopped);
    EXPECT_TRUE(selecting);
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(t.presenter.shown.size(), 1u);
    EXPECT_EQ(t.presenter.shown[0].text,
              QStringLiteral("You must first select the pages you want to print."));
    EXPECT_TRUE(t.presenter.shown[0].buttons & BtnAction);
    // The command stops before painting starts, so QPrinter never creates its output file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

TEST(PrintCommand, OrientationQuestionDecidesThePaper)
{
    ChartDocument doc;
    LabelPages(doc, {0, 0, 0, 0});
    ChartSettings s; // A4 portrait
    s.IncludePageNumbers = s.IncludeRevision = false;
    SetSelectedPages(s, {0, 0, 0, 0});
    // The four answers have different effects: Yes turns the printer to the setup's portrait, No
    // keeps the printer's landscape, Cancel just stops, and the action button stops and opens page
    // setup. Sizes are in points, A4 being 595 by 842.
    const struct
    {
        int answer;
        PrintOutcome outcome;
        const char *pageSize; // empty: nothing printed
        bool pageSetup;
    } cases[] = {
        {ResultYes, PrintOutcome::Printed, "595 x 842", false}, // the setup's orientation
        {ResultNo, PrintOutcome::Printed, "842 x 595", false}, // the printer's
        {ResultCancel, PrintOutcome::Stopped, "", false},
        {ResultAction, PrintOutcome::Stopped, "", true},
    };
    for (const auto &c : cases) {
        // A new directory for each case, so a file printed by an earlier answer cannot be mistaken
        // for this one's.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("o.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The page setup is portrait, so the mismatch arises in each case and the question is
        // asked exactly once.
        printer.setPageOrientation(QPageLayout::Landscape);
        TestEnv t;
        t.presenter.answers = {c.answer};
        bool pageSetup = false;
        PrintCommandHooks hooks;
        hooks.openPageSetup = [&] { pageSetup = true; };
        PrintRequest request;
        request.elements = &doc.Elements();
        request.settings = s;
        EXPECT_EQ(RunPrintCommand(printer, request, hooks, t.busy, t.presenter, t.tables).Outcome,
                  c.outcome);
        ASSERT_EQ(t.presenter.shown.size(), 1u);
        EXPECT_EQ(t.presenter.shown[0].text,
                  QStringLiteral("Printer orientation does not match the page setup.\r\nChange the "
                                 "printer orientation automatically?"));
        EXPECT_EQ(pageSetup, c.pageSetup);
        // The first nine characters hold the two sizes and drop the unit that follows. For the
        // answers that stop, the file must not exist at all.
        if (*c.pageSize)
            EXPECT_EQ(PdfInfoField(path, QStringLiteral("Page size")).left(9),
                      QString::fromLatin1(c.pageSize));
        else
            EXPECT_FALSE(QFile::exists(path));
    }
}
