#include "colour_palette.h"

namespace kinsheet {

} // namespace kinsheet
