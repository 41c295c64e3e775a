#pragma once
// Hangs the round's pinata where a value on the game's axis lies (on Y with its rope from the
// ceiling beam) and takes it down again.
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace Spatium {

class PinataController : public Engine::Component {
public:
    // Makes a pinata (the scene's template); its second child is what the camera follows, its
    // fourth the hook hidden on Y, where the rope holds it.
    std::function<Engine::GameObject*()> pinataTemplate;
    std::shared_ptr<Engine::Material> material;  // of the rope
    bool debugSpawn = false;
    float TargetValue = 0.0f;  // not read by the game

    glm::vec3 CalcSpawnPosition(float value) const;
    glm::vec3 SpawnPinata(float value);
    void CleanUp();

    Engine::GameObject* pinata() const { return pinata_.Get(); }
    Engine::GameObject* line() const { return line_.Get(); }

    void Start() override;

private:
    Engine::Handle<Engine::GameObject> reference_;
    Engine::Handle<Engine::GameObject> pinata_;
    Engine::Handle<Engine::GameObject> line_;
};

}  // namespace Spatium
