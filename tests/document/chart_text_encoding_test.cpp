// How the text of a chart is stored: Windows-1252 in version 430 while every string fits it,
// otherwise UTF-8 in version 450, which older readers still walk through.
#include "document/chart_file.h"
#include "document/chart_image.h"
#include "document/chart_json.h"
#include "document/joins.h"
#include "support/test_support.h"

#include <QJsonDocument>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// The version stands after the marker's length and its 18 bytes.
constexpr qsizetype kVersionAt = 4 + 18;

qint32 versionOf(const QByteArray &stream)
{
    return qFromLittleEndian<qint32>(stream.constData() + kVersionAt);
}

std::string jsonText(const ChartDocument &doc)
{
    return QJsonDocument(ChartToJson(doc, 0)).toJson().toStdString();
}

TChartText &firstText(ChartDocument &doc)
{
    return static_cast<TChartText &>(*doc.Elements()[1]);
}

TChartGroup &group(ChartDocument &doc)
{
    return static_cast<TChartGroup &>(*doc.Elements()[2]);
}

// A chart of Windows-1252 text with a text, a group holding a text and a picture, and a link.
void BuildPlainChart(ChartDocument &doc)
{
    doc.DatabaseLinks().push_back({QStringLiteral("/data/family.fdb"), 1, true});
    AddBox(doc, 0, 0, 10, 10);
    AddText(doc, QStringLiteral("Zo\u00eb M\u00fcller"), 0, 20);
    auto g = std::make_unique<TChartGroup>(doc.CreateId(0));
    auto inner = std::make_unique<TChartText>(doc.CreateId(0));
    inner->Text = QStringLiteral("Carl");
    inner->Lines = {QStringLiteral("Carl")};
    inner->Width = inner->Height = inner->TextWidth = 20;
    inner->ResetCorners();
    auto image = std::make_unique<TChartImage>(doc.CreateId(0));
    image->setPictureImage(QImage(1, 1, QImage::Format_ARGB32));
    image->Width = image->Height = 1;
    g->AddMember(std::move(inner));
    g->AddMember(std::move(image));
    g->RecalcBounds();
    doc.AddElement(std::move(g));
}

} // namespace

TEST(ChartTextEncoding, ChartBeyondWin1252IsSavedAs450AndOpensWhole)
{
    QTemporaryDir dir;
    TestEnv t;
    ChartDocument doc;
    BuildChartBeyondWin1252(doc);
    const QString file = dir.filePath(QStringLiteral("names.ksc"));
    ASSERT_TRUE(SaveChart(file, doc, t.env));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(versionOf(bytes), 450);
    // Each string is UTF-8 after a length that counts its bytes.
    const QByteArray text = (NamesBeyondWin1252()[3] + QStringLiteral("\r\nb. 1900")).toUtf8();
    const qsizetype at = bytes.indexOf(text);
    ASSERT_GE(at, 4);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + at - 4), text.size());

    ChartDocument back;
    EXPECT_EQ(OpenChart(file, back, t.env), OpenOk);
    EXPECT_TRUE(t.presenter.shown.empty()); // no newer-version question
    EXPECT_EQ(back.Settings, doc.Settings);
    EXPECT_EQ(back.DatabaseLinks()[0].Path, doc.DatabaseLinks()[0].Path);
    EXPECT_EQ(jsonText(back), jsonText(doc));
    EXPECT_EQ(WriteChart(back, t), bytes);
}

// One character beyond Windows-1252 anywhere in the chart makes the whole stream 450, and it
// reads back; the same place with Windows-1252 text keeps the stream at 430.
TEST(ChartTextEncoding, EveryStringOfTheChartDecidesTheVersion)
{
    using Put = std::function<void(ChartDocument &, const QString &)>;
    const struct
    {
        const char *place;
        Put put;
    } places[] = {
        {"footer", [](ChartDocument &d, const QString &s) { d.Settings.FooterText = s; }},
        {"page number text",
         [](ChartDocument &d, const QString &s) { d.Settings.PageNumberText = s; }},
        {"image folder", [](ChartDocument &d, const QString &s) { d.Settings.ImageFolder = s; }},
        {"database link",
         [](ChartDocument &d, const QString &s) { d.DatabaseLinks()[0].Path = s; }},
        {"text", [](ChartDocument &d, const QString &s) { firstText(d).Text = s; }},
        {"display line", [](ChartDocument &d, const QString &s) { firstText(d).Lines[0] = s; }},
        {"font face", [](ChartDocument &d, const QString &s) { firstText(d).Font.Name = s; }},
        {"table name", [](ChartDocument &d, const QString &s) { firstText(d).Link.TableName = s; }},
        {"template",
         [](ChartDocument &d, const QString &s) { firstText(d).Link.ImportFormat = s; }},
        {"text in a group",
         [](ChartDocument &d, const QString &s) {
             static_cast<TChartText &>(*group(d).Members[0]).Text = s;
         }},
        {"picture file",
         [](ChartDocument &d, const QString &s) {
             static_cast<TChartImage &>(*group(d).Members[1]).PictureFile = s;
         }},
    };
    const struct
    {
        QString value;
        qint32 version;
    } values[] = {{QStringLiteral("\u20ac \u0152uvre \u00c5s"), 430},
                  {NamesBeyondWin1252()[0], 450},
                  {QStringLiteral("Ann \U0001F333"), 450}};
    for (const auto &p : places) {
        for (const auto &v : values) {
            SCOPED_TRACE(std::string(p.place) + " " + v.value.toStdString());
            TestEnv t;
            ChartDocument doc;
            BuildPlainChart(doc);
            p.put(doc, v.value);
            const QByteArray bytes = WriteChart(doc, t);
            EXPECT_EQ(versionOf(bytes), v.version);
            ChartDocument back;
            ASSERT_EQ(ReadChart(bytes, back, t).Status, ReadOk);
            EXPECT_TRUE(t.presenter.shown.empty());
            EXPECT_EQ(back.Settings, doc.Settings);
            EXPECT_EQ(back.DatabaseLinks()[0].Path, doc.DatabaseLinks()[0].Path);
            EXPECT_EQ(jsonText(back), jsonText(doc));
        }
    }
}

// A program that knows only 430 reads a 450 stream as 430: the strings come out as
// Windows-1252 letters, but every record, count and coordinate stays where it was.
TEST(ChartTextEncoding, A430ReaderKeepsTheStructureOf450)
{
    TestEnv t;
    ChartDocument doc;
    BuildChartBeyondWin1252(doc);
    QByteArray bytes = WriteChart(doc, t);
    ASSERT_EQ(versionOf(bytes), 450);
    qToLittleEndian<qint32>(430, bytes.data() + kVersionAt);
    ChartDocument back;
    ASSERT_EQ(ReadChart(bytes, back, t).Status, ReadOk);

    auto shapeOf = [](const ChartDocument &d) {
        std::vector<std::array<qint32, 5>> boxes;
        ForEachElement(const_cast<ElementList &>(d.Elements()), [&boxes](TChartElement &e) {
            boxes.push_back({e.ElementType, e.Left, e.Top, e.Width, e.Height});
        });
        return boxes;
    };
    EXPECT_EQ(shapeOf(back), shapeOf(doc));
    const auto &line = static_cast<const TChartLine &>(*back.Elements().back());
    EXPECT_EQ(line.StartElement, back.Elements()[0].get());
    ASSERT_EQ(back.DatabaseLinks().size(), 1u);
    EXPECT_EQ(back.Settings.PaperName, doc.Settings.PaperName);
    const auto &text = static_cast<const TChartText &>(*back.Elements()[1]);
    EXPECT_TRUE(text.Text.endsWith(QStringLiteral("\r\nb. 1900")));
    EXPECT_EQ(text.Lines.size(), 2);
    EXPECT_NE(text.Text, firstText(doc).Text);
}

TEST(ChartTextEncoding, SelectionStreamFollowsTheSameRule)
{
    TestEnv t;
    ChartDocument doc;
    BuildChartBeyondWin1252(doc);
    QByteArray bytes;
    // A box: nothing beyond Windows-1252 but the chart's database link and footer, which a
    // selection stream holds too.
    doc.Elements()[0]->Select(t.ctx, false);
    ASSERT_TRUE(WriteChartStream(bytes, doc, &t.selection, true, t.env));
    EXPECT_EQ(versionOf(bytes), 450);
    doc.DatabaseLinks().clear();
    doc.Settings.FooterText.clear();
    ASSERT_TRUE(WriteChartStream(bytes, doc, &t.selection, true, t.env));
    EXPECT_EQ(versionOf(bytes), 430);
    doc.Elements()[5]->Select(t.ctx, false); // the group with the Chinese text
    ASSERT_TRUE(WriteChartStream(bytes, doc, &t.selection, true, t.env));
    EXPECT_EQ(versionOf(bytes), 450);
    ElementList pasted;
    qint32 next = 100;
    ASSERT_EQ(ReadChartStream(bytes, pasted, true, next, t.env).Status, ReadOk);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(static_cast<TChartText &>(*static_cast<TChartGroup &>(*pasted[1]).Members[0]).Text,
              NamesBeyondWin1252()[4]);
}

// Saving a chart that is written twice (first in Windows-1252, then in UTF-8) moves the
// progress forward only, and through every element.
TEST(ChartTextEncoding, ProgressOfASecondWriteNeverGoesBack)
{
    struct Positions final : BusyMonitor
    {
        std::vector<int> seen;
        void BeginBusy(int, const QString &, bool) override { }
        bool StepBusy(int position) override
        {
            seen.push_back(position);
            return true;
        }
        void EndBusy() override { }
    } busy;
    TestEnv t;
    t.env.busy = &busy;
    ChartDocument doc;
    BuildPlainChart(doc);
    AddBox(doc, 0, 0, 1, 1);
    AddText(doc, NamesBeyondWin1252()[2], 0, 0);
    AddBox(doc, 0, 0, 1, 1);
    EXPECT_EQ(versionOf(WriteChart(doc, t)), 450);
    EXPECT_EQ(busy.seen, (std::vector<int> {0, 1, 2, 3, 4, 5}));
}

// A chart of several megabytes goes to its file in pieces; the file holds the very stream of the
// chart, also when the one character beyond Windows-1252 comes after megabytes already written
// in Windows-1252, which the UTF-8 stream replaces whole.
TEST(ChartTextEncoding, LargeChartFileHoldsTheWholeStream)
{
    for (const bool beyond : {false, true}) {
        SCOPED_TRACE(beyond ? "last text beyond Windows-1252" : "Windows-1252 throughout");
        QTemporaryDir dir;
        TestEnv t;
        ChartDocument doc;
        const QString filler(200, QLatin1Char('x'));
        for (int i = 0; i < 20000; ++i)
            AddText(doc, filler + QString::number(i), 0, 20 * i);
        if (beyond)
            AddText(doc, NamesBeyondWin1252()[3], 0, -20);
        const QString file = dir.filePath(QStringLiteral("large.ksc"));
        ASSERT_TRUE(SaveChart(file, doc, t.env));
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        ASSERT_GT(bytes.size(), 3 << 20);
        EXPECT_EQ(versionOf(bytes), beyond ? 450 : 430);
        EXPECT_TRUE(bytes == WriteChart(doc, t));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList {QStringLiteral("large.ksc")});
    }
}
