// The fixture of the tests that drive the assembled window: its own per-user folders, a
// scripted message presenter, and the window on the files given, shown until its start-up ran.
#pragma once

#include "editor_window.h"

#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "editor/view/drawing_view.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kinsheet::test {

// A chart file in dir holding one box at 40,40 (200 x 100); its path.
inline QString SaveChartWithBox(const QTemporaryDir &dir)
{
    TestEnv t;
    ChartDocument doc;
    AddBox(doc, 40, 40, 200, 100);
    const QString path = dir.filePath(QStringLiteral("box.ksc"));
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

class WindowFixture : public testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPresenter presenter;
    std::unique_ptr<EditorWindow> editor;

    void OpenWindow(const QStringList &arguments, const QString &grammarFile = QString())
    {
        editor = std::make_unique<EditorWindow>(FoldersIn(dir, grammarFile), arguments);
        form().SetPresenter(&presenter);
        ASSERT_TRUE(ShowAndStart(form(), QSize(900, 700)));
    }
    TMainForm &form() { return editor->Form(); }
    DrawingView &view() { return *editor->View(); }
};

} // namespace kinsheet::test
