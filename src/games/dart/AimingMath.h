#pragma once
// Position arithmetic of the aiming components: pointer as a fraction of the screen, where the
// waiting dart sits, the keyboard marker's limit and the 3D cursor's arena limit.
#include <glm/glm.hpp>

namespace Spatium::AimingMath {

// (v.x / width, v.y / height); a side of length 0 (a minimised window) gives 0 for that part.
glm::vec2 GetVectorPercent(const glm::vec3& v, const glm::vec2& screenSize);

// The waiting dart follows the pointer inside a 1.5 x 1.5 square near the board's lower right.
glm::vec3 DartWaitingPosition(const glm::vec2& pointerPercent);

// The keyboard marker stays within this distance of the centre, in the board plane.
inline constexpr float kMarkerLimit = 4.99f;
glm::vec3 ClampMarkerToBoard(const glm::vec3& position);

// The 3D cursor's step with the parts dropped that would push it further out of the arena; the
// test is made before the move, so one step may end slightly beyond the limit.
glm::vec3 LimitCursorStep(const glm::vec3& position, const glm::vec3& step, float cursorScaleX);

}  // namespace Spatium::AimingMath
