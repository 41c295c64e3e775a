/*
 * Records the path of a single finger and judges it when the finger lifts. Update turns touch
 * phases into edits of positions, and IsSwipe decides from that list alone, without any other
 * state. The list is emptied at each start, end and cancel, so one touch cannot add to the next.
 */
#include "engine/ui/AndroidSwipeGesture.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputManager.h"
#include "engine/ui/Canvas.h"

namespace Engine {

bool AndroidSwipeGesture::IsSwipe(const std::vector<glm::vec2>& p, Swipe direction, float widthThreshold,
                                  float heightThreshold, glm::vec2 screen) {
    // Guards front() and back() as well as the divisions by the screen size.
    if (p.empty() || screen.x <= 0.0f || screen.y <= 0.0f) return false;
    const glm::vec2 first = p.front(), last = p.back();
    // Checks each point against the first, so a path that bulges sideways and comes back fails
    // too.
    auto within = [&](int axis, float tolerance) {
        return std::all_of(p.begin(), p.end(), [&](glm::vec2 q) { return std::fabs(q[axis] - first[axis]) <= tolerance; });
    };
    switch (direction) {
        case Swipe::Right:
            // On a 1000 × 800 screen with thresholds 0.3 and 0.45, the finger must travel at least
            // 300 pixels and stay within 800 × 0.45 × 0.25 = 90 pixels of its starting height.
            return (last.x - first.x) / screen.x >= widthThreshold && within(1, screen.y * heightThreshold * 0.25f);
        case Swipe::Left:
            return (first.x - last.x) / screen.x >= widthThreshold && within(1, screen.y * heightThreshold * 0.25f);
        case Swipe::Up:
            // With the same numbers, 360 pixels upwards and at most 75 sideways.
            return (last.y - first.y) / screen.y >= heightThreshold && within(0, screen.x * widthThreshold * 0.25f);
        case Swipe::Down:
            return (first.y - last.y) / screen.y >= heightThreshold && within(0, screen.x * widthThreshold * 0.25f);
    }
    return false;
}

void AndroidSwipeGesture::Update() {
    const auto touches = InputManager::Instance().touches();
    if (touches.empty()) return;
    if (touches.size() >= 2) {
        // A second finger discards the path recorded so far.
        positions.clear();
        return;
    }
    const Touch& touch = touches.front();
    const glm::vec2 screen = Canvas::ScreenSize();
    const glm::vec2 point(touch.position.x, screen.y - touch.position.y);  // y up
    switch (touch.phase) {
        case TouchPhase::Began:
            positions.clear();
            positions.push_back(point);
            break;
        case TouchPhase::Moved:
            positions.push_back(point);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            positions.push_back(point);
            // The lifting point is added first because it decides the distance travelled.
            if (IsSwipe(positions, swipeDirection, widthThreshold, heightThreshold, screen) && eventFunction) eventFunction();
            positions.clear();
            break;
        case TouchPhase::Canceled:
            positions.clear();
            break;
    }
}

}  // namespace Engine
