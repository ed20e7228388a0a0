// Page setup: lengths in both units, the page size, the checks with their messages, the printer
// warnings, the page grid and its drawing, and Scale to fit.
#include "output/page_grid.h"
#include "output/page_setup.h"
#include "output/printer_checks.h"
#include "output/scale_to_fit.h"
#include "support/test_support.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

// Checks the calculations behind page setup without a real printer: text to lengths, lengths to a
// page size, the page size to a grid of pages, and from there the page breaks and the scale
// factors. Lengths are kept as whole tenths of a millimetre, and the page size is in pixels at a
// given resolution. Messages go to a scripted presenter that returns prepared answers and records
// what was shown, so the tests can compare both the wording and the decision that follows. Drawing
// is checked on the pixels of in-memory images.
TEST(Lengths, FormatAndParseInBothUnits)
{
    const struct
    {
        // Inches are the value divided by 254 with two decimals: 50810 / 254 = 200.039 gives
        // 200.04. With a suffix, a long metric length changes to metres, as 50810 does; without
        // one it stays in millimetres, since a bare "5.081" would be taken for a length of 5 mm.
        qint32 tenths;
        LengthUnit unit;
        bool suffix;
        const char *text;
    } cases[] = {
        {254, LengthUnit::Inches, false, "1.00"},
        {254, LengthUnit::Inches, true, "1.00\""},
        {2101, LengthUnit::Millimetres, false, "210.1"},
        {2540, LengthUnit::Millimetres, true, "254mm"},
        {9999, LengthUnit::Millimetres, true, "999.9mm"},
        {50810, LengthUnit::Millimetres, true, "5.081m"},
        {50810, LengthUnit::Inches, true, "200.04\""},
        {50810, LengthUnit::Millimetres, false, "5081"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatLength(c.tenths, c.unit, c.suffix), QString::fromUtf8(c.text)) << c.tenths;

    const struct
    {
        // Spaces around the number are ignored, a comma works as the decimal sign, and zero is
        // allowed. Negative numbers, words and empty text are refused, and so is 1e12 inches,
        // whose tenths of a millimetre would not fit in 32 bits.
        const char *text;
        LengthUnit unit;
        bool ok;
        qint32 tenths;
    } parsed[] = {
        {"1", LengthUnit::Inches, true, 254},         {" 0.5 ", LengthUnit::Inches, true, 127},
        {"25.4", LengthUnit::Millimetres, true, 254}, {"1,5", LengthUnit::Millimetres, true, 15},
        {"0", LengthUnit::Millimetres, true, 0},      {"-1", LengthUnit::Millimetres, false, 0},
        {"ten", LengthUnit::Inches, false, 0},        {"", LengthUnit::Inches, false, 0},
        {"1e12", LengthUnit::Inches, false, 0},
    };
    for (const auto &p : parsed) {
        // Reset for each text, so a value left from the previous one cannot pass as the result.
        qint32 v = 0;
        EXPECT_EQ(ParseLength(QString::fromUtf8(p.text), p.unit, v), p.ok) << p.text;
        // After a refusal the value is not looked at; only the return value counts.
        if (p.ok) {
            EXPECT_EQ(v, p.tenths) << p.text;
        }
    }
}

TEST(PageSize, FollowsPaperMarginsOrientationAndResolution)
{
    ChartSettings s;
    s.LeftMargin = s.TopMargin = s.RightMargin = s.BottomMargin = 100;
    // (2101 - 200) / 254 * 96 = 718.5 and (2969 - 200) / 254 * 96 = 1046.6, each rounded to the
    // nearest whole pixel; the first is just under the half and goes down to 718.
    EXPECT_EQ(ComputePageSize(s, 96, 96), (PageSize {718, 1047})); // A4 portrait, 10 mm margins
    s.Portrait = false; // the paper turns before the margins are taken off
    EXPECT_EQ(ComputePageSize(s, 96, 96), (PageSize {1047, 718}));
    s.Portrait = true;
    // The two resolutions act separately: 120 dpi across widens the page to 898 and leaves the
    // height alone.
    EXPECT_EQ(ComputePageSize(s, 120, 96), (PageSize {898, 1047}));
    // The size a page has before any setup has been applied to it.
    EXPECT_EQ(PageSize(), (PageSize {700, 700}));
}

namespace {

// Takes the texts as a user would type them. Despite the name nothing is converted: the unit
// handed to the validation decides how they are read, and one case below passes inches.
PageSetupFields fieldsMm(const char *l, const char *t, const char *r, const char *b,
                         const char *footer = "17.8", const char *w = "200", const char *h = "200")
{
    PageSetupFields f;
    f.LeftMargin = QString::fromUtf8(l);
    f.TopMargin = QString::fromUtf8(t);
    f.RightMargin = QString::fromUtf8(r);
    f.BottomMargin = QString::fromUtf8(b);
    f.FooterDistance = QString::fromUtf8(footer);
    f.PaperWidth = QString::fromUtf8(w);
    f.PaperHeight = QString::fromUtf8(h);
    return f;
}

} // namespace

TEST(PageSetupValidation, RefusesEachFaultWithItsMessageAndField)
{
    const PaperList papers;
    ChartSettings custom;
    custom.selectPaper(papers, PaperList::CustomEntry, 2000, 2000);
    ChartSettings a4; // the default paper
    ChartSettings noFooter = a4;
    // Both footer parts must be off before the footer distance stops mattering.
    noFooter.IncludeRevision = noFooter.IncludePageNumbers = false;
    const struct
    {
        const char *name;
        PageSetupFields fields;
        // A reference, so the cases do not copy the settings; the three variants above have to
        // live as long as the table.
        const ChartSettings &base;
        LengthUnit unit;
        // The field named here is the one at fault. When two margins are too large together, it is
        // the left or the top one of the pair.
        PageField field; // None: valid
        const char *message;
    } cases[] = {
        {"negative margin", fieldsMm("-1", "10", "10", "10"), a4, LengthUnit::Millimetres,
         PageField::LeftMargin, "This field must contain a positive number."},
        {"text in a margin", fieldsMm("10", "10", "ten", "10"), a4, LengthUnit::Millimetres,
         PageField::RightMargin, "This field must contain a positive number."},
        {"bad footer distance", fieldsMm("10", "10", "10", "10", "?"), a4, LengthUnit::Millimetres,
         PageField::FooterDistance, "This field must contain a positive number."},
        {"footer distance unused", fieldsMm("10", "10", "10", "10", "?"), noFooter,
         LengthUnit::Millimetres, PageField::None, ""},
        {"width 5080.1 mm", fieldsMm("10", "10", "10", "10", "17.8", "5080.1", "200"), custom,
         LengthUnit::Millimetres, PageField::PaperWidth, "Page width must be less than 5.081m"},
        {"width 5080 mm", fieldsMm("10", "10", "10", "10", "17.8", "5080", "200"), custom,
         LengthUnit::Millimetres, PageField::None, ""},
        {"height in inches", fieldsMm("1", "1", "1", "1", "0.7", "8", "201"), custom,
         LengthUnit::Inches, PageField::PaperHeight, "Page height must be less than 200.04\""},
        {"margins wider than the page", fieldsMm("120", "10", "100", "10"), a4,
         LengthUnit::Millimetres, PageField::LeftMargin,
         "Left plus right margins are greater than the width of the page."},
        {"margins that use up the width", fieldsMm("110.1", "10", "100", "10"), a4,
         LengthUnit::Millimetres, PageField::LeftMargin,
         "Left plus right margins are greater than the width of the page."},
        {"margins taller than the page", fieldsMm("10", "150", "10", "150"), a4,
         LengthUnit::Millimetres, PageField::TopMargin,
         "Top plus bottom margins are greater than the height of the page."},
    };
    // The limits are tested from both sides. A width of 5080 mm passes and 5080.1 mm does not.
    // Margins of 110.1 and 100 mm add up to exactly the 210.1 mm of the sheet and are refused,
    // because a page of zero width is no more usable than a negative one.
    for (const auto &c : cases) {
        MessageTables tables;
        // New for each case, so the count of messages below belongs to this case alone.
        ScriptedPresenter presenter;
        const PageSetupValidation v
            = ValidatePageSetup(c.fields, c.base, papers, c.unit, 96, 96, &presenter, tables);
        EXPECT_EQ(v.Valid, c.field == PageField::None) << c.name;
        EXPECT_EQ(v.Field, c.field) << c.name;
        if (c.field == PageField::None) {
            EXPECT_TRUE(presenter.shown.empty()) << c.name;
        } else {
            // One message for each refusal; this also guards the access to shown[0].
            ASSERT_EQ(presenter.shown.size(), 1u) << c.name;
            EXPECT_EQ(presenter.shown[0].text, QString::fromUtf8(c.message)) << c.name;
        }
    }
}

TEST(PageSetupValidation, AcceptedSetupCarriesLengthsPaperAndPageSize)
{
    const PaperList papers;
    MessageTables tables;
    ChartSettings base;
    base.Portrait = false;
    // The zero size is a placeholder that the typed width and height replace.
    base.selectPaper(papers, PaperList::CustomEntry, 0, 0);
    // The custom size is typed as the paper lies: 300 wide, 200 tall in landscape.
    const PageSetupValidation v
        = ValidatePageSetup(fieldsMm("10", "20", "10", "20", "5", "300", "200"), base, papers,
                            LengthUnit::Millimetres, 96, 96, nullptr, tables);
    ASSERT_TRUE(v.Valid);
    // Turning the page swaps the sides on use, so the typed 300 by 200 is swapped back for
    // storing; keeping it as typed would turn the paper twice.
    EXPECT_EQ(v.Settings.PaperWidth, 2000); // kept in portrait sense
    EXPECT_EQ(v.Settings.PaperHeight, 3000);
    EXPECT_EQ(v.Settings.TopMargin, 200);
    EXPECT_EQ(v.Settings.FooterDistance, 50);
    // (3000 - 200) / 254 * 96 = 1058.3 across and (2000 - 400) / 254 * 96 = 604.7 down, with the
    // margins taken off the paper as it lies.
    EXPECT_EQ(v.Size, (PageSize {1058, 605})); // 280 mm by 160 mm at 96 pixels per inch
}

namespace {

// Stands in for a printer: a test sets the answers as plain fields and can change them between
// calls.
struct FakePrinter final : PrinterQuery
{
    PaperFit fit = PaperFit::Accepted;
    DeviceValues values;
    bool readable = true;
    QString printerName() const override { return QStringLiteral("Office"); }
    PaperFit acceptsPaper(const PaperSize &) const override { return fit; }
    bool deviceValues(const ChartSettings &, DeviceValues &v) const override
    {
        // The values are handed over even when the printer counts as unreadable, so a caller has
        // to go by the return value.
        v = values;
        return readable;
    }
};

} // namespace

TEST(PrinterChecks, WarnAboutPaperMarginsAndFooter)
{
    MessageTables tables;
    ChartSettings s; // 25.4 mm margins, footer 17.8 mm from the bottom
    // Below the 64 of the non-printing strip set next, which brings the margin warning, shown as
    // 6.4 mm.
    s.LeftMargin = 40;
    DeviceValues d;
    d.NonPrintLeft = 64;
    // The footer at 178 falls inside this strip of 200, while the bottom margin of 254 clears it;
    // that is why the footer is reported and the bottom margin is not.
    d.NonPrintBottom = 200;
    EXPECT_EQ(
        PrinterWarnings(s, PaperFit::Refused, QStringLiteral("Office"), d, LengthUnit::Millimetres,
                        tables),
        (QStringList {QStringLiteral("The printer \"Office\" will not accept this paper size."),
                      QStringLiteral("Left margin is less than the non-printing area of the "
                                     "paper (6.4 mm)."),
                      QStringLiteral("Footer is outside of the bottom non-printing area of "
                                     "the paper (20mm) and the bottom margin (25.4mm).")}));
    // With default device values the left margin of 40 is no longer a problem, so the paper's
    // width is the one thing reported.
    EXPECT_EQ(
        PrinterWarnings(s, PaperFit::WidthAboveMaximum, QString(), DeviceValues(),
                        LengthUnit::Inches, tables),
        QStringList {QStringLiteral("Page width is greater than the maximum for this printer")});
    // With both footer parts off, the footer's position is not checked, although the bottom strip
    // is still 200.
    s.IncludeRevision = s.IncludePageNumbers = false;
    // Equal to the non-printing strip, which is enough: a warning needs a margin that is smaller.
    s.LeftMargin = 64;
    EXPECT_TRUE(
        PrinterWarnings(s, PaperFit::Accepted, QString(), d, LengthUnit::Inches, tables).isEmpty());
}

TEST(PrinterChecks, AnswersDecideWhetherPrintingGoesOn)
{
    MessageTables tables;
    ChartSettings s;
    FakePrinter printer;
    // 300 tenths of a millimetre against a margin of 254; in the message it becomes 300 / 254 =
    // 1.18 inches.
    printer.values.NonPrintTop = 300; // more than the top margin
    const struct
    {
        // Yes goes on despite the warning, the action button leads to the page setup, and No ends
        // the job.
        int answer;
        PrinterCheck expected;
    } cases[] = {{ResultYes, PrinterCheck::Continue},
                 {ResultAction, PrinterCheck::OpenPageSetup},
                 {ResultNo, PrinterCheck::Stop}};
    for (const auto &c : cases) {
        ScriptedPresenter presenter;
        presenter.answers = {c.answer};
        DeviceValues values;
        EXPECT_EQ(SetPrinterDependant(s, printer, LengthUnit::Inches, presenter, tables, values),
                  c.expected);
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].text,
                  QStringLiteral("Top margin is less than the non-printing area of the paper "
                                 "(1.18 In).\r\nContinue?"));
        EXPECT_TRUE(presenter.shown[0].buttons & BtnAction);
    }
    // Nothing to say: no question.
    printer.values = DeviceValues();
    // No answers are prepared, since no question may come. The same presenter serves the
    // unreadable printer below, so its count of one also depends on this call having shown
    // nothing.
    ScriptedPresenter quiet;
    DeviceValues values;
    EXPECT_EQ(SetPrinterDependant(s, printer, LengthUnit::Inches, quiet, tables, values),
              PrinterCheck::Continue);
    EXPECT_TRUE(quiet.shown.empty());
    // A printer that cannot be read stops the job with a message.
    printer.readable = false;
    EXPECT_EQ(SetPrinterDependant(s, printer, LengthUnit::Inches, quiet, tables, values),
              PrinterCheck::Stop);
    ASSERT_EQ(quiet.shown.size(), 1u);
    EXPECT_EQ(quiet.shown[0].text, QStringLiteral("Could not print on the printer \"Office\"."));
}

TEST(PageGrid, PagesAndSelectionsFromDrags)
{
    const PageGrid grid {{700, 1000}};
    // Column 2 starts at 2 * 700 and row 1 at 1 * 1000; the right and bottom edges are where the
    // next page begins.
    EXPECT_EQ(grid.page(2, 1), (TRect {1400, 1000, 2100, 2000}));
    // Division has to round down here: plain integer division would put -1 into column 0, as if it
    // lay on the first page.
    EXPECT_EQ(grid.columnAt(-1), -1);
    EXPECT_EQ(grid.columnAt(699), 0);
    // Dragged from bottom right to top left. The corners are put in order first, and 1500 / 700
    // and 2500 / 1000 both give page index 2.
    EXPECT_EQ(PagesBetween(grid, {1500, 2500}, {10, 10}), (PageRange {0, 0, 2, 2}));
    // There are no pages left of or above the origin, so a drag that starts there is cut to the
    // first page.
    EXPECT_EQ(PagesBetween(grid, {-500, -500}, {100, 100}), (PageRange {0, 0, 0, 0}));
    ChartSettings s;
    EXPECT_TRUE(SelectedPages(s).isEmpty());
    SetSelectedPages(s, {1, 2, 3, 2});
    // Both ends belong to the range: columns 1 to 3 are three pages, and row 2 to row 2 is one.
    EXPECT_EQ(SelectedPages(s).columns(), 3);
    EXPECT_EQ(SelectedPages(s).rows(), 1);
    SetSelectedPages(s, {});
    // -1 marks an unset selection, because 0 is a valid page.
    EXPECT_EQ(s.SelPageLeft, -1);
}

namespace {

// Counts only pure red, so a blended or inverted pixel is left out.
int redPixelsInColumn(const QImage &image, int x)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixelColor(x, y) == QColor(255, 0, 0);
    return n;
}

} // namespace

TEST(PageBreaks, DottedBreaksAndSolidSelectionUnlessZoomedFarOut)
{
    // Column breaks fall at x = 100, 200 and 300 and row breaks at y = 80 and 160. The selected
    // page covers x from 100 to 200, so the break at 300 is free of its outline and shows the
    // dotted line alone.
    const PageGrid grid {{100, 80}};
    QImage image(350, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn or compared.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&image);
        ViewTransform view; // 100 %
        PaintPageBreaks(p, view, grid, image.rect(), PageRange {1, 0, 1, 0});
    }
    // Dotted: about every other pixel of the break is red.
    EXPECT_NEAR(redPixelsInColumn(image, 300), 100, 2);
    EXPECT_LE(redPixelsInColumn(image, 250), 3); // crossed only by the row breaks
    // The selected page's outline is solid along the left edge between its rows.
    for (int y = 1; y < 80; ++y)
        ASSERT_EQ(image.pixelColor(100, y), QColor(255, 0, 0)) << y;

    QImage far(350, 200, QImage::Format_RGB32);
    far.fill(Qt::white);
    {
        QPainter p(&far);
        ViewTransform view;
        // At this zoom a page of 10 units is 0.04 pixels wide, and drawn breaks would merge into a
        // solid red area. Both the breaks and the selection outline are therefore left out.
        view.ZoomDivisor = 250; // 0.4 %
        PaintPageBreaks(p, view, PageGrid {{10, 10}}, far.rect(), PageRange {0, 0, 3, 3});
    }
    EXPECT_EQ(far, [&] {
        QImage white(350, 200, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }());
}

TEST(PageBreaks, OutlineErasesItselfWhenDrawnAgain)
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The copy keeps the white pixels, because painting on the other image separates their shared
    // data.
    const QImage blank = image;
    // The outline remembers what it has drawn, so the same object has to serve both calls.
    PageOutline outline;
    const PageGrid grid {{100, 100}};
    QPainter p(&image);
    // Drawn by inverting: white combined with red gives cyan, and doing the same again gives white
    // back. No copy of the background has to be kept.
    outline.PaintPageOutline(p, ViewTransform(), grid, image.rect(), {0, 0, 1, 0});
    p.end();
    EXPECT_NE(image, blank);
    // White inverted by red along the right edge of the two pages.
    EXPECT_TRUE(image.pixelColor(199, 50) == QColor(0, 255, 255)
                || image.pixelColor(200, 50) == QColor(0, 255, 255));
    p.begin(&image);
    // An empty range removes the old outline and draws no new one.
    outline.PaintPageOutline(p, ViewTransform(), grid, image.rect(), PageRange());
    p.end();
    EXPECT_EQ(image, blank);
    EXPECT_FALSE(outline.shown());
}

TEST(ScaleToFit, FactorsForEachMode)
{
    const PageGrid grid {{700, 1000}};
    const TRect bounds {100, 100, 450, 300}; // 350 by 200
    ScaleToFitOptions o;
    const struct
    {
        // The bounds are 350 by 200, so one page gives 700 / 350 = 2 and 1000 / 200 = 5. Keeping
        // the aspect takes the smaller factor, as the larger would push the chart past the page.
        // Two selected columns double the width to 1400 and the factor to 4.
        ScaleToFitOptions::Mode mode;
        bool keep;
        PageRange selection;
        double fx, fy;
    } cases[] = {
        // Without a page selection one page in each direction.
        {ScaleToFitOptions::FitPageSelection, false, PageRange(), 2.0, 5.0},
        {ScaleToFitOptions::FitPageSelection, true, PageRange(), 2.0, 2.0},
        {ScaleToFitOptions::FitPageSelection, false, PageRange {0, 0, 1, 0}, 4.0, 5.0},
        {ScaleToFitOptions::FitInto, true, PageRange(), 6.0, 6.0}, // 3 wide, 2 tall: min(6, 10)
        {ScaleToFitOptions::ScaleTo, true, PageRange(), 0.5, 0.5},
    };
    for (const auto &c : cases) {
        o.ScaleMode = c.mode;
        o.KeepAspectRatio = c.keep;
        // Set for every case, although the page counts matter to FitInto and the percentage to
        // ScaleTo; the expected factors show that the other modes ignore them.
        o.PagesWide = 3;
        o.PagesTall = 2;
        o.Percent = 50;
        const ScaleFactors f = ScaleToFitFactors(o, bounds, grid, c.selection);
        EXPECT_DOUBLE_EQ(f.X, c.fx);
        EXPECT_DOUBLE_EQ(f.Y, c.fy);
    }
    // A lone vertical line has no width to fit: the height decides.
    o.ScaleMode = ScaleToFitOptions::FitPageSelection;
    o.KeepAspectRatio = true;
    // 1000 / 500 = 2 is used in both directions. The width of zero has to be left out, as dividing
    // by it gives no usable factor.
    const ScaleFactors line = ScaleToFitFactors(o, TRect {50, 0, 50, 500}, grid, PageRange());
    EXPECT_DOUBLE_EQ(line.X, 2.0);
    EXPECT_DOUBLE_EQ(line.Y, 2.0);
}

TEST(ScaleToFit, ScalesChosenTopLevelElementsAboutTheirCornerWithUndo)
{
    TestEnv t;
    ChartDocument doc;
    TChartShape *a = AddBox(doc, 100, 100, 100, 50);
    TChartShape *b = AddBox(doc, 300, 200, 50, 50);
    SetSelectedPages(doc.Settings, {0, 0, 0, 0});
    ScaleToFitOptions o; // all elements into the page selection, aspect kept
    ASSERT_TRUE(ScaleToFit(doc, &t.selection, o, PageGrid {{500, 1000}}, t.ctx, t.tables));
    // Bounds 250 by 150 from (100, 100): factor min(2, 6.67) = 2.
    EXPECT_EQ(a->Left, 100);
    EXPECT_EQ(a->Width, 200);
    // Distances from the common corner are scaled, not only sizes: 100 + (300 - 100) * 2 = 500,
    // and for the top 100 + (200 - 100) * 2 = 300. The gap between the boxes grows with them.
    EXPECT_EQ(b->Left, 500);
    EXPECT_EQ(b->Top, 300);
    EXPECT_EQ(b->GetRight(), 600);
    // One Undo is enough to bring back the old position.
    ASSERT_TRUE(doc.Undo(&t.selection));
    // Read through the document again and not through b, so the check does not rely on that
    // pointer after the undo.
    EXPECT_EQ(doc.Elements()[1]->Left, 300);
    // Nothing chosen: nothing happens.
    o.SelectionOnly = true;
    EXPECT_FALSE(ScaleToFit(doc, &t.selection, o, PageGrid {{500, 1000}}, t.ctx, t.tables));
}
