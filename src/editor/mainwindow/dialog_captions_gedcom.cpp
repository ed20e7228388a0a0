// The GEDCOM import's questions in English and German: the kind of chart for a dropped file, and
// the import options. The options dialog names the file in its caption, and the question above
// the chart kinds may be the caller's: the dialogs make those texts.
#include "dialog_captions.h"

namespace kinsheet {

// Supplies the texts of four GEDCOM windows: the choice of chart, the import options, the closing
// statistics and the request for a further file. Each function builds its table once and returns
// the same object to every caller. DialogCaptionTables turns the tables into one language, keeping
// each window's entries apart, so component names such as ok can recur from window to window.
const DialogCaptions &GedcomTreeCaptions()
{
    static const DialogCaptions captions {
        "GedTreeForm",
        "GEDCOM file import",
        "GEDCOM-Datei importieren",
        {
            {"descendantTree", "&Descendant tree", "&Nachkommentafel"},
            {"ancestralTree", "&Ancestral tree", "&Ahnentafel"},
            {"wheelChart", "&Wheel chart", "Ahnen&kreis"},
            {"ok", "OK", "OK"},
            {"cancel", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

// Both captions are null, so captionsIn leaves FormCaption unset in either language and the
// caption the dialog makes is not replaced from here.
const DialogCaptions &GedcomImportCaptions()
{
    // The text of ok is Continue here but OK in GedTreeForm; the two do not clash because each
    // table carries its own window name. The code page and header groups have only their titles
    // here, with no entries for what they contain.
    static const DialogCaptions captions {
        "GedImportForm",
        nullptr,
        nullptr,
        {
            {"duplicatesGroup", "Duplicate tags", "Doppelte Tags"},
            {"firstOccurrence", "Use &first occurrence", "&Erstes Vorkommen verwenden"},
            {"lastOccurrence", "Use &last occurrence", "&Letztes Vorkommen verwenden"},
            {"notes", "Put additional data in &notes", "Zusätzliche Daten in &Notizen ablegen"},
            {"errorFile", "List additional data in &GEDERR.TXT",
             "Zusätzliche Daten in &GEDERR.TXT auflisten"},
            {"dates", "Convert invalid &dates to text", "Ungültige &Daten in Text umwandeln"},
            {"spaceConc", "Space out &CONCed data for notes",
             "Mit &CONC fortgesetzte Notizen durch Leerzeichen trennen"},
            {"capitals", "C&apitalise surnames", "Familiennamen in &Großbuchstaben"},
            {"statistics", "Display &submitter/statistics when finished",
             "Ein&sender und Statistik am Ende anzeigen"},
            {"codePagesGroup", "IBM code page", "IBM-Codepage"},
            {"headerGroup", "File header details", "Angaben im Dateikopf"},
            {"ok", "Continue", "Weiter"},
            {"cancel", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

// Only the two buttons have entries, so this table gives no text for the figures the window
// reports.
const DialogCaptions &GedcomStatisticsCaptions()
{
    static const DialogCaptions captions {
        "GedStatsForm",
        "GEDCOM import complete",
        "GEDCOM-Import abgeschlossen",
        {
            {"ok", "OK", "OK"},
            {"errors", "&Errors", "&Fehler"},
        },
    };
    return captions;
}

const DialogCaptions &GedcomNextVolumeCaptions()
{
    // The long texts are adjacent literals that the compiler joins into one. A piece must end with
    // its own space, as in "file " before "can be found.", and a comma between pieces would shift
    // the later fields of the entry.
    static const DialogCaptions captions {
        "NextGedForm",
        "Next GEDCOM file required",
        "Nächste GEDCOM-Datei benötigt",
        {
            {"notFoundLabel", "Unable to find this file in current drive/folder.",
             "Diese Datei ist im aktuellen Laufwerk/Ordner nicht zu finden."},
            {"whereLabel",
             "Please insert the next disk in the drive or enter the drive/folder where this file "
             "can be found.",
             "Bitte legen Sie den nächsten Datenträger ein oder geben Sie das Laufwerk/den Ordner "
             "an, in dem diese Datei zu finden ist."},
            {"ok", "OK", "OK"},
            {"cancel", "Cancel", "Abbrechen"},
        },
    };
    return captions;
}

} // namespace kinsheet
