// Keyboard and controller navigation: explicit and automatic neighbours, skipping unusable
// targets, the held-direction repeat on a fake clock, and switching navigation with the device.
#include <vector>

#include "UiTestWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace {

using namespace Engine;

class NavigationTest : public Testing::UiTestWorld {
protected:
    // A 3x3 grid of buttons, 200 units apart; grid[row][column].
    void MakeGrid() {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                Button* b = Ui::CreateButton(root, "B" + std::to_string(r) + std::to_string(c), "");
                Put(b, {100.0f + 200.0f * c, 100.0f + 200.0f * r}, {150.0f, 100.0f});
                grid[r][c] = b;
            }
        }
        Frame();
    }
    Button* grid[3][3] = {};
};

TEST_F(NavigationTest, AutomaticNeighboursFollowTheLayout) {
    MakeGrid();
    Selectable* centre = grid[1][1];
    EXPECT_EQ(centre->FindSelectableOnUp(), grid[0][1]);
    EXPECT_EQ(centre->FindSelectableOnDown(), grid[2][1]);
    EXPECT_EQ(centre->FindSelectableOnLeft(), grid[1][0]);
    EXPECT_EQ(centre->FindSelectableOnRight(), grid[1][2]);
    EXPECT_EQ(grid[0][0]->FindSelectableOnUp(), nullptr);
    EXPECT_EQ(grid[0][0]->FindSelectableOnLeft(), nullptr);

    grid[1][1]->navigation.mode = NavigationMode::Horizontal;
    EXPECT_EQ(centre->FindSelectableOnUp(), nullptr);
    EXPECT_EQ(centre->FindSelectableOnRight(), grid[1][2]);
}

TEST_F(NavigationTest, OnlyTheSelectedWidgetLooksSelected) {
    MakeGrid();
    eventSystem->SetSelectedGameObject(grid[0][0]->gameObject());
    EXPECT_EQ(grid[0][0]->targetGraphic->tint, grid[0][0]->colors.selectedColor);
    eventSystem->SetSelectedGameObject(grid[0][1]->gameObject());  // no frame in between
    EXPECT_EQ(grid[0][0]->targetGraphic->tint, grid[0][0]->colors.normalColor);
    EXPECT_EQ(grid[0][1]->targetGraphic->tint, grid[0][1]->colors.selectedColor);
}

TEST_F(NavigationTest, UnusableTargetsAreSkipped) {
    MakeGrid();
    // Automatic: the next usable one in the row.
    grid[1][1]->interactable = false;
    EXPECT_EQ(grid[1][0]->FindSelectableOnRight(), grid[1][2]);
    grid[1][2]->gameObject()->SetActive(false);
    EXPECT_EQ(grid[1][0]->FindSelectableOnRight(), grid[0][1]);  // nothing left in the row: closest ahead
    grid[1][2]->gameObject()->SetActive(true);
    grid[1][1]->interactable = true;
    // A canvas group switched off counts as non-interactable.
    auto* group = grid[2][0]->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_EQ(grid[1][0]->FindSelectableOnDown(), grid[2][1]);

    // Explicit: an unusable target is passed over along its own neighbour.
    Button* a = grid[0][0];
    a->navigation.mode = NavigationMode::Explicit;
    a->navigation.selectOnDown = grid[2][2];  // far away on purpose: explicit ignores the layout
    EXPECT_EQ(a->FindSelectableOnDown(), grid[2][2]);
    grid[2][2]->interactable = false;
    grid[2][2]->navigation.mode = NavigationMode::Explicit;
    grid[2][2]->navigation.selectOnDown = grid[1][1];
    EXPECT_EQ(a->FindSelectableOnDown(), grid[1][1]);
    grid[2][2]->navigation.selectOnDown = a;  // a loop back to the start ends in nothing
    EXPECT_EQ(a->FindSelectableOnDown(), nullptr);
    EXPECT_EQ(a->FindSelectableOnRight(), nullptr);  // explicit without a target
}

TEST_F(NavigationTest, HeldDirectionRepeatsAfterDelayThenSteadily) {
    CustomInputModule::useKeyboardControllerNavigation = [] { return true; };
    std::vector<Button*> column;
    for (int i = 0; i < 12; ++i) {
        Button* b = Ui::CreateButton(root, "Row" + std::to_string(i), "");
        Put(b, {100.0f, 20.0f + 85.0f * i}, {300.0f, 80.0f});
        column.push_back(b);
    }
    Frame();
    eventSystem->SetSelectedGameObject(column[0]->gameObject());
    const float dt = 0.025f;
    Frame(dt);
    Key(SDLK_DOWN, true);
    std::vector<double> moves;
    GameObject* last = selected();
    double start = -1.0;
    for (int i = 0; i < 32; ++i) {  // 0.8 seconds
        Frame(dt);
        if (start < 0.0) start = Time::unscaledTime();
        if (selected() != last) {
            moves.push_back(Time::unscaledTime() - start);
            last = selected();
        }
    }
    Key(SDLK_DOWN, false);
    const std::vector<double> expected{0.0, 0.5, 0.6, 0.7};
    ASSERT_EQ(moves.size(), expected.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_GE(moves[i], expected[i] - 1e-6) << i;
        EXPECT_LT(moves[i], expected[i] + dt + 1e-6) << i;
    }
    EXPECT_EQ(selected(), column[4]->gameObject());
    // Releasing and pressing again moves at once.
    Frame(dt);
    Key(SDLK_UP, true);
    Frame(dt);
    EXPECT_EQ(selected(), column[3]->gameObject());
}

TEST_F(NavigationTest, SubmitAndCancelGoToTheSelection) {
    CustomInputModule::useKeyboardControllerNavigation = [] { return true; };
    Button* b = Ui::CreateButton(root, "Ok", "OK");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frame();
    eventSystem->SetSelectedGameObject(b->gameObject());
    Key(SDLK_RETURN, true);
    Frame();
    EXPECT_EQ(clicks, 1);
    Key(SDLK_RETURN, false);
    eventSystem->sendNavigationEvents = false;  // switched off: nothing reaches the widget
    module->useKeyboardControllerNavigation = [] { return false; };
    Key(SDLK_RETURN, true);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(NavigationTest, PointerInputSwitchesNavigationOffAndKeysBringItBack) {
    // The default rule: the latest input decides.
    Button* first = Ui::CreateButton(root, "First", "");
    Put(first, {100.0f, 100.0f}, {300.0f, 80.0f});
    Button* second = Ui::CreateButton(root, "Second", "");
    Put(second, {100.0f, 300.0f}, {300.0f, 80.0f});
    InputField* field = Ui::CreateInputField(root, "Field", "");
    Put(field, {600.0f, 100.0f}, {300.0f, 80.0f});
    Frame();

    // Before any pointer input the first widget is selected, so the first key already moves.
    EXPECT_TRUE(eventSystem->sendNavigationEvents);
    EXPECT_EQ(selected(), first->gameObject());
    Key(SDLK_DOWN, true);
    Frame();
    EXPECT_EQ(selected(), second->gameObject());

    MouseMove({1500.0f, 900.0f});
    Frame();
    EXPECT_FALSE(eventSystem->sendNavigationEvents);
    EXPECT_EQ(selected(), nullptr);

    // A text field keeps its selection while the pointer rules.
    Click(CenterOf(field));
    Frame();
    EXPECT_EQ(selected(), field->gameObject());
    EXPECT_TRUE(field->isFocused());
    Key(SDLK_RETURN, true);
    Frame();
    Key(SDLK_RETURN, false);
    EXPECT_FALSE(field->isFocused());

    // Back on the keyboard, the last selection returns.
    MouseMove({1500.0f, 950.0f});
    eventSystem->SetSelectedGameObject(second->gameObject());
    Frame();
    EXPECT_EQ(selected(), nullptr);
    Key(SDLK_a, true);
    Frame();
    EXPECT_EQ(selected(), second->gameObject());
}

TEST_F(NavigationTest, VirtualGamepadWalksAndPressesButtons) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    MakeGrid();
    int pressed = 0;
    grid[2][1]->onClick.AddListener([&] { ++pressed; });
    auto button = [&](SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
        SDL_JoystickUpdate();
        Frame();
    };
    auto stick = [&](SDL_GameControllerAxis a, Sint16 v) {
        SDL_JoystickSetVirtualAxis(pad, a, v);
        SDL_JoystickUpdate();
        Frame();
    };
    MouseMove({1800.0f, 1000.0f});  // the pointer was used last: no selection
    Frame();
    EXPECT_EQ(selected(), nullptr);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);  // switches navigation on: the first widget
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_EQ(selected(), grid[0][0]->gameObject());
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(selected(), grid[0][1]->gameObject());
    stick(SDL_CONTROLLER_AXIS_LEFTY, 32000);  // stick down (SDL's y points down)
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(selected(), grid[1][1]->gameObject());
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(selected(), grid[2][1]->gameObject());
    EXPECT_EQ(pressed, 1);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Frame();
}

}  // namespace

// While keys navigate, a selection that goes away (hidden or destroyed) is replaced by the first
// widget left, so the next key has something to move.
TEST_F(NavigationTest, ASelectionThatWentAwayIsReplaced) {
    MakeGrid();
    eventSystem->SetSelectedGameObject(grid[1][1]->gameObject());
    Frame();
    grid[1][1]->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(selected(), grid[0][0]->gameObject());
    GameObject::Destroy(grid[0][0]->gameObject());
    Frame();
    Frame();
    EXPECT_EQ(selected(), grid[0][1]->gameObject());
    Key(SDLK_DOWN, true);
    Frame();
    Key(SDLK_DOWN, false);
    Frame();
    EXPECT_EQ(selected(), grid[2][1]->gameObject()) << "the hidden one is skipped";

    // Cleared on purpose while the pointer rules, it stays cleared.
    MouseMove({1500.0f, 900.0f});
    Frame();
    EXPECT_EQ(selected(), nullptr);
    Frame();
    EXPECT_EQ(selected(), nullptr);
}
