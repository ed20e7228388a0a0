// The colour palette in the assembled window: shown from the View menu, colouring the selection
// and the text being typed, and shown again at the next start when it was open at close.
#include "editor_window.h"
#include "window_fixture.h"

#include "document/chart_file.h"
#include "document/chart_shape.h"
#include "document/chart_text.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/commands/ui/colour_palette.h"
#include "editor/editor_test_support.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QDockWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// The palette is operated through real clicks in a complete window, and its effect is read from
// the chart, the text field or the dock's title. Where a click goes depends on the state: to the
// selected elements, or to the text field while text is being typed. Closing the window and
// calling open again plays a restart in the same folder, which shows what is remembered about the
// dock.
constexpr Colour Red = 0x0000FF;
constexpr int RedSwatch = 4;

class PaletteWindow : public test::WindowFixture
{
protected:

    void SetUp() override { open(); }
    void open() { OpenWindow({test::SaveChartWithBox(dir)}); }
    QDockWidget *dock() { return form().findChild<QDockWidget *>(QStringLiteral("ColourPalette")); }
    // Null while there is no dock, so the tests assert both before using them.
    ColourPalette *palette() { return dock() ? dock()->findChild<ColourPalette *>() : nullptr; }
    // The cast holds because the box is the first element of the chart that open saves.
    TChartShape &box() { return static_cast<TChartShape &>(*form().Document().Elements()[0]); }
    QPoint at(qint32 x, qint32 y) { return view().toScreen({x, y}); }
    void clickSwatch(int swatch)
    {
        QTest::mouseClick(palette(), Qt::LeftButton, {}, palette()->SwatchRect(swatch).center());
        // Waits past the click delay, with 100 ms to spare, so that the colour has been applied
        // when the caller looks.
        QTest::qWait(ColourPalette::ClickDelayMs + 100);
    }
};

TEST_F(PaletteWindow, ShownFromTheViewMenuItColoursTheSelectionAndStaysShownAfterARestart)
{
    QAction *item = form().Action(Command::ColourPalette);
    ASSERT_TRUE(dock() && palette());
    EXPECT_FALSE(dock()->isVisible()) << "off at the first start";
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->isVisible(); }, 2000));
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(dock()->windowTitle(), QStringLiteral("Default colours"));

    // The point lies on the box; selecting it turns the palette from the defaults to the
    // selection, as the title shows.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(100, 90));
    ASSERT_TRUE(box().isSelected());
    EXPECT_EQ(dock()->windowTitle(), QStringLiteral("Selection colours"));
    clickSwatch(RedSwatch);
    EXPECT_EQ(box().Pen.PenColour, Red);
    EXPECT_EQ(palette()->ShownLineColour(), Red) << "the panel shows it";
    EXPECT_EQ(form().Document().History().UndoWord(), QStringLiteral("colour"));
    EXPECT_TRUE(form().Action(Command::Undo)->text().contains(QStringLiteral("colour")));

    // Changed from the docked state so that the restart has a position to bring back, not just
    // visibility.
    dock()->setFloating(true);
    // Colouring modified the chart, so closing asks about saving and needs a scripted answer.
    presenter.answers = {ResultNo}; // the coloured chart is not saved
    ASSERT_TRUE(form().close());
    open();
    ASSERT_TRUE(dock());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock()->isVisible(); }, 2000));
    EXPECT_TRUE(form().Action(Command::ColourPalette)->isChecked());
    EXPECT_TRUE(dock()->isFloating()) << "where it was";

    // Closed by its own button: the menu item follows, and it stays closed at the next start.
    dock()->close();
    EXPECT_FALSE(form().Action(Command::ColourPalette)->isChecked());
    ASSERT_TRUE(form().close());
    open();
    EXPECT_FALSE(dock()->isVisible());
    EXPECT_FALSE(form().Action(Command::ColourPalette)->isChecked());
}

TEST_F(PaletteWindow, WhileTextIsTypedALeftClickColoursTheTypedText)
{
    form().Action(Command::ColourPalette)->trigger();
    form().Action(Command::ToolText)->trigger();
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at(400, 450));
    auto *edit = view().findChild<TKinsheetEdit *>();
    ASSERT_TRUE(edit && edit->isEditing());
    QTest::keyClicks(edit, QStringLiteral("Hi"));
    EXPECT_EQ(dock()->windowTitle(), QStringLiteral("Selection colours"));
    // Counted after the typing, so that only a history step made by the colouring would show.
    const int states = int(form().Document().History().States().size());

    clickSwatch(RedSwatch);
    EXPECT_EQ(edit->Font().FontColour, Red);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 0)) << "and shows it";
    EXPECT_EQ(int(form().Document().History().States().size()), states) << "the chart waits";
    // Return ends the typing and turns the field into a chart element, which takes over its
    // colour.
    QTest::keyClick(edit, Qt::Key_Return);

    // The new text is added last, behind the box.
    auto &made = static_cast<TChartText &>(*form().Document().Elements().back());
    ASSERT_EQ(made.Text, QStringLiteral("Hi"));
    EXPECT_EQ(made.Font.FontColour, Red);
}

} // namespace
