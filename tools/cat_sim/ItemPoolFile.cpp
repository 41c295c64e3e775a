/*
 * Builds lists of items, either from JSON text or evenly spaced by count. ReadPoolFile loads the
 * whole file and hands it to ParsePool, which checks entry by entry, takes the numbers through
 * ReadNumber and ends at the first problem with a PoolError, so a caller gets a complete pool or
 * none. UniformPool takes its arguments as they are and makes none of these checks.
 */
#include "ItemPoolFile.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Spatium::CatSim {
namespace {

// The fallback stands in for an absent key alone: a key that is present with null or a string is
// an error, even when it is optional.
float ReadNumber(const nlohmann::json& entry, const char* key, float fallback, bool required, const std::string& where) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        if (required) throw PoolError(where + ": \"" + key + "\" is missing");
        return fallback;
    }
    if (!it->is_number()) throw PoolError(where + ": \"" + key + "\" must be a number");
    const auto value = static_cast<float>(it->get<double>());
    // Tested after the narrowing, because a number such as 1e300 is finite as a double but not as
    // a float.
    if (!std::isfinite(value)) throw PoolError(where + ": \"" + key + "\" must be a finite 32-bit number");
    return value;
}

}  // namespace

std::vector<ItemData> ParsePool(std::string_view text, const std::string& source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw PoolError(source + ": not a JSON text (" + error.what() + ")");
    }
    if (!json.is_array()) throw PoolError(source + ": the pool must be a JSON array of items");
    if (json.empty()) throw PoolError(source + ": the pool has no items");
    std::vector<ItemData> items;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& entry = json[i];
        const std::string where = source + ": item " + std::to_string(i);
        if (!entry.is_object()) throw PoolError(where + ": an object was expected");
        const auto id = entry.find("taskId");
        if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) {
            throw PoolError(where + ": \"taskId\" must be a non-empty string");
        }
        ItemData data;
        data.taskId = id->get<std::string>();
        // insert reports false when the id is already in the set. The item number in the message
        // counts from 0.
        if (!ids.insert(data.taskId).second) throw PoolError(where + ": task id \"" + data.taskId + "\" is used twice");
        data.difficulty = ReadNumber(entry, "difficulty", 0.0f, true, where);
        data.discriminatingPower = ReadNumber(entry, "discriminatingPower", 12.0f, false, where);
        data.guessingProbability = ReadNumber(entry, "guessingProbability", 0.0f, false, where);
        if (data.guessingProbability < 0.0f || data.guessingProbability >= 1.0f) {
            throw PoolError(where + ": \"guessingProbability\" must be at least 0 and below 1");
        }
        items.push_back(std::move(data));
    }
    return items;
}

std::vector<ItemData> ReadPoolFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PoolError(path + ": cannot be opened");
    std::ostringstream text;
    // An empty file yields an empty string here, which ParsePool then refuses as not being JSON.
    text << file.rdbuf();
    if (file.bad()) throw PoolError(path + ": cannot be read");
    return ParsePool(text.str(), path);
}

std::vector<ItemData> UniformPool(std::int32_t count, float discrimination, float guessing) {
    std::vector<ItemData> items;
    // The count must not be negative, since the cast would turn it into a huge size; 0 gives an
    // empty pool.
    items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        items.push_back({"u" + std::to_string(i), static_cast<float>(i + 1), discrimination, guessing});
    }
    return items;
}

}  // namespace Spatium::CatSim
