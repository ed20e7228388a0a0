// The line style and text rotation dialogs in English and German. Their captions say what is
// being changed, from the message tables.
#include "dialog_captions.h"

namespace kinsheet {

const DialogCaptions &LineStyleCaptions()
{
    static const DialogCaptions captions {
        "LineStyleForm",
        nullptr,
        nullptr,
        {
            {"WidthLabel", "&Width:", "&Breite:"},
            {"colour", "&Colour...", "&Farbe..."},
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

const DialogCaptions &TextRotationCaptions()
{
    static const DialogCaptions captions {
        "RotationForm",
        nullptr,
        nullptr,
        {
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

} // namespace kinsheet
