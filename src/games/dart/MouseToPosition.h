#pragma once
// Keeps the pointer's screen position and the screen size, and gives the pointer as a fraction of
// the screen.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "games/dart/DartServices.h"

namespace Spatium {

class MouseToPosition : public Engine::Component {
public:
    explicit MouseToPosition(std::shared_ptr<IDartInput> input = nullptr) : input_(std::move(input)) {}
    void SetInput(std::shared_ptr<IDartInput> input) { input_ = std::move(input); }

    glm::vec3 mouse{0.0f};
    glm::vec2 screenSize{0.0f};

    glm::vec2 GetMousePercent() const;
    float GetMousePercentX() const { return GetMousePercent().x; }
    float GetMousePercentY() const { return GetMousePercent().y; }
    // 0 for a side of length 0 (a minimised window).
    glm::vec2 GetVectorPercent(const glm::vec3& v) const;

    void Start() override;
    void Update() override;

private:
    Engine::Routine TrackScreenSize();
    std::shared_ptr<IDartInput> input_;
};

}  // namespace Spatium
