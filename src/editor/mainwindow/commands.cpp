// The command table and the availability rules.
#include "commands.h"

#include <cassert>

namespace kinsheet {

namespace {

using C = Command;
using M = MenuId;

// Holds the fixed facts of the commands and menus, and works out from a snapshot of the window's
// state which commands can be chosen. The rows must stand in the order of the Command enum,
// because InfoOf uses the enum's number as the index; a new command goes into the same place in
// both. Tool numbers are translated both ways through a small table of their own.
// AvailableCommands reads nothing but its inputs, so the caller has to gather them again and call
// it anew when the state changes. The two flags that may end a row are Checkable and
// SeparatorBefore, in that order.
const std::vector<CommandInfo> kCommands = {
    {C::New, M::File, "New1", "&New", "", "New chart"},
    {C::Open, M::File, "Open1", "&Open...", "", "Open chart"},
    {C::Save, M::File, "Save1", "&Save", "F2", "Save chart"},
    {C::SaveAs, M::File, "SaveAs1", "Save &as...", "", "Save chart under a new name"},
    {C::ImportDescendant, M::Import, "Descendanttree1", "&Descendant tree...", "",
     "Import descendant tree", false, false},
    {C::ImportAncestral, M::Import, "Ancestraltree1", "&Ancestral tree...", "", "Import ancestral tree"},
    {C::ImportWheel, M::Import, "Wheelchart1", "&Wheel chart...", "", "Import wheel chart"},
    {C::PreviousImport, M::File, "PreviousImport1", "(Previous import)", "F3", "Previous import"},
    {C::LinkedDatabases, M::File, "Linkeddatabases1", "&Linked databases...", "",
     "The family files that the chart's text is linked to"},
    {C::ExportPdf, M::Export, "PDFfile1", "&PDF file...", "", "Export PDF"},
    {C::ExportMetafile, M::Export, "Metafile1", "&Metafile...", "", "Export the selection as a metafile"},
    {C::ExportBitmap, M::Export, "Bitmap1", "&Bitmap...", "", "Export the selection as a bitmap"},
    {C::PrepareToSend, M::File, "Preparetosend1", "Prepare &to send...", "",
     "Copy the chart and its pictures into one folder", false, true},
    {C::PageSetup, M::File, "Pagesetup1", "Pa&ge setup...", "", "Page setup", false, true},
    {C::PrintSetup, M::File, "Printsetup1", "P&rint setup...", "", "Choose the printer"},
    {C::Print, M::File, "Print1", "&Print..", "Ctrl+F8", "Print"},
    {C::ImageFromFile, M::File, "Imagefromfile1", "&Image from file...", "",
     "Place a picture from a file", false, true},
    {C::ImageFromScanner, M::File, "Imagefromscanner1", "Image from &scanner...", "",
     "Place a picture from a scanner"},
    {C::Exit, M::File, "Exit1", "E&xit", "Alt+F4", "Close", false, true},

    {C::Undo, M::Edit, "Undo1", "Und&o ", "Alt+Backspace", "Undo "},
    {C::Redo, M::Edit, "Redo1", "&Redo ", "", "Redo "},
    {C::UndoHistory, M::Edit, "Undohistory1", "Undo &history...", "", "Undo or redo several steps"},
    {C::Cut, M::Edit, "Cut1", "Cu&t", "Ctrl+X", "Cut to clipboard", false, true},
    {C::Copy, M::Edit, "Copy1", "&Copy", "Ctrl+C", "Copy to clipboard"},
    {C::Paste, M::Edit, "Paste1", "&Paste", "Ctrl+V", "Paste from clipboard"},
    {C::Delete, M::Edit, "Delete1", "&Delete", "Del", "Delete"},
    {C::SelectAll, M::Edit, "Selectall1", "Select &all", "Ctrl+A", "Select all"},
    {C::EditText, M::Edit, "Edittext1", "&Edit text", "", "Edit the selected text", false, true},
    {C::UpdateText, M::Edit, "Updatetext1", "Update te&xt", "F9", "Update linked text from the family files"},
    {C::DatabaseLink, M::Edit, "Databaselink1", "&Database link...", "", "The record the text is linked to"},
    {C::Group, M::Edit, "Group1", "&Group", "Ctrl+G", "Group selected elements", false, true},
    {C::Ungroup, M::Edit, "Ungroup1", "&Ungroup", "Ctrl+U", "Ungroup"},
    {C::Unjoin, M::Edit, "Unjoin1", "Un&join", "Ctrl+J", "Unjoin"},
    {C::ScaleToFit, M::Edit, "Scaletofit1", "&Scale to fit...", "", "Scale the chart to fit the pages", false, true},

    {C::Font, M::Format, "Font1", "&Font...", "", "Font of the selected text"},
    {C::AlignTextLeft, M::TextAlign, "TextLeft1", "&Left", "", "Align text left", true},
    {C::AlignTextCentre, M::TextAlign, "TextCentre1", "C&entre", "", "Centre text", true},
    {C::AlignTextRight, M::TextAlign, "TextRight1", "&Right", "", "Align text right", true},
    {C::WordWrap, M::Format, "Wordwrap1", "&Word wrap", "", "Wrap text at its width", true},
    {C::TextRotation, M::Format, "Textrotation1", "Text r&otation...", "", "Rotate text"},
    {C::LineStyle, M::Format, "Linestyle1", "&Line style...", "", "Line style"},
    {C::PatternBackDiagonal, M::Pattern, "Pattern1", "Backward diagonal", "", "Backward diagonal", true},
    {C::PatternCross, M::Pattern, "Pattern2", "Cross", "", "Cross", true},
    {C::PatternDiagonalCross, M::Pattern, "Pattern3", "Diagonal cross", "", "Diagonal cross", true},
    {C::PatternForwardDiagonal, M::Pattern, "Pattern4", "Forward diagonal", "", "Forward diagonal", true},
    {C::PatternHorizontal, M::Pattern, "Pattern5", "Horizontal", "", "Horizontal", true},
    {C::PatternVertical, M::Pattern, "Pattern6", "Vertical", "", "Vertical", true},
    {C::PatternClear, M::Pattern, "Pattern7", "Clear", "", "No fill", true},
    {C::PatternSolid, M::Pattern, "Pattern8", "Solid", "", "Solid", true},
    {C::RepeatFormat, M::Format, "Repeatformat1", "&Repeat format", "F4", "Repeat format", false, true},
    {C::GetStyles, M::Format, "Getstyles1", "&Get styles...", "", "Get styles"},

    {C::SendToBack, M::Align, "Sendtoback1", "Send to &back", "Ctrl+B", "Send to back"},
    {C::BringToFront, M::Align, "Bringtofront1", "Bring to &front", "Ctrl+F", "Bring to front"},
    {C::SendBackward, M::Align, "Sendbackward1", "Send back&ward", "", "Send backward"},
    {C::BringForward, M::Align, "Bringforward1", "Bring f&orward", "", "Bring forward"},
    {C::AlignLeft, M::Align, "AlignLeft1", "&Left", "", "Align left", false, true},
    {C::AlignCentre, M::Align, "AlignCentre1", "&Centre", "", "Align centre"},
    {C::AlignRight, M::Align, "AlignRight1", "&Right", "", "Align right"},
    {C::AlignTop, M::Align, "AlignTop1", "&Top", "", "Align top"},
    {C::AlignMiddle, M::Align, "AlignMiddle1", "&Middle", "", "Align middle"},
    {C::AlignBottom, M::Align, "AlignBottom1", "B&ottom", "", "Align bottom"},
    {C::SpaceHorizontal, M::Align, "Spacehorizontal1", "Space &horizontal", "", "Space horizontally",
     false, true},
    {C::SpaceVertical, M::Align, "Spacevertical1", "Space &vertical", "", "Space vertically"},
    {C::CentreArcs, M::Align, "Centrearcs1", "Centre &arcs", "", "Centre curved lines"},

    {C::ToolPointer, M::Tools, "Pointer1", "&Pointer", "F10", "Pointer", true},
    {C::ToolLine, M::Tools, "Line1", "&Line", "", "New line", true},
    {C::ToolRightAngledLine, M::Tools, "Rightangledline1", "Rig&ht-angled line", "",
     "New right-angled line", true},
    {C::ToolCurvedLine, M::Tools, "Curvedline1", "&Curved line", "", "New curved line", true},
    {C::ToolEllipse, M::Tools, "Ellipse1", "&Ellipse", "", "New ellipse", true},
    {C::ToolRoundRectangle, M::Tools, "Roundrectangle1", "R&ound rectangle", "",
     "New rounded rectangle", true},
    {C::ToolRectangle, M::Tools, "Rectangle1", "&Rectangle", "", "New rectangle", true},
    {C::ToolText, M::Tools, "Text1", "&Text", "", "New text", true},
    {C::ToolSelectPages, M::Tools, "Selectpages1", "&Select pages", "", "Select pages", true, true},

    {C::ZoomIn, M::View, "Zoomin1", "Zoom &in", "Ctrl+I", "Zoom in"},
    {C::ZoomOut, M::View, "Zoomout1", "Zoom &out", "Ctrl+O", "Zoom out"},
    {C::NormalView, M::View, "Normal1", "&Normal (100%)", "Ctrl+N", "Normal view"},
    {C::ZoomToFit, M::View, "Zoomtofit1", "Zoom to &fit", "Ctrl+Shift+F", "Zoom to fit"},
    {C::ColourPalette, M::View, "Colourpalette1", "&Colour palette", "", "Colour palette", true, true},
    {C::ChartViewControl, M::View, "Chartviewcontrol1", "Chart &view control", "",
     "Chart view control", true},
    {C::ButtonBar, M::View, "Buttonbar1", "&Button bar", "", "Button bar", true},
    {C::StatusBar, M::View, "Statusbar1", "&Status bar", "", "Status bar", true},
    {C::Ruler, M::View, "Ruler1", "&Ruler", "", "Ruler", true},
    {C::Magnifier, M::View, "Magnifier1", "&Magnifier", "", "Magnifier", true},
    {C::FindText, M::View, "Findtext1", "&Find text...", "", "Find text", false, true},

    {C::Preferences, M::Options, "Preferences1", "&Preferences...", "", "Preferences"},
    {C::PreferencesAppearance, M::Options, "Appearance1", "&Appearance...", "",
     "Appearance preferences", false, true},
    {C::PreferencesImportVisuals, M::Options, "Importvisuals1", "Import &visuals...", "",
     "Import visuals preferences"},
    {C::PreferencesImportFields, M::Options, "Importfields1", "Import &fields...", "",
     "Import fields preferences"},
    {C::PreferencesGedcom, M::Options, "GEDCOM1", "G&EDCOM...", "", "GEDCOM preferences"},
    {C::PreferencesDates, M::Options, "Dates1", "&Dates...", "", "Date preferences"},
    {C::PreferencesReplaceText, M::Options, "Replacetext1", "&Replace text...", "",
     "Replace text preferences"},
    {C::PreferencesFileSettings, M::Options, "Filesettings1", "File &settings...", "",
     "File settings preferences"},
    {C::PreferencesImportProfiles, M::Options, "Importprofiles1", "I&mport profiles...", "",
     "Import profiles preferences"},
    {C::PreferencesGeneral, M::Options, "General1", "&General...", "", "General preferences"},
    {C::CustomiseButtonBar, M::Options, "Customisebuttonbar1", "&Customise button bar...", "",
     "Customize button bar", false, true},
    {C::SnapToGrid, M::Options, "Snaptogrid1", "Snap to &grid", "", "Snap to grid", true, true},
    {C::DisplayPageBreaks, M::Options, "Displaypagebreaks1", "Display page &breaks", "",
     "Page breaks display", true},
    {C::EnlargeText, M::Options, "Enlargetext1", "&Enlarge text", "", "Enlarge text", true},

    {C::HelpContents, M::Help, "Contents1", "&Help contents", "F1", "Help"},
    {C::About, M::Help, "About1", "&About Kinsheet...", "", "About Kinsheet", false, true},
    {C::CheckForUpdates, M::Help, "Checkforupdates1", "&Check for updates...", "",
     "Check for updates"},
};

// Top-level menus and submenus share this list. A submenu row adds true and its parent, and here
// it stands after that parent: Import and Export follow File, TextAlign and Pattern follow Format.
// A row that stops after the caption is a top-level menu, and its Parent keeps the default File,
// which means nothing unless Submenu is set.
const std::vector<MenuInfo> kMenus = {
    {M::File, "File1", "&File"},
    {M::Import, "Import1", "&Import", true, M::File},
    {M::Export, "Export1", "&Export", true, M::File},
    {M::Edit, "Edit1", "&Edit"},
    {M::Format, "Format1", "F&ormat"},
    {M::TextAlign, "Textalign1", "Text &align", true, M::Format},
    {M::Pattern, "Patterns1", "P&attern", true, M::Format},
    {M::Align, "Align1", "&Align"},
    {M::Tools, "Tools1", "&Tools"},
    {M::View, "View1", "&View"},
    {M::Options, "Options1", "O&ptions"},
    {M::Help, "Help1", "&Help"},
};

// Indexed by the distance of a tool command from ToolPointer, so it depends on the nine tool
// commands staying together and in this order in the enum. The numbers don't follow the menu:
// ToolRightAngledLine, at index 2, has number 6, and ToolEllipse, at index 4, has number 2. Each
// number from 0 to 8 occurs once, which makes the way back in ToolCommand unambiguous.
constexpr std::array<int, 9> kToolNumbers = {0, 1, 6, 8, 2, 3, 4, 5, 7};

} // namespace

// The vector is filled during static initialisation, so it must not be read from the initialiser
// of a global in another source file, where the order isn't fixed. The same holds for InfoOf and
// MenuTable.
const std::vector<CommandInfo> &CommandTable()
{
    return kCommands;
}

// A direct index instead of a search. The command must be a real one: Count is one past the last
// row, and the access itself has no range check. The reference stays valid for the life of the
// program.
const CommandInfo &InfoOf(Command command)
{
    const CommandInfo &info = kCommands[size_t(command)];
    // Catches a table row that is out of step with the enum, but only in builds with assertions.
    // With NDEBUG a misplaced row would silently give another command's caption and shortcut.
    assert(info.Id == command);
    return info;
}

const std::vector<MenuInfo> &MenuTable()
{
    return kMenus;
}

// Turns the command into an index from ToolPointer and looks the number up. ToolText is 7 places
// after ToolPointer and gives kToolNumbers[7], which is 5.
int ToolNumber(Command command)
{
    const int i = int(command) - int(Command::ToolPointer);
    // Commands before the tools give a negative index and ZoomIn, right after them, gives 9; both
    // end as -1. The test for 0 has to come before the cast to size_t, which would turn a negative
    // index into a huge one.
    return i >= 0 && i < int(kToolNumbers.size()) ? kToolNumbers[size_t(i)] : -1;
}

// The reverse of ToolNumber, by searching for the number and adding its index to ToolPointer.
// Number 8 is found at index 3, so the result is ToolCurvedLine.
Command ToolCommand(int toolNumber)
{
    for (size_t i = 0; i < kToolNumbers.size(); ++i) {
        if (kToolNumbers[i] == toolNumber)
            return Command(int(Command::ToolPointer) + int(i));
    }
    // An unknown number, including the -1 that ToolNumber gives for other commands, selects the
    // pointer. A round trip through both functions therefore doesn't preserve a command that isn't
    // a tool.
    return Command::ToolPointer;
}

// Repeats the rule for Open, which AvailableCommands switches off only while the text editor is
// open. If the rule for Open changes, this one has to change with it.
bool RecentFilesAvailable(const CommandInputs &in)
{
    return !in.EditorOpen;
}

// Starts with everything on and lets the rules overwrite single commands, so a new command can be
// chosen at once until it gets a rule. After the rule for ToolSelectPages there are two separate
// ways through: one for the open text editor, one for the chart. For example, with the editor
// closed, two selected elements and no group or join among them, Group and AlignLeft are on, while
// Ungroup, Unjoin and SpaceHorizontal are off.
CommandSet AvailableCommands(const CommandInputs &in)
{
    CommandSet on;
    on.set(); // commands without a rule
    // The bit position is the command's enum number, the same one that indexes the command table.
    // A later call for the same command replaces the earlier value.
    auto set = [&on](Command c, bool value) { on.set(size_t(c), value); };
    set(C::ToolSelectPages, in.PageBreaksShown);

    // While text is being edited, the clipboard and undo commands act by the editor's state, not
    // the chart's. The selection counts and UndoAvailable are not looked at here.
    if (in.EditorOpen) {
        // A command that should be unavailable during text editing must be named in this branch.
        // Those that aren't, such as Font, WordWrap, Exit and the zoom commands, stay on from the
        // initial full set.
        for (Command c : {C::New, C::Open, C::Save, C::SaveAs, C::ImportDescendant, C::ImportAncestral,
                          C::ImportWheel, C::ExportPdf, C::ExportMetafile, C::ExportBitmap, C::Print,
                          C::PageSetup, C::PrintSetup, C::PreviousImport, C::ImageFromFile,
                          C::ImageFromScanner, C::RepeatFormat, C::Preferences, C::PreferencesAppearance,
                          C::PreferencesImportVisuals, C::PreferencesImportFields,
                          C::PreferencesGedcom, C::PreferencesDates, C::PreferencesReplaceText,
                          C::PreferencesFileSettings, C::PreferencesImportProfiles,
                          C::PreferencesGeneral, C::CustomiseButtonBar,
                          C::EditText, C::UpdateText, C::ScaleToFit, C::Group, C::Ungroup, C::Unjoin,
                          C::DatabaseLink, C::LineStyle, C::PrepareToSend, C::FindText, C::GetStyles,
                          C::PatternBackDiagonal, C::PatternCross, C::PatternDiagonalCross,
                          C::PatternForwardDiagonal, C::PatternHorizontal, C::PatternVertical,
                          C::PatternClear, C::PatternSolid})
            set(c, false);
        set(C::Undo, in.EditorCanUndo);
        set(C::Redo, false);
        set(C::UndoHistory, false);
        set(C::Delete, true);
        set(C::SelectAll, in.EditorHasText);
        set(C::Cut, in.EditorHasSelectedText);
        set(C::Copy, in.EditorHasSelectedText);
        set(C::Paste, in.ClipboardHasText);
        // The arrange commands work on elements, which the editor's text is not yet.
        for (Command c : {C::SendToBack, C::BringToFront, C::SendBackward, C::BringForward, C::AlignLeft,
                          C::AlignCentre, C::AlignRight, C::AlignTop, C::AlignMiddle, C::AlignBottom,
                          C::SpaceHorizontal, C::SpaceVertical, C::CentreArcs})
            set(c, false);
        // Leaving here is necessary: the chart's rules below set Undo, Cut, Copy, Paste, Delete
        // and SelectAll too and would overwrite what the editor needs.
        return on;
    }

    // A selected group counts as one, whatever it contains. A single selected group thus makes
    // anySelected true but not several, so it can be cut or ungrouped but not grouped or aligned.
    const bool anySelected = in.SelectedTopLevel > 0;
    // From two upwards. Grouping and aligning relate elements to one another, so one alone isn't
    // enough.
    const bool several = in.SelectedTopLevel > 1;
    set(C::Save, in.Modified);
    set(C::PreviousImport, in.PreviousImport);
    set(C::Undo, in.UndoAvailable);
    set(C::Redo, in.RedoAvailable);
    set(C::UndoHistory, in.UndoAvailable || in.RedoAvailable);
    set(C::EditText, in.SingleTextSelected);
    set(C::DatabaseLink, in.SingleTextSelected);
    // These need just one selected item. The two exports are here because they write the
    // selection; ExportPdf has no rule in this branch and stays on.
    for (Command c : {C::SendToBack, C::BringToFront, C::SendBackward, C::BringForward, C::Delete, C::Cut,
                      C::Copy, C::ExportMetafile, C::ExportBitmap})
        set(c, anySelected);
    set(C::SelectAll, in.ChartElements > 0);
    set(C::ScaleToFit, in.ChartElements > 0);
    set(C::Paste, in.ClipboardHasPasteable);
    set(C::Group, several);
    set(C::Ungroup, in.SelectedGroups > 0);
    set(C::Unjoin, in.SelectionHasJoins);
    set(C::RepeatFormat, anySelected && in.LastFormat != 0);
    // Aligning is possible from two items on, spacing only from three: with exactly two selected,
    // AlignTop is on and SpaceVertical is off.
    for (Command c : {C::AlignLeft, C::AlignCentre, C::AlignRight, C::AlignTop, C::AlignMiddle, C::AlignBottom})
        set(c, several);
    set(C::SpaceHorizontal, in.SelectedTopLevel > 2);
    set(C::SpaceVertical, in.SelectedTopLevel > 2);
    set(C::CentreArcs, several && in.SelectionHasLine);
    set(C::GetStyles, anySelected);
    // Commands not named since the editor branch are still on at this point, among them
    // UpdateText, LineStyle and the patterns, whatever is selected.
    return on;
}

} // namespace kinsheet
