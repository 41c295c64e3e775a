#pragma once
// Pictures of one scene object (the wanted person's face in the UFO game): the object and its
// children are drawn alone, framed by their bounds, seen from in front of the object (from its
// forward side, looking back at it), into a square picture over the given background colour.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace Engine {

class GameObject;

namespace ModelPreview {

// The layer the object borrows while it is drawn; a scene should leave it unused.
inline constexpr int kPreviewLayer = 31;

// Draws now with the app's scene renderer. Without one (headless) the picture is only the
// background colour. Throws std::invalid_argument for a size below 1.
std::shared_ptr<Texture2D> Render(GameObject& model, int size, const glm::vec4& background);
// The same, seen from the side `viewFrom` points to (a world direction from the model's centre),
// for models whose front is not their forward side (a board facing the player at -z).
std::shared_ptr<Texture2D> Render(GameObject& model, int size, const glm::vec4& background, const glm::vec3& viewFrom);

}  // namespace ModelPreview
}  // namespace Engine
