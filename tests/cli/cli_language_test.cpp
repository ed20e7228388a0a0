// kinsheet-cli in the options file's language and with --language: the texts of a built chart
// (templates, date words, statistics box), the import's counts, and a wrong language.
#include "document/chart_file.h"
#include "document/chart_text.h"
#include "document/joins.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Runs the command-line program on a small GEDCOM family and checks in which language its words
// come out. The language comes from a number kept in the options file or from --language, which
// wins when both are given. The fixture gives the child a home folder of its own through
// KINSHEET_HOME, writes the options file and the family there and in the temporary folder, and
// reads the built chart back to collect its texts. The tests compare fragments of those texts, or
// of stdout and stderr, with the expected words.
struct CliRun
{
    int exitCode = -1;
    QByteArray out, err;
};

class CliLanguage : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    TestEnv t;
    // Initialized from dir, so it must stay declared after it. The folder itself is not made here;
    // keepLanguage() makes it when a case needs an options file.
    QString home = dir.filePath(QStringLiteral("home"));

    CliRun run(const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Added to a copy of the system environment, so the child keeps PATH and the rest while
        // its options come from the test's home.
        env.insert(QStringLiteral("KINSHEET_HOME"), home);
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("KINSHEET_CLI"), args);
        p.waitForFinished(60000);
        // A crashed child gives -1, which no test here expects, so a crash cannot pass for a
        // refusal with exit 1 or 2.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardOutput(), p.readAllStandardError()};
    }
    // Writes an options file holding just the language number; the cases below use 2 for German, 3
    // for Danish and 5 for Swedish. The QFile closes as the function returns, so the text is on
    // disk before the child starts.
    void keepLanguage(int code) const
    {
        QDir().mkpath(home + QStringLiteral("/config"));
        QFile f(home + QStringLiteral("/config/Kinsheet.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Prefs]\nLanguage=" + QByteArray::number(code) + "\n");
    }
    QString family() const
    {
        const QString path = dir.filePath(QStringLiteral("family.ged"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Anna is the first person and so root 1 of the chart. Her birth, her death with the ABT
        // qualifier and the marriage each give one dated text, and the son makes it three people
        // in two generations.
        f.write(
            "0 HEAD\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 SEX F\n1 BIRT\n2 DATE 25 DEC 1850\n2 PLAC Lund\n"
            "1 DEAT\n2 DATE ABT MAR 1920\n1 FAMS @F1@\n"
            "0 @I2@ INDI\n1 NAME Per /Berg/\n1 SEX M\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Nils /Berg/\n1 SEX M\n1 FAMC @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n1 MARR\n2 DATE 3 MAY 1875\n"
            "0 TRLR\n");
        return path;
    }
    // The texts of a descendant chart of Anna built from the family.
    QString chartTexts(const QStringList &extra)
    {
        const QString out = dir.filePath(QStringLiteral("chart.ksc"));
        // The cases share one chart name. Without the removal, a run that wrote nothing would
        // leave the previous case's chart to be read as its own.
        QFile::remove(out);
        const CliRun r = run(QStringList {QStringLiteral("chart"), QStringLiteral("--root"),
                                          QStringLiteral("1"), family(), QStringLiteral("-o"), out}
                             + extra);
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        ChartDocument doc;
        EXPECT_EQ(OpenChart(out, doc, t.env), 0);
        QStringList texts;
        ForEachElement(doc.Elements(), [&](const TChartElement &e) {
            if (e.ElementType == TChartElement::TextType)
                texts << static_cast<const TChartText &>(e).Text;
        });
        // The separator keeps the end of one text and the start of the next from forming a match
        // together.
        return texts.join(QLatin1Char('|'));
    }
};

} // namespace

TEST_F(CliLanguage, ChartTextsFollowTheOptionsFileOrTheLanguageOfTheRun)
{
    struct Case
    {
        const char *what;
        int kept; // 0: no options file
        QStringList extra;
        QStringList expected;
    };
    // The qualifier is the user's date modifier word, which no language changes.
    const Case cases[] = {
        {"first start",
         0,
         {},
         {"b. 25 December 1850", "d. Abt March 1920", "m. 3 May 1875", "People: 3"}},
        {"--language de",
         0,
         {"--language", "de"},
         {"geb. 25 Dezember 1850", "gest. Abt März 1920", "verh. 3 Mai 1875", "Personen: 3",
          "mit Kinsheet Version 4"}},
        {"kept Swedish",
         5,
         {},
         {"f. 25 December 1850", "d. Abt Mars 1920", "g. 3 Maj 1875", "Personer: 3"}},
        {"kept German, --language en",
         2,
         {"--language", "en"},
         {"b. 25 December 1850", "Families: 1"}},
        {"kept Danish, --language no",
         3,
         {"--language=no"},
         {"f. 25 Desember 1850", "g. 3 Mai 1875", "Generasjoner: 2"}},
    };
    for (const Case &c : cases) {
        // Clears the options of the previous case, so that kept = 0 really runs without a file.
        // The last case's home is left standing, and the check after the loop reads its Language,
        // still 3 although that run was given --language=no.
        QDir(home).removeRecursively();
        if (c.kept)
            keepLanguage(c.kept);
        const QString texts = chartTexts(c.extra);
        for (const QString &e : c.expected)
            EXPECT_TRUE(texts.contains(e))
                << c.what << ": " << e.toStdString() << " not in " << texts.toStdString();
    }
    // The run's language is not kept.
    EXPECT_EQ(IniFile(home + QStringLiteral("/config/Kinsheet.ini"))
                  .value(QStringLiteral("Prefs"), QStringLiteral("Language")),
              QStringLiteral("3"));
}

TEST_F(CliLanguage, ImportCountsAndMessagesInTheLanguageAndAWrongLanguage)
{
    CliRun r = run(
        {QStringLiteral("import"), family(), QStringLiteral("--language"), QStringLiteral("sv")});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(r.out.contains(" rader lästa\n")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("3 INDI poster\n")) << r.out.constData();

    // A message of the tables, on stderr in the language of the run.
    const QString junk = dir.filePath(QStringLiteral("junk.ksc"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no chart file");
    // f stays in scope for the rest of the test, so it must be closed here for the text to reach
    // the disk before the child reads it.
    f.close();
    r = run({QStringLiteral("info"), junk, QStringLiteral("--language"), QStringLiteral("de")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Keine gültige Kinsheet-Datei.")) << r.err.constData();

    // The same junk file gave exit 1 above. Exit 2 here shows that the run ends on the wrong
    // language and not on the file.
    r = run({QStringLiteral("info"), junk, QStringLiteral("--language"), QStringLiteral("fr")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("--language takes en, de, da, no or sv")) << r.err.constData();
}
