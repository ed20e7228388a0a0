// The page setup dialog in English and German. The left and top margins take their captions from
// the message tables, since they turn with the chart's direction.
#include "dialog_captions.h"

namespace kinsheet {

// Gives the page setup window its fixed texts, from paper and margins to footer, print order and
// tiled sheets, with two hints at the end. The table is built once and returned by reference;
// captionsIn later splits it by the Hint flag into captions and hints for one language. Left and
// top margin labels have no entries, so a fixed text from here cannot overwrite the one that
// follows the chart's direction.
const DialogCaptions &PageSetupCaptions()
{
    // The texts of an entry field stand on its neighbours: OverlapLabel carries the caption,
    // OverlapEdit only the hint. Left, Centre and Right occur twice because the footer and the
    // page number have separate alignment choices, each with its own component names. The limit of
    // 20 mm is plain text in both languages and enforces nothing here, so if the limit changes,
    // both columns need the new figure.
    static const DialogCaptions captions {
        "PageSetupForm",
        "Page setup",
        "Seite einrichten",
        {
            {"PaperGroup", "Paper", "Papier"},
            {"PaperLabel", "Paper si&ze", "Papier&format"},
            {"WidthLabel", "&Width", "&Breite"},
            {"HeightLabel", "&Height", "&Höhe"},
            {"PortraitRadio", "&Portrait", "Hoch&format"},
            {"LandscapeRadio", "&Landscape", "&Querformat"},
            {"MarginsGroup", "Margins", "Ränder"},
            {"InchesRadio", "I&nches", "&Zoll"},
            {"MillimetresRadio", "&Millimetres", "&Millimeter"},
            {"RightLabel", "&Right", "&Rechts"},
            {"BottomLabel", "&Bottom", "&Unten"},
            {"FooterDistanceLabel", "&Footer distance", "Abstand der &Fußzeile"},
            {"FooterGroup", "Footer", "Fußzeile"},
            {"RevisionCheck", "Include re&vision", "Bearbeitungs&stand angeben"},
            {"DateCheck", "With &date", "Mit &Datum"},
            {"NumbersCheck", "Include page n&umbers", "Seiten&nummern angeben"},
            {"FooterAlignLabel", "Footer", "Fußzeile"},
            {"NumberAlignLabel", "Page number", "Seitennummer"},
            {"FooterLeft", "Left", "Links"},
            {"FooterCentre", "Centre", "Mitte"},
            {"FooterRight", "Right", "Rechts"},
            {"NumberLeft", "Left", "Links"},
            {"NumberCentre", "Centre", "Mitte"},
            {"NumberRight", "Right", "Rechts"},
            {"OrderGroup", "Print order", "Druckreihenfolge"},
            {"AcrossRadio", "Print across then down", "Erst nach rechts, dann nach unten"},
            {"DownRadio", "Print down then across", "Erst nach unten, dann nach rechts"},
            {"BlankCheck", "Print blank pages", "Leere Seiten drucken"},
            {"TilesGroup", "Tiled sheets", "Zusammengesetzte Blätter"},
            {"OverlapLabel", "Over&lap", "Über&lappung"},
            {"CutMarksCheck", "Cut mar&ks", "S&chnittmarken"},
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
            {"PaperCombo", "Right-click to add, edit or delete your own paper sizes.",
             "Mit der rechten Maustaste eigene Papierformate hinzufügen, bearbeiten oder löschen.",
             true},
            {"OverlapEdit",
             "How much of the pages to the right and below each sheet also shows, in its "
             "margins (at most 20 mm).",
             "Wie viel von den Seiten rechts und unterhalb jedes Blattes in seinen Rändern mit "
             "erscheint (höchstens 20 mm).",
             true},
        },
    };
    return captions;
}

} // namespace kinsheet
