#pragma once
// The UFO's beam: people whose body comes under it are stopped and pulled up towards the UFO;
// one that leaves the beam falls back. Bodies that reach the UFO this frame are resolved after
// all updates: the wanted person last, the others that are at least as high as it without
// counting as wrong catches, and lower ones not yet.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Collider;
class GameObject;
class World;
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Spatium {

class UfoGameManager;

// One body that reached the UFO this frame: its person's root and the height left to the UFO.
struct BeamRecord {
    Engine::GameObject* human;
    float difference;
};
struct BeamCatch {
    Engine::GameObject* human;
    bool ignoreFailedHumans;
};
// The catches of one frame's records, in order; records lower than the wanted one stay out.
std::vector<BeamCatch> ResolveBeamRecords(const std::vector<BeamRecord>& records, const Engine::GameObject* wanted);

class UfoLight : public Engine::Component {
public:
    static constexpr float kRadius = 0.6f;  // of the beam's foot

    void Start() override;
    void Update() override;
    // With a trigger volume on the beam, the physics world reports who comes in and goes out;
    // without one the beam tests the bodies' places itself.
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void FixedUpdate() override;
    void LateUpdate() override;

    Engine::Handle<UfoGameManager> ufoGameManager;
    Engine::Handle<Engine::GameObject> ufoMesh;  // the body people are pulled to
    Engine::Handle<Engine::GameObject> spinning;  // turns faster while the beam lifts
    std::shared_ptr<Engine::Material> absorbMaterial;
    float absorbSpeed = 1.0f;
    float rotationAcceleration = 5.0f;
    std::int32_t NumSucking() const { return numSucking; }
    float SpinSpeed() const { return spinSpeed; }

private:
    bool HasVolume() const;
    void ScanInside(Engine::World& world);
    void Lift();
    void Enter(Engine::GameObject* collider);
    void Exit(Engine::GameObject* collider);
    bool Inside(const Engine::GameObject* collider) const;

    std::vector<Engine::Handle<Engine::GameObject>> inside;
    std::vector<std::pair<Engine::Handle<Engine::GameObject>, float>> humansCaughtThisFrame;
    std::shared_ptr<Engine::Material> originalMaterial;
    Engine::Handle<Engine::MeshRenderer> renderer;
    std::int32_t numSucking = 0;
    float spinSpeed = 1.0f;
};

}  // namespace Spatium
