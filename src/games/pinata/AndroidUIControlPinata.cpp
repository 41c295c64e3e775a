/*
 * Links the two buttons to the game manager once at the start, then picks by game state, frame by
 * frame, which of them is shown: skip in Waiting, select in Select, neither once the game is done.
 */
#include "games/pinata/AndroidUIControlPinata.h"

#include "engine/core/GameObject.h"
#include "games/pinata/PinataGameManager.h"

namespace Spatium {

using State = PinataGameManager::PinataGameState;

void AndroidUIControlPinata::Start() {
    AndroidUIControlBase::Start();
    if (!manager) manager = PinataGameManager::Instance();
    if (!manager) {
        DestroySelf();
        return;
    }
    // The listeners hold a copy of the handle, so a click after the manager is gone does nothing.
    Engine::Handle<PinataGameManager> target = manager;
    if (skipButton) skipButton->onClick.AddListener([target] {
        if (target) target->SkipReplay();
    });
    if (selectButton) selectButton->onClick.AddListener([target] {
        if (target) target->SubmitPosition();
    });
}

void AndroidUIControlPinata::Update() {
    AndroidUIControlBase::Update();
    const PinataGameManager* m = manager.Get();
    if (!m) return;
    if (skipButton) skipButton->gameObject()->SetActive(m->GameState() == State::Waiting && !m->Done());
    if (selectButton) selectButton->gameObject()->SetActive(m->GameState() == State::Select && !m->Done());
}

}  // namespace Spatium
