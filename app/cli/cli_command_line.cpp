/*
 * Turns the arguments of one command into options and positional names, and answers help requests
 * and wrong lines in one common form. The constructor registers the shared options and then the
 * command's own; Parse has to run before the values are asked for, since they are read from the
 * parser it fills. When Parse returns false, the exit code is already set and the command just
 * returns it. Errors found later by the command go through Wrong too, so they end with the same
 * usage line and ExitUsage.
 */
#include "cli_command_line.h"

#include "cli_chart_commands.h"
#include "terminal_io.h"

#include "base/languages.h"

namespace kinsheet::cli {

QCommandLineOption Flag(const char *name, const char *description)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description));
}

QCommandLineOption Valued(const char *name, const char *valueName, const char *description)
{
    return QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                              QString::fromLatin1(valueName));
}

CommandLine::CommandLine(const char *command, const char *arguments, const char *description,
                         const QList<QCommandLineOption> &options)
    : m_command(QString::fromLatin1(command))
    , m_arguments(QString::fromLatin1(arguments))
{
    m_parser.setApplicationDescription(QString::fromUtf8(description));
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Show this help.")));
    m_parser.addOption(Valued("language", "en|de|da|no|sv",
                              "Write the texts in this language instead of the options "
                              "file's, for this run."));
    for (const QCommandLineOption &o : options)
        m_parser.addOption(o);
    // For the manual page and the completion, which --help would cut short.
    QCommandLineOption table(QStringLiteral("help-table"));
    // Keeps the option out of helpText; as it is not in m_options either, Table does not list it.
    table.setFlags(QCommandLineOption::HiddenFromHelp);
    m_parser.addOption(table);
    // QCommandLineParser does not give back the options added to it, so Table needs this copy.
    m_options = options;
    m_description = QString::fromUtf8(description);
}

QString CommandLine::Table() const
{
    // One letter gets one dash, longer names two: h and help become "-h,--help". The three texts
    // are filled in by a single arg call, so a "%1" inside a description is not taken for a
    // placeholder.
    const auto row = [](const QStringList &names, const QString &value, const QString &what) {
        QStringList dashed;
        for (const QString &n : names)
            dashed << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        return QStringLiteral("option\t%1\t%2\t%3\n")
            .arg(dashed.join(QLatin1Char(',')), value, what);
    };
    QString text = QStringLiteral("synopsis\t[options] %1\ndescription\t%2\n")
                       .arg(m_arguments, m_description);
    text += row({QStringLiteral("h"), QStringLiteral("help")}, QString(),
                QStringLiteral("Show this help."));
    for (const QCommandLineOption &o : m_options)
        text += row(o.names(), o.valueName(), o.description());
    return text;
}

QString CommandLine::Usage() const
{
    // The parser names the program by its path and the arguments only by their names: the first
    // line is the command as it is typed.
    const QString text = m_parser.helpText();
    // The parser's own first line is cut off here. The rest still begins with its line break,
    // which leaves an empty line below the new usage line.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: kinsheet-cli %1 [options] %2").arg(m_command, m_arguments)
        + QLatin1Char('\n') + text.mid(end);
}

bool CommandLine::Parse(const QStringList &args, int *exitCode)
{
    // The parser skips the first item as the program's name, so one is put in front; without it
    // the first real argument would be lost.
    if (!m_parser.parse(QStringList(QStringLiteral("kinsheet-cli")) + args)) {
        *exitCode = Wrong(m_parser.errorText());
        return false;
    }
    if (IsSet("help-table")) {
        PrintOut(Table());
        *exitCode = ExitOk;
        return false;
    }
    if (IsSet("help")) {
        PrintOut(Usage());
        *exitCode = ExitOk;
        return false;
    }
    // Language() is 0 both for no option and for an unknown tag, so IsSet has to tell them apart.
    // Help was answered above, so it works even beside a wrong tag.
    if (IsSet("language") && !Language()) {
        *exitCode = Wrong(QStringLiteral("--language takes en, de, da, no or sv"));
        return false;
    }
    return true;
}

int CommandLine::Language() const
{
    return IsSet("language") ? LanguageFromTag(Value("language")) : 0;
}

int CommandLine::Wrong(const QString &why) const
{
    PrintError(QStringLiteral("%1: %2").arg(m_command, why));
    std::fprintf(stderr, "  usage: kinsheet-cli %s [options] %s (--help shows every option)\n",
                 qPrintable(m_command), qPrintable(m_arguments));
    return ExitUsage;
}

bool CommandLine::OneFile(const char *kind, QString *file, int *exitCode) const
{
    const QStringList files = Positional();
    // With two names or more, the message quotes the second, the first one too many.
    if (files.size() == 1) {
        *file = files[0];
        return true;
    }
    *exitCode = files.isEmpty()
        ? Wrong(QStringLiteral("a %1 is required").arg(QLatin1String(kind)))
        : Wrong(QStringLiteral("unexpected argument \"%1\"").arg(files[1]));
    return false;
}

} // namespace kinsheet::cli
