// Terminal output of the CLI.
#include "terminal_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace kinsheet::cli {

// Carries the CLI's text to the two standard streams: results go to stdout as UTF-8, while
// messages, warnings and progress go to stderr in the local encoding. Results can be written many
// times without a check, because the stream remembers a failed write and FinishOutput, called once
// after the last of them, reports it. The presenter answers a question at once instead of waiting,
// and the busy monitor redraws one line between BeginBusy and EndBusy.
void PrintError(const QString &text)
{
    std::fprintf(stderr, "kinsheet-cli: %s\n", text.toLocal8Bit().constData());
}

ProgramFolders UserFolders()
{
    ProgramFolders folders = ComputeFolders(true);
    if (!folders.Problem.isEmpty())
        PrintError(QStringLiteral("warning: %1").arg(folders.Problem));
    return folders;
}

void PrintOut(const QString &text)
{
    // Written by length, so a null character inside the text does not cut it short.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

bool FinishOutput()
{
    // The stream keeps its error, so a write that failed long before the end is seen here too.
    const bool failedBefore = std::ferror(stdout) != 0;
    // Cleared so that the reason below can only come from the flush or the close. If only an
    // earlier write failed, errno stays 0 and the message names no reason.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const bool closed = std::fclose(stdout) == 0;
    if (!failedBefore && flushed && closed)
        return true;
    const QString reason = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
    PrintError(reason.isEmpty() ? QStringLiteral("could not write the output")
                                : QStringLiteral("could not write the output: %1").arg(reason));
    return false;
}

static QString oneLine(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.trimmed();
}

int StderrPresenter::ShowHelpMessage(const QString &message, const QString &moreInformation,
                                     const QString &whatToDo, int, int buttons, int kind)
{
    static const char *const kinds[] = {"warning", "error", "information", "question"};
    // A kind outside 0 to 3 has no entry in the table and is headed "message".
    const char *word = kind >= 0 && kind <= 3 ? kinds[kind] : "message";
    std::fprintf(stderr, "kinsheet-cli: %s: %s\n", word, oneLine(message).toLocal8Bit().constData());
    if (!moreInformation.isEmpty())
        std::fprintf(stderr, "  %s\n", oneLine(moreInformation).toLocal8Bit().constData());
    if (!whatToDo.isEmpty())
        std::fprintf(stderr, "  %s\n", oneLine(whatToDo).toLocal8Bit().constData());
    // Without a person to ask, the answer is the box's default button.
    if (buttons & BtnOk)
        return ResultOk;
    if (buttons & BtnYes)
        return ResultYes;
    if (buttons & BtnCancel)
        return ResultCancel;
    if (buttons & BtnNo)
        return ResultNo;
    return ResultOk;
}

TerminalBusyMonitor::TerminalBusyMonitor(bool quiet)
    : TerminalBusyMonitor(stderr, !quiet && isatty(STDERR_FILENO))
{
}

TerminalBusyMonitor::TerminalBusyMonitor(std::FILE *out, bool show)
    : m_out(out)
    , m_enabled(show)
{
}

void TerminalBusyMonitor::BeginBusy(int maximum, const QString &message, bool)
{
    m_maximum = maximum;
    // Below 0, so that the first step is shown even at 0 percent.
    m_lastPercent = -1;
    m_message = message;
}

bool TerminalBusyMonitor::StepBusy(int position)
{
    if (!m_enabled || m_maximum <= 0)
        return true;
    // A position past the maximum or behind one already shown leaves the line as it is: the
    // figure only ever grows, up to 100.
    const int percent = int(std::clamp<qint64>(qint64(position) * 100 / m_maximum, 0, 100));
    if (percent > m_lastPercent) {
        m_lastPercent = percent;
        std::fprintf(m_out, "\r%s %3d%%", m_message.toLocal8Bit().constData(), percent);
        std::fflush(m_out);
    }
    return true;
}

void TerminalBusyMonitor::EndBusy()
{
    // A run that showed no step ends without a line. The reset below keeps a second EndBusy from
    // printing again.
    if (m_enabled && m_lastPercent >= 0) {
        std::fprintf(m_out, "\r%s 100%%\n", m_message.toLocal8Bit().constData());
        std::fflush(m_out);
    }
    m_lastPercent = -1;
}

} // namespace kinsheet::cli
