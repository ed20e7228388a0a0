// The PDF export dialog in English and German: its four pages, their controls and hints.
#include "dialog_captions.h"

namespace kinsheet {

// Gives the PDF export window its texts: the titles of its four pages, then the captions of their
// controls page by page, then the hints. The table is built on the first call and returned by
// reference. For one language, captionsIn copies each entry in turn and files it by the Hint flag,
// so the grouping by page here serves the reader and has no effect beyond the order within the two
// resulting lists. The hints describe how the export behaves, but nothing here brings that
// behaviour about; a change to the export can make them untrue in both languages.
const DialogCaptions &PdfExportCaptions()
{
    // PosterCheck, ThumbnailsCheck, LaunchCheck and Bits128Check appear twice, once with a caption
    // and once with a hint, and only the final true tells the two apart. QualityCombo,
    // FontModeCombo and OwnerEdit have hints alone, because their captions stand on QualityLabel,
    // FontModeLabel and OwnerLabel. The choices inside the combo boxes are not listed. The quality
    // hint quotes one of them, "No compression", in English even in the German column, so
    // translating that choice means changing the German hint too. The texts must stay UTF-8 in the
    // source, because captionsIn decodes them as such; umlauts and the German quotation marks
    // depend on it.
    static const DialogCaptions captions {
        "PDFForm",
        "Export PDF file",
        "PDF-Datei exportieren",
        {
            {"FileSheet", "File", "Datei"},
            {"InfoSheet", "Info", "Info"},
            {"OptionsSheet", "Options", "Optionen"},
            {"SecuritySheet", "Security", "Sicherheit"},
            // File
            {"NameLabel", "File &name", "Datei&name"},
            {"FolderLabel", "Folder", "Ordner"},
            {"browse", "&Browse...", "&Durchsuchen..."},
            {"TypeLabel", "File t&ype", "Datei&typ"},
            {"PosterCheck", "Whole chart on one &page (poster)",
             "Ganze Tafel auf einer &Seite (Poster)"},
            {"PosterMarginLabel", "Poster &margin", "Poster&rand"},
            // Info
            {"TitleLabel", "&Title", "&Titel"},
            {"SubjectLabel", "&Subject", "Th&ema"},
            {"KeywordsLabel", "&Keywords", "&Stichwörter"},
            {"AuthorLabel", "&Author", "&Autor"},
            // Options
            {"CompressionLabel", "Compression", "Komprimierung"},
            {"CompressNone", "&None", "&Keine"},
            {"CompressRunLength", "&Run length", "&Lauflänge"},
            {"CompressDeflate", "&Deflate text", "Text &Deflate"},
            {"CompressFast", "F&ast deflate text", "Text &schnell Deflate"},
            {"QualityLabel", "Image q&uality", "Bild&qualität"},
            {"EncodeLabel", "Encode binary", "Binärdaten kodieren"},
            {"EncodeNone", "N&o encoding", "&Ohne Kodierung"},
            {"EncodeAscii85", "ASC&II85", "ASC&II85"},
            {"EncodeHex", "H&ex", "&Hex"},
            {"ShowModeLabel", "&Show mode", "&Anzeigemodus"},
            {"FontModeLabel", "&Fonts mode", "Schrift&modus"},
            {"ThumbnailsCheck", "Create &thumbnails", "Minia&turen erzeugen"},
            {"BigImagesCheck", "Full si&zed images", "Bilder in voller &Größe"},
            {"LaunchCheck", "&Launch Acrobat Reader", "Acrobat &Reader starten"},
            // Security
            {"EncryptCheck", "&Encrypt PDF File", "PDF-Datei &verschlüsseln"},
            {"OwnerLabel", "&Owner password", "&Besitzerkennwort"},
            {"UserLabel", "&User password", "Ben&utzerkennwort"},
            {"Bits128Check", "Use &128 bit security", "&128-Bit-Verschlüsselung verwenden"},
            {"PrintCheck", "Enable &printing", "&Drucken erlauben"},
            {"CopyCheck", "Enable &copying", "&Kopieren erlauben"},
            {"ChangeCheck", "Enable cha&nge", "Ä&ndern erlauben"},
            {"OKButton", "OK", "OK"},
            {"CancelButton", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
            // Hints
            {"PosterCheck",
             "One page as large as the chart, at its own scale, with the margin below on every "
             "side; pages larger than 200 inches are written with a PDF user unit.",
             "Eine Seite so groß wie die Tafel, in ihrem eigenen Maßstab, mit dem Rand darunter "
             "auf jeder Seite; Seiten über 200 Zoll werden mit einer PDF-Benutzereinheit "
             "geschrieben.",
             true},
            {"QualityCombo",
             "Pictures are kept lossless with \"No compression\"; the percentages store them as "
             "JPEG of that quality.",
             "Mit „No compression“ bleiben die Bilder verlustfrei; die Prozentwerte speichern sie "
             "als JPEG in dieser Qualität.",
             true},
            {"FontModeCombo",
             "The PDF writer always embeds the glyphs of the fonts that the chart uses (a subset "
             "of each font). The other font modes cannot be produced; the choice is kept with "
             "the settings but every file gets font subsets.",
             "Die PDF-Ausgabe bettet stets die Zeichen der Schriften ein, die die Tafel "
             "verwendet (eine Teilmenge jeder Schrift). Die anderen Schriftmodi lassen sich nicht "
             "erzeugen; die Wahl wird mit den Einstellungen gespeichert, doch jede Datei erhält "
             "Schriftteilmengen.",
             true},
            {"ThumbnailsCheck", "A miniature of each page, drawn like the page itself.",
             "Eine Miniatur jeder Seite, gezeichnet wie die Seite selbst.", true},
            {"LaunchCheck", "Opens the file in the desktop's PDF viewer when it is written.",
             "Öffnet die Datei nach dem Schreiben im PDF-Betrachter des Desktops.", true},
            {"Bits128Check",
             "128-bit files are encrypted with AES; without it the file gets 40-bit RC4, which "
             "is easily broken.",
             "128-Bit-Dateien werden mit AES verschlüsselt; ohne diese Wahl erhält die Datei "
             "40-Bit-RC4, das leicht zu knacken ist.",
             true},
            {"OwnerEdit",
             "Without an owner password the file gets one nobody knows, so that the permissions "
             "below still hold.",
             "Ohne Besitzerkennwort erhält die Datei eines, das niemand kennt, damit die "
             "Berechtigungen darunter dennoch gelten.",
             true},
        },
    };
    // The reference stays valid until the program's statics are destroyed, which lets
    // DialogCaptionTables gather plain pointers to this and the other tables before it converts
    // them. Since callers share this one object, it is const, and a language is chosen by copying
    // from it, never by altering it.
    return captions;
}

} // namespace kinsheet
