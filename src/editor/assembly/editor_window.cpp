/*
 * Builds the program's window and joins the parts of the editor to it. The constructor makes the
 * form, which creates its drawing view through a callback, then the shared parts, and last
 * connects the commands. A command goes from the form to a handler set here, which works on the
 * document through one of the parts and then, if something changed, marks the chart modified and
 * repaints. The handlers and hooks hold plain references to the form and the parts, so the order
 * of construction and of teardown matters. Without a view the window still works, but has no
 * tools.
 */
#include "editor_window.h"
#include "window_tool_host.h"
#include "arrange_binder.h"
#include "format_binder.h"
#include "linked_text_binder.h"
#include "styles_binder.h"
#include "palette_binder.h"
#include "picture_binder.h"
#include "enlarged_text_binder.h"
#include "ruler_binder.h"
#include "toolwindows_binder.h"
#include "preferences_binder.h"
#include "window_chart_edit.h"
#include "editor/tools/tool_controller.h"
#include "page_display.h"

#include "charts/ui/root_selection_dialog.h"
#include "document/picture_loader.h"
#include "familydata/field_template.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"
#include "editor/clipboard/chart_clipboard.h"
#include "editor/clipboard/kinsheet_edit.h"
#include "editor/clipboard/undo_history_dialog.h"
#include "editor/messages/alert_sound.h"
#include "editor/messages/error_help_presenter.h"
#include "editor/messages/find_text.h"
#include "editor/messages/find_dialog.h"
#include "editor/messages/find_text_command.h"
#include "editor/messages/help_handler.h"
#include "editor/mainwindow/file_dialogs.h"
#include "editor/mainwindow/window_language.h"
#include "editor/view/drawing_view.h"
#include "editor/view/view_geometry.h"
#include "output/page_grid.h"
#include "settings/language_file.h"
#include "output/pdf_export.h"
#include "output/ui/page_setup_dialog.h"
#include "output/metafile_export.h"
#include "output/ui/pdf_export_dialog.h"
#include "output/ui/print_dialog.h"
#include "output/ui/scale_to_fit_dialog.h"
#include "document/selection_export.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPrinter>
#include <QLabel>

namespace kinsheet {

namespace {

// Number of the interface text that stands before the percentage in the second status panel.
constexpr int kZoomUi = 23;
// Number of the title text for the dialog that asks for a family or GEDCOM file.
constexpr int kImportLegacyTitleUi = 155;

// Find text moves the view of the window it searches.
class FindHost final : public FindTextHost
{
public:
    // Keeps a reference to the owner's view pointer, not a copy of it, so a view assigned to that
    // pointer later is seen here as well.
    FindHost(TMainForm &form, DrawingView *&view) : m_form(form), m_view(view) { }
    bool IsBusy() const override { return m_form.Busy(); }
    void Beep() override { QApplication::beep(); }
    void FinishTextEditing() override
    {
        // The hook is set only when there is a view with tools. Its argument means "cancel", so
        // false ends the editing without cancelling it.
        if (m_form.Hooks().FinishEditingText)
            m_form.Hooks().FinishEditingText(false);
    }
    const ElementList &Elements() const override { return m_form.Document().Elements(); }
    void CentreViewOn(const FoundBox &box) override
    {
        // The found box, the size of the visible area and the zoom divisor together give the
        // scroll origin. Without a view there is nothing to scroll and the call does nothing.
        if (m_view)
            m_view->setScrollOrigin(CentredScrollOrigin(box, m_view->areaSize().width(), m_view->areaSize().height(),
                                                        m_view->zoomDivisor()));
    }

private:
    TMainForm &m_form;
    DrawingView *&m_view;
};

} // namespace

// What the handlers share for as long as the window lives. Members are made in the order they are
// declared and destroyed in reverse, and several take earlier ones by reference or pointer: the
// presenter needs the help and the sound, find text needs its host and the presenter, the Legacy
// connection needs the snapshots, and the tool controller needs its host. Keep a new member below
// everything it uses.
struct EditorWindow::Parts
{
    Parts(TMainForm &form, DrawingView *&view)
        : help(HelpFileForLanguage(form.Folders().HelpFolder, form.CurrentOptions().Prefs.Language)),
          presenter(&form, form.Tables(), form.CurrentOptions().Prefs, &help, &sound), findHost(form, view),
          find(findHost, presenter, form.Tables(), &form),
          clipboard(form.Document(), form.Context(), form.Tables(), &presenter),
          snapshots(QDir(form.Folders().TempFolder).filePath(QStringLiteral("FamilySnapshots"))),
          legacy(snapshots, form.Tables(), &presenter),
          pageBreaks(form), dialogLanguage(form)
    {
        // The options are read at the first paint, after this: the help asks for the language
        // at each request.
        help.FollowLanguage(form.Folders().HelpFolder,
                            [&form] { return form.CurrentOptions().Prefs.Language; });
    }
    // One printer object serves both Print and Print Setup, so what is set in one is there when
    // the other opens.
    QPrinter printer;
    // The copies and collate choices go into each print request and are read back after the
    // dialog, so the next print starts from them.
    int copies = 1;
    bool collate = false;
    SystemAlertSound sound;
    HelpHandler help;
    ErrorHelpPresenter presenter;
    FindHost findHost;
    FindTextCommand find;
    ChartClipboard clipboard;
    FreeImagePictureSource pictures;
    // Must stay above the Legacy connection, which is constructed with it.
    SnapshotCache snapshots;
    LegacyConnection legacy;
    PageBreaksDecoration pageBreaks;
    DialogLanguage dialogLanguage; // the dialogs in the window's language as they open
    ScaleToFitOptions scaleToFit; // the last choice, for the next time
    std::unique_ptr<WindowChartEdit> chartEdit;
    std::unique_ptr<QObject> palette;
    std::unique_ptr<QObject> ruler;
    std::unique_ptr<QObject> enlargedText;
    std::unique_ptr<QObject> toolWindows; // the navigator and the magnifier
    std::unique_ptr<LinkedTextCommands> linkedText;
    std::unique_ptr<WindowToolHost> toolHost;
    std::unique_ptr<ToolController> tools;
    // Kind and source of the last import that counted. The previous import command reads both to
    // decide what to repeat.
    ChartKind lastKind = ChartKind::Descendant;
    bool lastFromFamilyFile = false;
    // The GEDCOM file imported last and the root person chosen from it. Its people are numbered
    // in the working database, so its root is kept apart from the family file's.
    QString lastGedcom;
    // A negative value means that no root was chosen from this file yet.
    qint64 lastGedcomRoot = -1;
};

EditorWindow::EditorWindow(ProgramFolders folders, QStringList arguments)
{
    // The form is handed to the callback because m_form is not assigned until make_unique returns.
    // The view is a child of the form, which therefore deletes it; m_view is only a plain pointer
    // to it.
    m_form = std::make_unique<TMainForm>(std::move(folders), std::move(arguments), [this](TMainForm &form) {
        auto *view = new DrawingView(&form);
        view->setChart(&form.Document(), &form.Context());
        view->setPreferences(form.CurrentOptions().Prefs);
        m_view = view;
        return view;
    });
    // Needs the finished form, since the constructor of the parts reads its folders, options and
    // tables.
    m_parts = std::make_unique<Parts>(*m_form, m_view);
    m_form->SetPresenter(&m_parts->presenter);
    // The help follows the language by itself (it asks for it at each request); the pages of
    // the old language close. The message boxes, made for each message, take the language
    // file's texts when it could be read.
    // The file the window has just read is the one its dialogs and message boxes take too.
    m_form->Hooks().LanguageChanged = [this](int, const LanguageFile *file) {
        // Pages already open would stay in the old language, so they are closed; the next request
        // for help asks for the language again.
        m_parts->help.CloseAll();
        // The language file is copied here and into the lambda below, so neither depends on the
        // caller's pointer after this call. A null pointer clears both: the dialogs get no file
        // and the message boxes no text function.
        m_parts->dialogLanguage.SetFile(file ? std::optional<LanguageFile>(*file) : std::nullopt);
        if (file)
            m_parts->presenter.SetWindowTexts(
                [texts = *file](QWidget &box) { ApplyLanguageFile(box, texts); });
        else
            m_parts->presenter.SetWindowTexts({});
    };
    // Comes last because the handlers take the view and the parts as they are at this point.
    connectCommands();
}

// Takes the window down in steps: first the view's links, then the objects that work on the view,
// then the form, and the remaining parts at the end.
EditorWindow::~EditorWindow()
{
    // The view and find text let go of the chart before the window that owns it goes.
    if (m_view) {
        m_view->setMouseHandler(nullptr);
        m_view->setDecoration(nullptr);
        m_view->setChart(nullptr, nullptr);
    }
    // These objects refer to the form and the view, so they go while both still exist. The
    // controller was built on the tool host and is therefore reset before it.
    if (m_parts) {
        m_parts->palette.reset();
        m_parts->ruler.reset();
        m_parts->enlargedText.reset();
        m_parts->toolWindows.reset();
        m_parts->tools.reset();
        m_parts->toolHost.reset();
    }
    if (m_parts)
        m_parts->help.CloseAll();
    // The presenter lives in the parts, so the form drops its pointer first. The form then goes
    // before the parts, because its handlers and hooks refer to them.
    m_form->SetPresenter(nullptr);
    m_form.reset();
    m_parts.reset();
}

// Tools exist only when there is a view, so a window without one answers false.
bool EditorWindow::Pasting() const
{
    return m_parts && m_parts->tools && m_parts->tools->Pasting();
}

// The function behind this is set while the commands are connected. The import commands come
// through here too, so a path given by a caller and one chosen in the dialog are treated alike.
void EditorWindow::ImportChart(const QString &path, ChartKind kind)
{
    if (m_importChart)
        m_importChart(path, kind);
}

// Sets the form's handlers and hooks, in an order that follows their needs: the view's signals,
// the chart edit, the tools built on it, then the commands that use them. The handlers capture the
// local copy of the view pointer, so the view must exist before this runs.
void EditorWindow::connectCommands()
{
    TMainForm &form = *m_form;
    DrawingView *view = m_view;
    // The ending shared by the commands that alter the document here. They call it only after the
    // dialog or operation has reported a change, so cancelling leaves the chart unmarked.
    auto changed = [&form] {
        form.MarkModified();
        form.UpdateCommands();
        form.InvalidateDrawingArea();
    };
    if (view) {
        QObject::connect(view, &DrawingView::statusCoordinatesChanged, &form,
                         [&form](const QString &text) { form.StatusPanel(0)->setText(text); });
        // The command states are refreshed along with the percentage, so they keep up with a zoom
        // made in the view itself as well as one made by a command.
        QObject::connect(view, &DrawingView::zoomChanged, &form, [&form](double percent) {
            form.StatusPanel(1)->setText(form.Tables().UiText(kZoomUi) + ZoomPercentText(percent) + QLatin1Char('%'));
            form.UpdateCommands();
        });
        // An opened chart shows from its top-left corner; a chart just built is centred on its
        // root person.
        QObject::connect(&form, &TMainForm::chartReplaced, view, [view] { view->showChartStart(); });
        QObject::connect(&form, &TMainForm::chartBuilt, view, [view](TRect focus) { view->centreOn(focus); });
        // The handles are placed again before the repaint, so that they are drawn where the
        // elements are now.
        QObject::connect(&form, &TMainForm::drawingInvalidated, view, [view] {
            view->PlaceHandles();
            view->InvalidateDrawingArea();
        });
        // The preferences given to the view in the constructor were those from before the options
        // were read, so they are passed again once startup is over.
        QObject::connect(&form, &TMainForm::startupFinished, view,
                         [view, &form] { view->setPreferences(form.CurrentOptions().Prefs); });
        form.SetCommandHandler(Command::ZoomIn, [view] { view->zoomIn(); });
        form.SetCommandHandler(Command::ZoomOut, [view] { view->zoomOut(); });
        form.SetCommandHandler(Command::NormalView, [view] { view->zoomNormal(); });
        form.SetCommandHandler(Command::ZoomToFit, [view] { view->zoomToFit(); });
        view->setScrollBarsShown(true);
    }

    Parts &parts = *m_parts;
    // The one path of every change from the tools and the arrange, format and colour commands.
    parts.chartEdit = std::make_unique<WindowChartEdit>(form);
    if (view) {
        view->setDecoration(&parts.pageBreaks);
        // The host and the controller need each other. The controller takes the host when it is
        // built, and the host is told of the controller afterwards.
        parts.toolHost = std::make_unique<WindowToolHost>(form, *view, *parts.chartEdit);
        parts.tools = std::make_unique<ToolController>(*parts.toolHost, *view, parts.clipboard,
                                                       form.Document().History());
        parts.toolHost->SetController(parts.tools.get());
        // From here the mouse input of the drawing area goes to the tools. The destructor takes
        // the handler away again before the controller is deleted.
        view->setMouseHandler(parts.tools.get());
        ToolController *tools = parts.tools.get();
        // The controller is the receiver of this connection, so Qt ends it when the controller is
        // deleted.
        QObject::connect(&form, &TMainForm::toolChanged, tools, [tools](int tool) { tools->SetTool(tool); });
        QObject::connect(&tools->Editor(), &TKinsheetEdit::commandsChanged, &form, &TMainForm::UpdateCommands);
        // Through these hooks the form can finish, query or start work in the tools without
        // knowing their classes.
        form.Hooks().BeginPasting = [tools](const std::vector<TChartElement *> &placed) {
            tools->BeginDroppedPasting(placed);
        };
        form.Hooks().FinishEditingText = [tools](bool cancel) { tools->FinishEditing(cancel); };
        form.Hooks().FinishPasting = [tools] { tools->FinishPasting(); };
        // A snapshot of the in-place editor, filled afresh at each call, so it must not be kept
        // across a change in the editor.
        form.Hooks().EditorState = [tools] {
            const TKinsheetEdit &editor = tools->Editor();
            InPlaceEditorState state;
            state.Open = editor.isEditing();
            state.CanUndo = editor.document()->isUndoAvailable();
            state.HasText = editor.HoldsText();
            state.HasSelectedText = editor.textCursor().hasSelection();
            return state;
        };
        // What can be pasted depends on the editor as well as on the clipboard: the same content
        // may suit an open text but not the chart, or the other way round.
        form.Hooks().ClipboardHasPasteable = [tools] {
            return CanPaste(QGuiApplication::clipboard()->mimeData(), tools->Editor().isEditing());
        };
        form.SetCommandHandler(Command::EditText, [tools] { tools->EditSelectedText(); });
    }
    // The clipboard belongs to the whole desktop, so a copy made in another program also refreshes
    // the command states here.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &form, &TMainForm::UpdateCommands);
    // While a long operation runs the drawing area takes no mouse input and find text closes.
    QObject::connect(&form, &TMainForm::busyChanged, &form, [view, &parts](bool busy) {
        if (view)
            view->setBusy(busy);
        // Find text is closed only when the work starts; the end of it does not open the dialog
        // again.
        if (busy)
            parts.find.CloseDialog();
    });
    // Every dialog's Help opens its topic in the help window.
    const HelpHook help = [&parts](int topic) { parts.help.HelpContext(topic); };
    form.Hooks().ShowHelpTopic = help;
    parts.find.SetHelp(help);
    // The dialog works on the document's history and only returns a choice. The choice is applied
    // after it is accepted, and the chart counts as changed only if applying it reports so.
    form.SetCommandHandler(Command::UndoHistory, [&form, changed, help] {
        UndoHistoryDialog dialog(form.Document().History(), form.Tables(), QDateTime::currentDateTime(), &form);
        dialog.SetHelp(help);
        if (dialog.exec() == QDialog::Accepted
            && ApplyUndoHistoryChoice(form.Document(), &form.SelectionState(), dialog.Choice()))
            changed();
    });
    form.SetCommandHandler(Command::HelpContents, [&parts] { parts.help.ShowContents(); });
    form.SetCommandHandler(Command::FindText, [&parts] { parts.find.ShowDialog(); });

    form.SetCommandHandler(Command::Copy, [&parts] { parts.clipboard.Copy(*QGuiApplication::clipboard()); });
    // Only a cut that reports success marks the chart as modified.
    form.SetCommandHandler(Command::Cut, [&parts, changed] {
        if (parts.clipboard.Cut(*QGuiApplication::clipboard()))
            changed();
    });
    form.SetCommandHandler(Command::Paste, [&parts, &form, view, changed] {
        NewTextDefaults defaults;
        defaults.WrapWidth = form.CurrentOptions().Prefs.DefaultTextWidth;
        // The paste needs the size of the visible area; without a view a fixed 800 by 600 stands
        // in for it.
        const QSize area = view ? view->areaSize() : QSize(800, 600);
        PasteResult paste = parts.clipboard.Paste(*QGuiApplication::clipboard(), area, defaults);
        if (!paste.Ok)
            return;
        // With tools the result is moved into the controller, and nothing is marked as changed
        // here because the paste is not dropped yet. Without tools there is no mouse to follow, so
        // the paste is finished and marked at once.
        if (parts.tools) {
            parts.tools->BeginPasting(std::move(paste)); // follows the mouse until a click
        } else {
            parts.clipboard.FinishPasting(paste);
            changed();
        }
    });
    // Switches to tool 0 and clears the old selection before selecting each element of the
    // document. Selecting does not alter the chart, so it only refreshes the commands and the
    // drawing and does not mark the chart modified.
    form.SetCommandHandler(Command::SelectAll, [&form] {
        form.ChooseTool(0);
        form.SelectionState().DeselectAll();
        for (const auto &e : form.Document().Elements())
            e->Select(form.Context(), true);
        form.UpdateCommands();
        form.InvalidateDrawingArea();
    });
    // The arrange and format commands and the colour palette, each connected in its own file.
    BindArrangeCommands(form, *parts.chartEdit);
    BindFormatCommands(form, *parts.chartEdit, help);
    // The binders that return an object keep their connections in it, so the result is stored in
    // the parts; dropping it would delete the object at once.
    parts.palette = BindColourPalette(form, *parts.chartEdit, view, help);
    BindPictureCommands(form, help);
    parts.ruler = BindRuler(form, view);
    parts.enlargedText = BindEnlargedText(form, view);
    parts.toolWindows = BindNavigatorAndMagnifier(form, view, &parts.pageBreaks, help);
    parts.linkedText = BindLinkedTextCommands(form, *parts.chartEdit, parts.legacy, help);
    BindGetStylesCommand(form, *parts.chartEdit, help);
    BindPreferences(form, view, parts.legacy, help, [&form](int code) { form.ChangeLanguage(code); });

    // The chart commands: a Legacy family file, the chart options dialog, the build.
    form.Hooks().ChooseRoot = [&form, &parts, help](FamilySource &source, ChartKind kind,
                                                    qint64 suggested) {
        // The source is recognised by its address: the one Legacy connection is the family file,
        // and any other source counts as GEDCOM.
        const bool gedcom = &source != &parts.legacy;
        if (gedcom) {
            // Every GEDCOM import that succeeded, named or dropped, comes here: it is the import
            // that "previous import" repeats, and the same file offers the root chosen last.
            if (source.Path() != parts.lastGedcom)
                parts.lastGedcomRoot = -1;
            parts.lastGedcom = source.Path();
            parts.lastKind = kind;
            parts.lastFromFamilyFile = false;
            // A negative suggestion means none was given. If person 42 was chosen from this file
            // before, -1 becomes 42; for a different file the remembered root was just reset, so
            // it stays -1. A suggestion of 0 or more is kept.
            if (suggested < 0)
                suggested = parts.lastGedcomRoot;
        }
        const TemplateSettings templates = TemplateSettingsFromOptions(form.CurrentOptions(), form.Tables());
        const std::optional<qint64> root = ChooseChartRoot(&form, source, templates, kind, source.Path(), suggested,
                                                           form.CurrentOptions().Chart, form.Tables(), parts.presenter, help);
        // The chosen person is stored on the side it came from, since the same number means
        // different people in the two sources. A cancelled dialog gives no value and leaves both
        // remembered roots alone.
        if (root)
            (gedcom ? parts.lastGedcomRoot : parts.legacy.LastRootPerson) = *root;
        return root;
    };
    // Stops without a message of its own when the path is empty or the database does not open.
    auto buildFromFamilyFile = [&form, &parts](const QString &path, ChartKind kind) {
        if (path.isEmpty() || !parts.legacy.OpenLegacyDatabase(path, true, false, &form))
            return;
        parts.snapshots.Prune();
        // Recorded only after a successful build, so a failed or cancelled one leaves the previous
        // import as it was.
        if (form.BuildChartFrom(parts.legacy, kind, parts.legacy.LastRootPerson, path)) {
            parts.lastKind = kind;
            parts.lastFromFamilyFile = true;
            form.SetPreviousImport(SetPrevImport(path, kind, form.Tables()));
        }
    };
    // One handler body serves the three chart kinds. The kind is copied into each lambda, because
    // the loop variable is gone by the time the command is used.
    for (const auto &[command, kind] : {std::pair{Command::ImportDescendant, ChartKind::Descendant},
                                        std::pair{Command::ImportAncestral, ChartKind::Ancestral},
                                        std::pair{Command::ImportWheel, ChartKind::Wheel}}) {
        form.SetCommandHandler(command, [this, &form, kind = kind] {
            // A GEDCOM file may be chosen here as well as dropped on the window.
            QString &remembered = form.CurrentOptions().Prefs.FamilyFileFolder;
            const QString folder = DialogStartFolder(remembered, form.Folders().UserDocuments);
            // The hook, when set, answers in place of the dialog. Either way an empty path means
            // that nothing was chosen.
            const QString path = form.Hooks().AskFamilyFile
                ? form.Hooks().AskFamilyFile(folder)
                : AskOpenFileName(&form, form.Tables().UiText(kImportLegacyTitleUi), folder,
                                  {QStringLiteral("Legacy family databases (*.fdb)"),
                                   QStringLiteral("GEDCOM files (*.ged *.GED)"),
                                   QStringLiteral("All files (*)")});
            if (path.isEmpty())
                return;
            // Stored after a file was chosen but before the import, so the folder is remembered
            // even if the import fails.
            remembered = FolderOfFile(path);
            ImportChart(path, kind);
        });
    }
    m_importChart = [&form, &parts, buildFromFamilyFile](const QString &path, ChartKind kind) {
        // The ending decides, in upper or lower case: "tree.GED" is imported as GEDCOM, and a path
        // with any other ending is opened as a family file. The -1 suggests no root person.
        if (path.endsWith(QLatin1String(".ged"), Qt::CaseInsensitive)) {
            if (form.ImportGedcom(path, int(kind), -1, true)) {
                parts.lastKind = kind;
                parts.lastFromFamilyFile = false;
                parts.lastGedcom = path;
            }
            return;
        }
        buildFromFamilyFile(path, kind);
    };
    // A family file opened from the desktop, once the tree question was answered.
    form.Hooks().BuildFromFamilyFile = buildFromFamilyFile;
    // Repeats the last import with the same kind. A family file is taken from the path the
    // connection holds; a GEDCOM file is read again with the root last chosen from it. Before any
    // import neither branch has a path to work on, and nothing is built.
    form.SetCommandHandler(Command::PreviousImport, [&form, &parts, buildFromFamilyFile] {
        if (parts.lastFromFamilyFile)
            buildFromFamilyFile(parts.legacy.CurrentFamilyFile(), parts.lastKind);
        else if (!parts.lastGedcom.isEmpty())
            form.ImportGedcom(parts.lastGedcom, int(parts.lastKind), parts.lastGedcomRoot, false);
    });

    form.SetCommandHandler(Command::PageSetup, [&form, changed, help] {
        Options &o = form.CurrentOptions();
        if (RunPageSetupDialog(&form, form.Document().Settings, o.Page, o.UserPapers,
                               form.Presenter(), form.Tables(), help))
            changed();
    });
    // What the pages of a PDF file and of a print are made of.
    auto pagesOf = [&form, &parts](PageRequest &request, const PaperList &papers) {
        const Options &o = form.CurrentOptions();
        // The request keeps pointers to the elements, the paper list and the pictures, not copies,
        // so all three must outlive it.
        request.elements = &form.Document().Elements();
        request.settings = form.Document().Settings;
        request.papers = &papers;
        request.page = o.Page;
        request.footerFont = o.FooterFont;
        request.today = QDate::currentDate();
        request.pictures = &parts.pictures;
    };
    form.SetCommandHandler(Command::ExportPdf, [&form, pagesOf, help] {
        Options &o = form.CurrentOptions();
        // A local that must live until the dialog returns, because the request points to it.
        const PaperList papers = PapersOf(o);
        PdfExportRequest request;
        pagesOf(request, papers);
        request.pdf = o.Pdf;
        // The start folder is written back to the preference before the dialog opens, unlike the
        // import, which stores its folder only once a file was chosen.
        o.Prefs.PdfFolder = DialogStartFolder(o.Prefs.PdfFolder, form.Folders().UserDocuments);
        RunPdfExportDialog(
            &form, request, o.Pdf, o.Prefs.PdfFolder, form, form.Presenter(), form.Tables(),
            [&form] { StartPageSelection(form); }, help);
    });
    form.SetCommandHandler(Command::Print, [&form, &parts, pagesOf] {
        const PaperList papers = PapersOf(form.CurrentOptions());
        PrintRequest request;
        pagesOf(request, papers);
        request.copies = parts.copies;
        request.collate = parts.collate;
        // Triggers the command's own action, so page setup opened from the print dialog runs the
        // same handler as the menu does.
        auto openPageSetup = [&form] { form.Action(Command::PageSetup)->trigger(); };
        auto selectPages = [&form] { StartPageSelection(form); };
        RunPrintDialogCommand(&form, parts.printer, request, openPageSetup, selectPages, form, form.Presenter(),
                              form.Tables());
        // Read back whatever the outcome of the dialog, so the request's final values are the ones
        // offered next time.
        parts.copies = request.copies;
        parts.collate = request.collate;
    });
    // The dialog is given the stored options themselves rather than a copy, which is how the last
    // choice is there for the next time.
    form.SetCommandHandler(Command::ScaleToFit, [&form, &parts, changed, help] {
        if (RunScaleToFitDialog(&form, form.Document(), &form.SelectionState(), ChartPageGrid(form),
                                parts.scaleToFit, form.Context(), form.Tables(), help))
            changed();
    });
    form.SetCommandHandler(Command::PrintSetup, [&form, &parts] { ShowPrintSetupDialog(&form, parts.printer); });

    // The selection as a picture file, in the format of the filter chosen.
    auto exportSelection = [&form](const QStringList &filters, auto write) {
        const std::vector<TChartElement *> selected = form.SelectionState().SelectedTopLevel();
        if (selected.empty())
            return;
        QString &remembered = form.CurrentOptions().Prefs.ExportFolder;
        const QString folder = DialogStartFolder(remembered, form.Folders().UserDocuments);
        const SaveFileChoice choice = form.Hooks().AskExportFile
            ? form.Hooks().AskExportFile(folder, filters)
            : AskSaveFileName(&form, QString(), folder, filters);
        // Works out the path and the format from the dialog's answer and the filters. An empty
        // path means there is nothing to write.
        const SaveTarget target = ResolveSaveTarget(choice, filters);
        if (target.Path.isEmpty())
            return;
        // Remembered before writing, so the folder is kept even if the file cannot be written.
        remembered = FolderOfFile(target.Path);
        write(selected, target);
    };
    form.SetCommandHandler(Command::ExportMetafile, [&form, exportSelection] {
        exportSelection(
            {QStringLiteral("Windows metafiles (*.emf)"), QStringLiteral("SVG pictures (*.svg)"),
             QStringLiteral("All files (*)")},
            [&form](const std::vector<TChartElement *> &selected, const SaveTarget &target) {
                // Only the "svg" format goes to the SVG writer; every other result is written as a
                // metafile.
                if (target.Format == QLatin1String("svg"))
                    ExportSelectionSvg(selected, target.Path, &form, &form.Presenter(),
                                       form.Tables());
                else
                    ExportSelectionMetafile(selected, target.Path, &form, &form.Presenter(),
                                            form.Tables());
            });
    });
    form.SetCommandHandler(Command::ExportBitmap, [&form, exportSelection] {
        exportSelection(
            {QStringLiteral("Bitmap files (*.bmp)"), QStringLiteral("All files (*)")},
            [&form](const std::vector<TChartElement *> &selected, const SaveTarget &target) {
                // The format is not consulted here: whichever filter was chosen, a bitmap is
                // written.
                ExportSelectionBitmap(selected, target.Path, &form, &form.Presenter(),
                                      form.Tables());
            });
    });
    // Done once all handlers and hooks are in place, because the command states depend on them.
    form.UpdateCommands();
}

} // namespace kinsheet
