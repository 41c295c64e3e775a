#pragma once
// The boot scene's only action: change to the main menu at once, without a loading screen.
#include "engine/core/Component.h"

namespace Spatium {

class StartMainMenu : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Spatium
