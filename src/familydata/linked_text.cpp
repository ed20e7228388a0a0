/*
 * Keeps the list of linked family files free of repeated paths and regenerates chart texts from
 * the records they link to. UpdateText gathers the elements to visit and hands each one the same
 * LinkedTextRegenerator, which finds a text's entry by index, gets its source by path and stores
 * the new text if it differs. Failed paths and the change count build up in the regenerator over
 * the run, so they are read after the loop.
 */
#include "linked_text.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/chart_text.h"

#include <QDir>

namespace kinsheet {

namespace {
constexpr int kUpdatingTextUi = 172;
constexpr int kFailedDatabasesSlot = 63;
} // namespace

int AddNewLinkDB(std::vector<TDBLink> &links, const QString &path)
{
    for (size_t i = 0; i < links.size(); ++i)
        if (links[i].Path == path)
            return int(i);
    TDBLink link;
    link.Path = path;
    links.push_back(link);
    return int(links.size()) - 1;
}

LinkedTextRegenerator::LinkedTextRegenerator(const std::vector<TDBLink> &links,
                                             FamilySourceOpener opener,
                                             const TemplateSettings &settings)
    : m_links(links)
    , m_opener(std::move(opener))
    , m_settings(settings)
{
}

// True means the text was regenerated, even when it came out the same; false means it was left
// alone.
bool LinkedTextRegenerator::UpdateText(TChartText &text)
{
    const TTreeLink &link = text.Link;
    if (link.DatabaseIndex < 0 || size_t(link.DatabaseIndex) >= m_links.size() || link.Locked)
        return false;
    const TDBLink &entry = m_links[size_t(link.DatabaseIndex)];
    if (!entry.Active)
        return false;
    FamilySource *source = sourceFor(entry.Path);
    if (!source)
        return false;
    QString generated = GenerateLinkedText(link, *source, m_settings, true);
    if (generated != text.Text) {
        text.Text = std::move(generated);
        ++m_changed;
    }
    return true;
}

FamilySource *LinkedTextRegenerator::sourceFor(const QString &path)
{
    // Only the last source is kept, unowned: paths A, A, B, A call the opener three times.
    if (m_lastSource && path == m_lastPath)
        return m_lastSource;
    // A known failure returns before the last source is overwritten, so that one stays at hand.
    if (m_failed.count(path))
        return nullptr;
    // Without an opener, the path counts as failed.
    m_lastSource = m_opener ? m_opener(path) : nullptr;
    m_lastPath = path;
    if (!m_lastSource)
        m_failed.insert(path);
    return m_lastSource;
}

QStringList LinkedTextRegenerator::FailedPaths() const
{
    QStringList out;
    for (const QString &p : m_failed)
        out << p;
    return out;
}

UpdateTextResult UpdateText(ChartDocument &chart, bool selectionOnly, ElementContext &ctx,
                            const FamilySourceOpener &opener, const TemplateSettings &settings,
                            BusyMonitor &busy, const MessageTables &tables,
                            MessagePresenter *presenter)
{
    UpdateTextResult result;
    std::vector<TChartElement *> visit;
    for (const auto &e : chart.Elements())
        if (!selectionOnly || e->isSelected())
            visit.push_back(e.get());

    LinkedTextRegenerator regenerator(chart.DatabaseLinks(), opener, settings);
    {
        // The inner block destroys the scope before the message below is shown.
        BusyScope scope(busy, int(visit.size()), tables.UiText(kUpdatingTextUi), true);
        for (size_t i = 0; i < visit.size(); ++i) {
            // Stepping comes before the update: an abort at i = 3 leaves Visited at 3, and those
            // elements keep their new texts.
            if (!scope.step(int(i))) {
                result.Aborted = true;
                break;
            }
            visit[i]->UpdateLinkedText(regenerator, ctx); // lays the texts out, outlines included
            ++result.Visited;
        }
    }
    // An aborted run still reports the failures met so far.
    result.FailedPaths = regenerator.FailedPaths();
    result.Changed = regenerator.ChangedTexts();
    if (!result.FailedPaths.isEmpty() && presenter) {
        QString list;
        for (const QString &p : std::as_const(result.FailedPaths))
            list += QLatin1String("\r\n") + QDir::toNativeSeparators(p);
        ShowMessageSlot(*presenter, tables, kFailedDatabasesSlot, {list}, {}, BtnOk, MsgWarning);
    }
    return result;
}

} // namespace kinsheet
