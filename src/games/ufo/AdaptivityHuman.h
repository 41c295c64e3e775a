#pragma once
// One person of the UFO crowd as an item of the estimation session: its colour, where it is
// (re)spawned, its scene object and its distance-hiding threshold.
#include <cstdint>
#include <memory>

#include "adaptivity/AdaptivityItem.h"
#include "core/rundata/SerializableVector3.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Engine {
class Mesh;
}

namespace Spatium {

class AdaptivityHuman : public Tarvex::AdaptivityItem {
public:
    enum class HumanColors : std::int32_t { RED = 0, YELLOW = 1, GREEN = 2, DARK_BLUE = 3, LIGHT_BLUE = 4 };

    HumanColors Color() const { return color; }
    void Color(HumanColors value) { color = value; }
    SerializableVector3 SpawnPosition() const { return spawnPosition; }
    void SpawnPosition(SerializableVector3 value) { spawnPosition = value; }
    Engine::GameObject* Reference() const { return reference.Get(); }
    void Reference(Engine::GameObject* value) { reference = Engine::Handle<Engine::GameObject>(value); }
    float Speed() const { return speed; }
    void Speed(float value) { speed = value; }
    const std::shared_ptr<Engine::Mesh>& Mesh() const { return mesh; }
    void Mesh(std::shared_ptr<Engine::Mesh> value) { mesh = std::move(value); }
    float HideDistanceTextThreshold() const { return hideDistanceTextThreshold; }
    void HideDistanceTextThreshold(float value) { hideDistanceTextThreshold = value; }

private:
    HumanColors color = HumanColors::RED;
    SerializableVector3 spawnPosition;
    Engine::Handle<Engine::GameObject> reference;  // gone once the object is destroyed
    float speed = 0.0f;
    std::shared_ptr<Engine::Mesh> mesh;
    float hideDistanceTextThreshold = 0.0f;
};

using HumanColors = AdaptivityHuman::HumanColors;
using HumanPtr = std::shared_ptr<AdaptivityHuman>;

// Ties a person's scene object to its item.
class AdaptivityHumanRef : public Engine::Component {
public:
    HumanPtr AdaptivityHuman() const { return adaptivityHuman; }
    void AdaptivityHuman(HumanPtr value) { adaptivityHuman = std::move(value); }

private:
    HumanPtr adaptivityHuman;
};

}  // namespace Spatium
