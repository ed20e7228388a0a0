// Prepare to send, step by step: the folder, its clearing, the pictures, the chart copy, the
// archive.
#include "prepare_send.h"
#include "zip_writer.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "document/chart_file.h"
#include "document/chart_image.h"
#include "document/joins.h"
#include "document/picture_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace kinsheet {

namespace {

constexpr int kCreateFolderSlot = 7;
constexpr int kClearFolderSlot = 8;
// This one is a UiText number, whereas the two above are slots for ShowMessageSlot.
constexpr int kCopyingImagesUi = 171;
// Pictures are copied in pieces of 1 MiB (1 << 20 = 1,048,576 bytes), so the memory needed does
// not grow with the file. A file of 2.5 MiB takes three reads.
constexpr qint64 kCopyChunk = qint64(1) << 20;

// Paths compared as the file system sees them; a file that does not exist compares by its
// absolute path.
QString comparablePath(const QString &path)
{
    const QFileInfo info(path);
    // The canonical path has links and ".." resolved, so two spellings of one existing file
    // compare equal. Qt returns an empty text when nothing exists at the path, and the cleaned
    // absolute path then stands in.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// One picture file to be copied and the name it gets in the folder.
struct PlannedCopy
{
    QString Source;
    QString Name;
};

struct CopyPlan
{
    std::vector<PlannedCopy> Files;
    // The key is comparablePath() of the source, so makeCopy() has to build its lookup the same
    // way.
    QHash<QString, QString> NameOf; // source as found -> name in the folder
    QStringList Missing;
    bool AnyLinked = false;
};

// "name (n).ext", the n-th file of a name already taken.
QString numberedName(const QString &name, int n)
{
    // completeSuffix() is everything after the first dot, so "scan.tar.gz" with n = 2 becomes
    // "scan (2).tar.gz". The extra 1 cut from the name is the dot itself; a name without a suffix
    // gets the number at its end.
    const QFileInfo info(name);
    const QString suffix = info.completeSuffix();
    const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    return suffix.isEmpty() ? QStringLiteral("%1 (%2)").arg(base).arg(n)
                            : QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(suffix);
}

// Settles the target names before anything is deleted or written. PrepareToSend() takes from the
// plan which sources the clearing must spare and what to copy, and makeCopy() writes the same
// names into the chart.
CopyPlan planCopies(const ChartDocument &doc, const QString &chartName)
{
    CopyPlan plan;
    // Names are compared without regard to case: the folder may be read on a system that
    // does not tell them apart.
    QSet<QString> taken;
    // The chart copy claims its name first, so a picture of the same name is numbered instead of
    // landing on the chart's file.
    if (!chartName.isEmpty())
        taken.insert(chartName.toCaseFolded());
    ForEachElement(doc.Elements(), [&](const TChartElement &e) {
        if (e.ElementType != TChartElement::ImageType)
            return;
        const auto &image = static_cast<const TChartImage &>(e);
        if (image.PictureFile.isEmpty())
            return;
        // Set before the file is looked for: a chart whose pictures are all missing still counts
        // as linked, and its copy gets the prepared image folder.
        plan.AnyLinked = true;
        const QString source = FullSizePicturePath(image.PictureFile, doc.Settings.ImageFolder);
        if (source.isEmpty()) {
            // A missing picture does not stop the run. It is listed once under the path the chart
            // holds, however many elements use it.
            if (!plan.Missing.contains(image.PictureFile))
                plan.Missing << image.PictureFile;
            return;
        }
        const QString key = comparablePath(source);
        // Elements that show the same file share one copy and one name.
        if (plan.NameOf.contains(key))
            return;
        const QString name = QFileInfo(source).fileName();
        QString chosen = name;
        // Each try starts again from the original name: with "photo.jpg" and "photo (2).jpg"
        // taken, the next is "photo (3).jpg", not "photo (2) (3).jpg".
        for (int n = 2; taken.contains(chosen.toCaseFolded()); ++n)
            chosen = numberedName(name, n);
        taken.insert(chosen.toCaseFolded());
        plan.NameOf.insert(key, chosen);
        plan.Files.push_back({source, chosen});
    });
    return plan;
}

void showSlot(ChartEnvironment &env, int slot, const QString &arg, int buttons, int kind,
              int *answer = nullptr)
{
    // Without a presenter *answer keeps what the caller put there, so that preset value decides in
    // a silent run.
    if (!env.presenter)
        return;
    const int result
        = ShowMessageSlot(*env.presenter, EnvironmentTables(env), slot, {arg}, {}, buttons, kind);
    if (answer)
        *answer = result;
}

void showCopyFailure(ChartEnvironment &env, const QString &path, const QString &why)
{
    if (!env.presenter)
        return;
    env.presenter->ShowHelpMessage(
        FormatMessage(QStringLiteral("Could not write \"%s\"."), {path}),
        FormatMessage(QStringLiteral("%s\r\n\r\nThe folder may be read-only or the disk may be "
                                     "full."),
                      {why}),
        QStringLiteral("Make space on the disk or choose a different folder."), 0, BtnOk, MsgError);
}

// Deletes the folder's files (not its sub-folders) apart from those kept. False when any
// deletion failed.
bool clearFolder(const QString &folder, const QSet<QString> &keep)
{
    bool ok = true;
    // Hidden and system files have to be asked for by flag, or they would stay behind unnoticed.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        // A link in the folder is compared by the file it points to, so a link to a kept file
        // stays as well.
        if (keep.contains(comparablePath(file.absoluteFilePath())))
            continue;
        // One failure does not end the loop; the remaining files are still tried.
        if (!QFile::remove(file.absoluteFilePath()))
            ok = false;
    }
    return ok;
}

// Copies through a temporary file beside the target, so that a failed copy leaves any file of
// that name as it was.
bool copyFileAtomically(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // QSaveFile replaces the target only in commit(). Each early return below destroys it
    // uncommitted, which drops the temporary file.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kCopyChunk);
        // read() can return a short or empty array on an error too, so the error state is asked
        // after each piece; otherwise a broken read could pass for the end of the file.
        if (in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

// The chart as the copy in the folder: read back from its own stream, so that nothing is
// shared with the open chart, then with the picture paths of the folder.
bool makeCopy(const ChartDocument &doc, const CopyPlan &plan, ChartEnvironment &env,
              ChartDocument &copy)
{
    NullBusyMonitor quiet;
    // The round trip through memory runs without progress or messages of its own; the caller
    // reports a failure once, through its own presenter.
    ChartEnvironment quietEnv = env;
    quietEnv.busy = &quiet;
    quietEnv.presenter = nullptr;
    QByteArray bytes;
    if (!WriteChartStream(bytes, doc, nullptr, false, quietEnv))
        return false;
    ElementList elements;
    qint32 nextId = 1;
    ChartReadResult read = ReadChartStream(bytes, elements, false, nextId, quietEnv);
    if (read.Status != ReadOk || read.Cancelled)
        return false;
    ForEachElement(elements, [&](TChartElement &e) {
        if (e.ElementType != TChartElement::ImageType)
            return;
        auto &image = static_cast<TChartImage &>(e);
        if (image.PictureFile.isEmpty())
            return;
        // The lookup uses the open chart's image folder, as planCopies() did, so that both arrive
        // at the same key. A picture that was not found has no planned name and keeps its old
        // path.
        const QString source = FullSizePicturePath(image.PictureFile, doc.Settings.ImageFolder);
        const QString name
            = plan.NameOf.value(source.isEmpty() ? QString() : comparablePath(source));
        if (!name.isEmpty())
            image.PictureFile = name;
    });
    ChartSettings settings = read.Settings;
    settings.ImageFolder = plan.AnyLinked ? QString::fromLatin1(PreparedImageFolder) : QString();
    copy.Replace(std::move(elements), std::move(read.Links), settings);
    return true;
}

// Takes away what a failed run added, so the folder is as the run found it (cleared files
// stay cleared).
void removeAdded(const QStringList &added)
{
    for (const QString &path : added)
        QFile::remove(path);
}

} // namespace

int CountLinkedPictures(const ElementList &elements)
{
    // Counts elements, not files, and does not look on the disk: two elements with one picture
    // count 2, though planCopies() plans a single copy for them.
    int count = 0;
    ForEachElement(elements, [&count](const TChartElement &e) {
        if (e.ElementType == TChartElement::ImageType
            && !static_cast<const TChartImage &>(e).PictureFile.isEmpty())
            ++count;
    });
    return count;
}

// The order matters: the names are planned before the clearing, the pictures are copied before the
// chart that refers to them, and the archive comes last because it packs what was written. Copied
// and ChartCopy are filled along the way and not emptied on a failure, so look at Ok first.
PrepareSendResult PrepareToSend(const ChartDocument &doc, const PrepareSendRequest &request,
                                ChartEnvironment &env)
{
    PrepareSendResult result;
    QString folder = request.Folder;
    // Trailing separators go because fileName() of "/tmp/send/" is empty, and that name becomes
    // the top folder in the archive. The size check leaves a lone "/" as it is.
    while (folder.size() > 1 && (folder.endsWith(u'\\') || folder.endsWith(u'/')))
        folder.chop(1);
    // mkpath() also succeeds when the folder is already there.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        showSlot(env, kCreateFolderSlot, folder, BtnOk, MsgError);
        return result;
    }
    const QDir dir(folder);
    const QString chartTarget
        = request.CopyChart ? dir.absoluteFilePath(request.ChartFileName) : QString();
    if (request.CopyChart && !request.CurrentFile.isEmpty()
        && comparablePath(chartTarget) == comparablePath(request.CurrentFile)) {
        // The copy would replace the chart it is made from.
        showCopyFailure(env, chartTarget,
                        QStringLiteral("This is the chart's own file; it is not replaced by its "
                                       "copy."));
        return result;
    }
    const CopyPlan plan = planCopies(doc, request.CopyChart ? request.ChartFileName : QString());
    result.Missing = plan.Missing;

    if (request.ClearFirst) {
        QSet<QString> keep;
        if (!request.CurrentFile.isEmpty())
            keep.insert(comparablePath(request.CurrentFile));
        // A picture may already lie in the folder being cleared; deleting it would destroy the
        // source before it is copied.
        for (const PlannedCopy &c : plan.Files)
            keep.insert(comparablePath(c.Source));
        if (!clearFolder(folder, keep)) {
            // Preset to yes, so a run without a presenter goes on with whatever could not be
            // deleted.
            int answer = ResultYes;
            showSlot(env, kClearFolderSlot, folder, BtnYes | BtnNo, MsgConfirm, &answer);
            if (answer != ResultYes) {
                result.Stopped = true;
                return result;
            }
        }
    }

    // Holds only files whose names were free before this run. One that replaced an earlier file is
    // left out, since deleting it would not bring the earlier one back.
    QStringList added;
    // Tidies up before the message is shown, so the folder is already in its final state while the
    // user reads it.
    auto fail = [&](const QString &path, const QString &why) {
        removeAdded(added);
        showCopyFailure(env, path, why);
        return result;
    };
    {
        NullBusyMonitor quiet;
        BusyScope busy(env.busy ? *env.busy : quiet, int(plan.Files.size()),
                       EnvironmentTables(env).UiText(kCopyingImagesUi), false);
        int step = 0;
        for (const PlannedCopy &c : plan.Files) {
            const QString target = dir.absoluteFilePath(c.Name);
            busy.step(++step);
            // The picture is its own target, so there is nothing to copy. It still counts as
            // copied, which brings it into the archive, but it stays out of "added" so that a
            // later failure does not delete the user's original.
            if (comparablePath(target) == comparablePath(c.Source)) {
                result.Copied << target; // already in the folder
                continue;
            }
            // Has to be asked before the copy, after which the target exists in either case.
            const bool existed = QFileInfo::exists(target);
            QString why;
            if (!copyFileAtomically(c.Source, target, &why))
                return fail(target, why);
            if (!existed)
                added << target;
            result.Copied << target;
        }
    }

    if (request.CopyChart) {
        ChartDocument copy;
        if (!makeCopy(doc, plan, env, copy))
            return fail(chartTarget, QStringLiteral("The chart could not be copied."));
        const bool existed = QFileInfo::exists(chartTarget);
        ChartEnvironment saveEnv = env;
        // Without a presenter here, the reason comes back in "why" and fail() shows it.
        saveEnv.presenter = nullptr;
        QString why;
        if (!SaveChart(chartTarget, copy, saveEnv, &why))
            return fail(chartTarget, why);
        if (!existed)
            added << chartTarget;
        result.ChartCopy = chartTarget;
    }

    if (!request.ZipPath.isEmpty()) {
        QList<ZipEntry> entries;
        // Entries go under the folder's own name, as in "send/photo.jpg". They come from this
        // run's results and not from a listing, so other files left in the folder are not packed.
        const QString top = QFileInfo(folder).fileName();
        auto entryName = [&top](const QString &path) {
            const QString name = QFileInfo(path).fileName();
            return top.isEmpty() ? name : top + u'/' + name;
        };
        if (!result.ChartCopy.isEmpty())
            entries.push_back({result.ChartCopy, entryName(result.ChartCopy)});
        for (const QString &path : std::as_const(result.Copied))
            entries.push_back({path, entryName(path)});
        QString why;
        if (!WriteZipArchive(request.ZipPath, entries, &why))
            return fail(request.ZipPath, why);
        result.Zip = request.ZipPath;
    }
    // Every earlier return leaves Ok false. Missing pictures do not prevent success; the caller
    // finds them in Missing.
    result.Ok = true;
    return result;
}

} // namespace kinsheet
