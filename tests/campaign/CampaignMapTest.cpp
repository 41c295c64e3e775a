// The campaign map: its fixed table, the status of every node as levels are completed, the
// completion action that outlives the map, and the view built from a profile (hidden
// congratulation node, the celebration that happens once).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PracticeFixture.h"
#include "campaign/CampaignMenu.h"
#include "campaign/CampaignPopups.h"
#include "core/persistence/Achievement.h"
#include "core/persistence/LevelStatus.h"
#include "core/rundata/BaseRunData.h"
#include "core/rundata/SubmarineGameRunData.h"
#include "engine/core/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Spatium {
namespace {

// What one node must look like, written out as plain values so that the test does not take its
// expectations from the code it checks.
struct Row {
    std::int32_t id, layer;
    NodePosition column;
    std::int32_t gameMode;  // 0: no run record
    AxisType axes;
    std::int32_t score;     // -1: the record's default
    std::vector<std::int32_t> prerequisites;
    std::int32_t left, right, up, down;
};

constexpr std::int32_t n = kNoNode;
// Rows are compared with the nodes by index, so their order counts: 130 stands before 0, and layer
// 5 runs 100, 110, 90. The order inside a prerequisite list counts as well. The links need not be
// mutual: 120 leads up to 100, while 50 has no way down although 70 and 80 both depend on it.
const std::vector<Row> kTable = {
    {130, 0, NodePosition::LEFT, 0, AxisType::X, -1, {}, n, 0, n, n},
    {0, 0, NodePosition::MIDDLE, 0, AxisType::X, -1, {}, 130, n, n, 20},
    {10, 1, NodePosition::LEFT, 5, AxisType::Y, 400, {0}, n, 20, 0, 40},
    {20, 1, NodePosition::MIDDLE, 5, AxisType::X, 400, {0}, 10, 30, 0, 50},
    {30, 1, NodePosition::RIGHT, 5, AxisType::Z, 400, {0}, 20, n, 0, 60},
    {40, 2, NodePosition::LEFT, 42, AxisType::Y, 5, {10}, n, 50, 10, 70},
    {50, 2, NodePosition::MIDDLE, 42, AxisType::X, 5, {20}, 40, 60, 20, n},
    {60, 2, NodePosition::RIGHT, 42, AxisType::Z, 5, {30}, 50, n, 30, 80},
    {70, 3, NodePosition::LEFT, 2, AxisType::XY, 3, {50, 40}, n, 80, 40, 71},
    {80, 3, NodePosition::RIGHT, 100, AxisType::XZ, 2, {50, 60}, 70, n, 60, 81},
    {71, 4, NodePosition::LEFT, 2, AxisType::XY, 6, {70}, n, 81, 70, 90},
    {81, 4, NodePosition::RIGHT, 100, AxisType::XZ, 3, {80}, 71, n, 80, 110},
    {100, 5, NodePosition::MIDDLE, 1, AxisType::ZY, -1, {71, 81}, 90, 110, n, 120},
    {110, 5, NodePosition::RIGHT, 1, AxisType::XZ, -1, {81}, 100, n, 81, 120},
    {90, 5, NodePosition::LEFT, 1, AxisType::XY, -1, {71}, n, 100, 71, 120},
    {120, 6, NodePosition::MIDDLE, 1, AxisType::XYZ, -1, {90, 110, 100}, n, n, 100, n},
};

TEST(CampaignNodesTest, TheMapIsTheFixedTableInLayerOrder) {
    const auto nodes = MakeCampaignNodes();
    ASSERT_EQ(nodes.size(), kTable.size());
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        const Row& row = kTable[i];
        const CampaignNodeHelper& node = nodes[i];
        SCOPED_TRACE("node " + std::to_string(row.id));
        EXPECT_EQ(node.Id, row.id);
        EXPECT_EQ(node.Layer, row.layer);
        EXPECT_EQ(node.Position, row.column);
        EXPECT_EQ(node.Prerequisites, row.prerequisites);
        // Comparing the four links as one vector prints them together when one differs.
        EXPECT_EQ((std::vector<std::int32_t>{node.LeftNode, node.RightNode, node.UpNode, node.DownNode}),
                  (std::vector<std::int32_t>{row.left, row.right, row.up, row.down}));
        const glm::vec2 at = NodeLocalPosition(node);
        const float x = row.column == NodePosition::LEFT ? -300.0f : row.column == NodePosition::RIGHT ? 300.0f : 0.0f;
        // Columns are 300 apart and layers 270, starting 50 below the top: node 30 in layer 1 sits
        // at (300, -320).
        EXPECT_EQ(at, glm::vec2(x, -50.0f - 270.0f * static_cast<float>(row.layer)));
        // Only nodes 130 and 0 have no run record; for them nothing is left to check.
        if (row.gameMode == 0) {
            EXPECT_EQ(node.RunDataToLoad, nullptr);
            continue;
        }
        ASSERT_NE(node.RunDataToLoad, nullptr);
        EXPECT_EQ(node.RunDataToLoad->GameModeNumber(), row.gameMode);
        EXPECT_EQ(node.RunDataToLoad->AxisType(), row.axes);
        EXPECT_FALSE(node.RunDataToLoad->IsAdaptivityEnabled());
        // The rows with -1 here are the mode 1 levels, whose score is left unchecked.
        if (row.score >= 0) {
            EXPECT_EQ(node.RunDataToLoad->ScoreToReach(), row.score);
        }
    }
    // The lowest node, in layer 6, sits at -50 - 270 * 6 = -1670, so the height leaves the same 50
    // below it as above the first.
    EXPECT_EQ(CampaignContentHeight(), 1720.0f);
    // The last node is 120. The cast to a reference throws if its record is of another type, which
    // fails the test.
    EXPECT_EQ(dynamic_cast<SubmarineGameRunData&>(*nodes.back().RunDataToLoad).MaxCameraCharge(), 15);
    // Fresh records every time: a game changing one never changes the next map's.
    EXPECT_NE(MakeCampaignNodes()[2].RunDataToLoad, nodes[2].RunDataToLoad);
}

TEST(CampaignNodesTest, AchievementZeroIsTheCompletedCampaignReachedAtOnce) {
    // The map celebrates once by unlocking achievement 0 with a score of 0; any other entry there
    // would celebrate again on every visit, or never.
    const auto list = LoadAchievements(std::string(SPATIUM_SOURCE_DIR) + "/assets/achievements.json", 63);
    // Looked up by id, so the place of the entry in the JSON file does not matter.
    const auto zero = std::find_if(list.begin(), list.end(), [](const Achievement& a) { return a.Id() == 0; });
    ASSERT_NE(zero, list.end());
    EXPECT_EQ(zero->Type(), AchievementType::CompletedCampaign);
    EXPECT_LE(zero->HighScore(), 0.0f);
}

class CampaignMapTest : public Testing::PracticeFixture {
protected:
    // The profile comes last because it is added through persistence, and completed levels are
    // kept on the current profile. A failed assertion here makes googletest skip the test body.
    void SetUp() override {
        PracticeFixture::SetUp();
        StartManagers();
        ASSERT_TRUE(persistence->AddProfile("Ada"));
    }
    // Builds a new map at each call and asks for each status again, so the result follows whatever
    // was completed since. Index the result only with ids from the table: operator[] on a std::map
    // adds a default entry for an unknown key.
    std::map<std::int32_t, LevelStatus> Statuses() const {
        std::map<std::int32_t, LevelStatus> out;
        for (const auto& node : MakeCampaignNodes()) out[node.Id] = NodeStatus(*persistence, node);
        return out;
    }
    // The ids come out ascending, as std::map sorts its keys, so expected lists must be ascending
    // too. The congratulation node is left out: it has no prerequisites and is no level to play.
    std::vector<std::int32_t> WithStatus(LevelStatus status) const {
        std::vector<std::int32_t> ids;
        for (const auto& [id, s] : Statuses()) {
            if (s == status && id != kCongratulationNodeId) ids.push_back(id);
        }
        return ids;
    }
    void Complete(std::initializer_list<std::int32_t> ids) {
        for (std::int32_t id : ids) persistence->AddCompletedLevel(id);
    }
    // Gives false for a missing node or a missing Lock child as well as for a hidden lock, so only
    // a true result also proves that the node exists.
    bool LockShown(const std::string& node) const {
        Engine::GameObject* object = Find(node);
        Engine::Transform* lock = object ? object->transform()->Find("Lock") : nullptr;
        return lock && lock->gameObject()->activeSelf();
    }
    // Goes through the main menu as a player would and runs a few frames before looking at what is
    // shown. Callers must check for null before using the menu.
    CampaignMenu* OpenCampaign() {
        RegisterCampaignMenu();
        MainMenu* main = OpenMainMenu();
        if (!main) return nullptr;
        main->ChangeMenu(MenuType::CampaignView);
        Frames(4);
        return ShownAs<CampaignMenu>();
    }
};

// Completes the campaign in steps and checks after each what opens. A node opens only when all its
// prerequisites are completed, so the steps stop just short of a full set before they finish it.
TEST_F(CampaignMapTest, UnlockingFollowsThePrerequisites) {
    EXPECT_EQ(WithStatus(LevelStatus::unlocked), (std::vector<std::int32_t>{0}));
    Complete({0});
    EXPECT_EQ(WithStatus(LevelStatus::unlocked), (std::vector<std::int32_t>{10, 20, 30}));
    // 70 needs 40 and 50, 80 needs 50 and 60: level 50 alone opens neither.
    Complete({20, 50});
    EXPECT_EQ(Statuses()[70], LevelStatus::locked);
    EXPECT_EQ(Statuses()[80], LevelStatus::locked);
    // This completes the pair 50 and 40 for node 70, while 80 still lacks 60.
    Complete({10, 40});
    EXPECT_EQ(Statuses()[70], LevelStatus::unlocked);
    EXPECT_EQ(Statuses()[80], LevelStatus::locked);
    Complete({30, 60});
    EXPECT_EQ(Statuses()[80], LevelStatus::unlocked);
    // 120 needs all three submarine levels.
    Complete({70, 80, 71, 81, 90, 110});
    // 90 and 110 are done, and the missing 100 alone keeps 120 closed.
    EXPECT_EQ(Statuses()[120], LevelStatus::locked);
    Complete({100});
    EXPECT_EQ(Statuses()[120], LevelStatus::unlocked);
    EXPECT_EQ(WithStatus(LevelStatus::locked), std::vector<std::int32_t>{});
}

TEST_F(CampaignMapTest, ALevelCompletedBeforeItsPrerequisitesStillShowsTheMap) {
    // A profile edited by hand: 40 completed, 10 (its prerequisite) not.
    persistence->CurrentProfile()->CompletedLevels() = {0, 40};
    // A completed level counts as completed whatever the state of its prerequisites, so the gap at
    // 10 does not lock 40 again.
    EXPECT_EQ(Statuses()[40], LevelStatus::completed);
    ASSERT_NE(OpenCampaign(), nullptr);
    EXPECT_FALSE(LockShown("node 40"));
    EXPECT_TRUE(LockShown("node 70")) << "70 still needs 50";
}

TEST_F(CampaignMapTest, TheCompletionActionOutlivesTheMapAndMarksItsOwnLevel) {
    std::function<void()> action;
    {
        auto nodes = MakeCampaignNodes();
        nodes[2].RunDataToLoad->SetOnCampaignLevelCompleted(LevelCompletionAction(nodes[2].Id));
        // Copied out of the record, so the action must carry the id 10 itself and not refer back
        // to the node, which is destroyed at the end of this block.
        action = nodes[2].RunDataToLoad->OnCampaignLevelCompleted();
    }  // the map is gone, as it is once the game scene runs
    int raised = 0;
    // Subscribed before the first completion, so level 0 counts once, the first action() once and
    // the second not at all: 2 in total.
    Engine::Subscription counting = persistence->OnCompletedLevelsUpdated.Subscribe([&] { ++raised; });
    Complete({0});
    action();
    action();
    EXPECT_EQ(persistence->CurrentProfile()->CompletedLevels(), (std::vector<std::int32_t>{0, 10}));
    EXPECT_EQ(raised, 2) << "completing a level twice stores and announces it once";
}

// With nothing completed, the map must still show its locked levels, hide only the congratulation
// node and put the selection on node 0.
TEST_F(CampaignMapTest, ANewProfileSeesTheTopOfTheMapWithTheTutorialNodeSelected) {
    CampaignMenu* menu = OpenCampaign();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Find("node 130"), nullptr) << "the congratulation node waits for the last level";
    ASSERT_NE(Find("node 120"), nullptr);
    Engine::EventSystem* events = Engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->currentSelectedGameObject(), Find("node 0"));
    for (const char* locked : {"node 10", "node 40", "node 120"}) {
        EXPECT_TRUE(LockShown(locked)) << locked;
    }
    // The three lines from the tutorial node are grey until its popup was read.
    ASSERT_EQ(menu->tutorialLines.size(), 3u);
    // White, all components 1, is the colour of an active line, so any other colour passes as grey
    // here.
    for (const auto& line : menu->tutorialLines) EXPECT_NE(line->GetComponent<Engine::Image>()->color, glm::vec4(1.0f));
    // The menu is already open and no frame runs before the checks below, so lines and locks must
    // change during this call.
    Complete({0});
    for (const auto& line : menu->tutorialLines) EXPECT_EQ(line->GetComponent<Engine::Image>()->color, glm::vec4(1.0f));
    EXPECT_FALSE(LockShown("node 10")) << "the nodes follow the completed levels at once";
}

// Follows the celebration through two visits: the first opens the popup, unlocks achievement 0 and
// stores the congratulation node as completed; the second must find all that done and stay quiet.
TEST_F(CampaignMapTest, TheLastLevelIsCelebratedOnce) {
    // Completes every level but not node 130, which the map has to complete by itself when it
    // opens.
    for (const Row& row : kTable) {
        if (row.id != kCongratulationNodeId) persistence->AddCompletedLevel(row.id);
    }
    ASSERT_NE(OpenCampaign(), nullptr);
    EXPECT_NE(Find("node 130"), nullptr);
    EXPECT_NE(Find("TutorialPopup"), nullptr) << "the congratulation opens by itself";
    EXPECT_TRUE(persistence->IsAchievementUnlocked(0, nullptr));
    const auto& levels = persistence->CurrentProfile()->CompletedLevels();
    EXPECT_NE(std::find(levels.begin(), levels.end(), kCongratulationNodeId), levels.end());
    // Leaving and coming back: the node stays, the popup does not open again.
    ShownAs<CampaignMenu>()->BackToPreviousMenu();  // closes the popup
    Frames(2);
    // The first call only closed the popup and left the map showing; this one leaves for the main
    // menu.
    ShownAs<CampaignMenu>()->BackToPreviousMenu();
    Frames(2);
    ASSERT_NE(ShownAs<MainMenu>(), nullptr);
    // Uses the main menu that is already shown, because OpenCampaign() would register the campaign
    // menu and open the main menu again.
    ShownAs<MainMenu>()->ChangeMenu(MenuType::CampaignView);
    Frames(4);
    EXPECT_NE(Find("node 130"), nullptr);
    EXPECT_EQ(Find("TutorialPopup"), nullptr);
}

}  // namespace
}  // namespace Spatium
