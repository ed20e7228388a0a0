// Scans in a process of their own. SANE runs a driver's reader in a thread that it cancels
// asynchronously when a scan ends or fails; a reader cancelled inside the memory allocator dies
// holding the allocator's lock, and the end of the scan then waits for it for ever (in
// sane_cancel, or in sane_read at the end of the data) and every later allocation of the
// process may too. The scan helper (kinsheet-scan, beside the program) therefore opens the
// device, sets the options chosen in the dialog and scans; it reports the outcome before it
// sends the device back to idle, so that a driver that never comes back costs the helper only:
// the window stays usable and the scan ends with the outcome.
#pragma once

#include "scanning/sane_scanner.h"

#include <QString>

#include <cstdio>
#include <utility>
#include <vector>

class QObject;

namespace kinsheet {

struct ScanRequest
{
    QString Device; // the name that opens it
    // Option name and value as text, set in this order.
    std::vector<std::pair<QString, QString>> Options;
    // The helper program; empty: ScanHelperProgram().
    QString Program;
};

// KINSHEET_SCAN_HELPER when it is set, else kinsheet-scan beside this program.
QString ScanHelperProgram();

// Scans through the helper with progress "message" and abort through busy. A helper still
// ending its work once the outcome is in stays a child of owner (the application when null)
// until it ends, and is stopped should owner end first. A stop through busy ends the scan at
// once.
ScanOutcome ScanApart(const ScanRequest &request, BusyMonitor &busy, const QString &message,
                      QObject *owner = nullptr);

// The helper's side: scans as request says, reports progress and the outcome on out and stops
// when anything arrives on in (the program's abort, or the end of its input). Returns the exit
// status: 0 the outcome was written, 1 it could not be.
int ServeScanRequest(const ScanRequest &request, std::FILE *in, std::FILE *out);

} // namespace kinsheet
