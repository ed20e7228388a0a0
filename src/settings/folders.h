// Where the program's files live: per-user folders after the XDG conventions, read-only program
// data beside the executable, and one variable (KINSHEET_HOME) that moves every per-user folder.
#pragma once

#include <QString>

namespace kinsheet {

struct ProgramFolders
{
    // Folders end with "/".
    QString ProgramFolder; // the folder of the executable
    QString ProgramDataFolder; // read-only data: grammar, language files, help
    QString HelpFolder;
    QString DataFolder; // options file and import profiles
    QString DocumentsFolder; // the GEDCOM error log, prepare-to-send
    QString UserDocuments; // the user's own documents folder
    QString TempFolder; // the working database, without a final "/"

    QString OptionsFile;
    QString SharedOptionsFile; // read at a first start only
    QString DefaultProfile;
    QString GrammarFile;
    QString ErrorLog;
    QString EnglishLanguageFile;
    QString GermanLanguageFile;
    QString HelpIndex;

    // Why a per-user folder could not be made (empty when all are there); the folders keep the
    // places they should have, and whatever is written there fails with its own reason.
    QString Problem;
};

// Computes the folders; with create, the per-user folders are made (0700) when missing. Only
// when no home is known at all do they fall back to the program folder.
ProgramFolders ComputeFolders(bool create = true);

} // namespace kinsheet
