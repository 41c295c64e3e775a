/*
 * Sets the cloth's place and visibility from the game state, frame by frame. In the intro it
 * follows the animator's "blindfolding" state; afterwards it lies at rest and is switched on for
 * Spawn and Select, and off otherwise or once the game is done.
 */
#include "games/pinata/PinataBlindfold.h"

#include <algorithm>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "games/pinata/PinataGameManager.h"

namespace Spatium {

using State = PinataGameManager::PinataGameState;

Engine::Animator* PinataBlindfold::AddIntroAnimator(Engine::GameObject* object) {
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->AddState("idle", 1.0f, true);
    animator->AddState("blindfolding", kIntroSeconds);
    animator->AddTransition({"idle", "blindfolding", [](Engine::Animator& a) { return a.GetBool("blindfold"); }, false, ""});
    animator->Play("idle");
    return animator;
}

void PinataBlindfold::Update() {
    const PinataGameManager* manager = PinataGameManager::Instance();
    Engine::GameObject* object = cloth.Get();
    if (!manager || !object) return;
    const State state = manager->GameState();
    Engine::RectTransform* rect = Engine::RectOf(object);
    if (state == State::Intro) {
        // Slides down from above the view as the intro plays.
        const Engine::Animator* anim = animator.Get();
        // Until the animator reaches "blindfolding", t stays 0 and the cloth hidden.
        const float t = anim && anim->IsInState("blindfolding") ? std::clamp(anim->normalizedTime(), 0.0f, 1.0f) : 0.0f;
        // Fast at first, then settling: at t = 0.5 eased is 0.75, leaving a quarter of the height
        // to go.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        if (rect) rect->anchoredPosition = {0.0f, -(1.0f - eased) * rect->rect().height};
        covering_ = t >= 1.0f;
        object->SetActive(t > 0.0f);
        return;
    }
    // Ends the slide even if the intro stopped halfway, so no gap is left.
    if (rect) rect->anchoredPosition = {0.0f, 0.0f};
    covering_ = !manager->Done() && (state == State::Spawn || state == State::Select);
    object->SetActive(covering_);
}

}  // namespace Spatium
