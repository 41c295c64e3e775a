#pragma once
// The shell game's overlay: score, lives, the axes in play and what to do now.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "games/common/GameServices.h"
#include "games/common/IntDeltaText.h"
#include "ui/display/LivesDisplay.h"

namespace Spatium {

class ShellGameManager;

class ShellHud : public Engine::Component {
public:
    // Builds the canvas; the manager gets the lives display and the axes label.
    static ShellHud* Create(ShellGameManager& manager, const GameTextLookup& texts);

    void Update() override;

    Engine::Handle<IntDeltaText> score;  // with its last change ("+1", "-1") beside it
    Engine::Handle<Engine::Text> hint;
    Engine::Handle<ShellGameManager> manager;
    GameTextLookup texts;

private:
    std::string Text(const std::string& key) const;
    int shownState_ = -1;
    bool shownForKeys_ = false;
    std::int32_t shownScore_ = 0x7fffffff;
};

// Shows a shell as the chosen one (its "isSelected" flag) and the one under the pointer.
class ShellHighlight : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> model;
    std::shared_ptr<Engine::Material> material;
    void Update() override;

private:
    float lift_ = 0.0f;
};

}  // namespace Spatium
