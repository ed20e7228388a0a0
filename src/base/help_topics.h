// The help topics of the dialogs and commands, and the hook through which a dialog asks for one;
// the program around the dialogs decides how a topic is shown.
#pragma once

#include <functional>

namespace kinsheet {

enum HelpTopic {
    TopicGettingStarted = 1,
    TopicGedcomTreeQuestion = 2,
    TopicDatabaseList = 3,
    TopicFamilyPicker = 4,
    TopicPersonPicker = 5,
    TopicGedcomImport = 6,
    TopicLinkedDatabases = 7,
    TopicPageSetup = 8,
    TopicPreferences = 9, // the Appearance page
    TopicPreferencesImportVisuals = 10,
    TopicPreferencesImportFields = 11,
    TopicPreferencesGedcom = 12,
    TopicPreferencesDates = 13,
    TopicPreferencesReplaceText = 14,
    TopicPreferencesFileSettings = 15,
    TopicRootSelection = 17,
    TopicScaleToFit = 18,
    TopicDatabaseLink = 19,
    TopicUpdateText = 20,
    TopicButtonBar = 21,
    TopicPrepareToSend = 22,
    TopicPreferencesImportProfiles = 23,
    TopicPdfExport = 24,
    TopicLineStyle = 25,
    TopicTextRotation = 26,
    TopicUserPaperSize = 27,
    TopicPreferencesGeneral = 28,
    TopicUndoHistory = 29,
    TopicNavigator = 30,
    TopicGetVisualStyles = 31,
    TopicGetDefaultStyles = 32,
    TopicFindText = 33,
};

// Opens a help topic; a dialog given none does nothing on Help.
using HelpHook = std::function<void(int topic)>;

inline void RequestHelp(const HelpHook &help, int topic)
{
    if (help)
        help(topic);
}

} // namespace kinsheet
