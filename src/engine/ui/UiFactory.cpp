/*
 * Assembles widgets from nested objects: CreateObject makes a node, CreatePanel and CreateText put
 * a graphic on it, and the larger builders stack these, add the interactive component to the
 * outermost object and link it to its parts. Colours, font size and the usual corner radius come
 * from the one shared style. Sizes are starting values that a caller can change through the
 * RectTransform. Starting values of toggles, sliders and scroll bars are set without notifying,
 * since no caller has had a chance to listen yet.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CustomInputModule.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine::Ui {

// The normal tint is white, so a widget at rest keeps its own colour. The others multiply it: the
// selected tint turns the button colour (0.20, 0.42, 0.75) into about (0.84, 0.71, 0.19).
// Overwrites whatever state colours the selectable had before.
void ApplyStyleTints(Selectable* s) {
    const Style& st = DefaultStyle();
    s->colors.normalColor = glm::vec4(1.0f);
    s->colors.highlightedColor = st.highlightedTint;
    s->colors.pressedColor = st.pressedTint;
    s->colors.selectedColor = st.selectedTint;
    s->colors.disabledColor = st.disabledTint;
}

const Style& DefaultStyle() {
    // Built on the first call and kept until the program ends, so the builders can hold a
    // reference to it across nested calls.
    static const Style style;
    return style;
}

GameObject* CreateObject(Transform* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    // Called for its effect, not its result: it sees to it that the object has a RectTransform
    // before a builder sizes or anchors it.
    RectOf(o);
    return o;
}

GameObject* CreateEventSystem() {
    GameObject* o = GameObject::Create("EventSystem");
    o->AddComponent<EventSystem>();
    o->AddComponent<CustomInputModule>();
    return o;
}

GameObject* EnsureEventSystem() {
    if (World* world = World::Current()) {
        // The scene under construction is searched before the persistent one, so its own event
        // system wins. Only root objects are looked at; an event system on a child object is not
        // found and a new one is made.
        for (int scene : {world->creationSceneId(), World::kPersistentScene}) {
            for (GameObject* root : world->RootObjects(scene)) {
                // An object already marked for destruction is passed over, as it would soon leave
                // the scene without an event system.
                if (!root->IsDestroyRequested() && root->GetComponent<EventSystem>()) return root;
            }
        }
    }
    return CreateEventSystem();
}

GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    RectOf(o);
    return o;
}

// The common base for boxes, frames, handles and tracks. Callers that need another shape change
// cornerRadius, circle or outlineWidth on the returned image.
Image* CreatePanel(Transform* parent, const std::string& name, glm::vec4 color) {
    GameObject* o = CreateObject(parent, name);
    Image* image = o->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = DefaultStyle().cornerRadius;
    return image;
}

Text* CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize, TextAnchor alignment) {
    GameObject* o = CreateObject(parent, name);
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    // Dark text for light backgrounds; CreateButton replaces it with the light colour.
    t->color = DefaultStyle().text;
    return t;
}

Button* CreateButton(Transform* parent, const std::string& name, const std::string& label) {
    const Style& st = DefaultStyle();
    Image* image = CreatePanel(parent, name, st.button);
    RectOf(image->gameObject())->sizeDelta = {360.0f, 80.0f};
    Button* button = image->gameObject()->AddComponent<Button>();
    // The background image is what the state tints act on, so the label keeps its colour in every
    // state.
    button->targetGraphic = image;
    ApplyStyleTints(button);
    // Text switches raycastTarget off in its constructor, so the label does not catch clicks meant
    // for the button image beneath it.
    Text* text = CreateText(image->transform(), "Text", label, st.fontSize, TextAnchor::MiddleCenter);
    text->color = st.lightText;
    RectOf(text->gameObject())->Stretch(12.0f, 4.0f, 12.0f, 4.0f);
    return button;
}

Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label, bool isOn) {
    const Style& st = DefaultStyle();
    GameObject* o = CreateObject(parent, name);
    RectOf(o)->sizeDelta = {360.0f, 56.0f};
    // The row is the hit area; the box shows the state.
    Image* row = o->AddComponent<Image>();
    // Zero alpha hides the row while the image remains there to be hit, so a click on the label or
    // the gap beside the box also counts.
    row->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    row->cornerRadius = st.cornerRadius;
    Image* box = CreatePanel(o->transform(), "Background", st.field);
    RectOf(box->gameObject())->Place({0.0f, 0.5f}, {4.0f, 0.0f}, {40.0f, 40.0f});
    // Frame and check mark are decoration on top of the box and opt out of hit testing. The frame
    // is drawn as an outline so that the box colour shows through.
    Image* frame = CreatePanel(box->transform(), "Frame", st.text);
    frame->outlineWidth = 2.0f;
    frame->raycastTarget = false;
    RectOf(frame->gameObject())->Stretch();
    Image* check = CreatePanel(box->transform(), "Checkmark", st.button);
    check->cornerRadius = 4.0f;
    check->raycastTarget = false;
    RectOf(check->gameObject())->Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    Text* text = CreateText(o->transform(), "Label", label, st.fontSize * 0.9f, TextAnchor::MiddleLeft);
    // The box covers 4 to 44 units from the left edge, so a label starting at 60 leaves a gap of
    // 16.
    RectOf(text->gameObject())->Stretch(60.0f, 0.0f, 8.0f, 0.0f);
    Toggle* toggle = o->AddComponent<Toggle>();
    // Tints go to the box rather than the row, whose image is transparent and would show nothing.
    toggle->targetGraphic = box;
    toggle->graphic = check;
    ApplyStyleTints(toggle);
    // Must follow the assignment of graphic. Even with isOn false the call matters: Set finds the
    // state unchanged but still runs UpdateGraphic, which hides the check mark.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* CreateSlider(Transform* parent, const std::string& name, float minValue, float maxValue, float value) {
    const Style& st = DefaultStyle();
    GameObject* o = CreateObject(parent, name);
    RectOf(o)->sizeDelta = {400.0f, 48.0f};
    // A transparent image over the full 48 units of height is the hit area, because the track,
    // fill, handle and ring all ignore the pointer. The visible track is inset by 16 above and
    // below, leaving a bar 16 units high.
    Image* hit = o->AddComponent<Image>();
    hit->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    Image* track = CreatePanel(o->transform(), "Background", st.track);
    track->raycastTarget = false;
    RectOf(track->gameObject())->Stretch(0.0f, 16.0f, 0.0f, 16.0f);
    GameObject* fillArea = CreateObject(o->transform(), "Fill Area");
    // Same insets as the track, so the fill lies exactly over it.
    RectOf(fillArea)->Stretch(0.0f, 16.0f, 0.0f, 16.0f);
    Image* fill = CreatePanel(fillArea->transform(), "Fill", st.button);
    fill->raycastTarget = false;
    GameObject* handleArea = CreateObject(o->transform(), "Handle Slide Area");
    RectOf(handleArea)->Stretch(0.0f, 0.0f, 0.0f, 0.0f);
    Image* handle = CreatePanel(handleArea->transform(), "Handle", st.field);
    handle->circle = true;
    handle->raycastTarget = false;
    RectTransform* handleRect = RectOf(handle->gameObject());
    // Anchored to the left edge over the full height of the area: the zero in sizeDelta means no
    // height beyond the anchors, so the handle is 44 wide and 48 high at the default size.
    handleRect->anchorMin = {0.0f, 0.0f};
    handleRect->anchorMax = {0.0f, 1.0f};
    handleRect->sizeDelta = {44.0f, 0.0f};
    Image* ring = CreatePanel(handle->transform(), "Ring", st.button);
    ring->circle = true;
    ring->outlineWidth = 3.0f;
    ring->raycastTarget = false;
    RectOf(ring->gameObject())->Stretch();

    Slider* slider = o->AddComponent<Slider>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->fillRect = RectOf(fill->gameObject());
    slider->handleRect = handleRect;
    slider->targetGraphic = handle;
    ApplyStyleTints(slider);
    // The value goes in last, when the range and both rects are already set, so it is applied to
    // the finished slider.
    slider->SetValueWithoutNotify(value);
    return slider;
}

Scrollbar* CreateScrollbar(Transform* parent, const std::string& name) {
    const Style& st = DefaultStyle();
    // The track is the widget's own object and takes the pointer for the whole bar, since the
    // handle below ignores it.
    Image* track = CreatePanel(parent, name, st.track);
    track->cornerRadius = 6.0f;
    RectOf(track->gameObject())->sizeDelta = {20.0f, 300.0f};
    GameObject* area = CreateObject(track->transform(), "Sliding Area");
    RectOf(area)->Stretch();
    Image* handle = CreatePanel(area->transform(), "Handle", st.button);
    handle->cornerRadius = 6.0f;
    handle->raycastTarget = false;
    Scrollbar* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->handleRect = RectOf(handle->gameObject());
    bar->targetGraphic = handle;
    ApplyStyleTints(bar);
    bar->SetValueWithoutNotify(1.0f);
    return bar;
}

ScrollRect* CreateScrollView(Transform* parent, const std::string& name, bool withScrollbar) {
    GameObject* o = CreateObject(parent, name);
    RectOf(o)->sizeDelta = {500.0f, 300.0f};
    GameObject* viewport = CreateObject(o->transform(), "Viewport");
    // The 28 units kept free on the right hold the 20 unit wide scroll bar and a gap of 8.
    RectOf(viewport)->Stretch(0.0f, 0.0f, withScrollbar ? 28.0f : 0.0f, 0.0f);
    viewport->AddComponent<RectMask2D>();
    // An invisible image lets drags and the wheel hit the view between rows.
    Image* hit = viewport->AddComponent<Image>();
    hit->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    GameObject* content = CreateObject(viewport->transform(), "Content");
    RectTransform* contentRect = RectOf(content);
    // Content is as wide as the viewport and has anchors and pivot on the same y = 0 edge, so that
    // edge stays in place while the height changes with the number of rows.
    contentRect->anchorMin = {0.0f, 0.0f};
    contentRect->anchorMax = {1.0f, 0.0f};
    contentRect->pivot = {0.5f, 0.0f};
    contentRect->sizeDelta = {0.0f, 0.0f};
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 6.0f;
    // Rows keep their own height instead of being spread over spare space. The fitter below then
    // sizes the content to the layout's preferred height, replacing the zero given above.
    layout->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

    ScrollRect* scroll = o->AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->viewport = RectOf(viewport);
    if (withScrollbar) {
        Scrollbar* bar = CreateScrollbar(o->transform(), "Scrollbar Vertical");
        RectTransform* barRect = RectOf(bar->gameObject());
        // Pins the bar to the right edge over the full height of the view. The zero height
        // replaces the 300 units from CreateScrollbar, which would otherwise be added to the
        // stretched height.
        barRect->anchorMin = {1.0f, 0.0f};
        barRect->anchorMax = {1.0f, 1.0f};
        barRect->pivot = {1.0f, 0.5f};
        barRect->sizeDelta = {20.0f, 0.0f};
        barRect->anchoredPosition = {0.0f, 0.0f};
        scroll->SetVerticalScrollbar(bar);
    }
    return scroll;
}

Dropdown* CreateDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options) {
    const Style& st = DefaultStyle();
    Image* image = CreatePanel(parent, name, st.field);
    RectOf(image->gameObject())->sizeDelta = {400.0f, 64.0f};
    Image* frame = CreatePanel(image->transform(), "Frame", st.track);
    frame->outlineWidth = 2.0f;
    frame->raycastTarget = false;
    RectOf(frame->gameObject())->Stretch();
    Text* caption = CreateText(image->transform(), "Label", "", st.fontSize * 0.9f);
    // The right inset of 56 keeps long captions clear of the arrow, which is 40 wide and sits 8 in
    // from the edge.
    RectOf(caption->gameObject())->Stretch(16.0f, 0.0f, 56.0f, 0.0f);
    // The arrow is a character, not a shape, so it has to stay within the glyph ranges that
    // UiFonts loads.
    Text* arrow = CreateText(image->transform(), "Arrow", "\xE2\x96\xBC", st.fontSize * 0.7f, TextAnchor::MiddleCenter);
    RectOf(arrow->gameObject())->Place({1.0f, 0.5f}, {-8.0f, 0.0f}, {40.0f, 40.0f});
    Dropdown* dropdown = image->gameObject()->AddComponent<Dropdown>();
    dropdown->targetGraphic = image;
    dropdown->captionText = caption;
    ApplyStyleTints(dropdown);
    // Options are added once the caption is linked, so that any caption change they cause has a
    // text to go to.
    dropdown->AddOptions(options);
    return dropdown;
}

InputField* CreateInputField(Transform* parent, const std::string& name, const std::string& placeholder, int characterLimit) {
    const Style& st = DefaultStyle();
    Image* image = CreatePanel(parent, name, st.field);
    RectOf(image->gameObject())->sizeDelta = {400.0f, 64.0f};
    Image* frame = CreatePanel(image->transform(), "Frame", st.track);
    frame->outlineWidth = 2.0f;
    frame->raycastTarget = false;
    RectOf(frame->gameObject())->Stretch();
    Text* hint = CreateText(image->transform(), "Placeholder", placeholder, st.fontSize * 0.9f);
    hint->color = st.placeholder;
    // Hint and typed text use the same insets and font size, so the text appears exactly where the
    // hint stood.
    RectOf(hint->gameObject())->Stretch(16.0f, 0.0f, 16.0f, 0.0f);
    Text* text = CreateText(image->transform(), "Text", "", st.fontSize * 0.9f);
    // Without wrapping, Layout has no width limit, so long input is not broken into further lines
    // at the field's edge.
    text->wrap = false;
    RectOf(text->gameObject())->Stretch(16.0f, 0.0f, 16.0f, 0.0f);
    InputField* field = image->gameObject()->AddComponent<InputField>();
    field->targetGraphic = image;
    field->textComponent = text;
    field->placeholder = hint;
    field->characterLimit = characterLimit;
    ApplyStyleTints(field);
    return field;
}

}  // namespace Engine::Ui
