#pragma once
// Texts of run records in the current language (game names and axis-set labels).
#include <string>
#include <string_view>

namespace Spatium {

std::string RunDataText(std::string_view key);

}  // namespace Spatium
