// Text elements: rotation arithmetic, line breaking, layout figures, editor sizing and drawing.
#include "document/chart_text.h"
#include "document/font_mapping.h"
#include "document/render_context.h"
#include "document/text_layout.h"

#include <QFontInfo>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kinsheet;

// GoogleTest finds PrintTo by argument-dependent lookup, so each overload must sit in the
// namespace of its type: QRect is global, TPoint belongs to kinsheet. In the wrong namespace a
// failed comparison would fall back to a generic dump of the object.
void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}

namespace kinsheet {
void PrintTo(const TPoint &p, std::ostream *os)
{
    *os << "(" << p.x << "," << p.y << ")";
}
} // namespace kinsheet

namespace {

FontRecord arial8()
{
    return FontRecord {}; // "Arial", 8 points, height -11
}

// Replaces only the face name, so size and style stay those of the default record. The
// line-breaking tests need a fixed-pitch face to state widths as character counts.
FontRecord mono8()
{
    FontRecord f;
    f.Name = QStringLiteral("Courier New");
    return f;
}

// Measures the converted font on MeasuringDevice(), not on the image being drawn, so expected
// figures do not depend on a test image's resolution.
QFontMetrics metricsOf(const FontRecord &font)
{
    return QFontMetrics(ToQFont(font), &MeasuringDevice());
}

// Filled by position in the tests, as in {text, 100, true}, so the order of the fields matters: a
// new field belongs at the end, with a default.
struct TextSetup
{
    QString text;
    qint32 textWidth = 0;
    bool wrap = false;
    qint16 rotation = 0;
    quint8 alignment = TChartText::AlignLeft;
    FontRecord font = arial8();
};

// Builds an element and runs Layout once. The layouter and context are locals that end with this
// call; a test that lays the element out again has to supply its own. Left and Top are not set
// here, so tests that need a position assign them afterwards.
std::unique_ptr<TChartText> layOut(const TextSetup &s)
{
    auto t = std::make_unique<TChartText>(1);
    t->Font = s.font;
    t->Text = s.text;
    t->TextWidth = s.textWidth;
    t->WordWrap = s.wrap;
    t->Rotation = s.rotation;
    t->Alignment = s.alignment;
    FontTextLayouter layouter;
    ElementContext ctx;
    ctx.Layouter = &layouter;
    t->Layout(ctx);
    return t;
}

// Brackets each line so that trailing blanks and empty lines show in a failure message: {"a ", ""}
// prints as [a ][].
std::string show(const QStringList &lines)
{
    std::string out;
    for (const QString &l : lines)
        out += "[" + l.toStdString() + "]";
    return out;
}

// --- images ---

bool isInk(QRgb pixel)
{
    // The mask drops the alpha byte, so only colour counts, and the faintest anti-aliased grey is
    // already ink.
    return (pixel & 0xFFFFFF) != 0xFFFFFF;
}

// The smallest rectangle holding every non-white pixel of the rows [top, bottom); empty if none.
QRect inkBounds(const QImage &image, int top = 0, int bottom = -1)
{
    // A negative bottom stands for the image's last row.
    if (bottom < 0)
        bottom = image.height();
    // The start values lie outside the image on the far side, so the first inked pixel sets both
    // left and right; first stays -1 when nothing is found.
    int left = image.width(), right = -1, first = -1, last = -1;
    // Clamped because callers pass bands computed from line steps, which may reach past the image.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                if (first < 0)
                    first = y;
                last = y;
            }
        }
    }
    // QRect built from two points includes both, so right() and bottom() are the last inked column
    // and row, not one past them.
    return first < 0 ? QRect() : QRect(QPoint(left, first), QPoint(right, last));
}

// The runs of consecutive rows that hold ink, as [first, last] pairs from the top.
std::vector<std::pair<int, int>> inkRowRuns(const QImage &image)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = isInk(image.pixel(x, y));
        if (!ink)
            continue;
        // Rows arrive in ascending order, so comparing with the last run is enough: inked rows 3,
        // 4 and 7 give {3, 4} and {7, 7}.
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

// The mean position of the inked pixels, each counted once however dark it is. An image without
// ink gives (-1, -1), a point outside it.
QPointF inkCentroid(const QImage &image)
{
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    return n > 0 ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

QImage whiteImage(QSize size = {400, 300})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Draws on a fresh 400 by 300 white image. The mapping is the screen's for every kind, so two
// images of different kinds can be compared pixel for pixel. A larger zoom value means a smaller
// drawing: 2.0 halves distances.
QImage drawOnScreen(const TChartText &t, float zoom, OutputKind kind = OutputKind::Screen)
{
    QImage image = whiteImage();
    QPainter painter(&image);
    RenderContext rc;
    rc.painter = &painter;
    rc.mapping = DeviceMapping::screen(ViewTransform {zoom, {}});
    rc.kind = kind;
    t.Draw(rc);
    return image;
}

// The element's box in device pixels of a screen at the zoom, right and bottom exclusive.
QRect deviceBox(const TChartText &t, float zoom)
{
    const ViewTransform view {zoom, {}};
    // The far edges are mapped as whole coordinates and then reduced by one, because QRect's
    // corner points are inclusive. Mapping Width by itself could round differently from Left +
    // Width. At zoom 1, Left 30 and Width 50 cover columns 30 to 79.
    return QRect(
        QPoint(view.ToScreenX(t.Left), view.ToScreenY(t.Top)),
        QPoint(view.ToScreenX(t.Left + t.Width) - 1, view.ToScreenY(t.Top + t.Height) - 1));
}

} // namespace

// --- rotation ---

TEST(TextLayoutRotation, RotatePointTurnsCounterClockwiseOnScreen)
{
    // Angles are given in tenths of a degree, and y grows downwards. With this pivot, {30, 20} is
    // 20 to the right, and a quarter turn makes that 20 up: {10, 0}. At 450 an offset of 100
    // becomes 70.71 right and 70.71 up, so {80.71, -50.71} rounds to {81, -51}.
    const TPoint pivot {10, 20};
    struct Case
    {
        double angle;
        TPoint point, expected;
    } cases[] = {
        {RotationAngle(900), {30, 20}, {10, 0}}, // a point right of the pivot goes up
        {RotationAngle(1800), {30, 20}, {-10, 20}},
        {RotationAngle(2700), {30, 20}, {10, 40}},
        {RotationAngle(900), {10, 50}, {40, 20}}, // below goes right
        {RotationAngle(450), {110, 20}, {81, -51}},
        {RotationAngle(0), {30, 25}, {30, 25}}, // a full turn
    };
    for (const Case &c : cases) {
        const TPoint r = RotatePoint(pivot, c.point, c.angle);
        EXPECT_EQ(r, c.expected) << c.angle;
        // Where the result fits 32 bits, both functions must agree.
        EXPECT_EQ(TryRotatePoint(pivot, c.point, c.angle), c.expected);
    }
}

// The two functions differ only in how they treat a result that does not fit: TryRotatePoint
// returns nothing, RotatePoint clamps the coordinate.
TEST(TextLayoutRotation, ZeroAngleAndOutOfRangeResults)
{
    constexpr qint32 lo = std::numeric_limits<qint32>::min();
    constexpr qint32 hi = std::numeric_limits<qint32>::max();
    // Exactly 0 returns the point even where the offset from the pivot exceeds 32 bits.
    EXPECT_EQ(RotatePoint({lo, 0}, {hi, lo}, 0.0), (TPoint {hi, lo}));
    EXPECT_EQ(TryRotatePoint({lo, 0}, {hi, lo}, 0.0), (TPoint {hi, lo}));

    // At 315 degrees the point swings to straight below the origin, at its full distance:
    // 2000000000 * 1.414 is about 2.83 billion, above the 32-bit limit of about 2.15 billion.
    const TPoint far {2000000000, 2000000000};
    EXPECT_EQ(TryRotatePoint({0, 0}, far, RotationAngle(3150)), std::nullopt);
    EXPECT_EQ(RotatePoint({0, 0}, far, RotationAngle(3150)).y, hi); // clamped
    EXPECT_EQ(TryRotatePoint({0, 0}, {5, 5}, std::nan("")), std::nullopt);
}

// --- line breaking ---

TEST(TextLayoutBreakLines, BreaksLikeAMultiLineEditControl)
{
    const QFontMetrics mono = metricsOf(mono8());
    // These checks guard the table below: were the face replaced by a proportional one, or
    // advances not additive, chars * c would no longer be the width of that many characters.
    ASSERT_TRUE(QFontInfo(ToQFont(mono8())).fixedPitch());
    const int c = mono.horizontalAdvance(u'a');
    ASSERT_EQ(mono.horizontalAdvance(QStringLiteral("aaaaaaaaaa")), 10 * c);

    // Expected lines keep their trailing blanks but not their line breaks. The blanks do not count
    // towards the width: "aaa bbb " fits seven characters because only "aaa bbb" is measured. One
    // pixel less sends bbb to the next line, where "bbb ccc" is too wide again. At width 0 each
    // line still takes one character, so breaking always advances.
    struct Case
    {
        const char *text;
        int chars; // width in characters
        int extra; // plus this many pixels
        bool wrap;
        QStringList expected;
    } cases[] = {
        {"a\r\nb\nc\rd", 10, 0, true, {"a", "b", "c", "d"}},
        {"a\n\nb", 10, 0, true, {"a", "", "b"}},
        {"a\r\n", 10, 0, true, {"a", ""}},
        {"", 10, 0, true, {""}},
        {"", 10, 0, false, {""}},
        {"aaa bbb ccc", 7, 0, true, {"aaa bbb ", "ccc"}}, // an exact fit stays on the line
        {"aaa bbb ccc", 7, -1, true, {"aaa ", "bbb ", "ccc"}},
        {"ab     cd", 2, 0, true, {"ab     ", "cd"}}, // the blank run ends the line uncounted
        {"ab cd   ", 5, 0, true, {"ab cd   "}},
        {"     ", 2, 0, true, {"     "}},
        {"  ab cd", 4, 0, true, {"  ab ", "cd"}}, // indentation counts
        {"   abcd", 4, 0, true, {"   ", "abcd"}},
        {"abcdefghij kl", 4, 0, true, {"abcd", "efgh", "ij ", "kl"}},
        {"ab", 0, 0, true, {"a", "b"}},
        {"aaaa bb\ncc dd", 4, 0, true, {"aaaa ", "bb", "cc ", "dd"}},
        {"aaa bbb ccc\r\nd", 1, 0, false, {"aaa bbb ccc", "d"}},
        {"a\tb c", 1, 0, true, {"a", "\t", "b ", "c"}}, // tabs are part of words
    };
    for (const Case &k : cases) {
        // With wrap off the width has no effect, and only \r\n, \n or \r end a line.
        const QStringList lines
            = BreakLines(QString::fromUtf8(k.text), mono, k.chars * c + k.extra, k.wrap);
        EXPECT_EQ(lines, k.expected) << k.text << " at " << k.chars << ": " << show(lines);
    }
}

TEST(TextLayoutBreakLines, LongWordsBreakBetweenCharactersAndStayCheap)
{
    const QFontMetrics mono = metricsOf(mono8());
    const int c = mono.horizontalAdvance(u'a');
    // A pasted run without spaces must not make breaking quadratic in its length.
    const QString word(5000, u'x');
    const QStringList lines = BreakLines(word + QStringLiteral(" tail"), mono, 10 * c, true);
    // 5000 characters at ten to a line make 500 lines, and "tail" is one more. The blank before it
    // hangs on the last full line uncounted, which is why the loop leaves out the final two lines.
    ASSERT_EQ(lines.size(), 501);
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        ASSERT_EQ(lines[i], QString(10, u'x')) << i;
    EXPECT_EQ(lines[lines.size() - 2], QString(10, u'x') + u' ');
    EXPECT_EQ(lines.back(), QStringLiteral("tail"));

    // A surrogate pair is never split, even when one character is wider than the line.
    const QString pairs = QStringLiteral("\U0001F600\U0001F600");
    // One pixel is narrower than any emoji, so each line takes a whole character of two UTF-16
    // units and overflows.
    EXPECT_EQ(BreakLines(pairs, mono, 1, true),
              (QStringList {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")}));
}

// --- layout ---

TEST(TextLayoutLayout, UnwrappedTextIsAsWideAsItsWidestLine)
{
    // Pins the face that stands in for Arial, so a machine without it fails here and not in the
    // figures below.
    ASSERT_EQ(QFontInfo(ToQFont(arial8())).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics fm = metricsOf(arial8());
    // Without wrapping, the given width of 5 is only an input that Layout overwrites with the
    // measured one.
    const auto t = layOut({QStringLiteral("Hello\nwide world   \nx"), 5});
    EXPECT_EQ(t->Lines, (QStringList {"Hello", "wide world   ", "x"}));
    // Trailing blanks take no room.
    EXPECT_EQ(t->TextWidth, fm.horizontalAdvance(QStringLiteral("wide world")));
    // An unrotated box is two wider than its text and one descent taller than its line spacings.
    EXPECT_EQ(t->Width, t->TextWidth + 2);
    EXPECT_EQ(t->Height, 3 * fm.lineSpacing() + fm.descent());
    EXPECT_EQ(t->TextOffset, (TPoint {0, 0}));
    // Unrotated corner order: top left, top right, bottom left, bottom right.
    const TPoint box[4] = {{0, 0}, {t->Width, 0}, {0, t->Height}, {t->Width, t->Height}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t->Corners[i], box[i]) << i;

    FontTextLayouter layouter;
    EXPECT_EQ(layouter.LineHeight(arial8()), fm.lineSpacing());
}

// Blanks stay in Lines but measure nothing, so the wrap width of 100 is replaced by 0 and the box
// is just the extra two wide. The height still allows for one line.
TEST(TextLayoutLayout, EmptyAndBlankTextsAreOneLineHigh)
{
    const QFontMetrics fm = metricsOf(arial8());
    for (const char *text : {"", "    "}) {
        const auto t = layOut({QString::fromLatin1(text), 100, true});
        EXPECT_EQ(t->Lines, QStringList {QString::fromLatin1(text)});
        EXPECT_EQ(t->TextWidth, 0);
        EXPECT_EQ(t->Width, 2);
        EXPECT_EQ(t->Height, fm.lineSpacing() + fm.descent());
    }
}

TEST(TextLayoutLayout, WrappedTextFitsItsWidthAndLaysOutTheSameAgain)
{
    const QFontMetrics fm = metricsOf(arial8());
    const QString text = QStringLiteral("John William Smith was born in Little Snoring in the "
                                        "county of Norfolk on a wet Tuesday, of all days");
    for (int width = 40; width <= 220; width += 9) {
        auto t = layOut({text, width, true});
        EXPECT_GT(t->Lines.size(), 1) << width;
        // The text has no line breaks of its own, so joining the lines must give it back with no
        // character lost or doubled.
        EXPECT_EQ(t->Lines.join(QString()), text) << width;
        int widest = 0;
        for (const QString &line : std::as_const(t->Lines)) {
            EXPECT_LE(LineWidth(line, fm), width) << width << " " << line.toStdString();
            widest = std::max(widest, LineWidth(line, fm));
        }
        EXPECT_EQ(t->TextWidth, widest);

        const QStringList first = t->Lines;
        FontTextLayouter layouter;
        ElementContext ctx;
        ctx.Layouter = &layouter;
        // Layout has replaced the wrap width with the widest line, so this second pass wraps at a
        // narrower or equal width. The breaks must not move: every line still fits, and a word
        // that was too wide before is too wide now. Otherwise text would creep narrower with each
        // layout.
        t->Layout(ctx);
        EXPECT_EQ(t->Lines, first) << width << ": " << show(t->Lines);
        EXPECT_EQ(t->TextWidth, widest);
    }
}

TEST(TextLayoutLayout, QuarterRotationsTurnTheBoxAboutTheTextOrigin)
{
    const auto flat = layOut({QStringLiteral("A text box of this\nsize")});
    // The turned box is built from TextWidth, not Width, so the two extra units of the flat box
    // are absent from the expected sizes.
    const qint32 w = flat->TextWidth, h = flat->Height;
    // A text much wider than high keeps swapped width and height from passing unnoticed.
    ASSERT_GT(w, 2 * h);

    // At 900 the text's end goes from {w, 0} to {0, -w} and its lower edge to x = h. Moving that
    // box to start at {0, 0} puts the text origin at {0, w}, which is the offset. A rotation of
    // -900 must give the same as 2700. Corners at these quarter turns come in one order: top
    // right, bottom right, top left, bottom left.
    struct Case
    {
        qint16 rotation;
        qint32 width, height;
        TPoint offset;
        TPoint corners[4];
    } cases[] = {
        // Reads bottom to top: the origin is at the bottom-left.
        {900, h, w, {0, w}, {{h, 0}, {h, w}, {0, 0}, {0, w}}},
        {1800, w, h, {w, h}, {{w, 0}, {w, h}, {0, 0}, {0, h}}},
        {2700, h, w, {h, 0}, {{h, 0}, {h, w}, {0, 0}, {0, w}}},
        {-900, h, w, {h, 0}, {{h, 0}, {h, w}, {0, 0}, {0, w}}},
    };
    for (const Case &c : cases) {
        const auto t = layOut({flat->Text, 0, false, c.rotation});
        EXPECT_EQ(t->TextWidth, w);
        EXPECT_EQ(t->Width, c.width) << c.rotation;
        EXPECT_EQ(t->Height, c.height) << c.rotation;
        EXPECT_EQ(t->TextOffset, c.offset) << c.rotation;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(t->Corners[i], c.corners[i]) << c.rotation << " corner " << i;
    }
}

// Turned by 45 degrees, the top edge rises w * r and the left edge drops h * r, so both box sides
// are (w + h) * r. The text origin is the leftmost vertex, w * r below the box's top. The
// tolerance of one allows for rounding to whole units.
TEST(TextLayoutLayout, ObliqueRotationBoundsTheTurnedRectangle)
{
    const auto flat = layOut({QStringLiteral("A text box of this\nsize")});
    const double w = flat->TextWidth, h = flat->Height, r = std::sqrt(0.5);
    const auto t = layOut({flat->Text, 0, false, 450});
    EXPECT_NEAR(t->Width, (w + h) * r, 1.0);
    EXPECT_NEAR(t->Height, (w + h) * r, 1.0);
    EXPECT_EQ(t->TextOffset.x, 0);
    EXPECT_NEAR(t->TextOffset.y, w * r, 1.0);
    // Top, right, left and bottom vertex, each on its edge of the box.
    EXPECT_EQ(t->Corners[0].y, 0);
    EXPECT_EQ(t->Corners[1].x, t->Width);
    EXPECT_EQ(t->Corners[2].x, 0);
    EXPECT_EQ(t->Corners[3].y, t->Height);
    EXPECT_EQ(t->Corners[2], t->TextOffset);
}

TEST(TextLayoutLayout, OneLayouterServesManyFonts)
{
    // The layouter keeps what it measured per font: every font must still get its own figures.
    FontRecord bold = arial8(), big = arial8(), bigSameSize = arial8(), other = mono8();
    bold.Style = FontBold;
    big.setSize(16);
    bigSameSize.Height = -21; // the stored height decides, not the size in points
    // Fonts come back after others have been measured, so a figure overwritten or shared between
    // two fonts shows on the second visit.
    const FontRecord fonts[] = {arial8(), bigSameSize, bold, big, other, arial8(), big};
    const QString text = QStringLiteral("Several fonts\nin one chart");
    FontTextLayouter shared;
    ElementContext ctx;
    ctx.Layouter = &shared;
    for (const FontRecord &font : fonts) {
        TChartText t(1);
        t.Font = font;
        t.Text = text;
        t.Layout(ctx);
        // The reference comes from a layouter that has seen no other font.
        const auto fresh = layOut({text, 0, false, 0, TChartText::AlignLeft, font});
        EXPECT_EQ(t.TextWidth, fresh->TextWidth) << font.Name.toStdString() << font.Height;
        EXPECT_EQ(t.Height, fresh->Height) << font.Name.toStdString() << font.Height;
        EXPECT_EQ(shared.LineHeight(font), metricsOf(font).lineSpacing());
    }
}

// --- the in-place editor ---

TEST(TextLayoutEditor, CalcDimensionsSizesTheEditorToItsLines)
{
    const QFont font = ToQFont(arial8());
    const QFontMetrics fm(font, &MeasuringDevice());
    const int w = fm.horizontalAdvance(u'W'), lh = fm.lineSpacing();
    const int twoWords = fm.horizontalAdvance(QStringLiteral("aaa bbb"));

    // Unwrapped, the width is the widest line plus one W, and at least 11 W: twenty W's give 21,
    // "ab" gives 11. Wrapped, the given width is kept, and only the line count follows the text:
    // "aaa bbb ccc" at the width of two words takes two lines.
    struct Case
    {
        QString text;
        bool wrap;
        int width;
        int expectedWidth, lines;
    } cases[] = {
        {"", false, 0, 11 * w, 1},
        {"     ", false, 0, 11 * w, 1},
        {"ab", false, 0, 11 * w, 1},
        {"ab\n", false, 0, 11 * w, 2}, // the caret's empty line after a break counts
        {"ab\r\ncd", false, 0, 11 * w, 2},
        {"ab\ncd\n", false, 0, 11 * w, 3},
        {QString(20, u'W'), false, 0, 21 * w, 1},
        {"aaa bbb ccc", true, twoWords, twoWords, 2},
        {"", true, 50, 50, 1},
    };
    for (const Case &c : cases) {
        const EditorDimensions d = CalcDimensions(c.text, font, c.wrap, c.width, MeasuringDevice());
        EXPECT_EQ(d.width, c.expectedWidth) << c.text.toStdString();
        // The four extra pixels are added once, not for each line.
        EXPECT_EQ(d.height, c.lines * lh + 4) << c.text.toStdString();
    }
}

// --- drawing ---

TEST(TextDraw, InkStaysInsideTheBoxLineByLine)
{
    FontRecord red = arial8();
    // The lowest byte is red, as the pure red pixel looked for below confirms.
    red.FontColour = 0x000000FF;
    auto t = layOut({QStringLiteral("Hello world\nsecond line\nthird"), 0, false, 0,
                     TChartText::AlignLeft, red});
    t->Left = 30;
    t->Top = 20;
    const int lineSpacing = metricsOf(red).lineSpacing();
    for (float zoom : {1.0f, 2.0f}) {
        for (OutputKind kind : {OutputKind::Screen, OutputKind::Bitmap}) {
            const QImage image = drawOnScreen(*t, zoom, kind);
            const QRect box = deviceBox(*t, zoom);
            const QRect ink = inkBounds(image);
            ASSERT_FALSE(ink.isEmpty()) << zoom;
            EXPECT_TRUE(box.contains(ink)) << zoom << ": " << testing::PrintToString(ink);
            // The line step is the unzoomed spacing divided by the zoom and then rounded once.
            // Lines therefore sit at whole multiples of it, and rounding does not build up.
            const int step = RoundHalfAway(lineSpacing / zoom);
            for (int i = 0; i < 3; ++i) {
                const QRect band
                    = inkBounds(image, box.top() + i * step, box.top() + (i + 1) * step);
                EXPECT_FALSE(band.isEmpty()) << zoom << " line " << i;
            }
            if (zoom == 1.0f) {
                // One fully covered pixel is enough to prove the colour, since anti-aliased edges
                // blend it with the white.
                bool pureRed = false;
                for (int y = ink.top(); y <= ink.bottom(); ++y) {
                    for (int x = ink.left(); x <= ink.right(); ++x)
                        pureRed |= image.pixel(x, y) == qRgb(255, 0, 0);
                }
                EXPECT_TRUE(pureRed);
            }
        }
    }
}

// Compares each line's ink with that of the left-aligned drawing. Only the horizontal position may
// differ, so the ink rectangle must match exactly after the shift.
TEST(TextDraw, AlignmentShiftsLinesAgainstTheTextWidthAtEachZoom)
{
    const QString text = QStringLiteral("Hi\nHello world");
    const QString lines[2] = {QStringLiteral("Hi"), QStringLiteral("Hello world")};
    const auto left = layOut({text});
    for (float zoom : {1.0f, 2.0f}) {
        const QFontMetrics fm(ToQFont(arial8(), zoom), &MeasuringDevice());
        const int step = RoundHalfAway(metricsOf(arial8()).lineSpacing() / zoom);
        ASSERT_GE(step, fm.height()); // the lines' bands do not overlap
        const QImage leftImage = drawOnScreen(*left, zoom);
        for (quint8 alignment : {TChartText::AlignRight, TChartText::AlignCentre}) {
            const auto t = layOut({text, 0, false, 0, alignment});
            const QImage image = drawOnScreen(*t, zoom);
            for (int i = 0; i < 2; ++i) {
                // The room left over is the chart's text width scaled to the device, less the
                // line's advance in the zoomed font. If they were 60 and 10, right alignment would
                // shift by 50 and centring by 25. At zoom 2 even the widest line can have some,
                // because a smaller font's advances need not be exactly half.
                const double slack = t->TextWidth / zoom - fm.horizontalAdvance(lines[i]);
                const int shift
                    = RoundHalfAway(alignment == TChartText::AlignRight ? slack : slack / 2);
                const QRect leftInk = inkBounds(leftImage, i * step, (i + 1) * step);
                ASSERT_FALSE(leftInk.isEmpty());
                EXPECT_EQ(inkBounds(image, i * step, (i + 1) * step), leftInk.translated(shift, 0))
                    << zoom << " alignment " << int(alignment) << " line " << i;
            }
        }
    }
    // A right-aligned line of exactly the text width starts at the origin.
    const auto right = layOut({text, 0, false, 0, TChartText::AlignRight});
    // "Hello world" is the widest line and sits second, so rows step to 2 * step must be identical
    // in both images.
    const int step = metricsOf(arial8()).lineSpacing();
    EXPECT_TRUE(drawOnScreen(*right, 1.0f).copy(0, step, 400, step)
                == drawOnScreen(*left, 1.0f).copy(0, step, 400, step));
}

TEST(TextDraw, HiddenOrBlankTextsLeaveNoInk)
{
    auto hidden = layOut({QStringLiteral("Hidden while edited")});
    hidden->Visible = false;
    // Blank text keeps a box with a real size, so the missing ink is not due to an empty element.
    auto blank = layOut({QStringLiteral("    \n  ")});
    EXPECT_GT(blank->Width, 0);
    EXPECT_GT(blank->Height, 0);
    for (const TChartText *t : {hidden.get(), blank.get()})
        EXPECT_TRUE(inkBounds(drawOnScreen(*t, 1.0f)).isEmpty());
}

TEST(TextDraw, OnlyTheScreenClipsToTheCorners)
{
    auto t = layOut({QStringLiteral("Clipped on screen")});
    t->Left = 10;
    t->Top = 10;
    const qint32 half = t->Width / 2;
    // Corners 1 and 3 are the right-hand ones of an unrotated text. Corners are relative to Left
    // and Top, so the cut falls at Left + half on the device.
    t->Corners[1].x = half;
    t->Corners[3].x = half;
    const QRect screenInk = inkBounds(drawOnScreen(*t, 1.0f, OutputKind::Screen));
    EXPECT_LT(screenInk.right(), t->Left + half);
    const QRect bitmapInk = inkBounds(drawOnScreen(*t, 1.0f, OutputKind::Bitmap));
    EXPECT_GE(bitmapInk.right(), t->Left + half);
}

TEST(TextDraw, RotatedLinesStayInTheBoxAndReadInTheirDirection)
{
    // A heavy start makes the ink lean towards where the line begins.
    struct Case
    {
        qint16 rotation;
        bool startsLow;
    } cases[] = {{900, true}, {2700, false}};
    for (const Case &c : cases) {
        auto t = layOut({QStringLiteral("WWW............\nMMM..........."), 0, false, c.rotation});
        t->Left = 40;
        t->Top = 30;
        // Drawn as a bitmap because the screen clips to the corners, which could hide ink that
        // strays outside the box.
        const QImage image = drawOnScreen(*t, 1.0f, OutputKind::Bitmap);
        const QRect box = deviceBox(*t, 1.0f);
        const QRect ink = inkBounds(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(box.contains(ink)) << c.rotation << ": " << testing::PrintToString(ink)
                                       << " in " << testing::PrintToString(box);
        // Both lines must run vertically; ink lying flat would be wider than high.
        EXPECT_GT(ink.height(), 2 * ink.width());
        const double middle = box.top() + box.height() / 2.0;
        // At 900 the text reads upwards, so the heavy W and M are at the bottom and pull the
        // centroid below the middle; at 2700 it reads downwards and they are at the top.
        EXPECT_EQ(inkCentroid(image).y() > middle, c.startsLow) << c.rotation;
    }
}

TEST(TextDraw, PrintingKeepsThePointSizeAndSpacesByTheScreenLineHeight)
{
    FontRecord font = arial8();
    font.setSize(10);
    // The empty middle line keeps the two letters apart. Steps shrink with the chart but letters
    // do not, so on adjacent lines they could overlap and merge into one run.
    auto t = layOut({QStringLiteral("H\n\nH"), 0, false, 0, TChartText::AlignLeft, font});
    t->Left = 10;
    t->Top = 10;

    QImage page = whiteImage({300, 400});
    page.setDotsPerMeterX(23622); // 600 dots per inch
    page.setDotsPerMeterY(23622);
    // The chart shrunk to half its size on a 600 dpi page: positions follow the scale, the
    // letters keep their size in points.
    OutputTransform out;
    // Chart units per device pixel: 96 / 600 would be full size, and doubling it to 0.32 halves
    // the chart.
    out.ScaleX = out.ScaleY = 2 * 96.0 / 600;
    {
        QPainter painter(&page);
        RenderContext rc;
        rc.painter = &painter;
        rc.mapping = DeviceMapping::output(out);
        rc.kind = OutputKind::Printer;
        t->Draw(rc);
    }
    const auto runs = inkRowRuns(page);
    ASSERT_EQ(runs.size(), 2u);
    QFont reference(QStringLiteral("Liberation Sans"));
    reference.setPointSize(10);
    // Measured on the page itself, so ten points are taken at 600 dots per inch, about 83 pixels
    // to the em.
    const int capHeight = QFontMetrics(reference, &page).capHeight();
    EXPECT_NEAR(runs[0].second - runs[0].first + 1, capHeight, 3);

    // The step comes from the screen font's spacing, not the printer font's. A spacing of 15 would
    // give 15 / 0.32 = 46.9, rounded to 47, and the second H would start 94 rows below the first.
    const int step = RoundHalfAway(metricsOf(font).lineSpacing() / out.ScaleY);
    EXPECT_EQ(runs[1].first - runs[0].first, 2 * step);
}
