// The program's window with every part of the editor connected: the drawing view as its drawing
// area, the three-part message box with help, find text, the clipboard, zoom, page setup, PDF
// export and printing. The main window itself knows none of these parts.
#pragma once

#include "main_form.h"

#include <memory>

namespace kinsheet {

class DrawingView;

class EditorWindow
{
public:
    EditorWindow(ProgramFolders folders, QStringList arguments);
    ~EditorWindow();
    EditorWindow(const EditorWindow &) = delete;
    EditorWindow &operator=(const EditorWindow &) = delete;

    TMainForm &Form() { return *m_form; }
    DrawingView *View() const { return m_view; }
    // A paste (or drop) follows the mouse and waits for the click that drops it.
    bool Pasting() const;
    // A chart of the kind from a family file or a GEDCOM file: the chart options dialog, then
    // the build; what the chart commands do once a file was chosen.
    void ImportChart(const QString &path, ChartKind kind);

private:
    struct Parts;
    void connectCommands();

    DrawingView *m_view = nullptr; // a child of the form
    std::unique_ptr<Parts> m_parts;
    std::unique_ptr<TMainForm> m_form;
    std::function<void(const QString &, ChartKind)> m_importChart;
};

} // namespace kinsheet
