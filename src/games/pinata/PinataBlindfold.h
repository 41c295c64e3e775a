#pragma once
// The blindfold over the player's eyes: a dark cloth that slides down over the whole view in the
// intro and hides the scene completely while the player chooses, so only the sound can tell where
// the pinata is. It lifts for the replay (the side view shows what happened) and comes down again
// for the next round.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Spatium {

class PinataGameManager;

class PinataBlindfold : public Engine::Component {
public:
    static constexpr float kIntroSeconds = 1.6f;

    // The cloth covering the view (the game manager's postProcessing object).
    Engine::Handle<Engine::GameObject> cloth;
    Engine::Handle<Engine::Animator> animator;

    // The intro's animator: "idle", then "blindfolding" once the flag "blindfold" is set.
    static Engine::Animator* AddIntroAnimator(Engine::GameObject* object);

    bool Covering() const { return covering_; }

    void Update() override;

private:
    bool covering_ = false;
};

}  // namespace Spatium
