// Runs kinsheet-cli as a child process with a time limit and, where asked, a limit on its
// address space, so that a hang or a failed allocation shows as an outcome of the test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <sys/resource.h>

namespace kinsheet::test {

struct ChildRun
{
    int exitCode = -1; // -1 when the child crashed or was killed
    bool timedOut = false;
    QByteArray out, err;
};

struct ChildLimits
{
    int timeoutMs = 60000;
    QString kinsheetHome; // empty: the test environment's folders
    qint64 addressSpaceBytes = 0; // 0: no limit
    // The stack size limit, which is also the size of every new thread's stack; 0: as it is.
    qint64 stackBytes = 0;
};

inline ChildLimits TimeLimit(int timeoutMs, const QString &kinsheetHome = QString())
{
    ChildLimits limits;
    limits.timeoutMs = timeoutMs;
    limits.kinsheetHome = kinsheetHome;
    return limits;
}

// The address-space limit cannot be used under AddressSanitizer, which reserves terabytes of
// virtual memory at start; such builds define KINSHEET_SANITIZED.
constexpr bool AddressSpaceLimitWorks()
{
#ifdef KINSHEET_SANITIZED
    return false;
#else
    return true;
#endif
}

inline QString FamilyFilePath(const char *name)
{
    return QDir(qEnvironmentVariable("KINSHEET_TEST_DATA")).filePath(QLatin1String(name));
}

inline ChildRun RunCliChild(const QStringList &args, const ChildLimits &limits = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!limits.kinsheetHome.isEmpty())
        env.insert(QStringLiteral("KINSHEET_HOME"), limits.kinsheetHome);
    p.setProcessEnvironment(env);
    const qint64 bytes = limits.addressSpaceBytes, stack = limits.stackBytes;
    if (bytes > 0 || stack > 0)
        p.setChildProcessModifier([bytes, stack] {
            if (bytes > 0) {
                const rlimit limit {rlim_t(bytes), rlim_t(bytes)};
                ::setrlimit(RLIMIT_AS, &limit);
            }
            if (stack > 0) {
                rlimit limit {};
                ::getrlimit(RLIMIT_STACK, &limit);
                limit.rlim_cur = rlim_t(stack);
                ::setrlimit(RLIMIT_STACK, &limit);
            }
        });
    p.start(qEnvironmentVariable("KINSHEET_CLI"), args);
    ChildRun run;
    if (!p.waitForFinished(limits.timeoutMs)) {
        run.timedOut = true;
        p.kill();
        p.waitForFinished(5000);
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit && !run.timedOut ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

// A run's outcome with its output as text, for the tests that read what was printed.
struct CliText
{
    int exitCode = -1;
    QString out, err;
};

inline CliText RunCliText(const QStringList &args, int timeoutMs = 240000)
{
    const ChildRun run = RunCliChild(args, TimeLimit(timeoutMs));
    return {run.exitCode, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

// What another program (pdfinfo, pdftotext...) prints for the arguments.
inline QString ToolOutput(const QString &program, const QStringList &args, int timeoutMs = 120000)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(timeoutMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace kinsheet::test
