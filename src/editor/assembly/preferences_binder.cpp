// The Preferences dialog opened from the window.
#include "preferences_binder.h"

#include "base/languages.h"
#include "charts/ui/get_styles_dialog.h"

#include "editor/commands/format.h"
#include "editor/commands/ui/font_dialog.h"
#include "editor/commands/ui/line_style_dialog.h"
#include "editor/mainwindow/file_dialogs.h"
#include "editor/mainwindow/main_form.h"
#include "editor/view/drawing_view.h"
#include "familydata/legacy_connection.h"
#include "settings/import_profiles.h"
#include "settings/ui/preferences_dialog.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace kinsheet {

namespace {

constexpr int kImportLegacyTitleUi = 155;
// The box outline takes the styles of the list without its last three.
constexpr int kStylesLeftOutOfBoxes = 3;

// The languages by their own names, as the language choice lists them.
std::vector<std::pair<int, QString>> LanguageNames()
{
    std::vector<std::pair<int, QString>> names;
    for (const LanguageInfo &language : Languages())
        names.emplace_back(language.code, QString::fromUtf8(language.name));
    return names;
}

// Handle size and grid as the window shows them.
void ShowAtOnce(TMainForm &form, DrawingView *view, const PreferencesState &state)
{
    // Also called while the dialog is still open, so only the grid spacing is written to the
    // chart; the other settings wait until the dialog is accepted.
    ChartSettings &chart = form.Document().Settings;
    chart.GridX = state.chart.GridX;
    chart.GridY = state.chart.GridY;
    form.Action(Command::SnapToGrid)->setChecked(state.options.Prefs.GridOn);
    if (view)
        view->setPreferences(state.options.Prefs);
}

// The hooks keep references to the window and the connection and are built anew for each opening
// of the dialog.
PreferencesHooks WindowHooks(TMainForm &form, DrawingView *view, LegacyConnection &legacy,
                             const HelpHook &help)
{
    PreferencesHooks hooks;
    hooks.help = help;
    hooks.applyAtOnce = [&form, view](const PreferencesState &s) { ShowAtOnce(form, view, s); };
    hooks.chooseFont = [](QWidget *parent, const FontRecord &font) -> std::optional<FontRecord> {
        FontDialog dialog(FontChoiceFromRecord(font), parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The choice is applied to the font that came in, which serves as the base for the result.
        return ApplyFontChoice(font, dialog.Choice());
    };
    hooks.chooseLineStyle = [help](QWidget *parent, const QString &caption, const PenRecord &pen,
                                   bool boxOutline) -> std::optional<PenRecord> {
        LineStyleDialog dialog(caption, pen.PenStyle, pen.PenWidth, pen.PenColour, help, parent);
        if (boxOutline) {
            QListWidget *list = dialog.StyleList();
            // Rows are hidden, not removed, so the others keep their positions. Of 8 rows, 5, 6
            // and 7 disappear.
            for (int i = list->count() - kStylesLeftOutOfBoxes; i < list->count(); ++i)
                list->item(i)->setHidden(true);
        }
        // Accepting without a style counts as cancelling, since a pen cannot be built without one.
        if (dialog.exec() != QDialog::Accepted || !dialog.Style())
            return std::nullopt;
        // When no colour was chosen the pen keeps the one it had.
        return PenRecord {*dialog.Style(), dialog.Width(),
                          dialog.ChosenColour().value_or(pen.PenColour)};
    };
    // A value taken once when the hooks are built, whereas the database entries below are
    // functions that ask at the time of the call.
    hooks.selectionSpacing = SelectionVerticalSpacing(form.SelectionState().SelectedTopLevel());
    hooks.currentDatabase = [&legacy] { return legacy.CurrentFamilyFile(); };
    hooks.browseDatabase = [&form, &legacy](QWidget *parent) {
        QString &remembered = form.CurrentOptions().Prefs.FamilyFileFolder;
        const QString folder = DialogStartFolder(remembered, form.Folders().UserDocuments);
        const QString path = form.Hooks().AskFamilyFile
            ? form.Hooks().AskFamilyFile(folder)
            : AskOpenFileName(parent, form.Tables().UiText(kImportLegacyTitleUi), folder,
                              {QStringLiteral("Legacy family databases (*.fdb)"),
                               QStringLiteral("All files (*)")});
        // The folder is remembered only after the database has opened, so a cancelled choice or an
        // unreadable file leaves the old one in place.
        if (path.isEmpty() || !legacy.OpenLegacyDatabase(path, true, false, &form))
            return false;
        remembered = FolderOfFile(path);
        return true;
    };
    hooks.tableSchema = [&legacy](const QString &table) { return legacy.Schema(table); };
    hooks.workingDatabase = [&form] { return form.OpenWorkingDatabase(); };
    hooks.saveDefaultFileSettings
        = [&form](const ChartSettings &settings) { return form.SaveDefaultFileSettings(settings); };
    hooks.language.languages = LanguageNames();
    // Get styles takes the import visuals from the selection, as Format > Get styles takes the
    // defaults for new elements.
    hooks.getStyles = [&form, help](QWidget *parent, ImportOptions &visuals) {
        // With nothing selected there are no styles to take: the result is false and the visuals
        // stay as they were.
        const std::vector<TChartElement *> selected = form.SelectionState().SelectedTopLevel();
        if (selected.empty())
            return false;
        return RunGetVisualStylesDialog(parent, CollectSelectionStyles(selected, form.Context()),
                                        visuals, help);
    };
    return hooks;
}

// The window takes the settings of the dialog. The chart's grid spacing has shown at once, so the
// chart counts as changed against its settings before the dialog.
void TakeSettings(TMainForm &form, DrawingView *view, const PreferencesState &state,
                  const ChartSettings &before, const LanguageChanged &languageChanged)
{
    const bool chartChanged = !(before == state.chart);
    // Read before the options are replaced in the next step, because afterwards the old language
    // could no longer be compared.
    const int language = form.CurrentOptions().Prefs.Language;
    form.CurrentOptions() = state.options;
    // The callback is optional and runs with the new options already in place.
    if (state.options.Prefs.Language != language && languageChanged)
        languageChanged(state.options.Prefs.Language);
    form.Document().Settings = state.chart;
    form.Document().History().SetUndoLevels(state.options.Prefs.UndoLevels);
    // Repeated with the final state, so the grid action and the view match the options just taken
    // whatever was shown during the dialog.
    ShowAtOnce(form, view, state);
    if (chartChanged)
        form.MarkModified();
    // Saved after the assignment above, so that it is the new options which are stored.
    form.SaveOptionsNow();
    form.UpdateCommands();
    form.InvalidateDrawingArea();
}

} // namespace

// Finds the smallest usable distance between the tops of the selected elements. After sorting,
// only neighbours need comparing: tops 300, 100, 250, 100 become 100, 100, 250, 300 with gaps 0,
// 150 and 50, which gives 50. The 0 is left out, as equal tops say nothing about spacing. Fewer
// than two elements, or no gap from 1 to 999, give no value.
std::optional<int> SelectionVerticalSpacing(const std::vector<TChartElement *> &selected)
{
    std::vector<qint32> tops;
    for (const TChartElement *e : selected)
        tops.push_back(e->Top);
    std::sort(tops.begin(), tops.end());
    std::optional<int> best;
    for (size_t i = 1; i < tops.size(); ++i) {
        // Computed in 64 bits because the difference of two 32-bit positions can exceed 32 bits;
        // the range test then makes the conversion to int lossless.
        const qint64 gap = qint64(tops[i]) - tops[i - 1];
        if (gap >= 1 && gap <= 999 && (!best || gap < *best))
            best = int(gap);
    }
    return best;
}

// The handlers keep the window and the connection by reference and the view as a plain pointer, so
// these have to outlive every use of the commands. The view may be null.
void BindPreferences(TMainForm &form, DrawingView *view, LegacyConnection &legacy,
                     const HelpHook &help, LanguageChanged languageChanged)
{
    // The opening function is copied into every handler below. Sharing the page through a pointer
    // lets all copies see the same last page, which starts as Appearance.
    auto lastPage = std::make_shared<PreferencesPage>(PreferencesPage::Appearance);
    auto open = [&form, view, &legacy, help, lastPage,
                 languageChanged](std::optional<PreferencesPage> page) {
        // The plain Preferences command passes no page and so opens the one used before.
        if (page)
            *lastPage = *page;
        // The dialog works on copies. The options and settings are taken over only when it is
        // accepted, and the second copy of the settings is what they are compared with then.
        PreferencesState state {form.CurrentOptions(), form.Document().Settings};
        const ChartSettings before = state.chart;
        ImportProfiles profiles(form.Folders().DataFolder, form.Presenter(), form.Tables());
        const PreferencesHooks hooks = WindowHooks(form, view, legacy, help);
        if (RunPreferencesDialog(&form, state, form.Tables(), form.Presenter(), &profiles, hooks,
                                 *lastPage))
            TakeSettings(form, view, state, before, languageChanged);
    };
    form.SetCommandHandler(Command::Preferences, [open] { open(std::nullopt); });
    // The order matters, because the page number given to the hook below is an index into this
    // list: 0 is Appearance, 3 is Gedcom and 8 is General.
    const std::pair<Command, PreferencesPage> entries[] = {
        {Command::PreferencesAppearance, PreferencesPage::Appearance},
        {Command::PreferencesImportVisuals, PreferencesPage::ImportVisuals},
        {Command::PreferencesImportFields, PreferencesPage::ImportFields},
        {Command::PreferencesGedcom, PreferencesPage::Gedcom},
        {Command::PreferencesDates, PreferencesPage::Dates},
        {Command::PreferencesReplaceText, PreferencesPage::ReplaceText},
        {Command::PreferencesFileSettings, PreferencesPage::FileSettings},
        {Command::PreferencesImportProfiles, PreferencesPage::ImportProfiles},
        {Command::PreferencesGeneral, PreferencesPage::General},
    };
    // Each handler gets its own copy of the page, as the loop's names are gone by the time a
    // command runs.
    for (const auto &[command, page] : entries)
        form.SetCommandHandler(command, [open, page = page] { open(page); });
    // The bar's Preferences button drops down the pages, in the order of the Options menu.
    form.Hooks().ShowPreferencesPage = [open, entries](int page) {
        // Numbers outside the list, such as -1 or 9, are ignored. The list was copied into the
        // function, so it remains available after the binding has returned.
        if (page >= 0 && page < int(std::size(entries)))
            open(entries[size_t(page)].second);
    };
}

} // namespace kinsheet
