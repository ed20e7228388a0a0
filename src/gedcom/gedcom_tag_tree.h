// The two fixed trees of GEDCOM tags, for people and for families, that name the data
// user-defined fields can receive and label the additional data of an import.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kinsheet {

struct GedcomTagNode
{
    QString Tag;
    QString Description;
    std::vector<GedcomTagNode> Children;
    // The node as the tree shows it: "OCCU = Occupation" ("DATE= Date" under EDUC).
    QString Text;
};

enum class GedcomTreeKind { Person, Family };

// The top-level nodes of a tree.
const std::vector<GedcomTagNode> &GedcomTagTree(GedcomTreeKind kind);

// The label of additional data for a tag path: the descriptions of the path's node and of its
// ancestors, outermost first, joined by blanks; the tags themselves when the tree has no such
// node.
QString AdditionalDataLabel(GedcomTreeKind kind, const QStringList &tags);

} // namespace kinsheet
