// An imported GEDCOM file for the commands that read one: the working database filled from it
// and the family source over that.
#pragma once

#include "base/message_tables.h"
#include "familydata/gedcom_source.h"
#include "gedcom/gedcom_import.h"
#include "gedcom/working_db.h"
#include "settings/folders.h"

#include <memory>

namespace kinsheet::cli {

bool IsGedcomFile(const QString &path);

class GedcomSession
{
public:
    // language: the tables' language (a LanguageCode), 0 for the options file's.
    explicit GedcomSession(int language = 0);
    ~GedcomSession();
    // Imports path into the working folder (emptied first); false with the reason on stderr.
    bool Import(const QString &path, const GedcomImportSettings &settings, bool quietProgress);
    const GedcomImportResult &Result() const { return m_result; }
    // The family source over the imported file, made at the first call: it reads every person
    // of the file, which the import itself has no need for.
    FamilySource &Source();
    const QString &WorkingFolder() const { return m_folders.TempFolder; }
    const MessageTables &Tables() const { return m_tables; }

private:
    MessageTables m_tables;
    ProgramFolders m_folders;
    WorkingDatabase m_db;
    GedcomImportResult m_result;
    QString m_importedPath;
    std::unique_ptr<GedcomFamilySource> m_source;
};

} // namespace kinsheet::cli
