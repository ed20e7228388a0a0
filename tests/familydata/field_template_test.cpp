// Field templates expanded against the records of the family-file fixture.
#include "family_fixture.h"
#include "familydata/field_template.h"

#include "settings/import_options.h"

using namespace kinsheet;

namespace {

// Holds the default settings and an open family-v8.fdb for each test. Tests may change settings
// freely, as each gets a new fixture object and SetUp runs again.
class FieldTemplateTest : public kinsheet::test::FamilyFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the import options must be filled before the template settings are
        // derived from them, and the modifier words are set last because the assignment before
        // them replaces the whole settings object.
        Options options;
        options.Import = DefaultImportOptions(Tables());
        settings = TemplateSettingsFromOptions(options, Tables());
        settings.ModifierWords = DefaultDateModifierWords();
        db = &Open(QStringLiteral("family-v8.fdb"));
    }
    // Reads the record afresh and passes the current settings, so a change to settings takes
    // effect at the next call.
    QString Expand(const QString &tmpl, const char *table, qint64 id)
    {
        return ExpandTemplate(tmpl, db->Record(QString::fromLatin1(table), id), *db, settings);
    }
    // Expands the template set for a kind against the table that belongs to that kind. The
    // temporary Latin-1 name lives until the whole expression ends, so its pointer is valid
    // throughout the call to Expand.
    QString Kind(TemplateKind kind, qint64 id)
    {
        return Expand(JoinTemplate(settings.Templates[kind]), TemplateTable(kind).toLatin1().constData(), id);
    }

    TemplateSettings settings;
    // Points to the connection that Open returned by reference; it is not deleted here.
    LegacyConnection *db = nullptr;
};

TEST_F(FieldTemplateTest, DefaultTemplates)
{
    EXPECT_EQ(Kind(TplName, 1), QStringLiteral("Johann Albrecht Hoff"));
    EXPECT_EQ(Kind(TplPersonDetails, 1),
              QStringLiteral("b. 12 April 1842 Lübeck, Schleswig-Holstein, Germany\r\n"
                             "c. 19 April 1842 St. Marien, Lübeck, Schleswig-Holstein, Germany\r\n"
                             "d. March 1919 Lübeck, Schleswig-Holstein, Germany\r\n"
                             "bur. Abt 1919 Lübeck, Schleswig-Holstein, Germany"));
    // Person 13 has an empty BirthD, so the b. line disappears together with its literal text and
    // its line break. The bur. line goes in the same way.
    EXPECT_EQ(Kind(TplPersonDetails, 13),
              QStringLiteral("c. 15 April 1905 Hamburg, Germany\r\nd. 2 January 1988 Hamburg, Germany"));
    EXPECT_EQ(Kind(TplMarriageDetails, 3), QStringLiteral("m. 6 June 1894 Kiel, Schleswig-Holstein, Germany"));
    EXPECT_EQ(Kind(TplMarriageIndicator, 3), QStringLiteral("m."));
    // The memo description, trimmed of its blanks and line breaks.
    EXPECT_EQ(Kind(TplEvent, 11),
              QStringLiteral("Anniversary: Golden wedding celebrated\r\nwith 80 guests 3 June 1996 "
                             "Milwaukee, Milwaukee, Wisconsin, USA"));
    EXPECT_EQ(Kind(TplEvent, 4),
              QStringLiteral("Immigration: Arrived via New York Spring 1923 (per family letters) "
                             "Milwaukee, Milwaukee, Wisconsin, USA"));
}

TEST_F(FieldTemplateTest, LinesWithoutData)
{
    const QString birth = QStringLiteral("b. <BirthD> <'LocationBirth>");
    EXPECT_EQ(Expand(birth, "tblIR", 13), QString());
    // With blank lines kept, the literal text stays although both fields are empty. The two spaces
    // in the expected text are the one after "b." and the one between the fields.
    settings.IgnoreBlankLines = false;
    EXPECT_EQ(Expand(birth, "tblIR", 13), QStringLiteral("b.  "));
    settings.IgnoreBlankLines = true;
    // A literal line before the first field is kept. The line after it has no data and goes with
    // its line break, so nothing trails behind Literal.
    EXPECT_EQ(Expand(QStringLiteral("Literal\r\n<BirthD>"), "tblIR", 13), QStringLiteral("Literal"));
    EXPECT_EQ(Expand(QStringLiteral("<BirthD>\r\nLiteral"), "tblIR", 13), QString())
            << "after a field, a literal line counts as a line without data";
    EXPECT_EQ(Expand(QStringLiteral("<GivenName>\r\nLiteral"), "tblIR", 13), QStringLiteral("Otto"));
    // The place of a missing place row, and a field the table does not have.
    EXPECT_EQ(Expand(QStringLiteral("<GivenName>|<'LocationBirth>|<NoSuchField>|<'Nowhere>"), "tblIR", 37),
              QStringLiteral("Jan|||"));
}

TEST_F(FieldTemplateTest, MisplacedBrackets)
{
    // A misplaced bracket ends the expansion: the lines finished before it stay, and everything
    // from its line on is lost. In the fourth case the stray > in the middle line also costs the
    // correct <Surname> line below it.
    const struct
    {
        const char *tmpl, *text;
    } cases[] = {
        {"<GivenName", ""},
        {"> <GivenName>", ""},
        {"<GivenName>\r\n<Surname", "Johann Albrecht"},
        {"<GivenName>\r\nx > y\r\n<Surname>", "Johann Albrecht"},
        {"<Given<Name>", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Expand(QString::fromLatin1(c.tmpl), "tblIR", 1), QString::fromLatin1(c.text)) << c.tmpl;
}

TEST_F(FieldTemplateTest, IdFieldsFollowTheirTables)
{
    // The quote mark after the opening bracket asks for the text that an ID leads to; without it
    // the field gives its own value. TempleBaptism can lead to two tables: for person 3 it names a
    // temple and for person 6 a place.
    EXPECT_EQ(Expand(QStringLiteral("<'TempleBaptism>"), "tblIR", 3), QStringLiteral("Frankfurt Germany"));
    EXPECT_EQ(Expand(QStringLiteral("<'TempleBaptism>"), "tblIR", 6),
              QStringLiteral("St. Marien, Lübeck, Schleswig-Holstein, Germany"))
            << "a baptism of kind 0 took place at a place";
    EXPECT_EQ(Expand(QStringLiteral("<'TempleEndow>"), "tblIR", 3), QStringLiteral("Frankfurt Germany"));
    EXPECT_EQ(Expand(QStringLiteral("<'MarrStatus>"), "tblMR", 2), QStringLiteral("Married"));
    // A marriage without a status to show gives an empty text and no error.
    EXPECT_EQ(Expand(QStringLiteral("<'MarrStatus>"), "tblMR", 1), QString());
    EXPECT_EQ(Expand(QStringLiteral("<'EventType>"), "tblER", 2), QStringLiteral("Residence"));
    // A plain ID field prints the number itself, and line breaks inside a memo are kept.
    EXPECT_EQ(Expand(QStringLiteral("<IDIR> <Notes>"), "tblIR", 3),
              QStringLiteral("3 Ship's carpenter at the Kiel yards.\r\nMarried twice."));
}

TEST_F(FieldTemplateTest, AddressesAndPrivacy)
{
    EXPECT_EQ(Expand(QStringLiteral("<'Address>"), "tblIR", 34),
              QStringLiteral("1208 Willow Creek Road\r\nApt 4B\r\nMadison\r\nWI 53703 USA"));
    // The same address is read twice. It is withheld at first and appears once PrivateRecords is
    // set, so the privacy mark and not missing data caused the empty text.
    EXPECT_EQ(Expand(QStringLiteral("<'Address>"), "tblIR", 35), QString()) << "a private address";
    settings.PrivateRecords = true;
    EXPECT_EQ(Expand(QStringLiteral("<'Address>"), "tblIR", 35),
              QStringLiteral("44 Harbor Lane\r\nDuluth\r\nMN 55802 USA"));
    // An address template that names the address of its own row ends, one level down.
    settings.Templates[TplAddress] = QStringList{QStringLiteral("<City> <'Address>")};
    // The outer template gives "Madison " and then expands the address once more. That inner one
    // gives "Madison " again, and its own address field is left empty, which ends the recursion.
    EXPECT_EQ(Expand(QStringLiteral("<'Address>"), "tblIR", 34), QStringLiteral("Madison Madison "));

    // Births kept private: the living lose their birth and christening dates, the dead keep them.
    settings.KeepBirthsPrivate = true;
    // With the date withheld, the line counts as one without data, so its literal "b." goes too.
    EXPECT_EQ(Expand(QStringLiteral("b. <BirthD>"), "tblIR", 30), QString());
    EXPECT_EQ(Expand(QStringLiteral("b. <BirthD>"), "tblIR", 1), QStringLiteral("b. 12 April 1842"));
}

TEST_F(FieldTemplateTest, LinkedTextAndReplacements)
{
    settings.Replace.Rules = {{QStringLiteral("Hoff"), QStringLiteral("Hoffmann"), true}};
    TTreeLink link(0, QStringLiteral("tblIR"), 1, QStringLiteral("<GivenName> <Surname>"), false);
    // The last argument chooses which switch governs the replacements: false follows OnImport and
    // true follows OnUpdate.
    EXPECT_EQ(GenerateLinkedText(link, *db, settings, false), QStringLiteral("Johann Albrecht Hoffmann"));
    settings.Replace.OnUpdate = false;
    EXPECT_EQ(GenerateLinkedText(link, *db, settings, true), QStringLiteral("Johann Albrecht Hoff"));
    settings.Replace.OnImport = false;
    // The two switches are set to opposite values, so using the wrong one would show as a replaced
    // name.
    settings.Replace.OnUpdate = true;
    EXPECT_EQ(GenerateLinkedText(link, *db, settings, false), QStringLiteral("Johann Albrecht Hoff"));

    link.RecordId = 999;
    // A link whose record is gone gives an empty text instead of failing.
    EXPECT_EQ(GenerateLinkedText(link, *db, settings, true), QString());
    link = TTreeLink(0, QStringLiteral("tblLR"), 1, QStringLiteral("<Location>"), false);
    EXPECT_EQ(GenerateLinkedText(link, *db, settings, true), QString()) << "only persons, marriages, events";
    link = TTreeLink(0, QStringLiteral("tblER"), 2, QStringLiteral("<Desc>"), false);
    EXPECT_EQ(GenerateLinkedText(link, *db, settings, true), QStringLiteral("Engelsgrube 17"));
}

// A build's templates are handed out as one shared text each, and only those very texts find
// their compiled form, which expands as the text itself does; the same characters elsewhere, or
// the templates of other settings, are expanded from their text.
TEST_F(FieldTemplateTest, BuildTemplatesShareAndCompileTheirTexts)
{
    // The second line lacks its closing bracket, so the compiled form must end at the same point
    // as the text form does.
    settings.Templates[TplName] = QStringList {QStringLiteral("<GivenName>"),
                                               QStringLiteral("<Surname"), QStringLiteral("x")};
    // The templates are joined and compiled here, from the settings as they are now.
    const BuildTemplates build(settings);
    for (const TemplateKind kind : {TplName, TplPersonDetails, TplMarriageDetails, TplEvent}) {
        const QString text = build.Text(kind, settings);
        EXPECT_EQ(text, JoinTemplate(settings.Templates[kind]));
        // Comparing the data pointers shows that both calls return the same buffer, not just equal
        // characters. CompiledFor relies on this, as it knows a text by its buffer and not by its
        // content.
        EXPECT_EQ(build.Text(kind, settings).constData(), text.constData()) << "one shared copy";
        const CompiledTemplate *compiled = build.CompiledFor(text);
        ASSERT_NE(compiled, nullptr);
        // Turns the table name into a literal, whose pointer stays valid; one taken from a
        // temporary byte array would not.
        const char *table = TemplateTable(kind) == QLatin1String("tblIR") ? "tblIR"
            : TemplateTable(kind) == QLatin1String("tblMR")               ? "tblMR"
                                                                          : "tblER";
        for (const qint64 id : {1, 3, 13}) {
            const FamilyRecord record = db->Record(QString::fromLatin1(table), id);
            EXPECT_EQ(ExpandTemplate(*compiled, record, *db, settings),
                      ExpandTemplate(text, record, *db, settings));
        }
        // This constructor copies the characters into a new buffer, so the copy must not find the
        // compiled form. An empty text has no characters of its own to tell it apart, so there
        // both lookups need only agree.
        const QString copy(text.constData(), text.size());
        EXPECT_EQ(build.CompiledFor(copy), text.isEmpty() ? build.CompiledFor(text) : nullptr);
    }
    EXPECT_EQ(Kind(TplName, 1), QStringLiteral("Johann Albrecht")) << "a misplaced bracket ends it";

    TemplateSettings other = settings;
    other.Templates[TplName] = QStringList {QStringLiteral("<Surname>")};
    // These settings differ from the ones the build was made with. Text must follow the settings
    // it is given, and no compiled form may be found for the result, or the old name template
    // would be used.
    EXPECT_EQ(build.Text(TplName, other), QStringLiteral("<Surname>"));
    EXPECT_EQ(build.CompiledFor(build.Text(TplName, other)), nullptr);
}

} // namespace
