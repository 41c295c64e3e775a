#pragma once
// A text that fades out once started: fully shown at the start, then linearly more transparent
// until it is gone after maxTimeOnDisplay seconds of real time. Hidden until the first fade.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace Spatium {

class FadeOutText : public Engine::Component {
public:
    float maxTimeOnDisplay = 3.0f;
    float timeAlreadyOnDisplay = 0.0f;
    bool startFadeOut = false;

    // The fading graphic; the text on the same object when unset.
    Engine::Handle<Engine::Graphic> text;

    // Shows the text fully and (re)starts the fade from the beginning.
    void StartFadeOut();

    void Awake() override;
    void Start() override;
    void Update() override;
    // One fade step of dt seconds.
    void Step(float dt);
};

}  // namespace Spatium
