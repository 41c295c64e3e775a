#pragma once
// The practice view: one panel per playable game. A panel's play button makes a fresh adaptive
// run record of its game and opens the difficulty selection; its cheat-sheet button (when the
// cheat sheets are registered) opens them without a start button. The first visit of a profile shows a
// welcome popup once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "ui/menus/Menu.h"

namespace Engine {
class GameObject;
}

namespace Spatium {

class BaseRunData;
class GameManager;
class PersistenceManager;
class ShowGameOptionsMenu;

// Marks the practice view as visited in the current profile and saves it. The marker is a
// negative entry of the completed levels, which no campaign level uses.
inline constexpr std::int32_t kPracticeVisitedMarker = -100;
void RecordPracticeFirstVisit(PersistenceManager& persistence);

class PracticeMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/PracticeView";
    static constexpr const char* kInitiallySelectableTag = "InitiallySelectable";

    // Child index of the last selected panel under nodesParent, -1 for none.
    static inline std::int32_t onEnableCurrentlySelectedObject = -1;

    Engine::Handle<Engine::GameObject> nodesParent;

    void PlayPinataGame();
    void PlayShellGame();
    void Play2DMode02();
    void PlaySubmarineGame();
    // The submarine's hand-made courses: the level list, then the difficulty selection.
    void ChooseSubmarineLevel();
    void PlayUfoGame();
    void ShowPinataCheatSheets();
    void ShowShellCheatSheets();
    void ShowDartCheatSheets();
    void ShowSubmarineCheatSheets();
    void ShowUfoCheatSheets();
    void BackToPreviousMenu() override;

    // The panel of the dart game, or nullptr.
    ShowGameOptionsMenu* DartPanel() const;
    // A game's panel by its object's name ("DartPanel", "PinataPanel", "ShellPanel", "SubmarinePanel", "UfoPanel"), or none.
    ShowGameOptionsMenu* Panel(const std::string& name) const;

    static Engine::GameObject* Build(Engine::Transform* parent);

protected:
    void OnShown() override;
    void MenuUpdate() override;

private:
    void Play(std::shared_ptr<BaseRunData> record);
    void ShowCheatSheets(std::shared_ptr<BaseRunData> record);
    Engine::Routine OpenRoutine();

    Engine::Handle<GameManager> gameManager_;
};

}  // namespace Spatium
