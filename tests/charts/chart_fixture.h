// Charts built from the family-file fixtures, and what the tests read off them: texts, lines,
// the groups that hold a text, overlaps.
#pragma once

#include "charts/chart_build.h"
#include "document/chart_document.h"
#include "document/chart_group.h"
#include "document/chart_line.h"
#include "document/chart_text.h"
#include "document/headless_context.h"
#include "familydata/field_template.h"
#include "settings/import_options.h"
#include "settings/options.h"

#include "../familydata/family_fixture.h"

#include <functional>

namespace kinsheet::test {

// Builds a chart from a family file and reads the finished elements back for checking. BuildOf
// opens the file, puts a new document in chart and runs BuildChart with the options and templates
// that SetUp prepared. All, GroupOf and OverlappingTexts then look at that one document, so a
// build has to come first: until then chart is null.
inline QString SharedLegacyFixture(const char *name)
{
    return SharedPath(QStringLiteral("fixtures/legacy/") + QLatin1String(name));
}

class ChartFixture : public FamilyFixture
{
protected:
    void SetUp() override
    {
        options.Import = DefaultImportOptions(Tables());
        options.Prefs.GridOn = false;
        templates = TemplateSettingsFromOptions(options, Tables());
    }

    // Builds a chart of the fixture into a fresh chart document; tweak adjusts the request.
    ChartBuildResult BuildOf(ChartKind kind, const QString &file, qint64 root,
                             const std::function<void(ChartBuildRequest &)> &tweak = {},
                             GridQuestion *grid = nullptr, BusyMonitor *busy = nullptr)
    {
        LegacyConnection &db = Open(file);
        // Replacing the document destroys the one from an earlier build, so element pointers taken
        // from that one must not be used after this.
        chart = std::make_unique<ChartDocument>();
        ChartBuildRequest request = ChartBuildRequestFrom(options, Tables(), kind, root, db.CurrentFamilyFile());
        // Set before tweak runs, so a test that wants statistics can still turn them on there.
        request.Statistics = false;
        if (tweak)
            tweak(request);
        return BuildChart(*chart, ctx, db, templates, Tables(), request, busy, &m_presenter, grid);
    }

    template<typename T>
    std::vector<const T *> All(int type) const
    {
        std::vector<const T *> found;
        std::function<void(const ElementList &)> walk = [&](const ElementList &list) {
            for (const auto &e : list) {
                if (e->ElementType == type)
                    found.push_back(static_cast<const T *>(e.get()));
                // A group is descended into even when groups are what is asked for, so nested ones
                // are found too, each after the group that holds it.
                if (e->ElementType == TChartElement::GroupType)
                    walk(static_cast<const TChartGroup &>(*e).Members);
            }
        };
        walk(chart->Elements());
        return found;
    }
    std::vector<const TChartText *> Texts() const { return All<TChartText>(TChartElement::TextType); }
    std::vector<const TChartLine *> Lines() const { return All<TChartLine>(TChartElement::LineType); }

    // The top-level group holding a text linked to the record; null when there is none.
    const TChartGroup *GroupOf(const QString &table, qint64 id) const
    {
        for (const auto &e : chart->Elements()) {
            if (e->ElementType != TChartElement::GroupType)
                continue;
            // Only direct members are compared; a linked text inside a nested group does not count
            // for the outer one.
            for (const auto &m : static_cast<const TChartGroup &>(*e).Members)
                if (m->ElementType == TChartElement::TextType) {
                    const auto &t = static_cast<const TChartText &>(*m);
                    if (t.Link.TableName == table && t.Link.RecordId == id)
                        return static_cast<const TChartGroup *>(e.get());
                }
        }
        return nullptr;
    }

    static bool Overlap(const TChartElement &a, const TChartElement &b)
    {
        // The comparisons are strict, so boxes that merely touch do not overlap: one from 0 to 10
        // and one from 10 to 20 are apart.
        return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height
                && b.Top < a.Top + a.Height;
    }
    // Pairs of texts that overlap, as "a / b".
    std::vector<QString> OverlappingTexts() const
    {
        auto texts = Texts();
        // Sorting by left edge lets the inner loop below stop early. For a text from 0 to 50, one
        // starting at 40 is compared, and one starting at 50 ends the search, as those after it
        // start no further left.
        std::sort(texts.begin(), texts.end(), [](auto *a, auto *b) { return a->Left < b->Left; });
        std::vector<QString> found;
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size() && texts[j]->Left < texts[i]->Left + texts[i]->Width; ++j)
                if (Overlap(*texts[i], *texts[j]))
                    found.push_back(texts[i]->Text + QStringLiteral(" / ") + texts[j]->Text);
        return found;
    }

    Options options;
    HeadlessContext headless;
    // Both references point into headless, so it must stay declared before them.
    Selection &selection = headless.selection;
    ElementContext &ctx = headless.ctx;
    TemplateSettings templates;
    std::unique_ptr<ChartDocument> chart;
};

} // namespace kinsheet::test
