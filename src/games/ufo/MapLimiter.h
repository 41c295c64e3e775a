#pragma once
// Keeps the UFO over the city: four walls around the "Reference" box (the flight stops at them)
// and twelve striped stop bands along the edges whose stripes drift sideways.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

namespace Spatium {

class ScrollLevelLimitTexture : public Engine::Component {
public:
    void Update() override;
    float moveTextureSpeedOnX = 0.1f;  // texture widths per second
    float MoveX() const { return moveX; }

private:
    float moveX = 0.0f;
};

class MapLimiter : public Engine::Component {
public:
    static constexpr int bandNum = 12;
    static constexpr int kWallLayer = 21;
    // Builds the walls and bands once the scene has set the reference.
    void Start() override;
    Engine::Handle<Engine::GameObject> reference;
    // The half size the walls leave the UFO (x scale of the reference / 2).
    float HalfSize() const { return halfSize; }

private:
    float halfSize = 15.0f;
};

}  // namespace Spatium
