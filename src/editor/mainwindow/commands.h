// The main window's commands: one number per menu command, the menus they stand in with their
// captions, shortcuts and hints, and the rules that decide which of them can be chosen.
#pragma once

#include <QString>

#include <array>
#include <bitset>
#include <vector>

namespace kinsheet {

enum class Command : int {
    // File
    New, Open, Save, SaveAs, ImportDescendant, ImportAncestral, ImportWheel, PreviousImport,
    LinkedDatabases, ExportPdf, ExportMetafile, ExportBitmap, PrepareToSend, PageSetup,
    PrintSetup, Print, ImageFromFile, ImageFromScanner, Exit,
    // Edit
    Undo, Redo, UndoHistory, Cut, Copy, Paste, Delete, SelectAll, EditText, UpdateText,
    DatabaseLink, Group, Ungroup, Unjoin, ScaleToFit,
    // Format
    Font, AlignTextLeft, AlignTextCentre, AlignTextRight, WordWrap, TextRotation, LineStyle,
    PatternBackDiagonal, PatternCross, PatternDiagonalCross, PatternForwardDiagonal,
    PatternHorizontal, PatternVertical, PatternClear, PatternSolid, RepeatFormat, GetStyles,
    // Align
    SendToBack, BringToFront, SendBackward, BringForward, AlignLeft, AlignCentre, AlignRight,
    AlignTop, AlignMiddle, AlignBottom, SpaceHorizontal, SpaceVertical, CentreArcs,
    // Tools (in menu order; their tool numbers are ToolNumber)
    ToolPointer, ToolLine, ToolRightAngledLine, ToolCurvedLine, ToolEllipse, ToolRoundRectangle,
    ToolRectangle, ToolText, ToolSelectPages,
    // View
    ZoomIn, ZoomOut, NormalView, ZoomToFit, ColourPalette, ChartViewControl, ButtonBar, StatusBar, Ruler,
    Magnifier, FindText,
    // Options
    Preferences, PreferencesAppearance, PreferencesImportVisuals, PreferencesImportFields,
    PreferencesGedcom, PreferencesDates, PreferencesReplaceText, PreferencesFileSettings,
    PreferencesImportProfiles, PreferencesGeneral, CustomiseButtonBar, SnapToGrid, DisplayPageBreaks, EnlargeText,
    // Help
    HelpContents, About, CheckForUpdates,
    Count
};

constexpr int CommandCount = int(Command::Count);
using CommandSet = std::bitset<CommandCount>;

enum class MenuId { File, Import, Export, Edit, Format, TextAlign, Pattern, Align, Tools, View,
                    Options, Help };

struct CommandInfo
{
    Command Id;
    MenuId Menu;
    const char *Name; // the object name of the menu item
    const char *Caption;
    const char *Shortcut; // QKeySequence text; empty for none
    const char *Hint; // the button hint, or the status tip of a command without a button
    bool Checkable = false;
    bool SeparatorBefore = false;
};

// Every command in menu order.
const std::vector<CommandInfo> &CommandTable();
const CommandInfo &InfoOf(Command command);

// The top-level menus with their captions, in menu bar order.
struct MenuInfo
{
    MenuId Id;
    const char *Name; // the object name of the menu
    const char *Caption;
    bool Submenu = false; // of the menu of the command listed before it
    MenuId Parent = MenuId::File;
};
const std::vector<MenuInfo> &MenuTable();

// The tool number of a tool command (the Tag of its menu item), -1 for other commands.
int ToolNumber(Command command);
Command ToolCommand(int toolNumber); // the pointer for numbers outside 0..8

// What the availability of the commands depends on, gathered from the window's state.
struct CommandInputs
{
    bool EditorOpen = false; // the in-place text editor
    bool EditorCanUndo = false;
    bool EditorHasText = false;
    bool EditorHasSelectedText = false;
    bool ClipboardHasText = false;
    bool ClipboardHasPasteable = false; // the chart format, text or a picture

    bool Modified = false;
    bool PreviousImport = false;
    bool UndoAvailable = false;
    bool RedoAvailable = false;
    int LastFormat = 0;
    bool PageBreaksShown = false; // Select pages works on the page breaks shown

    int ChartElements = 0; // top-level elements of the chart
    int SelectedTopLevel = 0; // selected groups plus selected elements outside groups
    int SelectedGroups = 0;
    bool SingleTextSelected = false; // exactly one element selected, and it is text
    bool SelectionHasJoins = false; // lines joined to a selected element, or a joined line end
    bool SelectionHasLine = false; // a straight, right-angled or curved line
    bool SelectionHasText = false;
    bool SelectionHasShape = false;
};

// The commands that can be chosen. Commands not governed by the rules (tools, view and help
// commands, Exit) are always in the set; the window removes those it cannot run yet.
CommandSet AvailableCommands(const CommandInputs &in);
// The recent-file items follow the same rule as Open.
bool RecentFilesAvailable(const CommandInputs &in);

} // namespace kinsheet
