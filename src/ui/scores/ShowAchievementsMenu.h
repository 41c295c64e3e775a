#pragma once
// The achievements of one profile: every achievement of the game, the unlocked ones in their
// medal's colour, the others faded with a grey medal.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/persistence/Achievement.h"
#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"
#include "ui/scores/AchievementEntry.h"

namespace Spatium {

class ShowAchievementsMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/AchievementsView";

    Engine::Handle<Engine::GameObject> achievementsAnchor;
    glm::vec4 unachievedColor = kUnachievedColor;
    std::vector<Engine::Handle<Engine::GameObject>> entries;

    void ShowAchievementsForProfile(const std::string& profileName);
    // The definitions: those the profile store read at start-up.
    static std::vector<Achievement> GetAllAchievements();
    // Builds one entry; without a definition, the one with that id is taken (none: nothing built).
    static Engine::GameObject* InstantiateAchievementById(std::int32_t id, Engine::Transform* instanceParent,
                                                          const std::optional<Achievement>& achmnt = std::nullopt);

    static Engine::GameObject* Build(Engine::Transform* parent);
};

}  // namespace Spatium
