// The screenshots the help pages show: each a window or dialog of the program, opened the way the
// user opens it and grabbed as it is drawn, so that the pictures can be made again whenever the
// dialogs change.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;

namespace kinsheet {

class EditorWindow;

// What the shots are taken in: the program's window with a chart open, and the sample files.
struct ShotSession
{
    EditorWindow &editor;
    QString familyFile; // a Legacy family file
    QString gedcomFile;
};

struct HelpShot
{
    const char *name; // the picture's file name without ".png"
    // Opens the dialog; the shot is of the first dialog that then shows. None: the main window.
    std::function<void(ShotSession &)> open;
    // Sets the dialog up for the picture before it is grabbed (a section opened, a tab chosen).
    std::function<void(QDialog &)> arrange = {};
};

// Every shot, in the order they are taken.
const std::vector<HelpShot> &HelpShots();

// Takes the shots named (all when none are), writes them as PNG files no wider than maxWidth
// into the folder and returns the names of those that could not be taken.
QStringList TakeHelpShots(ShotSession &session, const QString &folder, const QStringList &names,
                          int maxWidth);

} // namespace kinsheet
