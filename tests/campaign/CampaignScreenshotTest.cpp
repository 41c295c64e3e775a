// The campaign map for a new profile and half done, and a level's preview in German, rendered at
// 720p under SDL's offscreen driver and saved as PNG for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PracticeFixture.h"
#include "campaign/CampaignMenu.h"
#include "campaign/CheatSheetManager.h"
#include "engine/app/App.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CustomInputModule.h"

namespace Spatium {
namespace {

// Runs a whole app for each campaign picture and checks that the run exits with 0 and leaves a
// PNG; nothing compares pixels. Render drops the fixture's world, builds another beside an App and
// registers a scene that sets up the player, the finished levels and the menus. A callback after
// each drawn frame asks for the campaign view on frame 2 and then passes the frame number to the
// test's own step, which scrolls the map or sends the key presses made by Keys. Those steps have
// to fit into the 40 frames of a run.
class CampaignScreenshotTest : public Testing::PracticeFixture {
protected:
    bool Render(const std::string& name, Language language, std::vector<std::int32_t> completed,
                std::function<void(int frame, Engine::World& world)> act) {
        const std::string path = std::string(SPATIUM_BINARY_DIR) + "/screenshots/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // A picture left by an earlier run would satisfy the exists() check at the end, so it is
        // removed first.
        std::filesystem::remove(path);
        world.reset();
        CampaignMenu::onEnableCurrentlySelectedObject = -1;  // a new program remembers no node
        Engine::AppOptions options;
        options.frames = 40;
        options.fixedDt = 1.0f / 30.0f;
        options.screenshot = path;
        options.dataDir = (folder.Path() / "data").string();
        options.width = 1280;
        options.height = 720;
        int result = -1;
        {
            Engine::App app(options);
            std::string error;
            // ASSERT_TRUE cannot be used in a function that returns bool, so a failed start is
            // recorded here and the next line leaves.
            EXPECT_TRUE(app.Initialise(error)) << error;
            if (!error.empty()) return false;
            app.SetFrameRenderer(Engine::CreateFrameRenderer(false));
            // Declared after the app and therefore destroyed before it; both are gone when the
            // result is checked below the block.
            Engine::World shotWorld;
            // The games this build has, so their levels show as playable.
            for (const char* scene : {"Game5", "Game2"}) shotWorld.RegisterScene(scene, [](Engine::SceneLoad&) {});
            shotWorld.RegisterScene("CampaignShot", [&](Engine::SceneLoad&) {
                Engine::GameObject* shared = Engine::GameObject::Create("SharedManagers");
                auto* saves = shared->AddComponent<PersistenceManager>(Environment());
                saves->Settings().Language = language;
                saves->Settings().HasAskedForPermissions = true;
                saves->AddProfile("Ada");
                // Relies on the profile added just above being the current one, so AddProfile has
                // to come first.
                for (std::int32_t id : completed) saves->CurrentProfile()->CompletedLevels().push_back(id);
                shared->AddComponent<GameManager>();
                LanguageHelper::GetXmlLanguageDocument();
                RegisterPracticeMenus();
                RegisterCampaignMenu();
                RegisterCheatSheets();
                CreateMainMenuInterface();
            });
            int frame = 0;
            Engine::Subscription actions = app.onFrameDrawn.Subscribe([&] {
                ++frame;
                // The test's step runs later in this same callback, so one that waits for frame 6
                // acts four frames after the view was asked for.
                if (frame == 2) {
                    if (auto* main = shotWorld.FindObjectOfType<MainMenu>()) main->ChangeMenu(MenuType::CampaignView);
                }
                if (act) act(frame, shotWorld);
            });
            result = app.Run(shotWorld, "CampaignShot");
        }
        EXPECT_EQ(result, 0);
        return result == 0 && std::filesystem::exists(path);
    }
};

TEST_F(CampaignScreenshotTest, MapOfANewProfile) { EXPECT_TRUE(Render("campaign_new.png", Language::English, {}, {})); }

TEST_F(CampaignScreenshotTest, MapHalfDoneScrolledToTheDartLevels) {
    EXPECT_TRUE(Render("campaign_half.png", Language::English, {0, 10, 20, 30, 40, 50, 70}, [](int frame, Engine::World& world) {
        if (frame != 6) return;
        auto* menu = world.FindObjectOfType<CampaignMenu>();
        if (Node* node = menu ? menu->FindNodeById(71) : nullptr) menu->GetIntoFocus(*node);
    }));
}

// Keys pressed as a player presses them, one every few frames from frame 6 on.
std::function<void(int, Engine::World&)> Keys(std::vector<SDL_Keycode> keys) {
    keys.insert(keys.begin(), SDLK_LEFT);  // the first key only shows where the selection is
    // The list is captured by value because the returned function is called long after Keys has
    // returned.
    return [keys](int frame, Engine::World&) {
        // Key i goes out on frame 6 + 3 * i, so on 6, 9, 12 and so on. The longest list in these
        // tests has nine keys plus the inserted one, which puts its last press on frame 33 of 40;
        // a list of more than twelve in all would not be sent completely.
        if (frame < 6 || (frame - 6) % 3 != 0) return;
        const std::size_t i = static_cast<std::size_t>((frame - 6) / 3);
        if (i >= keys.size()) return;
        // Press and release are queued in the same frame, so no key is held into the next one. SDL
        // copies the event into its queue, so the local may go out of scope.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = keys[i];
            e.key.keysym.scancode = SDL_GetScancodeFromKey(keys[i]);
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
    };
}

TEST_F(CampaignScreenshotTest, PreviewOfAPinataLevelInGerman) {
    EXPECT_TRUE(Render("campaign_preview_de.png", Language::German, {0}, Keys({SDLK_DOWN, SDLK_LEFT, SDLK_RETURN})));
}

TEST_F(CampaignScreenshotTest, PreviewOfALevelWhoseGameIsNotInThisBuild) {
    EXPECT_TRUE(Render("campaign_preview_missing.png", Language::English, {0, 10, 20, 30},
                       Keys({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN})));
}

TEST_F(CampaignScreenshotTest, ThirdPinataCheatSheetInGerman) {
    EXPECT_TRUE(Render("cheat_sheet_de.png", Language::German, {0},
                       Keys({SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_RETURN, SDLK_RETURN, SDLK_RETURN})));
}

TEST_F(CampaignScreenshotTest, LastPinataCheatSheetWithTheBoundKeysInGerman) {
    // The walk to the third sheet with three more Returns, which turn from page 3 to page 6, the
    // pinata's last.
    EXPECT_TRUE(Render("cheat_sheet_last_de.png", Language::German, {0},
                       Keys({SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_RETURN, SDLK_RETURN, SDLK_RETURN, SDLK_RETURN,
                             SDLK_RETURN, SDLK_RETURN})));
}

}  // namespace
}  // namespace Spatium
