// The descendant chart of a fixture family file as the chart command builds it (person 1, at
// 100 %), for the benchmarks that measure what is done with a large chart.
#pragma once

#include "charts/descendant_builder.h"
#include "document/chart_document.h"

#include "legacy_fixtures.h"

namespace kinsheet::bench {

// False when the fixture is missing.
inline bool BuildDescendantChart(const char *file, ChartDocument &doc, ElementContext &ctx,
                                 const MessageTables &tables)
{
    OpenFile source(file);
    if (!source.ok)
        return false;
    const BlockStyle style = BlockStyleFromOptions(source.options, tables);
    const LayoutUnits units
        = ComputeLayoutUnits(style.NamesFont, style.DetailsFont, true, 1, false, 10, 10);
    BlockToolkit kit(doc, ctx, units, style);
    kit.SetTextSource(&source.db, &source.templates, 0);
    DescendantBuilder builder(kit, source.db, source.templates, style, units, TreeOptions(),
                              nullptr, nullptr, tables);
    std::unique_ptr<TBranchGroup> tree = builder.Build(1);
    CompactBranches(*tree, units, true);
    PlaceTree(*tree, 30, 100, units, false);
    kit.EmitBranch(std::move(tree));
    return !doc.Elements().empty();
}

} // namespace kinsheet::bench
