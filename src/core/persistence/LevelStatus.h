#pragma once
// Whether a campaign level can be played.
#include <cstdint>

namespace Spatium {

enum class LevelStatus : std::int32_t { locked = 0, unlocked = 1, completed = 2 };

}  // namespace Spatium
