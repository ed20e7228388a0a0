// Profile files and the commands on them. Whether a profile file exists is always asked of the
// file system, so on a case-sensitive one "Family.ksp" and "family.ksp" are two profiles; only
// the rename check for an unchanged name ignores case, so that a rename never differs from the
// old name by case alone.
#include "import_profiles.h"
#include "base/private_files.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kinsheet {

namespace {

const QString kExtension = QStringLiteral(".ksp");

constexpr int kMsgSameName = 47;
constexpr int kMsgNotOverwritten = 48;
constexpr int kMsgVanished = 49;
constexpr int kMsgConfirmDelete = 50;
constexpr int kMsgConfirmOverwrite = 51;
constexpr int kMsgInvalidName = 55;
constexpr int kMsgNameRequired = 56;

// The loaded name refers to the same file as a profile name when the file system would say so.
Qt::CaseSensitivity fileNameCase()
{
#if defined(Q_OS_WIN)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

bool sameProfile(const QString &a, const QString &b)
{
    return a.compare(b, fileNameCase()) == 0;
}

bool fileThere(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

ImportProfiles::ImportProfiles(const QString &folder, MessagePresenter &presenter,
                               const MessageTables &tables, const QString &supportContact)
    : m_folder(folder)
    , m_presenter(presenter)
    , m_tables(tables)
    , m_supportContact(supportContact)
{
}

QStringList ImportProfiles::List() const
{
    QDir::Filters filters = QDir::Files;
    if (fileNameCase() == Qt::CaseSensitive)
        filters |= QDir::CaseSensitive; // "X.KSP" would not be found again by PathOf("X")
    const QStringList files = QDir(m_folder).entryList({QLatin1Char('*') + kExtension}, filters);
    QStringList names;
    for (const QString &file : files) {
        const QString name = file.chopped(kExtension.size());
        if (!name.isEmpty())
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString ImportProfiles::PathOf(const QString &name) const
{
    return QDir(m_folder).filePath(name + kExtension);
}

bool ImportProfiles::staysInFolder(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool ImportProfiles::IsValidName(const QString &name)
{
    static const QString kInvalid = QStringLiteral("\\/:.*?\"<>|");
    if (name.isEmpty())
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return kInvalid.contains(c); });
}

bool ImportProfiles::Load(const QString &name, ImportOptions &out) const
{
    if (!staysInFolder(name)) {
        out = DefaultImportOptions(m_tables);
        return false;
    }
    return ReadImportOptionsFile(PathOf(name), m_tables, out);
}

bool ImportProfiles::Save(const QString &name, const ImportOptions &options) const
{
    if (!staysInFolder(name) || !MakePrivateFolder(m_folder))
        return false;
    return WriteImportOptionsFile(PathOf(name), options);
}

QString ImportProfiles::checkedName(const QString &name) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        ShowMessageSlot(m_presenter, m_tables, kMsgNameRequired, {}, {}, BtnOk, MsgWarning);
        return {};
    }
    if (!IsValidName(trimmed)) {
        ShowMessageSlot(m_presenter, m_tables, kMsgInvalidName, {trimmed}, {}, BtnOk, MsgWarning);
        return {};
    }
    return trimmed;
}

bool ImportProfiles::SaveAs(const QString &name, const ImportOptions &options,
                            QString &loadedName) const
{
    const QString newName = checkedName(name);
    if (newName.isEmpty())
        return false;
    const QString path = PathOf(newName);
    // On a case-insensitive file system a profile named in another case is found here too.
    if (fileThere(path)
        && ShowMessageSlot(m_presenter, m_tables, kMsgConfirmOverwrite,
                           {QDir::toNativeSeparators(path)}, {}, BtnYes | BtnNo, MsgConfirm)
            != ResultYes)
        return false;
    if (!Save(newName, options))
        return false;
    loadedName = newName;
    return true;
}

bool ImportProfiles::Rename(const QString &oldName, const QString &newName,
                            QString &loadedName) const
{
    const QString name = checkedName(newName);
    if (name.isEmpty())
        return false;
    // Ignoring case here whatever the file system: a new name differing only by case would be
    // the same file on some systems and a second profile on others.
    if (name.compare(oldName, Qt::CaseInsensitive) == 0) {
        ShowMessageSlot(m_presenter, m_tables, kMsgSameName, {}, {}, BtnOk, MsgWarning);
        return false;
    }
    const QString oldPath = PathOf(oldName);
    const QString newPath = PathOf(name);
    if (!staysInFolder(oldName) || !QFileInfo(oldPath).isFile()) {
        QString advice = m_tables.MsgDo(kMsgVanished);
        if (advice.contains(QLatin1String("%s")))
            advice = FormatMessage(advice, {m_supportContact});
        else if (!m_supportContact.isEmpty())
            advice += QStringLiteral("\r\n") + m_supportContact;
        m_presenter.ShowHelpMessage(
            FormatMessage(m_tables.MsgText(kMsgVanished), {QDir::toNativeSeparators(newPath)}),
            m_tables.MsgWhy(kMsgVanished), advice, 0, BtnOk, MsgError);
        return false;
    }
    if (fileThere(newPath) && !QFile::remove(newPath)) {
        ShowMessageSlot(m_presenter, m_tables, kMsgNotOverwritten,
                        {QDir::toNativeSeparators(newPath)}, {}, BtnOk, MsgError);
        return false;
    }
    if (!QFile::rename(oldPath, newPath))
        return false;
    if (sameProfile(loadedName, oldName))
        loadedName = name;
    return true;
}

bool ImportProfiles::Delete(const QString &name, QString &loadedName) const
{
    if (!staysInFolder(name))
        return false;
    if (ShowMessageSlot(m_presenter, m_tables, kMsgConfirmDelete, {name}, {}, BtnYes | BtnNo,
                        MsgConfirm)
        != ResultYes)
        return false;
    const QString path = PathOf(name);
    // A file that went away meanwhile is as deleted as one removed here.
    if (!QFile::remove(path) && fileThere(path))
        return false;
    if (sameProfile(loadedName, name))
        loadedName.clear();
    return true;
}

} // namespace kinsheet
