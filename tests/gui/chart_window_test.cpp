// The first chart window opens a chart and tells what it holds.
#include "chart_window.h"
#include "document/chart_file.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

TEST(ChartWindow, OpensAChartAndShowsItsElementCount)
{
    QTemporaryDir dir;
    TestEnv t;
    ChartDocument doc;
    TChartShape *box = AddBox(doc, 0, 0, 10, 10);
    AddLine(doc, {5, 10}, {5, 40}, box, nullptr);
    const QString path = dir.filePath(QStringLiteral("two.ksc"));
    ASSERT_TRUE(SaveChart(path, doc, t.env));

    ChartWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.openChart(path));
    EXPECT_EQ(window.statusText(), QStringLiteral("2 elements (2 top level, 1 join)"));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("two.ksc")));
    if (!qEnvironmentVariableIsEmpty("KINSHEET_SCREENSHOT"))
        window.grab().save(qEnvironmentVariable("KINSHEET_SCREENSHOT"));
}
