#pragma once
// Puts the crowd into the city: people of a stage (adaptive play) or a number of people in a few
// colours (otherwise), each a walking agent with its body two levels below its root (the part
// the beam lifts), grouped under "humans" by mesh. A caught person is replaced by a new one at a
// random place, carrying the same item.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "games/ufo/AdaptivityHuman.h"

namespace Engine {
class GameObject;
class Material;
class Mesh;
}  // namespace Engine

namespace Spatium {

class UfoStage2D;

class HumanSpawn : public Engine::Component {
public:
    using MeshPtr = std::shared_ptr<Engine::Mesh>;
    static constexpr float kBodyHalfHeight = 0.35f;
    // The bodies' physics layer: the beam's volume sees them, nothing else needs to.
    static constexpr int kHumanLayer = 20;

    void Awake() override;

    // Raises std::invalid_argument "Mesh list is empty!" without meshes.
    void SpawnHumans(std::int32_t humanGroups, std::int32_t seed);
    void SpawnHumans(UfoStage2D& stage);
    // Returns the new person; the old one is destroyed at the end of the frame.
    Engine::GameObject* DestroyAndRespawnHuman(Engine::GameObject* human);
    Engine::GameObject* SpawnHumanAtPosition(const glm::vec3& position, const MeshPtr& mesh, const HumanPtr& item);
    // Keeps humanGroups meshes, removing others at random.
    void SetMeshes(std::int32_t humanGroups);
    Engine::GameObject* GetParentFromHumanMeshGroup(const std::string& meshName);

    std::int32_t humanNumbers = 60;
    std::vector<MeshPtr> meshes;  // the five person meshes
    float agentSpeed = 0.55f;
    // Each colour also wears its own shape on the head (the display setting for colour-blind players).
    bool colorBlindPatterns = false;
    std::int32_t CurrentCountOfHumans() const { return currentCountOfHumans; }
    // The material a person of that mesh wears (its colour).
    std::shared_ptr<Engine::Material> MaterialFor(const MeshPtr& mesh);

private:
    Engine::Random random;  // spawn and respawn positions; the city has its own stream
    std::uint32_t seed_ = 0;
    Engine::Handle<Engine::GameObject> humanParent;
    std::vector<Engine::Handle<Engine::GameObject>> humanMeshGroups;
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Material>>> materials_;
    std::int32_t currentCountOfHumans = 0;
};

}  // namespace Spatium
