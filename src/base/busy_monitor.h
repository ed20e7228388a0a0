// The long-operation protocol: progress, status text and abort, supplied by whoever runs the work.
#pragma once

#include <QString>

namespace kinsheet {

class BusyMonitor
{
public:
    virtual ~BusyMonitor() = default;
    // Starts a progress display running from 0 to maximum with a status message.
    virtual void BeginBusy(int maximum, const QString &message, bool abortable) = 0;
    // Reports progress; returns false when the user asked to abort (the work then stops).
    virtual bool StepBusy(int position) = 0;
    virtual void EndBusy() = 0;
};

// A monitor that shows nothing and never aborts.
class NullBusyMonitor final : public BusyMonitor
{
public:
    void BeginBusy(int, const QString &, bool) override { }
    bool StepBusy(int) override { return true; }
    void EndBusy() override { }
};

// Begins on construction and ends on destruction, so every exit path ends the display.
class BusyScope
{
public:
    BusyScope(BusyMonitor &monitor, int maximum, const QString &message, bool abortable)
        : m_monitor(monitor)
    {
        m_monitor.BeginBusy(maximum, message, abortable);
    }
    ~BusyScope() { m_monitor.EndBusy(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
    bool step(int position) { return m_monitor.StepBusy(position); }

private:
    BusyMonitor &m_monitor;
};

} // namespace kinsheet
