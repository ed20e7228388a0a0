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

private:
    struct Parts;
    void connectCommands();

    DrawingView *m_view = nullptr; // a child of the form
    std::unique_ptr<Parts> m_parts;
    std::unique_ptr<TMainForm> m_form;
};

} // namespace kinsheet
