/*
 * Lays out the campaign as a plain list of descriptions and answers the map's questions about it.
 * MakeCampaignNodes fills the list with new run records on each call; FindNode searches it by id,
 * NodeLocalPosition and CampaignContentHeight turn columns and layers into coordinates, and
 * NodeStatus asks the profile how far a node has got. LevelCompletionAction works in the other
 * direction and reports a reached level to the persistence manager.
 */
#include "campaign/CampaignNodes.h"

#include "common/Errors.h"
#include "core/persistence/LevelStatus.h"
#include "engine/core/Log.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/GM2RunData.h"
#include "core/rundata/PinataRunData.h"
#include "core/rundata/ShellGameRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "core/rundata/UfoRunData.h"

namespace Spatium {
namespace {

template <typename Record>
std::shared_ptr<BaseRunData> Level(AxisType axes, std::int32_t scoreToReach = -1) {
    auto record = std::make_shared<Record>();
    record->SetAxisType(axes);
    // The default of -1 skips the call, so the submarine levels made through here keep their
    // record's initial target; a target of 0 would be passed on.
    if (scoreToReach >= 0) record->SetScoreToReach(scoreToReach);
    record->SetIsAdaptivityEnabled(false);
    return record;
}

// The last four arguments are the ids of the neighbours left, right, up and down, not positions in
// the list; kNoNode means no move that way.
CampaignNodeHelper Node(std::int32_t id, std::int32_t layer, NodePosition position, std::shared_ptr<BaseRunData> record,
                        std::vector<std::int32_t> prerequisites, std::int32_t left, std::int32_t right,
                        std::int32_t up, std::int32_t down) {
    CampaignNodeHelper node;
    node.Id = id;
    node.Layer = layer;
    node.Position = position;
    node.RunDataToLoad = std::move(record);
    node.Prerequisites = std::move(prerequisites);
    node.LeftNode = left;
    node.RightNode = right;
    node.UpNode = up;
    node.DownNode = down;
    return node;
}

}  // namespace

std::vector<CampaignNodeHelper> MakeCampaignNodes() {
    using P = NodePosition;
    constexpr std::int32_t n = kNoNode;
    // Built by hand because Level hands back a BaseRunData pointer, while the camera charge is set
    // on the submarine record itself.
    auto submarine120 = std::make_shared<SubmarineGameRunData>();
    submarine120->SetAxisType(AxisType::XYZ);
    submarine120->SetMaxCameraCharge(15);
    submarine120->SetIsAdaptivityEnabled(false);
    // Node 70, for example, sits in layer 3 on the left, lists 50 and 40 as prerequisites, and
    // leads right to 80, up to 40 and down to 71. Neighbours need not be mutual: 90, 100 and 110
    // all lead down to 120, but 120 leads up to 100 alone.
    return {
        Node(130, 0, P::LEFT, nullptr, {}, n, 0, n, n),
        Node(0, 0, P::MIDDLE, nullptr, {}, 130, n, n, 20),
        Node(10, 1, P::LEFT, Level<PinataRunData>(AxisType::Y, 400), {0}, n, 20, 0, 40),
        Node(20, 1, P::MIDDLE, Level<PinataRunData>(AxisType::X, 400), {0}, 10, 30, 0, 50),
        Node(30, 1, P::RIGHT, Level<PinataRunData>(AxisType::Z, 400), {0}, 20, n, 0, 60),
        Node(40, 2, P::LEFT, Level<ShellGameRunData>(AxisType::Y, 5), {10}, n, 50, 10, 70),
        Node(50, 2, P::MIDDLE, Level<ShellGameRunData>(AxisType::X, 5), {20}, 40, 60, 20, n),
        Node(60, 2, P::RIGHT, Level<ShellGameRunData>(AxisType::Z, 5), {30}, 50, n, 30, 80),
        Node(70, 3, P::LEFT, Level<GM2RunData>(AxisType::XY, 3), {50, 40}, n, 80, 40, 71),
        Node(80, 3, P::RIGHT, Level<UfoRunData>(AxisType::XZ, 2), {50, 60}, 70, n, 60, 81),
        Node(71, 4, P::LEFT, Level<GM2RunData>(AxisType::XY, 6), {70}, n, 81, 70, 90),
        Node(81, 4, P::RIGHT, Level<UfoRunData>(AxisType::XZ, 3), {80}, 71, n, 80, 110),
        Node(100, 5, P::MIDDLE, Level<SubmarineGameRunData>(AxisType::ZY), {71, 81}, 90, 110, n, 120),
        Node(110, 5, P::RIGHT, Level<SubmarineGameRunData>(AxisType::XZ), {81}, 100, n, 81, 120),
        Node(90, 5, P::LEFT, Level<SubmarineGameRunData>(AxisType::XY), {71}, n, 100, 71, 120),
        Node(120, 6, P::MIDDLE, std::move(submarine120), {90, 110, 100}, n, n, 100, n),
    };
}

// The pointer refers into the caller's list and goes stale once that list is changed or destroyed.
const CampaignNodeHelper* FindNode(const std::vector<CampaignNodeHelper>& nodes, std::int32_t id) {
    for (const CampaignNodeHelper& node : nodes) {
        if (node.Id == id) return &node;
    }
    return nullptr;
}

glm::vec2 NodeLocalPosition(const CampaignNodeHelper& node) {
    float x = CampaignLayout::MiddleX;
    if (node.Position == NodePosition::LEFT) x = CampaignLayout::LeftX;
    if (node.Position == NodePosition::RIGHT) x = CampaignLayout::RightX;
    // Layer 6 gives -50 - 270 x 6 = -1670, so the lowest node's bottom edge lies at -1720, exactly
    // the content height.
    return {x, -CampaignLayout::NodeHeight * 0.5f - CampaignLayout::LayerDistance * static_cast<float>(node.Layer)};
}

float CampaignContentHeight() {
    return CampaignLayout::NodeHeight + CampaignLayout::LayerDistance * (CampaignLayout::LayerCount - 1);
}

std::function<void()> LevelCompletionAction(std::int32_t id) {
    return [id] {
        // The manager is looked up when the action runs, not when it is made; without one nothing
        // is recorded.
        if (PersistenceManager* persistence = PersistenceManager::Instance()) persistence->AddCompletedLevel(id);
    };
}

LevelStatus NodeStatus(const PersistenceManager& persistence, std::int32_t id, std::span<const std::int32_t> prerequisites) {
    try {
        return persistence.CheckLevelStatus(id, prerequisites);
    } catch (const InvalidOperationError& e) {
        // A profile edited by hand or by an older map: the level stays completed, the map stays up.
        Engine::Log::Error("Level " + std::to_string(id) + ": " + e.what());
        return LevelStatus::completed;
    }
}

LevelStatus NodeStatus(const PersistenceManager& persistence, const CampaignNodeHelper& node) {
    return NodeStatus(persistence, node.Id, node.Prerequisites);
}

}  // namespace Spatium
