// The open chart: its elements, database links, next Id, the settings a chart file carries,
// and the undo states.
#pragma once

#include "chart_settings.h"
#include "undo_history.h"

namespace kinsheet {

class MessageTables;

class ChartDocument
{
public:
    ChartDocument() = default;
    explicit ChartDocument(const ChartSettings &defaults) : Settings(defaults) { }

    ElementList &Elements() { return m_history.Live().Elements; }
    const ElementList &Elements() const { return m_history.Live().Elements; }
    std::vector<TDBLink> &DatabaseLinks() { return m_history.Live().DatabaseLinks; }
    const std::vector<TDBLink> &DatabaseLinks() const { return m_history.Live().DatabaseLinks; }
    UndoHistory &History() { return m_history; }
    const UndoHistory &History() const { return m_history; }

    qint32 NextElementId = 1;
    ChartSettings Settings;

    // The Id an element created with the requested Id gets: 0 takes the next Id, -1 stays -1
    // (issued when the element is added), any other value is kept.
    qint32 CreateId(qint32 requested);
    // Appends or inserts a top-level element, issuing its Id or raising NextElementId past it.
    TChartElement *AddElement(std::unique_ptr<TChartElement> element);
    TChartElement *InsertElement(qsizetype position, std::unique_ptr<TChartElement> element);
    // Takes a top-level element out of the chart; none when it is not top level here.
    std::unique_ptr<TChartElement> TakeElement(TChartElement *element);
    qsizetype IndexOf(const TChartElement *element) const;
    // Deletes an element of the chart (top level or member): its text links are counted down
    // and every join to it is released.
    void DeleteElement(TChartElement *element);

    // Snapshot before an editing command, labelled with a word of the user-interface table.
    void TakeSnapshot(const MessageTables &tables, int actionCode, const QString &details);
    bool Undo(Selection *selection, bool cancelPaste = false);
    bool Redo(Selection *selection);
    void ClearUndoCache() { m_history.ClearUndoCache(NextElementId); }

    // Empties the chart as New does: one fresh state, NextElementId 1, the given settings.
    void Clear(const ChartSettings &settings);
    // Replaces the whole chart with elements that were read, renumbering their Ids 1, 2, 3 ...
    // depth first.
    void Replace(ElementList elements, std::vector<TDBLink> links, const ChartSettings &settings);

private:
    UndoHistory m_history;
};

// Renumbers all Ids depth first from 1; returns the next free Id.
qint32 RenumberDepthFirst(ElementList &list);

} // namespace kinsheet
