/*
 * Runs a small state machine over the menus and the game scene. Update either carries on with the
 * pending action through the bot input or, once the pause is over, asks OnGameScene or Decide for
 * a new one. The step says what the walk is after, while the shown screen decides which widget
 * leads there. Steps that depend on a press change in the action's onDone, so a failed press
 * leaves the step as it was and the same decision is made again.
 */
#include "campaign/PracticeAutoplay.h"

#include "campaign/DifficultySelectMenu.h"
#include "campaign/PracticeMenu.h"
#include "campaign/ShowGameOptionsMenu.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "games/common/BotInput.h"
#include "ui/menus/ConfirmationDialog.h"
#include "ui/menus/IngameMenuManager.h"
#include "ui/menus/MainMenu.h"

namespace Spatium {
namespace {

// Held as a handle, so that once the autoplay object is gone the handle tests empty and
// StartPracticeAutoplay can make a new one.
Engine::Handle<PracticeAutoplay>& InstanceHandle() {
    static Engine::Handle<PracticeAutoplay> instance;
    return instance;
}

// A shown widget by object name under a root.
Engine::GameObject* Named(Engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (Engine::Selectable* widget : root->GetComponentsInChildren<Engine::Selectable>()) {
        if (widget->gameObject()->name() == name && !widget->gameObject()->IsDestroyRequested()) return widget->gameObject();
    }
    return nullptr;
}

Engine::GameObject* Shown(Engine::GameObject* object) {
    return object && object->activeInHierarchy() && !object->IsDestroyRequested() ? object : nullptr;
}

}  // namespace

// A null widget is allowed: it gives an action without a target, which Update discards.
BotAction BotAction::Press(Engine::GameObject* widget, std::function<void()> done) {
    BotAction action;
    action.press = widget;
    action.onDone = std::move(done);
    return action;
}

BotAction BotAction::Type(Engine::InputField* field, std::string text) {
    BotAction action;
    action.field = field;
    action.text = std::move(text);
    return action;
}

PracticeAutoplay* StartPracticeAutoplay(PracticeAutoplay::Settings settings) {
    // The settings of a later call are ignored while the first autoplay exists.
    if (InstanceHandle()) return InstanceHandle().Get();
    Engine::GameObject* object = Engine::GameObject::Create("PracticeAutoplay");
    Engine::World::Current()->DontDestroyOnLoad(object);
    PracticeAutoplay* autoplay = object->AddComponent<PracticeAutoplay>(std::move(settings));
    InstanceHandle() = autoplay;
    return autoplay;
}

// Unscaled time keeps the pauses in real seconds, even if the game's time is slowed or stopped.
void PracticeAutoplay::Awake() { nextAction_ = Engine::Time::unscaledTime() + settings_.actionPause; }

Menu* PracticeAutoplay::ShownMenu() {
    Menu* shown = nullptr;
    for (Menu* menu : Engine::World::Current()->FindObjectsOfType<Menu>()) {
        // A menu being replaced can still be found while its destruction is pending, so it is
        // skipped. If several remain, the last one found is taken.
        if (!menu->IsDestroyRequested() && !menu->gameObject()->IsDestroyRequested()) shown = menu;
    }
    return shown;
}

void PracticeAutoplay::Reached(const std::string& screen) {
    // Decisions repeat on the same screen, so only a change from the last entry is recorded. A
    // screen reached again after another one gets a new entry.
    if (!screensSeen_.empty() && screensSeen_.back() == screen) return;
    screensSeen_.push_back(screen);
    Engine::Log::Info("autoplay: screen " + screen);
    if (settings_.onScreen) settings_.onScreen(screen);
}

void PracticeAutoplay::Update() {
    BotInput* input = BotInput::Get();
    if (Finished() || !input || TransitionManager::currentlyLoadingScene()) return;
    if (pending_) {
        // The gestures of one action follow each other frame by frame.
        BotInput::Progress progress = BotInput::Progress::Failed;
        if (Engine::GameObject* widget = Shown(pending_->press.Get())) {
            progress = input->Activate(widget);
        } else if (Engine::InputField* field = pending_->field.Get()) {
            progress = input->TypeInto(field, pending_->text);
        }
        // The action stays pending, and the next frame continues it with the same target.
        if (progress == BotInput::Progress::Working) return;
        // Runs before the reset below, because the callback is stored inside the pending action.
        if (progress == BotInput::Progress::Done && pending_->onDone) pending_->onDone();
        if (progress == BotInput::Progress::Failed) input->ForgetRequest();
        pending_.reset();
        nextAction_ = Engine::Time::unscaledTime() + settings_.actionPause;
        return;
    }
    if (input->Busy() || Engine::Time::unscaledTime() < nextAction_) return;
    nextAction_ = Engine::Time::unscaledTime() + settings_.actionPause;
    pending_ = IngameMenuManager::Instance() ? OnGameScene() : Decide();
    if (pending_ && !pending_->press && !pending_->field) pending_.reset();
}

std::optional<BotAction> PracticeAutoplay::OnGameScene() {
    IngameMenuManager* ingame = IngameMenuManager::Instance();
    // After the way back was pressed the step is already LookAtScores while this scene may still
    // be up. Returning here keeps the game from being counted twice.
    if (step_ != Step::PlayGame) return std::nullopt;
    if (!ingame->GameOver()) {
        Reached("game");
        return std::nullopt;
    }
    Reached("game over");
    // As the player does: the game-over screen's way back to the menus.
    Engine::Button* back = ingame->backToMainMenuGameOverButton.Get();
    return BotAction::Press(back ? back->gameObject() : nullptr, [this] {
        ++gamesPlayed_;
        step_ = Step::LookAtScores;
    });
}

std::optional<BotAction> PracticeAutoplay::Decide() {
    // Checked before the menus, since the dialog has to be answered before the view behind it is
    // used.
    if (auto* dialog = Engine::World::Current()->FindObjectOfType<ConfirmationDialog>()) {
        // The welcome of the first visit: its only button.
        Reached("popup");
        const auto buttons = dialog->gameObject()->GetComponentsInChildren<Engine::Button>();
        if (buttons.empty()) return std::nullopt;
        return BotAction::Press(buttons.front()->gameObject());
    }
    Menu* shown = ShownMenu();
    if (!shown) return std::nullopt;
    Reached(shown->gameObject()->name());

    if (auto* practice = dynamic_cast<PracticeMenu*>(shown)) {
        if (practice->IsDialogRunning()) return std::nullopt;  // its popup is on its way
        if (step_ == Step::BackToPractice) {
            // With two games to play, the first return finds 1 played and goes back to StartGame,
            // and the second finds 2 and finishes.
            if (gamesPlayed_ >= settings_.games) {
                Engine::Log::Info("autoplay: back in the practice view, done");
                step_ = Step::Finished;
                Reached("done");
                if (settings_.onFinished) settings_.onFinished();
                return std::nullopt;
            }
            step_ = Step::StartGame;
        }
        if (step_ == Step::OpenPractice) step_ = Step::StartGame;
        ShowGameOptionsMenu* dart = practice->Panel(settings_.gamePanel);
        if (!dart) return std::nullopt;
        // A closed panel is pressed first to open it, and a later decision presses its start
        // button.
        if (!dart->IsOpen()) return BotAction::Press(dart->PanelButton() ? dart->PanelButton()->gameObject() : nullptr);
        // Also taken in the LookAtScores step: the start button leads to the difficulty selection,
        // where that step reads the rows instead of starting a game.
        return BotAction::Press(dart->startButton ? dart->startButton->gameObject() : nullptr);
    }

    if (auto* difficulty = dynamic_cast<DifficultySelectMenu*>(shown)) {
        if (step_ == Step::StartGame) {
            Engine::Log::Info("autoplay: starting the game of " + settings_.gamePanel);
            return BotAction::Press(Named(difficulty->gameObject(), "StartButton"), [this] { step_ = Step::PlayGame; });
        }
        if (step_ == Step::LookAtScores) {
            // Cleared first, so the rows kept are those of the latest look and do not add up over
            // the games.
            scoresSeen_.clear();
            for (const auto& row : difficulty->StatButtons()) {
                if (!row) continue;
                std::string line;
                for (Engine::Text* text : row->GetComponentsInChildren<Engine::Text>(true)) {
                    line += (line.empty() ? "" : " ") + text->text;
                }
                scoresSeen_.push_back(line);
                Engine::Log::Info("autoplay: score row " + line);
            }
            return BotAction::Press(Named(difficulty->gameObject(), "BackButton"), [this] { step_ = Step::BackToPractice; });
        }
        return std::nullopt;
    }

    if (dynamic_cast<MainMenu*>(shown)) {
        // LookAtScores and BackToPractice count here too, because both still need the practice
        // view when the walk finds itself on the main view.
        if (step_ == Step::OpenPractice || step_ == Step::LookAtScores || step_ == Step::BackToPractice) {
            return BotAction::Press(Named(shown->gameObject(), "Practice"));
        }
        return std::nullopt;
    }

    if (settings_.otherMenu) return settings_.otherMenu(*shown);
    return std::nullopt;
}

}  // namespace Spatium
