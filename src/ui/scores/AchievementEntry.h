#pragma once
// One achievement as the achievements view and the unlock popup show it: a medal in the rank's
// colour beside its title and description.
#include <string>

#include <glm/glm.hpp>

#include "core/persistence/Achievement.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

inline constexpr const char* kAchievementTemplate = "Prefabs/UI/Achievement";
// Locked achievements show their medal in this grey.
inline constexpr glm::vec4 kUnachievedColor{0.55f, 0.57f, 0.60f, 1.0f};

struct AchievementTexts {
    std::string title;
    std::string description;
};

// The entry's texts in the current language (a time to beat is shown without its sign).
AchievementTexts TextsOf(const Achievement& achievement);
// The medal colour of a rank.
glm::vec4 RankColor(Rank rank);

// Registers the entry template (first picture: the entry's background, second: the medal;
// first text: the title, second: the description). Idempotent.
void RegisterAchievementTemplate();
// An entry of the definition under the parent.
Engine::GameObject* CreateAchievementEntry(Engine::Transform* parent, const Achievement& achievement);

}  // namespace Spatium
