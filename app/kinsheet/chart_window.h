// A first main window: opens a chart file and shows what it holds in the status bar. The drawing
// view and the editing commands come with the real main window.
#pragma once

#include "base/message_tables.h"
#include "document/chart_document.h"
#include "document/selection.h"
#include "widget_presenter.h"

#include <QMainWindow>

class QLabel;

namespace kinsheet {

class ChartWindow final : public QMainWindow
{
    Q_OBJECT
public:
    ChartWindow();
    bool openChart(const QString &fileName);
    QString statusText() const;

private:
    void openWithDialog();
    void updateCaption();

    MessageTables m_tables;
    Selection m_selection;
    ElementContext m_ctx;
    WidgetPresenter m_presenter;
    ChartDocument m_doc;
    QString m_fileName;
    QLabel *m_summary = nullptr;
};

} // namespace kinsheet
