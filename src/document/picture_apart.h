// Pictures decoded in a process of their own. The picture helper (kinsheet-picture, beside the
// program) runs the decoder of picture_loader.h on one picture under a time limit and a memory
// limit and hands back a bitmap that is checked here before it is used. A picture that crashes
// the decoder, makes it hang or makes it allocate without end costs that picture, never the
// program.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class QProcess;

namespace kinsheet {

struct PictureDecoderLimits
{
    // The helper program; empty: PictureHelperProgram().
    QString Program;
    // The helper is stopped after this long; a picture of the largest size allowed takes a few
    // seconds.
    int Milliseconds = 30000;
    // The address space the helper may use: the largest picture allowed, held in the decoder's
    // bitmap, its 32-bit copy and the answer, with room for the libraries.
    qint64 MemoryBytes = qint64(5) << 30;
};

// The helper program that LoadPicture starts: KINSHEET_PICTURE_HELPER when it is set, else
// kinsheet-picture beside this program.
QString PictureHelperProgram();

// The picture file decoded by the helper; null with the reason in error when it cannot be.
QImage LoadPictureApart(const QString &path, QString *error = nullptr,
                        const PictureDecoderLimits &limits = {});
// The bytes of a picture file decoded by the helper; nameHint as for LoadPictureData.
QImage LoadPictureDataApart(const QByteArray &bytes, const QString &nameHint = QString(),
                            QString *error = nullptr, const PictureDecoderLimits &limits = {});

// A picture helper kept running for a run of pictures (a chart build, a print): its start, which
// costs far more than decoding a family photograph, is paid once. Each picture has the time
// limit of its own; a helper that crashed, hung or broke the form of its answers is stopped,
// and the next picture starts a new one.
class PictureDecoderSession
{
public:
    explicit PictureDecoderSession(PictureDecoderLimits limits = {});
    ~PictureDecoderSession();
    PictureDecoderSession(const PictureDecoderSession &) = delete;
    PictureDecoderSession &operator=(const PictureDecoderSession &) = delete;

    // As LoadPicture.
    QImage Load(const QString &path, QString *error = nullptr);
    // How many helpers were started so far.
    int Starts() const { return m_starts; }

private:
    bool ensureRunning(QString *error);
    void stop();

    PictureDecoderLimits m_limits;
    std::unique_ptr<QProcess> m_process;
    int m_starts = 0;
};

} // namespace kinsheet
