#pragma once
// Every scene the program knows, registered in one place.
#include <string>

namespace Engine {
class World;
struct AppOptions;
}  // namespace Engine

namespace Spatium {

void RegisterGameScenes(Engine::World& world, const Engine::AppOptions& options);
// Where a normal start begins.
std::string FirstScene();
// The registered scene names, comma-separated, for messages.
std::string SceneList(const Engine::World& world);

}  // namespace Spatium
