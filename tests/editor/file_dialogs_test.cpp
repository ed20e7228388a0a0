// The window's file dialogs: names get the chosen filter's extension and are written in its
// format, and each dialog starts in the folder last used there, else in the user's documents.
#include "editor_window.h"

#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "support/test_support.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// An editor over a chart of a box and a text, with its own documents folder.
struct FileDialogsFixture : ::testing::Test
{
    // Declared first because documents is built from it. Members are destroyed in reverse order,
    // so the editor is gone before the directory is removed.
    QTemporaryDir dir;
    QString documents = dir.filePath(QStringLiteral("mydocs"));
    std::unique_ptr<EditorWindow> editor;

    void SetUp() override
    {
        test::TestEnv t;
        ChartDocument doc;
        test::AddBox(doc, 40, 40, 200, 100);
        test::AddText(doc, QStringLiteral("Anna Hoff"), 60, 60);
        const QString chart = dir.filePath(QStringLiteral("sample.ksc"));
        ASSERT_TRUE(SaveChart(chart, doc, t.env));
        QDir().mkpath(documents);
        // The shared test folders with the documents folder replaced. It is given with a closing
        // slash, while the dialogs are expected to start in the same path without one.
        ProgramFolders folders = test::FoldersIn(dir);
        folders.UserDocuments = documents + QLatin1Char('/');
        editor = std::make_unique<EditorWindow>(folders, QStringList {chart});
        ASSERT_TRUE(test::ShowAndStart(editor->Form(), QSize(800, 600)));
    }
    TMainForm &form() { return editor->Form(); }
    void run(Command c) { form().Action(c)->trigger(); }
    // Gives empty bytes for a file that cannot be opened, so the caller's isEmpty check catches a
    // missing file as well as an empty one.
    QByteArray bytesOf(const QString &name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(FileDialogsFixture, ANameWithoutExtensionIsWrittenInTheChosenFiltersFormat)
{
    const struct
    {
        Command command;
        const char *filter;
        const char *typed;
        const char *written;
        // In a metafile the signature comes after two 4-byte fields and two 16-byte rectangles: 4
        // + 4 + 16 + 16 = 40.
        int at; // where the bytes that tell the format begin
        const char *magic; // empty: any content
    } cases[] = {
        {Command::SaveAs, "Kinsheet charts (*.ksc)", "noext", "noext.ksc", 0, ""},
        {Command::ExportMetafile, "SVG pictures (*.svg)", "pic", "pic.svg", 0, "<?xml"},
        {Command::ExportMetafile, "Windows metafiles (*.emf)", "meta", "meta.emf", 40, " EMF"},
        {Command::ExportMetafile, "All files (*)", "any", "any.emf", 40, " EMF"},
        {Command::ExportBitmap, "Bitmap files (*.bmp)", "bits", "bits.bmp", 0, "BM"},
    };
    run(Command::SelectAll);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The hooks hold this by reference and it lives for one pass of the loop, so the command
        // has to run within the same pass, after both hooks are set anew.
        const SaveFileChoice answer(dir.filePath(QString::fromLatin1(c.typed)),
                                    QString::fromLatin1(c.filter));
        form().Hooks().AskSaveChartFile = [&](const QString &) { return answer; };
        form().Hooks().AskExportFile = [&](const QString &, const QStringList &) { return answer; };
        run(c.command);
        // The extension must be part of the one name written, not lead to a second file beside the
        // bare name.
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(c.typed))));
        const QByteArray bytes = bytesOf(QString::fromLatin1(c.written));
        EXPECT_FALSE(bytes.isEmpty());
        // With an empty magic, mid takes 0 bytes and the comparison holds for whatever was
        // written.
        EXPECT_EQ(bytes.mid(c.at, qstrlen(c.magic)), QByteArray(c.magic));
    }
    // The exports ran after Save as, so this also shows that exporting does not change the chart's
    // own file name.
    EXPECT_EQ(form().CurrentFileName(), dir.filePath(QStringLiteral("noext.ksc")));
}

TEST_F(FileDialogsFixture, DialogsStartInTheFolderLastUsedElseInTheDocuments)
{
    // A reference to the live options, so the folder that a command stores can be read through it
    // further down.
    Preferences &prefs = form().CurrentOptions().Prefs;
    // Never created. A remembered folder that does not exist must count the same as the empty one
    // set for family files: both lead to the documents.
    const QString gone = dir.filePath(QStringLiteral("gone"));
    prefs.ChartFolder = gone;
    prefs.FamilyFileFolder = QString();
    prefs.ExportFolder = gone;
    QString start;
    form().Hooks().AskOpenChartFile = [&](const QString &folder) {
        start = folder;
        return QString();
    };
    // The copied hook still writes to the same start variable, so one variable serves for both
    // dialogs.
    form().Hooks().AskFamilyFile = form().Hooks().AskOpenChartFile;
    form().Hooks().AskExportFile = [&](const QString &folder, const QStringList &) {
        start = folder;
        return SaveFileChoice(dir.filePath(QStringLiteral("out/pic")));
    };
    run(Command::Open);
    EXPECT_EQ(start, documents);
    run(Command::ImportDescendant);
    EXPECT_EQ(start, documents);

    // A file chosen in a folder makes that folder the next start, and the options keep it.
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    run(Command::SelectAll);
    // This export still starts in the documents, as the folder is noted from the answer and not
    // before it. The bitmap export after it starts in "out", which shows that the two commands
    // share one remembered folder.
    run(Command::ExportMetafile);
    EXPECT_EQ(start, documents);
    run(Command::ExportBitmap);
    EXPECT_EQ(start, dir.filePath(QStringLiteral("out")));
    EXPECT_EQ(prefs.ExportFolder, dir.filePath(QStringLiteral("out")));

    QDir().mkpath(dir.filePath(QStringLiteral("charts")));
    form().Hooks().AskSaveChartFile = [&](const QString &) {
        return SaveFileChoice(dir.filePath(QStringLiteral("charts/kept")));
    };
    // Saving into "charts" sets the folder that Open starts in, so Save as and Open share a folder
    // too, apart from the one for exports.
    run(Command::SaveAs);
    run(Command::Open);
    EXPECT_EQ(start, dir.filePath(QStringLiteral("charts")));
}

} // namespace
