// SANE access: option values to and from text, the read loop and the frame assembly.
#include "sane_scanner.h"

#include "document/picture_loader.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QtEndian>

#include <cstring>

namespace kinsheet {

namespace {

// Talks to scanners through the SANE library and turns what they send into a QImage. SaneSession
// starts and ends the library, lists devices and opens one as a SaneDevice, which owns its handle.
// Options are found by name and exchanged as text, converted by wordText and textWord. Scan
// collects raw frames through readFrames, AssembleScan merges them into one picture, and
// sane_cancel then returns the device to idle. A SaneDevice must be destroyed before its session,
// because its destructor still calls the library.
constexpr SANE_Int kReadChunk = 64 * 1024;
constexpr int kProgressSteps = 100;

SANE_Handle handleOf(void *h)
{
    return static_cast<SANE_Handle>(h);
}

QString statusText(SANE_Status status)
{
    return QString::fromLocal8Bit(sane_strstatus(status));
}

// Returns false so that a failing function can report and return in one statement.
bool setError(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The value of a numeric option as text; fixed-point values keep their fraction only when they
// have one.
QString wordText(SANE_Word word, SANE_Value_Type type)
{
    if (type == SANE_TYPE_FIXED) {
        const double value = SANE_UNFIX(word);
        // SANE_UNFIX divides by 65536. The 'g' format drops trailing zeros, so 19660800 becomes
        // "300" and 98304 becomes "1.5".
        return QString::number(value, 'g', 10);
    }
    if (type == SANE_TYPE_BOOL)
        return word ? QStringLiteral("yes") : QStringLiteral("no");
    return QString::number(word);
}

// The reverse of wordText. *word is written even when the text does not parse, so callers must
// test the result before using it. Booleans are accepted only as exactly "yes" or "no".
bool textWord(const QString &text, SANE_Value_Type type, SANE_Word *word)
{
    bool ok = false;
    if (type == SANE_TYPE_FIXED) {
        const double value = text.toDouble(&ok);
        *word = SANE_FIX(value);
    } else if (type == SANE_TYPE_BOOL) {
        ok = text == QLatin1String("yes") || text == QLatin1String("no");
        *word = text == QLatin1String("yes") ? SANE_TRUE : SANE_FALSE;
    } else {
        *word = text.toInt(&ok);
    }
    return ok;
}

// The sample of a frame at x in a line, scaled to 8 bits.
int sample(const char *line, int x, int channels, int channel, int depth)
{
    if (depth == 1) {
        // Samples are packed from the highest bit down. For x = 10 in a one-channel line, bit 10
        // is in byte 1, shifted right by 5.
        const int bit = x * channels + channel;
        return (uchar(line[bit / 8]) >> (7 - bit % 8)) & 1 ? 255 : 0;
    }
    if (depth == 16) {
        quint16 value;
        std::memcpy(&value, line + 2 * (x * channels + channel), 2); // the machine's byte order
        // Keeps the high byte, so 0xABCD becomes 0xAB.
        return value >> 8;
    }
    return uchar(line[x * channels + channel]);
}

} // namespace

// Trimming removes the space left over when vendor or model is empty; with both empty the device
// name is shown.
QString ScannerDevice::Label() const
{
    const QString label = QStringLiteral("%1 %2").arg(Vendor, Model).trimmed();
    return label.isEmpty() ? Name : label;
}

// Merges either one grey or RGB frame or separate red, green and blue frames. The first frame sets
// the geometry and the others must match it. A null image means that the frames were refused or
// the picture could not be allocated.
QImage AssembleScan(const std::vector<ScanFrame> &frames)
{
    if (frames.empty())
        return {};
    const ScanFrame &first = frames.front();
    const int width = first.PixelsPerLine;
    const int depth = first.Depth;
    if (width <= 0 || width > MaxPictureSide || first.BytesPerLine <= 0
        || (depth != 1 && depth != 8 && depth != 16))
        return {};
    const int channels = first.Format == SANE_FRAME_RGB ? 3 : 1;
    // A line must be long enough for its pixels, or sample would read past it. Ten one-bit grey
    // pixels need 10 bits, so one byte is refused and two pass. Longer, padded lines are fine.
    if (qint64(first.BytesPerLine) * 8 < qint64(width) * channels * depth)
        return {};
    // A device that did not know its length beforehand (a hand scanner) says so with -1.
    const qint64 lines = first.Lines >= 0 ? first.Lines : first.Data.size() / first.BytesPerLine;
    // The sides and the pixel count are limited before the image is allocated. The product is
    // taken in 64 bits so that it cannot overflow.
    if (lines <= 0 || lines > MaxPictureSide || qint64(width) * lines > MaxPicturePixels)
        return {};
    QImage image(width, int(lines), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Lines that never arrive keep this fill. Grey and RGB scans end in white, while separate
    // colour frames start from black because each one sets only its own component.
    image.fill(first.Format == SANE_FRAME_GRAY || first.Format == SANE_FRAME_RGB ? Qt::white
                                                                                 : Qt::black);
    for (const ScanFrame &frame : frames) {
        // The loop below uses the first frame's width and depth for each frame, so a frame that
        // differs would be read out of bounds or misplaced.
        if (frame.PixelsPerLine != width || frame.Depth != depth
            || frame.BytesPerLine != first.BytesPerLine
            || (frame.Format == SANE_FRAME_RGB) != (channels == 3))
            return {};
        // Only complete lines are used; a partial last line is dropped by the division.
        const qint64 have = std::min<qint64>(lines, frame.Data.size() / frame.BytesPerLine);
        for (int y = 0; y < have; ++y) {
            const char *line = frame.Data.constData() + qint64(y) * frame.BytesPerLine;
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // The pixel so far, from which a single-colour frame keeps the other two
                // components.
                const QRgb was = out[x];
                switch (frame.Format) {
                case SANE_FRAME_GRAY: {
                    // One bit a pixel: a set bit is black.
                    int v = sample(line, x, 1, 0, depth);
                    // sample gives 255 for a set bit, so one-bit grey is inverted here. The colour
                    // cases use the value as it is, since there a set bit means full intensity.
                    if (depth == 1)
                        v = 255 - v;
                    out[x] = qRgb(v, v, v);
                    break;
                }
                case SANE_FRAME_RGB:
                    out[x] = qRgb(sample(line, x, 3, 0, depth), sample(line, x, 3, 1, depth),
                                  sample(line, x, 3, 2, depth));
                    break;
                case SANE_FRAME_RED:
                    out[x] = qRgb(sample(line, x, 1, 0, depth), qGreen(was), qBlue(was));
                    break;
                case SANE_FRAME_GREEN:
                    out[x] = qRgb(qRed(was), sample(line, x, 1, 0, depth), qBlue(was));
                    break;
                case SANE_FRAME_BLUE:
                    out[x] = qRgb(qRed(was), qGreen(was), sample(line, x, 1, 0, depth));
                    break;
                default:
                    return {};
                }
            }
        }
    }
    return image;
}

// A failed start is remembered in m_error, and Devices and Open then report it instead of calling
// the library.
SaneSession::SaneSession()
{
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    m_open = status == SANE_STATUS_GOOD;
    if (!m_open)
        m_error = statusText(status);
}

SaneSession::~SaneSession()
{
    // sane_exit may only follow a successful sane_init.
    if (m_open)
        sane_exit();
}

// An empty list can mean either no scanners or a failure; only a failure sets *error.
std::vector<ScannerDevice> SaneSession::Devices(QString *error)
{
    std::vector<ScannerDevice> found;
    if (!m_open) {
        setError(error, m_error);
        return found;
    }
    const SANE_Device **list = nullptr;
    // SANE_FALSE asks for network scanners as well as local ones.
    const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        setError(error, statusText(status));
        return found;
    }
    // The array ends with a null pointer and belongs to SANE, which may reuse it on the next call.
    // The texts are therefore copied.
    for (int i = 0; list && list[i]; ++i) {
        const SANE_Device &d = *list[i];
        found.push_back({QString::fromLocal8Bit(d.name), QString::fromLocal8Bit(d.vendor),
                         QString::fromLocal8Bit(d.model), QString::fromLocal8Bit(d.type)});
    }
    return found;
}

std::unique_ptr<SaneDevice> SaneSession::Open(const QString &name, QString *error)
{
    if (!m_open) {
        setError(error, m_error);
        return nullptr;
    }
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(name.toLocal8Bit().constData(), &handle);
    if (status != SANE_STATUS_GOOD || !handle) {
        setError(error, statusText(status));
        return nullptr;
    }
    // From here the SaneDevice owns the handle and closes it in its destructor.
    return std::unique_ptr<SaneDevice>(new SaneDevice(handle));
}

SaneDevice::~SaneDevice()
{
    sane_close(handleOf(m_handle));
}

// Returns -1 for an unknown name. Callers test for an index above 0.
int SaneDevice::optionIndex(const QString &name) const
{
    const QByteArray wanted = name.toLatin1();
    // Option 0 is skipped because SANE reserves it for the number of options. The search ends at
    // the first index that has no descriptor.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(handleOf(m_handle), i);
        if (!d)
            return -1;
        // The name can be null, so it is tested before the comparison.
        if (d->name && wanted == d->name)
            return i;
    }
}

// Returns an empty text when the option is missing, inactive, without a value or unreadable. For
// an option of several numbers, the first one is returned.
QString SaneDevice::OptionValue(const QString &name) const
{
    const int index = optionIndex(name);
    const SANE_Option_Descriptor *d
        = index > 0 ? sane_get_option_descriptor(handleOf(m_handle), index) : nullptr;
    if (!d || !SANE_OPTION_IS_ACTIVE(d->cap) || d->size <= 0)
        return {};
    // The extra zero byte ends a string that fills the option's whole size.
    QByteArray value(d->size + 1, '\0');
    if (sane_control_option(handleOf(m_handle), index, SANE_ACTION_GET_VALUE, value.data(), nullptr)
        != SANE_STATUS_GOOD)
        return {};
    if (d->type == SANE_TYPE_STRING)
        return QString::fromLocal8Bit(value.constData());
    if (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED || d->type == SANE_TYPE_BOOL) {
        SANE_Word word;
        std::memcpy(&word, value.constData(), sizeof word);
        return wordText(word, d->type);
    }
    return {};
}

// Offers source, resolution and mode, in that order, leaving out those the device lacks or does
// not let the program set now. A value list becomes Choices, a numeric range becomes a Number with
// limits.
std::vector<ScanOption> SaneDevice::SimpleOptions() const
{
    std::vector<ScanOption> options;
    for (const char *name :
         {SANE_NAME_SCAN_SOURCE, SANE_NAME_SCAN_RESOLUTION, SANE_NAME_SCAN_MODE}) {
        const int index = optionIndex(QLatin1String(name));
        const SANE_Option_Descriptor *d
            = index > 0 ? sane_get_option_descriptor(handleOf(m_handle), index) : nullptr;
        if (!d || !SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap))
            continue;
        ScanOption o;
        o.Name = QLatin1String(name);
        o.Title = QString::fromLocal8Bit(d->title ? d->title : name);
        o.Value = OptionValue(o.Name);
        if (d->type == SANE_TYPE_STRING && d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
            for (int i = 0; d->constraint.string_list[i]; ++i)
                o.Choices << QString::fromLocal8Bit(d->constraint.string_list[i]);
        } else if ((d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED)
                   && d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            // The first word is the count, so the values start at index 1: {3, 75, 150, 300} gives
            // "75", "150" and "300".
            for (int i = 1; i <= d->constraint.word_list[0]; ++i)
                o.Choices << wordText(d->constraint.word_list[i], d->type);
        } else if ((d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED)
                   && d->constraint_type == SANE_CONSTRAINT_RANGE) {
            const SANE_Range &r = *d->constraint.range;
            const bool fixed = d->type == SANE_TYPE_FIXED;
            o.OptionKind = ScanOption::Number;
            o.Minimum = fixed ? int(SANE_UNFIX(r.min)) : r.min;
            o.Maximum = fixed ? int(SANE_UNFIX(r.max)) : r.max;
            // The step is at least 1. A device without a step size reports 0, and a fixed-point
            // step of 0.5 also truncates to 0.
            o.Step = std::max(1, fixed ? int(SANE_UNFIX(r.quant)) : r.quant);
        } else {
            continue; // not one a simple dialog can offer
        }
        options.push_back(o);
    }
    return options;
}

// Converts the text to the option's own type before sending it. Unknown, inactive or read-only
// options and unsuitable values are refused without calling the device.
bool SaneDevice::SetOption(const QString &name, const QString &value, QString *error)
{
    const int index = optionIndex(name);
    const SANE_Option_Descriptor *d
        = index > 0 ? sane_get_option_descriptor(handleOf(m_handle), index) : nullptr;
    if (!d || !SANE_OPTION_IS_SETTABLE(d->cap) || !SANE_OPTION_IS_ACTIVE(d->cap))
        return setError(error,
                        QStringLiteral("The scanner has no option \"%1\" to set.").arg(name));
    QByteArray buffer;
    if (d->type == SANE_TYPE_STRING) {
        buffer = value.toLocal8Bit();
        // The size includes the terminating zero, so an option of size 8 takes at most 7 bytes.
        // The count is made after conversion to the local encoding.
        if (buffer.size() >= d->size)
            return setError(error,
                            QStringLiteral("\"%1\" is too long for \"%2\".").arg(value, name));
        // Filled up to the full size, since SANE may write the value it actually used back into
        // this buffer.
        buffer.resize(d->size, '\0');
    } else if (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED
               || d->type == SANE_TYPE_BOOL) {
        SANE_Word word;
        if (!textWord(value, d->type, &word))
            return setError(error,
                            QStringLiteral("\"%1\" is no value for \"%2\".").arg(value, name));
        // An option of several values (a gamma table) takes the same value throughout.
        const int count = std::max<int>(1, d->size / int(sizeof(SANE_Word)));
        buffer.resize(qsizetype(count) * qsizetype(sizeof word));
        for (int i = 0; i < count; ++i)
            std::memcpy(buffer.data() + qsizetype(i) * qsizetype(sizeof word), &word, sizeof word);
    } else {
        return setError(error, QStringLiteral("The option \"%1\" takes no value.").arg(name));
    }
    SANE_Int info = 0;
    const SANE_Status status = sane_control_option(handleOf(m_handle), index, SANE_ACTION_SET_VALUE,
                                                   buffer.data(), &info);
    // A device may round a value and still report success; OptionValue tells what it settled on.
    if (status != SANE_STATUS_GOOD)
        return setError(error, statusText(status));
    return true;
}

// decided is called with the outcome before sane_cancel, so the caller can react while the device
// has yet to return to idle. sane_cancel follows a failed or stopped scan as well as a complete
// one.
ScanOutcome SaneDevice::Scan(BusyMonitor &busy, const QString &message,
                             const std::function<void(const ScanOutcome &)> &decided)
{
    const ScanOutcome outcome = readFrames(busy, message);
    if (decided)
        decided(outcome);
    sane_cancel(handleOf(m_handle)); // back to idle, ready for the next scan
    return outcome;
}

// The frames up to the last one, a failure or a stop; the device is left as it is.
ScanOutcome SaneDevice::readFrames(BusyMonitor &busy, const QString &message)
{
    ScanOutcome outcome;
    SANE_Handle h = handleOf(m_handle);
    BusyScope progress(busy, kProgressSteps, message, true);
    std::vector<ScanFrame> frames;
    QByteArray chunk(kReadChunk, '\0');
    // No frame may grow beyond what a picture can hold.
    const qint64 frameLimit = MaxPictureBytes;
    for (;;) {
        // Each frame needs its own sane_start. The parameters are asked for afterwards, because
        // SANE guarantees them only once the frame has started.
        SANE_Status status = sane_start(h);
        SANE_Parameters p {};
        if (status == SANE_STATUS_GOOD)
            status = sane_get_parameters(h, &p);
        if (status != SANE_STATUS_GOOD) {
            outcome.Error = statusText(status);
            return outcome;
        }
        ScanFrame frame {int(p.format), p.bytes_per_line, p.pixels_per_line, p.lines, p.depth, {}};
        // -1 stands for a length not known in advance; the size check and the progress below then
        // do without it.
        const qint64 expected = p.lines > 0 ? qint64(p.bytes_per_line) * p.lines : -1;
        // A single-colour frame is one of three, so it can fill only a third of the progress.
        const int frameCount = p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN
                || p.format == SANE_FRAME_BLUE
            ? 3
            : 1;
        for (;;) {
            SANE_Int length = 0;
            status = sane_read(h, reinterpret_cast<SANE_Byte *>(chunk.data()), kReadChunk, &length);
            // End of data closes this frame only. A frame shorter than announced is accepted, and
            // AssembleScan leaves its missing lines at the fill colour.
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                outcome.Error = statusText(status);
                return outcome;
            }
            // The clamp keeps a wrong length from reading outside the chunk. A length of 0 adds
            // nothing, and the loop goes on.
            frame.Data.append(chunk.constData(), std::clamp<SANE_Int>(length, 0, kReadChunk));
            if (frame.Data.size() > frameLimit || (expected >= 0 && frame.Data.size() > expected))
                return outcome; // more than the device announced: the data cannot be trusted
            const qint64 done = expected > 0 ? frame.Data.size() * kProgressSteps / expected : 0;
            // Halfway through the second of three colour frames this is (1 * 100 + 50) / 3 = 50.
            // With an unknown length the position stands still, but step is still called, so the
            // user can stop the scan.
            const int position = int((qint64(frames.size()) * kProgressSteps + done) / frameCount);
            if (!progress.step(std::min(position, kProgressSteps))) {
                outcome.Cancelled = true;
                return outcome;
            }
        }
        frames.push_back(std::move(frame));
        // Three frames are the most a picture needs, so reading ends there even if the device
        // never marks a last frame.
        if (p.last_frame || frames.size() >= 3)
            break;
    }
    // The image is null when AssembleScan refuses the frames, and Error is not set in that case.
    // Callers need to check the image too.
    outcome.Image = AssembleScan(frames);
    return outcome;
}

} // namespace kinsheet
