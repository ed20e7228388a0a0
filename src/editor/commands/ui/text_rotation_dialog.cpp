#include "text_rotation_dialog.h"

namespace kinsheet {

} // namespace kinsheet
