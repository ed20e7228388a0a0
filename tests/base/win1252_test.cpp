/*
 * Checks the Windows-1252 conversion in both directions, with the characters it cannot hold, and
 * the integer helpers that round halves away from zero and clamp to 32 bits.
 */
#include "base/rounding.h"
#include "base/win1252.h"

#include <gtest/gtest.h>

using namespace kinsheet;

TEST(Win1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeWin1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeWin1252(text), all);
}

TEST(Win1252, MapsTheHighControlRangeAndReplacesTheRest)
{
    EXPECT_EQ(DecodeWin1252(QByteArray("\x80\x9f\xe9", 3)), QStringLiteral("\u20ac\u0178\u00e9"));
    EXPECT_EQ(EncodeWin1252(QStringLiteral("\u20ac\u4e2d")), QByteArray("\x80?", 2));
    QByteArray out("x");
    // U+0081 maps to byte 0x81 and the question mark is a real one, so nothing was replaced and
    // the result is true. U+0141 below becomes ? and gives false, yet its text is still appended.
    EXPECT_TRUE(AppendWin1252(out, QStringLiteral("\u20ac\u0081?")));
    EXPECT_FALSE(AppendWin1252(out, QStringLiteral("a\u0141b")));
    EXPECT_EQ(out, QByteArray("x\x80\x81?a?b"));
}

TEST(Rounding, HalfAwayFromZeroAndClamped)
{
    const struct
    {
        double in;
        qint32 out;
    } cases[] = {{0.5, 1}, {-0.5, -1}, {1.49, 1}, {-2.5, -3}, {1e12, 2147483647},
                 {-1e12, -2147483647 - 1}, {std::nan(""), 0}};
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfAway(c.in), c.out) << c.in;
    // 8 * 96 / 72 is 10.67, rounded to 11 and not cut to 10.
    EXPECT_EQ(MulDiv(8, 96, 72), 11);
    EXPECT_EQ(SaturatingAdd(2147483600, 1000), 2147483647);
}
