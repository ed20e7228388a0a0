// Scanning through SANE's test driver: the devices, the simple options, scans in each mode and
// depth, a scan that fails while reading and one the user stops.
#include "document/picture_loader.h"
#include "scanning/sane_scanner.h"
#include "scanning/sane_test_backend.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <set>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Drives SaneSession and SaneDevice against SANE's test driver, from listing devices and setting
// options to the picture, error or stop that Scan reports. Each of these tests makes a
// SaneTestBackend before its SaneSession, because SANE reads the configuration files when it
// starts. Option values outlive a closed device, so a test sets again whatever an earlier scan may
// have changed. The last test needs no driver: it hands frames made by hand to AssembleScan.
std::set<QRgb> coloursOf(const QImage &image)
{
    std::set<QRgb> colours;
    // Alpha is forced to full, so colours differ only by red, green and blue and can be compared
    // with values such as 0xFF000000.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

// Null when no device is listed or the first cannot be opened, so callers assert the result before
// using it. They also declare the session first, which makes the device go before it.
std::unique_ptr<SaneDevice> openFirst(SaneSession &session)
{
    const std::vector<ScannerDevice> devices = session.Devices();
    if (devices.empty())
        return nullptr;
    return session.Open(devices.front().Name);
}

} // namespace

TEST(SaneScanner, DevicesAndTheirSimpleOptions)
{
    SaneTestBackend backend;
    SaneSession session;
    ASSERT_TRUE(session.IsOpen()) << qPrintable(session.Error());
    const std::vector<ScannerDevice> devices = session.Devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].Name, QStringLiteral("test:0"));
    EXPECT_EQ(devices[0].Label(), QStringLiteral("Noname frontend-tester"));
    std::unique_ptr<SaneDevice> device = session.Open(devices[0].Name);
    ASSERT_TRUE(device);
    const std::vector<ScanOption> options = device->SimpleOptions();
    // The simple options are a choice of the device's options: depth and test-picture are not
    // among them, though SetOption accepts both in the scans below.
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].Name, QStringLiteral("source"));
    EXPECT_TRUE(options[0].Choices.contains(QStringLiteral("Flatbed")));
    EXPECT_EQ(options[1].Name, QStringLiteral("resolution"));
    EXPECT_EQ(options[1].OptionKind, ScanOption::Number);
    EXPECT_GE(options[1].Maximum, 600);
    EXPECT_EQ(options[2].Name, QStringLiteral("mode"));
    // Compared as a whole list, so the order of the modes counts as well as their names.
    EXPECT_EQ(options[2].Choices, (QStringList {QStringLiteral("Gray"), QStringLiteral("Color")}));
    QString error;
    // A value outside the choices is refused with a reason and not replaced by a near one.
    EXPECT_FALSE(device->SetOption(QStringLiteral("mode"), QStringLiteral("Sepia"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The error text still holds the reason from the refused mode, so only the null device is
    // checked here.
    EXPECT_FALSE(session.Open(QStringLiteral("test:9"), &error));
}

TEST(SaneScanner, NoDriverMeansNoDevices)
{
    // The false leaves the driver list empty, so the session has nothing to ask.
    SaneTestBackend backend({}, false);
    SaneSession session;
    EXPECT_TRUE(session.Devices().empty());
}

TEST(SaneScanner, ScansInEveryModeAndDepth)
{
    // The cases cover 1, 8 and 16 bits, grey and colour, and colour read in one pass or three.
    // Depth 1 is tried with both solid pictures, since black and white swapped would show in
    // either.
    const struct
    {
        const char *mode, *depth, *picture;
        bool threePass;
        std::set<QRgb> only; // empty: several colours
    } cases[] = {
        {"Gray", "8", "Solid black", false, {0xFF000000u}},
        {"Gray", "1", "Solid white", false, {0xFFFFFFFFu}},
        {"Gray", "1", "Solid black", false, {0xFF000000u}},
        {"Gray", "16", "Solid white", false, {0xFFFFFFFFu}},
        {"Color", "16", "Solid black", false, {0xFF000000u}},
        {"Color", "8", "Solid white", true, {0xFFFFFFFFu}},
        {"Color", "8", "Color pattern", false, {}},
        {"Color", "8", "Color pattern", true, {}},
    };
    SaneTestBackend backend;
    SaneSession session;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.depth + " " + c.picture
                     + (c.threePass ? " three-pass" : ""));
        // Belongs to one turn of the loop, so the device is closed before the next case opens it
        // again.
        std::unique_ptr<SaneDevice> device = openFirst(session);
        ASSERT_TRUE(device);
        QString error;
        // The mode goes first, as three-pass further down is set for colour only.
        ASSERT_TRUE(device->SetOption(QStringLiteral("mode"), QLatin1String(c.mode), &error))
            << qPrintable(error);
        ASSERT_TRUE(device->SetOption(QStringLiteral("depth"), QLatin1String(c.depth), &error))
            << qPrintable(error);
        // A low resolution keeps the pictures small and the scans quick.
        ASSERT_TRUE(device->SetOption(QStringLiteral("resolution"), QStringLiteral("20"), &error));
        ASSERT_TRUE(
            device->SetOption(QStringLiteral("test-picture"), QLatin1String(c.picture), &error));
        // The driver keeps its settings from one opening to the next.
        if (QLatin1String(c.mode) == QLatin1String("Color")) {
            // Both values are written out: the solid white colour case turns three-pass on, and
            // the pattern case after it would inherit that if "no" were not set.
            ASSERT_TRUE(device->SetOption(
                QStringLiteral("three-pass"),
                c.threePass ? QStringLiteral("yes") : QStringLiteral("no"), &error));
        }
        // A new monitor for each case, so the counts of beginnings and endings start from nothing.
        RecordingBusyMonitor busy;
        const ScanOutcome outcome = device->Scan(busy, QStringLiteral("Scanning"));
        ASSERT_FALSE(outcome.Image.isNull()) << qPrintable(outcome.Error);
        // 80 by 100 mm at 20 dots per inch.
        EXPECT_NEAR(outcome.Image.width(), 63, 1);
        // 100 / 25.4 * 20 is 78.7 and the width comes to 63.0 in the same way; the tolerance of 1
        // allows for rounding down to 78 and 62.
        EXPECT_NEAR(outcome.Image.height(), 79, 1);
        const std::set<QRgb> colours = coloursOf(outcome.Image);
        if (c.only.empty()) {
            // The pattern's exact colours are not fixed here; five or more show that it did not
            // collapse into a flat or plain black and white picture.
            EXPECT_GT(colours.size(), 4u);
        } else {
            EXPECT_EQ(colours, c.only);
        }
        EXPECT_EQ(busy.begun, 1);
        EXPECT_EQ(busy.ended, 1);
        // Stops the test before back() is called on an empty list, which is undefined.
        ASSERT_FALSE(busy.positions.empty());
        EXPECT_EQ(busy.positions.back(), 100);
    }
}

TEST(SaneScanner, AFailureWhileReadingOrAStopGivesNoPicture)
{
    SaneTestBackend backend;
    SaneSession session;
    {
        // The block closes this device before the second half opens it again.
        std::unique_ptr<SaneDevice> device = openFirst(session);
        ASSERT_TRUE(device);
        ASSERT_TRUE(device->SetOption(QStringLiteral("read-return-value"),
                                      QStringLiteral("SANE_STATUS_IO_ERROR")));
        RecordingBusyMonitor busy;
        const ScanOutcome outcome = device->Scan(busy, QStringLiteral("Scanning"));
        EXPECT_TRUE(outcome.Image.isNull());
        EXPECT_FALSE(outcome.Cancelled);
        EXPECT_EQ(outcome.Error, QStringLiteral("Error during device I/O"));
        // The busy display must be ended after a failure too, or it would stay up.
        EXPECT_EQ(busy.ended, 1);
    }
    {
        std::unique_ptr<SaneDevice> device = openFirst(session);
        ASSERT_TRUE(device);
        // The driver keeps its settings from one opening to the next. Small reads, so that the
        // stop comes while the picture is half read.
        ASSERT_TRUE(
            device->SetOption(QStringLiteral("read-return-value"), QStringLiteral("Default")));
        ASSERT_TRUE(device->SetOption(QStringLiteral("read-limit"), QStringLiteral("yes")));
        // With 1000 bytes at most for each read, one picture takes many reads and the monitor is
        // asked in between.
        ASSERT_TRUE(device->SetOption(QStringLiteral("read-limit-size"), QStringLiteral("1000")));
        RecordingBusyMonitor busy;
        busy.abortAt = 1;
        const ScanOutcome outcome = device->Scan(busy, QStringLiteral("Scanning"));
        // A stop is reported by its own flag, which is how a caller tells it from a failure; both
        // come without a picture.
        EXPECT_TRUE(outcome.Cancelled);
        EXPECT_TRUE(outcome.Image.isNull());
        // The device is ready for the next scan.
        busy.abortAt = -1;
        // The same open device is used, with its small reads still on, so the stopped scan must
        // have been fully ended before this one begins.
        EXPECT_FALSE(device->Scan(busy, QStringLiteral("Scanning")).Image.isNull());
    }
}

TEST(SaneScanner, FramesThatCannotBeAPictureGiveNone)
{
    const struct
    {
        const char *what;
        // The cases show the order of the numbers after the first: bytes per line, pixels per
        // line, lines, depth, then the data. In the second case 4 bytes per line cannot hold 10
        // pixels of 8 bits, although its 20 bytes do match 4 * 5 lines.
        ScanFrame frame;
    } cases[] = {
        {"no pixels", {0, 10, 0, 5, 8, QByteArray(50, 0)}},
        {"lines shorter than their pixels", {0, 4, 10, 5, 8, QByteArray(20, 0)}},
        {"unknown depth", {0, 10, 10, 5, 4, QByteArray(50, 0)}},
        {"too many lines", {0, 1, 1, int(MaxPictureSide + 1), 8, QByteArray(10, 0)}},
        {"unknown length and no data", {0, 10, 10, -1, 8, QByteArray()}},
    };
    // Each frame is put together on its own, and the case's text names the one that wrongly gave a
    // picture.
    for (const auto &c : cases)
        EXPECT_TRUE(AssembleScan({c.frame}).isNull()) << c.what;
    // A short frame keeps its missing lines white rather than reading past its data.
    const QImage partial = AssembleScan({ScanFrame {0, 2, 2, 3, 8, QByteArray(2, 0)}});
    ASSERT_FALSE(partial.isNull());
    // Three lines of 2 bytes need 6 bytes and only 2 are given, so the first line is real data,
    // and its zeros are black.
    EXPECT_EQ(partial.pixel(0, 0), 0xFF000000u);
    // The last pixel of the third line, for which there was no data.
    EXPECT_EQ(partial.pixel(1, 2), 0xFFFFFFFFu);
}
