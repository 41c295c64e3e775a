#pragma once
// The movers of the dart game: DartPlayerMovement moves the keyboard aim marker on the board;
// MovementCube moves the 3D cursor cube through the arena; PlayerCubes reports which arena cube the
// cursor touches.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Spatium {

class Mode2Manager;
class Mode2Manager3D;

class DartPlayerMovement : public Engine::Component {
public:
    float speed = 4.0f;
    Engine::Handle<Engine::GameObject> player;  // the aim marker
    Engine::Handle<Mode2Manager> manager;

    void Update() override;
};

class MovementCube : public Engine::Component {
public:
    float speed = 3.0f;
    Engine::Handle<Engine::GameObject> player;  // the cursor cube
    bool movementAllowed = true;
    Engine::Handle<Mode2Manager3D> mode2Manager3D;

    void FixedUpdate() override;

protected:
    // The raw movement axes (right, up, forward): "Horizontal", "Vertical", "Depth".
    virtual glm::vec3 Axes();
};

// On the cursor (or a child of it): its box is its position and scale.
class PlayerCubes : public Engine::Component {
public:
    Engine::Handle<Mode2Manager3D> mode2Manager;

    void FixedUpdate() override;

private:
    std::vector<Engine::Handle<Engine::GameObject>> touching_;
};

}  // namespace Spatium
