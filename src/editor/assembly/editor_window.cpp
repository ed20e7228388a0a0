#include "editor_window.h"
#include "editor_tools.h"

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
#include "editor/view/drawing_view.h"
#include "editor/view/view_geometry.h"
#include "output/page_grid.h"
#include "output/pdf_export.h"
#include "output/ui/page_setup_dialog.h"
#include "output/metafile_export.h"
#include "output/ui/pdf_export_dialog.h"
#include "output/ui/print_dialog.h"
#include "document/selection_export.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QLabel>

namespace kinsheet {

namespace {

constexpr int kZoomUi = 23;
constexpr int kDeleteWord = 67;
constexpr int kImportLegacyTitleUi = 155;

// Find text moves the view of the window it searches.
class FindHost final : public FindTextHost
{
public:
    FindHost(TMainForm &form, DrawingView *&view) : m_form(form), m_view(view) { }
    bool IsBusy() const override { return m_form.Busy(); }
    void Beep() override { QApplication::beep(); }
    void FinishTextEditing() override
    {
        if (m_form.Hooks().FinishEditingText)
            m_form.Hooks().FinishEditingText(false);
    }
    const ElementList &Elements() const override { return m_form.Document().Elements(); }
    void CentreViewOn(const FoundBox &box) override
    {
        if (m_view)
            m_view->setScrollOrigin(CentredScrollOrigin(box, m_view->width(), m_view->height(), m_view->zoomDivisor()));
    }

private:
    TMainForm &m_form;
    DrawingView *&m_view;
};

} // namespace

struct EditorWindow::Parts
{
    Parts(TMainForm &form, DrawingView *&view)
        : help(HelpFileForLanguage(form.Folders().HelpFolder, form.CurrentOptions().Prefs.Language)),
          presenter(&form, form.Tables(), form.CurrentOptions().Prefs, &help, &sound), findHost(form, view),
          find(findHost, presenter, form.Tables(), &form),
          clipboard(form.Document(), form.Context(), form.Tables(), &presenter),
          snapshots(QDir(form.Folders().TempFolder).filePath(QStringLiteral("FamilySnapshots"))),
          legacy(snapshots, form.Tables(), &presenter)
    {
    }
    QPrinter printer;
    int copies = 1;
    bool collate = false;
    SystemAlertSound sound;
    HelpHandler help;
    ErrorHelpPresenter presenter;
    FindHost findHost;
    FindTextCommand find;
    ChartClipboard clipboard;
    FreeImagePictureSource pictures;
    SnapshotCache snapshots;
    LegacyConnection legacy;
    std::unique_ptr<EditorTools> tools;
    ChartKind lastKind = ChartKind::Descendant;
    bool lastFromFamilyFile = false;
    // The GEDCOM file imported last and the root person chosen from it. Its people are numbered
    // in the working database, so its root is kept apart from the family file's.
    QString lastGedcom;
    qint64 lastGedcomRoot = -1;
};

EditorWindow::EditorWindow(ProgramFolders folders, QStringList arguments)
{
    m_form = std::make_unique<TMainForm>(std::move(folders), std::move(arguments), [this](TMainForm &form) {
        auto *view = new DrawingView(&form);
        view->setChart(&form.Document(), &form.Context());
        view->setPreferences(form.CurrentOptions().Prefs);
        m_view = view;
        return view;
    });
    m_parts = std::make_unique<Parts>(*m_form, m_view);
    m_form->SetPresenter(&m_parts->presenter);
    connectCommands();
}

EditorWindow::~EditorWindow()
{
    // The view and find text let go of the chart before the window that owns it goes.
    if (m_view) {
        m_view->setMouseHandler(nullptr);
        m_view->setChart(nullptr, nullptr);
    }
    if (m_parts)
        m_parts->tools.reset();
    if (m_parts)
        m_parts->help.CloseAll();
    m_form->SetPresenter(nullptr);
    m_form.reset();
    m_parts.reset();
}

void EditorWindow::ImportChart(const QString &path, ChartKind kind)
{
    if (m_importChart)
        m_importChart(path, kind);
}

void EditorWindow::connectCommands()
{
    TMainForm &form = *m_form;
    DrawingView *view = m_view;
    auto changed = [&form, view] {
        form.MarkModified();
        form.UpdateCommands();
        if (view)
            view->InvalidateDrawingArea();
    };
    if (view) {
        QObject::connect(view, &DrawingView::statusCoordinatesChanged, &form,
                         [&form](const QString &text) { form.StatusPanel(0)->setText(text); });
        QObject::connect(view, &DrawingView::zoomChanged, &form, [&form](double percent) {
            form.StatusPanel(1)->setText(form.Tables().UiText(kZoomUi) + ZoomPercentText(percent) + QLatin1Char('%'));
            form.UpdateCommands();
        });
        QObject::connect(&form, &TMainForm::chartReplaced, view, [view, &form] {
            // A chart just built is selected: the view centres on its first element.
            const std::vector<TChartElement *> selected = form.SelectionState().SelectedTopLevel();
            if (!selected.empty()) {
                const TChartElement &e = *selected.front();
                const FoundBox box{e.GetLeft(), e.GetTop(), e.GetRight() - e.GetLeft(), e.GetBottom() - e.GetTop()};
                view->setScrollOrigin(CentredScrollOrigin(box, view->width(), view->height(), view->zoomDivisor()));
            }
            view->InvalidateDrawingArea();
        });
        QObject::connect(&form, &TMainForm::startupFinished, view,
                         [view, &form] { view->setPreferences(form.CurrentOptions().Prefs); });
        form.SetCommandHandler(Command::ZoomIn, [view] { view->zoomIn(); });
        form.SetCommandHandler(Command::ZoomOut, [view] { view->zoomOut(); });
        form.SetCommandHandler(Command::NormalView, [view] { view->zoomNormal(); });
    }

    Parts &parts = *m_parts;
    if (view) {
        parts.tools = std::make_unique<EditorTools>(form, *view, parts.clipboard);
        view->setMouseHandler(parts.tools.get());
        EditorTools *tools = parts.tools.get();
        form.Hooks().BeginPasting = [tools](const std::vector<TChartElement *> &placed) {
            tools->BeginDroppedPasting(placed);
        };
        form.Hooks().FinishEditingText = [tools](bool cancel) { tools->FinishEditing(cancel); };
        form.Hooks().EditorState = [tools] {
            const TKinsheetEdit &editor = tools->Editor();
            InPlaceEditorState state;
            state.Open = editor.isEditing();
            state.CanUndo = editor.document()->isUndoAvailable();
            state.HasText = editor.HoldsText();
            state.HasSelectedText = editor.textCursor().hasSelection();
            return state;
        };
        form.Hooks().ClipboardHasPasteable = [tools] {
            return CanPaste(QGuiApplication::clipboard()->mimeData(), tools->Editor().isEditing());
        };
        form.SetCommandHandler(Command::EditText, [tools] { tools->EditSelectedText(); });
    }
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &form, &TMainForm::UpdateCommands);
    // While a long operation runs the drawing area takes no mouse input and find text closes.
    QObject::connect(&form, &TMainForm::busyChanged, &form, [view, &parts](bool busy) {
        if (view)
            view->setBusy(busy);
        if (busy)
            parts.find.CloseDialog();
    });
    form.SetCommandHandler(Command::UndoHistory, [&form, changed] {
        UndoHistoryDialog dialog(form.Document().History(), form.Tables(), QDateTime::currentDateTime(), &form);
        if (dialog.exec() == QDialog::Accepted
            && ApplyUndoHistoryChoice(form.Document(), &form.SelectionState(), dialog.Choice()))
            changed();
    });
    form.SetCommandHandler(Command::HelpContents, [&parts] { parts.help.ShowContents(); });
    form.SetCommandHandler(Command::FindText, [&parts] { parts.find.ShowDialog(); });

    form.SetCommandHandler(Command::Copy, [&parts] { parts.clipboard.Copy(*QGuiApplication::clipboard()); });
    form.SetCommandHandler(Command::Cut, [&parts, changed] {
        if (parts.clipboard.Cut(*QGuiApplication::clipboard()))
            changed();
    });
    form.SetCommandHandler(Command::Paste, [&parts, &form, view, changed] {
        NewTextDefaults defaults;
        defaults.WrapWidth = form.CurrentOptions().Prefs.DefaultTextWidth;
        const QSize area = view ? view->size() : QSize(800, 600);
        PasteResult paste = parts.clipboard.Paste(*QGuiApplication::clipboard(), area, defaults);
        if (!paste.Ok)
            return;
        if (parts.tools) {
            parts.tools->BeginPasting(std::move(paste)); // follows the mouse until a click
        } else {
            parts.clipboard.FinishPasting(paste);
            changed();
        }
    });
    form.SetCommandHandler(Command::SelectAll, [&form, view] {
        for (const auto &e : form.Document().Elements())
            e->Select(form.Context(), true);
        form.UpdateCommands();
        if (view)
            view->InvalidateDrawingArea();
    });
    form.SetCommandHandler(Command::Delete, [&form, changed] {
        const std::vector<TChartElement *> selected = form.SelectionState().SelectedTopLevel();
        if (selected.empty())
            return;
        form.Document().TakeSnapshot(form.Tables(), kDeleteWord, QString());
        form.SelectionState().DeselectAll();
        for (TChartElement *e : selected)
            form.Document().DeleteElement(e);
        changed();
    });

    // The chart commands: a Legacy family file, the chart options dialog, the build.
    form.Hooks().ChooseRoot = [&form, &parts](FamilySource &source, ChartKind kind,
                                              qint64 suggested) {
        const bool gedcom = &source != &parts.legacy;
        if (gedcom) {
            // Every GEDCOM import that succeeded, named or dropped, comes here: it is the import
            // that "previous import" repeats, and the same file offers the root chosen last.
            if (source.Path() != parts.lastGedcom)
                parts.lastGedcomRoot = -1;
            parts.lastGedcom = source.Path();
            parts.lastKind = kind;
            parts.lastFromFamilyFile = false;
            if (suggested < 0)
                suggested = parts.lastGedcomRoot;
        }
        const TemplateSettings templates = TemplateSettingsFromOptions(form.CurrentOptions(), form.Tables());
        const std::optional<qint64> root = ChooseChartRoot(&form, source, templates, kind, source.Path(), suggested,
                                                           form.CurrentOptions().Chart, form.Tables(), parts.presenter);
        if (root)
            (gedcom ? parts.lastGedcomRoot : parts.legacy.LastRootPerson) = *root;
        return root;
    };
    auto buildFromFamilyFile = [&form, &parts](const QString &path, ChartKind kind) {
        if (path.isEmpty() || !parts.legacy.OpenLegacyDatabase(path, true, false, &form))
            return;
        parts.snapshots.Prune();
        if (form.BuildChartFrom(parts.legacy, kind, parts.legacy.LastRootPerson, path)) {
            parts.lastKind = kind;
            parts.lastFromFamilyFile = true;
            form.SetPreviousImport(SetPrevImport(path, kind, form.Tables()));
        }
    };
    for (const auto &[command, kind] : {std::pair{Command::ImportDescendant, ChartKind::Descendant},
                                        std::pair{Command::ImportAncestral, ChartKind::Ancestral},
                                        std::pair{Command::ImportWheel, ChartKind::Wheel}}) {
        form.SetCommandHandler(command, [this, &form, kind = kind] {
            // A GEDCOM file may be chosen here as well as dropped on the window.
            const QString path = QFileDialog::getOpenFileName(
                    &form, form.Tables().UiText(kImportLegacyTitleUi), form.CurrentOptions().Prefs.FamilyFileFolder,
                    QStringLiteral("Legacy family databases (*.fdb);;GEDCOM files (*.ged *.GED);;All files (*)"));
            if (!path.isEmpty())
                ImportChart(path, kind);
        });
    }
    m_importChart = [&form, &parts, buildFromFamilyFile](const QString &path, ChartKind kind) {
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
    form.SetCommandHandler(Command::PreviousImport, [&form, &parts, buildFromFamilyFile] {
        if (parts.lastFromFamilyFile)
            buildFromFamilyFile(parts.legacy.CurrentFamilyFile(), parts.lastKind);
        else if (!parts.lastGedcom.isEmpty())
            form.ImportGedcom(parts.lastGedcom, int(parts.lastKind), parts.lastGedcomRoot, false);
    });

    form.SetCommandHandler(Command::PageSetup, [&form, changed] {
        Options &o = form.CurrentOptions();
        if (RunPageSetupDialog(&form, form.Document().Settings, o.Page, o.UserPapers, form.Presenter(), form.Tables()))
            changed();
    });
    // What the pages of a PDF file and of a print are made of.
    auto pagesOf = [&form, &parts](PageRequest &request, const PaperList &papers) {
        const Options &o = form.CurrentOptions();
        request.elements = &form.Document().Elements();
        request.settings = form.Document().Settings;
        request.papers = &papers;
        request.page = o.Page;
        request.footerFont = o.FooterFont;
        request.today = QDate::currentDate();
        request.pictures = &parts.pictures;
    };
    form.SetCommandHandler(Command::ExportPdf, [&form, pagesOf] {
        Options &o = form.CurrentOptions();
        const PaperList papers = PapersOf(o);
        PdfExportRequest request;
        pagesOf(request, papers);
        request.pdf = o.Pdf;
        QString folder = o.Prefs.ChartFolder;
        // Until the page selection tool exists, "Page select" selects every page the chart
        // covers.
        RunPdfExportDialog(&form, request, o.Pdf, folder, form, form.Presenter(), form.Tables(), [&form] {
            SelectAllPages(form.Document().Settings, form.Document().Elements());
        });
    });
    form.SetCommandHandler(Command::Print, [&form, &parts, pagesOf] {
        const PaperList papers = PapersOf(form.CurrentOptions());
        PrintRequest request;
        pagesOf(request, papers);
        request.copies = parts.copies;
        request.collate = parts.collate;
        auto openPageSetup = [&form] { form.Action(Command::PageSetup)->trigger(); };
        auto selectPages = [&form] { SelectAllPages(form.Document().Settings, form.Document().Elements()); };
        RunPrintDialogCommand(&form, parts.printer, request, openPageSetup, selectPages, form, form.Presenter(),
                              form.Tables());
        parts.copies = request.copies;
        parts.collate = request.collate;
    });
    form.SetCommandHandler(Command::PrintSetup, [&form, &parts] { ShowPrintSetupDialog(&form, parts.printer); });

    // The selection as a picture file.
    auto exportSelection = [&form](const QString &filter, auto write) {
        const std::vector<TChartElement *> selected = form.SelectionState().SelectedTopLevel();
        if (selected.empty())
            return;
        const QString path = QFileDialog::getSaveFileName(&form, QString(), form.CurrentOptions().Prefs.ChartFolder, filter);
        if (!path.isEmpty())
            write(selected, path);
    };
    form.SetCommandHandler(Command::ExportMetafile, [&form, exportSelection] {
        exportSelection(QStringLiteral("Enhanced metafiles (*.emf);;SVG pictures (*.svg)"),
                        [&form](const std::vector<TChartElement *> &selected, const QString &path) {
                            if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
                                ExportSelectionSvg(selected, path, &form, &form.Presenter(), form.Tables());
                            else
                                ExportSelectionMetafile(selected, path, &form, &form.Presenter(), form.Tables());
                        });
    });
    form.SetCommandHandler(Command::ExportBitmap, [&form, exportSelection] {
        exportSelection(QStringLiteral("Bitmaps (*.bmp)"),
                        [&form](const std::vector<TChartElement *> &selected, const QString &path) {
                            ExportSelectionBitmap(selected, path, &form, &form.Presenter(), form.Tables());
                        });
    });
    form.UpdateCommands();
}

} // namespace kinsheet
