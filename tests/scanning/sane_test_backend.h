// SANE's "test" driver as the only scanner: a private configuration folder named by
// SANE_CONFIG_DIR, so that no real device is asked.
//
// SANE reads SANE_CONFIG_DIR once per process, at its first start, but its configuration files
// at every start: so the folder is one for the whole test process and each scope rewrites the
// files in it.
#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace kinsheet::test {

class SaneTestBackend
{
public:
    // testConf: the lines of the driver's own test.conf (its defaults when empty); withDriver
    // false leaves the driver out, so that no scanner is found.
    explicit SaneTestBackend(const QByteArray &testConf = {}, bool withDriver = true)
    {
        const QString folder = Folder();
        write(folder + QStringLiteral("/dll.conf"),
              withDriver ? QByteArray("test\n") : QByteArray());
        QFile::remove(folder + QStringLiteral("/test.conf"));
        if (!testConf.isEmpty())
            write(folder + QStringLiteral("/test.conf"), testConf);
    }
    ~SaneTestBackend() { write(Folder() + QStringLiteral("/dll.conf"), QByteArray()); }
    SaneTestBackend(const SaneTestBackend &) = delete;
    SaneTestBackend &operator=(const SaneTestBackend &) = delete;

    // The process's configuration folder, named in SANE_CONFIG_DIR on first use.
    static QString Folder()
    {
        static QTemporaryDir dir;
        static const bool named = qputenv("SANE_CONFIG_DIR", QFile::encodeName(dir.path()));
        Q_UNUSED(named);
        return dir.path();
    }

private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
};

} // namespace kinsheet::test
