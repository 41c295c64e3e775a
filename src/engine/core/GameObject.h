#pragma once
// A scene object: name, tag, layer, active flag, a Transform and the components it owns.
// Objects are created through GameObject::Create (or World::CreateObject) and owned by the world.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an object in the world's current scene (or under the parent, in its scene).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Destroys an object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);
    // First active object with this name or tag in any loaded scene, or nullptr.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    // Layer 0 to 31; cameras draw the layers in their culling mask.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Scene this object belongs to (its root's scene).
    int sceneId() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyRequested()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->IsDestroyRequested()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (T* own = GetComponent<T>()) return own;
        }
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    GameObject(World* world, std::string name, int sceneId);
    void AttachComponent(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) {
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
        }
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneId_;
    bool activeSelf_ = true;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine
