// Scans through the scan helper: the picture the same scan gives in this process, a failing
// device's reason every time, a stop that ends the scan at once, and helpers that never end
// after their outcome or break the conversation.
#include "document/picture_reply.h"
#include "scanning/sane_test_backend.h"
#include "scanning/scan_apart.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

QString standin()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/scan_helper_standin");
}

ScanRequest standinRequest(const char *mode)
{
    return ScanRequest {QLatin1String(mode), {}, standin()};
}

// The helpers still running as children of owner.
std::vector<qint64> runningHelpers(const QObject &owner)
{
    std::vector<qint64> pids;
    for (const QProcess *process : owner.findChildren<QProcess *>())
        if (process->state() == QProcess::Running)
            pids.push_back(process->processId());
    return pids;
}

bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

// The helper's side run in this process, with input for its standard input (an empty pipe
// that stays open when empty); what it wrote.
QByteArray serveHere(const ScanRequest &request, const QByteArray &input, int *status)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    if (!input.isEmpty() && write(fds[1], input.constData(), size_t(input.size())) < 0)
        return {};
    std::FILE *in = fdopen(fds[0], "r");
    std::FILE *out = std::tmpfile();
    *status = ServeScanRequest(request, in, out);
    std::rewind(out);
    QByteArray words;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        words.append(buffer, qsizetype(n));
    std::fclose(out);
    std::fclose(in);
    close(fds[1]);
    return words;
}

const std::vector<std::pair<QString, QString>> kColourPattern {
    {QStringLiteral("mode"), QStringLiteral("Color")},
    {QStringLiteral("resolution"), QStringLiteral("20")},
    {QStringLiteral("test-picture"), QStringLiteral("Color pattern")},
};

} // namespace

TEST(ScanApart, GivesThePictureTheSameScanGivesHere)
{
    SaneTestBackend backend;
    QImage here;
    {
        SaneSession session;
        std::unique_ptr<SaneDevice> device = session.Open(QStringLiteral("test:0"));
        ASSERT_TRUE(device);
        for (const auto &[name, value] : kColourPattern)
            ASSERT_TRUE(device->SetOption(name, value));
        NullBusyMonitor busy;
        here = device->Scan(busy, QString()).Image;
        ASSERT_FALSE(here.isNull());
    }
    RecordingBusyMonitor busy;
    QObject owner;
    const ScanOutcome apart = ScanApart({QStringLiteral("test:0"), kColourPattern, {}}, busy,
                                        QStringLiteral("Scan"), &owner);
    ASSERT_FALSE(apart.Image.isNull()) << qPrintable(apart.Error);
    EXPECT_EQ(apart.Image.format(), QImage::Format_RGB32);
    EXPECT_EQ(apart.Image, here);
    EXPECT_EQ(busy.begun, 1);
    EXPECT_EQ(busy.ended, 1);
    EXPECT_EQ(busy.message, QStringLiteral("Scan"));
}

TEST(ScanApart, TheHelperReportsProgressThenTheOutcome)
{
    SaneTestBackend backend;
    int status = -1;
    const QByteArray words
        = serveHere({QStringLiteral("test:0"), kColourPattern, {}}, QByteArray(), &status);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(words.startsWith("progress ")) << words.left(40).constData();
    const qsizetype image = words.indexOf("image ");
    ASSERT_GT(image, 0);
    EXPECT_TRUE(words.left(image).endsWith("progress 100\n"));
    const qsizetype end = words.indexOf('\n', image);
    const QByteArray reply = words.mid(end + 1);
    EXPECT_EQ(QByteArray::number(reply.size()), words.mid(image + 6, end - image - 6));
    QString why;
    EXPECT_EQ(ReadPictureReply(reply, &why).size(), QSize(62, 78))
        << qPrintable(why); // 80 by 100 mm at 20 dpi

    // A stop from the program, a device that is not there, an option it refuses.
    const std::vector<std::pair<QString, QString>> slow {
        {QStringLiteral("read-limit"), QStringLiteral("yes")},
        {QStringLiteral("read-limit-size"), QStringLiteral("1000")},
    };
    EXPECT_TRUE(serveHere({QStringLiteral("test:0"), slow, {}}, "abort\n", &status)
                    .endsWith("\ncancelled\n"));
    EXPECT_EQ(serveHere({QStringLiteral("test:9"), {}, {}}, {}, &status),
              QByteArray("error Invalid%20argument\n"));
    EXPECT_TRUE(
        serveHere(
            {QStringLiteral("test:0"), {{QStringLiteral("mode"), QStringLiteral("Sepia")}}, {}}, {},
            &status)
            .startsWith("error "));
    EXPECT_EQ(status, 0);
}

TEST(ScanApart, AFailingDeviceGivesItsReasonEveryTime)
{
    // The driver fails its reads once the scan has begun: each time its reader is stopped
    // just after it started.
    SaneTestBackend failing("read-status-code \"SANE_STATUS_IO_ERROR\"\n");
    QObject owner;
    for (int i = 0; i < 25; ++i) {
        RecordingBusyMonitor busy;
        const ScanOutcome outcome = ScanApart({QStringLiteral("test:0"), {}, {}}, busy, {}, &owner);
        ASSERT_EQ(outcome.Error, QStringLiteral("Error during device I/O")) << "scan " << i;
        EXPECT_TRUE(outcome.Image.isNull());
        EXPECT_FALSE(outcome.Cancelled);
        EXPECT_EQ(busy.ended, 1);
    }
    // A device that is not there, and an option value it refuses.
    NullBusyMonitor busy;
    EXPECT_EQ(ScanApart({QStringLiteral("test:9"), {}, {}}, busy, {}, &owner).Error,
              QStringLiteral("Invalid argument"));
    const ScanOutcome sepia = ScanApart(
        {QStringLiteral("test:0"), {{QStringLiteral("mode"), QStringLiteral("Sepia")}}, {}}, busy,
        {}, &owner);
    EXPECT_FALSE(sepia.Error.isEmpty());
    EXPECT_TRUE(sepia.Image.isNull());
}

TEST(ScanApart, AStopEndsTheScanAtOnceAndTheDeviceScansAgain)
{
    SaneTestBackend backend;
    QObject owner;
    {
        // A helper whose driver never returns from a read: the stop ends the scan all the same.
        RecordingBusyMonitor busy;
        busy.abortAt = 30;
        const ScanOutcome outcome = ScanApart(standinRequest("stuck-reading"), busy, {}, &owner);
        EXPECT_TRUE(outcome.Cancelled);
        EXPECT_TRUE(outcome.Image.isNull());
        EXPECT_TRUE(outcome.Error.isEmpty());
        EXPECT_EQ(busy.ended, 1);
    }
    // A stop before the helper has said anything; the helper's own stop is seen to in
    // TheHelperReportsProgressThenTheOutcome.
    RecordingBusyMonitor busy;
    busy.abortAt = 0;
    EXPECT_TRUE(ScanApart({QStringLiteral("test:0"), {}, {}}, busy, {}, &owner).Cancelled);
    busy.abortAt = -1;
    const ScanOutcome again = ScanApart({QStringLiteral("test:0"), {}, {}}, busy, {}, &owner);
    EXPECT_FALSE(again.Image.isNull()) << qPrintable(again.Error);
}

TEST(ScanApart, AHelperThatNeverEndsAfterItsOutcomeCostsOnlyItself)
{
    auto owner = std::make_unique<QObject>();
    RecordingBusyMonitor busy;
    const ScanOutcome outcome
        = ScanApart(standinRequest("stuck-after-error"), busy, {}, owner.get());
    EXPECT_EQ(outcome.Error, QStringLiteral("Error during device I/O"));
    EXPECT_EQ(busy.ended, 1);
    const std::vector<qint64> still = runningHelpers(*owner);
    ASSERT_EQ(still.size(), 1u);
    owner.reset(); // the window closes: its helpers end with it
    EXPECT_TRUE(processGone(still.front()));
}

TEST(ScanApart, AHelperThatBreaksTheConversationIsAFailedScan)
{
    const QString stopped = QStringLiteral("The scan ended without an answer: the scan helper "
                                           "stopped.");
    const QString garbled = QStringLiteral("The scan ended without an answer: the scan helper's "
                                           "answer cannot be read.");
    const struct
    {
        ScanRequest request;
        QString error;
    } cases[] = {
        {standinRequest("crash"), stopped},
        {standinRequest("silent"), stopped},
        {standinRequest("garbage"), garbled},
        {standinRequest("oversized"), garbled},
        {{QStringLiteral("test:0"), {}, QStringLiteral("/nonexistent/kinsheet-scan")},
         QStringLiteral(
             "The scanner cannot be used: the scan helper \"/nonexistent/kinsheet-scan\" "
             "is missing.")},
    };
    QObject owner;
    for (const auto &c : cases) {
        RecordingBusyMonitor busy;
        const ScanOutcome outcome = ScanApart(c.request, busy, {}, &owner);
        EXPECT_EQ(outcome.Error, c.error) << qPrintable(c.request.Device);
        EXPECT_TRUE(outcome.Image.isNull());
        EXPECT_FALSE(outcome.Cancelled);
    }
}
