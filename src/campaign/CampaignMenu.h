#pragma once
// The campaign view: the fixed map of levels in a vertically scrolling view. A level node opens
// its preview popup (goal, start, how to play); the tutorial node explains the campaign; the
// congratulation node appears once the last level is completed and opens by itself once. Lines
// join each level to its prerequisites and turn white once the prerequisite is completed. A level
// whose game is not installed in this build shows as not yet available.
#include <cstdint>
#include <memory>
#include <vector>

#include "campaign/CampaignNodes.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "ui/menus/Menu.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Spatium {

class BaseRunData;
class PersistenceManager;
enum class LevelStatus : std::int32_t;

class Node : public Engine::Component {
public:
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Image> background;
    Engine::Handle<Engine::Text> label;
    Engine::Handle<Engine::Text> lockIconLayer;
    std::int32_t id = kNoNode;
    std::vector<std::int32_t> prerequisites;
    std::shared_ptr<BaseRunData> runDataToLoad;
    bool ShouldScrollInsteadOfSnapping = false;
    // Raised when this node's popup closes.
    Engine::Event<> OnClosePopup;

    void ConfigureNode(std::int32_t nodeId, std::vector<std::int32_t> prerequisiteIds,
                       std::shared_ptr<BaseRunData> record);
    void UpdateAvailabilityDisplay();
    LevelStatus GetAvailability() const;
    // Whether the node is drawn as completed (what the player sees).
    bool ShowsCompleted() const { return shownCompleted_; }
    // Whether the level's game can be started in this build.
    bool GameAvailable() const;
    void OpenTutorial();
    void OpenCongrats();
    void OpenPreviewMenu();
    // The click: focus, then the popup of the node's kind.
    void OnClicked();

    void OnDestroy() override;

private:
    Engine::Subscription levelsChanged_;
    bool shownCompleted_ = false;
};

class CampaignMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/CampaignView";
    static constexpr const char* kInitiallySelectableTag = "InitiallySelectable";
    static constexpr float HeightOfNodes = CampaignLayout::NodeHeight;

    // Child index (under nodesParent) of the node to select when the view opens again; -1: none.
    static inline std::int32_t onEnableCurrentlySelectedObject = -1;
    // Raised when the player leaves the view; open popups close on it.
    static inline Engine::Event<> OnBackToPreviousMenu;
    // Development builds only: marks levels 0 to 120 completed when the view is built.
    bool debug = false;

    Engine::Handle<Engine::GameObject> nodesParent;
    Engine::Handle<Engine::GameObject> linesParent;
    Engine::Handle<Engine::ScrollRect> scrollbar;
    Engine::Handle<Engine::Button> backButton;
    std::vector<Engine::Handle<Engine::GameObject>> tutorialLines;

    void BackToPreviousMenu() override;
    void FixLineColorsAfterTutorial();
    // Recolours every line by the status of its prerequisite.
    void RefreshLines();
    // Scrolls so that a node shows (its centre line at the top, or the end for the last layers).
    void GetIntoFocus(Node& node);
    Node* FindNodeById(std::int32_t id) const;
    const std::vector<CampaignNodeHelper>& Descriptions() const { return descriptions_; }

    static CampaignMenu* Current();
    static Engine::GameObject* Build(Engine::Transform* parent);

protected:
    void OnShown() override;
    void MenuUpdate() override;

private:
    void BuildMap();
    Engine::Routine OpenRoutine();

    std::vector<CampaignNodeHelper> descriptions_;
    Engine::Subscription levelsChanged_;
    bool built_ = false;
};

// Registers the campaign view for MenuType::CampaignView.
void RegisterCampaignMenu();

}  // namespace Spatium
