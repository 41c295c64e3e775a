#pragma once
// Colours the UFO's lights for two seconds after a catch: green for the wanted person, red for
// anybody else.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Spatium {

class UfoNotification : public Engine::Component {
public:
    static constexpr float materialChangeWaitingTime = 2.0f;

    void ChangeUfoMaterialToCorrectHumanLight();
    void ChangeUfoMaterialToWrongHumanLight();
    void Start() override;
    void Update() override;

    Engine::Handle<Engine::MeshRenderer> lights;  // the ring whose material changes
    std::shared_ptr<Engine::Material> materialRightHuman;
    std::shared_ptr<Engine::Material> materialWrongHuman;
    bool Changed() const { return changeMaterial; }

private:
    void Change(const std::shared_ptr<Engine::Material>& material);
    std::shared_ptr<Engine::Material> originalMaterial;
    bool changeMaterial = false;
    float timeUntilMaterialChange = 0.0f;
};

}  // namespace Spatium
