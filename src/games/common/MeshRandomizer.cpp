/*
 * Picks one entry of meshes at random and puts its mesh, and its materials if it has any, on the
 * holder.
 */
#include "games/common/MeshRandomizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace Spatium {

void MeshRandomizer::Awake() { Randomize(); }

int MeshRandomizer::Randomize() {
    Engine::MeshRenderer* holder = meshHolder.Get();
    if (!holder && gameObject()) holder = gameObject()->GetComponent<Engine::MeshRenderer>();
    if (meshes.empty() || !holder) {
        Engine::Log::Warning(kFailed);
        return -1;
    }
    Engine::Random& source = random ? *random : Engine::Random::Shared();
    // The index is used unchecked below, so this relies on Range leaving out its upper bound.
    const int index = source.Range(0, static_cast<int>(meshes.size()));
    const Choice& choice = meshes[static_cast<std::size_t>(index)];
    holder->mesh = choice.mesh;
    // A choice without materials keeps what the holder has, which may come from an earlier choice.
    if (!choice.materials.empty()) holder->materials = choice.materials;
    return index;
}

}  // namespace Spatium
