// The File menu's Prepare to send, Image from file and Image from scanner, connected to the
// window. A picture from a file or a scanner becomes a picture element that follows the mouse
// until a click places it, as a dropped picture does.
#pragma once

#include "base/help_topics.h"

class QImage;
class QString;

namespace kinsheet {

class TMainForm;

void BindPictureCommands(TMainForm &form, const HelpHook &help);

// A new picture element (no full-sized file) of the picture's size in pixels, added with the
// undo step "import image" and these details, selected and handed to the pasting.
void PlaceNewPicture(TMainForm &form, const QImage &picture, const QString &details);

} // namespace kinsheet
