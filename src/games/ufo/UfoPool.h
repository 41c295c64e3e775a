#pragma once
// The UFO game's item pool for tools (the adaptivity simulator): the people of one stage as a
// session of UFO_MODE2D_XZ would get them, with the UFO held at a fixed place.
#include <cstdint>

#include <glm/glm.hpp>

#include "adaptivity/IAdaptivityStage.h"

namespace Spatium {

// The items of a new stage from a default run record; keep the stage (stageOut) alive as long
// as the items' Stage() is needed.
Tarvex::ItemList UfoItemPool(std::int32_t seed = 1, std::int32_t humanGroups = 5,
                             glm::vec3 playerPosition = glm::vec3(0.0f, 2.9f, 0.0f), Tarvex::StagePtr* stageOut = nullptr);

}  // namespace Spatium
