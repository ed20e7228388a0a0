// What the "Customize button bar" dialog edits: the buttons on the bar in bar order, the extra
// buttons available in the order of their hints, and the pool of spare separators, which the
// available list offers as one "<space>" entry. The dialog shows these lists and turns the drags
// between them into the calls below; OK takes Result.
#pragma once

#include "button_bar.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kinsheet {

// True for the separators of the bar (the SpaceN buttons).
bool IsBarSeparator(const QString &name);

// The row before which a drop at y (pixels from the list's top) goes: the nearest gap between
// rows, counted from the first visible row, never past the end.
int ListInsertionIndex(int y, int itemHeight, int firstVisibleRow, int rowCount);

class ButtonBarEdit
{
public:
    // hintOf gives the text a button is listed by; spaceText names the "<space>" entry.
    ButtonBarEdit(const ButtonBarLayout &layout, std::function<QString(const QString &)> hintOf,
                  QString spaceText);

    // Button names; the available list names the "<space>" entry with an empty name.
    const QStringList &BarList() const { return m_bar; }
    const QStringList &Available() const { return m_available; }
    const QStringList &SparePool() const { return m_spares; }
    QString TextOf(const QString &name) const; // the hint, or the "<space>" text for gaps

    // The selected rows of the bar list dropped onto the available list.
    void DropOnAvailable(std::vector<int> barRows);
    // The selected rows of the available list dropped onto the bar list before row insertAt.
    void DropOnBar(std::vector<int> availableRows, int insertAt);
    // The selected rows of the bar list moved before row insertAt of the same list.
    void MoveWithinBar(std::vector<int> barRows, int insertAt);

    // The bar: the bar list shown, then the spare separators and the available buttons hidden.
    ButtonBarLayout Result(const QString &position, bool smallIcons) const;

private:
    void addAvailable(const QString &name);
    void offerSpace(); // the "<space>" entry while the pool holds a separator
    static std::vector<int> validRows(std::vector<int> rows, qsizetype count);

    std::function<QString(const QString &)> m_hintOf;
    QString m_spaceText;
    QStringList m_bar;
    QStringList m_available;
    QStringList m_spares;
};

} // namespace kinsheet
