// The button names of the options file and their commands.
#include "button_catalogue.h"

#include <QHash>

namespace kinsheet {

namespace {

using C = Command;

// Built on the first call and kept, so later lookups share one table. The keys are the names
// stored in the options file and have to stay as they are for saved layouts to find their buttons.
// A name the bar accepts but this table lacks gets no command, and the bar's rebuild then puts a
// gap in its place; a new button therefore needs an entry here as well as a place in the default
// order.
const QHash<QString, Command> &buttonCommands()
{
    static const QHash<QString, Command> table = {
        {QStringLiteral("PaletteBtn"), C::ColourPalette},
        {QStringLiteral("MagBtn"), C::Magnifier},
        {QStringLiteral("OpenBtn"), C::Open},
        {QStringLiteral("SaveBtn"), C::Save},
        {QStringLiteral("ImpDescBtn"), C::ImportDescendant},
        {QStringLiteral("ImpAncBtn"), C::ImportAncestral},
        {QStringLiteral("ImpWheelBtn"), C::ImportWheel},
        {QStringLiteral("NormalBtn"), C::NormalView},
        {QStringLiteral("ZoomInBtn"), C::ZoomIn},
        {QStringLiteral("ZoomOutBtn"), C::ZoomOut},
        {QStringLiteral("PrintBtn"), C::Print},
        {QStringLiteral("CutBtn"), C::Cut},
        {QStringLiteral("CopyBtn"), C::Copy},
        {QStringLiteral("PasteBtn"), C::Paste},
        {QStringLiteral("PointerBtn"), C::ToolPointer},
        {QStringLiteral("LineBtn"), C::ToolLine},
        {QStringLiteral("RLineBtn"), C::ToolRightAngledLine},
        {QStringLiteral("ArcBtn"), C::ToolCurvedLine},
        {QStringLiteral("EllipseBtn"), C::ToolEllipse},
        {QStringLiteral("RoundRectBtn"), C::ToolRoundRectangle},
        {QStringLiteral("RectBtn"), C::ToolRectangle},
        {QStringLiteral("TextBtn"), C::ToolText},
        {QStringLiteral("PageSelBtn"), C::ToolSelectPages},
        {QStringLiteral("GroupBtn"), C::Group},
        {QStringLiteral("UngroupBtn"), C::Ungroup},
        {QStringLiteral("GridBtn"), C::SnapToGrid},
        {QStringLiteral("PageBrkBtn"), C::DisplayPageBreaks},
        {QStringLiteral("PrefsBtn"), C::Preferences},
        {QStringLiteral("HelpBtn"), C::HelpContents},
        {QStringLiteral("CloseBtn"), C::Exit},
        {QStringLiteral("PrevImpBtn"), C::PreviousImport},
        {QStringLiteral("UndoBtn"), C::Undo},
        {QStringLiteral("FindBtn"), C::FindText},
        {QStringLiteral("NewBtn"), C::New},
        {QStringLiteral("PageSetBtn"), C::PageSetup},
        {QStringLiteral("EnlargeBtn"), C::EnlargeText},
        {QStringLiteral("CoordBtn"), C::StatusBar},
        {QStringLiteral("NavBtn"), C::ChartViewControl},
        {QStringLiteral("PDFBtn"), C::ExportPdf},
        {QStringLiteral("RulerBtn"), C::Ruler},
        {QStringLiteral("UnjoinBtn"), C::Unjoin},
        {QStringLiteral("DelBtn"), C::Delete},
        {QStringLiteral("SelAllBtn"), C::SelectAll},
        {QStringLiteral("RedoBtn"), C::Redo},
        {QStringLiteral("ZoomFitBtn"), C::ZoomToFit},
    };
    return table;
}

} // namespace

std::optional<Command> ButtonCommand(const QString &name)
{
    // The match is exact, including case: "UndoBtn" gives Undo, "undobtn" nothing. Looking up with
    // constFind keeps an unknown name apart from a real command, where a plain value lookup would
    // return a default-made Command.
    const auto it = buttonCommands().constFind(name);
    if (it == buttonCommands().constEnd())
        return std::nullopt;
    // The command is copied out, so the caller holds nothing that points into the table.
    return *it;
}

QString ButtonHint(const QString &name)
{
    // Separators and unknown names have no command and so give an empty text, which a caller can't
    // tell from a command whose hint is blank.
    const std::optional<Command> c = ButtonCommand(name);
    // Undo and Redo carry a blank for the word of the step, which the list does not show.
    return c ? QString::fromUtf8(InfoOf(*c).Hint).trimmed() : QString();
}

} // namespace kinsheet
