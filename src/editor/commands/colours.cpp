#include "colours.h"

namespace kinsheet {

} // namespace kinsheet
