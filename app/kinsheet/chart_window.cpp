// The chart window: File menu with Open and Exit, and the element count in the status bar.
#include "chart_window.h"

#include "document/chart_file.h"
#include "document/chart_json.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace kinsheet {

// Lets the user pick a chart file, loads it into m_doc and shows its counts and name. The File
// menu leads through openWithDialog() to openChart(), which sets the status label and then the
// title by updateCaption(). OpenChart gets m_ctx, m_presenter and m_tables by pointer, and m_ctx
// itself points at m_selection, so they are members and not locals.
ChartWindow::ChartWindow() : m_presenter(this)
{
    m_ctx.selection = &m_selection;
    QMenu *file = menuBar()->addMenu(tr("&File"));
    QAction *open = file->addAction(tr("&Open..."), this, &ChartWindow::openWithDialog);
    open->setShortcut(QKeySequence::Open);
    file->addSeparator();
    QAction *exit = file->addAction(tr("E&xit"), this, &QWidget::close);
    exit->setShortcut(QKeySequence::Quit);
    m_summary = new QLabel(this);
    statusBar()->addWidget(m_summary, 1);
    m_summary->setText(tr("No chart open"));
    resize(900, 600);
    updateCaption();
}

void ChartWindow::updateCaption()
{
    setWindowTitle(QStringLiteral("Kinsheet - ")
                   + (m_fileName.isEmpty() ? m_tables.UiText(92) : m_fileName));
}

bool ChartWindow::openChart(const QString &fileName)
{
    ChartEnvironment env;
    env.ctx = &m_ctx;
    env.presenter = &m_presenter;
    env.tables = &m_tables;
    // OpenOk and OpenChanged both count as loaded. With another result the function returns before
    // the file name, the counts and the title are touched.
    const int result = OpenChart(fileName, m_doc, env);
    if (result != OpenOk && result != OpenChanged)
        return false;
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    const ChartCounts c = CountElements(m_doc.Elements());
    // Zero takes the plural like any number but one. A full text reads "12 elements (3 top level,
    // 1 join)".
    auto counted = [](int n, const char *one, const char *many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    m_summary->setText(counted(c.Total, "element", "elements") + QStringLiteral(" (")
                       + QString::number(c.TopLevel) + QStringLiteral(" top level, ")
                       + counted(c.Joins, "join", "joins") + QLatin1Char(')'));
    updateCaption();
    return true;
}

QString ChartWindow::statusText() const
{
    return m_summary->text();
}

void ChartWindow::openWithDialog()
{
    const QString name = QFileDialog::getOpenFileName(
        this, tr("Open"), QString(), tr("Kinsheet files (*.ksc);;All files (*)"));
    // A cancelled dialog returns an empty name, and the open chart stays as it is.
    if (!name.isEmpty())
        openChart(name);
}

} // namespace kinsheet
