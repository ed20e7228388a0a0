// What the button bar holds: its buttons and gaps in a row (or a column) that wraps onto further
// rows (columns) when the window gives the bar less room than they need.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace kinsheet {

// A gap between buttons: a separator line in the middle of 12 pixels.
class BarGap final : public QWidget
{
    Q_OBJECT
public:
    explicit BarGap(QWidget *parent = nullptr);
    void SetOrientation(Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation = Qt::Horizontal;
};

constexpr int BarGapLength = 12;

class ButtonFlow final : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonFlow(QWidget *parent = nullptr);

    // The items in bar order; the flow owns them and deletes the ones it held before.
    void SetItems(const QList<QWidget *> &items);
    const QList<QWidget *> &Items() const { return m_items; }
    void SetOrientation(Qt::Orientation orientation);
    Qt::Orientation Orientation() const { return m_orientation; }
    // The room along the bar; the items wrap beyond it. 0 or less: one line.
    void SetLength(int length);
    void Relayout(); // after the items changed their sizes

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the items in lines of the length (moves them when apply) and returns the size used.
    QSize arrange(int length, bool apply) const;

    QList<QWidget *> m_items;
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_length = 0;
};

} // namespace kinsheet
