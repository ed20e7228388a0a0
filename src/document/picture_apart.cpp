// The program's side of the picture helper: starting it with its limits, feeding it the
// picture and checking its answer.
#include "picture_apart.h"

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

// AddressSanitizer reserves terabytes of address space for its shadow memory, so a program built
// with it cannot run under an address-space limit; its own allocator limits stand in.
#if defined(__SANITIZE_ADDRESS__)
#define KINSHEET_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINSHEET_ADDRESS_SANITIZER 1
#endif
#endif

namespace kinsheet {

namespace {

QString DecoderStopped()
{
    return QStringLiteral("The picture could not be decoded: its decoder stopped on it.");
}

void Limit(QProcess &process, const PictureDecoderLimits &limits)
{
    const qint64 seconds = limits.Milliseconds / 1000 + 2;
#if defined(KINSHEET_ADDRESS_SANITIZER)
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const qint64 megabytes = limits.MemoryBytes >> 20;
    QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!options.isEmpty())
        options += QLatin1Char(':');
    options += QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1:"
                              "hard_rss_limit_mb=%1")
                   .arg(megabytes);
    env.insert(QStringLiteral("ASAN_OPTIONS"), options);
    process.setProcessEnvironment(env);
    const qint64 memory = 0;
#else
    const qint64 memory = limits.MemoryBytes;
#endif
#if defined(Q_OS_UNIX)
    // Runs in the child between fork and exec: system calls only.
    process.setChildProcessModifier([seconds, memory] {
        const rlimit cpu {rlim_t(seconds), rlim_t(seconds)};
        setrlimit(RLIMIT_CPU, &cpu);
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
        return fail(QStringLiteral("The picture could not be decoded: the picture helper \"%1\" "
                                   "is missing.")
                        .arg(QDir::toNativeSeparators(program)));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // What the decoder says about a damaged picture stays in the program's own error output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!input)
        process.setStandardInputFile(QProcess::nullDevice());
    Limit(process, limits);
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
        return fail(QStringLiteral("The picture could not be decoded: its decoder took longer "
                                   "than %1 seconds.")
                        .arg(limits.Milliseconds / 1000.0, 0, 'g', 3));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(DecoderStopped());
    return ReadPictureReply(process.readAllStandardOutput(), error);
}

} // namespace

QString PictureHelperProgram()
{
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QDir::currentPath();
    return folder + QStringLiteral("/kinsheet-picture");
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
    return LoadPicture(path, &m_lastError);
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
