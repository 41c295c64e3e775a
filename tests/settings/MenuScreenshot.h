#pragma once
// Menu panels rendered in one real window under SDL's offscreen driver and saved as PNGs: the
// main-menu interface on fresh save files, then one panel after the other, each photographed a
// few frames after it opened. One window per test program: the font set of the interface belongs
// to the first one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "MenuScreensFixture.h"
#include "engine/app/App.h"
#include "engine/ui/CustomInputModule.h"
#include "ui/menus/MainMenu.h"

namespace Spatium::Testing {

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

inline Png LoadPng(const std::string& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (data) {
        png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
        stbi_image_free(data);
    }
    return png;
}

struct MenuShot {
    std::string file;                 // PNG name, kept in the build folder to look at
    std::optional<MenuType> open;     // none: what start-up chose
    std::function<void()> before;     // runs just before the panel opens
    std::function<void()> opened;     // runs a frame after the panel opened (open a popup, a list)
    std::function<void()> taken;      // runs just before the picture is saved (read the layout)
    glm::ivec2 windowSize{1280, 720};  // the window is resized to this first
};

// Runs the preparation once the persistence manager has read the save folder.
class PrepareSaves : public Engine::Component {
public:
    explicit PrepareSaves(std::function<void(PersistenceManager&)> prepare) : prepare_(std::move(prepare)) {}
    void Awake() override {
        if (prepare_ && PersistenceManager::Instance()) prepare_(*PersistenceManager::Instance());
    }

private:
    std::function<void(PersistenceManager&)> prepare_;
};

// Renders the shots, each at its window size (1280x720 unless it says); returns the paths of the pictures drawn (in the test's folder,
// copied to the build folder afterwards), empty with a test failure when the app cannot run.
inline std::vector<std::string> RenderMenuShots(const std::vector<MenuShot>& shots,
                                                const std::function<void(PersistenceManager&)>& prepare,
                                                const Engine::Testing::TempFolder& folder, Engine::KeyValueStore& store) {
    constexpr int kFramesPerShot = 4;
    Engine::CustomInputModule::useKeyboardControllerNavigation = [] { return true; };
    Engine::AppOptions options;
    options.frames = 3 + kFramesPerShot * static_cast<long long>(shots.size());
    options.fixedDt = 1.0f / 30.0f;
    options.dataDir = (folder.Path() / "data").string();
    // The offscreen driver's surface keeps the size the window opened with, so it opens at the
    // largest size asked for; smaller shots draw into a part of it.
    options.width = 1280;
    options.height = 720;
    for (const MenuShot& shot : shots) {
        options.width = std::max(options.width, shot.windowSize.x);
        options.height = std::max(options.height, shot.windowSize.y);
    }
    std::vector<std::string> drawn;
    int result = -1;
    {
        Engine::App app(options);
        std::string error;
        EXPECT_TRUE(app.Initialise(error)) << error;
        if (!error.empty()) return {};
        Engine::World world;
        world.RegisterScene("MenuShot", [&](Engine::SceneLoad&) {
            PersistenceManager::Environment env;
            env.saveLocation = folder.Path() / "saves";
            env.version = "1.3.1";
            env.productName = "Spatium";
            env.keyValueStore = &store;
            env.quitApplication = [] {};
            env.achievements = GameAchievements();
            Engine::GameObject* managers = Engine::GameObject::Create("SharedManagers");
            managers->AddComponent<PersistenceManager>(std::move(env));
            managers->AddComponent<PrepareSaves>(prepare);
            managers->AddComponent<GameManager>();
            CreateMainMenuInterface();
        });
        int frame = 0;
        Engine::Subscription camera = app.onFrameDrawn.Subscribe([&] {
            ++frame;
            const int k = (frame - 2) / kFramesPerShot;
            const int step = (frame - 2) % kFramesPerShot;
            if (frame < 2 || k >= static_cast<int>(shots.size())) return;
            const MenuShot& shot = shots[static_cast<std::size_t>(k)];
            if (step == 0) {
                SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), shot.windowSize.x, shot.windowSize.y);
                if (shot.before) shot.before();
                Menu* shown = nullptr;
                for (Menu* menu : world.FindObjectsOfType<Menu>()) shown = menu;
                if (shot.open && MainMenuManager::Instance()) MainMenuManager::Instance()->ChangeMenu(shown, *shot.open);
            } else if (step == 1) {
                if (shot.opened) shot.opened();
            } else if (step == kFramesPerShot - 1) {
                if (shot.taken) shot.taken();
                const std::string local = (folder.Path() / shot.file).string();
                EXPECT_TRUE(app.SaveScreenshot(local)) << shot.file;
                drawn.push_back(local);
                std::error_code ignored;
                std::filesystem::copy_file(local, std::string(SPATIUM_BINARY_DIR) + "/" + shot.file,
                                           std::filesystem::copy_options::overwrite_existing, ignored);
            }
        });
        result = app.Run(world, "MenuShot");
    }
    Engine::CustomInputModule::useKeyboardControllerNavigation = nullptr;
    EXPECT_EQ(result, 0);
    return drawn;
}

// A settled player: English, permissions confirmed, these profiles, the first current.
inline std::function<void(PersistenceManager&)> Settled(std::vector<std::string> names) {
    return [names](PersistenceManager& persistence) {
        persistence.Settings().Language = Language::English;
        persistence.Settings().HasAskedForPermissions = true;
        for (const std::string& name : names) persistence.AddProfile(name);
        if (!names.empty()) persistence.SetCurrentProfile(persistence.Profiles().Find(names.front()));
    };
}

}  // namespace Spatium::Testing
