/*
 * Keeps a chosen index and builds the rows anew for every opening. Show creates two objects under
 * the root canvas, a transparent full-size blocker and above it the list with one toggle per
 * option; Hide destroys both. A toggled row calls Choose, which hides the list and then sets the
 * value. list_ doubles as the open state that the other methods test. Cancel can arrive through
 * Update, the selected row or the field itself, and the first to arrive closes the list.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CustomInputModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace Engine {

void Dropdown::Set(int value, bool notify) {
    // With 3 options, 7 becomes 2 and -1 becomes 0; with none the value is 0, which has no option
    // behind it and so shows an empty caption.
    const int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Set directly, so onValueChanged doesn't run.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) {
        caption->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : "";
    }
}

void Dropdown::Start() { RefreshShownValue(); }

bool Dropdown::AnyExpanded() {
    World* world = World::Current();
    if (!world) return false;
    for (const Dropdown* d : world->FindObjectsOfType<Dropdown>()) {
        if (d->IsExpanded()) return true;
    }
    return false;
}

void Dropdown::Update() {
    if (!IsExpanded()) return;
    // Cancel closes an open list whatever is selected (with the pointer, nothing is).
    EventSystem* es = EventSystem::current();
    const auto* module = es ? dynamic_cast<const CustomInputModule*>(es->currentInputModule()) : nullptr;
    if (!InputManager::Instance().GetButtonDown(module ? module->cancelButton : "Cancel")) return;
    Hide();
    if (es) es->UseCancel();
}

std::vector<Toggle*> Dropdown::items() const {
    std::vector<Toggle*> out;
    if (GameObject* l = list_.Get()) {
        for (DropdownItem* item : l->GetComponentsInChildren<DropdownItem>()) {
            if (Toggle* t = item->gameObject()->GetComponent<Toggle>()) out.push_back(t);
        }
    }
    return out;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsUsable() || options.empty()) return;
    RectTransform* own = RectOf(gameObject());
    Canvas* root = own->rootCanvas();
    if (!root) return;
    const Ui::Style& style = Ui::DefaultStyle();
    Transform* rootTransform = root->transform();
    const Rect r = own->rect();
    const glm::vec2 canvasSize = root->canvasSize();

    GameObject* blocker = GameObject::Create("Blocker", rootTransform);
    // One below the list's 30000, so the rows stay above the blocker.
    blocker->AddComponent<Canvas>()->sortingOrder = 29999;
    RectOf(blocker)->Stretch();
    Image* shade = blocker->AddComponent<Image>();
    shade->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.0f);
    // The listeners hold a handle and test it, so a click that comes after the drop-down is gone
    // does nothing.
    Handle<Dropdown> self(this);
    Button* close = blocker->AddComponent<Button>();
    // Keeps the invisible button out of the widget search in RestoreSelectionForNavigation.
    close->navigation.mode = NavigationMode::None;
    close->transition = Transition::None;
    close->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    blocker_ = blocker;

    const int count = static_cast<int>(options.size());
    const int visible = std::min(count, std::max(1, maxVisibleItems));
    const float padding = 4.0f;
    const float height = static_cast<float>(visible) * itemHeight + 2.0f * padding;
    // Below the field when there is room, else above it.
    float top = r.y + r.height;
    // 12 options of height 56 with 5 visible need 5 * 56 + 8 = 288. Below a field from 844 to 900
    // on a canvas 1080 high the list would end at 1188, so it starts at 556 instead. If neither
    // side has room it stays below.
    if (top + height > canvasSize.y && r.y - height >= 0.0f) top = r.y - height;

    GameObject* list = GameObject::Create("Dropdown List", rootTransform);
    list->AddComponent<Canvas>()->sortingOrder = 30000;
    RectOf(list)->Place({0.0f, 0.0f}, {r.x, top}, {r.width, height}, {0.0f, 0.0f});
    Image* background = list->AddComponent<Image>();
    background->color = style.listBackground;
    background->cornerRadius = style.cornerRadius;
    list_ = list;

    ScrollRect* scroll = Ui::CreateScrollView(list->transform(), "Scroll", count > visible);
    RectOf(scroll->gameObject())->Stretch(padding, padding, padding, padding);
    listScroll_ = scroll;
    Transform* content = scroll->content->transform();

    Toggle* current = nullptr;
    for (int i = 0; i < count; ++i) {
        Toggle* toggle = Ui::CreateToggle(content, "Item " + std::to_string(i) + ": " + options[i].text, options[i].text, i == value_);
        toggle->gameObject()->AddComponent<LayoutElement>()->preferredHeight = itemHeight;
        toggle->navigation.mode = NavigationMode::Vertical;
        DropdownItem* item = toggle->gameObject()->AddComponent<DropdownItem>();
        item->index = i;
        item->owner = this;
        // Added after the toggle got its starting state, so that can't trigger a choice. The new
        // state is ignored: a row going off closes the list just as one going on does.
        toggle->onValueChanged.AddListener([self, i](bool) {
            if (Dropdown* d = self.Get()) d->Choose(i);
        });
        if (i == value_) current = toggle;
    }
    // The regular rebuild only comes with Canvas::DrawAll, but ScrollIntoView needs the row
    // rectangles now.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(list));
    if (current) {
        current->Select();
        ScrollIntoView(scroll, RectOf(current->gameObject()));
        lastSelectedItem_ = current->gameObject();
    }
}

void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) GameObject::Destroy(l);
    if (GameObject* b = blocker_.Get()) GameObject::Destroy(b);
    // Cleared here so that IsExpanded() is false at once, whenever the objects really go.
    list_ = nullptr;
    blocker_ = nullptr;
    listScroll_ = nullptr;
    if (isActiveAndEnabled()) Select();
}

void Dropdown::Choose(int index) {
    if (!IsExpanded()) return;
    // Closing first lets a value listener see a closed list, and reopen it if it wants to.
    Hide();
    SetValue(index);
}

void Dropdown::LateUpdate() {
    Selectable::LateUpdate();
    if (!IsExpanded()) return;
    // Keep the row the keyboard moved to in view.
    EventSystem* es = EventSystem::current();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    // Scrolls only when the selection moves to another row; doing it every frame would undo
    // scrolling by pointer.
    if (selected && selected != lastSelectedItem_.Get() && selected->transform()->IsChildOf(list_->transform())) {
        ScrollIntoView(listScroll_.Get(), RectOf(selected));
        lastSelectedItem_ = selected;
    }
}

void Dropdown::OnDestroy() {
    // Both objects hang under the root canvas rather than this object, so they would outlive the
    // drop-down.
    if (GameObject* l = list_.Get()) GameObject::Destroy(l);
    if (GameObject* b = blocker_.Get()) GameObject::Destroy(b);
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData& data) {
    Show();
    data.Use();
}

// Cancel on an open list closes only the list; on a closed one it is left to the screen.
void Dropdown::OnCancel(BaseEventData& data) {
    if (!IsExpanded()) return;
    Hide();
    data.Use();
}

void DropdownItem::OnCancel(BaseEventData& data) {
    // Cancel goes to the selected object, here a row, so it is passed on to the drop-down that
    // owns the list.
    if (Dropdown* d = owner.Get()) d->OnCancel(data);
}

bool TMPDropDownItemChecker::Check(const GameObject* object) {
    return object && object->GetComponentInParent<DropdownItem>() != nullptr;
}

void ScrollIntoView(ScrollRect* scroll, const RectTransform* item) {
    if (!scroll || !item || !scroll->content) return;
    const RectTransform* view = scroll->viewport ? scroll->viewport.Get() : RectOf(scroll->gameObject());
    const Rect v = view->rect(), it = item->rect();
    // y grows downwards. With a view from 100 to 380, a row from 400 to 456 moves the content by
    // -76, just enough to show the row's bottom; a row already inside moves nothing.
    if (it.y < v.y) scroll->MoveContent({0.0f, v.y - it.y});
    else if (it.y + it.height > v.y + v.height) scroll->MoveContent({0.0f, (v.y + v.height) - (it.y + it.height)});
}

}  // namespace Engine
