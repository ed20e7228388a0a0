// The CLI's progress line on a terminal.
#include "terminal_io.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace kinsheet::cli;

namespace {

// The percentages a monitor writes while stepped through the positions, in order.
std::vector<int> FiguresShown(int maximum, std::initializer_list<int> positions)
{
    char *buffer = nullptr;
    size_t size = 0;
    // open_memstream sets buffer and size reliably only after a flush or close, so both are read
    // after fclose; the memory then belongs to the caller and goes back through free.
    std::FILE *out = open_memstream(&buffer, &size);
    {
        // The inner scope destroys the monitor while the stream it was given is still open.
        TerminalBusyMonitor monitor(out, true);
        monitor.BeginBusy(maximum, QStringLiteral("Arranging"), true);
        for (const int p : positions)
            monitor.StepBusy(p);
        monitor.EndBusy();
    }
    std::fclose(out);
    const QString text = QString::fromLocal8Bit(buffer, qsizetype(size));
    std::free(buffer);
    std::vector<int> figures;
    // The optional minus lets a negative figure be captured and fail the test; without it such a
    // figure would slip by unmatched.
    static const QRegularExpression figure(QStringLiteral("Arranging +(-?\\d+)%"));
    for (auto it = figure.globalMatch(text); it.hasNext();)
        figures.push_back(it.next().captured(1).toInt());
    return figures;
}

TEST(TerminalProgress, TheFigureNeverPassesAHundredNorGoesBack)
{
    // With a maximum of 40, step 20 is the 50 % looked for below. 100, 41 and 400 overshoot, 12
    // and 30 step back, and -5 lies below zero.
    const std::vector<int> figures = FiguresShown(40, {0, 10, 20, 100, 12, 40, 30, -5, 41, 400});
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(figures.front(), 0);
    EXPECT_EQ(figures.back(), 100);
    EXPECT_TRUE(std::is_sorted(figures.begin(), figures.end()));
    EXPECT_LE(*std::max_element(figures.begin(), figures.end()), 100);
    EXPECT_NE(std::find(figures.begin(), figures.end(), 50), figures.end())
        << "in-range steps show";
}

} // namespace
