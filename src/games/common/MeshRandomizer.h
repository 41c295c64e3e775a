#pragma once
// Gives its object's mesh holder one of a list of meshes, chosen at random when the component
// wakes and whenever Randomize is called (a car that comes round again looks like another car).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Mesh;
class Material;
class MeshRenderer;
class Random;
}  // namespace Engine

namespace Spatium {

class MeshRandomizer : public Engine::Component {
public:
    static constexpr const char* kFailed = "Mesh randomization failed!";

    // The candidates; each may bring its own materials (empty: the holder's stay).
    struct Choice {
        std::shared_ptr<Engine::Mesh> mesh;
        std::vector<std::shared_ptr<Engine::Material>> materials;
    };
    std::vector<Choice> meshes;
    // The holder whose mesh is set; the object's own renderer when none is given.
    Engine::Handle<Engine::MeshRenderer> meshHolder;
    // The source of the choice; the shared one when none is given.
    Engine::Random* random = nullptr;

    void Awake() override;
    // Warns "Mesh randomization failed!" without meshes or holder; returns the index chosen or -1.
    int Randomize();
};

}  // namespace Spatium
