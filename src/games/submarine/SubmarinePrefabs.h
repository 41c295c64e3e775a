#pragma once
// The submarine scenes' object templates, all procedural: the checkpoint and target of each scene
// kind ("Prefabs/2D/Checkpoint", "Prefabs/3D/Target", ...), the empty random course
// ("Prefabs/Levels/RandomLevel"), rocks and mines as obstacles, and the submarine itself.
#include <string>

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

inline constexpr const char* kRandomLevelTemplate = "Prefabs/Levels/RandomLevel";
// The edge length of every reference area of the built-in courses.
inline constexpr float kReferenceSize = 11.0f;

void RegisterSubmarinePrefabs();

// A reference area (trigger square in the planes, cube in 3D) with its faint outline picture.
Engine::GameObject* BuildReferenceArea(Engine::Transform* parent, const std::string& name, float edge, bool is3D);
// A checkpoint (or the target: a different look, a number that sorts last) with its area.
Engine::GameObject* BuildCheckpoint(Engine::Transform* parent, bool is3D, bool target, float radius = 1.0f);
// A rock or a mine tagged "Obstacle" with a trigger volume of that radius.
Engine::GameObject* BuildObstacle(Engine::Transform* parent, bool is3D, const glm::vec3& position, float radius,
                                  bool mine);

// The submarine's parts as the scene wires them.
struct SubmarineParts {
    Engine::GameObject* root = nullptr;     // moves; tagged "Player", with its volume and body
    Engine::GameObject* heading = nullptr;  // turns towards the movement
    Engine::GameObject* hull = nullptr;     // the model; its renderer's fourth material signals
    Engine::GameObject* bubbles = nullptr;  // the emitter behind it
    Engine::GameObject* signal = nullptr;   // the lamp on the tower
};
SubmarineParts BuildSubmarine(bool is3D);
// Only the model (heading, hull, lamp, bubbles) under parent, without the player's volume and body;
// root stays null. The menus' picture uses it.
SubmarineParts BuildSubmarineModel(Engine::Transform* parent);

}  // namespace Spatium
