// Reading and writing the button-bar layout. Both stored forms are turned into sortable texts
// (flag, position, name), so that one sort gives the bar order of either.
#include "button_bar.h"

#include "ini_values.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace kinsheet {

namespace {

const QString OlderSection = QStringLiteral("Buttons");
const QString BarSection = QStringLiteral("ToolBar");
const QString ButtonsSection = QStringLiteral("ToolBarBtns");
const QString PositionKey = QStringLiteral("Position");
const QString SmallIconsKey = QStringLiteral("SmallIcons");

constexpr int ShownByDefault = 38; // the buttons before CloseBtn

struct StoredEntry
{
    QString text;
    // Buttons the older layout did not mention go after all of its entries: their texts start
    // with digits, which would otherwise sort them before every "A" and "B" entry.
    int group = 0;
};

// The texts of the key lines of "ToolBarBtns" in file order; the keys themselves do not matter.
std::vector<StoredEntry> CurrentEntries(const IniFile &ini)
{
    std::vector<StoredEntry> out;
    for (const QString &line : ini.lines(ButtonsSection)) {
        if (out.size() >= size_t(MaxButtonBarEntries))
            break;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QStringView key = QStringView(line).left(eq).trimmed();
        if (key.isEmpty() || key.startsWith(QLatin1Char(';')))
            continue;
        out.push_back({line.mid(eq + 1).trimmed()});
    }
    return out;
}

// The older layout stored each button's coordinate along the bar; "A" (shown) sorts before
// "B" (hidden), then the four-digit coordinate orders each group.
std::vector<StoredEntry> OlderEntries(const IniFile &ini, const QString &position)
{
    const QString normal = NormalisedBarPosition(position);
    const bool horizontal = normal == QLatin1String("top") || normal == QLatin1String("bottom");
    const QString coordPrefix = horizontal ? QStringLiteral("BtnLeft") : QStringLiteral("BtnTop");
    const int qty
        = std::clamp(ReadInt(ini, OlderSection, QStringLiteral("Qty"), 0), 0, MaxButtonBarEntries);
    std::vector<StoredEntry> out;
    out.reserve(size_t(qty));
    for (int n = 1; n <= qty; ++n) {
        const QString num = QString::number(n);
        const QString name = ReadString(ini, OlderSection, QStringLiteral("BtnName") + num);
        // Clamped so that a damaged coordinate cannot widen the field and upset the sort.
        const int coord = std::clamp(ReadInt(ini, OlderSection, coordPrefix + num, 0), 0, 9999);
        const bool shown = ReadBool(ini, OlderSection, QStringLiteral("BtnVis") + num, true);
        out.push_back({QLatin1Char(shown ? 'A' : 'B')
                       + QStringLiteral("%1").arg(coord, 4, 10, QLatin1Char('0')) + name});
    }
    return out;
}

} // namespace

const QStringList &DefaultButtonOrder()
{
    static const QStringList order = {
        QStringLiteral("Space6"),
        QStringLiteral("PaletteBtn"),
        QStringLiteral("MagBtn"),
        QStringLiteral("Space0"),
        QStringLiteral("OpenBtn"),
        QStringLiteral("SaveBtn"),
        QStringLiteral("Space1"),
        QStringLiteral("ImpDescBtn"),
        QStringLiteral("ImpAncBtn"),
        QStringLiteral("ImpWheelBtn"),
        QStringLiteral("Space2"),
        QStringLiteral("NormalBtn"),
        QStringLiteral("ZoomInBtn"),
        QStringLiteral("ZoomOutBtn"),
        QStringLiteral("Space3"),
        QStringLiteral("PrintBtn"),
        QStringLiteral("Space4"),
        QStringLiteral("CutBtn"),
        QStringLiteral("CopyBtn"),
        QStringLiteral("PasteBtn"),
        QStringLiteral("Space5"),
        QStringLiteral("PointerBtn"),
        QStringLiteral("LineBtn"),
        QStringLiteral("RLineBtn"),
        QStringLiteral("ArcBtn"),
        QStringLiteral("EllipseBtn"),
        QStringLiteral("RoundRectBtn"),
        QStringLiteral("RectBtn"),
        QStringLiteral("TextBtn"),
        QStringLiteral("PageSelBtn"),
        QStringLiteral("GroupBtn"),
        QStringLiteral("UngroupBtn"),
        QStringLiteral("Space7"),
        QStringLiteral("GridBtn"),
        QStringLiteral("PageBrkBtn"),
        QStringLiteral("PrefsBtn"),
        QStringLiteral("Space8"),
        QStringLiteral("HelpBtn"),
        // Hidden until the user adds them.
        QStringLiteral("CloseBtn"),
        QStringLiteral("PrevImpBtn"),
        QStringLiteral("UndoBtn"),
        QStringLiteral("FindBtn"),
        QStringLiteral("NewBtn"),
        QStringLiteral("PageSetBtn"),
        QStringLiteral("EnlargeBtn"),
        QStringLiteral("CoordBtn"),
        QStringLiteral("NavBtn"),
        QStringLiteral("PDFBtn"),
        QStringLiteral("RulerBtn"),
        QStringLiteral("Space9"),
        QStringLiteral("Space10"),
        QStringLiteral("Space11"),
        QStringLiteral("Space12"),
        QStringLiteral("Space13"),
        QStringLiteral("Space14"),
        QStringLiteral("Space15"),
        QStringLiteral("UnjoinBtn"),
        QStringLiteral("DelBtn"),
        QStringLiteral("SelAllBtn"),
        QStringLiteral("RedoBtn"),
        // This program's own addition, after all the others so that stored layouts of the
        // sixty keep their numbers.
        QStringLiteral("ZoomFitBtn"),
    };
    return order;
}

bool ButtonShownByDefault(const QString &name)
{
    const qsizetype i = DefaultButtonOrder().indexOf(name);
    return i >= 0 && i < ShownByDefault;
}

ButtonBarLayout DefaultButtonBarLayout()
{
    ButtonBarLayout layout;
    const QStringList &order = DefaultButtonOrder();
    layout.Buttons.reserve(size_t(order.size()));
    for (qsizetype i = 0; i < order.size(); ++i)
        layout.Buttons.push_back({order[i], i < ShownByDefault});
    return layout;
}

QString NormalisedBarPosition(const QString &position)
{
    for (const char *side : {"bottom", "left", "right"}) {
        if (position.compare(QLatin1String(side), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(side);
    }
    return QStringLiteral("top");
}

ButtonBarLayout ReadButtonBar(IniFile &ini, const std::vector<ButtonBarEntry> &barButtons)
{
    ButtonBarLayout layout;
    layout.Buttons = barButtons;
    layout.SmallIcons = ReadBool(ini, BarSection, SmallIconsKey, true);

    const bool older = ini.hasSection(OlderSection);
    const bool current = !older && ini.hasSection(ButtonsSection);
    QString position;
    std::vector<StoredEntry> entries;
    if (older) {
        position = ReadString(ini, OlderSection, PositionKey, QStringLiteral("top"));
        entries = OlderEntries(ini, position);
        ini.removeSection(OlderSection);
    } else {
        position = ReadString(ini, BarSection, PositionKey, QStringLiteral("top"));
        if (current)
            entries = CurrentEntries(ini);
    }
    layout.Position = NormalisedBarPosition(position);
    if (!older && !current)
        return layout;

    // Where the name starts in an entry's text, and which character says the button is shown.
    const qsizetype nameFrom = older ? 5 : 3;
    const qsizetype flagAt = older ? 0 : 2;
    const QChar shownFlag = QLatin1Char(older ? 'A' : 'Y');
    const QString missingPrefix = older ? QStringLiteral("9999B") : QStringLiteral("99N");

    // Names are matched exactly, so that every bar button finds exactly one entry: one that an
    // entry names in another case is added as missing rather than lost from the bar.
    QHash<QString, size_t> firstNaming;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString name = entries[i].text.mid(nameFrom);
        if (!firstNaming.contains(name))
            firstNaming.insert(name, i);
    }
    std::vector<size_t> attached(barButtons.size());
    for (size_t b = 0; b < barButtons.size(); ++b) {
        const QString &name = barButtons[b].Name;
        auto it = firstNaming.constFind(name);
        if (it == firstNaming.constEnd()) {
            entries.push_back({missingPrefix + name, older ? 1 : 0});
            it = firstNaming.insert(name, entries.size() - 1);
        }
        attached[b] = *it;
    }

    std::vector<size_t> sorted(entries.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        if (entries[a].group != entries[b].group)
            return entries[a].group < entries[b].group;
        return entries[a].text.compare(entries[b].text, Qt::CaseInsensitive) < 0;
    });
    std::vector<size_t> rank(entries.size());
    for (size_t r = 0; r < sorted.size(); ++r)
        rank[sorted[r]] = r;

    std::vector<size_t> order(barButtons.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rank[attached[a]] < rank[attached[b]]; });
    layout.Buttons.clear();
    layout.Buttons.reserve(order.size());
    for (size_t b : order) {
        const QString &text = entries[attached[b]].text;
        layout.Buttons.push_back(
            {barButtons[b].Name, text.size() > flagAt && text[flagAt] == shownFlag});
    }
    return layout;
}

void WriteButtonBar(IniFile &ini, const ButtonBarLayout &layout)
{
    // Every value of the section is read back as an entry, so Btn keys left from a longer or
    // differently numbered bar would bring back old positions. They are this program's own, and
    // all of them are replaced; keys of any other name are left alone.
    for (const QString &key : ini.keys(ButtonsSection)) {
        if (key.size() > 3 && key.startsWith(QLatin1String("Btn"), Qt::CaseInsensitive)
            && std::all_of(key.begin() + 3, key.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; }))
            ini.removeKey(ButtonsSection, key);
    }
    for (size_t i = 0; i < layout.Buttons.size(); ++i) {
        const ButtonBarEntry &button = layout.Buttons[i];
        ini.setValue(ButtonsSection, QStringLiteral("Btn") + QString::number(i),
                     QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))
                         + QLatin1Char(button.Visible ? 'Y' : 'N') + button.Name);
    }
    WriteString(ini, BarSection, PositionKey, NormalisedBarPosition(layout.Position));
    WriteBool(ini, BarSection, SmallIconsKey, layout.SmallIcons);
}

} // namespace kinsheet
