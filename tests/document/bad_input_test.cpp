// Damaged, truncated and hostile streams end as read errors and never touch the open chart.
#include "document/chart_image.h"
#include "document/chart_json.h"
#include "document/joins.h"
#include "support/test_support.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Puts one element of several kinds into a chart and joins a line from the box to the group, so
// cutting or damaging the returned bytes can hit element records, a nested member, picture data
// and join references alike.
QByteArray SmallChart(TestEnv &t)
{
    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 40, 20);
    AddText(doc, QStringLiteral("Name\r\nb. 1900"), 0, 30);
    auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
    auto image = std::make_unique<TChartImage>(doc.CreateId(0));
    image->setPictureImage(QImage(2, 2, QImage::Format_ARGB32));
    group->AddMember(std::move(image));
    group->RecalcBounds();
    // The unique_ptr is empty after the move, so the line below has to use the raw pointer that
    // AddElement returns.
    TChartElement *g = doc.AddElement(std::move(group));
    AddLine(doc, {20, 20}, {20, 60}, box, g);
    return WriteChart(doc, t);
}

// Reads into a throwaway list with a fresh environment, so messages or state from one attempt
// cannot leak into the next. Just the status comes back; the elements are freed on return.
int ReadStatus(const QByteArray &bytes)
{
    TestEnv t;
    ElementList read;
    qint32 next = 1;
    return ReadChartStream(bytes, read, false, next, t.env).Status;
}

} // namespace

TEST(BadInput, EveryTruncationIsAReadErrorOrNotAChart)
{
    TestEnv t;
    const QByteArray full = SmallChart(t);
    // The intact stream has to read first, otherwise the loop below would pass for a chart that
    // could not be read at all.
    ASSERT_EQ(ReadStatus(full), ReadOk);
    for (qsizetype n = 0; n < full.size(); ++n) {
        const int status = ReadStatus(full.left(n));
        // 22 is the 4-byte string length plus the 18 characters of the marker. At n = 22 the
        // marker is whole and the version is missing, so from there on the stream counts as a
        // broken chart.
        if (n < 22) // the marker itself is cut
            EXPECT_TRUE(status == ReadNotAChart || status == ReadError) << n;
        else
            EXPECT_EQ(status, ReadError) << n;
    }
}

TEST(BadInput, RandomDamageNeverCrashesAndKeepsReferencesSound)
{
    TestEnv t;
    const QByteArray full = SmallChart(t);
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    QRandomGenerator rng(20261220);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = full;
        // bounded(6) yields 0 to 5, giving one to six overwritten bytes. Two writes may hit the
        // same place or store the value already there.
        const int flips = 1 + int(rng.bounded(6));
        for (int i = 0; i < flips; ++i)
            bytes[qsizetype(rng.bounded(quint32(bytes.size())))] = char(rng.bounded(256));
        TestEnv env;
        ChartDocument doc;
        // A changed byte may still form a valid stream, for example in a coordinate. Those rounds
        // go on to the checks below; the others end here.
        if (ReadChart(bytes, doc, env).Status != ReadOk)
            continue;
        // Whatever was read must survive being written, cloned and freed element by element.
        WriteChart(doc, env);
        doc.History().TakeSnapshot(doc.NextElementId, QStringLiteral("x"), {});
        // Deleting from the front takes the box away while the line joined to it still exists,
        // which would expose a reference left pointing at freed memory.
        while (!doc.Elements().empty())
            doc.DeleteElement(doc.Elements().front().get());
    }
}

TEST(BadInput, AbsurdLengthsAndCountsFailWithoutAllocating)
{
    // A text whose string claims 2 GB.
    Bytes text = HeaderBytes(430, 1);
    // Tag 2 makes this a text with id 1, and the zeros fill brush, fill and pen. The next line
    // gives position, size and an empty join list, then the string length with no characters
    // behind it.
    text.i8(2).i32(1).i32(0).i8(0).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    text.i32(0).i32(0).i32(10).i32(10).i32(0).i32(0x7FFFFFFF);
    // 2^31 - 1 elements.
    Bytes many = HeaderBytes(430, 0x7FFFFFFF);
    // A group claiming 2^31 - 1 members and a text claiming as many lines.
    Bytes members = HeaderBytes(430, 1);
    members.i8(3).i32(1).i32(0).i8(1).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    members.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0x7FFFFFFF);
    Bytes lines = HeaderBytes(430, 1);
    lines.i8(2).i32(1).i32(0).i8(0).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    lines.i32(0).i32(0).i32(10).i32(10).i32(0).i32(0).i32(0x7FFFFFFF);
    // A picture whose header claims a 60000 x 60000 image.
    Bytes picture = HeaderBytes(430, 1);
    picture.i8(4).i32(1).i32(0).i8(0).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    picture.i32(0).i32(0).i32(10).i32(10).i32(0).str("");
    // The pixels alone would take 60000 * 60000 * 4 = 14,400,000,000 bytes, more than 32-bit
    // arithmetic can hold. The six zeros on the next line complete the 40-byte header, and no
    // pixel data follows.
    picture.i8('B').i8('M').i32(0).i32(0).i32(54).i32(40).i32(60000).i32(60000).i16(1).i16(32);
    picture.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    // Negative link count, zero resolution.
    Bytes links;
    // Spelled out by hand because the link count, here -5, sits inside the part that HeaderBytes
    // writes.
    links.str("##Kinsheet2_Data##").i32(430).i8(0).i32(-5);
    Bytes zeroDpi = HeaderBytes(430, 0, 0);
    for (const Bytes *b : {&text, &many, &members, &lines, &picture, &links, &zeroDpi})
        EXPECT_EQ(ReadStatus(b->data), ReadError);
}

TEST(BadInput, DeeplyNestedGroupsAreRefused)
{
    const int depth = 100000;
    Bytes b = HeaderBytes(430, 1);
    for (int i = 0; i < depth; ++i) {
        b.i8(3).i32(i + 1).i32(0).i8(1).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
        // Each group holds one member, the next group, and the innermost holds none. The stream is
        // therefore complete, and its depth is the one reason left to refuse it.
        b.i32(0).i32(0).i32(0).i32(0).i32(0).i32(i + 1 < depth ? 1 : 0);
    }
    EXPECT_EQ(ReadStatus(b.data), ReadError);

    // Nesting within the limit reads.
    Bytes ok = HeaderBytes(430, 1);
    // Exactly MaxGroupNesting levels must still read, so the limit is inclusive.
    for (int i = 0; i < MaxGroupNesting; ++i) {
        ok.i8(3).i32(i + 1).i32(0).i8(1).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
        ok.i32(0).i32(0).i32(0).i32(0).i32(0).i32(i + 1 < MaxGroupNesting ? 1 : 0);
    }
    EXPECT_EQ(ReadStatus(ok.data), ReadOk);
}

TEST(BadInput, OneSidedOrMistypedJoinsAreDropped)
{
    TestEnv t;
    Bytes b = HeaderBytes(430, 3);
    // 1: a box holding a join to element 2, which is a text, and to line 3's end it does not own.
    b.i8(0).i32(1).i32(0).i8(0).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    // After the 10 x 10 bounds comes a join count of 2, then two pairs of line id and flag byte:
    // (2, 1) and (3, 0).
    b.i32(0).i32(0).i32(10).i32(10).i32(2).i32(2).i8(1).i32(3).i8(0).i8(0);
    // 2: a text.
    b.i8(2).i32(2).i32(0).i8(0).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    b.i32(0).i32(0).i32(10).i32(10).i32(0).str("t").i32(0).i8(0).i8(0).i32(0).i16(0);
    // Ten integers cover the text offset and the four corners, two coordinates apiece.
    for (int i = 0; i < 10; ++i)
        b.i32(0);
    b.i8(1).i32(0).i8(0).i32(-11).i32(8).i8(0).str("Arial").i32(-1).str("").i32(0).str("").i8(1);
    // 3: a line whose start names the text, which holds no join for it.
    b.i8(1).i32(3).i32(0).i8(0).i32(0).i8(0).i8(0).i8(0).i8(0).i32(0).i32(0);
    // Bounds and join count are zero, the line runs from (0, 0) to (9, 9), its start names element
    // 2, and 0 as the end id means no join.
    b.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(9).i32(9).i32(2).i32(0);
    ChartDocument doc;
    ASSERT_EQ(ReadChart(b.data, doc, t).Status, ReadOk);
    TChartElement *box = doc.Elements()[0].get();
    auto *line = static_cast<TChartLine *>(doc.Elements()[2].get());
    // Passes whether the reader removes a bad join or keeps it with a null Line; what matters is
    // that no join points at an element.
    for (const TJoin &j : box->Joins)
        EXPECT_EQ(j.Line, nullptr);
    EXPECT_EQ(line->StartElement, nullptr);
    EXPECT_EQ(line->EndElement, nullptr);
    doc.DeleteElement(doc.Elements()[1].get());
    doc.DeleteElement(box);
}

TEST(BadInput, IdsThatWouldOverflowWhenPastedAreAReadError)
{
    TestEnv t;
    ChartDocument doc;
    // This id fits in 32 bits with 647 to spare. Raising it by the 1000000 below gives 2148483000,
    // past the maximum of 2147483647.
    AddBox(doc, 0, 0, 1, 1)->Id = 2147483000;
    ElementList read;
    qint32 next = 1000000;
    EXPECT_EQ(ReadChartStream(WriteChart(doc, t), read, true, next, t.env).Status, ReadError);
    EXPECT_TRUE(read.empty());
    // A failed merge must leave the caller's id counter alone as well as the list.
    EXPECT_EQ(next, 1000000);
}
