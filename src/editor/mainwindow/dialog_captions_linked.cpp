// The dialogs of the texts linked to family files, in English and German: updating the texts and
// the list of linked databases.
#include "dialog_captions.h"

namespace kinsheet {

const DialogCaptions &UpdateTextCaptions()
{
    static const DialogCaptions captions {
        "UpdateTextForm",
        "Update text",
        "Texte aktualisieren",
        {
            {"WhichGroup", "Which text elements do you want to update?",
             "Welche Textelemente möchten Sie aktualisieren?"},
            {"AllButton", "&All", "&Alle"},
            {"SelectionButton", "&Selection", "Aus&wahl"},
            {"FilesGroup", "Only update text elements which are linked to these Legacy databases",
             "Nur Textelemente aktualisieren, die mit diesen Legacy-Datenbanken verknüpft sind"},
            {"AllDatabases", "All &databases", "Alle &Datenbanken"},
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

const DialogCaptions &LinkedDatabasesCaptions()
{
    static const DialogCaptions captions {
        "LinkedDBForm",
        "Linked Legacy databases",
        "Verknüpfte Legacy-Datenbanken",
        {
            {"ListLabel", "&Databases linked to the current chart  (and number of linked elements)",
             "Mit der aktuellen Tafel verknüpfte &Datenbanken (und Zahl der verknüpften "
             "Elemente)"},
            {"WithLabel", "Replace selected database &with...",
             "Ausgewählte Datenbank &ersetzen durch..."},
            {"BrowseButton", "&Browse", "D&urchsuchen"},
            {"ReplaceButton", "&Replace", "Erse&tzen"},
            {"CloseButton", "Close", "Schließen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

} // namespace kinsheet
