/*
 * Builds a demo screen in three columns: buttons and toggles on the left, value widgets in the
 * middle, a scroll list and a joystick on the right. RegisterWidgetGalleryScene hands the builder
 * to the world as a scene callback, and each run creates the whole hierarchy anew. The event
 * system and canvas come first, then the columns, and the navigation links last, because they
 * point at widgets that must already exist. The click and slider listeners reach their labels
 * through handles, since they run after the builder has returned.
 */
#include "engine/ui/WidgetGallery.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace Engine {
namespace {

// Anchored to the parent's left edge over its full height. With the pivot at 0, the offset of 150
// and the size of -300 leave 150 free at both ends: a parent 1080 high gives a column of 780. The
// callers' columns span 110 to 630, 700 to 1240 and 1300 to 1800, so widening one means moving its
// neighbour.
GameObject* Column(Transform* parent, const std::string& name, float x, float width) {
    GameObject* column = Ui::CreateObject(parent, name);
    RectTransform* r = RectOf(column);
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {0.0f, 1.0f};
    r->pivot = {0.0f, 0.0f};
    r->anchoredPosition = {x, 150.0f};
    r->sizeDelta = {width, -300.0f};
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 18.0f;
    // Spare height is not shared out, so the children keep the heights that Fixed asks for.
    layout->childForceExpandHeight = false;
    layout->childForceExpandWidth = true;
    return column;
}

// Adds a new LayoutElement per call, so call it once per object. Heights plus the 18 per gap have
// to fit the column: the left one needs 570 + 8 * 18 = 714.
void Fixed(GameObject* o, float height) { o->AddComponent<LayoutElement>()->preferredHeight = height; }

}  // namespace

void BuildWidgetGallery() {
    const Ui::Style& st = Ui::DefaultStyle();
    GameObject* eventSystem = Ui::CreateEventSystem();
    GameObject* canvas = Ui::CreateCanvas("Gallery Canvas");
    Transform* root = canvas->transform();

    Image* background = Ui::CreatePanel(root, "Background", glm::vec4(0.16f, 0.20f, 0.27f, 1.0f));
    // Rounded corners would leave the canvas corners uncovered.
    background->cornerRadius = 0.0f;
    RectOf(background->gameObject())->Stretch();
    Image* card = Ui::CreatePanel(root, "Card", st.panel);
    RectOf(card->gameObject())->Stretch(60.0f, 120.0f, 60.0f, 60.0f);

    // The dash is written as its three UTF-8 bytes. A hex escape swallows any hex digits after it,
    // so the space behind \x93 must stay.
    Text* title = Ui::CreateText(root, "Title",
                                 "<b>Widget-Galerie</b> \xE2\x80\x93 <color=#FFB000>Größe</color>, Übung, "
                                 "<color=lightblue>Schaltflächen</color>",
                                 48.0f, TextAnchor::MiddleLeft);
    title->color = st.lightText;
    RectOf(title->gameObject())->Place({0.0f, 0.0f}, {80.0f, 24.0f}, {1760.0f, 80.0f}, {0.0f, 0.0f});

    // Left column: buttons and toggles.
    GameObject* left = Column(root, "Buttons", 110.0f, 520.0f);
    Text* heading = Ui::CreateText(left->transform(), "Heading", "Knöpfe", 36.0f);
    heading->bold = true;
    // The umlaut in the heading makes the upper-casing cover a letter outside ASCII.
    heading->upperCase = true;
    Fixed(heading->gameObject(), 50.0f);
    Button* play = Ui::CreateButton(left->transform(), "Play Button", "Spielen");
    Fixed(play->gameObject(), 84.0f);
    Button* settings = Ui::CreateButton(left->transform(), "Settings Button", "Einstellungen");
    Fixed(settings->gameObject(), 84.0f);
    Button* disabled = Ui::CreateButton(left->transform(), "Disabled Button", "Gesperrt");
    disabled->interactable = false;
    Fixed(disabled->gameObject(), 84.0f);
    Text* count = Ui::CreateText(left->transform(), "Click Count", "Klicks: 0", 30.0f);
    Fixed(count->gameObject(), 44.0f);
    Handle<Text> countHandle(count);
    // Shared, because a lambda that is not mutable cannot change a captured int, and copies of the
    // listener must go on with the same count. Each build starts at 0 again, matching the label's
    // first text.
    auto clicks = std::make_shared<int>(0);
    play->onClick.AddListener([countHandle, clicks] {
        if (Text* t = countHandle.Get()) t->text = "Klicks: " + std::to_string(++*clicks);
    });

    auto* group = left->AddComponent<ToggleGroup>();
    const char* levels[] = {"Leicht", "Mittel", "Schwer"};
    for (int i = 0; i < 3; ++i) {
        // Only i == 1, "Mittel", starts switched on; the navigation at the end relies on the group
        // having an active toggle.
        Toggle* t = Ui::CreateToggle(left->transform(), std::string("Level ") + levels[i], levels[i], i == 1);
        t->SetGroup(group);
        Fixed(t->gameObject(), 56.0f);
    }
    Toggle* sound = Ui::CreateToggle(left->transform(), "Sound Toggle", "Ton an", true);
    Fixed(sound->gameObject(), 56.0f);

    // Middle column: value widgets.
    GameObject* middle = Column(root, "Values", 700.0f, 540.0f);
    // Written by hand to match the slider's start value of 70, since the listener is added after
    // the slider is created and does not see that value.
    Text* volume = Ui::CreateText(middle->transform(), "Volume Label", "Lautstärke: 70 %", 30.0f);
    Fixed(volume->gameObject(), 44.0f);
    Slider* slider = Ui::CreateSlider(middle->transform(), "Volume Slider", 0.0f, 100.0f, 70.0f);
    // Whole values keep the label exact: the listener's cast to int would otherwise cut off a
    // fraction, showing 69.9 as 69.
    slider->wholeNumbers = true;
    Fixed(slider->gameObject(), 52.0f);
    Handle<Text> volumeHandle(volume);
    slider->onValueChanged.AddListener([volumeHandle](float v) {
        if (Text* t = volumeHandle.Get()) t->text = "Lautstärke: " + std::to_string(static_cast<int>(v)) + " %";
    });
    Dropdown* dropdown = Ui::CreateDropdown(middle->transform(), "Language Dropdown", {"Deutsch", "English", "Français", "Español", "Italiano", "Nederlands", "Polski"});
    Fixed(dropdown->gameObject(), 64.0f);
    InputField* name = Ui::CreateInputField(middle->transform(), "Name Field", "Name eingeben …", 12);
    Fixed(name->gameObject(), 64.0f);
    name->SetTextWithoutNotify("Jürgen");

    // The row has no layout group, so its children are placed by hand from the left: the bar at 0
    // to 300, the timer at 330 to 430, the diamond at 470 to 530 before its rotation.
    GameObject* progressRow = Ui::CreateObject(middle->transform(), "Progress Row");
    Fixed(progressRow, 120.0f);
    Image* bar = Ui::CreatePanel(progressRow->transform(), "Progress Back", st.track);
    RectOf(bar->gameObject())->Place({0.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 36.0f}, {0.0f, 0.5f});
    Image* fill = Ui::CreatePanel(bar->transform(), "Progress Fill", st.accent);
    // Stretched over the whole bar; the progress is shown by fillAmount alone, so 0.65 covers 195
    // of the 300 units.
    RectOf(fill->gameObject())->Stretch();
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.65f;
    fill->cornerRadius = 0.0f;
    Image* pie = Ui::CreatePanel(progressRow->transform(), "Timer", st.button);
    RectOf(pie->gameObject())->Place({0.0f, 0.5f}, {330.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.5f});
    pie->fillMethod = FillMethod::Radial360;
    pie->fillAmount = 0.7f;
    Image* diamond = Ui::CreatePanel(progressRow->transform(), "Rotated", st.accent);
    diamond->cornerRadius = 0.0f;
    RectOf(diamond->gameObject())->Place({0.0f, 0.5f}, {470.0f, 0.0f}, {60.0f, 60.0f}, {0.0f, 0.5f});
    diamond->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});

    GameObject* faded = Ui::CreateObject(middle->transform(), "Faded Group");
    Fixed(faded, 84.0f);
    auto* fadedGroup = faded->AddComponent<CanvasGroup>();
    fadedGroup->alpha = 0.4f;
    // Set on the group and not on the button, whose own interactable flag stays untouched.
    fadedGroup->interactable = false;
    Button* inGroup = Ui::CreateButton(faded->transform(), "Group Button", "Gruppe (40 %)");
    RectOf(inGroup->gameObject())->Stretch();

    // Right column: a scroll view and the joystick.
    GameObject* right = Column(root, "Lists", 1300.0f, 500.0f);
    Text* listTitle = Ui::CreateText(right->transform(), "List Title", "Bestenliste", 36.0f);
    listTitle->bold = true;
    Fixed(listTitle->gameObject(), 50.0f);
    ScrollRect* scroll = Ui::CreateScrollView(right->transform(), "Scores", true);
    Fixed(scroll->gameObject(), 380.0f);
    // 14 rows of 56 come to 784 even without gaps, more than the 380 of the view, so the list has
    // something to scroll.
    for (int i = 1; i <= 14; ++i) {
        char line[64];
        // Runs from "A" with 1430 points to "N" with 520. The longest line takes 29 bytes, well
        // within the buffer; longer names would be cut off by snprintf.
        std::snprintf(line, sizeof line, "%2d. Spieler %c \xE2\x80\x93 %d Punkte", i, static_cast<char>('A' + i - 1), 1500 - i * 70);
        Button* row = Ui::CreateButton(scroll->content->transform(), "Row " + std::to_string(i), line);
        // Relies on CreateButton having put a Text below the row; the result is used without a
        // null check.
        row->gameObject()->GetComponentInChildren<Text>()->alignment = TextAnchor::MiddleLeft;
        Fixed(row->gameObject(), 56.0f);
    }

    GameObject* stick = Ui::CreateObject(right->transform(), "Joystick");
    Fixed(stick, 180.0f);
    Image* ring = stick->AddComponent<Image>();
    ring->color = glm::vec4(0.2f, 0.42f, 0.75f, 0.35f);
    ring->circle = true;
    auto* joystick = stick->AddComponent<OnScreenJoystick>();
    Image* knob = Ui::CreatePanel(stick->transform(), "Knob", st.button);
    knob->circle = true;
    // Presses on the knob have to fall through to the ring, whose object carries the joystick.
    knob->raycastTarget = false;
    RectOf(knob->gameObject())->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    joystick->knob = RectOf(knob->gameObject());

    // Explicit navigation between the columns; the rest is found automatically.
    play->navigation.mode = NavigationMode::Explicit;
    play->navigation.selectOnDown = settings;
    play->navigation.selectOnRight = slider;
    settings->navigation.mode = NavigationMode::Explicit;
    settings->navigation.selectOnUp = play;
    settings->navigation.selectOnDown = disabled;  // not interactable: skipped to its own neighbour
    settings->navigation.selectOnRight = dropdown;
    disabled->navigation.mode = NavigationMode::Explicit;
    // front() needs a non-empty list, which "Mittel" provides. Going down from Settings thus
    // passes the disabled button and lands on the active level.
    disabled->navigation.selectOnDown = group->ActiveToggles().front();

    eventSystem->GetComponent<EventSystem>()->firstSelectedGameObject = settings->gameObject();
}

void RegisterWidgetGalleryScene(World& world) {
    world.RegisterScene(kWidgetGalleryScene, [](SceneLoad&) { BuildWidgetGallery(); });
}

}  // namespace Engine
