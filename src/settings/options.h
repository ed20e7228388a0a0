// The options file: every group of settings as a plain struct with its defaults, read from and
// written to the in-memory INI object, including the conversions of older layouts.
#pragma once

#include "button_bar.h"
#include "document/chart_settings.h"
#include "folders.h"
#include "import_options.h"
#include "ini_file.h"
#include "window_layout.h"

#include <array>

namespace kinsheet {

class MessageTables;
class SecretStore;

struct Preferences
{
    QString ImportProfile; // "ImpSetup"
    bool ErrorSound = true;
    bool ErrorInfo = false;
    bool Import = true;
    // The folders the file dialogs start in, each the folder of the file last chosen there.
    QString ChartFolder;
    QString FamilyFileFolder;
    QString PdfFolder;
    QString ExportFolder; // metafile and bitmap export
    bool GridLines = false;
    bool GridVisible = false;
    bool GridOn = true;
    int GridKill = 50;
    Colour GridColour = 0xC0C0C0;
    bool PageBreaks = false;
    bool Hints = true;
    bool Updates = true;
    bool DisplayImages = true;
    bool ThickLines = true;
    int HandleSize = 7;
    bool HandleSnap = false;
    int UndoLevels = 50;
    bool ClearUndo = true;
    bool AdjustGrid = true;
    bool ClearPrepare = true;
    bool EnlargeText = true;
    bool EnlargeFontStyle = true;
    int EnlargeZoom = 80;
    Colour EnlargeBackground = 0xDBFFFF; // 255,255,219
    int DefaultTextWidth = 300;
    bool Splash = true;
    int Language = 1; // LanguageCode; the run starts in the one kept here (settings/language.h)
    QString PrepareFolder;
    bool PrepareCopy = false;
    bool PrepareClear = true;
    bool operator==(const Preferences &) const = default;
};

// How charts are built (keys beginning with "PSF").
struct ChartOptions
{
    bool Vertical = true, Centre = true;
    int ColumnWidth = 0, Generations = 0;
    bool AllGenerations = true, PersonDetails = true, MarriageDetails = true, Pictures = false;
    int PictureMax = 150;
    bool PictureFlag = false, FullSizePictures = false, MarriageLine = true, Group = true;
    bool Statistics = true, Duplicates = true, Box = false, Join = true, Private = false;
    bool Probable = true;
    int PrivacyLevel = 0;
    bool Events = true, PrivateRecords = false;
    bool operator==(const ChartOptions &) const = default;
};

struct GedcomImportOptions
{
    bool Statistics = true, Notes = true, ErrorFile = true, Dates = true, Conc = true;
    bool Capitals = false, Tags = true;
    int CodePage = 0;
    bool operator==(const GedcomImportOptions &) const = default;
};

// Defaults for new elements ("Graphics").
struct ElementDefaults
{
    PenRecord DefaultLine{PenSolid, 1, 0};
    bool Wrap = true;
    int Alignment = 1; // 1 left, 2 centre, 3 right
    int TextRotation = 0;
    int BrushStyle = 8;
    Colour BrushColour = 0xFFFFFF;
    bool operator==(const ElementDefaults &) const = default;
};

struct PageOptions
{
    bool Inches = true, AcrossThenDown = true, BlankPages = false;
    // Tiled printing: each sheet also shows this much (tenths of a millimetre) of the pages to
    // its right and below, in its margins, to glue the sheets on; and thin corner marks at the
    // page's edges to trim them by. Both off by default.
    int Overlap = 0;
    bool CutMarks = false;
    bool operator==(const PageOptions &) const = default;
};

struct DateDisplay
{
    std::array<QString, 12> Months;
    std::array<QString, 7> Days; // Sunday first
    int FirstGregorian = 0;
    int LastJulian = 0;
    // The display qualifier words ("ABT", "AFT", "BEF", "EST"), edited for the run only and never
    // kept in the file; a null word means the language's.
    std::array<QString, 4> Prefixes;
    bool operator==(const DateDisplay &) const = default;
};

// The 38 date modifier words a new options file starts with ("Abt", "Cir", ..., "?").
QStringList DefaultDateModifierWords();

struct ReplacementRule
{
    QString Find, With;
    bool MatchCase = false;
    bool operator==(const ReplacementRule &) const = default;
};

struct ReplacementRules
{
    std::vector<ReplacementRule> Rules;
    bool OnImport = true, OnUpdate = true;
    bool operator==(const ReplacementRules &) const = default;
};

struct PdfSettings
{
    QString Title, Subject, Keywords, Author;
    int Compression = 4, JpegQuality = 1, Encode = 1, PageMode = 0, FontMode = 1;
    bool Thumbnails = false, BigImages = false, Launch = false, Encrypt = false, Bits128 = false;
    // The whole chart on one page of its own size, with this margin (tenths of a millimetre).
    bool Poster = false;
    int PosterMargin = 100;
    bool Permission1 = false, Permission2 = false, Permission3 = false;
    QString OwnerPassword, UserPassword; // kept in the secret store, never in the file
    bool operator==(const PdfSettings &) const = default;
};

struct Options
{
    Preferences Prefs;
    ChartOptions Chart;
    GedcomImportOptions Gedcom;
    FontRecord TextFont, FooterFont, EnlargeFont;
    ElementDefaults Graphics;
    ToolWindowLayout ToolWindows;
    ButtonBarLayout ButtonBar;
    MainWindowPlacement Window;
    QStringList RecentFiles;
    QStringList CustomColours; // the colour dialog's own "ColorA=..." lines
    PageOptions Page;
    std::vector<PaperEntry> UserPapers;
    DateDisplay Dates;
    QStringList DateModifiers; // 38 words
    ReplacementRules Replace;
    PdfSettings Pdf;
    ImportOptions Import;
    ChartSettings FileSettings; // defaults for new charts
};

// What reading and writing the options needs from around it.
struct OptionsContext
{
    const MessageTables &tables;
    const ProgramFolders &folders;
    ScreenMetrics screen;
    SecretStore *secrets = nullptr;
};

constexpr int MaxRecentFiles = 6;

Options DefaultOptions(const OptionsContext &ctx);
// Reads every group; older layouts are converted and their keys removed from ini, so that the
// next save writes the new ones.
Options ReadOptions(IniFile &ini, const OptionsContext &ctx);
// Writes every group except the file settings, with the import options first. Returns notices
// for the user (for one, that passwords could not be kept).
QStringList WriteOptions(IniFile &ini, const Options &options, const OptionsContext &ctx);

ChartSettings ReadFileSettings(const IniFile &ini, const PaperList &papers);
void WriteFileSettings(IniFile &ini, const ChartSettings &settings);
// The built-in papers followed by the user's.
PaperList PapersOf(const Options &options);

// The options at start: the user's file, or at a first start the shared one; writes the default
// import profile when neither the options file nor it exists.
struct LoadedOptions
{
    Options options;
    IniFile ini; // the file as read, with its path set to the user's options file
    QStringList notices;
};
LoadedOptions LoadOptionsAtStart(const OptionsContext &ctx);
// Writes the options back at close, keeping every key the program does not know.
bool SaveOptionsAtClose(LoadedOptions &loaded, const Options &options, const OptionsContext &ctx,
                        QString *error = nullptr);

} // namespace kinsheet
