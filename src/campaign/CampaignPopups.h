#pragma once
// The popups of the campaign map: a level's preview (its game, axes and goal, with start and how
// to play) and the tutorial and congratulation popups. Each sits above the map, takes the
// selection, and closes on its back button, a click or wheel turn outside it, or when the player
// leaves the map.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

namespace Spatium {

class Node;

class CampaignPopup : public Engine::Component {
public:
    Engine::Handle<Engine::Button> firstSelectedButton;
    Engine::Handle<Engine::GameObject> window;
    Engine::Handle<Node> associatedNode;
    Engine::Event<> OnClosePopup;

    virtual void ClosePopup();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The popup open on the map, or nullptr.
    static CampaignPopup* Open();

private:
    Engine::Subscription onBack_;
    bool closed_ = false;
    std::uint64_t openedFrame_ = 0;
};

class CampaignPreviewPopup : public CampaignPopup {
public:
    void StartGame();
    void ShowCheatSheets(bool showStartButton);
};

class TutorialPopup : public CampaignPopup {
public:
    // Closing the tutorial popup completes the tutorial node.
    void ClosePopup() override;
};

// The popups, built under the main menu's manager so they are drawn above the map.
CampaignPreviewPopup* CreatePreviewPopup(Node& node);
TutorialPopup* CreateTutorialPopup(Node& node, const char* titleKey, const char* textKey);

}  // namespace Spatium
