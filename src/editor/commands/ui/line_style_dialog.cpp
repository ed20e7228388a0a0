#include "line_style_dialog.h"

namespace kinsheet {

} // namespace kinsheet
