// Linked text: the chart's list of linked family files and the regeneration of the texts that
// are linked to records in them.
#pragma once

#include "document/element_context.h"
#include "field_template.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <set>
#include <vector>

namespace kinsheet {

class BusyMonitor;
class ChartDocument;
class MessagePresenter;
class MessageTables;

// The index of the entry whose path equals path exactly (letter case included), after appending
// a new entry (no links, not active) when there is none.
int AddNewLinkDB(std::vector<TDBLink> &links, const QString &path);

// Opens the family file of a link entry and returns it as a source, or null when it cannot be
// opened. For a Legacy family file: the connection's OpenLegacyDatabase with the chart tables,
// quietly.
using FamilySourceOpener = std::function<FamilySource *(const QString &path)>;

// Regenerates linked texts from their records: a text whose entry is active and whose link is
// not locked gets the text its template makes; a family file that cannot be opened is noted
// once and its texts keep what they have.
class LinkedTextRegenerator final : public LinkedTextUpdater
{
public:
    LinkedTextRegenerator(const std::vector<TDBLink> &links, FamilySourceOpener opener,
                          const TemplateSettings &settings);
    bool UpdateText(TChartText &text) override;

    // The family files that could not be opened, sorted, each once.
    QStringList FailedPaths() const;
    // How many texts got another text than they had.
    int ChangedTexts() const { return m_changed; }

private:
    FamilySource *sourceFor(const QString &path);

    const std::vector<TDBLink> &m_links;
    FamilySourceOpener m_opener;
    const TemplateSettings &m_settings;
    std::set<QString> m_failed;
    // The file opened last: texts of one file follow each other, so it is asked for once per
    // run of them rather than once per text.
    QString m_lastPath;
    FamilySource *m_lastSource = nullptr;
    int m_changed = 0;
};

struct UpdateTextResult
{
    int Visited = 0;
    int Changed = 0; // texts that got another text
    bool Aborted = false;
    QStringList FailedPaths;
};

// Regenerates the linked texts of the selected top-level elements (selectionOnly) or of every
// top-level element, in chart order, with progress and abort through the monitor; groups update
// their members. When files failed, the presenter (if any) shows them in one message.
UpdateTextResult UpdateText(ChartDocument &chart, bool selectionOnly, ElementContext &ctx,
                            const FamilySourceOpener &opener, const TemplateSettings &settings,
                            BusyMonitor &busy, const MessageTables &tables,
                            MessagePresenter *presenter);

} // namespace kinsheet
