/*
 * Shows the campaign as a scrolling map of level buttons joined by lines, and opens a popup for
 * the one clicked. BuildMap turns the campaign descriptions into Node buttons, then links their
 * navigation, then draws the lines, so the two parent objects must be set before it runs. Nodes
 * and lines take their colours from the PersistenceManager and repaint when its completed levels
 * change. Showing the menu also starts a routine that, one frame later, scrolls to a node, selects
 * it and may open the congratulation popup.
 */
#include "campaign/CampaignMenu.h"

#include <algorithm>

#include "campaign/CampaignPopups.h"
#include "campaign/GameSceneToStart.h"
#include "core/persistence/Achievement.h"
#include "core/persistence/LevelStatus.h"
#include "core/persistence/PersistenceManager.h"
#include "core/rundata/BaseRunData.h"
#include "core/startup/GameManager.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "games/common/DrawMeshes.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

constexpr glm::vec2 kNodeSize{280.0f, CampaignLayout::NodeHeight};  // an axis name fits on one line
constexpr float kLineWidth = 4.0f;
// Nodes are placed by their centre, so one 280 wide stays inside the map while its x is within 310
// of the middle (450 - 140).
constexpr float kMapWidth = 900.0f;
// The look of a node by its status: completed green, open blue, locked grey.
constexpr glm::vec4 kCompletedColor{0.18f, 0.55f, 0.32f, 1.0f};
constexpr glm::vec4 kUnlockedColor{0.20f, 0.42f, 0.75f, 1.0f};
constexpr glm::vec4 kLockedColor{0.42f, 0.44f, 0.48f, 1.0f};
constexpr glm::vec4 kSpecialColor{0.55f, 0.36f, 0.70f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Holds the menu that was shown last: OnShown sets it, and a clicked node reaches its menu through
// it.
Engine::Handle<CampaignMenu>& CurrentHandle() {
    static Engine::Handle<CampaignMenu> current;
    return current;
}

// Distance from the map's top centre, y down.
glm::vec2 MapPoint(const CampaignNodeHelper& description) {
    // Only the sign of y changes: a local position of (100, -300) becomes (100, 300), 300 below
    // the map's top edge. Nodes and lines both use this point, so they meet.
    const glm::vec2 p = NodeLocalPosition(description);
    return {p.x, -p.y};
}

// A padlock drawn from two shapes: a ring for the shackle over a rounded body.
Engine::GameObject* CreateLock(Engine::Transform* parent) {
    // The name is a key: Node::UpdateAvailabilityDisplay finds this child by "Lock" to show or
    // hide it.
    Engine::GameObject* lock = Engine::Ui::CreateObject(parent, "Lock");
    Engine::RectOf(lock)->Place({1.0f, 0.0f}, {-8.0f, 8.0f}, {34.0f, 40.0f}, {1.0f, 0.0f});
    Engine::Image* shackle = Engine::Ui::CreatePanel(lock->transform(), "Shackle", {1.0f, 1.0f, 1.0f, 0.8f});
    shackle->circle = true;
    shackle->outlineWidth = 5.0f;
    shackle->raycastTarget = false;
    // The shackle covers the top 28 of the 40 units and the body the bottom 24, so they overlap by
    // 12 and no gap shows between them.
    Engine::RectOf(shackle->gameObject())->Place({0.5f, 0.0f}, {0.0f, 0.0f}, {24.0f, 28.0f}, {0.5f, 0.0f});
    Engine::Image* body = Engine::Ui::CreatePanel(lock->transform(), "Body", {1.0f, 1.0f, 1.0f, 0.8f});
    body->cornerRadius = 4.0f;
    body->raycastTarget = false;
    Engine::RectOf(body->gameObject())->Place({0.5f, 1.0f}, {0.0f, 0.0f}, {34.0f, 24.0f}, {0.5f, 1.0f});
    return lock;
}

}  // namespace

// --- Node

void Node::ConfigureNode(std::int32_t nodeId, std::vector<std::int32_t> prerequisiteIds,
                         std::shared_ptr<BaseRunData> record) {
    id = nodeId;
    gameObject()->SetName("node " + std::to_string(id));
    prerequisites = std::move(prerequisiteIds);
    runDataToLoad = std::move(record);
    if (runDataToLoad) {
        // MenuUpdate remembers a selected node only if it has this tag. Levels and the tutorial
        // get it, the congratulation node does not.
        gameObject()->SetTag(CampaignMenu::kInitiallySelectableTag);
        runDataToLoad->SetIsCampaignLevel(true);
        // The record itself is changed here: it is marked as a campaign level and given the
        // completion action for this node's id.
        runDataToLoad->SetOnCampaignLevelCompleted(LevelCompletionAction(id));
        if (label) label->text = runDataToLoad->GameModeName() + "\n" + runDataToLoad->AxisTypeDescription();
    } else if (id == kTutorialNodeId) {
        gameObject()->SetTag(CampaignMenu::kInitiallySelectableTag);
        if (label) label->text = "##campaignMenu_TutorialTitle";
    } else if (label) {
        label->text = "##campaignMenu_CongratsTitle";
    }
    // A level's label is already composed from its record, so only the two fixed titles go through
    // translation.
    if (label && !runDataToLoad) MenuWidgets::Translate(label.Get());
    // The callbacks below hold a handle and test it before use, because the button or the
    // PersistenceManager may call them after this node is gone.
    Engine::Handle<Node> self(this);
    if (button) {
        button->onClick.AddListener([self] {
            if (self) self->OnClicked();
        });
    }
    if (PersistenceManager* persistence = PersistenceManager::Instance()) {
        levelsChanged_ = persistence->OnCompletedLevelsUpdated.Subscribe([self] {
            if (self) self->UpdateAvailabilityDisplay();
        });
    }
    // The first display comes last, since it reads the id, prerequisites and record set above.
    // Later ones come from the subscription.
    UpdateAvailabilityDisplay();
}

void Node::OnDestroy() { levelsChanged_.Reset(); }

// Without a PersistenceManager every node counts as locked, so a level shows its padlock and opens
// no preview.
LevelStatus Node::GetAvailability() const {
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (!persistence) return LevelStatus::locked;
    return NodeStatus(*persistence, id, prerequisites);
}

// True only if the node has a record and the current world has the scene that record starts. It
// affects the colour alone: OpenPreviewMenu tests the lock, not this.
bool Node::GameAvailable() const {
    Engine::World* world = Engine::World::Current();
    return runDataToLoad && world && world->HasScene(GameSceneToStart(*runDataToLoad));
}

void Node::UpdateAvailabilityDisplay() {
    const LevelStatus status = GetAvailability();
    shownCompleted_ = status == LevelStatus::completed;
    glm::vec4 color = status == LevelStatus::completed ? kCompletedColor
                      : status == LevelStatus::unlocked ? kUnlockedColor
                                                         : kLockedColor;
    // Only the tutorial changes here, and only while it is open but not yet completed. Once
    // completed it is green like a level, and the congratulation node keeps its status colour.
    if (!runDataToLoad && status != LevelStatus::locked) color = id == kTutorialNodeId && status == LevelStatus::unlocked
                                                                     ? kSpecialColor
                                                                     : color;
    // A level whose scene is not there is greyed but keeps a fifth of its status colour: open blue
    // (0.20, 0.42, 0.75) becomes about (0.38, 0.44, 0.53).
    if (runDataToLoad && status != LevelStatus::locked && !GameAvailable()) color = kLockedColor * 0.8f + 0.2f * color;
    if (background) background->color = glm::vec4(glm::vec3(color), 1.0f);
    if (lockIconLayer) lockIconLayer->gameObject()->SetActive(false);
    Engine::Transform* lock = transform()->Find("Lock");
    if (lock) lock->gameObject()->SetActive(status == LevelStatus::locked);
}

// The node is scrolled into view even when it is locked, because the lock is tested only when the
// preview is about to open.
void Node::OnClicked() {
    if (CampaignMenu* menu = CampaignMenu::Current()) menu->GetIntoFocus(*this);
    if (runDataToLoad) {
        OpenPreviewMenu();
    } else if (id == kTutorialNodeId) {
        OpenTutorial();
    } else {
        OpenCongrats();
    }
}

void Node::OpenPreviewMenu() {
    if (CampaignPopup::Open() || GetAvailability() == LevelStatus::locked) return;
    // The GameManager gets the record before the popup is made, so the level to load is already
    // chosen while the popup is up.
    if (GameManager* manager = GameManager::Instance()) manager->SetRunDataToLoad(runDataToLoad);
    CreatePreviewPopup(*this);
}

void Node::OpenTutorial() {
    if (CampaignPopup::Open()) return;
    CreateTutorialPopup(*this, "campaignMenu_TutorialTitle", "campaignMenu_TutorialText");
}

// Reached by a click and also from OpenRoutine after the last level. If another popup is open, the
// call does nothing.
void Node::OpenCongrats() {
    if (CampaignPopup::Open()) return;
    CreateTutorialPopup(*this, "campaignMenu_CongratsTitle", "campaignMenu_CongratsText");
}

// --- CampaignMenu

CampaignMenu* CampaignMenu::Current() { return CurrentHandle().Get(); }

// Searches the live children of nodesParent, so it returns null before the map is built as well as
// for an unknown id.
Node* CampaignMenu::FindNodeById(std::int32_t id) const {
    if (!nodesParent) return nullptr;
    for (Engine::Transform* child : nodesParent->transform()->children()) {
        Node* node = child->gameObject()->GetComponent<Node>();
        if (node && node->id == id) return node;
    }
    return nullptr;
}

void CampaignMenu::BuildMap() {
    PersistenceManager* persistence = PersistenceManager::Instance();
#ifdef SPATIUM_DEV_BUILD
    // A development switch: never writes into a player's profile in a release build.
    if (debug && persistence) {
        for (std::int32_t id = 0; id <= kLastLevelId; ++id) persistence->AddCompletedLevel(id);
    }
#endif
    // Listeners added before the build are dropped here, so anyone who wants this event must
    // subscribe after BuildMap.
    OnBackToPreviousMenu = {};
    descriptions_ = MakeCampaignNodes();
    Engine::Transform* nodes = nodesParent->transform();
    for (CampaignNodeHelper& description : descriptions_) {
        Engine::Button* button = Engine::Ui::CreateButton(nodes, "node", "");
        Engine::GameObject* object = button->gameObject();
        Engine::RectOf(object)->Place({0.5f, 0.0f}, MapPoint(description), kNodeSize, {0.5f, 0.5f});
        Engine::Ui::ApplyStyleTints(button);
        Node* node = object->AddComponent<Node>();
        node->button = button;
        node->background = object->GetComponent<Engine::Image>();
        node->label = object->GetComponentInChildren<Engine::Text>();
        if (node->label) {
            node->label->fontSize = 26.0f;
            node->label->alignment = Engine::TextAnchor::MiddleCenter;
            node->label->color = Engine::Ui::DefaultStyle().lightText;
        }
        // The padlock must exist before ConfigureNode, whose first display looks it up. Made
        // later, it would stay visible on an open node until the next update.
        CreateLock(object->transform());
        // The last layers lie at the end of the list: scrolling there beats snapping.
        node->ShouldScrollInsteadOfSnapping = description.Layer >= CampaignLayout::LayerCount - 2;
        node->ConfigureNode(description.Id, description.Prerequisites, description.RunDataToLoad);
        // Keeps the made object for the passes below. Navigation needs a pass of its own because a
        // neighbour may come later in the list than the node that refers to it.
        description.Node = object;
    }
    // Keyboard and controller neighbours: explicit, the last layer leading down to the back button.
    for (const CampaignNodeHelper& description : descriptions_) {
        Engine::Button* button = description.Node->GetComponent<Engine::Button>();
        auto neighbour = [&](std::int32_t id) -> Engine::Selectable* {
            // An id that is not in the list gives null, which leaves that direction without a
            // target.
            const CampaignNodeHelper* other = FindNode(descriptions_, id);
            return other && other->Node ? other->Node->GetComponent<Engine::Button>() : nullptr;
        };
        button->navigation.mode = Engine::NavigationMode::Explicit;
        button->navigation.selectOnLeft = neighbour(description.LeftNode);
        button->navigation.selectOnRight = neighbour(description.RightNode);
        if (description.Layer > 0) button->navigation.selectOnUp = neighbour(description.UpNode);
        if (description.Layer < CampaignLayout::LayerCount - 1) {
            button->navigation.selectOnDown = neighbour(description.DownNode);
        } else {
            button->navigation.selectOnDown = backButton.Get();
        }
    }
    if (backButton) {
        backButton->navigation.mode = Engine::NavigationMode::Explicit;
        // Up from the back button leads to the last level, not to the congratulation node, which
        // can be inactive.
        if (const CampaignNodeHelper* last = FindNode(descriptions_, kLastLevelId)) {
            backButton->navigation.selectOnUp = last->Node->GetComponent<Engine::Button>();
        }
    }
    // Lines from each prerequisite to its level.
    for (const CampaignNodeHelper& description : descriptions_) {
        for (std::int32_t from : description.Prerequisites) {
            const CampaignNodeHelper* start = FindNode(descriptions_, from);
            // A prerequisite that has no node on the map gets no line.
            if (!start) continue;
            const glm::vec2 a = MapPoint(*start), b = MapPoint(description);
            // The line's name carries data: RefreshLines reads the starting id from the part
            // before the dash, so "3-7" must keep that form.
            Engine::GameObject* line =
                DrawMeshes::DrawUILine(std::to_string(from) + "-" + std::to_string(description.Id),
                                       {a.x, a.y, 0.0f}, {b.x, b.y, 0.0f}, kLineWidth, linesParent->transform(), nullptr, 0);
            // Lines cross the map, and must not catch the pointer in place of what lies beneath
            // them.
            line->GetComponent<Engine::Image>()->raycastTarget = false;
            if (from == kTutorialNodeId) tutorialLines.emplace_back(line);
        }
    }
    RefreshLines();
    if (persistence) {
        Engine::Handle<CampaignMenu> self(this);
        levelsChanged_ = persistence->OnCompletedLevelsUpdated.Subscribe([self] {
            if (self) self->RefreshLines();
        });
    }
    if (Node* congratulation = FindNodeById(kCongratulationNodeId)) {
        // Decided once per build: the node appears only if the last level is already completed.
        // The subscription above repaints lines and does not change this.
        const bool done =
            persistence && NodeStatus(*persistence, *FindNode(descriptions_, kLastLevelId)) == LevelStatus::completed;
        congratulation->gameObject()->SetActive(done);
    }
}

void CampaignMenu::RefreshLines() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (!linesParent || !persistence) return;
    for (Engine::Transform* child : linesParent->transform()->children()) {
        const std::string& name = child->gameObject()->name();
        // "12-15" gives 12. Every child of linesParent needs such a name, since std::stoi throws
        // on text that does not start with a number.
        const std::int32_t from = std::stoi(name.substr(0, name.find('-')));
        const CampaignNodeHelper* start = FindNode(descriptions_, from);
        // The colour depends on the level where the line starts, so a white line means its
        // prerequisite is met, whether or not the level it leads to is done.
        const bool completed = start && NodeStatus(*persistence, *start) == LevelStatus::completed;
        child->gameObject()->GetComponent<Engine::Image>()->color = completed ? kWhite : glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    }
}

// Repaints just the lines kept in tutorialLines, and only towards white: while the tutorial is not
// completed it leaves them as they are.
void CampaignMenu::FixLineColorsAfterTutorial() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (!persistence || persistence->CheckLevelStatus(kTutorialNodeId, {}) != LevelStatus::completed) return;
    for (auto& line : tutorialLines) {
        if (line) line->GetComponent<Engine::Image>()->color = kWhite;
    }
}

void CampaignMenu::GetIntoFocus(Node& node) {
    if (!scrollbar || !scrollbar->content || !scrollbar->viewport) return;
    // The sizes read below are only right after a layout pass, and a map that was just built may
    // not have had one.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollbar->content.Get());
    if (node.ShouldScrollInsteadOfSnapping) {
        scrollbar->SetVerticalNormalizedPosition(0.0f);
        return;
    }
    const float range = scrollbar->content->size().y - scrollbar->viewport->size().y;
    // When the content fits in the view there is nothing to scroll, and the division below would
    // be by zero or a negative range.
    if (range <= 0.0f) return;
    // The node in the middle of the view, with the levels above and below it in sight.
    const float top = Engine::RectOf(node.gameObject())->anchoredPosition.y - scrollbar->viewport->size().y * 0.5f;
    // Position 1 is the top and 0 the bottom. With content 2000 high and a view of 720 the range
    // is 1280: a node at y 1000 has its view start at 640, giving 0.5. A node at y 200 would give
    // 1.125 and is held at 1.
    scrollbar->SetVerticalNormalizedPosition(std::clamp(1.0f - top / range, 0.0f, 1.0f));
}

void CampaignMenu::BackToPreviousMenu() {
    if (IsDialogRunning()) return;
    // A back while a popup is up closes the popup only, so a controller player stays on the map.
    if (CampaignPopup* popup = CampaignPopup::Open()) {
        popup->ClosePopup();
        return;
    }
    OnBackToPreviousMenu.Raise();
    // Forgets the remembered node, so that the next OpenRoutine falls back to the tutorial node.
    onEnableCurrentlySelectedObject = -1;
    Menu::BackToPreviousMenu();
}

void CampaignMenu::OnShown() {
    CurrentHandle() = this;
    // While Build is still adding the component, nodesParent is null and the map is left for Build
    // to make. The flag keeps later showings from adding a second set of nodes and lines.
    if (!built_ && nodesParent) {
        built_ = true;
        BuildMap();
    }
    StartRoutine(OpenRoutine());
}

void CampaignMenu::MenuUpdate() {
    Engine::EventSystem* events = Engine::EventSystem::current();
    Engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // Moving to the back button or into a popup does not overwrite the remembered node, as only
    // tagged direct children of nodesParent count. What is stored is the child index, not the
    // node's id.
    if (selected && selected->CompareTag(kInitiallySelectableTag) && selected->transform()->parent() == nodesParent->transform()) {
        onEnableCurrentlySelectedObject = static_cast<std::int32_t>(selected->transform()->GetSiblingIndex());
    }
}

Engine::Routine CampaignMenu::OpenRoutine() {
    // Build adds this component before it sets the fields, so the routine may start with
    // nodesParent still null. One frame later Build has finished.
    co_await Engine::NextFrame{};
    Engine::Transform* nodes = nodesParent->transform();
    const std::int32_t remembered = onEnableCurrentlySelectedObject;
    Node* focus = nullptr;
    // The sign is tested first because -1 means nothing is remembered, and cast to an unsigned
    // type it would become a huge index.
    if (remembered >= 0 && static_cast<std::size_t>(remembered) < nodes->childCount()) {
        focus = nodes->GetChild(static_cast<std::size_t>(remembered))->gameObject()->GetComponent<Node>();
    }
    if (!focus) focus = FindNodeById(kTutorialNodeId);
    if (focus) {
        GetIntoFocus(*focus);
        if (Engine::EventSystem* events = Engine::EventSystem::current()) events->SetSelectedGameObject(focus->gameObject());
    }
    // The first build after the last level: the achievement, the congratulation node, its popup.
    PersistenceManager* persistence = PersistenceManager::Instance();
    Node* congratulation = FindNodeById(kCongratulationNodeId);
    // The active congratulation node stands for a completed last level. Achievement 0 marks the
    // celebration as already held, so later visits end here.
    if (!persistence || !persistence->CurrentProfile() || !congratulation || !congratulation->gameObject()->activeSelf() ||
        persistence->IsAchievementUnlocked(0, nullptr)) {
        co_return;
    }
    persistence->CheckAchievementsForGame(AchievementType::CompletedCampaign, 0.0f);
    // Without achievement 0 in the list the popup would open on every visit.
    persistence->AddUnlockedAchievement(0);
    persistence->AddCompletedLevel(kCongratulationNodeId);
    co_await Engine::NextFrame{};
    if (congratulation) congratulation->OpenCongrats();
}

Engine::GameObject* CampaignMenu::Build(Engine::Transform* parent) {
    Engine::Image* frame = MenuWidgets::CreateMenuPanel(parent, "CampaignView", 1100.0f, 1000.0f);
    Engine::GameObject* view = frame->gameObject();
    Engine::Text* title = MenuWidgets::CreateLabel(view->transform(), "Title", "campaignMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {1000.0f, 80.0f};

    Engine::ScrollRect* scroll = Engine::Ui::CreateScrollView(view->transform(), "CampaignMap");
    Engine::RectOf(scroll->gameObject())->sizeDelta = {1000.0f, 720.0f};
    Engine::GameObject* map = Engine::Ui::CreateObject(scroll->content->transform(), "Map");
    auto* element = map->AddComponent<Engine::LayoutElement>();
    // The map states its size to the layout, so that the scroll content can grow to the full
    // campaign height, from which GetIntoFocus works out its range.
    element->preferredHeight = CampaignContentHeight();
    element->preferredWidth = kMapWidth;
    Engine::RectOf(map)->sizeDelta = {kMapWidth, CampaignContentHeight()};
    // Lines first, so the nodes are drawn over their ends; both hang from the map's top centre.
    Engine::GameObject* lines = Engine::Ui::CreateObject(map->transform(), "Lines");
    // A point of no size at the top centre, so line ends can use MapPoint directly. The nodes'
    // parent fills the map instead, and each node anchors itself to the same top centre.
    Engine::RectOf(lines)->Place({0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Engine::GameObject* nodes = Engine::Ui::CreateObject(map->transform(), "Nodes");
    Engine::RectOf(nodes)->Stretch();

    // The menu component does not exist yet when the listener is added, so the view is captured
    // and the menu looked up at the click.
    const Engine::Handle<Engine::GameObject> handle(view);
    Engine::Button* back = MenuWidgets::CreateMenuButton(view->transform(), "BackButton", "standard_Back", 420.0f);
    back->onClick.AddListener([handle] {
        if (!handle) return;
        if (auto* menu = handle->GetComponent<CampaignMenu>()) menu->BackToPreviousMenu();
    });
    view->AddComponent<TransitionManager>();
    CampaignMenu* menu = view->AddComponent<CampaignMenu>();
    menu->nodesParent = nodes;
    menu->linesParent = lines;
    menu->scrollbar = scroll;
    menu->backButton = back;
    // The fields are set only now, after the menu was shown.
    menu->built_ = true;
    menu->BuildMap();
    return view;
}

void RegisterCampaignMenu() {
    // The test lets this function be called more than once without registering the template again.
    // The view mapping below is set on each call.
    if (!Engine::Templates::Has(CampaignMenu::kTemplate)) Engine::Templates::Register(CampaignMenu::kTemplate, CampaignMenu::Build);
    MainMenuManager::RegisterViewTemplate(MenuType::CampaignView, CampaignMenu::kTemplate);
}

}  // namespace Spatium
