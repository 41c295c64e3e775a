#include "ui/display/FadeOutText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Spatium {

void FadeOutText::Awake() {
    if (!text) text = gameObject()->GetComponent<Engine::Graphic>();
}

void FadeOutText::Start() {
    // A fade asked for in the frame the text was made must not be hidden again.
    if (startFadeOut) return;
    if (Engine::Graphic* g = text.Get()) g->color.a = 0.0f;
}

void FadeOutText::StartFadeOut() {
    if (!text) text = gameObject()->GetComponent<Engine::Graphic>();
    if (Engine::Graphic* g = text.Get()) g->color.a = 1.0f;
    // Starting over: a second fade (also after one ended) begins at full opacity again.
    timeAlreadyOnDisplay = 0.0f;
    startFadeOut = true;
}

void FadeOutText::Update() { Step(Engine::Time::unscaledDeltaTime()); }

void FadeOutText::Step(float dt) {
    if (!startFadeOut) return;
    if (timeAlreadyOnDisplay >= maxTimeOnDisplay) {
        startFadeOut = false;
        return;
    }
    timeAlreadyOnDisplay += dt;
    const float opacity = maxTimeOnDisplay > 0.0f ? 1.0f - timeAlreadyOnDisplay / maxTimeOnDisplay : 0.0f;
    if (Engine::Graphic* g = text.Get()) g->color.a = opacity < 0.0f ? 0.0f : opacity;
}

}  // namespace Spatium
