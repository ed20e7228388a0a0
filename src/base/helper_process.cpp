/*
 * Works out which program file to start as a helper and which environment to hand it, reading the
 * environment variables afresh on each call.
 */
#include "helper_process.h"

#include <QCoreApplication>
#include <QDir>

namespace kinsheet {

QString HelperProgram(const char *variable, const QString &name)
{
    const QString named = qEnvironmentVariable(variable);
    if (!named.isEmpty())
        return named;
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                        : QDir::currentPath();
    return folder + QLatin1Char('/') + name;
}

QProcessEnvironment EnvironmentWithSanitizerOptions(const QString &options)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString all = env.value(QStringLiteral("ASAN_OPTIONS"));
    // Options already set are kept, with a colon as separator: "a=1" and "b=2" become "a=1:b=2".
    if (!all.isEmpty())
        all += QLatin1Char(':');
    env.insert(QStringLiteral("ASAN_OPTIONS"), all + options);
    return env;
}

} // namespace kinsheet
