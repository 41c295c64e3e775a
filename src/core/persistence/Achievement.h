#pragma once
// One entry of the achievement list: an id (index into a profile's unlocked flags), the game it
// belongs to, the score to reach and a rank. The list is data (assets/achievements.json).
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Spatium {

enum class AchievementType : std::int32_t { Dart = 0, Pinata = 1, Shell = 2, Submarine = 3, Ufo = 4, CompletedCampaign = 5 };
enum class Rank : std::int32_t { Novice = 0, Beginner = 1, Advanced = 2, Master = 3 };

class Achievement {
public:
    Achievement() = default;
    Achievement(std::int32_t id, AchievementType type, float highScore, Spatium::Rank rank)
        : id_(id), type_(type), highScore_(highScore), rank_(rank) {}

    std::int32_t Id() const { return id_; }
    AchievementType Type() const { return type_; }
    // The score to reach; a negative value is a time limit (time games pass their time negated).
    float HighScore() const { return highScore_; }
    Spatium::Rank Rank() const { return rank_; }

private:
    std::int32_t id_ = 0;
    AchievementType type_ = AchievementType::Dart;
    float highScore_ = 0.0f;
    Spatium::Rank rank_ = Spatium::Rank::Novice;
};

// "Dart", "Pinata", "Shell", "Submarine", "Ufo", "CompletedCampaign" (the games' text keys use them).
const char* AchievementTypeName(AchievementType type);

// Reads a JSON array of {"id", "type", "highScore", "rank"} objects; type and rank are given by
// name ("Pinata", "Master") or number. Raises std::invalid_argument naming the entry on a bad
// entry, a duplicate id or an id outside 0..maxId.
std::vector<Achievement> ParseAchievements(std::string_view jsonText, std::int32_t maxId);
// The same from a file; also raises std::filesystem::filesystem_error when it cannot be read.
std::vector<Achievement> LoadAchievements(const std::filesystem::path& file, std::int32_t maxId);

}  // namespace Spatium
