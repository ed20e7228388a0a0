// The page, footer, paper and view settings that each chart file carries, and the paper list.
#pragma once

#include <QString>
#include <vector>

namespace kinsheet {

struct PaperEntry
{
    QString Name;
    qint16 Width = 0; // tenths of a millimetre, portrait sense
    qint16 Height = 0;
    bool UserDefined = false;
};

// Entry 0 is the custom size, entries 1-23 are built in, user-defined papers follow.
class PaperList
{
public:
    static constexpr int CustomEntry = 0;
    static constexpr int A4Entry = 7;

    PaperList(); // the built-in entries
    const std::vector<PaperEntry> &entries() const { return m_entries; }
    const PaperEntry &at(int index) const { return m_entries.at(size_t(index)); }
    int size() const { return int(m_entries.size()); }
    void addUserPaper(const QString &name, qint16 width, qint16 height);
    // The index of the entry with that name, compared without regard to case; -1 when none.
    int findByName(const QString &name) const;

private:
    std::vector<PaperEntry> m_entries;
};

struct ChartSettings
{
    // Lengths in tenths of a millimetre.
    qint32 LeftMargin = 254, TopMargin = 254, RightMargin = 254, BottomMargin = 254;
    qint32 FooterDistance = 178;
    QString FooterText = QStringLiteral("Rev:");
    bool IncludeRevision = true;
    bool WithDate = true;
    qint32 FooterAlignment = 2; // 0 left, 1 centre, 2 right
    bool IncludePageNumbers = true;
    QString PageNumberText = QStringLiteral("Page");
    qint32 PageNumberAlignment = 0;
    int PaperIndex = PaperList::A4Entry;
    QString PaperName = QStringLiteral("A4 210x297mm");
    qint32 PaperWidth = 2101, PaperHeight = 2969;
    bool Portrait = true;
    bool AutoUpdateText = false;
    QString ImageFolder;
    qint32 GridX = 20, GridY = 20;
    qint32 SelPageLeft = -1, SelPageTop = -1, SelPageRight = -1, SelPageBottom = -1;

    bool operator==(const ChartSettings &) const = default;

    // Selects a paper entry of the list; the custom entry takes the given size.
    void selectPaper(const PaperList &papers, int index, qint32 customWidth, qint32 customHeight);
};

} // namespace kinsheet
