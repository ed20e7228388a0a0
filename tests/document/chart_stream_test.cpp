// Writing and reading chart streams and files in the current version.
#include "document/chart_arc.h"
#include "document/chart_file.h"
#include "document/chart_image.h"
#include "document/chart_json.h"
#include "document/joins.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// A chart with every element class, a group, joins and non-default fields everywhere.
void BuildRichChart(ChartDocument &doc)
{
    // Sets up the chart that several tests share. A change to any stored value here also changes
    // the bytes compared with rich-chart-430.ksc, so that file would have to change with it.
    doc.Settings.LeftMargin = 100;
    doc.Settings.FooterText = QStringLiteral("Révision");
    doc.Settings.IncludePageNumbers = false;
    doc.Settings.PaperIndex = 9;
    doc.Settings.PaperName = QStringLiteral("Letter 8.5x11in");
    doc.Settings.PaperWidth = 2159;
    doc.Settings.PaperHeight = 2794;
    doc.Settings.Portrait = false;
    doc.Settings.ImageFolder = QStringLiteral("C:\\Pictures\\Family");
    doc.Settings.GridX = 15;
    doc.Settings.SelPageLeft = 0;
    doc.Settings.SelPageRight = 2;
    doc.DatabaseLinks().push_back({QStringLiteral("/home/x/family.fdb"), 1, true});

    // The elements end up in the order box, group, arc, line. Tests reach the group as
    // Elements()[1], the picture as its Members[1], and expect four elements at the top level.
    TChartShape *box = AddBox(doc, 10, 20, 120, 60);
    box->ShapeKind = TChartShape::RoundRectangle;
    box->Brush = {0x00336699, BrushCross};
    box->FillColour = 0x00336699;
    box->Pen = {PenDashDot, 2, 0x000000FF};

    auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
    auto text = std::make_unique<TChartText>(doc.CreateId(0));
    text->Text = QStringLiteral("Anna Müller\r\nb. 1 Jan 1900");
    text->Lines = {QStringLiteral("Anna Müller"), QStringLiteral("b. 1 Jan 1900")};
    text->Alignment = TChartText::AlignCentre;
    text->WordWrap = true;
    text->Left = 200, text->Top = 40, text->Width = 90, text->Height = 30;
    text->TextWidth = 88;
    text->Rotation = 900;
    text->TextOffset = {0, 30};
    text->Corners[0] = {0, 30};
    text->Corners[1] = {0, 0};
    text->Corners[2] = {30, 30};
    text->Corners[3] = {30, 0};
    text->Font.Name = QStringLiteral("Liberation Serif");
    text->Font.Style = FontBold | FontItalic;
    text->Font.setSize(12);
    text->Font.FontColour = 0x00112233;
    text->Font.Pitch = 1;
    text->Link = {0, QStringLiteral("tblIR"), 42, QStringLiteral("<GivenName> <Surname>"), false};
    auto image = std::make_unique<TChartImage>(doc.CreateId(0));
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    // One odd pixel in the last column and row lets a reader tell a picture restored pixel by
    // pixel from a plain or flipped one.
    picture.setPixelColor(2, 1, QColor(200, 100, 50));
    image->setPictureImage(picture);
    image->PictureFile = QStringLiteral("/pics/anna.jpg");
    image->Left = 300, image->Top = 40, image->Width = 3, image->Height = 2;
    // The moves leave text and image null, so every field must be set before this point. The
    // bounds are recalculated once both members are in.
    group->AddMember(std::move(text));
    group->AddMember(std::move(image));
    group->RecalcBounds();
    doc.AddElement(std::move(group));

    auto arc = std::make_unique<TChartArc>(doc.CreateId(0));
    arc->StartPoint = {150, 100};
    arc->EndPoint = {100, 50};
    arc->ArcBounds = {50, 50, 150, 150};
    arc->Pen = {PenSolid, 3, 0x00FF0000};
    arc->Changed(ElementContext());
    doc.AddElement(std::move(arc));
    // The document owns the group now and the unique_ptr is empty, so the pointer for the join is
    // taken from the element list, where the group is second.
    TChartElement *groupRaw = doc.Elements()[1].get();
    // The line starts in the middle of the box's bottom edge: 10 + 120 / 2 = 70 and 20 + 60 = 80.
    // It ends at the top edge of the group's text, 200 + 90 / 2 = 245, but is joined to the group
    // itself.
    AddLine(doc, {70, 80}, {245, 40}, box, groupRaw);
}

QJsonObject json(const ChartDocument &doc)
{
    // Both sides of a comparison get the same version argument, so a difference can come only from
    // the charts.
    return ChartToJson(doc, ChartStreamVersion);
}

} // namespace

TEST(ChartStream, RoundTripKeepsEveryFieldOfEveryClass)
{
    TestEnv t;
    ChartDocument doc;
    BuildRichChart(doc);
    const QByteArray bytes = WriteChart(doc, t);
    ChartDocument back;
    const ChartReadResult r = ReadChart(bytes, back, t);
    ASSERT_EQ(r.Status, ReadOk) << r.ErrorText.toStdString();
    EXPECT_TRUE(t.presenter.shown.empty());
    EXPECT_EQ(back.Settings, doc.Settings);
    // Comparing the JSON as text covers the whole element tree in one check, and a failure prints
    // both versions.
    EXPECT_EQ(QJsonDocument(json(back)).toJson().toStdString(),
              QJsonDocument(json(doc)).toJson().toStdString());
    // Writing what was read gives the same bytes.
    EXPECT_EQ(WriteChart(back, t), bytes);
    // The casts are unchecked and rely on the order in which BuildRichChart adds the group and its
    // members.
    auto &image = static_cast<TChartImage &>(*static_cast<TChartGroup &>(*back.Elements()[1]).Members[1]);
    EXPECT_EQ(image.pictureImage().pixelColor(2, 1), QColor(200, 100, 50));
}

// Every string of this chart fits Windows-1252, so it is written byte for byte as the program
// always wrote it (the file holds those bytes).
TEST(ChartStream, Windows1252ChartKeepsTheBytesOfVersion430)
{
    TestEnv t;
    ChartDocument doc;
    BuildRichChart(doc);
    // These characters have codes from 0x80 to 0x9F in Windows-1252 but lie above U+00FF in
    // Unicode, the euro sign being 0x80 and U+20AC. An encoder that wrote Latin-1 instead would
    // lose them, and the comparison would fail.
    doc.Settings.PageNumberText
        = QStringLiteral("\u20ac \u201e\u0152uvre\u201c \u2013 \u017dofia \u0178");
    const QByteArray bytes = WriteChart(doc, t);
    // The folder comes from the environment, so the test needs KINSHEET_TEST_DATA to be set; the
    // assertion below stops it when the file cannot be opened.
    QFile known(QDir(qEnvironmentVariable("KINSHEET_TEST_DATA"))
                    .filePath(QStringLiteral("rich-chart-430.ksc")));
    ASSERT_TRUE(known.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, known.readAll());
}

TEST(ChartStream, EmptyChartKeepsItsSettings)
{
    TestEnv t;
    ChartDocument doc;
    doc.Settings.FooterText = QStringLiteral("Draft");
    doc.Settings.GridY = 7;
    ChartDocument back;
    ASSERT_EQ(ReadChart(WriteChart(doc, t), back, t).Status, ReadOk);
    EXPECT_TRUE(back.Elements().empty());
    EXPECT_EQ(back.Settings, doc.Settings);
}

TEST(ChartStream, OpeningRenumbersDepthFirstAndKeepsTheJoins)
{
    TestEnv t;
    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 10, 10);
    // The ids 50, 40, 7 and 30 are neither ascending nor dense, so ids kept from the stream would
    // differ from the 1 to 4 expected below. The box gets its id before the line is joined to it.
    box->Id = 50;
    auto group = std::make_unique<TChartGroup>(40);
    auto inner = std::make_unique<TChartShape>(7);
    // The raw pointer stays valid after the move, because only ownership passes to the group and
    // then to the document.
    TChartShape *innerRaw = inner.get();
    group->AddMember(std::move(inner));
    group->RecalcBounds();
    doc.AddElement(std::move(group));
    TChartLine *line = AddLine(doc, {5, 10}, {5, 100}, box, innerRaw);
    line->Id = 30;
    ChartDocument back;
    ASSERT_EQ(ReadChart(WriteChart(doc, t), back, t).Status, ReadOk);
    const ElementList &e = back.Elements();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->Id, 1);
    EXPECT_EQ(e[1]->Id, 2);
    auto &g = static_cast<TChartGroup &>(*e[1]);
    EXPECT_EQ(g.Members[0]->Id, 3);
    EXPECT_EQ(g.Members[0]->Group, &g);
    EXPECT_EQ(e[2]->Id, 4);
    EXPECT_EQ(back.NextElementId, 5);
    auto &backLine = static_cast<TChartLine &>(*e[2]);
    // A join is held at both ends: the line points to its elements, and each element lists the
    // line in Joins. Reading must rebuild both sides, also for an end inside a group.
    EXPECT_EQ(backLine.StartElement, e[0].get());
    EXPECT_EQ(backLine.EndElement, g.Members[0].get());
    ASSERT_EQ(e[0]->Joins.size(), 1u);
    EXPECT_EQ(e[0]->Joins[0].Line, &backLine);
}

TEST(ChartStream, MergeRaisesEveryIdAndKeepsJoinsAmongThePasted)
{
    TestEnv t;
    ChartDocument source;
    TChartShape *box = AddBox(source, 0, 0, 10, 10);
    AddLine(source, {5, 10}, {5, 50}, box, nullptr);
    ElementList pasted;
    qint32 next = 100;
    const ChartReadResult r = ReadChartStream(WriteChart(source, t), pasted, true, next, t.env);
    ASSERT_EQ(r.Status, ReadOk);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->Id, 101);
    EXPECT_EQ(pasted[1]->Id, 102);
    EXPECT_EQ(next, 103);
    auto &line = static_cast<TChartLine &>(*pasted[1]);
    // The id held in the line must rise with the box's own id, or the join would point at an
    // element of the chart being pasted into.
    EXPECT_EQ(line.StartElementId, 101);
    EXPECT_EQ(line.StartElement, pasted[0].get());
    // The end that was never joined stays null and is not tied to some other element.
    EXPECT_EQ(line.EndElement, nullptr);
}

TEST(ChartStream, SelectionStreamHoldsTheSelectionAndOnlyItsInnerJoins)
{
    TestEnv t;
    ChartDocument doc;
    doc.DatabaseLinks().push_back({QStringLiteral("a.fdb"), 9, true});
    TChartShape *a = AddBox(doc, 0, 0, 10, 10);
    TChartShape *b = AddBox(doc, 100, 0, 10, 10);
    TChartLine *ab = AddLine(doc, {10, 5}, {100, 5}, a, b);
    // The order of these calls matters, since the stream follows the selection and not the
    // document, where the order is a, b, line.
    b->Select(t.ctx, false);
    ab->Select(t.ctx, false);
    a->Select(t.ctx, true); // the line stays selected as a whole
    QByteArray bytes;
    ASSERT_TRUE(WriteChartStream(bytes, doc, &t.selection, true, t.env));
    ElementList read;
    qint32 next = 1;
    ChartReadResult r = ReadChartStream(bytes, read, true, next, t.env);
    ASSERT_EQ(r.Status, ReadOk);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->Left, 100); // selection order: b, line, a
    ASSERT_EQ(r.Links.size(), 1u);
    // The path of the link travels with the selection, but its count of 9 is written as 0.
    EXPECT_EQ(r.Links[0].LinkCount, 0);
    auto &line = static_cast<TChartLine &>(*read[1]);
    // The line is read before its start element, which comes last in the stream, so joins must
    // also work for an element that follows its line.
    EXPECT_EQ(line.StartElement, read[2].get());
    EXPECT_EQ(line.EndElement, read[0].get());

    // Copying a box whose line is not selected as a whole leaves that join behind.
    t.selection.DeselectAll();
    // Only the box is selected now. Its join to the line still exists in the document but must not
    // reach the stream, where it would name a line that is absent.
    a->Select(t.ctx, true);
    ASSERT_TRUE(WriteChartStream(bytes, doc, &t.selection, true, t.env));
    ElementList alone;
    ASSERT_EQ(ReadChartStream(bytes, alone, true, next, t.env).Status, ReadOk);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(alone[0]->Joins.empty());
}

TEST(ChartStream, FileFromAnotherResolutionIsRescaledWithAMessage)
{
    TestEnv t;
    ChartDocument doc;
    // The sizes are chosen for a factor of 96 / 120 = 0.8 and cover both directions of rounding:
    // 100 becomes 80, 13 becomes 10.4 and then 10, and 51 becomes 40.8 and then 41.
    AddBox(doc, 100, 50, 25, 13);
    TChartText *text = AddText(doc, QStringLiteral("x"), 10, 10);
    text->TextWidth = 51;
    text->Corners[3] = {51, 21};
    QByteArray bytes = WriteChart(doc, t);
    // The resolution stands after marker, version, reserved byte and the empty link list.
    const qsizetype dpiAt = 4 + 18 + 4 + 1 + 4;
    // The two 32-bit values stand at offsets 31 and 35. A database link in this chart would push
    // them further back, and the patch would then overwrite other data.
    qToLittleEndian<qint32>(120, bytes.data() + dpiAt);
    qToLittleEndian<qint32>(120, bytes.data() + dpiAt + 4);
    ChartDocument back;
    ASSERT_EQ(ReadChart(bytes, back, t).Status, ReadOk);
    // One message covers the whole file, however many elements are rescaled.
    ASSERT_EQ(t.presenter.shown.size(), 1u);
    EXPECT_EQ(t.presenter.shown[0].text,
              QStringLiteral("This file was created on a PC with a different screen resolution."));
    EXPECT_TRUE(t.presenter.shown[0].why.contains(QStringLiteral("was 120x120 dpi which")));
    const TChartElement &box = *back.Elements()[0];
    EXPECT_EQ(box.Left, 80);
    EXPECT_EQ(box.Top, 40);
    EXPECT_EQ(box.Width, 20);
    EXPECT_EQ(box.Height, 10); // 10.4
    const auto &t2 = static_cast<const TChartText &>(*back.Elements()[1]);
    EXPECT_EQ(t2.TextWidth, 41); // 40.8
    EXPECT_EQ(t2.Corners[3], (TPoint{41, 17})); // 16.8
}

TEST(BmpExtent, ComesFromTheHeadersAndIsCheckedAgainstTheStream)
{
    // The file header takes 14 bytes and the info header 40, then come 5 * 3 pixels of 4 bytes:
    // 114 in all. One byte fewer gives -1, while bytes after the picture are not counted.
    const QByteArray bmp = EncodeBmp(QImage(5, 3, QImage::Format_ARGB32));
    EXPECT_EQ(BmpExtent(bmp.constData(), bmp.size()), 54 + 5 * 3 * 4);
    EXPECT_EQ(BmpExtent(bmp.constData(), bmp.size() - 1), -1);
    QByteArray trailing = bmp + QByteArray("tail");
    EXPECT_EQ(BmpExtent(trailing.constData(), trailing.size()), bmp.size());

    // An 8-bit picture with an image size of 0: 256 palette entries and padded rows.
    Bytes b;
    // The size and offset fields of the file header are left at 0, so the extent has to be worked
    // out from the header that follows.
    b.i8('B').i8('M').i32(0).i32(0).i32(0);
    // A colour count of 0 at 8 bits means the full palette, 256 * 4 = 1024 bytes. Each row of 3
    // pixels is padded to 4 bytes, so two rows take 8, and the total is 1086.
    b.i32(40).i32(3).i32(2).i16(1).i16(8).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    b.raw(QByteArray(256 * 4 + 2 * 4, '\0'));
    EXPECT_EQ(BmpExtent(b.data.constData(), b.data.size()), 14 + 40 + 1024 + 8);
    // The old 12-byte header with 3-byte palette entries.
    Bytes core;
    core.i8('B').i8('M').i32(0).i32(0).i32(0);
    // In this header width and height have only 16 bits. One bit per pixel gives 2 palette entries
    // of 3 bytes, and each row of 2 pixels fills one byte padded to 4: 14 + 12 + 6 + 8 = 40.
    core.i32(12).i16(2).i16(2).i16(1).i16(1);
    core.raw(QByteArray(2 * 3 + 2 * 4, '\0'));
    EXPECT_EQ(BmpExtent(core.data.constData(), core.data.size()), 14 + 12 + 6 + 8);
}

class ChartFiles : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so folder, messages and busy counters start
    // fresh, and checks such as "one message shown" or "one file in the folder" hold in any test
    // order.
    QTemporaryDir dir;
    TestEnv t;
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(ChartFiles, SaveAndOpenAFile)
{
    ChartDocument doc;
    BuildRichChart(doc);
    ASSERT_TRUE(SaveChart(path("a.ksc"), doc, t.env));
    EXPECT_EQ(t.busy.message, QStringLiteral("Saving chart"));
    // Each begun progress display must also be ended, or the user would be left with a busy state
    // after the save.
    EXPECT_EQ(t.busy.begun, t.busy.ended);
    ChartDocument back;
    // The target starts with an element and an undo state of its own, so the counts below show
    // that opening replaces a chart and does not add to it.
    AddBox(back, 1, 1, 1, 1);
    back.History().TakeSnapshot(back.NextElementId, QStringLiteral("add"), {});
    EXPECT_EQ(OpenChart(path("a.ksc"), back, t.env), OpenOk);
    EXPECT_EQ(back.Elements().size(), 4u);
    EXPECT_EQ(back.History().States().size(), 1u); // the old chart and its undo states are gone
    EXPECT_TRUE(back.DatabaseLinks()[0].Active);
    EXPECT_EQ(t.busy.message, QStringLiteral("Opening chart"));
    // No temporary file is left beside the chart.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ksc")});
}

namespace {
// An element that cannot be written, to make a save fail half way.
class UnwritableElement final : public TChart2D
{
public:
    // SaveToStream reports failure without writing anything. Clone yields no copy, so this element
    // suits only tests that do not clone it.
    UnwritableElement() : TChart2D(ShapeType, 1) { }
    bool SaveToStream(ChartWriter &, bool) const override { return false; }
    std::unique_ptr<TChartElement> Clone(CloneXRefList *) const override { return nullptr; }
};
} // namespace

TEST_F(ChartFiles, FailedSaveKeepsThePreviousFile)
{
    ChartDocument doc;
    AddBox(doc, 1, 2, 3, 4);
    ASSERT_TRUE(SaveChart(path("keep.ksc"), doc, t.env));
    QFile f(path("keep.ksc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // The same QFile object is opened again after the failed save, and open fails on a file that
    // is already open.
    f.close();

    // The element goes in after the box, so the save fails only once part of the new stream has
    // been produced.
    doc.AddElement(std::make_unique<UnwritableElement>());
    QString error;
    EXPECT_FALSE(SaveChart(path("keep.ksc"), doc, t.env, &error));
    // The caller gets the bare reason, while the message shown puts "Could not save file." before
    // it and names the path in its explanation.
    EXPECT_EQ(error, QStringLiteral("Stream write error"));
    ASSERT_EQ(t.presenter.shown.size(), 1u);
    EXPECT_EQ(t.presenter.shown[0].text, QStringLiteral("Could not save file.\r\nStream write error"));
    EXPECT_TRUE(t.presenter.shown[0].why.contains(path("keep.ksc")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.ksc")});

    // A folder that does not exist makes the save return false; it is not expected to be created.
    EXPECT_FALSE(SaveChart(path("missing/folder/x.ksc"), doc, t.env));
}

TEST_F(ChartFiles, FailedOpenLeavesTheOpenChartAsItWas)
{
    ChartDocument doc;
    BuildRichChart(doc);
    // Opening a chart sets this counter anew: the six elements of the rich chart, members
    // included, would leave it at 7. The odd value 77 therefore shows whether a failed open
    // touched it.
    doc.NextElementId = 77;
    const QJsonObject before = json(doc);
    QFile bad(path("bad.ksc"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(HeaderBytes(430, 5).data); // promises five elements, holds none
    bad.close();
    EXPECT_EQ(OpenChart(path("bad.ksc"), doc, t.env), OpenFailed);
    ASSERT_EQ(t.presenter.shown.size(), 1u);
    EXPECT_EQ(t.presenter.shown[0].text, QStringLiteral("Could not open file.\r\nStream read error"));
    // The elements are compared as well as the counter, since a reader that cleared the chart
    // before the stream proved readable would lose the user's work.
    EXPECT_EQ(json(doc), before);
    EXPECT_EQ(doc.NextElementId, 77);

    // A missing file fails in the same way as a damaged one and also leaves the chart alone.
    EXPECT_EQ(OpenChart(path("nothing-here.ksc"), doc, t.env), OpenFailed);
    EXPECT_EQ(json(doc), before);
}

TEST_F(ChartFiles, AbortingTheOpenIsACancellationWithoutAMessage)
{
    ChartDocument doc;
    BuildRichChart(doc);
    ASSERT_TRUE(SaveChart(path("a.ksc"), doc, t.env));
    ChartDocument other;
    // Set only after the save, which reports to the same busy monitor and could otherwise be
    // aborted itself.
    t.busy.abortAt = 1;
    // A cancelled open has its own result, apart from OpenFailed, because the user's own choice
    // needs no error message. The target chart stays empty, without elements from a partial read.
    EXPECT_EQ(OpenChart(path("a.ksc"), other, t.env), OpenCancelled);
    EXPECT_TRUE(other.Elements().empty());
    EXPECT_TRUE(t.presenter.shown.empty());
}
