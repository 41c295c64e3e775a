/*
 * Gives scene objects their static entry points and hierarchy queries, and passes changes on to
 * the world, which reacts to them. Creating, finding or destroying needs a current world and
 * throws std::logic_error without one. Active state and scene are worked out by walking up the
 * parents on each call, so they follow the object when it is moved.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

World& RequireWorld() {
    World* world = World::Current();
    if (!world) throw std::logic_error("No world exists to hold scene objects");
    return *world;
}

}  // namespace

GameObject::GameObject(World* world, std::string name, int sceneId)
    : world_(world), name_(std::move(name)), sceneId_(sceneId), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return RequireWorld().CreateObject(name, parent);
}

void GameObject::Destroy(Object* object) {
    if (object) RequireWorld().Destroy(object);
}

GameObject* GameObject::Find(const std::string& name) { return RequireWorld().Find(name); }

GameObject* GameObject::FindWithTag(const std::string& tag) { return RequireWorld().FindWithTag(tag); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer is a number from 0 to 31");
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    // A bad layer throws here, before this object or its children are changed.
    SetLayer(layer);
    for (Transform* child : transform_.children()) child->gameObject()->SetLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const {
    if (!activeSelf_) return false;
    const Transform* parent = transform_.parent();
    return parent ? parent->gameObject()->activeInHierarchy() : true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes, since the world is told the previous state. Under an
    // inactive parent it is false even if this object's own flag was on.
    const bool wasActive = activeInHierarchy() && world_->IsSceneLive(sceneId());
    activeSelf_ = active;
    world_->OnActiveChanged(this, wasActive);
}

int GameObject::sceneId() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's stored id counts; a child's own is ignored.
    return t->gameObject()->sceneId_;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and creation frame are set first, so the world receives a component that already knows
    // both.
    raw->owner_ = this;
    raw->createdAtFrame_ = Time::frameCount();
    components_.push_back(std::move(component));
    world_->OnComponentAdded(raw);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    world_->OnActiveChanged(this, wasActiveInHierarchy && world_->IsSceneLive(sceneId()));
}

}  // namespace Engine
