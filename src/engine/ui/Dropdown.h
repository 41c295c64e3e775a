#pragma once
// A drop-down list: shows the chosen option; a click or submit opens a list of the options above
// everything else (with a blocker behind it that closes it on a click outside), choosing one sets
// the value and closes it, cancel closes it unchanged.
#include <string>
#include <vector>

#include "engine/ui/Callback.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Text;
class ScrollRect;
class Toggle;

struct DropdownOption {
    std::string text;
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    std::vector<DropdownOption> options;
    Handle<Text> captionText;
    Callback<int> onValueChanged;
    float itemHeight = 56.0f;  // canvas units
    int maxVisibleItems = 5;

    int value() const { return value_; }
    // Clamped to the options; runs onValueChanged when it changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // Whether any drop-down list is open: screens then leave "Cancel" to it.
    static bool AnyExpanded();
    GameObject* list() const { return list_.Get(); }
    // The option rows of the open list, in order.
    std::vector<Toggle*> items() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnCancel(BaseEventData& data) override;

private:
    friend class DropdownItem;
    void Set(int value, bool notify);
    void Choose(int index);
    int value_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
    Handle<ScrollRect> listScroll_;
    Handle<GameObject> lastSelectedItem_;
};

// Marks a row of an open drop-down list.
class DropdownItem : public Component, public ICancelHandler {
public:
    int index = 0;
    Handle<Dropdown> owner;
    void OnCancel(BaseEventData& data) override;
};

namespace TMPDropDownItemChecker {
// True when the object is (inside) an entry of an open drop-down list.
bool Check(const GameObject* object);
}

// Scrolls a scroll view vertically so the item lies inside its viewport.
void ScrollIntoView(ScrollRect* scroll, const RectTransform* item);

}  // namespace Engine
