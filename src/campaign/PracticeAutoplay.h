#pragma once
// Drives the menus like a player for the app's --autoplay: from the main view it opens practice
// (answering the welcome popup), opens the dart panel, plays it through the difficulty selection,
// leaves the game-over screen, looks at the dart game's best scores in the difficulty selection,
// goes back to the practice view and plays again until it has played its games; then it is
// done. The game itself is played by the game's own bot. It lives across scene changes; screens
// it does not know (the first start's language, permissions and profile screens) go to a hook.
//
// It acts only through the bot input driver (keys, mouse, touches or the virtual controller) and
// decides from what the screen shows: which panel is up, the widgets' names, texts and places.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"

namespace Spatium {

class BotInput;
class Menu;

// What the bot does next on a screen: activate a widget, or type text into a field.
struct BotAction {
    Engine::Handle<Engine::GameObject> press;
    Engine::Handle<Engine::InputField> field;
    std::string text;
    // Runs once the action was carried out.
    std::function<void()> onDone;

    static BotAction Press(Engine::GameObject* widget, std::function<void()> done = {});
    static BotAction Type(Engine::InputField* field, std::string text);
};

class PracticeAutoplay : public Engine::Component {
public:
    enum class Step { OpenPractice, StartGame, PlayGame, LookAtScores, BackToPractice, Finished };

    struct Settings {
        // Real seconds between two decisions, so every screen is up (and can be seen) before it is used.
        float actionPause = 0.4f;
        // Games to play before the walk is done.
        int games = 2;
        // The practice panel of the game to play.
        std::string gamePanel = "DartPanel";
        // Called, once per decision, for a shown menu that is none of the main view, the practice
        // view and the difficulty selection; returns what to do there, or none.
        std::function<std::optional<BotAction>(Menu& shown)> otherMenu;
        // Called once when the walk is done (the app quits here).
        std::function<void()> onFinished;
        // Hears each screen as it is reached ("MainView", "game over", ...).
        std::function<void(const std::string& screen)> onScreen;
    };

    explicit PracticeAutoplay(Settings settings) : settings_(std::move(settings)) {}

    Step CurrentStep() const { return step_; }
    bool Finished() const { return step_ == Step::Finished; }
    int GamesPlayed() const { return gamesPlayed_; }
    // The score rows the difficulty selection showed after the last game ("name score"), header first.
    const std::vector<std::string>& ScoresSeen() const { return scoresSeen_; }
    // The screens reached, in order, each once per arrival.
    const std::vector<std::string>& ScreensSeen() const { return screensSeen_; }

    void Awake() override;
    void Update() override;

private:
    std::optional<BotAction> Decide();
    std::optional<BotAction> OnGameScene();
    void Reached(const std::string& screen);
    static Menu* ShownMenu();

    Settings settings_;
    Step step_ = Step::OpenPractice;
    int gamesPlayed_ = 0;
    double nextAction_ = 0.0;
    std::optional<BotAction> pending_;
    std::vector<std::string> scoresSeen_;
    std::vector<std::string> screensSeen_;
};

// Creates the autoplay on an object kept across scenes; a second call returns the first one.
// The bot input driver must have been started.
PracticeAutoplay* StartPracticeAutoplay(PracticeAutoplay::Settings settings);

}  // namespace Spatium
