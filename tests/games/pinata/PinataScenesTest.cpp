// The pinata scene as the app renders it: the garden in view before the blindfold, nothing of it
// while the player chooses, and the side view of the replay.
#include "games/pinata/PinataScenes.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "games/common/GameStandIns.h"
#include "support/SceneShot.h"

namespace Spatium {
namespace {

using TestSupport::Shot;

// Runs the scene with its keyboard bot in a window under the offscreen driver and returns the
// last frame's screenshot.
Shot Screenshot(long long frames, AxisType axis) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/pinata-" + AxisTypeName(axis) + "-" +
                             std::to_string(frames) + ".png";
    PinataSceneOptions scene;
    scene.autoplay = true;
    scene.autoplayInput = BotInputKind::Keyboard;
    scene.axis = axis;
    // A fixed order of the session's items: the same first target, so the same moment of the replay.
    scene.adaptivity = std::make_shared<InMemoryGameAdaptivity>(3);
    return TestSupport::RenderShot(
        {path, kPinataSceneName, frames, 960, 540, false, [scene](Engine::World& world) { RegisterPinataScenes(world, scene); }});
}

bool Sky(const glm::ivec3& p) { return p.b > 180 && p.b > p.r + 40; }
bool Lawn(const glm::ivec3& p) { return p.g > 110 && p.g > p.r + 20 && p.g > p.b + 20; }
bool Cloth(const glm::ivec3& p) { return p.r < 60 && p.g < 60 && p.b < 70; }

// One window per test: CTest runs each test in a process of its own.
TEST(PinataScenes, BeforeTheBlindfoldTheGardenShows) {
    const Shot shot = Screenshot(3, AxisType::X);
    ASSERT_EQ(shot.width, 960);
    EXPECT_TRUE(Sky(shot.At(0.3f, 0.3f))) << "sky above";
    EXPECT_TRUE(Lawn(shot.At(0.5f, 0.9f))) << "lawn below";
}

TEST(PinataScenes, WhileChoosingTheBlindfoldHidesEverything) {
    // Three seconds in: the blindfold is on and the first round is being chosen.
    const Shot shot = Screenshot(90, AxisType::Y);
    ASSERT_EQ(shot.width, 960);
    int covered = 0;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 5; ++j) {
            if (Cloth(shot.At(0.1f + 0.13f * static_cast<float>(i), 0.2f + 0.12f * static_cast<float>(j)))) ++covered;
        }
    }
    // The weave's faint bands and the vertical slider may cross a few of the points.
    EXPECT_GE(covered, 26) << "nothing of the garden shows through";
}

TEST(PinataScenes, TheReplayShowsTheGardenFromTheSide) {
    // The first choice comes within about a second of the blindfold; the replay runs after it.
    const Shot shot = Screenshot(104, AxisType::X);
    ASSERT_EQ(shot.width, 960);
    EXPECT_TRUE(Sky(shot.At(0.5f, 0.2f))) << "the blindfold is off for the replay";
    EXPECT_TRUE(Lawn(shot.At(0.2f, 0.85f)));
}

}  // namespace
}  // namespace Spatium
