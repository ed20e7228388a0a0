// The main window's files: the recent-file list, opening, saving and new charts, GEDCOM files
// with the chart built from them, and the files dropped on the window.
#include "main_form.h"
#include "file_dialogs.h"

#include "base/input_file.h"
#include "base/message_presenter.h"
#include "base/undo_words.h"
#include "document/chart_file.h"
#include "document/chart_image.h"
#include "document/chart_text.h"
#include "document/picture_loader.h"
#include "familydata/field_template.h"
#include "familydata/gedcom_source.h"
#include "gedcom/grammar.h"
#include "gedcom/ui/gedcom_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <climits>


namespace kinsheet {

namespace {

// Keeps the document m_doc, its file name, the modified mark, the recent-file list and the command
// states in step as charts are opened, saved, cleared or built. A recent file, the open dialog and
// a dropped chart lead to OpenChartFile, which does not ask about unsaved changes: its callers run
// PromptToSave first. ImportGedcom fills the working database and hands it to BuildChartFrom,
// which picks the root person and builds the chart. Imports, recent files and drops are refused
// while m_busy is set, because StepBusy processes pending events in the middle of a long
// operation. A hook in m_hooks, where set, takes the place of the matching dialog.
const QString kChartFilter = QStringLiteral("Kinsheet charts (*.ksc)");

} // namespace

// --- recent files ---

void TMainForm::CheckAddFileName(const QString &path)
{
    m_recentFiles.CheckAddFileName(path);
    RefreshFileMenu();
}

void TMainForm::DeleteFileName(const QString &path)
{
    m_recentFiles.DeleteFileName(path);
    RefreshFileMenu();
}

// Rebuilds the recent entries from scratch after each change of the list, because every action
// carries its index and a move or removal shifts the indexes.
void TMainForm::RefreshFileMenu()
{
    QMenu *file = m_menus[size_t(MenuId::File)];
    for (QAction *a : m_recentActions) {
        file->removeAction(a);
        // Deleted later, not at once: opening a recent file reaches this point through
        // CheckAddFileName while the triggered signal of one of these actions is still being
        // delivered.
        a->deleteLater();
    }
    m_recentActions.clear();
    m_recentSeparator->setVisible(m_recentFiles.size() > 0);
    // Without an EditorState hook no in-place editor counts as open, so the entries are enabled.
    const bool enabled = !m_hooks.EditorState || !m_hooks.EditorState().Open;
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        auto *a = new QAction(m_recentFiles.Caption(i), this);
        a->setObjectName(QStringLiteral("FileShortcut%1").arg(i));
        a->setStatusTip(m_recentFiles.Files()[i]);
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, [this, i] { OpenRecentFile(int(i)); });
        file->addAction(a);
        m_recentActions.push_back(a);
    }
}

void TMainForm::OpenRecentFile(int index)
{
    // The index comes from a menu entry, so it is checked against the list as it is now.
    if (m_busy || index < 0 || index >= m_recentFiles.size())
        return;
    // Copied before the prompt: a save under a new name moves entries, after which the index could
    // stand for another file.
    const QString path = m_recentFiles.Files()[index];
    finishPendingPaste();
    if (!PromptToSave())
        return;
    const int result = OpenChartFile(path);
    // Only a file that was not there leaves the list; one that exists but could not be opened (2)
    // keeps its entry.
    if (result == 3)
        DeleteFileName(path);
}

// --- charts ---

int TMainForm::OpenChartFile(const QString &path)
{
    // Returns 0 when the chart was opened as stored, 1 when it was opened and counts as changed, 2
    // when opening failed although the file exists, and 3 when there is no such file.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool exists = QFileInfo(path).isFile();
    ChartEnvironment env = Environment();
    const int opened = OpenChart(path, m_doc, env);
    QApplication::restoreOverrideCursor();
    if (opened != OpenOk && opened != OpenChanged)
        return exists ? 2 : 3;
    const QString full = QFileInfo(path).absoluteFilePath();
    CheckAddFileName(full);
    m_currentFileName = full;
    // The mark is cleared first and set again below if opening or the automatic text update
    // changed something, so such a chart can be saved at once.
    MarkUnmodified();
    bool changed = opened == OpenChanged;
    // Runs only after a plain OpenOk; after OpenChanged the chart already counts as modified and
    // the hook is not called.
    if (opened == OpenOk && m_doc.Settings.AutoUpdateText && m_hooks.AutoUpdateText)
        changed = m_hooks.AutoUpdateText();
    if (changed)
        MarkModified();
    UpdateCommands();
    InvalidateDrawingArea();
    Q_EMIT chartReplaced();
    return changed ? 1 : 0;
}

bool TMainForm::SaveChartAs(const QString &path)
{
    ChartEnvironment env = Environment();
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = SaveChart(path, m_doc, env, &error);
    QApplication::restoreOverrideCursor();
    // A failed save leaves the file name, the undo history and the modified mark as they were.
    if (!saved)
        return false;
    const QString full = QFileInfo(path).absoluteFilePath();
    // True for the first save as well, since the current name is then empty. Saving again under
    // the same name leaves the order of the recent files alone.
    const bool renamed = full != m_currentFileName;
    m_currentFileName = full;
    if (renamed)
        CheckAddFileName(full);
    if (m_options.Prefs.ClearUndo)
        m_doc.ClearUndoCache();
    MarkUnmodified();
    UpdateCommands();
    return true;
}

bool TMainForm::saveChart()
{
    // The in-place editor is finished before the document is written, and before a file dialog can
    // open.
    if (m_hooks.FinishEditingText)
        m_hooks.FinishEditingText(false);
    QString path = m_currentFileName;
    if (path.isEmpty()) {
        path
            = askChartPath(DialogStartFolder(m_options.Prefs.ChartFolder, m_folders.UserDocuments));
        if (path.isEmpty())
            return false;
    }
    return SaveChartAs(path);
}

QString TMainForm::askChartPath(const QString &suggested)
{
    const QStringList filters {kChartFilter};
    const SaveFileChoice choice = m_hooks.AskSaveChartFile
        ? m_hooks.AskSaveChartFile(suggested)
        : AskSaveFileName(this, QString(), suggested, filters);
    // An empty path means that no target was settled. The folder is remembered as soon as there is
    // one, whether or not the save that follows succeeds.
    const QString path = ResolveSaveTarget(choice, filters).Path;
    if (!path.isEmpty())
        m_options.Prefs.ChartFolder = FolderOfFile(path);
    return path;
}

void TMainForm::newChart()
{
    if (!PromptToSave())
        return;
    // The outlines of the selection point at chart elements, so they go before the document is
    // cleared.
    m_selection.DeselectAll();
    m_doc.Clear(m_options.FileSettings);
    m_currentFileName.clear();
    MarkUnmodified();
    UpdateCommands();
    InvalidateDrawingArea();
    Q_EMIT chartReplaced();
}

void TMainForm::openWithDialog()
{
    if (!PromptToSave())
        return;
    const QString folder = DialogStartFolder(m_options.Prefs.ChartFolder, m_folders.UserDocuments);
    const QString path = m_hooks.AskOpenChartFile
        ? m_hooks.AskOpenChartFile(folder)
        : AskOpenFileName(this, QString(), folder,
                          {QStringLiteral("Kinsheet charts (*.ksc *.KSC)")});
    if (path.isEmpty())
        return;
    m_options.Prefs.ChartFolder = FolderOfFile(path);
    OpenChartFile(path);
}

// --- GEDCOM files ---

TRect BuiltChartFocus(const Selection &selection, qint64 root)
{
    // The new chart is what is selected; the statistics box may come first, so the root person's
    // own text is looked for before falling back on the first element.
    const TChartElement *first = nullptr;
    // With a statistics box first and the root's text second, the box is only remembered in first
    // and the text's bounds are returned. An empty selection gives a default TRect.
    for (const TOutline *o : selection.SelectionList()) {
        if (!o || !o->Element)
            continue;
        const TChartElement &e = *o->Element;
        if (!first && e.isTopLevel())
            first = &e;
        if (e.ElementType != TChartElement::TextType)
            continue;
        const TTreeLink &link = static_cast<const TChartText &>(e).Link;
        if (link.TableName == u"tblIR" && link.RecordId == root)
            return {e.GetLeft(), e.GetTop(), e.GetRight(), e.GetBottom()};
    }
    if (!first)
        return {};
    return {first->GetLeft(), first->GetTop(), first->GetRight(), first->GetBottom()};
}

// True means that the GEDCOM file was imported, whatever BuildChartFrom then returned. A root
// person of -1 leaves the choice to BuildChartFrom.
bool TMainForm::ImportGedcom(const QString &path, int chartKind, qint64 rootPerson, bool interactive)
{
    if (m_busy)
        return false;
    if (!QFileInfo(path).isFile()) {
        const QString why = NotRegularFileReason(path);
        m_presenter->ShowHelpMessage(
            why.isEmpty() ? QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(path))
                          : why,
            QString(), QString(), 0, BtnOk, MsgError);
        return false;
    }
    // The grammar is prepared before the working database is opened, so a failure here leaves the
    // database untouched.
    GedcomGrammar grammar(m_folders.GrammarFile);
    if (!grammar.PrepareForImport(*m_presenter, m_tables))
        return false;
    if (!OpenWorkingDatabase())
        return false;
    GedcomImportDialogs dialogs(this, m_tables, m_hooks.ShowHelpTopic);
    dialogs.SetImportPath(path);
    TDateFormat format;
    GedcomImportContext ctx{m_workingDb, grammar, DateSettingsFromTables(m_tables, format), this, nullptr, nullptr};
    // A run that is not interactive keeps both pointers null. The dialogs object lives until the
    // function returns, so the context may point at it.
    if (interactive) {
        ctx.Volumes = m_hooks.ImportVolumes ? m_hooks.ImportVolumes : &dialogs;
        ctx.Ui = m_hooks.ImportUi ? m_hooks.ImportUi : &dialogs;
    }
    GedcomImportSettings settings;
    settings.Notes = m_options.Gedcom.Notes;
    settings.ErrorFile = m_options.Gedcom.ErrorFile;
    settings.Dates = m_options.Gedcom.Dates;
    settings.SpaceConc = m_options.Gedcom.Conc;
    settings.Capitals = m_options.Gedcom.Capitals;
    settings.Statistics = m_options.Gedcom.Statistics;
    settings.CodePage = m_options.Gedcom.CodePage;
    GedcomImportResult imported;
    const GedcomEntry entry = ImportGedcomFile(ctx, path, m_folders.ErrorLog, settings, m_gedcomSession,
                                               m_presenter, m_tables, &imported);
    // Only a failure is reported here; a cancelled or aborted import returns false without a
    // message from this function.
    if (entry == GedcomEntry::Failed && m_presenter)
        m_presenter->ShowHelpMessage(
            QStringLiteral("The GEDCOM file %1 could not be imported.").arg(QDir::toNativeSeparators(path)),
            imported.Failure, QStringLiteral("Check that the file is there and that you may read it, and that the "
                                             "disk holding the working folder has room."),
            0, BtnOk, MsgError);
    if (entry == GedcomEntry::Failed || entry == GedcomEntry::Cancelled || entry == GedcomEntry::Aborted)
        return false;
    // Kinds outside 0 to 2 are pulled to the nearest end: 5 becomes 2 and -3 becomes 0.
    const ChartKind kind = ChartKind(std::clamp(chartKind, 0, 2));
    // Set before the chart is built, so the previous import stays on offer even if no chart comes
    // of it.
    m_previousImport = SetPrevImport(QFileInfo(path).fileName(), kind, m_tables);
    GedcomFamilySource source(m_workingDb, path);
    BuildChartFrom(source, kind, rootPerson, QFileInfo(path).absoluteFilePath());
    UpdateCommands();
    return true;
}

void TMainForm::SetPreviousImport(const PreviousImport &previous)
{
    m_previousImport = previous;
    UpdateCommands();
}

// The ChooseRoot hook decides alone if it is set, and its empty answer ends the build. Otherwise
// the given root is used if it has a record in tblIR, else the first person by Rin; with root -1
// that is always the first person. No person at all gives false.
bool TMainForm::BuildChartFrom(FamilySource &source, ChartKind kind, qint64 root, const QString &familyFile)
{
    std::optional<qint64> chosen;
    if (m_hooks.ChooseRoot) {
        chosen = m_hooks.ChooseRoot(source, kind, root);
    } else if (root >= 0 && source.Record(u"tblIR", root)) {
        chosen = root;
    } else {
        const std::vector<PersonListRow> people = source.PersonList(PersonSort::Rin);
        if (!people.empty())
            chosen = people.front().Idir;
    }
    if (!chosen)
        return false;
    const TemplateSettings templates = TemplateSettingsFromOptions(m_options, m_tables);
    // The progress maximum set below rounds down: 1000 persons give 250, and 3 give 0, which
    // BeginBusy shows as a range of 1.
    ChartBuildRequest request
        = ChartBuildRequestFrom(m_options, m_tables, kind, *chosen, familyFile);
    // The bar's guess at the number of nodes: a quarter of the persons in the family file.
    if (const qint64 persons = source.PersonCount(); persons > 0)
        request.ProgressMaximum = int(std::clamp<qint64>(persons / 4, 0, INT_MAX));
    GridQuestion *grid = m_hooks.Grid ? m_hooks.Grid : m_ownGrid.get();
    const ChartBuildResult result
            = BuildChart(m_doc, m_ctx, source, templates, m_tables, request, this, m_presenter, grid);
    if (result.OutOfMemory) {
        // The message was shown and the chart taken back; only the view has to follow.
        UpdateCommands();
        InvalidateDrawingArea();
        return false;
    }
    if (!result.Built)
        return false;
    // The answer is kept in the preferences, so it outlasts this build.
    if (result.StopAskingGrid)
        m_options.Prefs.AdjustGrid = false;
    UpdateCommands();
    InvalidateDrawingArea();
    // A build stopped after the walk took the chart back: nothing changed, nothing to show.
    if (!result.RolledBack) {
        MarkModified();
        Q_EMIT chartBuilt(BuiltChartFocus(m_selection, *chosen));
    }
    // True covers a rolled-back build too; chartBuilt is the sign that a new chart is there.
    return true;
}

// --- dropped files ---

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends the drop only if the drag was accepted here.
    if (!m_busy && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    if (m_busy)
        return;
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    // The event counts from the window's corner, the drop handler from the drawing area's. With
    // the area at (0, 60), a drop at (100, 200) becomes (100, 140).
    const QPoint inArea = m_drawingArea ? m_drawingArea->mapFrom(this, event->position().toPoint())
                                        : event->position().toPoint();
    event->acceptProposedAction();
    HandleDroppedFiles(paths, inArea);
}

// Pictures are gathered and placed together after the loop, while the first GEDCOM or chart file
// ends it, so files after that one are ignored.
void TMainForm::HandleDroppedFiles(const QStringList &paths, QPoint dropPoint)
{
    if (m_busy || paths.isEmpty())
        return;
    finishPendingPaste();
    raise();
    activateWindow();
    TPoint at{m_ctx.View.ToLogicalX(dropPoint.x()), m_ctx.View.ToLogicalY(dropPoint.y())};
    std::vector<std::unique_ptr<TChartElement>> pasteList;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString &path : paths) {
        const DroppedFileKind kind = ClassifyDroppedFile(path);
        if (kind == DroppedFileKind::Gedcom) {
            // A GEDCOM file that follows pictures is not imported; the pictures gathered so far
            // are placed.
            if (!pasteList.empty())
                break;
            // The wait cursor is lifted for the question and set again afterwards, which keeps the
            // calls paired with the final restore.
            QApplication::restoreOverrideCursor();
            const std::optional<int> chartKind = m_hooks.AskGedcomChartKind
                ? m_hooks.AskGedcomChartKind()
                : AskGedcomChartKind(this, m_hooks.ShowHelpTopic);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (chartKind)
                ImportGedcom(path, *chartKind, -1, true);
            break;
        }
        if (kind == DroppedFileKind::Chart) {
            QApplication::restoreOverrideCursor();
            const bool allowed = PromptToSave();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (allowed)
                OpenChartFile(path);
            break;
        }
        // ClassifyDroppedFile calls everything but .ged and .ksc a picture, so loading is the real
        // test.
        const QImage picture = LoadPicture(path);
        if (picture.isNull())
            continue; // not a picture: skipped without a message
        auto image = std::make_unique<TChartImage>(-1);
        image->setPictureImage(picture);
        image->PictureFile = path;
        image->Left = at.x;
        image->Top = at.y;
        image->Width = picture.width();
        image->Height = picture.height();
        // Pictures stand in a row with a gap of 5: one at x 100 that is 200 wide puts the next at
        // 305. The saturating sums keep a long row from overflowing.
        at.x = SaturatingAdd(at.x, SaturatingAdd(picture.width(), 5));
        pasteList.push_back(std::move(image));
    }
    if (!pasteList.empty()) {
        m_selection.DeselectAll();
        // One snapshot before the first element is added, so a single undo takes back the whole
        // drop.
        m_doc.TakeSnapshot(m_tables, UndoFileDrop, QFileInfo(paths.first()).fileName());
        std::vector<TChartElement *> placed;
        // The document takes ownership here; placed keeps plain pointers for selecting and for the
        // paste hook.
        for (auto &e : pasteList)
            placed.push_back(m_doc.AddElement(std::move(e)));
        for (TChartElement *e : placed)
            e->Select(m_ctx, false);
        MarkModified();
        UpdateCommands();
        InvalidateDrawingArea();
        if (m_hooks.BeginPasting)
            m_hooks.BeginPasting(placed);
    }
    QApplication::restoreOverrideCursor();
}

// Opens the database on first use and keeps it open for later calls. The form owns it; null means
// that opening failed and the user was told, and the next call tries again.
WorkingDatabase *TMainForm::OpenWorkingDatabase()
{
    if (!m_workingDb.IsOpen()) {
        const WdbResult opened = m_workingDb.Open(m_folders.TempFolder);
        if (!opened) {
            m_presenter->ShowHelpMessage(opened.Message, QString(), QString(), 0, BtnOk, MsgError);
            return nullptr;
        }
    }
    return &m_workingDb;
}

bool TMainForm::SaveOptionsNow()
{
    return writeOptionsAtClose();
}

bool TMainForm::SaveDefaultFileSettings(const ChartSettings &settings)
{
    // Changed in memory first, so newChart uses the settings even when they cannot be written to
    // the file.
    m_options.FileSettings = settings;
    if (!m_loaded)
        return false;
    WriteFileSettings(m_loaded->ini, settings);
    QString error;
    if (m_loaded->ini.save(&error))
        return true;
    ShowMessageSlot(*m_presenter, m_tables, 62, {error}, {}, BtnOk, MsgError);
    return false;
}

} // namespace kinsheet
