// Swedish texts of the message boxes and of the run-time words and phrases, with the date words
// and the abbreviations of Swedish parish registers.
#include "message_tables.h"

#include <iterator>

namespace kinsheet {

namespace {

// Each row holds a slot number, the message, a longer explanation and advice to the user. The
// number, not the position, tells rows apart: 18, 22, 23, 28, 37, 38 and 43 are absent, so slot 19
// stands at index 18 and slot 68 at index 61. An empty string keeps a column's place; without the
// one in slot 9 its advice would become the explanation. A %s carries no index, so the Swedish
// wording has to keep the order of the values: slot 66 takes a page count and then a verb, slot 68
// three values in its explanation and two in its advice.
const MessageSlotText kMessages[] = {
    {0, "Du måste först markera de sidor du vill %s.",
     "Innan du kan skriva ut en tavla eller göra en PDF-fil av den måste du tala om för Kinsheet "
     "vilka sidor som ska skrivas ut eller exporteras, så att programmet inte gör tomma eller "
     "oönskade sidor.",
     "Slå på visning av sidbrytningar och dra sidvalsverktyget över de sidor du vill ha."},
    {1, "Det uppstod ett problem vid kopiering till Urklipp.",
     "Det här felet är mycket ovanligt. Kanske finns det inte tillräckligt med ledigt minne för "
     "att kopiera till Urklipp.",
     "Stäng alla andra program för att frigöra minne."},
    {2, "Den aktuella Kinsheet-tavlan har ändrats.\r\nVill du spara den?",
     "Den aktuella tavlan har ändrats. Det kan vara ändringar eller tillägg i tavlans element "
     "eller ändringar av andra inställningar som Kinsheet sparar i tavlans fil, t.ex. sidstorlek "
     "och markerade sidor.",
     "Klicka på \"Ja\" för att spara tavlan, på \"Nej\" för att kasta ändringarna eller på "
     "\"Avbryt\" för att avbryta åtgärden."},
    {3,
     "GEDCOM-filen %s är redan öppnad.\r\nVill du använda den version som redan finns i "
     "minnet?",
     "När Kinsheet importerar en GEDCOM-fil sparas uppgifterna i en tillfällig databas. "
     "Uppgifterna ligger kvar i databasen även när importen är klar.\r\nOm GEDCOM-filen inte har "
     "ändrats kan du spara tid genom att använda uppgifterna som redan finns i databasen.",
     "Klicka på \"Ja\" för att använda de nuvarande uppgifterna eller på \"Nej\" för att läsa in "
     "GEDCOM-filen på nytt."},
    {4, "Den här databasen verkar inte komma från Fernhollow Pro V2.", "", ""},
    {5, "' %s ' hittades inte.",
     "Texten du sökte efter finns inte i den här tavlan, eller så har alla förekomster av texten "
     "redan hittats.",
     "Försök söka efter en annan text."},
    {6, "Bitmappen kunde inte exporteras.",
     "Orsaken är:\r\n%s\r\nKanske täcker de markerade elementen ett för stort område.",
     "Markera en mindre del av tavlan eller exportera i stället en metafil eller en PDF-fil."},
    {7, "Mappen %s kunde inte skapas",
     "Kinsheet kunde inte skapa mappen du valde. Kanske är mappnamnet ogiltigt eller disken "
     "full.",
     ""},
    {8, "Mappen %s kunde inte tömmas\r\nVill du fortsätta?",
     "Kinsheet kunde inte ta bort innehållet i mappen. Oftast beror det på att en eller flera "
     "filer i mappen är skrivskyddade eller används.",
     "Titta på mappens innehåll i filhanteraren. Högerklicka på filerna för att se deras "
     "egenskaper och ta bort skrivskyddet där det behövs. Stäng också program som kan använda "
     "filerna."},
    {9, "Den här tavlan är för stor för att importeras.", "",
     "Försök importera tavlan i två delar och begränsa antalet generationer i varje del."},
    {10, "Pappersnamnet får inte innehålla \"*\".", "", ""},
    {11, "Pappersnamnet finns redan.", "", ""},
    {12, "Fältet måste innehålla ett positivt tal.",
     "Ett av fälten i formuläret tar inte emot negativa tal. När du klickar på \"OK\" markeras "
     "fältet det gäller.",
     "Skriv ett positivt tal i fältet."},
    {13, "Fel vid öppning av Fernhollow Pro-databasen i %s", "", ""},
    {14, "Ogiltigt RIN-nummer.", "", ""},
    {15, "Fel i GEDCOM-grammatikfilen.",
     "Det uppstod ett problem vid läsning av GEDCOM-grammatikfilen %s\r\nGrammatikfilen "
     "beskriver GEDCOM-formatet och ändras aldrig. Troligast saknas filen eller är skadad.",
     "Ta bort grammatikfilen som nämns ovan och installera om Kinsheet."},
    {16, "Filen kunde inte sparas.\r\n%s",
     "Den aktuella tavlan kunde inte sparas som %s av det skäl som anges ovan.",
     "Frigör utrymme på disken eller spara på en annan disk eller i en annan mapp."},
    {17, "Enhetsfel: %s",
     "Mapparna och filerna på den här enheten kan inte visas av det skäl som anges ovan. Oftast "
     "finns det inget medium i en flyttbar enhet, t.ex. ingen diskett i diskettenheten.",
     "Sätt i rätt medium eller gör enheten klar och klicka på \"Försök igen\"."},
    {19, "Filen kunde inte öppnas.\r\n%s",
     "Kinsheet-filen %s kunde inte öppnas av det skäl som anges ovan. Filen kan vara skadad "
     "eller inte alls vara en Kinsheet-tavla.",
     "Du kan behöva använda en säkerhetskopia av tavlans fil."},
    {20, "Inte en giltig Kinsheet-fil.",
     "Filen %s är inte en Kinsheet-tavla och innehåller inga Kinsheet-uppgifter. Varje tavelfil "
     "börjar med ett huvud som visar att den är en tavla. Den här filen har inget sådant huvud.",
     "Filen kan inte öppnas. Välj en annan fil."},
    {21, "Det här är en Kinsheet V1-fil och den kan inte öppnas.",
     "Kinsheet-filen %s är skapad med Kinsheet V1 och måste konverteras innan den kan användas i "
     "den här versionen av Kinsheet.",
     ""},
    {24, "Den här filen är skapad på en dator med en annan skärmupplösning.",
     "Skärmupplösningen som användes när den här Kinsheet-tavlan skapades var %s, vilket inte är "
     "samma som upplösningen på den här datorn. Därför kanske tavlan inte visas rätt.",
     "Du kan ändra systemets skärminställningar (teckenstorlek eller skalning) så att de stämmer "
     "med tavlans."},
    {25,
     "Kinsheet försöker ändra strukturen i en av databasens tabeller, men det finns inte "
     "tillräckligt med ledigt utrymme på enhet %s för det.",
     "", ""},
    {26, "Databasen kunde inte byggas om.", "", ""},
    {27, "Fältet måste innehålla ett positivt heltal.", "", ""},
    {29, "Sidbredden måste vara mindre än %s",
     "Kinsheet kan bara hantera sidstorlekar upp till värdet ovan. Överväg att dela upp tavlan på "
     "fler sidor.",
     "Ange en sidstorlek som är mindre än den som visas."},
    {30, "Sidhöjden måste vara mindre än %s",
     "Kinsheet kan bara hantera sidstorlekar upp till värdet ovan. Överväg att dela upp tavlan på "
     "fler sidor.",
     "Ange en sidstorlek som är mindre än den som visas."},
    {31, "Vänster och höger marginal är tillsammans bredare än sidan.", "",
     "Ändra vänster och/eller höger marginal så att de tillsammans är mindre än sidans bredd, "
     "eller gör sidan bredare."},
    {32, "Över- och nedermarginalen är tillsammans högre än sidan.", "",
     "Ändra över- och/eller nedermarginalen så att de tillsammans är mindre än sidans höjd, eller "
     "gör sidan högre."},
    {33, "%s",
     "Skrivardrivrutinen meddelar att sidinställningen inte passar den här skrivaren. De utskrivna "
     "sidorna kan bli beskurna eller hamna på annat sätt än i sidinställningen.",
     "Klicka på \"Ja\" för att skriva ut ändå, på \"Utskriftsformat\" för att ändra "
     "sidinställningen eller på \"Nej\" för att avbryta."},
    {34,
     "Skrivarens orientering stämmer inte med sidinställningen.\r\nVill du ändra skrivarens "
     "orientering automatiskt?",
     "Den orientering (stående eller liggande) som du valt i sidinställningen stämmer inte med "
     "orienteringen i skrivardrivrutinen.",
     "Klicka på \"Ja\" för att ändra skrivarens orientering så att den passar sidinställningen "
     "eller på \"Nej\" för att behålla skrivarens orientering."},
    {35, "Det gick inte att skriva ut på skrivaren \"%s\".",
     "Skrivaren kunde inte förberedas för utskrift eller rapporterade ett fel när tavlan skrevs "
     "ut: %s",
     "Kontrollera att skrivaren är ansluten och påslagen, eller välj en annan skrivare."},
    {36, "PDF-filen kunde inte skrivas.\r\n%s",
     "PDF-filen %s kunde inte skrivas av det skäl som anges ovan.",
     "Frigör utrymme på disken eller skriv filen till en annan disk eller mapp."},
    {39, "Ogiltigt format",
     "Innehållet i rutan \"Format för den här datatypen\" är inte korrekt. Oftast betyder det att "
     "ett fältnamn inom <> är fel. Bara fältnamn från listan \"Tillgängliga fält för den här "
     "typen\" kan användas i formatrutan. Text utanför <> är giltig och kommer med i den "
     "importerade tavlan som den står. Rutan får inte vara tom.",
     "Rätta innehållet i formatrutan, eller ta bort allt i rutan och klicka på \"Standard\" för "
     "att återställa formatet för den här datatypen."},
    {40, "Fältet kan inte läggas till.", "", ""},
    {41, "Uppgifterna i fältet kan inte konverteras till den nya typen.", "", ""},
    {42, "Avgränsaren får inte vara tom.",
     "Datum måste ha ett avgränsningstecken. Ett mellanslag går bra.",
     "Skriv ett tecken i rutan \"Avgränsare\"."},
    {44, "Datumet måste vara exakt",
     "Tillägg som OMK eller FÖR är inte tillåtna i datumen för övergången till den gregorianska "
     "kalendern. Du måste också ange en bestämd dag, så \"Feb 1753\" är inte giltigt.",
     "När du klickar på \"OK\" markeras det ogiltiga datumet. Skriv ett giltigt datum i formatet "
     "DD MMM ÅÅÅÅ"},
    {45, "Sista julianska datum måste ligga före första gregorianska datum",
     "Du har lagt det sista julianska datumet efter det första gregorianska, vilket är omöjligt.",
     "Ange rätt datum för övergången till den gregorianska kalendern"},
    {46, "Första gregorianska datum får ligga högst 20 dagar efter sista julianska datum",
     "Du har gjort för stort glapp mellan slutet av den julianska och början av den "
     "gregorianska kalendern. Glappet får vara högst 20 dagar.",
     "Ange rätt datum för övergången till den gregorianska kalendern"},
    {47, "Profilnamnet är detsamma som det gamla.",
     "Det gamla och det nya profilnamnet får inte vara lika. Stora och små bokstäver räknas som "
     "lika, dvs. b = B.",
     "Välj ett annat profilnamn."},
    {48, "Filen %s finns redan och kunde inte skrivas över.",
     "Filen kunde inte tas bort och ersättas. Kanske är den skrivskyddad eller används av ett "
     "annat program.",
     "Högerklicka på filen i filhanteraren och välj \"Egenskaper\" för att se om den är "
     "skrivskyddad. Stäng alla andra program som körs."},
    {49, "Filen %s finns inte.",
     "Det här felet ska nästan inte kunna inträffa. Något mycket konstigt måste ha hänt.",
     "Kontakta Kinsheets support."},
    {50, "Är du säker på att du vill ta bort profilen %s ?",
     "Du håller på att ta bort den här importprofilen, och det går inte att ångra.",
     "Klicka på \"Ja\" om du är säker på att du vill ta bort profilfilen."},
    {51, "Filen \"%s\" finns redan. Vill du skriva över den?",
     "Det finns redan en fil med samma namn på disken. Om du skriver över filen förlorar du alla "
     "uppgifter i den gamla filen.",
     "Klicka på \"Ja\" om du är säker på att du vill skriva över filen."},
    {52, "Filnamn saknas.", "Du har inte angett något filnamn för den nya PDF-filen.",
     "Skriv ett filnamn."},
    {53, "Fel vid åtkomst till Fernhollow Pro-databasen i %s", "", ""},
    {54,
     "Importformatet är för närvarande ogiltigt för den här tabellen.\r\n%s\r\nGodkänna "
     "ändå?",
     "Om du godkänner formatet uppdateras inte det tillhörande textelementet vid Uppdatera text.",
     "Rätta importformatet eller klicka på \"Ja\" för att godkänna det ändå."},
    {55, "\"%s\" är inte ett giltigt profilnamn.",
     "Profilnamn får inte innehålla något av följande tecken:\r\n\\ / : . * ? \" < > |",
     "Försök med ett annat profilnamn utan dessa tecken."},
    {56, "Profilnamn saknas.", "Du måste ange ett profilnamn.", "Skriv ett profilnamn."},
    {57, "Nya standardinställningar för filer har sparats.", "", ""},
    {58, "%s är inte en giltig Legacy-släktfil.",
     "Legacy-databasfilen innehåller inte rätt tabeller. Filen är kanske inte en Legacy-fil "
     "trots att den har filändelsen .fdb.",
     "Försök med \"Arkiv | Filunderhåll | Kontrollera/reparera\" i Legacy."},
    {59, "Bildfilen \"%s\" kunde inte importeras.",
     "Kinsheet kunde inte läsa bilden från bildfilen.\r\n\r\nKanske är bildfilen skadad eller "
     "bilden för stor.",
     "Försök med en annan bildfil eller gör bilden mindre."},
    {60,
     "Kinsheet har hittat ett problem i den här Legacy-släktfilen och kan inte slutföra "
     "importen.",
     "Minst en post i listan %s har ett ogiltigt \"Order\"-fält.",
     "Försök med \"Arkiv | Filunderhåll | Kontrollera/reparera\" i Legacy."},
    {61, "Den skannade bilden kunde inte importeras.",
     "Kinsheet kunde inte läsa bilden från skannern.", ""},
    {62, "%s\r\nÄndringar i dina inställningar har inte sparats.",
     "Kinsheet kunde inte skriva till inställningsfilen Kinsheet.INI av det skäl som anges ovan.",
     "Filen Kinsheet.INI är kanske skrivskyddad, eller så saknar du behörighet till den. Försök "
     "ändra egenskaperna för filen Kinsheet.INI i mappen för programdata."},
    {63, "Följande länkade databaser kunde inte hittas eller hade fel%s",
     "Texten kunde inte uppdateras. Oftast saknas databasen eller så har den flyttats.",
     "Kontrollera databasnamnen under \"Arkiv | Länkade databaser\". Har databasen flyttats kan "
     "du ändra länken med knappen \"Ersätt\"."},
    {64, "Metafilen kunde inte exporteras.", "Orsaken är:\r\n%s",
     "Markera en mindre del av tavlan eller spara filen på en annan disk eller i en annan mapp."},
    {65, "SVG-filen kunde inte exporteras.", "Orsaken är:\r\n%s",
     "Markera en mindre del av tavlan eller spara filen på en annan disk eller i en annan mapp."},
    {66, "De markerade sidorna är %s sidor.\r\nVill du verkligen %s alla?",
     "Så många sidor tar lång tid och kräver mycket minne och diskutrymme. En så stor markering "
     "beror oftast på ett element långt från resten av tavlan, eller på en skadad tavelfil.",
     "Klicka på \"Ja\" för att fortsätta med alla sidorna eller på \"Nej\" för att avbryta; "
     "markera sedan färre sidor med \"Select pages\", eller flytta eller ta bort elementet som "
     "ligger långt bort."},
    {67, "Inte tillräckligt med minne för att %s.",
     "Kinsheet fick slut på minne när det försökte %s. Åtgärden avbröts; den öppna tavlan är som "
     "förut.",
     "Stäng andra program och försök igen, eller arbeta med en mindre tavla, fil eller ett mindre "
     "urval av sidor."},
    {68, "Det finns inte tillräckligt med utrymme på disken för GEDCOM-importen.",
     "Arbetsdatabasen i %s fyllde disken efter att %s hade skrivits. Hela importen behöver "
     "ungefär %s. Inget av den här importen sparades, och utrymmet den tog har lämnats tillbaka.",
     "Frigör minst %s på disken med %s, eller importera en mindre GEDCOM-fil."},
};

// Slots start at 1 and have gaps too: 30 follows 25. Spaces at the ends belong to the texts: 20
// and 21 leave room for a drive, as in "Enhet A: är inte klar". An & marks the access key, hence
// pairs such as 18 and 19. In 132 to 149 the names inside <> stay untranslated, since message 39
// says that just the listed field names work there. Slot 156 alternates label and pattern between
// bars, and the patterns must stay as they are. Slots 94 and 95 are infinitives that fit the gap
// in message 0; messages 17 and 33 quote 22 and 36.
const UiSlotText kUiTexts[] = {
    {1, "Information"},
    {2, "Bekräfta"},
    {3, "Varning"},
    {4, "FEL"},
    {5, "Klicka på knappen Hjälp ovan för mer information."},
    {6, "<mellanslag>"},
    {7, "Exempel: "},
    {8, "Ta bort"},
    {9, "Normal linjetyp"},
    {10, "Linjetyp för äktenskap"},
    {11, "Linjetyp för trolig släktskap"},
    {12, "Linjetyp för ramar"},
    {13, "Byt namn på importprofil"},
    {14, "Skriv ett nytt namn på profilen"},
    {15, "Spara importprofil"},
    {16, "Skriv ett namn på den här profilen"},
    {17, "Datum"},
    {18, "Om"},
    {19, "&Om"},
    {20, "Enhet "},
    {21, " är inte klar"},
    {22, "Försök igen"},
    {23, "Zoom:"},
    {24, " Rotation:"},
    {25, " Markerade:"},
    {30, "Sidbredd "},
    {31, "Sidhöjd "},
    {32, "är mindre än minimum för den här skrivaren"},
    {33, "är större än maximum för den här skrivaren"},
    {34, "Skrivaren \"%s\" tar inte emot den här pappersstorleken."},
    {35, "Fortsätta?"},
    {36, "Utskriftsformat"},
    {37, " marginal är mindre än pappersytan som inte kan skrivas ut ("},
    {38, "Övre"},
    {39, "Nedre"},
    {40, "Vänster"},
    {41, "Höger"},
    {42,
     "Sidfoten ligger utanför papperets nedre yta som inte kan skrivas ut (%s) och "
     "nedermarginalen (%s)."},
    {43, "&Vänster"},
    {44, "Ö&verst"},
    {45, "%s från %s"},
    {46, "stamtavla"},
    {47, "antavla"},
    {48, "cirkelantavla"},
    {49, "Importera "},
    {50, "RIN"},
    {51, "Efternamn"},
    {52, "Förnamn"},
    {53, "Födelsedatum"},
    {54, "Födelseort"},
    {56, "Ångra "},
    {57, "&Ångra "},
    {60, "släppt fil"},
    {61, "rotera"},
    {62, "storlek"},
    {63, "lägg till"},
    {64, "flytta"},
    {65, "mönster"},
    {66, "justera"},
    {67, "ta bort"},
    {68, "gruppera"},
    {69, "dela upp grupp"},
    {70, "teckensnitt"},
    {71, "redigera"},
    {72, "klistra in"},
    {73, "radbrytning"},
    {74, "textjustering"},
    {75, "formatera"},
    {76, "uppdatera"},
    {77, "importera bild"},
    {78, "stil"},
    {79, "färg"},
    {80, "import"},
    {81, "databaslänk"},
    {82, "skala"},
    {83, "rotera text"},
    {85, "linjefärg"},
    {86, "fyllnadsfärg"},
    {87, "&Upprepa "},
    {88, "Gör om "},
    {89, "&Gör om "},
    {90, "Färger för markering"},
    {91, "Standardfärger"},
    {92, "(namnlös)"},
    {93, "Exporterar metafil"},
    {94, "skriva ut"},
    {95, "exportera"},
    {96, "Sidval"},
    {97, "Exporterar PDF-fil"},
    {98, "Skriver ut tavla"},
    {99, "Bygger %s"},
    {100, "Exporterar bitmapp"},
    {101, "Textrotation (standard)"},
    {102, "Textrotation"},
    {103, "Standardlinjetyp"},
    {104, "Linjetyp för markering"},
    {109, "(privat)"},
    {110, "Källfil: "},
    {111, "Datum: "},
    {112, "Personer: "},
    {113, "Familjer: "},
    {114, "Generationer: "},
    {115, "Dubblett"},
    {116, "Vill du ändra rutnätets lodräta avstånd så att det passar importteckensnitten?"},
    {117, "Fråga inte igen. Anpassa alltid rutnätets avstånd."},
    {118, "(Bild)"},
    {119,
     "Den här GEDCOM-filen använder teckenuppsättningen %s. Specialtecken utanför Windows "
     "ANSI-uppsättningen går förlorade."},
    {120, "Läser in GEDCOM-fil "},
    {121, "Importera GEDCOM-fil"},
    {122, " rader lästa"},
    {123, " taggar behandlade"},
    {124, " fel hittade"},
    {125, " poster"},
    {126, "Behandlar korsreferenser: omgång %s av 2"},
    {127, "Uppdaterar beskrivningar"},
    {128, "Kontrollerar samband"},
    {130, "Den här tavlan har gjorts"},
    {131, "med Kinsheet version %s"},
    {132, "<GivenName> <Surname>"},
    {133, "<GivenName> <Surname>"},
    {134, "f. <BirthD> <'LocationBirth>"},
    {135, "döpt <ChrisD> <'LocationChris>"},
    {136, "d. <DeathD> <'LocationDeath>"},
    {137, "begr. <BuriedD> <'LocationBuried>"},
    {138, "g. <MarD> <'LocationMar>"},
    {139, "g."},
    {140, "Sida"},
    {142, "koppla ihop"},
    {143, "koppla isär"},
    {144, "(Föregående import)"},
    {145, "<'EventType>: <Desc><Description> <EventD> <'LocationEvent>"},
    {146, "<Address1>"},
    {147, "<Address2>"},
    {148, "<ZipCode> <City>"},
    {149, "<State> <Country>"},
    {150, "RIN"},
    {151, "Faderns namn"},
    {152, "Moderns namn"},
    {153, "Vigseldatum"},
    {154, "Vigselort"},
    {155, "Importera Legacy-släktdatabas"},
    {156, "Legacy-släktdatabaser (*.fdb)|*.fdb|Alla filer (*.*)|*.*"},
    {157, "Förfluten tid"},
    {158, "Åtgärd"},
    {159, "rektangel"},
    {160, "rundad rektangel"},
    {161, "ellips"},
    {162, "okänd form"},
    {163, "linje"},
    {164, "grupp"},
    {165, "bild"},
    {166, "böjd linje"},
    {167, "okänd elementtyp"},
    {168, "flera element"},
    {169, "Tavlans namn saknas"},
    {170, "Skriv filnamnet för den här tavlan"},
    {171, "Kopierar bildfiler"},
    {172, "Uppdaterar text"},
    {173, "Kinsheet-tavla"},
    {180, "Alla filer i mappen \"%s\" kommer nu att tas bort."},
    {181, "Varna mig inte för detta igen."},
    {182, "Välj person"},
    {183, "Person"},
    {184, "Välj familj"},
    {185, "Familj"},
    {186, "Välj händelse"},
    {187, "Händelse"},
    {188, "Person-&RIN"},
    {189, "Familje-&RIN"},
    {190, "Händelse-&RIN"},
    {191, "Namn"},
    {192, "Barnets namn"},
    {193, "Personuppgifter"},
    {194, "Vigseluppgifter"},
    {195, "Äktenskapstecken"},
    {196, "Händelser"},
    {197, "Oväntat \"<\" hittades i \"%s\""},
    {198, "Okänt fält \"<%s>\""},
    {199, "Oväntat \">\" hittades i \"%s\""},
    {202, "personens äktenskap"},
    {203, "äktenskapets barn"},
    {204, "Hämta lodrätt avstånd från markeringen (%s)"},
};

// The position gives each word its meaning, so the order must stay: four date qualifiers, the
// months from January, the weekdays from Sunday. Message 44 quotes OMK and FÖR, so a change to
// either word has to be made there too. The first Gregorian day comes before the last Julian day.
// The two numbers differ by 12, the distance between the dates as written (17 February plus 12 is
// 1 March in a year with 28 days in February), although 1 March was the very next day. That meets
// the limits worded in messages 45 and 46: Julian before Gregorian, and at most 20 days between
// them.
const LanguageDateWords kDates = {
    {"OMK", "EFT", "FÖR", "BER"},
    {"Januari", "Februari", "Mars", "April", "Maj", "Juni", "Juli", "Augusti", "September",
     "Oktober", "November", "December"},
    {"Söndag", "Måndag", "Tisdag", "Onsdag", "Torsdag", "Fredag", "Lördag"},
    5022967, // 1 March 1753: Sweden went from 17 February straight to 1 March
    5022955, // 17 February 1753
};

} // namespace

// The arrays above are local to this source file, so this object is what hands them out, as
// pointers with row counts; it has to follow them because std::size needs the complete arrays. The
// counts adjust themselves when a row is added or removed. They are numbers of rows and not
// highest slots: 62 messages with slots up to 68, and 182 texts with slots up to 204. Code that
// took a slot number for an index, or the count for the last slot, would therefore pick wrong rows
// or miss the final ones.
const LanguageTableData kSwedishTables
    = {kMessages, int(std::size(kMessages)), kUiTexts, int(std::size(kUiTexts)), &kDates};

} // namespace kinsheet
