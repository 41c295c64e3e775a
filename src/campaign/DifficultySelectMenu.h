#pragma once
// The difficulty selection: one drop-down list per practice option of the run record to play
// (lists without a choice are left out), the best score of every profile for the chosen axis
// set, and the start of the game scene with the chosen values.
#include <vector>

#include "campaign/PracticeOptions.h"
#include "engine/core/Handle.h"
#include "ui/menus/Menu.h"

namespace Engine {
class Button;
class Dropdown;
class GameObject;
}  // namespace Engine

namespace Spatium {

class TransitionManager;

class DifficultySelectMenu : public Menu {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Menus/DifficultySelectView";
    static constexpr const char* kOptionRowTemplate = "Prefabs/UI/DifficultyOption";
    static constexpr const char* kPropertyTag = "Property";

    Engine::Handle<Engine::Button> startButton;
    Engine::Handle<Engine::GameObject> showHighscoreContent;
    Engine::Handle<Engine::GameObject> settingsParent;
    Engine::Handle<TransitionManager> transManager;
    // Says that there are no scores yet where the table would be.
    Engine::Handle<Engine::GameObject> noScoresText;

    void StartGame();
    // Shows the score table of entry k of the axis list; the record keeps its axis set.
    void ChangeAxisType(int difficultySelected);
    void InitializeDropdowns();
    void ResetDifficultyMenu();
    void LoadPropertySettings();
    void UpdateHighscore();

    // The lists shown, in option order, and the score rows made (header first).
    const std::vector<Engine::Handle<Engine::Dropdown>>& Dropdowns() const { return dropdowns_; }
    const std::vector<Engine::Handle<Engine::GameObject>>& StatButtons() const { return statButtons_; }

    static Engine::GameObject* Build(Engine::Transform* parent);
    static Engine::GameObject* BuildOptionRow(Engine::Transform* parent);

protected:
    void OnShown() override;

private:
    struct Row {
        Engine::Handle<Engine::GameObject> object;
        Engine::Handle<Engine::Dropdown> dropdown;
        OptionRow option;
    };

    std::vector<Row> rows_;
    std::vector<Engine::Handle<Engine::Dropdown>> dropdowns_;
    std::vector<Engine::Handle<Engine::GameObject>> statButtons_;
};

}  // namespace Spatium
