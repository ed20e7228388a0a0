// The texts the import keeps by code for the family descriptions, in blocks of bytes.
#include "gedcom/gedcom_import_state.h"

#include "gedcom/qstring_printer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using kinsheet::gedimport::CodeTexts;

TEST(GedcomCodeTexts, GiveBackEachTextAsItWasSet)
{
    const QString large(3 * 1024 * 1024 / 2 + 7, QChar(u'x')); // beyond one block
    const struct
    {
        qint64 Code;
        QString Text;
    } cases[] = {
        {1, QStringLiteral("[P1] Ann Smith b. 1 JAN 1800")},
        {2, QString::fromUtf8("[P2] Ørsted \u00FF")}, // Latin-1 letters
        {3,
         QString::fromUtf8("[P3] \u20AC \u0160tefan \u2018q\u2019")}, // Windows-1252 beyond Latin-1
        {4, QString()},
        {-5, QStringLiteral("a negative code")},
        {900000000, QStringLiteral("a code far from the others")},
        {6, large},
    };
    CodeTexts texts;
    for (const auto &c : cases)
        texts.set(c.Code, c.Text);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        ASSERT_TRUE(texts.find(c.Code).has_value());
        EXPECT_EQ(*texts.find(c.Code), c.Text);
        EXPECT_EQ(texts.value(c.Code), c.Text);
    }
}

TEST(GedcomCodeTexts, AnEmptyTextIsThereAndAMissingOneIsNot)
{
    CodeTexts texts;
    texts.set(7, QString());
    EXPECT_TRUE(texts.find(7).has_value());
    EXPECT_FALSE(texts.find(8).has_value());
    EXPECT_TRUE(texts.value(8).isEmpty());
}

TEST(GedcomCodeTexts, ALaterTextReplacesTheFirstAndManyFillSeveralBlocks)
{
    CodeTexts texts;
    for (qint64 code = 1; code <= 60000; ++code)
        texts.set(code,
                  QStringLiteral("[P%1] Given%1 \u20AC/Surname%2/").arg(code).arg(code % 997));
    texts.set(5, QStringLiteral("replaced"));
    EXPECT_EQ(texts.value(5), QStringLiteral("replaced"));
    for (const qint64 code : {qint64(1), qint64(4), qint64(6), qint64(33333), qint64(60000)})
        EXPECT_EQ(texts.value(code),
                  QStringLiteral("[P%1] Given%1 \u20AC/Surname%2/").arg(code).arg(code % 997));
}

// A block holds a megabyte; texts that end on or next to its last byte, an empty text there and
// a text of exactly a block's size all come back whole, and so do the ones that follow them.
TEST(GedcomCodeTexts, TextsAtTheEdgesOfABlock)
{
    constexpr qsizetype kBlock = 1024 * 1024;
    const QString wide(3, QChar(u'\u20AC'));
    const std::vector<QString> cases {
        QString(kBlock - 2, QChar(u'a')),
        QStringLiteral("b"),
        QString(),
        QStringLiteral("c"),
        QString(kBlock - 1, QChar(u'd')),
        QString(),
        QString(kBlock, QChar(u'e')),
        QStringLiteral("f"),
        QString(kBlock / 2, QChar(u'\u0160')),
        wide,
        QString(kBlock / 2 - 1, QChar(u'g')),
        wide,
    };
    CodeTexts texts;
    for (size_t i = 0; i < cases.size(); ++i)
        texts.set(qint64(i), cases[i]);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts.value(qint64(i)), cases[i]);
    }
}

} // namespace
