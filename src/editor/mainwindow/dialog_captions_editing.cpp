// The undo history and the button bar's customisation in English and German. The undo
// history's action button names what it will do, from the message tables.
#include "dialog_captions.h"

namespace kinsheet {

// Holds the fixed texts of the undo history and of the button bar dialog, one constant table each,
// built on the first call and shared by reference afterwards. DialogCaptionTables reads both and
// takes one language column from them, so every entry needs its English text before its German
// one.
const DialogCaptions &UndoHistoryCaptions()
{
    static const DialogCaptions captions {
        "UndoHistoryForm",
        "Undo history",
        "Verlauf",
        {
            {"PromptLabel", "Select the operation(s) to undo/redo",
             "Wählen Sie die Schritte, die rückgängig gemacht oder wiederhergestellt werden "
             "sollen"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

// The position entries are named top, bottom, left and right, the words that PositionChoice takes
// in the dialog's class.
const DialogCaptions &CustomiseCaptions()
{
    // An ampersand marks the letter used with Alt, and it sits on different letters in the two
    // languages. Large buttons uses G in English, since L already belongs to Left.
    static const DialogCaptions captions {
        "CustomiseForm",
        "Customize button bar",
        "Symbolleiste anpassen",
        {
            {"AvailableLabel", "Extra buttons &available", "&Weitere Schaltflächen"},
            {"BarLabel", "Buttons on the button &bar now", "Schaltflächen in der &Symbolleiste"},
            {"PositionGroup", "Position", "Lage"},
            {"top", "&Top", "&Oben"},
            {"bottom", "&Bottom", "&Unten"},
            {"left", "&Left", "&Links"},
            {"right", "&Right", "&Rechts"},
            {"SizeGroup", "Size", "Größe"},
            {"SmallButtons", "&Small buttons", "&Kleine Schaltflächen"},
            {"LargeButtons", "Lar&ge buttons", "&Große Schaltflächen"},
            {"ResetButton", "&Reset", "&Zurücksetzen"},
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

} // namespace kinsheet
