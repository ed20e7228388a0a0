// The button bar on the window: the default buttons with their pictures and hints, the bar's
// pop-up menu and the preferences drop-down, and the "Customize button bar" dialog driven with
// the mouse — drags between and within its lists, Cancel, and a side and size that OK puts on the
// bar and the next start shows again.
#include "customise_button_bar_dialog.h"
#include "main_form.h"

#include "editor/editor_test_support.h"
#include "settings/ini_file.h"
#include "support/test_support.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// A window in its own folders; a second one made on the same folders is the next start.
struct BarWindow
{
    // The members are built in this order and destroyed in reverse: the folders need the directory
    // to exist, and the form must be gone before the directory is deleted from disk.
    QTemporaryDir dir;
    ProgramFolders folders = test::FoldersIn(dir);
    std::unique_ptr<TMainForm> form;

    // Gives false when the window isn't exposed or StartupDone() doesn't turn true within five
    // seconds, so tests assert on it before they touch the bar. Both waits run the event loop,
    // which lets work queued by the form's start get done.
    bool start()
    {
        form = std::make_unique<TMainForm>(folders);
        form->resize(900, 600);
        form->show();
        return QTest::qWaitForWindowExposed(form.get())
            && QTest::qWaitFor([&] { return form->StartupDone(); }, 5000);
    }
    // Valid only after start(), since it goes through the form that start() makes.
    TButtonBar &bar() { return *form->ButtonBar(); }
};

// The names of what the bar shows, in its order.
QStringList shownNames(const TButtonBar &bar)
{
    QStringList out;
    for (const QWidget *w : bar.Items())
        out << w->objectName();
    return out;
}

// Reads the entry name stored under UserRole, not the text on the row. The row that stands for a
// spare space has an empty name, so it appears here as "".
QStringList rowNames(const QListWidget &list)
{
    QStringList out;
    for (int r = 0; r < list.count(); ++r)
        out << list.item(r)->data(Qt::UserRole).toString();
    return out;
}

// The event says that no button changed while the left one is held, which is the state of a move
// during a drag. sendEvent delivers it before returning, so a caller can check the marker right
// after.
void moveMouse(QWidget *viewport, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// Presses on a row of the source list, moves past the drag distance and lets go at a point of
// the target list's viewport. The events go to the list pressed on, as the mouse grab sends them.
void dragRow(ButtonListWidget &source, int row, QWidget *targetViewport, QPoint to)
{
    QWidget *viewport = source.viewport();
    const QPoint start = source.visualItemRect(source.item(row)).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // One pixel is normally still within the drag distance, so this move alone should not start a
    // drag; the next one is three pixels past the distance and does.
    moveMouse(viewport, start + QPoint(1, 0));
    moveMouse(viewport, start + QPoint(0, QApplication::startDragDistance() + 3));
    // The drop point goes through global coordinates into those of the list pressed on. For a drop
    // on another widget it therefore lies outside this viewport, with negative values when the
    // target is to the left or above.
    const QPoint end = viewport->mapFromGlobal(targetViewport->mapToGlobal(to));
    moveMouse(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
}

// The point of a list's viewport between row - 1 and row.
QPoint gapBefore(const QListWidget &list, int row)
{
    // A row equal to the count means the end of the list, and the point then lies just below the
    // last row. With three rows, row 3 gives two pixels under the bottom of row 2. An empty list
    // has no such row, so this must not be called on one.
    if (row < list.count())
        return list.visualItemRect(list.item(row)).topLeft() + QPoint(5, 1);
    return list.visualItemRect(list.item(list.count() - 1)).bottomLeft() + QPoint(5, 2);
}

// Without a modifier the click selects this row alone; tests pass Ctrl to add a single row to the
// selection and Shift to extend it as far as this row.
void clickRow(QListWidget &list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                      list.visualItemRect(list.item(row)).center());
}

// The press and release before the double-click, as the desktop sends them.
void doubleClickRow(QListWidget &list, int row)
{
    // The point is worked out once, before any click: the double-click moves the entry to the
    // other list, and asking for the same row afterwards would give its successor or nothing.
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void clickButton(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    // The button is found by its standard role and not by its label, so the text on it doesn't
    // matter.
    QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

QAction *menuAction(QMenu &menu, const QString &text)
{
    // The text must match exactly, with the ampersand of the shortcut letter. No match gives null,
    // so a test asserts on the result before using it or relies on an earlier assertion.
    for (QAction *a : menu.actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

// A bar of five with two gaps and no spare separator.
ButtonBarLayout barWithoutSpares()
{
    // Each entry is a name and whether it is on the bar. Both spaces are in use here, so the
    // dialog's list of available entries starts with UndoBtn alone and has no row for a space.
    ButtonBarLayout layout;
    layout.Buttons = {{"OpenBtn", true}, {"Space0", true},  {"SaveBtn", true},
                      {"Space1", true},  {"HelpBtn", true}, {"UndoBtn", false}};
    return layout;
}

} // namespace

TEST(ButtonBarWindow, TheDefaultBarShowsItsButtonsWithPicturesAndHints)
{
    BarWindow w;
    ASSERT_TRUE(w.start());
    // The default order holds the shown entries first and the extras after them: the names at 0 to
    // 37 are on the bar, and UndoBtn is among those behind.
    QStringList expected = DefaultButtonOrder().mid(0, 38);
    EXPECT_EQ(shownNames(w.bar()), expected);
    EXPECT_EQ(w.form->toolBarArea(&w.bar()), Qt::TopToolBarArea);
    for (const QString &name : expected) {
        // A space is an item of the bar but no button, so it has no picture, hint or button size
        // to check.
        if (name.startsWith(QLatin1String("Space")))
            continue;
        SCOPED_TRACE(name.toStdString());
        QToolButton *button = w.bar().Button(name);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->icon().isNull());
        // Only the height is the same for all of them. A button with a drop-down arrow, such as
        // PrefsBtn, can be wider, so the width is checked on a plain one below.
        EXPECT_EQ(button->height(), SmallBarButton);
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    EXPECT_EQ(w.bar().Button("OpenBtn")->toolTip(), "Open chart");
    EXPECT_EQ(w.bar().Button("OpenBtn")->width(), SmallBarButton);
    EXPECT_EQ(w.bar().iconSize(), QSize(16, 16));
    // Button() finds only what the bar shows, so an entry that exists but is hidden gives null.
    EXPECT_FALSE(w.bar().Button("UndoBtn")) << "the extras are hidden";
    // The menu items show the same pictures.
    EXPECT_FALSE(w.form->Action(Command::ToolEllipse)->icon().isNull());
    EXPECT_FALSE(w.form->Action(Command::AlignLeft)->icon().isNull());
}

TEST(ButtonBarWindow, ThePopUpMenuChangesTheSizeAndHidesTheBar)
{
    BarWindow w;
    ASSERT_TRUE(w.start());
    // The pointer is declared after the window, so the menu is deleted while the form still lives.
    // A form that is the menu's parent would otherwise delete it first and leave the pointer to
    // delete it again.
    std::unique_ptr<QMenu> menu(w.bar().CreateBarMenu(w.form.get()));
    QAction *large = menuAction(*menu, "&Large buttons");
    QAction *small = menuAction(*menu, "&Small buttons");
    ASSERT_TRUE(large && small && menuAction(*menu, "&Customise"));
    EXPECT_TRUE(small->isChecked());
    EXPECT_FALSE(large->isChecked());
    large->trigger();
    EXPECT_EQ(w.bar().Button("OpenBtn")->size(), QSize(LargeBarButton, LargeBarButton));
    EXPECT_EQ(w.bar().iconSize(), QSize(24, 24));
    // The option has to follow at once, not just when the window closes.
    EXPECT_FALSE(w.form->CurrentOptions().ButtonBar.SmallIcons);

    // Customise opens the dialog on the bar as it is now.
    bool largeChosen = false;
    // The first callback opens the dialog and the second one answers it. What the dialog showed is
    // copied into a local and checked after it has gone; the local starts as false, so a dialog
    // that never opened can't pass.
    EXPECT_TRUE(test::AnswerDialog<CustomiseButtonBarDialog>(
        [&] { menuAction(*menu, "&Customise")->trigger(); },
        [&](CustomiseButtonBarDialog &d) {
            largeChosen = d.LargeChoice()->isChecked();
            d.reject();
        }));
    EXPECT_TRUE(largeChosen);

    // A menu made afresh must take its check mark from the bar's present size. The old menu would
    // prove less, as its own actions were the ones clicked.
    menu.reset(w.bar().CreateBarMenu(w.form.get()));
    EXPECT_TRUE(menuAction(*menu, "&Large buttons")->isChecked());
    menuAction(*menu, "&Large buttons")->trigger(); // the checked one does nothing
    EXPECT_EQ(w.bar().ButtonSize(), LargeBarButton);
    // Hiding has to reach three places that must agree: the bar itself, the check mark of the
    // window's command and the stored option.
    menuAction(*menu, "&Hide")->trigger();
    EXPECT_FALSE(w.bar().isVisible());
    EXPECT_FALSE(w.form->Action(Command::ButtonBar)->isChecked());
    EXPECT_FALSE(w.form->CurrentOptions().ToolWindows.ToolBarShown);
}

TEST(ButtonBarWindow, ThePreferencesDropDownOpensEachPage)
{
    BarWindow w;
    std::vector<int> pages;
    w.form = nullptr;
    ASSERT_TRUE(w.start());
    // The hook can only be set after start(), which makes the form that holds it.
    w.form->Hooks().ShowPreferencesPage = [&](int page) { pages.push_back(page); };
    QToolButton *prefs = w.bar().Button("PrefsBtn");
    ASSERT_TRUE(prefs && prefs->menu());
    // In this mode the arrow opens the menu while a click on the rest of the button still triggers
    // the button itself.
    EXPECT_EQ(prefs->popupMode(), QToolButton::MenuButtonPopup);
    const QList<QAction *> entries = prefs->menu()->actions();
    ASSERT_EQ(entries.size(), 9);
    EXPECT_EQ(entries[0]->text(), "&Appearance...");
    EXPECT_EQ(entries[8]->text(), "&General...");
    // An entry's place in the menu is its page number: the entries at 3 and 8 must report 3 and 8.
    // Two different ones are triggered so that a fixed number could not pass.
    entries[3]->trigger();
    entries[8]->trigger();
    EXPECT_EQ(pages, (std::vector<int> {3, 8}));
}

TEST(CustomiseButtonBarDialog, TwoGapsDraggedAwayLeaveOneSpaceThatBringsBothBack)
{
    CustomiseButtonBarDialog dialog(barWithoutSpares(), "<space>");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ButtonListWidget &bar = *dialog.BarList();
    ButtonListWidget &available = *dialog.AvailableList();
    ASSERT_EQ(rowNames(available), QStringList({"UndoBtn"}));

    // Rows 1 and 3 are Space0 and Space1. The drag then starts on row 3, which is already
    // selected, and the press must not drop row 1 from the selection or only one space would
    // travel.
    clickRow(bar, 1);
    clickRow(bar, 3, Qt::ControlModifier);
    dragRow(bar, 3, available.viewport(), QPoint(5, 5));
    EXPECT_EQ(rowNames(bar), QStringList({"OpenBtn", "SaveBtn", "HelpBtn"}));
    // However many spaces are off the bar, the list offers them as one row with an empty name.
    // Here both are off, and the row stands ahead of UndoBtn.
    ASSERT_EQ(rowNames(available), QStringList({"", "UndoBtn"}));
    EXPECT_EQ(available.item(0)->text(), "<space>");
    EXPECT_TRUE(available.item(0)->icon().isNull());
    EXPECT_FALSE(available.item(1)->icon().isNull());

    // Taking a space out brings back Space0 first. Space1 is still spare, so the row stays in the
    // list for another drag.
    clickRow(available, 0);
    dragRow(available, 0, bar.viewport(), gapBefore(bar, 1));
    EXPECT_EQ(rowNames(available), QStringList({"", "UndoBtn"}));
    clickRow(available, 0);
    // The bar now reads OpenBtn, Space0, SaveBtn, HelpBtn, so the gap before row 3 is the one
    // ahead of HelpBtn. Space1 goes there, and with no spare left the row disappears.
    dragRow(available, 0, bar.viewport(), gapBefore(bar, 3));
    EXPECT_EQ(rowNames(bar), QStringList({"OpenBtn", "Space0", "SaveBtn", "Space1", "HelpBtn"}));
    EXPECT_EQ(rowNames(available), QStringList({"UndoBtn"}));
    EXPECT_EQ(bar.Marker(), -1) << "the insertion line goes with the drag";
}

TEST(CustomiseButtonBarDialog, TheFirstTwoMovedBelowTheFourthKeepTheirOrder)
{
    CustomiseButtonBarDialog dialog(barWithoutSpares(), "<space>");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ButtonListWidget &bar = *dialog.BarList();
    clickRow(bar, 0);
    clickRow(bar, 1, Qt::ShiftModifier);
    // The drag starts on the second of the two; the marker shows where they go.
    QWidget *viewport = bar.viewport();
    // The drag is spelled out instead of using dragRow(), because the marker can only be checked
    // while the button is still held.
    const QPoint start = bar.visualItemRect(bar.item(1)).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    moveMouse(viewport, start + QPoint(1, 0));
    moveMouse(viewport, start + QPoint(0, QApplication::startDragDistance() + 3));
    moveMouse(viewport, gapBefore(bar, 4));
    // The marker counts the rows as they stand during the drag, with the moved ones still in
    // place. Gap 4 is ahead of HelpBtn; once the two rows above it are taken out, they go in at
    // row 2, behind SaveBtn and Space1.
    EXPECT_EQ(bar.Marker(), 4);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, gapBefore(bar, 4));
    EXPECT_EQ(rowNames(bar), QStringList({"SaveBtn", "Space1", "OpenBtn", "Space0", "HelpBtn"}));

    // Let go outside both lists: refused.
    clickRow(bar, 0);
    // The button box belongs to neither list, so the row has to stay where it was.
    dragRow(bar, 0, dialog.findChild<QDialogButtonBox *>(), QPoint(3, 3));
    EXPECT_EQ(rowNames(bar), QStringList({"SaveBtn", "Space1", "OpenBtn", "Space0", "HelpBtn"}));
    // The result lists the bar's entries first, marked as shown, and then the available ones,
    // marked as hidden. That is why UndoBtn comes last.
    const ButtonBarLayout r = dialog.Result();
    EXPECT_EQ(r.Buttons.front(), (ButtonBarEntry {"SaveBtn", true}));
    EXPECT_EQ(r.Buttons.back(), (ButtonBarEntry {"UndoBtn", false}));
}

TEST(CustomiseButtonBarDialog, CancelLeavesTheBarAsItWas)
{
    BarWindow w;
    ASSERT_TRUE(w.start());
    // Both the layout and the items on screen are kept for comparison, since either could change
    // without the other.
    const ButtonBarLayout before = w.bar().Layout();
    const QStringList shown = shownNames(w.bar());
    const bool answered = test::AnswerDialog<CustomiseButtonBarDialog>(
        [&] { w.form->Action(Command::CustomiseButtonBar)->trigger(); },
        [&](CustomiseButtonBarDialog &d) {
            clickRow(*d.BarList(), 4); // Open chart
            dragRow(*d.BarList(), 4, d.AvailableList()->viewport(), QPoint(5, 5));
            // Three kinds of change are made, to the entries, the side and the size, so that
            // Cancel has each of them to throw away.
            d.PositionChoice("right")->click();
            d.LargeChoice()->click();
            // Shows that the drag really took the button off; without this the test would also
            // pass if nothing had been changed.
            EXPECT_FALSE(rowNames(*d.BarList()).contains("OpenBtn"));
            clickButton(d, QDialogButtonBox::Cancel);
        });
    ASSERT_TRUE(answered);
    EXPECT_EQ(w.bar().Layout(), before);
    EXPECT_EQ(shownNames(w.bar()), shown);
    EXPECT_EQ(w.form->toolBarArea(&w.bar()), Qt::TopToolBarArea);
}

TEST(CustomiseButtonBarDialog, LeftAndLargeStayAtTheNextStart)
{
    BarWindow w;
    ASSERT_TRUE(w.start());
    QStringList shown;
    const bool answered = test::AnswerDialog<CustomiseButtonBarDialog>(
        [&] { w.form->Action(Command::CustomiseButtonBar)->trigger(); },
        [&](CustomiseButtonBarDialog &d) {
            EXPECT_TRUE(d.PositionChoice("top")->isChecked());
            EXPECT_TRUE(d.SmallChoice()->isChecked());
            // Undo from the extras onto the bar, before its second entry.
            const int undo = int(rowNames(*d.AvailableList()).indexOf("UndoBtn"));
            ASSERT_GE(undo, 0);
            clickRow(*d.AvailableList(), undo);
            dragRow(*d.AvailableList(), undo, d.BarList()->viewport(), gapBefore(*d.BarList(), 1));
            d.PositionChoice("left")->click();
            d.LargeChoice()->click();
            // The expected order is read from the dialog just before OK, because the list is gone
            // once the dialog has been answered.
            shown = rowNames(*d.BarList());
            clickButton(d, QDialogButtonBox::Ok);
        });
    ASSERT_TRUE(answered);
    // value() gives an empty string for a list that is too short, so this fails cleanly where an
    // index would be out of range.
    ASSERT_EQ(shown.value(1), "UndoBtn");
    // The same checks run on the window that was changed and on the next start, so what is
    // restored is held to exactly what OK produced.
    auto expectLeftAndLarge = [&](BarWindow &win) {
        EXPECT_EQ(win.form->toolBarArea(&win.bar()), Qt::LeftToolBarArea);
        EXPECT_EQ(win.bar().orientation(), Qt::Vertical);
        EXPECT_EQ(win.bar().geometry().left(), 0) << "against the window's left edge";
        EXPECT_EQ(win.bar().Button("OpenBtn")->size(), QSize(LargeBarButton, LargeBarButton));
        EXPECT_EQ(shownNames(win.bar()), shown);
    };
    expectLeftAndLarge(w);
    ASSERT_TRUE(w.form->close());

    BarWindow next;
    // The folders are exchanged before start(), as the form is made from them. They lie in the
    // first window's directory, which outlives this one because it was declared earlier.
    next.folders = w.folders;
    ASSERT_TRUE(next.start());
    expectLeftAndLarge(next);
    next.form->close();
}
TEST(ButtonBarWindow, AnOlderStoredLayoutIsShownAndWrittenInTheCurrentForm)
{
    BarWindow w;
    {
        // The older form has a count, names numbered from 1 and a top value for each name. It must
        // be on disk before start(), which is when the form is made from these folders.
        IniFile ini;
        ini.setValue("Buttons", "Qty", "3");
        ini.setValue("Buttons", "Position", "right");
        const char *names[] = {"HelpBtn", "OpenBtn", "UndoBtn"};
        const char *tops[] = {"40", "10", "70"};
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            ini.setValue("Buttons", "BtnName" + n, names[i]);
            ini.setValue("Buttons", "BtnTop" + n, tops[i]);
        }
        ASSERT_TRUE(ini.save(w.folders.OptionsFile));
    }
    ASSERT_TRUE(w.start());
    EXPECT_EQ(w.form->toolBarArea(&w.bar()), Qt::RightToolBarArea);
    // The order comes from the tops and not from the numbering: OpenBtn at 10, HelpBtn at 40,
    // UndoBtn at 70. UndoBtn is shown although the default bar hides it.
    EXPECT_EQ(shownNames(w.bar()), QStringList({"OpenBtn", "HelpBtn", "UndoBtn"}));
    ASSERT_TRUE(w.form->close());

    const IniFile written(w.folders.OptionsFile);
    EXPECT_FALSE(written.hasSection("Buttons"));
    // Each value starts with its place in two digits, then a Y in these shown entries, then the
    // name. Keys count from 0, so the third button is Btn2 with 02.
    EXPECT_EQ(written.value("ToolBarBtns", "Btn0"), "00YOpenBtn");
    EXPECT_EQ(written.value("ToolBarBtns", "Btn2"), "02YUndoBtn");
    EXPECT_EQ(written.value("ToolBar", "Position"), "right");
}

TEST(CustomiseButtonBarDialog, ResetBringsBackTheUsualButtonsButKeepsTheChoices)
{
    ButtonBarLayout layout = barWithoutSpares();
    layout.Position = "bottom";
    CustomiseButtonBarDialog dialog(layout, "<space>");
    EXPECT_TRUE(dialog.PositionChoice("bottom")->isChecked());
    QTest::mouseClick(dialog.findChild<QPushButton *>("ResetButton"), Qt::LeftButton);
    // The layout given has only six entries, so the 38 on the bar must come from the default
    // order.
    EXPECT_EQ(rowNames(*dialog.BarList()), DefaultButtonOrder().mid(0, 38));
    const ButtonBarLayout r = dialog.Result();
    EXPECT_EQ(r.Position, "bottom");
    // The total counts the hidden extras too, so Reset must have restored those as well as the
    // shown buttons.
    EXPECT_EQ(r.Buttons.size(), DefaultButtonBarLayout().Buttons.size());
}

TEST(CustomiseButtonBarDialog, ADoubleClickMovesAnEntryAndEscGivesUpADrag)
{
    CustomiseButtonBarDialog dialog(barWithoutSpares(), "<space>");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ButtonListWidget &bar = *dialog.BarList();
    ButtonListWidget &available = *dialog.AvailableList();
    // An entry double-clicked in the other list goes in ahead of the bar's current row. With row
    // 2, SaveBtn, current, UndoBtn lands between Space0 and SaveBtn.
    clickRow(bar, 2); // the bar's current row
    doubleClickRow(available, 0);
    EXPECT_EQ(rowNames(bar),
              QStringList({"OpenBtn", "Space0", "UndoBtn", "SaveBtn", "Space1", "HelpBtn"}));
    doubleClickRow(bar, 0);
    // UndoBtn has moved to the bar by now, so OpenBtn is the only entry left here.
    EXPECT_EQ(rowNames(available), QStringList({"OpenBtn"}));

    // A drag given up with Esc leaves both lists alone.
    clickRow(bar, 0);
    QWidget *viewport = bar.viewport();
    const QPoint start = bar.visualItemRect(bar.item(0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    moveMouse(viewport, start + QPoint(1, 0));
    moveMouse(viewport, gapBefore(bar, 3));
    // A second stop shows that the marker follows the pointer: it must stand at 4, not stay at the
    // gap before row 3.
    moveMouse(viewport, gapBefore(bar, 4));
    ASSERT_TRUE(bar.Dragging());
    EXPECT_EQ(bar.Marker(), 4);
    // The key goes to the list, which has to consume it while dragging. Passed on to the dialog,
    // Esc would close it.
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_FALSE(bar.Dragging());
    EXPECT_EQ(bar.Marker(), -1);
    // The button is still down after Esc, so a release follows. It must not drop Space0 ahead of
    // HelpBtn, where the pointer is.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, gapBefore(bar, 4));
    EXPECT_EQ(rowNames(bar), QStringList({"Space0", "UndoBtn", "SaveBtn", "Space1", "HelpBtn"}));
    EXPECT_TRUE(dialog.isVisible()) << "Esc during a drag does not close the dialog";
}
TEST(ButtonBarWindow, TheBarWrapsWhereTheWindowIsTooSmallForOneLine)
{
    BarWindow w;
    ASSERT_TRUE(w.start());
    auto allShownInside = [&] {
        const QRect bar = w.bar().rect();
        for (QWidget *item : w.bar().Items()) {
            // The item's rectangle is moved into the bar's coordinates, as an item may sit inside
            // another child of the bar. Visibility is checked too, because an item the bar has
            // hidden could still have a rectangle inside it.
            const QRect r(item->mapTo(&w.bar(), QPoint(0, 0)), item->size());
            if (!item->isVisible() || !bar.contains(r))
                return false;
        }
        return true;
    };
    auto lineOf
        = [&](const char *name) { return w.bar().Button(name)->mapTo(&w.bar(), QPoint(0, 0)); };
    w.form->resize(1000, 600);
    // The layout may settle only after the resize returns, so the condition is waited for. HelpBtn
    // and OpenBtn at the same height means they share one line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lineOf("HelpBtn").y() == lineOf("OpenBtn").y(); }));
    EXPECT_TRUE(QTest::qWaitFor(allShownInside));

    w.form->resize(420, 600);
    // HelpBtn comes later in the order than OpenBtn, so once the line is broken it stands lower.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lineOf("HelpBtn").y() > lineOf("OpenBtn").y(); }));
    EXPECT_TRUE(QTest::qWaitFor(allShownInside));
    // If the bar asked for the width of its single line, the window would be forced wider than
    // 420.
    EXPECT_EQ(w.form->width(), 420) << "the bar lets the window be narrow";

    // At the side, with large buttons, in columns.
    ButtonBarLayout layout = w.bar().Layout();
    layout.Position = "right";
    layout.SmallIcons = false;
    w.bar().ApplyLayout(layout);
    // At the side the entries run downwards, so wrapping starts a new column and the later button
    // has the larger x instead of the larger y.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lineOf("HelpBtn").x() > lineOf("OpenBtn").x(); }));
    EXPECT_TRUE(QTest::qWaitFor(allShownInside));
    EXPECT_EQ(w.form->size(), QSize(420, 600));
    EXPECT_EQ(w.bar().geometry().right(), w.form->rect().right()) << "against the right edge";
}
