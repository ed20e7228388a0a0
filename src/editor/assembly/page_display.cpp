/*
 * Takes the page grid from the document's settings and the current options each time it is needed,
 * so that the drawn breaks follow a change of either.
 */
#include "page_display.h"

#include "main_form.h"

#include "output/pdf_export.h"

#include <QAction>

namespace kinsheet {

PageGrid ChartPageGrid(TMainForm &form)
{
    return StoredPageGrid(form.Document().Settings, PapersOf(form.CurrentOptions()), form.Tables());
}

void PageBreaksDecoration::drawOnBitmap(QPainter &painter, const ViewTransform &view, QSize area)
{
    if (!m_form.CurrentOptions().Prefs.PageBreaks)
        return;
    PaintPageBreaks(painter, view, ChartPageGrid(m_form), QRect(QPoint(), area),
                    SelectedPages(m_form.Document().Settings));
}

void StartPageSelection(TMainForm &form)
{
    QAction *breaks = form.Action(Command::DisplayPageBreaks);
    if (!breaks->isChecked())
        breaks->trigger(); // turns the display on and enables the tool
    // Checked again because triggering may leave the display off; the tool is then not chosen.
    if (breaks->isChecked())
        form.ChooseTool(ToolNumber(Command::ToolSelectPages));
}

} // namespace kinsheet
