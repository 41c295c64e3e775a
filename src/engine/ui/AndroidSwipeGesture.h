#pragma once
// Runs an action once per one-finger swipe in a chosen direction across enough of the screen and
// straight enough. Positions are recorded in screen pixels with y pointing up.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {

enum class Swipe { Left = 0, Right = 1, Up = 2, Down = 3 };

class AndroidSwipeGesture : public Component {
public:
    Swipe swipeDirection = Swipe::Right;
    float widthThreshold = 0.3f;
    float heightThreshold = 0.45f;
    std::function<void()> eventFunction;
    std::vector<glm::vec2> positions;

    void Update() override;

    // Whether the recorded positions make a swipe in the direction on a screen of this size.
    static bool IsSwipe(const std::vector<glm::vec2>& positions, Swipe direction, float widthThreshold,
                        float heightThreshold, glm::vec2 screenSize);
};

}  // namespace Engine
