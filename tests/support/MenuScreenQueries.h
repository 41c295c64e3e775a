#pragma once
// What the menu-screen tests ask of a headless world: the panel that is up, live objects by name,
// pressing a button, and a frame that first hands the pumped SDL events to the input layer.
#include <string>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "ui/menus/Menu.h"

namespace Spatium::Testing {

inline void RunFrameWithInput(Engine::World& world, float dt = 1.0f / 30.0f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Engine::InputManager::Instance().HandleEvent(e);
    world.RunFrame(dt);
}

// The menu panel shown last, or nullptr.
inline Menu* ShownMenu(const Engine::World& world) {
    Menu* shown = nullptr;
    for (Menu* menu : world.FindObjectsOfType<Menu>()) {
        if (!menu->IsDestroyRequested() && !menu->gameObject()->IsDestroyRequested()) shown = menu;
    }
    return shown;
}

// A live, shown object by name.
inline Engine::GameObject* FindLive(const Engine::World& world, const std::string& name) {
    Engine::GameObject* found = world.Find(name);
    return found && !found->IsDestroyRequested() ? found : nullptr;
}

// Presses a shown, interactable button by name, as a click does; false when there is none.
inline bool PressButton(const Engine::World& world, const std::string& name) {
    Engine::GameObject* object = FindLive(world, name);
    Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

}  // namespace Spatium::Testing
