// The scanner dialog and the command around it.
#include "scan_dialog.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

constexpr int kScannedImageUnreadableSlot = 61;

// The widget is made without a parent; the row it is added to in rebuildOptions gives it one.
// widgetValue reads it back and knows just these two widget types.
QWidget *optionWidget(const ScanOption &option)
{
    if (option.OptionKind == ScanOption::Number) {
        auto *spin = new QSpinBox;
        // The range has to come before the value: a new spin box runs from 0 to 99 and would cut a
        // resolution of 300 down to 99.
        spin->setRange(option.Minimum, option.Maximum);
        spin->setSingleStep(option.Step);
        // The value is text and may hold a fraction: "299.7" becomes 300. Text that is no number
        // counts as 0, which the spin box then moves into its range.
        spin->setValue(qRound(option.Value.toDouble()));
        return spin;
    }
    auto *box = new QComboBox;
    box->addItems(option.Choices);
    // A value that is not among the choices leaves the first one selected.
    box->setCurrentText(option.Value);
    return box;
}

QString widgetValue(const QWidget *widget)
{
    if (const auto *spin = qobject_cast<const QSpinBox *>(widget))
        return QString::number(spin->value());
    // The cast is unchecked and relies on optionWidget making nothing but spin boxes and combo
    // boxes; another kind of widget needs its own branch above.
    return static_cast<const QComboBox *>(widget)->currentText();
}

} // namespace

// The dialog keeps a reference to session, which must therefore outlive it. devices must not be
// empty, since chosenDevice() indexes the list without a check.
ScanDialog::ScanDialog(SaneSession &session, std::vector<ScannerDevice> devices,
                       const QString &preferred, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_devices(std::move(devices))
    , m_deviceBox(new QComboBox)
    , m_options(new QFormLayout)
{
    setWindowTitle(QStringLiteral("Image from scanner"));
    m_deviceBox->setObjectName(QStringLiteral("device"));
    for (const ScannerDevice &d : m_devices)
        m_deviceBox->addItem(QStringLiteral("%1 (%2)").arg(d.Label(), d.Name));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Scanner"), m_deviceBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Sc&an"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("scan"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ScanDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(m_options);
    layout->addWidget(buttons);
    int start = 0;
    for (size_t i = 0; i < m_devices.size(); ++i)
        if (m_devices[i].Name == preferred)
            start = int(i);
    m_deviceBox->setCurrentIndex(start);
    // Connected after the start index is set, so that the device is not opened twice. The direct
    // call that follows is needed because choosing index 0, already current once items are added,
    // sends no signal.
    connect(m_deviceBox, &QComboBox::currentIndexChanged, this, &ScanDialog::deviceChosen);
    deviceChosen(start);
}

void ScanDialog::deviceChosen(int index)
{
    if (index < 0 || size_t(index) >= m_devices.size())
        return;
    m_currentIndex = index;
    m_device.reset(); // one device open at a time
    m_error.clear();
    m_device = m_session.Open(m_devices[size_t(index)].Name, &m_error);
    rebuildOptions();
}

void ScanDialog::rebuildOptions()
{
    // removeRow deletes the row's widgets too, so the pointers in m_optionWidgets are stale until
    // the list is cleared below.
    while (m_options->rowCount() > 0)
        m_options->removeRow(0);
    m_optionWidgets.clear();
    if (!m_device) {
        m_options->addRow(new QLabel(m_error));
        return;
    }
    for (const ScanOption &option : m_device->SimpleOptions()) {
        QWidget *widget = optionWidget(option);
        widget->setObjectName(option.Name);
        m_options->addRow(option.Title, widget);
        // The order of SimpleOptions is kept here; accept sets the options in it and request
        // passes it on to the helper.
        m_optionWidgets.emplace_back(option.Name, widget);
    }
}

// Closes the dialog only when the open device has taken every value. At the first refusal it stays
// up with the focus on that option, and the options before it remain set.
void ScanDialog::accept()
{
    if (!m_device)
        return;
    // Source first: a source can change which resolutions and modes there are.
    for (const auto &[name, widget] : m_optionWidgets) {
        if (!m_device->SetOption(name, widgetValue(widget), &m_error)) {
            widget->setFocus();
            return;
        }
    }
    m_error.clear();
    QDialog::accept();
}

ScanRequest ScanDialog::request() const
{
    ScanRequest request;
    request.Device = chosenDevice().Name;
    for (const auto &[name, widget] : m_optionWidgets)
        request.Options.emplace_back(name, widgetValue(widget));
    return request;
}

namespace {

// Holds plain copies, because the dialog, its device and the session are gone once AskScan
// returns.
struct ScanChoice
{
    ScanRequest Request;
    QString Label; // the device's
};

// The devices and the dialog, with SANE in this process and ended with the function; the scan
// to make when the dialog was answered with a device that opened.
std::optional<ScanChoice> AskScan(QWidget *parent, MessagePresenter &presenter,
                                  QString &rememberedDevice, const ScanHooks &hooks)
{
    // Declared before the dialog so that it is destroyed after it: the device is closed before
    // SANE is ended.
    SaneSession session;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    std::vector<ScannerDevice> devices
        = session.IsOpen() ? session.Devices(&error) : std::vector<ScannerDevice>();
    QApplication::restoreOverrideCursor();
    // Also reached when SANE could not be initialised; error is then empty and the session's own
    // reason is appended to the text.
    if (devices.empty()) {
        presenter.ShowHelpMessage(
            QStringLiteral("No scanner was found."),
            QStringLiteral("Kinsheet found no scanner connected to this computer or shared on "
                           "the network.")
                + (error.isEmpty() && session.IsOpen()
                       ? QString()
                       : QStringLiteral("\r\n\r\n") + (error.isEmpty() ? session.Error() : error)),
            QStringLiteral("Check that the scanner is switched on and connected, and that its "
                           "driver is installed, then try again."),
            0, BtnOk, MsgInformation);
        return std::nullopt;
    }
    ScanDialog dialog(session, std::move(devices), rememberedDevice, parent);
    // The zero timer fires once exec() runs its event loop, when the dialog is already up.
    if (hooks.Opened)
        QTimer::singleShot(0, &dialog, [&dialog, &hooks] { hooks.Opened(dialog); });
    if (dialog.exec() != QDialog::Accepted || !dialog.device())
        return std::nullopt;
    // Stored only after acceptance, so a cancelled dialog leaves the earlier choice in place.
    rememberedDevice = dialog.chosenDevice().Name;
    return ScanChoice {dialog.request(), dialog.chosenDevice().Label()};
}

} // namespace

std::optional<ScannedPicture> ScanPicture(QWidget *parent, BusyMonitor &busy,
                                          MessagePresenter &presenter, const MessageTables &tables,
                                          QString &rememberedDevice, const ScanHooks &hooks)
{
    // AskScan has to return before the scan starts: that closes the device here, and the helper
    // opens it again by name.
    const std::optional<ScanChoice> choice = AskScan(parent, presenter, rememberedDevice, hooks);
    if (!choice)
        return std::nullopt;
    const ScanOutcome outcome
        = ScanApart(choice->Request, busy, QStringLiteral("Scanning"), parent);
    // Tested first, because a stopped scan has neither an error nor an image and would otherwise
    // be reported as unreadable below.
    if (outcome.Cancelled)
        return std::nullopt;
    if (!outcome.Error.isEmpty()) {
        presenter.ShowHelpMessage(outcome.Error, QString(), QString(), 0, BtnOk, MsgError);
        return std::nullopt;
    }
    if (outcome.Image.isNull()) {
        ShowMessageSlot(presenter, tables, kScannedImageUnreadableSlot, {}, {}, BtnOk, MsgError);
        return std::nullopt;
    }
    return ScannedPicture {outcome.Image, choice->Label};
}

} // namespace kinsheet
