// The INI object: order, case, unknown lines, atomic writes and hostile files.
#include "settings/ini_file.h"
#include "settings/ini_values.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kinsheet;

TEST(IniFile, KeepsOrderCommentsAndUnknownKeysThroughARoundTrip)
{
    // Holds what a plain key and value store would lose: a comment before the first section, a
    // blank line and a line without an equals sign.
    const QByteArray text = "; written by hand\n[Prefs]\nSplash=Y\nUnknown=keep me\n\n"
                            "[Other]\nA=1\nfree text line\n";
    IniFile ini;
    ini.parse(text);
    EXPECT_EQ(ini.value(QStringLiteral("prefs"), QStringLiteral("SPLASH")), QStringLiteral("Y"));
    ini.setValue(QStringLiteral("Prefs"), QStringLiteral("Splash"), QStringLiteral("N"));
    ini.setValue(QStringLiteral("Prefs"), QStringLiteral("New"), QStringLiteral("x"));
    ini.setValue(QStringLiteral("Added"), QStringLiteral("K"), QStringLiteral("v"));
    // A changed value stays in its place, and a new section goes to the end of the file. The new
    // key goes to the end of its section, after the blank line, because that line belongs to
    // [Prefs].
    EXPECT_EQ(ini.serialize(), QByteArray("; written by hand\n[Prefs]\nSplash=N\nUnknown=keep me\n\n"
                                          "New=x\n[Other]\nA=1\nfree text line\n[Added]\nK=v\n"));
    EXPECT_EQ(ini.sections(), (QStringList{"Prefs", "Other", "Added"}));
    EXPECT_EQ(ini.keys(QStringLiteral("Other")), QStringList{"A"});
}

TEST(IniFile, RemovesKeysAndSectionsAndTakesTheFirstOfDuplicates)
{
    IniFile ini;
    // Names are matched without regard to case, so k and K are duplicates. Reading takes the
    // first, but removing has to take out both, or the second would come to light with its old
    // value.
    ini.parse("[S]\nk=first\nK=second\nother=1\n[T]\nx=1\n");
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("first"));
    ini.removeKey(QStringLiteral("S"), QStringLiteral("K"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("S"), QStringLiteral("k")));
    ini.removeSection(QStringLiteral("t"));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("T")));
    EXPECT_EQ(ini.serialize(), QByteArray("[S]\nother=1\n"));
}

TEST(IniFile, ReadsWindows1252WhenTheBytesAreNotUtf8)
{
    IniFile ini;
    // The byte E4 followed by r is not valid UTF-8, so the text is read as Windows-1252. The
    // second text holds the same letter as the two bytes of its UTF-8 form. In both literals the r
    // also ends the hex escape; a letter from a to f there would become part of it.
    ini.parse("[Dates]\nMonth3=M\xe4rz\r\n");
    EXPECT_EQ(ini.value(QStringLiteral("Dates"), QStringLiteral("Month3")), QStringLiteral("M\u00e4rz"));
    ini.parse("[Dates]\nMonth3=M\xc3\xa4rz\n");
    EXPECT_EQ(ini.value(QStringLiteral("Dates"), QStringLiteral("Month3")), QStringLiteral("M\u00e4rz"));
}

TEST(IniFile, SavesAtomicallyAndNeverOverwritesAFileItCouldNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kinsheet.ini"));
    IniFile ini;
    ini.setValue(QStringLiteral("Prefs"), QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_TRUE(ini.save(path));
    IniFile back(path);
    EXPECT_EQ(back.value(QStringLiteral("Prefs"), QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_FALSE(back.unreadable());

    // A file too large to be an options file is left alone.
    QFile big(dir.filePath(QStringLiteral("big.ini")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Makes the file one byte too large without writing any content.
    big.resize(IniFile::MaxFileSize + 1);
    big.close();
    IniFile huge(big.fileName());
    EXPECT_TRUE(huge.unreadable());
    // Gives the object something to save, so the refusal comes from the failed read and not from a
    // lack of changes.
    huge.setValue(QStringLiteral("Prefs"), QStringLiteral("A"), QStringLiteral("1"));
    QString error;
    EXPECT_FALSE(huge.save(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(big.fileName()).size(), IniFile::MaxFileSize + 1);
}

TEST(IniFile, HostileFilesReadInBoundedTime)
{
    QByteArray many = "[S]\n";
    // A line takes at most 12 bytes, as in Key999999=v, so a million of them fit into the 20 MiB
    // without the array growing in the loop.
    many.reserve(20 << 20);
    for (int i = 0; i < 1000000; ++i)
        many += "Key" + QByteArray::number(i) + "=v\n";
    QByteArray longLine = "[S]\nk=" + QByteArray(30 << 20, 'x') + "\n";
    QByteArray binary(4096, '\0');
    // Because 37 is odd, the products run through all 256 byte values, including zero bytes and
    // line breaks, before they repeat.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 37);
    QElapsedTimer timer;
    timer.start();
    IniFile ini;
    ini.parse(many);
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("Key999999")), QStringLiteral("v"));
    // The count key holds the text v, which is no number, so the list is empty although a million
    // keys fit its prefix.
    EXPECT_EQ(ReadList(ini, QStringLiteral("S"), QStringLiteral("Key1"), QStringLiteral("Key")).size(), 0);
    ini.parse(longLine);
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("k")).size(), 30 << 20);
    // No value is checked after this; parsing the bytes just has to come to an end.
    ini.parse(binary);
    ini.parse("[S]\nNoOfFiles=2147483647\n");
    EXPECT_EQ(ReadList(ini, QStringLiteral("S"), QStringLiteral("NoOfFiles"), QStringLiteral("File")).size(),
              MaxListItems);
    // Generous: the point is that nothing is quadratic.
    EXPECT_LT(timer.elapsed(), 60000);
}

TEST(IniValues, EncodingsAndTheirDefaults)
{
    IniFile ini;
    ini.parse("[S]\nYes=Y\nLower=y\nNum=42\nBad=4x\nGood=10,20,30\nHigh=256,0,0\nShort=1,2\n"
              "[F]\nName=Times\nSize=12\nStyle=bold,ITALIC,wobbly\nScript=0\nColour=0,0,255\n"
              "[L]\nNormalLineStyle=3\nNormalLineWidth=2\nNormalLineColor=255,0,0\n");
    const QString s = QStringLiteral("S");
    EXPECT_TRUE(ReadBool(ini, s, QStringLiteral("Yes"), false));
    // Only a capital Y means true. A lower-case y is a stored value that means false, so the
    // default of true does not apply.
    EXPECT_FALSE(ReadBool(ini, s, QStringLiteral("Lower"), true));
    EXPECT_TRUE(ReadBool(ini, s, QStringLiteral("Missing"), true));
    EXPECT_EQ(ReadInt(ini, s, QStringLiteral("Num"), 0), 42);
    // A number with trailing text is rejected as a whole, so 4x gives the default 7 and not 4.
    EXPECT_EQ(ReadInt(ini, s, QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ReadColour(ini, s, QStringLiteral("Good"), 0), RgbColour(10, 20, 30));
    // A part above 255 or a missing part makes the whole colour fall back to the default; the
    // valid parts are not used.
    EXPECT_EQ(ReadColour(ini, s, QStringLiteral("High"), 0xC0C0C0), 0xC0C0C0u);
    EXPECT_EQ(ReadColour(ini, s, QStringLiteral("Short"), 5), 5u);
    EXPECT_EQ(ColourText(RgbColour(1, 2, 3)), QStringLiteral("1,2,3"));

    const FontRecord f = ReadFont(ini, QStringLiteral("F"), MakeFont(QStringLiteral("Arial"), 8));
    EXPECT_EQ(f.Name, QStringLiteral("Times"));
    EXPECT_EQ(f.Size, 12);
    // The text has no height, so it follows from the size: 12 points are 16 pixels at 96 dots per
    // inch, kept as a negative number.
    EXPECT_EQ(f.Height, -16);
    // Style words are matched without regard to case, and the unknown word is skipped without
    // spoiling the others.
    EXPECT_EQ(f.Style, FontBold | FontItalic);
    EXPECT_EQ(f.Charset, 0);
    EXPECT_EQ(f.FontColour, RgbColour(0, 0, 255));
    IniFile out;
    WriteFont(out, QStringLiteral("F"), f);
    EXPECT_EQ(out.value(QStringLiteral("F"), QStringLiteral("Style")), QStringLiteral("Bold,Italic"));
    // Reads with an empty record as the default, so the values have to come from what WriteFont
    // stored and not from the Arial defaults used above.
    EXPECT_EQ(ReadFont(out, QStringLiteral("F"), FontRecord()), f);

    const PenRecord pen = ReadLineStyle(ini, QStringLiteral("L"), QStringLiteral("NormalLine"), {});
    EXPECT_EQ(pen, (PenRecord{3, 2, RgbColour(255, 0, 0)}));
}
