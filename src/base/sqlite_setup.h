// How the programs set SQLite up before any database opens. Header-only, for the programs that
// link SQLite.
#pragma once

#include <sqlite3.h>

namespace kinsheet {

// SQLite keeps statistics of its memory use, taking a lock on every allocation it makes;
// nothing here reads them, so they are switched off, which makes an import a few per cent
// faster. It takes effect only before SQLite starts, so a program calls this first thing; later
// it changes nothing.
inline void PrepareSqlite()
{
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

} // namespace kinsheet
