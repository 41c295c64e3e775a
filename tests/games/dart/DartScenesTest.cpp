// The scenes as the app starts them: headless autoplay to game over, and rendered screenshots.
#include "games/dart/DartScenes.h"

#include <string>

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "games/dart/Mode2Manager.h"
#include "games/dart/Mode2Manager3D.h"
#include "games/dart/TouchControlsDart.h"
#include "ui/menus/IconBarManager.h"
#include "support/SceneShot.h"
#include "support/GameTestInput.h"

namespace Spatium {
namespace {

using TestSupport::ErrorWatch;

TEST(DartScenes, BothScenesPlayHeadlessToGameOverWithTheBot) {
    ErrorWatch watch;
    for (const char* scene : {kDartSceneName, kDart3DSceneName}) {
        Engine::World world;
        DartSceneOptions options;
        options.autoplay = true;
        options.autoplaySettings.skipReplay = true;
        RegisterDartScenes(world, options);
        world.LoadScene(scene);
        bool over = false;
        for (int frame = 0; frame < 60000 && !over; ++frame) {
            world.RunFrame(0.0333f);
            Mode2Manager* m = Mode2Manager3D::Instance() ? Mode2Manager3D::Instance() : Mode2Manager::Instance();
            over = m && m->Done();
        }
        EXPECT_TRUE(over) << scene;
    }
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.front();
}

// Every text of the game screen (HUD, in-game menu, touch controls, the mute icon) can be drawn
// with the interface's font atlas, and the icons are shapes, not characters the atlas lacks.
TEST(DartScenes, EveryTextOfTheGameScreenHasItsGlyphsAndIconsAreShapes) {
    Engine::World world;
    RegisterDartScenes(world, {});
    RegisterIconTemplates();
    world.LoadScene(kDartSceneName);
    world.RunFrame(0.0333f);
    Engine::GameObject* touch = Engine::Templates::Instantiate(kDartTouchControlsTemplate);
    Engine::GameObject* mute = Engine::Templates::Instantiate(IconBarManager::kMuteIconTemplate, touch->transform());
    for (int frame = 0; frame < 3; ++frame) world.RunFrame(0.0333f);
    int texts = 0;
    // The hidden panels too (pause and game over): they are all under the shown canvases.
    for (Engine::Canvas* canvas : world.FindObjectsOfType<Engine::Canvas>()) {
        for (Engine::Text* text : canvas->gameObject()->GetComponentsInChildren<Engine::Text>(true)) {
            ++texts;
            EXPECT_EQ(Engine::UiFonts::FirstMissingGlyph(text->text), 0u)
                << text->gameObject()->name() << ": " << text->text;
        }
    }
    EXPECT_GT(texts, 10);
    std::vector<std::string> iconButtons;
    for (Engine::Button* button : touch->GetComponentsInChildren<Engine::Button>(true)) {
        if (button->gameObject()->GetComponentInChildren<Engine::Icon>(true)) iconButtons.push_back(button->gameObject()->name());
    }
    EXPECT_EQ(iconButtons, (std::vector<std::string>{"PauseButton", "MuteButton", "SkipButton", "SelectButton"}));
    EXPECT_NE(mute->GetComponentInChildren<Engine::Icon>(true), nullptr);
}

using TestSupport::Shot;

// Runs the scene in a window under the offscreen driver and returns the last frame's screenshot.
Shot Screenshot(const std::string& scene, long long frames) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/" + scene + "-" + std::to_string(frames) + ".png";
    return TestSupport::RenderShot({path, scene, frames, 960, 540, true, [](Engine::World& world) { RegisterDartScenes(world); }});
}

// One window per test: CTest runs each test in a process of its own.
TEST(DartScenes, BoardScreenshotAfterAShot) {
    // About 1.5 s: the bot has thrown, the goal cell is outlined and the replay runs.
    const Shot board = Screenshot(kDartSceneName, 45);
    ASSERT_EQ(board.width, 960);
    const glm::ivec3 wall = board.At(0.03f, 0.5f);
    EXPECT_LT(wall.r, 90) << "the wall beside the board is dark";
    // Board face: light and warm over most of a grid inside it, whatever the lines, the goal outline
    // and the dart cover this time.
    int light = 0;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const glm::ivec3 p = board.At(0.4f + 0.05f * static_cast<float>(i), 0.3f + 0.1f * static_cast<float>(j));
            if (p.r > 170 && p.g > 150 && p.r >= p.b) ++light;
        }
    }
    EXPECT_GE(light, 18);
}

TEST(DartScenes, BoardScreenshotWhileAiming) {
    // A third of a second in: the round runs, the timer shows nearly full, the dart waits.
    const Shot aiming = Screenshot(kDartSceneName, 10);
    ASSERT_EQ(aiming.width, 960);
    const glm::ivec3 fill = aiming.At(0.45f, 0.065f);
    EXPECT_GT(fill.r, 200) << "the timer's fill is amber";
    EXPECT_LT(fill.b, 100);
}

TEST(DartScenes, ArenaScreenshot) {
    const Shot arena = Screenshot(kDart3DSceneName, 45);
    ASSERT_EQ(arena.width, 960);
    EXPECT_NE(arena.At(0.5f, 0.5f), arena.At(0.02f, 0.1f)) << "the arena shows in the middle";
}

}  // namespace
}  // namespace Spatium
