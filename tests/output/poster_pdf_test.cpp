// The poster's size check in the window: a poster above the limit is written only after the
// user has been told how large it is and said yes; the layout follows the chart's extent.
#include "output/poster_pdf.h"
#include "output_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

TEST(PosterPdf, AnAbsurdPosterIsWrittenOnlyWhenTheUserSaysSo)
{
    ChartDocument doc;
    AddBox(doc, 0, 0, 100, 100);
    AddBox(doc, 50000000, 0, 10, 10); // 13 km away
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("far.pdf"));
    PdfExportRequest request;
    request.elements = &doc.Elements();
    request.settings = doc.Settings;
    request.settings.IncludeRevision = request.settings.IncludePageNumbers = false;

    TestEnv no;
    no.presenter.answers = {ResultNo};
    PosterLayout layout;
    PdfExportResult r = ExportPosterPdf(request, 0, path, OversizePoster::Ask, no.busy,
                                        no.presenter, no.tables, &layout);
    EXPECT_EQ(r.Outcome, PdfExportResult::TooLarge);
    ASSERT_EQ(no.presenter.shown.size(), 1u);
    EXPECT_TRUE(no.presenter.shown[0].text.contains(PosterSizeText(layout)))
        << no.presenter.shown[0].text.toStdString();
    EXPECT_EQ(PosterSizeText(layout), QStringLiteral("13229.169 m by 0.026 m"));
    EXPECT_FALSE(QFile::exists(path));

    TestEnv yes;
    yes.presenter.answers = {ResultYes};
    r = ExportPosterPdf(request, 0, path, OversizePoster::Ask, yes.busy, yes.presenter, yes.tables);
    EXPECT_EQ(r.Outcome, PdfExportResult::Written);
    EXPECT_TRUE(QFile::exists(path));

    // A chart of ordinary size is written without a question; its page is the extent plus the
    // margin, in points.
    ChartDocument small;
    AddBox(small, -50, 20, 200, 100);
    request.elements = &small.Elements();
    TestEnv quiet;
    r = ExportPosterPdf(request, 100, path, OversizePoster::Ask, quiet.busy, quiet.presenter,
                        quiet.tables, &layout);
    EXPECT_EQ(r.Outcome, PdfExportResult::Written);
    EXPECT_TRUE(quiet.presenter.shown.empty());
    EXPECT_EQ(layout.Margin, 38);
    EXPECT_EQ(layout.Width, 200 + 76);
    EXPECT_EQ(layout.Height, 100 + 76);
    EXPECT_EQ(PosterSizeText(layout), QStringLiteral("73 mm by 47 mm"));
}
