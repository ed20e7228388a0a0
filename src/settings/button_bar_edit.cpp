// The lists of the button bar's customisation and the moves between them.
#include "button_bar_edit.h"

#include <algorithm>
#include <cmath>

namespace kinsheet {

// Splits a bar layout into three lists that can be edited and joins them again: the names on the
// bar, the available names and a pool of spare separators. The constructor fills the lists, the
// drop methods move names between them, and Result turns them back into one layout. Hidden
// separators are not listed one by one; a single empty name in the available list stands for the
// whole pool while it holds any.
bool IsBarSeparator(const QString &name)
{
    return name.startsWith(QLatin1String("Space"));
}

int ListInsertionIndex(int y, int itemHeight, int firstVisibleRow, int rowCount)
{
    // Without a usable row height there is nothing to divide by, so the drop goes to the end.
    if (itemHeight <= 0)
        return std::max(rowCount, 0);
    // With y 27, height 16 and first visible row 3, 1.69 rounds to 2 and gives row 5; a list of 4
    // rows clamps that to 4.
    const long long row = std::llround(double(y) / itemHeight) + std::max(firstVisibleRow, 0);
    return int(std::clamp<long long>(row, 0, std::max(rowCount, 0)));
}

ButtonBarEdit::ButtonBarEdit(const ButtonBarLayout &layout,
                             std::function<QString(const QString &)> hintOf, QString spaceText)
    : m_hintOf(std::move(hintOf))
    , m_spaceText(std::move(spaceText))
{
    for (const ButtonBarEntry &b : layout.Buttons) {
        if (b.Visible)
            m_bar << b.Name;
        else if (IsBarSeparator(b.Name))
            m_spares << b.Name;
        else
            addAvailable(b.Name);
    }
    offerSpace();
}

QString ButtonBarEdit::TextOf(const QString &name) const
{
    if (name.isEmpty() || IsBarSeparator(name))
        return m_spaceText;
    return m_hintOf ? m_hintOf(name) : name;
}

void ButtonBarEdit::addAvailable(const QString &name)
{
    const QString text = TextOf(name);
    // After the entries of the same text, as a sorted list box adds them.
    const auto at = std::upper_bound(m_available.begin(), m_available.end(), text,
                                     [this](const QString &t, const QString &entry) {
                                         // Compares the shown texts, not the names. The binary
                                         // search relies on every insertion using this same order.
                                         return t.compare(TextOf(entry), Qt::CaseInsensitive) < 0;
                                     });
    m_available.insert(at, name);
}

void ButtonBarEdit::offerSpace()
{
    // The contains test keeps the entry single, however many separators the pool holds.
    if (!m_spares.isEmpty() && !m_available.contains(QString()))
        addAvailable(QString());
}

// Returns ascending, distinct rows inside the list, which the callers need to remove by index: {4,
// 1, 4, -1} with count 4 becomes {1}.
std::vector<int> ButtonBarEdit::validRows(std::vector<int> rows, qsizetype count)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [count](int r) { return r < 0 || r >= count; }),
        rows.end());
    return rows;
}

void ButtonBarEdit::DropOnAvailable(std::vector<int> barRows)
{
    barRows = validRows(std::move(barRows), m_bar.size());
    QStringList moved;
    for (int r : barRows)
        moved << m_bar[r];
    // Removing from the highest row down leaves the lower row numbers valid.
    for (auto it = barRows.rbegin(); it != barRows.rend(); ++it)
        m_bar.removeAt(*it);
    for (const QString &name : moved) {
        if (IsBarSeparator(name))
            m_spares << name;
        else
            addAvailable(name);
    }
    offerSpace();
}

void ButtonBarEdit::DropOnBar(std::vector<int> availableRows, int insertAt)
{
    availableRows = validRows(std::move(availableRows), m_available.size());
    // The names are copied out first, because the loop below changes the available list and would
    // shift its rows.
    const QStringList selected = [&] {
        QStringList out;
        for (int r : availableRows)
            out << m_available[r];
        return out;
    }();
    insertAt = std::clamp(insertAt, 0, int(m_bar.size()));
    for (const QString &name : selected) {
        if (name.isEmpty()) {
            if (m_spares.isEmpty())
                continue;
            // One drop of the entry uses up one separator, the one longest in the pool; the entry
            // itself stays until the pool is empty.
            m_bar.insert(insertAt++, m_spares.takeFirst());
            if (m_spares.isEmpty())
                m_available.removeAll(QString());
            continue;
        }
        m_available.removeOne(name);
        m_bar.insert(insertAt++, name);
    }
}

void ButtonBarEdit::MoveWithinBar(std::vector<int> barRows, int insertAt)
{
    barRows = validRows(std::move(barRows), m_bar.size());
    insertAt = std::clamp(insertAt, 0, int(m_bar.size()));
    QStringList moved;
    for (int r : barRows) {
        moved << m_bar[r];
        if (r < insertAt)
            --insertAt;
    }
    for (auto it = barRows.rbegin(); it != barRows.rend(); ++it)
        m_bar.removeAt(*it);
    for (const QString &name : moved)
        m_bar.insert(insertAt++, name);
}

ButtonBarLayout ButtonBarEdit::Result(const QString &position, bool smallIcons) const
{
    ButtonBarLayout layout;
    layout.Position = NormalisedBarPosition(position);
    layout.SmallIcons = smallIcons;
    for (const QString &name : m_bar)
        layout.Buttons.push_back({name, true});
    for (const QString &name : m_spares)
        layout.Buttons.push_back({name, false});
    for (const QString &name : m_available) {
        // The empty name is no button; the separators it stands for were added just above.
        if (!name.isEmpty())
            layout.Buttons.push_back({name, false});
    }
    return layout;
}

} // namespace kinsheet
