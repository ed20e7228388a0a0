// Snapshots clone the whole element tree; the clones keep the chart as it was, the originals go
// on as the live chart. Joins among clones are rebuilt from the clone cross-reference list.
#include "undo_history.h"

#include "base/message_tables.h"
#include "joins.h"

#include <algorithm>

namespace kinsheet {

UndoHistory::UndoHistory()
{
    // Live() indexes m_states without a check, so at least one state has to exist from
    // construction on; Reset puts it there.
    Reset();
}

void UndoHistory::AddObserver(LiveStateObserver *observer)
{
    if (observer
        && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void UndoHistory::RemoveObserver(LiveStateObserver *observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

void UndoHistory::aboutToChangeLive()
{
    // A copy: an observer may remove itself while it is told.
    const std::vector<LiveStateObserver *> observers = m_observers;
    for (LiveStateObserver *o : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            o->liveStateAboutToChange();
    }
}

void UndoHistory::Reset()
{
    aboutToChangeLive();
    m_states.clear();
    m_states.push_back(std::make_unique<TChartState>());
    m_current = 0;
    m_redoLimit = 0;
    setUndo({}, false);
    setRedo({}, false);
}

void UndoHistory::SetUndoLevels(int levels)
{
    m_levels = std::clamp(levels, 0, 9999);
    if (m_levels == 0) {
        setUndo({}, false);
        setRedo({}, false);
        return;
    }
    // Lowered below the steps kept: the oldest go now, so that no more than the new number can
    // be undone. They lie before the live state, so the live elements stay where they are.
    if (m_current > m_levels) {
        const int drop = m_current - m_levels;
        m_states.erase(m_states.begin(), m_states.begin() + drop);
        m_current -= drop;
        m_redoLimit -= drop;
        m_states.front()->Action.clear();
        refreshCommands();
    }
}

void UndoHistory::setUndo(const QString &word, bool enabled)
{
    m_undoWord = m_levels == 0 ? QString() : word;
    m_undoEnabled = m_levels != 0 && enabled;
}

void UndoHistory::setRedo(const QString &word, bool enabled)
{
    m_redoWord = m_levels == 0 ? QString() : word;
    m_redoEnabled = m_levels != 0 && enabled;
}

ElementList CloneElementList(const ElementList &source)
{
    CloneXRefList xref;
    xref.reserve(source.size());
    ElementList copies;
    copies.reserve(source.size());
    for (const auto &e : source)
        copies.push_back(e->Clone(&xref));
    // Runs after the loop because a join may concern an element further on in the list, whose
    // clone has to exist first.
    RestoreJoins(xref);
    return copies;
}

UndoCaptions CaptionsOf(const UndoHistory &history, const MessageTables &tables)
{
    // The order follows the fields of UndoCaptions: menu caption, then hint, for Undo and then for
    // Redo.
    return {tables.UiText(57) + history.UndoWord(), tables.UiText(56) + history.UndoWord(),
            tables.UiText(89) + history.RedoWord(), tables.UiText(88) + history.RedoWord()};
}

void UndoHistory::TakeSnapshot(qint32 nextElementId, const QString &action, const QString &details)
{
    if (m_levels == 0)
        return;
    if (m_current >= m_levels) {
        // Full: the oldest states make room (more than one when the levels were lowered).
        const int drop = m_current - m_levels + 1;
        // With 50 levels and m_current 50, drop is 1 and m_current stays 50. With the levels
        // lowered to 10, drop is 41, the old live state moves from index 50 to 9 and m_current
        // becomes 10, the index the new state gets below.
        m_states.erase(m_states.begin(), m_states.begin() + drop);
        m_current -= drop - 1;
        // The state that led up to the new oldest one is gone, so its word no longer names a step
        // that can be undone.
        m_states.front()->Action.clear();
    } else {
        ++m_current;
    }
    // The redo states after the old live one are dropped.
    m_states.resize(size_t(m_current));
    m_redoLimit = m_current;

    TChartState &previous = *m_states.back();
    auto state = std::make_unique<TChartState>();
    state->Elements = CloneElementList(previous.Elements);
    // The caller holds the id counter while a state is live; NextId is filled in when the state is
    // left, here as in Undo, Redo and MakeLive.
    previous.NextId = nextElementId;
    state->Time = QDateTime::currentDateTime();
    state->DatabaseLinks = previous.DatabaseLinks;
    state->Action = action;
    state->Details = details;
    // The new state takes the live lists, the previous one the copies.
    std::swap(state->Elements, previous.Elements);
    std::swap(state->DatabaseLinks, previous.DatabaseLinks);
    m_states.push_back(std::move(state));
    setUndo(action, true);
    setRedo({}, false);
}

void UndoHistory::refreshCommands()
{
    const QString &action = Live().Action;
    // The undo word belongs to the live state and the redo word to the one after it. With the
    // actions "", "Delete", "Paste" and m_current 1, Undo offers "Delete" and Redo offers "Paste".
    setUndo(action, m_current > 0 && !action.isEmpty());
    if (m_current < m_redoLimit)
        setRedo(m_states[size_t(m_current) + 1]->Action, true);
    else
        setRedo({}, false);
}

bool UndoHistory::Undo(qint32 &nextElementId, bool cancelPaste)
{
    if (m_undoWord.isEmpty() || m_current <= 0)
        return false;
    aboutToChangeLive();
    if (cancelPaste) {
        m_states.erase(m_states.begin() + m_current, m_states.end());
        m_redoLimit = m_current - 1;
    } else {
        Live().NextId = nextElementId;
    }
    --m_current;
    nextElementId = Live().NextId;
    refreshCommands();
    return true;
}

bool UndoHistory::Redo(qint32 &nextElementId)
{
    if (m_redoWord.isEmpty() || m_current >= m_redoLimit)
        return false;
    aboutToChangeLive();
    Live().NextId = nextElementId;
    ++m_current;
    nextElementId = Live().NextId;
    refreshCommands();
    return true;
}

bool UndoHistory::MakeLive(int index, qint32 &nextElementId)
{
    if (index < 0 || index > m_redoLimit || index == m_current)
        return false;
    aboutToChangeLive();
    Live().NextId = nextElementId;
    m_current = index;
    nextElementId = Live().NextId;
    refreshCommands();
    return true;
}

void UndoHistory::ClearUndoCache(qint32 nextElementId)
{
    // Taken out before the clear, which would destroy it; its elements keep their addresses.
    auto live = std::move(m_states[size_t(m_current)]);
    live->NextId = nextElementId;
    live->Action.clear();
    m_states.clear();
    m_states.push_back(std::move(live));
    m_current = 0;
    m_redoLimit = 0;
    setUndo({}, false);
    setRedo({}, false);
}

} // namespace kinsheet
