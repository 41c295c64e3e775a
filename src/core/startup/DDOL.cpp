/*
 * Keeps one object alive across scene changes, tracked by a handle shared by all instances.
 */
#include "core/startup/DDOL.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace Spatium {
namespace {

Engine::Handle<DDOL>& Kept() {
    static Engine::Handle<DDOL> kept;
    return kept;
}

}  // namespace

DDOL* DDOL::Instance() { return Kept().Get(); }

void DDOL::Awake() {
    if (Kept() && Kept().Get() != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    Kept() = this;
    Engine::World::Current()->DontDestroyOnLoad(gameObject());
}

void DDOL::OnDestroy() {
    // A rejected duplicate is destroyed too; without this check it would clear the handle to the
    // kept one.
    if (Kept().Get() == this) Kept().Reset();
}

}  // namespace Spatium
