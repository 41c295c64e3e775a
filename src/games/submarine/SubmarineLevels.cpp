/*
 * Turns JSON course descriptions into level templates. Registration parses each .json file of a
 * folder into plain data and registers a builder that holds its own copy, so building a level
 * never goes back to the file. Parsing does the checking and throws on bad input, while the
 * builder only creates objects from what it is given. The order of the checkpoint list carries
 * meaning: it gives the numbers, and the last entry becomes the target.
 */
#include "games/submarine/SubmarineLevels.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "games/common/LevelTemplates.h"
#include "core/rundata/LevelInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "games/submarine/SubmarineCourse.h"
#include "games/submarine/SubmarinePrefabs.h"

namespace Spatium {
namespace {

using Json = RunDataJson::Json;

// Size and element types are checked before any conversion, so a short array or a string among the
// numbers raises the same exception as a missing position.
glm::vec3 Vector(const Json& entry) {
    const Json* p = entry.contains("position") ? &entry["position"] : nullptr;
    if (!p || !p->is_array() || p->size() != 3) throw std::invalid_argument("a position needs three numbers");
    for (const auto& v : *p) {
        if (!v.is_number()) throw std::invalid_argument("a position needs three numbers");
    }
    return {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>()};
}

// Only a missing radius takes the fallback; one that is present but 0, negative or not a number
// raises.
float Radius(const Json& entry, float fallback) {
    if (!entry.contains("radius")) return fallback;
    if (!entry["radius"].is_number() || entry["radius"].get<float>() <= 0.0f) {
        throw std::invalid_argument("a radius must be a positive number");
    }
    return entry["radius"].get<float>();
}

}  // namespace

SubmarineLevelData ParseSubmarineLevel(const Json& level) {
    if (!level.is_object()) throw std::invalid_argument("a level is a JSON object");
    SubmarineLevelData data;
    const std::string folder = level.value("folder", std::string("2D"));
    if (folder != "2D" && folder != "3D") throw std::invalid_argument("a level's folder is 2D or 3D");
    data.is3D = folder == "3D";
    // Two entries are the minimum because the last is the target: two give one numbered checkpoint
    // and the target.
    if (!level.contains("checkpoints") || !level["checkpoints"].is_array() || level["checkpoints"].size() < 2) {
        throw std::invalid_argument("a level needs checkpoints and a target");
    }
    if (level.contains("LevelInfo")) data.info = level["LevelInfo"];
    for (const Json& checkpoint : level["checkpoints"]) data.checkpoints.push_back({Vector(checkpoint), Radius(checkpoint, 1.0f), false});
    if (level.contains("obstacles")) {
        if (!level["obstacles"].is_array()) throw std::invalid_argument("obstacles are a list");
        for (const Json& obstacle : level["obstacles"]) {
            data.obstacles.push_back({Vector(obstacle), Radius(obstacle, 0.6f), obstacle.value("mine", false)});
        }
    }
    return data;
}

Engine::GameObject* BuildSubmarineLevel(const SubmarineLevelData& data, Engine::Transform* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("Level", parent);
    auto* info = root->AddComponent<LevelInfo>();
    // Without a LevelInfo entry the JSON value stays null, and the component keeps its own
    // defaults.
    if (data.info.is_object()) info->ReadFields(data.info);
    for (std::size_t i = 0; i < data.checkpoints.size(); ++i) {
        // With three entries, 0 and 1 become "Checkpoint (0)" and "Checkpoint (1)"; entry 2 keeps
        // the target number that BuildCheckpoint gave it.
        const bool target = i + 1 == data.checkpoints.size();
        Engine::GameObject* checkpoint = BuildCheckpoint(root->transform(), data.is3D, target, data.checkpoints[i].radius);
        if (!target) {
            checkpoint->SetName("Checkpoint (" + std::to_string(i) + ")");
            checkpoint->GetComponent<Trackable>()->Number(static_cast<std::int32_t>(i));
        }
        checkpoint->transform()->SetLocalPosition(data.checkpoints[i].position);
    }
    for (const auto& obstacle : data.obstacles) {
        BuildObstacle(root->transform(), data.is3D, obstacle.position, obstacle.radius, obstacle.mine);
    }
    return root;
}

std::filesystem::path SubmarineLevelFolder() {
    return Engine::AppServices::StreamingAssetsPath() / "levels" / "submarine";
}

std::vector<std::string> RegisterSubmarineLevels(const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    // The error_code form makes a missing folder an empty result instead of an exception.
    if (!std::filesystem::is_directory(folder, error)) return paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        // The try block sits inside the loop, so a bad file costs only its own level.
        try {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // Read once here, so a bad file never reaches the level list.
            const SubmarineLevelData data = ParseSubmarineLevel(Json::parse(text.str()));
            const std::string dir = data.is3D ? kLevelFolder3D : kLevelFolder2D;
            const std::string name = entry.path().stem().string();
            // The data is captured by value because the local ends with this pass of the loop,
            // while the template runs later.
            RegisterLevelTemplate(dir, name, [data](Engine::Transform* parent) { return BuildSubmarineLevel(data, parent); });
            paths.push_back(dir + name);
        } catch (const std::exception& e) {
            Engine::Log::Error("submarine level " + entry.path().string() + " left out: " + e.what());
        }
    }
    return paths;
}

}  // namespace Spatium
