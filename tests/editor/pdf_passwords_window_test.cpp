// The PDF passwords in the window: the export dialog shows those of the window's secret store,
// the passwords typed there go back into the store, and none reaches the options file.
#include "editor_window.h"

#include "document/chart_file.h"
#include "editor/editor_test_support.h"
#include "output/page_grid.h"
#include "output/ui/pdf_export_dialog.h"
#include "settings/secret_store.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// A secret store filled with two known passwords is handed to a complete window, and a real PDF
// export is run through its dialog. One password is retyped and the other left alone, which tells
// an update from a mere copy. After the window is gone, the store must hold the new values and the
// options file must contain neither the passwords nor their key names.
const QString kOwnerKey = QStringLiteral("PDF/OwnerPW");
const QString kUserKey = QStringLiteral("PDF/UserPW");

// A chart of one box whose first page is selected for output.
QString ChartWithSelectedPage(const QTemporaryDir &dir)
{
    test::TestEnv t;
    ChartDocument doc;
    test::AddBox(doc, 40, 40, 200, 100);
    // Export needs a selected page; without one the command shows a message instead of its dialog.
    SetSelectedPages(doc.Settings, {0, 0, 0, 0});
    const QString path = dir.filePath(QStringLiteral("chart.ksc"));
    EXPECT_TRUE(SaveChart(path, doc, t.env));
    return path;
}

// Runs open while answering the first PDF export dialog it shows.
bool AnswerExportDialog(const std::function<void()> &open,
                        const std::function<void(PdfExportDialog &)> &answer)
{
    return test::AnswerDialog<PdfExportDialog>(open, answer);
}

// Ctrl+A selects the old text, so the typing replaces it instead of adding to it.
void Retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Brings forward the tab page that contains the widget, so that it is visible for the clicks and
// typing. If no page contains it, the current tab stays.
void ShowTabOf(PdfExportDialog &dialog, QWidget *widget)
{
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        if (dialog.tabs()->widget(i)->isAncestorOf(widget))
            dialog.tabs()->setCurrentIndex(i);
}

TEST(PdfPasswordsWindow, ExportKeepsItsPasswordsInTheSecretStoreOnly)
{
    QTemporaryDir dir;
    const QString chart = ChartWithSelectedPage(dir);
    // Lives outside the block below because the window only gets a pointer to it, and because it
    // is read after the window is gone.
    MemorySecretStore store;
    store.secrets.insert(kOwnerKey, QStringLiteral("Eule-7"));
    store.secrets.insert(kUserKey, QStringLiteral("Lesen-3"));
    const ProgramFolders folders = test::FoldersIn(dir);
    {
        EditorWindow editor(folders, {chart});
        editor.Form().SetSecretStore(&store);
        ASSERT_TRUE(test::ShowAndStart(editor.Form(), QSize(800, 600)));
        const bool answered = AnswerExportDialog(
            [&] { editor.Form().Action(Command::ExportPdf)->trigger(); },
            [&](PdfExportDialog &dialog) {
                EXPECT_EQ(dialog.ownerPassword()->text().toStdString(), "Eule-7");
                EXPECT_EQ(dialog.userPassword()->text().toStdString(), "Lesen-3");
                ShowTabOf(dialog, dialog.encrypt());
                // A click toggles the box, so it is made only when unchecked. It goes near the
                // left edge, since the empty space right of a check box's label does not react.
                if (!dialog.encrypt()->isChecked())
                    QTest::mouseClick(dialog.encrypt(), Qt::LeftButton, {},
                                      QPoint(4, dialog.encrypt()->height() / 2));
                ASSERT_TRUE(dialog.ownerPassword()->isEnabled());
                Retype(dialog.ownerPassword(), QStringLiteral("Neu-Eule-9"));
                dialog.setFolder(dir.path());
                dialog.fileName()->setText(QStringLiteral("out"));
                auto *buttons = dialog.findChild<QDialogButtonBox *>();
                ASSERT_NE(buttons, nullptr);
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
        ASSERT_TRUE(answered);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
        editor.Form().close();
    }
    // Only the owner password was retyped; the user password must come through the export
    // unchanged.
    EXPECT_EQ(store.secrets.value(kOwnerKey).toStdString(), "Neu-Eule-9");
    EXPECT_EQ(store.secrets.value(kUserKey).toStdString(), "Lesen-3");

    QFile options(folders.OptionsFile);
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QByteArray text = options.readAll();
    // Shows that the export settings were written, without which the missing passwords would prove
    // nothing.
    EXPECT_TRUE(text.contains("[PDF]"));
    // "Eule" is part of both the old and the new owner password, so one search covers both.
    for (const char *secret : {"Eule", "Lesen", "OwnerPW", "UserPW"})
        EXPECT_FALSE(text.contains(secret)) << secret;
}

} // namespace
