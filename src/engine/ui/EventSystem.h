#pragma once
// The interface's event system: the current selection (the widget keyboard and controller input
// goes to), whether navigation events are sent, the pointer query over all canvases, and the
// input module on the same object that it runs once per frame.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

class BaseInputModule : public Component {
public:
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual void Process() = 0;
};

class EventSystem : public Component {
public:
    bool sendNavigationEvents = true;
    int pixelDragThreshold = 10;
    // Selected when the system starts.
    Handle<GameObject> firstSelectedGameObject;

    // The active event system, or nullptr when none is (a hidden system is switched off).
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    bool alreadySelecting() const { return selecting_; }

    // Everything under a screen point that can take pointer events, topmost first.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    // The objects under a point (the widgets themselves, topmost first).
    static std::vector<GameObject*> ObjectsUnder(glm::vec2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    BaseInputModule* currentInputModule() const { return activeModule_.Get(); }

    // A cancel the selected widget used up (an open drop-down list closing): screens that go back
    // on cancel leave it alone in that frame.
    void UseCancel();
    bool cancelUsedThisFrame() const;

private:
    static inline std::vector<Handle<EventSystem>> systems_;
    Handle<GameObject> selected_;
    Handle<BaseInputModule> activeModule_;
    bool selecting_ = false;
    std::uint64_t cancelUsedFrame_ = 0;
};

}  // namespace Engine
