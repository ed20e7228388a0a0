// The dialogs of the texts linked to family files, in English and German: updating the texts and
// the list of linked databases.
#include "dialog_captions.h"

namespace kinsheet {

// Supplies the texts of the windows that deal with links to family databases: updating linked
// texts, replacing a linked database, editing one link and picking a person or family. Each table
// is static and handed out by reference, and DialogCaptionTables copies one language from it. The
// two pickers share a single list of texts and differ only in their window name, which is why that
// function takes a parameter and is called twice.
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

// WithLabel and ReplaceButton use different Alt letters. In German the label has E of ersetzen, so
// the button marks the T in Ersetzen instead; a change to one has to be checked against the other.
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

namespace kinsheet {

// BrowseButton and ClearButton are each listed twice: first with the caption, then with true as
// the fourth field for the hint. Without that true the second text would go into the captions as
// well, giving the button two of them.
const DialogCaptions &DatabaseLinkCaptions()
{
    // The code's caption and the Select button's hint follow the record kind: the dialog takes
    // them from the message tables.
    static const DialogCaptions captions {
        "DBLinkForm",
        "Legacy database link",
        "Verknüpfung mit der Legacy-Datenbank",
        {
            {"DatabaseLabel", "&Database that this text is linked to",
             "&Datenbank, mit der dieser Text verknüpft ist"},
            {"BrowseButton", "&Browse", "D&urchsuchen"},
            {"PersonKind", "&Person", "&Person"},
            {"FamilyKind", "&Family", "&Familie"},
            {"EventKind", "&Event", "&Ereignis"},
            {"SelectButton", "&Select", "Aus&wählen"},
            {"FormatLabel", "&Import format", "&Importformat"},
            {"LockedBox", "&Locked", "Ge&sperrt"},
            {"DataTypeLabel", "Data &type", "Daten&art"},
            {"FieldsLabel", "Fields a&vailable", "&Verfügbare Felder"},
            {"ClearButton", "&Clear", "&Löschen"},
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
            {"BrowseButton", "Browse additional databases", "Weitere Datenbanken suchen", true},
            {"ClearButton", "Clear the whole link", "Die ganze Verknüpfung löschen", true},
        },
    };
    return captions;
}

// The person and family pickers; their captions come from the message tables.
const DialogCaptions &PickerCaptions(bool person)
{
    // Has to stand before the two tables below, since both copy it when they are initialised.
    static const std::vector<DialogText> texts {
        {"CodeLabel", "&Code", "&Code"},
        {"OKButton", "OK", "OK"},
        {"CancelButton", "Cancel", "Abbrechen"},
        {"help", "&Help", "&Hilfe"},
    };
    // Both tables are built on the first call, whichever is asked for. Their captions are null, so
    // captionsIn leaves FormCaption unset for both pickers.
    static const DialogCaptions family {"FamilyPickerForm", nullptr, nullptr, texts};
    static const DialogCaptions persons {"PersonPickerForm", nullptr, nullptr, texts};
    // DialogCaptionTables asks with false and then true, so the family picker comes before the
    // person picker in its result.
    return person ? persons : family;
}

} // namespace kinsheet
