// Widgets driven by pointer and keyboard events: slider, drop-down list, input field with its
// limit, toggle groups, scroll views with wheel, scroll bar and auto-scroll.
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/AutoScroll.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace Engine;

class WidgetTest : public Testing::UiTestWorld {
protected:
    static void Text(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8.c_str());
        Push(e);
    }
    void Tap(SDL_Keycode key) {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }
};

TEST_F(WidgetTest, SliderFollowsPressDragAndKeys) {
    Slider* slider = Ui::CreateSlider(root, "Slider", 0.0f, 100.0f, 50.0f);
    slider->wholeNumbers = true;
    Put(slider, {100, 100}, {400, 48});
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    Frame();
    const float y = CenterOf(slider).y;
    MouseButton({200.0f, y}, true);  // a quarter along
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
    MouseMove({420.0f, y});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 80.0f);
    MouseMove({900.0f, y});  // past the end
    Frame();
    MouseButton({900.0f, y}, false);
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    EXPECT_EQ(changes, (std::vector<float>{25.0f, 80.0f, 100.0f}));
    // The fill reaches the handle's position.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);

    CustomInputModule::useKeyboardControllerNavigation = [] { return true; };
    Frame();  // navigation is switched on after the frame's updates
    eventSystem->SetSelectedGameObject(slider->gameObject());
    Tap(SDLK_LEFT);
    Tap(SDLK_LEFT);
    EXPECT_FLOAT_EQ(slider->value(), 98.0f);
    slider->SetValueWithoutNotify(-5.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(WidgetTest, DropdownChoosesByPointerAndKeyboard) {
    Dropdown* dropdown = Ui::CreateDropdown(root, "Language", {"Deutsch", "English", "Français"});
    Put(dropdown, {100, 100}, {400, 64});
    std::vector<int> changes;
    dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    Frame();
    EXPECT_EQ(dropdown->captionText->text, "Deutsch");

    Click(CenterOf(dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    auto items = dropdown->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0]->isOn());
    Frame();
    Click(CenterOf(items[2]));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "Français");
    EXPECT_EQ(changes, std::vector<int>{2});

    // A click beside the open list closes it unchanged.
    Click(CenterOf(dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(TMPDropDownItemChecker::Check(dropdown->items()[1]->gameObject()));
    EXPECT_FALSE(TMPDropDownItemChecker::Check(dropdown->gameObject()));
    Click({1500.0f, 900.0f});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});

    // Keyboard: submit opens on the current entry, up moves, submit chooses.
    CustomInputModule::useKeyboardControllerNavigation = [] { return true; };
    Frame();
    eventSystem->SetSelectedGameObject(dropdown->gameObject());
    Tap(SDLK_RETURN);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(selected(), dropdown->items()[2]->gameObject());
    Tap(SDLK_UP);
    Tap(SDLK_RETURN);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(selected(), dropdown->gameObject());
    // Cancel closes without a change.
    Tap(SDLK_RETURN);
    Tap(SDLK_DOWN);
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));

    dropdown->SetValue(7);  // clamped to the options
    EXPECT_EQ(dropdown->value(), 2);
}

TEST(InputFieldLimit, CountsUtf16CodeUnits) {
    World world;
    GameObject* o = GameObject::Create("Field");
    InputField* field = o->AddComponent<InputField>();
    const struct {
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {5, "Jürgen", "Jürge"},                       // an umlaut is one unit
        {4, "Straße", "Stra"},
        {6, "ÄÖÜäöü", "ÄÖÜäöü"},
        {3, "a\xF0\x9F\x98\x80" "b", "a\xF0\x9F\x98\x80"},  // beyond U+FFFF: two units
        {2, "a\xF0\x9F\x98\x80", "a"},                 // no half characters
        {0, "unbegrenzt", "unbegrenzt"},
    };
    for (const auto& c : cases) {
        field->characterLimit = c.limit;
        field->SetTextWithoutNotify("");
        field->Append(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        field->SetText(c.typed);  // text set from code obeys the limit too
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
}

TEST(InputFieldCaret, EditsAtTheCursorOnCharacterBoundaries) {
    World world;
    InputField* field = GameObject::Create("Field")->AddComponent<InputField>();
    field->characterLimit = 6;
    field->SetText("Jörg");
    EXPECT_EQ(field->caret(), field->text().size());
    field->SetCaret(0);
    field->Append("X");
    EXPECT_EQ(field->text(), "XJörg");
    field->MoveCaret(2);  // after "Jö": the two bytes of ö are one step
    EXPECT_EQ(field->caret(), 4u);
    field->Backspace();
    EXPECT_EQ(field->text(), "XJrg");
    field->DeleteForward();
    EXPECT_EQ(field->text(), "XJg");
    field->Append("ü\xF0\x9F\x98\x80z");  // 3 + 1 + 2 + 1 units: the last one does not fit
    EXPECT_EQ(field->text(), "XJü\xF0\x9F\x98\x80g");
    field->SetCaret(3);  // inside ü: snaps back to its start
    EXPECT_EQ(field->caret(), 2u);
    field->MoveCaret(-10);
    EXPECT_EQ(field->caret(), 0u);
    field->Backspace();  // nothing before the cursor
    EXPECT_EQ(field->text(), "XJü\xF0\x9F\x98\x80g");
}

TEST_F(WidgetTest, InputFieldEditsFromTextEvents) {
    InputField* field = Ui::CreateInputField(root, "Name", "Name", 6);
    Put(field, {100, 100}, {400, 64});
    Button* below = Ui::CreateButton(root, "Below", "");
    Put(below, {100, 300}, {400, 64});
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Frame();
    Click(CenterOf(field));
    ASSERT_TRUE(field->isFocused());
    Text("Jörg");
    Frame();
    Key(SDLK_s, true);  // bound to "Depth": must type, not move the selection
    Text("s");
    Frame();
    Key(SDLK_s, false);
    Text("ßx");
    Frame();
    EXPECT_EQ(field->text(), "Jörgsß");
    EXPECT_EQ(selected(), field->gameObject());
    Tap(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "Jörgs");
    // Holding Backspace repeats.
    Key(SDLK_BACKSPACE, true);
    Frame();
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_BACKSPACE;
    repeat.key.repeat = 1;
    Push(repeat);
    Frame();
    Key(SDLK_BACKSPACE, false);
    Frame();
    EXPECT_EQ(field->text(), "Jör");
    Tap(SDLK_HOME);
    Text("gs");  // typed at the start
    Frame();
    EXPECT_EQ(field->text(), "gsJör");
    Tap(SDLK_END);
    Text("gs");  // only the g fits the limit of 6
    Frame();
    EXPECT_EQ(field->text(), "gsJörg");
    Tap(SDLK_HOME);
    Tap(SDLK_DELETE);
    Tap(SDLK_DELETE);
    Tap(SDLK_END);
    Tap(SDLK_LEFT);
    Tap(SDLK_RIGHT);
    Text("s");
    Frame();
    Tap(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Jörgs"});

    // Escape ends the edit with the text from before.
    Click(CenterOf(field));
    Text("!");
    Frame();
    EXPECT_EQ(field->text(), "Jörgs!");
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(field->text(), "Jörgs");
    EXPECT_FALSE(input().textEditing());
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Toggle* t = Ui::CreateToggle(root, "T" + std::to_string(i), "", i == 0);
        Put(t, {100.0f, 100.0f + 80.0f * i}, {300, 60});
        t->SetGroup(group);
        toggles.push_back(t);
    }
    Frame();
    Click(CenterOf(toggles[2]));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    Click(CenterOf(toggles[2]));  // the only one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    group->allowSwitchOff = true;
    Click(CenterOf(toggles[2]));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(toggles[2]->graphic->enabled());
}

TEST_F(WidgetTest, ScrollViewWheelScrollbarAndAutoScroll) {
    ScrollRect* scroll = Ui::CreateScrollView(root, "Scroll", true);
    Put(scroll, {100, 100}, {500, 300});
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i) {
        Button* row = Ui::CreateButton(scroll->content->transform(), "Row" + std::to_string(i), "");
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 94.0f;  // 100 with spacing
        rows.push_back(row);
    }
    auto* autoScroll = scroll->gameObject()->AddComponent<AutoScroll>();
    autoScroll->content = scroll->content;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(scroll->content->rect().height, 994.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    Scrollbar* bar = scroll->verticalScrollbar();
    EXPECT_NEAR(bar->size(), 300.0f / 994.0f, 1e-4f);

    MouseMove(CenterOf(scroll));
    Wheel(-2.0f);  // down two steps of 40
    Frame();
    EXPECT_FLOAT_EQ(scroll->content->rect().y, 100.0f - 80.0f);
    Wheel(10.0f);  // far past the top: clamped
    Frame();
    EXPECT_FLOAT_EQ(scroll->content->rect().y, 100.0f);

    // Dragging across a row scrolls and does not click the row.
    int rowClicks = 0;
    rows[1]->onClick.AddListener([&] { ++rowClicks; });
    const glm::vec2 grab = CenterOf(rows[1]);
    MouseButton(grab, true);
    Frame();
    MouseMove(grab + glm::vec2(0.0f, -60.0f));
    Frame();
    MouseMove(grab + glm::vec2(0.0f, -150.0f));
    Frame();
    MouseButton(grab + glm::vec2(0.0f, -150.0f), false);
    Frame();
    EXPECT_EQ(rowClicks, 0);
    // The content follows from where the drag began (past the threshold), without a jump.
    EXPECT_FLOAT_EQ(scroll->content->rect().y, 100.0f - (150.0f - 60.0f));
    EXPECT_LT(bar->value(), 1.0f);

    bar->SetValue(0.0f);  // the bar drives the view
    EXPECT_FLOAT_EQ(scroll->content->rect().y + 994.0f, 400.0f);
    bar->SetValue(1.0f);
    Frame();

    // Selecting a row below the view brings its bottom edge to the view's bottom edge.
    eventSystem->SetSelectedGameObject(rows[5]->gameObject());
    CustomInputModule::useKeyboardControllerNavigation = [] { return true; };
    Frame();
    const Rect row = RectOf(rows[5]->gameObject())->rect();
    const Rect view = RectOf(scroll->gameObject())->rect();
    EXPECT_FLOAT_EQ(row.y + row.height, view.y + view.height);
    // And one above it its top edge to the top.
    eventSystem->SetSelectedGameObject(rows[1]->gameObject());
    Frame();
    EXPECT_FLOAT_EQ(RectOf(rows[1]->gameObject())->rect().y, view.y);

    // With rows enough to scroll the bar shows; once they all fit it is hidden.
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    for (std::size_t i = 2; i < rows.size(); ++i) GameObject::Destroy(rows[i]->gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(WidgetTest, ScrollMovementTypes) {
    // A drag carousel: a horizontal, unrestricted area whose content position the menu reads.
    ScrollRect* carousel = Ui::CreateScrollView(root, "Carousel", false);
    Put(carousel, {100, 600}, {800, 200});
    carousel->horizontal = true;
    carousel->vertical = false;
    carousel->movementType = MovementType::Unrestricted;
    Frame();
    const float startX = carousel->content->anchoredPosition.x;
    const glm::vec2 grab = CenterOf(carousel);
    MouseButton(grab, true);
    Frame();
    MouseMove(grab + glm::vec2(-20.0f, 0.0f));  // past the threshold: the drag starts here
    Frame();
    MouseMove(grab + glm::vec2(-320.0f, 0.0f));
    Frame();
    MouseButton(grab + glm::vec2(-320.0f, 0.0f), false);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(carousel->content->anchoredPosition.x, startX - 300.0f);

    // Elastic: pulled past the top at half pace, back at the edge soon after release.
    ScrollRect* list = Ui::CreateScrollView(root, "List", false);
    Put(list, {1000, 100}, {400, 300});
    list->movementType = MovementType::Elastic;
    Frame();
    const float top = RectOf(list->gameObject())->rect().y;
    const glm::vec2 at = CenterOf(list);
    MouseButton(at, true);
    Frame();
    MouseMove(at + glm::vec2(0.0f, 20.0f));
    Frame();
    MouseMove(at + glm::vec2(0.0f, 220.0f));
    Frame();
    EXPECT_FLOAT_EQ(list->content->rect().y, top + 100.0f);
    MouseButton(at + glm::vec2(0.0f, 220.0f), false);
    Frame();
    EXPECT_LT(list->content->rect().y, top + 100.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(list->content->rect().y, top);
}

}  // namespace

// A field selected by key edits at once; keys that type stay its own between edits; Up and Down
// leave it; a popup's own event system gets every key while it is current.
TEST_F(WidgetTest, ASelectedFieldOwnsTheTypingKeysUntilLeft) {
    InputField* field = Ui::CreateInputField(root, "Name", "Name", 10);
    Put(field, {100, 100}, {400, 64});
    Button* below = Ui::CreateButton(root, "Below", "");
    Put(below, {100, 300}, {400, 64});
    int pressed = 0;
    below->onClick.AddListener([&] { ++pressed; });
    eventSystem->SetSelectedGameObject(below->gameObject());
    Frame();
    Tap(SDLK_UP);
    ASSERT_EQ(selected(), field->gameObject());
    EXPECT_TRUE(field->isFocused()) << "selected means editing";
    Key(SDLK_d, true);  // also "Horizontal"
    Text("d");
    Frame();
    Key(SDLK_d, false);
    Frame();
    EXPECT_EQ(field->text(), "d");
    Tap(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    // Between edits, Space (also "Submit") and Backspace (also "Cancel") still edit the text.
    Key(SDLK_SPACE, true);
    Text(" ");
    Frame();
    Key(SDLK_SPACE, false);
    Frame();
    EXPECT_EQ(field->text(), "d ");
    Tap(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "d");
    EXPECT_EQ(pressed, 0);
    Tap(SDLK_DOWN);
    EXPECT_EQ(selected(), below->gameObject()) << "Down leaves the field";
    EXPECT_FALSE(field->isFocused());

    // Back in the field, editing, then a popup with its own system takes over (the screen beneath
    // frozen, its system off, as menus do): the edit ends and Space presses the popup's button.
    Tap(SDLK_UP);
    ASSERT_EQ(selected(), field->gameObject());
    Ui::CreateEventSystem();
    Button* popupButton = Ui::CreateButton(root, "PopupButton", "");
    Put(popupButton, {700, 700}, {300, 64});
    int popupPressed = 0;
    popupButton->onClick.AddListener([&] { ++popupPressed; });
    field->interactable = below->interactable = false;
    eventSystemObject->SetActive(false);
    Frame();
    EXPECT_FALSE(field->isFocused());
    Tap(SDLK_SPACE);
    EXPECT_EQ(popupPressed, 1);
}

// A pad has no Return: its buttons end an edit (keeping the text, without going back from the
// screen), and its arrows and stick end it and move on, as Up and Down do on a keyboard.
TEST_F(WidgetTest, APadLeavesASelectedFieldWithAnyOfItsControls) {
    struct Case {
        const char* name;
        SDL_Event down, up;
        bool movesOn;
    };
    auto button = [](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        return e;
    };
    auto stick = [](Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        e.caxis.value = value;  // SDL's y points down
        return e;
    };
    const std::vector<Case> cases = {
        {"pad A", button(SDL_CONTROLLER_BUTTON_A, true), button(SDL_CONTROLLER_BUTTON_A, false), false},
        {"pad B", button(SDL_CONTROLLER_BUTTON_B, true), button(SDL_CONTROLLER_BUTTON_B, false), false},
        {"pad arrow down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false),
         true},
        {"stick down", stick(32767), stick(0), true},
    };
    InputField* field = Ui::CreateInputField(root, "Name", "Name", 10);
    Put(field, {100, 100}, {400, 64});
    Button* below = Ui::CreateButton(root, "Below", "");
    Put(below, {100, 300}, {400, 64});
    int pressed = 0;
    below->onClick.AddListener([&] { ++pressed; });
    eventSystem->SetSelectedGameObject(below->gameObject());
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Push(button(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
        Frame();
        Push(button(SDL_CONTROLLER_BUTTON_DPAD_UP, false));
        Frame();
        ASSERT_EQ(selected(), field->gameObject());
        ASSERT_TRUE(field->isFocused());
        Text("x");  // from the system's on-screen keyboard
        Frame();
        const std::string typed = field->text();
        Push(c.down);
        Frame();
        Push(c.up);
        Frame();
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(field->text(), typed) << "the text stays";
        EXPECT_EQ(selected(), c.movesOn ? below->gameObject() : field->gameObject());
        EXPECT_EQ(pressed, 0);
        if (!c.movesOn) {
            // Another press of A goes back to editing; the arrow then leaves.
            if (c.down.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                Push(c.down);
                Frame();
                Push(c.up);
                Frame();
                EXPECT_TRUE(field->isFocused()) << "A edits again";
            }
            Push(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
            Frame();
            Push(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
            Frame();
            ASSERT_EQ(selected(), below->gameObject());
        }
    }
}

// The first input a screen gets may be typing into its preselected field.
TEST_F(WidgetTest, TypingAsTheFirstInputOfAScreenTypes) {
    InputField* field = Ui::CreateInputField(root, "Name", "Name", 10);
    Put(field, {100, 100}, {400, 64});
    eventSystem->firstSelectedGameObject = field->gameObject();
    Frame();
    Frame();
    ASSERT_EQ(selected(), field->gameObject());
    Text("Ada");
    Frame();
    EXPECT_EQ(field->text(), "Ada");
}
