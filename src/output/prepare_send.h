// Prepare to send: the chart and the full-sized picture files it uses gathered into one folder
// (and, if wanted, one zip archive of it), so that the chart prints in full quality elsewhere.
// The open chart is never changed: the copy written into the folder is a separate chart whose
// picture paths name the copied files and whose image folder is its own folder.
#pragma once

#include "document/chart_document.h"
#include "document/chart_stream.h"

#include <QString>
#include <QStringList>

namespace kinsheet {

// The picture elements with a full-sized file, groups searched through.
int CountLinkedPictures(const ElementList &elements);

// The image folder a prepared copy carries: its own folder, whichever computer it is opened on.
inline constexpr char PreparedImageFolder[] = ".";

struct PrepareSendRequest
{
    QString Folder;
    bool ClearFirst = true;
    bool CopyChart = false;
    // The file name of the chart copy (no folder); required when CopyChart is set.
    QString ChartFileName;
    // The open chart's file, if it has one: never cleared away nor replaced by the copy.
    QString CurrentFile;
    // Also an archive of the prepared files, written here; empty for none.
    QString ZipPath;
};

struct PrepareSendResult
{
    bool Ok = false;
    // The user declined to go on after the folder could not be cleared.
    bool Stopped = false;
    QString ChartCopy; // the chart written into the folder, if any
    QStringList Copied; // the picture files written into the folder
    QStringList Missing; // picture files of the chart that were not found
    QString Zip; // the archive written, if any
};

// Runs the preparation: folder made, cleared (sub-folders, the open chart's file and the
// pictures' own files are kept), pictures copied under their file names (a second picture of
// the same name gets "name (2).ext"), the chart copy written, the archive made. Every file is
// written through a temporary file; on a failure the files this run added are taken away again,
// the message is shown through env's presenter and Ok is false.
PrepareSendResult PrepareToSend(const ChartDocument &doc, const PrepareSendRequest &request,
                                ChartEnvironment &env);

} // namespace kinsheet
