// Reading and writing the options file. Simple keys are described once in tables, so reading
// and writing cannot drift apart; groups with rules of their own have their own functions.
#include "options.h"

#include "base/file_choice.h"
#include "base/message_tables.h"
#include "ini_values.h"
#include "secret_store.h"

#include <QFile>

namespace kinsheet {

namespace {

// Moves the program's settings between the INI object and the Options struct. At start
// LoadOptionsAtStart picks a file and loads it, and ReadOptions lays its values over
// DefaultOptions, so a missing key leaves a usable value. At close SaveOptionsAtClose has
// WriteOptions put the current values into that same INI object and then saves it, so the object
// has to live for the whole run. Passwords take a separate path through the secret store. The
// chart file settings are read with the rest but written by WriteFileSettings alone.
const QString Prefs = QStringLiteral("Prefs");
// Number of the page text in the message tables; DefaultOptions uses it, and so does ReadOptions
// when the file has no "NumberText".
constexpr int kUiPageWord = 140;

using P = Preferences;
// The groups are, in order, switches, whole numbers, strings and colours, and an entry has to
// stand in the group that matches its member's type. The key strings are the file format: after
// renaming one, the value in an existing file is no longer found and the default takes its place.
const KeyTables<P> kPreferenceKeys{
    {{"ErrSound", &P::ErrorSound},      {"ErrInfo", &P::ErrorInfo},
     {"Import", &P::Import},            {"GridLines", &P::GridLines},
     {"GridVis", &P::GridVisible},      {"GridOn", &P::GridOn},
     {"BreaksOn", &P::PageBreaks},      {"Hints", &P::Hints},
     {"Updates", &P::Updates},          {"Images", &P::DisplayImages},
     {"ThickLines", &P::ThickLines},    {"HandleSnap", &P::HandleSnap},
     {"ClearUndo", &P::ClearUndo},      {"AdjustGrid", &P::AdjustGrid},
     {"ClearPrep", &P::ClearPrepare},   {"ETOn", &P::EnlargeText},
     {"EFSOn", &P::EnlargeFontStyle},   {"Splash", &P::Splash},
     {"PrepCopy", &P::PrepareCopy},     {"PrepClear", &P::PrepareClear}},
    {{"GridKill", &P::GridKill},
     {"HandleSpin", &P::HandleSize},
     {"UndoSpin", &P::UndoLevels},
     {"ETSpin", &P::EnlargeZoom},
     {"TextWidth", &P::DefaultTextWidth},
     {"Language", &P::Language}},
    {{"ImpSetup", &P::ImportProfile},
     {"ChartDir", &P::ChartFolder},
     {"GEDDir", &P::FamilyFileFolder},
     {"PDFDir", &P::PdfFolder},
     {"ExportDir", &P::ExportFolder},
     {"PrepDir", &P::PrepareFolder}},
    {{"GridColour", &P::GridColour}, {"TextOver", &P::EnlargeBackground}},
};

using C = ChartOptions;
// These keys go into the "Prefs" section together with the preferences and the GEDCOM keys. The
// "PSF" prefix keeps them apart, so a new key here needs it too.
const KeyTables<C> kChartKeys{
    {{"PSFVert", &C::Vertical},          {"PSFCentre", &C::Centre},
     {"PSFAllGen", &C::AllGenerations},  {"PSFPerson", &C::PersonDetails},
     {"PSFMarriage", &C::MarriageDetails}, {"PSFPics", &C::Pictures},
     {"PSFPicFlag", &C::PictureFlag},    {"PSFFullSize", &C::FullSizePictures},
     {"PSFMarrLine", &C::MarriageLine},  {"PSFGroup", &C::Group},
     {"PSFStats", &C::Statistics},       {"PSFDups", &C::Duplicates},
     {"PSFBox", &C::Box},                {"PSFJoin", &C::Join},
     {"PSFPrivate", &C::Private},        {"PSFProbable", &C::Probable},
     {"PSFEvents", &C::Events},          {"PSFPrivRec", &C::PrivateRecords}},
    {{"PSFCWidth", &C::ColumnWidth},
     {"PSFGens", &C::Generations},
     {"PSFPicMax", &C::PictureMax},
     {"PSFPriv", &C::PrivacyLevel}},
};

using G = GedcomImportOptions;
// Also kept in "Prefs", set apart by the "GEDI" prefix. The string and colour groups are left out
// at the end because nothing here needs them.
const KeyTables<G> kGedcomKeys{
    {{"GEDIStats", &G::Statistics}, {"GEDINotes", &G::Notes},  {"GEDIErrFile", &G::ErrorFile},
     {"GEDIDates", &G::Dates},      {"GEDICONC", &G::Conc},    {"GEDICaps", &G::Capitals},
     {"GEDITags", &G::Tags}},
    {{"GEDICodePage", &G::CodePage}},
};

using E = ElementDefaults;
// The empty third group has to stay: colours are the fourth group, and without the placeholder
// BrushColour would land among the strings. DefaultLine has no entry because it is a record of
// several keys, handled by readDefaultLine and WriteLineStyle.
const KeyTables<E> kGraphicsKeys{
    {{"Wrap", &E::Wrap}},
    {{"Align", &E::Alignment}, {"TextRot", &E::TextRotation}, {"BrushStyle", &E::BrushStyle}},
    {},
    {{"BrushColor", &E::BrushColour}},
};

using Pg = PageOptions;
// The "Page" section also holds the margins, footer and paper keys of ReadFileSettings and
// WriteFileSettings, so a name added here must not be one of theirs.
const KeyTables<Pg> kPageKeys{
    {{"Inches", &Pg::Inches},
     {"AccDown", &Pg::AcrossThenDown},
     {"Blank", &Pg::BlankPages},
     {"CutMarks", &Pg::CutMarks}},
    {{"Overlap", &Pg::Overlap}},
};

using D = PdfSettings;
// OwnerPassword and UserPassword have no entry here, since a table entry would write them to the
// file as plain text; readPasswords and writePasswords deal with them.
const KeyTables<D> kPdfKeys{
    {{"Thumbs", &D::Thumbnails},
     {"BigImages", &D::BigImages},
     {"Launch", &D::Launch},
     {"Encrypt", &D::Encrypt},
     {"Sec128", &D::Bits128},
     {"Encrypt1", &D::Permission1},
     {"Encrypt2", &D::Permission2},
     {"Encrypt3", &D::Permission3},
     {"Poster", &D::Poster}},
    {{"Compression", &D::Compression},
     {"PosterMargin", &D::PosterMargin},
     {"JPEGQuality", &D::JpegQuality},
     {"Encode", &D::Encode},
     {"PageMode", &D::PageMode},
     {"FontMode", &D::FontMode}},
    {{"Title", &D::Title}, {"Subject", &D::Subject}, {"Keywords", &D::Keywords}, {"Author", &D::Author}},
};

// The position of a word fixes its key: "Abt" is the default of "Mod1" and "?" that of "Mod38".
// Inserting or moving a word therefore shifts the defaults against the numbered keys in existing
// files. A list of fewer than 38 words would still compile and leave null pointers at the end,
// which turn into empty words.
const char *const kDateModifiers[38] = {
    "Abt",       "Cir",      "Bef",   "After",     "Between",  "and",         "WFT Est",
    "Unknown",   "Dead",     "Deceased", "Child",  "Infant",   "Stillborn",   "Young",
    "Submitted", "Est",      "Cleared", "Cal",     "Uncleared", "Completed",  "Cancelled",
    "BIC",       "DNS",      "DNS/CAN", "See notes", "Pre-1970", "Done",      "Private",
    "Banns",     "Lic",      "Not married", "Never married", "Q", "From",     "To",
    "to",        "or",       "?"};

// The names the passwords have in the secret store. Reading and writing share them, and after a
// change passwords already stored would no longer be found.
const QString kOwnerPasswordKey = QStringLiteral("PDF/OwnerPW");
const QString kUserPasswordKey = QStringLiteral("PDF/UserPW");

// Takes off one slash at most, so "/home/me/" gives "/home/me", while a folder without a final
// slash comes back as it is.
QString withoutFinalSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder.left(folder.size() - 1) : folder;
}

// Before "DefaultLine" there were pen keys; their codes were numbered differently.
PenRecord readDefaultLine(IniFile &ini)
{
    // The old keys count only when "PenStyle" is there and "DefaultLineWidth" is not. In a file
    // that has both, the new layout wins and the old keys stay untouched.
    const QString g = QStringLiteral("Graphics");
    const PenRecord def{PenSolid, 1, 0};
    if (ini.hasKey(g, QStringLiteral("DefaultLineWidth")) || !ini.hasKey(g, QStringLiteral("PenStyle")))
        return ReadLineStyle(ini, g, QStringLiteral("DefaultLine"), def);
    // Old codes 1 and 2 change places, 3 and 4 keep their number, and everything else, including
    // the fallback 5, becomes 0. The stored width is used only for that last case: PenStyle=2 with
    // PenWidth=3 gives style 1 and width 1, while PenStyle=5 with PenWidth=3 gives style 0 and
    // width 3.
    const int old = ReadInt(ini, g, QStringLiteral("PenStyle"), 5);
    PenRecord pen;
    pen.PenStyle = old == 1 ? 2 : old == 2 ? 1 : (old == 3 || old == 4) ? quint8(old) : 0;
    pen.PenWidth = (old >= 1 && old <= 4) ? 1 : ReadInt(ini, g, QStringLiteral("PenWidth"), 1);
    pen.PenColour = ReadColour(ini, g, QStringLiteral("PenColor"), 0);
    // Must come after the three reads above. With "PenStyle" gone, a later read of the same INI
    // object takes the new layout instead of converting again.
    for (const char *key : {"PenStyle", "PenWidth", "PenColor"})
        ini.removeKey(g, QLatin1String(key));
    // The converted pen exists only in the returned record until WriteOptions stores it under
    // "DefaultLine".
    return pen;
}

// Papers are numbered from 1 in the file, as "UserPaperN1", "UserPaperW1" and "UserPaperH1". A gap
// in the numbers does not end the list: the paper is still added, with a size of 100 where a size
// key is missing.
std::vector<PaperEntry> readUserPapers(const IniFile &ini)
{
    std::vector<PaperEntry> papers;
    // The count comes from an editable file, so it is bounded before it drives the loop: -3 gives
    // no papers, and a huge number stops at MaxListItems.
    const int count = std::clamp(ReadInt(ini, Prefs, QStringLiteral("UserPapers"), 0), 0, MaxListItems);
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        auto size = [&](const char *key) {
            // Clamped while still an int, because the record holds 16-bit sizes: 40000 becomes
            // 32767, where a bare cast would wrap it to -25536.
            return qint16(std::clamp(ReadInt(ini, Prefs, QLatin1String(key) + n, 100), 0, 32767));
        };
        papers.push_back({ReadString(ini, Prefs, QStringLiteral("UserPaperN") + n),
                          size("UserPaperW"), size("UserPaperH"), true});
    }
    return papers;
}

// Nothing is removed here when the list gets shorter. Going from three papers to two leaves the
// keys numbered 3 behind, and readUserPapers passes over them because it goes by the count.
void writeUserPapers(IniFile &ini, const std::vector<PaperEntry> &papers)
{
    WriteInt(ini, Prefs, QStringLiteral("UserPapers"), int(papers.size()));
    for (size_t i = 0; i < papers.size(); ++i) {
        const QString n = QString::number(i + 1);
        WriteString(ini, Prefs, QStringLiteral("UserPaperN") + n, papers[i].Name);
        WriteInt(ini, Prefs, QStringLiteral("UserPaperW") + n, papers[i].Width);
        WriteInt(ini, Prefs, QStringLiteral("UserPaperH") + n, papers[i].Height);
    }
}

// Starts from a copy of def, which is how Prefixes gets through although no key is read for it.
// The keys count from 1 and the arrays from 0: "Month1" fills Months[0] and "Day7" fills Days[6].
DateDisplay readDates(const IniFile &ini, const DateDisplay &def)
{
    const QString d = QStringLiteral("Dates");
    DateDisplay out = def;
    for (int i = 0; i < 12; ++i)
        out.Months[i] = ReadString(ini, d, QStringLiteral("Month") + QString::number(i + 1), def.Months[i]);
    for (int i = 0; i < 7; ++i)
        out.Days[i] = ReadString(ini, d, QStringLiteral("Day") + QString::number(i + 1), def.Days[i]);
    out.FirstGregorian = ReadInt(ini, d, QStringLiteral("Greg"), def.FirstGregorian);
    out.LastJulian = ReadInt(ini, d, QStringLiteral("Julian"), def.LastJulian);
    return out;
}

// Uses the same numbering as readDates. Prefixes is left out because those words last for the run
// only.
void writeDates(IniFile &ini, const DateDisplay &dates)
{
    const QString d = QStringLiteral("Dates");
    for (int i = 0; i < 12; ++i)
        WriteString(ini, d, QStringLiteral("Month") + QString::number(i + 1), dates.Months[i]);
    for (int i = 0; i < 7; ++i)
        WriteString(ini, d, QStringLiteral("Day") + QString::number(i + 1), dates.Days[i]);
    WriteInt(ini, d, QStringLiteral("Greg"), dates.FirstGregorian);
    WriteInt(ini, d, QStringLiteral("Julian"), dates.LastJulian);
}

// Builds the rules from the file alone, with no defaults passed in: without "NoOfReps" the list is
// empty, while both switches come out true.
ReplacementRules readReplace(const IniFile &ini)
{
    const QString r = QStringLiteral("Replace");
    ReplacementRules out;
    const int count = std::clamp(ReadInt(ini, r, QStringLiteral("NoOfReps"), 0), 0, MaxListItems);
    for (int i = 1; i <= count; ++i) {
        // Rule 2 is spread over the keys "Rep2Find", "Rep2With" and "Rep2Case". A missing "Case"
        // key means the rule does not match case.
        const QString rep = QStringLiteral("Rep") + QString::number(i);
        out.Rules.push_back({ReadString(ini, r, rep + QStringLiteral("Find")),
                             ReadString(ini, r, rep + QStringLiteral("With")),
                             ReadBool(ini, r, rep + QStringLiteral("Case"), false)});
    }
    out.OnImport = ReadBool(ini, r, QStringLiteral("RepImpCB"), true);
    out.OnUpdate = ReadBool(ini, r, QStringLiteral("RepUpdCB"), true);
    return out;
}

// As with the papers, the count decides which rules are read back, so it has to agree with the
// number of rules written below it.
void writeReplace(IniFile &ini, const ReplacementRules &rules)
{
    const QString r = QStringLiteral("Replace");
    WriteInt(ini, r, QStringLiteral("NoOfReps"), int(rules.Rules.size()));
    for (size_t i = 0; i < rules.Rules.size(); ++i) {
        const QString rep = QStringLiteral("Rep") + QString::number(i + 1);
        WriteString(ini, r, rep + QStringLiteral("Find"), rules.Rules[i].Find);
        WriteString(ini, r, rep + QStringLiteral("With"), rules.Rules[i].With);
        WriteBool(ini, r, rep + QStringLiteral("Case"), rules.Rules[i].MatchCase);
    }
    WriteBool(ini, r, QStringLiteral("RepImpCB"), rules.OnImport);
    WriteBool(ini, r, QStringLiteral("RepUpdCB"), rules.OnUpdate);
}

// Passwords come from the secret store; a plain value left in an older file is taken once and
// moves into the store at the next save.
void readPasswords(const IniFile &ini, PdfSettings &pdf, SecretStore *secrets)
{
    // The plain value is looked at first and wins over the store when it is not empty. The INI
    // object is const here, so the plain keys stay in it until writePasswords removes them.
    const QString section = QStringLiteral("PDF");
    auto one = [&](const char *key, const QString &secretKey) {
        const QString plain = ini.value(section, QLatin1String(key));
        if (!plain.isEmpty())
            return plain;
        // Without a usable store, or without an entry in it, the password comes out empty and no
        // notice is given at this point.
        if (secrets && secrets->available())
            return secrets->read(secretKey).value_or(QString());
        return QString();
    };
    pdf.OwnerPassword = one("OwnerPW", kOwnerPasswordKey);
    pdf.UserPassword = one("UserPW", kUserPasswordKey);
}

void writePasswords(IniFile &ini, const PdfSettings &pdf, SecretStore *secrets, QStringList &notices)
{
    // The plain keys go first, whatever the store answers afterwards, so no path through this
    // function leaves a password in the INI object.
    ini.removeKey(QStringLiteral("PDF"), QStringLiteral("OwnerPW"));
    ini.removeKey(QStringLiteral("PDF"), QStringLiteral("UserPW"));
    const bool any = !pdf.OwnerPassword.isEmpty() || !pdf.UserPassword.isEmpty();
    if (secrets && secrets->available()) {
        bool ok = true;
        for (const auto &[key, value] : {std::pair{kOwnerPasswordKey, pdf.OwnerPassword},
                                         std::pair{kUserPasswordKey, pdf.UserPassword}}) {
            // An empty password removes its entry; otherwise a password the user has cleared would
            // come back from the store at the next read. The &= does not short-circuit, so the
            // second password is still handled when the first one fails.
            ok &= value.isEmpty() ? secrets->remove(key) : secrets->write(key, value);
        }
        // If either write fails while a password is set, control falls through to the notice
        // below. With both passwords empty nothing can be lost, so a failed removal is not
        // reported.
        if (ok || !any)
            return;
    }
    if (any)
        notices << QStringLiteral("The PDF passwords were not saved because no secret store of the "
                                  "desktop is available; they will be asked for again.");
}

} // namespace

// User papers are added in the order of the options, behind the entries a new PaperList already
// has, so their indexes depend on that order.
PaperList PapersOf(const Options &options)
{
    PaperList papers;
    for (const PaperEntry &p : options.UserPapers)
        papers.addUserPaper(p.Name, p.Width, p.Height);
    return papers;
}

// Gives a complete set without reading a file. ReadOptions starts from it, so what is set here is
// also the fallback for keys missing from the file.
Options DefaultOptions(const OptionsContext &ctx)
{
    Options o;
    o.Prefs.ChartFolder = withoutFinalSlash(ctx.folders.DocumentsFolder);
    o.Prefs.PdfFolder = o.Prefs.ChartFolder;
    o.Prefs.ExportFolder = o.Prefs.ChartFolder;
    o.Prefs.FamilyFileFolder = ctx.folders.UserDocuments + QStringLiteral("Legacy Family Tree/Data");
    // Joined without a separator, so DocumentsFolder has to end in a slash; that is also why
    // ChartFolder above needs its slash taken off.
    o.Prefs.PrepareFolder = ctx.folders.DocumentsFolder + QStringLiteral("Prepare");
    o.TextFont = MakeFont(QStringLiteral("Arial"), 8);
    o.FooterFont = MakeFont(QStringLiteral("Arial"), 6);
    o.EnlargeFont = MakeFont(QStringLiteral("Arial"), 8);
    // An empty INI object makes the reader fall back to its own defaults, so these are kept in one
    // place; the main window below does the same.
    o.ToolWindows = ReadToolWindows(IniFile(), ctx.screen);
    o.ButtonBar = DefaultButtonBarLayout();
    o.Window = ReadMainWindow(IniFile(), ctx.screen);
    o.CustomColours = {QStringLiteral("ColorA=DBFFFF")};
    // The month and day lists of the tables have their first name at index 1, the arrays here at
    // index 0, hence the shift by one.
    for (int i = 0; i < 12; ++i)
        o.Dates.Months[i] = ctx.tables.MonthNames()[i + 1];
    for (int i = 0; i < 7; ++i)
        o.Dates.Days[i] = ctx.tables.DayNames()[i + 1];
    o.Dates.FirstGregorian = ctx.tables.FirstGregorianDay();
    o.Dates.LastJulian = ctx.tables.LastJulianDay();
    o.DateModifiers = DefaultDateModifierWords();
    o.Import = DefaultImportOptions(ctx.tables);
    o.FileSettings.PageNumberText = ctx.tables.UiText(kUiPageWord);
    return o;
}

// A missing margin, footer or page number key falls back to what a new ChartSettings holds, not to
// DefaultOptions. That matters for PageNumberText, which ReadOptions corrects afterwards.
ChartSettings ReadFileSettings(const IniFile &ini, const PaperList &papers)
{
    const QString page = QStringLiteral("Page");
    ChartSettings s;
    auto i = [&](const char *key, qint32 def) { return ReadInt(ini, page, QLatin1String(key), def); };
    auto b = [&](const char *key, bool def) { return ReadBool(ini, page, QLatin1String(key), def); };
    s.LeftMargin = i("LeftMargin", s.LeftMargin);
    s.TopMargin = i("TopMargin", s.TopMargin);
    s.RightMargin = i("RightMargin", s.RightMargin);
    s.BottomMargin = i("BottomMargin", s.BottomMargin);
    s.FooterDistance = i("FooterDist", s.FooterDistance);
    s.FooterText = ReadString(ini, page, QStringLiteral("FooterText"), s.FooterText);
    s.IncludeRevision = b("Footer", s.IncludeRevision);
    s.WithDate = b("UseDate", s.WithDate);
    s.FooterAlignment = i("FooterAlign", s.FooterAlignment);
    s.IncludePageNumbers = b("Number", s.IncludePageNumbers);
    s.PageNumberText = ReadString(ini, page, QStringLiteral("NumberText"), s.PageNumberText);
    s.PageNumberAlignment = i("NumberAlign", s.PageNumberAlignment);
    const QString paper = ReadString(ini, page, QStringLiteral("PrtSizeN"), s.PaperName);
    // The paper is looked up by name, not by a stored index, so it is still found when the user's
    // list has changed. If the name is unknown, the custom entry is chosen, with the stored width
    // and length, or 2000 for each one that is missing.
    const int index = papers.findByName(paper);
    s.selectPaper(papers, index >= 1 ? index : PaperList::CustomEntry, i("PrtWidth", 2000),
                  i("PrtLength", 2000));
    s.Portrait = b("PrtOrient", true);
    s.AutoUpdateText = ReadBool(ini, Prefs, QStringLiteral("AutoUpdate"), false);
    s.ImageFolder = ReadString(ini, Prefs, QStringLiteral("ImgFolder"));
    s.GridX = ReadInt(ini, Prefs, QStringLiteral("GridX"), 20);
    s.GridY = ReadInt(ini, Prefs, QStringLiteral("GridY"), 20);
    s.SelPageLeft = ReadInt(ini, Prefs, QStringLiteral("SelPageLeft"), -1);
    s.SelPageTop = ReadInt(ini, Prefs, QStringLiteral("SelPageTop"), -1);
    s.SelPageRight = ReadInt(ini, Prefs, QStringLiteral("SelPageRight"), -1);
    s.SelPageBottom = ReadInt(ini, Prefs, QStringLiteral("SelPageBottom"), -1);
    return s;
}

// Has to use the same keys and sections as ReadFileSettings. These keys are not in a table, so a
// setting added to one function must be added to the other by hand.
void WriteFileSettings(IniFile &ini, const ChartSettings &s)
{
    const QString page = QStringLiteral("Page");
    auto i = [&](const char *key, qint32 v) { WriteInt(ini, page, QLatin1String(key), v); };
    auto b = [&](const char *key, bool v) { WriteBool(ini, page, QLatin1String(key), v); };
    i("LeftMargin", s.LeftMargin);
    i("TopMargin", s.TopMargin);
    i("RightMargin", s.RightMargin);
    i("BottomMargin", s.BottomMargin);
    i("FooterDist", s.FooterDistance);
    WriteString(ini, page, QStringLiteral("FooterText"), s.FooterText);
    b("Footer", s.IncludeRevision);
    b("UseDate", s.WithDate);
    i("FooterAlign", s.FooterAlignment);
    b("Number", s.IncludePageNumbers);
    WriteString(ini, page, QStringLiteral("NumberText"), s.PageNumberText);
    i("NumberAlign", s.PageNumberAlignment);
    WriteString(ini, page, QStringLiteral("PrtSizeN"), s.PaperName);
    i("PrtWidth", s.PaperWidth);
    i("PrtLength", s.PaperHeight);
    b("PrtOrient", s.Portrait);
    WriteBool(ini, Prefs, QStringLiteral("AutoUpdate"), s.AutoUpdateText);
    WriteString(ini, Prefs, QStringLiteral("ImgFolder"), s.ImageFolder);
    WriteInt(ini, Prefs, QStringLiteral("GridX"), s.GridX);
    WriteInt(ini, Prefs, QStringLiteral("GridY"), s.GridY);
    WriteInt(ini, Prefs, QStringLiteral("SelPageLeft"), s.SelPageLeft);
    WriteInt(ini, Prefs, QStringLiteral("SelPageTop"), s.SelPageTop);
    WriteInt(ini, Prefs, QStringLiteral("SelPageRight"), s.SelPageRight);
    WriteInt(ini, Prefs, QStringLiteral("SelPageBottom"), s.SelPageBottom);
}

// The INI object is not const because converting the old pen keys removes them from it.
Options ReadOptions(IniFile &ini, const OptionsContext &ctx)
{
    Options o = DefaultOptions(ctx);
    kPreferenceKeys.read(ini, Prefs, o.Prefs);
    // A folder that is gone gives the user's documents: the program's folder holds no files of
    // the user's, and often cannot be written.
    for (QString *folder : {&o.Prefs.ChartFolder, &o.Prefs.FamilyFileFolder, &o.Prefs.PdfFolder,
                            &o.Prefs.ExportFolder})
        *folder = DialogStartFolder(*folder, ctx.folders.UserDocuments);
    // A profile whose ".ksp" file is no longer in the data folder is forgotten, so the options
    // never name a profile that was missing when they were read.
    if (!o.Prefs.ImportProfile.isEmpty()
        && !QFile::exists(ctx.folders.DataFolder + o.Prefs.ImportProfile + QStringLiteral(".ksp")))
        o.Prefs.ImportProfile.clear();
    // The options are read with the tables of the language the run starts in.
    o.Prefs.Language = ctx.tables.Language();
    kChartKeys.read(ini, Prefs, o.Chart);
    kGedcomKeys.read(ini, Prefs, o.Gedcom);
    // Must be read before the file settings further down, which look up their paper in a list that
    // includes these.
    o.UserPapers = readUserPapers(ini);
    o.TextFont = ReadFont(ini, QStringLiteral("TextFont"), o.TextFont);
    o.FooterFont = ReadFont(ini, QStringLiteral("FooterFont"), o.FooterFont);
    o.EnlargeFont = ReadFont(ini, QStringLiteral("EnlargeFont"), o.EnlargeFont);
    kGraphicsKeys.read(ini, QStringLiteral("Graphics"), o.Graphics);
    // Reads pen keys from the section the table has just read. The table does not touch
    // DefaultLine, so the two do not overwrite each other.
    o.Graphics.DefaultLine = readDefaultLine(ini);
    o.ToolWindows = ReadToolWindows(ini, ctx.screen);
    o.ButtonBar = ReadButtonBar(ini, o.ButtonBar.Buttons);
    o.Window = ReadMainWindow(ini, ctx.screen);
    o.RecentFiles = ReadList(ini, QStringLiteral("Files"), QStringLiteral("NoOfFiles"), QStringLiteral("File"));
    // Blank entries go before the list is cut to six, so they take up no places. Of eight entries
    // with two blanks among the first six, six files remain; cutting first would leave four.
    o.RecentFiles.removeAll(QString());
    if (o.RecentFiles.size() > MaxRecentFiles)
        o.RecentFiles = o.RecentFiles.mid(0, MaxRecentFiles);
    // An empty or missing section keeps the default colour line instead of clearing the list.
    const QStringList colours = ini.lines(QStringLiteral("CustColours"));
    if (!colours.isEmpty())
        o.CustomColours = colours;
    kPageKeys.read(ini, QStringLiteral("Page"), o.Page);
    o.Dates = readDates(ini, o.Dates);
    // The loop runs over the default words, so the list keeps its length whatever the file holds;
    // a "Mod39" in the file would not be read.
    for (int i = 0; i < o.DateModifiers.size(); ++i)
        o.DateModifiers[i] = ReadString(ini, QStringLiteral("DateMods"),
                                        QStringLiteral("Mod") + QString::number(i + 1), o.DateModifiers[i]);
    o.Replace = readReplace(ini);
    kPdfKeys.read(ini, QStringLiteral("PDF"), o.Pdf);
    readPasswords(ini, o.Pdf, ctx.secrets);
    // Replaces the whole of FileSettings, including the page text DefaultOptions had put there, so
    // that text has to be set again below when the file has none. The test is for the key and not
    // for an empty text, so a text the user has emptied is not replaced.
    o.FileSettings = ReadFileSettings(ini, PapersOf(o));
    if (!ini.hasKey(QStringLiteral("Page"), QStringLiteral("NumberText")))
        o.FileSettings.PageNumberText = ctx.tables.UiText(kUiPageWord);
    o.Import = ReadImportOptions(ini, ctx.tables);
    return o;
}

// Changes only the INI object in memory, apart from the passwords, which go to the secret store at
// once. Nothing reaches the options file until the caller saves.
QStringList WriteOptions(IniFile &ini, const Options &o, const OptionsContext &ctx)
{
    QStringList notices;
    WriteImportOptions(ini, o.Import);
    kPreferenceKeys.write(ini, Prefs, o.Prefs);
    kChartKeys.write(ini, Prefs, o.Chart);
    kGedcomKeys.write(ini, Prefs, o.Gedcom);
    writeUserPapers(ini, o.UserPapers);
    WriteFont(ini, QStringLiteral("TextFont"), o.TextFont);
    WriteFont(ini, QStringLiteral("FooterFont"), o.FooterFont);
    WriteFont(ini, QStringLiteral("EnlargeFont"), o.EnlargeFont);
    kGraphicsKeys.write(ini, QStringLiteral("Graphics"), o.Graphics);
    WriteLineStyle(ini, QStringLiteral("Graphics"), QStringLiteral("DefaultLine"), o.Graphics.DefaultLine);
    WriteToolWindows(ini, o.ToolWindows);
    WriteButtonBar(ini, o.ButtonBar);
    WriteMainWindow(ini, o.Window);
    WriteList(ini, QStringLiteral("Files"), QStringLiteral("NoOfFiles"), QStringLiteral("File"), o.RecentFiles);
    ini.setLines(QStringLiteral("CustColours"), o.CustomColours);
    kPageKeys.write(ini, QStringLiteral("Page"), o.Page);
    writeDates(ini, o.Dates);
    for (int i = 0; i < o.DateModifiers.size(); ++i)
        WriteString(ini, QStringLiteral("DateMods"), QStringLiteral("Mod") + QString::number(i + 1),
                    o.DateModifiers[i]);
    writeReplace(ini, o.Replace);
    kPdfKeys.write(ini, QStringLiteral("PDF"), o.Pdf);
    writePasswords(ini, o.Pdf, ctx.secrets, notices);
    return notices;
}

LoadedOptions LoadOptionsAtStart(const OptionsContext &ctx)
{
    LoadedOptions loaded;
    // Remembered before anything is written, because it also decides below whether this is a first
    // start. If neither file exists, the user's path is loaded and the defaults apply.
    const bool ownFile = QFile::exists(ctx.folders.OptionsFile);
    if (!ownFile && QFile::exists(ctx.folders.SharedOptionsFile))
        loaded.ini.load(ctx.folders.SharedOptionsFile);
    else
        loaded.ini.load(ctx.folders.OptionsFile);
    // Has to come before setPath, so that the notice names the file that was really tried, which
    // may be the shared one.
    if (loaded.ini.unreadable())
        loaded.notices << QStringLiteral("The options file %1 could not be read; the defaults are "
                                         "used and the file is left as it is.")
                              .arg(loaded.ini.path());
    loaded.options = ReadOptions(loaded.ini, ctx);
    // From here on a save goes to the user's own file, even when the values came from the shared
    // one.
    loaded.ini.setPath(ctx.folders.OptionsFile);
    // The profile gets the import options just read, so at a first start it takes over those of
    // the shared file. A failed write only adds a notice, and the options are still returned.
    if (!ownFile && !QFile::exists(ctx.folders.DefaultProfile)) {
        QString error;
        if (!WriteImportOptionsFile(ctx.folders.DefaultProfile, loaded.options.Import, &error))
            loaded.notices << error;
    }
    return loaded;
}

bool SaveOptionsAtClose(LoadedOptions &loaded, const Options &options, const OptionsContext &ctx,
                        QString *error)
{
    // Writes the options passed in, not loaded.options, which keeps the values read at start. The
    // notices are added before the save, so the caller has them even when the save fails.
    loaded.notices << WriteOptions(loaded.ini, options, ctx);
    return loaded.ini.save(error);
}

QStringList DefaultDateModifierWords()
{
    QStringList words;
    for (const char *m : kDateModifiers)
        words << QString::fromLatin1(m);
    return words;
}

} // namespace kinsheet
