// The pinata scene as the app renders it: the garden in view before the blindfold, nothing of it
// while the player chooses, and the side view of the replay.
#include "games/pinata/PinataScenes.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "engine/render/SceneRenderer.h"
#include "games/common/GameStandIns.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Spatium {
namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    glm::ivec3 At(float fx, float fy) const {  // fractions from the top left
        const int x = static_cast<int>(fx * static_cast<float>(width));
        const int y = static_cast<int>(fy * static_cast<float>(height));
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

// Runs the scene with its keyboard bot in a window under the offscreen driver and returns the
// last frame's screenshot.
Shot Screenshot(long long frames, AxisType axis) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/pinata-" + AxisTypeName(axis) + "-" +
                             std::to_string(frames) + ".png";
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
    PinataSceneOptions scene;
    scene.autoplay = true;
    scene.autoplayInput = BotInputKind::Keyboard;
    scene.axis = axis;
    // A fixed order of the session's items: the same first target, so the same moment of the replay.
    scene.adaptivity = std::make_shared<InMemoryGameAdaptivity>(3);
    RegisterPinataScenes(world, scene);
    {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler paused;
#endif
        EXPECT_EQ(app.Run(world, kPinataSceneName), 0);
    }
    Shot shot;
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
