// The pieces a chart build makes its blocks of, and how the finished branch tree becomes chart
// elements: connectors, boxes, the alignment of a block and its anchor, and the emission of
// branches and blocks as elements, groups and joins.
#pragma once

#include "branch_group.h"
#include "document/chart_types.h"
#include "document/picture_apart.h"
#include "familydata/family_source.h"
#include "familydata/field_template.h"
#include "settings/ini_values.h"

#include <functional>
#include <memory>
#include <vector>

namespace kinsheet {

class ChartDocument;
class MessageTables;
struct Options;
class FamilySource;
class TChartLine;
class TChartText;
struct TemplateSettings;
struct ElementContext;

// The look of the elements a build makes.
struct BlockStyle
{
    Colour FillColour = 0xFFFFFF;
    int FillPattern = 8; // 1-8: FDiag, Cross, DiagCross, BDiag, Horiz, Vert, Clear, Solid
    PenRecord BoxPen{PenSolid, 1, 0};
    PenRecord NormalPen{PenSolid, 1, 0};
    PenRecord MarriagePen{PenDash, 1, 0};
    int Alignment = 0; // 0 left, 1 right, 2 centre
    bool Boxed = false;
    bool Descendant = true; // false: an ancestral chart
    bool JoinLines = true;
    bool GroupTree = true;
    bool WordWrap = true;
    qint32 TextWidth = 200; // the wrap width of texts
    FontRecord NamesFont = MakeFont(QStringLiteral("Arial"), 8, FontBold);
    FontRecord DetailsFont = MakeFont(QStringLiteral("Arial"), 8);
    FontRecord MarriageFont = MakeFont(QStringLiteral("Arial"), 8);
    // What a person's block shows.
    bool PersonDetails = true, Events = true, Pictures = false;
    bool PrivateRecords = false; // show private records
    bool FlagDuplicates = true;
    qint32 PictureMax = 150; // the largest width or height of a picture
    bool MustHavePrintFlag = false;
    bool FullResolution = false;
    QString PrivateText = QStringLiteral("(private)");
};

// The block style the options give: the import visuals and the chart options.
BlockStyle BlockStyleFromOptions(const Options &options, const MessageTables &tables);

// The brush a fill-pattern code stands for; codes outside 1-8 give solid.
BrushRecord BrushForPattern(Colour colour, int code);

// What the statistics box of a chart shows.
struct StatisticsFigures
{
    QStringList Lines; // the user's statistics text
    QString SourceFile; // the family file's name
    QString Date; // today's date, formatted
    int People = 0, Families = 0, Generations = 0;
    // The labels, from the user-interface texts.
    QString SourceLabel = QStringLiteral("Source file: "), DateLabel = QStringLiteral("Date: ");
    QString PeopleLabel = QStringLiteral("People: "), FamiliesLabel = QStringLiteral("Families: ");
    QString GenerationsLabel = QStringLiteral("Generations: ");
};

class BlockToolkit
{
public:
    BlockToolkit(ChartDocument &chart, ElementContext &ctx, const LayoutUnits &units, const BlockStyle &style)
        : m_chart(chart), m_ctx(ctx), m_units(units), m_style(style)
    {
    }

    // Where linked texts come from: the source, its templates and settings, and the index of
    // its entry in the chart's linked databases.
    void SetTextSource(FamilySource *source, const TemplateSettings *templates, int linkIndex)
    {
        m_source = source;
        m_templates = templates;
        m_build = templates ? std::make_unique<BuildTemplates>(*templates) : nullptr;
        m_linkIndex = linkIndex;
        m_recordId = -1;
        m_record = {};
    }

    // The joined template of a kind: for the text source's settings the one copy every text of
    // the build shares.
    QString TemplateText(TemplateKind kind, const TemplateSettings &settings) const
    {
        return m_build ? m_build->Text(kind, settings)
                       : JoinTemplate(settings.Templates[size_t(kind)]);
    }

    // A text in the block at (x, y), snapped: the text of the record's template (a record id
    // above 0, linked to the record), or the literal text. Downward, y moves below it; upward
    // it sits above y and y moves to its top. The right edge grows to include it. False when
    // nothing was made: beyond the coordinate limits, no template, or an empty text.
    bool AddTextElement(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right,
                        const FontRecord &font, qint64 recordId, const QString &templateOrText,
                        const QString &table);

    // The pictures of a person (types 0-4) or marriage in the block, each scaled to fit the
    // largest size; rows that are not pictures, not marked for printing (when that is asked) or
    // cannot be read are passed over.
    void AddPictures(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right, qint64 owner,
                     OwnerKind kind, qint32 gap);
    // The events of a person or marriage, one text each with the event template.
    void AddEvents(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right, qint64 owner,
                   OwnerKind kind);
    // A person's texts, events and pictures downward at x, with the incoming line's end joined
    // to the name; "(private)" alone for a private person.
    void PersonBlock(qint64 person, TChartGroup &block, qint32 x, TChartLine *incoming, qint32 &y,
                     qint32 &right, bool child);

    // A private marriage: the marriage indicator as written (not expanded), then "(private)".
    void AddPrivateMarriage(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right);
    // The red mark of a person met again.
    void AddDuplicateMark(TChartGroup &block, qint32 x, qint32 &y, bool downward, qint32 &right,
                          const QString &text);

    ChartDocument &Chart() { return m_chart; }
    ElementContext &Context() { return m_ctx; }

    // The persons placed so far, and how many blocks named a person.
    bool IsPlaced(qint64 person) const;
    void MarkPlaced(qint64 person);
    int PersonsCounted() const { return m_persons; }
    // Counts a person's block, unless it is a flagged duplicate.
    void CountPerson(qint64 person);

    // A connecting line in the block, its ends snapped; none when the start lies beyond the
    // coordinate limits.
    TChartLine *AddConnector(TChartGroup &block, TPoint start, TPoint end, bool marriage);
    // A rectangle behind the block's elements: on the sibling axis around them by margin, on
    // the generation axis from a to b.
    void AddBox(TChartGroup &block, qint32 a, qint32 b, bool vertical, qint32 margin);
    // Lines up the block's elements by the text alignment and returns the block's anchor.
    qint32 AlignBlock(TChartGroup &block, bool incoming, bool outgoing);

    // Moves a block's members into the chart: grouped when the tree is grouped (lines stay
    // loose when lines are joined), and selected with their joined lines. The block is emptied.
    void EmitGroup(TChartGroup &block);
    // The statistics box downward from (x, y): the user's statistics text, the family file,
    // today's date and the counts, inside a rectangle, emitted as one group.
    void AddStatisticsBox(qint32 x, qint32 y, const StatisticsFigures &figures);

    // Emits a branch tree: the sibling bar of each node, joined to the lines that meet it, then
    // the blocks; the branch groups are freed. step, when given, is asked after each node; once
    // it says no the emission stops, the rest of the tree is freed and the result is false.
    bool EmitBranch(std::unique_ptr<TBranchGroup> branch, const std::function<bool()> &step = {});

    // Forgets the persons placed and counted, so that a second pass over the same tree (the
    // wheel measures before it places) starts as the first did.
    void ResetBuildState();

private:
    // The height of a laid-out text's rows, without the strip below the last baseline.
    qint64 rowsHeight(const TChartText &text) const;
    // A box-styled rectangle between the corners, first in the block.
    void addBoxBehind(TChartGroup &block, TPoint p, TPoint q);
    void joinToBar(TChartLine &bar, TBranchGroup &branch);

    ChartDocument &m_chart;
    ElementContext &m_ctx;
    LayoutUnits m_units;
    BlockStyle m_style;
    std::vector<qint64> m_placed; // sorted
    int m_persons = 0;
    // The record a text was last made from: a block makes several texts of one record, and the
    // record does not change while a chart is built.
    const FamilyRecord &linkedRecord(const QString &table, qint64 id);

    FamilySource *m_source = nullptr;
    const TemplateSettings *m_templates = nullptr;
    std::unique_ptr<BuildTemplates> m_build; // the templates of m_templates, joined and compiled
    int m_linkIndex = -1;
    // The family's pictures, decoded by one picture helper for the whole build.
    PictureDecoderSession m_pictures;
    QString m_recordTable;
    qint64 m_recordId = -1;
    FamilyRecord m_record;
};

} // namespace kinsheet
