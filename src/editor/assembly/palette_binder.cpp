/*
 * Keeps the colour palette in step with the window in both directions. The window's signals
 * refresh the shown colours and enable or disable the palette, while a chosen swatch colours
 * either the text being typed or the chart's selection. Whether an editor is open is asked anew
 * each time, since it decides which of the two applies. Menu item, dock and stored option are
 * changed together, and the place of the dock goes into the options just before the window closes.
 */
#include "palette_binder.h"

#include "main_form.h"

#include "editor/clipboard/kinsheet_edit.h"
#include "editor/commands/chart_edit.h"
#include "editor/commands/colours.h"
#include "editor/commands/ui/colour_palette.h"
#include "editor/view/drawing_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QPointer>

namespace kinsheet {

namespace {

// These numbers are what PalDock holds in the options. A value outside the three is treated as the
// top: 7 would dock the palette above the drawing.
enum PaletteDock { DockTop = 0, DockBottom = 1, Floating = 2 };

// The palette in a dock of the main window: docked above or below the drawing, or floating on
// its own. It keeps its place and visibility in the options when the window closes.
class PaletteWindow final : public QObject
{
public:
    PaletteWindow(TMainForm &form, ChartEdit &edit, DrawingView *view);
    ~PaletteWindow() override { delete m_dock; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction &action() const { return *m_form.Action(Command::ColourPalette); }
    void setShown(bool shown);
    void applyLayout();
    void keepLayout();
    void refresh();
    TKinsheetEdit *openEditor() const;
    void chooseLineColour(Colour colour);
    void chooseFillColour(Colour colour);

    TMainForm &m_form;
    ChartEdit &m_edit;
    QPointer<DrawingView> m_view;
    // The dock is a child of the window, which may delete it first. The pointer then becomes null,
    // and the delete in the destructor does nothing.
    QPointer<QDockWidget> m_dock;
    ColourPalette *m_palette = nullptr;
};

PaletteWindow::PaletteWindow(TMainForm &form, ChartEdit &edit, DrawingView *view)
    : m_form(form)
    , m_edit(edit)
    , m_view(view)
{
    m_dock = new QDockWidget(&form);
    m_dock->setObjectName(QStringLiteral("ColourPalette"));
    m_dock->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    m_dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                        | QDockWidget::DockWidgetFloatable);
    m_palette = new ColourPalette(m_dock);
    m_dock->setWidget(m_palette);
    form.addDockWidget(Qt::TopDockWidgetArea, m_dock);
    // Hidden until the stored layout is applied, so it does not appear first in a place it may
    // have to leave.
    m_dock->hide();
    m_dock->installEventFilter(this);
    // The window is watched as well as the dock, because a filter sees the close event before the
    // window's own handler does.
    form.installEventFilter(this);

    connect(m_palette, &ColourPalette::lineColourChosen, this,
            [this](Colour c) { chooseLineColour(c); });
    connect(m_palette, &ColourPalette::fillColourChosen, this,
            [this](Colour c) { chooseFillColour(c); });
    form.SetCommandHandler(Command::ColourPalette, [this] { setShown(action().isChecked()); });
    connect(&form, &TMainForm::commandsUpdated, this, [this] { refresh(); });
    connect(&form, &TMainForm::busyChanged, this, [this](bool busy) {
        if (m_dock)
            m_dock->setEnabled(!busy);
    });
    // The stored layout is applied once startup is over: at once if that has already happened,
    // otherwise when the signal comes.
    if (form.StartupDone())
        applyLayout();
    else
        connect(&form, &TMainForm::startupFinished, this, [this] { applyLayout(); });
    refresh();
}

bool PaletteWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        if (watched == m_dock) {
            // Its own close button: the menu item follows.
            action().setChecked(false);
            m_form.CurrentOptions().ToolWindows.PaletteShown = false;
        } else if (watched == &m_form) {
            // Only the options in memory change here. The event is passed on in both cases, so
            // closing goes ahead as usual.
            keepLayout(); // before the window writes its options
        }
    }
    return QObject::eventFilter(watched, event);
}

// The one place that sets menu item, dock and option together. Colours are refreshed on showing
// because a hidden palette skips its refreshes and may be out of date.
void PaletteWindow::setShown(bool shown)
{
    action().setChecked(shown);
    m_dock->setVisible(shown);
    m_form.CurrentOptions().ToolWindows.PaletteShown = shown;
    if (shown)
        refresh();
}

void PaletteWindow::applyLayout()
{
    const ToolWindowLayout &layout = m_form.CurrentOptions().ToolWindows;
    if (layout.PalDock == Floating) {
        m_dock->setFloating(true);
        // Where the platform lets a program place its windows.
        m_dock->move(layout.PalLeft, layout.PalTop);
    } else {
        m_form.addDockWidget(layout.PalDock == DockBottom ? Qt::BottomDockWidgetArea
                                                          : Qt::TopDockWidgetArea,
                             m_dock);
    }
    setShown(layout.PaletteShown);
}

void PaletteWindow::keepLayout()
{
    // While the palette is docked its last floating position is left untouched in the options. An
    // area other than the bottom is stored as the top.
    ToolWindowLayout &layout = m_form.CurrentOptions().ToolWindows;
    layout.PaletteShown = action().isChecked();
    if (m_dock->isFloating()) {
        layout.PalDock = Floating;
        layout.PalLeft = m_dock->x();
        layout.PalTop = m_dock->y();
    } else {
        layout.PalDock
            = m_form.dockWidgetArea(m_dock) == Qt::BottomDockWidgetArea ? DockBottom : DockTop;
    }
}

TKinsheetEdit *PaletteWindow::openEditor() const
{
    // The hook is tested before it is called, and only direct children of the view are searched.
    // Callers take null to mean that the chart's selection is to be coloured.
    if (!m_view || !m_form.Hooks().EditorState || !m_form.Hooks().EditorState().Open)
        return nullptr;
    return m_view->findChild<TKinsheetEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

void PaletteWindow::refresh()
{
    // Tests for being hidden, not for being visible: a palette already switched on is filled even
    // while the main window itself is not on screen yet.
    if (!m_dock || m_dock->isHidden())
        return;
    ShownColours shown;
    // During typing the line colour stands for the font colour, and the fill keeps its default
    // because text has none to show.
    if (const TKinsheetEdit *editor = openEditor()) {
        shown.ForSelection = true;
        shown.Line = editor->Font().FontColour;
    } else {
        shown = SelectionColours(m_form.SelectionState(), m_form.CurrentOptions().Graphics);
    }
    m_dock->setWindowTitle(m_form.Tables().UiText(CaptionWord(shown.ForSelection)));
    m_palette->ShowColours(shown.Line, shown.Fill);
}

void PaletteWindow::chooseLineColour(Colour colour)
{
    if (TKinsheetEdit *editor = openEditor()) {
        // A copy of the whole font is changed in its colour alone, so name, size and style of the
        // typed text stay as they are.
        FontRecord font = editor->Font();
        font.FontColour = colour;
        editor->SetFont(font, editor->ZoomDivisor(), false);
        editor->SetFontChanged(true); // the edited text keeps it
        // This path does not go through SetLineColour, so the remembered colour and the last
        // format are recorded by hand.
        m_edit.Remembered().LineColour = colour;
        m_edit.SetLastFormat(FormatLineColour);
        m_form.UpdateCommands();
        return;
    }
    SetLineColour(m_edit, colour);
}

void PaletteWindow::chooseFillColour(Colour colour)
{
    // Typed text has no fill; the chart is not changed under the open editor.
    if (openEditor())
        return;
    SetFillColour(m_edit, colour);
}

} // namespace

// The caller owns the result, and destroying it removes the dock too. The view may go earlier, as
// it is held by a guarded pointer.
std::unique_ptr<QObject> BindColourPalette(TMainForm &form, ChartEdit &edit, DrawingView *view,
                                           const HelpHook &help)
{
    Q_UNUSED(help); // the palette has no help of its own
    return std::make_unique<PaletteWindow>(form, edit, view);
}

} // namespace kinsheet
