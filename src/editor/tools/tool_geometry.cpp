#include "tool_geometry.h"

namespace kinsheet {

} // namespace kinsheet
