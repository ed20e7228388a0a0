// A picture whose decoder crashes or answers nonsense costs that picture: Image from file says it
// could not import it, the chart stays as it was, and the next picture comes in as usual.
#include "editor_window.h"

#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "support/test_support.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// The decoder is the stand-in that misbehaves as the picture's base name says.
class StandinDecoder
{
public:
    StandinDecoder()
    {
        qputenv("KINSHEET_PICTURE_HELPER",
                QFile::encodeName(QCoreApplication::applicationDirPath()
                                  + QStringLiteral("/picture_helper_standin")));
    }
    ~StandinDecoder() { qunsetenv("KINSHEET_PICTURE_HELPER"); }
};

TEST(PictureHelperWindow, ACrashingDecoderCostsOnlyThatPicture)
{
    StandinDecoder decoder;
    QTemporaryDir dir;
    test::ScriptedPresenter presenter;
    EditorWindow editor(test::FoldersIn(dir), {});
    TMainForm &form = editor.Form();
    form.SetPresenter(&presenter);
    QString next;
    form.Hooks().AskPictureFile = [&](const QString &) {
        QFile f(dir.filePath(next));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    };
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    for (const char *name : {"crash.png", "garbage.png", "oversized.png"}) {
        next = QString::fromLatin1(name);
        form.Action(Command::ImageFromFile)->trigger();
        ASSERT_EQ(presenter.shown.size(), 1u) << name;
        EXPECT_EQ(presenter.shown[0].kind, MsgError);
        EXPECT_TRUE(
            presenter.shown[0].text.startsWith(QLatin1String("Could not import image file")))
            << qPrintable(presenter.shown[0].text);
        EXPECT_TRUE(form.Document().Elements().empty()) << name;
        EXPECT_FALSE(form.Modified());
        presenter.shown.clear();
    }
    EXPECT_TRUE(form.isVisible());
    next = QStringLiteral("fine.png");
    form.Action(Command::ImageFromFile)->trigger();
    EXPECT_TRUE(presenter.shown.empty());
    ASSERT_EQ(form.Document().Elements().size(), 1u);
    EXPECT_EQ(form.Document().Elements().front()->Width, 2);
}

} // namespace
