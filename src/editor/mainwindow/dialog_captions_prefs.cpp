// The Preferences dialog in English and German: its buttons, its nine pages and their controls.
#include "dialog_captions.h"

namespace kinsheet {

// Builds, on its first call, a table that pairs the name of each part of the Preferences dialog
// with its English and its German text, and returns that same table on later calls. The first
// three strings are the form's name and its title in both languages. The entries after them put
// the shared buttons first, then the nine page titles, then the controls page by page in the order
// of those titles. Both languages travel together, so no language is chosen here and a change of
// language needs no new table. Nothing is computed: changing a text means editing its entry.
const DialogCaptions &PreferencesCaptions()
{
    // An "&" marks the letter after it as the access key, so it moves with the wording of each
    // language: "&Enlarge text when cursor over text" answers to E, its German text to V. Names
    // differ even where captions agree, as with addField and addRule, which both read "&Add". Long
    // notes are adjacent literals that the compiler joins without a gap, so the space before a
    // closing quote has to stay: "databases are " and "not affected." would otherwise run
    // together. The German letters stand directly in narrow literals, so the encoding in which the
    // source is saved and compiled decides their bytes.
    static const DialogCaptions captions {
        "PrefsForm",
        "Preferences",
        "Einstellungen",
        {
            {"ok", "OK", "OK"},
            {"cancel", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
            {"AppearanceSheet", "Appearance", "Darstellung"},
            {"VisualsSheet", "Import visuals", "Import-Gestaltung"},
            {"FieldsSheet", "Import fields", "Import-Felder"},
            {"GedcomSheet", "GEDCOM", "GEDCOM"},
            {"DatesSheet", "Dates", "Datumsangaben"},
            {"ReplaceSheet", "Replace text", "Text ersetzen"},
            {"FileSettingsSheet", "File settings", "Dateieinstellungen"},
            {"ProfilesSheet", "Import profiles", "Importprofile"},
            {"GeneralSheet", "General", "Allgemein"},
            // Appearance
            {"enlargeGroup", "Enlarge text", "Text vergrößern"},
            {"enlargeText", "&Enlarge text when cursor over text",
             "Text unter dem Mauszeiger &vergrößern"},
            {"enlargeFontStyle", "Use element font style", "Schriftstil des Elements verwenden"},
            {"enlargeZoomLabel", "Enlarge text when &zoomed out past",
             "Text vergrößern bei &Zoom unter"},
            {"enlargeColour", "Colour...", "Farbe..."},
            {"enlargeFont", "Font...", "Schrift..."},
            {"wrapGroup", "Word wrap", "Zeilenumbruch"},
            {"textWidthLabel", "Default &width for new wrapped text",
             "Standard&breite für neuen umbrochenen Text"},
            {"footerGroup", "Footer font", "Schrift der Fußzeile"},
            {"footerFont", "C&hange...", "Ä&ndern..."},
            {"optionsGroup", "Options", "Optionen"},
            {"displayImages", "Display images", "Bilder anzeigen"},
            {"thickLines", "Display thick lines", "Dicke Linien anzeigen"},
            {"handleSizeLabel", "Handle size", "Größe der Auswahlgriffe"},
            {"gridGroup", "Snap to grid", "Am Raster ausrichten"},
            {"gridOn", "Grid on", "Raster ein"},
            {"gridVisible", "Grid visible", "Raster sichtbar"},
            {"gridLines", "Display as lines", "Als Linien anzeigen"},
            {"gridXLabel", "Horizontal spacing", "Waagerechter Abstand"},
            {"gridYLabel", "Vertical spacing", "Senkrechter Abstand"},
            {"getSpacing", "Get", "Übernehmen"},
            {"gridColour", "Colour...", "Farbe..."},
            {"gridKillLabel", "Make grid invisible when zoomed out more than",
             "Raster ausblenden bei Verkleinerung unter"},
            // Import visuals
            {"getStyles", "Get st&yles...", "Stile ü&bernehmen..."},
            {"fontsGroup", "Fonts", "Schriften"},
            {"namesFont", "Names...", "Namen..."},
            {"detailsFont", "Person details...", "Personendaten..."},
            {"marriageFont", "Marriage details...", "Ehedaten..."},
            {"alignGroup", "Text alignment", "Textausrichtung"},
            {"alignLeft", "&Left", "&Links"},
            {"alignCentre", "C&entre", "&Zentriert"},
            {"alignRight", "&Right", "&Rechts"},
            {"importWrapGroup", "Word wrapping", "Zeilenumbruch"},
            {"importWrap", "&Word wrap", "Zeilen&umbruch"},
            {"importTextWidthLabel", "Te&xt width", "Te&xtbreite"},
            {"spacingGroup", "Spacing", "Abstände"},
            {"linkLengthLabel", "L&ink length", "&Verbindungslänge"},
            {"statisticsLabel", "Text to include in &statistics box", "Text im &Statistikfeld"},
            {"linesGroup", "Line styles", "Linienarten"},
            {"normalLineLabel", "Normal", "Normal"},
            {"marriageLineLabel", "Marriage", "Ehe"},
            {"probableLineLabel", "Probable", "Vermutet"},
            {"normalLine", "Change...", "Ändern..."},
            {"marriageLine", "Change...", "Ändern..."},
            {"probableLine", "Change...", "Ändern..."},
            {"boxGroup", "Box style", "Kastenstil"},
            {"boxOutline", "Outline...", "Umriss..."},
            {"boxFill", "Fill colour...", "Füllfarbe..."},
            {"boxPatternLabel", "Pattern", "Muster"},
            // Import fields
            {"databaseLabel", "Current database", "Aktuelle Datenbank"},
            {"browseDatabase", "&Browse...", "&Durchsuchen..."},
            {"typesLabel", "Imported data &type", "Importierte Daten&art"},
            {"formatLabel", "&Format for this data type", "&Format für diese Datenart"},
            {"fieldsLabel", "Fields &available for this type", "&Verfügbare Felder für diese Art"},
            {"formatDefault", "&Default", "&Standard"},
            {"ignoreBlank", "&Ignore lines with no data", "Zeilen ohne Daten a&uslassen"},
            // GEDCOM
            {"personFields", "&Person fields", "&Personenfelder"},
            {"familyFields", "&Family fields", "&Familienfelder"},
            {"userFieldsLabel", "C&urrent fields", "&Vorhandene Felder"},
            {"fieldNameLabel", "Field &name", "Feld&name"},
            {"fieldLengthLabel", "&Length", "&Länge"},
            {"addField", "&Add", "&Hinzufügen"},
            {"deleteField", "&Delete", "&Löschen"},
            {"changeField", "Chang&e", "Ä&ndern"},
            {"gedcomNote",
             "These settings apply only to imported GEDCOM files. Fernhollow Pro databases are "
             "not affected.",
             "Diese Einstellungen gelten nur für importierte GEDCOM-Dateien. "
             "Fernhollow-Pro-Datenbanken sind davon nicht betroffen."},
            // Dates
            {"formatGroup", "Date format", "Datumsformat"},
            {"separatorLabel", "Separator", "Trennzeichen"},
            {"leadingZeros", "Leading zeros", "Führende Nullen"},
            {"nameDefaults", "Defaults", "Standardwerte"},
            {"calendarGroup", "Change to Gregorian calendar",
             "Wechsel zum Gregorianischen Kalender"},
            {"lastJulianLabel", "Last Julian", "Letzter Julianischer Tag"},
            {"firstGregorianLabel", "First Gregorian", "Erster Gregorianischer Tag"},
            {"calendarDefault", "Default", "Standard"},
            // Replace text
            {"findTextLabel", "&Imported text", "&Importierter Text"},
            {"withTextLabel", "&Replace with", "&Ersetzen durch"},
            {"matchCase", "C&ase sensitive", "&Groß-/Kleinschreibung beachten"},
            {"addRule", "&Add", "&Hinzufügen"},
            {"deleteRule", "&Delete", "&Löschen"},
            {"ruleUp", "Move up", "Nach oben"},
            {"ruleDown", "Move down", "Nach unten"},
            {"replaceOnImport", "R&eplace during import", "Beim Im&port ersetzen"},
            {"replaceOnUpdate", "Replace during &update", "Beim &Aktualisieren ersetzen"},
            // File settings
            {"fileSettingsNote",
             "These settings are stored in each chart file: the page setup and footer, the "
             "paper, the grid spacing, the full-sized image folder, automatic update of linked "
             "text and the selected pages. \"Save settings\" makes the settings of the chart "
             "open now the defaults for new charts.",
             "Diese Einstellungen werden in jeder Tafeldatei gespeichert: Seiteneinrichtung und "
             "Fußzeile, Papier, Rasterabstand, Ordner der Bilder in voller Größe, automatisches "
             "Aktualisieren verknüpfter Texte und die ausgewählten Seiten. „Einstellungen "
             "speichern“ macht die Einstellungen der geöffneten Tafel zu den Vorgaben für neue "
             "Tafeln."},
            {"autoUpdate", "&Auto-update text", "Text &automatisch aktualisieren"},
            {"imagesGroup", "Full-sized image folder", "Ordner der Bilder in voller Größe"},
            {"browseImages", "&Browse...", "&Durchsuchen..."},
            {"pagesGroup", "Selected pages", "Ausgewählte Seiten"},
            {"clearPages", "C&lear", "&Leeren"},
            {"saveFileSettings", "&Save settings", "Einstellungen &speichern"},
            // Import profiles
            {"profilesNote",
             "An import profile keeps the import visuals, import fields and date format under a "
             "name, so that you can switch all of them at once. Any change to these settings "
             "makes them differ from the profile loaded last.",
             "Ein Importprofil bewahrt Import-Gestaltung, Import-Felder und Datumsformat unter "
             "einem Namen auf, so dass Sie alle auf einmal wechseln können. Nach jeder Änderung "
             "an diesen Einstellungen weichen sie vom zuletzt geladenen Profil ab."},
            {"loadProfile", "&Load", "&Laden"},
            {"saveProfile", "&Save", "&Speichern"},
            {"saveProfileAs", "Save &as...", "Speichern &unter..."},
            {"renameProfile", "Re&name...", "Umbe&nennen..."},
            {"deleteProfile", "&Delete", "&Löschen"},
            // General
            {"hints", "Show hints", "Hinweise anzeigen"},
            {"updates", "Check for program updates automatically",
             "Automatisch nach Programm-Updates suchen"},
            {"adjustGrid", "Query grid spacing on import",
             "Beim Import nach dem Rasterabstand fragen"},
            {"clearPrepare", "Warn of clearing folder in \"Prepare to send\"",
             "Vor dem Leeren des Ordners bei „Zum Versand vorbereiten“ warnen"},
            {"splash", "Show splash logo", "Startbild anzeigen"},
            {"handleSnap", "Snap handles to cursor", "Auswahlgriffe am Mauszeiger einrasten"},
            {"undoLevelsLabel", "Undo levels", "Rückgängig-Schritte"},
            {"clearUndo", "Save clears undo history", "Speichern löscht den Verlauf"},
            {"language", "&Language...", "&Sprache..."},
        },
    };
    // Some texts quote others and have to change with them. fileSettingsNote names "Save
    // settings", the caption of saveFileSettings, and its German text quotes „Einstellungen
    // speichern“ in the same way; profilesNote speaks of the import visuals, import fields and
    // date format, which are the titles of two pages and of formatGroup. The returned reference
    // points at the static table, which lives until the program ends, so a caller may hold on to
    // it without copying; being const, it cannot be used to alter a caption for the next caller.
    return captions;
}

} // namespace kinsheet
