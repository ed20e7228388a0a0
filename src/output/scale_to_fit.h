// Scale to fit: the chosen elements scaled about their top-left corner so that they fill the
// selected pages, a number of pages, or a percentage of their size.
#pragma once

#include "page_grid.h"

namespace kinsheet {

class ChartDocument;
struct ElementContext;
class MessageTables;
class Selection;

struct ScaleToFitOptions
{
    enum Mode { FitPageSelection, FitInto, ScaleTo };
    bool SelectionOnly = false; // "&Selection", else "&All"
    Mode ScaleMode = FitPageSelection;
    int PagesWide = 1, PagesTall = 1; // 1-400
    int Percent = 100; // 1-400
    bool KeepAspectRatio = true;
    bool operator==(const ScaleToFitOptions &) const = default;
};

struct ScaleFactors
{
    double X = 1, Y = 1;
};

// The bounds of the chosen top-level elements (min GetLeft and GetTop, max GetRight and
// GetBottom); false when there are none.
bool ElementBounds(const std::vector<TChartElement *> &elements, TRect &bounds);

// The factors of a fit. An extent of zero (a lone vertical line) cannot be fitted: it keeps
// the other factor with the aspect ratio kept, else 1.
ScaleFactors ScaleToFitFactors(const ScaleToFitOptions &options, const TRect &bounds,
                               const PageGrid &grid, const PageRange &selection);

// Takes the undo snapshot "scale" and scales the chosen top-level elements (the selected ones
// inside groups are not chosen). False when there was nothing to scale.
bool ScaleToFit(ChartDocument &doc, const Selection *selection, const ScaleToFitOptions &options,
                const PageGrid &grid, ElementContext &ctx, const MessageTables &tables);

} // namespace kinsheet
