#include "ui/display/BlinkingText.h"

#include "engine/core/GameObject.h"

namespace Spatium {

void BlinkingText::Awake() {
    if (!text) text = gameObject()->GetComponent<Engine::Graphic>();
}

void BlinkingText::OnEnable() {
    if (routine_) StopRoutine(routine_);
    routine_ = StartRoutine(Blink());
}

void BlinkingText::OnDisable() {
    if (routine_) StopRoutine(routine_);
    routine_ = {};
    if (Engine::Graphic* g = text.Get()) g->color.a = 0.0f;
}

Engine::Routine BlinkingText::Blink() {
    while (true) {
        // A text caught half faded snaps to the nearer end, so the blinking always goes on.
        if (Engine::Graphic* g = text.Get()) g->color.a = g->color.a < 0.5f ? 1.0f : 0.0f;
        co_await Engine::WaitForSeconds{kBlinkInterval};
    }
}

}  // namespace Spatium
