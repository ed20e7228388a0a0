// What elements need around them away from a window: a selection of their own and texts laid
// out with the fonts' metrics. Commands, benchmarks and tools without a view use it.
#pragma once

#include "element_context.h"
#include "selection.h"
#include "text_layout.h"

namespace kinsheet {

struct HeadlessContext
{
    Selection selection;
    FontTextLayouter layouter;
    ElementContext ctx;

    HeadlessContext()
    {
        ctx.selection = &selection;
        ctx.Layouter = &layouter;
    }
    HeadlessContext(const HeadlessContext &) = delete;
    HeadlessContext &operator=(const HeadlessContext &) = delete;
};

} // namespace kinsheet
