// Scale to fit.
#include "scale_to_fit.h"

#include "base/undo_words.h"

#include "document/chart_document.h"
#include "document/selection.h"

#include <algorithm>

namespace kinsheet {

namespace {


} // namespace

bool ElementBounds(const std::vector<TChartElement *> &elements, TRect &bounds)
{
    if (elements.empty())
        return false;
    // The box starts inside out, so that the first element's sides replace all four. An empty list
    // returns before this and leaves bounds untouched.
    bounds = {MaxCoord, MaxCoord, -MaxCoord, -MaxCoord};
    for (const TChartElement *e : elements) {
        bounds.left = std::min(bounds.left, e->GetLeft());
        bounds.top = std::min(bounds.top, e->GetTop());
        bounds.right = std::max(bounds.right, e->GetRight());
        bounds.bottom = std::max(bounds.bottom, e->GetBottom());
    }
    return true;
}

ScaleFactors ScaleToFitFactors(const ScaleToFitOptions &o, const TRect &bounds,
                               const PageGrid &grid, const PageRange &selection)
{
    // A percentage looks at neither the pages nor the aspect option: 50 gives 0.5 for both axes.
    if (o.ScaleMode == ScaleToFitOptions::ScaleTo)
        return {o.Percent / 100.0, o.Percent / 100.0};
    double pagesWide = 1, pagesTall = 1;
    if (o.ScaleMode == ScaleToFitOptions::FitInto) {
        pagesWide = o.PagesWide;
        pagesTall = o.PagesTall;
    } else if (!selection.isEmpty()) {
        pagesWide = double(selection.columns());
        pagesTall = double(selection.rows());
    }
    // Widened to double before the subtraction, since an integer difference of far-apart sides
    // could overflow.
    const double width = double(bounds.right) - bounds.left;
    const double height = double(bounds.bottom) - bounds.top;
    const bool haveX = width > 0, haveY = height > 0;
    double fx = haveX ? pagesWide * grid.Size.Width / width : 1;
    double fy = haveY ? pagesTall * grid.Size.Height / height : 1;
    if (o.KeepAspectRatio) {
        // The smaller factor wins, so that neither side runs over the pages: two pages of 1000
        // over a width of 4000 give 0.5, one page of 1500 over a height of 1000 gives 1.5, and
        // both become 0.5.
        const double f = haveX && haveY ? std::min(fx, fy) : haveX ? fx : haveY ? fy : 1;
        fx = fy = f;
    }
    return {fx, fy};
}

bool ScaleToFit(ChartDocument &doc, const Selection *selection, const ScaleToFitOptions &options,
                const PageGrid &grid, ElementContext &ctx, const MessageTables &tables)
{
    std::vector<TChartElement *> chosen;
    if (options.SelectionOnly) {
        if (selection)
            chosen = selection->SelectedTopLevel();
    } else {
        for (const auto &e : doc.Elements())
            chosen.push_back(e.get());
    }
    TRect bounds;
    if (!ElementBounds(chosen, bounds))
        return false;
    const ScaleFactors f = ScaleToFitFactors(options, bounds, grid, SelectedPages(doc.Settings));
    // Taken once there is something to scale and before the first element changes, so an empty
    // choice adds no undo step.
    doc.TakeSnapshot(tables, UndoScale, QString());
    // All get the same corner and factors, worked out before the loop; measuring again between
    // elements would move the fixed point.
    for (TChartElement *e : chosen)
        e->Scale(bounds.left, bounds.top, f.X, f.Y, ctx);
    return true;
}

} // namespace kinsheet
