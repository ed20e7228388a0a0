// The progress display of one chart build. The bar runs first over the walk of the family file,
// a node at a time against the caller's guess of the number of nodes, then over the finishing
// passes (compaction, placement, emission), a node at a time against the nodes the walk made.
// The guess is rough: a walk that makes more nodes than guessed slows down as it nears the end of
// its share instead of running past it, so the bar never passes its maximum nor goes back.
#pragma once

#include "base/busy_monitor.h"

namespace kinsheet {

class BuildProgress final : public BusyMonitor
{
public:
    // monitor may be null (nothing shown, never aborted); walkGuess below 1 counts as 1.
    BuildProgress(BusyMonitor *monitor, int walkGuess);

    // The maximum the display is begun with.
    int Maximum() const { return m_walk + m_finish; }

    // For the builders: positions are the nodes made so far, shown within the walk's share.
    // Begin and end belong to the build.
    void BeginBusy(int, const QString &, bool) override { }
    bool StepBusy(int position) override;
    void EndBusy() override { }

    // The walk is over; the finishing passes visit about passes x nodes steps. A walk the user
    // stopped is finished without further asking (the display has ended with it).
    void BeginFinishing(int nodes, int passes);
    // One step of the finishing passes; false once the user asked to abort.
    bool FinishStep();

    bool WalkAborted() const { return m_walkAborted; }
    bool FinishAborted() const { return m_finishAborted; }

private:
    // Where the walk's nodes so far show on the bar: as they are up to three quarters of the
    // guess, then ever closer to the end of the walk's share without reaching it.
    int walkPosition(int nodes) const;

    BusyMonitor *m_monitor;
    int m_walk; // the bar's share of the walk
    int m_finish; // and of the finishing passes
    qint64 m_finishSteps = 1, m_finishDone = 0;
    bool m_walkAborted = false, m_finishAborted = false;
};

} // namespace kinsheet
