// A chart to edit without a window: the commands' ChartEdit over a real document, selection and
// element context (with a layouter, so texts are measured), recording what the window would be
// told.
#pragma once

#include "document/text_layout.h"
#include "editor/commands/chart_edit.h"
#include "settings/options.h"
#include "support/test_support.h"

#include <initializer_list>

namespace kinsheet::test {

class TestChartEdit final : public ChartEdit
{
public:
    TestEnv t;
    FontTextLayouter layouter;
    ChartDocument doc;
    Options options;
    int lastFormat = 0;
    int defaultsChanged = 0;
    int edits = 0; // undo steps taken

    TestChartEdit() { t.ctx.Layouter = &layouter; }

    ChartDocument &Document() override { return doc; }
    Selection &SelectionState() override { return t.selection; }
    ElementContext &Context() override { return t.ctx; }
    const MessageTables &Tables() const override { return t.tables; }
    Options &CurrentOptions() override { return options; }
    void Edit(int undoWord, const QString &details, const std::function<void()> &change) override
    {
        doc.TakeSnapshot(t.tables, undoWord, details);
        ++edits;
        change();
    }
    void SelectionChanged() override { }
    void DefaultsChanged() override { ++defaultsChanged; }
    int LastFormat() const override { return lastFormat; }
    void SetLastFormat(int kind) override { lastFormat = kind; }

    void select(TChartElement &element) { element.Select(t.ctx, true); }
    // Exactly these, without their joined lines.
    void select(std::initializer_list<TChartElement *> elements)
    {
        t.selection.DeselectAll();
        for (TChartElement *e : elements)
            e->Select(t.ctx, false);
    }
    QString undoWord() const { return doc.History().UndoWord(); }
    size_t states() const { return doc.History().States().size(); }
    int undoStates() const { return int(doc.History().States().size()); }
    QByteArray bytes() { return WriteChart(doc, t); }
};

} // namespace kinsheet::test
