#pragma once
// Keeps the object it sits on (the one carrying the shared managers) alive across scene changes.
// The first one is kept; one that comes later (the main menu entered again) removes its whole
// object, managers included.
#include "engine/core/Component.h"

namespace Spatium {

class DDOL : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // The kept one, or nullptr.
    static DDOL* Instance();
};

}  // namespace Spatium
