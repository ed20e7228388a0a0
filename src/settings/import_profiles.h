// The import profiles: named sets of import options, one ".ksp" file each in the data folder,
// and the commands that save, rename and delete them with their messages.
#pragma once

#include "import_options.h"

#include <QString>
#include <QStringList>

namespace kinsheet {

class MessagePresenter;
class MessageTables;

class ImportProfiles
{
public:
    // supportContact is who the user is told to contact when something impossible happened.
    ImportProfiles(const QString &folder, MessagePresenter &presenter, const MessageTables &tables,
                   const QString &supportContact = QStringLiteral("the Kinsheet support forum"));

    // The profile names, sorted without regard to case.
    QStringList List() const;
    QString PathOf(const QString &name) const;

    // A missing profile reads as all defaults and gives false.
    bool Load(const QString &name, ImportOptions &out) const;
    // Writes into an existing or new profile without asking; write errors are not reported.
    bool Save(const QString &name, const ImportOptions &options) const;
    // The commands of the profile page. Each checks the name it is given, asks or refuses with a
    // message, and on success keeps loadedName (the profile shown as loaded) in step.
    bool SaveAs(const QString &name, const ImportOptions &options, QString &loadedName) const;
    bool Rename(const QString &oldName, const QString &newName, QString &loadedName) const;
    bool Delete(const QString &name, QString &loadedName) const;

    // A name (already trimmed) that is not empty and holds none of \ / : . * ? " < > |
    static bool IsValidName(const QString &name);

private:
    // Shows the refusal for an empty or invalid new name; returns the trimmed name, or an empty
    // one when refused.
    QString checkedName(const QString &name) const;
    // A name that stays inside the folder: what List() gives, whatever its characters.
    static bool staysInFolder(const QString &name);

    QString m_folder;
    MessagePresenter &m_presenter;
    const MessageTables &m_tables;
    QString m_supportContact;
};

} // namespace kinsheet
