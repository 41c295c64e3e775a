/*
 * Drives a DartController by hand, frame by frame, on an object that also carries a
 * MouseToPosition. One test follows a throw from flight through wobble to reset; the other moves a
 * waiting dart while the window reports no size. Simulated time advances only through RunFrame, so
 * the frame lengths decide what the tests see.
 */
#include "games/dart/DartController.h"

#include <cmath>

#include <gtest/gtest.h>

#include "DartTestDoubles.h"
#include "games/dart/MouseToPosition.h"

namespace Spatium {
namespace {

using namespace DartTest;

class ZeroScreenInput : public ScriptedInput {
public:
    glm::vec2 ScreenSize() override { return size; }
    glm::vec2 size{0, 0};
};

TEST(DartController, FlightEndsInAWobbleOnceMoreThanTheAirTimeHasPassed) {
    Engine::World world;
    auto audio = std::make_shared<RecordingAudio>();
    Engine::GameObject* object = Engine::GameObject::Create("Dart");
    object->AddComponent<MouseToPosition>();
    auto* dart = object->AddComponent<DartController>(audio);
    dart->maxAirTime = 0.5f;
    // One frame runs before the throw, so none of its time counts towards the flight. The step of
    // 0.125 is exact in binary: four steps add up to exactly 0.5, which makes the limit itself
    // testable.
    world.RunFrame(0.125f);

    dart->ShootDart({1, 2, 0});
    EXPECT_EQ(audio->sounds, std::vector<std::string>{"woosh"});
    for (int frame = 1; frame <= 4; ++frame) {
        world.RunFrame(0.125f);
        EXPECT_TRUE(dart->dartFlying) << frame;  // after 4 frames exactly half a second has passed
    }
    world.RunFrame(0.125f);
    EXPECT_FALSE(dart->dartFlying);
    EXPECT_TRUE(dart->wobbling);
    EXPECT_FLOAT_EQ(dart->airTime, 0.5f);
    EXPECT_EQ(object->transform()->position(), glm::vec3(1, 2, 0));

    // A stuck dart does not follow the pointer until the next round resets it.
    dart->MoveDart({10, 10, 0});
    EXPECT_EQ(object->transform()->position(), glm::vec3(1, 2, 0));
    dart->ResetDart();
    EXPECT_FALSE(dart->wobbling);
    EXPECT_EQ(object->transform()->localScale(), DartController::kWaitingScale);
}

TEST(DartController, WaitingDartStaysFiniteWhileTheWindowHasNoSize) {
    Engine::World world;
    // The test keeps its own pointer to the input so that it can change the size while the
    // component is running.
    auto input = std::make_shared<ZeroScreenInput>();
    Engine::GameObject* object = Engine::GameObject::Create("Dart");
    auto* mouse = object->AddComponent<MouseToPosition>(input);
    auto* dart = object->AddComponent<DartController>();
    world.RunFrame(0.1f);
    EXPECT_EQ(mouse->screenSize, glm::vec2(0, 0));
    dart->MoveDart({640, 360, 0});
    const glm::vec3 p = object->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p, glm::vec3(5.5f, -4, -1));

    // The size is read again every second.
    input->size = {1000, 500};
    // Eleven frames of 0.1 make 1.1 seconds, past the one-second reread even with rounding.
    for (int i = 0; i < 11; ++i) world.RunFrame(0.1f);
    EXPECT_EQ(mouse->screenSize, glm::vec2(1000, 500));
    dart->MoveDart({1000, 500, 0});
    EXPECT_EQ(object->transform()->position(), glm::vec3(7, -2.5f, -1));
}

}  // namespace
}  // namespace Spatium
