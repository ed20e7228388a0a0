// The Preferences command and the Options menu's page entries connected to the window: the
// dialog starts from the window's settings, shows handle and grid changes at once, and on OK
// hands its settings to the window and writes the options file.
#pragma once

#include "base/help_topics.h"

#include <functional>
#include <optional>
#include <vector>

namespace kinsheet {

class DrawingView;
class LegacyConnection;
class TChartElement;
class TMainForm;

// The vertical spacing "Get" offers: the smallest gap from 1 to 999 between the tops of the
// selected top-level elements; nothing when fewer than two differ.
std::optional<int> SelectionVerticalSpacing(const std::vector<TChartElement *> &selected);

// What the window does once the dialog changed the language (a LanguageCode), after the options
// took it and before they are written: the new language's tables are the localisation's part.
using LanguageChanged = std::function<void(int language)>;

void BindPreferences(TMainForm &form, DrawingView *view, LegacyConnection &legacy,
                     const HelpHook &help, LanguageChanged languageChanged = {});

} // namespace kinsheet
