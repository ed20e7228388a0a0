// The Format menu's commands over the selection: font, text alignment, word wrap, text rotation,
// line style, fill pattern and Repeat format. With nothing selected they change the defaults for
// new elements instead. Each change of the chart is one undo step under its word.
#pragma once

#include "chart_edit.h"
#include "remembered_format.h"

#include "document/chart_element.h"

#include <optional>

namespace kinsheet {

class MessageTables;


// --- pure rules ---

// "&Repeat " and the word of the last format kind ("&Repeat format" before any).
QString RepeatCaption(int kind, const MessageTables &tables);
// The user-interface word that follows "&Repeat " for a kind.
int RepeatCaptionWord(int kind);

// The text rotation dial shows whole degrees clockwise; elements store tenths counter-clockwise.
int DialDegreesFromRotation(int storedTenths);
qint16 RotationFromDialDegrees(int degrees);
// The degrees a click at (dx, dy) from the dial's centre (screen axes, y down) chooses: the
// clockwise angle rounded to a multiple of 45, halves to the even multiple. Empty outside radius.
std::optional<int> DialDegreesAt(double dx, double dy, double radius = 60.0);
int SnapDialDegrees(double clockwiseDegrees);

// Text alignment: elements use 0 left, 1 right, 2 centre; the options store 1 left, 2 centre,
// 3 right.
quint8 ElementAlignmentFromStored(int stored);
int StoredAlignmentFromElement(quint8 alignment);

// Fill patterns 1-8 (as the options and the Pattern menu number them) and element brush styles.
quint8 BrushStyleForPattern(int pattern);
int PatternForBrushStyle(quint8 style); // 0 for none
constexpr int PatternCount = 8;

// The dialog's starting point for the collected font values of a selection: mixed values unset.
FontChoice FontChoiceFromInfo(const FontInfo &info);
FontChoice FontChoiceFromRecord(const FontRecord &font);
// A text's font after a choice. A face left unset or empty keeps the text's own one, so a text
// never ends with an empty face.
FontRecord ApplyFontChoice(const FontRecord &own, const FontChoice &choice);
// A face the system can show: the face itself when installed or replaced by its metric twin,
// otherwise the face the system shows in its place, so that the chart names what it shows.
QString AvailableFace(const QString &face);

// --- what the menus and dialogs are primed with ---

struct CollectedFormat
{
    bool HasText = false;
    FontInfo Font;
    int WordWrap = 2; // 0, 1, or 2 mixed / no text
    int Alignment = 4; // element code, or 4 mixed / no text
    std::optional<int> Rotation; // of the last selected text
    AttributeMerge Attributes;
};
// Over the selection; fonts: also the font values, which cost a measurement per text.
CollectedFormat CollectFormat(ChartEdit &edit, bool fonts = true);

// The line style dialog's starting pen: width 0 and no style when the selection's pens differ.
struct PenChoice
{
    std::optional<quint8> Style;
    qint32 Width = 0;
    Colour PenColour = 0;
};
PenChoice PenChoiceFrom(ChartEdit &edit);
// The checked Pattern item (0: none): the selection's common fill, or the default.
int CheckedPattern(ChartEdit &edit);
int CheckedPattern(const CollectedFormat &collected);
// The font the font dialog starts with.
FontChoice FontChoiceFor(ChartEdit &edit);
// The rotation the rotation dialog shows (stored tenths).
int RotationFor(ChartEdit &edit);

// --- the commands ---

void ApplyFont(ChartEdit &edit, RememberedFormat &memory, const FontChoice &font);
void ApplyTextAlignment(ChartEdit &edit, RememberedFormat &memory, quint8 alignment);
void ApplyWordWrap(ChartEdit &edit, RememberedFormat &memory, bool on);
void ApplyRotation(ChartEdit &edit, RememberedFormat &memory, qint16 rotation);
// newColour: set when the dialog's colour was changed; it becomes the palette's line colour.
void ApplyLineStyle(ChartEdit &edit, RememberedFormat &memory, quint8 style, qint32 width,
                    std::optional<Colour> newColour);
void ApplyPattern(ChartEdit &edit, RememberedFormat &memory, int pattern);
// False when there is nothing to repeat or nothing selected.
bool RepeatFormat(ChartEdit &edit, const RememberedFormat &memory);

// Colours every selected element's line (a text also its font unless penOnly) or fill, inside
// a change already under way.

} // namespace kinsheet
