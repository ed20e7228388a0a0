// The scale to fit dialog in English and German.
#include "dialog_captions.h"

namespace kinsheet {

// Supplies the names and the English and German texts of the scale to fit dialog from a table
// built once, on the first call.
const DialogCaptions &ScaleToFitCaptions()
{
    // FitIntoRadio, WideLabel and TallLabel read as one sentence around the numbers, "Fit into 2
    // pages wide by 3 pages tall", in German "Einpassen in 2 Seiten breit und 3 Seiten hoch", so
    // translate them together.
    static const DialogCaptions captions {
        "ScaleForm",
        "Scale to fit",
        "Auf Seiten einpassen",
        {
            {"ElementsGroup", "Elements", "Elemente"},
            {"AllRadio", "&All", "&Alle"},
            {"SelectionRadio", "&Selection", "Aus&wahl"},
            {"ScaleGroup", "Scale", "Maßstab"},
            {"PageSelectionRadio", "Fit the &current page selection",
             "In die aktuelle Seitenauswahl ein&passen"},
            {"FitIntoRadio", "&Fit into", "&Einpassen in"},
            {"WideLabel", "pages wide by", "Seiten breit und"},
            {"TallLabel", "pages tall", "Seiten hoch"},
            {"ScaleToRadio", "Sc&ale to", "&Skalieren auf"},
            {"PercentLabel", "%  of original", "% der Originalgröße"},
            {"KeepAspectCheck", "&Keep aspect ratio", "Seiten&verhältnis beibehalten"},
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    // The table is static, so the reference stays good after the return.
    return captions;
}

} // namespace kinsheet
