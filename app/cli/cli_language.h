// The language of a command: the one the options file keeps, as the window starts in, unless
// --language chooses another for this run. The choice is never written back.
#pragma once

#include "base/message_tables.h"
#include "settings/language.h"

namespace kinsheet::cli {

// Loads the tables of the run: chosen (a LanguageCode) or, for 0, the options file's language.
inline void LoadRunLanguage(MessageTables &tables, const ProgramFolders &folders, int chosen)
{
    tables.LoadMessageTables(chosen ? chosen : LanguageAtStart(folders));
}

// The options were read with the options file's language (fileLanguage); a chosen other one
// brings its tables, templates, date words and calendar change, as choosing it in the window
// would.
inline void OverrideLanguage(int chosen, int fileLanguage, MessageTables &tables, Options &options)
{
    if (chosen && chosen != fileLanguage)
        ApplyLanguage(chosen, tables, options);
}

} // namespace kinsheet::cli
