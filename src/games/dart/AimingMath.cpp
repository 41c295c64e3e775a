/*
 * Stateless helpers for aiming: each works out a position, fraction or step from its arguments and
 * leaves the move itself to the caller.
 */
#include "games/dart/AimingMath.h"

namespace Spatium::AimingMath {

glm::vec2 GetVectorPercent(const glm::vec3& v, const glm::vec2& screenSize) {
    return {screenSize.x > 0.0f ? v.x / screenSize.x : 0.0f, screenSize.y > 0.0f ? v.y / screenSize.y : 0.0f};
}

glm::vec3 DartWaitingPosition(const glm::vec2& pointerPercent) {
    // Pointer (0, 0) gives (5.5, -4) and pointer (1, 1) gives (7, -2.5).
    const glm::vec2 q = pointerPercent * 1.5f + glm::vec2(5.5f, -4.0f);
    return {q.x, q.y, -1.0f};
}

glm::vec3 ClampMarkerToBoard(const glm::vec3& position) {
    const glm::vec2 plane(position.x, position.y);
    const float distance = glm::length(plane);
    // This also keeps a marker at the exact centre, with length 0, away from the division below.
    if (distance <= kMarkerLimit) return position;
    const glm::vec2 clamped = plane / distance * kMarkerLimit;
    return {clamped.x, clamped.y, position.z};
}

glm::vec3 LimitCursorStep(const glm::vec3& position, const glm::vec3& step, float cursorScaleX) {
    // A cursor 1 wide gives 2.4: at x = 2.4 a step to the right is dropped, a step to the left
    // passes.
    const float limit = 2.9f - cursorScaleX * 0.5f;
    glm::vec3 out = step;
    for (int axis = 0; axis < 3; ++axis) {
        if ((out[axis] > 0.0f && position[axis] >= limit) || (out[axis] < 0.0f && position[axis] <= -limit)) {
            out[axis] = 0.0f;
        }
    }
    return out;
}

}  // namespace Spatium::AimingMath
