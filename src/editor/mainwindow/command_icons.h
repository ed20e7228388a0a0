// The pictures of the commands, shared by the menus and the button bar. The standard actions
// (open, save, print, undo, zoom, clipboard, help...) come from the desktop's icon theme, with
// this program's own pictures where the theme has none; the chart's own commands always show
// this program's pictures. The own pictures are compiled in under ":/icons/".
#pragma once

#include "commands.h"

#include <QIcon>
#include <QStringList>

namespace kinsheet {

// Empty for a command without a picture.
QIcon CommandIcon(Command command);
// The resource path of the program's own picture of the command; empty when it has none.
QString OwnIconPath(Command command);
// The name the desktop's theme knows the command's picture by; empty for the chart's commands.
QString ThemeIconName(Command command);
// Every own picture compiled in, as resource paths.
QStringList OwnIconPaths();

} // namespace kinsheet
