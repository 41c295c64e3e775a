#pragma once
// The whole game in the test's own loop: the real program's scenes, started headless from an
// empty data folder, driven only by SDL events pushed between frames (keys, mouse, touches), as
// a player at the keyboard would. What the tests read is what the screen shows: the panel that is
// up, which widgets are shown, which one is highlighted as selected, and the texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/GameScenes.h"
#include "core/language/LanguageHelper.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/MenuScreenQueries.h"
#include "support/TempFolder.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenuManager.h"

namespace Spatium::Testing {

class GameLoopFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 30.0f;

    void SetUp() override {
        Engine::InputManager::Instance().ResetState();
        options.headless = true;
        options.fixedDt = kDt;
        options.dataDir = (folder.Path() / "data").string();
        options.assetsDir = std::string(SPATIUM_SOURCE_DIR) + "/assets";
        app = std::make_unique<Engine::App>(options);
        std::string error;
        ASSERT_TRUE(app->Initialise(error)) << error;
        world = std::make_unique<Engine::World>();
        RegisterGameScenes(*world, options);
    }
    void TearDown() override {
        world.reset();
        app.reset();
        MainMenuManager::ClearViewTemplates();
        IngameMenuManager::ClearPanelTemplates();
        LanguageHelper::SetDocument({});
        Engine::InputManager::Instance().ResetState();
    }

    void Start(const std::string& scene = FirstScene()) { world->LoadScene(scene); }
    void Frame() { app->Step(*world, kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the condition holds; false when it did not within `limit` frames.
    bool Until(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    // Input, as SDL events. A key goes down in one frame and up in the next; a tap goes down and
    // up before the same frame.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void KeyEvent(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    void Key(SDL_Keycode key) {
        KeyEvent(key, true);
        Frame();
        KeyEvent(key, false);
        Frame();
    }
    void QuickTap(SDL_Keycode key) {
        KeyEvent(key, true);
        KeyEvent(key, false);
        Frame();
    }
    void Type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", text.c_str());
        Push(e);
        Frame();
    }
    void Click(glm::vec2 p) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = static_cast<Sint32>(p.x);
        move.motion.y = static_cast<Sint32>(p.y);
        Push(move);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
        Push(e);
        Frame();
        e.type = SDL_MOUSEBUTTONUP;
        Push(e);
        Frame();
    }
    void Touch(glm::vec2 p) {
        const glm::vec2 size(static_cast<float>(app->width()), static_cast<float>(app->height()));
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 7;
        e.tfinger.x = p.x / size.x;
        e.tfinger.y = p.y / size.y;
        Push(e);
        Frame();
        e.type = SDL_FINGERUP;
        Push(e);
        Frame();
    }
    // Clicks or touches the middle of a shown object; false (and nothing pushed) when none is.
    bool Click(Engine::GameObject* o) {
        if (!o) return false;
        Click(CenterOf(o));
        return true;
    }
    bool Touch(Engine::GameObject* o) {
        if (!o) return false;
        Touch(CenterOf(o));
        return true;
    }

    // What the screen shows.
    static glm::vec2 CenterOf(Engine::GameObject* o) { return Engine::RectOf(o)->ScreenRect().center(); }
    Menu* Shown() const { return ShownMenu(*world); }
    template <typename T>
    T* ShownAs() const {
        return dynamic_cast<T*>(Shown());
    }
    // A shown object by name, optionally under a shown parent of another name.
    Engine::GameObject* Find(const std::string& name, const std::string& under = "") const {
        if (under.empty()) return FindLive(*world, name);
        Engine::GameObject* parent = FindLive(*world, under);
        if (!parent) return nullptr;
        for (Engine::Transform* t : AllBelow(parent->transform())) {
            if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    // The widget drawn as selected, or nullptr.
    Engine::GameObject* Highlighted() const {
        for (Engine::Selectable* s : world->FindObjectsOfType<Engine::Selectable>()) {
            if (s->currentSelectionState() == Engine::SelectionState::Selected) return s->gameObject();
        }
        return nullptr;
    }
    std::string HighlightedName() const {
        Engine::GameObject* o = Highlighted();
        return o ? o->name() : "<nothing>";
    }
    static std::string TextIn(Engine::GameObject* o) {
        Engine::Text* text = o ? o->GetComponentInChildren<Engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    bool IsUnder(Engine::GameObject* o, const std::string& ancestor) const {
        for (Engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent()) {
            if (t->gameObject()->name() == ancestor) return true;
        }
        return false;
    }

    Engine::AppOptions options;
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Engine::App> app;
    std::unique_ptr<Engine::World> world;

private:
    static std::vector<Engine::Transform*> AllBelow(Engine::Transform* root) {
        std::vector<Engine::Transform*> out;
        for (Engine::Transform* child : root->children()) {
            out.push_back(child);
            const auto more = AllBelow(child);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
};

}  // namespace Spatium::Testing
