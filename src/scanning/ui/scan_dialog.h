// "Image from scanner": the scanner to use and its source, resolution and mode, then the scan
// with progress and abort through the window's busy display.
#pragma once

#include "base/help_topics.h"
#include "scanning/scan_apart.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;

namespace kinsheet {

class MessagePresenter;
class MessageTables;

class ScanDialog : public QDialog
{
    Q_OBJECT
public:
    // preferred: the device chosen last in this run, selected when it is still there.
    ScanDialog(SaneSession &session, std::vector<ScannerDevice> devices, const QString &preferred,
               QWidget *parent = nullptr);

    const ScannerDevice &chosenDevice() const { return m_devices[size_t(m_currentIndex)]; }
    // The device opened for the choice with the options the dialog shows set on it; null when
    // it cannot be opened.
    SaneDevice *device() const { return m_device.get(); }
    // The chosen device with the values of the options the dialog shows, in the order they
    // were set.
    ScanRequest request() const;
    // Why the chosen device could not be opened or an option not set; empty otherwise.
    QString error() const { return m_error; }

    void accept() override;

private:
    void deviceChosen(int index);
    void rebuildOptions();

    SaneSession &m_session;
    std::vector<ScannerDevice> m_devices;
    int m_currentIndex = 0;
    std::unique_ptr<SaneDevice> m_device;
    QComboBox *m_deviceBox;
    QFormLayout *m_options;
    std::vector<std::pair<QString, QWidget *>> m_optionWidgets;
    QString m_error;
};

struct ScannedPicture
{
    QImage Image;
    QString SourceName; // the device's label
};

struct ScanHooks
{
    // Shown once the dialog is up (tests drive it from here).
    std::function<void(ScanDialog &)> Opened;
};

// The Image from scanner command up to the picture: the devices ("No scanner was found." when
// there is none), the dialog, the scan (in the scan helper, once SANE has ended here; parent
// keeps a helper that is still ending its work). A scan that fails shows the device's reason,
// one whose data is no picture the scanned-image message; both, a cancelled dialog and a
// stopped scan give nothing. rememberedDevice keeps the device chosen for the next time.
std::optional<ScannedPicture> ScanPicture(QWidget *parent, BusyMonitor &busy,
                                          MessagePresenter &presenter, const MessageTables &tables,
                                          QString &rememberedDevice, const ScanHooks &hooks = {});

} // namespace kinsheet
