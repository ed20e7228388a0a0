// The captions of the dialogs in English and German, side by side: the English column is each
// dialog's own text, the German one what the German language file gives it.
#pragma once

#include "window_captions.h"

#include <vector>

namespace kinsheet {

struct DialogText
{
    const char *Component; // the object name
    const char *English;
    const char *German;
    bool Hint = false;
};

struct DialogCaptions
{
    const char *Window; // the dialog's object name
    const char *EnglishCaption; // null: the dialog makes its own caption
    const char *GermanCaption;
    std::vector<DialogText> Texts;
};

const DialogCaptions &PreferencesCaptions();
const DialogCaptions &RootSelectionCaptions();
const DialogCaptions &PageSetupCaptions();
const DialogCaptions &PdfExportCaptions();
const DialogCaptions &PrepareSendCaptions();
const DialogCaptions &UpdateTextCaptions();
const DialogCaptions &LinkedDatabasesCaptions();
const DialogCaptions &DatabaseLinkCaptions();
const DialogCaptions &PickerCaptions(bool person);
const DialogCaptions &ScaleToFitCaptions();
const DialogCaptions &LineStyleCaptions();
const DialogCaptions &TextRotationCaptions();
const DialogCaptions &UndoHistoryCaptions();
const DialogCaptions &CustomiseCaptions();
const DialogCaptions &GedcomTreeCaptions();
const DialogCaptions &GedcomImportCaptions();
const DialogCaptions &GedcomStatisticsCaptions();
const DialogCaptions &GedcomNextVolumeCaptions();

// The dialogs' tables in one language.
std::vector<WindowCaptions> DialogCaptionTables(bool german);

} // namespace kinsheet
