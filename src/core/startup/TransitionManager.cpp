/*
 * Changes scenes in a routine while the old scene keeps running behind the loading screen.
 * TransitionToNewScene checks the name, blocks input, shows the screen and starts LoadingRoutine,
 * which holds back activation until loading and any minimum time are over. A static flag bars a
 * second change from any manager, while ownsTransition_ marks the manager that started this one,
 * so that only its EndTransition lifts the block.
 */
#include "core/startup/TransitionManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/EventSystem.h"

namespace Spatium {
namespace {

void SetNavigation(bool enabled) {
    if (Engine::EventSystem* events = Engine::EventSystem::current()) events->sendNavigationEvents = enabled;
}

}  // namespace

void TransitionManager::TransitionToNewScene(const std::string& newScenePath, bool useMinimumTime) {
    if (currentlyLoadingScene_) return;
    Engine::World* world = Engine::World::Current();
    if (!world || !world->HasScene(newScenePath)) {
        throw std::invalid_argument("Scene '" + newScenePath + "' is not registered");
    }

    SetNavigation(false);
    Engine::InputManager::Instance().SetInputBlocked(true);
    if (!loadingObject.empty()) {
        if (Engine::Templates::Has(loadingObject)) {
            Engine::Templates::Instantiate(loadingObject)->SetActive(true);
        } else {
            Engine::Log::Warning("Loading screen template '" + loadingObject + "' is not registered");
        }
    }

    currentlyLoadingScene_ = true;
    ownsTransition_ = true;
    StartRoutine(LoadingRoutine(newScenePath, useMinimumTime));
}

// The name is taken by value because the routine lives on after the caller's string may be gone.
Engine::Routine TransitionManager::LoadingRoutine(std::string sceneName, bool useMinimumTime) {
    const std::shared_ptr<Engine::AsyncOperation> operation = Engine::World::Current()->LoadSceneAsync(sceneName);
    // Set before the first wait, so the new scene cannot replace the old one while the minimum
    // time still runs.
    operation->allowSceneActivation = false;
    float timeSpent = 0.0f;
    while (operation->progress() < 0.9f) {
        timeSpent += Engine::Time::unscaledDeltaTime();
        co_await Engine::NextFrame{};
    }
    // Loading reports 0.9 when all but the activation is done; the rest is taken as a ninth more.
    const float estimatedTotal = timeSpent + timeSpent / 9.0f;
    // With 0.9 s spent the estimate is 1.0 s, so another 1.0 s is waited in real time, whatever
    // the game's time scale.
    if (useMinimumTime && estimatedTotal < kMinimumLoadingSeconds) {
        co_await Engine::WaitForSecondsRealtime{kMinimumLoadingSeconds - estimatedTotal};
    }
    operation->allowSceneActivation = true;
    while (!operation->isDone()) co_await Engine::NextFrame{};
    // Normally the old scene took this manager with it; one kept across scenes ends here.
    EndTransition();
}

void TransitionManager::OnDestroy() { EndTransition(); }

void TransitionManager::EndTransition() {
    // Both the routine's end and OnDestroy come here; the flag makes the second call, or one from
    // a manager that started nothing, do nothing.
    if (!ownsTransition_) return;
    ownsTransition_ = false;
    currentlyLoadingScene_ = false;
    Engine::InputManager::Instance().SetInputBlocked(false);
    SetNavigation(true);
}

}  // namespace Spatium
