#pragma once
// A headless world with a 1920x1080 screen (canvas scale 1), an event system with the game's
// input module, and helpers that push real SDL events and run the frame they belong to.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CustomInputModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Engine::Testing {

class UiTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        input().ResetState();
        input().SetScreenSize({1920.0f, 1080.0f});
        eventSystemObject = Ui::CreateEventSystem();
        eventSystem = eventSystemObject->GetComponent<EventSystem>();
        module = eventSystemObject->GetComponent<CustomInputModule>();
        canvas = Ui::CreateCanvas("Canvas");
        root = canvas->transform();
    }
    void TearDown() override {
        CustomInputModule::useKeyboardControllerNavigation = nullptr;
        input().ResetState();
        SDL_Quit();
    }

    static InputManager& input() { return InputManager::Instance(); }

    void Frame(float dt = 1.0f / 60.0f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input().HandleEvent(e);
        world.RunFrame(dt);
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void MouseMove(glm::vec2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(p.x);
        e.motion.y = static_cast<Sint32>(p.y);
        Push(e);
    }
    static void MouseButton(glm::vec2 p, bool down, Uint8 button = SDL_BUTTON_LEFT) {
        MouseMove(p);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = static_cast<Sint32>(p.x);
        e.button.y = static_cast<Sint32>(p.y);
        Push(e);
    }
    static void Wheel(float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseY = y;
        Push(e);
    }
    // A finger at a position in pixels of the 1920x1080 screen.
    static void Finger(Uint32 type, SDL_FingerID id, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / 1920.0f;
        e.tfinger.y = p.y / 1080.0f;
        Push(e);
    }
    // A click: press in one frame, release in the next.
    void Click(glm::vec2 p) {
        MouseButton(p, true);
        Frame();
        MouseButton(p, false);
        Frame();
    }
    static glm::vec2 CenterOf(GameObject* o) { return RectOf(o)->ScreenRect().center(); }
    static glm::vec2 CenterOf(Component* c) { return CenterOf(c->gameObject()); }
    // Places a widget's rectangle at a top-left position with a size (canvas units).
    static void Put(Component* c, glm::vec2 topLeft, glm::vec2 size) {
        RectOf(c->gameObject())->Place({0.0f, 0.0f}, topLeft, size, {0.0f, 0.0f});
    }
    GameObject* selected() const { return eventSystem->currentSelectedGameObject(); }

    World world;
    GameObject* eventSystemObject = nullptr;
    EventSystem* eventSystem = nullptr;
    CustomInputModule* module = nullptr;
    GameObject* canvas = nullptr;
    Transform* root = nullptr;
};

}  // namespace Engine::Testing
