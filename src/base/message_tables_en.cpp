// English texts of the message boxes and of the run-time words and phrases.
#include "message_tables.h"

#include <iterator>

namespace kinsheet {

namespace {

// What is put in for %s must suit the sentence around it. Messages 0 and 66 want a bare verb, like
// text 94 "print" or 95 "export". In 67 the English also takes a bare verb, but the German
// sentence needs one with "zu", so its phrase has to be worded separately. Message 63 has no space
// before %s, so the inserted list must bring its own break. Neighbouring literals are joined with
// nothing between them: a piece that breaks off between words needs its trailing space, and a lost
// comma would merge two parts. Messages 17 and 33 quote the buttons of texts 22 and 36.
const MessageSlotText kMessages[] = {
    {0, "You must first select the pages you want to %s.",
     "Before you can print a chart or create a PDF file from a chart you must first tell Kinsheet "
     "which pages you want to print or export so that the program does not print/export blank or "
     "unwanted pages.",
     "Turn on the display of page breaks and drag the page selection tool over the pages you "
     "want."},
    {1, "There was a problem copying to the clipboard.",
     "This a very rare error. It is possible that there is not enough memory available to copy to "
     "the clipboard.",
     "Try shutting down all other applications to free up some memory."},
    {2, "The current Kinsheet chart has been modified.\r\nDo you want to save it?",
     "Changes have been made to the current chart. These may be changes or additions to the chart "
     "elements or may be changes to other options which Kinsheet stores in the chart file such as "
     "page size, selected pages, etc.",
     "Click \"Yes\" to save the chart, click \"No\" to discard any changes made to the chart or "
     "click \"Cancel\" to abort this operation."},
    {3, "GEDCOM file %s has already been opened.\r\nDo you want to use the version already in "
     "memory?",
     "When Kinsheet imports a GEDCOM file the data is stored in a temporary database. This data "
     "remains in the database even after the import is complete.\r\nIf the data in the GEDCOM "
     "file has not changed then you can save time by using the data already in the database.",
     "Click \"Yes\" to use the current data or \"No\" to load the GEDCOM again."},
    {4, "This database does not appear to be from Fernhollow Pro V2.", "", ""},
    {5, "' %s ' not found.",
     "The text you searched for has not been found in this chart or all occurrences of this text "
     "have already been found.",
     "Try searching for different text."},
    {6, "Could not export the bitmap.",
     "The reason for this failure is:\r\n%s\r\nThis is maybe because the selected chart elements "
     "cover too large an area.",
     "Try selecting a smaller section of the chart or condsider exporting a metafile or PDF file "
     "instead."},
    {7, "Could not create the folder %s",
     "Kinsheet was unable to create the folder you selected. This may be because the folder name "
     "is invalid or the disk is full.",
     ""},
    {8, "Unable to clear folder %s\r\nDo you want to continue?",
     "Kinsheet was unable to clear the contents of the above folder. This is usually because one "
     "or more of the files in the folder are read-only or in use.",
     "Use Windows Explorer to examine the contents of the folder. Right-click on files to check "
     "their properties and remove the read-only flag from any which require it. Also, close down "
     "any applications which may be using any of these files."},
    {9, "This chart is too big to import.",
     "",
     "Try importing the chart in two parts, limiting the number of generations for each part."},
    {10, "Paper name must not contain any \"*\".", "", ""},
    {11, "Paper name already exists.", "", ""},
    {12, "This field must contain a positive number.",
     "One of the fields on this form will not accept negative numbers. When you click \"OK\" the "
     "field in question will be highlighted.",
     "Make the field contain a positive number."},
    {13, "Error opening Fernhollow Pro database in %s", "", ""},
    {14, "Invalid RIN number.", "", ""},
    {15, "Error in GEDCOM grammar file.",
     "There was a problem reading the GEDCOM grammar file %s\r\nThe grammar file contains the "
     "specification for GEDCOM files and never changes. The most likely causes of this error is "
     "that the file is missing or corrupt.",
     "Delete the grammar file noted above and reinstall Kinsheet."},
    {16, "Could not save file.\r\n%s",
     "The current chart could not be saved as %s for the reason given above.",
     "Make space on your disk or save to a different disk/folder."},
    {17, "Drive error: %s",
     "The folders and files for this drive cannot be displayed for the reason given above. "
     "Usually this is because there is no media in a removeable drive, eg. there is floppy disk "
     "in the floppy disk drive.",
     "Insert the appropriate disk or make the driver ready and click \"Retry\"."},
    {19, "Could not open file.\r\n%s",
     "The Kinsheet chart file %s could not be opened for the reason given above. The file may be "
     "corrupt or it may not be a Kinsheet chart file at all.",
     "You may need to use a backup copy of the chart file."},
    {20, "Not a valid Kinsheet file.",
     "The file %s is not a Kinsheet chart file and does not contain Kinsheet data. Each  chart "
     "file contains a header which identifies it as a  chart. This file does not contain such a "
     "header.",
     "You cannot open this file. Choose a different file."},
    {21, "This is a Kinsheet V1 file and cannot be opened.",
     "The Kinsheet chart file %s was created by Kinsheet V1 and must be converted before it can "
     "be used with this version of Kinsheet.",
     ""},
    {24, "This file was created on a PC with a different screen resolution.",
     "The screen resolution used to create this Kinsheet chart was %s which is not the same as "
     "the resolution on this computer. As a result the chart may not display correctly.",
     "You could change your system's display settings in \"Start | Settings | Control Panel | "
     "Display | Settings | Advanced | Font size\" to match those of the chart file."},
    {25, "Kinsheet is trying to modify the structure of one of the database tables, but there is "
     "not enough free disk space on drive %s to do this.",
     "",
     ""},
    {26, "Could not rebuild the database.", "", ""},
    {27, "This field must contain a positive whole number.", "", ""},
    {29, "Page width must be less than %s",
     "Kinsheet can only handle page sizes up to the value above. You may wish to consider "
     "splitting the chart onto more pages.",
     "Enter a page size smaller than that shown."},
    {30, "Page height must be less than %s",
     "Kinsheet can only handle page sizes up to the value above. You may wish to consider "
     "splitting the chart onto more pages.",
     "Enter a page size smaller than that shown."},
    {31, "Left plus right margins are greater than the width of the page.",
     "",
     "Change the left and or right margins so that their total is less than the width of the "
     "page or increase the page width."},
    {32, "Top plus bottom margins are greater than the height of the page.",
     "",
     "Change the top and or bottom margins so that their total is less than the height of the "
     "page or increase the page height."},
    {33, "%s",
     "The printer driver reports that the page setup does not suit this printer. The printed "
     "pages may be cut off or placed differently from the page setup.",
     "Click \"Yes\" to print anyway, \"Page setup\" to change the page setup, or \"No\" to "
     "stop."},
    {34, "Printer orientation does not match the page setup.\r\nChange the printer orientation "
     "automatically?",
     "The page orientation (portrait or landscape) you have chosen in Page Setup does not match "
     "the orientation in the printer driver.",
     "Click \"Yes\" to change the printer's orientation to match the page setup or click \"No\" "
     "to keep the printer's orientation."},
    {35, "Could not print on the printer \"%s\".",
     "The printer could not be prepared for printing or reported an error while the chart was "
     "printed: %s",
     "Check that the printer is connected and switched on, or choose another printer."},
    {36, "Could not write the PDF file.\r\n%s",
     "The PDF file %s could not be written for the reason given above.",
     "Make space on your disk or write the file to a different disk/folder."},
    {39, "Format invalid",
     "The contents of the \"Format for this data type\" box are not correct. Usually this means "
     "that a field name enclosed in <> is wrong. Only field names in the \"Fields available for "
     "this type\" list can be used in the Format box. Any text outside of <> is valid and will be "
     "added to the imported tree as is. This box cannot be blank.",
     "Correct the contents of the Format box or delete everything in the box and click "
     "\"Default\" to reset the format for this data type."},
    {40, "Cannot add this field.", "", ""},
    {41, "Cannot convert the data in this field to the new type.", "", ""},
    {42, "Separator must not be blank.",
     "A date separator character must be present. A space is acceptable.",
     "Enter a character in the \"Separator\" box."},
    {44, "This date must be exact",
     "Date modifiers such ABT or BEF are not permitted in the dates for the adoption of the "
     "Gregorian calendar. Also, you must specify a particluar day so \"Jan 1583\" is not valid.",
     "When you click \"OK\" the invalid date will be highlighted. Enter a valid date using the "
     "format DD MMM YYYY"},
    {45, "Last Julian date must be less than first Gregorian date",
     "You have made the Last Julian date come after the First Gregorian date which is impossible.",
     "Re-enter the correct dates for the adoption of the Gregorian calendar"},
    {46, "First Gregorian date must not be more than 20 days after last Julian date",
     "You have made too large a gap between the end of the Julian calendar and the start of the "
     "Gregorian. The maximum gap is 20 days.",
     "Re-enter the correct dates for the adoption of the Gregorian calendar"},
    {47, "This profile name is the same as the old one.",
     "The old profile name and the new one must not be the same. Upper/lowercase letters are not "
     "considered different letters, ie. b = B.",
     "Choose a different profile name."},
    {48, "The file %s already exists and could not be overwritten.",
     "For some reason this file could not be removed and replaced. It may be because the file is "
     "read-only or because some other application is using the file.",
     "Use Windows Explorer to check the read-only flag for this file by right-clicking on it and "
     "choosing \"Properties\". Close down any other applications which are running."},
    {49, "The file %s does not exist.",
     "This error is almost impossible. Something very strange must have happened.",
     "Please contact Kinsheet support."},
    {50, "Are you sure you want to delete the profile %s ?",
     "You are about to delete this import profile and you will not be able to undo this procedure.",
     "Click \"Yes\" if you are sure you want to delete the profile file."},
    {51, "File \"%s\" already exists. Do you want to overwrite it?",
     "A file with the same name already exists on the disk. If you overwrite the file you will "
     "lose all data which was in the old file.",
     "Click \"Yes\" if you are sure you want to overwrite the file."},
    {52, "Filename required.",
     "You have not entered a file name for the new PDF file.",
     "Enter a file name."},
    {53, "Error accessing Fernhollow Pro database in %s", "", ""},
    {54, "The Import Format is currently invalid for this table.\r\n%s\r\nAccept anyway?",
     "If you accept this format the associated text element will not be updated during Update "
     "text.",
     "Correct the Import Format, or click \"Yes\" to accept it anyway."},
    {55, "\"%s\" is not a valid profile name.",
     "Profile names must not contain any of the following characters:\r\n\\ / : . * ? \" < > |",
     "Try a different profile name without any of the above characters."},
    {56, "Profile name required.", "You must enter a profile name.", "Enter a profile name."},
    {57, "New default file settings saved.", "", ""},
    {58, "%s is not a valid Legacy family file.",
     "The Legacy database file does not contain the correct tables. The file may not be a Legacy "
     "file even though it has a .fdb extension.",
     "Try using \"File | File maintenance | Check/repair\" in Legacy."},
    {59, "Could not import image file \"%s\".",
     "Kinsheet was unable to read the image from the image file.\r\n\r\nThis may be due to "
     "corruption in the image file or the image may be too big.",
     "Try a different image file or reduce the size of the image."},
    {60, "Kinsheet has detected a problem in this Legacy family file and cannot complete the "
     "import.",
     "One or more of the %s has an invalid \"Order\" field.",
     "Try using \"File | File maintenance | Check/repair\" in Legacy."},
    {61, "Could not import scanned image.",
     "Kinsheet was unable to read the image from the scanner.",
     ""},
    {62, "%s\r\nChanges to your options/settings have not been saved.",
     "Kinsheet was unable to write to the options file Kinsheet.INI for the reason given above.",
     "The file Kinsheet.INI may be read-only or you may not have sufficient permission to access "
     "it. Try changing the properties of the Kinsheet.INI file in the ProgramData or Application "
     "Data folder."},
    {63, "The following linked database(s) could not be found or had errors%s",
     "The text could not be updated. This is usually because the database is missing or has been "
     "moved.",
     "Use \"File | Linked databases\" to check the database names. If the database has been "
     "moved you can use the \"Replace\" button to change the database link."},
    {64, "Could not export the metafile.",
     "The reason for this failure is:\r\n%s",
     "Try selecting a smaller section of the chart, or save the file to a different disk or "
     "folder."},
    {65, "Could not export the SVG file.",
     "The reason for this failure is:\r\n%s",
     "Try selecting a smaller section of the chart, or save the file to a different disk or "
     "folder."},
    {66, "The selected pages are %s pages.\r\nDo you want to %s all of them?",
     "So many pages take a long time and a great deal of memory and disk space. A selection this "
     "large usually comes from an element far away from the rest of the chart, or from a damaged "
     "chart file.",
     "Click \"Yes\" to go on with all the pages, or \"No\" to stop; then select fewer pages with "
     "\"Select pages\", or move or delete the element that lies far away."},
    {67, "Not enough memory to %s.",
     "Kinsheet ran out of memory while it tried to %s. The operation was stopped; the chart you "
     "have open is as it was before.",
     "Close other programs and try again, or work with a smaller chart, file or page selection."},
    {68, "There is not enough room on the disk for the GEDCOM import.",
     "The working database in %s filled the disk after %s had been written. The whole import "
     "needs about %s. Nothing of this import was kept, and the room it took was given back.",
     "Make at least %s free on the disk of %s, or import a smaller GEDCOM file."},
};

// Some texts are pieces of a longer line and carry the spaces that join them: "Drive " and " not
// ready" leave room for a drive name, and "Top" runs on into " margin is less than", which ends
// with an open bracket for a value. The actions from 60 to 83 are in lower case so that they read
// on after text 56, as in "Undo rotate"; the German has "Rückgängig: Drehen". An & marks the
// access key in Windows menus and controls, so 18 and 19, 56 and 57, 88 and 89 are the same words
// without and with it and change together. Text 126 has the number of passes written into it.
const UiSlotText kUiTexts[] = {
    {1, "Information"},
    {2, "Confirm"},
    {3, "Warning"},
    {4, "ERROR"},
    {5, "Click on the Help button above for more details."},
    {6, "<space>"},
    {7, "Samples: "},
    {8, "Remove"},
    {9, "Normal line style"},
    {10, "Marriage line style"},
    {11, "Probable link style"},
    {12, "Box outline style"},
    {13, "Rename import profile"},
    {14, "Enter a new name for the profile"},
    {15, "Save import profile"},
    {16, "Enter a name for this profile"},
    {17, "Date"},
    {18, "About"},
    {19, "&About"},
    {20, "Drive "},
    {21, " not ready"},
    {22, "Retry"},
    {23, "Zoom:"},
    {24, " Rotation:"},
    {25, " Selected:"},
    {30, "Page width "},
    {31, "Page height "},
    {32, "is less than the minimum for this printer"},
    {33, "is greater than the maximum for this printer"},
    {34, "The printer \"%s\" will not accept this paper size."},
    {35, "Continue?"},
    {36, "Page setup"},
    {37, " margin is less than the non-printing area of the paper ("},
    {38, "Top"},
    {39, "Bottom"},
    {40, "Left"},
    {41, "Right"},
    {42, "Footer is outside of the bottom non-printing area of the paper (%s) and the bottom "
     "margin (%s)."},
    {43, "Lef&t"},
    {44, "&Top"},
    {45, "%s from %s"},
    {46, "descendant tree"},
    {47, "ancestral tree"},
    {48, "wheel chart"},
    {49, "Import "},
    {50, "RIN"},
    {51, "Surname"},
    {52, "Firstnames"},
    {53, "Birth date"},
    {54, "Birth place"},
    {56, "Undo "},
    {57, "Und&o "},
    {60, "file drop"},
    {61, "rotate"},
    {62, "size"},
    {63, "add"},
    {64, "move"},
    {65, "pattern"},
    {66, "align"},
    {67, "delete"},
    {68, "group"},
    {69, "ungroup"},
    {70, "font"},
    {71, "edit"},
    {72, "paste"},
    {73, "wrap"},
    {74, "text align"},
    {75, "format"},
    {76, "update"},
    {77, "import image"},
    {78, "style"},
    {79, "colour"},
    {80, "import"},
    {81, "tree link"},
    {82, "scale"},
    {83, "text rotate"},
    {85, "line colour"},
    {86, "fill colour"},
    {87, "&Repeat "},
    {88, "Redo "},
    {89, "&Redo "},
    {90, "Selection colours"},
    {91, "Default colours"},
    {92, "(untitled)"},
    {93, "Exporting metafile"},
    {94, "print"},
    {95, "export"},
    {96, "Page select"},
    {97, "Exporting PDF file"},
    {98, "Printing chart"},
    {99, "Arranging %s"},
    {100, "Exporting bitmap"},
    {101, "Text rotation (default)"},
    {102, "Text rotation"},
    {103, "Default line style"},
    {104, "Selection line style"},
    {109, "(private)"},
    {110, "Source file: "},
    {111, "Date: "},
    {112, "People: "},
    {113, "Families: "},
    {114, "Generations: "},
    {115, "Duplicate"},
    {116, "Do you want to change the grid's vertical spacing to match the import fonts?"},
    {117, "Don't ask me this question again. Always match the grid spacing."},
    {118, "(Image)"},
    {119, "This GEDCOM file uses the %s character set. Any extended characters outside of the "
     "Windows ANSI set will be lost."},
    {120, "Loading GEDCOM file "},
    {121, "Import GEDCOM file"},
    {122, " lines read"},
    {123, " tags processed"},
    {124, " errors found"},
    {125, " records"},
    {126, "Processing cross refs: Pass %s of 2"},
    {127, "Updating descriptions"},
    {128, "Checking integrity"},
    {130, "This chart was prepared"},
    {131, "using Kinsheet version %s"},
    {132, "<GivenName> <Surname>"},
    {133, "<GivenName> <Surname>"},
    {134, "b. <BirthD> <'LocationBirth>"},
    {135, "c. <ChrisD> <'LocationChris>"},
    {136, "d. <DeathD> <'LocationDeath>"},
    {137, "bur. <BuriedD> <'LocationBuried>"},
    {138, "m. <MarD> <'LocationMar>"},
    {139, "m."},
    {140, "Page"},
    {142, "join"},
    {143, "unjoin"},
    {144, "(Previous import)"},
    {145, "<'EventType>: <Desc><Description> <EventD> <'LocationEvent>"},
    {146, "<Address1>"},
    {147, "<Address2>"},
    {148, "<City>"},
    {149, "<State> <ZipCode> <Country>"},
    {150, "RIN"},
    {151, "Fathers name"},
    {152, "Mothers name"},
    {153, "Marriage date"},
    {154, "Marriage place"},
    {155, "Import Legacy family database"},
    {156, "Legacy family databases (*.fdb)|*.fdb|All files (*.*)|*.*"},
    {157, "Time elapsed"},
    {158, "Operation"},
    {159, "rectangle"},
    {160, "rounded rectangle"},
    {161, "ellipse"},
    {162, "unknown shape"},
    {163, "line"},
    {164, "group"},
    {165, "image"},
    {166, "curved line"},
    {167, "unknown element type"},
    {168, "multiple elements"},
    {169, "Chart name required"},
    {170, "Enter the filename for this chart"},
    {171, "Copying image files"},
    {172, "Updating text"},
    {173, "Kinsheet chart"},
    {180, "All the files in folder \"%s\" are about to be deleted."},
    {181, "Don't warn me about this again."},
    {182, "Select person"},
    {183, "Person"},
    {184, "Select family"},
    {185, "Family"},
    {186, "Select event"},
    {187, "Event"},
    {188, "Person &RIN"},
    {189, "Family &RIN"},
    {190, "Event &RIN"},
    {191, "Name"},
    {192, "Child's name"},
    {193, "Person details"},
    {194, "Marriage details"},
    {195, "Marriage indicator"},
    {196, "Events"},
    {197, "Unexpected \"<\" found in \"%s\""},
    {198, "Unknown field \"<%s>\""},
    {199, "Unexpected \">\" found in \"%s\""},
    {202, "marriages for person"},
    {203, "children of marriage"},
    {204, "Get vertical spacing from selection (%s)"},
    {205, "No pages selected"},
    {206, "Pages %s,%s to %s,%s selected"},
    {207, "Loaded profile: %s"},
};

// The first number is the first Gregorian day, the second the last Julian day; swapped, they would
// break the rule of message 45. 5022799 less 5022787 is 12, like 14 less 2, so the Julian day is
// numbered by its written date as if it were Gregorian, not by the single day that really passed.
// Both languages use one count: from 24 February 1583 to 14 September 1752 are 61929 Gregorian
// days, which is 5022799 less 4960870. Another changeover must be worked out the same way: 15
// October 1582 lies 132 days before 24 February 1583 and so gets 4960738.
const LanguageDateWords kDates = {
    {"ABT", "AFT", "BEF", "EST"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    5022799, // 14 September 1752
    5022787, // 2 September 1752
};

} // namespace

// The German file uses the same names kMessages, kUiTexts and kDates. They do not clash because
// the unnamed namespace keeps them private to each file, and this object stands outside it as the
// way to reach them. In C++ a const at namespace scope is private to its file as well, unless a
// declaration with extern comes before it, so the include of the header has to stay above this
// definition if other files are to link to it. The order of the values is fixed: messages, their
// count, texts, their count, then the address of the date words.
const LanguageTableData kEnglishTables = {kMessages, int(std::size(kMessages)), kUiTexts,
                                          int(std::size(kUiTexts)), &kDates};

} // namespace kinsheet
