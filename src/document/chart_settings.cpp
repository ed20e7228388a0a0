// The built-in paper sizes. A4 and A5 hold the values the lists of paper sizes compare against.
#include "chart_settings.h"

namespace kinsheet {

// Fills the list of papers and copies a chosen paper into a chart's settings. The constructor lays
// down the custom size at index 0 and the built-in papers at 1 to 23; addUserPaper appends behind
// them, so A4Entry stays 7. An index from findByName can go straight into selectPaper, which
// copies name and size, so the settings do not depend on the list afterwards.
PaperList::PaperList()
{
    static const struct
    {
        const char *name;
        qint16 w, h;
    } builtIn[] = {
        {"Custom size", 2000, 2000},
        {"4A 1682x2378mm", 16820, 23780},
        {"2A 1189x1682mm", 11890, 16820},
        {"A0 841x1189mm", 8410, 11890},
        {"A1 594x841mm", 5940, 8410},
        {"A2 420x594mm", 4200, 5940},
        {"A3 297x420mm", 2970, 4200},
        {"A4 210x297mm", 2101, 2969},
        {"A5 148x210mm", 1481, 2101},
        {"Letter 8.5x11in", 2159, 2794},
        {"Tabloid 11x17in", 2794, 4318},
        {"Ledger 17x11in", 4318, 2794},
        {"Legal 8.5x14in", 2159, 3556},
        {"Statement 5.5x8.5in", 1397, 2159},
        {"Executive 7.25x10.5in", 1842, 2667},
        {"Folio 8.5x13in", 2159, 3302},
        {"Quarto 215x275mm", 2150, 2750},
        {"10x14in", 2540, 3556},
        {"C 17x22in", 4318, 5588},
        {"D 22x34in", 5588, 8636},
        {"E 34x44in", 8636, 11176},
        {"US std fanfold 14 7/8 x 11 in", 3778, 2794},
        {"German std fanfold 8.5x12in", 2159, 3048},
        {"German legal fanfold 8.5x13in", 2159, 3302},
    };
    for (const auto &p : builtIn)
        m_entries.push_back({QString::fromLatin1(p.name), p.w, p.h, false});
}

void PaperList::addUserPaper(const QString &name, qint16 width, qint16 height)
{
    m_entries.push_back({name, width, height, true});
}

// The first match wins, so a user paper that repeats a built-in name is not reached by name.
int PaperList::findByName(const QString &name) const
{
    for (int i = 0; i < size(); ++i) {
        if (m_entries[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ChartSettings::selectPaper(const PaperList &papers, int index, qint32 customWidth,
                                qint32 customHeight)
{
    // The custom index, the -1 of a failed search and an index past the end all end here. They
    // take the caller's size, not the 2000 by 2000 of the list.
    if (index <= PaperList::CustomEntry || index >= papers.size()) {
        PaperIndex = PaperList::CustomEntry;
        PaperName = papers.at(PaperList::CustomEntry).Name;
        PaperWidth = customWidth;
        PaperHeight = customHeight;
        return;
    }
    const PaperEntry &e = papers.at(index);
    PaperIndex = index;
    PaperName = e.Name;
    PaperWidth = e.Width;
    PaperHeight = e.Height;
}

} // namespace kinsheet
