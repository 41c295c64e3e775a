#pragma once
// The small icon bar of a game scene: a mute icon shown while the player has muted the sound.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Spatium {

class IconBarManager : public Engine::Component {
public:
    static constexpr const char* kMuteIconTemplate = "Prefabs/UI/Icons/MuteIcon";

    static IconBarManager* Instance();

    Engine::Handle<Engine::GameObject> iconBar;
    std::vector<Engine::Handle<Engine::GameObject>> icons;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void UpdateFontColor(bool needsWhiteColor);
};

// Registers the mute icon's template. Idempotent.
void RegisterIconTemplates();

}  // namespace Spatium
