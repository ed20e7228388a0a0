// Save dialog answers turned into the path and format to write, and dialog start folders.
#include "base/file_choice.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

// Each row feeds one dialog answer through ResolveSaveTarget and compares path and format
// separately, because the two can disagree: "/d/pic.png" under the SVG filter keeps its name but
// gets the format svg.
TEST(SaveTarget, TheChosenFilterGivesTheFormatAndTheMissingExtension)
{
    const QString chart = QStringLiteral("Kinsheet charts (*.ksc)");
    const QString emf = QStringLiteral("Windows metafiles (*.emf)");
    const QString svg = QStringLiteral("SVG pictures (*.svg)");
    // The pattern (*) names no extension, so the first filter of the list decides instead:
    // "/d/pic" becomes "/d/pic.emf".
    const QString all = QStringLiteral("All files (*)");
    const QStringList pictures {emf, svg, all};
    const struct
    {
        // The name is what the dialog returned, surrounding spaces included; path and format
        // further down are the expected result.
        const char *name;
        QString filter;
        QStringList filters;
        const char *path;
        const char *format;
    } cases[] = {
        {"/d/noext", chart, {chart}, "/d/noext.ksc", "ksc"},
        {"/d/noext", {}, {chart}, "/d/noext.ksc", "ksc"}, // no filter reported: the first
        {"/d/chart.", chart, {chart}, "/d/chart.ksc", "ksc"},
        {"/d/chart.KSC", chart, {chart}, "/d/chart.KSC", "ksc"},
        {"/d/chart.x", chart, {chart}, "/d/chart.x", "ksc"}, // an extension of its own stays
        {"/d.v2/chart", chart, {chart}, "/d.v2/chart.ksc", "ksc"}, // a dot in a folder is none
        {"/d/pic", svg, pictures, "/d/pic.svg", "svg"},
        {"/d/pic", emf, pictures, "/d/pic.emf", "emf"},
        {"/d/pic", all, pictures, "/d/pic.emf", "emf"},
        {"/d/pic.svg", emf, pictures, "/d/pic.svg", "svg"}, // the name's known extension wins
        {"/d/pic.emf", all, pictures, "/d/pic.emf", "emf"},
        {"/d/pic.png", svg, pictures, "/d/pic.png", "svg"},
        {"  /d/pic  ", svg, pictures, "/d/pic.svg", "svg"},
        {"", svg, pictures, "", ""},
        {"/d/", svg, pictures, "", ""},
    };
    for (const auto &c : cases) {
        // Puts the row into a failure report, since the expectations below are the same lines for
        // every row.
        SCOPED_TRACE(std::string(c.name) + " / " + c.filter.toStdString());
        const SaveTarget target
            = ResolveSaveTarget({QString::fromUtf8(c.name), c.filter}, c.filters);
        EXPECT_EQ(target.Path, QString::fromUtf8(c.path));
        EXPECT_EQ(target.Format, QString::fromUtf8(c.format));
    }
}

TEST(DialogStartFolder, AGoneOrEmptyFolderGivesTheFallbackThenTheDocuments)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept"));
    QDir().mkpath(kept);
    // This folder is never created, so its path stands for one that no longer exists.
    const QString gone = dir.filePath(QStringLiteral("gone"));
    EXPECT_EQ(DialogStartFolder(kept, dir.path()), kept);
    EXPECT_EQ(DialogStartFolder(gone, dir.path()), dir.path());
    EXPECT_EQ(DialogStartFolder(QString(), dir.path()), dir.path());
    // The fallback is tested for existence too: with both folders gone, the documents folder is
    // the last resort.
    EXPECT_EQ(DialogStartFolder(gone, gone), UserDocumentsFolder());
    EXPECT_EQ(DialogStartFolder(QString()), UserDocumentsFolder());
    EXPECT_TRUE(QFileInfo(UserDocumentsFolder()).isDir());
    EXPECT_EQ(FolderOfFile(QDir(kept).filePath(QStringLiteral("a.ksc"))), kept);
}
