#pragma once
// A menu panel rendered in a real window under SDL's offscreen driver and saved as PNG: the
// main-menu interface on fresh save files, with a callback that prepares the stored state and one
// that opens the panel once the main view is up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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
    std::string path;
    int width = 1280;
    int height = 720;
    // Runs after the persistence manager read the (empty) save folder, before the menus start.
    std::function<void(PersistenceManager&)> prepare;
    // Opens the panel from the main view (nothing: whatever start-up chose stays).
    std::function<void(MainMenu&)> open;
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

// Renders the shot; false (with a test failure) when the app cannot run.
inline bool RenderMenuShot(const MenuShot& shot, const TempDir& folder, Engine::KeyValueStore& store) {
    std::filesystem::remove(shot.path);
    Engine::CustomInputModule::useKeyboardControllerNavigation = [] { return true; };
    Engine::AppOptions options;
    options.frames = 8;
    options.fixedDt = 1.0f / 30.0f;
    options.screenshot = shot.path;
    options.dataDir = (folder.Path() / "data").string();
    options.width = shot.width;
    options.height = shot.height;
    int result = -1;
    {
        Engine::App app(options);
        std::string error;
        EXPECT_TRUE(app.Initialise(error)) << error;
        if (!error.empty()) return false;
        Engine::World world;
        world.RegisterScene("MenuShot", [&](Engine::SceneLoad&) {
            PersistenceManager::Environment env;
            env.saveLocation = folder.Path() / "saves";
            env.version = "1.3.1";
            env.productName = "Spatium";
            env.keyValueStore = &store;
            env.quitApplication = [] {};
            Engine::GameObject* managers = Engine::GameObject::Create("SharedManagers");
            managers->AddComponent<PersistenceManager>(std::move(env));
            managers->AddComponent<PrepareSaves>(shot.prepare);
            managers->AddComponent<GameManager>();
            CreateMainMenuInterface();
        });
        int frame = 0;
        Engine::Subscription opener = app.onFrameDrawn.Subscribe([&] {
            if (++frame != 2 || !shot.open) return;
            if (MainMenu* main = world.FindObjectOfType<MainMenu>()) shot.open(*main);
        });
        result = app.Run(world, "MenuShot");
    }
    Engine::CustomInputModule::useKeyboardControllerNavigation = nullptr;
    EXPECT_EQ(result, 0);
    return result == 0;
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
