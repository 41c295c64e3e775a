// The practice view (dart panel open) and the difficulty selection of the dart game with a score
// table, rendered at 720p in a real window under SDL's offscreen driver and saved as PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <stb/stb_image.h>

#include "PracticeFixture.h"
#include "campaign/PracticeMenu.h"
#include "campaign/ShowGameOptionsMenu.h"
#include "engine/app/App.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CustomInputModule.h"

namespace Spatium {
namespace {

struct Shot {
    std::string path;
    // Actions at frames after the main view is up: frame number -> what the player does.
    std::function<void(int frame, Engine::World& world)> act;
};

glm::ivec3 PixelAt(const std::string& path, int x, int y, int& width) {
    int height = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) return glm::ivec3(-1);
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    glm::ivec3 pixel(data[i], data[i + 1], data[i + 2]);
    stbi_image_free(data);
    return pixel;
}

class PracticeScreenshotTest : public Testing::PracticeFixture {
protected:
    bool Render(const Shot& shot) {
        std::filesystem::create_directories(std::filesystem::path(shot.path).parent_path());
        std::filesystem::remove(shot.path);
        Engine::CustomInputModule::useKeyboardControllerNavigation = [] { return false; };
        world.reset();
        Engine::AppOptions options;
        options.frames = 40;
        options.fixedDt = 1.0f / 30.0f;
        options.screenshot = shot.path;
        options.dataDir = (folder.Path() / "data").string();
        options.width = 1280;
        options.height = 720;
        int result = -1;
        {
            Engine::App app(options);
            std::string error;
            EXPECT_TRUE(app.Initialise(error)) << error;
            if (!error.empty()) return false;
            app.SetFrameRenderer(Engine::CreateFrameRenderer(false));
            Engine::World shotWorld;
            shotWorld.RegisterScene("PracticeShot", [&](Engine::SceneLoad&) {
                Engine::GameObject* shared = Engine::GameObject::Create("SharedManagers");
                auto* saves = shared->AddComponent<PersistenceManager>(Environment());
                saves->Settings().Language = Language::English;
                saves->Settings().HasAskedForPermissions = true;
                saves->AddProfile("Bo");
                saves->AddProfile("Ada");
                saves->CurrentProfile()->CompletedLevels().push_back(1);
                GM2RunData ada, bo;
                ada.SetValues(14, 18, 4);
                bo.SetValues(9, 13, 4);
                saves->CurrentProfile()->AddResult(ada);
                saves->Profiles().Find("Bo")->AddResult(bo);
                shared->AddComponent<GameManager>();
                RegisterPracticeMenus();
                CreateMainMenuInterface();
            });
            int frame = 0;
            Engine::Subscription actions = app.onFrameDrawn.Subscribe([&] { shot.act(++frame, shotWorld); });
            result = app.Run(shotWorld, "PracticeShot");
        }
        Engine::CustomInputModule::useKeyboardControllerNavigation = nullptr;
        EXPECT_EQ(result, 0);
        return result == 0 && std::filesystem::exists(shot.path);
    }

    static void OpenPractice(int frame, Engine::World& world) {
        if (frame != 2) return;
        if (auto* main = world.FindObjectOfType<MainMenu>()) main->ChangeMenu(MenuType::PracticeView);
    }
    static void OpenDartPanel(int frame, Engine::World& world) {
        OpenPractice(frame, world);
        if (frame != 4) return;
        if (auto* practice = world.FindObjectOfType<PracticeMenu>()) {
            if (ShowGameOptionsMenu* dart = practice->DartPanel()) dart->HighlightThisPanel();
        }
    }
};

TEST_F(PracticeScreenshotTest, PracticeViewWithTheDartPanelOpen) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/screenshots/practice_view.png";
    ASSERT_TRUE(Render({path, OpenDartPanel}));
    int width = 0;
    // The play button's blue in the open panel's lower left part; at its left the picture of the
    // game drawn from its scene: the light board face on the brown backboard.
    const glm::ivec3 play = PixelAt(path, 450, 320, width);
    EXPECT_EQ(width, 1280);
    EXPECT_TRUE(play.b > 150 && play.r < 100) << "play button: " << play.r << "," << play.g << "," << play.b;
    const glm::ivec3 face = PixelAt(path, 250, 285, width);
    EXPECT_TRUE(face.r > 220 && face.g > 220 && face.b > 200) << "board face: " << face.r << "," << face.g << "," << face.b;
    const glm::ivec3 backboard = PixelAt(path, 220, 195, width);
    EXPECT_TRUE(backboard.r > backboard.b + 40) << "backboard: " << backboard.r << "," << backboard.g << "," << backboard.b;
    // More games than the list shows: the scroll bar's blue handle at its right edge.
    // At the list's top the handle starts at the track's top, however many games there are.
    const glm::ivec3 bar = PixelAt(path, 1087, 175, width);
    EXPECT_TRUE(bar.b > 150 && bar.r < 100) << "scroll bar: " << bar.r << "," << bar.g << "," << bar.b;
}

TEST_F(PracticeScreenshotTest, DifficultySelectionOfTheDartGame) {
    const std::string path = std::string(SPATIUM_BINARY_DIR) + "/screenshots/difficulty_select.png";
    ASSERT_TRUE(Render({path, [](int frame, Engine::World& world) {
                            OpenDartPanel(frame, world);
                            if (frame != 20) return;
                            if (auto* practice = world.FindObjectOfType<PracticeMenu>()) practice->Play2DMode02();
                        }}));
    int width = 0;
    // The first list (white) on the left, the score rows (lighter than the panel) on the right.
    const glm::ivec3 list = PixelAt(path, 400, 230, width);
    EXPECT_TRUE(list.r > 245 && list.g > 245 && list.b > 245) << list.r << "," << list.g << "," << list.b;
    const glm::ivec3 row = PixelAt(path, 880, 270, width);
    const glm::ivec3 panel = PixelAt(path, 880, 450, width);
    EXPECT_GT(row.r + row.g + row.b, panel.r + panel.g + panel.b) << "a score row at (880, 270)";
}

}  // namespace
}  // namespace Spatium
