/*
 * Runs an endless coroutine that OnEnable starts: Cycle awaits a fade in, a pause and a fade out,
 * then swaps the texture while the picture is black, so the change is not seen.
 */
#include "ui/display/BackgroundImageController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Spatium {

void BackgroundImageController::Awake() {
    if (!image) image = gameObject()->GetComponent<Engine::Image>();
}

void BackgroundImageController::OnEnable() { StartRoutine(Cycle()); }

Engine::Routine BackgroundImageController::Fade(bool in) {
    float elapsed = 0.0f;
    while (true) {
        // Doubling fits the half-second fade: 0.25 seconds give 0.5, and a late frame is clamped
        // to 1.
        const float grey = std::clamp(elapsed * 2.0f, 0.0f, 1.0f);
        const float level = in ? grey : 1.0f - grey;
        if (Engine::Image* i = image.Get()) i->color = {level, level, level, 1.0f};
        // Tested after the colour is set, so the final level is applied before the fade ends.
        if (elapsed >= kFadeSeconds) co_return;
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
}

Engine::Routine BackgroundImageController::Cycle() {
    while (gameObject()->activeInHierarchy()) {
        co_await Fade(true);
        co_await Engine::WaitForSeconds{timeForEachBackground};
        co_await Fade(false);
        // Without pictures the one already shown stays (and keeps fading).
        if (!backgrounds.empty()) {
            // Brings the index back into range if the list was changed to a shorter one.
            backgroundIndex %= backgrounds.size();
            if (Engine::Image* i = image.Get()) i->texture = backgrounds[backgroundIndex];
            backgroundIndex = (backgroundIndex + 1) % backgrounds.size();
        }
    }
}

}  // namespace Spatium
