// The main window's language: choosing another one, and the texts that follow it.
#include "main_form.h"
#include "window_language.h"

#include "base/languages.h"
#include "settings/language.h"
#include "settings/language_file.h"

#include <QAction>

namespace kinsheet {

void TMainForm::ChangeLanguage(int code)
{
    if (!IsLanguageCode(code) || code == m_tables.Language())
        return;
    ApplyLanguage(code, m_tables, m_options);
    applyLanguageTexts();
}

void TMainForm::applyLanguageTexts()
{
    const int code = m_tables.Language();
    // The windows in the file's order: this one, then the dialogs it owns by their names.
    const std::optional<LanguageFile> file = ReadLanguageFile(LanguageFilePath(m_folders, code));
    if (file) {
        for (const QString &window : LanguageFileWindows()) {
            if (window == objectName())
                ApplyLanguageFile(*this, *file);
            for (QWidget *dialog : findChildren<QWidget *>(window))
                ApplyLanguageFile(*dialog, *file);
        }
    }
    // The captions the window makes from the tables.
    Action(Command::About)->setText(m_tables.UiText(18) + QStringLiteral(" Kinsheet..."));
    m_previousImport = SetPrevImport(m_previousImport.FamilyFile, m_previousImport.Kind, m_tables);
    updateCaption();
    UpdateCommands();
    if (m_hooks.LanguageChanged)
        m_hooks.LanguageChanged(code, file ? &*file : nullptr);
    Q_EMIT languageChanged(code);
}

} // namespace kinsheet
