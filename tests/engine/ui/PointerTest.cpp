// Pointer events from the mouse and from touches pushed as SDL events: what lies under a point,
// enter/exit, clicks with their count, drags and drops, multi-touch, and swipes.
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/AndroidSwipeGesture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"

namespace {

using namespace Engine;

// Records the pointer events it gets.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnPointerClick(PointerEventData& d) override { log.push_back("click" + std::to_string(d.clickCount)); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    // Drag events are counted instead of logged: how many arrive depends on the movement and the
    // frames, and leaving them out keeps the log short enough to compare as an exact sequence.
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnDrop(PointerEventData&) override { log.push_back("drop"); }
    // Entries stay in arrival order, so a test can check the order of events on this object. Each
    // recorder has its own log, so the order between two objects is not visible here.
    std::vector<std::string> log;
    int drags = 0;
};

class PointerTest : public Testing::UiTestWorld {
protected:
    // Builds a panel to be hit and a recorder on the same object, so whatever reaches the panel
    // ends up in the returned recorder's log. Without a parent the box goes under the main canvas.
    Recorder* Box(const std::string& name, glm::vec2 topLeft, glm::vec2 size, Transform* parent = nullptr) {
        Image* image = Ui::CreatePanel(parent ? parent : root, name, glm::vec4(1.0f));
        Put(image, topLeft, size);
        return image->gameObject()->AddComponent<Recorder>();
    }
};

TEST_F(PointerTest, ObjectsUnderAPointTopmostFirst) {
    Recorder* back = Box("Back", {0, 0}, {400, 400});
    Recorder* front = Box("Front", {100, 100}, {100, 100});
    GameObject* popup = Ui::CreateCanvas("Popup", 5);
    Recorder* onTop = Box("OnTop", {150, 150}, {100, 100}, popup->transform());
    Frame();
    // The point lies in all three boxes: Back covers 0 to 400, Front 100 to 200 and OnTop 150 to
    // 250 on both axes. The expected order puts the popup canvas first, then the later sibling
    // before the earlier one.
    auto under = EventSystem::ObjectsUnder({160.0f, 160.0f});
    ASSERT_EQ(under.size(), 3u);
    EXPECT_EQ(under[0], onTop->gameObject());
    EXPECT_EQ(under[1], front->gameObject());
    EXPECT_EQ(under[2], back->gameObject());

    // A group that does not block lets the pointer through; inactive objects are not hit.
    popup->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The next query follows without a frame in between, so both the group's flag and the
    // deactivation have to take effect at once.
    front->gameObject()->SetActive(false);
    under = EventSystem::ObjectsUnder({160.0f, 160.0f});
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0], back->gameObject());
    EXPECT_TRUE(EventSystem::ObjectsUnder({900.0f, 900.0f}).empty());
}

TEST_F(PointerTest, ClickCountsQuickPressesOnTheSameTarget) {
    Recorder* a = Box("A", {0, 0}, {200, 200});
    Recorder* b = Box("B", {300, 0}, {200, 200});
    Frame();
    Click(CenterOf(a));  // each click takes two frames of 1/60 s
    Click(CenterOf(a));
    Click(CenterOf(a));
    Frame(0.35f);  // pause longer than a double click
    Click(CenterOf(a));
    Click(CenterOf(b));
    Click(CenterOf(a));  // another target came between
    // Moving the pointer also logs enter and exit, so only the click entries are kept for the
    // comparison.
    auto clicks = [](const Recorder* r) {
        std::vector<std::string> out;
        for (const auto& e : r->log) {
            if (e.starts_with("click")) out.push_back(e);
        }
        return out;
    };
    // Three quick clicks count 1, 2, 3. The 0.35 s pause starts again at 1, and so does the last
    // click: it comes soon enough, but B was clicked in between.
    EXPECT_EQ(clicks(a), (std::vector<std::string>{"click1", "click2", "click3", "click1", "click1"}));
    EXPECT_EQ(clicks(b), (std::vector<std::string>{"click1"}));

    // Pressing on one target and releasing on another is no click.
    a->log.clear();
    MouseButton(CenterOf(a), true);
    Frame();
    // This point is outside both boxes, so the release finds neither of them under the pointer.
    MouseButton({1000.0f, 1000.0f}, false);
    Frame();
    EXPECT_TRUE(clicks(a).empty());
}

TEST_F(PointerTest, EnterExitAndDragWithDrop) {
    Recorder* source = Box("Source", {0, 0}, {200, 200});
    Recorder* target = Box("Target", {600, 0}, {200, 200});
    Frame();
    MouseMove(CenterOf(source));
    Frame();
    EXPECT_EQ(source->log, std::vector<std::string>{"enter"});
    MouseButton(CenterOf(source), true);
    Frame();
    MouseMove(CenterOf(source) + glm::vec2(5.0f, 0.0f));  // under the drag threshold
    Frame();
    EXPECT_EQ(source->drags, 0);
    // One jump of 600 pixels, from (100, 100) to (700, 100), both passes the drag threshold and
    // leaves the source, which is why exit and begin fall into the same frame.
    MouseMove(CenterOf(target));
    Frame();
    MouseButton(CenterOf(target), false);
    Frame();
    // The pointer leaves the source in the frame the drag begins.
    EXPECT_EQ(source->log, (std::vector<std::string>{"enter", "exit", "begin", "end"}));
    // Only a lower bound, because the exact number of drag calls is not part of what is tested.
    // The log above also shows that a press which turned into a drag gives no click.
    EXPECT_GE(source->drags, 1);
    EXPECT_EQ(target->log, (std::vector<std::string>{"enter", "drop"}));
}

TEST_F(PointerTest, JoystickAndButtonHeldByTwoFingers) {
    GameObject* stick = Ui::CreateObject(root, "Stick");
    Put(stick->AddComponent<Image>(), {100, 600}, {300, 300});
    auto* joystick = stick->AddComponent<OnScreenJoystick>();
    Button* button = Ui::CreateButton(root, "Jump", "");
    Put(button, {1500, 700}, {300, 200});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();

    const glm::vec2 centre = CenterOf(stick);
    Finger(SDL_FINGERDOWN, 1, centre);
    Frame();
    // The stick is 300 pixels wide, so full deflection is 150 pixels from its centre. An offset of
    // 300 would be 2 without the clamp.
    Finger(SDL_FINGERMOTION, 1, centre + glm::vec2(300.0f, 0.0f));  // far right: clamped to 1
    // The second finger lands in the same frame in which the first one moves, so both must be
    // tracked by their own id.
    Finger(SDL_FINGERDOWN, 2, CenterOf(button));
    // The mouse events SDL makes up from a touch must not count.
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    Push(echo);
    Frame();
    EXPECT_TRUE(joystick->held());
    EXPECT_NEAR(joystick->horizontal(), 1.0f, 1e-4f);
    EXPECT_NEAR(joystick->vertical(), 0.0f, 1e-4f);
    Finger(SDL_FINGERUP, 2, CenterOf(button));
    // The same event is reused, so it still carries the touch mouse id and must be ignored like
    // the press. The single click expected below comes from the second finger alone.
    echo.type = SDL_MOUSEBUTTONUP;
    Push(echo);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(joystick->horizontal(), 1.0f, 1e-4f);  // still held by the first finger

    // Screen y points down, so a negative offset pushes the stick up and gives a positive vertical
    // value: 75 of 150 pixels is 0.5.
    Finger(SDL_FINGERMOTION, 1, centre + glm::vec2(0.0f, -75.0f));  // half-way up
    Frame();
    EXPECT_NEAR(joystick->vertical(), 0.5f, 1e-3f);
    Finger(SDL_FINGERUP, 1, centre);
    Frame();
    EXPECT_FALSE(joystick->held());
    // Compared exactly, since letting go resets the axis to zero instead of leaving a computed
    // remainder.
    EXPECT_EQ(joystick->horizontal(), 0.0f);
}

TEST_F(PointerTest, WithoutWindowFocusNothingIsProcessedAndADragEnds) {
    Recorder* box = Box("Box", {0, 0}, {300, 300});
    Frame();
    MouseButton(CenterOf(box), true);
    Frame();
    // The move of 100 pixels starts a drag but ends at x = 250, still inside the 300 pixel box, so
    // no exit is logged after the begin.
    MouseMove(CenterOf(box) + glm::vec2(100.0f, 0.0f));
    Frame();
    ASSERT_EQ(box->log.back(), "begin");
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Frame();
    EXPECT_EQ(box->log.back(), "end");
    // Taken after the drag was ended by the focus loss, so any drag call from the input below
    // would change the count.
    const int drags = box->drags;
    MouseMove(CenterOf(box) + glm::vec2(120.0f, 0.0f));
    // Both positions are inside the box, so if this input were processed it could show up in the
    // count or the log.
    MouseButton(CenterOf(box), false);
    Frame();
    EXPECT_EQ(box->drags, drags);
    EXPECT_EQ(box->log.back(), "end");  // no click, no second end
}

TEST_F(PointerTest, NonInteractableGroupStopsClicksAndTintsDisabled) {
    Button* button = Ui::CreateButton(root, "Button", "");
    Put(button, {100, 100}, {300, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    // The button's own flag stays untouched; the group alone is enough to disable it.
    group->interactable = false;
    Frame();
    Click(CenterOf(button));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(button->targetGraphic->tint, button->colors.disabledColor);
    group->interactable = true;
    // The group is usable again and the pointer rests on the button, so the next frame has to
    // replace the disabled tint with the highlighted one.
    MouseMove(CenterOf(button));
    Frame();
    EXPECT_EQ(button->targetGraphic->tint, button->colors.highlightedColor);
    Click(CenterOf(button));
    EXPECT_EQ(clicks, 1);

    // Sprite swap shows the pressed picture while the pointer is down.
    button->transition = Transition::SpriteSwap;
    button->spriteState.pressedSprite = 42;
    auto* image = button->gameObject()->GetComponent<Image>();
    // Set before the press, because this is the picture the release has to bring back after the
    // pressed one was shown.
    image->texture = 7;
    MouseButton(CenterOf(button), true);
    Frame();
    EXPECT_EQ(image->texture, 42u);
    MouseButton(CenterOf(button), false);
    Frame();
    EXPECT_EQ(image->texture, 7u);
}

TEST(SwipeJudging, DistanceAndStraightness) {
    // With the fractions passed below, a horizontal swipe needs 0.3 * 1000 = 300 pixels and a
    // vertical one 0.45 * 800 = 360. The first case covers exactly 300 and "up 45 %" exactly 360,
    // so reaching the limit is enough, while 290 is too short.
    const glm::vec2 screen(1000.0f, 800.0f);  // y points up
    const struct {
        const char* name;
        std::vector<glm::vec2> points;
        // The direction asked for, not the one the points take: the same leftward path passes for
        // Left and fails for Right.
        Swipe direction;
        bool swipe;
    } cases[] = {
        {"right 30 %", {{100, 400}, {250, 410}, {400, 400}}, Swipe::Right, true},
        {"right too short", {{100, 400}, {390, 400}}, Swipe::Right, false},
        {"left 35 %", {{600, 400}, {250, 400}}, Swipe::Left, true},
        // A quarter of 45 % of the height is 90 pixels.
        {"left 35 % drifting 89", {{600, 400}, {400, 489}, {250, 400}}, Swipe::Left, true},
        {"left 35 % drifting 91", {{600, 400}, {400, 491}, {250, 400}}, Swipe::Left, false},
        {"left is not right", {{600, 400}, {250, 400}}, Swipe::Right, false},
        {"up 45 %", {{500, 100}, {520, 300}, {500, 460}}, Swipe::Up, true},
        {"up drifting sideways", {{500, 100}, {580, 300}, {500, 460}}, Swipe::Up, false},
        {"down 50 %", {{500, 600}, {500, 200}}, Swipe::Down, true},
        {"a tap", {{500, 500}}, Swipe::Right, false},
    };
    // Drift is judged along the whole path, not just at its ends: the drifting cases return to
    // their starting line and are still refused because of the middle point.
    for (const auto& c : cases) {
        EXPECT_EQ(AndroidSwipeGesture::IsSwipe(c.points, c.direction, 0.3f, 0.45f, screen), c.swipe) << c.name;
    }
}

TEST_F(PointerTest, SwipeFromTouchesAndASecondFingerDiscardsIt) {
    auto* swipe = canvas->AddComponent<AndroidSwipeGesture>();
    swipe->swipeDirection = Swipe::Left;
    int swipes = 0;
    swipe->eventFunction = [&] { ++swipes; };
    Frame();
    // Finger 1 travels from x = 1500 to 700, 800 of 1920 pixels, with at most 20 pixels of drift.
    // The optional second finger is down only for the middle part and is lifted before the first.
    auto gesture = [&](bool secondFinger) {
        Finger(SDL_FINGERDOWN, 1, {1500.0f, 500.0f});
        Frame();
        Finger(SDL_FINGERMOTION, 1, {1100.0f, 520.0f});
        if (secondFinger) Finger(SDL_FINGERDOWN, 2, {300.0f, 300.0f});
        Frame();
        if (secondFinger) {
            Finger(SDL_FINGERUP, 2, {300.0f, 300.0f});
            Frame();
        }
        Finger(SDL_FINGERUP, 1, {700.0f, 510.0f});
        Frame();
    };
    gesture(false);
    EXPECT_EQ(swipes, 1);
    // Finger 1 ends the gesture alone and takes the same path as before, so the discard must last
    // until it is lifted, not just while two fingers are down.
    gesture(true);
    EXPECT_EQ(swipes, 1);
}

}  // namespace
