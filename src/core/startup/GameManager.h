#pragma once
// The shared game manager: start-up decisions (frame rate, language on a first start, the first
// menu) and the hand-over of the run to play from the menus to the game scene. One instance, on
// the object that is kept across scenes; a later one removes itself at once.
#include <memory>

#include "core/startup/MenuType.h"
#include "engine/core/Component.h"

namespace Spatium {

class BaseRunData;
class StartupServices;

class GameManager : public Engine::Component {
public:
    static constexpr int kTargetFrameRate = 30;

    // `services` reads the saved settings and profiles; nullptr takes them from the persistence
    // manager, or starts as on a fresh install when there is none. It must outlive Start.
    explicit GameManager(StartupServices* services = nullptr) : services_(services) {}

    static GameManager* Instance();

    void SetStartupServices(StartupServices* services) { services_ = services; }

    // The run the next game scene plays; set by the menus, read by the game, kept while it runs.
    const std::shared_ptr<BaseRunData>& RunDataToLoad() const { return runDataToLoad_; }
    void SetRunDataToLoad(std::shared_ptr<BaseRunData> runData) { runDataToLoad_ = std::move(runData); }

    // The menu the main menu scene opens when it starts; the main menu resets it after use.
    MenuType MenuToOpenInMainMenu() const { return menuToOpenInMainMenu_; }
    void SetMenuToOpenInMainMenu(MenuType menu) { menuToOpenInMainMenu_ = menu; }

    // True while the player is led through creating the very first profile.
    bool FirstProfileCreation() const { return firstProfileCreation_; }
    void SetFirstProfileCreation(bool value) { firstProfileCreation_ = value; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    StartupServices* services_;
    std::shared_ptr<BaseRunData> runDataToLoad_;
    MenuType menuToOpenInMainMenu_ = MenuType::MainView;
    bool firstProfileCreation_ = false;
};

}  // namespace Spatium
