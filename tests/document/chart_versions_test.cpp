// Reading streams of older and newer versions, spelled out field by field.
#include "document/chart_json.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// The common part of an element record, in the layout of the given version.
Bytes &base(Bytes &b, qint32 version, quint8 tag, qint32 id, qint32 l, qint32 t, qint32 w, qint32 h)
{
    // The tag picks the class the reader builds: 1 comes back as a TChartLine and 2 as a
    // TChartText in the tests below.
    b.i8(tag);
    // Below 400 the id argument is dropped, so callers pass 0 and the reader has to number the
    // elements itself.
    if (version >= 400)
        b.i32(id);
    b.i32(0x00FFFFFF).i8(0).i32(0x00FFFFFF); // brush, fill
    // The pen layout changes at 300: newer records open with four single bytes, older ones with
    // the colour. Writing the wrong form would shift each field after it.
    if (version >= 300)
        b.i8(0).i8(0).i8(0).i8(0).i32(1).i32(0);
    else
        b.i32(0x000000FF).i8(3).i8(0).i32(2); // colour, style 3, ignored, width
    b.i32(l).i32(t).i32(w).i32(h);
    if (version >= 400)
        b.i32(0); // no joins
    // Returning the buffer lets a caller chain the fields of its own class, which must follow the
    // common part directly.
    return b;
}

// Appends the font block of a text record. It belongs after the text's own fields and before
// link().
void font(Bytes &b)
{
    b.i8(1).i32(0).i8(0).i32(-11).i32(8).i8(0).str("Arial");
}

void link(Bytes &b)
{
    b.i32(-1).str("").i32(0).str("").i8(1);
}

} // namespace

TEST(ChartVersions, Version290HasOldPensNoResolutionAndUnrotatedText)
{
    TestEnv t;
    t.env.ScreenDpiX = 120; // no resolution field: nothing is rescaled
    Bytes b = HeaderBytes(290, 3);
    base(b, 290, 0, 0, 10, 10, 50, 20).i8(4);
    // No separate text width or corners are written here, so the reader has to derive them from
    // the 70 x 30 size.
    base(b, 290, 2, 0, 5, 6, 70, 30).str("Old text").i32(1).str("Old text").i8(1).i8(0);
    font(b);
    link(b);
    // A pen style outside 0..5 leaves the style as it was.
    b.i8(1).i32(0x00FFFFFF).i8(0).i32(0).i32(0).i8(7).i8(0).i32(1);
    // Four zeros for the bounds, then the start point (1,2) and the end point (30,40).
    b.i32(0).i32(0).i32(0).i32(0).i32(1).i32(2).i32(30).i32(40);
    ChartDocument doc;
    const ChartReadResult r = ReadChart(b.data, doc, t);
    ASSERT_EQ(r.Status, ReadOk) << r.ErrorText.toStdString();
    EXPECT_TRUE(t.presenter.shown.empty());
    EXPECT_EQ(doc.Settings.PaperIndex, 7); // no printer to ask
    EXPECT_TRUE(doc.Settings.Portrait);
    const ElementList &e = doc.Elements();
    ASSERT_EQ(e.size(), 3u);
    // Ids come from the position in the stream, counted from 1: the first record gets 1, the third
    // 3.
    EXPECT_EQ(e[0]->Id, 1);
    EXPECT_EQ(e[2]->Id, 3);
    // Style byte 3 from base() becomes PenDashDot, with width 2 and colour 0xFF.
    EXPECT_EQ(e[0]->Pen, (PenRecord{PenDashDot, 2, 0x000000FF}));
    EXPECT_EQ(e[0]->Left, 10);
    const auto &text = static_cast<const TChartText &>(*e[1]);
    EXPECT_EQ(text.TextWidth, 70);
    EXPECT_EQ(text.Rotation, 0);
    // Corners are relative to the element: (70,30) is its size, without the offset (5,6).
    EXPECT_EQ(text.Corners[3], (TPoint{70, 30}));
    EXPECT_EQ(text.Alignment, 1);
    // Style 7 was ignored, which leaves the solid pen.
    EXPECT_EQ(e[2]->Pen.PenStyle, PenSolid);
    EXPECT_EQ(static_cast<const TChartLine &>(*e[2]).EndPoint, (TPoint{30, 40}));
}

TEST(ChartVersions, OldPaperCodeIsMatchedThroughThePrinter)
{
    struct Printer final : PrinterPaperQuery
    {
        bool available() const override { return true; }
        bool paperSize(qint32 code, qint32 &w, qint32 &h) const override
        {
            // For a refused code the sizes stay untouched, and the reader must fall back on those
            // in the stream.
            if (code != 9)
                return false;
            w = 2100, h = 2970; // within 5 tenths of the list's A4
            return true;
        }
    } printer;
    TestEnv t;
    // The environment keeps a plain pointer, so the printer is declared first and outlives it.
    t.env.printer = &printer;
    ChartDocument doc;
    ASSERT_EQ(ReadChart(HeaderBytes(290, 0).data, doc, t).Status, ReadOk);
    EXPECT_EQ(doc.Settings.PaperIndex, 7);

    // Written by hand because this header needs paper code 77, which the printer refuses, and a
    // size of its own.
    Bytes unknown;
    unknown.str("##Kinsheet2_Data##").i32(290).i8(0).i32(0);
    unknown.i32(1).i32(2).i32(3).i32(4).i32(5).str("").i8(0).i8(0).i32(0).i8(0).str("").i32(0);
    unknown.i32(77).i32(1234).i32(5678).i8(0).i8(0).str("").i32(20).i32(20);
    unknown.i32(-1).i32(-1).i32(-1).i32(-1).i32(0);
    ASSERT_EQ(ReadChart(unknown.data, doc, t).Status, ReadOk);
    // The same document held index 7 from the first read, so this also shows that a second read
    // replaces it.
    EXPECT_EQ(doc.Settings.PaperIndex, 0);
    EXPECT_EQ(doc.Settings.PaperWidth, 1234);
    EXPECT_EQ(doc.Settings.PaperHeight, 5678);
    EXPECT_FALSE(doc.Settings.Portrait);
}

TEST(ChartVersions, PaperNameIsMatchedWithoutRegardToCase)
{
    TestEnv t;
    ChartDocument doc;
    doc.Settings.PaperName = QStringLiteral("letter 8.5X11IN");
    // A deliberately wrong width: a matched name must override it.
    doc.Settings.PaperWidth = 1;
    ChartDocument back;
    ASSERT_EQ(ReadChart(WriteChart(doc, t), back, t).Status, ReadOk);
    EXPECT_EQ(back.Settings.PaperIndex, 9);
    // 8.5 inches x 25.4 = 215.9 mm, held as 2159 tenths.
    EXPECT_EQ(back.Settings.PaperWidth, 2159);
    doc.Settings.PaperName = QStringLiteral("My banner");
    doc.Settings.PaperWidth = 9000;
    ASSERT_EQ(ReadChart(WriteChart(doc, t), back, t).Status, ReadOk);
    // An unmatched name falls back to index 0 and a generic name, but the written width survives.
    EXPECT_EQ(back.Settings.PaperIndex, 0);
    EXPECT_EQ(back.Settings.PaperName, QStringLiteral("Custom size"));
    EXPECT_EQ(back.Settings.PaperWidth, 9000);
}

// 399 is the last version before ids and joins, yet it already uses the pen layout of 300.
TEST(ChartVersions, Version399HasNoIdsAndNoJoins)
{
    TestEnv t;
    Bytes b = HeaderBytes(399, 2);
    base(b, 399, 0, 0, 0, 0, 10, 10).i8(0);
    // The line ends after its two points, (5,10) and (5,50), with no ids of attached elements.
    base(b, 399, 1, 0, 0, 0, 0, 0).i32(5).i32(10).i32(5).i32(50);
    ChartDocument doc;
    ASSERT_EQ(ReadChart(b.data, doc, t).Status, ReadOk);
    ASSERT_EQ(doc.Elements().size(), 2u);
    const auto &line = static_cast<const TChartLine &>(*doc.Elements()[1]);
    EXPECT_EQ(line.StartElement, nullptr);
    EXPECT_EQ(line.Id, 2);
}

// 450 (the UTF-8 form of 430) is this program's own; 440 to 449 and from 460 on are newer.
TEST(ChartVersions, NewerVersionsWarnFromVersion440Except450)
{
    const struct
    {
        qint32 version;
        const char *warning; // the version digits of the warning, none when it opens quietly
    } cases[] = {{430, nullptr}, {439, nullptr}, {440, "4.4.0"}, {449, "4.4.9"},
                 {450, nullptr}, {459, nullptr}, {460, "4.6.0"}, {512, "5.1.2"}};
    for (const auto &c : cases) {
        TestEnv t;
        ChartDocument doc;
        // A warning alone does not fail the read.
        ASSERT_EQ(ReadChart(HeaderBytes(c.version, 0).data, doc, t).Status, ReadOk);
        ASSERT_EQ(t.presenter.shown.size(), c.warning ? 1u : 0u) << c.version;
        if (c.warning) {
            const QString digits = QLatin1String(c.warning);
            EXPECT_EQ(t.presenter.shown[0].text,
                      QStringLiteral("You are about to open a V") + digits
                          + QStringLiteral(" file.\r\nThis file may not open properly using "
                                           "Kinsheet V4.3.0."));
            EXPECT_EQ(t.presenter.shown[0].buttons, BtnOk | BtnCancel);
        }
    }
    // Cancelling the warning gives ReadError, and the Cancelled flag tells this from a damaged
    // stream.
    TestEnv t;
    t.presenter.answers = {ResultCancel};
    ChartDocument doc;
    const ChartReadResult r = ReadChart(HeaderBytes(440, 0).data, doc, t);
    EXPECT_EQ(r.Status, ReadError);
    EXPECT_TRUE(r.Cancelled);
}

TEST(ChartVersions, ForeignFilesAreToldApart)
{
    // The explicit length is needed because the second byte is zero, where a plain C string would
    // end: 2 + 17 + 12 = 31 bytes.
    QByteArray firstGeneration("\x05\x00##Kinsheet_Data##and the rest", 31);
    // Read as a little-endian 32-bit length, the first four bytes give 2147483647, far more than
    // the data holds.
    QByteArray hugeLength("\xff\xff\xff\x7f not a chart at all", 22);
    Bytes wrongMarker;
    // As long as the real marker, 18 characters, so the length alone cannot tell them apart.
    wrongMarker.str("##Something_Else##").i32(430);
    Bytes shortWrong;
    shortWrong.str("abc");
    const struct
    {
        QByteArray bytes;
        int status;
    } cases[] = {
        {firstGeneration, ReadFirstGeneration},
        {hugeLength, ReadNotAChart},
        {QByteArray("\xfe\xff\xff\xff negative length field", 26), ReadNotAChart},
        {QByteArray("\x01\x00", 2), ReadNotAChart},
        {QByteArray(), ReadNotAChart},
        {wrongMarker.data, ReadNotAChart},
        {shortWrong.data, ReadError},
    };
    for (const auto &c : cases) {
        TestEnv t;
        ChartDocument doc;
        EXPECT_EQ(ReadChart(c.bytes, doc, t).Status, c.status) << c.bytes.toHex().toStdString();
    }
}

TEST(ChartVersions, UnknownIdsLeaveJoinsWithoutALineAndEndsFree)
{
    TestEnv t;
    Bytes b = HeaderBytes(430, 2);
    b.i8(0).i32(1).i32(0xFFFFFF).i8(0).i32(0xFFFFFF).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    b.i32(0).i32(0).i32(10).i32(10).i32(1).i32(99).i8(1).i8(0); // joined to line 99
    b.i8(1).i32(2).i32(0xFFFFFF).i8(0).i32(0xFFFFFF).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    // After the bounds, no joins and the points (0,0) and (50,50), the line names element 55 at
    // its start, also absent, and 0 for none at its end.
    b.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(50).i32(50).i32(55).i32(0);
    ChartDocument doc;
    ASSERT_EQ(ReadChart(b.data, doc, t).Status, ReadOk);
    // The join stays in the list with a null Line, so code that walks Joins must check for null.
    ASSERT_EQ(doc.Elements()[0]->Joins.size(), 1u);
    EXPECT_EQ(doc.Elements()[0]->Joins[0].Line, nullptr);
    EXPECT_EQ(static_cast<const TChartLine &>(*doc.Elements()[1]).StartElement, nullptr);
}
