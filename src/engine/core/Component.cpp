/*
 * Connects a component to its owner and to the current world, which does the routine and enable
 * bookkeeping. Without a world, SetEnabled still stores the flag and the stop calls do nothing,
 * but StartRoutine needs one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (World* world = World::Current()) world->OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    // The component's own flag is not enough: an inactive ancestor or a pending destroy also makes
    // this false.
    return enabled_ && owner_ && owner_->activeInHierarchy() && !IsDestroyRequested();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current()->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* world = World::Current()) world->StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (World* world = World::Current()) world->StopRoutinesOf(this);
}

void Component::DestroySelf() { GameObject::Destroy(this); }

}  // namespace Engine
