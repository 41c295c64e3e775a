#pragma once
// The pinata game's arithmetic, apart from the scene: abilities, hit test, round score, where the
// replay shows the pinata, and where a value on the axis lies in the scene.
#include <cstdint>

#include <glm/glm.hpp>

#include "adaptivity/AbilityType.h"
#include "audio/AxisType.h"

namespace Spatium::PinataRules {

// PINATA_MODE1D_X, _Y, _Z for those axes; PINATA_MODE1D_XYZ for any other.
Tarvex::AbilityType AbilityFor(AxisType axis);

// The reference scale's extent of the axis the game is played on (X runs along the scene's z, but
// its extent is the scale's x everywhere: movement, clamping, slider and hit test).
float AxisExtent(AxisType axis, const glm::vec3& referenceScale);

// The choice on the normalised axis from the player's local position (X, Z) or pitch (Y).
float SelectedValue(AxisType axis, const glm::vec3& selectedPosition, const glm::vec3& referenceScale);

// |selected - target| <= tolerance + 0.001.
bool CheckHit(float selectedValue, float targetValue, float tolerance);

// Plain: 100 a hit, 0 a miss. Advanced: 50 at the edge of the tolerance up to 100 within a tenth
// of it; a tolerance of 0 (only an exact choice hits) scores 100.
std::int32_t CalcScore(bool hit, float selectedValue, float targetValue, float tolerance, bool advanced);

// The value PinataController.SpawnPinata is given for the replay, so the picture agrees with the
// result: a hit on X or Z at the choice, a near miss moved to 0.35 from the choice, else the target
// (on Y the values are negated, the scene's height running the other way).
float ReplaySpawnValue(AxisType axis, bool hit, float selectedValue, float targetValue);

// Where the round's target lies in the scene (what the sonification is given).
glm::vec3 TargetPosition(AxisType axis, float targetValue, const glm::vec3& referenceScale);

// Where a pinata for the value hangs.
glm::vec3 CalcSpawnPosition(AxisType axis, float value, const glm::vec3& referenceScale);

}  // namespace Spatium::PinataRules
