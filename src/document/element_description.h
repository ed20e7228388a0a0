// Short descriptions of elements for undo labels and the undo history.
#pragma once

#include <QString>

namespace kinsheet {

class MessageTables;
class Selection;
class TChartElement;

QString DescribeElement(const TChartElement &element, const MessageTables &tables);
// "multiple elements (n)" for two or more, the element's description for one, empty for none.
QString DescribeSelection(const Selection &selection, const MessageTables &tables);

} // namespace kinsheet
