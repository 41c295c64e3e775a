#pragma once
// The loading screen: a calm full-screen background with the spinning symbol and the loading
// text, drawn over everything else while a scene loads.
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

class LoadingScreenAnimator;

class LoadingScreenView : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    // The symbol's current turn in degrees (its rotation about the depth axis).
    float SymbolAngle() const;

private:
    LoadingScreenAnimator* animator_ = nullptr;
};

// Builds the loading screen (root "LoadingScreen" with a child "LoadingSymbol" that spins).
Engine::GameObject* CreateLoadingScreen(Engine::Transform* parent = nullptr);

// Registers CreateLoadingScreen as the template TransitionManager uses by default.
void RegisterLoadingScreenTemplate();

}  // namespace Spatium
