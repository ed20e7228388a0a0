// An INI file held in memory: sections and keys in file order, looked up without regard to case,
// unknown keys and comment lines kept as they are, written back atomically.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace kinsheet {

class IniFile
{
public:
    // Files larger than this are not read (an options file is a few kilobytes); such a file is
    // also never written over, so nothing the user had is lost.
    static constexpr qint64 MaxFileSize = qint64(64) << 20;

    IniFile() = default;
    explicit IniFile(const QString &path) { load(path); }

    // Reads the whole file; a missing file gives an empty object. UTF-8 is read as such; bytes
    // that are not valid UTF-8 are taken as Windows-1252, the encoding of older files.
    bool load(const QString &path);
    void parse(QByteArrayView bytes);
    // Writes to a temporary file beside the target and renames it over the target.
    bool save(const QString &path, QString *error = nullptr) const;
    bool save(QString *error = nullptr) const { return save(m_path, error); }
    QByteArray serialize() const;

    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    // True when the file existed but could not be read (too large, unreadable): saving over it
    // is refused.
    bool unreadable() const { return !m_unreadablePath.isEmpty(); }

    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    // The value, or def when the key is missing.
    QString value(const QString &section, const QString &key, const QString &def = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);
    // Section names and the keys of a section, in file order.
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    // The raw lines of a section (key=value and any other lines) in file order.
    QStringList lines(const QString &section) const;
    // Replaces a section's content with raw lines.
    void setLines(const QString &section, const QStringList &lines);

private:
    struct Entry
    {
        QString key; // empty for a line that is not key=value
        QString value; // the value, or the whole line for other lines
        bool removed = false;
    };
    struct Section
    {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, size_t> index; // lower-case key -> first entry
        bool removed = false;
    };

    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    Section &section(const QString &name);
    static QString fold(const QString &s) { return s.toLower(); }

    QString m_path;
    QString m_unreadablePath; // a file that exists but was not read: never written over
    std::vector<Section> m_sections;
    QHash<QString, size_t> m_sectionIndex;
};

} // namespace kinsheet
