// Putting a language file's texts on a window: its caption, and the captions and hints of its
// menus, actions, buttons, labels, group boxes and tab pages, found by their object names.
#pragma once

class QWidget;

namespace kinsheet {

class LanguageFile;

// Applies the section named after the window's object name (and its "_hints" section), and the
// list sections to the combo boxes and list widgets of those names. A component the file does
// not name keeps its text.
void ApplyLanguageFile(QWidget &window, const LanguageFile &file);

} // namespace kinsheet
