
// Tiled sheets from the command line: --overlap shows the next page's start in the right margin
// of the first sheet, --cut-marks draws the marks at the page's corners; neither is there
// unless asked.
TEST_F(CliWallChart, TiledSheetsShowTheOverlapAndTheCutMarksWhenAsked)
{
    // A4 portrait with 25.4 mm margins: pages 602 units wide, the page at 96 dots from the
    // sheet's left edge; a box across the edge between the first two pages.
    const QString chart = saveBoxes("tiles.ksc", {{552, 100, 100, 100}});
    const int edge = 96 + 602;
    const QStringList common {QStringLiteral("pdf"), chart, QStringLiteral("--pages"),
                              QStringLiteral("C0,R0-C1,R0")};
    WallRun r = cli(common + QStringList {path("plain.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage plain = RasterisePdf(path("plain.pdf"), dir.path());
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(darkAt(plain, edge - 10, 96 + 150));
    EXPECT_FALSE(darkAt(plain, edge + 10, 96 + 150));
    EXPECT_FALSE(darkIn(plain, QRect(96 - 25, 94, 20, 5)));

    r = cli(common
            + QStringList {path("tiled.pdf"), QStringLiteral("--overlap"), QStringLiteral("5"),
                           QStringLiteral("--cut-marks")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPages(path("tiled.pdf")), 2);
    const QImage tiled = RasterisePdf(path("tiled.pdf"), dir.path());
    ASSERT_FALSE(tiled.isNull());
    EXPECT_TRUE(darkAt(tiled, edge + 10, 96 + 150)); // 5 mm is 19 dots
    EXPECT_FALSE(darkAt(tiled, edge + 25, 96 + 150));
    EXPECT_TRUE(darkIn(tiled, QRect(96 - 25, 94, 20, 5))); // the mark left of the top corner
    EXPECT_TRUE(darkIn(tiled, QRect(94, 96 - 25, 5, 20))); // and above it

    EXPECT_EQ(cli(common + QStringList {path("x.pdf"), QStringLiteral("--overlap"),
                                        QStringLiteral("21")})
                  .exitCode,
              2);
}
