// The poster in the window's PDF export: the choice on the dialog's File tab writes the whole
// chart on one page of its own size, and once chosen it is remembered, so the next export needs
// no page selection.
#include "editor_window.h"

#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "output/page_grid.h"
#include "output/ui/pdf_export_dialog.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// pdfinfo's page count and first page size in points.
struct PdfPage
{
    int pages = 0;
    double width = 0, height = 0;
};
PdfPage PdfPageOf(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(60000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const QRegularExpressionMatch s = size.match(info);
    return {pages.match(info).captured(1).toInt(), s.captured(1).toDouble(),
            s.captured(2).toDouble()};
}

// Answers the export dialog; any other modal box (the "select the pages first" message) is
// closed and counted, so that a wrong path fails instead of waiting.
struct Answers
{
    int otherBoxes = 0;
    bool answered = false;
};
void Export(TMainForm &form, Answers &answers, const std::function<void(PdfExportDialog &)> &fill)
{
    QObject guard;
    std::function<void()> poll = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<PdfExportDialog *>(modal)) {
            fill(*dialog);
            answers.answered = true;
            return;
        }
        if (modal) {
            ++answers.otherBoxes;
            QTest::keyClick(modal, Qt::Key_Escape);
        }
        QTimer::singleShot(20, &guard, poll);
    };
    QTimer::singleShot(0, &guard, poll);
    form.Action(Command::ExportPdf)->trigger();
}

void ClickOk(QDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

TEST(PosterWindow, ThePosterChoiceWritesOnePageAndNeedsNoPageSelection)
{
    QTemporaryDir dir;
    test::TestEnv t;
    ChartDocument doc;
    test::AddBox(doc, 100, 100, 2000, 300); // wider than three A4 pages
    doc.Settings.IncludeRevision = doc.Settings.IncludePageNumbers = false;
    SetSelectedPages(doc.Settings, {0, 0, 0, 0});
    const QString chart = dir.filePath(QStringLiteral("chart.ksc"));
    ASSERT_TRUE(SaveChart(chart, doc, t.env));

    EditorWindow editor(test::FoldersIn(dir), {chart});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    Answers answers;
    Export(form, answers, [&](PdfExportDialog &dialog) {
        dialog.tabs()->setCurrentIndex(0);
        EXPECT_FALSE(dialog.poster()->isChecked());
        EXPECT_FALSE(dialog.posterMargin()->isEnabled());
        QTest::mouseClick(dialog.poster(), Qt::LeftButton, {},
                          QPoint(4, dialog.poster()->height() / 2));
        ASSERT_TRUE(dialog.posterMargin()->isEnabled());
        dialog.posterMargin()->setValue(0);
        dialog.setFolder(dir.path());
        dialog.fileName()->setText(QStringLiteral("poster"));
        ClickOk(dialog);
    });
    ASSERT_TRUE(answers.answered);
    const PdfPage poster = PdfPageOf(dir.filePath(QStringLiteral("poster.pdf")));
    EXPECT_EQ(poster.pages, 1);
    EXPECT_NEAR(poster.width, 2000 * 0.75, 1);
    EXPECT_NEAR(poster.height, 300 * 0.75, 1);

    // Without a page selection the remembered poster goes straight to the dialog.
    SetSelectedPages(form.Document().Settings, PageRange());
    Answers again;
    Export(form, again, [&](PdfExportDialog &dialog) {
        EXPECT_TRUE(dialog.poster()->isChecked());
        dialog.setFolder(dir.path());
        dialog.fileName()->setText(QStringLiteral("again"));
        ClickOk(dialog);
    });
    EXPECT_TRUE(again.answered);
    EXPECT_EQ(again.otherBoxes, 0);
    EXPECT_EQ(PdfPageOf(dir.filePath(QStringLiteral("again.pdf"))).pages, 1);
    form.close();
}
