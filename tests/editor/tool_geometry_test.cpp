// The tools' geometry without a window.
#include "tool_geometry.h"

#include <gtest/gtest.h>

using namespace kinsheet;
