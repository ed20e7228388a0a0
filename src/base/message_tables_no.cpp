// Norwegian (bokmål) texts of the message boxes and of the run-time words and phrases, with the
// date words and the abbreviations of Norwegian church books.
#include "message_tables.h"

#include <iterator>

namespace kinsheet {

namespace {

// Each row holds a slot number, the main text, an explanation and some advice, with "" where there
// is nothing to add. The slot number is not the row's position: 18 is left out, so slot 19 sits at
// index 18. The %s marks carry no numbers, so their order in a sentence is fixed by the values
// that fill them. In slot 66 a page count comes before a verb, and rewording must keep that order.
// Slots 0, 66 and 67 need an infinitive without "å". Adjacent literals join with nothing between
// them, so the space closing a piece must stay.
const MessageSlotText kMessages[] = {
    {0, "Du må først velge sidene du vil %s.",
     "Før du kan skrive ut en tavle eller lage en PDF-fil av den, må du fortelle Kinsheet hvilke "
     "sider som skal skrives ut eller eksporteres, slik at programmet ikke lager tomme eller "
     "uønskede sider.",
     "Slå på visning av sideskift, og dra sidevalgverktøyet over sidene du ønsker."},
    {1, "Det oppsto et problem ved kopiering til utklippstavlen.",
     "Denne feilen er svært sjelden. Kanskje er det ikke nok ledig minne til å kopiere til "
     "utklippstavlen.",
     "Lukk alle andre programmer for å frigjøre minne."},
    {2, "Den gjeldende Kinsheet-tavlen er endret.\r\nVil du lagre den?",
     "Det er gjort endringer i den gjeldende tavlen. Det kan være endringer eller tillegg i "
     "tavlens elementer eller endringer i andre innstillinger som Kinsheet lagrer i tavlefilen, "
     "f.eks. sidestørrelse og valgte sider.",
     "Klikk på \"Ja\" for å lagre tavlen, på \"Nei\" for å forkaste endringene eller på "
     "\"Avbryt\" for å avbryte handlingen."},
    {3,
     "GEDCOM-filen %s er allerede åpnet.\r\nVil du bruke versjonen som allerede er i "
     "minnet?",
     "Når Kinsheet importerer en GEDCOM-fil, lagres dataene i en midlertidig database. Dataene "
     "blir liggende i databasen også etter at importen er ferdig.\r\nHvis GEDCOM-filen ikke er "
     "endret, kan du spare tid ved å bruke dataene som allerede ligger i databasen.",
     "Klikk på \"Ja\" for å bruke de nåværende dataene eller på \"Nei\" for å lese inn "
     "GEDCOM-filen på nytt."},
    {4, "Denne databasen ser ikke ut til å være fra Fernhollow Pro V2.", "", ""},
    {5, "' %s ' ble ikke funnet.",
     "Teksten du søkte etter, finnes ikke i denne tavlen, eller alle forekomster av teksten er "
     "allerede funnet.",
     "Prøv å søke etter en annen tekst."},
    {6, "Bitmap-bildet kunne ikke eksporteres.",
     "Årsaken er:\r\n%s\r\nKanskje dekker de valgte elementene et for stort område.",
     "Velg et mindre utsnitt av tavlen, eller eksporter heller en metafil eller en PDF-fil."},
    {7, "Mappen %s kunne ikke opprettes",
     "Kinsheet kunne ikke opprette mappen du valgte. Kanskje er mappenavnet ugyldig, eller "
     "disken er full.",
     ""},
    {8, "Mappen %s kunne ikke tømmes\r\nVil du fortsette?",
     "Kinsheet kunne ikke slette innholdet i mappen. Som regel skyldes det at en eller flere av "
     "filene i mappen er skrivebeskyttet eller i bruk.",
     "Se på innholdet i mappen i filbehandleren. Høyreklikk på filene for å se egenskapene, og "
     "fjern skrivebeskyttelsen der det trengs. Lukk også programmer som kan bruke filene."},
    {9, "Denne tavlen er for stor til å importeres.", "",
     "Prøv å importere tavlen i to deler, og begrens antall generasjoner i hver del."},
    {10, "Papirnavnet kan ikke inneholde \"*\".", "", ""},
    {11, "Papirnavnet finnes allerede.", "", ""},
    {12, "Dette feltet må inneholde et positivt tall.",
     "Et av feltene i dette skjemaet godtar ikke negative tall. Når du klikker på \"OK\", blir "
     "det aktuelle feltet uthevet.",
     "Skriv inn et positivt tall i feltet."},
    {13, "Feil ved åpning av Fernhollow Pro-databasen i %s", "", ""},
    {14, "Ugyldig RIN-nummer.", "", ""},
    {15, "Feil i GEDCOM-grammatikkfilen.",
     "Det oppsto et problem ved lesing av GEDCOM-grammatikkfilen %s\r\nGrammatikkfilen beskriver "
     "GEDCOM-formatet og endres aldri. Den mest sannsynlige årsaken er at filen mangler eller er "
     "skadet.",
     "Slett grammatikkfilen nevnt ovenfor, og installer Kinsheet på nytt."},
    {16, "Filen kunne ikke lagres.\r\n%s",
     "Den gjeldende tavlen kunne ikke lagres som %s av årsaken nevnt ovenfor.",
     "Frigjør plass på disken, eller lagre på en annen disk eller i en annen mappe."},
    {17, "Stasjonsfeil: %s",
     "Mappene og filene på denne stasjonen kan ikke vises av årsaken nevnt ovenfor. Som regel er "
     "det ikke noe medium i en flyttbar stasjon, f.eks. ingen diskett i diskettstasjonen.",
     "Sett inn riktig medium, eller gjør stasjonen klar, og klikk på \"Prøv igjen\"."},
    {19, "Filen kunne ikke åpnes.\r\n%s",
     "Kinsheet-tavlefilen %s kunne ikke åpnes av årsaken nevnt ovenfor. Filen kan være skadet, "
     "eller den er slett ikke en Kinsheet-tavlefil.",
     "Du må kanskje bruke en sikkerhetskopi av tavlefilen."},
    {20, "Ikke en gyldig Kinsheet-fil.",
     "Filen %s er ikke en Kinsheet-tavlefil og inneholder ingen Kinsheet-data. Hver tavlefil "
     "begynner med et hode som viser at den er en tavle. Denne filen har ikke noe slikt hode.",
     "Filen kan ikke åpnes. Velg en annen fil."},
    {21, "Dette er en Kinsheet V1-fil, og den kan ikke åpnes.",
     "Kinsheet-tavlefilen %s er laget med Kinsheet V1 og må konverteres før den kan brukes i "
     "denne versjonen av Kinsheet.",
     ""},
    {24, "Denne filen er laget på en PC med en annen skjermoppløsning.",
     "Skjermoppløsningen som ble brukt til å lage denne Kinsheet-tavlen, var %s, som ikke er den "
     "samme som oppløsningen på denne datamaskinen. Derfor vises tavlen kanskje ikke riktig.",
     "Du kan endre systemets skjerminnstillinger (skriftstørrelse eller skalering) slik at de "
     "svarer til tavlefilens."},
    {25,
     "Kinsheet prøver å endre strukturen i en av databasetabellene, men det er ikke nok "
     "ledig plass på stasjon %s til det.",
     "", ""},
    {26, "Databasen kunne ikke bygges opp på nytt.", "", ""},
    {27, "Dette feltet må inneholde et positivt heltall.", "", ""},
    {29, "Sidebredden må være mindre enn %s",
     "Kinsheet kan bare håndtere sidestørrelser opp til verdien ovenfor. Vurder å fordele "
     "tavlen på flere sider.",
     "Angi en sidestørrelse som er mindre enn den viste."},
    {30, "Sidehøyden må være mindre enn %s",
     "Kinsheet kan bare håndtere sidestørrelser opp til verdien ovenfor. Vurder å fordele "
     "tavlen på flere sider.",
     "Angi en sidestørrelse som er mindre enn den viste."},
    {31, "Venstre og høyre marg er til sammen bredere enn siden.", "",
     "Endre venstre og/eller høyre marg slik at de til sammen er mindre enn sidebredden, eller "
     "gjør siden bredere."},
    {32, "Topp- og bunnmarg er til sammen høyere enn siden.", "",
     "Endre topp- og/eller bunnmarg slik at de til sammen er mindre enn sidehøyden, eller gjør "
     "siden høyere."},
    {33, "%s",
     "Skriverdriveren melder at sideoppsettet ikke passer til denne skriveren. De utskrevne "
     "sidene kan bli kuttet eller plassert annerledes enn i sideoppsettet.",
     "Klikk på \"Ja\" for å skrive ut likevel, på \"Sideoppsett\" for å endre sideoppsettet "
     "eller på \"Nei\" for å stoppe."},
    {34,
     "Skriverens papirretning passer ikke til sideoppsettet.\r\nSkal skriverens papirretning "
     "endres automatisk?",
     "Papirretningen (stående eller liggende) du har valgt i sideoppsettet, stemmer ikke med "
     "papirretningen i skriverdriveren.",
     "Klikk på \"Ja\" for å endre skriverens papirretning slik at den passer til sideoppsettet, "
     "eller på \"Nei\" for å beholde skriverens papirretning."},
    {35, "Kunne ikke skrive ut på skriveren \"%s\".",
     "Skriveren kunne ikke gjøres klar til utskrift eller meldte en feil under utskriften av "
     "tavlen: %s",
     "Kontroller at skriveren er tilkoblet og slått på, eller velg en annen skriver."},
    {36, "PDF-filen kunne ikke skrives.\r\n%s",
     "PDF-filen %s kunne ikke skrives av årsaken nevnt ovenfor.",
     "Frigjør plass på disken, eller skriv filen til en annen disk eller mappe."},
    {39, "Ugyldig format",
     "Innholdet i feltet \"Format for denne datatypen\" er ikke riktig. Som regel betyr det at "
     "et feltnavn i <> er feil. Bare feltnavn fra listen \"Tilgjengelige felt for denne typen\" "
     "kan brukes i formatfeltet. Tekst utenfor <> er gyldig og kommer med i den importerte "
     "tavlen slik den står. Feltet kan ikke være tomt.",
     "Rett innholdet i formatfeltet, eller slett alt i feltet og klikk på \"Standard\" for å "
     "tilbakestille formatet for denne datatypen."},
    {40, "Feltet kan ikke legges til.", "", ""},
    {41, "Dataene i dette feltet kan ikke konverteres til den nye typen.", "", ""},
    {42, "Skilletegnet kan ikke være tomt.",
     "Det må være et skilletegn i datoer. Et mellomrom kan brukes.",
     "Skriv et tegn i feltet \"Skilletegn\"."},
    {44, "Denne datoen må være nøyaktig",
     "Tillegg som OMK eller FØR er ikke tillatt i datoene for innføringen av den gregorianske "
     "kalenderen. Du må også angi en bestemt dag, så \"Jan 1700\" er ikke gyldig.",
     "Når du klikker på \"OK\", blir den ugyldige datoen uthevet. Skriv en gyldig dato i "
     "formatet DD MMM ÅÅÅÅ"},
    {45, "Siste julianske dato må ligge før første gregorianske dato",
     "Du har lagt den siste julianske datoen etter den første gregorianske datoen, noe som er "
     "umulig.",
     "Angi de riktige datoene for innføringen av den gregorianske kalenderen"},
    {46, "Første gregorianske dato kan ligge høyst 20 dager etter siste julianske dato",
     "Du har laget et for stort sprang mellom slutten av den julianske og begynnelsen av den "
     "gregorianske kalenderen. Spranget kan være høyst 20 dager.",
     "Angi de riktige datoene for innføringen av den gregorianske kalenderen"},
    {47, "Profilnavnet er det samme som det gamle.",
     "Det gamle og det nye profilnavnet kan ikke være like. Store og små bokstaver regnes som "
     "like, dvs. b = B.",
     "Velg et annet profilnavn."},
    {48, "Filen %s finnes allerede og kunne ikke overskrives.",
     "Filen kunne ikke fjernes og erstattes. Kanskje er den skrivebeskyttet, eller et annet "
     "program bruker den.",
     "Høyreklikk på filen i filbehandleren og velg \"Egenskaper\" for å se om den er "
     "skrivebeskyttet. Lukk alle andre programmer som kjører."},
    {49, "Filen %s finnes ikke.",
     "Denne feilen skal nesten ikke kunne oppstå. Noe svært merkelig må ha skjedd.",
     "Ta kontakt med Kinsheet-støtte."},
    {50, "Er du sikker på at du vil slette profilen %s ?",
     "Du er i ferd med å slette denne importprofilen, og det kan ikke angres.",
     "Klikk på \"Ja\" hvis du er sikker på at du vil slette profilfilen."},
    {51, "Filen \"%s\" finnes allerede. Vil du overskrive den?",
     "Det finnes allerede en fil med samme navn på disken. Hvis du overskriver filen, mister du "
     "alle data i den gamle filen.",
     "Klikk på \"Ja\" hvis du er sikker på at du vil overskrive filen."},
    {52, "Filnavn mangler.", "Du har ikke angitt noe filnavn for den nye PDF-filen.",
     "Skriv inn et filnavn."},
    {53, "Feil ved tilgang til Fernhollow Pro-databasen i %s", "", ""},
    {54, "Importformatet er for øyeblikket ugyldig for denne tabellen.\r\n%s\r\nGodta likevel?",
     "Hvis du godtar dette formatet, blir det tilhørende tekstelementet ikke oppdatert ved "
     "Oppdater tekst.",
     "Rett importformatet, eller klikk på \"Ja\" for å godta det likevel."},
    {55, "\"%s\" er ikke et gyldig profilnavn.",
     "Profilnavn kan ikke inneholde noen av disse tegnene:\r\n\\ / : . * ? \" < > |",
     "Prøv et annet profilnavn uten disse tegnene."},
    {56, "Profilnavn mangler.", "Du må angi et profilnavn.", "Skriv inn et profilnavn."},
    {57, "Nye standardinnstillinger for filer er lagret.", "", ""},
    {58, "%s er ikke en gyldig Legacy-slektsfil.",
     "Legacy-databasefilen inneholder ikke de riktige tabellene. Filen er kanskje ikke en "
     "Legacy-fil selv om den har endelsen .fdb.",
     "Prøv \"Fil | Filvedlikehold | Kontroller/reparer\" i Legacy."},
    {59, "Bildefilen \"%s\" kunne ikke importeres.",
     "Kinsheet kunne ikke lese bildet fra bildefilen.\r\n\r\nKanskje er bildefilen skadet, eller "
     "bildet er for stort.",
     "Prøv en annen bildefil, eller gjør bildet mindre."},
    {60,
     "Kinsheet har funnet et problem i denne Legacy-slektsfilen og kan ikke fullføre "
     "importen.",
     "Minst én post i listen %s har et ugyldig \"Order\"-felt.",
     "Prøv \"Fil | Filvedlikehold | Kontroller/reparer\" i Legacy."},
    {61, "Det skannede bildet kunne ikke importeres.",
     "Kinsheet kunne ikke lese bildet fra skanneren.", ""},
    {62, "%s\r\nEndringer i innstillingene dine er ikke lagret.",
     "Kinsheet kunne ikke skrive til innstillingsfilen Kinsheet.INI av årsaken nevnt ovenfor.",
     "Filen Kinsheet.INI er kanskje skrivebeskyttet, eller du har ikke tillatelse til å bruke "
     "den. Prøv å endre egenskapene for filen Kinsheet.INI i mappen for programdata."},
    {63, "Følgende tilknyttede databaser ble ikke funnet eller hadde feil%s",
     "Teksten kunne ikke oppdateres. Som regel mangler databasen, eller den er flyttet.",
     "Kontroller databasenavnene under \"Fil | Tilknyttede databaser\". Er databasen flyttet, "
     "kan du endre tilknytningen med knappen \"Erstatt\"."},
    {64, "Metafilen kunne ikke eksporteres.", "Årsaken er:\r\n%s",
     "Velg et mindre utsnitt av tavlen, eller lagre filen på en annen disk eller i en annen "
     "mappe."},
    {65, "SVG-filen kunne ikke eksporteres.", "Årsaken er:\r\n%s",
     "Velg et mindre utsnitt av tavlen, eller lagre filen på en annen disk eller i en annen "
     "mappe."},
    {66, "De valgte sidene er %s sider.\r\nVil du virkelig %s alle sammen?",
     "Så mange sider tar lang tid og krever mye minne og diskplass. Et så stort utvalg kommer som "
     "regel av et element langt unna resten av tavlen, eller av en skadet tavlefil.",
     "Klikk på \"Ja\" for å fortsette med alle sidene, eller på \"Nei\" for å stoppe; velg "
     "deretter færre sider med \"Select pages\", eller flytt eller slett elementet som ligger "
     "langt unna."},
    {67, "Ikke nok minne til å %s.",
     "Kinsheet gikk tom for minne under forsøket på å %s. Operasjonen ble stoppet; den åpne "
     "tavlen er som før.",
     "Lukk andre programmer og prøv igjen, eller arbeid med en mindre tavle, fil eller et mindre "
     "utvalg av sider."},
    {68, "Det er ikke nok plass på disken til GEDCOM-importen.",
     "Arbeidsdatabasen i %s fylte disken etter at %s var skrevet. Hele importen trenger omtrent "
     "%s. Ingenting fra denne importen ble beholdt, og plassen den tok, er gitt tilbake.",
     "Frigjør minst %s på disken med %s, eller importer en mindre GEDCOM-fil."},
};

// Slot numbers have gaps here too, for example from 25 to 30, so a row's position says nothing
// about its slot. Spaces at the ends of a text belong to it, because such texts are fragments:
// slot 20, a drive name and slot 21 give "Stasjon A: er ikke klar", and "Angre " followed by
// "flytt" reads "Angre flytt". An & marks the access key, which is why some words appear with and
// without it. Names inside <> are field names and stay untranslated, while words around them, such
// as "døpt", are translated. In slot 156 the | signs separate each label from its file pattern.
const UiSlotText kUiTexts[] = {
    {1, "Informasjon"},
    {2, "Bekreft"},
    {3, "Advarsel"},
    {4, "FEIL"},
    {5, "Klikk på Hjelp-knappen ovenfor for å få mer informasjon."},
    {6, "<mellomrom>"},
    {7, "Eksempler: "},
    {8, "Fjern"},
    {9, "Vanlig linjetype"},
    {10, "Linjetype for ekteskap"},
    {11, "Linjetype for sannsynlig forbindelse"},
    {12, "Linjetype for rammer"},
    {13, "Gi importprofilen nytt navn"},
    {14, "Skriv inn et nytt navn på profilen"},
    {15, "Lagre importprofil"},
    {16, "Skriv inn et navn på denne profilen"},
    {17, "Dato"},
    {18, "Om"},
    {19, "&Om"},
    {20, "Stasjon "},
    {21, " er ikke klar"},
    {22, "Prøv igjen"},
    {23, "Zoom:"},
    {24, " Rotasjon:"},
    {25, " Valgt:"},
    {30, "Sidebredde "},
    {31, "Sidehøyde "},
    {32, "er mindre enn minimum for denne skriveren"},
    {33, "er større enn maksimum for denne skriveren"},
    {34, "Skriveren \"%s\" godtar ikke denne papirstørrelsen."},
    {35, "Fortsette?"},
    {36, "Sideoppsett"},
    {37, " marg er mindre enn papirets område som ikke kan skrives på ("},
    {38, "Topp"},
    {39, "Bunn"},
    {40, "Venstre"},
    {41, "Høyre"},
    {42,
     "Bunnteksten ligger utenfor papirets nederste område som ikke kan skrives på (%s) og "
     "bunnmargen (%s)."},
    {43, "&Venstre"},
    {44, "&Topp"},
    {45, "%s fra %s"},
    {46, "etterkommertavle"},
    {47, "anetavle"},
    {48, "anesirkel"},
    {49, "Importer "},
    {50, "RIN"},
    {51, "Etternavn"},
    {52, "Fornavn"},
    {53, "Fødselsdato"},
    {54, "Fødested"},
    {56, "Angre "},
    {57, "&Angre "},
    {60, "slipp fil"},
    {61, "roter"},
    {62, "størrelse"},
    {63, "legg til"},
    {64, "flytt"},
    {65, "mønster"},
    {66, "juster"},
    {67, "slett"},
    {68, "grupper"},
    {69, "del opp gruppe"},
    {70, "skrift"},
    {71, "rediger"},
    {72, "lim inn"},
    {73, "tekstbryting"},
    {74, "tekstjustering"},
    {75, "formater"},
    {76, "oppdater"},
    {77, "importer bilde"},
    {78, "stil"},
    {79, "farge"},
    {80, "import"},
    {81, "databasekobling"},
    {82, "skaler"},
    {83, "roter tekst"},
    {85, "linjefarge"},
    {86, "fyllfarge"},
    {87, "&Gjenta "},
    {88, "Gjør om "},
    {89, "&Gjør om "},
    {90, "Farger for merket område"},
    {91, "Standardfarger"},
    {92, "(uten navn)"},
    {93, "Eksporterer metafil"},
    {94, "skrive ut"},
    {95, "eksportere"},
    {96, "Sidevalg"},
    {97, "Eksporterer PDF-fil"},
    {98, "Skriver ut tavle"},
    {99, "Bygger %s"},
    {100, "Eksporterer bitmap-bilde"},
    {101, "Tekstrotasjon (standard)"},
    {102, "Tekstrotasjon"},
    {103, "Standard linjetype"},
    {104, "Linjetype for merket område"},
    {109, "(privat)"},
    {110, "Kildefil: "},
    {111, "Dato: "},
    {112, "Personer: "},
    {113, "Familier: "},
    {114, "Generasjoner: "},
    {115, "Duplikat"},
    {116, "Vil du endre rutenettets loddrette avstand slik at den passer til importskriftene?"},
    {117, "Ikke spør meg om dette igjen. Tilpass alltid rutenettavstanden."},
    {118, "(Bilde)"},
    {119,
     "Denne GEDCOM-filen bruker tegnsettet %s. Spesialtegn utenfor Windows ANSI-tegnsettet "
     "går tapt."},
    {120, "Leser inn GEDCOM-fil "},
    {121, "Importer GEDCOM-fil"},
    {122, " linjer lest"},
    {123, " merker behandlet"},
    {124, " feil funnet"},
    {125, " poster"},
    {126, "Behandler kryssreferanser: gjennomgang %s av 2"},
    {127, "Oppdaterer beskrivelser"},
    {128, "Kontrollerer sammenhenger"},
    {130, "Denne tavlen er laget"},
    {131, "med Kinsheet versjon %s"},
    {132, "<GivenName> <Surname>"},
    {133, "<GivenName> <Surname>"},
    {134, "f. <BirthD> <'LocationBirth>"},
    {135, "døpt <ChrisD> <'LocationChris>"},
    {136, "d. <DeathD> <'LocationDeath>"},
    {137, "gravl. <BuriedD> <'LocationBuried>"},
    {138, "g. <MarD> <'LocationMar>"},
    {139, "g."},
    {140, "Side"},
    {142, "koble sammen"},
    {143, "koble fra"},
    {144, "(Forrige import)"},
    {145, "<'EventType>: <Desc><Description> <EventD> <'LocationEvent>"},
    {146, "<Address1>"},
    {147, "<Address2>"},
    {148, "<ZipCode> <City>"},
    {149, "<State> <Country>"},
    {150, "RIN"},
    {151, "Farens navn"},
    {152, "Morens navn"},
    {153, "Vielsesdato"},
    {154, "Vielsessted"},
    {155, "Importer Legacy-slektsdatabase"},
    {156, "Legacy-slektsdatabaser (*.fdb)|*.fdb|Alle filer (*.*)|*.*"},
    {157, "Medgått tid"},
    {158, "Handling"},
    {159, "rektangel"},
    {160, "avrundet rektangel"},
    {161, "ellipse"},
    {162, "ukjent figur"},
    {163, "linje"},
    {164, "gruppe"},
    {165, "bilde"},
    {166, "buet linje"},
    {167, "ukjent elementtype"},
    {168, "flere elementer"},
    {169, "Tavlenavn mangler"},
    {170, "Skriv inn filnavnet for denne tavlen"},
    {171, "Kopierer bildefiler"},
    {172, "Oppdaterer tekst"},
    {173, "Kinsheet-tavle"},
    {180, "Alle filene i mappen \"%s\" blir nå slettet."},
    {181, "Ikke advar meg om dette igjen."},
    {182, "Velg person"},
    {183, "Person"},
    {184, "Velg familie"},
    {185, "Familie"},
    {186, "Velg hendelse"},
    {187, "Hendelse"},
    {188, "Person-&RIN"},
    {189, "Familie-&RIN"},
    {190, "Hendelses-&RIN"},
    {191, "Navn"},
    {192, "Barnets navn"},
    {193, "Persondata"},
    {194, "Vielsesdata"},
    {195, "Ekteskapstegn"},
    {196, "Hendelser"},
    {197, "Uventet \"<\" funnet i \"%s\""},
    {198, "Ukjent felt \"<%s>\""},
    {199, "Uventet \">\" funnet i \"%s\""},
    {202, "personens ekteskap"},
    {203, "ekteskapets barn"},
    {204, "Hent loddrett avstand fra merket område (%s)"},
    {205, "Ingen sider er valgt"},
    {206, "Sidene %s,%s til %s,%s er valgt"},
    {207, "Innlastet profil: %s"},
};

// The values are matched to members by position, so the order within each list carries the
// meaning: months run from January, and weekdays start with Sunday, which puts "Søndag" at index 0
// and "Lørdag" at index 6. Message slot 44 quotes OMK and FØR as additions that an exact date may
// not have, so a change to either abbreviation here has to be repeated in that text.
const LanguageDateWords kDates = {
    {"OMK", "ETT", "FØR", "CIR"},
    {"Januar", "Februar", "Mars", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
     "November", "Desember"},
    {"Søndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag"},
    5003611, // 3 March 1700
    5003598, // 18 February 1700
};

} // namespace

// The tables above have internal linkage, so other source files reach them through this object. It
// holds the address of the date words rather than a copy, which stays valid because the tables
// have static storage duration. std::size takes the counts from the arrays themselves, so adding
// or removing a row needs no change here. A count is the number of rows, not the highest slot: the
// messages have 62 rows but run up to slot 68, and the short texts have 185 rows but run up to
// 207. A slot number therefore must not be used as an index or checked against the count.
const LanguageTableData kNorwegianTables
    = {kMessages, int(std::size(kMessages)), kUiTexts, int(std::size(kUiTexts)), &kDates};

} // namespace kinsheet
