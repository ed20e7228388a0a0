/*
 * Reads a file of translated window texts into an IniFile and answers lookups in it by window,
 * component or list. ReadLanguageFile checks the file and parses it into a LanguageFile, whose
 * methods turn a window and component into a section and key. Whatever the file does not hold
 * comes back as nullopt, so a caller can tell an absent text from an empty one.
 */
#include "language_file.h"

#include "base/message_tables.h"

#include <QFile>
#include <QFileInfo>

namespace kinsheet {

namespace {

// Language files are a few dozen kilobytes; anything far larger is not one.
constexpr qint64 kMaxLanguageFileSize = qint64(4) << 20;

} // namespace

// The list is built at the first call and shared by later ones, so the returned reference stays
// good.
const QStringList &LanguageFileWindows()
{
    static const QStringList windows {
        QStringLiteral("MainForm"),         QStringLiteral("AboutBox"),
        QStringLiteral("GedTreeForm"),      QStringLiteral("CustomiseForm"),
        QStringLiteral("UserPaperForm"),    QStringLiteral("ErrorHelpForm"),
        QStringLiteral("GedImportForm"),    QStringLiteral("GedStatsForm"),
        QStringLiteral("LanguageForm"),     QStringLiteral("LineStyleForm"),
        QStringLiteral("MagnifierForm"),    QStringLiteral("NavigatorForm"),
        QStringLiteral("NextGedForm"),      QStringLiteral("PageSetupForm"),
        QStringLiteral("PaletteForm"),      QStringLiteral("PrefsForm"),
        QStringLiteral("ConfirmForm"),      QStringLiteral("RootSelForm"),
        QStringLiteral("RulerForm"),        QStringLiteral("PDFForm"),
        QStringLiteral("ScaleForm"),        QStringLiteral("RotationForm"),
        QStringLiteral("UndoHistoryForm"),  QStringLiteral("SelectFolderForm"),
        QStringLiteral("PrepareForm"),      QStringLiteral("DBLinkForm"),
        QStringLiteral("UpdateTextForm"),   QStringLiteral("DBListForm"),
        QStringLiteral("FamilyPickerForm"), QStringLiteral("PersonPickerForm"),
        QStringLiteral("LinkedDBForm"),
    };
    return windows;
}

const QStringList &LanguageFileLists()
{
    static const QStringList lists {QStringLiteral("DataTypeList"), QStringLiteral("PageModeList"),
                                    QStringLiteral("FontModeList")};
    return lists;
}

// The key is asked for first because IniFile::value() gives an empty string for a missing key as
// well as for "key=".
std::optional<QString> LanguageFile::value(const QString &section, const QString &key) const
{
    if (!m_ini.hasKey(section, key))
        return std::nullopt;
    return m_ini.value(section, key);
}

std::optional<QString> LanguageFile::FormCaption(const QString &window) const
{
    return value(window, QStringLiteral("Form_Caption"));
}

std::optional<QString> LanguageFile::Caption(const QString &window, const QString &component) const
{
    return value(window, component);
}

// Hints have a section of their own beside the captions: those of "PrefsForm" are under
// "PrefsForm_hints", with the same component names as keys.
std::optional<QString> LanguageFile::Hint(const QString &window, const QString &component) const
{
    return value(window + QStringLiteral("_hints"), component);
}

std::optional<QStringList> LanguageFile::Items(const QString &list) const
{
    // A list without a section gives nullopt, one whose section holds no items an empty list.
    if (!m_ini.hasSection(list))
        return std::nullopt;
    QStringList items;
    // Items come in file order, and their keys are dropped: "1=Text" gives "Text", while "10=Text"
    // is passed over because its second character is not "=".
    for (const QString &line : m_ini.lines(list)) {
        // "k=text": a one-character key, then the text; other lines are no items.
        if (line.size() >= 2 && line.at(1) == QLatin1Char('=') && !line.at(0).isSpace())
            items << line.mid(2);
    }
    return items;
}

std::optional<LanguageFile> ReadLanguageFile(const QString &path)
{
    QFile file(path);
    // The size is checked before anything is read, so an oversized file costs no memory; exactly 4
    // MiB is still accepted.
    if (!file.exists() || file.size() > kMaxLanguageFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A file with NUL bytes is no text file (a wrong or broken file under the name): none of it
    // is taken, rather than captions made of its pieces.
    if (bytes.contains('\0'))
        return std::nullopt;
    // The bytes already checked are parsed directly instead of loading the path again, so the
    // content tested for NUL is the content used.
    IniFile ini;
    ini.parse(bytes);
    return LanguageFile(std::move(ini));
}

// Every code other than German, unknown ones included, leads to the English file.
QString LanguageFilePath(const ProgramFolders &folders, int code)
{
    return code == LangGerman ? folders.GermanLanguageFile : folders.EnglishLanguageFile;
}

} // namespace kinsheet
