/*
 * Builds two constant trees of GEDCOM tags, one for persons and one for families, and turns a tag
 * path into readable text. Static tables list the top-level tags and the tags allowed below them,
 * and the builders combine the two, leaving out children for certain parents. Both trees are built
 * once, on first use, and are then shared read-only. The label lookup walks down the same trees,
 * so a change to a table or an exclusion also changes which paths get a label.
 */
#include "gedcom_tag_tree.h"

namespace kinsheet {

namespace {

struct Entry
{
    const char *tag, *description;
};

// Makes a node without children; the builders attach those afterwards. Text is composed here once,
// so a later change to Tag or Description would not reach it.
GedcomTagNode Node(const char *tag, const char *description)
{
    GedcomTagNode n;
    n.Tag = QString::fromLatin1(tag);
    n.Description = QString::fromLatin1(description);
    n.Text = n.Tag + QStringLiteral(" = ") + n.Description;
    return n;
}

// Compares the characters, not the pointers, and is case-sensitive, so the tags in the lists must
// be spelled exactly as in the tables.
bool IsOneOf(const char *tag, std::initializer_list<const char *> tags)
{
    for (const char *t : tags)
        if (qstrcmp(tag, t) == 0)
            return true;
    return false;
}

std::vector<GedcomTagNode> PersonTree()
{
    static const Entry kTop[] = {
        {"AFN", "Ancestral File record num"}, {"BAPM", "Baptism"}, {"BARM", "Bar Mitzvah"},
        {"BASM", "Bas Mitzvah"}, {"BIRT", "Birth"}, {"BLES", "Blessing"}, {"BURI", "Burial"},
        {"CAST", "Caste"}, {"CENS", "Census"}, {"CHR", "Christening"}, {"CHRA", "Adult christening"},
        {"CONF", "Confirmation"}, {"CREM", "Cremation"}, {"DEAT", "Death"}, {"DSCR", "Physical description"},
        {"EDUC", "Education"}, {"EMIG", "Emigration"}, {"EVEN", "Misc. event"}, {"FCOM", "First communion"},
        {"GRAD", "Graduation"}, {"IDNO", "Identification number"}, {"IMMI", "Immigration"}, {"NAME", "Name"},
        {"NATI", "Nationality"}, {"NATU", "Naturalisation"}, {"NCHI", "Nunber of children"},
        {"NMR", "Number of marriages"}, {"OCCU", "Occupation"}, {"ORDN", "Ordination"}, {"PROB", "Probate"},
        {"PROP", "Property"}, {"REFN", "Reference number"}, {"RELI", "Religion"}, {"RESI", "Residence"},
        {"RESN", "Restriction"}, {"RETI", "Retirement"}, {"RFN", "File record number"},
        {"RIN", "Record ident number"}, {"SSN", "Social Security number"}, {"TITL", "Title"},
        {"WILL", "Will signed"}};
    static const Entry kEventChildren[] = {{"AGE", "Age"}, {"AGNC", "Agency"}, {"CAUS", "Cause"},
                                           {"DATE", "Date"}, {"PLAC", "Place"}, {"TYPE", "Type"}};
    static const Entry kNameChildren[] = {{"GIVN", "Given name"}, {"NPFX", "Prefix"}, {"NSFX", "Suffix"},
                                          {"SPFX", "Surname prefix"}, {"SURN", "Surname"}};
    std::vector<GedcomTagNode> tree;
    for (const Entry &e : kTop) {
        GedcomTagNode node = Node(e.tag, e.description);
        if (IsOneOf(e.tag, {"NAME"})) {
            for (const Entry &c : kNameChildren)
                node.Children.push_back(Node(c.tag, c.description));
        } else if (!IsOneOf(e.tag, {"AFN", "REFN", "RESN", "RFN", "RIN"})) {
            const bool standardDates = IsOneOf(e.tag, {"BIRT", "BURI", "CHR", "DEAT"});
            for (const Entry &c : kEventChildren) {
                // BIRT, for example, ends up with AGE, AGNC, CAUS and TYPE only.
                if (standardDates && IsOneOf(c.tag, {"DATE", "PLAC"}))
                    continue;
                GedcomTagNode child = Node(c.tag, c.description);
                // Only the displayed Text differs here; Tag and Description stay as usual, so path
                // lookups and labels are unaffected.
                if (IsOneOf(e.tag, {"EDUC"}) && IsOneOf(c.tag, {"DATE"}))
                    child.Text = child.Tag + QStringLiteral("= ") + child.Description;
                node.Children.push_back(std::move(child));
            }
        }
        tree.push_back(std::move(node));
    }
    return tree;
}

std::vector<GedcomTagNode> FamilyTree()
{
    static const Entry kTop[] = {
        {"ANUL", "Annulment"}, {"CENS", "Census"}, {"DIV", "Divorce"}, {"DIVF", "Divorced filed"},
        {"ENGA", "Engagement"}, {"EVEN", "Misc. event"}, {"MARB", "Banns"}, {"MARC", "Contract"},
        {"MARL", "Licence"}, {"MARR", "Marriage"}, {"MARS", "Settlement"}, {"NCHI", "Number of children"},
        {"REFN", "Reference number"}, {"RESN", "Restriction"}, {"RIN", "Record ident number"}};
    static const Entry kEventChildren[] = {{"AGE", "Age"}, {"AGNC", "Agency"}, {"CAUS", "Cause"},
                                           {"DATE", "Date"}, {"HUSB", "Husband"}, {"PLAC", "Place"},
                                           {"TYPE", "Type"}, {"WIFE", "Wife"}};
    std::vector<GedcomTagNode> tree;
    for (const Entry &e : kTop) {
        GedcomTagNode node = Node(e.tag, e.description);
        if (!IsOneOf(e.tag, {"NCHI", "REFN", "RESN", "RIN"})) {
            const bool standardDates = IsOneOf(e.tag, {"DIV", "MARR"});
            for (const Entry &c : kEventChildren) {
                if (standardDates && IsOneOf(c.tag, {"DATE", "PLAC"}))
                    continue;
                GedcomTagNode child = Node(c.tag, c.description);
                // The age belongs to one spouse, which adds a third level: MARB, HUSB, AGE is a
                // valid path.
                if (IsOneOf(c.tag, {"HUSB", "WIFE"}))
                    child.Children.push_back(Node("AGE", "Age"));
                node.Children.push_back(std::move(child));
            }
        }
        tree.push_back(std::move(node));
    }
    return tree;
}

} // namespace

const std::vector<GedcomTagNode> &GedcomTagTree(GedcomTreeKind kind)
{
    // The first call builds both trees, whichever kind is asked for. Being static, they keep the
    // returned reference, and pointers to their nodes, valid until the program ends.
    static const std::vector<GedcomTagNode> person = PersonTree();
    static const std::vector<GedcomTagNode> family = FamilyTree();
    return kind == GedcomTreeKind::Person ? person : family;
}

// For a person, OCCU, DATE gives "Occupation Date", while BIRT, PLAC gives "BIRT PLAC" because
// BIRT has no PLAC child. An empty path gives an empty string.
QString AdditionalDataLabel(GedcomTreeKind kind, const QStringList &tags)
{
    QStringList descriptions;
    const std::vector<GedcomTagNode> *level = &GedcomTagTree(kind);
    for (const QString &tag : tags) {
        const GedcomTagNode *found = nullptr;
        for (const GedcomTagNode &n : *level)
            if (n.Tag == tag)
                found = &n;
        // One unknown tag discards the descriptions gathered so far, so a label never mixes
        // descriptions and raw tags.
        if (!found)
            return tags.join(QLatin1Char(' '));
        descriptions << found->Description;
        // The next tag is sought only among this node's children; below a leaf the list is empty,
        // so any further tag fails.
        level = &found->Children;
    }
    return descriptions.join(QLatin1Char(' '));
}

} // namespace kinsheet
