// The GEDCOM grammar: the node tree read from the grammar file "GED55.GMR", and the walk that
// matches the lines of a GEDCOM file against it and hands each accepted line to the import.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kinsheet {

class MessagePresenter;
class MessageTables;

// The limits a grammar file must keep; a file beyond them is damaged and fails to load.
namespace gmrlimit {
constexpr qint64 kMaxFileSize = 1024 * 1024;
constexpr int kMaxLineLength = 512;
constexpr int kMaxLevel = 99;
constexpr int kMaxNodes = 50000;
constexpr int kMaxAlternatives = 64;
constexpr int kMaxTagLength = 31;
} // namespace gmrlimit

constexpr const char *kGrammarFileName = "GED55.GMR";
constexpr const char *kGrammarRootTag = "GRAMMAR";
constexpr int kNoSuppression = 1000; // the suppression level that reports every unknown tag

// One grammar line: the tag, or the alternative tags, accepted at a level, and the action code
// that tells the import what to do with a matching GEDCOM line. A node owns the lines of the
// next level below it.
class TGmrNode
{
public:
    int level = -1;
    QStringList tags; // upper case
    QString pointerType; // the record type an identifier on the line designates; empty if none
    bool hasXref = false; // a record line, carrying its own cross-reference identifier
    quint16 action = 0; // 0: no action
    std::vector<std::unique_ptr<TGmrNode>> children;

    // Whether a GEDCOM tag is one of this node's tags, compared without regard to case.
    bool accepts(QStringView tag) const;
    bool accepts(QLatin1StringView tag) const;
    // The first child that accepts the tag, as the walk would choose it; null when none does.
    const TGmrNode *findChild(QStringView tag) const;
    // The node reached from this one by one tag per level; null when a step is missing.
    const TGmrNode *findPath(std::initializer_list<QStringView> path) const;
    const TGmrNode *findPath(const QStringList &path) const;

    // The first child that accepts an ASCII tag of up to eight characters, found in the index
    // IndexChildren made, or by trying each child in turn when there is no index (or the tag is
    // another kind); null when none does.
    const TGmrNode *childFor(QByteArrayView tag) const;
    // Indexes the children of this node and of every node below it by tag. The loader does
    // this once the tree is complete; a tree changed afterwards must be indexed again.
    void IndexChildren();

    bool isRecord() const { return hasXref; }
    bool isPointer() const { return !hasXref && !pointerType.isEmpty(); }
    // This node and every node below it.
    int nodeCount() const;

private:
    // Each ASCII tag of the children in upper case, packed into a number, with the place of the
    // first child that has it; sorted by tag.
    std::vector<std::pair<quint64, quint32>> m_childIndex;
};

// A record counter: the next code to hand out and the first one handed out, both starting at
// the same value.
class TNextCode
{
public:
    explicit TNextCode(int start = 1)
        : m_next(start)
        , m_first(start)
    {
    }

    int nextCode() const { return m_next; }
    int firstCode() const { return m_first; }
    // The next code; the counter advances, and stays at the largest code once it is reached.
    int take();
    // How many codes have been handed out.
    int issued() const { return m_next - m_first; }

private:
    int m_next;
    int m_first;
};

struct GrammarParseResult
{
    std::unique_ptr<TGmrNode> root; // null on failure
    QString signature;
    QString error; // the technical reason, with the line number; empty on success
    bool ok() const { return root != nullptr; }
};

// Builds the node tree from the text of a grammar file. Never throws; a malformed text gives a
// result without a root and with the reason.
GrammarParseResult ParseGrammar(const QByteArray &text);
// Reads and parses a grammar file, refusing one larger than the size limit.
GrammarParseResult ReadGrammarFile(const QString &path);

// The grammar of one program run: loaded once at the first import, kept for later imports and
// discarded after a failure so that the next import tries again.
class GedcomGrammar
{
public:
    explicit GedcomGrammar(QString grammarPath);

    // The grammar file in the program folder.
    static QString GrammarPathIn(const QString &programFolder);

    const QString &grammarPath() const { return m_path; }
    bool isLoaded() const { return m_root != nullptr; }
    bool hasError() const { return m_error; }
    const QString &errorDetail() const { return m_errorDetail; }
    const QString &signature() const { return m_signature; }
    // The root (level -1, tag GRAMMAR); null while the grammar is not loaded.
    const TGmrNode *root() const { return m_root.get(); }

    // Builds the tree when it is not loaded yet; on any failure sets the error flag and keeps
    // no tree. Returns whether a tree is loaded.
    bool LoadGrammar();
    // Frees the tree; the next load reads the file again.
    void FreeGrammar();
    // The grammar's part of starting an import: loads the grammar if needed; on an error frees
    // it, so that the next import loads again, shows the grammar error and returns false.
    bool PrepareForImport(MessagePresenter &presenter, const MessageTables &tables);

private:
    QString m_path;
    std::unique_ptr<TGmrNode> m_root;
    QString m_signature;
    QString m_errorDetail;
    bool m_error = false;
};

// Shows the grammar error box with the grammar file's full path.
void ReportGrammarError(MessagePresenter &presenter, const MessageTables &tables,
                        const QString &grammarPath);

// What the walk needs from the import: the reader's current line (its level and tag) and end
// flag, the per-line processor, the error log and the suppression level of the import state.
// The walk starts on a pseudo-line of level -1 with the tag GRAMMAR, which the root accepts.
class GrammarWalkHost
{
public:
    virtual ~GrammarWalkHost() = default;
    virtual int currentLevel() const = 0;
    virtual QByteArrayView currentTag() const = 0;
    // Reads the next line; after the last one the end flag is set.
    virtual void readNextLine() = 0;
    virtual bool atEnd() const = 0;
    // Called for every accepted line, while it is the current line, with the node that
    // accepted it.
    virtual void processLine(const TGmrNode &node) = 0;
    virtual void logError(const QString &text) = 0;
    virtual int suppressionLevel() const = 0;
    virtual void setSuppressionLevel(int level) = 0;
};

// The error-log text for a line whose tag no node accepts.
QString TagInvalidMessage(QByteArrayView tag);

// Matches a node against the host's current line: on acceptance hands the line to the
// processor, reads on and matches the node's children against the lines of the next level,
// reporting and skipping those that no child accepts. Returns whether the node accepted the
// line.
bool MatchNode(const TGmrNode &node, GrammarWalkHost &host);

} // namespace kinsheet
