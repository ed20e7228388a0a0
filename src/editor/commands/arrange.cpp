#include "arrange.h"

namespace kinsheet {

} // namespace kinsheet
