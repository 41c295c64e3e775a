#pragma once
// Drives the menus like a player for the app's --autoplay: from the main view it opens practice
// (answering the welcome popup), opens the dart panel, plays it through the difficulty selection,
// leaves the game-over screen back to the practice view, looks at the dart game's best scores in
// the difficulty selection and goes back to the practice view. The game itself is played by the
// game's own bot. It lives across scene changes; screens it does not know (the first start's
// language, permissions and profile screens) go to a hook.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Spatium {

class Menu;

class PracticeAutoplay : public Engine::Component {
public:
    enum class Step { OpenPractice, StartGame, PlayGame, LookAtScores, BackToPractice, Finished };

    struct Settings {
        // Real seconds between two actions, so every screen is up (and can be seen) before it is used.
        float actionPause = 0.4f;
        // Called, once per action, for a shown menu that is none of the main view, the practice view
        // and the difficulty selection; returns whether it acted.
        std::function<bool(Menu& shown)> otherMenu;
        // Called once when the walk is done (the app quits here).
        std::function<void()> onFinished;
    };

    explicit PracticeAutoplay(Settings settings) : settings_(std::move(settings)) {}

    Step CurrentStep() const { return step_; }
    bool Finished() const { return step_ == Step::Finished; }
    // The score rows the difficulty selection showed on the way back ("name score"), header first.
    const std::vector<std::string>& ScoresSeen() const { return scoresSeen_; }

    void Awake() override;
    void Update() override;

private:
    void Act();
    void OnGameScene();
    static Menu* ShownMenu();

    Settings settings_;
    Step step_ = Step::OpenPractice;
    double nextAction_ = 0.0;
    std::vector<std::string> scoresSeen_;
};

// Creates the autoplay on an object kept across scenes; a second call returns the first one.
PracticeAutoplay* StartPracticeAutoplay(PracticeAutoplay::Settings settings);

}  // namespace Spatium
