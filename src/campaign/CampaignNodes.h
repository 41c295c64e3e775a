#pragma once
// The campaign's fixed map: sixteen nodes in seven layers, each level with a fresh run record of
// its game and the score to reach, its prerequisites and its keyboard and controller neighbours.
// The map view builds its nodes from these descriptions; everything here is plain data, so the
// map's rules can be checked without a screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}

namespace Spatium {

class BaseRunData;
class PersistenceManager;
enum class LevelStatus : std::int32_t;

enum class NodePosition : std::int32_t { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

inline constexpr std::int32_t kNoNode = -1;
inline constexpr std::int32_t kTutorialNodeId = 0;
inline constexpr std::int32_t kCongratulationNodeId = 130;
inline constexpr std::int32_t kLastLevelId = 120;

struct CampaignNodeHelper {
    std::int32_t Id = kNoNode;
    std::int32_t Layer = 0;
    std::vector<std::int32_t> Prerequisites;
    // None for the tutorial and the congratulation node.
    std::shared_ptr<BaseRunData> RunDataToLoad;
    NodePosition Position = NodePosition::MIDDLE;
    Engine::Handle<Engine::GameObject> Node;
    std::int32_t LeftNode = kNoNode;
    std::int32_t RightNode = kNoNode;
    std::int32_t UpNode = kNoNode;
    std::int32_t DownNode = kNoNode;
};

// The layout of the map, in the content's units (y grows upwards from the content's top).
namespace CampaignLayout {
inline constexpr float NodeHeight = 100.0f;
inline constexpr float MarginBetweenNodes = 20.0f;
inline constexpr float LeftX = -300.0f;
inline constexpr float MiddleX = 0.0f;
inline constexpr float RightX = 300.0f;
inline constexpr float LayerDistance = 270.0f;
inline constexpr std::int32_t LayerCount = 7;
}  // namespace CampaignLayout

// The sixteen descriptions in layer order, each level with a new run record (campaign level, no
// adaptivity, its axis set and score to reach).
std::vector<CampaignNodeHelper> MakeCampaignNodes();
// The description of an id in a list, or nullptr.
const CampaignNodeHelper* FindNode(const std::vector<CampaignNodeHelper>& nodes, std::int32_t id);
// The centre of a node: x by its column, y = -50 - 270 x layer.
glm::vec2 NodeLocalPosition(const CampaignNodeHelper& node);
// The content height that holds all seven layers (1720).
float CampaignContentHeight();

// What a game calls when a campaign level's score is reached: marks the level completed in the
// current profile. It holds only the id, since it runs in the game scene, after the map is gone.
std::function<void()> LevelCompletionAction(std::int32_t id);

// The status of a node for the current profile. A level completed before its prerequisites is
// logged as an error and shown completed.
LevelStatus NodeStatus(const PersistenceManager& persistence, std::int32_t id, std::span<const std::int32_t> prerequisites);
LevelStatus NodeStatus(const PersistenceManager& persistence, const CampaignNodeHelper& node);

}  // namespace Spatium
