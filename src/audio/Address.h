#pragma once
// Which of the two tracked positions a sonification update is about.
#include <cstdint>

namespace Spatium {

enum class Address : std::int32_t { Player = 0, Target = 1 };

}  // namespace Spatium
