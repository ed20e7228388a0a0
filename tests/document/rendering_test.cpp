// Element drawing, asserted as geometry: pixel runs of line styles, clipping, corners, arcs and
// the picture placeholder.
#include "document/chart_arc.h"
#include "document/chart_image.h"
#include "document/element_rendering.h"
#include "document/font_mapping.h"
#include "document/selection_export.h"
#include "support/test_support.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

bool Ink(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height()
        && image.pixelColor(x, y) != QColor(Qt::white);
}

// The runs of inked pixels along a row, as (start, length).
std::vector<std::pair<int, int>> Runs(const QImage &image, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!Ink(image, x, y))
            continue;
        const int start = x;
        while (x < image.width() && Ink(image, x, y))
            ++x;
        runs.push_back({start, x - start});
    }
    return runs;
}

QImage Line(const PenRecord &pen, double scale, bool patterned)
{
    QImage image = Canvas(400, 40);
    QPainter p(&image);
    DrawStyledLine(p, QPoint(10, 20), QPoint(390, 20), pen, scale, patterned);
    return image;
}

} // namespace

TEST(LineStyles, PatternedMarksFollowTheMarkTable)
{
    struct Case
    {
        const char *name;
        PenRecord pen;
        double scale;
        int length, period; // of the marks along the row through the line
    } cases[] = {
        // width 3: factor 2.31; a dash of 25 -> 58 long, step 10 * 2.31 + 58 -> 81
        {"dash 3", {PenDash, 3, 0}, 1.0, 58, 81},
        // at 200 % the same dash is twice as long on the device
        {"dash 3 zoomed", {PenDash, 3, 0}, 0.5, 115, 161},
        // width 2: dots of 7 -> 11 long, every 20
        {"dot 2", {PenDot, 2, 0}, 1.0, 11, 20},
        // bullets of width 0 are single pixels two apart
        {"bullet 0", {PenBullet, 0, 0}, 1.0, 1, 2},
        // square dots of width 4 every 9
        {"square 4", {PenSquare, 4, 0}, 1.0, 4, 9},
    };
    for (const Case &c : cases) {
        const QImage image = Line(c.pen, c.scale, true);
        const auto runs = Runs(image, 20);
        ASSERT_GE(runs.size(), 3u) << c.name;
        for (size_t i = 0; i + 2 < runs.size(); ++i) {
            EXPECT_NEAR(runs[i].second, c.length, 1) << c.name << " run " << i;
            EXPECT_NEAR(runs[i + 1].first - runs[i].first, c.period, 1) << c.name << " run " << i;
        }
    }
}

TEST(LineStyles, ThinAndDoubleLinesAndTheDeviceSwitch)
{
    // A dashed line of width 0 is a device dash whether or not the switch is set.
    for (bool patterned : {false, true}) {
        const auto runs = Runs(Line({PenDash, 0, 0}, 1.0, patterned), 20);
        ASSERT_GE(runs.size(), 3u);
        EXPECT_EQ(runs[0].second, 18);
    }
    // Without the switch every style but solid is the thinnest line.
    const QImage device = Line({PenDash, 6, 0}, 1.0, false);
    EXPECT_TRUE(Ink(device, 12, 20));
    EXPECT_FALSE(Ink(device, 12, 18));
    // Double of width 6: two strokes of 2 at 2 on either side of the centre line.
    const QImage twin = Line({PenDouble, 6, 0}, 1.0, true);
    EXPECT_TRUE(Ink(twin, 100, 18) || Ink(twin, 100, 17));
    EXPECT_TRUE(Ink(twin, 100, 22) || Ink(twin, 100, 21));
    EXPECT_FALSE(Ink(twin, 100, 20));
    // A solid line of width 4 is one stroke of 4.
    const QImage solid = Line({PenSolid, 4, 0}, 1.0, true);
    int inked = 0;
    for (int y = 10; y < 30; ++y)
        inked += Ink(solid, 200, y);
    EXPECT_EQ(inked, 4);
}

TEST(LineClipping, CohenSutherlandCutsAtTheBoundary)
{
    const QRect clip(0, 0, 100, 100); // right and bottom 99
    struct Case
    {
        QPoint a, b;
        bool visible;
        QPoint ca, cb;
    } cases[] = {
        {{10, 10}, {50, 50}, true, {10, 10}, {50, 50}},
        {{-50, 50}, {50, 50}, true, {0, 50}, {50, 50}},
        {{50, -10}, {50, 200}, true, {50, 0}, {50, 99}},
        {{-10, -10}, {-5, 200}, false, {}, {}},
        {{200, 0}, {300, 50}, false, {}, {}},
        {{-100, 50}, {50, -100}, false, {}, {}},
    };
    for (const Case &c : cases) {
        QPoint a = c.a, b = c.b;
        ASSERT_EQ(ClipSegment(a, b, clip), c.visible) << c.a.x() << "," << c.a.y();
        if (c.visible) {
            EXPECT_EQ(a, c.ca);
            EXPECT_EQ(b, c.cb);
        }
    }
}

TEST(ElementDrawing, RoundRectangleCornerIsAnEighthOfTheLongerSide)
{
    TChartShape shape(1, TChartShape::RoundRectangle);
    shape.Left = 10, shape.Top = 10, shape.Width = 300, shape.Height = 100;
    shape.Brush.Style = BrushClear;
    QImage image = Canvas(330, 130);
    QPainter p(&image);
    RenderContext rc;
    rc.painter = &p;
    rc.clip = image.rect();
    shape.Draw(rc);
    p.end();
    // Corner ellipses of 38 pixels: the straight top edge starts 19 pixels in.
    EXPECT_FALSE(Ink(image, 10, 10));
    EXPECT_FALSE(Ink(image, 10 + 12, 10));
    EXPECT_TRUE(Ink(image, 10 + 19, 10));
    EXPECT_TRUE(Ink(image, 160, 10));
    EXPECT_TRUE(Ink(image, 10, 60));
}

TEST(ElementDrawing, ArcRunsCounterClockwiseFromStartToEnd)
{
    TChartArc arc(1);
    arc.ArcBounds = {0, 0, 100, 100};
    arc.StartPoint = {100, 50}; // three o'clock
    arc.EndPoint = {50, 0}; // twelve o'clock
    arc.Changed(ElementContext());
    QImage image = Canvas(110, 110);
    QPainter p(&image);
    RenderContext rc;
    rc.painter = &p;
    rc.clip = image.rect();
    arc.Draw(rc);
    p.end();
    auto inkNear = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (Ink(image, x + dx, y + dy))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkNear(85, 15)); // the upper right quarter
    EXPECT_TRUE(inkNear(99, 50));
    EXPECT_TRUE(inkNear(50, 1));
    EXPECT_FALSE(inkNear(15, 85)); // not the way round through the lower left
    EXPECT_FALSE(inkNear(85, 85));
}

TEST(ElementDrawing, HiddenPicturesShowThePlaceholderOnScreenOnly)
{
    TChartImage image(1);
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    image.setPictureImage(red);
    image.Left = 5, image.Top = 5, image.Width = 80, image.Height = 40;
    for (const OutputKind kind : {OutputKind::Screen, OutputKind::Bitmap}) {
        QImage canvas = Canvas(100, 60);
        QPainter p(&canvas);
        RenderContext rc;
        rc.painter = &p;
        rc.clip = canvas.rect();
        rc.kind = kind;
        rc.displayImages = false;
        image.Draw(rc);
        p.end();
        if (kind == OutputKind::Screen) {
            int frame = 0; // the blue dash-dot frame along the top edge
            for (int x = 5; x < 85; ++x)
                frame += canvas.pixelColor(x, 5) == QColor(0, 0, 255);
            EXPECT_GT(frame, 30);
            EXPECT_LT(frame, 80);
            EXPECT_FALSE(Ink(canvas, 40, 40)); // nothing inside but the text
            bool text = false;
            for (int y = 8; y < 20; ++y)
                for (int x = 8; x < 50; ++x)
                    text |= canvas.pixelColor(x, y).blue() > 150 && canvas.pixelColor(x, y).red() < 150;
            EXPECT_TRUE(text);
        } else {
            EXPECT_EQ(canvas.pixelColor(40, 25), QColor(Qt::red)); // other outputs draw it
        }
    }
}

TEST(SelectionBitmap, MarginFollowsTheWidestPen)
{
    TChartLine line(1);
    line.StartPoint = {100, 100};
    line.EndPoint = {200, 100};
    line.Pen = {PenSolid, 10, 0};
    line.Changed(ElementContext());
    const std::vector<TChartElement *> selected{&line};
    EXPECT_EQ(SelectionBitmapMargin(selected), 6);
    const QImage image = SelectionBitmap(selected);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 100 + 12);
    EXPECT_EQ(image.height(), 0 + 12);
    EXPECT_TRUE(Ink(image, 50, 6));
    EXPECT_FALSE(Ink(image, 2, 6)); // the margin stays white

    QTemporaryDir dir;
    MessageTables tables;
    ScriptedPresenter presenter;
    const QString path = dir.filePath(QStringLiteral("sel.bmp"));
    ASSERT_TRUE(ExportSelectionBitmap(selected, path, nullptr, &presenter, tables));
    EXPECT_EQ(QImage(path).size(), image.size());
    EXPECT_FALSE(ExportSelectionBitmap(selected, dir.filePath(QStringLiteral("no/such/x.bmp")),
                                       nullptr, &presenter, tables));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, QStringLiteral("Could not export the bitmap."));
}

namespace {

// The colour near a point, tolerant of the anti-aliasing a PDF rasteriser adds.
QColor ColourNear(const QImage &image, int x, int y)
{
    return image.pixelColor(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
}

} // namespace

TEST(Outputs, TheSameDrawingCodeServesImagesAndPdfPages)
{
    ChartDocument doc;
    BuildEveryClass(doc);
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("chart.pdf"));
    {
        QPdfWriter pdf(pdfPath);
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(400, 300), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        p.setRenderHint(QPainter::LosslessImageRendering);
        DrawOnOutputPage(p, doc, OutputKind::Pdf, QRect(0, 0, 533, 400));
    }
    // Rasterised at the writer's resolution: one device unit per pixel.
    const QImage page = RasterisePdf(pdfPath, dir.path());
    ASSERT_FALSE(page.isNull());

    ScreenRenderOptions options;
    options.area = {0, 0, 400, 300};
    const QImage screen = RenderChartImage(doc.Elements(), options);
    for (const QImage *image : {&page, &screen}) {
        EXPECT_EQ(ColourNear(*image, 130, 30), QColor(255, 255, 0)); // the box's fill
        EXPECT_EQ(ColourNear(*image, 240, 50), QColor(0, 0, 255)); // the grouped ellipse
        EXPECT_EQ(ColourNear(*image, 330, 230), QColor(255, 0, 0)); // the picture
        EXPECT_EQ(ColourNear(*image, 200, 150), QColor(255, 255, 255)); // empty paper
    }
}

TEST(FontMapping, RecordsMapToQFontAndBackWithoutLoss)
{
    FontRecord r;
    r.Name = QStringLiteral("Arial");
    r.setSize(10);
    r.Style = FontBold | FontUnderline;
    r.Charset = 0;
    r.FontColour = 0x123456;
    r.Pitch = 2;
    const QFont f = ToQFont(r);
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.italic());
    EXPECT_EQ(f.hintingPreference(), QFont::PreferFullHinting);
    EXPECT_EQ(FromQFont(f, r), r);
    // Arial is drawn with its metric-compatible face.
    EXPECT_EQ(QFontInfo(ToQFont(FontRecord())).family(), QStringLiteral("Liberation Sans"));
    // Heights divided by a zoom are truncated, never below one pixel.
    EXPECT_EQ(ToQFont(r, 2.0).pixelSize(), 6);
    EXPECT_EQ(ToQFont(r, 50.0).pixelSize(), 1);
}

TEST(StretchPicture, QuartersCoverTheSameAreaAsTheWholePicture)
{
    QImage picture(300, 200, QImage::Format_ARGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            picture.setPixelColor(x, y, QColor(x < 150 ? 255 : 0, y < 100 ? 255 : 0, 128));
    QImage whole = Canvas(620, 420), parts = Canvas(620, 420);
    {
        QPainter p(&whole);
        StretchPicture(p, picture, 10, 10, 600, 400);
    }
    {
        QPainter p(&parts);
        StretchPicture(p, picture, 10, 10, 600, 400, 40000); // drawn in four quarters
    }
    for (const QPoint at : {QPoint(20, 20), QPoint(590, 20), QPoint(20, 400), QPoint(590, 400),
                            QPoint(300, 200)})
        EXPECT_EQ(parts.pixelColor(at), whole.pixelColor(at)) << at.x() << "," << at.y();
    // A picture too small to be split further still draws; a size below 1 takes its own.
    QImage own = Canvas(320, 220);
    QPainter p(&own);
    StretchPicture(p, picture, 0, 0, 0, 0);
    p.end();
    EXPECT_EQ(own.pixelColor(299, 199), picture.pixelColor(299, 199));
}

TEST(SelectionMarkers, SquaresInTheCornersWhenMoreThanOneIsSelected)
{
    ChartDocument doc;
    Selection selection;
    ElementContext ctx;
    ctx.selection = &selection;
    TChartShape *box = AddBox(doc, 10, 10, 100, 50);
    box->Brush.Style = BrushClear;
    box->Pen.PenStyle = PenClear;
    box->Select(ctx, false);
    auto draw = [&](bool several) {
        QImage image = Canvas(130, 80);
        QPainter p(&image);
        RenderContext rc;
        rc.painter = &p;
        rc.clip = image.rect();
        rc.markSelection = several;
        rc.handleSize = 7;
        box->Draw(rc);
        return image;
    };
    EXPECT_FALSE(Ink(draw(false), 12, 12)); // one selected element has handles, not markers
    const QImage marked = draw(true);
    const QColor silver(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(marked.pixelColor(12, 12), silver); // filled: a top-level element
    EXPECT_EQ(marked.pixelColor(107, 57), silver);
    EXPECT_EQ(marked.pixelColor(60, 30), QColor(Qt::white));
}

TEST(SelectionMarkers, ACurvedLineIsMarkedHalfWayAlongItsArc)
{
    // From (0,0) to (200,0) counter-clockwise round the circle centred at (100,-75): the arc
    // passes below its chord, through (100,50).
    ChartDocument doc;
    Selection selection;
    ElementContext ctx;
    ctx.selection = &selection;
    auto arc = std::make_unique<TChartArc>(0);
    arc->StartPoint = {0, 0};
    arc->EndPoint = {200, 0};
    arc->ArcBounds = {-25, -200, 225, 50};
    arc->Pen.PenStyle = PenClear;
    TChartArc &added = static_cast<TChartArc &>(*doc.AddElement(std::move(arc)));
    EXPECT_EQ(added.Middle(), (TPoint {100, 50}));
    added.Select(ctx, false);
    ViewTransform view;
    view.ScrollOrigin = {-20, -100};
    QImage image = Canvas(260, 200);
    QPainter p(&image);
    RenderContext rc;
    rc.painter = &p;
    rc.mapping = DeviceMapping::screen(view);
    rc.clip = image.rect();
    rc.markSelection = true;
    rc.handleSize = 7;
    added.Draw(rc);
    p.end();
    EXPECT_TRUE(Ink(image, 120, 150)) << "the marker sits on the arc";
    EXPECT_FALSE(Ink(image, 120, 50)) << "not on the far side of the chord";
}

TEST(ElementDrawing, ATurnedTextWithAbsurdCornersIsClippedToWhatCanBeSeen)
{
    // Corners as a damaged file can hold them: far beyond any device, some at the limit of the
    // coordinates. The clip must be built from the part that can be seen, not from these.
    const TPoint absurd[][4] = {
        {{0, 0}, {MaxCoord, 0}, {0, 40}, {MaxCoord, 40}},
        {{-MaxCoord, -MaxCoord},
         {MaxCoord, -MaxCoord},
         {-MaxCoord, MaxCoord},
         {MaxCoord, MaxCoord}},
        {{0, 0}, {2000000000, 1999999999}, {-2000000000, 7}, {5, -2000000000}},
    };
    for (const auto &corners : absurd) {
        TChartText text(1);
        text.Left = 10, text.Top = 10, text.Width = 80, text.Height = 40;
        text.TextWidth = 80;
        text.Rotation = 450;
        text.Lines = {QStringLiteral("Anna"), QStringLiteral("b. 1850")};
        for (int i = 0; i < 4; ++i)
            text.Corners[i] = corners[i];
        QImage canvas = Canvas(100, 60);
        QPainter p(&canvas);
        RenderContext rc;
        rc.painter = &p;
        rc.clip = canvas.rect();
        rc.kind = OutputKind::Screen;
        text.Draw(rc);
        p.end();
        bool ink = false;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                ink |= Ink(canvas, x, y);
        EXPECT_TRUE(ink); // the visible part of the clip still lets the text through
    }
}
