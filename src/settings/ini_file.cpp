// Parsing is one pass over the bytes with hashed lookups, so a file of a million keys or with an
// enormous line is read in time proportional to its size.
#include "ini_file.h"

#include "base/input_file.h"
#include "base/save_file.h"
#include "base/win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace kinsheet {

namespace {

// One byte sequence that is not UTF-8 switches the whole text to Windows-1252, so a file is never
// decoded half one way and half the other. A lone byte E9, "é" in Windows-1252, is enough.
QString decodeText(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error, rather than
    // being held back for a next chunk.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWin1252(bytes.data(), bytes.size());
}

} // namespace

bool IniFile::load(const QString &path)
{
    // The path is taken and the old content dropped before anything can fail, so after a missing
    // file the object is empty and save() without a path creates that file.
    m_path = path;
    m_sections.clear();
    m_sectionIndex.clear();
    m_unreadablePath.clear();
    if (!QFileInfo::exists(path))
        return false;
    QByteArray bytes;
    if (!ReadInputFile(path, MaxFileSize, bytes)) {
        // load() gives false for a missing file too; this path is what tells the two cases apart
        // and what makes save() refuse.
        m_unreadablePath = path;
        return false;
    }
    parse(bytes);
    return true;
}

// Builds the sections and their indexes from the text, replacing what was held. It leaves m_path
// and m_unreadablePath alone, so it also serves bytes that came from elsewhere.
void IniFile::parse(QByteArrayView bytes)
{
    m_sections.clear();
    m_sectionIndex.clear();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString text = decodeText(bytes);
    Section *current = nullptr;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(from, end - from);
        from = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // A heading seen before leads back to its first section, so the keys of both blocks
            // end up together. Adding a section may move the others in memory, but current is
            // replaced in the same step and so does not dangle.
            current = &section(trimmed.mid(1, trimmed.size() - 2).trimmed().toString());
            continue;
        }
        // "a=1\n" has size 4: the first pass ends at 3 and the second starts at 4 with an empty
        // line. Without this break each load and save would add a blank line.
        if (end == text.size() && line.isEmpty())
            break; // the end of the last line
        // Lines ahead of the first heading go into a section with an empty name, made only when
        // there are such lines.
        if (!current)
            current = &section(QString());
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const bool comment = trimmed.startsWith(QLatin1Char(';'));
        // Blank lines, comments and lines without a usable key are kept whole under an empty key,
        // which keeps them out of the index but in their place for serialize().
        if (eq <= 0 || comment || line.left(eq).trimmed().isEmpty()) {
            current->entries.push_back({QString(), line.toString()});
            continue;
        }
        // The split is at the first "=", so "a=b=c" gives the key "a" and the value "b=c".
        Entry e{line.left(eq).trimmed().toString(), line.mid(eq + 1).trimmed().toString()};
        const QString folded = fold(e.key);
        // For a repeated key the index stays on the first entry, which is the one value() returns;
        // later ones are still stored and written back.
        if (!current->index.contains(folded))
            current->index.insert(folded, current->entries.size());
        current->entries.push_back(std::move(e));
    }
}

// Writes what is not flagged as removed, with LF line ends and in UTF-8 whatever encoding was
// read.
QByteArray IniFile::serialize() const
{
    QString out;
    for (const Section &s : m_sections) {
        if (s.removed)
            continue;
        // An empty name needs no heading at the front. Further down "[]" is written, or its lines
        // would be read back as part of the section before.
        if (!s.name.isEmpty() || &s != &m_sections.front()) {
            out += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        }
        for (const Entry &e : s.entries) {
            if (e.removed)
                continue;
            if (e.key.isEmpty())
                out += e.value;
            else
                out += e.key + QLatin1Char('=') + e.value;
            out += QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

bool IniFile::save(const QString &path, QString *error) const
{
    // Only the path that failed to load is refused; saving the object under another path goes
    // ahead.
    if (!m_unreadablePath.isEmpty() && path == m_unreadablePath) {
        if (error)
            *error = QStringLiteral("The file %1 could not be read, so it is not overwritten.").arg(path);
        return false;
    }
    // Options and profiles name the user's family files and folders: the user's alone.
    return SaveFileBytes(path, serialize(), error, FileAccess::Private);
}

// The index holds positions, not pointers, because m_sections moves its elements when it grows.
// Removed sections are no longer in it and so are not found.
IniFile::Section *IniFile::findSection(const QString &name)
{
    auto it = m_sectionIndex.constFind(fold(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    auto it = m_sectionIndex.constFind(fold(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

// Finds the section or appends an empty one. The reference holds until the next section is added.
IniFile::Section &IniFile::section(const QString &name)
{
    if (Section *s = findSection(name))
        return *s;
    // The size before the push is the position of the new section, so the index is filled first.
    m_sectionIndex.insert(fold(name), m_sections.size());
    m_sections.push_back(Section{name, {}, {}, false});
    return m_sections.back();
}

bool IniFile::hasSection(const QString &name) const
{
    return findSection(name) != nullptr;
}

bool IniFile::hasKey(const QString &sectionName, const QString &key) const
{
    const Section *s = findSection(sectionName);
    return s && s->index.contains(fold(key));
}

// The default stands in for a missing section or key; a key that is present with nothing after "="
// gives an empty string.
QString IniFile::value(const QString &sectionName, const QString &key, const QString &def) const
{
    const Section *s = findSection(sectionName);
    if (!s)
        return def;
    auto it = s->index.constFind(fold(key));
    return it == s->index.constEnd() ? def : s->entries[*it].value;
}

// An existing key keeps its place and spelling and gets the new value in its first entry. A new
// key, or one removed earlier, is appended at the end of the section.
void IniFile::setValue(const QString &sectionName, const QString &key, const QString &value)
{
    Section &s = section(sectionName);
    const QString folded = fold(key);
    auto it = s.index.constFind(folded);
    if (it != s.index.constEnd()) {
        s.entries[*it].value = value;
        return;
    }
    s.index.insert(folded, s.entries.size());
    s.entries.push_back({key, value});
}

void IniFile::removeKey(const QString &sectionName, const QString &key)
{
    Section *s = findSection(sectionName);
    if (!s)
        return;
    const QString folded = fold(key);
    if (!s->index.remove(folded))
        return;
    // Every repeat is flagged, since a later one left in the file would become the value at the
    // next load. Flagging instead of erasing keeps the positions in the index right.
    for (Entry &e : s->entries) {
        if (!e.key.isEmpty() && fold(e.key) == folded)
            e.removed = true;
    }
}

void IniFile::removeSection(const QString &sectionName)
{
    auto it = m_sectionIndex.find(fold(sectionName));
    if (it == m_sectionIndex.end())
        return;
    // The section stays in the vector so that the other indexed positions hold. Setting a value in
    // it later starts a fresh section at the end.
    m_sections[*it].removed = true;
    m_sectionIndex.erase(it);
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections) {
        // The unnamed section at the front is left out, as it has no heading in the file.
        if (!s.removed && !(s.name.isEmpty() && &s == &m_sections.front()))
            out << s.name;
    }
    return out;
}

// A key that occurs twice in the section is listed twice.
QStringList IniFile::keys(const QString &sectionName) const
{
    QStringList out;
    if (const Section *s = findSection(sectionName)) {
        for (const Entry &e : s->entries) {
            if (!e.removed && !e.key.isEmpty())
                out << e.key;
        }
    }
    return out;
}

QStringList IniFile::lines(const QString &sectionName) const
{
    QStringList out;
    if (const Section *s = findSection(sectionName)) {
        for (const Entry &e : s->entries) {
            if (!e.removed)
                out << (e.key.isEmpty() ? e.value : e.key + QLatin1Char('=') + e.value);
        }
    }
    return out;
}

void IniFile::setLines(const QString &sectionName, const QStringList &newLines)
{
    Section &s = section(sectionName);
    // The section keeps its place in the file. Entries and index go together, because the index
    // refers to positions among the old entries.
    s.entries.clear();
    s.index.clear();
    for (const QString &line : newLines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            s.entries.push_back({QString(), line});
            continue;
        }
        // The key is trimmed for lookup, while the text after "=" is kept as given, blanks
        // included.
        Entry e{line.left(eq).trimmed(), line.mid(eq + 1)};
        const QString folded = fold(e.key);
        if (!s.index.contains(folded))
            s.index.insert(folded, s.entries.size());
        s.entries.push_back(std::move(e));
    }
}

} // namespace kinsheet
