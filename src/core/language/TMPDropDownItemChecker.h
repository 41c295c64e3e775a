#pragma once
// Tells whether a scene object is an entry of an open drop-down list (the input module treats
// those differently when moving the selection). The interface toolkit knows what its list entries
// look like and registers the test; until it does, nothing counts as an entry.
#include <functional>

namespace Engine {
class GameObject;
}

namespace Spatium {

class TMPDropDownItemChecker {
public:
    using ItemTest = std::function<bool(const Engine::GameObject& object)>;

    static void SetItemTest(ItemTest test);
    // False for no object.
    static bool Check(const Engine::GameObject* object);
};

}  // namespace Spatium
