// The GEDCOM grammar: the shipped grammar file and its action codes, the grammar file format,
// damaged grammar files, loading with its error box, and the walk over GEDCOM lines.
#include "gedcom/grammar.h"

#include "gedcom/qstring_printer.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <set>

using namespace kinsheet;

namespace {

// KINSHEET_TEST_DATA has to be set before the tests run. The grammar is looked up relative to it,
// two folders up and then down into data, so the tests read the GED55.GMR of the source tree and
// not a copy.
QString ShippedGrammarPath()
{
    return QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
        .filePath(QStringLiteral("GED55.GMR"));
}

// The file is parsed on the first call and the result is kept for the whole test run, so node
// pointers taken from it stay valid from one test to the next. A failed read is kept just the
// same, which is why tests check ok() before they touch the root.
const GrammarParseResult &Shipped()
{
    static const GrammarParseResult result = ReadGrammarFile(ShippedGrammarPath());
    return result;
}

// Splits a path such as "INDI>BIRT>DATE" into its three tags and follows them down from the root.
// The result is null both when the grammar did not load and when the path leads nowhere, so tests
// that expect a null first assert that the grammar loaded.
const TGmrNode *At(const char *path)
{
    const TGmrNode *root = Shipped().root.get();
    return root ? root->findPath(QString::fromLatin1(path).split(QLatin1Char('>'))) : nullptr;
}

// The text ends at its first zero byte, because the QByteArray is built from a plain C string.
// Input with embedded zeros must go to ParseGrammar directly with an explicit length, as the
// binary case among the damaged grammars does.
GrammarParseResult Parse(const char *text)
{
    return ParseGrammar(QByteArray(text));
}

// The codes the import dispatches on, and those that leave an open note open.
const std::set<int> kDispatched = {
    10,   20,   30,   40,   50,   60,   70,   80,   140,  142,  144,  146,  148,  150,  160,
    180,  190,  200,  210,  220,  230,  240,  250,  260,  270,  280,  282,  284,  286,  288,
    302,  310,  314,  320,  330,  402,  404,  406,  440,  470,  472,  474,  476,  480,  485,
    487,  488,  489,  511,  513,  520,  530,  561,  562,  563,  564,  570,  600,  602,  604,
    606,  610,  680,  690,  692,  694,  696,  697,  698,  699,  704,  710,  720,  721,  722,
    724,  725,  726,  727,  730,  760,  770,  780,  790,  811,  812,  813,  822,  824,  826,
    850,  880,  882,  884,  886,  890,  900,  904,  910,  920,  952,  953,  955,  990,  1020,
    1022, 1024, 1026, 1030, 1100, 1104, 1110, 1120, 1153, 1154, 1155, 1190, 1220, 1222, 1224,
    1226, 1230, 1251, 1254, 1256, 1260, 1270, 1301, 1302, 1303, 1304, 1310, 1340, 1342, 1344,
    1346, 1350, 1390, 1392, 1394, 1395, 1396, 1397, 1510, 1520, 1540, 1550, 1610, 1640, 1670,
    1692, 1710, 1720, 1810, 1820, 1830, 1840, 1850, 2000, 2030, 2040, 2100, 2130, 2140, 10000,
};
// The two sets overlap on purpose of the checks below: 485 and 1810, for instance, are dispatched
// and also keep the note open. Both lists are maintained by hand, so a new code in the grammar
// file has to be entered here or EveryActionMeansSomethingToTheImport fails.
const std::set<int> kContinuing = {
    250,  260,  350,  360,  380,  390,  400,  420,  430,  450,  460,  477,  478,  484,  485,
    550,  560,  561,  562,  580,  590,  607,  608,  630,  640,  740,  750,  774,  776,  800,
    810,  816,  817,  830,  840,  860,  870,  887,  888,  894,  896,  940,  950,  970,  980,
    1000, 1010, 1027, 1028, 1050, 1060, 1140, 1150, 1170, 1180, 1200, 1210, 1227, 1228, 1234,
    1236, 1290, 1300, 1301, 1302, 1320, 1330, 1347, 1348, 1370, 1380, 1410, 1420, 1530, 1570,
    1580, 1620, 1630, 1650, 1660, 1680, 1690, 1694, 1696, 1740, 1750, 1810, 1820, 1830, 1840,
    1850, 2010, 2020, 2060, 2070, 2110, 2120, 2160, 2170,
};
// Header codes that only add to the header details, whatever the tag.
const std::set<int> kHeaderDetailOnly = {70, 148, 240, 250, 260};

// Calls the visitor for every node below the root with the path of tags that leads to it.
template<typename Visit> void ForEachNode(const TGmrNode &node, const QString &path, Visit &&visit)
{
    // Visits a parent before its children, in file order. The node passed in is not visited
    // itself, so a caller that starts below the root passes that node's own path as the prefix.
    for (const auto &child : node.children) {
        // Alternatives are joined with a bar, so a node for [BIRT CHR] under INDI gets the path
        // "INDI>BIRT|CHR". That form is meant for failure messages; At() splits at '>' alone and
        // would look for a tag containing the bar.
        const QString childPath = path.isEmpty()
            ? child->tags.join(QLatin1Char('|'))
            : path + QLatin1Char('>') + child->tags.join(QLatin1Char('|'));
        visit(*child, childPath);
        // The visitor is handed down by name and not forwarded, because it is called again for the
        // next sibling. Counters that a lambda captures by reference therefore add up over the
        // whole tree.
        ForEachNode(*child, childPath, visit);
    }
}

// Goes through accepts(), so a node with several alternatives counts as tagged when one of them
// matches, and case plays no part.
bool IsTagged(const TGmrNode &node, const char *tag)
{
    return node.accepts(QString::fromLatin1(tag));
}

// ---------------------------------------------------------------------------------------------
// The shipped grammar file

TEST(GrammarFile, ShippedGrammarLoadsWithRecordsInOrder)
{
    const GrammarParseResult &g = Shipped();
    // An assertion and not an expectation: a grammar that failed to load has a null root, and the
    // lines below dereference it.
    ASSERT_TRUE(g.ok()) << g.error.toStdString() << " reading "
                        << ShippedGrammarPath().toStdString();
    // The root stands one level above the records, which lets the rule "child level is parent
    // level plus one" hold for level 0 as well. Its tag is the one the walk meets on its
    // artificial first line.
    EXPECT_EQ(g.root->level, -1);
    EXPECT_EQ(g.root->tags, QStringList {QStringLiteral("GRAMMAR")});
    EXPECT_FALSE(g.signature.isEmpty());

    QStringList records;
    for (const auto &child : g.root->children) {
        records << child->tags.join(QLatin1Char('|'));
        EXPECT_EQ(child->level, 0);
        EXPECT_NE(child->action, 0) << child->tags.first().toStdString();
        // HEAD and TRLR are level-0 lines without a record identifier, so isRecord() must be false
        // for them and true for the other eight.
        const bool headerOrTrailer = IsTagged(*child, "HEAD") || IsTagged(*child, "TRLR");
        EXPECT_EQ(child->isRecord(), !headerOrTrailer) << child->tags.first().toStdString();
        if (!headerOrTrailer) {
            // The type inside the identifier has to repeat the tag of the record, as in "0
            // @XREF:INDI@ INDI", because pointers name their target by that type.
            EXPECT_EQ(child->pointerType, child->tags.first());
        }
    }
    // The exact list also rules out a missing, an additional or a repeated record, not just a
    // change of order.
    EXPECT_EQ(records.join(QLatin1Char(' ')),
              QStringLiteral("HEAD SUBN FAM INDI OBJE NOTE REPO SOUR SUBM TRLR"));
}

TEST(GrammarFile, EveryNodeSitsOneLevelBelowItsParentAndNoTagIsShadowed)
{
    ASSERT_TRUE(Shipped().ok());
    ForEachNode(*Shipped().root, QString(), [](const TGmrNode &node, const QString &path) {
        // The set starts empty for each parent, since the same tag may well occur under different
        // parents. The root is not visited, so duplicates among the records are caught by the
        // exact list in the previous test.
        std::set<QString> seen;
        for (const auto &child : node.children) {
            // This is stricter than the parser, which accepts a line two levels deeper and keeps
            // its level. The walk expects subordinate lines exactly one level down, so the shipped
            // file must not contain such a jump.
            EXPECT_EQ(child->level, node.level + 1) << path.toStdString();
            // Alternatives count one by one: after [BIRT CHR], a later sibling CHR is a duplicate
            // even though the two lines look different. The first child with a tag takes the line,
            // so the second could not be reached.
            for (const QString &tag : child->tags)
                EXPECT_TRUE(seen.insert(tag).second)
                    << "a second " << tag.toStdString() << " under " << path.toStdString()
                    << " can never match";
        }
    });
}

TEST(GrammarFile, EveryActionMeansSomethingToTheImport)
{
    ASSERT_TRUE(Shipped().ok());
    int actions = 0;
    ForEachNode(*Shipped().root, QString(), [&](const TGmrNode &node, const QString &path) {
        // Action 0 marks a line that the grammar accepts but the import takes nothing from, so
        // there is no code to look up.
        if (node.action == 0)
            return;
        ++actions;
        // Records, pointers and note lines are handled by their tag; every other line by its
        // code, which must be one the import knows.
        const bool byTag = node.isRecord() || node.isPointer() || IsTagged(node, "NOTE");
        // Code 410 on FAM>MARR>NOTE is in neither set and passes by its tag, and 170 on HEAD>SUBM
        // passes as a pointer. Code 350 on the CONC line of a place note passes because it is in
        // kContinuing.
        EXPECT_TRUE(byTag || kDispatched.count(node.action) || kContinuing.count(node.action))
            << path.toStdString() << " {" << node.action << "}";
    });
    // A lower bound keeps the test from passing on a grammar that lost most of its codes, since
    // the check above says nothing about nodes it never sees.
    EXPECT_GT(actions, 400);
}

TEST(GrammarFile, ContinuationLinesKeepTheOpenNote)
{
    ASSERT_TRUE(Shipped().ok());
    int continuations = 0;
    ForEachNode(*Shipped().root, QString(), [&](const TGmrNode &node, const QString &path) {
        // Continuation lines without a code are left out: they are accepted by the grammar, but
        // nothing is done with their text.
        if (node.action == 0 || !(IsTagged(node, "CONC") || IsTagged(node, "CONT")))
            return;
        ++continuations;
        // The header has continuation lines of its own that belong to no note.
        // HEAD>SOUR>CORP>ADDR>CONT carries 70 and HEAD>SOUR>DATA>COPR>CONC carries 148; neither is
        // in kContinuing, so the second set admits them.
        EXPECT_TRUE(kContinuing.count(node.action) || kHeaderDetailOnly.count(node.action))
            << path.toStdString() << " {" << node.action << "} would close the note it continues";
    });
    // As with the action count, this guards against a test that succeeds because it found next to
    // nothing to check.
    EXPECT_GT(continuations, 80);
}

TEST(GrammarFile, PointersInRecordsDesignateRecordsTheImportKeeps)
{
    ASSERT_TRUE(Shipped().ok());
    // The record types whose identifiers are resolved after reading. A pointer with a code to
    // another type would leave a reference that is never connected to a record.
    const std::set<QString> kept = {QStringLiteral("INDI"), QStringLiteral("FAM"),
                                    QStringLiteral("SOUR"), QStringLiteral("REPO")};
    // HEAD is left out because its pointers lead to SUBM and SUBN, which are not among the kept
    // types.
    for (const char *record : {"FAM", "INDI", "SOUR", "REPO"}) {
        const TGmrNode *top = At(record);
        ASSERT_NE(top, nullptr) << record;
        ForEachNode(*top, QString::fromLatin1(record),
                    [&](const TGmrNode &node, const QString &path) {
                        // Pointers without a code, such as INDI>ASSO, may designate what they like
                        // because the import ignores them. NOTE and SUBM lines are exempt by tag.
                        if (!node.isPointer() || node.action == 0 || IsTagged(node, "NOTE")
                            || IsTagged(node, "SUBM"))
                            return;
                        EXPECT_TRUE(kept.count(node.pointerType))
                            << path.toStdString() << " points to " << node.pointerType.toStdString()
                            << ", which no cross-reference pass resolves";
                    });
    }
}

struct PathCase
{
    // Written in the form At() takes: single tags joined by '>', with one alternative named where
    // the node has several.
    const char *path;
    // Zero is an expectation too: the line must be present, so that the walk accepts it without
    // reporting an invalid tag, but it must carry no code.
    int action;
    // Rows with two values fall back to the empty type, which states that the line is neither a
    // record nor a typed pointer.
    const char *pointerType = "";
};

// Where each code of the import sits, and lines that must stay without one.
const PathCase kPaths[] = {
    {"HEAD", 10},
    {"HEAD>SOUR", 20},
    {"HEAD>SOUR>VERS", 30},
    {"HEAD>SOUR>NAME", 40},
    {"HEAD>SOUR>CORP", 50},
    {"HEAD>SOUR>CORP>ADDR", 60},
    {"HEAD>SOUR>CORP>ADDR>CONT", 70},
    {"HEAD>SOUR>CORP>ADDR>ADR1", 80},
    {"HEAD>SOUR>CORP>ADDR>CTRY", 80},
    {"HEAD>SOUR>CORP>PHON", 140},
    {"HEAD>SOUR>DATA", 142},
    {"HEAD>SOUR>DATA>DATE", 144},
    {"HEAD>SOUR>DATA>COPR", 146},
    {"HEAD>SOUR>DATA>COPR>CONC", 148},
    {"HEAD>DEST", 150},
    {"HEAD>DATE", 160},
    {"HEAD>DATE>TIME", 280},
    {"HEAD>SUBM", 170, "SUBM"},
    {"HEAD>SUBN", 282, "SUBN"},
    {"HEAD>FILE", 180},
    {"HEAD>COPR", 190},
    {"HEAD>GEDC", 200},
    {"HEAD>GEDC>VERS", 210},
    {"HEAD>GEDC>FORM", 220},
    {"HEAD>CHAR", 230},
    {"HEAD>CHAR>VERS", 284},
    {"HEAD>LANG", 286},
    {"HEAD>PLAC", 270},
    {"HEAD>PLAC>FORM", 288},
    {"HEAD>NOTE", 240},
    {"HEAD>NOTE>CONT", 250},
    {"HEAD>NOTE>CONC", 260},
    {"SUBN", 290, "SUBN"},
    {"SUBN>FAMF", 0},
    // Family
    {"FAM", 300, "FAM"},
    {"FAM>RESN", 302},
    {"FAM>MARR", 310},
    {"FAM>DIV", 310},
    {"FAM>ENGA", 310},
    {"FAM>EVEN", 310},
    {"FAM>MARR>TYPE", 314},
    {"FAM>MARR>DATE", 320},
    {"FAM>MARR>PLAC", 330},
    {"FAM>MARR>PLAC>NOTE", 340},
    {"FAM>MARR>PLAC>NOTE>CONC", 350},
    {"FAM>MARR>PLAC>NOTE>CONT", 360},
    {"FAM>MARR>PLAC>SOUR", 440, "SOUR"},
    {"FAM>MARR>ADDR", 330},
    {"FAM>MARR>ADDR>CONT", 360},
    {"FAM>MARR>PHON", 330},
    {"FAM>MARR>AGE", 402},
    {"FAM>MARR>AGNC", 404},
    {"FAM>DIV>CAUS", 406},
    {"FAM>MARR>NOTE", 410},
    {"FAM>MARR>NOTE>CONC", 420},
    {"FAM>MARR>NOTE>CONT", 430},
    {"FAM>MARR>NOTE>SOUR", 440, "SOUR"},
    {"FAM>MARR>SOUR", 440, "SOUR"},
    {"FAM>MARR>SOUR>CONC", 450},
    {"FAM>MARR>SOUR>CONT", 460},
    {"FAM>MARR>SOUR>PAGE", 470},
    {"FAM>MARR>SOUR>DATA", 472},
    {"FAM>MARR>SOUR>DATA>DATE", 474},
    {"FAM>MARR>SOUR>DATA>TEXT", 476},
    {"FAM>MARR>SOUR>DATA>TEXT>CONC", 477},
    {"FAM>MARR>SOUR>DATA>TEXT>CONT", 478},
    {"FAM>MARR>SOUR>TEXT", 476},
    {"FAM>MARR>SOUR>QUAY", 480},
    {"FAM>MARR>SOUR>NOTE>CONC", 484},
    {"FAM>MARR>SOUR>NOTE>CONT", 485},
    {"FAM>MARR>HUSB", 488},
    {"FAM>MARR>HUSB>AGE", 487},
    {"FAM>MARR>WIFE", 488},
    {"FAM>MARR>WIFE>AGE", 489},
    {"FAM>MARR>OBJE", 0},
    {"FAM>HUSB", 500, "INDI"},
    {"FAM>WIFE", 505, "INDI"},
    {"FAM>CHIL", 510, "INDI"},
    {"FAM>NCHI", 513},
    {"FAM>SUBM", 0, "SUBM"},
    {"FAM>SLGS", 0},
    {"FAM>REFN", 520},
    {"FAM>RIN", 530},
    {"FAM>NOTE", 540},
    {"FAM>NOTE>CONC", 550},
    {"FAM>NOTE>CONT", 560},
    {"FAM>NOTE>SOUR", 570, "SOUR"},
    {"FAM>SOUR", 570, "SOUR"},
    {"FAM>SOUR>CONC", 580},
    {"FAM>SOUR>CONT", 590},
    {"FAM>SOUR>PAGE", 600},
    {"FAM>SOUR>DATA", 602},
    {"FAM>SOUR>DATA>DATE", 604},
    {"FAM>SOUR>DATA>TEXT", 606},
    {"FAM>SOUR>DATA>TEXT>CONC", 607},
    {"FAM>SOUR>DATA>TEXT>CONT", 608},
    {"FAM>SOUR>QUAY", 610},
    {"FAM>SOUR>NOTE", 620},
    {"FAM>SOUR>NOTE>CONC", 630},
    {"FAM>SOUR>NOTE>CONT", 640},
    {"FAM>OBJE", 0},
    {"FAM>CHAN", 692},
    {"FAM>CHAN>DATE>TIME", 692},
    // Individual: name, sex
    {"INDI", 700, "INDI"},
    {"INDI>RESN", 704},
    {"INDI>NAME", 710},
    {"INDI>NAME>DATE", 720},
    {"INDI>NAME>NPFX", 721},
    {"INDI>NAME>GIVN", 722},
    {"INDI>NAME>NICK", 724},
    {"INDI>NAME>SPFX", 725},
    {"INDI>NAME>SURN", 726},
    {"INDI>NAME>NSFX", 727},
    {"INDI>NAME>SOUR", 730, "SOUR"},
    {"INDI>NAME>SOUR>CONC", 740},
    {"INDI>NAME>SOUR>CONT", 750},
    {"INDI>NAME>SOUR>PAGE", 760},
    {"INDI>NAME>SOUR>QUAY", 770},
    {"INDI>NAME>SOUR>NOTE>CONC", 774},
    {"INDI>NAME>SOUR>NOTE>CONT", 776},
    {"INDI>NAME>NOTE", 728},
    {"INDI>NAME>NOTE>CONT", 776},
    {"INDI>SEX", 780},
    // Attributes
    {"INDI>OCCU", 790},
    {"INDI>RESI", 790},
    {"INDI>TITL", 790},
    {"INDI>DSCR", 790},
    {"INDI>DSCR>CONC", 800},
    {"INDI>DSCR>CONT", 810},
    {"INDI>OCCU>TYPE", 811},
    {"INDI>OCCU>DATE", 812},
    {"INDI>OCCU>PLAC", 813},
    {"INDI>OCCU>PLAC>NOTE>CONC", 816},
    {"INDI>OCCU>PLAC>NOTE>CONT", 817},
    {"INDI>RESI>ADDR", 813},
    {"INDI>RESI>ADDR>CONT", 817},
    {"INDI>RESI>PHON", 813},
    {"INDI>OCCU>AGE", 822},
    {"INDI>OCCU>AGNC", 824},
    {"INDI>OCCU>CAUS", 826},
    {"INDI>OCCU>NOTE>CONC", 830},
    {"INDI>OCCU>NOTE>CONT", 840},
    {"INDI>OCCU>SOUR", 850, "SOUR"},
    {"INDI>OCCU>SOUR>CONC", 860},
    {"INDI>OCCU>SOUR>CONT", 870},
    {"INDI>OCCU>SOUR>PAGE", 880},
    {"INDI>OCCU>SOUR>DATA", 882},
    {"INDI>OCCU>SOUR>DATA>DATE", 884},
    {"INDI>OCCU>SOUR>DATA>TEXT", 886},
    {"INDI>OCCU>SOUR>DATA>TEXT>CONC", 887},
    {"INDI>OCCU>SOUR>DATA>TEXT>CONT", 888},
    {"INDI>OCCU>SOUR>QUAY", 890},
    {"INDI>OCCU>SOUR>NOTE>CONC", 894},
    {"INDI>OCCU>SOUR>NOTE>CONT", 896},
    // Birth and christening
    {"INDI>BIRT", 900},
    {"INDI>CHR", 900},
    {"INDI>BIRT>TYPE", 904},
    {"INDI>BIRT>DATE", 910},
    {"INDI>CHR>DATE", 910},
    {"INDI>BIRT>PLAC", 920},
    {"INDI>BIRT>PLAC>NOTE>CONC", 940},
    {"INDI>BIRT>PLAC>NOTE>CONT", 950},
    {"INDI>BIRT>PLAC>SOUR", 990, "SOUR"},
    {"INDI>BIRT>AGE", 952},
    {"INDI>BIRT>AGNC", 953},
    {"INDI>BIRT>CAUS", 955},
    {"INDI>BIRT>NOTE", 960},
    {"INDI>BIRT>NOTE>CONC", 970},
    {"INDI>BIRT>NOTE>CONT", 980},
    {"INDI>BIRT>SOUR", 990, "SOUR"},
    {"INDI>BIRT>SOUR>CONC", 1000},
    {"INDI>BIRT>SOUR>CONT", 1010},
    {"INDI>BIRT>SOUR>PAGE", 1020},
    {"INDI>BIRT>SOUR>DATA", 1022},
    {"INDI>BIRT>SOUR>DATA>DATE", 1024},
    {"INDI>BIRT>SOUR>DATA>TEXT", 1026},
    {"INDI>BIRT>SOUR>DATA>TEXT>CONC", 1027},
    {"INDI>BIRT>SOUR>DATA>TEXT>CONT", 1028},
    {"INDI>BIRT>SOUR>QUAY", 1030},
    {"INDI>BIRT>SOUR>NOTE>CONC", 1050},
    {"INDI>BIRT>SOUR>NOTE>CONT", 1060},
    {"INDI>BIRT>FAMC", 0, "FAM"},
    // Death, burial and the other events
    {"INDI>DEAT", 1100},
    {"INDI>BURI", 1100},
    {"INDI>CREM", 1100},
    {"INDI>ADOP", 1100},
    {"INDI>EVEN", 1100},
    {"INDI>DEAT>TYPE", 1104},
    {"INDI>DEAT>DATE", 1110},
    {"INDI>BURI>PLAC", 1120},
    {"INDI>BURI>PLAC>NOTE>CONC", 1140},
    {"INDI>BURI>PLAC>NOTE>CONT", 1150},
    {"INDI>DEAT>AGE", 1153},
    {"INDI>DEAT>AGNC", 1154},
    {"INDI>DEAT>CAUS", 1155},
    {"INDI>DEAT>NOTE>CONC", 1170},
    {"INDI>DEAT>NOTE>CONT", 1180},
    {"INDI>DEAT>SOUR", 1190, "SOUR"},
    {"INDI>DEAT>SOUR>CONC", 1200},
    {"INDI>DEAT>SOUR>CONT", 1210},
    {"INDI>DEAT>SOUR>PAGE", 1220},
    {"INDI>DEAT>SOUR>DATA", 1222},
    {"INDI>DEAT>SOUR>DATA>DATE", 1224},
    {"INDI>DEAT>SOUR>DATA>TEXT", 1226},
    {"INDI>DEAT>SOUR>DATA>TEXT>CONC", 1227},
    {"INDI>DEAT>SOUR>DATA>TEXT>CONT", 1228},
    {"INDI>DEAT>SOUR>QUAY", 1230},
    {"INDI>DEAT>SOUR>NOTE>CONC", 1234},
    {"INDI>DEAT>SOUR>NOTE>CONT", 1236},
    {"INDI>ADOP>FAMC>ADOP", 0},
    // Links and the rest of the individual
    {"INDI>BAPL", 0},
    {"INDI>FAMC", 1240, "FAM"},
    {"INDI>FAMS", 1250, "FAM"},
    {"INDI>SUBM", 0, "SUBM"},
    {"INDI>ASSO", 0, "INDI"},
    {"INDI>ALIA", 0, "INDI"},
    {"INDI>ANCI", 0, "SUBM"},
    {"INDI>RFN", 1254},
    {"INDI>AFN", 1256},
    {"INDI>REFN", 1260},
    {"INDI>RIN", 1270},
    {"INDI>NOTE", 1280},
    {"INDI>NOTE>CONC", 1290},
    {"INDI>NOTE>CONT", 1300},
    {"INDI>NOTE>SOUR", 1310, "SOUR"},
    {"INDI>SOUR", 1310, "SOUR"},
    {"INDI>SOUR>CONC", 1320},
    {"INDI>SOUR>CONT", 1330},
    {"INDI>SOUR>PAGE", 1340},
    {"INDI>SOUR>DATA", 1342},
    {"INDI>SOUR>DATA>DATE", 1344},
    {"INDI>SOUR>DATA>TEXT", 1346},
    {"INDI>SOUR>DATA>TEXT>CONC", 1347},
    {"INDI>SOUR>DATA>TEXT>CONT", 1348},
    {"INDI>SOUR>QUAY", 1350},
    {"INDI>SOUR>NOTE>CONC", 1370},
    {"INDI>SOUR>NOTE>CONT", 1380},
    {"INDI>OBJE", 0},
    {"INDI>CHAN", 1390},
    {"INDI>CHAN>DATE", 1390},
    // Other records
    {"OBJE", 1450, "OBJE"},
    {"OBJE>BLOB>CONT", 0},
    {"NOTE", 1400, "NOTE"},
    {"NOTE>CONC", 1410},
    {"NOTE>CONT", 1420},
    {"REPO", 1500, "REPO"},
    {"REPO>NAME", 1510},
    {"REPO>ADDR", 1520},
    {"REPO>ADDR>CONT", 1530},
    {"REPO>ADDR>ADR1", 1540},
    {"REPO>ADDR>CITY", 1540},
    {"REPO>PHON", 1550},
    {"REPO>NOTE", 1560},
    {"REPO>NOTE>CONC", 1570},
    {"REPO>NOTE>CONT", 1580},
    {"SOUR", 1600, "SOUR"},
    {"SOUR>AUTH", 1610},
    {"SOUR>AUTH>CONC", 1620},
    {"SOUR>AUTH>CONT", 1630},
    {"SOUR>TITL", 1640},
    {"SOUR>TITL>CONC", 1650},
    {"SOUR>TITL>CONT", 1660},
    {"SOUR>PUBL", 1670},
    {"SOUR>PUBL>CONC", 1680},
    {"SOUR>PUBL>CONT", 1690},
    {"SOUR>TEXT", 1692},
    {"SOUR>TEXT>CONC", 1694},
    {"SOUR>TEXT>CONT", 1696},
    {"SOUR>REPO", 1700, "REPO"},
    {"SOUR>REPO>CALN", 1710},
    {"SOUR>REPO>CALN>MEDI", 1720},
    {"SOUR>NOTE", 1730},
    {"SOUR>NOTE>CONC", 1740},
    {"SOUR>NOTE>CONT", 1750},
    {"SOUR>DATA>EVEN", 0},
    {"SUBM", 1800, "SUBM"},
    {"SUBM>NAME", 1810},
    {"SUBM>ADDR", 1820},
    {"SUBM>ADDR>CONT", 1830},
    {"SUBM>ADDR>POST", 1840},
    {"SUBM>PHON", 1850},
    {"TRLR", 10000},
};

TEST(GrammarFile, ActionCodesSitOnTheirLines)
{
    // Without this check a grammar that did not load would show up as a missing HEAD, since At()
    // returns null in both cases.
    ASSERT_TRUE(Shipped().ok());
    for (const PathCase &c : kPaths) {
        SCOPED_TRACE(c.path);
        const TGmrNode *node = At(c.path);
        // A missing path ends the test here, because the following checks read from the node.
        // Later rows are then not examined, so after a repair of the grammar the test may stop
        // again at another row.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->action, c.action);
        EXPECT_EQ(node->pointerType, QString::fromLatin1(c.pointerType));
        // An identifier before the tag belongs to records alone. FAM is at level 0 with type FAM
        // and has one; HEAD is at level 0 without a type and has none; FAM>HUSB has type INDI but
        // is at level 1, where the type comes from a pointer value.
        EXPECT_EQ(node->hasXref, node->level == 0 && node->pointerType.size() > 0);
    }
}

TEST(GrammarFile, NotesAndCitationsResolveWhereverTheStandardAllowsThem)
{
    ASSERT_TRUE(Shipped().ok());
    // Each of these may carry notes with continuation lines and source citations.
    const char *owners[] = {"FAM",       "FAM>MARR",      "FAM>MARR>PLAC", "INDI",      "INDI>NAME",
                            "INDI>BIRT", "INDI>CHR>PLAC", "INDI>DEAT",     "INDI>BURI", "INDI>OCCU",
                            "INDI>RESI", "INDI>EVEN",     "INDI>BIRT>PLAC"};
    // The owners are checked for structure, not for particular codes, because each place in the
    // grammar has its own numbers. The exact codes are in kPaths.
    for (const char *owner : owners) {
        SCOPED_TRACE(owner);
        const TGmrNode *node = At(owner);
        ASSERT_NE(node, nullptr);
        const TGmrNode *note = node->findChild(u"NOTE");
        const TGmrNode *source = node->findChild(u"SOUR");
        ASSERT_NE(note, nullptr);
        ASSERT_NE(source, nullptr);
        EXPECT_NE(note->action, 0);
        // The child is tested for null before its action is read, so a missing continuation line
        // gives a failed expectation and not a crash.
        EXPECT_TRUE(note->findChild(u"CONC") && note->findChild(u"CONC")->action != 0);
        EXPECT_TRUE(note->findChild(u"CONT") && note->findChild(u"CONT")->action != 0);
        // A note may cite a source itself, which leads to chains such as event, note, citation,
        // note. The last two checks of this test fix where that chain stops.
        EXPECT_NE(note->findChild(u"SOUR"), nullptr);
        EXPECT_NE(source->action, 0);
        // The type tells the import which kind of record the citation leads to. Without it the
        // line would be a citation whose target record is unknown.
        EXPECT_EQ(source->pointerType, QStringLiteral("SOUR"));
        for (const char16_t *tag : {u"PAGE", u"QUAY", u"NOTE", u"CONC", u"CONT"})
            EXPECT_NE(source->findChild(tag), nullptr) << QString::fromUtf16(tag).toStdString();
    }
    // A note inside a citation ends the nesting.
    EXPECT_EQ(At("INDI>BIRT>SOUR>NOTE>SOUR"), nullptr);
    // This is the longest chain the grammar has to resolve here: the note of a birth, the citation
    // in that note, the note in that citation and its continuation line. The grammar is a finite
    // tree, so each of these levels must be written out in the file.
    EXPECT_NE(At("INDI>BIRT>NOTE>SOUR>NOTE>CONC"), nullptr);
}

TEST(GrammarFile, KeyStructuresOfTheStandardResolve)
{
    ASSERT_TRUE(Shipped().ok());
    // Presence is all that counts for these paths. Several of them, such as OBJE>BLOB>CONT, have
    // action 0: they are accepted and then ignored, which differs from being reported as invalid.
    const char *present[] = {
        "HEAD>GEDC>VERS",
        "HEAD>CHAR",
        "INDI>BIRT>DATE",
        "INDI>NAME>GIVN",
        "INDI>NAME>SURN",
        "INDI>SEX",
        "INDI>FAMC>PEDI",
        "INDI>FAMS>NOTE",
        "INDI>ASSO>RELA",
        "INDI>SLGC>FAMC",
        "INDI>ENDL>TEMP",
        "INDI>CHAN>DATE>TIME",
        "INDI>ADOP>FAMC",
        "INDI>GRAD>ADDR>CTRY",
        "FAM>HUSB",
        "FAM>CHIL",
        "FAM>MARR>HUSB>AGE",
        "FAM>SLGS>STAT",
        "FAM>SOUR>EVEN>ROLE",
        "FAM>MARR>OBJE>FILE",
        "SOUR>DATA>EVEN>PLAC",
        "SOUR>REPO>CALN>MEDI",
        "REPO>ADDR>POST",
        "NOTE>SOUR>PAGE",
        "OBJE>BLOB>CONT",
        "SUBM>LANG",
        "SUBN>ORDI",
        "HEAD>SOUR>CORP>ADDR>CONT",
    };
    for (const char *path : present)
        EXPECT_NE(At(path), nullptr) << path;
    // Not in the standard: such lines are reported as invalid tags.
    for (const char *path :
         {"INDI>_UID", "INDI>BIRT>FAMC>PEDI", "FAM>FAMC", "HEAD>TIME", "TRLR>NOTE"})
        EXPECT_EQ(At(path), nullptr) << path;
}

// ---------------------------------------------------------------------------------------------
// The grammar file format

struct FieldCase
{
    // Each line is at level 1, so that "0 TOP" opens the tree before it. Text ahead of the first
    // level-0 line is skipped and would never reach the field parser.
    const char *line; // a line below "0 TOP"
    const char *tags; // joined by blanks
    // Empty when the line has no pointer or when its identifier names no type, as in "@I@".
    const char *pointerType;
    // True when the identifier stands before the tag. "1 @XREF:INDI@ INDI" sets it, while "1 FAMC
    // @XREF:FAM@" has its identifier after the tag and is a pointer.
    bool hasXref;
    // Zero stands both for a line without braces and for an explicit {0}; the node does not tell
    // them apart.
    int action;
};

// The rows also settle the spacing and the limits: blanks or tabs separate the fields, blanks may
// pad the braces and brackets, lower-case tags are stored in upper case, and 65535 is the highest
// code, with 65536 listed among the damaged grammars.
const FieldCase kFields[] = {
    {"1 NAME", "NAME", "", false, 0},
    {"1 NAME {710}", "NAME", "", false, 710},
    {"1 FAMC @XREF:FAM@ {1240}", "FAMC", "FAM", false, 1240},
    {"1 @XREF:INDI@ INDI {700}", "INDI", "INDI", true, 700},
    {"1 @I@ INDI", "INDI", "", true, 0},
    {"1 [BIRT CHR] {900}", "BIRT CHR", "", false, 900},
    {"1 [ BIRT   CHR ]", "BIRT CHR", "", false, 0},
    {"1 [DEAT] {1100}", "DEAT", "", false, 1100},
    {"1 birt {5}", "BIRT", "", false, 5},
    {"1 _UID {0}", "_UID", "", false, 0},
    {"1 NOTE {  20 }", "NOTE", "", false, 20},
    {"1 NOTE {65535}", "NOTE", "", false, 65535},
    {"1\tSOUR\t@XREF:SOUR@\t{440}", "SOUR", "SOUR", false, 440},
    {"      1 INDENTED {7}   ", "INDENTED", "", false, 7},
};

TEST(GrammarFormat, LineFieldsFollowTheirNotation)
{
    for (const FieldCase &c : kFields) {
        SCOPED_TRACE(c.line);
        const GrammarParseResult r = ParseGrammar(QByteArray("0 TOP\n") + c.line + "\n");
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // Both counts must be exactly one, so a line that was dropped or split into two nodes is
        // noticed before the first child is read.
        ASSERT_EQ(r.root->children.size(), 1u);
        ASSERT_EQ(r.root->children[0]->children.size(), 1u);
        const TGmrNode &node = *r.root->children[0]->children[0];
        EXPECT_EQ(node.level, 1);
        EXPECT_EQ(node.tags.join(QLatin1Char(' ')), QString::fromLatin1(c.tags));
        EXPECT_EQ(node.pointerType, QString::fromLatin1(c.pointerType));
        EXPECT_EQ(node.hasXref, c.hasXref);
        EXPECT_EQ(node.action, c.action);
    }
}

TEST(GrammarFormat, CommentsBlankLinesAndTextBeforeTheFirstRecordAreIgnored)
{
    // The sample mixes the tolerated extras: braces in the title that must not be read as a code,
    // CRLF line ends, an indented comment, a line with just a tab, a comment that would otherwise
    // be a record, and a last line without a line end.
    const GrammarParseResult r = Parse("GEDCOM 5.5 grammar, a title line\r\n"
                                       "Written by hand {not a code}\r\n"
                                       "\r\n"
                                       "0 HEAD {10}\r\n"
                                       "   ; a comment between lines\r\n"
                                       "\t\r\n"
                                       "  1 SOUR {20}\r\n"
                                       ";0 NOTAREC\r\n"
                                       "0 TRLR {10000}");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.root->children.size(), 2u);
    EXPECT_EQ(r.root->children[0]->tags.first(), QStringLiteral("HEAD"));
    ASSERT_EQ(r.root->children[0]->children.size(), 1u);
    EXPECT_EQ(r.root->children[0]->children[0]->action, 20);
    EXPECT_EQ(r.root->children[1]->action, 10000);
    // The count includes the root: root, HEAD, SOUR and TRLR make four.
    EXPECT_EQ(r.root->nodeCount(), 4);
}

TEST(GrammarFormat, SignatureIsKeptButMakesNoNode)
{
    // The level-1 line below SIGNATURE must vanish together with it. If it survived, it would end
    // up under a record it was not written for.
    const GrammarParseResult r = Parse("0 SIGNATURE My grammar v2\n"
                                       "1 DROPPED {5}\n"
                                       "0 HEAD {10}\n");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // The signature is stored in upper case like the tags, and its inner blanks are kept.
    EXPECT_EQ(r.signature, QStringLiteral("MY GRAMMAR V2"));
    ASSERT_EQ(r.root->children.size(), 1u);
    EXPECT_EQ(r.root->children[0]->tags.first(), QStringLiteral("HEAD"));
    // Root and HEAD, which shows that neither the signature line nor the line below it left a node
    // behind.
    EXPECT_EQ(r.root->nodeCount(), 2);
}

TEST(GrammarFormat, LineTwoLevelsDeeperBecomesChildOfItsPredecessor)
{
    // The jump from level 1 to level 3 is accepted and DATE is attached to BIRT. The following
    // level-1 and level-0 lines show that the parser finds its way back to the right parents
    // afterwards.
    const GrammarParseResult r = Parse("0 INDI\n"
                                       "1 BIRT\n"
                                       "3 DATE\n"
                                       "1 DEAT\n"
                                       "0 FAM\n");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const TGmrNode *date = r.root->findPath({u"INDI", u"BIRT", u"DATE"});
    ASSERT_NE(date, nullptr);
    // The node keeps the level written in the file and is not moved up to 2, so a child's level
    // can differ from its parent's by more than one.
    EXPECT_EQ(date->level, 3);
    EXPECT_NE(r.root->findPath({u"INDI", u"DEAT"}), nullptr);
    EXPECT_NE(r.root->findPath({u"FAM"}), nullptr);
}

TEST(GrammarFormat, TagsMatchWithoutRegardToCaseAndFirstChildWins)
{
    // CHR stands in two siblings, first as an alternative with code 1 and then alone with code 2.
    // Looking it up has to give 1, in line with the way the walk assigns lines.
    const GrammarParseResult r = Parse("0 INDI\n"
                                       "1 [BIRT CHR] {1}\n"
                                       "1 CHR {2}\n");
    ASSERT_TRUE(r.ok());
    const TGmrNode &indi = *r.root->children[0];
    EXPECT_TRUE(indi.accepts(u"indi"));
    EXPECT_TRUE(indi.accepts(QLatin1StringView("InDi")));
    // The whole tag has to match; a leading part of it is not enough.
    EXPECT_FALSE(indi.accepts(u"IND"));
    ASSERT_NE(indi.findChild(u"chr"), nullptr);
    EXPECT_EQ(indi.findChild(u"chr")->action, 1);
    EXPECT_EQ(indi.findChild(u"DEAT"), nullptr);
}

TEST(GrammarFormat, DeepestLevelLoadsAndOneBeyondFails)
{
    QByteArray deep;
    // Builds a single chain, one node for each level from 0 to kMaxLevel, so the text has
    // kMaxLevel + 1 lines.
    for (int level = 0; level <= gmrlimit::kMaxLevel; ++level)
        deep += QByteArray::number(level) + " T" + QByteArray::number(level) + "\n";
    const GrammarParseResult ok = ParseGrammar(deep);
    ASSERT_TRUE(ok.ok()) << ok.error.toStdString();
    // The chain has kMaxLevel + 1 nodes and the root adds one more.
    EXPECT_EQ(ok.root->nodeCount(), gmrlimit::kMaxLevel + 2);

    const GrammarParseResult tooDeep = ParseGrammar(deep + "100 T100\n");
    EXPECT_FALSE(tooDeep.ok());
    EXPECT_TRUE(tooDeep.error.contains(QStringLiteral("line 101"))) << tooDeep.error.toStdString();
}

struct BadCase
{
    const char *what;
    // A byte array and not a C string, because one of the cases contains zero bytes that would cut
    // a C string short.
    QByteArray text;
};

// A count of zero or less gives an empty text.
QByteArray Repeated(const QByteArray &line, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += line;
    return out;
}

TEST(GrammarFormat, DamagedGrammarsFailAsAWhole)
{
    // Some cases need care. The binary text passes its length of 24 because of its zero bytes, and
    // splits the literal after \x7f because the E that follows would be read as another hex digit.
    // An overlong line fails even ahead of the first record, where text is otherwise ignored. For
    // the node limit, kMaxNodes lines and the root make one too many; for the size limit, a
    // 53-byte line is repeated once per 50 bytes allowed, which overshoots by about six percent.
    const BadCase cases[] = {
        {"cardinality in braces", "0 HEAD {10}\n1 SOUR {1:M}\n0 TRLR {10000}\n"},
        {"empty braces", "0 HEAD {}\n"},
        {"code above 16 bits", "0 HEAD {65536}\n"},
        {"negative code", "0 HEAD {-1}\n"},
        {"unclosed braces", "0 HEAD {10\n"},
        {"level not a number", "0 HEAD\nX SOUR\n"},
        {"negative level", "0 HEAD\n-1 SOUR\n"},
        {"level run into the tag", "0HEAD\n"},
        {"level above the limit", "0 HEAD\n100 SOUR\n"},
        {"huge level", "0 HEAD\n99999999999999999999 SOUR\n"},
        {"no tag", "0 HEAD\n1\n"},
        {"unclosed alternatives", "0 INDI\n1 [BIRT CHR {900}\n"},
        {"empty alternatives", "0 INDI\n1 [] {900}\n"},
        {"alternatives with a bar", "0 INDI\n1 [BIRT | CHR]\n"},
        {"too many alternatives",
         "0 INDI\n1 [" + Repeated("T ", gmrlimit::kMaxAlternatives + 1) + "]\n"},
        {"unclosed record identifier", "0 @XREF:INDI INDI\n"},
        {"record line without tag", "0 @XREF:INDI@\n"},
        {"unclosed pointer type", "0 INDI\n1 FAMC @XREF:FAM\n"},
        {"empty pointer type", "0 INDI\n1 FAMC @XREF:@\n"},
        {"tag with a dash", "0 INDI\n1 BI-RT\n"},
        {"tag too long", "0 INDI\n1 " + QByteArray(gmrlimit::kMaxTagLength + 1, 'A') + "\n"},
        {"huge line", "0 HEAD\n1 " + QByteArray(100000, 'A') + "\n"},
        {"huge line before the first record",
         QByteArray(gmrlimit::kMaxLineLength + 1, '#') + "\n0 HEAD\n"},
        {"nothing", ""},
        {"only comments", "; a comment\n\n   ; another\n"},
        {"text without records", "The GEDCOM grammar\nfor Kinsheet\n"},
        {"binary",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0",
                    24)
             + "\n0\x01\x02\x03 \xff\n"},
        {"too many lines", Repeated("0 A\n", gmrlimit::kMaxNodes)},
        {"too large",
         Repeated("; padding to pass the size limit of the grammar file\n",
                  int(gmrlimit::kMaxFileSize / 50))},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.what);
        const GrammarParseResult r = ParseGrammar(c.text);
        EXPECT_FALSE(r.ok());
        // A damaged file leaves no partial tree behind. A caller that finds a root can therefore
        // rely on having the complete grammar.
        EXPECT_EQ(r.root, nullptr);
        // The text is what the user or a log gets to see, so a failure without an explanation
        // counts as a defect of its own.
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(GrammarFormat, DamagedCopiesOfTheShippedGrammarNeverCrash)
{
    QFile file(ShippedGrammarPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    // Makes sure there is a real file to damage; the offset below is also taken modulo this size,
    // which must not be zero.
    ASSERT_GT(good.size(), 1000);
    // Mostly bytes with a meaning in the notation, so that damage strikes braces, brackets, levels
    // and line ends and not just letters within a tag.
    const char damage[] = {'\0', '{', '}', '[', '@', '\n', '9', ' ', 'x', '\xff'};
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
        // Each round starts from the intact text. The copy is detached when it is first changed,
        // so damage does not pile up and the original stays as it was read.
        QByteArray copy = good;
        // The offsets are spread over the file by a fixed stride and not by chance, so a failing
        // round can be repeated. In a file of 10000 bytes, round 2 would hit offset 15838 % 10000
        // = 5838.
        const qsizetype at = (qsizetype(i) * 7919) % copy.size();
        // Rounds 4, 9, 14 and so on cut the file off, 80 of the 400; the other 320 overwrite one
        // byte and leave the length unchanged.
        if (i % 5 == 4)
            copy.truncate(at);
        else
            copy[at] = damage[i % sizeof(damage)];
        const GrammarParseResult r = ParseGrammar(copy);
        // Damage inside a comment or a tag may leave a valid grammar, so both outcomes are
        // allowed. What must hold is that success and an empty error text go together.
        EXPECT_EQ(r.ok(), r.error.isEmpty());
        if (!r.ok())
            ++failed;
    }
    // Shows that the damage reaches the parser at all; if each copy still loaded, the rounds above
    // would prove nothing.
    EXPECT_GT(failed, 0);
}

// ---------------------------------------------------------------------------------------------
// Loading, once per run, with the error box

class GrammarLoad : public ::testing::Test
{
protected:
    // Replaces the grammar file in the temporary folder. The file is closed when the function
    // returns, so a load right after it sees the full text. A failure to open is an expectation
    // because the assertion macros need a function that returns void.
    QString write(const QByteArray &text)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    // Must be declared before path, which is initialized from it. It is also destroyed after the
    // other members and takes the folder and the grammar file with it.
    QTemporaryDir dir;
    QString path = GedcomGrammar::GrammarPathIn(dir.path());
    MessageTables tables;
    // Collects the message boxes in place of showing them, so the tests can count them and read
    // their texts.
    test::ScriptedPresenter presenter;
};

TEST_F(GrammarLoad, GrammarPathIsInTheProgramFolder)
{
    EXPECT_EQ(path, dir.path() + QStringLiteral("/GED55.GMR"));
}

TEST_F(GrammarLoad, MissingGrammarShowsTheErrorBoxAndLoadsOnTheNextImport)
{
    // No file has been written yet, so this import starts from an empty program folder.
    GedcomGrammar grammar(path);
    EXPECT_FALSE(grammar.PrepareForImport(presenter, tables));
    EXPECT_FALSE(grammar.isLoaded());
    EXPECT_TRUE(grammar.hasError());
    EXPECT_EQ(grammar.root(), nullptr);
    ASSERT_EQ(presenter.shown.size(), 1u);
    const test::ShownMessage &box = presenter.shown[0];
    EXPECT_EQ(box.text, QStringLiteral("Error in GEDCOM grammar file."));
    // The explanation names the file where the message text leaves room for it.
    EXPECT_TRUE(box.why.startsWith(QStringLiteral("There was a problem reading the GEDCOM grammar file ")
                                   + QDir::toNativeSeparators(path) + QStringLiteral("\r\n")));
    // The same text once more, this time built from entry 15 of the message tables. It ties the
    // box to the table, so the wording cannot be duplicated elsewhere and drift apart.
    EXPECT_EQ(box.why, FormatMessage(tables.MsgWhy(15), {QDir::toNativeSeparators(path)}));
    EXPECT_EQ(box.what,
              QStringLiteral("Delete the grammar file noted above and reinstall Kinsheet."));
    EXPECT_EQ(box.kind, MsgError);
    EXPECT_EQ(box.buttons, BtnOk);

    // The same GedcomGrammar object is used again after its failure. A failed load must not be
    // remembered, otherwise restoring the file would have no effect until a restart.
    write("0 HEAD {10}\n0 TRLR {10000}\n");
    EXPECT_TRUE(grammar.PrepareForImport(presenter, tables));
    EXPECT_TRUE(grammar.isLoaded());
    EXPECT_FALSE(grammar.hasError());
    EXPECT_EQ(grammar.root()->children.size(), 2u);
    // Still the one box from the first attempt: a successful load shows nothing.
    EXPECT_EQ(presenter.shown.size(), 1u);
}

TEST_F(GrammarLoad, CorruptGrammarFailsAsAWholeAndIsNotKept)
{
    // The third line has a cardinality where a code belongs. The lines around it are valid, so a
    // loader that merely skipped bad lines would wrongly succeed.
    write("0 HEAD {10}\n1 SOUR {20}\n1 CHAR {1:1}\n0 TRLR {10000}\n");
    GedcomGrammar grammar(path);
    // Loading directly takes no presenter and so shows no box; the error is kept in the object for
    // the caller to read.
    EXPECT_FALSE(grammar.LoadGrammar());
    EXPECT_TRUE(grammar.hasError());
    EXPECT_FALSE(grammar.isLoaded());
    EXPECT_TRUE(grammar.errorDetail().contains(QStringLiteral("line 3")))
        << grammar.errorDetail().toStdString();
    EXPECT_FALSE(grammar.PrepareForImport(presenter, tables));
    // The one box comes from PrepareForImport, which tries again and reports even though the
    // failure was already known from the direct load.
    EXPECT_EQ(presenter.shown.size(), 1u);
}

TEST_F(GrammarLoad, LoadedGrammarIsKeptForLaterImports)
{
    write("0 HEAD {10}\n");
    GedcomGrammar grammar(path);
    ASSERT_TRUE(grammar.PrepareForImport(presenter, tables));
    const TGmrNode *first = grammar.root();
    // With the file gone, the next call can succeed only from memory, and the unchanged root
    // pointer below confirms that nothing was parsed anew.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(grammar.PrepareForImport(presenter, tables));
    EXPECT_EQ(grammar.root(), first);
    EXPECT_TRUE(presenter.shown.empty());

    // Frees the tree, so the pointer in first must not be used from here on. The next import has
    // to read the file again, and since that was removed, it fails and shows the box.
    grammar.FreeGrammar();
    EXPECT_FALSE(grammar.isLoaded());
    EXPECT_FALSE(grammar.PrepareForImport(presenter, tables));
    EXPECT_EQ(presenter.shown.size(), 1u);
}

TEST_F(GrammarLoad, FolderOrOversizedFileIsAnError)
{
    GedcomGrammar folder(dir.path());
    EXPECT_FALSE(folder.LoadGrammar());
    EXPECT_TRUE(folder.hasError());

    // The filler after the valid record is all semicolons, and its length alone equals the limit,
    // so the 12 bytes of the record line push the file over it.
    write("0 HEAD {10}\n" + QByteArray(gmrlimit::kMaxFileSize, ';'));
    GedcomGrammar large(path);
    EXPECT_FALSE(large.LoadGrammar());
    // Other limits, such as the line length, would reject this text as well. Looking for this word
    // makes sure that it was the file size that stopped the load.
    EXPECT_TRUE(large.errorDetail().contains(QStringLiteral("larger")))
        << large.errorDetail().toStdString();
}

TEST_F(GrammarLoad, ShippedGrammarLoadsThroughTheOwner)
{
    GedcomGrammar grammar(ShippedGrammarPath());
    ASSERT_TRUE(grammar.PrepareForImport(presenter, tables)) << grammar.errorDetail().toStdString();
    // Compares the owner's result with the direct read of the same file, so that loading through
    // GedcomGrammar neither loses nor adds nodes.
    EXPECT_EQ(grammar.signature(), Shipped().signature);
    EXPECT_EQ(grammar.root()->nodeCount(), Shipped().root->nodeCount());
    EXPECT_TRUE(presenter.shown.empty());
}

// ---------------------------------------------------------------------------------------------
// The walk

struct WalkLine
{
    int level;
    // Kept exactly as a GEDCOM file would spell it, lower case included, since the tests check
    // which spelling reaches the processor.
    QByteArray tag;
};

// Plays GEDCOM lines to the walk and records what it does with them. Like the import, it
// lowers the suppression level at action 270 when told that the file comes from the program
// that wants it.
class ScriptedWalk final : public GrammarWalkHost
{
public:
    explicit ScriptedWalk(std::vector<WalkLine> gedcom, bool lowersSuppression = false)
        : m_lines(std::move(gedcom))
        , m_lowers(lowersSuppression)
    {
        // The walk starts at the root node, which needs a line it can accept. This line at level
        // -1 with the root's tag provides it and is the reason why the recorded lists begin with
        // "GRAMMAR 0".
        m_lines.insert(m_lines.begin(), WalkLine {-1, QByteArray(kGrammarRootTag)});
    }

    // After the last line the level is -1, lower than that of a GEDCOM line, so the end of the
    // input does not look like another subordinate line.
    int currentLevel() const override { return atEnd() ? -1 : m_lines[m_at].level; }
    QByteArrayView currentTag() const override
    {
        // The view points into m_lines, which does not change after construction, so it stays
        // valid while the walk moves on.
        return atEnd() ? QByteArrayView() : QByteArrayView(m_lines[m_at].tag);
    }
    void readNextLine() override
    {
        // Reading at the end is harmless and leaves the position at the number of lines.
        if (m_at < m_lines.size())
            ++m_at;
    }
    bool atEnd() const override { return m_at >= m_lines.size(); }
    void processLine(const TGmrNode &node) override
    {
        // Expects to be called while a line is current, since it indexes without a check of its
        // own. The tag is taken from the line and not from the node, which preserves the spelling
        // of the input.
        processed.push_back(m_lines[m_at].tag + ' ' + QByteArray::number(node.action));
        // 270 is the code of HEAD>PLAC. From then on unknown tags deeper than level 1 are to be
        // passed over without a report.
        if (m_lowers && node.action == 270)
            m_suppression = 1;
    }
    void logError(const QString &text) override { errors << text; }
    int suppressionLevel() const override { return m_suppression; }
    void setSuppressionLevel(int level) override { m_suppression = level; }

    // Counts the artificial first line, so the first GEDCOM line is at position 1.
    size_t position() const { return m_at; }

    std::vector<QByteArray> processed; // tag and action of every line handed on
    QStringList errors;

private:
    std::vector<WalkLine> m_lines;
    size_t m_at = 0;
    bool m_lowers;
    int m_suppression = kNoSuppression;
};

// Turns the record into one string, such as "INDI 700, SEX 780", so that a failing comparison
// prints both sequences in readable form.
std::string Joined(const std::vector<QByteArray> &items)
{
    QByteArray out;
    for (const QByteArray &item : items)
        out += (out.isEmpty() ? "" : ", ") + item;
    return out.toStdString();
}

TEST(GrammarWalk, AcceptedLinesReachTheProcessorWithTheirActions)
{
    ASSERT_TRUE(Shipped().ok());
    // The script repeats tags in different places on purpose: SOUR occurs in the header and under
    // a birth, PLAC under a birth and under a marriage. The expected codes, 20 and 990, 920 and
    // 330, show that the path decides and not the tag.
    ScriptedWalk walk({{0, "HEAD"},
                       {1, "SOUR"},
                       {2, "VERS"},
                       {1, "CHAR"},
                       {0, "INDI"},
                       {1, "NAME"},
                       {2, "GIVN"},
                       {1, "BIRT"},
                       {2, "DATE"},
                       {2, "SOUR"},
                       {3, "PAGE"},
                       {2, "PLAC"},
                       {1, "FAMS"},
                       {0, "FAM"},
                       {1, "HUSB"},
                       {1, "MARR"},
                       {2, "PLAC"},
                       {0, "TRLR"}});
    EXPECT_TRUE(MatchNode(*Shipped().root, walk));
    EXPECT_EQ(Joined(walk.processed),
              "GRAMMAR 0, HEAD 10, SOUR 20, VERS 30, CHAR 230, INDI 700, NAME 710, GIVN 722, "
              "BIRT 900, DATE 910, SOUR 990, PAGE 1020, PLAC 920, FAMS 1250, FAM 300, HUSB 500, "
              "MARR 310, PLAC 330, TRLR 10000");
    EXPECT_TRUE(walk.errors.isEmpty());
    EXPECT_TRUE(walk.atEnd());
}

TEST(GrammarWalk, UnknownTagIsReportedOnceAndItsSubordinatesSkipped)
{
    ASSERT_TRUE(Shipped().ok());
    // Covers an unknown tag within a record and one at level 0. _X is unknown as well but lies
    // below _UID, so it must be skipped without a report of its own, and the walk must resume at
    // SEX and at TRLR.
    ScriptedWalk walk({{0, "INDI"},
                       {1, "_UID"},
                       {2, "DATE"},
                       {3, "TIME"},
                       {2, "_X"},
                       {1, "SEX"},
                       {0, "_EVENT_DEFN"},
                       {1, "TYPE"},
                       {0, "TRLR"}});
    MatchNode(*Shipped().root, walk);
    EXPECT_EQ(walk.errors,
              (QStringList {QStringLiteral("_UID tag invalid"),
                            QStringLiteral("_EVENT_DEFN tag invalid")}));
    EXPECT_EQ(Joined(walk.processed), "GRAMMAR 0, INDI 700, SEX 780, TRLR 10000");
}

TEST(GrammarWalk, TagsMatchRegardlessOfCase)
{
    ASSERT_TRUE(Shipped().ok());
    ScriptedWalk walk({{0, "indi"}, {1, "Name"}, {2, "givn"}, {1, "birt"}, {2, "date"}});
    MatchNode(*Shipped().root, walk);
    // The codes are those of the upper-case tags, while the recorded tags keep the case of the
    // input.
    EXPECT_EQ(Joined(walk.processed),
              "GRAMMAR 0, indi 700, Name 710, givn 722, birt 900, date 910");
    EXPECT_TRUE(walk.errors.isEmpty());
}

TEST(GrammarWalk, LineTwoLevelsDeeperEndsTheWalkSilently)
{
    ASSERT_TRUE(Shipped().ok());
    ScriptedWalk walk({{0, "INDI"}, {1, "BIRT"}, {3, "DATE"}, {1, "SEX"}, {0, "TRLR"}});
    // The result says that the root accepted its line, not that the input was read to the end.
    // Callers that need to know the latter have to ask the host.
    EXPECT_TRUE(MatchNode(*Shipped().root, walk));
    EXPECT_EQ(Joined(walk.processed), "GRAMMAR 0, INDI 700, BIRT 900");
    EXPECT_TRUE(walk.errors.isEmpty());
    EXPECT_FALSE(walk.atEnd());
    // Positions 0 to 2 are the artificial line, INDI and BIRT. SEX and TRLR after the jump are
    // therefore not processed either.
    EXPECT_EQ(walk.position(), 3u); // still on the level-3 line
}

TEST(GrammarWalk, LoweredSuppressionSkipsDeepUnknownTagsUntilTheNextReport)
{
    ASSERT_TRUE(Shipped().ok());
    const std::vector<WalkLine> gedcom = {
        {0, "HEAD"}, {1, "PLAC"}, {2, "FORM"}, {0, "INDI"}, {1, "NAME"}, {2, "_A"},
        {3, "_AA"},  {1, "_B"},   {1, "NAME"}, {2, "_C"},   {0, "TRLR"},
    };
    // PLAC in the header lowers the level to 1. _A at level 2 is then skipped silently along with
    // _AA, _B at level 1 is still reported, and that report lifts the suppression, so _C at level
    // 2 is reported again.
    ScriptedWalk lowered(gedcom, true);
    MatchNode(*Shipped().root, lowered);
    EXPECT_EQ(lowered.errors,
              (QStringList {QStringLiteral("_B tag invalid"), QStringLiteral("_C tag invalid")}));
    EXPECT_EQ(lowered.suppressionLevel(), kNoSuppression);

    // The same lines without the lowering, to show that the silence about _A came from the
    // suppression. _AA is not reported here either, because it is subordinate to an unknown tag.
    ScriptedWalk reported(gedcom, false);
    MatchNode(*Shipped().root, reported);
    EXPECT_EQ(reported.errors,
              (QStringList {QStringLiteral("_A tag invalid"), QStringLiteral("_B tag invalid"),
                            QStringLiteral("_C tag invalid")}));
}

// The loader indexes the children by tag; the line still goes to the first child that has its
// tag, alternatives and long tags included.
TEST(GrammarWalk, FirstChildWithTheTagTakesTheLine)
{
    // NOTE and SOUR each occur twice, first together in the brackets with 11 and later alone with
    // 12 and 14. An index in which later entries replaced earlier ones would give those later
    // codes.
    const GrammarParseResult r = Parse("0 INDI {700}\n"
                                       "  1 [NOTE SOUR] {11}\n"
                                       "  1 NOTE {12}\n"
                                       "  1 _LONGER_THAN_EIGHT {13}\n"
                                       "  1 SOUR {14}\n"
                                       "  1 [ZZZ _ANOTHER_LONG_ONE] {15}\n");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // The last tag, NOT, is the beginning of NOTE and must not match it, and the long tags have to
    // be found by their full length in either case.
    ScriptedWalk walk({{0, "INDI"}, {1, "note"}, {1, "SOUR"}, {1, "_longer_than_eight"},
                       {1, "_ANOTHER_LONG_ONE"}, {1, "zzz"}, {1, "NOT"}});
    MatchNode(*r.root, walk);
    EXPECT_EQ(Joined(walk.processed), "GRAMMAR 0, INDI 700, note 11, SOUR 11, "
                                      "_longer_than_eight 13, _ANOTHER_LONG_ONE 15, zzz 15");
    EXPECT_EQ(walk.errors, QStringList {QStringLiteral("NOT tag invalid")});
}

TEST(GrammarWalk, NodeThatDoesNotAcceptTheLineReadsNothing)
{
    ASSERT_TRUE(Shipped().ok());
    ScriptedWalk walk({{0, "INDI"}});
    walk.readNextLine(); // onto INDI
    // False tells the caller that the line is still waiting to be matched by another node, so
    // neither the position nor the processed list may have changed.
    EXPECT_FALSE(MatchNode(*At("FAM"), walk));
    EXPECT_EQ(walk.position(), 1u);
    EXPECT_TRUE(walk.processed.empty());
}

// ---------------------------------------------------------------------------------------------
// Record counters

TEST(GrammarNextCode, HandsOutCodesFromItsStart)
{
    // take() returns the current code and then moves on, so after two calls the next code is 43
    // while the first stays 41; the number issued is the difference, 2.
    TNextCode counter(41);
    EXPECT_EQ(counter.nextCode(), 41);
    EXPECT_EQ(counter.firstCode(), 41);
    EXPECT_EQ(counter.issued(), 0);
    EXPECT_EQ(counter.take(), 41);
    EXPECT_EQ(counter.take(), 42);
    EXPECT_EQ(counter.nextCode(), 43);
    EXPECT_EQ(counter.firstCode(), 41);
    EXPECT_EQ(counter.issued(), 2);

    // At the top of the int range the counter stays where it is, as going further would overflow.
    // The same code is then handed out repeatedly, so codes are unique only below this limit.
    TNextCode last(INT_MAX);
    EXPECT_EQ(last.take(), INT_MAX);
    EXPECT_EQ(last.take(), INT_MAX);
}

} // namespace
