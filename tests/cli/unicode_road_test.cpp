// Names in every script on the whole road a user takes: a UTF-16 GEDCOM file imported, each kind
// of chart built and saved, the chart read back, and its PDF and SVG pictures.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliResult
{
    int exitCode = -1;
    QByteArray out, err;
};

CliResult Cli(const QStringList &args, const QString &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KINSHEET_HOME"), home);
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("KINSHEET_CLI"), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The European names, which the chart's fonts draw on any system; the Chinese one needs a CJK
// font that a bare system may lack, so the PDF's text layer is not asked for it.
const QStringList kEuropean = {QStringLiteral("Brzęczyszczykiewicz"), QStringLiteral("Dvořák"),
                               QStringLiteral("Παπαδοπούλου")};
const QString kCyrillic = QStringLiteral("Иванов"); // a son of the first couple
const QString kChinese = QStringLiteral("王"); // the wife of their other son

QString WriteUtf16Gedcom(const QTemporaryDir &dir)
{
    const QString text = QStringLiteral(
        "0 HEAD\n1 CHAR UNICODE\n"
        "0 @I1@ INDI\n1 NAME Grzegorz /Brzęczyszczykiewicz/\n1 SEX M\n1 BIRT\n2 PLAC Łódź\n"
        "1 FAMS @F1@\n"
        "0 @I2@ INDI\n1 NAME Ελένη /Παπαδοπούλου/\n1 SEX F\n1 FAMS @F1@\n"
        "0 @I3@ INDI\n1 NAME Antonín /Dvořák/\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F2@\n"
        "0 @I4@ INDI\n1 NAME Иван /Иванов/\n1 SEX M\n1 FAMC @F1@\n"
        "0 @I5@ INDI\n1 NAME 秀英 /王/\n1 SEX F\n1 FAMS @F2@\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
        "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I5@\n1 CHIL @I6@\n"
        "0 @I6@ INDI\n1 NAME Jan /Dvořák/\n1 FAMC @F2@\n"
        "0 TRLR\n");
    const QString path = dir.filePath(QStringLiteral("family.ged"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode(text));
    return path;
}

struct Road
{
    const char *kind;
    const char *root;
    bool withSiblings; // a descendant chart holds both sons; the ancestors' charts only one
    bool pdfText; // the wheel's turned texts come out of pdftotext in pieces
};

class UnicodeRoad : public testing::TestWithParam<Road>
{
};

TEST_P(UnicodeRoad, NoNameIsLostFromTheFileToThePictures)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString ged = WriteUtf16Gedcom(dir);
    const Road &road = GetParam();
    const QString kind = QString::fromLatin1(road.kind);
    const QString root = QString::fromLatin1(road.root);
    QStringList names = kEuropean;
    names << kChinese;
    if (road.withSiblings)
        names << kCyrillic;
    const QString chart = dir.filePath(QStringLiteral("chart.ksc"));
    const CliResult built = Cli({QStringLiteral("chart"), QStringLiteral("--kind"), kind, QStringLiteral("--root"),
                           root, ged, QStringLiteral("-o"), chart},
                          home);
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();

    const CliResult info = Cli({QStringLiteral("info"), chart, QStringLiteral("--json")}, home);
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QString json = QString::fromUtf8(info.out);
    EXPECT_TRUE(json.contains(QLatin1String("\"version\": 450"))) << "written as 450";
    for (const QString &name : names)
        EXPECT_TRUE(json.contains(name)) << name.toStdString() << " survives save and reopen";
    EXPECT_FALSE(json.contains(QChar(0xBF)));

    const QString svg = dir.filePath(QStringLiteral("chart.svg"));
    ASSERT_EQ(Cli({QStringLiteral("svg"), chart, svg}, home).exitCode, 0);
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    for (const QString &name : names)
        EXPECT_TRUE(svgText.contains(name)) << name.toStdString() << " in the SVG";

    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    const CliResult printed = Cli({QStringLiteral("pdf"), chart, pdf, QStringLiteral("--pages"), QStringLiteral("all")},
                            home);
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString pdfText = QString::fromUtf8(text.readAllStandardOutput());
    if (!road.pdfText)
        return;
    for (const QString &name : kEuropean)
        EXPECT_TRUE(pdfText.contains(name)) << name.toStdString() << " in the PDF";
}

// The descendant chart starts at the grandfather, the ancestors' charts at the grandchild.
INSTANTIATE_TEST_SUITE_P(Kinds, UnicodeRoad,
                         testing::Values(Road {"descendant", "1", true, true},
                                         Road {"ancestral", "6", false, true},
                                         Road {"wheel", "6", false, false}),
                         [](const testing::TestParamInfo<Road> &info) {
                             return std::string(info.param.kind);
                         });

} // namespace
