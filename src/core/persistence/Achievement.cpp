/*
 * Turns a JSON array into achievements, checking each entry before it joins the list, so the
 * caller gets either the whole list or an exception. Syntax errors and bad fields are both passed
 * on as std::invalid_argument, with the entry's position added where there is one.
 */
#include "core/persistence/Achievement.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string>

#include "core/rundata/RunDataJson.h"
#include "engine/platform/FileHelpers.h"

namespace Spatium {
namespace {

using Json = RunDataJson::Json;

// A name's position is the number of its enumerator, so both arrays must keep the order of their
// enums.
constexpr std::array<const char*, 6> kTypeNames = {"Dart", "Pinata", "Shell", "Submarine", "Ufo", "CompletedCampaign"};
constexpr std::array<const char*, 4> kRankNames = {"Novice", "Beginner", "Advanced", "Master"};

// Takes a name or its index and returns the index. For the four ranks "Master" and 3 both give 3,
// while "master", 4, -1 and 3.0 are refused. The range is tested in 64 bits, before narrowing
// could turn a large number into a valid one.
template <std::size_t N>
std::int32_t ReadNamed(const Json& entry, const char* key, const std::array<const char*, N>& names,
                       const std::string& where) {
    const auto it = entry.find(key);
    if (it == entry.end()) throw std::invalid_argument(where + ": " + key + " is missing");
    if (it->is_string()) {
        for (std::size_t i = 0; i < N; ++i) {
            if (it->get<std::string>() == names[i]) return static_cast<std::int32_t>(i);
        }
    } else if (it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
               it->get<std::int64_t>() < static_cast<std::int64_t>(N)) {
        return static_cast<std::int32_t>(it->get<std::int64_t>());
    }
    throw std::invalid_argument(where + ": " + key + " is not known");
}

}  // namespace

const char* AchievementTypeName(AchievementType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative value becomes a huge std::size_t in the cast, so one comparison covers both ends.
    return index < kTypeNames.size() ? kTypeNames[index] : "?";
}

std::vector<Achievement> ParseAchievements(std::string_view jsonText, std::int32_t maxId) {
    Json json;
    try {
        json = Json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("Achievement list: not a JSON text (") + e.what() + ")");
    }
    if (!json.is_array()) throw std::invalid_argument("Achievement list: a JSON array was expected");
    std::vector<Achievement> list;
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& entry = json[i];
        const std::string where = "Achievement list entry " + std::to_string(i);
        if (!entry.is_object()) throw std::invalid_argument(where + ": an object was expected");
        // Starts outside the valid range, so an id that Read leaves unset fails the check below.
        std::int32_t id = -1;
        float highScore = 0.0f;
        try {
            RunDataJson::Read(entry, "id", id);
            RunDataJson::Read(entry, "highScore", highScore);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(where + ": " + e.what());
        }
        if (id < 0 || id > maxId) throw std::invalid_argument(where + ": id must be between 0 and " + std::to_string(maxId));
        // Ids index the unlocked flags, so two entries with one id would share a flag and could
        // not be unlocked separately.
        if (!ids.insert(id).second) throw std::invalid_argument(where + ": id " + std::to_string(id) + " is used twice");
        const auto type = static_cast<AchievementType>(ReadNamed(entry, "type", kTypeNames, where));
        const auto rank = static_cast<Spatium::Rank>(ReadNamed(entry, "rank", kRankNames, where));
        list.emplace_back(id, type, highScore, rank);
    }
    return list;
}

std::vector<Achievement> LoadAchievements(const std::filesystem::path& file, std::int32_t maxId) {
    return ParseAchievements(Engine::ReadFile(file), maxId);
}

}  // namespace Spatium
