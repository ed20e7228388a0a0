// The "Prepare to send" dialog in English and German. The line that counts the chart's linked
// pictures is made by the dialog.
#include "dialog_captions.h"

namespace kinsheet {

const DialogCaptions &PrepareSendCaptions()
{
    static const DialogCaptions captions {
        "PrepareForm",
        "Prepare chart for sending",
        "Tafel zum Versand vorbereiten",
        {
            {"folderLabel", "&Folder to copy the required image files to",
             "&Ordner, in den die benötigten Bilddateien kopiert werden"},
            {"browse", "&Browse", "&Durchsuchen"},
            {"copyChart", "Make a copy of the &chart (.KSC) file here too",
             "Auch eine Kopie der &Tafeldatei (.KSC) hier ablegen"},
            {"clear", "Cl&ear folder first", "Ordner vorher &leeren"},
            {"zip", "Also make a single .&zip file of the folder",
             "Zusätzlich eine einzelne .&zip-Datei des Ordners erstellen"},
            {"ok", "OK", "OK"},
            {"cancel", "Cancel", "Abbrechen"},
            {"help", "&Help", "&Hilfe"},
        },
    };
    return captions;
}

} // namespace kinsheet
