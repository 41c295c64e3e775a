// The scenes as the app starts them, rendered under the offscreen driver: dark and lit, in the
// plane and in 3D. The pictures are kept in the build folder for a look.
#include "games/submarine/SubmarineScenes.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "games/submarine/SubmarineGameManager.h"
#include "support/SceneShot.h"

namespace Spatium {
namespace {

using TestSupport::Shot;

// Mean brightness of the middle third, away from the HUD.
float MiddleBrightness(const Shot& shot) {
    double sum = 0.0;
    long n = 0;
    for (int y = shot.height / 3; y < 2 * shot.height / 3; y += 4) {
        for (int x = shot.width / 3; x < 2 * shot.width / 3; x += 4) {
            const unsigned char* p = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++n;
        }
    }
    return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
}

// Runs the scene with the keyboard bot; with lightEarly the bot switches the light on at once
// and keeps it on.
Shot Screenshot(const std::string& scene, long long frames, bool lightEarly) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/" + scene + (lightEarly ? "-lit" : "-dark") + ".png";
    SubmarineSceneOptions scenes;
    scenes.autoplay = true;
    scenes.autoplayInput = BotInputKind::Keyboard;
    if (lightEarly) {
        scenes.autoplaySettings.thinkSeconds = 0.1f;
        scenes.autoplaySettings.lightAfterSeconds = 0.2f;
        scenes.autoplaySettings.lightSeconds = 100.0f;
    }
    return TestSupport::RenderShot(
        {path, scene, frames, 960, 540, false, [scenes](Engine::World& world) { RegisterSubmarineScenes(world, scenes); }});
}

// One window per test: CTest runs each test in a process of its own.
TEST(SubmarineScenes, PlaneDarkThenLit) {
    const Shot dark = Screenshot(kSubmarineSceneName, 20, false);
    const Shot lit = Screenshot(kSubmarineSceneName, 45, true);
    ASSERT_EQ(dark.width, 960);
    ASSERT_EQ(lit.width, 960);
    EXPECT_LT(MiddleBrightness(dark) + 8.0f, MiddleBrightness(lit)) << "the light shows the sea bed";
}

TEST(SubmarineScenes, SpaceDarkThenLit) {
    const Shot dark = Screenshot(kSubmarine3DSceneName, 20, false);
    const Shot lit = Screenshot(kSubmarine3DSceneName, 45, true);
    ASSERT_EQ(dark.width, 960);
    EXPECT_LT(MiddleBrightness(dark) + 4.0f, MiddleBrightness(lit));
}

}  // namespace
}  // namespace Spatium
