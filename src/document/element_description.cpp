// Element descriptions: the words come from the user-interface table.
#include "element_description.h"

#include "base/message_tables.h"
#include "chart_shape.h"
#include "chart_text.h"
#include "selection.h"

namespace kinsheet {

// Turns an element or a selection into a short label. DescribeElement picks a table text by
// element type, or quotes the start of a text element's own words; DescribeSelection passes a
// single element on to it and counts larger selections.
QString DescribeElement(const TChartElement &element, const MessageTables &tables)
{
    switch (element.ElementType) {
    case TChartElement::ShapeType: {
        const quint8 kind = static_cast<const TChartShape &>(element).ShapeKind;
        // Kinds share words in pairs: 0 and 1 give text 159, 2 and 3 give 160, 4 and 5 give 161,
        // higher ones 162.
        return tables.UiText(kind <= 1 ? 159 : kind <= 3 ? 160 : kind <= 5 ? 161 : 162);
    }
    case TChartElement::LineType:
        return tables.UiText(163);
    case TChartElement::TextType: {
        const QString &text = static_cast<const TChartText &>(element).Text;
        // Stays at the full length when the text has no line break.
        qsizetype end = text.size();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
                end = i;
                break;
            }
        }
        // Quotes the first line, cut to 50 characters; an empty text gives just the two quotes.
        return QLatin1Char('"') + text.left(std::min<qsizetype>(end, 50)) + QLatin1Char('"');
    }
    case TChartElement::GroupType:
        return tables.UiText(164);
    case TChartElement::ImageType:
        return tables.UiText(165);
    case TChartElement::ArcType:
        return tables.UiText(166);
    default:
        return tables.UiText(167);
    }
}

QString DescribeSelection(const Selection &selection, const MessageTables &tables)
{
    const std::vector<TChartElement *> chosen = selection.SelectedTopLevel();
    if (chosen.empty())
        return {};
    // Three elements give text 168 followed by " (3)".
    if (chosen.size() >= 2)
        return tables.UiText(168) + QStringLiteral(" (") + QString::number(chosen.size())
            + QLatin1Char(')');
    return DescribeElement(*chosen.front(), tables);
}

} // namespace kinsheet
