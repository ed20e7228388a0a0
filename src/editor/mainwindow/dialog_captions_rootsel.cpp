// The chart options dialog (the root person and what the chart holds) in English and German.
// Its caption names the chart and the family file, and the alignment's first choice and the
// quick search follow the direction and the sorted column: the dialog makes those itself.
#include "dialog_captions.h"

namespace kinsheet {

const DialogCaptions &RootSelectionCaptions()
{
    static const DialogCaptions captions {
        "RootSelForm",
        nullptr,
        nullptr,
        {
            {"CodeLabel", "&Code", "&Code"},
            {"PersonDetails", "&Person details", "&Personendaten"},
            {"MarriageDetails", "&Marriage details", "&Ehedaten"},
            {"Events", "Events", "Ereignisse"},
            {"PrivateRecords", "Private records", "Private Datensätze"},
            {"MarriageLine", "Connect m&ulti marriages", "&Mehrfache Ehen verbinden"},
            {"KeepPrivate", "&Keep births private", "&Geburten vertraulich"},
            {"GroupElements", "&Group tree elements", "Tafelelemente gr&uppieren"},
            {"Statistics", "A&dd statistics", "&Statistik hinzufügen"},
            {"Duplicates", "&Flag duplicates", "&Doppelte kennzeichnen"},
            {"Boxed", "Boxed", "Umrahmt"},
            {"JoinLines", "Join lines", "Linien verbinden"},
            {"AllGenerations", "&All", "&Alle"},
            {"ExpandLabel", "E&xpand to", "Erwei&tern auf"},
            {"GenerationsLabel", "generations", "Generationen"},
            {"Vertical", "&Vertically", "Senk&recht"},
            {"Horizontal", "Hori&zontally", "&Waagerecht"},
            {"Centre", "Ce&ntre", "M&ittig"},
            {"ExtraWidthLabel", "Extra width", "Zusätzliche Breite"},
            {"PicturesGroup", "Pictures", "Bilder"},
            {"IncludePictures", "&Include", "Einbe&ziehen"},
            {"PictureMaxLabel", "Max width/height", "Max. Breite/Höhe"},
            {"PrintFlag", "Must have print flag", "Nur mit Druckkennzeichen"},
            {"FullResolution", "Full resolution", "Volle Auflösung"},
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

} // namespace kinsheet
