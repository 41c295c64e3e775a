// The loading symbol's spin, and the loading screen as drawn in a real window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb/stb_image.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"
#include "core/startup/LoadingScreen.h"
#include "core/startup/LoadingScreenAnimator.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "../language/TestAssets.h"

namespace {

using namespace Spatium;

TEST(LoadingScreenAnimatorTest, PicksADirectionAndASpeedBetweenTheBounds) {
    Engine::World world;
    bool sawClockwise = false;
    bool sawCounterClockwise = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Engine::Random random(seed);
        auto* animator = Engine::GameObject::Create("symbol")->AddComponent<LoadingScreenAnimator>(nullptr, &random);
        const float speed = std::abs(animator->randomOffset);
        EXPECT_GE(speed, LoadingScreenAnimator::kMinimumSpeed);
        EXPECT_LE(speed, LoadingScreenAnimator::kMaximumSpeed);
        (animator->randomOffset < 0.0f ? sawClockwise : sawCounterClockwise) = true;
    }
    EXPECT_TRUE(sawClockwise);
    EXPECT_TRUE(sawCounterClockwise);
}

TEST(LoadingScreenAnimatorTest, TurnsInRealTimeAndPutsTheElementBack) {
    Engine::World world;
    Engine::GameObject* element = Engine::GameObject::Create("element");
    element->transform()->SetLocalPosition({4.0f, 5.0f, 0.0f});
    element->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    const glm::quat start = element->transform()->localRotation();
    Engine::Random random(7);
    Engine::GameObject* owner = Engine::GameObject::Create("animator");
    auto* animator = owner->AddComponent<LoadingScreenAnimator>(element->transform(), &random);
    // The game's time scale does not stop it: it counts real frame time.
    Engine::Time::SetTimeScale(0.0f);
    world.RunFrame(0.01f);  // starts, and counts down 0.01 of its 0.0167 seconds
    EXPECT_FLOAT_EQ(element->transform()->localEulerAngles().z, 30.0f) << "turned before its delay ran down";
    const float zPart = element->transform()->rotation().z;
    world.RunFrame(0.01f);
    EXPECT_NEAR(element->transform()->localEulerAngles().z, 30.0f + zPart + animator->randomOffset, 1e-3f);
    EXPECT_FLOAT_EQ(animator->delay, LoadingScreenAnimator::kStepSeconds);
    Engine::Time::SetTimeScale(1.0f);

    Engine::GameObject::Destroy(owner);
    world.RunFrame(0.01f);
    EXPECT_EQ(element->transform()->localPosition(), glm::vec3(4.0f, 5.0f, 0.0f));
    EXPECT_NEAR(std::abs(glm::dot(element->transform()->localRotation(), start)), 1.0f, 1e-6f);
}

// Renders the loading screen under the offscreen driver and checks the picture: the calm
// background in the corners, the bright symbol around the centre. The PNG stays in the build
// folder for a look.
TEST(LoadingScreenPictureTest, ShowsTheSymbolOverTheBackground) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/loading-screen.png";
    std::filesystem::remove(path);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // a real window, also where no display is
    Testing::UseSourceAssets();
    MemoryLanguageSettings language(Language::English);
    LanguageHelper::SetLanguageSettings(&language);
    LanguageHelper::GetXmlLanguageDocument();

    Engine::AppOptions options;
    options.frames = 20;
    options.fixedDt = 0.02f;
    options.width = 320;
    options.height = 240;
    options.screenshot = path;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The software OpenGL driver keeps allocations (some in its generated code) past the end;
        // our own objects are checked for leaks by the other loading screen tests.
        __lsan::ScopedDisabler driverAllocations;
#endif
        Engine::App app(options);
        std::string error;
        ASSERT_TRUE(app.Initialise(error)) << error;
        Engine::World world;
        world.RegisterScene("Loading", [](Engine::SceneLoad&) { CreateLoadingScreen(); });
        ASSERT_EQ(app.Run(world, "Loading"), 0);
    }
    LanguageHelper::SetLanguageSettings(nullptr);
    LanguageHelper::SetDocument({});

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << path;
    auto at = [&](int x, int y) { return pixels + 3 * (y * width + x); };
    // Top corners carry the upper colour of the gradient, bottom corners the lower one.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{width - 3, 2}}) {
        EXPECT_NEAR(at(x, y)[0], 26, 4);
        EXPECT_NEAR(at(x, y)[1], 42, 4);
        EXPECT_NEAR(at(x, y)[2], 60, 4);
    }
    EXPECT_LT(at(2, height - 3)[2], 40);
    int bright = 0;
    const int r = static_cast<int>(std::min(width, height) * 0.1f);
    for (int y = height / 2 - r; y <= height / 2 + r; ++y) {
        for (int x = width / 2 - r; x <= width / 2 + r; ++x) bright += at(x, y)[2] > 150 ? 1 : 0;
    }
    EXPECT_GT(bright, 20);
    // The ring leaves its middle free.
    EXPECT_LT(at(width / 2, height / 2)[2], 80);
    stbi_image_free(pixels);
}

}  // namespace
