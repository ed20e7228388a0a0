// The test programs run headless, with every per-user folder under a private root, and need a
// GUI application for images and fonts.
#ifdef KINSHEET_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

void setTestEnvironment()
{
    const QByteArray root = KINSHEET_TEST_ROOT;
    // Offscreen unless a check under a display server asks for its platform (xcb under Xvfb,
    // wayland under a headless compositor).
    const QByteArray platform = qgetenv("KINSHEET_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("HOME", root + "/home");
    qputenv("KINSHEET_TEST_DATA", KINSHEET_TEST_DATA);
    qputenv("KINSHEET_SHARED", KINSHEET_SHARED);
    qputenv("KINSHEET_CLI", KINSHEET_CLI);
    // Without a session bus the desktop's secret store is out of reach: no test reads or
    // overwrites the user's own PDF passwords.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A first start speaks the desktop's language: the tests' desktop speaks English, whatever
    // the developer's does.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
}

int main(int argc, char **argv)
{
    setTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
