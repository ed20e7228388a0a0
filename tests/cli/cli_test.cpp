// kinsheet-cli as a user runs it: info, info --json and convert, and their failures.
#include "document/chart_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Runs the command-line program as a child process for each command and checks its exit code, its
// output and the files it leaves. RunCli is the common path for nearly all runs; given a home
// folder, it passes it on as KINSHEET_HOME so that options and working files stay inside the
// temporary folder. Input comes from a sample chart built with the library, from old-format bytes
// written by hand, and from family and GEDCOM files. Results are read back as JSON, images or
// reopened charts. By the expectations here, exit 2 stands for a wrong command line and exit 1 for
// work that failed.
struct CliRun
{
    int exitCode = -1;
    QByteArray out, err;
};

CliRun RunCli(const QStringList &args, const QString &kinsheetHome = QString())
{
    QProcess p;
    // Without a home the process environment is left alone, and the child inherits that of the
    // test run.
    if (!kinsheetHome.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KINSHEET_HOME"), kinsheetHome);
        p.setProcessEnvironment(env);
    }
    p.start(qEnvironmentVariable("KINSHEET_CLI"), args);
    p.waitForFinished(60000);
    // exitCode() means nothing after a crash, so -1 stands in for it and cannot be confused with
    // the expected 0, 1 or 2.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

class Cli : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // Several tests rely on this exact content and order: box, text, group with one shape, and a
    // line whose start is joined to the box and whose end is free. That makes four top-level
    // elements, five in total, two shapes and one join. The text has Id 2, which the export test
    // asks for by number.
    QString SaveSample()
    {
        ChartDocument doc;
        TChartShape *box = AddBox(doc, 0, 0, 40, 20);
        AddText(doc, QStringLiteral("Anna"), 0, 30);
        auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
        group->AddMember(std::make_unique<TChartShape>(doc.CreateId(0)));
        // The group's bounds come from its members, so they are recalculated after the member is
        // added and before the chart takes the group.
        group->RecalcBounds();
        doc.AddElement(std::move(group));
        AddLine(doc, {20, 20}, {20, 60}, box, nullptr);
        doc.DatabaseLinks().push_back({QStringLiteral("/data/family.fdb"), 1, true});
        EXPECT_TRUE(SaveChart(path("sample.ksc"), doc, t.env));
        return path("sample.ksc");
    }
};

} // namespace

TEST_F(Cli, InfoJsonDescribesTheWholeTree)
{
    const CliRun r = RunCli({QStringLiteral("info"), SaveSample(), QStringLiteral("--json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(o["format"].toString(), QStringLiteral("kinsheet-chart"));
    EXPECT_EQ(o["version"].toInt(), 430);
    // Four top-level elements and the one inside the group. The shape count of 2 likewise includes
    // the group's member.
    EXPECT_EQ(o["counts"]["total"].toInt(), 5);
    EXPECT_EQ(o["counts"]["shape"].toInt(), 2);
    EXPECT_EQ(o["joinCount"].toInt(), 1);
    EXPECT_EQ(o["databaseLinks"][0]["path"].toString(), QStringLiteral("/data/family.fdb"));
    const QJsonArray elements = o["elements"].toArray();
    // Stops here on a wrong count, as the lines below pick elements by position.
    ASSERT_EQ(elements.size(), 4);
    EXPECT_EQ(elements[2]["members"].toArray().size(), 1);
    // The join is recorded from both sides: the line names the box as its start, and the box lists
    // the line among its joins. Both ids must agree.
    EXPECT_EQ(elements[3]["startElement"].toInt(), elements[0]["id"].toInt());
    EXPECT_EQ(elements[0]["joins"][0]["line"].toInt(), elements[3]["id"].toInt());
    EXPECT_EQ(o["settings"]["paper"]["name"].toString(), QStringLiteral("A4 210x297mm"));
}

TEST_F(Cli, InfoSummaryAndConvertOfAnOldFile)
{
    const CliRun info = RunCli({QStringLiteral("info"), SaveSample()});
    ASSERT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains("Elements: 5 (4 top level)"));
    EXPECT_TRUE(info.out.contains("Joins: 1"));

    // A chart in the version 290 layout with a single element, written field by field since
    // SaveChart does not produce that version here. The next line gives its left, top, width and
    // height: 10, 10, 50 and 20.
    Bytes old = HeaderBytes(290, 1);
    old.i8(0).i32(0xFFFFFF).i8(0).i32(0xFFFFFF).i32(0).i8(0).i8(0).i32(1);
    old.i32(10).i32(10).i32(50).i32(20).i8(0);
    QFile f(path("old.ksc"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old.data);
    // f lives until the end of the test, so without the close the bytes could still sit in its
    // buffer when the child opens the file.
    f.close();
    const CliRun convert = RunCli({QStringLiteral("convert"), path("old.ksc"), path("new.ksc")});
    ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    const CliRun json = RunCli({QStringLiteral("info"), path("new.ksc"), QStringLiteral("--json")});
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    // convert writes the current layout, so a version 290 file comes out as 430 with position and
    // pen width kept.
    EXPECT_EQ(o["version"].toInt(), 430);
    EXPECT_EQ(o["elements"][0]["left"].toInt(), 10);
    EXPECT_EQ(o["elements"][0]["pen"]["width"].toInt(), 1);
}

TEST_F(Cli, InfoAndConvertOfAChartBeyondWin1252)
{
    ChartDocument doc;
    BuildChartBeyondWin1252(doc);
    ASSERT_TRUE(SaveChart(path("names.ksc"), doc, t.env));
    const CliRun info = RunCli({QStringLiteral("info"), path("names.ksc")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The sample chart is saved as version 430, but one with characters outside Windows-1252 is
    // saved as 450. Converting it must keep both the version and the characters.
    EXPECT_TRUE(info.out.contains("Version: 450"));
    EXPECT_TRUE(info.out.contains(doc.DatabaseLinks()[0].Path.toUtf8()));
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString(); // no newer-version question

    const CliRun convert = RunCli({QStringLiteral("convert"), path("names.ksc"), path("out.ksc")});
    ASSERT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    // Empty stderr matters besides exit 0, as a warning about the chart would show up there
    // without changing the exit code.
    EXPECT_TRUE(convert.err.isEmpty()) << convert.err.toStdString();
    const CliRun json = RunCli({QStringLiteral("info"), path("out.ksc"), QStringLiteral("--json")});
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(o["version"].toInt(), 450);
    EXPECT_EQ(o["elements"][1]["text"].toString(),
              NamesBeyondWin1252()[0] + QStringLiteral("\r\nb. 1900"));
    EXPECT_EQ(o["settings"]["footerText"].toString(), doc.Settings.FooterText);
}

TEST_F(Cli, FailuresGiveAMessageAndANonZeroExit)
{
    // The cases with exit 2 are refused for their command line; the one with exit 1 is well formed
    // but names a file that does not exist.
    const struct
    {
        QStringList args;
        int exitCode;
        const char *message;
    } cases[] = {
        {{}, 2, "Usage"},
        {{QStringLiteral("frobnicate")}, 2, "unknown command"},
        {{QStringLiteral("info")}, 2, "a chart file is required"},
        {{QStringLiteral("info"), QStringLiteral("/nonexistent/x.ksc")}, 1, "Could not open file"},
        {{QStringLiteral("convert"), QStringLiteral("a.ksc")}, 2, "usage"},
    };
    for (const auto &c : cases) {
        const CliRun r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // Unlike the nonexistent path above, this file opens and is refused for its content, with a
    // message of its own.
    QFile junk(path("junk.ksc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no chart file, only some text");
    junk.close();
    const CliRun r = RunCli({QStringLiteral("info"), path("junk.ksc")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Not a valid Kinsheet file.")) << r.err.toStdString();
    // The chart itself is readable, so the error comes from the target: convert does not make
    // missing folders.
    const CliRun w = RunCli({QStringLiteral("convert"), SaveSample(), path("no/such/dir/out.ksc")});
    EXPECT_EQ(w.exitCode, 1);
    EXPECT_TRUE(w.err.contains("Could not save file.")) << w.err.toStdString();
}

TEST_F(Cli, SettingsShowWhereFilesLiveAndWriteBackKeepingUnknownKeys)
{
    const QString home = dir.filePath(QStringLiteral("home"));
    // This first run also prepares the ground for the second half: the test never makes the config
    // folder itself, and opening the options file for writing below works only if the program has
    // created it.
    const CliRun shown = RunCli({QStringLiteral("settings"), QStringLiteral("--json")}, home);
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(shown.out).object();
    const QString optionsFile = home + QStringLiteral("/config/Kinsheet.ini");
    EXPECT_EQ(o["files"]["options_file"].toString(), optionsFile);
    EXPECT_EQ(o["files"]["working_folder"].toString(), home + QStringLiteral("/data/Kinsheet_Temp"));
    EXPECT_EQ(o["values"]["Prefs"]["UndoSpin"].toString(), QStringLiteral("50"));
    EXPECT_EQ(o["values"]["TextFont"]["Name"].toString(), QStringLiteral("Arial"));
    EXPECT_FALSE(QFile::exists(optionsFile)); // showing writes nothing

    QFile f(optionsFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One known key with a value other than the default 50, one key the program does not know, and
    // an old [Graphics] key. After --write the first two must still be there, while PenStyle is
    // gone and DefaultLineStyle is present.
    f.write("[Prefs]\nUndoSpin=9\nMyOwnKey=stays\n[Graphics]\nPenStyle=2\n");
    f.close();
    ASSERT_EQ(RunCli({QStringLiteral("settings"), QStringLiteral("--write")}, home).exitCode, 0);
    // The same QFile is opened again after close(), so this reads what the program wrote and not
    // the test's own text.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_TRUE(written.contains("UndoSpin=9"));
    EXPECT_TRUE(written.contains("MyOwnKey=stays"));
    EXPECT_TRUE(written.contains("DefaultLineStyle=1"));
    EXPECT_FALSE(written.contains("PenStyle"));
}

TEST_F(Cli, RenderDrawsChartsOfEveryVersion)
{
    const QString png = path("out.png");
    const CliRun r = RunCli({QStringLiteral("render"), SaveSample(), QStringLiteral("--png"), png,
                             QStringLiteral("--area"), QStringLiteral("0,0,200,100"),
                             QStringLiteral("--zoom"), QStringLiteral("200")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    // The area of 200 by 100 at 200 percent gives 400 by 200 pixels. Pixel 20,20 is then chart
    // point 10,10, inside the box of 40 by 20.
    EXPECT_EQ(image.size(), QSize(400, 200));
    EXPECT_NE(image.pixelColor(20, 20), QColor(Qt::white)); // the box at the origin

    Bytes old = HeaderBytes(290, 1);
    // Same layout as the old file in the convert test but with 0xFF as the fill colour. Red is in
    // the low byte, so this comes out as 255, 0, 0.
    old.i8(0).i32(0xFFFFFF).i8(0).i32(0xFF).i32(0).i8(0).i8(0).i32(1);
    old.i32(10).i32(10).i32(50).i32(20).i8(0);
    QFile f(path("old.ksc"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old.data);
    f.close();
    ASSERT_EQ(RunCli({QStringLiteral("render"), path("old.ksc"), QStringLiteral("--png"), png}).exitCode, 0);
    const QImage whole(png);
    // The box is 50 by 20 and the margin is added on both sides: 50 + 20 = 70 and 20 + 20 = 40.
    // The box starts at 10,10, so image and chart coordinates coincide and pixel 30,20 lies inside
    // it.
    EXPECT_EQ(whole.size(), QSize(70, 40)); // the chart's bounds and a margin of 10
    EXPECT_EQ(whole.pixelColor(30, 20), QColor(255, 0, 0)); // filled red

    EXPECT_EQ(RunCli({QStringLiteral("render"), path("old.ksc")}).exitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("render"), path("old.ksc"), QStringLiteral("--png"), png,
                      QStringLiteral("--zoom"), QStringLiteral("0")})
                  .exitCode,
              2);
    // Only what a PNG cannot hold is refused: more than 2^31 - 1 pixels a side.
    const CliRun wide = RunCli({QStringLiteral("render"), path("old.ksc"), QStringLiteral("--png"),
                                png, QStringLiteral("--area"), QStringLiteral("0,0,100000000,10"),
                                QStringLiteral("--zoom"), QStringLiteral("3200")});
    EXPECT_EQ(wide.exitCode, 1);
    EXPECT_TRUE(wide.err.contains("at most 2147483647 pixels a side")) << wide.err.constData();
    EXPECT_EQ(QImage(png).size(), QSize(70, 40)); // the previous picture is left
}

TEST_F(Cli, EmfAndSvgExportTheChartOrTheElementsNamed)
{
    const QString chart = SaveSample();
    const CliRun emf = RunCli({QStringLiteral("emf"), chart, path("out.emf")});
    ASSERT_EQ(emf.exitCode, 0) << emf.err.toStdString();
    QFile metafile(path("out.emf"));
    ASSERT_TRUE(metafile.open(QIODevice::ReadOnly));
    const QByteArray bytes = metafile.readAll();
    // A metafile begins with record type 1, stored little-endian, and has the signature " EMF" at
    // byte 40 of that header.
    EXPECT_EQ(bytes.left(4), QByteArray("\x01\x00\x00\x00", 4)); // the header record
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));

    // Only the text (Id 2): the picture is the text's box and a margin of 6.
    const CliRun svg = RunCli({QStringLiteral("svg"), chart, path("out.svg"),
                               QStringLiteral("--ids"), QStringLiteral("2")});
    ASSERT_EQ(svg.exitCode, 0) << svg.err.toStdString();
    QFile document(path("out.svg"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray text = document.readAll();
    EXPECT_TRUE(text.contains(">Anna</text>"));
    // Without the margin of 6 on each side, 112 by 32 leaves a text box of 100 by 20. The missing
    // rect shows that the box and the group's shape were left out.
    EXPECT_TRUE(text.contains("viewBox=\"0 0 112 32\""));
    EXPECT_FALSE(text.contains("<rect"));

    // Id 2 exists and 99 does not. One unknown id refuses the whole export, and no file with just
    // the known element is written.
    const CliRun unknown = RunCli({QStringLiteral("emf"), chart, path("none.emf"),
                                   QStringLiteral("--ids"), QStringLiteral("2,99")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("99"));
    EXPECT_FALSE(QFile::exists(path("none.emf")));
    const CliRun unwritable = RunCli({QStringLiteral("emf"), chart, path("missing/out.emf")});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_TRUE(unwritable.err.contains("Could not export the metafile."));
    EXPECT_EQ(RunCli({QStringLiteral("svg"), chart}).exitCode, 2);
    // "two" is not a number and is refused as a wrong command line, unlike 99 above, which is a
    // proper id that the chart lacks.
    EXPECT_EQ(RunCli({QStringLiteral("svg"), chart, path("x.svg"), QStringLiteral("--ids"),
                      QStringLiteral("two")})
                  .exitCode,
              2);
}

namespace {

// The test data folder comes from the environment. The name may also be that of a subfolder, as
// with the pictures further down.
QString FamilyFile(const char *name)
{
    return QDir(qEnvironmentVariable("KINSHEET_TEST_DATA")).filePath(QLatin1String(name));
}

TEST_F(Cli, FamilyCommandsReadLegacyFiles)
{
    // The runs share one home, so the later person command finds the working data that the earlier
    // commands on the same file left there.
    const QString home = path("home");
    CliRun r = RunCli({QStringLiteral("family"), FamilyFile("family-v10.fdb"), QStringLiteral("--json")}, home);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QJsonObject family = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(family["version"].toString(), QStringLiteral("10.0"));
    EXPECT_EQ(family["legacy_version"].toInt(), 10);
    EXPECT_EQ(family["default_media_folder"].toString(),
              QStringLiteral("C:\\Users\\Public\\Documents\\Legacy Family Tree\\Media\\"));
    // Table counts are checked on the version 10 file, while the persons below come from the
    // version 8 file, so both formats are read in this test.
    EXPECT_EQ(family["tables"].toObject()["tblIR"].toInt(), 45);
    EXPECT_EQ(family["tables"].toObject()["tblEX"].toInt(), 15);

    r = RunCli({QStringLiteral("persons"), FamilyFile("family-v8.fdb"), QStringLiteral("--sort"),
                QStringLiteral("birthdate"), QStringLiteral("--json")}, home);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonArray persons = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(persons.size(), 44);
    EXPECT_EQ(persons[0].toObject()["IDIR"].toInt(), 13);
    EXPECT_EQ(persons[0].toObject()["BirthDate"].toString(), QStringLiteral("c. 15 Apr 1905"));
    EXPECT_EQ(persons[2].toObject()["BirthDate"].toString(), QStringLiteral("b. 12 Apr 1842"));
    EXPECT_EQ(persons[2].toObject()["BirthPlace"].toString(), QStringLiteral("Lübeck, Schleswig-Holstein, Germany"));

    r = RunCli({QStringLiteral("person"), FamilyFile("family-v8.fdb"), QStringLiteral("3"), QStringLiteral("--json")}, home);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject person = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(person["Name"].toString(), QStringLiteral("Friedrich Wilhelm Hoff"));
    EXPECT_TRUE(person["Details"].toString().startsWith(QStringLiteral("b. 3 February 1869 Lübeck")));
    const QJsonArray marriages = person["Marriages"].toArray();
    ASSERT_EQ(marriages.size(), 2);
    EXPECT_EQ(marriages[0].toObject()["IDMR"].toInt(), 3);
    EXPECT_EQ(marriages[0].toObject()["Spouse"].toObject()["Name"].toString(), QStringLiteral("Anna Christina Brandt"));
    // The children are given as person numbers and not as nested objects, in contrast to the
    // spouse, who comes with a name.
    EXPECT_EQ(marriages[1].toObject()["Children"].toArray(), (QJsonArray{13, 14}));
    EXPECT_EQ(person["Events"].toArray().size(), 1);

    // A second run reuses the snapshot; text output is readable.
    r = RunCli({QStringLiteral("person"), FamilyFile("family-v8.fdb"), QStringLiteral("12")}, home);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("Person 12: Elise Marie Hoff\n"));
}

TEST_F(Cli, FamilyCommandFailures)
{
    const QString home = path("home");
    CliRun r = RunCli({QStringLiteral("family"), FamilyFile("not-legacy.fdb")}, home);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("is not a valid Legacy family file.")) << r.err.constData();
    // 999 is a valid number with nobody behind it, so this is exit 1. An unknown sort key and a
    // missing person number, both below, are exit 2.
    r = RunCli({QStringLiteral("person"), FamilyFile("family-v8.fdb"), QStringLiteral("999")}, home);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("no person with RIN 999"));
    r = RunCli({QStringLiteral("persons"), FamilyFile("family-v8.fdb"), QStringLiteral("--sort"), QStringLiteral("age")}, home);
    EXPECT_EQ(r.exitCode, 2);
    r = RunCli({QStringLiteral("person"), FamilyFile("family-v8.fdb")}, home);
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace

namespace {

TEST_F(Cli, ChartBuildsEveryKindFromFamilyAndGedcomFiles)
{
    const QString home = path("home");
    const QString ged = test::SharedPath(QStringLiteral("fixtures/gedcom/gramps/sample.ged"));
    const struct
    {
        QString kind, root, source, extra;
    } cases[] = {
        {QStringLiteral("ancestral"), QStringLiteral("40"), FamilyFile("family-v8.fdb"), QString()},
        {QStringLiteral("ancestral"), QStringLiteral("40"), FamilyFile("family-v8.fdb"), QStringLiteral("--horizontal")},
        {QStringLiteral("descendant"), QStringLiteral("1"), FamilyFile("family-v8.fdb"), QStringLiteral("--horizontal")},
        {QStringLiteral("descendant"), QStringLiteral("1"), ged, QString()},
        {QStringLiteral("ancestral"), QStringLiteral("1"), ged, QStringLiteral("--horizontal")},
        {QStringLiteral("wheel"), QStringLiteral("40"), FamilyFile("family-v8.fdb"), QStringLiteral("--boxed")},
        {QStringLiteral("wheel"), QStringLiteral("1"), ged, QString()},
    };
    // The family-file charts are built even where the public GEDCOM file is missing.
    const bool haveGedcom = QFileInfo::exists(ged);
    int i = 0;
    for (const auto &c : cases) {
        // A case on the missing GEDCOM file is passed over without failing, and i does not advance
        // for it, so the output names stay consecutive.
        if (c.source == ged && !haveGedcom)
            continue;
        const QString out = dir.filePath(QStringLiteral("k%1.ksc").arg(i));
        // i is increased here, after the chart name above has used it, so a case's .ksc and .png
        // carry the same number, such as k0.ksc and k0.png.
        const QString png = dir.filePath(QStringLiteral("k%1.png").arg(i++));
        QStringList args{QStringLiteral("chart"), QStringLiteral("--kind"), c.kind, QStringLiteral("--root"), c.root,
                         c.source, QStringLiteral("-o"), out, QStringLiteral("--png"), png};
        // An empty string in the list would reach the program as an argument of its own, so the
        // option is added only when there is one.
        if (!c.extra.isEmpty())
            args << c.extra;
        const CliRun r = RunCli(args, home);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(c.kind) << " " << qPrintable(c.source) << r.err.constData();
        // A file that is missing or is no picture loads as a null QImage of width 0, so this also
        // checks that the PNG was written.
        EXPECT_TRUE(QImage(png).width() > 50);
        ChartDocument doc;
        ASSERT_EQ(OpenChart(out, doc, t.env), 0);
        EXPECT_GT(doc.Elements().size(), 1u) << qPrintable(c.kind);
    }
    EXPECT_EQ(RunCli({QStringLiteral("chart"), QStringLiteral("--kind"), QStringLiteral("fan"), QStringLiteral("--root"),
                      QStringLiteral("1"), FamilyFile("family-v8.fdb"), QStringLiteral("-o"), path("x.ksc")}, home).exitCode,
              2);
    // Placed last so that the four family-file charts and the wrong kind are checked before the
    // test can be skipped for want of the GEDCOM folder.
    KINSHEET_SKIP_WITHOUT_FOLDER(QFileInfo(ged).path());
}

TEST_F(Cli, ImportAndListAGedcomFile)
{
    const QString home = path("home");
    const QString ged = path("small.ged");
    QFile f(ged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text has 17 lines, two INDI records and one FAM record. The BOGUS tag is the single
    // error counted below, and it does not stop the import. The non-ASCII given name shows whether
    // the declared UTF-8 is followed.
    f.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Åsa /Ek/\n1 SEX F\n1 BIRT\n2 DATE 2 JAN 1900\n2 PLAC Lund\n"
            "1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Per /Ek/\n1 FAMS @F1@\n1 BOGUS x\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
            "0 TRLR\n");
    f.close();
    CliRun r = RunCli({QStringLiteral("import"), ged, QStringLiteral("--json")}, home);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonObject stats = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(stats["lines_read"].toInt(), 17);
    EXPECT_EQ(stats["errors_found"].toInt(), 1);
    EXPECT_EQ(stats["new_records"].toObject()["INDI"].toInt(), 2);
    EXPECT_EQ(stats["new_records"].toObject()["FAM"].toInt(), 1);
    // The log and the working folder must outlive the command, since the user opens the log by the
    // path given here.
    EXPECT_TRUE(QFile::exists(stats["error_log"].toString()));
    EXPECT_TRUE(stats["working_folder"].toString().startsWith(home));

    // The family commands take the .ged file directly, with no reference to the import above
    // beyond the shared home. Sorting by rin makes the first person @I1@.
    r = RunCli({QStringLiteral("persons"), ged, QStringLiteral("--sort"), QStringLiteral("rin"), QStringLiteral("--json")}, home);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const QJsonArray persons = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(persons.size(), 2);
    EXPECT_EQ(persons[0].toObject()["GivenName"].toString(), QStringLiteral("Åsa"));
    EXPECT_EQ(persons[0].toObject()["BirthPlace"].toString(), QStringLiteral("Lund"));
    EXPECT_EQ(persons[0].toObject()["BirthDate"].toString(), QStringLiteral("b. 2 Jan 1900"));

    // Person 2 is the husband and has no marriage data of his own beyond the FAMS link, so the
    // wife's name must come through the FAM record.
    r = RunCli({QStringLiteral("person"), ged, QStringLiteral("2")}, home);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.contains("Marriage 1 with Åsa Ek (1)")) << r.out.constData();

    r = RunCli({QStringLiteral("import"), path("missing.ged")}, home);
    EXPECT_EQ(r.exitCode, 1);
    // The GEDCOM file is a good one here, so exit 2 is due to the code page alone.
    r = RunCli({QStringLiteral("import"), ged, QStringLiteral("--code-page"), QStringLiteral("999")}, home);
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace

namespace {

TEST_F(Cli, ChartBuildsADescendantChart)
{
    const QString home = path("home");
    const QString out = path("d3.ksc");
    CliRun r = RunCli({QStringLiteral("chart"), QStringLiteral("--kind"), QStringLiteral("descendant"), QStringLiteral("--root"),
                       QStringLiteral("3"), QStringLiteral("--boxed"), FamilyFile("family-v8.fdb"), QStringLiteral("-o"), out,
                       QStringLiteral("--png"), path("d3.png")},
                      home);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.contains("generations")) << r.out.constData();
    EXPECT_TRUE(QImage(path("d3.png")).width() > 100);
    ChartDocument doc;
    ASSERT_EQ(OpenChart(out, doc, t.env), 0);
    EXPECT_GT(doc.Elements().size(), 10u);
    // All elements taken from the family share one database link, whose LinkCount counts them.
    // Reading entry 0 on the next line needs this check first.
    ASSERT_EQ(doc.DatabaseLinks().size(), 1u);
    EXPECT_GT(doc.DatabaseLinks()[0].LinkCount, 20);

    // No --kind is given here, and the command still gets as far as looking for the root, so kind
    // is optional. The call below leaves out both the root and the output and is refused with exit
    // 2.
    r = RunCli({QStringLiteral("chart"), QStringLiteral("--root"), QStringLiteral("999"), FamilyFile("family-v8.fdb"),
                QStringLiteral("-o"), out},
               home);
    EXPECT_EQ(r.exitCode, 1);
    r = RunCli({QStringLiteral("chart"), FamilyFile("family-v8.fdb")}, home);
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace

namespace {

// A family file named without a folder, as a user types it in the family file's own folder:
// its pictures, stored under "[family file folder]", are still found.
TEST_F(Cli, ChartFindsPicturesOfAFamilyFileNamedWithoutAFolder)
{
    const QString work = path("work");
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/pics")));
    ASSERT_TRUE(QFile::copy(FamilyFile("family-v10.fdb"), work + QStringLiteral("/family.fdb")));
    const QDir pics(FamilyFile("pics"));
    for (const QString &name : pics.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(pics.filePath(name), work + QStringLiteral("/pics/") + name));
    // RunCli cannot set a working directory, so the process is set up by hand, with the same home
    // variable.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KINSHEET_HOME"), path("home"));
    p.setProcessEnvironment(env);
    // Both family.fdb and chart.ksc are given as bare names and resolve against this folder. The
    // chart therefore lands in work, where it is opened below.
    p.setWorkingDirectory(work);
    p.start(qEnvironmentVariable("KINSHEET_CLI"),
            {QStringLiteral("chart"), QStringLiteral("--root"), QStringLiteral("1"),
             QStringLiteral("--pictures"), QStringLiteral("family.fdb"), QStringLiteral("-o"),
             QStringLiteral("chart.ksc")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    ChartDocument doc;
    ASSERT_EQ(OpenChart(work + QStringLiteral("/chart.ksc"), doc, t.env), 0);
    int pictures = 0;
    // std::function gives the lambda a name it can call itself by. The recursion is needed because
    // pictures may sit inside groups, even groups within groups, which a pass over the top level
    // would miss.
    std::function<void(const ElementList &)> count = [&](const ElementList &list) {
        for (const auto &e : list) {
            pictures += e->ElementType == TChartElement::ImageType ? 1 : 0;
            if (const auto *group = dynamic_cast<const TChartGroup *>(e.get()))
                count(group->Members);
        }
    };
    count(doc.Elements());
    EXPECT_GT(pictures, 0) << "no picture of the family file reached the chart";
}

} // namespace
