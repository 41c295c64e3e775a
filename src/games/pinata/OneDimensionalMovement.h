#pragma once
// Moves the blindfolded player along the game's axis: steps left-right on X, up the line forward-
// backward on Z, the head tilted up-down on Y. Keys, stick and the on-screen slider all move it and
// stay in step; each move is given to the position sound.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Slider;
}  // namespace Engine

namespace Spatium {

class PinataCameraControl;
class PinataGameManager;

class OneDimensionalMovement : public Engine::Component {
public:
    float speed = 3.0f;
    Engine::Handle<Engine::GameObject> player;  // the rig; its third child carries the pitch
    bool debug = false;
    bool isPathFinding = true;
    Engine::Handle<Engine::GameObject> reference;
    Engine::Handle<Engine::Slider> verticalSlider;
    Engine::Handle<Engine::Slider> horizontalSlider;
    const float minRotationAngle = -0.29f;
    const float maxRotationAngle = 0.05f;

    // The pitch mapped onto 0 (looking up) .. 1 (looking down).
    float YValuePos() const { return yValuePos_; }
    bool InputActive() const { return inputActive_; }
    // The slider of the game's axis (horizontal on X, vertical on Y and Z).
    Engine::Slider* ActiveSlider() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    glm::vec3 Scale() const;
    bool Choosing() const;
    void SyncSliderFromPlayer();
    void SetPlayerFromSlider();
    void UpdateSonification();
    void RecomputeYValuePos();
    Engine::GameObject* PitchObject() const;

    Engine::Handle<PinataGameManager> manager_;
    Engine::Handle<PinataCameraControl> cameraControl_;
    float rotation_ = 0.0f;
    bool inputActive_ = false;
    float yValuePos_ = 0.5f;
};

}  // namespace Spatium
