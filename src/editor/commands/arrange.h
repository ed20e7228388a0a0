// The arrange commands: delete, group and ungroup, unjoin, the four moves in drawing order, the
// six alignments, the two spacings and the centring of curved lines. Each is one undo step over
// the top-level selected elements; the positions and orders they produce are worked out by the
// plain functions below, apart from the chart.
#pragma once

#include "chart_edit.h"

#include "document/chart_types.h"

#include <vector>

namespace kinsheet {

class ChartDocument;

// --- the arithmetic ---

// An element's extent along one axis: left and right, or top and bottom.
struct Span
{
    qint32 Low = 0, High = 0;
    bool operator==(const Span &) const = default;
};

enum class AlignEdge { Low, Centre, High };

// How far each span moves so that its edge meets the first span's (the reference, which itself
// does not move). Centre: the reference is Low + (High - Low) / 2 (truncated), and each span's
// Low becomes the reference less half its own extent (truncated).
std::vector<qint64> AlignShifts(const std::vector<Span> &spans, AlignEdge edge);

// How far each span moves to space the spans evenly: the lowest and the highest by Low stay,
// and the others follow in order of Low, each one gap after the previous one's new High. The
// gap is the free room (largest High - smallest Low - the sum of the extents) divided by one
// less than the count, rounded half away from zero. Fewer than three spans do not move.
std::vector<qint64> SpaceShifts(const std::vector<Span> &spans);

// How far each circle bounds move so that their centre meets the first one's.
std::vector<TPoint> CentreShifts(const std::vector<TRect> &bounds);

enum class ZMove { ToBack, ToFront, Backward, Forward };

// The drawing order after a move: the old index of the element at each new place. selected
// holds old indices in selection order. To back and to front take the last selected first, so
// the first selected ends lowest (to back) or on top (to front) and the others follow it in
// selection order. Backward and forward move each selected element one place past an element
// that is not selected; selected neighbours move together, and one already at the end of the
// list stays, holding back those behind it.
std::vector<qsizetype> ZOrder(qsizetype count, const std::vector<qsizetype> &selected, ZMove move);

// --- the commands ---

// Deletes the selected top-level elements (their joins released, their text links counted
// down) and deselects everything. Cut deletes through this too, after its own undo step.
void RemoveSelectedElements(ChartDocument &doc, ElementContext &ctx);

void DeleteCommand(ChartEdit &edit);
void GroupCommand(ChartEdit &edit);
void UngroupCommand(ChartEdit &edit);
void UnjoinCommand(ChartEdit &edit);
void ZOrderCommand(ChartEdit &edit, ZMove move);

enum class Axis { Horizontal, Vertical };

// Moves the top-level selected elements; the ends of lines that follow them by a joined end
// (selected by that end only) go with them.
void AlignCommand(ChartEdit &edit, Axis axis, AlignEdge edge);
void SpaceCommand(ChartEdit &edit, Axis axis);
void CentreArcsCommand(ChartEdit &edit);

} // namespace kinsheet
