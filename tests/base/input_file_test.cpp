// Input files: only regular files are opened, and a read never goes past its bound.
#include "base/input_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kinsheet;

TEST(InputFile, OnlyRegularFilesWithinTheBoundAreRead)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("a.txt"));
    QFile f(regular);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Ten bytes, so the first two rows sit on either side of the limit: a bound of 10 reads the
    // file, while 9 refuses it instead of returning the first nine bytes.
    f.write("0123456789");
    f.close();
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // Nothing opens the writing end, so an ordinary blocking open for reading would wait forever
    // and hang the test; the pipe has to be recognised without that.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct
    {
        QString path;
        qint64 bound;
        bool ok;
        const char *reason;
    } cases[] = {
        {regular, 10, true, ""},
        {regular, 9, false, "too large"},
        {pipe, 100, false, "named pipe"},
        {QStringLiteral("/dev/zero"), 100, false, "device"},
        {dir.path(), 100, false, "folder"},
        {dir.filePath(QStringLiteral("missing")), 100, false, "No such file"},
    };
    for (const auto &c : cases) {
        QByteArray bytes;
        QString error;
        EXPECT_EQ(ReadInputFile(c.path, c.bound, bytes, &error), c.ok) << c.path.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // A refused read must leave no partial content in bytes.
        EXPECT_EQ(bytes, c.ok ? QByteArray("0123456789") : QByteArray());
    }
    EXPECT_TRUE(NotRegularFileReason(regular).isEmpty());
    EXPECT_TRUE(NotRegularFileReason(pipe).contains(QLatin1String("is not a regular file")));
}
