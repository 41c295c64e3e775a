#pragma once
// The row templates of the score tables, one per game mode: the high-score row (profile name and
// score; the difficulty selection and the high-score view share it) and the statistics row (one
// text per value of the game's run record).
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

inline constexpr const char* kScoreRowTemplatePrefix = "Prefabs/UI/ShowHighScoreGM";
inline constexpr std::int32_t kScoreRowGameModes[] = {1, 2, 5, 42, 100};

// "Prefabs/UI/ShowHighScoreGM" followed by the game mode number.
std::string ScoreRowTemplate(std::int32_t gameModeNumber);
// Registers the templates of the five game modes. Idempotent.
void RegisterScoreRowTemplates();
inline constexpr const char* kStatsRowTemplatePrefix = "Prefabs/UI/ShowStatsGM";
// "Prefabs/UI/ShowStatsGM" followed by the game mode number.
std::string StatsRowTemplate(std::int32_t gameModeNumber);
// The language keys of the statistics columns, one per value of the game's records.
std::vector<std::string> StatsColumnKeys(std::int32_t gameModeNumber);
// Fills the row's texts in order; surplus values are dropped.
void FillRow(Engine::GameObject* row, const std::vector<std::string>& texts);

// Sets the row's two texts (shown as written, never as markup).
void FillScoreRow(Engine::GameObject* row, const std::string& first, const std::string& second);

}  // namespace Spatium
