// The commands of linked text connected to the window: Update text (F9) with its dialog, the
// database link of one text, the linked databases with Replace, and the update of a chart that
// asks for it when it is opened. Texts are regenerated from the family file a link names, or
// from the working database when it names the GEDCOM file imported last.
#pragma once

#include "base/help_topics.h"

#include <memory>

namespace kinsheet {

class ChartEdit;
class LegacyConnection;
class TMainForm;

class LinkedTextCommands
{
public:
    virtual ~LinkedTextCommands() = default;
};

std::unique_ptr<LinkedTextCommands> BindLinkedTextCommands(TMainForm &form, ChartEdit &edit,
                                                           LegacyConnection &legacy,
                                                           const HelpHook &help);

} // namespace kinsheet
