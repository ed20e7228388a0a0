// The CLI's message presenter and busy monitor: messages go to stderr and take the default
// answer; progress is a single line on a terminal.
#pragma once

#include <QStringList>

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "settings/folders.h"

#include <cstdio>

namespace kinsheet::cli {

class StderrPresenter final : public MessagePresenter
{
public:
    int ShowHelpMessage(const QString &message, const QString &moreInformation,
                        const QString &whatToDo, int helpTopic, int buttons, int kind) override;
};

class TerminalBusyMonitor final : public BusyMonitor
{
public:
    // Shown on stderr when it is a terminal and not quiet.
    explicit TerminalBusyMonitor(bool quiet = false);
    // Shown on out when show is set.
    TerminalBusyMonitor(std::FILE *out, bool show);
    void BeginBusy(int maximum, const QString &message, bool abortable) override;
    bool StepBusy(int position) override;
    void EndBusy() override;

private:
    std::FILE *m_out;
    bool m_enabled;
    int m_maximum = 0;
    int m_lastPercent = -1;
    QString m_message;
};

void PrintError(const QString &text);
// The per-user folders, made when missing; a folder that cannot be made is said on stderr.
ProgramFolders UserFolders();
// Text for stdout, as UTF-8. Whether it reached its place is known at FinishOutput.
void PrintOut(const QString &text);
// Flushes and closes stdout; false, with the reason on stderr, when any of the output was lost
// (a full disk, a closed pipe).
bool FinishOutput();

} // namespace kinsheet::cli
