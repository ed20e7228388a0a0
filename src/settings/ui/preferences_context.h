// What the Preferences dialog edits and what it asks of the window around it. The pages change a
// working copy; the window takes it over when the dialog is accepted, and the few settings that
// show at once (handle size, grid) go to the window while the dialog is open.
#pragma once

#include "base/help_topics.h"
#include "document/chart_settings.h"
#include "settings/options.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace kinsheet {

class ImportProfiles;
class MessagePresenter;
class MessageTables;
struct TableSchema;
class WorkingDatabase;

// The nine pages in their order.
enum class PreferencesPage : int {
    Appearance,
    ImportVisuals,
    ImportFields,
    Gedcom,
    Dates,
    ReplaceText,
    FileSettings,
    ImportProfiles,
    General,
};
constexpr int PreferencesPageCount = 9;

// The help topic of each page, which the dialog's Help opens for the page in front.
int PreferencesPageTopic(PreferencesPage page);
// The page's tab caption.
QString PreferencesPageCaption(PreferencesPage page);

// The settings the dialog edits: the options and the open chart's own settings (grid spacing,
// automatic update, picture folder, page selection).
struct PreferencesState
{
    Options options;
    ChartSettings chart;
};

// The languages the program can be shown in, as (LanguageCode, name); what the choice does
// beyond keeping the code is the window's business.
struct LanguageChoice
{
    std::vector<std::pair<int, QString>> languages;
    // Asks for a language, starting at the current one; nothing when cancelled. Without it the
    // dialog shows its own list of the languages above.
    std::function<std::optional<int>(QWidget *parent, int current)> choose;
};

// Where the dialog reaches beyond its own controls. Every hook may be empty; the dialog then
// leaves the command disabled or uses a plain dialog of Qt's.
struct PreferencesHooks
{
    // Handle size and grid settings that the window shows at once while the dialog is open.
    std::function<void(const PreferencesState &)> applyAtOnce;
    std::function<std::optional<FontRecord>(QWidget *, const FontRecord &)> chooseFont;
    // The line-style dialog with its caption; boxOutline leaves out the last three styles.
    std::function<std::optional<PenRecord>(QWidget *, const QString &caption, const PenRecord &,
                                           bool boxOutline)>
        chooseLineStyle;
    std::function<std::optional<Colour>(QWidget *, Colour)> chooseColour;
    std::function<QString(QWidget *, const QString &start)> chooseFolder;
    // A line of text, as the profile commands ask for names; nothing when cancelled.
    std::function<std::optional<QString>(QWidget *, const QString &title, const QString &prompt,
                                         const QString &text)>
        askText;
    // The vertical spacing found in the chart's selection, for "Get".
    std::optional<int> selectionSpacing;
    // The styles of the selection chosen in the styles dialog copied into the import options;
    // false when cancelled.
    std::function<bool(QWidget *, ImportOptions &)> getStyles;
    // The Legacy family file the import fields are read from, and opening another.
    std::function<QString()> currentDatabase;
    std::function<bool(QWidget *)> browseDatabase;
    std::function<std::shared_ptr<const TableSchema>(const QString &table)> tableSchema;
    // The working database, created when it does not exist yet; null when it cannot be opened.
    std::function<WorkingDatabase *()> workingDatabase;
    // Writes file settings as the defaults for new charts.
    std::function<bool(const ChartSettings &)> saveDefaultFileSettings;
    LanguageChoice language;
    HelpHook help;
};

// What every page is given.
struct PreferencesContext
{
    PreferencesState &state;
    const MessageTables &tables;
    MessagePresenter &presenter;
    ImportProfiles *profiles = nullptr;
    PreferencesHooks &hooks;
};

} // namespace kinsheet
