#pragma once
// The score-row templates of the score tables, one per game mode: a row with the profile name
// and the score. The difficulty selection and the high-score view share these paths.
#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

inline constexpr const char* kScoreRowTemplatePrefix = "Prefabs/UI/ShowHighScoreGM";
inline constexpr std::int32_t kScoreRowGameModes[] = {1, 2, 5, 42, 100};

// "Prefabs/UI/ShowHighScoreGM" followed by the game mode number.
std::string ScoreRowTemplate(std::int32_t gameModeNumber);
// Registers the five templates. Idempotent.
void RegisterScoreRowTemplates();
// Sets the row's two texts (shown as written, never as markup).
void FillScoreRow(Engine::GameObject* row, const std::string& first, const std::string& second);

}  // namespace Spatium
