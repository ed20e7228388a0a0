// What the editing commands (arrange, format, colours) work through: the open chart, its
// selection and options, and the one path every change takes — the undo state under its word
// first, then the change, then the chart marked modified, the commands refreshed and the chart
// drawn again. The commands themselves know no widgets; the window implements this.
#pragma once

#include "document/chart_types.h"

#include "remembered_format.h"

#include <QString>
#include <functional>

namespace kinsheet {

class ChartDocument;
class MessageTables;
class Selection;
struct ElementContext;
struct Options;

class ChartEdit
{
public:
    virtual ~ChartEdit() = default;
    virtual ChartDocument &Document() = 0;
    virtual Selection &SelectionState() = 0;
    virtual ElementContext &Context() = 0;
    virtual const MessageTables &Tables() const = 0;
    // Mutable: with nothing selected the format commands change the defaults for new elements.
    virtual Options &CurrentOptions() = 0;

    // One finished change as one undo step (word: a UiText slot).
    virtual void Edit(int undoWord, const QString &details, const std::function<void()> &change)
        = 0;
    // The selection changed: handles, commands and the drawing follow.
    virtual void SelectionChanged() = 0;
    // The defaults for new elements changed: they are saved with the import options.
    virtual void DefaultsChanged() = 0;
    // The last format command, for Repeat format (0..9).
    virtual int LastFormat() const = 0;
    virtual void SetLastFormat(int kind) = 0;

    // What Repeat format applies again, kept with the window's chart.
    RememberedFormat &Remembered() { return m_remembered; }

private:
    RememberedFormat m_remembered;
};

} // namespace kinsheet
