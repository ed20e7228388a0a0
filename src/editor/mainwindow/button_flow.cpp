// The button bar's wrapping rows.
#include "button_flow.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace kinsheet {

BarGap::BarGap(QWidget *parent)
    : QWidget(parent)
{
}

void BarGap::SetOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    update();
}

void BarGap::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    // As the style draws the gaps of a bar of this orientation.
    if (m_orientation == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &opt, &p, this);
}

ButtonFlow::ButtonFlow(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ButtonFlow::SetItems(const QList<QWidget *> &items)
{
    const QList<QWidget *> old = m_items;
    m_items = items;
    // Later, as the button being clicked may be among them.
    for (QWidget *w : old) {
        if (!m_items.contains(w)) {
            w->hide();
            w->deleteLater();
        }
    }
    for (QWidget *w : m_items) {
        w->setParent(this);
        if (auto *gap = qobject_cast<BarGap *>(w))
            gap->SetOrientation(m_orientation);
        w->show();
    }
    Relayout();
}

void ButtonFlow::SetOrientation(Qt::Orientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    for (QWidget *w : m_items) {
        if (auto *gap = qobject_cast<BarGap *>(w))
            gap->SetOrientation(orientation);
    }
    updateGeometry();
}

void ButtonFlow::SetLength(int length)
{
    if (m_length == length)
        return;
    m_length = length;
    updateGeometry();
}

void ButtonFlow::Relayout()
{
    updateGeometry();
    arrange(m_orientation == Qt::Horizontal ? width() : height(), true);
}

QSize ButtonFlow::arrange(int length, bool apply) const
{
    const bool horizontal = m_orientation == Qt::Horizontal;
    auto along = [horizontal](QSize s) { return horizontal ? s.width() : s.height(); };
    auto across = [horizontal](QSize s) { return horizontal ? s.height() : s.width(); };
    int thickness = 0; // of a line: the largest item across the bar
    for (const QWidget *w : m_items)
        thickness = std::max(thickness, across(w->size()));
    int pos = 0, line = 0, longest = 0;
    for (QWidget *w : m_items) {
        const int l = along(w->size());
        if (length > 0 && pos > 0 && pos + l > length) {
            pos = 0;
            ++line;
        }
        if (apply) {
            const int offset = (thickness - across(w->size())) / 2;
            const int a = line * thickness + offset;
            w->move(horizontal ? QPoint(pos, a) : QPoint(a, pos));
        }
        pos += l;
        longest = std::max(longest, pos);
    }
    const int lines = m_items.isEmpty() ? 0 : line + 1;
    return horizontal ? QSize(longest, lines * thickness) : QSize(lines * thickness, longest);
}

QSize ButtonFlow::sizeHint() const
{
    return arrange(m_length, false);
}

QSize ButtonFlow::minimumSizeHint() const
{
    // Wrapped as far as it goes: a line as long as the longest item. The window can then be made
    // small; its length decides the lines the bar really takes.
    QSize most;
    for (const QWidget *w : m_items)
        most = most.expandedTo(w->size());
    return m_orientation == Qt::Horizontal ? QSize(most.width(), sizeHint().height())
                                           : QSize(sizeHint().width(), most.height());
}

void ButtonFlow::resizeEvent(QResizeEvent *)
{
    arrange(m_orientation == Qt::Horizontal ? width() : height(), true);
}

} // namespace kinsheet
