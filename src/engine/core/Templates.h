#pragma once
// Object templates registered by resource path ("Prefabs/UI/Popups/BaseCanvas"): a factory that
// builds an object tree under an optional parent.
#include <functional>
#include <string>

namespace Engine {

class GameObject;
class Transform;

namespace Templates {

using Factory = std::function<GameObject*(Transform* parent)>;

void Register(const std::string& path, Factory factory);
bool Has(const std::string& path);
// Builds the template; throws std::out_of_range for an unknown path.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

}  // namespace Templates
}  // namespace Engine
