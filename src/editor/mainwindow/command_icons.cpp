// Which picture each command shows.
#include "command_icons.h"

#include <QDir>

namespace kinsheet {

namespace {

// Maps commands to pictures through one table that pairs a command with a theme name and the name
// of a compiled-in picture. The lookups by command go through infoOf and read the same row, so a
// path, a theme name and an icon asked for one command agree. A command without a row gives an
// empty path, name or icon. OwnIconPaths works the other way: it lists the resource directory and
// doesn't consult the table.
struct IconInfo
{
    Command Id;
    const char *Theme; // the freedesktop name, or null for the chart's own commands
    const char *Own; // the program's picture, ":/icons/kinsheet-<Own>.svg"
};

using C = Command;

// Rows with a theme name come first, then the chart's own with null there. Own must be filled in
// for both kinds, because resourcePath builds a path from it without a test.
const IconInfo kIcons[] = {
    {C::New, "document-new", "new"},
    {C::Open, "document-open", "open"},
    {C::Save, "document-save", "save"},
    {C::Print, "document-print", "print"},
    {C::Undo, "edit-undo", "undo"},
    {C::Redo, "edit-redo", "redo"},
    {C::ZoomIn, "zoom-in", "zoom-in"},
    {C::ZoomOut, "zoom-out", "zoom-out"},
    {C::NormalView, "zoom-original", "zoom-original"},
    {C::ZoomToFit, "zoom-fit-best", "zoom-fit"},
    {C::Cut, "edit-cut", "cut"},
    {C::Copy, "edit-copy", "copy"},
    {C::Paste, "edit-paste", "paste"},
    {C::Delete, "edit-delete", "delete"},
    {C::HelpContents, "help-contents", "help"},
    {C::FindText, "edit-find", "find"},
    {C::Exit, "application-exit", "close"},

    {C::ImportDescendant, nullptr, "descendant-chart"},
    {C::ImportAncestral, nullptr, "ancestral-chart"},
    {C::ImportWheel, nullptr, "wheel-chart"},
    {C::PreviousImport, nullptr, "previous-import"},
    {C::ToolPointer, nullptr, "tool-pointer"},
    {C::ToolLine, nullptr, "tool-line"},
    {C::ToolRightAngledLine, nullptr, "tool-right-angled-line"},
    {C::ToolCurvedLine, nullptr, "tool-curved-line"},
    {C::ToolEllipse, nullptr, "tool-ellipse"},
    {C::ToolRoundRectangle, nullptr, "tool-round-rectangle"},
    {C::ToolRectangle, nullptr, "tool-rectangle"},
    {C::ToolText, nullptr, "tool-text"},
    {C::ToolSelectPages, nullptr, "tool-select-pages"},
    {C::SelectAll, nullptr, "select-all"},
    {C::Group, nullptr, "group"},
    {C::Ungroup, nullptr, "ungroup"},
    {C::Unjoin, nullptr, "unjoin"},
    {C::SendToBack, nullptr, "send-to-back"},
    {C::BringToFront, nullptr, "bring-to-front"},
    {C::SendBackward, nullptr, "send-backward"},
    {C::BringForward, nullptr, "bring-forward"},
    {C::AlignLeft, nullptr, "align-left"},
    {C::AlignCentre, nullptr, "align-centre"},
    {C::AlignRight, nullptr, "align-right"},
    {C::AlignTop, nullptr, "align-top"},
    {C::AlignMiddle, nullptr, "align-middle"},
    {C::AlignBottom, nullptr, "align-bottom"},
    {C::SpaceHorizontal, nullptr, "space-horizontal"},
    {C::SpaceVertical, nullptr, "space-vertical"},
    {C::ColourPalette, nullptr, "palette"},
    {C::ChartViewControl, nullptr, "navigator"},
    {C::StatusBar, nullptr, "status-bar"},
    {C::Ruler, nullptr, "ruler"},
    {C::Magnifier, nullptr, "magnifier"},
    {C::EnlargeText, nullptr, "enlarge-text"},
    {C::SnapToGrid, nullptr, "snap-to-grid"},
    {C::DisplayPageBreaks, nullptr, "page-breaks"},
    {C::Preferences, nullptr, "preferences"},
    {C::PageSetup, nullptr, "page-setup"},
    {C::ExportPdf, nullptr, "export-pdf"},
};

// Searches from the top, so the first row counts if a command is listed twice. The pointer refers
// to the static table and stays valid; callers must test it for null, which is what SaveAs gives,
// for example.
const IconInfo *infoOf(Command command)
{
    for (const IconInfo &i : kIcons) {
        if (i.Id == command)
            return &i;
    }
    return nullptr;
}

// "zoom-fit" becomes ":/icons/kinsheet-zoom-fit.svg"; the file in the resources must have exactly
// that name.
QString resourcePath(const char *own)
{
    return QStringLiteral(":/icons/kinsheet-%1.svg").arg(QLatin1String(own));
}

} // namespace

QString OwnIconPath(Command command)
{
    const IconInfo *i = infoOf(command);
    return i ? resourcePath(i->Own) : QString();
}

QString ThemeIconName(Command command)
{
    const IconInfo *i = infoOf(command);
    // Two cases end in the empty string: no row at all, and a row whose Theme is null, such as
    // Group.
    return i && i->Theme ? QString::fromLatin1(i->Theme) : QString();
}

QIcon CommandIcon(Command command)
{
    const IconInfo *i = infoOf(command);
    if (!i)
        return {};
    // Built before the theme is asked, since fromTheme takes it as the fallback.
    const QIcon own(resourcePath(i->Own));
    // A desktop without the theme, or a theme without the name, shows the program's own.
    return i->Theme ? QIcon::fromTheme(QString::fromLatin1(i->Theme), own) : own;
}

QStringList OwnIconPaths()
{
    QStringList out;
    const QDir dir(QStringLiteral(":/icons"));
    // Takes in every SVG file of the directory, sorted by name, even one that no row of the table
    // mentions.
    for (const QString &name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

} // namespace kinsheet
