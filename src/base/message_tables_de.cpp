// German texts of the message boxes and of the run-time words and phrases, with the date words
// and the abbreviations of German church books and family registers.
#include "message_tables.h"

#include <iterator>

namespace kinsheet {

namespace {

// Each row holds a message number, the headline, an explanation and the advice. The numbers are
// not positions: 18, 22, 23, 28, 37, 38 and 43 have no row, so message 19 sits at index 18 and
// message 68 at index 61. The English table has the same numbers and the same count of %s in each
// part. The markers carry no position, so a translation must keep their order: in 68 the
// explanation takes the place, the amount written and the amount needed, the advice the amount to
// free and the place. An unused part stays as "" so that later parts keep their place, as in 9.
const MessageSlotText kMessages[] = {
    {0, "Sie müssen zuerst die Seiten auswählen, die Sie %s möchten.",
     "Bevor Sie eine Tafel drucken oder als PDF-Datei ausgeben können, müssen Sie Kinsheet "
     "mitteilen, welche Seiten gedruckt oder ausgegeben werden sollen, damit keine leeren oder "
     "unerwünschten Seiten entstehen.",
     "Schalten Sie die Anzeige der Seitenumbrüche ein und ziehen Sie das Werkzeug zur "
     "Seitenauswahl über die gewünschten Seiten."},
    {1, "Beim Kopieren in die Zwischenablage ist ein Problem aufgetreten.",
     "Dieser Fehler ist sehr selten. Möglicherweise steht nicht genug Speicher zur Verfügung, um "
     "in die Zwischenablage zu kopieren.",
     "Beenden Sie alle anderen Programme, um Speicher freizugeben."},
    {2, "Die aktuelle Kinsheet-Tafel wurde geändert.\r\nMöchten Sie sie speichern?",
     "An der aktuellen Tafel wurden Änderungen vorgenommen. Das können Änderungen oder Ergänzungen "
     "der Elemente der Tafel sein oder Änderungen anderer Einstellungen, die Kinsheet in der "
     "Tafeldatei speichert, etwa Seitengröße oder ausgewählte Seiten.",
     "Klicken Sie auf \"Ja\", um die Tafel zu speichern, auf \"Nein\", um alle Änderungen zu "
     "verwerfen, oder auf \"Abbrechen\", um den Vorgang abzubrechen."},
    {3,
     "Die GEDCOM-Datei %s wurde bereits geöffnet.\r\nMöchten Sie die Fassung verwenden, die "
     "bereits im Speicher ist?",
     "Beim Import einer GEDCOM-Datei legt Kinsheet die Daten in einer temporären Datenbank ab. "
     "Diese Daten bleiben auch nach dem Import in der Datenbank.\r\nWenn sich die GEDCOM-Datei "
     "nicht geändert hat, sparen Sie Zeit, indem Sie die Daten aus der Datenbank verwenden.",
     "Klicken Sie auf \"Ja\", um die vorhandenen Daten zu verwenden, oder auf \"Nein\", um die "
     "GEDCOM-Datei neu einzulesen."},
    {4, "Diese Datenbank scheint nicht von Fernhollow Pro V2 zu stammen.", "", ""},
    {5, "' %s ' wurde nicht gefunden.",
     "Der gesuchte Text kommt in dieser Tafel nicht vor, oder alle Fundstellen wurden bereits "
     "gefunden.",
     "Suchen Sie nach einem anderen Text."},
    {6, "Die Bitmap konnte nicht exportiert werden.",
     "Der Grund dafür ist:\r\n%s\r\nMöglicherweise bedecken die ausgewählten Elemente eine zu "
     "große Fläche.",
     "Wählen Sie einen kleineren Ausschnitt der Tafel oder exportieren Sie stattdessen eine "
     "Metadatei oder eine PDF-Datei."},
    {7, "Der Ordner %s konnte nicht angelegt werden.",
     "Kinsheet konnte den gewählten Ordner nicht anlegen. Vielleicht ist der Ordnername ungültig "
     "oder der Datenträger voll.",
     ""},
    {8, "Der Ordner %s konnte nicht geleert werden.\r\nMöchten Sie fortfahren?",
     "Kinsheet konnte den Inhalt des Ordners nicht löschen. Meist sind eine oder mehrere Dateien "
     "im Ordner schreibgeschützt oder in Gebrauch.",
     "Sehen Sie sich den Inhalt des Ordners im Dateimanager an. Prüfen Sie mit der rechten "
     "Maustaste die Eigenschaften der Dateien und heben Sie den Schreibschutz auf, wo nötig. "
     "Schließen Sie außerdem alle Programme, die diese Dateien verwenden könnten."},
    {9, "Diese Tafel ist zu groß für den Import.", "",
     "Importieren Sie die Tafel in zwei Teilen und begrenzen Sie jeweils die Zahl der "
     "Generationen."},
    {10, "Der Papiername darf kein \"*\" enthalten.", "", ""},
    {11, "Diesen Papiernamen gibt es bereits.", "", ""},
    {12, "Dieses Feld muss eine positive Zahl enthalten.",
     "Ein Feld dieses Fensters nimmt keine negativen Zahlen an. Wenn Sie auf \"OK\" klicken, "
     "wird das betreffende Feld hervorgehoben.",
     "Geben Sie in das Feld eine positive Zahl ein."},
    {13, "Fehler beim Öffnen der Fernhollow-Pro-Datenbank in %s", "", ""},
    {14, "Ungültige RIN.", "", ""},
    {15, "Fehler in der GEDCOM-Grammatikdatei.",
     "Beim Lesen der GEDCOM-Grammatikdatei %s ist ein Problem aufgetreten.\r\nDie Grammatikdatei "
     "enthält die Beschreibung des GEDCOM-Formats und ändert sich nie. Wahrscheinlich fehlt die "
     "Datei oder sie ist beschädigt.",
     "Löschen Sie die oben genannte Grammatikdatei und installieren Sie Kinsheet neu."},
    {16, "Die Datei konnte nicht gespeichert werden.\r\n%s",
     "Die aktuelle Tafel konnte aus dem oben genannten Grund nicht als %s gespeichert werden.",
     "Schaffen Sie Platz auf dem Datenträger oder speichern Sie auf einem anderen Datenträger "
     "oder in einem anderen Ordner."},
    {17, "Laufwerksfehler: %s",
     "Die Ordner und Dateien dieses Laufwerks können aus dem oben genannten Grund nicht angezeigt "
     "werden. Meist liegt in einem Wechsellaufwerk kein Datenträger, etwa keine Diskette im "
     "Diskettenlaufwerk.",
     "Legen Sie den passenden Datenträger ein oder machen Sie das Laufwerk bereit und klicken Sie "
     "auf \"Wiederholen\"."},
    {19, "Die Datei konnte nicht geöffnet werden.\r\n%s",
     "Die Kinsheet-Tafeldatei %s konnte aus dem oben genannten Grund nicht geöffnet werden. Die "
     "Datei ist vielleicht beschädigt oder gar keine Kinsheet-Tafeldatei.",
     "Verwenden Sie gegebenenfalls eine Sicherungskopie der Tafeldatei."},
    {20, "Keine gültige Kinsheet-Datei.",
     "Die Datei %s ist keine Kinsheet-Tafeldatei und enthält keine Kinsheet-Daten. Jede "
     "Tafeldatei beginnt mit einem Kopf, der sie als Tafel ausweist. Diese Datei hat keinen "
     "solchen Kopf.",
     "Diese Datei lässt sich nicht öffnen. Wählen Sie eine andere Datei."},
    {21, "Dies ist eine Datei von Kinsheet V1 und kann nicht geöffnet werden.",
     "Die Kinsheet-Tafeldatei %s wurde mit Kinsheet V1 erstellt und muss umgewandelt werden, "
     "bevor diese Version von Kinsheet sie verwenden kann.",
     ""},
    {24, "Diese Datei wurde an einem PC mit einer anderen Bildschirmauflösung erstellt.",
     "Die Tafel wurde mit der Bildschirmauflösung %s erstellt, die nicht der Auflösung dieses "
     "Rechners entspricht. Deshalb wird die Tafel eventuell nicht richtig angezeigt.",
     "Sie können die Anzeigeeinstellungen Ihres Systems (Schriftgröße bzw. Skalierung) an die "
     "der Tafeldatei anpassen."},
    {25,
     "Kinsheet möchte den Aufbau einer Datenbanktabelle ändern, aber auf Laufwerk %s ist "
     "dafür nicht genug freier Speicherplatz.",
     "", ""},
    {26, "Die Datenbank konnte nicht neu aufgebaut werden.", "", ""},
    {27, "Dieses Feld muss eine positive ganze Zahl enthalten.", "", ""},
    {29, "Die Seitenbreite muss kleiner sein als %s",
     "Kinsheet kann Seiten nur bis zur oben genannten Größe verarbeiten. Verteilen Sie die Tafel "
     "gegebenenfalls auf mehr Seiten.",
     "Geben Sie eine kleinere Seitengröße als die angezeigte ein."},
    {30, "Die Seitenhöhe muss kleiner sein als %s",
     "Kinsheet kann Seiten nur bis zur oben genannten Größe verarbeiten. Verteilen Sie die Tafel "
     "gegebenenfalls auf mehr Seiten.",
     "Geben Sie eine kleinere Seitengröße als die angezeigte ein."},
    {31, "Linker und rechter Rand zusammen sind breiter als die Seite.", "",
     "Ändern Sie den linken und/oder rechten Rand, sodass sie zusammen schmaler als die Seite "
     "sind, oder vergrößern Sie die Seitenbreite."},
    {32, "Oberer und unterer Rand zusammen sind höher als die Seite.", "",
     "Ändern Sie den oberen und/oder unteren Rand, sodass sie zusammen niedriger als die Seite "
     "sind, oder vergrößern Sie die Seitenhöhe."},
    {33, "%s",
     "Der Druckertreiber meldet, dass die Seiteneinrichtung nicht zu diesem Drucker passt. Die "
     "gedruckten Seiten werden eventuell abgeschnitten oder anders platziert als eingerichtet.",
     "Klicken Sie auf \"Ja\", um trotzdem zu drucken, auf \"Seite einrichten\", um die "
     "Seiteneinrichtung zu ändern, oder auf \"Nein\", um abzubrechen."},
    {34,
     "Die Ausrichtung des Druckers passt nicht zur Seiteneinrichtung.\r\nDruckerausrichtung "
     "automatisch ändern?",
     "Die in der Seiteneinrichtung gewählte Ausrichtung (Hochformat oder Querformat) stimmt nicht "
     "mit der Ausrichtung im Druckertreiber überein.",
     "Klicken Sie auf \"Ja\", um die Ausrichtung des Druckers an die Seiteneinrichtung "
     "anzupassen, oder auf \"Nein\", um die Ausrichtung des Druckers beizubehalten."},
    {35, "Auf dem Drucker \"%s\" konnte nicht gedruckt werden.",
     "Der Drucker konnte nicht zum Drucken vorbereitet werden oder meldete beim Drucken der Tafel "
     "einen Fehler: %s",
     "Prüfen Sie, ob der Drucker angeschlossen und eingeschaltet ist, oder wählen Sie einen "
     "anderen Drucker."},
    {36, "Die PDF-Datei konnte nicht geschrieben werden.\r\n%s",
     "Die PDF-Datei %s konnte aus dem oben genannten Grund nicht geschrieben werden.",
     "Schaffen Sie Platz auf dem Datenträger oder schreiben Sie die Datei auf einen anderen "
     "Datenträger oder in einen anderen Ordner."},
    {39, "Ungültiges Format",
     "Der Inhalt des Feldes \"Format für diesen Datentyp\" ist nicht korrekt. Meist ist ein in <> "
     "eingeschlossener Feldname falsch. Im Formatfeld dürfen nur Feldnamen aus der Liste \"Für "
     "diesen Typ verfügbare Felder\" stehen. Text außerhalb von <> ist zulässig und wird "
     "unverändert in die importierte Tafel übernommen. Das Feld darf nicht leer sein.",
     "Berichtigen Sie den Inhalt des Formatfeldes oder löschen Sie alles im Feld und klicken Sie "
     "auf \"Standard\", um das Format dieses Datentyps zurückzusetzen."},
    {40, "Dieses Feld kann nicht hinzugefügt werden.", "", ""},
    {41, "Die Daten dieses Feldes können nicht in den neuen Typ umgewandelt werden.", "", ""},
    {42, "Das Trennzeichen darf nicht leer sein.",
     "Ein Trennzeichen für Datumsangaben ist erforderlich. Ein Leerzeichen ist zulässig.",
     "Geben Sie ein Zeichen in das Feld \"Trennzeichen\" ein."},
    {44, "Dieses Datum muss genau sein",
     "Zusätze wie CIR oder VOR sind in den Daten der Einführung des Gregorianischen Kalenders "
     "nicht erlaubt. Außerdem muss ein bestimmter Tag angegeben sein; \"Jan 1583\" ist also "
     "ungültig.",
     "Wenn Sie auf \"OK\" klicken, wird das ungültige Datum hervorgehoben. Geben Sie ein gültiges "
     "Datum im Format TT.MM.JJJJ ein."},
    {45, "Das letzte julianische Datum muss vor dem ersten gregorianischen Datum liegen",
     "Sie haben das letzte julianische Datum hinter das erste gregorianische Datum gelegt, was "
     "unmöglich ist.",
     "Geben Sie die richtigen Daten der Einführung des Gregorianischen Kalenders ein."},
    {46,
     "Das erste gregorianische Datum darf höchstens 20 Tage nach dem letzten julianischen "
     "Datum liegen",
     "Die Lücke zwischen dem Ende des Julianischen und dem Beginn des Gregorianischen Kalenders "
     "ist zu groß. Sie darf höchstens 20 Tage betragen.",
     "Geben Sie die richtigen Daten der Einführung des Gregorianischen Kalenders ein."},
    {47, "Dieser Profilname ist derselbe wie der alte.",
     "Alter und neuer Profilname dürfen nicht gleich sein. Groß- und Kleinbuchstaben gelten "
     "dabei als gleich, also b = B.",
     "Wählen Sie einen anderen Profilnamen."},
    {48, "Die Datei %s ist bereits vorhanden und konnte nicht überschrieben werden.",
     "Die Datei konnte nicht entfernt und ersetzt werden. Vielleicht ist sie schreibgeschützt "
     "oder wird von einem anderen Programm verwendet.",
     "Prüfen Sie im Dateimanager mit der rechten Maustaste unter \"Eigenschaften\", ob die Datei "
     "schreibgeschützt ist. Schließen Sie alle anderen laufenden Programme."},
    {49, "Die Datei %s ist nicht vorhanden.",
     "Dieser Fehler dürfte eigentlich nicht vorkommen. Es muss etwas sehr Ungewöhnliches "
     "geschehen sein.",
     "Wenden Sie sich bitte an die Kinsheet-Unterstützung."},
    {50, "Möchten Sie das Profil %s wirklich löschen?",
     "Sie sind dabei, dieses Importprofil zu löschen. Das lässt sich nicht rückgängig machen.",
     "Klicken Sie auf \"Ja\", wenn Sie die Profildatei wirklich löschen möchten."},
    {51, "Die Datei \"%s\" ist bereits vorhanden. Möchten Sie sie überschreiben?",
     "Auf dem Datenträger gibt es bereits eine Datei mit diesem Namen. Wenn Sie sie "
     "überschreiben, gehen alle Daten der alten Datei verloren.",
     "Klicken Sie auf \"Ja\", wenn Sie die Datei wirklich überschreiben möchten."},
    {52, "Dateiname erforderlich.",
     "Sie haben keinen Dateinamen für die neue PDF-Datei eingegeben.",
     "Geben Sie einen Dateinamen ein."},
    {53, "Fehler beim Zugriff auf die Fernhollow-Pro-Datenbank in %s", "", ""},
    {54, "Das Importformat ist für diese Tabelle derzeit ungültig.\r\n%s\r\nTrotzdem übernehmen?",
     "Wenn Sie dieses Format übernehmen, wird das zugehörige Textelement beim Aktualisieren der "
     "Texte nicht aktualisiert.",
     "Berichtigen Sie das Importformat oder klicken Sie auf \"Ja\", um es trotzdem zu "
     "übernehmen."},
    {55, "\"%s\" ist kein gültiger Profilname.",
     "Profilnamen dürfen keines der folgenden Zeichen enthalten:\r\n\\ / : . * ? \" < > |",
     "Versuchen Sie einen anderen Profilnamen ohne diese Zeichen."},
    {56, "Profilname erforderlich.", "Sie müssen einen Profilnamen eingeben.",
     "Geben Sie einen Profilnamen ein."},
    {57, "Neue Standardeinstellungen für Dateien gespeichert.", "", ""},
    {58, "%s ist keine gültige Legacy-Familiendatei.",
     "Die Legacy-Datenbank enthält nicht die richtigen Tabellen. Vielleicht ist die Datei trotz "
     "der Endung .fdb keine Legacy-Datei.",
     "Verwenden Sie in Legacy \"Datei | Dateiwartung | Prüfen/Reparieren\"."},
    {59, "Die Bilddatei \"%s\" konnte nicht importiert werden.",
     "Kinsheet konnte das Bild nicht aus der Bilddatei lesen.\r\n\r\nVielleicht ist die "
     "Bilddatei beschädigt oder das Bild zu groß.",
     "Versuchen Sie eine andere Bilddatei oder verkleinern Sie das Bild."},
    {60,
     "Kinsheet hat in dieser Legacy-Familiendatei ein Problem festgestellt und kann den "
     "Import nicht abschließen.",
     "In der Liste %s hat mindestens ein Eintrag ein ungültiges Feld \"Order\".",
     "Verwenden Sie in Legacy \"Datei | Dateiwartung | Prüfen/Reparieren\"."},
    {61, "Das gescannte Bild konnte nicht importiert werden.",
     "Kinsheet konnte das Bild nicht vom Scanner lesen.", ""},
    {62, "%s\r\nÄnderungen an Ihren Optionen und Einstellungen wurden nicht gespeichert.",
     "Kinsheet konnte aus dem oben genannten Grund nicht in die Optionsdatei Kinsheet.INI "
     "schreiben.",
     "Die Datei Kinsheet.INI ist vielleicht schreibgeschützt, oder Ihnen fehlt die Berechtigung "
     "für den Zugriff. Prüfen Sie die Eigenschaften der Datei Kinsheet.INI in Ihrem Ordner für "
     "Programmdaten."},
    {63, "Die folgenden verknüpften Datenbanken wurden nicht gefunden oder waren fehlerhaft%s",
     "Der Text konnte nicht aktualisiert werden. Meist fehlt die Datenbank oder sie wurde "
     "verschoben.",
     "Prüfen Sie die Datenbanknamen unter \"Datei | Verknüpfte Datenbanken\". Wurde die "
     "Datenbank verschoben, können Sie die Verknüpfung mit der Schaltfläche \"Ersetzen\" "
     "ändern."},
    {64, "Die Metadatei konnte nicht exportiert werden.", "Der Grund dafür ist:\r\n%s",
     "Wählen Sie einen kleineren Ausschnitt der Tafel oder speichern Sie die Datei auf einem "
     "anderen Datenträger oder in einem anderen Ordner."},
    {65, "Die SVG-Datei konnte nicht exportiert werden.", "Der Grund dafür ist:\r\n%s",
     "Wählen Sie einen kleineren Ausschnitt der Tafel oder speichern Sie die Datei auf einem "
     "anderen Datenträger oder in einem anderen Ordner."},
    {66, "Die ausgewählten Seiten sind %s Seiten.\r\nMöchten Sie wirklich alle %s?",
     "So viele Seiten brauchen lange und sehr viel Arbeitsspeicher und Platz auf dem Datenträger. "
     "Eine so große Auswahl entsteht meist durch ein Element weit abseits der übrigen Tafel oder "
     "durch eine beschädigte Tafeldatei.",
     "Klicken Sie auf \"Ja\", um alle Seiten auszugeben, oder auf \"Nein\", um abzubrechen; wählen "
     "Sie dann mit \"Seiten auswählen\" weniger Seiten aus, oder verschieben oder löschen Sie das "
     "abseits liegende Element."},
    {67, "Nicht genug Arbeitsspeicher, um %s.",
     "Kinsheet ist der Arbeitsspeicher ausgegangen beim Versuch, %s. Der Vorgang wurde "
     "abgebrochen; die geöffnete Tafel ist unverändert.",
     "Schließen Sie andere Programme und versuchen Sie es erneut, oder arbeiten Sie mit einer "
     "kleineren Tafel, Datei oder Seitenauswahl."},
    {68, "Auf dem Datenträger ist nicht genug Platz für den GEDCOM-Import.",
     "Die Arbeitsdatenbank in %s hat den Datenträger gefüllt, nachdem %s geschrieben waren. Der "
     "ganze Import braucht etwa %s. Von diesem Import wurde nichts behalten, und der belegte Platz "
     "wurde wieder freigegeben.",
     "Schaffen Sie mindestens %s freien Platz auf dem Datenträger von %s, oder importieren Sie "
     "eine kleinere GEDCOM-Datei."},
};

// These numbers are a series apart from the messages: text 5 and message 5 are unrelated. There
// are gaps here too, such as 26 to 29, so text 30 sits at index 25 and a row has to be found by
// its number. In the formats 132 to 138 and 145 to 149 only words outside <> are translated; the
// field names inside must stay as in the English table, since message 39 calls a format with a
// wrong name invalid. Rows 148 and 149 move <ZipCode> in front of <City>, as German addresses are
// written. In 156 the | signs part names from file patterns, so only the names are translated.
const UiSlotText kUiTexts[] = {
    {1, "Information"},
    {2, "Bestätigen"},
    {3, "Warnung"},
    {4, "FEHLER"},
    {5, "Klicken Sie oben auf die Schaltfläche Hilfe, um mehr zu erfahren."},
    {6, "<Leerzeichen>"},
    {7, "Beispiele: "},
    {8, "Entfernen"},
    {9, "Normale Linienart"},
    {10, "Linienart der Ehe"},
    {11, "Linienart unsicherer Verbindungen"},
    {12, "Linienart der Rahmen"},
    {13, "Importprofil umbenennen"},
    {14, "Geben Sie einen neuen Namen für das Profil ein"},
    {15, "Importprofil speichern"},
    {16, "Geben Sie einen Namen für dieses Profil ein"},
    {17, "Datum"},
    {18, "Über"},
    {19, "Ü&ber"},
    {20, "Laufwerk "},
    {21, " nicht bereit"},
    {22, "Wiederholen"},
    {23, "Zoom:"},
    {24, " Drehung:"},
    {25, " Ausgewählt:"},
    {30, "Seitenbreite "},
    {31, "Seitenhöhe "},
    {32, "ist kleiner als das Minimum dieses Druckers"},
    {33, "ist größer als das Maximum dieses Druckers"},
    {34, "Der Drucker \"%s\" nimmt dieses Papierformat nicht an."},
    {35, "Fortfahren?"},
    {36, "Seite einrichten"},
    {37, " Rand ist kleiner als der nicht bedruckbare Bereich des Papiers ("},
    {38, "Oberer"},
    {39, "Unterer"},
    {40, "Linker"},
    {41, "Rechter"},
    {42,
     "Die Fußzeile liegt außerhalb des unteren nicht bedruckbaren Bereichs des Papiers (%s) "
     "und des unteren Randes (%s)."},
    {43, "&Links"},
    {44, "&Oben"},
    {45, "%s aus %s"},
    {46, "Nachkommentafel"},
    {47, "Ahnentafel"},
    {48, "Ahnenkreis"},
    {49, "Import "},
    {50, "RIN"},
    {51, "Familienname"},
    {52, "Vornamen"},
    {53, "Geburtsdatum"},
    {54, "Geburtsort"},
    {56, "Rückgängig: "},
    {57, "&Rückgängig: "},
    {60, "Datei ablegen"},
    {61, "Drehen"},
    {62, "Größe ändern"},
    {63, "Hinzufügen"},
    {64, "Verschieben"},
    {65, "Muster"},
    {66, "Ausrichten"},
    {67, "Löschen"},
    {68, "Gruppieren"},
    {69, "Gruppierung aufheben"},
    {70, "Schrift"},
    {71, "Bearbeiten"},
    {72, "Einfügen"},
    {73, "Zeilenumbruch"},
    {74, "Textausrichtung"},
    {75, "Formatieren"},
    {76, "Aktualisieren"},
    {77, "Bild importieren"},
    {78, "Stil"},
    {79, "Farbe"},
    {80, "Import"},
    {81, "Datenbankverknüpfung"},
    {82, "Skalieren"},
    {83, "Text drehen"},
    {85, "Linienfarbe"},
    {86, "Füllfarbe"},
    {87, "&Wiederholen: "},
    {88, "Wiederherstellen: "},
    {89, "Wieder&herstellen: "},
    {90, "Farben der Auswahl"},
    {91, "Standardfarben"},
    {92, "(unbenannt)"},
    {93, "Metadatei wird exportiert"},
    {94, "drucken"},
    {95, "exportieren"},
    {96, "Seitenauswahl"},
    {97, "PDF-Datei wird exportiert"},
    {98, "Tafel wird gedruckt"},
    {99, "%s wird aufgebaut"},
    {100, "Bitmap wird exportiert"},
    {101, "Textdrehung (Standard)"},
    {102, "Textdrehung"},
    {103, "Standard-Linienart"},
    {104, "Linienart der Auswahl"},
    {109, "(vertraulich)"},
    {110, "Quelldatei: "},
    {111, "Datum: "},
    {112, "Personen: "},
    {113, "Familien: "},
    {114, "Generationen: "},
    {115, "Doppelt"},
    {116, "Möchten Sie den senkrechten Rasterabstand an die Importschriften anpassen?"},
    {117, "Diese Frage nicht mehr stellen. Rasterabstand immer anpassen."},
    {118, "(Bild)"},
    {119,
     "Diese GEDCOM-Datei verwendet den Zeichensatz %s. Sonderzeichen außerhalb des "
     "Windows-ANSI-Zeichensatzes gehen verloren."},
    {120, "GEDCOM-Datei wird geladen: "},
    {121, "GEDCOM-Datei importieren"},
    {122, " Zeilen gelesen"},
    {123, " Tags verarbeitet"},
    {124, " Fehler gefunden"},
    {125, " Datensätze"},
    {126, "Querverweise werden verarbeitet: Durchgang %s von 2"},
    {127, "Beschreibungen werden aktualisiert"},
    {128, "Zusammenhänge werden geprüft"},
    {130, "Diese Tafel wurde erstellt"},
    {131, "mit Kinsheet Version %s"},
    {132, "<GivenName> <Surname>"},
    {133, "<GivenName> <Surname>"},
    {134, "geb. <BirthD> <'LocationBirth>"},
    {135, "get. <ChrisD> <'LocationChris>"},
    {136, "gest. <DeathD> <'LocationDeath>"},
    {137, "begr. <BuriedD> <'LocationBuried>"},
    {138, "verh. <MarD> <'LocationMar>"},
    {139, "verh."},
    {140, "Seite"},
    {142, "Verbinden"},
    {143, "Verbindung lösen"},
    {144, "(Vorheriger Import)"},
    {145, "<'EventType>: <Desc><Description> <EventD> <'LocationEvent>"},
    {146, "<Address1>"},
    {147, "<Address2>"},
    {148, "<ZipCode> <City>"},
    {149, "<State> <Country>"},
    {150, "RIN"},
    {151, "Name des Vaters"},
    {152, "Name der Mutter"},
    {153, "Heiratsdatum"},
    {154, "Heiratsort"},
    {155, "Legacy-Familiendatenbank importieren"},
    {156, "Legacy-Familiendatenbanken (*.fdb)|*.fdb|Alle Dateien (*.*)|*.*"},
    {157, "Verstrichene Zeit"},
    {158, "Vorgang"},
    {159, "Rechteck"},
    {160, "abgerundetes Rechteck"},
    {161, "Ellipse"},
    {162, "unbekannte Form"},
    {163, "Linie"},
    {164, "Gruppe"},
    {165, "Bild"},
    {166, "gebogene Linie"},
    {167, "unbekannter Elementtyp"},
    {168, "mehrere Elemente"},
    {169, "Tafelname erforderlich"},
    {170, "Geben Sie den Dateinamen für diese Tafel ein"},
    {171, "Bilddateien werden kopiert"},
    {172, "Texte werden aktualisiert"},
    {173, "Kinsheet-Tafel"},
    {180, "Alle Dateien im Ordner \"%s\" werden gleich gelöscht."},
    {181, "Nicht mehr davor warnen."},
    {182, "Person auswählen"},
    {183, "Person"},
    {184, "Familie auswählen"},
    {185, "Familie"},
    {186, "Ereignis auswählen"},
    {187, "Ereignis"},
    {188, "Person-&RIN"},
    {189, "Familien-&RIN"},
    {190, "Ereignis-&RIN"},
    {191, "Name"},
    {192, "Name des Kindes"},
    {193, "Personendaten"},
    {194, "Heiratsdaten"},
    {195, "Heiratszeichen"},
    {196, "Ereignisse"},
    {197, "Unerwartetes \"<\" in \"%s\""},
    {198, "Unbekanntes Feld \"<%s>\""},
    {199, "Unerwartetes \">\" in \"%s\""},
    {202, "Ehen der Person"},
    {203, "Kinder der Ehe"},
    {204, "Senkrechten Abstand aus der Auswahl übernehmen (%s)"},
    {205, "Keine Seiten ausgewählt"},
    {206, "Seiten %s,%s bis %s,%s ausgewählt"},
    {207, "Geladenes Profil: %s"},
};

// The words have no keys, only positions, so their order must match the English table: CIR stands
// where ABT does, NCH for AFT, VOR for BEF and GES for EST. The weekdays start with Sunday for the
// same reason, although the German week starts with Monday. Message 44 quotes CIR and VOR and has
// to follow a change made here. The two day numbers differ by 11, just as 24 and 13 February do,
// although the one day directly followed the other at the changeover. That keeps to the rules of
// messages 45 and 46: Julian before Gregorian, and at most 20 days between them.
const LanguageDateWords kDates = {
    {"CIR", "NCH", "VOR", "GES"},
    {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
     "November", "Dezember"},
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
    4960870, // 24 February 1583: the Catholic territories took the new calendar from 1583
    4960859, // 13 February 1583
};

} // namespace

// The arrays turn into plain pointers here and lose their length, which is why each one is
// followed by its count. std::size takes that count from the array itself, at present 62 messages
// and 185 texts, so a new row needs no change on this line. It works only while the arrays are
// defined in the same file with their full type. Nothing is copied from the arrays by these
// initializers: the tables have static storage, so the pointers hold for the whole run and nobody
// has to free them. Each pointer must stay next to the count of its own array.
const LanguageTableData kGermanTables
    = {kMessages, int(std::size(kMessages)), kUiTexts, int(std::size(kUiTexts)), &kDates};

} // namespace kinsheet
