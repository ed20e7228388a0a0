// The pictures decoded by the picture helper: the same pixels as the decoder gives in-process,
// and a helper that crashes, hangs, runs out of memory or answers nonsense costs only that
// picture, with a reason.
#include "document/picture_apart.h"
#include "document/picture_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

QString Standin()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/picture_helper_standin");
}

QByteArray Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(PictureApart, FixturePicturesDecodeAsInProcess)
{
    const QDir pics(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/pics"));
    const QStringList files = pics.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    // The fixtures include a text file named as a picture: it fails the same way.
    for (const QString &name : files) {
        QString error, here;
        const QImage apart = LoadPicture(pics.filePath(name), &error);
        const QImage expected = LoadPictureHere(pics.filePath(name), &here);
        EXPECT_EQ(apart, expected) << qPrintable(name);
        EXPECT_EQ(error, here) << qPrintable(name);
        if (!apart.isNull()) {
            EXPECT_EQ(apart.format(), QImage::Format_ARGB32);
        }
    }
}

TEST(PictureApart, BytesAndReasonsComeBackFromTheHelper)
{
    QImage small(3, 2, QImage::Format_ARGB32);
    small.fill(qRgba(10, 20, 30, 128));
    small.setPixel(2, 1, qRgba(200, 100, 0, 255));
    QString error;
    EXPECT_EQ(LoadPictureDataApart(Png(small), QString(), &error), small);
    EXPECT_TRUE(error.isEmpty());
    // The helper's own reason is handed on, and a failed picture leaves the next one unharmed.
    EXPECT_TRUE(LoadPictureDataApart("not a picture", QString(), &error).isNull());
    QString inProcess;
    LoadPictureData("not a picture", QString(), &inProcess);
    EXPECT_EQ(error, inProcess);
    EXPECT_FALSE(LoadPictureDataApart(Png(small)).isNull());
    // A file named like an option is still a file.
    QTemporaryDir dir;
    const QString dashed = dir.filePath(QStringLiteral("-x.png"));
    ASSERT_TRUE(small.save(dashed, "PNG"));
    QDir::setCurrent(dir.path());
    EXPECT_EQ(LoadPicture(QStringLiteral("-x.png"), &error), small) << qPrintable(error);
}

TEST(PictureApart, MisbehavingHelperCostsOnlyThePicture)
{
    struct Case
    {
        const char *mode;
        const char *reasonPart;
    };
    const Case cases[] = {
        {"crash", "stopped"},       {"exit3", "stopped"},   {"garbage", "no usable"},
        {"oversized", "no usable"}, {"short", "no usable"}, {"chatter", "no usable"},
    };
    PictureDecoderLimits limits;
    limits.Program = Standin();
    for (const Case &c : cases) {
        QString error;
        const QImage image = LoadPictureDataApart("x", QString::fromLatin1(c.mode), &error, limits);
        EXPECT_TRUE(image.isNull()) << c.mode;
        EXPECT_TRUE(error.contains(QLatin1String(c.reasonPart)))
            << c.mode << ": " << qPrintable(error);
    }
    // The stand-in's well-formed answer is taken, so the checks above are what refused the rest.
    EXPECT_EQ(LoadPictureDataApart("x", QStringLiteral("fine"), nullptr, limits).size(),
              QSize(2, 2));
}

TEST(PictureApart, HangingHelperIsStoppedAtTheTimeLimit)
{
    PictureDecoderLimits limits;
    limits.Program = Standin();
    limits.Milliseconds = 500;
    QElapsedTimer clock;
    clock.start();
    QString error;
    EXPECT_TRUE(LoadPictureDataApart("x", QStringLiteral("hang"), &error, limits).isNull());
    EXPECT_TRUE(error.contains(QLatin1String("took longer"))) << qPrintable(error);
    EXPECT_LT(clock.elapsed(), 20000); // stopped, not waited for
}

TEST(PictureApart, PictureBeyondTheMemoryLimitFailsInTheHelper)
{
    // 11000 x 11000 pixels: a small file, but 484 MB once decoded to 32 bits.
    QImage mono(11000, 11000, QImage::Format_Mono);
    mono.fill(1);
    const QByteArray png = Png(mono);
    PictureDecoderLimits limits;
    limits.MemoryBytes = qint64(400) << 20;
    QString error;
    EXPECT_TRUE(LoadPictureDataApart(png, QString(), &error, limits).isNull());
    EXPECT_FALSE(error.isEmpty());
    // Within the default limit the same picture decodes.
    EXPECT_EQ(LoadPictureDataApart(png, QString(), &error).size(), QSize(11000, 11000))
        << qPrintable(error);
}

TEST(PictureApart, MissingHelperIsNamed)
{
    PictureDecoderLimits limits;
    limits.Program = QStringLiteral("/nonexistent/kinsheet-picture");
    QString error;
    EXPECT_TRUE(LoadPictureDataApart("x", QString(), &error, limits).isNull());
    EXPECT_TRUE(error.contains(QLatin1String("/nonexistent/kinsheet-picture")))
        << qPrintable(error);
}

TEST(PictureSession, OneHelperDecodesARunOfPicturesAsInProcess)
{
    const QDir pics(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/pics"));
    PictureDecoderSession session;
    int decoded = 0;
    for (int round = 0; round < 2; ++round) {
        for (const QString &name : pics.entryList(QDir::Files)) {
            QString error, here;
            const QImage image = session.Load(pics.filePath(name), &error);
            EXPECT_EQ(image, LoadPictureHere(pics.filePath(name), &here)) << qPrintable(name);
            EXPECT_EQ(error, here) << qPrintable(name);
            decoded += !image.isNull();
        }
    }
    EXPECT_GT(decoded, 4);
    // A picture that does not decode is an answer too: the helper goes on.
    EXPECT_EQ(session.Starts(), 1);
}

TEST(PictureSession, AHelperThatFailsIsReplacedForTheNextPicture)
{
    QTemporaryDir dir;
    const auto file = [&](const char *name) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    };
    PictureDecoderLimits limits;
    limits.Program = Standin();
    limits.Milliseconds = 500;
    PictureDecoderSession session(limits);
    struct Case
    {
        const char *name;
        const char *reasonPart; // null: decodes
    };
    const Case cases[] = {
        {"fine.png", nullptr},        {"crash.png", "stopped"},       {"fine.png", nullptr},
        {"hang.png", "took longer"},  {"fine.png", nullptr},          {"chatter.png", "no usable"},
        {"fine.png", nullptr},        {"oversized.png", "no usable"}, {"exit3.png", "stopped"},
        {"garbage.png", "no usable"}, {"short.png", "took longer"},   {"fine.png", nullptr},
    };
    int failures = 0;
    for (const Case &c : cases) {
        QString error;
        const QImage image = session.Load(file(c.name), &error);
        if (!c.reasonPart) {
            EXPECT_EQ(image.size(), QSize(2, 2)) << c.name << ": " << qPrintable(error);
            continue;
        }
        ++failures;
        EXPECT_TRUE(image.isNull()) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reasonPart)))
            << c.name << ": " << qPrintable(error);
    }
    // The first picture started a helper, and each failure stopped its own, which the picture
    // after it replaced.
    EXPECT_EQ(session.Starts(), 1 + failures);
}
