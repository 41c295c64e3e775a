#pragma once
// What the games' scene tests share: a watch on the errors the engine caught in callbacks, and
// the SDL subsystems a bot's pushed events and virtual controller need, with a fresh input layer
// on a 1280x720 screen.
#include <SDL.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputManager.h"
#include "engine/render/Camera.h"

namespace Spatium::TestSupport {

// Collects every error logged while it lives; `expected` names a message part that is no fault.
class ErrorWatch {
public:
    explicit ErrorWatch(std::string expected = {}) : expected_(std::move(expected)) {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            if (level != Engine::LogLevel::Error) return;
            if (!expected_.empty() && message.find(expected_) != std::string_view::npos) return;
            errors.emplace_back(message);
        });
    }
    ~ErrorWatch() { Engine::Log::SetSink({}); }
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;
    std::vector<std::string> errors;

private:
    std::string expected_;
};

// False when SDL could not start (SDL_GetError() says why).
inline bool StartBotEvents() {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return false;
    Engine::InputManager::Instance().ResetState();
    Engine::InputManager::Instance().SetScreenSize({1280.0f, 720.0f});
    Engine::Camera::SetScreenSize(1280, 720);
    return true;
}

inline void StopBotEvents() {
    Engine::InputManager::Instance().ResetState();
    SDL_Quit();
}

}  // namespace Spatium::TestSupport
