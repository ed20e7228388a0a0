// Which family source the chart commands read: the Legacy family file opened last, or the GEDCOM
// file imported last, whichever came later. The main window (or the CLI) owns one.
#pragma once

#include "gedcom_source.h"
#include "legacy_connection.h"
#include "linked_text.h"

#include <memory>

namespace kinsheet {

class CurrentFamilySource
{
public:
    explicit CurrentFamilySource(LegacyConnection &legacy) : m_legacy(legacy) { }

    // Opens a family file as the current source (the connection's own rules apply).
    bool OpenLegacy(const QString &path, bool chartTables, bool quiet, BusyMonitor *busy = nullptr);
    // Makes an imported GEDCOM file, held in the open working database, the current source.
    void UseGedcom(WorkingDatabase &db, const QString &gedcomPath, const CalendarChange &calendar = {});

    // The current source; null before anything was opened or imported.
    FamilySource *Current();
    bool IsGedcom() const { return m_useGedcom && m_gedcom != nullptr; }

    // Opens the source a database link names, for regenerating linked text: the imported GEDCOM
    // file when the link names it, otherwise the family file at that path.
    FamilySourceOpener Opener();

private:
    LegacyConnection &m_legacy;
    std::unique_ptr<GedcomFamilySource> m_gedcom;
    bool m_useGedcom = false;
};

} // namespace kinsheet
