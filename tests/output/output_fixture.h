// What the output tests share: a chart with one labelled text on each page of a small grid, the
// page setup that goes with it, and the text of a PDF file's pages.
#pragma once

#include "output/page_loop.h"
#include "support/test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace kinsheet::test {

// 254 mm square paper with 12.7 mm margins: pages of 864 by 864 logical units at 96 dpi.
inline ChartSettings SquarePageSetup()
{
    ChartSettings s;
    s.selectPaper(PaperList(), PaperList::CustomEntry, 2540, 2540);
    s.LeftMargin = s.TopMargin = s.RightMargin = s.BottomMargin = 127;
    s.FooterDistance = 60;
    s.IncludeRevision = false;
    s.WithDate = false;
    s.IncludePageNumbers = true;
    s.PageNumberText = QStringLiteral("Page");
    return s;
}
constexpr qint32 SquarePage = 864;

// A text "C<c>R<r>" near the top-left corner of every page of the range.
inline void LabelPages(ChartDocument &doc, const PageRange &range)
{
    for (int r = range.Top; r <= range.Bottom; ++r)
        for (int c = range.Left; c <= range.Right; ++c)
            AddText(doc, QStringLiteral("C%1R%2").arg(c).arg(r), c * SquarePage + 100,
                    r * SquarePage + 100);
}

// The text of each page, through pdftotext (pages are separated by form feeds).
inline QStringList PdfPageTexts(const QString &path, const QString &password = QString())
{
    QProcess p;
    QStringList args;
    if (!password.isEmpty())
        args << QStringLiteral("-upw") << password;
    args << path << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// "label page-number" of each page, e.g. "C1R0 2".
inline QStringList PageSummaries(const QStringList &pages)
{
    static const QRegularExpression label(QStringLiteral("C\\d+R\\d+"));
    static const QRegularExpression number(QStringLiteral("Page (\\S+)"));
    QStringList out;
    for (const QString &page : pages) {
        const QString l = label.match(page).captured(0);
        const QString n = number.match(page).captured(1);
        out << (l.isEmpty() ? QStringLiteral("-") : l) + QLatin1Char(' ') + n;
    }
    return out;
}

// pdfinfo's "Key: value" lines.
inline QString PdfInfoField(const QString &path, const QString &key,
                            const QStringList &extra = QStringList())
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), extra + QStringList {path});
    p.waitForFinished(60000);
    for (const QString &line :
         QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

} // namespace kinsheet::test
