// The buttons the button bar can hold: each stored button name with the command it runs. The
// SpaceN names are the bar's separators and run nothing.
#pragma once

#include "commands.h"

#include <QString>
#include <optional>

namespace kinsheet {

// The command of a button; nothing for separators and names the bar does not know.
std::optional<Command> ButtonCommand(const QString &name);
// The text a button is listed by in the customisation dialog: its command's hint.
QString ButtonHint(const QString &name);

} // namespace kinsheet
