// A small family whose names and places are Polish, Czech, Greek, Russian and Chinese, written
// as a GEDCOM file in the encodings such files come in.
#pragma once

#include "gedcom/gedcom_import.h"
#include "gedcom/grammar.h"
#include "gedcom/working_db.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringConverter>

namespace kinsheet::test {

// Person 1 and 2 are the parents of 3 and 4; 3 and 5 are a couple.
inline QString UnicodeFamilyGedcom()
{
    return QStringLiteral(
        "0 HEAD\n1 CHAR UTF-8\n"
        "0 @I1@ INDI\n1 NAME Grzegorz /Brzęczyszczykiewicz/\n1 SEX M\n1 BIRT\n2 DATE 1901\n"
        "2 PLAC Łódź\n1 FAMS @F1@\n"
        "0 @I2@ INDI\n1 NAME Ελένη /Παπαδοπούλου/\n1 SEX F\n1 BIRT\n2 PLAC Αθήνα\n1 FAMS @F1@\n"
        "0 @I3@ INDI\n1 NAME Antonín /Dvořák/\n1 SEX M\n1 BIRT\n2 DATE 1930\n2 PLAC Plzeň\n"
        "1 FAMC @F1@\n1 FAMS @F2@\n"
        "0 @I4@ INDI\n1 NAME Иван /Иванов/\n1 SEX M\n1 DEAT\n2 DATE зимой 1920\n2 PLAC Москва\n1 "
        "FAMC @F1@\n"
        "0 @I5@ INDI\n1 NAME 秀英 /王/\n1 SEX F\n1 BIRT\n2 PLAC 北京\n1 FAMS @F2@\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n1 MARR\n2 PLAC Łódź\n"
        "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I5@\n1 MARR\n2 PLAC 北京\n"
        "0 TRLR\n");
}

enum class GedcomBytes { Utf8, Utf8WithMark, Utf16LEWithMark, Utf16LE, Utf16BEWithMark };

inline QByteArray EncodeGedcom(const QString &text, GedcomBytes as)
{
    switch (as) {
    case GedcomBytes::Utf8:
        return text.toUtf8();
    case GedcomBytes::Utf8WithMark:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case GedcomBytes::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case GedcomBytes::Utf16LEWithMark:
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
            .encode(text);
    case GedcomBytes::Utf16BEWithMark:
        return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom)
            .encode(text);
    }
    return {};
}

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Writes the family as UTF-8 into folder and imports it into db (opened there); the file's path,
// empty when the import failed.
inline QString ImportUnicodeFamily(WorkingDatabase &db, const QString &folder)
{
    const QDir dir(folder);
    GedcomGrammar grammar(
        QDir(qEnvironmentVariable("KINSHEET_TEST_DATA") + QStringLiteral("/../../data"))
            .filePath(QStringLiteral("GED55.GMR")));
    const QString path = dir.filePath(QStringLiteral("unicode.ged"));
    if (!grammar.LoadGrammar() || !db.Open(dir.filePath(QStringLiteral("work")))
        || !WriteFile(path, EncodeGedcom(UnicodeFamilyGedcom(), GedcomBytes::Utf8)))
        return QString();
    GedcomImportContext ctx {db, grammar, DateSettings()};
    GedcomImportSettings settings;
    settings.Statistics = false;
    return RunGedcomImport(ctx, path, dir.filePath(QStringLiteral("GedErr.txt")), settings).Read
        ? path
        : QString();
}

} // namespace kinsheet::test
