/*
 * Maps the nodes made and the finishing steps onto one bar, the walk's share first and about a
 * quarter as much again for finishing, and remembers in which part the user stopped.
 */
#include "build_progress.h"

#include <algorithm>

namespace kinsheet {

BuildProgress::BuildProgress(BusyMonitor *monitor, int walkGuess)
    : m_monitor(monitor)
    , m_walk(std::max(walkGuess, 1))
    , m_finish(std::max(m_walk / 4, 1))
{
}

int BuildProgress::walkPosition(int nodes) const
{
    // With a guess of 100, 75 nodes show as 75, 100 as 87 and 1000 as 99.
    const qint64 linear = qint64(m_walk) * 3 / 4;
    if (nodes <= linear)
        return std::max(nodes, 0);
    const qint64 room = m_walk - linear, beyond = nodes - linear;
    return int(linear + room * beyond / (beyond + room));
}

bool BuildProgress::StepBusy(int position)
{
    if (m_walkAborted)
        return false;
    if (m_monitor && !m_monitor->StepBusy(walkPosition(position))) {
        m_walkAborted = true;
        return false;
    }
    return true;
}

void BuildProgress::BeginFinishing(int nodes, int passes)
{
    m_finishSteps = std::max<qint64>(qint64(nodes) * std::max(passes, 1), 1);
    m_finishDone = 0;
}

bool BuildProgress::FinishStep()
{
    if (m_walkAborted)
        return true;
    if (m_finishAborted)
        return false;
    // Capped, so steps beyond the estimate leave the bar at its end.
    m_finishDone = std::min(m_finishDone + 1, m_finishSteps);
    const int position = m_walk + int(qint64(m_finish) * m_finishDone / m_finishSteps);
    if (m_monitor && !m_monitor->StepBusy(position))
        m_finishAborted = true;
    return !m_finishAborted;
}

} // namespace kinsheet
