// Chart states for undo: every editing command snapshots the whole chart first; Undo and Redo
// make another state live. The live chart is always the state at Current.
#pragma once

#include "chart_element.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace kinsheet {

struct TChartState
{
    ElementList Elements;
    qint32 NextId = -1;
    std::vector<TDBLink> DatabaseLinks;
    QString Action; // the undo word of the change that produced this state
    QString Details; // what the change applied to
    QDateTime Time;
};

// Told before another state becomes live or the live state is freed (Undo, Redo, a jump in
// the history, a reset for New or Open), while the live elements still exist: whoever holds
// pointers into them (a pending paste, a drag, an open editor) lets go here.
class LiveStateObserver
{
public:
    virtual ~LiveStateObserver() = default;
    virtual void liveStateAboutToChange() = 0;
};

class UndoHistory
{
public:
    UndoHistory();

    TChartState &Live() { return *m_states[size_t(m_current)]; }
    const TChartState &Live() const { return *m_states[size_t(m_current)]; }
    const std::vector<std::unique_ptr<TChartState>> &States() const { return m_states; }
    int Current() const { return m_current; }
    int RedoLimit() const { return m_redoLimit; }

    // 0 turns undo off; otherwise at most this many steps can be undone, and lowering the number
    // discards the oldest steps beyond it.
    int UndoLevels() const { return m_levels; }
    void SetUndoLevels(int levels);

    // The state of the Undo and Redo commands.
    const QString &UndoWord() const { return m_undoWord; }
    bool UndoEnabled() const { return m_undoEnabled; }
    const QString &RedoWord() const { return m_redoWord; }
    bool RedoEnabled() const { return m_redoEnabled; }

    // Keeps a copy of the live chart as it is now; the live objects stay live, so pointers to
    // them (selection, open editors) remain valid for the command that follows.
    void TakeSnapshot(qint32 nextElementId, const QString &action, const QString &details);
    // Makes the previous state live. With cancelPaste the live state is dropped (no redo step).
    bool Undo(qint32 &nextElementId, bool cancelPaste = false);
    bool Redo(qint32 &nextElementId);
    // Makes state index live, undoing or redoing as many steps as lie between.
    bool MakeLive(int index, qint32 &nextElementId);
    // Drops all states but the live one.
    void ClearUndoCache(qint32 nextElementId);
    // Starts afresh with one empty state, as for a new chart.
    void Reset();

    // Observers are not owned; one that goes before the history removes itself.
    void AddObserver(LiveStateObserver *observer);
    void RemoveObserver(LiveStateObserver *observer);

private:
    void aboutToChangeLive();
    void setUndo(const QString &word, bool enabled);
    void setRedo(const QString &word, bool enabled);
    void refreshCommands();

    std::vector<std::unique_ptr<TChartState>> m_states;
    int m_current = 0;
    int m_redoLimit = 0;
    int m_levels = 50;
    QString m_undoWord, m_redoWord;
    bool m_undoEnabled = false, m_redoEnabled = false;
    std::vector<LiveStateObserver *> m_observers;
};

class MessageTables;

// The texts of the Undo and Redo commands: the menu caption and the button hint.
struct UndoCaptions
{
    QString UndoMenu, UndoHint, RedoMenu, RedoHint;
};
UndoCaptions CaptionsOf(const UndoHistory &history, const MessageTables &tables);

// Clones every element of a list and rebuilds the joins among the clones.
ElementList CloneElementList(const ElementList &source);

} // namespace kinsheet
