// Putting a language file's texts on a window: its caption, and the captions and hints of its
// menus, actions, buttons, labels, group boxes and tab pages, found by their object names.
#pragma once

#include "settings/language_file.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QWidget;

namespace kinsheet {

class LanguageFile;

// Applies the section named after the window's object name (and its "_hints" section), and the
// list sections to the combo boxes and list widgets of those names. A component the file does
// not name keeps its text.
void ApplyLanguageFile(QWidget &window, const LanguageFile &file);

// Dialogs are made when they open, so they cannot be reached when the language changes: this
// filter puts the current language file on each window of the owner as it is shown, when the
// window's object name is one the language file has a section for.
class DialogLanguage final : public QObject
{
public:
    explicit DialogLanguage(QWidget &owner);
    ~DialogLanguage() override;
    // The file of the language now in force; nothing leaves the dialogs' own texts.
    void SetFile(std::optional<LanguageFile> file) { m_file = std::move(file); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_owner;
    std::optional<LanguageFile> m_file;
};

} // namespace kinsheet
