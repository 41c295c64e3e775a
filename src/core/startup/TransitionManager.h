#pragma once
// Scene changes behind a loading screen. Input is blocked and the interface sends no navigation
// events from the start of a change until the old scene's transition manager goes with the old
// scene; a change requested while one is under way is ignored.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Spatium {

class TransitionManager : public Engine::Component {
public:
    static constexpr const char* kDefaultLoadingTemplate = "Prefabs/UI/LoadingScreen";
    // With the minimum time, the loading screen stays at least about this long.
    static constexpr float kMinimumLoadingSeconds = 2.0f;

    // Template of the loading screen (empty: none).
    std::string loadingObject = kDefaultLoadingTemplate;

    // `newScenePath` must name a registered scene (std::invalid_argument otherwise, before
    // anything is blocked).
    void TransitionToNewScene(const std::string& newScenePath, bool useMinimumTime);

    // True from the start of a scene change until the old scene's transition manager is gone.
    static bool currentlyLoadingScene() { return currentlyLoadingScene_; }

    void OnDestroy() override;

private:
    Engine::Routine LoadingRoutine(std::string sceneName, bool useMinimumTime);
    void EndTransition();

    static inline bool currentlyLoadingScene_ = false;
    bool ownsTransition_ = false;
};

}  // namespace Spatium
