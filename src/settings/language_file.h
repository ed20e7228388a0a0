// Language files: INI-style files that replace the captions, hints and list items of the
// windows. For every window the section named after it holds "Form_Caption" and one key per
// component (its caption); the section with "_hints" appended holds the hints; a section named
// after a list holds its items as "k=text" lines.
#pragma once

#include "folders.h"
#include "ini_file.h"

#include <QStringList>
#include <optional>

namespace kinsheet {

// The windows a language file is applied to, in the order it is applied to them.
const QStringList &LanguageFileWindows();
// The lists whose items a language file replaces after the windows: the preferences' data
// types and the PDF dialog's page modes and font modes.
const QStringList &LanguageFileLists();

class LanguageFile
{
public:
    LanguageFile() = default;
    explicit LanguageFile(IniFile ini)
        : m_ini(std::move(ini))
    {
    }

    // The window's caption, a component's caption or hint; nothing when the file has none, so
    // that the text stays as it is.
    std::optional<QString> FormCaption(const QString &window) const;
    std::optional<QString> Caption(const QString &window, const QString &component) const;
    std::optional<QString> Hint(const QString &window, const QString &component) const;
    // The items of a list, in file order (each line's text after its one-character key and the
    // "="); nothing when the file has no such section.
    std::optional<QStringList> Items(const QString &list) const;
    bool IsEmpty() const { return m_ini.sections().isEmpty(); }

private:
    std::optional<QString> value(const QString &section, const QString &key) const;
    IniFile m_ini;
};

// Reads a language file. Nothing when it is missing, cannot be read, or is not a text file; a
// file that is only partly sensible gives what can be read, and unknown keys are ignored.
std::optional<LanguageFile> ReadLanguageFile(const QString &path);

// The language file of a language code: German for German, English for every other code.
QString LanguageFilePath(const ProgramFolders &folders, int code);

} // namespace kinsheet
