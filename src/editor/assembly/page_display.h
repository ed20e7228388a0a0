// The page grid over the window's chart: the page breaks and the selected pages drawn into the
// view's bitmap while Options > Display page breaks is on, and the way to the Select pages tool
// that printing and PDF export offer when no pages are selected.
#pragma once

#include "editor/view/drawing_view.h"
#include "output/page_grid.h"

namespace kinsheet {

class TMainForm;

// The pages of the window's chart as printing and PDF export lay them out.
PageGrid ChartPageGrid(TMainForm &form);

class PageBreaksDecoration final : public BitmapDecoration
{
public:
    explicit PageBreaksDecoration(TMainForm &form)
        : m_form(form)
    {
    }
    void drawOnBitmap(QPainter &painter, const ViewTransform &view, QSize area) override;

private:
    TMainForm &m_form;
};

// "Page select": shows the page breaks and chooses the Select pages tool.
void StartPageSelection(TMainForm &form);

} // namespace kinsheet
