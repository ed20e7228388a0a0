// Both sides of the scan helper's conversation. The helper writes lines to its standard output:
// "progress N" (0 to 100) while it reads, then one outcome: "cancelled", "unreadable" (the data
// are no picture), "error TEXT" (the device's reason, percent-encoded UTF-8) or "image N"
// followed by N bytes of a picture answer (picture_reply.h). The program writes "abort" to the
// helper's standard input to stop a scan; the end of that input stops it too.
#include "scan_apart.h"

#include "base/helper_process.h"
#include "document/picture_loader.h"
#include "document/picture_reply.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <optional>

#if defined(Q_OS_UNIX)
#include <poll.h>
#endif

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#endif

namespace kinsheet {

namespace {

constexpr int kProgressSteps = 100;
// How long the program waits for the helper's next words before it looks at the window again.
constexpr int kListenMs = 50;
constexpr qsizetype kLongestLine = 4096;

ScanOutcome failed(const QString &why)
{
    ScanOutcome outcome;
    outcome.Error = why;
    return outcome;
}

// --- the helper's side ---

bool writeLine(std::FILE *out, const QByteArray &line)
{
    const QByteArray text = line + '\n';
    return std::fwrite(text.constData(), 1, size_t(text.size()), out) == size_t(text.size())
        && std::fflush(out) == 0;
}

bool writeOutcome(std::FILE *out, const ScanOutcome &outcome)
{
    if (outcome.Cancelled)
        return writeLine(out, "cancelled");
    if (!outcome.Error.isEmpty())
        return writeLine(out, "error " + outcome.Error.toUtf8().toPercentEncoding());
    if (outcome.Image.isNull())
        return writeLine(out, "unreadable");
    const qint64 length = 16 + qint64(outcome.Image.width()) * outcome.Image.height() * 4;
    return writeLine(out, "image " + QByteArray::number(length))
        && WritePictureReply(out, outcome.Image, QString());
}

// Whether the program has said anything (an abort) or closed the helper's input.
bool inputWaiting(std::FILE *in)
{
#if defined(Q_OS_UNIX)
    pollfd request {fileno(in), POLLIN, 0};
    return poll(&request, 1, 0) > 0 && request.revents != 0;
#else
    Q_UNUSED(in);
    return false;
#endif
}

// Progress to the program; stops when the program speaks.
class ReportingMonitor final : public BusyMonitor
{
public:
    ReportingMonitor(std::FILE *in, std::FILE *out)
        : m_in(in)
        , m_out(out)
    {
    }
    void BeginBusy(int, const QString &, bool) override { }
    bool StepBusy(int position) override
    {
        if (position != m_shown) {
            m_shown = position;
            writeLine(m_out, "progress " + QByteArray::number(position));
        }
        return !inputWaiting(m_in);
    }
    void EndBusy() override { }

private:
    std::FILE *m_in;
    std::FILE *m_out;
    int m_shown = -1;
};

// --- the program's side ---

QString missingHelper(const QString &program)
{
    return QStringLiteral("The scanner cannot be used: the scan helper \"%1\" is missing.")
        .arg(QDir::toNativeSeparators(program));
}

QString helperStopped()
{
    return QStringLiteral("The scan ended without an answer: the scan helper stopped.");
}

QString helperGarbled()
{
    return QStringLiteral("The scan ended without an answer: the scan helper's answer cannot be "
                          "read.");
}

// The picture of an "image" answer; a null image (the scanned-image message) when the answer
// is not one of a picture within the picture limits.
ScanOutcome imageOutcome(const QByteArray &reply)
{
    ScanOutcome outcome;
    QString why;
    const QImage image = ReadPictureReply(reply, &why);
    if (!image.isNull())
        outcome.Image = image.convertToFormat(QImage::Format_RGB32);
    return outcome;
}

// What the helper said so far, a line at a time: progress on the way, then the outcome.
class HelperWords
{
public:
    void add(const QByteArray &bytes) { m_bytes += bytes; }
    int progress() const { return m_progress; }
    // The outcome once it has come whole, a failure for words that are none of the helper's.
    std::optional<ScanOutcome> outcome();

private:
    QByteArray m_bytes;
    int m_progress = 0;
};

std::optional<ScanOutcome> HelperWords::outcome()
{
    for (;;) {
        const qsizetype end = m_bytes.indexOf('\n');
        if (end < 0) {
            if (m_bytes.size() > kLongestLine)
                return failed(helperGarbled());
            return std::nullopt;
        }
        const QByteArray line = m_bytes.left(end);
        if (line.startsWith("progress ")) {
            m_progress = std::clamp(line.mid(9).toInt(), 0, kProgressSteps);
            m_bytes.remove(0, end + 1);
            continue;
        }
        if (line == "cancelled") {
            ScanOutcome outcome;
            outcome.Cancelled = true;
            return outcome;
        }
        if (line == "unreadable")
            return ScanOutcome();
        if (line.startsWith("error ")) {
            const QString why = QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(6)));
            return failed(why.isEmpty() ? helperGarbled() : why);
        }
        bool ok = false;
        const qint64 length = line.startsWith("image ") ? line.mid(6).toLongLong(&ok) : -1;
        if (!ok || length < 16 || length > 16 + MaxPicturePixels * 4)
            return failed(helperGarbled());
        if (m_bytes.size() - (end + 1) < length)
            return std::nullopt;
        return imageOutcome(m_bytes.mid(end + 1, length));
    }
}

// The helper's environment, and its end with the program should the program end first.
void prepareHelper(QProcess &process)
{
#if defined(KINSHEET_ADDRESS_SANITIZER)
    // A driver's reader stopped by cancellation keeps its buffer, and the driver is unloaded
    // by the time the leak checker runs, so that no suppression can name it: the helper's
    // leaks go unchecked here (the tests run its side of the scan in their own process).
    process.setProcessEnvironment(EnvironmentWithSanitizerOptions(QStringLiteral("detect_leaks=0")));
#endif
#if defined(Q_OS_LINUX)
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#else
    Q_UNUSED(process);
#endif
}

// A helper that has given its outcome may still be sending the device back to idle, which with
// some drivers never ends: it is left to finish as a child of owner and stopped with it.
void letFinish(std::unique_ptr<QProcess> process, QObject *owner)
{
    process->closeWriteChannel();
    QObject *keeper = owner ? owner : QCoreApplication::instance();
    if (process->state() == QProcess::NotRunning || !keeper) {
        process->kill();
        process->waitForFinished();
        return;
    }
    QProcess *finishing = process.release();
    finishing->setParent(keeper);
    QObject::connect(finishing, &QProcess::finished, finishing, &QObject::deleteLater);
    QObject::connect(keeper, &QObject::destroyed, finishing, [finishing] {
        finishing->kill();
        finishing->waitForFinished();
    });
}

QStringList helperArguments(const ScanRequest &request)
{
    QStringList arguments {QStringLiteral("--"), request.Device};
    for (const auto &[name, value] : request.Options)
        arguments << name + QLatin1Char('=') + value;
    return arguments;
}

// Listens to a started helper until its outcome, keeping the window going through busy.
ScanOutcome listen(QProcess &process, BusyMonitor &busy, const QString &message)
{
    BusyScope progress(busy, kProgressSteps, message, true);
    HelperWords words;
    for (;;) {
        if (!progress.step(words.progress())) {
            process.write("abort\n");
            ScanOutcome outcome;
            outcome.Cancelled = true;
            return outcome;
        }
        const bool running = process.state() != QProcess::NotRunning;
        if (running)
            process.waitForReadyRead(kListenMs);
        words.add(process.readAllStandardOutput());
        if (std::optional<ScanOutcome> outcome = words.outcome())
            return *outcome;
        if (!running)
            return failed(helperStopped());
    }
}

} // namespace

QString ScanHelperProgram()
{
    return HelperProgram("KINSHEET_SCAN_HELPER", QStringLiteral("kinsheet-scan"));
}

ScanOutcome ScanApart(const ScanRequest &request, BusyMonitor &busy, const QString &message,
                      QObject *owner)
{
    const QString program = request.Program.isEmpty() ? ScanHelperProgram() : request.Program;
    if (!QFileInfo(program).isExecutable())
        return failed(missingHelper(program));
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(helperArguments(request));
    // What a driver says about itself stays in the program's own error output.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prepareHelper(*process);
    process->start(QIODevice::ReadWrite);
    if (!process->waitForStarted())
        return failed(QStringLiteral("The scanner cannot be used: the scan helper cannot be "
                                     "started (%1).")
                          .arg(process->errorString()));
    const ScanOutcome outcome = listen(*process, busy, message);
    letFinish(std::move(process), owner);
    return outcome;
}

int ServeScanRequest(const ScanRequest &request, std::FILE *in, std::FILE *out)
{
    bool written = false;
    const auto report = [&](const ScanOutcome &outcome) { written = writeOutcome(out, outcome); };
    SaneSession session;
    if (!session.IsOpen()) {
        report(failed(session.Error()));
        return written ? 0 : 1;
    }
    QString error;
    std::unique_ptr<SaneDevice> device = session.Open(request.Device, &error);
    if (!device) {
        report(failed(error));
        return written ? 0 : 1;
    }
    for (const auto &[name, value] : request.Options) {
        if (!device->SetOption(name, value, &error)) {
            report(failed(error));
            return written ? 0 : 1;
        }
    }
    ReportingMonitor monitor(in, out);
    device->Scan(monitor, QString(), report);
    return written ? 0 : 1;
}

} // namespace kinsheet
