// A chart to colour without a window: the commands' ChartEdit over a real document, selection
// and element context, recording what the window would be told.
#pragma once

#include "editor/commands/chart_edit.h"
#include "settings/options.h"
#include "support/test_support.h"

namespace kinsheet::test {

class ColourTestEdit final : public ChartEdit
{
public:
    TestEnv t;
    ChartDocument doc;
    Options options;
    int lastFormat = 0;
    int defaultsChanged = 0;

    ChartDocument &Document() override { return doc; }
    Selection &SelectionState() override { return t.selection; }
    ElementContext &Context() override { return t.ctx; }
    const MessageTables &Tables() const override { return t.tables; }
    Options &CurrentOptions() override { return options; }
    void Edit(int undoWord, const QString &details, const std::function<void()> &change) override
    {
        doc.TakeSnapshot(t.tables, undoWord, details);
        change();
    }
    void SelectionChanged() override { }
    void DefaultsChanged() override { ++defaultsChanged; }
    int LastFormat() const override { return lastFormat; }
    void SetLastFormat(int kind) override { lastFormat = kind; }

    void select(TChartElement &element) { element.Select(t.ctx, true); }
    QByteArray bytes() { return WriteChart(doc, t); }
    int undoStates() const { return int(doc.History().States().size()); }
};

} // namespace kinsheet::test
