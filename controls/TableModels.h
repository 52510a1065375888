// The conjugation model of every table of the bundled dictionary, indexed by the table's
// position among the distinct table numbers in ascending order (code page 1255 bytes).
// Generated at build time from hebrew.db by tools/tablemodels.
#pragma once

#include <span>
#include <string_view>

namespace quilmora::controls {

std::span<const std::string_view> TableModels();

}  // namespace quilmora::controls
