/*
 * Connects the linked-text commands to the window through one object, whose address the command
 * handlers hold. Each command gathers its choices in a dialog, then changes the document: the
 * update takes its own snapshot, while link edits go through the shared edit object, which names
 * the undo step. Family data is reached through one function that turns a path into a source,
 * either the working database or the shared legacy connection. The object has to stay alive as
 * long as the window can still run these commands.
 */
#include "linked_text_binder.h"

#include "main_form.h"

#include "base/undo_words.h"
#include "document/chart_text.h"
#include "editor/commands/chart_edit.h"
#include "editor/mainwindow/file_dialogs.h"
#include "familydata/gedcom_source.h"
#include "familydata/legacy_connection.h"
#include "familydata/linked_databases.h"
#include "familydata/linked_text.h"
#include "familydata/ui/family_pickers.h"
#include "familydata/ui/linked_text_dialogs.h"
#include "familydata/ui/tree_link_dialog.h"

#include <QFileInfo>

namespace kinsheet {

namespace {

constexpr int kImportLegacyTitleUi = 155;

class Commands final : public LinkedTextCommands
{
public:
    Commands(TMainForm &form, ChartEdit &edit, LegacyConnection &legacy, HelpHook help)
        : m_form(form)
        , m_edit(edit)
        , m_legacy(legacy)
        , m_help(std::move(help))
    {
    }

    // The source a link's path names; quiet: no message for a file that cannot be read.
    FamilySource *Open(const QString &path, bool chartTables, bool quiet)
    {
        // A path to a missing file has an empty canonical form, so the test for an empty import
        // path keeps such a path from matching when nothing was imported.
        const QString imported = m_form.ImportedGedcom();
        if (!imported.isEmpty() && m_form.WorkingDb().IsOpen()
            && QFileInfo(path).canonicalFilePath() == imported) {
            // The source is kept while the same path is asked for again. Another path replaces it
            // and destroys the former one, so a pointer returned earlier must not be used after
            // that.
            if (!m_gedcom || m_gedcom->Path() != path)
                m_gedcom = std::make_unique<GedcomFamilySource>(m_form.WorkingDb(), path);
            return m_gedcom.get();
        }
        // Every other path yields the same connection object, not one object per file; a null
        // result means that the file could not be opened.
        return m_legacy.OpenLegacyDatabase(path, chartTables, quiet, &m_form) ? &m_legacy : nullptr;
    }

    // Regenerates the linked texts (of the selection, or all) as one undo step, or with none
    // when the chart was just opened; a run that changes no text leaves no step behind.
    bool Update(bool selectionOnly, bool undoStep)
    {
        ChartDocument &doc = m_form.Document();
        Selection &selection = m_form.SelectionState();
        // Positions are kept instead of pointers, so that the selection can be found again in the
        // element list after the undo below.
        const std::vector<qsizetype> selected = selectedPositions();
        if (undoStep)
            doc.TakeSnapshot(m_form.Tables(), UndoUpdate, QString());
        const TemplateSettings templates
            = TemplateSettingsFromOptions(m_form.CurrentOptions(), m_form.Tables());
        // A file that cannot be read is named once, in the update's own message.
        MessagePresenter *connectionMessages = m_legacy.Presenter();
        m_legacy.SetPresenter(nullptr);
        // Open is called with quiet set, and the form's presenter is passed separately for the
        // update's own message.
        const UpdateTextResult result = UpdateText(
            doc, selectionOnly, m_form.Context(),
            [this](const QString &path) { return Open(path, true, true); }, templates, m_form,
            m_form.Tables(), &m_form.Presenter());
        // The connection belongs to the caller and serves other commands too, so its presenter has
        // to be back before anything else opens a file through it.
        m_legacy.SetPresenter(connectionMessages);
        // The snapshot had to be taken before it was known whether a text would change. When none
        // did, undoing removes the step, and the elements at the kept positions are selected
        // again: with 2 and 5 selected before, 2 and 5 are selected after.
        if (result.Changed == 0 && undoStep) {
            doc.Undo(&selection, true);
            for (qsizetype i : selected)
                doc.Elements()[size_t(i)]->Select(m_form.Context(), false);
        }
        // Without an undo step the chart is not marked here; the return value tells the caller
        // that texts changed.
        if (result.Changed > 0 && undoStep)
            m_form.MarkModified();
        m_form.UpdateCommands();
        m_form.InvalidateDrawingArea();
        return result.Changed > 0;
    }

    void UpdateCommand()
    {
        ChartDocument &doc = m_form.Document();
        TUpdTxtForm dialog(doc.DatabaseLinks(), !m_form.SelectionState().isEmpty(), &m_form);
        dialog.SetHelp(m_help);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The choice of databases is stored in the document's links, and Update is told only about
        // the selection, so this has to come first.
        SetActiveLinks(doc.DatabaseLinks(), dialog.AllDatabases(), dialog.ChosenEntries());
        Update(dialog.SelectionOnly(), true);
    }

    void DatabaseLinkCommand()
    {
        // The link belongs to a single text. With no element, several elements or another type
        // selected the command does nothing, and the type test is what makes the cast below valid.
        const std::vector<TChartElement *> selected = m_form.SelectionState().SelectedTopLevel();
        if (selected.size() != 1 || selected.front()->ElementType != TChartElement::TextType)
            return;
        auto *text = static_cast<TChartText *>(selected.front());
        const TemplateSettings templates
            = TemplateSettingsFromOptions(m_form.CurrentOptions(), m_form.Tables());
        // The hooks refer to this object and to the local templates, which both outlast the modal
        // dialog. Unlike the update, opening here is not quiet, because the user is waiting for
        // the file just named.
        TreeLinkHooks hooks;
        hooks.Open = [this](const QString &path) { return Open(path, false, false); };
        hooks.BrowseFamilyFile = [this] { return askFamilyFile(); };
        hooks.PickPerson = [this, &templates](FamilySource &source, qint64 preset) {
            return PickPerson(&m_form, source, templates, preset, m_form.Tables(),
                              m_form.Presenter(), m_help);
        };
        hooks.PickFamily = [this, &templates](FamilySource &source, qint64 preset) {
            return PickFamily(&m_form, source, templates, preset, m_form.Tables(),
                              m_form.Presenter(), m_help);
        };
        TTreeLinkForm dialog(text->Link, m_form.Document().DatabaseLinks(), templates,
                             std::move(hooks), m_form.Tables(), m_form.Presenter(), &m_form);
        dialog.SetHelp(m_help);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const TreeLinkChoice choice = dialog.Choice();
        // The link is changed inside Edit, so that it becomes an undo step. The change captures
        // locals by reference and therefore has to run before Edit returns.
        m_edit.Edit(UndoTreeLink, QString(),
                    [&] { ApplyTreeLinkChoice(*text, m_form.Document().DatabaseLinks(), choice); });
    }

    void LinkedDatabasesCommand()
    {
        ChartDocument &doc = m_form.Document();
        // The dialog gets a function for the links, so it can read them afresh after a
        // replacement. Each replacement is an edit of its own, named after the new file, and so
        // the dialog's result is not needed at the end.
        TLinksForm dialog([&doc]() -> const std::vector<TDBLink> & { return doc.DatabaseLinks(); },
                          [this, &doc](int index, const QString &path) {
                              m_edit.Edit(UndoTreeLink, QFileInfo(path).fileName(),
                                          [&doc, index, &path] {
                                              doc.DatabaseLinks()[size_t(index)].Path = path;
                                          });
                          },
                          [this](const QString &start) { return askFamilyFile(start); }, &m_form);
        dialog.SetHelp(m_help);
        dialog.exec();
    }

private:
    std::vector<qsizetype> selectedPositions()
    {
        std::vector<qsizetype> out;
        const ElementList &elements = m_form.Document().Elements();
        for (size_t i = 0; i < elements.size(); ++i)
            if (elements[i]->isSelected())
                out.push_back(qsizetype(i));
        return out;
    }

    QString askFamilyFile(const QString &start = QString())
    {
        // This is a reference into the options: assigning to it below changes the remembered
        // folder itself. A given start takes precedence over that folder, and a cancelled choice
        // leaves it as it was.
        QString &remembered = m_form.CurrentOptions().Prefs.FamilyFileFolder;
        const QString folder = start.isEmpty()
            ? DialogStartFolder(remembered, m_form.Folders().UserDocuments)
            : start;
        const QString path = m_form.Hooks().AskFamilyFile
            ? m_form.Hooks().AskFamilyFile(folder)
            : AskOpenFileName(&m_form, m_form.Tables().UiText(kImportLegacyTitleUi), folder,
                              {QStringLiteral("Legacy family databases (*.fdb)"),
                               QStringLiteral("All files (*)")});
        if (!path.isEmpty())
            remembered = FolderOfFile(path);
        return path;
    }

    TMainForm &m_form;
    ChartEdit &m_edit;
    LegacyConnection &m_legacy;
    HelpHook m_help;
    std::unique_ptr<GedcomFamilySource> m_gedcom;
};

} // namespace

std::unique_ptr<LinkedTextCommands> BindLinkedTextCommands(TMainForm &form, ChartEdit &edit,
                                                           LegacyConnection &legacy,
                                                           const HelpHook &help)
{
    auto commands = std::make_unique<Commands>(form, edit, legacy, help);
    // The handlers keep this plain pointer, while ownership goes to the caller with the return
    // value.
    Commands *c = commands.get();
    form.SetCommandHandler(Command::UpdateText, [c] { c->UpdateCommand(); });
    form.SetCommandHandler(Command::DatabaseLink, [c] { c->DatabaseLinkCommand(); });
    form.SetCommandHandler(Command::LinkedDatabases, [c] { c->LinkedDatabasesCommand(); });
    // The update on opening covers all texts and takes no snapshot, so the user finds no undo step
    // in a chart just opened.
    form.Hooks().AutoUpdateText = [c] { return c->Update(false, false); };
    return commands;
}

} // namespace kinsheet
