/*
 * Keeps a switch's state, its check graphic and its group in step. A click or submit passes
 * through InternalToggle into Set, which first checks whether the group lets the toggle go off,
 * then stores the state, has the group turn the others off, refreshes the graphic and invokes the
 * callback. Groups and toggles refer to each other by handle, so either side has to cope with the
 * other being gone.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    // The last toggle that is on in a group without switch-off stays on.
    if (!on && isOn_ && g && !g->allowSwitchOff && g->isActiveAndEnabled()) {
        bool otherOn = false;
        // With A on and B off, switching A off finds no other toggle on, so Set returns and A
        // stays on.
        for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    if (isOn_ == on) {
        UpdateGraphic();
        return;
    }
    isOn_ = on;
    // The state is stored first and the group told next, so the others report false before this
    // toggle reports true.
    if (on && g) g->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: the others go off, without callbacks.
        if (isOn_) group->NotifyToggleOn(this, false);
    }
}

void Toggle::InternalToggle() {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(toggle)) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Handles whose toggle no longer exists are dropped on the same pass.
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Loops over a copy, because a callback may register or unregister toggles and so change
    // toggles_ mid-loop.
    for (const Handle<Toggle>& h : std::vector<Handle<Toggle>>(toggles_)) {
        Toggle* t = h.Get();
        if (!t || t == toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->UpdateGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& h : toggles_) {
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Lifts the rule that keeps the last toggle on, which would otherwise make Set refuse it; the
    // old setting returns after the loop.
    allowSwitchOff = true;
    for (const Handle<Toggle>& h : std::vector<Handle<Toggle>>(toggles_)) {
        if (Toggle* t = h.Get()) t->Set(false, notify);
    }
    allowSwitchOff = keep;
}

}  // namespace Engine
