/*
 * Keeps the list of enabled event systems, remembers which object is selected, drives the input
 * modules and answers pointer queries. OnEnable and OnDisable maintain the shared list, and
 * current() picks one system from it; Update returns at once on the others. Update then settles
 * which input module is active and lets it process the frame. RaycastAll walks the active canvases
 * and collects the graphics under a point, and ObjectsUnder reduces those hits to distinct
 * objects.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

EventSystem* EventSystem::current() {
    std::erase_if(systems_, [](const Handle<EventSystem>& h) { return !h; });
    // The list is in order of enabling, so the search from the back lets the system enabled last
    // win, and an earlier one takes over again when that one is disabled.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
        if ((*it)->isActiveAndEnabled()) return it->Get();
    }
    return nullptr;
}

void EventSystem::OnEnable() { systems_.push_back(this); }

void EventSystem::OnDisable() {
    std::erase_if(systems_, [this](const Handle<EventSystem>& h) { return !h || h.Get() == this; });
}

void EventSystem::Start() {
    if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selecting_) return;  // a select or deselect handler asked for another change
    if (selected_.Get() == object) return;
    selecting_ = true;
    BaseEventData data;
    if (GameObject* old = selected_.Get()) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    // Changed between the two events: a deselect handler still sees the old object as current, a
    // select handler already sees the new one.
    selected_ = object;
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::UseCancel() { cancelUsedFrame_ = Time::frameCount(); }

bool EventSystem::cancelUsedThisFrame() const { return cancelUsedFrame_ == Time::frameCount(); }

void EventSystem::Update() {
    if (current() != this) return;
    BaseInputModule* module = nullptr;
    for (BaseInputModule* m : gameObject()->GetComponents<BaseInputModule>()) {
        if (m->isActiveAndEnabled() && m->IsModuleSupported()) {
            m->UpdateModule();
            // Each active, supported module is updated, but the first that asks to be active wins;
            // when none asks, the previous one stays and keeps processing.
            if (!module && m->ShouldActivateModule()) module = m;
        }
    }
    if (module && module != activeModule_.Get()) {
        if (BaseInputModule* old = activeModule_.Get()) old->DeactivateModule();
        activeModule_ = module;
        module->ActivateModule();
    }
    if (BaseInputModule* active = activeModule_.Get(); active && active->isActiveAndEnabled()) active->Process();
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 point) {
    std::vector<RaycastResult> hits;
    const auto canvases = Canvas::ActiveCanvases();
    // Highest sorting order first; inside a canvas, what is drawn later lies on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<RaycastResult> inCanvas;
        (*it)->Walk([&](GameObject* object, const UiDrawContext& context) {
            if (!context.blocksRaycasts || !context.clip.Contains(point)) return;
            for (Graphic* g : object->GetComponents<Graphic>()) {
                if (!g->enabled() || !g->raycastTarget) continue;
                const Rect r = g->rectTransform()->ScreenRect();
                if (r.Contains(point)) inCanvas.push_back({object, g, (*it)->sortingOrder});
            }
        });
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

std::vector<GameObject*> EventSystem::ObjectsUnder(glm::vec2 point) {
    std::vector<GameObject*> out;
    for (const RaycastResult& hit : RaycastAll(point)) {
        // An object with several graphics can be hit once for each; keeping the first hit keeps
        // the topmost order.
        if (std::find(out.begin(), out.end(), hit.gameObject) == out.end()) out.push_back(hit.gameObject);
    }
    return out;
}

}  // namespace Engine
