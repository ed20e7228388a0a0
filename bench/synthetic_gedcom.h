// A synthetic GEDCOM file of any number of people with their families, events, notes and
// sources, for the import benchmarks and the whole-program measurements. People 2k and 2k+1 are
// the parents of family k, and person n is a child of family n / 3; 100,000 people make about
// 20 MB.
#pragma once

#include <QByteArray>

namespace kinsheet::bench {

// AddSyntheticEvent takes its source ids modulo this count and SyntheticGedcom writes exactly this
// many records, so a citation always finds its source.
constexpr int kSyntheticSources = 1000;

// The seed must not be negative, as it indexes the month table. Days stop at 28 so that February
// is valid too: seed 30 gives 3 JUL 1730.
inline QByteArray SyntheticDate(int seed)
{
    static const char *const kMonths[]
        = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return QByteArray::number(1 + seed % 28) + ' ' + kMonths[seed % 12] + ' '
        + QByteArray::number(1700 + seed % 250);
}

inline const char *SyntheticPlace(int seed)
{
    static const char *const kPlaces[]
        = {"Ashby, Leicestershire", "Nykøbing, Danmark", "Québec, Canada", "Bergen, Norge"};
    return kPlaces[seed % 4];
}

inline void AddSyntheticEvent(QByteArray &out, const char *tag, int seed, bool cited)
{
    out += "1 ";
    out += tag;
    out += "\n2 DATE " + SyntheticDate(seed) + "\n";
    // An uncited event ends with its date, having neither place nor source.
    if (!cited)
        return;
    out += "2 PLAC ";
    out += SyntheticPlace(seed);
    out += "\n2 SOUR @S" + QByteArray::number(seed % kSyntheticSources) + "@\n";
}

// The charset only fills the CHAR line; the text is not converted to it.
inline QByteArray SyntheticGedcom(int people, const QByteArray &charset)
{
    QByteArray out;
    // Widened before multiplying, since 240 bytes for each of ten million people would overflow an
    // int.
    out.reserve(qsizetype(people) * 240 + 4096);
    out += "0 HEAD\n1 SOUR KINSHEET_BENCH\n1 GEDC\n2 VERS 5.5\n2 FORM LINEAGE-LINKED\n1 CHAR "
        + charset + "\n0 @U1@ SUBM\n1 NAME Bench Mark\n";
    for (int n = 0; n < people; ++n) {
        const QByteArray id = QByteArray::number(n);
        out += "0 @I" + id + "@ INDI\n1 NAME Given" + id + " /Surname" + QByteArray::number(n % 997)
            + "/\n1 SEX " + (n % 2 ? "F" : "M") + "\n";
        AddSyntheticEvent(out, "BIRT", n, true);
        // Even numbers are the men, so only they get a death.
        if (n % 2 == 0)
            AddSyntheticEvent(out, "DEAT", n + 17, false);
        out += "1 FAMS @F" + QByteArray::number(n / 2) + "@\n";
        // A doubled @ is GEDCOM's escape for one. CONC joins without a space, so the second blank
        // after it belongs to the text.
        if (n % 4 == 0)
            out += "1 NOTE Write to archive@@example.org\n2 CONC  for the letters.\n";
    }
    for (int f = 0; f < people / 2; ++f) {
        const QByteArray id = QByteArray::number(f);
        out += "0 @F" + id + "@ FAM\n1 HUSB @I" + QByteArray::number(2 * f) + "@\n1 WIFE @I"
            + QByteArray::number(2 * f + 1) + "@\n";
        // The bound on c drops children who don't exist: of 100 people, family 33 gets only person
        // 99 and later families none.
        for (int c = 3 * f; c < 3 * f + 3 && c < people; ++c)
            out += "1 CHIL @I" + QByteArray::number(c) + "@\n";
        out += "1 MARR\n2 DATE " + SyntheticDate(f + 5) + "\n";
    }
    for (int s = 0; s < kSyntheticSources; ++s) {
        out += "0 @S" + QByteArray::number(s) + "@ SOUR\n1 TITL Parish register of "
            + SyntheticPlace(s) + "\n1 AUTH Church of the parish\n";
    }
    out += "0 TRLR\n";
    return out;
}

} // namespace kinsheet::bench
