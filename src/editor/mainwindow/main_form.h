// The main window: the open chart with its undo states and selection, the menus and the button
// bar, the status bar with the progress display, the start-up at the first paint, the files that
// arrive by command line, drop and recent-file list, and the options written at close.
//
// The drawing view, the clipboard, the in-place text editor, find and help are parts of their
// own. They plug in here: the view is the widget the drawing-area factory makes; commands are
// connected with SetCommandHandler (a command without a handler stays disabled); what the window
// needs to know from them comes through the hooks of MainFormHooks.
#pragma once

#include "button_bar_widget.h"
#include "commands.h"
#include "startup_files.h"

#include "base/busy_monitor.h"
#include "base/file_choice.h"
#include "base/help_topics.h"
#include "base/message_tables.h"
#include "charts/chart_build.h"
#include "document/chart_document.h"
#include "document/chart_stream.h"
#include "document/selection.h"
#include "document/text_layout.h"
#include "gedcom/gedcom_import.h"
#include "gedcom/working_db.h"
#include "settings/options.h"
#include "settings/secret_store.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QActionGroup;
class QLabel;
class QProgressBar;
class QToolBar;
class QToolButton;

namespace kinsheet {

class FamilySource;
class LanguageFile;
class TMainForm;

// The state of the in-place text editor, as the command availability needs it.
struct InPlaceEditorState
{
    bool Open = false;
    bool CanUndo = false;
    bool HasText = false;
    bool HasSelectedText = false;
};

// Where the other parts of the editor answer the window. Every hook has a default that works
// without them.
struct MainFormHooks
{
    // The in-place text editor; closed by default.
    std::function<InPlaceEditorState()> EditorState;
    // Ends in-place editing before commands that must not run while it is open.
    std::function<void(bool cancel)> FinishEditingText;
    // Whether Paste has something to paste; by default the clipboard is asked for the chart
    // format, text or a picture.
    std::function<bool()> ClipboardHasPasteable;
    // The elements just added to the chart (selected) are to follow the mouse until a click.
    std::function<void(const std::vector<TChartElement *> &)> BeginPasting;
    // Drops a pending paste where it is before a command, a recent file or a drop runs, as the
    // click that reaches them would.
    std::function<void()> FinishPasting;
    // The chart kind for a dropped GEDCOM file (0, 1, 2); nothing when cancelled. By default the
    // "GEDCOM file import" dialog asks.
    std::function<std::optional<int>()> AskGedcomChartKind;
    // A chart of the kind from the Legacy family file named on the command line: the chart
    // options, then the build. By default the window, which reads no family files itself, says so.
    std::function<void(const QString &path, ChartKind kind)> BuildFromFamilyFile;
    // A further file named on the command line, for a window of its own; by default another
    // instance of this program is started with it.
    std::function<void(const QString &file)> OpenInNewWindow;
    // The chart-options step after a family source was opened: the root person to build from
    // (suggested: -1 for none), or nothing to build no chart. By default the suggested person
    // when the source has it, otherwise the first person by record number.
    std::function<std::optional<qint64>(FamilySource &, ChartKind, qint64 suggested)> ChooseRoot;
    // The dialogs of an interactive GEDCOM import; by default those of the GEDCOM import.
    GedcomImportUi *ImportUi = nullptr;
    GedcomVolumePrompt *ImportVolumes = nullptr;
    // The question whether the grid should match the fonts; by default a message box.
    GridQuestion *Grid = nullptr;
    // The file dialogs; by default the system's. The save dialog answers with the filter
    // chosen too; a plain name counts as chosen with the first filter.
    std::function<QString(const QString &folder)> AskOpenChartFile;
    std::function<SaveFileChoice(const QString &suggested)> AskSaveChartFile;
    // The family file or GEDCOM file of the chart commands, and the file a picture of the
    // selection is exported to.
    std::function<QString(const QString &folder)> AskFamilyFile;
    std::function<SaveFileChoice(const QString &folder, const QStringList &filters)> AskExportFile;
    // The picture file of Image from file; by default the system's open dialog.
    std::function<QString(const QString &folder)> AskPictureFile;
    // Opens a help topic for the dialogs the window shows itself; by default nothing.
    HelpHook ShowHelpTopic;
    // Opens the preferences at a page (0 to 8, as the Options menu lists them), from the
    // drop-down of the preferences button; by default the Preferences command runs.
    std::function<void(int page)> ShowPreferencesPage;
    // Regenerates the linked text of a chart just opened whose "Auto-update text" is on; true
    // when a text changed. By default nothing is regenerated.
    std::function<bool()> AutoUpdateText;
    // The language is now code (at the start too); file: its language file as read, null when
    // it could not be. By default nothing.
    std::function<void(int code, const LanguageFile *file)> LanguageChanged;
};

// Where the view goes after a build: the box of the root person's first text among the selected
// (new) elements, else the first selected top-level element's.
TRect BuiltChartFocus(const Selection &selection, qint64 root);

// The widget that shows the chart; it is given the window it belongs to.
using DrawingAreaFactory = std::function<QWidget *(TMainForm &)>;

// A stand-in for the drawing view: an empty white area.
QWidget *CreatePlaceholderDrawingArea(TMainForm &form);

class TMainForm final : public QMainWindow, public BusyMonitor
{
    Q_OBJECT
public:
    // arguments: the command line after the program's name. The presenter shows the messages;
    // null: message boxes of the window's own.
    TMainForm(ProgramFolders folders, QStringList arguments = {},
              const DrawingAreaFactory &drawingArea = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Shows the window maximised or at its saved place, as the options file says.
    void ShowAsPlaced();

    // --- the open chart and the editor state ---
    ChartDocument &Document() { return m_doc; }
    Selection &SelectionState() { return m_selection; }
    ElementContext &Context() { return m_ctx; }
    ChartEnvironment Environment();
    const MessageTables &Tables() const { return m_tables; }
    Options &CurrentOptions() { return m_options; }
    const ProgramFolders &Folders() const { return m_folders; }
    MessagePresenter &Presenter() { return *m_presenter; }
    void SetPresenter(MessagePresenter *presenter); // null: the window's own message boxes
    // Where the PDF passwords are kept, read at the start and written at close; by default the
    // desktop's secret store, which the window owns. Set before the start-up; null: the default.
    void SetSecretStore(SecretStore *store);
    MainFormHooks &Hooks() { return m_hooks; }
    QWidget *DrawingArea() const { return m_drawingArea; }
    // The working database of GEDCOM imports, opened (and made) on first use; null when it
    // cannot be opened, the reason shown.
    WorkingDatabase *OpenWorkingDatabase();
    // Writes the options file now, as at close; false when it could not be written (shown).
    bool SaveOptionsNow();
    // Makes the settings the defaults for new charts, in the options and in the file.
    bool SaveDefaultFileSettings(const ChartSettings &settings);

    const QString &CurrentFileName() const { return m_currentFileName; }
    bool Modified() const { return m_modified; }
    int CurrentTool() const { return m_currentTool; }
    bool Busy() const { return m_busy; }
    bool AbortRequested() const { return m_abortRequested; }
    int LastFormat() const { return m_lastFormat; }
    void SetLastFormat(int kind) { m_lastFormat = kind; }
    const RecentFileList &RecentFiles() const { return m_recentFiles; }
    const PreviousImport &PreviousImportState() const { return m_previousImport; }
    // The working database of GEDCOM imports and the file it holds (canonical path; empty before
    // an import of this session), which the GEDCOM file's linked texts are regenerated from.
    WorkingDatabase &WorkingDb() { return m_workingDb; }
    const QString &ImportedGedcom() const { return m_gedcomSession.LastImportedPath; }
    bool StartupDone() const { return m_startupDone; }
    // The choice of the splash window's "Show" box, kept in the preferences.
    void SetSplashShown(bool shown);

    // --- the language ---
    int Language() const { return m_tables.Language(); }
    // Chooses another user-interface language, as the preferences' language choice does: the
    // tables, the templates, date words and calendar change of the options, the window texts
    // from the language file, the captions made from the tables. The same code does nothing.
    void ChangeLanguage(int code);

    // --- commands ---
    QAction *Action(Command command) const { return m_actions[size_t(command)]; }
    QMenu *Menu(MenuId menu) const { return m_menus[size_t(menu)]; }
    TButtonBar *ButtonBar() const { return m_buttonBar; }
    // Connects a command; with a handler it follows the availability rules, without it stays
    // disabled.
    void SetCommandHandler(Command command, std::function<void()> handler);
    bool HasHandler(Command command) const { return bool(m_handlers[size_t(command)]); }
    // The handler connected now, so that a part can pass on what it does not handle itself.
    const std::function<void()> &CommandHandler(Command command) const
    {
        return m_handlers[size_t(command)];
    }
    // What the rules currently decide, before commands without a handler are taken out.
    const CommandSet &Availability() const { return m_available; }
    void ChooseTool(int toolNumber);

    // --- the window's interfaces ---
    void MarkModified();
    void MarkUnmodified();
    bool PromptToSave();
    void UpdateCommands();
    void InvalidateDrawingArea();
    void BeginBusy(int maximum, const QString &message, bool abortable) override;
    bool StepBusy(int position) override;
    void EndBusy() override;
    void RequestAbort(); // the abort button, Esc, or a menu opened while busy

    void CheckAddFileName(const QString &path);
    void DeleteFileName(const QString &path);
    void RefreshFileMenu();

    // --- files ---
    // Opens a chart as the command line does. 0 opened, 1 opened and changed, 2 failed or
    // cancelled, 3 no such file; the chart stays as it was unless 0 or 1.
    int OpenChartFile(const QString &path);
    void OpenRecentFile(int index);
    bool SaveChartAs(const QString &path);
    // Imports a GEDCOM file and goes on to the chart of the kind; interactive shows the import
    // dialog and the statistics. False when nothing was imported.
    bool ImportGedcom(const QString &path, int chartKind, qint64 rootPerson, bool interactive);
    // Files dropped at a point of the drawing area (in its pixels).
    void HandleDroppedFiles(const QStringList &paths, QPoint dropPoint);
    void ProcessCommandLine(const QStringList &arguments);
    // Builds a chart of the kind from an open family source (the chart-options step first); the
    // previous-import command then repeats it.
    bool BuildChartFrom(FamilySource &source, ChartKind kind, qint64 root, const QString &familyFile);
    void SetPreviousImport(const PreviousImport &previous);

    // --- the status bar ---
    QLabel *StatusPanel(int index) const { return m_panels[size_t(index)]; } // 0..4
    QProgressBar *ProgressBar() const { return m_progress; }
    QToolButton *AbortButton() const { return m_abortButton; }

Q_SIGNALS:
    void startupFinished();
    void commandsUpdated();
    void toolChanged(int toolNumber);
    void chartReplaced(); // opened or new: the view shows it from its top-left corner
    // A chart was built into the chart (and is selected); focus is the logical box of the root
    // person's first text, where the view goes.
    void chartBuilt(TRect focus);
    // The chart or the selection changed: the view renders it again and places the handles of
    // the selection as it now is.
    void drawingInvalidated();
    void busyChanged(bool busy); // a long operation began or ended
    void languageChanged(int code); // the texts are the language's now

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createMenus();
    void finishPendingPaste();
    // A GEDCOM or family file from the command line: the tree question, then the chart.
    void openForTree(const QString &file);
    void createButtonBar();
    void createStatusBar();
    void connectOwnCommands();
    void readPlacement();
    void runStartup();
    void updateCaption();
    CommandInputs gatherInputs();
    void applyAvailability();
    bool saveChart();
    // The save dialog for charts; the path to write (with its extension), or empty.
    QString askChartPath(const QString &suggested);
    void newChart();
    void openWithDialog();
    void showAbout();
    // The texts of the language in use: the language file on the windows, then the captions
    // the window makes from the tables.
    void applyLanguageTexts();
    bool writeOptionsAtClose();
    ScreenMetrics screenMetrics() const;
    OptionsContext optionsContext();

    ProgramFolders m_folders;
    QStringList m_arguments;
    MessageTables m_tables;
    std::unique_ptr<MessagePresenter> m_ownPresenter;
    std::unique_ptr<SecretStore> m_ownSecrets;
    SecretStore *m_secrets = nullptr;
    MessagePresenter *m_presenter = nullptr;
    std::unique_ptr<GridQuestion> m_ownGrid;
    MainFormHooks m_hooks;

    Selection m_selection;
    FontTextLayouter m_layouter;
    ElementContext m_ctx;
    ChartDocument m_doc;
    Options m_options;
    std::unique_ptr<LoadedOptions> m_loaded;
    PaperList m_papers;
    std::optional<bool> m_splashChoice;

    QString m_currentFileName;
    bool m_modified = false;
    int m_currentTool = 0;
    bool m_busy = false;
    bool m_abortRequested = false;
    int m_busyMaximum = 0;
    int m_busyShown = 0; // the furthest position shown since BeginBusy
    QElapsedTimer m_busyRefresh; // since the bar and the messages were last seen to
    static constexpr qint64 kBusyRefreshMs = 50;
    int m_lastFormat = 0;
    bool m_startupDone = false;
    bool m_startupQueued = false;
    bool m_closing = false;
    bool m_saveConfirmed = false;
    bool m_startMaximized = true;
    RecentFileList m_recentFiles;
    PreviousImport m_previousImport;

    WorkingDatabase m_workingDb;
    GedcomSessionState m_gedcomSession;

    std::array<QAction *, CommandCount> m_actions {};
    std::array<std::function<void()>, CommandCount> m_handlers;
    std::array<QMenu *, 12> m_menus {};
    CommandSet m_available;
    QActionGroup *m_tools = nullptr;
    QAction *m_recentSeparator = nullptr;
    std::vector<QAction *> m_recentActions;
    TButtonBar *m_buttonBar = nullptr;
    QPointer<QWidget> m_drawingArea;
    std::array<QLabel *, 5> m_panels {};
    QWidget *m_progressPanel = nullptr;
    QProgressBar *m_progress = nullptr;
    QToolButton *m_abortButton = nullptr;
};

} // namespace kinsheet
