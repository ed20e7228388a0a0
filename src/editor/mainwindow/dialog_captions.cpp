// The dialogs' caption tables in one language.
#include "dialog_captions.h"

namespace kinsheet {

namespace {

// Turns the two-language static tables into caption tables for one language. DialogCaptionTables
// visits the dialogs in a fixed order and passes each to captionsIn, which copies only the chosen
// column, so the result does not point back into the static tables.
WindowCaptions captionsIn(const DialogCaptions &d, bool german)
{
    WindowCaptions w;
    w.Window = QString::fromLatin1(d.Window);
    // The English caption alone decides for both languages: when it is null, FormCaption keeps its
    // default and a German caption would be ignored.
    if (d.EnglishCaption)
        w.FormCaption = QString::fromUtf8(german ? d.GermanCaption : d.EnglishCaption);
    for (const DialogText &t : d.Texts) {
        // One component may have both kinds of text: BrowseButton of DBLinkForm goes once into
        // Captions and once, with Hint true, into Hints.
        CaptionText c {QString::fromLatin1(t.Component),
                       QString::fromUtf8(german ? t.German : t.English)};
        (t.Hint ? w.Hints : w.Captions).push_back(std::move(c));
    }
    return w;
}

} // namespace

std::vector<WindowCaptions> DialogCaptionTables(bool german)
{
    std::vector<WindowCaptions> tables;
    // In the order the language file is applied to the windows.
    for (const DialogCaptions *d :
         {&GedcomTreeCaptions(), &CustomiseCaptions(), &GedcomImportCaptions(),
          &GedcomStatisticsCaptions(), &LineStyleCaptions(), &GedcomNextVolumeCaptions(),
          &PageSetupCaptions(), &PreferencesCaptions(), &RootSelectionCaptions(),
          &PdfExportCaptions(), &ScaleToFitCaptions(), &TextRotationCaptions(),
          &UndoHistoryCaptions(), &PrepareSendCaptions(), &DatabaseLinkCaptions(),
          &UpdateTextCaptions(), &PickerCaptions(false), &PickerCaptions(true),
          &LinkedDatabasesCaptions()})
        tables.push_back(captionsIn(*d, german));
    return tables;
}

} // namespace kinsheet
