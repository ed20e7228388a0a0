// make-cli-docs: writes the manual page and the bash completion of kinsheet-cli from the
// program's own list of commands and the table of options of each, so that neither can fall behind
// the program. Runs at build time; not installed. Arguments: KINSHEET-CLI TEMPLATE.1.in OUT.1
// OUT-COMPLETION
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// Asks the CLI for its command names, then for the help table of each, and turns the answers into
// two files. Run fetches the text and Parse makes a Command of each table. ManSection renders that
// as roff at once, while Completion needs the whole list and builds the bash script at the end.
// Nothing is written until every command has answered, so a failing CLI leaves both output files
// as they were.
struct Option
{
    QStringList names; // "-o", "--kind"
    QString value; // "descendant|ancestral|wheel", empty for a switch
    QString description;
};

struct Command
{
    QString name, synopsis, description;
    QList<Option> options;
};

// On failure the text in out is left untouched.
bool Run(const QString &program, const QStringList &args, QString *out)
{
    QProcess p;
    p.start(program, args);
    // Waits up to a minute; a program that cannot be started fails here as well. The exit code
    // means something only after a normal exit, so that is tested first.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "make-cli-docs: %s %s failed\n", qPrintable(program),
                     qPrintable(args.join(QLatin1Char(' '))));
        return false;
    }
    *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// The table of one command (kinsheet-cli COMMAND --help-table).
Command Parse(const QString &name, const QString &table)
{
    Command c;
    c.name = name;
    for (const QString &line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Tab-separated fields: "option", "-o,--output", "file", "Where to write" gives two names,
        // the value "file" and the description. Lines with another first field are passed over.
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.value(0) == u"synopsis") {
            c.synopsis = f.value(1).trimmed();
        } else if (f.value(0) == u"description") {
            c.description = f.value(1).trimmed();
        } else if (f.value(0) == u"option" && f.size() >= 4) {
            c.options << Option {f[1].split(QLatin1Char(',')), f[2], f[3]};
        }
    }
    return c;
}

// Text as roff takes it literally.
QString Roff(QString text)
{
    // Backslashes go first, or the one put before each hyphen would itself be escaped. "a\b-c"
    // becomes "a\eb\-c".
    text.replace(QLatin1Char('\\'), QLatin1String("\\e"))
        .replace(QLatin1Char('-'), QLatin1String("\\-"));
    // A dot or apostrophe at the start of a line marks a roff request. The zero-width \& in front
    // makes it plain text.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QLatin1String("\\&"));
    return text;
}

QString ManSection(const Command &c)
{
    // One arg() call fills all the places in a single pass, so a "%1" inside a description is kept
    // as text.
    QString s = QStringLiteral(".SS \"%1\"\n.B kinsheet\\-cli %1\n%2\n.PP\n%3\n")
                    .arg(Roff(c.name), Roff(c.synopsis), Roff(c.description));
    for (const Option &o : c.options) {
        QStringList names;
        for (const QString &n : o.names)
            names << QStringLiteral("\\fB%1\\fR").arg(Roff(n));
        // .TP takes the next line as the tag and the one after as its indented text, so names and
        // value must share a line.
        s += QStringLiteral(".TP\n%1%2\n%3\n")
                 .arg(names.join(QStringLiteral(", ")),
                      o.value.isEmpty() ? QString()
                                        : QStringLiteral(" \\fI%1\\fR").arg(Roff(o.value)),
                      Roff(o.description));
    }
    return s;
}

// The words a value may take, when the help lists them ("left|centre"); none for a name.
QStringList ValueWords(const QString &value)
{
    // Only lower-case letters and digits pass, so the words can go into the quoted shell text as
    // they are. One word that does not match drops the whole list.
    static const QRegularExpression word(QStringLiteral("^[a-z0-9]+$"));
    const QStringList words = value.split(QLatin1Char('|'));
    for (const QString &w : words) {
        if (!word.match(w).hasMatch())
            return {};
    }
    // A single word such as "file" also matches the pattern but names a kind of value, so it takes
    // at least two to make a choice.
    return words.size() > 1 ? words : QStringList();
}

QString Completion(const QList<Command> &commands)
{
    QStringList names;
    QString optionCases, valueCases;
    for (const Command &c : commands) {
        names << c.name;
        QStringList all;
        for (const Option &o : c.options) {
            all << o.names;
            const QStringList words = ValueWords(o.value);
            // For a command draw with "-k" and "--kind" taking "left|centre", the case reads
            // "draw:-k|draw:--kind" and offers left and centre. Each name carries the command,
            // since the same option may take other words elsewhere.
            if (!words.isEmpty())
                valueCases += QStringLiteral("        %1:%2) COMPREPLY=($(compgen -W \"%3\" -- "
                                             "\"$cur\")); return ;;\n")
                                  .arg(c.name, o.names.join(QStringLiteral("|%1:").arg(c.name)),
                                       words.join(QLatin1Char(' ')));
        }
        optionCases += QStringLiteral("        %1) options=\"%2\" ;;\n")
                           .arg(c.name, all.join(QLatin1Char(' ')));
    }
    // The script takes the first word without a dash as the command and offers the command names
    // until there is one. After that, the words of the preceding option come first, then the
    // command's options if the current word starts with a dash, and otherwise file names. The case
    // lines bring their own line ends, so none follows %2 or %3.
    return QStringLiteral(
               "# bash completion for kinsheet-cli; made from the program's own commands and "
               "help.\n"
               "_kinsheet_cli()\n"
               "{\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
               "    local command=\"\" options=\"\" i\n"
               "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
               "        case ${COMP_WORDS[i]} in\n"
               "            -*) ;;\n"
               "            *) command=${COMP_WORDS[i]}; break ;;\n"
               "        esac\n"
               "    done\n"
               "    if [[ -z $command ]]; then\n"
               "        COMPREPLY=($(compgen -W \"%1 help --help --version\" -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    case $command:$prev in\n"
               "%2"
               "    esac\n"
               "    case $command in\n"
               "%3"
               "    esac\n"
               "    if [[ $cur == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
               "    else\n"
               "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
               "    fi\n"
               "}\n"
               "complete -o filenames -o bashdefault -F _kinsheet_cli kinsheet-cli\n")
        .arg(names.join(QLatin1Char(' ')), valueCases, optionCases);
}

bool Write(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves an
    // earlier file whole.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        std::fprintf(stderr, "make-cli-docs: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fputs("Usage: make-cli-docs KINSHEET-CLI TEMPLATE.1.in OUT.1 OUT-COMPLETION\n",
                   stderr);
        return 2;
    }
    const QString cli = QString::fromLocal8Bit(argv[1]);
    QFile templ(QString::fromLocal8Bit(argv[2]));
    if (!templ.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make-cli-docs: cannot read %s\n", argv[2]);
        return 1;
    }
    QString listed;
    if (!Run(cli, {QStringLiteral("--list-commands")}, &listed))
        return 1;
    QList<Command> commands;
    QString sections;
    for (const QString &name : listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString help;
        if (!Run(cli, {name, QStringLiteral("--help-table")}, &help))
            return 1;
        commands << Parse(name, help);
        sections += ManSection(commands.last());
    }
    QString man = QString::fromUtf8(templ.readAll());
    // The marker is replaced together with its line end, because each section already ends with
    // one.
    man.replace(QLatin1String("@COMMANDS@\n"), sections);
    man.replace(QLatin1String("@VERSION@"), QStringLiteral(KINSHEET_VERSION));
    // The completion is written only once the manual page has been.
    return Write(QString::fromLocal8Bit(argv[3]), man)
            && Write(QString::fromLocal8Bit(argv[4]), Completion(commands))
        ? 0
        : 1;
}
