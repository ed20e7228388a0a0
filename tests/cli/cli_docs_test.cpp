// The manual page and the bash completion of kinsheet-cli, made at build time, hold every
// command of the program and every option of each, as the program itself lists them.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The path is built in here as a macro. A failed expectation does not stop the caller, which goes
// on with whatever was printed, perhaps nothing.
QString RunCli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KINSHEET_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(args.join(QLatin1Char(' ')));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Read(const char *path)
{
    QFile f(QString::fromLocal8Bit(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(f.readAll());
}

// The text is taken by value because replace() changes it in place. The page writes each hyphen
// escaped, so --zoom is looked for as \-\-zoom.
QString Roff(QString text)
{
    return text.replace(QLatin1Char('-'), QLatin1String("\\-"));
}

TEST(CliDocs, EveryCommandAndOptionIsInTheManualAndTheCompletion)
{
    const QString man = Read(KINSHEET_CLI_MAN);
    const QString completion = Read(KINSHEET_CLI_COMPLETION);
    const QStringList commands
        = RunCli({QStringLiteral("--list-commands")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With no commands the loop below would check nothing.
    ASSERT_FALSE(commands.isEmpty());
    // The command words the completion offers first.
    const QRegularExpression first(QStringLiteral("compgen -W \"([^\"]*) help --help --version\""));
    // The comparison covers order as well as content. Without a match the capture is empty and
    // splits into one empty string, which cannot equal the commands.
    const QStringList offered = first.match(completion).captured(1).split(QLatin1Char(' '));
    EXPECT_EQ(offered, commands);
    for (const QString &command : commands) {
        EXPECT_TRUE(man.contains(QStringLiteral(".SS \"%1\"").arg(command))) << qPrintable(command);
        // The options line of the command in the completion.
        const QRegularExpression line(
            QStringLiteral("\\n        %1\\) options=\"([^\"]*)\"").arg(command));
        const QStringList completed = line.match(completion).captured(1).split(QLatin1Char(' '));
        // Keeps the text from this command's heading up to the next .SS, so an option described
        // only under another command does not count.
        const QString section = man.section(QStringLiteral(".SS \"%1\"").arg(command), 1)
                                    .section(QStringLiteral(".SS "), 0, 0);
        for (const QString &row :
             RunCli({command, QStringLiteral("--help-table")}).split(QLatin1Char('\n'))) {
            if (!row.startsWith(QLatin1String("option\t")))
                continue;
            // Field 1 holds all spellings of one option: a row with -o,--out there gives two
            // names, each checked by itself.
            for (const QString &name :
                 row.section(QLatin1Char('\t'), 1, 1).split(QLatin1Char(','))) {
                // The closing \fR makes this a whole-name match, so --pages in the manual does not
                // stand in for --page.
                EXPECT_TRUE(section.contains(QStringLiteral("\\fB%1\\fR").arg(Roff(name))))
                    << qPrintable(command) << " " << qPrintable(name);
                EXPECT_TRUE(completed.contains(name))
                    << qPrintable(command) << " " << qPrintable(name);
            }
        }
    }
}

TEST(CliDocs, TheManualSaysWhatTheExitStatusesAndFilesAre)
{
    const QString man = Read(KINSHEET_CLI_MAN);
    for (const char *heading :
         {".SH EXIT STATUS", ".SH FILES", ".SH ENVIRONMENT", "KINSHEET_HOME", "GED55.GMR"})
        EXPECT_TRUE(man.contains(QLatin1String(heading))) << heading;
    EXPECT_FALSE(man.contains(QLatin1String("@COMMANDS@")));
    EXPECT_FALSE(man.contains(QLatin1String("@VERSION@")));
}

} // namespace
