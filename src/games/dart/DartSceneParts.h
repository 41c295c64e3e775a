#pragma once
// Pieces of the board scene, also used for pictures of the game.
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

// The board (backboard, rim, and its face, which is returned) facing the player at -z.
Engine::GameObject* BuildBoard(Engine::Transform* parent);
// A dart pointing into the board (+z).
Engine::GameObject* BuildDart();

}  // namespace Spatium
