// The files that reach the main window from outside: the command line, dropped files and the
// recent-file list. Plain data and rules, so they are tested without windows.
#pragma once

#include <QString>
#include <QStringList>

namespace kinsheet {

// What the command line asks for.
struct StartupRequest
{
    // AskTreeKind: a GEDCOM or a Legacy family file handed over by the desktop, whose chart kind
    // the tree question asks for. Refuse: an argument that names no file the program opens.
    enum Action { Nothing, OpenChartFile, ImportGedcom, AskTreeKind, Refuse };
    Action What = Nothing;
    QString File;
    int ChartKind = 0; // 0 descendant, 1 ancestral, 2 wheel
    qint64 RootPerson = -1;
    bool Interactive = false; // "-o": the import dialog and the statistics are shown
    // The files named after the first one, when the first is a file: each gets a window of its
    // own, as the window holds one chart.
    QStringList OtherFiles;
    // Refuse: why, for the user.
    QString Problem;
    bool operator==(const StartupRequest &) const = default;
};

// The parameters after the program's name. Options ("-d", "-a", "-w", "-o", "-pN") are read by
// their first two characters, case and surrounding blanks ignored, later ones winning; with a
// chart kind the last parameter names the GEDCOM file. A first parameter without "-" is a file
// (a path, or a file: URL as file managers pass): a chart opens, a GEDCOM or family file asks
// for its chart kind, anything else is refused with the reason.
StartupRequest ParseCommandLine(const QStringList &arguments);

// The local file an argument names: a path, or a file: URL; empty for an address of another
// kind or one that cannot be read.
QString LocalFileOfArgument(const QString &argument);

// What a file handed to the program is, by its extension in any case; a file with another
// extension (or none) by its first bytes.
enum class OpenedFileKind { Chart, Gedcom, FamilyFile, Unknown };
OpenedFileKind ClassifyOpenedFile(const QString &path);

// How a dropped file is handled.
enum class DroppedFileKind { Gedcom, Chart, Picture };
DroppedFileKind ClassifyDroppedFile(const QString &path);

// The recent charts, newest first, at most six. Paths are compared as the file system compares
// names: with case on this system, so two charts whose names differ only in case both stay.
class RecentFileList
{
public:
    static constexpr int MaxFiles = 6;
#ifdef Q_OS_WIN
    static constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
    static constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif
    explicit RecentFileList(Qt::CaseSensitivity cs = FileNameCase) : m_case(cs) { }
    // The list as the options file keeps it, newest first.
    explicit RecentFileList(const QStringList &files, Qt::CaseSensitivity cs = FileNameCase);
    // Puts the path first, moving it there when it is listed already.
    void CheckAddFileName(const QString &path);
    void DeleteFileName(const QString &path);
    const QStringList &Files() const { return m_files; }
    qsizetype size() const { return m_files.size(); }
    // The menu caption of an entry: "&" + index + " " + the file name without its folder.
    QString Caption(qsizetype index) const;

private:
    qsizetype indexOf(const QString &path) const;
    Qt::CaseSensitivity m_case;
    QStringList m_files;
};

} // namespace kinsheet
