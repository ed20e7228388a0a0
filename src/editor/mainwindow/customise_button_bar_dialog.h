// The "Customize button bar" dialog: the extra buttons available and the buttons on the bar,
// moved between and within the two lists by dragging, with the bar's side and button size.
#pragma once

#include "settings/button_bar_edit.h"

#include "base/help_topics.h"

#include <QDialog>
#include <QListWidget>
#include <array>
#include <memory>
#include <vector>

class QRadioButton;

namespace kinsheet {

class TButtonBar;

// A list of the dialog. A drag of its selected entries follows the mouse while the button is
// held, wherever it goes, and reports where it was let go; Esc gives it up.
class ButtonListWidget final : public QListWidget
{
    Q_OBJECT
public:
    explicit ButtonListWidget(QWidget *parent = nullptr);
    bool Dragging() const { return m_dragging; }
    // The row a drop at a point of the viewport goes before.
    int InsertionIndexAt(QPoint viewportPos) const;
    void SetMarker(int row); // the insertion line, -1 for none
    int Marker() const { return m_marker; }
    std::vector<int> SelectedRows() const;

Q_SIGNALS:
    void dragMoved(ButtonListWidget *source, QPoint globalPos);
    void dropped(ButtonListWidget *source, QPoint globalPos);
    void dragCancelled(); // Esc, or the button came up where the list did not see it

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void cancelDrag();

    bool m_dragging = false;
    int m_marker = -1;
};

class CustomiseButtonBarDialog final : public QDialog
{
    Q_OBJECT
public:
    // spaceText names the gaps ("<space>").
    CustomiseButtonBarDialog(const ButtonBarLayout &layout, const QString &spaceText,
                             HelpHook help = {}, QWidget *parent = nullptr);
    ~CustomiseButtonBarDialog() override;

    ButtonBarLayout Result() const; // what OK puts on the bar
    ButtonListWidget *AvailableList() const { return m_available; }
    ButtonListWidget *BarList() const { return m_bar; }
    QRadioButton *PositionChoice(const QString &position) const; // "top" ... "right"
    QRadioButton *LargeChoice() const { return m_large; }
    QRadioButton *SmallChoice() const { return m_small; }

private:
    void fillLists();
    void resetLists();
    ButtonListWidget *listAt(QPoint globalPos) const;
    void onDragMoved(ButtonListWidget *source, QPoint globalPos);
    void onDropped(ButtonListWidget *source, QPoint globalPos);
    // A double-click moves an entry to the other list: onto the bar before its current row.
    void onDoubleClicked(ButtonListWidget *list, int row);

    QString m_spaceText;
    std::unique_ptr<ButtonBarEdit> m_edit;
    ButtonListWidget *m_available = nullptr;
    ButtonListWidget *m_bar = nullptr;
    std::array<QRadioButton *, 4> m_positions {};
    QRadioButton *m_small = nullptr;
    QRadioButton *m_large = nullptr;
};

// Shows the dialog for the bar; OK puts the result on it. True when OK was chosen.
bool RunCustomiseButtonBarDialog(TButtonBar &bar, const QString &spaceText, const HelpHook &help,
                                 QWidget *parent);

} // namespace kinsheet
