// The selection as an enhanced metafile and as SVG: records read back one by one, the metafile
// converted by emf2svg-conv, both pictures rendered and laid beside the screen's rendering, and
// the exports' failures.
#include "document/chart_arc.h"
#include "document/chart_image.h"
#include "document/element_rendering.h"
#include "document/text_layout.h"
#include "emf_playback.h"
#include "output/emf_paint_device.h"
#include "output/metafile_export.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <numeric>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

constexpr Colour Yellow = 0x00FFFF, Blue = 0xFF0000, Green = 0x00FF00, Navy = 0x800000;

// A chart with one of everything the metafile must carry: a filled box with a text, a hatched
// rounded rectangle, an ellipse, a turned text, a picture, a dashed line, a curved line and a row
// of boxes in the six hatch patterns.
struct SampleChart
{
    ChartDocument doc;
    TChartText *name = nullptr, *turned = nullptr;
    std::vector<TChartShape *> hatched; // brush styles 2..7, then the rounded rectangle

    SampleChart()
    {
        TChartShape *box = AddBox(doc, 20, 20, 120, 60);
        box->FillColour = Yellow;
        box->Pen = {PenSolid, 2, 0};
        name = AddText(doc, QStringLiteral("Anna Berg"), 30, 40);
        name->Font.setSize(12);
        auto round = std::make_unique<TChartShape>(doc.CreateId(0), TChartShape::RoundRectangle);
        round->Left = 160, round->Top = 20, round->Width = 120, round->Height = 60;
        round->Brush.Style = 4; // forward diagonal
        round->FillColour = Blue;
        TChartShape *rounded = static_cast<TChartShape *>(doc.AddElement(std::move(round)));
        auto ellipse = std::make_unique<TChartShape>(doc.CreateId(0), TChartShape::Ellipse);
        ellipse->Left = 300, ellipse->Top = 20, ellipse->Width = 80, ellipse->Height = 60;
        ellipse->FillColour = Green;
        doc.AddElement(std::move(ellipse));
        FontTextLayouter layouter;
        ElementContext ctx;
        ctx.Layouter = &layouter;
        turned = AddText(doc, QStringLiteral("Turned"), 420, 20);
        turned->Font.setSize(14);
        turned->SetRotation(900, ctx);
        auto image = std::make_unique<TChartImage>(doc.CreateId(0));
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x)
                picture.setPixel(x, y, qRgb(0, 128, 0));
        image->setPictureImage(picture);
        image->Left = 20, image->Top = 120, image->Width = 80, image->Height = 60;
        doc.AddElement(std::move(image));
        AddLine(doc, {150, 130}, {400, 130})->Pen = {PenDash, 2, 0x0000FF};
        auto arc = std::make_unique<TChartArc>(doc.CreateId(0));
        arc->ArcBounds = {150, 140, 250, 240};
        arc->StartPoint = {250, 190};
        arc->EndPoint = {200, 140};
        arc->Pen = {PenSolid, 3, 0};
        arc->Changed(ElementContext());
        doc.AddElement(std::move(arc));
        for (int i = 0; i < 6; ++i) {
            TChartShape *h = AddBox(doc, 20 + i * 60, 220, 50, 40);
            h->Brush.Style = quint8(2 + i);
            h->FillColour = Navy;
            hatched.push_back(h);
        }
        hatched.push_back(rounded);
    }

    std::vector<TChartElement *> all() const
    {
        std::vector<TChartElement *> elements;
        for (const auto &e : doc.Elements())
            elements.push_back(e.get());
        return elements;
    }

    // The chart as the screen shows it at 100 %, over exactly the picture's frame.
    QImage screen() const
    {
        const SelectionPictureFrame frame = *SelectionFrame(all());
        ScreenRenderOptions options;
        options.area = {frame.left - frame.margin, frame.top - frame.margin,
                        frame.left - frame.margin + frame.pixels.width(),
                        frame.top - frame.margin + frame.pixels.height()};
        return RenderChartImage(doc.Elements(), options);
    }

    // A logical rectangle as pixels of the picture.
    QRect inPicture(const TChartElement &e) const
    {
        const SelectionPictureFrame frame = *SelectionFrame(all());
        return QRect(e.Left - frame.left + frame.margin, e.Top - frame.top + frame.margin, e.Width,
                     e.Height);
    }
};

QImage RenderSvg(const QByteArray &svg, QSize size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (!renderer.isValid())
        return {};
    QPainter painter(&image);
    // One user unit to the pixel, whatever physical size the document states.
    renderer.render(&painter, QRectF(QPointF(0, 0), renderer.viewBoxF().size()));
    painter.end();
    return image;
}

bool IsInk(QRgb p)
{
    return qRed(p) + qGreen(p) + qBlue(p) < 3 * 235;
}

double InkCoverage(const QImage &image, const QRect &cell)
{
    const QRect r = cell.intersected(image.rect());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += IsInk(image.pixel(x, y));
    return r.isEmpty() ? 0 : double(ink) / (r.width() * r.height());
}

// The smallest rectangle holding the ink inside an area.
QRect InkBounds(const QImage &image, const QRect &area)
{
    QRect bounds;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (IsInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The cells of a grid where the two pictures' ink coverage differs by more than the tolerance,
// leaving out the cells that meet an excluded area; described for the failure message.
std::string CellsThatDiffer(const QImage &picture, const QImage &screen, int cellSize,
                            double tolerance, const std::vector<QRect> &excluded)
{
    std::string differ;
    for (int y = 0; y < screen.height(); y += cellSize) {
        for (int x = 0; x < screen.width(); x += cellSize) {
            const QRect cell(x, y, cellSize, cellSize);
            if (std::any_of(excluded.begin(), excluded.end(),
                            [&](const QRect &r) { return r.intersects(cell); }))
                continue;
            const double a = InkCoverage(picture, cell), b = InkCoverage(screen, cell);
            if (std::abs(a - b) > tolerance)
                differ += QStringLiteral("(%1,%2): %3 vs %4 on screen; ")
                              .arg(x)
                              .arg(y)
                              .arg(a, 0, 'f', 2)
                              .arg(b, 0, 'f', 2)
                              .toStdString();
        }
    }
    return differ;
}

// The hatched shapes' insides: the test renderers fill them differently from the screen.
std::vector<QRect> HatchInsides(const SampleChart &chart)
{
    std::vector<QRect> insides;
    for (const TChartShape *h : chart.hatched)
        insides.push_back(chart.inPicture(*h).adjusted(3, 3, -3, -3));
    return insides;
}

QString Emf2SvgProgram()
{
    return QStringLiteral("emf2svg-conv");
}

} // namespace

class MetafileExport : public ::testing::Test
{
protected:
    SampleChart chart;
    QByteArray emf;
    EmfPlayback play;
    SelectionPictureFrame frame;

    void SetUp() override
    {
        QString error;
        emf = SelectionMetafile(chart.all(), 96, nullptr, &error);
        ASSERT_FALSE(emf.isEmpty()) << error.toStdString();
        play = PlayEmf(emf);
        frame = *SelectionFrame(chart.all());
    }
};

TEST_F(MetafileExport, RecordsReadBackWithHeaderCountsAndObjectTable)
{
    ASSERT_TRUE(play.error.isEmpty()) << play.error.toStdString();
    const U_EMRHEADER &h = play.header;
    EXPECT_EQ(h.dSignature, quint32(U_ENHMETA_SIGNATURE));
    EXPECT_EQ(h.nVersion, 0x00010000u);
    EXPECT_EQ(QRect(QPoint(h.rclBounds.left, h.rclBounds.top),
                    QPoint(h.rclBounds.right, h.rclBounds.bottom)),
              QRect(QPoint(0, 0), frame.pixels));
    EXPECT_EQ(play.types.back(), quint32(U_EMR_EOF));
    // Every kind of element kept a record of its own kind.
    for (quint32 type : {U_EMR_RECTANGLE, U_EMR_ROUNDRECT, U_EMR_ELLIPSE, U_EMR_POLYLINE,
                         U_EMR_POLYBEZIER, U_EMR_EXTTEXTOUTW, U_EMR_STRETCHDIBITS})
        EXPECT_FALSE(play.drawsOf(type).empty()) << "record type " << type;
}

TEST_F(MetafileExport, TextsStayTextsWithTheirFontAndTurn)
{
    const auto texts = play.drawsOf(U_EMR_EXTTEXTOUTW);
    ASSERT_EQ(texts.size(), 2u);
    const EmfDraw &name = *texts[0], &turned = *texts[1];
    EXPECT_EQ(name.text(), QStringLiteral("Anna Berg"));
    ASSERT_TRUE(name.font);
    EXPECT_EQ(name.font->face(), QStringLiteral("Arial"));
    EXPECT_EQ(name.font->font.lfHeight, -16); // 12 points at 96 dots per inch
    EXPECT_EQ(name.font->font.lfEscapement, 0);
    EXPECT_EQ(name.reference().x(), chart.inPicture(*chart.name).left());
    // The advances add up to the width the screen measures for the line.
    const QFontMetrics metrics(ToQFont(chart.name->Font), &MeasuringDevice());
    const QList<quint32> dx = name.advances();
    EXPECT_EQ(std::accumulate(dx.begin(), dx.end(), 0u),
              quint32(metrics.horizontalAdvance(QStringLiteral("Anna Berg"))));

    EXPECT_EQ(turned.text(), QStringLiteral("Turned"));
    ASSERT_TRUE(turned.font);
    EXPECT_EQ(turned.font->font.lfEscapement, 900);
    EXPECT_EQ(turned.font->font.lfOrientation, 900);
    EXPECT_EQ(turned.font->font.lfHeight, -19);
    // A text turned a quarter up starts at its bottom and runs upwards: the baseline's start lies
    // below the rest of the line.
    const auto record = turned.as<U_EMREXTTEXTOUTW>();
    EXPECT_NEAR(turned.reference().y(), record.rclBounds.bottom, 1);
}

TEST_F(MetafileExport, ShapesPicturesAndHatchesKeepTheirOwnRecords)
{
    const auto rounded = play.drawsOf(U_EMR_ROUNDRECT);
    ASSERT_EQ(rounded.size(), 1u);
    const QRect box = chart.inPicture(*chart.hatched.back());
    EXPECT_EQ(rounded[0]->box(), QRect(box.topLeft(), box.size() + QSize(1, 1)));
    // The corners' ellipse is an eighth of the longer side across.
    EXPECT_EQ(rounded[0]->as<U_EMRROUNDRECT>().szlCorner.cx, 15);
    EXPECT_EQ(rounded[0]->as<U_EMRROUNDRECT>().szlCorner.cy, 15);

    const auto pictures = play.drawsOf(U_EMR_STRETCHDIBITS);
    ASSERT_EQ(pictures.size(), 1u);
    const auto dib = pictures[0]->as<U_EMRSTRETCHDIBITS>();
    EXPECT_EQ(QRect(dib.Dest.x, dib.Dest.y, dib.cDest.x, dib.cDest.y), QRect(6, 106, 80, 60));
    EXPECT_EQ(QSize(dib.cSrc.x, dib.cSrc.y), QSize(8, 6));
    const auto info = pictures[0]->record.mid(dib.offBmiSrc, sizeof(U_BITMAPINFOHEADER));
    U_BITMAPINFOHEADER bmih;
    std::memcpy(&bmih, info.constData(), sizeof bmih);
    EXPECT_EQ(bmih.biBitCount, 24);
    // Rows bottom up, blue-green-red: the left half green, the right half red.
    const QByteArray bits = pictures[0]->record.mid(dib.offBitsSrc, dib.cbBitsSrc);
    EXPECT_EQ(bits.mid(0, 3), QByteArray("\x00\x80\x00", 3));
    EXPECT_EQ(bits.mid(5 * 3, 3), QByteArray("\x00\x00\xff", 3));

    // Each hatch pattern as the hatched brush of the same pattern, in the fill colour.
    struct Case
    {
        quint8 style;
        quint32 hatch;
    };
    const Case cases[] = {{2, U_HS_HORIZONTAL}, {3, U_HS_VERTICAL}, {4, U_HS_FDIAGONAL},
                          {5, U_HS_BDIAGONAL},  {6, U_HS_CROSS},    {7, U_HS_DIAGCROSS}};
    const auto rectangles = play.drawsOf(U_EMR_RECTANGLE);
    for (const Case &c : cases) {
        const TChartShape &shape = *chart.hatched[c.style - 2];
        const QRect where = chart.inPicture(shape);
        const auto it = std::find_if(rectangles.begin(), rectangles.end(), [&](const EmfDraw *d) {
            return d->box().topLeft() == where.topLeft();
        });
        ASSERT_NE(it, rectangles.end()) << "style " << int(c.style);
        ASSERT_TRUE((*it)->brush) << "style " << int(c.style);
        EXPECT_EQ((*it)->brush->brush.lbStyle, quint32(U_BS_HATCHED)) << "style " << int(c.style);
        EXPECT_EQ((*it)->brush->brush.lbHatch, c.hatch) << "style " << int(c.style);
        EXPECT_EQ((*it)->brush->brush.lbColor.Red, 0x00);
        EXPECT_EQ((*it)->brush->brush.lbColor.Blue, 0x80);
    }
    ASSERT_TRUE(rounded[0]->brush);
    EXPECT_EQ(rounded[0]->brush->brush.lbHatch, quint32(U_HS_FDIAGONAL));
}

TEST_F(MetafileExport, ConvertsWithEmf2SvgToWhatTheScreenShows)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("chart.emf"));
    const QString out = dir.filePath(QStringLiteral("chart.svg"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(emf);
    file.close();
    QProcess convert;
    convert.start(Emf2SvgProgram(), {QStringLiteral("-i"), in, QStringLiteral("-o"), out});
    ASSERT_TRUE(convert.waitForFinished(60000)) << "emf2svg-conv did not run";
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QFile converted(out);
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    const QByteArray svg = converted.readAll();
    // The texts arrive as texts, not as outlines.
    EXPECT_TRUE(svg.contains("Anna Berg"));
    EXPECT_TRUE(svg.contains("Turned"));
    EXPECT_TRUE(svg.contains("<text"));

    const QImage screen = chart.screen();
    const QImage picture = RenderSvg(svg, screen.size());
    ASSERT_FALSE(picture.isNull());
    // emf2svg fills hatched brushes solidly in the hatch colour, so those insides are compared by
    // colour; and it moves turned text along the page's y axis by nine tenths of the font size,
    // so the turned text is compared by the shape of its ink. Everything else by ink per cell.
    std::vector<QRect> apart = HatchInsides(chart);
    const QRect turnedArea(chart.inPicture(*chart.turned).left() - 8, 0, 64, 120);
    apart.push_back(turnedArea);
    EXPECT_EQ(CellsThatDiffer(picture, screen, 16, 0.2, apart), "");
    const QRect turnedInk = InkBounds(picture, turnedArea),
                screenInk = InkBounds(screen, turnedArea);
    EXPECT_NEAR(turnedInk.width(), screenInk.width(), 2);
    EXPECT_NEAR(turnedInk.height(), screenInk.height(), 2);
    EXPECT_NEAR(turnedInk.left(), screenInk.left(), 2);
    const std::vector<QRect> insides = HatchInsides(chart);
    for (size_t i = 0; i < insides.size(); ++i) {
        const QColor seen = picture.pixelColor(insides[i].center());
        const QColor hatch = ToQColor(chart.hatched[i]->FillColour);
        EXPECT_LE(std::abs(seen.red() - hatch.red()) + std::abs(seen.green() - hatch.green())
                      + std::abs(seen.blue() - hatch.blue()),
                  24)
            << "hatched shape " << i;
    }
}

TEST(SvgExport, RendersLikeTheScreenWithTextsAsTexts)
{
    SampleChart chart;
    QString error;
    const QByteArray svg = SelectionSvg(chart.all(), QStringLiteral("Chart"), nullptr, &error);
    ASSERT_FALSE(svg.isEmpty()) << error.toStdString();
    EXPECT_TRUE(svg.contains(">Anna Berg</text>"));
    EXPECT_TRUE(svg.contains(">Turned</text>"));
    // Qt's own SVG renderer draws no pattern fills (and says so for each): the hatched insides
    // are left out.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.svg.warning=false"));
    const QImage screen = chart.screen();
    const QImage picture = RenderSvg(svg, screen.size());
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(CellsThatDiffer(picture, screen, 16, 0.2, HatchInsides(chart)), "");
}

TEST(SelectionMetafile, FrameFollowsTheBoundsMarginAndPixelSize)
{
    // The margin is the largest of 6 and half of each pen width (groups' pens do not count);
    // the frame is the picture in hundredths of a millimetre at the screen's pixel size, plus 2.
    struct Case
    {
        qint32 penWidth;
        double dotsPerInch;
        qint32 margin;
    };
    const Case cases[] = {{1, 96, 6}, {20, 96, 10}, {13, 120, 6}};
    for (const Case &c : cases) {
        ChartDocument doc;
        AddBox(doc, 100, 50, 150, 40)->Pen.PenWidth = c.penWidth;
        AddBox(doc, 200, 70, 100, 20);
        std::vector<TChartElement *> selected {doc.Elements()[0].get(), doc.Elements()[1].get()};
        EXPECT_EQ(SelectionMetafileMargin(selected), c.margin) << c.penWidth;
        const EmfPlayback play = PlayEmf(SelectionMetafile(selected, c.dotsPerInch));
        ASSERT_TRUE(play.error.isEmpty()) << play.error.toStdString();
        const U_RECTL &b = play.header.rclBounds, &f = play.header.rclFrame;
        EXPECT_EQ(QSize(b.right + 1, b.bottom + 1), QSize(200 + 2 * c.margin, 40 + 2 * c.margin));
        const double perPixel = 2540 / c.dotsPerInch;
        EXPECT_EQ(QSize(f.right, f.bottom),
                  QSize(RoundHalfAway((200 + 2 * c.margin) * perPixel) + 2,
                        RoundHalfAway((40 + 2 * c.margin) * perPixel) + 2))
            << c.penWidth << " at " << c.dotsPerInch;
        // The reference device says the same pixel size to the micrometre.
        EXPECT_NEAR(play.header.szlMicrometers.cx / double(play.header.szlDevice.cx),
                    25400 / c.dotsPerInch, 1e-3);
    }
    // A group's own pen is not its members' and leaves the margin alone.
    ChartDocument doc;
    auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
    group->AddMember(std::make_unique<TChartShape>(doc.CreateId(0)));
    group->RecalcBounds();
    group->Pen.PenWidth = 40;
    EXPECT_EQ(SelectionMetafileMargin({doc.AddElement(std::move(group))}), 6);
}

TEST(SelectionMetafile, ProgressStepsOncePerElementAndAnAbortWritesNothing)
{
    SampleChart chart;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.emf"));
    TestEnv t;
    ASSERT_TRUE(ExportSelectionMetafile(chart.all(), path, &t.busy, &t.presenter, t.tables));
    EXPECT_EQ(t.busy.message, QStringLiteral("Exporting metafile"));
    EXPECT_EQ(t.busy.maximum, int(chart.all().size()));
    EXPECT_EQ(t.busy.steps, int(chart.all().size()));
    EXPECT_EQ(t.busy.ended, 1);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();
    EXPECT_TRUE(PlayEmf(before).error.isEmpty());

    t.busy.abortAt = 3;
    QString error;
    EXPECT_FALSE(
        ExportSelectionMetafile(chart.all(), path, &t.busy, &t.presenter, t.tables, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("chart.emf")});
}

TEST(SelectionMetafile, BadTargetsAreReportedAndLeaveFilesAlone)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("existing.emf"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 50, 20);
    ChartDocument huge;
    TChartShape *wide = AddBox(huge, 0, 0, 1, 1);
    TChartShape *far = AddBox(huge, MaxCoord - 10, 0, 1, 1);
    struct Case
    {
        const char *what;
        QString path;
        std::vector<TChartElement *> selected;
    };
    const Case cases[] = {
        {"a missing folder", dir.filePath(QStringLiteral("missing/chart")), {box}},
        {"a folder", dir.filePath(QStringLiteral("folder")), {box}},
        {"a file as folder", existing + QStringLiteral("/chart"), {box}},
        {"no name", QString(), {box}},
        {"nothing selected", existing, {}},
        {"too large a picture", existing, {wide, far}},
    };
    struct Format
    {
        const char *name;
        bool (*run)(const Case &, TestEnv &);
        const char *heading;
    };
    const Format formats[] = {
        {"metafile",
         [](const Case &c, TestEnv &t) {
             return ExportSelectionMetafile(c.selected, c.path, &t.busy, &t.presenter, t.tables);
         },
         "Could not export the metafile."},
        {"SVG",
         [](const Case &c, TestEnv &t) {
             return ExportSelectionSvg(c.selected, c.path, &t.busy, &t.presenter, t.tables);
         },
         "Could not export the SVG file."},
    };
    for (const Format &f : formats) {
        for (const Case &c : cases) {
            TestEnv t;
            EXPECT_FALSE(f.run(c, t)) << f.name << ": " << c.what;
            ASSERT_EQ(t.presenter.shown.size(), 1u) << f.name << ": " << c.what;
            const ShownMessage &m = t.presenter.shown[0];
            EXPECT_EQ(m.text, QLatin1String(f.heading));
            EXPECT_EQ(m.kind, MsgError);
            // The reason follows the fixed part of the explanation.
            EXPECT_TRUE(m.why.startsWith(QStringLiteral("The reason for this failure is:\r\n")));
            EXPECT_GT(m.why.size(), 34) << f.name << ": " << c.what;
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("keep me")) << f.name << ": " << c.what;
            file.close();
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList {QStringLiteral("existing.emf"), QStringLiteral("folder")}));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

TEST(EmfPaintDevice, PainterStateBecomesObjectsOnlyWhenItChanges)
{
    EmfPaintDevice device(QSize(200, 100));
    QPainter painter(&device);
    struct PenCase
    {
        QPen pen;
        quint32 style;
        quint32 width;
        QList<quint32> dashes;
    };
    QPen dashed(QColor(10, 20, 30), 3);
    dashed.setDashPattern({4, 2});
    dashed.setCapStyle(Qt::FlatCap);
    QPen thin(QColor(200, 0, 0), 0);
    thin.setDashPattern({3, 3});
    QPen solid(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const PenCase pens[] = {
        {dashed, U_PS_GEOMETRIC | U_PS_USERSTYLE | U_PS_ENDCAP_FLAT | U_PS_JOIN_BEVEL, 3, {12, 6}},
        {thin, U_PS_COSMETIC | U_PS_USERSTYLE, 1, {3, 3}},
        {solid, U_PS_GEOMETRIC | U_PS_SOLID | U_PS_ENDCAP_SQUARE | U_PS_JOIN_BEVEL, 2, {}},
    };
    for (const PenCase &c : pens) {
        painter.setPen(c.pen);
        painter.drawLine(0, 10, 100, 10);
        painter.drawLine(0, 20, 100, 20); // the same pen: no new object
    }
    // A clip while drawing, gone again after the restore.
    painter.save();
    painter.setClipRect(QRect(10, 10, 50, 40));
    painter.drawRect(QRect(0, 0, 100, 80));
    painter.restore();
    // A turned rectangle is a polygon of its turned corners.
    painter.translate(100, 50);
    painter.rotate(90);
    painter.drawRect(QRectF(0, 0, 20, 10));
    painter.end();

    const EmfPlayback play = PlayEmf(device.metafile());
    ASSERT_TRUE(play.error.isEmpty()) << play.error.toStdString();
    const auto lines = play.drawsOf(U_EMR_POLYLINE);
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        const PenCase &c = pens[i];
        ASSERT_TRUE(lines[2 * i]->pen);
        const U_EXTLOGPEN &pen = lines[2 * i]->pen->pen;
        EXPECT_EQ(pen.elpPenStyle, c.style) << i;
        EXPECT_EQ(pen.elpWidth, c.width) << i;
        EXPECT_EQ(lines[2 * i]->pen->dashes, c.dashes) << i;
        EXPECT_EQ(pen.elpColor.Red, c.pen.color().red()) << i;
        EXPECT_EQ(pen.elpColor.Blue, c.pen.color().blue()) << i;
    }
    EXPECT_EQ(std::count(play.types.begin(), play.types.end(), quint32(U_EMR_EXTCREATEPEN)), 3);

    const auto clips = play.drawsOf(U_EMR_EXTSELECTCLIPRGN);
    ASSERT_EQ(clips.size(), 2u);
    const auto set = clips[0]->as<U_EMREXTSELECTCLIPRGN>();
    EXPECT_EQ(set.iMode, quint32(U_RGN_COPY));
    EXPECT_EQ(set.RgnData[0].rdh.nCount, 1u);
    const U_RECTL r = set.RgnData[0].rdh.rclBounds;
    EXPECT_EQ(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), QRect(10, 10, 51, 41));
    EXPECT_EQ(clips[1]->as<U_EMREXTSELECTCLIPRGN>().cbRgnData, 0u);

    const auto polygons = play.drawsOf(U_EMR_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    const auto polygon = polygons[0]->as<U_EMRPOLYGON>();
    EXPECT_EQ(polygon.cptl, 4u);
    const U_RECTL b = polygon.rclBounds;
    EXPECT_EQ(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)), QRect(90, 50, 11, 21));
}
