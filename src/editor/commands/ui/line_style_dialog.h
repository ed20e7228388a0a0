// (to be written)
#pragma once

namespace kinsheet {

} // namespace kinsheet
