// (to be written)
#pragma once

#include "chart_edit.h"

namespace kinsheet {

} // namespace kinsheet
