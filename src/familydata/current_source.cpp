/*
 * Keeps the Legacy connection and an imported GEDCOM source side by side, with one flag choosing
 * which of them is current.
 */
#include "current_source.h"

#include <QFileInfo>

namespace kinsheet {

bool CurrentFamilySource::OpenLegacy(const QString &path, bool chartTables, bool quiet, BusyMonitor *busy)
{
    const bool ok = m_legacy.OpenLegacyDatabase(path, chartTables, quiet, busy);
    // A failed open leaves the flag alone, so a GEDCOM source stays current.
    if (ok)
        m_useGedcom = false;
    return ok;
}

void CurrentFamilySource::UseGedcom(WorkingDatabase &db, const QString &gedcomPath, const CalendarChange &calendar)
{
    m_gedcom = std::make_unique<GedcomFamilySource>(db, gedcomPath, calendar);
    m_useGedcom = true;
}

FamilySource *CurrentFamilySource::Current()
{
    if (IsGedcom())
        return m_gedcom.get();
    return m_legacy.IsOpen() ? &m_legacy : nullptr;
}

FamilySourceOpener CurrentFamilySource::Opener()
{
    // The opener captures this object and must not outlive it.
    return [this](const QString &path) -> FamilySource * {
        if (m_gedcom) {
            const QString imported = QFileInfo(m_gedcom->Path()).canonicalFilePath();
            // A missing file has an empty canonical path, and two missing files must not count as
            // equal.
            if (!imported.isEmpty() && QFileInfo(path).canonicalFilePath() == imported)
                return m_gedcom.get();
        }
        return m_legacy.OpenLegacyDatabase(path, true, true) ? &m_legacy : nullptr;
    };
}

} // namespace kinsheet
