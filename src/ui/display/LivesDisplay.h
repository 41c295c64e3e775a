#pragma once
// A row of life icons. Setting fewer current lives hides icons from the end of the row and lets a
// falling icon drop from each one that was still shown. The display's first child is the row (a
// horizontal layout); falling icons are placed on the display itself so the layout leaves them be.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Templates.h"

namespace Spatium {

class LivesDisplay : public Engine::Component {
public:
    static constexpr const char* kTooManyLives = "current lives cannot be higher than max lives";

    // Templates of the icons; built-in round icons when unset.
    Engine::Templates::Factory stationaryLifeIcon;
    Engine::Templates::Factory fallingLifeIcon;

    std::int32_t DefaultLives() const { return defaultLives_; }
    // Sets both counts and rebuilds the row with that many icons.
    void SetDefaultLives(std::int32_t lives);
    std::int32_t CurrentLives() const { return currentLives_; }
    // std::invalid_argument above the default lives (nothing changes then).
    void SetCurrentLives(std::int32_t lives);

    const std::vector<Engine::Handle<Engine::GameObject>>& liveIcons() const { return liveIcons_; }
    // The row that holds the icons (the first child), created with its layout when missing.
    Engine::Transform* Row();

    // The built-in icons: a red circle, and the same with a FallingLifeIcon.
    static Engine::GameObject* CreateDefaultLifeIcon(Engine::Transform* parent);
    static Engine::GameObject* CreateDefaultFallingLifeIcon(Engine::Transform* parent);
    // A display with its row, as a child of parent.
    static LivesDisplay* Create(Engine::Transform* parent, const char* name = "LivesDisplay");

private:
    void DropIcon(Engine::GameObject* icon);

    std::vector<Engine::Handle<Engine::GameObject>> liveIcons_;
    std::int32_t defaultLives_ = 0;
    std::int32_t currentLives_ = 0;
};

}  // namespace Spatium
