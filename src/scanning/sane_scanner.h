// Scanners through SANE, without widgets: the devices, a few common options of one device
// (source, resolution, mode) and a scan into an image, with progress and abort through a
// BusyMonitor.
#pragma once

#include "base/busy_monitor.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kinsheet {

struct ScannerDevice
{
    QString Name; // what opens it
    QString Vendor, Model, Type;
    // "Vendor Model" as people know the device, else its name.
    QString Label() const;
};

// One option of a device as a simple dialog offers it.
struct ScanOption
{
    enum Kind { Choice, Number };
    QString Name; // the option's own name: "source", "resolution", "mode"
    QString Title;
    Kind OptionKind = Choice;
    QStringList Choices; // Choice: the values to choose from
    int Minimum = 0, Maximum = 0, Step = 1; // Number: the range
    QString Value; // the current value as text
};

struct ScanOutcome
{
    QImage Image; // Format_RGB32 on success
    bool Cancelled = false;
    // The device's own reason when the scan failed; empty when the data could not be made into
    // a picture (Image is null then too).
    QString Error;
};

// Turns the frames a device delivered into an image; null when their layout cannot be one.
struct ScanFrame
{
    int Format = 0; // SANE_Frame
    int BytesPerLine = 0, PixelsPerLine = 0, Lines = 0, Depth = 0;
    QByteArray Data;
};
QImage AssembleScan(const std::vector<ScanFrame> &frames);

class SaneDevice;

// The SANE library for as long as the object lives (initialised and ended with it; one at a
// time in a process).
class SaneSession
{
public:
    SaneSession();
    ~SaneSession();
    SaneSession(const SaneSession &) = delete;
    SaneSession &operator=(const SaneSession &) = delete;

    bool IsOpen() const { return m_open; }
    QString Error() const { return m_error; }
    // Every device SANE finds (network ones too); empty with *error on failure.
    std::vector<ScannerDevice> Devices(QString *error = nullptr);
    std::unique_ptr<SaneDevice> Open(const QString &name, QString *error = nullptr);

private:
    bool m_open = false;
    QString m_error;
};

class SaneDevice
{
public:
    ~SaneDevice();
    SaneDevice(const SaneDevice &) = delete;
    SaneDevice &operator=(const SaneDevice &) = delete;

    // Source, resolution and mode, those of them the device has and lets be set.
    std::vector<ScanOption> SimpleOptions() const;
    bool SetOption(const QString &name, const QString &value, QString *error = nullptr);
    // Any option by name with a text value, for the options outside the simple three.
    QString OptionValue(const QString &name) const;
    // Scans one picture; progress "message" through busy, which may abort it. decided hears the
    // outcome as soon as it is known, before the device is sent back to idle: a driver may
    // never come back from that (see scan_apart.h).
    ScanOutcome Scan(BusyMonitor &busy, const QString &message,
                     const std::function<void(const ScanOutcome &)> &decided = {});

private:
    friend class SaneSession;
    explicit SaneDevice(void *handle)
        : m_handle(handle)
    {
    }
    int optionIndex(const QString &name) const;
    ScanOutcome readFrames(BusyMonitor &busy, const QString &message);
    void *m_handle;
};

} // namespace kinsheet
