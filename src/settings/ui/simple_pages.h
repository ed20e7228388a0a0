// The "General" and "File settings" pages.
#pragma once

#include "preferences_page.h"

// Declares two preference pages, one for program preferences and one for the open chart's
// settings, which keep pointers to the labels they rewrite later.
class QCheckBox;
class QLabel;

namespace kinsheet {

class GeneralPage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit GeneralPage(PreferencesContext &context, QWidget *parent = nullptr);

private:
    void chooseLanguage();
    void showLanguage();
    QLabel *m_language = nullptr;
};

class FileSettingsPage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit FileSettingsPage(PreferencesContext &context, QWidget *parent = nullptr);

private:
    // Must be called after the chart's selected pages change.
    void showPages();
    QLabel *m_folder = nullptr;
    QLabel *m_pages = nullptr;
};

} // namespace kinsheet
