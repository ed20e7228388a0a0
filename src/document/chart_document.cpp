// Adding, removing and deleting elements of the open chart, and undo through its states.
#include "chart_document.h"

#include "base/message_tables.h"
#include "chart_text.h"
#include "joins.h"
#include "selection.h"

#include <algorithm>
#include <limits>

namespace kinsheet {

// Requested 0 consumes a number at once: with NextElementId 7 the result is 7 and the counter
// becomes 8. At the largest qint32 the counter stays put instead of overflowing.
qint32 ChartDocument::CreateId(qint32 requested)
{
    if (requested == 0)
        return NextElementId < std::numeric_limits<qint32>::max() ? NextElementId++ : NextElementId;
    return requested;
}

// Keeps NextElementId above the Ids in use. With next at 5, an Id of -1 becomes 5 and next 6; an
// Id of 9 is kept and next becomes 10; an Id of 3 changes nothing.
static void issueOrRaise(qint32 &id, qint32 &next)
{
    if (id == -1) {
        id = next;
        if (next < std::numeric_limits<qint32>::max())
            ++next;
    } else if (id >= next) {
        next = id < std::numeric_limits<qint32>::max() ? id + 1 : id;
    }
}

TChartElement *ChartDocument::AddElement(std::unique_ptr<TChartElement> element)
{
    return InsertElement(qsizetype(Elements().size()), std::move(element));
}

// A position outside the list is clamped, so -1 inserts at the front. The list takes ownership;
// the returned pointer is only borrowed.
TChartElement *ChartDocument::InsertElement(qsizetype position, std::unique_ptr<TChartElement> element)
{
    issueOrRaise(element->Id, NextElementId);
    // A null Group is what marks an element as top level.
    element->Group = nullptr;
    ElementList &list = Elements();
    position = std::clamp<qsizetype>(position, 0, qsizetype(list.size()));
    TChartElement *raw = element.get();
    list.insert(list.begin() + position, std::move(element));
    return raw;
}

// Compares addresses in the top-level list only, so a member of a group gives -1.
qsizetype ChartDocument::IndexOf(const TChartElement *element) const
{
    const ElementList &list = Elements();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == element)
            return qsizetype(i);
    }
    return -1;
}

std::unique_ptr<TChartElement> ChartDocument::TakeElement(TChartElement *element)
{
    const qsizetype at = IndexOf(element);
    if (at < 0)
        return nullptr;
    ElementList &list = Elements();
    // Moved out before the erase, which would otherwise destroy the element with its list entry.
    std::unique_ptr<TChartElement> out = std::move(list[size_t(at)]);
    list.erase(list.begin() + at);
    return out;
}

void ChartDocument::DeleteElement(TChartElement *element)
{
    if (!element)
        return;
    std::vector<TDBLink> &links = DatabaseLinks();
    // Skips texts whose index lies outside the link list, and stops at zero.
    auto countDown = [&links](const TChartElement &e) {
        if (e.ElementType != TChartElement::TextType)
            return;
        const qint32 index = static_cast<const TChartText &>(e).Link.DatabaseIndex;
        if (index >= 0 && index < qint32(links.size()) && links[size_t(index)].LinkCount > 0)
            --links[size_t(index)].LinkCount;
    };
    // Counting comes first, because the element and its members no longer exist once owned goes
    // out of scope.
    countDown(*element);
    if (element->ElementType == TChartElement::GroupType)
        ForEachElement(static_cast<TChartGroup *>(element)->Members, countDown);
    std::unique_ptr<TChartElement> owned = element->Group ? element->Group->TakeMember(element)
                                                          : TakeElement(element);
    // owned frees the element here; its destructor releases the joins.
}

void ChartDocument::TakeSnapshot(const MessageTables &tables, int actionCode,
                                 const QString &details)
{
    m_history.TakeSnapshot(NextElementId, tables.UiText(actionCode), details);
}

bool ChartDocument::Undo(Selection *selection, bool cancelPaste)
{
    // Tested before deselecting, so a call with nothing to undo leaves the selection as it was.
    if (m_history.UndoWord().isEmpty() || m_history.Current() <= 0)
        return false;
    // Outlines belong to elements of the live state, so they go before the history switches to
    // another one.
    if (selection)
        selection->DeselectAll();
    return m_history.Undo(NextElementId, cancelPaste);
}

bool ChartDocument::Redo(Selection *selection)
{
    if (m_history.RedoWord().isEmpty() || m_history.Current() >= m_history.RedoLimit())
        return false;
    if (selection)
        selection->DeselectAll();
    return m_history.Redo(NextElementId);
}

void ChartDocument::Clear(const ChartSettings &settings)
{
    m_history.Reset();
    NextElementId = 1;
    Settings = settings;
}

// Three elements get 1, 2 and 3, and 4 is returned. Joins point to their lines directly, so new
// Ids do not break them.
qint32 RenumberDepthFirst(ElementList &list)
{
    qint32 next = 1;
    ForEachElement(list, [&next](TChartElement &e) { e.Id = next++; });
    return next;
}

void ChartDocument::Replace(ElementList elements, std::vector<TDBLink> links,
                            const ChartSettings &settings)
{
    // Clear must run first: it resets the history that holds the live lists and sets NextElementId
    // to 1, so later it would undo the assignments below.
    Clear(settings);
    NextElementId = RenumberDepthFirst(elements);
    ForEachElement(elements, [](TChartElement &e) { e.Visible = true; });
    Elements() = std::move(elements);
    for (TDBLink &l : links)
        l.Active = true;
    DatabaseLinks() = std::move(links);
}

} // namespace kinsheet
