// The command line of one kinsheet-cli command, read by QCommandLineParser: its options, its
// usage for --help and the exit codes of a wrong command line.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace kinsheet::cli {

// A switch (no value) or, with a value name, an option that takes a value.
QCommandLineOption Flag(const char *name, const char *description);
QCommandLineOption Valued(const char *name, const char *valueName, const char *description);

class CommandLine
{
public:
    // command: its name; arguments: the positional arguments as --help shows them;
    // description: what the command does.
    CommandLine(const char *command, const char *arguments, const char *description,
                const QList<QCommandLineOption> &options);

    // Reads args. True when the command goes on; otherwise *exitCode is the program's answer:
    // the usage printed for --help, or the reason and a pointer to --help for a wrong line.
    bool Parse(const QStringList &args, int *exitCode);
    // A wrong command line found by the command itself: the message, then a pointer to --help.
    int Wrong(const QString &why) const;
    // The one file the command takes: true with it in *file, else false with *exitCode the
    // answer to a line naming none ("a <kind> is required") or more than one.
    bool OneFile(const char *kind, QString *file, int *exitCode) const;

    bool IsSet(const char *name) const { return m_parser.isSet(QLatin1String(name)); }
    // The language --language chose for this run (a LanguageCode); 0 when none was given.
    int Language() const;
    QString Value(const char *name) const { return m_parser.value(QLatin1String(name)); }
    QStringList Positional() const { return m_parser.positionalArguments(); }
    const QCommandLineParser &Parser() const { return m_parser; }
    QString Usage() const;
    // The command for tools: "synopsis", "description" and one "option" line per option (names,
    // value name, description), fields separated by tabs. Printed for the hidden --help-table.
    QString Table() const;

private:
    QString m_command;
    QString m_arguments;
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_options;
    QString m_description;
};

} // namespace kinsheet::cli
