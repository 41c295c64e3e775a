#pragma once
// The level list of a game with levels: one button per level of the folder of the record's axis
// set (plane or space), named from the level's own information, and a random level. Choosing one
// writes its path into the run record and opens the difficulty selection.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "ui/menus/Menu.h"

namespace Spatium {

class LevelSelectMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/LevelSelectView";
    static constexpr const char* kLevelButtonTemplate = "Prefabs/UI/Level";

    Engine::Handle<Engine::Button> randomLevelButton;
    Engine::Handle<Engine::GameObject> parent;

    void UpdateLevels();
    // An empty path is the random level.
    void StartDifficultySelection(const std::string& path);
    const std::vector<Engine::Handle<Engine::GameObject>>& Buttons() const { return buttons_; }

    static Engine::GameObject* Build(Engine::Transform* parent);
    static Engine::GameObject* BuildLevelButton(Engine::Transform* parent);

protected:
    void OnShown() override { UpdateLevels(); }

private:
    std::vector<Engine::Handle<Engine::GameObject>> buttons_;
};

}  // namespace Spatium
