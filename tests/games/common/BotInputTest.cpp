// The bots' input driver against real widgets, for each kind of input: its gestures go through
// SDL's queue (and SDL's virtual controller) into the input layer like a person's, so a widget a
// person could not reach with that input is not reached by the bot either.
#include "games/common/BotInput.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestWorld.h"

namespace Spatium {
namespace {

using Engine::Button;
using Progress = BotInput::Progress;

class BotInputTest : public Engine::Testing::UiTestWorld, public ::testing::WithParamInterface<BotInputKind> {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        bot = BotInput::Start(GetParam());
    }
    Button* MakeButton(const std::string& name, glm::vec2 topLeft) {
        Button* b = Engine::Ui::CreateButton(root, name, "");
        Put(b, topLeft, {150.0f, 100.0f});
        b->onClick.AddListener([this, name] { clicked += name + " "; });
        return b;
    }
    // Frames until the request is no longer under way (or the limit passes).
    template <typename F>
    Progress Drive(F request, int limit = 400) {
        Progress p = Progress::Working;
        for (int i = 0; i < limit && p == Progress::Working; ++i) {
            p = request();
            Frame();
        }
        // The release of the last gesture, and the frame that reacts to it.
        Frame();
        Frame();
        return p;
    }
    bool keys() const { return !bot->pointerKind(); }

    BotInput* bot = nullptr;
    std::string clicked;
};

TEST_P(BotInputTest, ReachesAndPressesTheFarCornerOfAGridOnce) {
    Button* grid[3][3] = {};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            grid[r][c] = MakeButton("B" + std::to_string(r) + std::to_string(c), {100.0f + 200.0f * c, 100.0f + 200.0f * r});
        }
    }
    eventSystem->SetSelectedGameObject(grid[0][0]->gameObject());
    Frame();
    EXPECT_EQ(Drive([&] { return bot->Activate(grid[2][2]->gameObject()); }), Progress::Done);
    EXPECT_EQ(clicked, "B22 ");
    if (keys()) {
        EXPECT_EQ(selected(), grid[2][2]->gameObject()) << "the selection walked there";
    }
}

TEST_P(BotInputTest, TypesIntoAFieldBetweenTwoPresses) {
    Button* ok = MakeButton("Ok", {100.0f, 100.0f});
    Engine::InputField* field = Engine::Ui::CreateInputField(root, "Name", "name");
    Put(field, {100.0f, 300.0f}, {400.0f, 100.0f});
    Frame();
    EXPECT_EQ(Drive([&] { return bot->Activate(ok->gameObject()); }), Progress::Done);
    EXPECT_EQ(Drive([&] { return bot->TypeInto(field, "Zoë"); }), Progress::Done);
    EXPECT_EQ(field->text(), "Zoë");
    if (keys()) {
        EXPECT_FALSE(field->isFocused()) << "Return ended the edit";
    }
    EXPECT_EQ(Drive([&] { return bot->Activate(ok->gameObject()); }), Progress::Done);
    EXPECT_EQ(clicked, "Ok Ok ");
    EXPECT_EQ(field->text(), "Zoë") << "nothing the bot pressed later went into the field";
}

TEST_P(BotInputTest, PassesThroughATextFieldOnTheWay) {
    Button* top = MakeButton("Top", {100.0f, 100.0f});
    Engine::InputField* field = Engine::Ui::CreateInputField(root, "Name", "name");
    Put(field, {100.0f, 300.0f}, {400.0f, 100.0f});
    Button* bottom = MakeButton("Bottom", {100.0f, 500.0f});
    eventSystem->SetSelectedGameObject(top->gameObject());
    Frame();
    // The arrows' way leads through the field, which opens for typing when it is selected.
    EXPECT_EQ(Drive([&] { return bot->Activate(bottom->gameObject()); }), Progress::Done)
        << "no way out of a selected text field with this input";
    EXPECT_EQ(clicked, "Bottom ");
    EXPECT_EQ(field->text(), "");
}

TEST_P(BotInputTest, GoesAroundASliderWithoutMovingIt) {
    Engine::Slider* slider = Engine::Ui::CreateSlider(root, "Volume", 0.0f, 1.0f, 0.5f);
    Put(slider, {100.0f, 100.0f}, {400.0f, 60.0f});
    MakeButton("Below", {100.0f, 300.0f});
    Button* right = MakeButton("Right", {700.0f, 300.0f});
    eventSystem->SetSelectedGameObject(slider->gameObject());
    Frame();
    EXPECT_EQ(Drive([&] { return bot->Activate(right->gameObject()); }), Progress::Done);
    EXPECT_EQ(clicked, "Right ");
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_P(BotInputTest, FailsOnAWidgetItsInputCannotReach) {
    Button* start = MakeButton("Start", {100.0f, 100.0f});
    Button* target = MakeButton("Hidden", {100.0f, 400.0f});
    // Out of the arrows' reach, and under a panel that takes the pointer.
    target->navigation.mode = Engine::NavigationMode::None;
    start->navigation.mode = Engine::NavigationMode::None;
    Engine::Image* cover = Engine::Ui::CreatePanel(root, "Cover", {0.0f, 0.0f, 0.0f, 1.0f});
    Put(cover, {50.0f, 350.0f}, {300.0f, 200.0f});
    eventSystem->SetSelectedGameObject(start->gameObject());
    Frame();
    EXPECT_EQ(BotInput::PointOn(target->gameObject()), std::nullopt);
    EXPECT_EQ(Drive([&] { return bot->Activate(target->gameObject()); }), Progress::Failed);
    EXPECT_EQ(clicked, "");

    // Half uncovered: a pointer finds the part that shows.
    Put(cover, {50.0f, 350.0f}, {150.0f, 200.0f});
    Frame();
    const auto point = BotInput::PointOn(target->gameObject());
    ASSERT_TRUE(point.has_value());
    EXPECT_GT(point->x, 200.0f);
}

INSTANTIATE_TEST_SUITE_P(EachInput, BotInputTest,
                         ::testing::Values(BotInputKind::Keyboard, BotInputKind::Mouse, BotInputKind::Gamepad,
                                           BotInputKind::Touch),
                         [](const auto& info) { return std::string(BotInputKindName(info.param)); });

TEST(BotInputKinds, NamesRoundTripAndUnknownNamesAreRefused) {
    for (BotInputKind kind : {BotInputKind::Keyboard, BotInputKind::Mouse, BotInputKind::Gamepad, BotInputKind::Touch}) {
        EXPECT_EQ(BotInputKindFromName(BotInputKindName(kind)), kind);
    }
    EXPECT_EQ(BotInputKindFromName("Keyboard"), std::nullopt);
    EXPECT_EQ(BotInputKindFromName(""), std::nullopt);
}

}  // namespace
}  // namespace Spatium
