// The family data a CLI command reads: the saved options with their template settings, and the
// family file (or imported GEDCOM file) it names.
#pragma once

#include "base/message_tables.h"
#include "cli_gedcom.h"
#include "cli_language.h"
#include "familydata/field_template.h"
#include "familydata/legacy_connection.h"
#include "familydata/snapshot_cache.h"
#include "settings/options.h"
#include "terminal_io.h"

#include <QDir>
#include <memory>

namespace kinsheet::cli {

// Everything a family command works with: the saved options, their template settings and the
// connection to the family file.
class FamilySession
{
public:
    // language: the one --language chose, 0 for the options file's.
    explicit FamilySession(int language = 0)
        : m_folders(UserFolders())
        , m_cache(QDir(m_folders.TempFolder).filePath(QStringLiteral("FamilySnapshots")))
        , m_connection(m_cache, m_tables, &m_presenter)
    {
        LoadRunLanguage(m_tables, m_folders, 0);
        const int fileLanguage = m_tables.Language();
        const OptionsContext ctx {m_tables, m_folders, ScreenMetrics(), nullptr};
        m_options = LoadOptionsAtStart(ctx).options;
        OverrideLanguage(language, fileLanguage, m_tables, m_options);
        m_settings = TemplateSettingsFromOptions(m_options, m_tables);
    }

    bool Open(const QString &path)
    {
        m_cache.Prune();
        TerminalBusyMonitor busy;
        return m_connection.OpenLegacyDatabase(path, true, false, &busy);
    }
    LegacyConnection &Connection() { return m_connection; }
    const TemplateSettings &Settings() const { return m_settings; }
    const Options &SavedOptions() const { return m_options; }
    const MessageTables &Tables() const { return m_tables; }
    MessagePresenter &Presenter() { return m_presenter; }

    QString Expand(TemplateKind kind, const FamilyRecord &record, FamilySource &source)
    {
        return ExpandTemplate(JoinTemplate(m_settings.Templates[kind]), record, source, m_settings);
    }
    // The source of a family file or of an imported GEDCOM file; null when it cannot be read.
    FamilySource *OpenSource(const QString &path)
    {
        if (!IsGedcomFile(path))
            return Open(path) ? &m_connection : nullptr;
        m_gedcom = std::make_unique<GedcomSession>(m_tables.Language());
        return m_gedcom->Import(path, GedcomImportSettings(), true) ? &m_gedcom->Source() : nullptr;
    }

private:
    MessageTables m_tables;
    ProgramFolders m_folders;
    StderrPresenter m_presenter;
    SnapshotCache m_cache;
    LegacyConnection m_connection;
    Options m_options;
    TemplateSettings m_settings;
    std::unique_ptr<GedcomSession> m_gedcom;
};

} // namespace kinsheet::cli
