// A complete, stable JSON description of a chart: header settings, links, counts and every
// element with all its fields. kinsheet-cli prints it; tests and scripts read it.
#pragma once

#include "chart_document.h"

#include <QJsonObject>

namespace kinsheet {

constexpr int ChartJsonFormatVersion = 1;

struct ChartCounts
{
    int PerType[6] = {0, 0, 0, 0, 0, 0}; // by element type tag, nested members included
    int Total = 0;
    int TopLevel = 0;
    int Joins = 0; // joins that name a line
};

ChartCounts CountElements(const ElementList &list);
const char *ElementTypeName(quint8 type);

QJsonObject ElementToJson(const TChartElement &element);
QJsonObject ChartToJson(const ChartDocument &doc, qint32 fileVersion);

} // namespace kinsheet
