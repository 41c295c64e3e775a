// The scenes as the app starts them, rendered under the offscreen driver: dark and lit, in the
// plane and in 3D. The pictures are kept in the build folder for a look.
#include "games/submarine/SubmarineScenes.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/SceneRenderer.h"
#include "games/submarine/SubmarineGameManager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Spatium {
namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool lit = false;
    // Mean brightness of the middle third, away from the HUD.
    float MiddleBrightness() const {
        double sum = 0.0;
        long n = 0;
        for (int y = height / 3; y < 2 * height / 3; y += 4) {
            for (int x = width / 3; x < 2 * width / 3; x += 4) {
                const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        }
        return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.0f;
    }
};

// Runs the scene with the keyboard bot; with lightEarly the bot switches the light on at once
// and keeps it on.
Shot Screenshot(const std::string& scene, long long frames, bool lightEarly) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/" + scene + (lightEarly ? "-lit" : "-dark") + ".png";
    std::filesystem::remove(path);
    Engine::AppOptions options;
    options.width = 960;
    options.height = 540;
    options.frames = frames;
    options.fixedDt = 1.0f / 30.0f;
    options.screenshot = path;
    Engine::App app(options);
    std::string error;
    EXPECT_TRUE(app.Initialise(error)) << error;
    app.SetFrameRenderer(Engine::CreateFrameRenderer(false));
    Engine::World world;
    SubmarineSceneOptions scenes;
    scenes.autoplay = true;
    scenes.autoplayInput = BotInputKind::Keyboard;
    if (lightEarly) {
        scenes.autoplaySettings.thinkSeconds = 0.1f;
        scenes.autoplaySettings.lightAfterSeconds = 0.2f;
        scenes.autoplaySettings.lightSeconds = 100.0f;
    }
    RegisterSubmarineScenes(world, scenes);
    Shot shot;
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler paused;
#endif
        EXPECT_EQ(app.Run(world, scene), 0);
    }
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &n, 4);
    if (!data) {
        ADD_FAILURE() << "no screenshot at " << path;
        return shot;
    }
    shot.pixels.assign(data, data + static_cast<std::size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);
    return shot;
}

// One window per test: CTest runs each test in a process of its own.
TEST(SubmarineScenes, PlaneDarkThenLit) {
    const Shot dark = Screenshot(kSubmarineSceneName, 20, false);
    const Shot lit = Screenshot(kSubmarineSceneName, 45, true);
    ASSERT_EQ(dark.width, 960);
    ASSERT_EQ(lit.width, 960);
    EXPECT_LT(dark.MiddleBrightness() + 8.0f, lit.MiddleBrightness()) << "the light shows the sea bed";
}

TEST(SubmarineScenes, SpaceDarkThenLit) {
    const Shot dark = Screenshot(kSubmarine3DSceneName, 20, false);
    const Shot lit = Screenshot(kSubmarine3DSceneName, 45, true);
    ASSERT_EQ(dark.width, 960);
    EXPECT_LT(dark.MiddleBrightness() + 4.0f, lit.MiddleBrightness());
}

}  // namespace
}  // namespace Spatium
