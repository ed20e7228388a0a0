// Reading the grammar file into its node tree, and the walk that matches GEDCOM lines against
// the tree.
#include "gedcom/grammar.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>

namespace kinsheet {

namespace {

constexpr int kGrammarErrorSlot = 15;
constexpr const char *kSignatureTag = "SIGNATURE";

// The significant lines of a grammar text: each in upper case and trimmed, with comment lines
// (first non-blank character ";") and blank lines left out.
class GrammarLines
{
public:
    explicit GrammarLines(const QByteArray &text)
        : m_text(text)
    {
    }

    // Moves to the next significant line; false at the end of the text or when a line is too
    // long (then failed() is true).
    bool next()
    {
        while (m_pos < m_text.size()) {
            const QByteArray raw = takeRawLine();
            if (raw.size() > gmrlimit::kMaxLineLength) {
                m_failed = true;
                return false;
            }
            m_line = QString::fromLatin1(raw).toUpper().trimmed();
            if (!m_line.isEmpty() && !m_line.startsWith(QLatin1Char(';')))
                return true;
        }
        m_line.clear();
        return false;
    }

    const QString &current() const { return m_line; }
    int number() const { return m_number; }
    bool failed() const { return m_failed; }

private:
    // One line up to a line feed, a carriage return or both, which it leaves out.
    QByteArray takeRawLine()
    {
        qsizetype end = m_pos;
        while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r')
            ++end;
        const QByteArray raw = m_text.mid(m_pos, end - m_pos);
        if (end < m_text.size() && m_text[end] == '\r' && end + 1 < m_text.size()
            && m_text[end + 1] == '\n')
            ++end;
        m_pos = end + 1;
        ++m_number;
        return raw;
    }

    const QByteArray &m_text;
    qsizetype m_pos = 0;
    int m_number = 0;
    QString m_line;
    bool m_failed = false;
};

// The fields of one grammar line.
struct NodeLine
{
    int level = 0;
    QStringList tags;
    QString pointerType;
    bool hasXref = false;
    quint16 action = 0;
    QString signature; // the text after the word, for a signature line
};

bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool isTag(QStringView text)
{
    if (text.isEmpty() || text.size() > gmrlimit::kMaxTagLength)
        return false;
    for (const QChar c : text) {
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !digit && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

qsizetype firstBlank(QStringView text, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i].isSpace())
            return i;
    }
    return -1;
}

QStringList splitAtBlanks(QStringView text)
{
    QStringList words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i].isSpace();
        if (blank && start >= 0) {
            words.append(text.mid(start, i - start).toString());
            start = -1;
        } else if (!blank && start < 0) {
            start = i;
        }
    }
    return words;
}

QString firstToken(QStringView text)
{
    const qsizetype blank = firstBlank(text);
    return (blank < 0 ? text : text.left(blank)).toString();
}

// The level: the number before the first blank.
bool parseLevel(const QString &line, int &level, QString &error)
{
    const QString token = firstToken(line);
    if (!isDigits(token) || token.size() > 3) {
        error = QStringLiteral("level \"%1\" is not a number").arg(token.left(20));
        return false;
    }
    level = token.toInt();
    if (level > gmrlimit::kMaxLevel) {
        error = QStringLiteral("level %1 is above %2").arg(level).arg(gmrlimit::kMaxLevel);
        return false;
    }
    return true;
}

// The token after the level: a list of alternatives in brackets, a record line with its
// identifier in "@" characters before the tag, or the tag itself.
bool parseTags(QStringView rest, NodeLine &out, QString &error)
{
    if (rest.startsWith(QLatin1Char('['))) {
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        if (close < 0) {
            error = QStringLiteral("the list of alternatives has no \"]\"");
            return false;
        }
        out.tags = splitAtBlanks(rest.mid(1, close - 1));
        if (out.tags.isEmpty() || out.tags.size() > gmrlimit::kMaxAlternatives) {
            error = QStringLiteral("the list of alternatives holds %1 tags").arg(out.tags.size());
            return false;
        }
    } else if (rest.startsWith(QLatin1Char('@'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('@'), 1);
        if (close < 0) {
            error = QStringLiteral("the record identifier has no closing \"@\"");
            return false;
        }
        out.tags = QStringList {firstToken(rest.mid(close + 1).trimmed())};
        out.hasXref = true;
    } else {
        out.tags = QStringList {firstToken(rest)};
    }
    for (const QString &tag : std::as_const(out.tags)) {
        if (!isTag(tag)) {
            error = QStringLiteral("\"%1\" is not a tag").arg(tag.left(40));
            return false;
        }
    }
    return true;
}

// The record type after "XREF:", up to the next "@".
bool parsePointerType(const QString &line, NodeLine &out, QString &error)
{
    const qsizetype at = line.indexOf(QLatin1String("XREF:"));
    if (at < 0)
        return true;
    const qsizetype start = at + 5;
    const qsizetype end = line.indexOf(QLatin1Char('@'), start);
    if (end < 0) {
        error = QStringLiteral("the record type after XREF: has no closing \"@\"");
        return false;
    }
    out.pointerType = line.mid(start, end - start).trimmed();
    if (!isTag(out.pointerType)) {
        error = QStringLiteral("\"%1\" is not a record type").arg(out.pointerType.left(40));
        return false;
    }
    return true;
}

// The action code in braces.
bool parseAction(const QString &line, NodeLine &out, QString &error)
{
    const qsizetype open = line.indexOf(QLatin1Char('{'));
    if (open < 0)
        return true;
    const qsizetype close = line.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0) {
        error = QStringLiteral("the action code has no \"}\"");
        return false;
    }
    const QString code = line.mid(open + 1, close - open - 1).trimmed();
    const bool number = isDigits(code) && code.size() <= 5 && code.toInt() <= 0xFFFF;
    if (!number) {
        error = QStringLiteral("action code \"%1\" is not a number").arg(code.left(20));
        return false;
    }
    out.action = quint16(code.toInt());
    return true;
}

bool parseNodeLine(const QString &line, NodeLine &out, QString &error)
{
    if (!parseLevel(line, out.level, error))
        return false;
    const qsizetype blank = firstBlank(line);
    if (blank < 0) {
        error = QStringLiteral("the line has no tag");
        return false;
    }
    const QStringView rest = QStringView(line).mid(blank).trimmed();
    if (!parseTags(rest, out, error) || !parsePointerType(line, out, error)
        || !parseAction(line, out, error))
        return false;
    if (out.tags.first() == QLatin1String(kSignatureTag) && !out.hasXref)
        out.signature = rest.mid(qsizetype(qstrlen(kSignatureTag))).trimmed().toString();
    return true;
}

// Builds the tree: the lines from the first one that begins with "0" become the root's
// children, each line deeper than its predecessor a child of it.
class TreeBuilder
{
public:
    explicit TreeBuilder(const QByteArray &text)
        : m_lines(text)
    {
    }

    GrammarParseResult build()
    {
        auto root = std::make_unique<TGmrNode>();
        root->tags = QStringList {QLatin1String(kGrammarRootTag)};
        m_nodes = 1;
        bool haveLine = m_lines.next();
        while (haveLine && m_error.isEmpty()) {
            if (!m_lines.current().startsWith(QLatin1Char('0'))) {
                haveLine = m_lines.next();
                continue;
            }
            // A line that ends the level-0 siblings is looked at again.
            haveLine = parseSiblings(*root) >= 0;
        }
        if (m_error.isEmpty() && m_lines.failed())
            failTooLong();
        if (m_error.isEmpty() && root->children.empty())
            m_error = QStringLiteral("the grammar has no level 0 line");

        GrammarParseResult result;
        if (m_error.isEmpty()) {
            root->IndexChildren();
            result.root = std::move(root);
            result.signature = m_signature;
        } else {
            result.error = m_error;
        }
        return result;
    }

private:
    static constexpr int kEnd = -1;
    static constexpr int kFailed = -2;

    int fail(const QString &why)
    {
        m_error = QStringLiteral("line %1: %2").arg(m_lines.number()).arg(why);
        return kFailed;
    }

    int failTooLong()
    {
        return fail(
            QStringLiteral("the line is longer than %1 characters").arg(gmrlimit::kMaxLineLength));
    }

    // Parses the current line and its siblings as children of the parent. Returns the level of
    // the first line that belongs to neither, kEnd at the end of the text, kFailed on an error.
    int parseSiblings(TGmrNode &parent)
    {
        while (true) {
            NodeLine line;
            QString why;
            if (!parseNodeLine(m_lines.current(), line, why))
                return fail(why);
            if (++m_nodes > gmrlimit::kMaxNodes)
                return fail(QStringLiteral("more than %1 grammar lines").arg(gmrlimit::kMaxNodes));

            auto node = std::make_unique<TGmrNode>();
            node->level = line.level;
            node->tags = line.tags;
            node->pointerType = line.pointerType;
            node->hasXref = line.hasXref;
            node->action = line.action;
            TGmrNode *current = node.get();
            // A signature line makes no node: it and any lines below it are parsed and dropped.
            std::unique_ptr<TGmrNode> dropped;
            if (line.tags.first() == QLatin1String(kSignatureTag) && !line.hasXref) {
                m_signature = line.signature;
                dropped = std::move(node);
            } else {
                parent.children.push_back(std::move(node));
            }

            if (!m_lines.next())
                return m_lines.failed() ? failTooLong() : kEnd;
            int level = 0;
            if (!parseLevel(m_lines.current(), level, why))
                return fail(why);
            if (level > line.level) {
                level = parseSiblings(*current);
                if (level < 0)
                    return level;
            }
            if (level < line.level)
                return level;
        }
    }

    GrammarLines m_lines;
    int m_nodes = 0;
    QString m_signature;
    QString m_error;
};

} // namespace

bool TGmrNode::accepts(QStringView tag) const
{
    for (const QString &own : tags) {
        if (QStringView(own).compare(tag, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Called for every child tried on every line, so ASCII tags are compared here directly.
bool TGmrNode::accepts(QLatin1StringView tag) const
{
    const auto upper = [](char16_t c) { return c >= 'a' && c <= 'z' ? char16_t(c - 'a' + 'A') : c; };
    for (const QString &own : tags) {
        if (own.size() != tag.size())
            continue;
        const auto *o = reinterpret_cast<const char16_t *>(own.utf16());
        bool same = true, ascii = true;
        for (qsizetype i = 0; i < tag.size() && same; ++i) {
            const auto c = char16_t(uchar(tag[i].toLatin1()));
            ascii = c < 0x80 && o[i] < 0x80;
            same = ascii && upper(c) == upper(o[i]);
        }
        if (same || (!ascii && own.compare(tag, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

namespace {

// An ASCII tag of one to eight characters in upper case as a number; 0 for any other tag.
quint64 packedTag(QByteArrayView tag)
{
    if (tag.isEmpty() || tag.size() > 8)
        return 0;
    quint64 key = 0;
    for (const char ch : tag) {
        auto c = uchar(ch);
        if (c == 0 || c >= 0x80)
            return 0;
        if (c >= 'a' && c <= 'z')
            c = uchar(c - 'a' + 'A');
        key = (key << 8) | c;
    }
    return key;
}

} // namespace

void TGmrNode::IndexChildren()
{
    m_childIndex.clear();
    for (quint32 i = 0; i < children.size(); ++i) {
        children[i]->IndexChildren();
        for (const QString &own : children[i]->tags) {
            if (const quint64 key = packedTag(own.toLatin1()); key != 0 && own.size() <= 8)
                m_childIndex.emplace_back(key, i);
        }
    }
    // Sorted by tag and then by place, so that the first entry of a tag is its first child.
    std::sort(m_childIndex.begin(), m_childIndex.end());
}

const TGmrNode *TGmrNode::childFor(QByteArrayView tag) const
{
    const quint64 key = packedTag(tag);
    if (key == 0 || m_childIndex.empty()) {
        const QLatin1StringView text(tag.data(), tag.size());
        for (const auto &child : children) {
            if (child->accepts(text))
                return child.get();
        }
        return nullptr;
    }
    const auto at = std::lower_bound(m_childIndex.begin(), m_childIndex.end(), std::make_pair(key, quint32(0)));
    return at != m_childIndex.end() && at->first == key ? children[at->second].get() : nullptr;
}

const TGmrNode *TGmrNode::findChild(QStringView tag) const
{
    for (const auto &child : children) {
        if (child->accepts(tag))
            return child.get();
    }
    return nullptr;
}

const TGmrNode *TGmrNode::findPath(std::initializer_list<QStringView> path) const
{
    const TGmrNode *node = this;
    for (const QStringView tag : path) {
        node = node->findChild(tag);
        if (!node)
            return nullptr;
    }
    return node;
}

const TGmrNode *TGmrNode::findPath(const QStringList &path) const
{
    const TGmrNode *node = this;
    for (const QString &tag : path) {
        node = node->findChild(tag);
        if (!node)
            return nullptr;
    }
    return node;
}

int TGmrNode::nodeCount() const
{
    int count = 1;
    for (const auto &child : children)
        count += child->nodeCount();
    return count;
}

int TNextCode::take()
{
    const int code = m_next;
    if (m_next < INT_MAX)
        ++m_next;
    return code;
}

GrammarParseResult ParseGrammar(const QByteArray &text)
{
    if (text.size() > gmrlimit::kMaxFileSize) {
        GrammarParseResult result;
        result.error
            = QStringLiteral("the grammar is larger than %1 bytes").arg(gmrlimit::kMaxFileSize);
        return result;
    }
    return TreeBuilder(text).build();
}

GrammarParseResult ReadGrammarFile(const QString &path)
{
    GrammarParseResult result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("%1 is a folder").arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return result;
    }
    // Reading one byte past the limit tells a file that is too large even where the size is
    // not known in advance.
    const QByteArray text = file.read(gmrlimit::kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return result;
    }
    return ParseGrammar(text);
}

GedcomGrammar::GedcomGrammar(QString grammarPath)
    : m_path(std::move(grammarPath))
{
}

QString GedcomGrammar::GrammarPathIn(const QString &programFolder)
{
    return QDir(programFolder).filePath(QLatin1String(kGrammarFileName));
}

bool GedcomGrammar::LoadGrammar()
{
    if (m_root)
        return true;
    GrammarParseResult result = ReadGrammarFile(m_path);
    m_error = !result.ok();
    m_errorDetail = result.error;
    m_root = std::move(result.root);
    m_signature = result.signature;
    return !m_error;
}

void GedcomGrammar::FreeGrammar()
{
    m_root.reset();
    m_signature.clear();
}

bool GedcomGrammar::PrepareForImport(MessagePresenter &presenter, const MessageTables &tables)
{
    if (LoadGrammar())
        return true;
    qWarning().noquote() << "GEDCOM grammar:" << m_errorDetail;
    FreeGrammar();
    ReportGrammarError(presenter, tables,
                       QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath()));
    return false;
}

void ReportGrammarError(MessagePresenter &presenter, const MessageTables &tables,
                        const QString &grammarPath)
{
    ShowMessageSlot(presenter, tables, kGrammarErrorSlot, {}, {grammarPath}, BtnOk, MsgError);
}

QString TagInvalidMessage(QByteArrayView tag)
{
    return QString::fromLatin1(tag) + QLatin1String(" tag invalid");
}

bool MatchNode(const TGmrNode &node, GrammarWalkHost &host)
{
    const QByteArrayView tag = host.currentTag();
    if (!node.accepts(QLatin1StringView(tag.data(), tag.size())))
        return false;
    host.processLine(node);
    host.readNextLine();

    const int childLevel = node.level + 1;
    while (!host.atEnd() && host.currentLevel() == childLevel) {
        // The first child that accepts the tag takes the line.
        if (const TGmrNode *child = node.childFor(host.currentTag())) {
            MatchNode(*child, host);
            continue;
        }
        // No child knows the tag: report it unless it lies below the suppression level, then
        // skip it with everything below it.
        if (host.currentLevel() <= host.suppressionLevel()) {
            host.logError(TagInvalidMessage(host.currentTag()));
            host.setSuppressionLevel(kNoSuppression);
        }
        do {
            host.readNextLine();
        } while (!host.atEnd() && host.currentLevel() > childLevel);
    }
    return true;
}

} // namespace kinsheet
