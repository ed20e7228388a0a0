// Import profiles: the list, loading and saving, and the Save as, Rename and Delete commands
// with their questions and refusals.
#include "settings/import_profiles.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Each test gets a new fixture and so an empty folder of its own, with one .ksp file for each
// profile. The presenter stands in for the message boxes: a test puts the replies into answers
// before a command and finds what was displayed in shown.
class ImportProfilesTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name + QStringLiteral(".ksp")); }
    // Puts exact bytes into the folder without going through the class under test. The assertion
    // leaves just this helper when it fails, so the calling test goes on and reports its own
    // failures too.
    void writeRaw(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that is missing or cannot be opened gives an empty array, the same as an empty file,
    // so compare the result with content that is known not to be empty.
    QByteArray readRaw(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString &name) const { return QFile::exists(path(name)); }
    // Differs from the defaults in three fields, enough to tell a loaded profile from one that
    // fell back to the defaults.
    ImportOptions changed() const
    {
        ImportOptions o = DefaultImportOptions(tables);
        o.BoxStyle = 2;
        o.TextWidth = 321;
        o.Templates[4] = QStringList {QStringLiteral("x")};
        return o;
    }
    // Checks that exactly one message was displayed and returns it. The static empty message gives
    // the reference something to point to when there was none, so the test fails on its checks
    // instead of crashing. Use the result before the next command, because it refers into
    // presenter.shown.
    const ShownMessage &onlyMessage() const
    {
        static const ShownMessage none;
        EXPECT_EQ(presenter.shown.size(), 1u);
        return presenter.shown.empty() ? none : presenter.shown.back();
    }

    QTemporaryDir dir;
    MessageTables tables;
    ScriptedPresenter presenter;
    // Must stay the last member: members are initialised in the order of their declaration, and
    // this one uses the folder, the presenter and the tables above it.
    ImportProfiles profiles {dir.path(), presenter, tables, QStringLiteral("support@example.org")};
};

// True when the folder's file system tells names apart by case.
bool CaseSensitiveFolder(const QString &folder)
{
    // Creates a file in mixed case and looks for it in lower case; finding it means that the file
    // system ignores case. If the probe cannot be created, the folder counts as case-sensitive.
    QFile probe(QDir(folder).filePath(QStringLiteral("CaseProbe.tmp")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    const bool sensitive = !QFile::exists(QDir(folder).filePath(QStringLiteral("caseprobe.tmp")));
    probe.remove();
    return sensitive;
}

} // namespace

TEST_F(ImportProfilesTest, ListHoldsTheProfileFilesSortedWithoutRegardToCase)
{
    for (const char *name : {"beta", "Alpha", "gamma", "alpha2"})
        writeRaw(QLatin1String(name), "[Prefs]\n");
    // Two entries that must stay out of the list: a file with another extension, and a folder that
    // has the right one.
    QFile other(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ksp")));

    EXPECT_EQ(profiles.List(),
              (QStringList {QStringLiteral("Alpha"), QStringLiteral("alpha2"),
                            QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_EQ(profiles.PathOf(QStringLiteral("beta")), path(QStringLiteral("beta")));

    // A folder that does not exist gives an empty list, not a failure.
    ImportProfiles missing(dir.filePath(QStringLiteral("nowhere")), presenter, tables);
    EXPECT_TRUE(missing.List().isEmpty());
}

TEST_F(ImportProfilesTest, SavedProfileLoadsBackAndAMissingOneGivesDefaults)
{
    const ImportOptions options = changed();
    ASSERT_TRUE(profiles.Save(QStringLiteral("Family"), options));
    ImportOptions loaded;
    EXPECT_TRUE(profiles.Load(QStringLiteral("Family"), loaded));
    EXPECT_EQ(loaded, options);

    // The variable still holds the options of the first profile here, so the next check shows that
    // a failed load overwrites them with the defaults.
    EXPECT_FALSE(profiles.Load(QStringLiteral("Nobody"), loaded));
    EXPECT_EQ(loaded, DefaultImportOptions(tables));
    // A name from outside the folder is never looked up.
    EXPECT_FALSE(profiles.Load(QStringLiteral("../Family"), loaded));
    // Load reports a failure through its return value alone and leaves it to the caller to tell
    // the user.
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(ImportProfilesTest, SaveAsWritesUnderTheTrimmedNameAndMarksItLoaded)
{
    QString loadedName = QStringLiteral("Before");
    EXPECT_TRUE(profiles.SaveAs(QStringLiteral("  Family  "), changed(), loadedName));
    EXPECT_EQ(loadedName, QStringLiteral("Family"));
    EXPECT_TRUE(presenter.shown.empty());
    ImportOptions loaded;
    ASSERT_TRUE(profiles.Load(QStringLiteral("Family"), loaded));
    EXPECT_EQ(loaded, changed());
}

TEST_F(ImportProfilesTest, SaveAsWithoutANameIsRefused)
{
    QString loadedName = QStringLiteral("Before");
    // The name is trimmed before it is checked, so blanks alone count as no name.
    EXPECT_FALSE(profiles.SaveAs(QStringLiteral("   "), changed(), loadedName));
    const ShownMessage &m = onlyMessage();
    EXPECT_EQ(m.text, QStringLiteral("Profile name required."));
    EXPECT_EQ(m.why, QStringLiteral("You must enter a profile name."));
    EXPECT_EQ(m.what, QStringLiteral("Enter a profile name."));
    EXPECT_EQ(m.kind, MsgWarning);
    // A refused command must leave the loaded name as it was, since the caller goes on using it.
    EXPECT_EQ(loadedName, QStringLiteral("Before"));
    EXPECT_TRUE(profiles.List().isEmpty());
}

TEST_F(ImportProfilesTest, SaveAsWithAForbiddenCharacterIsRefused)
{
    // The dot is refused as well as the characters that are special in paths. The last name tests
    // the order of steps: its leading blank is trimmed first and the rest is then refused for the
    // dot, so the message quotes it without the blank.
    for (const char *name :
         {"a\\b", "a/b", "a:b", "a.b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", " .hidden"}) {
        SCOPED_TRACE(name);
        // onlyMessage expects a single message, so those of the previous round have to go first.
        presenter.shown.clear();
        QString loadedName;
        EXPECT_FALSE(profiles.SaveAs(QLatin1String(name), changed(), loadedName));
        const ShownMessage &m = onlyMessage();
        EXPECT_EQ(m.text,
                  QLatin1Char('"') + QLatin1String(name).trimmed()
                      + QStringLiteral("\" is not a valid profile name."));
        EXPECT_TRUE(m.why.startsWith(QStringLiteral("Profile names must not contain")));
        EXPECT_EQ(m.kind, MsgWarning);
        EXPECT_TRUE(loadedName.isEmpty());
    }
    // Looks at the whole folder, not just at the profile list, so a file created under a cut or
    // altered name would be found too.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(ImportProfiles::IsValidName(QStringLiteral("Smith-Jones (1850) #2")));
}

TEST_F(ImportProfilesTest, SaveAsOverAnExistingProfileAsksFirst)
{
    writeRaw(QStringLiteral("Family"), "[Prefs]\nTextWidth=1\n");
    const QByteArray before = readRaw(QStringLiteral("Family"));

    QString loadedName = QStringLiteral("Other");
    // With the answer No the bytes of the old file and the loaded name both have to stay, and the
    // command returns false.
    presenter.answers = {ResultNo};
    EXPECT_FALSE(profiles.SaveAs(QStringLiteral("Family"), changed(), loadedName));
    const ShownMessage &m = onlyMessage();
    EXPECT_EQ(m.text,
              QStringLiteral("File \"%1\" already exists. Do you want to overwrite it?")
                  .arg(QDir::toNativeSeparators(path(QStringLiteral("Family")))));
    EXPECT_EQ(m.buttons, BtnYes | BtnNo);
    EXPECT_EQ(m.kind, MsgConfirm);
    EXPECT_EQ(readRaw(QStringLiteral("Family")), before);
    EXPECT_EQ(loadedName, QStringLiteral("Other"));

    // The first question is still in presenter.shown, so onlyMessage would no longer fit from here
    // on, and the reference m should not be used again.
    presenter.answers = {ResultYes};
    EXPECT_TRUE(profiles.SaveAs(QStringLiteral("Family"), changed(), loadedName));
    EXPECT_EQ(loadedName, QStringLiteral("Family"));
    ImportOptions loaded;
    ASSERT_TRUE(profiles.Load(QStringLiteral("Family"), loaded));
    EXPECT_EQ(loaded, changed());
}

TEST_F(ImportProfilesTest, SaveAsInAnotherCaseAsksExactlyWhenTheFileSystemSeesTheFile)
{
    writeRaw(QStringLiteral("Family"), "[Prefs]\n");
    const bool sensitive = CaseSensitiveFolder(dir.path());
    QString loadedName;
    // The answer is there for both kinds of file system but is needed just where case is ignored.
    // There "family" is the existing file, so one question comes and one profile remains;
    // otherwise a second file is written without a question.
    presenter.answers = {ResultYes};
    EXPECT_TRUE(profiles.SaveAs(QStringLiteral("family"), changed(), loadedName));
    EXPECT_EQ(presenter.shown.size(), sensitive ? 0u : 1u);
    EXPECT_EQ(loadedName, QStringLiteral("family"));
    EXPECT_EQ(profiles.List().size(), sensitive ? 2 : 1);
}

TEST_F(ImportProfilesTest, RenameToTheSameNameInCapitalsIsRefused)
{
    writeRaw(QStringLiteral("Family"), "[Prefs]\n");
    QString loadedName = QStringLiteral("Family");
    // The names are compared after trimming and without regard to case, so " FAMILY " equals
    // "Family" even on a file system that tells them apart. A rename therefore cannot change just
    // the case of a name.
    EXPECT_FALSE(profiles.Rename(QStringLiteral("Family"), QStringLiteral(" FAMILY "), loadedName));
    const ShownMessage &m = onlyMessage();
    EXPECT_EQ(m.text, QStringLiteral("This profile name is the same as the old one."));
    EXPECT_EQ(m.what, QStringLiteral("Choose a different profile name."));
    EXPECT_EQ(profiles.List(), QStringList {QStringLiteral("Family")});
    EXPECT_EQ(loadedName, QStringLiteral("Family"));
}

TEST_F(ImportProfilesTest, RenameChecksTheNewNameFirst)
{
    writeRaw(QStringLiteral("Family"), "[Prefs]\n");
    QString loadedName;
    // An empty name and one with a dot get the same refusals as in SaveAs, and the file is not
    // touched.
    EXPECT_FALSE(profiles.Rename(QStringLiteral("Family"), QString(), loadedName));
    EXPECT_FALSE(profiles.Rename(QStringLiteral("Family"), QStringLiteral("Fam.ily"), loadedName));
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].text, QStringLiteral("Profile name required."));
    EXPECT_EQ(presenter.shown[1].text, QStringLiteral("\"Fam.ily\" is not a valid profile name."));
    EXPECT_EQ(profiles.List(), QStringList {QStringLiteral("Family")});
}

TEST_F(ImportProfilesTest, RenameOfAVanishedProfileIsReported)
{
    QString loadedName = QStringLiteral("Gone");
    EXPECT_FALSE(profiles.Rename(QStringLiteral("Gone"), QStringLiteral("New"), loadedName));
    const ShownMessage &m = onlyMessage();
    EXPECT_EQ(m.text,
              QStringLiteral("The file %1 does not exist.")
                  .arg(QDir::toNativeSeparators(path(QStringLiteral("New")))));
    EXPECT_EQ(m.why,
              QStringLiteral("This error is almost impossible. Something very strange must have "
                             "happened."));
    // The address in the advice is the one that the fixture passed to the constructor.
    EXPECT_TRUE(m.what.contains(QStringLiteral("support@example.org")));
    EXPECT_EQ(m.kind, MsgError);
    EXPECT_FALSE(exists(QStringLiteral("New")));
    EXPECT_EQ(loadedName, QStringLiteral("Gone"));
}

TEST_F(ImportProfilesTest, RenameMovesTheFileAndTheLoadedNameFollows)
{
    writeRaw(QStringLiteral("Family"), "[Prefs]\nTextWidth=7\n");
    // Kept for a byte comparison, since a rename moves the file as it is and does not read and
    // rewrite the options.
    const QByteArray content = readRaw(QStringLiteral("Family"));
    writeRaw(QStringLiteral("Other"), "[Prefs]\n");

    QString loadedName = QStringLiteral("Family");
    EXPECT_TRUE(profiles.Rename(QStringLiteral("Family"), QStringLiteral(" Smith "), loadedName));
    EXPECT_EQ(loadedName, QStringLiteral("Smith"));
    EXPECT_FALSE(exists(QStringLiteral("Family")));
    EXPECT_EQ(readRaw(QStringLiteral("Smith")), content);

    // Renaming a profile that is not the loaded one leaves the loaded name alone.
    EXPECT_TRUE(profiles.Rename(QStringLiteral("Other"), QStringLiteral("Jones"), loadedName));
    EXPECT_EQ(loadedName, QStringLiteral("Smith"));
    EXPECT_EQ(profiles.List(), (QStringList {QStringLiteral("Jones"), QStringLiteral("Smith")}));
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(ImportProfilesTest, RenameReplacesAnExistingTargetWithoutAsking)
{
    // The two widths tell the files apart, so the checks can show that the renamed profile took
    // the place of the target. SaveAs asks in the same situation; Rename does not.
    writeRaw(QStringLiteral("Family"), "[Prefs]\nTextWidth=7\n");
    writeRaw(QStringLiteral("Smith"), "[Prefs]\nTextWidth=8\n");
    const QByteArray content = readRaw(QStringLiteral("Family"));
    QString loadedName;
    EXPECT_TRUE(profiles.Rename(QStringLiteral("Family"), QStringLiteral("Smith"), loadedName));
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(readRaw(QStringLiteral("Smith")), content);
    EXPECT_EQ(profiles.List(), QStringList {QStringLiteral("Smith")});
}

TEST_F(ImportProfilesTest, RenameOverATargetThatCannotBeRemovedIsReported)
{
    writeRaw(QStringLiteral("Family"), "[Prefs]\n");
    // A folder in the target's place cannot be removed as a file, whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Smith.ksp/inside")));
    QString loadedName = QStringLiteral("Family");
    EXPECT_FALSE(profiles.Rename(QStringLiteral("Family"), QStringLiteral("Smith"), loadedName));
    const ShownMessage &m = onlyMessage();
    EXPECT_EQ(m.text,
              QStringLiteral("The file %1 already exists and could not be overwritten.")
                  .arg(QDir::toNativeSeparators(path(QStringLiteral("Smith")))));
    EXPECT_EQ(m.kind, MsgError);
    // After the failure the profile is still there under its old name, so nothing is lost and the
    // loaded name remains right.
    EXPECT_TRUE(exists(QStringLiteral("Family")));
    EXPECT_EQ(loadedName, QStringLiteral("Family"));
}

TEST_F(ImportProfilesTest, DeleteAsksAndOnlyYesDeletes)
{
    writeRaw(QStringLiteral("Family"), "[Prefs]\n");
    QString loadedName = QStringLiteral("Family");

    presenter.answers = {ResultNo};
    EXPECT_FALSE(profiles.Delete(QStringLiteral("Family"), loadedName));
    const ShownMessage &m = onlyMessage();
    EXPECT_EQ(m.text, QStringLiteral("Are you sure you want to delete the profile Family ?"));
    EXPECT_EQ(m.buttons, BtnYes | BtnNo);
    EXPECT_EQ(m.kind, MsgConfirm);
    EXPECT_TRUE(exists(QStringLiteral("Family")));
    EXPECT_EQ(loadedName, QStringLiteral("Family"));

    presenter.answers = {ResultYes};
    EXPECT_TRUE(profiles.Delete(QStringLiteral("Family"), loadedName));
    EXPECT_FALSE(exists(QStringLiteral("Family")));
    // The loaded name is emptied because it would otherwise refer to a file that is gone.
    EXPECT_TRUE(loadedName.isEmpty());
}

TEST_F(ImportProfilesTest, DeletingAnotherProfileKeepsTheLoadedName)
{
    writeRaw(QStringLiteral("Family"), "[Prefs]\n");
    writeRaw(QStringLiteral("Other"), "[Prefs]\n");
    QString loadedName = QStringLiteral("Family");
    presenter.answers = {ResultYes};
    // The loaded name is emptied just when it is the deleted profile; here another one goes, so it
    // stays.
    EXPECT_TRUE(profiles.Delete(QStringLiteral("Other"), loadedName));
    EXPECT_EQ(loadedName, QStringLiteral("Family"));
    EXPECT_EQ(profiles.List(), QStringList {QStringLiteral("Family")});
}
