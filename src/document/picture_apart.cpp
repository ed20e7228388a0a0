// The program's side of the picture helper: starting it with its limits, feeding it the
// picture and checking its answer.
#include "picture_apart.h"

#include "base/helper_process.h"
#include "picture_loader.h"
#include "picture_reply.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif
#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#endif

#include <QElapsedTimer>
#include <QtEndian>

namespace kinsheet {

namespace {

QString DecoderStopped()
{
    return QStringLiteral("The picture could not be decoded: its decoder stopped on it.");
}

QString MissingHelper(const QString &program)
{
    return QStringLiteral("The picture could not be decoded: the picture helper \"%1\" is "
                          "missing.")
        .arg(QDir::toNativeSeparators(program));
}

QString TookTooLong(int milliseconds)
{
    return QStringLiteral("The picture could not be decoded: its decoder took longer than %1 "
                          "seconds.")
        .arg(milliseconds / 1000.0, 0, 'g', 3);
}

// The length of the first answer in bytes (picture_reply.h), once enough of it has come to
// tell; 0 before that, -1 when it is no answer or claims more than any picture may be.
qint64 AnswerLength(const QByteArray &bytes)
{
    if (bytes.size() < 12)
        return 0;
    if (!bytes.startsWith("KSPX"))
        return -1;
    const quint32 status = qFromLittleEndian<quint32>(bytes.constData() + 4);
    if (status == 1) {
        const qint64 length = qFromLittleEndian<quint32>(bytes.constData() + 8);
        return length <= (qint64(1) << 20) ? 12 + length : -1;
    }
    if (status != 0)
        return -1;
    if (bytes.size() < 16)
        return 0;
    const qint64 width = qFromLittleEndian<quint32>(bytes.constData() + 8);
    const qint64 height = qFromLittleEndian<quint32>(bytes.constData() + 12);
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPicturePixels)
        return -1;
    return 16 + width * height * 4;
}

// The limits of a helper. One that decodes a single picture also has a CPU limit, which stops it
// should this program die first; one that serves a session ends with this program instead, as
// CPU time adds up over its pictures.
void Limit(QProcess &process, const PictureDecoderLimits &limits, bool single)
{
    const qint64 seconds = single ? limits.Milliseconds / 1000 + 2 : 0;
#if defined(KINSHEET_ADDRESS_SANITIZER)
    const qint64 megabytes = limits.MemoryBytes >> 20;
    process.setProcessEnvironment(EnvironmentWithSanitizerOptions(
        QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1:hard_rss_limit_mb=%1")
            .arg(megabytes)));
    const qint64 memory = 0;
#else
    const qint64 memory = limits.MemoryBytes;
#endif
#if defined(Q_OS_UNIX)
    // Runs in the child between fork and exec: system calls only.
    process.setChildProcessModifier([seconds, memory] {
        if (seconds > 0) {
            const rlimit cpu {rlim_t(seconds), rlim_t(seconds)};
            setrlimit(RLIMIT_CPU, &cpu);
        }
#if defined(Q_OS_LINUX)
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        if (memory > 0) {
            const rlimit space {rlim_t(memory), rlim_t(memory)};
            setrlimit(RLIMIT_AS, &space);
        }
        const rlimit core {0, 0}; // a crash on a hostile picture is expected, not a core file
        setrlimit(RLIMIT_CORE, &core);
    });
#else
    Q_UNUSED(seconds)
    Q_UNUSED(memory)
#endif
}

QImage Run(const QStringList &arguments, const QByteArray *input, QString *error,
           const PictureDecoderLimits &limits)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    const QString program = limits.Program.isEmpty() ? PictureHelperProgram() : limits.Program;
    if (!QFileInfo(program).isExecutable())
        return fail(MissingHelper(program));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // What the decoder says about a damaged picture stays in the program's own error output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!input)
        process.setStandardInputFile(QProcess::nullDevice());
    Limit(process, limits, true);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(limits.Milliseconds))
        return fail(QStringLiteral("The picture could not be decoded: the picture helper cannot "
                                   "be started (%1).")
                        .arg(process.errorString()));
    if (input) {
        process.write(*input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(limits.Milliseconds)) {
        process.kill();
        process.waitForFinished(-1);
        return fail(TookTooLong(limits.Milliseconds));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(DecoderStopped());
    return ReadPictureReply(process.readAllStandardOutput(), error);
}

} // namespace

PictureDecoderSession::PictureDecoderSession(PictureDecoderLimits limits)
    : m_limits(std::move(limits))
{
    if (m_limits.Program.isEmpty())
        m_limits.Program = PictureHelperProgram();
}

PictureDecoderSession::~PictureDecoderSession()
{
    stop();
}

void PictureDecoderSession::stop()
{
    if (!m_process)
        return;
    m_process->closeWriteChannel(); // a serving helper ends at the end of its input
    if (!m_process->waitForFinished(200)) {
        m_process->kill();
        m_process->waitForFinished(-1);
    }
    m_process.reset();
}

bool PictureDecoderSession::ensureRunning(QString *error)
{
    if (m_process && m_process->state() == QProcess::Running)
        return true;
    m_process.reset();
    if (!QFileInfo(m_limits.Program).isExecutable()) {
        *error = MissingHelper(m_limits.Program);
        return false;
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(m_limits.Program);
    process->setArguments({QStringLiteral("--serve")});
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Limit(*process, m_limits, false);
    process->start(QIODevice::ReadWrite);
    ++m_starts;
    if (!process->waitForStarted(m_limits.Milliseconds)) {
        *error = QStringLiteral("The picture could not be decoded: the picture helper cannot be "
                                "started (%1).")
                     .arg(process->errorString());
        return false;
    }
    m_process = std::move(process);
    return true;
}

QImage PictureDecoderSession::Load(const QString &path, QString *error)
{
    QString why;
    const auto fail = [&](const QString &reason, bool stopHelper) {
        if (stopHelper)
            stop();
        if (error)
            *error = reason;
        return QImage();
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("The picture file \"%1\" does not exist.")
                        .arg(QDir::toNativeSeparators(path)),
                    false);
    if (!ensureRunning(&why))
        return fail(why, false);
    // A request: the length of the path in UTF-8, then the path.
    const QByteArray name = QFileInfo(path).absoluteFilePath().toUtf8();
    uchar length[4];
    qToLittleEndian(quint32(name.size()), length);
    m_process->write(reinterpret_cast<const char *>(length), 4);
    m_process->write(name);
    QElapsedTimer clock;
    clock.start();
    QByteArray answer;
    for (;;) {
        answer += m_process->readAllStandardOutput();
        const qint64 expected = AnswerLength(answer);
        if (expected < 0 || (expected > 0 && answer.size() > expected))
            return fail(QStringLiteral("The picture could not be decoded: the picture helper gave "
                                       "no usable answer."),
                        true);
        if (expected > 0 && answer.size() == expected)
            break;
        const qint64 left = m_limits.Milliseconds - clock.elapsed();
        if (m_process->state() != QProcess::Running)
            return fail(DecoderStopped(), true);
        if (left <= 0)
            return fail(TookTooLong(m_limits.Milliseconds), true);
        m_process->waitForReadyRead(int(std::min<qint64>(left, 100)));
    }
    return ReadPictureReply(answer, error);
}

QString PictureHelperProgram()
{
    return HelperProgram("KINSHEET_PICTURE_HELPER", QStringLiteral("kinsheet-picture"));
}

QImage LoadPictureApart(const QString &path, QString *error, const PictureDecoderLimits &limits)
{
    // A file name that begins with "-" is a file all the same.
    const QString file = QFileInfo(path).absoluteFilePath();
    return Run({QStringLiteral("--"), file}, nullptr, error, limits);
}

QImage LoadPictureDataApart(const QByteArray &bytes, const QString &nameHint, QString *error,
                            const PictureDecoderLimits &limits)
{
    if (bytes.size() > MaxPictureFileBytes) {
        if (error)
            *error = QStringLiteral("The picture file is too large to be loaded.");
        return {};
    }
    QStringList arguments;
    if (!nameHint.isEmpty())
        arguments << QStringLiteral("--name") << nameHint;
    arguments << QStringLiteral("--") << QStringLiteral("-");
    return Run(arguments, &bytes, error, limits);
}

QImage LoadPicture(const QString &path, QString *error)
{
    // The reasons that need no decoder are given without starting one.
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (error)
            *error = QStringLiteral("The picture file \"%1\" does not exist.")
                         .arg(QDir::toNativeSeparators(path));
        return {};
    }
    return LoadPictureApart(path, error);
}

QImage FreeImagePictureSource::load(const QString &path)
{
    return m_session.Load(path, &m_lastError);
}

QString FullSizePicturePath(const QString &pictureFile, const QString &imageFolder)
{
    if (pictureFile.isEmpty())
        return {};
    if (!imageFolder.isEmpty()) {
        // Stored paths come from any system: either separator ends a folder name.
        const qsizetype cut
            = std::max(pictureFile.lastIndexOf(u'\\'), pictureFile.lastIndexOf(u'/'));
        const QString name = pictureFile.mid(cut + 1);
        if (name.isEmpty())
            return {};
        const QString candidate = QDir(imageFolder).filePath(name);
        return QFileInfo(candidate).isFile() ? candidate : QString();
    }
    if (QFileInfo(pictureFile).isFile())
        return pictureFile;
    const QString slashed = QString(pictureFile).replace(u'\\', u'/');
    if (slashed != pictureFile && QFileInfo(slashed).isFile())
        return slashed;
    return {};
}

} // namespace kinsheet
