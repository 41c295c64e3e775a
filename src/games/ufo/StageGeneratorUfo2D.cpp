/*
 * GenerateStages first folds surplus colours of the run record into the remaining ones, then
 * builds one stage from the reduced counts and a mesh list cut to the same number of colours.
 * Record and meshes are both shortened from the end, so their orders must agree. The record is
 * changed for good, and later readers see the reduced counts.
 */
#include "games/ufo/StageGeneratorUfo2D.h"

#include <algorithm>
#include <stdexcept>

#include "core/rundata/UfoRunData.h"
#include "engine/render/Mesh.h"
#include "games/ufo/UfoMeshes.h"
#include "games/ufo/UfoStage2D.h"

namespace Spatium {

StageGeneratorUfo2D::StageGeneratorUfo2D(std::int32_t seedIn, std::shared_ptr<UfoRunData> runDataIn,
                                         std::int32_t humanGroupsCountIn)
    : seed(seedIn), runData(std::move(runDataIn)), humanGroupsCount(humanGroupsCountIn) {}

// Colours are emptied from the last one backwards, and a dropped colour also hands on what it
// received from those before it. Entries stay in the map with a count of 0, so a second call with
// the same number of groups changes nothing.
void StageGeneratorUfo2D::ReduceColorGroups(UfoRunData& record, std::int32_t groups) {
    auto& map = record.HumanColorDistribution();
    // The working list has one entry per colour of the map, in map order.
    auto n = static_cast<std::int32_t>(map.size());
    while (n > groups && n > 0) {
        auto& dropped = map[static_cast<std::size_t>(n - 1)];
        std::int32_t rest = dropped.second;
        dropped.second = 0;
        const std::int32_t staying = n - 1;
        // A rest of 1 (or less) is dropped.
        while (staying > 0 && rest >= 2) {
            // Each round gives one person to every staying colour. With four staying, a rest of 5
            // gives one round and leaves 1, which is dropped; a rest of 2 also gives a full round,
            // so the total is not kept exactly.
            for (std::int32_t k = 0; k < staying; ++k) map[static_cast<std::size_t>(k)].second += 1;
            rest -= staying;
        }
        --n;
    }
}

Tarvex::StageList StageGeneratorUfo2D::GenerateStages() {
    if (!runData) throw std::invalid_argument("StageGeneratorUfo2D needs a run record");
    std::vector<std::shared_ptr<Engine::Mesh>> humans;
    for (const auto& mesh : UfoMeshes::All()) {
        if (mesh->name().find("Human") != std::string::npos) humans.push_back(mesh);
    }
    // Working order red, yellow, dark blue, light blue, green: the order of the record's map.
    std::vector<std::shared_ptr<Engine::Mesh>> working;
    // These are positions among the meshes kept above, so the order of UfoMeshes::All() matters
    // here. Positions beyond the list are skipped.
    for (std::size_t index : {0u, 2u, 4u, 3u, 1u}) {
        if (index < humans.size()) working.push_back(humans[index]);
    }
    // At least one colour stays; with 0 the reduction would empty them all.
    const std::int32_t groups = std::clamp(humanGroupsCount, 1, 5);
    ReduceColorGroups(*runData, groups);
    while (static_cast<std::int32_t>(working.size()) > groups) working.pop_back();

    // Reads the record at the time of the call, so it must run after the reduction. A colour
    // missing from the map counts as 0.
    auto count = [&](const char* key) {
        for (const auto& [name, value] : runData->HumanColorDistribution()) {
            if (name == key) return value;
        }
        return 0;
    };
    auto stage = std::make_shared<UfoStage2D>(count("redHumans"), count("yellowHumans"), count("greenHumans"),
                                              count("darkBlueHumans"), count("lightBlueHumans"),
                                              runData->TextMaxDistance(), runData->TextDistanceStep(),
                                              runData->TextMinDistance());
    stage->Seed(seed);
    stage->AddMeshes(working);
    return {stage};
}

}  // namespace Spatium
