// The German menus of the main window: captions with their access keys, and the hints of the
// buttons and the status bar.
#include "window_captions.h"

namespace kinsheet {

namespace {

// Holds the German wording of the main window as one constant table and hands it out through a
// single accessor. Each row joins a name, which is not display text and occurs only once, to a
// caption and a hint. The twelve menu rows at the top have a null hint; the command rows below
// them all have one. An ampersand makes the next letter the access key: "F&ormat" answers to O,
// "Ö&ffnen..." to F. The pattern rows and PreviousImport1 have none. Nothing is computed here, so
// new wording means editing a row, with the name left as it is.
const std::vector<GermanCommandText> kTexts = {
    // Menus
    {"File1", "&Datei", nullptr},
    {"Import1", "&Importieren", nullptr},
    {"Export1", "&Exportieren", nullptr},
    {"Edit1", "&Bearbeiten", nullptr},
    {"Format1", "F&ormat", nullptr},
    {"Textalign1", "Text&ausrichtung", nullptr},
    {"Patterns1", "&Muster", nullptr},
    {"Align1", "&Anordnen", nullptr},
    {"Tools1", "&Werkzeuge", nullptr},
    {"View1", "A&nsicht", nullptr},
    {"Options1", "O&ptionen", nullptr},
    {"Help1", "&Hilfe", nullptr},
    // File
    {"New1", "&Neu", "Neue Tafel"},
    {"Open1", "Ö&ffnen...", "Tafel öffnen"},
    {"Save1", "&Speichern", "Tafel speichern"},
    {"SaveAs1", "Speichern &unter...", "Tafel unter neuem Namen speichern"},
    {"Descendanttree1", "&Nachkommentafel...", "Nachkommentafel importieren"},
    {"Ancestraltree1", "&Ahnentafel...", "Ahnentafel importieren"},
    {"Wheelchart1", "Ahnen&kreis...", "Ahnenkreis importieren"},
    {"PreviousImport1", "(Vorheriger Import)", "Vorheriger Import"},
    {"Linkeddatabases1", "&Verknüpfte Datenbanken...",
     "Die Familiendateien, mit denen die Texte der Tafel verknüpft sind"},
    {"PDFfile1", "&PDF-Datei...", "Als PDF exportieren"},
    {"Metafile1", "&Metadatei...", "Die Auswahl als Metadatei exportieren"},
    {"Bitmap1", "&Bitmap...", "Die Auswahl als Bitmap exportieren"},
    {"Preparetosend1", "Zum &Versand vorbereiten...",
     "Die Tafel und ihre Bilder in einen Ordner kopieren"},
    {"Pagesetup1", "Seite ein&richten...", "Seite einrichten"},
    {"Printsetup1", "Drucker&einrichtung...", "Drucker wählen"},
    {"Print1", "&Drucken...", "Drucken"},
    {"Imagefromfile1", "&Bild aus Datei...", "Ein Bild aus einer Datei einfügen"},
    {"Imagefromscanner1", "Bild vom &Scanner...", "Ein Bild von einem Scanner einfügen"},
    {"Exit1", "B&eenden", "Schließen"},
    // Edit
    {"Undo1", "&Rückgängig", "Rückgängig"},
    {"Redo1", "Wieder&herstellen", "Wiederherstellen"},
    {"Undohistory1", "&Verlauf...", "Mehrere Schritte rückgängig machen oder wiederherstellen"},
    {"Cut1", "&Ausschneiden", "In die Zwischenablage ausschneiden"},
    {"Copy1", "&Kopieren", "In die Zwischenablage kopieren"},
    {"Paste1", "E&infügen", "Aus der Zwischenablage einfügen"},
    {"Delete1", "&Löschen", "Löschen"},
    {"Selectall1", "Alles aus&wählen", "Alles auswählen"},
    {"Edittext1", "&Text bearbeiten", "Den ausgewählten Text bearbeiten"},
    {"Updatetext1", "Texte a&ktualisieren",
     "Verknüpfte Texte aus den Familiendateien aktualisieren"},
    {"Databaselink1", "&Datenbankverknüpfung...", "Der Datensatz, mit dem der Text verknüpft ist"},
    {"Group1", "&Gruppieren", "Ausgewählte Elemente gruppieren"},
    {"Ungroup1", "Gruppierung auf&heben", "Gruppierung aufheben"},
    {"Unjoin1", "Verbindung &lösen", "Verbindung lösen"},
    {"Scaletofit1", "Auf Seiten ein&passen...", "Die Tafel auf die Seiten einpassen"},
    // Format
    {"Font1", "&Schrift...", "Schrift des ausgewählten Textes"},
    {"TextLeft1", "&Links", "Text links ausrichten"},
    {"TextCentre1", "&Zentriert", "Text zentrieren"},
    {"TextRight1", "&Rechts", "Text rechts ausrichten"},
    {"Wordwrap1", "&Zeilenumbruch", "Text an seiner Breite umbrechen"},
    {"Textrotation1", "Text&drehung...", "Text drehen"},
    {"Linestyle1", "&Linienart...", "Linienart"},
    {"Pattern1", "Rückwärts diagonal", "Rückwärts diagonal"},
    {"Pattern2", "Kreuz", "Kreuz"},
    {"Pattern3", "Diagonalkreuz", "Diagonalkreuz"},
    {"Pattern4", "Vorwärts diagonal", "Vorwärts diagonal"},
    {"Pattern5", "Waagerecht", "Waagerecht"},
    {"Pattern6", "Senkrecht", "Senkrecht"},
    {"Pattern7", "Transparent", "Keine Füllung"},
    {"Pattern8", "Voll", "Volle Füllung"},
    {"Repeatformat1", "Format &wiederholen", "Format wiederholen"},
    {"Getstyles1", "Stile &übernehmen...", "Stile übernehmen"},
    // Align
    {"Sendtoback1", "In den &Hintergrund", "In den Hintergrund"},
    {"Bringtofront1", "In den &Vordergrund", "In den Vordergrund"},
    {"Sendbackward1", "Eine Ebene nach hin&ten", "Eine Ebene nach hinten"},
    {"Bringforward1", "Eine Ebene nach v&orn", "Eine Ebene nach vorn"},
    {"AlignLeft1", "&Links", "Links ausrichten"},
    {"AlignCentre1", "&Zentriert", "Zentriert ausrichten"},
    {"AlignRight1", "&Rechts", "Rechts ausrichten"},
    {"AlignTop1", "&Oben", "Oben ausrichten"},
    {"AlignMiddle1", "&Mitte", "Mittig ausrichten"},
    {"AlignBottom1", "&Unten", "Unten ausrichten"},
    {"Spacehorizontal1", "Waagerecht &verteilen", "Waagerecht gleichmäßig verteilen"},
    {"Spacevertical1", "Senkrecht v&erteilen", "Senkrecht gleichmäßig verteilen"},
    {"Centrearcs1", "&Bögen zentrieren", "Gebogene Linien zentrieren"},
    // Tools
    {"Pointer1", "&Zeiger", "Zeiger"},
    {"Line1", "&Linie", "Neue Linie"},
    {"Rightangledline1", "&Rechtwinklige Linie", "Neue rechtwinklige Linie"},
    {"Curvedline1", "&Gebogene Linie", "Neue gebogene Linie"},
    {"Ellipse1", "&Ellipse", "Neue Ellipse"},
    {"Roundrectangle1", "&Abgerundetes Rechteck", "Neues abgerundetes Rechteck"},
    {"Rectangle1", "Re&chteck", "Neues Rechteck"},
    {"Text1", "&Text", "Neuer Text"},
    {"Selectpages1", "&Seiten auswählen", "Seiten auswählen"},
    // View
    {"Zoomin1", "Ver&größern", "Vergrößern"},
    {"Zoomout1", "Ver&kleinern", "Verkleinern"},
    {"Normal1", "&Normal (100%)", "Normalansicht"},
    {"Zoomtofit1", "&Ganze Tafel", "Die ganze Tafel zeigen"},
    {"Colourpalette1", "&Farbpalette", "Farbpalette"},
    {"Chartviewcontrol1", "Tafel&übersicht", "Tafelübersicht"},
    {"Buttonbar1", "&Symbolleiste", "Symbolleiste"},
    {"Statusbar1", "S&tatusleiste", "Statusleiste"},
    {"Ruler1", "&Lineal", "Lineal"},
    {"Magnifier1", "Lu&pe", "Lupe"},
    {"Findtext1", "Text &suchen...", "Text suchen"},
    // Options
    {"Preferences1", "&Einstellungen...", "Einstellungen"},
    {"Appearance1", "&Darstellung...", "Einstellungen: Darstellung"},
    {"Importvisuals1", "Import-Ge&staltung...", "Einstellungen: Gestaltung beim Import"},
    {"Importfields1", "Import-&Felder...", "Einstellungen: Felder beim Import"},
    {"GEDCOM1", "GED&COM...", "Einstellungen: GEDCOM"},
    {"Dates1", "Da&tumsangaben...", "Einstellungen: Datumsangaben"},
    {"Replacetext1", "Te&xt ersetzen...", "Einstellungen: Text ersetzen"},
    {"Filesettings1", "Dateie&instellungen...", "Einstellungen: Datei"},
    {"Importprofiles1", "I&mportprofile...", "Einstellungen: Importprofile"},
    {"General1", "A&llgemein...", "Einstellungen: Allgemein"},
    {"Customisebuttonbar1", "Symbolleiste &anpassen...", "Symbolleiste anpassen"},
    {"Snaptogrid1", "Am &Raster ausrichten", "Am Raster ausrichten"},
    {"Displaypagebreaks1", "Seiten&umbrüche anzeigen", "Seitenumbrüche anzeigen"},
    {"Enlargetext1", "Text ver&größern", "Text vergrößern"},
    // Help
    {"Contents1", "&Hilfe-Inhalt", "Hilfe"},
    {"About1", "Ü&ber Kinsheet...", "Über Kinsheet"},
    {"Checkforupdates1", "Nach &Updates suchen...", "Nach Updates suchen"},
};

} // namespace

// Gives callers read access to the whole table, rows in the order written above. Test the hint for
// null before using it, as the menu rows carry none. Captions still contain their ampersands,
// which Qt menus turn into underlined letters; a place that shows plain text would print them, and
// a literal ampersand in a caption has to be doubled. Letters repeat across the table, "&Links" in
// both TextLeft1 and AlignLeft1 for example, so compare a new access key with the captions of the
// same menu: where two entries share a letter, Qt only moves between them instead of running one.
const std::vector<GermanCommandText> &GermanMainFormTexts()
{
    // The reference points at the table itself, so a call copies no rows, and it stays valid while
    // the program runs because the table is constant and lives at namespace scope. The vector is
    // filled during the static initialisation of this source file, so call this once main has
    // started and not from the constructor of a global object elsewhere, which may run earlier and
    // find the table still empty.
    return kTexts;
}

} // namespace kinsheet
