#include "format.h"

namespace kinsheet {

} // namespace kinsheet
