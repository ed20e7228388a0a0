// The pictures of the commands: every own picture draws something at the bar's and the menus'
// sizes, every button of the bar has one, and a desktop without the icon theme gets the
// program's own pictures while a theme that has the picture is used.
#include "button_catalogue.h"
#include "command_icons.h"

#include "settings/button_bar.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace kinsheet;

namespace {

// The common format makes two results comparable, since images of different formats are never
// equal. The pixmap can come out smaller than asked for, so a caller that depends on the size has
// to check it.
QImage render(const QIcon &icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage &image)
{
    // A pixel counts from half opacity upwards, so faint edges from smoothing don't make a thin
    // picture look fuller.
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).alpha() >= 128;
    }
    return n;
}

// The pixels that stand out from a bar of the colour, with the picture drawn on it.
int standingOut(const QImage &picture, QColor bar)
{
    QImage onBar(picture.size(), QImage::Format_RGB32);
    onBar.fill(bar);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the pixels are read below.
    QPainter(&onBar).drawImage(0, 0, picture);
    // Brightness runs from 0 to 255, and a pixel counts when it differs from the bar by more than
    // 60. A colour of different hue but similar brightness doesn't count.
    auto luma = [](QColor c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
    int n = 0;
    for (int y = 0; y < onBar.height(); ++y) {
        for (int x = 0; x < onBar.width(); ++x)
            n += std::abs(luma(onBar.pixelColor(x, y)) - luma(bar)) > 60;
    }
    return n;
}

// Puts the desktop's theme back after a test changed it.
struct ThemeGuard
{
    // The present state is read when the guard is made, so it must be declared before a test
    // changes the theme. The destructor then restores it even when an assertion leaves the test
    // early.
    QString name = QIcon::themeName();
    QStringList paths = QIcon::themeSearchPaths();
    QString fallback = QIcon::fallbackThemeName();
    QStringList fallbackPaths = QIcon::fallbackSearchPaths();
    ~ThemeGuard()
    {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setFallbackSearchPaths(fallbackPaths);
        QIcon::setFallbackThemeName(fallback);
        QIcon::setThemeName(name);
    }
};

} // namespace

TEST(CommandIcons, EveryOwnPictureDrawsAtEachSizeAndReadsOnLightAndDark)
{
    const QStringList paths = OwnIconPaths();
    // An empty list would let the loop below pass without checking a single picture.
    ASSERT_FALSE(paths.isEmpty()) << "the pictures are compiled in";
    for (const QString &path : paths) {
        for (int size : {16, 22, 32}) {
            SCOPED_TRACE((path + QStringLiteral(" at %1").arg(size)).toStdString());
            const QImage image = render(QIcon(path), size);
            ASSERT_EQ(image.size(), QSize(size, size));
            // Something drawn, and not a filled square.
            const int opaque = opaquePixels(image);
            // At size 16 there are 256 pixels, so more than 12 must be drawn and at least one left
            // open.
            EXPECT_GT(opaque, size * size / 20);
            EXPECT_LT(opaque, size * size);
            // Legible on a light bar and on a dark one.
            EXPECT_GT(standingOut(image, QColor(239, 239, 239)), size * size / 25);
            EXPECT_GT(standingOut(image, QColor(45, 45, 48)), size * size / 25);
        }
    }
}

TEST(CommandIcons, EveryButtonOfTheBarHasAPictureAndItsHint)
{
    for (const QString &name : DefaultButtonOrder()) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<Command> c = ButtonCommand(name);
        if (name.startsWith(QLatin1String("Space"))) {
            EXPECT_FALSE(c);
            continue;
        }
        ASSERT_TRUE(c);
        // The own picture is checked as a file too, because the icon alone might come from the
        // desktop's theme and hide that it is absent.
        EXPECT_TRUE(QFile::exists(OwnIconPath(*c)));
        EXPECT_FALSE(CommandIcon(*c).isNull());
        EXPECT_FALSE(ButtonHint(name).isEmpty());
    }
    const struct
    {
        const char *name, *hint;
    } hints[] = {
        {"PaletteBtn", "Colour palette"},
        {"OpenBtn", "Open chart"},
        {"ImpWheelBtn", "Import wheel chart"},
        {"NormalBtn", "Normal view"},
        {"CutBtn", "Cut to clipboard"},
        {"RLineBtn", "New right-angled line"},
        {"RoundRectBtn", "New rounded rectangle"},
        {"GroupBtn", "Group selected elements"},
        {"PageBrkBtn", "Page breaks display"},
        {"CloseBtn", "Close"},
        {"UndoBtn", "Undo"},
        {"CoordBtn", "Status bar"},
        {"NavBtn", "Chart view control"},
        {"PDFBtn", "Export PDF"},
        {"RedoBtn", "Redo"},
        {"ZoomFitBtn", "Zoom to fit"},
    };
    for (const auto &h : hints)
        EXPECT_EQ(ButtonHint(h.name), h.hint);
    // An unknown name gives an empty hint.
    EXPECT_EQ(ButtonHint("NoSuchBtn"), "");
}

TEST(CommandIcons, WithoutTheIconThemeTheOwnPicturesAreShown)
{
    ThemeGuard guard;
    QTemporaryDir empty;
    // Both the theme paths and the fallback paths are redirected, or an icon installed on the
    // machine running the test could still be found.
    QIcon::setThemeSearchPaths({empty.path()});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(QStringLiteral("kinsheet-missing-theme"));
    for (Command c : {Command::Open, Command::Save, Command::Print, Command::Undo, Command::ZoomIn,
                      Command::Cut, Command::Paste, Command::Delete, Command::HelpContents}) {
        SCOPED_TRACE(ThemeIconName(c).toStdString());
        // Only commands with a theme name can show the fallback at work, so each one here must
        // have such a name.
        ASSERT_FALSE(ThemeIconName(c).isEmpty());
        const QImage shown = render(CommandIcon(c), 16);
        // Rules out two blank images, which would also be equal in the comparison that follows.
        EXPECT_GT(opaquePixels(shown), 10);
        EXPECT_EQ(shown, render(QIcon(OwnIconPath(c)), 16));
    }
}

TEST(CommandIcons, TheDesktopThemeWinsForTheStandardActionsOnly)
{
    ThemeGuard guard;
    QTemporaryDir root;
    const QString theme = root.filePath(QStringLiteral("plain/16x16/actions"));
    ASSERT_TRUE(QDir().mkpath(theme));
    // The index names the one directory of the theme and its size. It and the pictures are written
    // before the theme is selected, so that a complete theme is found.
    QFile index(root.filePath(QStringLiteral("plain/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=plain\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The theme also gets a picture for the line tool, so the check on ToolLine below has
    // something in the theme to ignore.
    for (const char *name : {"document-open", "kinsheet-tool-line"})
        ASSERT_TRUE(red.save(theme + QLatin1Char('/') + QLatin1String(name) + ".png"));
    QIcon::setThemeSearchPaths({root.path()});
    QIcon::setThemeName(QStringLiteral("plain"));

    EXPECT_EQ(render(CommandIcon(Command::Open), 16).pixelColor(8, 8), QColor(Qt::red));
    // The chart's own commands keep the program's pictures.
    EXPECT_EQ(render(CommandIcon(Command::ToolLine), 16),
              render(QIcon(OwnIconPath(Command::ToolLine)), 16));
    // A command with neither a theme picture nor one of its own gives a null icon, not a
    // placeholder.
    EXPECT_TRUE(CommandIcon(Command::About).isNull());
}
