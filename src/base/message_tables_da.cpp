// Danish texts of the message boxes and of the run-time words and phrases, with the date words
// and the abbreviations of Danish church books.
#include "message_tables.h"

#include <iterator>

namespace kinsheet {

namespace {

// Supplies the Danish wording as constant data, with no logic of its own. The message, interface
// and date tables sit in the anonymous namespace, and one record at the end ties them together
// with their row counts. BuiltInTables returns that record for LangDanish, and LoadMessageTables
// copies its rows into the run-time arrays by slot number. Slot numbers and the order of
// placeholders are therefore a contract with the code that asks for the texts, while the wording
// around them can change freely.
const MessageSlotText kMessages[] = {
    {0, "Du skal først vælge de sider, du vil %s.",
     "Før du kan udskrive en tavle eller lave en PDF-fil af den, skal du fortælle Kinsheet, "
     "hvilke sider der skal udskrives eller eksporteres, så programmet ikke laver tomme eller "
     "uønskede sider.",
     "Slå visning af sideskift til, og træk sidevalgsværktøjet hen over de sider, du ønsker."},
    {1, "Der opstod et problem ved kopiering til udklipsholderen.",
     "Denne fejl er meget sjælden. Måske er der ikke nok ledig hukommelse til at kopiere til "
     "udklipsholderen.",
     "Luk alle andre programmer for at frigøre hukommelse."},
    {2, "Den aktuelle Kinsheet-tavle er ændret.\r\nVil du gemme den?",
     "Der er foretaget ændringer i den aktuelle tavle. Det kan være ændringer eller tilføjelser "
     "til tavlens elementer eller ændringer af andre indstillinger, som Kinsheet gemmer i "
     "tavlefilen, fx sidestørrelse og valgte sider.",
     "Klik på \"Ja\" for at gemme tavlen, på \"Nej\" for at kassere ændringerne eller på "
     "\"Annuller\" for at afbryde handlingen."},
    {3,
     "GEDCOM-filen %s er allerede åbnet.\r\nVil du bruge den udgave, der allerede er i "
     "hukommelsen?",
     "Når Kinsheet importerer en GEDCOM-fil, gemmes data i en midlertidig database. Data bliver "
     "i databasen, også efter importen er færdig.\r\nHvis GEDCOM-filen ikke er ændret, kan du "
     "spare tid ved at bruge de data, der allerede er i databasen.",
     "Klik på \"Ja\" for at bruge de nuværende data eller på \"Nej\" for at indlæse GEDCOM-filen "
     "igen."},
    {4, "Denne database ser ikke ud til at stamme fra Fernhollow Pro V2.", "", ""},
    {5, "' %s ' blev ikke fundet.",
     "Den søgte tekst findes ikke i denne tavle, eller alle forekomster af teksten er allerede "
     "fundet.",
     "Prøv at søge efter en anden tekst."},
    {6, "Bitmappen kunne ikke eksporteres.",
     "Årsagen er:\r\n%s\r\nMåske dækker de valgte elementer et for stort område.",
     "Vælg et mindre udsnit af tavlen, eller eksporter i stedet en metafil eller en PDF-fil."},
    {7, "Mappen %s kunne ikke oprettes",
     "Kinsheet kunne ikke oprette den valgte mappe. Måske er mappenavnet ugyldigt, eller disken "
     "er fuld.",
     ""},
    {8, "Mappen %s kunne ikke tømmes\r\nVil du fortsætte?",
     "Kinsheet kunne ikke slette indholdet af mappen. Som regel skyldes det, at en eller flere "
     "filer i mappen er skrivebeskyttede eller i brug.",
     "Se indholdet af mappen i filhåndteringen. Højreklik på filerne for at se deres egenskaber, "
     "og fjern skrivebeskyttelsen, hvor det er nødvendigt. Luk også de programmer, der kan bruge "
     "filerne."},
    {9, "Denne tavle er for stor til at blive importeret.", "",
     "Prøv at importere tavlen i to dele, og begræns antallet af generationer i hver del."},
    {10, "Papirnavnet må ikke indeholde \"*\".", "", ""},
    {11, "Papirnavnet findes allerede.", "", ""},
    {12, "Dette felt skal indeholde et positivt tal.",
     "Et af felterne i denne formular accepterer ikke negative tal. Når du klikker på \"OK\", "
     "fremhæves det pågældende felt.",
     "Skriv et positivt tal i feltet."},
    {13, "Fejl ved åbning af Fernhollow Pro-databasen i %s", "", ""},
    {14, "Ugyldigt RIN-nummer.", "", ""},
    {15, "Fejl i GEDCOM-grammatikfilen.",
     "Der opstod et problem ved læsning af GEDCOM-grammatikfilen %s\r\nGrammatikfilen beskriver "
     "GEDCOM-formatet og ændres aldrig. Den mest sandsynlige årsag er, at filen mangler eller er "
     "beskadiget.",
     "Slet grammatikfilen nævnt ovenfor, og geninstaller Kinsheet."},
    {16, "Filen kunne ikke gemmes.\r\n%s",
     "Den aktuelle tavle kunne ikke gemmes som %s af den grund, der er nævnt ovenfor.",
     "Frigør plads på disken, eller gem på en anden disk eller i en anden mappe."},
    {17, "Drevfejl: %s",
     "Mapperne og filerne på dette drev kan ikke vises af den grund, der er nævnt ovenfor. Som "
     "regel er der intet medie i et flytbart drev, fx ingen diskette i diskettedrevet.",
     "Indsæt det rette medie, eller gør drevet klar, og klik på \"Prøv igen\"."},
    {19, "Filen kunne ikke åbnes.\r\n%s",
     "Kinsheet-tavlefilen %s kunne ikke åbnes af den grund, der er nævnt ovenfor. Filen kan være "
     "beskadiget, eller den er slet ikke en Kinsheet-tavlefil.",
     "Du må måske bruge en sikkerhedskopi af tavlefilen."},
    {20, "Ikke en gyldig Kinsheet-fil.",
     "Filen %s er ikke en Kinsheet-tavlefil og indeholder ingen Kinsheet-data. Hver tavlefil "
     "begynder med et hoved, der viser, at den er en tavle. Denne fil har ikke et sådant hoved.",
     "Filen kan ikke åbnes. Vælg en anden fil."},
    {21, "Dette er en Kinsheet V1-fil, og den kan ikke åbnes.",
     "Kinsheet-tavlefilen %s er lavet med Kinsheet V1 og skal konverteres, før den kan bruges i "
     "denne version af Kinsheet.",
     ""},
    {24, "Denne fil er lavet på en pc med en anden skærmopløsning.",
     "Skærmopløsningen, der blev brugt til at lave denne Kinsheet-tavle, var %s, hvilket ikke er "
     "det samme som opløsningen på denne computer. Derfor vises tavlen måske ikke korrekt.",
     "Du kan ændre systemets skærmindstillinger (skriftstørrelse eller skalering), så de svarer "
     "til tavlefilens."},
    {25,
     "Kinsheet forsøger at ændre strukturen i en af databasens tabeller, men der er ikke nok "
     "ledig plads på drev %s til det.",
     "", ""},
    {26, "Databasen kunne ikke genopbygges.", "", ""},
    {27, "Dette felt skal indeholde et positivt heltal.", "", ""},
    {29, "Sidebredden skal være mindre end %s",
     "Kinsheet kan kun håndtere sidestørrelser op til værdien ovenfor. Overvej at fordele tavlen "
     "på flere sider.",
     "Angiv en sidestørrelse, der er mindre end den viste."},
    {30, "Sidehøjden skal være mindre end %s",
     "Kinsheet kan kun håndtere sidestørrelser op til værdien ovenfor. Overvej at fordele tavlen "
     "på flere sider.",
     "Angiv en sidestørrelse, der er mindre end den viste."},
    {31, "Venstre og højre margen er tilsammen bredere end siden.", "",
     "Ret venstre og/eller højre margen, så de tilsammen er mindre end sidens bredde, eller gør "
     "siden bredere."},
    {32, "Top- og bundmargen er tilsammen højere end siden.", "",
     "Ret top- og/eller bundmargen, så de tilsammen er mindre end sidens højde, eller gør siden "
     "højere."},
    {33, "%s",
     "Printerdriveren melder, at sideopsætningen ikke passer til denne printer. De udskrevne "
     "sider kan blive beskåret eller placeret anderledes end i sideopsætningen.",
     "Klik på \"Ja\" for at udskrive alligevel, på \"Sideopsætning\" for at ændre "
     "sideopsætningen eller på \"Nej\" for at stoppe."},
    {34,
     "Printerens papirretning passer ikke til sideopsætningen.\r\nSkal printerens "
     "papirretning ændres automatisk?",
     "Den papirretning (stående eller liggende), du har valgt i sideopsætningen, passer ikke til "
     "papirretningen i printerdriveren.",
     "Klik på \"Ja\" for at ændre printerens papirretning, så den passer til sideopsætningen, "
     "eller på \"Nej\" for at beholde printerens papirretning."},
    {35, "Der kunne ikke udskrives på printeren \"%s\".",
     "Printeren kunne ikke gøres klar til udskrivning eller meldte en fejl under udskrivningen af "
     "tavlen: %s",
     "Kontroller, at printeren er tilsluttet og tændt, eller vælg en anden printer."},
    {36, "PDF-filen kunne ikke skrives.\r\n%s",
     "PDF-filen %s kunne ikke skrives af den grund, der er nævnt ovenfor.",
     "Frigør plads på disken, eller skriv filen på en anden disk eller i en anden mappe."},
    {39, "Ugyldigt format",
     "Indholdet af feltet \"Format for denne datatype\" er ikke korrekt. Som regel betyder det, "
     "at et feltnavn i <> er forkert. Kun feltnavne fra listen \"Tilgængelige felter for denne "
     "type\" kan bruges i formatfeltet. Tekst uden for <> er gyldig og kommer med i den "
     "importerede tavle, som den står. Feltet må ikke være tomt.",
     "Ret indholdet af formatfeltet, eller slet alt i feltet, og klik på \"Standard\" for at "
     "nulstille formatet for denne datatype."},
    {40, "Feltet kan ikke tilføjes.", "", ""},
    {41, "Dataene i dette felt kan ikke konverteres til den nye type.", "", ""},
    {42, "Skilletegnet må ikke være tomt.",
     "Der skal være et skilletegn i datoer. Et mellemrum kan bruges.",
     "Skriv et tegn i feltet \"Skilletegn\"."},
    {44, "Denne dato skal være nøjagtig",
     "Tilføjelser som OMK eller FØR er ikke tilladt i datoerne for indførelsen af den "
     "gregorianske kalender. Der skal også angives en bestemt dag, så \"Jan 1700\" er ikke "
     "gyldig.",
     "Når du klikker på \"OK\", fremhæves den ugyldige dato. Skriv en gyldig dato i formatet "
     "DD MMM ÅÅÅÅ"},
    {45, "Sidste julianske dato skal ligge før første gregorianske dato",
     "Du har lagt den sidste julianske dato efter den første gregorianske dato, hvilket er "
     "umuligt.",
     "Angiv de rigtige datoer for indførelsen af den gregorianske kalender"},
    {46, "Første gregorianske dato må højst ligge 20 dage efter sidste julianske dato",
     "Du har lavet et for stort spring mellem slutningen af den julianske og begyndelsen af den "
     "gregorianske kalender. Springet må højst være 20 dage.",
     "Angiv de rigtige datoer for indførelsen af den gregorianske kalender"},
    {47, "Profilnavnet er det samme som det gamle.",
     "Det gamle og det nye profilnavn må ikke være ens. Store og små bogstaver regnes for ens, "
     "dvs. b = B.",
     "Vælg et andet profilnavn."},
    {48, "Filen %s findes allerede og kunne ikke overskrives.",
     "Filen kunne ikke fjernes og erstattes. Måske er den skrivebeskyttet, eller et andet "
     "program bruger den.",
     "Højreklik på filen i filhåndteringen, og vælg \"Egenskaber\" for at se, om den er "
     "skrivebeskyttet. Luk alle andre programmer, der kører."},
    {49, "Filen %s findes ikke.",
     "Denne fejl burde ikke kunne opstå. Der må være sket noget meget mærkeligt.",
     "Kontakt venligst Kinsheet-support."},
    {50, "Er du sikker på, at du vil slette profilen %s ?",
     "Du er ved at slette denne importprofil, og det kan ikke fortrydes.",
     "Klik på \"Ja\", hvis du er sikker på, at du vil slette profilfilen."},
    {51, "Filen \"%s\" findes allerede. Vil du overskrive den?",
     "Der findes allerede en fil med samme navn på disken. Hvis du overskriver filen, mister du "
     "alle data i den gamle fil.",
     "Klik på \"Ja\", hvis du er sikker på, at du vil overskrive filen."},
    {52, "Filnavn mangler.", "Du har ikke angivet et filnavn til den nye PDF-fil.",
     "Skriv et filnavn."},
    {53, "Fejl ved adgang til Fernhollow Pro-databasen i %s", "", ""},
    {54, "Importformatet er i øjeblikket ugyldigt for denne tabel.\r\n%s\r\nAccepter alligevel?",
     "Hvis du accepterer dette format, bliver det tilhørende tekstelement ikke opdateret ved "
     "Opdater tekst.",
     "Ret importformatet, eller klik på \"Ja\" for at acceptere det alligevel."},
    {55, "\"%s\" er ikke et gyldigt profilnavn.",
     "Profilnavne må ikke indeholde nogen af disse tegn:\r\n\\ / : . * ? \" < > |",
     "Prøv et andet profilnavn uden disse tegn."},
    {56, "Profilnavn mangler.", "Du skal angive et profilnavn.", "Skriv et profilnavn."},
    {57, "Nye standardindstillinger for filer er gemt.", "", ""},
    {58, "%s er ikke en gyldig Legacy-slægtsfil.",
     "Legacy-databasefilen indeholder ikke de rigtige tabeller. Filen er måske ikke en "
     "Legacy-fil, selv om den har endelsen .fdb.",
     "Prøv \"Filer | Filvedligeholdelse | Kontroller/reparer\" i Legacy."},
    {59, "Billedfilen \"%s\" kunne ikke importeres.",
     "Kinsheet kunne ikke læse billedet fra billedfilen.\r\n\r\nMåske er billedfilen "
     "beskadiget, eller billedet er for stort.",
     "Prøv en anden billedfil, eller gør billedet mindre."},
    {60,
     "Kinsheet har fundet et problem i denne Legacy-slægtsfil og kan ikke fuldføre "
     "importen.",
     "Mindst én post i listen %s har et ugyldigt \"Order\"-felt.",
     "Prøv \"Filer | Filvedligeholdelse | Kontroller/reparer\" i Legacy."},
    {61, "Det scannede billede kunne ikke importeres.",
     "Kinsheet kunne ikke læse billedet fra scanneren.", ""},
    {62, "%s\r\nÆndringer i dine indstillinger er ikke gemt.",
     "Kinsheet kunne ikke skrive i indstillingsfilen Kinsheet.INI af den grund, der er nævnt "
     "ovenfor.",
     "Filen Kinsheet.INI er måske skrivebeskyttet, eller du har ikke tilladelse til at bruge "
     "den. Prøv at ændre egenskaberne for filen Kinsheet.INI i din mappe til programdata."},
    {63, "Følgende tilknyttede databaser kunne ikke findes eller havde fejl%s",
     "Teksten kunne ikke opdateres. Som regel mangler databasen, eller den er flyttet.",
     "Kontroller databasenavnene under \"Filer | Tilknyttede databaser\". Er databasen flyttet, "
     "kan du ændre tilknytningen med knappen \"Erstat\"."},
    {64, "Metafilen kunne ikke eksporteres.", "Årsagen er:\r\n%s",
     "Vælg et mindre udsnit af tavlen, eller gem filen på en anden disk eller i en anden mappe."},
    {65, "SVG-filen kunne ikke eksporteres.", "Årsagen er:\r\n%s",
     "Vælg et mindre udsnit af tavlen, eller gem filen på en anden disk eller i en anden mappe."},
    {66, "De valgte sider er %s sider.\r\nVil du virkelig %s dem alle?",
     "Så mange sider tager lang tid og kræver meget hukommelse og diskplads. Et så stort udvalg "
     "skyldes som regel et element langt fra resten af tavlen eller en beskadiget tavlefil.",
     "Klik på \"Ja\" for at fortsætte med alle siderne eller på \"Nej\" for at stoppe; vælg "
     "derefter færre sider med \"Select pages\", eller flyt eller slet det element, der ligger "
     "langt væk."},
    {67, "Ikke nok hukommelse til at %s.",
     "Kinsheet løb tør for hukommelse under forsøget på at %s. Handlingen blev stoppet; den "
     "åbne tavle er som før.",
     "Luk andre programmer og prøv igen, eller arbejd med en mindre tavle, fil eller et mindre "
     "udvalg af sider."},
    {68, "Der er ikke plads nok på disken til GEDCOM-importen.",
     "Arbejdsdatabasen i %s fyldte disken, efter at %s var skrevet. Hele importen kræver omkring "
     "%s. Intet fra denne import blev gemt, og den plads, den optog, er frigivet igen.",
     "Frigør mindst %s på disken med %s, eller importér en mindre GEDCOM-fil."},
};

// Slots 132 to 139 and 145 to 149 are default field templates, which resetTemplates reads by
// number. The field names inside < and > must stay as they are, while words around them, such as
// "f." and "døbt", are translated. Spaces at the ends of fragments such as "Drev " and " er ikke
// klar" are part of the text and keep joined pieces apart. Slots 94 and 95 are infinitives, the
// form that message slots 0 and 66 need. In slot 156 the bars separate each description from its
// file pattern. Numbers without a row, such as 26 to 29, keep the text loaded earlier.
const UiSlotText kUiTexts[] = {
    {1, "Information"},
    {2, "Bekræft"},
    {3, "Advarsel"},
    {4, "FEJL"},
    {5, "Klik på knappen Hjælp ovenfor for at få flere oplysninger."},
    {6, "<mellemrum>"},
    {7, "Eksempler: "},
    {8, "Fjern"},
    {9, "Normal linjetype"},
    {10, "Linjetype for ægteskab"},
    {11, "Linjetype for sandsynlig forbindelse"},
    {12, "Linjetype for rammer"},
    {13, "Omdøb importprofil"},
    {14, "Skriv et nyt navn til profilen"},
    {15, "Gem importprofil"},
    {16, "Skriv et navn til denne profil"},
    {17, "Dato"},
    {18, "Om"},
    {19, "&Om"},
    {20, "Drev "},
    {21, " er ikke klar"},
    {22, "Prøv igen"},
    {23, "Zoom:"},
    {24, " Drejning:"},
    {25, " Valgt:"},
    {30, "Sidebredde "},
    {31, "Sidehøjde "},
    {32, "er mindre end minimum for denne printer"},
    {33, "er større end maksimum for denne printer"},
    {34, "Printeren \"%s\" accepterer ikke dette papirformat."},
    {35, "Fortsæt?"},
    {36, "Sideopsætning"},
    {37, " margen er mindre end papirets ikke-printbare område ("},
    {38, "Top"},
    {39, "Bund"},
    {40, "Venstre"},
    {41, "Højre"},
    {42,
     "Sidefoden ligger uden for papirets nederste ikke-printbare område (%s) og "
     "bundmargenen (%s)."},
    {43, "&Venstre"},
    {44, "&Top"},
    {45, "%s fra %s"},
    {46, "efterslægtstavle"},
    {47, "anetavle"},
    {48, "anecirkel"},
    {49, "Importer "},
    {50, "RIN"},
    {51, "Efternavn"},
    {52, "Fornavne"},
    {53, "Fødselsdato"},
    {54, "Fødested"},
    {56, "Fortryd "},
    {57, "&Fortryd "},
    {60, "slip fil"},
    {61, "drej"},
    {62, "størrelse"},
    {63, "tilføj"},
    {64, "flyt"},
    {65, "mønster"},
    {66, "juster"},
    {67, "slet"},
    {68, "gruppér"},
    {69, "ophæv gruppe"},
    {70, "skrifttype"},
    {71, "rediger"},
    {72, "indsæt"},
    {73, "ombryd"},
    {74, "tekstjustering"},
    {75, "formatér"},
    {76, "opdater"},
    {77, "importer billede"},
    {78, "typografi"},
    {79, "farve"},
    {80, "import"},
    {81, "databasetilknytning"},
    {82, "skalér"},
    {83, "drej tekst"},
    {85, "stregfarve"},
    {86, "fyldfarve"},
    {87, "&Gentag "},
    {88, "Annuller fortryd "},
    {89, "&Annuller fortryd "},
    {90, "Farver for markering"},
    {91, "Standardfarver"},
    {92, "(unavngivet)"},
    {93, "Eksporterer metafil"},
    {94, "udskrive"},
    {95, "eksportere"},
    {96, "Sidevalg"},
    {97, "Eksporterer PDF-fil"},
    {98, "Udskriver tavle"},
    {99, "Opbygger %s"},
    {100, "Eksporterer bitmap"},
    {101, "Tekstdrejning (standard)"},
    {102, "Tekstdrejning"},
    {103, "Standardlinjetype"},
    {104, "Linjetype for markering"},
    {109, "(privat)"},
    {110, "Kildefil: "},
    {111, "Dato: "},
    {112, "Personer: "},
    {113, "Familier: "},
    {114, "Generationer: "},
    {115, "Dublet"},
    {116, "Vil du ændre gitterets lodrette afstand, så den passer til importskrifttyperne?"},
    {117, "Spørg ikke om dette igen. Tilpas altid gitterafstanden."},
    {118, "(Billede)"},
    {119,
     "Denne GEDCOM-fil bruger tegnsættet %s. Særlige tegn uden for Windows ANSI-tegnsættet "
     "går tabt."},
    {120, "Indlæser GEDCOM-fil "},
    {121, "Importer GEDCOM-fil"},
    {122, " linjer læst"},
    {123, " mærker behandlet"},
    {124, " fejl fundet"},
    {125, " poster"},
    {126, "Behandler krydshenvisninger: gennemløb %s af 2"},
    {127, "Opdaterer beskrivelser"},
    {128, "Kontrollerer sammenhæng"},
    {130, "Denne tavle er lavet"},
    {131, "med Kinsheet version %s"},
    {132, "<GivenName> <Surname>"},
    {133, "<GivenName> <Surname>"},
    {134, "f. <BirthD> <'LocationBirth>"},
    {135, "døbt <ChrisD> <'LocationChris>"},
    {136, "d. <DeathD> <'LocationDeath>"},
    {137, "begr. <BuriedD> <'LocationBuried>"},
    {138, "g. <MarD> <'LocationMar>"},
    {139, "g."},
    {140, "Side"},
    {142, "forbind"},
    {143, "ophæv forbindelse"},
    {144, "(Forrige import)"},
    {145, "<'EventType>: <Desc><Description> <EventD> <'LocationEvent>"},
    {146, "<Address1>"},
    {147, "<Address2>"},
    {148, "<ZipCode> <City>"},
    {149, "<State> <Country>"},
    {150, "RIN"},
    {151, "Faders navn"},
    {152, "Moders navn"},
    {153, "Vielsesdato"},
    {154, "Vielsessted"},
    {155, "Importer Legacy-slægtsdatabase"},
    {156, "Legacy-slægtsdatabaser (*.fdb)|*.fdb|Alle filer (*.*)|*.*"},
    {157, "Forløbet tid"},
    {158, "Handling"},
    {159, "rektangel"},
    {160, "afrundet rektangel"},
    {161, "ellipse"},
    {162, "ukendt figur"},
    {163, "linje"},
    {164, "gruppe"},
    {165, "billede"},
    {166, "buet linje"},
    {167, "ukendt elementtype"},
    {168, "flere elementer"},
    {169, "Tavlenavn mangler"},
    {170, "Skriv filnavnet til denne tavle"},
    {171, "Kopierer billedfiler"},
    {172, "Opdaterer tekst"},
    {173, "Kinsheet-tavle"},
    {180, "Alle filer i mappen \"%s\" bliver nu slettet."},
    {181, "Advar mig ikke om dette igen."},
    {182, "Vælg person"},
    {183, "Person"},
    {184, "Vælg familie"},
    {185, "Familie"},
    {186, "Vælg begivenhed"},
    {187, "Begivenhed"},
    {188, "Person-&RIN"},
    {189, "Familie-&RIN"},
    {190, "Begivenheds-&RIN"},
    {191, "Navn"},
    {192, "Barnets navn"},
    {193, "Persondata"},
    {194, "Vielsesdata"},
    {195, "Ægteskabstegn"},
    {196, "Begivenheder"},
    {197, "Uventet \"<\" fundet i \"%s\""},
    {198, "Ukendt felt \"<%s>\""},
    {199, "Uventet \">\" fundet i \"%s\""},
    {202, "personens ægteskaber"},
    {203, "ægteskabets børn"},
    {204, "Hent lodret afstand fra markeringen (%s)"},
    {205, "Ingen sider valgt"},
    {206, "Siderne %s,%s til %s,%s er valgt"},
    {207, "Indlæst profil: %s"},
};

// The entries are positional, so a changed order still compiles but gives words the wrong meaning.
// The qualifiers stand for about, after, before and estimated, which puts "FØR" at index 2. The
// names start at index 0 here but at 1 in the loaded tables: "Marts", index 2, becomes month 3,
// and "Søndag", index 0, becomes day 1. Message slot 44 quotes "OMK" and "FØR" to the user, so a
// change to those words belongs there too. The two day numbers at the end are copied unchanged,
// the first Gregorian day before the last Julian one.
const LanguageDateWords kDates = {
    {"OMK", "EFT", "FØR", "EST"},
    {"Januar", "Februar", "Marts", "April", "Maj", "Juni", "Juli", "August", "September", "Oktober",
     "November", "December"},
    {"Søndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag"},
    5003611, // 3 March 1700
    5003598, // 18 February 1700
};

} // namespace

// The row counts are taken from the arrays, so a row can be added or removed above without
// touching this line. The record holds pointers and not copies, which is sound because the arrays
// have static storage and last as long as the program. Its name must match the extern declaration
// in the header; that declaration also gives the constant external linkage, which a const at
// namespace scope would otherwise lack, so that BuiltInTables can take its address. The order is
// messages, their count, interface texts, their count, then dates.
const LanguageTableData kDanishTables
    = {kMessages, int(std::size(kMessages)), kUiTexts, int(std::size(kUiTexts)), &kDates};

} // namespace kinsheet
